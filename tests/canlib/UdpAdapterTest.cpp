/*
 * Drives the VCI_ calls with the UDP device type against a simulated adapter on loopback
 * addresses, and checks result codes, request bytes, pauses and decoded replies. The fixture
 * exports the adapter's ports before a test opens the device; Open() then forgets the probe, so
 * later checks start from empty request and wait lists. Answers are scripted per command byte with
 * SetReply, where nullopt means silence. UdpCanAdapter adds what a network can do to an exchange:
 * a stranger's datagram, a silent peer, an answer that comes too late.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "canlib/Brelk.h"
#include "canlib/UdpTransport.h"
#include "tests/canlib/BrelkFixture.h"
#include "tests/peers/UdpCanAdapter.h"

namespace {

// A UDP device index is an IPv4 address packed into 32 bits, so the calls below name the adapter
// by its address and not by a running number.
constexpr std::uint32_t kAdapter = UdpCanAdapter::kDeviceIndex;
using Waits = std::vector<long>;

// Zero-fills a request to the 15 bytes that the short commands have on the wire: Padded({0xCD,
// 0x0D}) is these two bytes and 13 zeros. resize would also cut a longer frame, so pass no more
// than nLength bytes.
Bytes Padded(Bytes frame, std::size_t nLength = 15) {
    frame.resize(nLength, 0);
    return frame;
}

class UdpBrelkTest : public BrelkFixture {
protected:
    // Tests that need other ports set the BRELK_UDP_ variables themselves after this and before
    // their first open, with overwrite switched on, so that their value is the one in force.
    void SetUp() override {
        BrelkFixture::SetUp();
        m_udp.ExportPorts();
    }

    // Returns the result of the open but drops the probe request and its waits, so that
    // Requests()[0] is the first request of the test proper. Tests that check the probe itself
    // call VCI_OpenDevice directly.
    int32_t Open() {
        const int32_t nResult = VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0);
        m_udp.Adapter().ClearRequests();
        m_wait.Clear();
        return nResult;
    }

    SimulatedCanAdapter& Adapter() { return m_udp.Adapter(); }
    std::vector<Bytes> Requests() { return m_udp.Adapter().Requests(); }

    UdpCanAdapter m_udp;
};

// A UDP port that is free at the moment.
std::uint16_t FreePort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    // sin_port stays 0 from the value-initialisation, which makes bind choose an unused port;
    // getsockname then reads the choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // getsockname reads this as the size of the buffer and writes the size of the address into it,
    // so it must be set before the call.
    socklen_t nLength = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &nLength);
    ::close(s);
    // The socket holds the port in network byte order, while the caller writes it as decimal text
    // into an environment variable.
    return ntohs(address.sin_port);
}

}  // namespace

TEST(UdpTransport, DeviceIndexIsTheAddressMostSignificantByteFirst) {
    // The bytes of 0xC0A80164 are C0, A8, 01 and 64, which are 192, 168, 1 and 100 in decimal.
    EXPECT_EQ(CUdpTransport::DottedAddress(0xC0A80164), "192.168.1.100");
    EXPECT_EQ(CUdpTransport::DottedAddress(0x7F000001), "127.0.0.1");
    EXPECT_EQ(CUdpTransport::DottedAddress(0), "0.0.0.0");
}

TEST_F(UdpBrelkTest, ProbeAcknowledgedOpensTheDevice) {
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    EXPECT_EQ(Requests(), std::vector<Bytes>{Padded({0xCD, 0x0D})});
    // VCI_ResetCAN serves as the test for an open device here and below: 1 while it is open and
    // the adapter acknowledges, 0 when the exchange fails, -1 when the device is closed.
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    EXPECT_EQ(VCI_CloseDevice(BRELK_DEVICE_UDP, kAdapter), 1);
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), -1);
}

TEST_F(UdpBrelkTest, ProbeRepliesOtherThanTheAcknowledgementLeaveTheDeviceClosed) {
    struct Case {
        std::optional<Bytes> reply;
        int32_t nResult;
    };
    // The acknowledgement is the single byte 0xAA and nothing else: a reply of 0xAA, 0x00 already
    // fails. In the third row 0x00 | 0x02 | 0x00 | 0x10 gives 0x12.
    const Case cases[] = {
        {Bytes{0x55}, 0},
        {Bytes{0xAA, 0x00}, 0},
        {Bytes{0x00, 0x02, 0x00, 0x10}, 0x12},  // the OR of a 4-byte reply
        {Bytes{0x00, 0x00, 0x00, 0x01}, 0},     // ... but never a 1 that reads as success
        {std::nullopt, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Open(), 1);  // a device open before: the failed open must not leave it so
        Adapter().SetReply(0x0D, c.reply);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), c.nResult);
        // The silent case runs into the reply timeout on the real clock. Two seconds leave room
        // for a slow machine and still catch a wait that does not end.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
            << "bounded wait";
        EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), -1);
        // The Open() at the head of the next round needs the acknowledgement again.
        Adapter().SetReply(0x0D, Bytes{0xAA});
    }
}

TEST_F(UdpBrelkTest, RepliesFromOtherAddressesAreIgnored) {
    // Only a stranger answers: the open fails once the wait is over.
    m_udp.SetStrangerReply(Bytes{0xAA});
    // The stranger sends a valid acknowledgement while the adapter is silent, so its source
    // address is the only reason left for the open to fail.
    m_udp.SetAnswering(false);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 0);
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), -1);
    // Shows that the stranger's datagram did arrive and was dropped, and that the open did not
    // fail merely because nothing came.
    EXPECT_TRUE(Traced("ignored a datagram from 127.0.0.2"));

    // A stranger answers first, then the adapter: the adapter's answer counts.
    m_udp.SetStrangerReply(Bytes{0x55});
    // The stranger's 0x55 would make the open return 0 if it were taken, so the 1 below must come
    // from the adapter's own answer.
    m_udp.SetAnswering(true);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    m_udp.SetStrangerReply(Bytes{0xAA});
    Adapter().SetReply(0x03, Bytes{0x55});
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 0)
        << "the stranger's 0xAA does not count";
    // The same rule for a reading command: a well-formed status from the wrong address must not
    // fill the record.
    m_udp.SetStrangerReply(SimulatedCanAdapter::StatusReply());
    Adapter().SetReply(0x06, std::nullopt);
    CanStatusRecord status{};
    EXPECT_EQ(VCI_ReadCANStatus(BRELK_DEVICE_UDP, kAdapter, 0, &status), 0);
}

// The open fixes where requests go, while the index of a later call decides whose reply counts.
// The result is therefore 0 for a missing reply, not -1 for a closed device, and one request still
// reaches the adapter.
TEST_F(UdpBrelkTest, ReplyMustComeFromTheAddressOfTheCall) {
    ASSERT_EQ(Open(), 1);
    // The request still goes to the opened adapter, whose reply is not from 127.0.0.9.
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, 0x7F000009, 0), 0);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(UdpBrelkTest, SilenceFailsWithinTheBound) {
    ASSERT_EQ(Open(), 1);
    Adapter().SetReply(0x03, std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the call waited for its reply and did not fail early for another
    // reason.
    EXPECT_GE(elapsed, Device().m_udpReplyTimeout);
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    // The late answer of a slow adapter does not pass for the next reply.
    Adapter().SetReply(0x03, Bytes{0xAA});
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 1);
}

TEST_F(UdpBrelkTest, LateReplyOfAnEarlierRequestIsDropped) {
    ASSERT_EQ(Open(), 1);
    Adapter().SetReply(0x03, std::nullopt);
    ASSERT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 0);
    // The adapter answers after all, too late; the next request must not take that answer.
    m_udp.SendToLastSender(Bytes{0xAA});
    // The two answers differ so that the result tells which one was taken: the late 0xAA would
    // give 1, the fresh 0x55 gives 0.
    Adapter().SetReply(0x03, Bytes{0x55});
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_UDP, kAdapter, 0), 0);
}

TEST_F(UdpBrelkTest, DatagramLengthsAndWaits) {
    ASSERT_EQ(Open(), 1);
    CanInitRecord init{};
    // Four different bytes make the byte order visible: they appear in the request as 1, 2, 3, 4,
    // most significant first, behind the two command bytes and two zeros.
    init.Value0 = 0x01020304;
    const std::uint8_t reference[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    BoardInfoRecord board{};

    EXPECT_EQ(VCI_InitCAN(BRELK_DEVICE_UDP, kAdapter, 0, &init), 1);
    EXPECT_EQ(m_wait.WaitsMs(), Waits{40});
    m_wait.Clear();
    EXPECT_EQ(VCI_SetReference(BRELK_DEVICE_UDP, kAdapter, 0, 2, reference), 1);
    EXPECT_EQ(VCI_SetReference(BRELK_DEVICE_UDP, kAdapter, 0, 15, reference), 1);
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{50, 50}));
    m_wait.Clear();
    EXPECT_EQ(VCI_WriteBoardInfo(BRELK_DEVICE_UDP, kAdapter, &board), 1);
    EXPECT_EQ(m_wait.WaitsMs(), Waits{40});
    m_wait.Clear();
    EXPECT_EQ(VCI_StartCAN(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    // Checked before the next command runs, so the pause of VCI_ResumeConfig is not part of this
    // test.
    EXPECT_EQ(m_wait.WaitsMs(), Waits{100});
    EXPECT_EQ(VCI_ResumeConfig(BRELK_DEVICE_UDP, kAdapter, 0), 1);

    const std::vector<Bytes> requests = Requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0], (Bytes{0xCD, 0x02, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    // For 2 the third byte is 0x02 and four data bytes follow; for 15 it is 0x00 and all fifteen
    // follow. Neither datagram is padded: they are 7 and 18 bytes long.
    EXPECT_EQ(requests[1], (Bytes{0xCD, 0x05, 0x02, 1, 2, 3, 4}));
    Bytes longReference{0xCD, 0x05, 0x00};
    longReference.insert(longReference.end(), reference, reference + 15);
    EXPECT_EQ(requests[2], longReference);
    EXPECT_EQ(requests[3].size(), 34u);
    EXPECT_EQ(requests[4], Padded({0xCD, 0x01}));
    EXPECT_EQ(requests[5], Padded({0xCD, 0x0A}));
}

TEST_F(UdpBrelkTest, ReferenceReadNeedsThirtyTwoBytes) {
    ASSERT_EQ(Open(), 1);
    std::uint8_t data[32] = {};
    EXPECT_EQ(VCI_GetReference(BRELK_DEVICE_UDP, kAdapter, 0, 1, data), 1);
    EXPECT_EQ(Bytes(data, data + 32), SimulatedCanAdapter::ReferenceReply(32));
    // Sixteen bytes satisfy the same command over USB, but here they are too short and the read
    // fails.
    Adapter().SetReply(0x04, SimulatedCanAdapter::ReferenceReply(16));
    EXPECT_EQ(VCI_GetReference(BRELK_DEVICE_UDP, kAdapter, 0, 1, data), 0);
    EXPECT_EQ(Requests(), (std::vector<Bytes>{Padded({0xCD, 0x04}), Padded({0xCD, 0x04})}));
}

TEST_F(UdpBrelkTest, BoardAndStatusReads) {
    ASSERT_EQ(Open(), 1);
    BoardInfoRecord board{};
    EXPECT_EQ(VCI_ReadBoardInfo(BRELK_DEVICE_UDP, kAdapter, &board), 1);
    EXPECT_EQ(board.Word4, 0x0506);
    // The text fills all 16 characters, so the string is built by length and not up to a
    // terminating zero.
    EXPECT_EQ(std::string(board.Text16, 16), "BRELK-ADAPTER-01");
    CanStatusRecord status{};
    EXPECT_EQ(VCI_ReadCANStatus(BRELK_DEVICE_UDP, kAdapter, 0, &status), 1);
    EXPECT_EQ(Bytes(status.Status, status.Status + 8), SimulatedCanAdapter::StatusReply());
    EXPECT_EQ(Requests(), (std::vector<Bytes>{Padded({0xCD, 0x08}), Padded({0xCD, 0x06})}));
}

TEST_F(UdpBrelkTest, TransmitSendsOneDatagramAndWaits) {
    ASSERT_EQ(Open(), 1);
    CanFrameRecord frame{};
    std::memcpy(frame.ID, "\x01\x02\x03\x04", 4);
    frame.ExternFlag = 1;
    frame.DataLen = 8;
    std::memcpy(frame.Data, "\x10\x11\x12\x13\x14\x15\x16\x17", 8);
    EXPECT_EQ(VCI_Transmit(BRELK_DEVICE_UDP, kAdapter, 0, &frame), 1);
    EXPECT_EQ(m_wait.WaitsMs(), Waits{2});
    // The transmit has no answer: wait for the adapter to have it by asking something after it.
    EXPECT_EQ(VCI_ResumeConfig(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    ASSERT_EQ(Requests().size(), 2u);
    // 0x88 is the extern flag in the top bit plus the data length 8. With 0xDD, four ID bytes and
    // eight data bytes that makes 14 bytes, and one zero pads the datagram to 15.
    EXPECT_EQ(Requests()[0],
              Padded({0xDD, 0x88, 1, 2, 3, 4, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
}

TEST_F(UdpBrelkTest, ReceiveDecodesTheAdaptersUnits) {
    ASSERT_EQ(Open(), 1);
    // Two units of 13 bytes: a flag and length byte, then the ID, then the data. 0x01 is a
    // standard frame with one data byte, 0x88 an extended one with eight.
    const Bytes units{0x01, 0x11, 0xFF, 0x99, 0, 0, 0, 0, 0, 0, 0,  0,  0,
                      0x88, 1,    2,    3,    4, 5, 6, 7, 8, 9, 10, 11, 12};
    Adapter().QueueReceived(units);
    // VCI_Receive is not told the size of the array, so the array must have room for
    // BRELK_RECEIVE_MAX_FRAMES.
    CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    EXPECT_EQ(VCI_Receive(BRELK_DEVICE_UDP, kAdapter, 0, frames), 2);
    // A standard ID has 11 bits, so only the top three bits of its second byte count and 0xFF
    // becomes 0xE0. The data starts right behind these two bytes, with 0x99.
    EXPECT_EQ(Bytes(frames[0].ID, frames[0].ID + 2), (Bytes{0x11, 0xE0}));
    EXPECT_EQ(frames[0].Data[0], 0x99);
    EXPECT_EQ(frames[1].ExternFlag, 1);
    // An extended ID takes four bytes, 1 to 4, so the data runs from 5 to 12.
    EXPECT_EQ(frames[1].Data[7], 12);
    EXPECT_EQ(Requests(), std::vector<Bytes>{Padded({0xCD, 0x0B})});

    // Nothing received: the adapter stays silent, the receive ends at its bound with no frames.
    EXPECT_EQ(VCI_Receive(BRELK_DEVICE_UDP, kAdapter, 0, frames), 0);
}

TEST_F(UdpBrelkTest, ReopenReleasesTheLocalPort) {
    // With a fixed local port a socket left open would show: the next open could not bind the same
    // port again.
    const std::uint16_t nPort = FreePort();
    ::setenv("BRELK_UDP_LOCAL_PORT", std::to_string(nPort).c_str(), 1);
    ASSERT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 1);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 1) << "the first socket was closed";
    EXPECT_EQ(VCI_CloseDevice(BRELK_DEVICE_UDP, kAdapter), 1);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 1);
}

TEST_F(UdpBrelkTest, BadPortVariablesFallBackToTheDefaults) {
    ::setenv("BRELK_UDP_ADAPTER_PORT", "70000", 1);
    ::setenv("BRELK_UDP_LOCAL_PORT", "0", 1);
    // The open has to end by timeout, so a short one keeps the test quick. It must be set before
    // the open.
    Device().m_udpReplyTimeout = std::chrono::milliseconds(20);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, kAdapter, 0), 0)
        << "sent to port 3000, where no one is";
    EXPECT_TRUE(Traced("BRELK_UDP_ADAPTER_PORT=70000 is not a port number; using 3000"));
}
