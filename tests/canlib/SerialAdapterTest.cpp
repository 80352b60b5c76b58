/*
 * Runs the exported calls over a serial line to an adapter on a pseudo-terminal, and checks the
 * exact request bytes, the results and the waits in between. A test opens the port with Open, sets
 * the adapter's replies, makes its calls and then compares Requests() and WaitsMs(). Waits run on
 * virtual time, and the fixture lets the adapter catch up during each one, so the lists of waits
 * do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <cstring>
#include <functional>

#include "canlib/Brelk.h"
#include "tests/canlib/BrelkFixture.h"

namespace {

using Waits = std::vector<long>;

// The exclusive flag belongs to the terminal, not to one descriptor, so the test's own descriptor
// shows what the library has set. A failing ioctl counts as not exclusive.
bool Exclusive(int fd) {
    int nExclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &nExclusive) == 0 && nExclusive != 0;
}

// Builds received frames of 13 bytes: a first byte with the length 8, two identifier bytes, eight
// data bytes and two zeros. The first identifier byte is the frame's number, which shows later
// whether frames were lost or shifted.
Bytes Units(int nCount) {
    Bytes units;
    for (int i = 0; i < nCount; ++i) {
        const Bytes unit{0x08, static_cast<std::uint8_t>(i), 0x20, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
        units.insert(units.end(), unit.begin(), unit.end());
    }
    return units;
}

}  // namespace

TEST_F(SerialBrelkTest, OpenConfiguresThePortExclusively) {
    ASSERT_EQ(Open(57600), 1);
    const auto settings = Device().m_serial.Port().Settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->nBaudRate, 57600u);
    EXPECT_EQ(settings->nDataBits, 8);
    EXPECT_EQ(settings->nStopBits, 1);
    EXPECT_FALSE(settings->bCheckParity);
    EXPECT_TRUE(Exclusive(m_pty.SlaveFd()));
    EXPECT_TRUE(Requests().empty()) << "a serial open sends nothing";

    EXPECT_EQ(VCI_CloseDevice(BRELK_DEVICE_SERIAL, kIndex), 1);
    EXPECT_FALSE(Exclusive(m_pty.SlaveFd()));
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_SERIAL, kIndex, 0), -1);
}

TEST_F(SerialBrelkTest, PortThatDoesNotOpenGivesMinusOne) {
    ::setenv("BRELK_COM4", "/nonexistent/port", 1);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, 3, 9600), -1);
    EXPECT_TRUE(Traced("COM4 (/nonexistent/port) does not open"));
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, 19, 9600), -1) << "COM20 is not in the table";
    // The COM number is the index plus one, which for this index wraps to 0 in 32 bits.
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, 0xFFFFFFFF, 9600), -1);
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, kIndex, 0), -1) << "no rate, no port";
    // None of the failed opens may leave a device behind.
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_SERIAL, kIndex, 0), -1);
}

TEST_F(SerialBrelkTest, ReopenReleasesThePreviousPort) {
    PtyCanAdapter other;
    ::setenv("BRELK_COM4", other.SlavePath().c_str(), 1);
    ASSERT_EQ(Open(), 1);
    ASSERT_TRUE(Exclusive(m_pty.SlaveFd()));
    ASSERT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, 3, 9600), 1);
    // There is one device state, so opening COM4 gives up COM3 although the index differs.
    EXPECT_FALSE(Exclusive(m_pty.SlaveFd()));
    EXPECT_TRUE(Exclusive(other.SlaveFd()));
    // A failed open leaves nothing open either.
    ::setenv("BRELK_COM4", "/nonexistent/port", 1);
    // The previous port is released before the new one is tried, so after this failure neither is
    // held.
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_SERIAL, 3, 9600), -1);
    EXPECT_FALSE(Exclusive(other.SlaveFd()));
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_SERIAL, 3, 0), -1);
}

// Each acknowledged command: its exact request, the waits around it, and its result for an
// acknowledgement, a wrong byte and silence.
TEST_F(SerialBrelkTest, AcknowledgedCommands) {
    // Static, so that the lambdas in the table can use the records without capturing them.
    static CanInitRecord init{};
    init.Value0 = 0x01020304;
    init.Value1 = 0xA0B0C0D0;
    // Six different values show where each parameter goes: Param[4] and Param[0] come before the
    // two words, Param[1], Param[2], Param[3] and Param[5] after them. The words go out with the
    // high byte first.
    std::memcpy(init.Param, "\x11\x12\x13\x14\x15\x16", 6);
    static const std::uint8_t reference[4] = {9, 8, 7, 6};
    static BoardInfoRecord board{};
    board.Word0 = 0x0102;
    board.Word1 = 0x0304;
    board.Word4 = 0x0506;
    board.Byte10 = 7;
    std::memcpy(board.Text8, "ABCDEFGH", 8);
    std::memcpy(board.Text16, "0123456789abcdef", 16);
    // The request is 34 bytes long: ten up to the zero after Byte10, then 8 and 16 bytes of text.
    // Word2 and Word3 have no place in it.
    Bytes boardFrame{0xCD, 0x09, 1, 2, 3, 4, 5, 6, 7, 0};
    boardFrame.insert(boardFrame.end(), board.Text8, board.Text8 + 8);
    boardFrame.insert(boardFrame.end(), board.Text16, board.Text16 + 16);

    struct Case {
        const char* pszName;
        std::uint8_t nCode;
        std::function<int32_t()> call;
        Bytes request;
        Waits waits;
    };
    // The expected waits hold for all three replies, so the second wait of StartCAN and
    // WriteBoardInfo takes place even when no acknowledgement came.
    const Case cases[] = {
        {"StartCAN", 0x01, [] { return VCI_StartCAN(1, kIndex, 0); }, {0xCD, 0x01}, {100, 50}},
        {"InitCAN",
         0x02,
         [] { return VCI_InitCAN(1, kIndex, 0, &init); },
         {0xCD, 0x02, 0x15, 0x11, 1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 0x12, 0x13, 0x14, 0x16},
         {100}},
        {"ResetCAN", 0x03, [] { return VCI_ResetCAN(1, kIndex, 0); }, {0xCD, 0x03}, {100}},
        {"SetReference",
         0x05,
         [] { return VCI_SetReference(1, kIndex, 0, 2, reference); },
         {0xCD, 0x05, 0x02, 9, 8, 7, 6},
         {100}},
        {"WriteBoardInfo",
         0x09,
         [] { return VCI_WriteBoardInfo(1, kIndex, &board); },
         boardFrame,
         {200, 40}},
        {"ResumeConfig", 0x0A, [] { return VCI_ResumeConfig(1, kIndex, 0); }, {0xCD, 0x0A}, {100}},
    };
    ASSERT_EQ(Open(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Only the byte 0xAA is an acknowledgement; another byte and silence both give 0, not -1.
        for (const auto& [reply, nResult] : std::vector<std::pair<std::optional<Bytes>, int32_t>>{
                 {Bytes{0xAA}, 1}, {Bytes{0x55}, 0}, {std::nullopt, 0}}) {
            Adapter().SetReply(c.nCode, reply);
            Adapter().ClearRequests();
            // Requests and waits add up over calls, so both are emptied to leave just those of the
            // next one.
            m_wait.Clear();
            EXPECT_EQ(c.call(), nResult);
            EXPECT_EQ(Requests(), std::vector<Bytes>{c.request});
            EXPECT_EQ(m_wait.WaitsMs(), c.waits);
        }
    }
    EXPECT_EQ(Adapter().GarbageBytes(), 0u);
}

TEST_F(SerialBrelkTest, ReadingCommandsCopyWholeReplies) {
    ASSERT_EQ(Open(), 1);

    std::uint8_t data[32];
    std::memset(data, 0xEE, sizeof data);
    EXPECT_EQ(VCI_GetReference(1, kIndex, 0, 6, data), 1);
    EXPECT_EQ(Bytes(data, data + 16), SimulatedCanAdapter::ReferenceReply(16));
    // Reference 6 is 16 bytes long, and the rest of the caller's buffer must stay as it was.
    EXPECT_EQ(data[16], 0xEE);
    EXPECT_EQ(m_wait.WaitsMs(), Waits{200});

    CanStatusRecord status;
    std::memset(&status, 0xEE, sizeof status);
    EXPECT_EQ(VCI_ReadCANStatus(1, kIndex, 0, &status), 1);
    EXPECT_EQ(Bytes(status.Status, status.Status + 8), SimulatedCanAdapter::StatusReply());
    // The reply has only the eight status bytes; the library itself sets Reserved to 0 over the
    // 0xEE fill.
    EXPECT_EQ(status.Reserved, 0u);

    BoardInfoRecord board;
    std::memset(&board, 0xEE, sizeof board);
    EXPECT_EQ(VCI_ReadBoardInfo(1, kIndex, &board), 1);
    EXPECT_EQ(board.Word0, 0x0102);
    EXPECT_EQ(board.Word2, 0x0310);
    EXPECT_EQ(board.Word3, 0x0510);
    EXPECT_EQ(std::string(board.Text8, 8), "SN123456");

    EXPECT_EQ(Requests(), (std::vector<Bytes>{{0xCD, 0x04}, {0xCD, 0x06}, {0xCD, 0x08}}));

    // Short replies fail and leave the caller's records alone.
    Adapter().SetReply(0x04, Bytes(15, 1));
    // One byte short of the eight needed, as the 15 bytes above are of 16. A partial reply counts
    // as a failure.
    Adapter().SetReply(0x06, Bytes(7, 1));
    Adapter().SetReply(0x08, std::nullopt);
    std::memset(data, 0xEE, sizeof data);
    std::memset(&board, 0xEE, sizeof board);
    EXPECT_EQ(VCI_GetReference(1, kIndex, 0, 6, data), 0);
    EXPECT_EQ(VCI_ReadCANStatus(1, kIndex, 0, &status), 0);
    EXPECT_EQ(VCI_ReadBoardInfo(1, kIndex, &board), 0);
    EXPECT_EQ(data[0], 0xEE);
    EXPECT_EQ(board.Word2, 0xEEEE);
}

TEST_F(SerialBrelkTest, TransmitWaitsByTheSerialRate) {
    // The wait grows as the rate falls, from 4 ms at 57600 to 18 ms at 9600. The rate 115200 does
    // not follow this and gets 18 ms too.
    const std::pair<std::uint32_t, long> rates[] = {
        {57600, 4}, {38400, 5}, {19200, 9}, {9600, 18}, {115200, 18}};
    CanFrameRecord frame{};
    frame.ID[0] = 0x12;
    frame.ID[1] = 0x34;
    frame.DataLen = 2;
    frame.RemoteFlag = 1;
    frame.Data[0] = 0xAA;
    frame.Data[1] = 0xBB;
    for (const auto& [nRate, nWait] : rates) {
        ASSERT_EQ(Open(nRate), 1);
        Adapter().ClearRequests();
        EXPECT_EQ(VCI_Transmit(1, kIndex, 0, &frame), 1) << nRate;
        EXPECT_EQ(m_wait.WaitsMs(), Waits{nWait}) << nRate;
        // The byte 0x42 is the remote flag 0x40 plus the length 2. Data follows the two identifier
        // bytes directly, and zeros fill the request up to 14 bytes.
        EXPECT_EQ(
            Requests(),
            (std::vector<Bytes>{{0xDD, 0x42, 0x12, 0x34, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0}}));
    }
}

TEST_F(SerialBrelkTest, ReceiveDecodesWholeUnits) {
    // Receive has its own waits: 57600 takes 5 ms here but 4 ms for a transmit.
    const std::pair<std::uint32_t, long> rates[] = {{19200, 9}, {38400, 5}, {57600, 5}, {9600, 18}};
    for (const auto& [nRate, nWait] : rates) {
        ASSERT_EQ(Open(nRate), 1);
        Bytes reply = Units(2);
        reply.push_back(0x42);  // 27 bytes: the last one is no frame
        Adapter().QueueReceived(reply);
        CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
        EXPECT_EQ(VCI_Receive(1, kIndex, 0, frames), 2) << nRate;
        EXPECT_EQ(frames[1].ID[0], 1);
        EXPECT_EQ(frames[1].DataLen, 8);
        EXPECT_EQ(frames[1].Data[7], 8);
        EXPECT_EQ(m_wait.WaitsMs(), (Waits{nWait, 5})) << "one more read after the reply";
        m_wait.Clear();
    }
    EXPECT_EQ(Requests().back(), (Bytes{0xCD, 0x0B}));
}

TEST_F(SerialBrelkTest, ReceiveReadsOnWhileTheReplyKeepsComing) {
    ASSERT_EQ(Open(), 1);
    Adapter().QueueReceived(Units(50));  // 650 bytes: three reads of at most 300
    CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    EXPECT_EQ(VCI_Receive(1, kIndex, 0, frames), 50);
    EXPECT_EQ(frames[49].ID[0], 49);
    // The reads bring 300, 300, 50 and 0 bytes, each after a wait of 5 ms; the empty one ends the
    // loop. As 300 is not a multiple of 13, frames are split between reads and must be decoded
    // from the joined bytes.
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{5, 5, 5, 5}));
}

TEST_F(SerialBrelkTest, ReceiveWritesEveryWaitingFrame) {
    // Every waiting frame arrives, up to the most one reply can hold, and nothing is written
    // past those.
    for (const std::size_t nWaiting : {std::size_t{1}, std::size_t{5}, std::size_t{230}}) {
        ASSERT_EQ(Open(), 1);
        Adapter().QueueReceived(Units(static_cast<int>(nWaiting)));
        // One record more than a reply can fill, as a guard behind the array a caller has to
        // provide.
        std::vector<CanFrameRecord> frames(BRELK_RECEIVE_MAX_FRAMES + 1);
        // No decoded frame can have a DataLen of 0xEE, so that value marks a record as unwritten.
        std::memset(frames.data(), 0xEE, frames.size() * sizeof(CanFrameRecord));
        EXPECT_EQ(VCI_Receive(1, kIndex, 0, frames.data()), static_cast<int32_t>(nWaiting));
        EXPECT_EQ(frames[nWaiting - 1].ID[0], static_cast<std::uint8_t>(nWaiting - 1));
        EXPECT_EQ(frames[nWaiting].DataLen, 0xEE) << "the record after the frames is untouched";
        EXPECT_EQ(frames[BRELK_RECEIVE_MAX_FRAMES].DataLen, 0xEE);
        m_wait.Clear();
    }
}

// No answer counts as no frames, so the result is 0 and not -1.
TEST_F(SerialBrelkTest, ReceiveWithSilenceGivesNoFrames) {
    ASSERT_EQ(Open(), 1);
    CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    EXPECT_EQ(VCI_Receive(1, kIndex, 0, frames), 0);
}

TEST_F(SerialBrelkTest, StaleBytesDoNotPassForAReply) {
    ASSERT_EQ(Open(), 1);
    // A reply longer than asked for leaves bytes behind that would read as acknowledgements.
    Adapter().SetReply(0x06, Bytes(40, 0xAA));
    CanStatusRecord status{};
    // Takes 8 of the 40 bytes and leaves 32 behind, each equal to an acknowledgement.
    EXPECT_EQ(VCI_ReadCANStatus(1, kIndex, 0, &status), 1);
    // The adapter stays silent for the reset, so a result of 1 could come only from those
    // leftovers.
    Adapter().SetReply(0x03, std::nullopt);
    EXPECT_EQ(VCI_ResetCAN(1, kIndex, 0), 0) << "the leftover bytes are purged";
}
