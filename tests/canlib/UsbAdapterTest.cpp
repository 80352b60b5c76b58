/*
 * Runs the VCI_ calls with the two USB device types against a fake USB library, which SetUp hands
 * to the device before a test opens it. The fake connects the device to a simulated adapter and
 * shares m_wait with the fixture, so a reply delay can be set against the recorded one-millisecond
 * checks. Tests steer it through its public status, delay and limit members; these stay in force
 * until changed, so a test that goes on afterwards has to put them back. The writes are compared
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "canlib/Brelk.h"
#include "tests/canlib/BrelkFixture.h"
#include "tests/canlib/FakeUsbDeviceLibrary.h"

namespace {

using namespace std::chrono_literals;
using Waits = std::vector<long>;
// The pair of these is what the device sets on a handle before it closes it; an open handle has 10
// and 10.
constexpr std::uint32_t kNone = UsbDeviceLibrary::kNoTimeout;

class UsbBrelkTest : public BrelkFixture {
protected:
    void SetUp() override {
        BrelkFixture::SetUp();
        Device().SetUsbLibrary(&m_usb);
    }

    // BRELK_DEVICE_USB_CHANNEL differs from the default type in that most requests carry the
    // channel number as an extra byte. The writes and waits of the open are dropped, so a test
    // sees those of its own commands.
    int32_t Open(std::uint32_t nType = BRELK_DEVICE_USB) {
        const int32_t nResult = VCI_OpenDevice(nType, 0, 0);
        m_usb.m_writes.clear();
        m_wait.Clear();
        return nResult;
    }

    // m_usb takes m_adapter in its constructor, and members are built in the order of their
    // declaration, so m_adapter has to come first.
    SimulatedCanAdapter m_adapter;
    FakeUsbDeviceLibrary m_usb{m_wait, m_adapter};
};

}  // namespace

TEST_F(UsbBrelkTest, OpenSetsShortTimeoutsAndReplacesAnOpenHandle) {
    m_usb.m_products = {"first", "second"};
    ASSERT_EQ(VCI_OpenDevice(BRELK_DEVICE_USB, 1, 0), 1);
    EXPECT_EQ(m_usb.m_openedDevices, std::vector<std::uint32_t>{1});
    EXPECT_EQ(m_usb.m_timeouts, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{10, 10}}));
    // Taken before the second open, which replaces the handle.
    const UsbHandle hFirst = m_usb.OpenHandle();

    ASSERT_EQ(VCI_OpenDevice(BRELK_DEVICE_USB_CHANNEL, 0, 0), 1);
    EXPECT_EQ(m_usb.m_closedHandles, std::vector<UsbHandle>{hFirst});
    // First open, then the close of the old handle with its timeouts reset, then the second open.
    // A change of device type closes the old handle as well.
    EXPECT_EQ(m_usb.m_timeouts, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                    {10, 10}, {kNone, kNone}, {10, 10}}));
    EXPECT_TRUE(m_usb.m_writes.empty()) << "a USB open sends nothing";
}

TEST_F(UsbBrelkTest, FailedOpenLeavesTheDeviceClosed) {
    m_usb.m_openStatus = UsbStatus::DeviceNotFound;
    EXPECT_EQ(VCI_OpenDevice(BRELK_DEVICE_USB, 0, 0), 0);
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), -1);
    EXPECT_TRUE(Traced("USB device 0 does not open"));
}

TEST_F(UsbBrelkTest, CloseFailureKeepsTheDeviceOpen) {
    ASSERT_EQ(Open(), 1);
    m_usb.m_closeStatus = UsbStatus::InvalidHandle;
    EXPECT_EQ(VCI_CloseDevice(BRELK_DEVICE_USB, 0), 0);
    // A failed close changes nothing for the caller: commands still work, and the close can be
    // tried again.
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), 1);
    m_usb.m_closeStatus = UsbStatus::Success;
    EXPECT_EQ(VCI_CloseDevice(BRELK_DEVICE_USB, 0), 1);
    EXPECT_EQ(m_usb.m_timeouts.back(), std::make_pair(kNone, kNone));
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), -1);
}

TEST_F(UsbBrelkTest, ReplyMustArriveWithinFiveChecks) {
    ASSERT_EQ(Open(), 1);
    // The checks come at 1, 2, 3, 4 and 5 ms. A reply after 1500 us is found by the second check,
    // one after exactly 5000 us by the fifth, and one after 5001 us by none.
    const std::pair<std::chrono::microseconds, int32_t> cases[] = {
        {0us, 1}, {1500us, 1}, {5000us, 1}, {5001us, 0}, {7000us, 0}};
    for (const auto& [delay, nResult] : cases) {
        m_usb.m_replyDelay = delay;
        m_wait.Wait(10ms);  // a late reply of the case before is in the queue by now
        m_wait.Clear();
        EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), nResult) << delay.count() << " us";
    }
    // Five checks a millisecond apart, then nothing more.
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{1, 1, 1, 1, 1}));
}

TEST_F(UsbBrelkTest, RequestsAndWaitsOfEachCommand) {
    ASSERT_EQ(Open(BRELK_DEVICE_USB_CHANNEL), 1);
    CanInitRecord init{};
    const std::uint8_t reference[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

    EXPECT_EQ(VCI_StartCAN(BRELK_DEVICE_USB_CHANNEL, 0, 2), 1);
    // The order of the entries matters: a start pauses 100 ms before it checks for the reply,
    // while the commands below check first and pause afterwards.
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{100, 1}));
    m_wait.Clear();
    EXPECT_EQ(VCI_InitCAN(BRELK_DEVICE_USB_CHANNEL, 0, 2, &init), 1);
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{1, 40}));
    m_wait.Clear();
    EXPECT_EQ(VCI_ResumeConfig(BRELK_DEVICE_USB_CHANNEL, 0, 2), 1);
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{1, 50}));
    m_wait.Clear();
    EXPECT_EQ(VCI_SetReference(BRELK_DEVICE_USB_CHANNEL, 0, 2, 15, reference), 1);
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{1, 50}));
    BoardInfoRecord board{};
    EXPECT_EQ(VCI_ReadBoardInfo(BRELK_DEVICE_USB_CHANNEL, 0, &board), 1);
    EXPECT_EQ(VCI_WriteBoardInfo(BRELK_DEVICE_USB_CHANNEL, 0, &board), 1);

    ASSERT_EQ(m_usb.m_writes.size(), 6u);
    EXPECT_EQ(m_usb.m_writes[0], (Bytes{0xCD, 0x01, 0x02}));
    // One byte more than the 16 of the same request over UDP: the channel number, which stands
    // third.
    EXPECT_EQ(m_usb.m_writes[1].size(), 17u);
    EXPECT_EQ(m_usb.m_writes[1][2], 0x02);
    EXPECT_EQ(m_usb.m_writes[2], (Bytes{0xCD, 0x0A, 0x02}));
    // The channel byte 0x02 comes first, then the 0x00 that stands for a count of 15.
    Bytes longReference{0xCD, 0x05, 0x02, 0x00};
    longReference.insert(longReference.end(), reference, reference + 15);
    EXPECT_EQ(m_usb.m_writes[3], longReference);
    EXPECT_EQ(m_usb.m_writes[4], (Bytes{0xCD, 0x08, 0x00})) << "a zero byte, no channel byte";
    EXPECT_EQ(m_usb.m_writes[5].size(), 34u) << "no channel byte";
}

TEST_F(UsbBrelkTest, WhatWaitsBeforeARequestIsDiscarded) {
    ASSERT_EQ(Open(), 1);
    // A leftover acknowledgement. With the adapter silent it would turn this reset into a success
    // if it were not thrown away first.
    m_usb.Inject({0xAA});
    m_adapter.SetReply(0x03, std::nullopt);
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), 0);
    m_usb.Inject(Bytes(3500, 0x11));  // more than the receive buffer holds
    m_adapter.SetReply(0x03, Bytes{0xAA});
    // Success shows that none of the 3500 stale bytes was left in front of the real reply.
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), 1);
}

TEST_F(UsbBrelkTest, FailureStatusesFailTheExchange) {
    ASSERT_EQ(Open(), 1);
    CanFrameRecord frame{};
    CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    struct Case {
        const char* pszName;
        // A pointer to member, so that one loop can break the queue check in one round and the
        // write in the next.
        UsbStatus FakeUsbDeviceLibrary::*pStatus;
    };
    for (const Case& c : {Case{"check", &FakeUsbDeviceLibrary::m_checkStatus},
                          Case{"write", &FakeUsbDeviceLibrary::m_writeStatus}}) {
        m_usb.*c.pStatus = UsbStatus::InvalidHandle;
        EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), 0) << c.pszName;
        EXPECT_EQ(VCI_Transmit(BRELK_DEVICE_USB, 0, 0, &frame), 0) << c.pszName;
        // Puts a whole unit in the adapter, so that the 0 below means a failed exchange and not an
        // empty queue.
        m_adapter.QueueReceived(Bytes(13, 0));
        EXPECT_EQ(VCI_Receive(BRELK_DEVICE_USB, 0, 0, frames), 0) << c.pszName;
        m_usb.*c.pStatus = UsbStatus::Success;
    }
    // The write now reports success but takes a single byte, so the device has to compare the
    // written count as well as the status.
    m_usb.m_nWriteLimit = 1;
    EXPECT_EQ(VCI_ResetCAN(BRELK_DEVICE_USB, 0, 0), 0) << "short write";
    EXPECT_EQ(VCI_Transmit(BRELK_DEVICE_USB, 0, 0, &frame), 0) << "short write";
    // The 14 bytes are those of the transmit: 0xDD and a 13-byte unit, without a channel byte for
    // this device type.
    EXPECT_TRUE(Traced("USB write of 14 bytes ended after 1"));
}

TEST_F(UsbBrelkTest, TransmitWritesTheFrameAndWaitsAMillisecond) {
    ASSERT_EQ(Open(BRELK_DEVICE_USB_CHANNEL), 1);
    CanFrameRecord frame{};
    frame.ID[0] = 0x12;
    frame.ID[1] = 0x34;
    frame.DataLen = 1;
    frame.Data[0] = 0x77;
    EXPECT_EQ(VCI_Transmit(BRELK_DEVICE_USB_CHANNEL, 0, 1, &frame), 1);
    // 0xDD, channel 1, then the 13-byte unit: 0x01 for a standard frame with one data byte, two ID
    // bytes, 0x77 and zeros to the end.
    const std::vector<Bytes> expected{
        {0xDD, 0x01, 0x01, 0x12, 0x34, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(m_usb.m_writes, expected);
    EXPECT_EQ(m_wait.WaitsMs(), Waits{1});
}

TEST_F(UsbBrelkTest, ReceiveWaitsUntilTheQueueStopsGrowing) {
    ASSERT_EQ(Open(), 1);
    // Two units of 13 bytes and one byte over, which must not count as a third frame. 0xC8 in the
    // second unit is extern (0x80), remote (0x40) and length 8.
    Bytes units(27, 0);
    units[0] = 0x02;
    units[13] = 0xC8;
    m_adapter.QueueReceived(units);
    m_usb.m_replyDelay = 1500us;  // first check at 1 ms sees nothing, the second all of it
    CanFrameRecord frames[BRELK_RECEIVE_MAX_FRAMES] = {};
    EXPECT_EQ(VCI_Receive(BRELK_DEVICE_USB, 0, 0, frames), 2);
    EXPECT_EQ(frames[1].ExternFlag, 1);
    EXPECT_EQ(frames[1].RemoteFlag, 1);
    // One check that finds nothing, one that finds all 27 bytes, and two more during which the
    // queue does not grow.
    EXPECT_EQ(m_wait.WaitsMs(), (Waits{1, 1, 1, 1}));
    EXPECT_EQ(m_usb.m_writes, (std::vector<Bytes>{{0xCD, 0x0B}}));

    // A lone byte is no frame.
    m_usb.m_replyDelay = 0us;
    m_adapter.QueueReceived({0x42});
    EXPECT_EQ(VCI_Receive(BRELK_DEVICE_USB, 0, 0, frames), 0);
}

TEST_F(UsbBrelkTest, ReadingCommandsNeedTheWholeReply) {
    ASSERT_EQ(Open(), 1);
    std::uint8_t data[32] = {};
    EXPECT_EQ(VCI_GetReference(BRELK_DEVICE_USB, 0, 0, 0, data), 1);
    EXPECT_EQ(Bytes(data, data + 16), SimulatedCanAdapter::ReferenceReply(16));
    // USB wants exactly 16 bytes, so 20 are refused. Over UDP the same command needs 32.
    m_adapter.SetReply(0x04, SimulatedCanAdapter::ReferenceReply(20));
    EXPECT_EQ(VCI_GetReference(BRELK_DEVICE_USB, 0, 0, 0, data), 0)
        << "more than asked is no reply";
    // One byte short of a whole board record.
    m_adapter.SetReply(0x08, Bytes(31, 0));
    BoardInfoRecord board{};
    EXPECT_EQ(VCI_ReadBoardInfo(BRELK_DEVICE_USB, 0, &board), 0);
    CanStatusRecord status{};
    EXPECT_EQ(VCI_ReadCANStatus(BRELK_DEVICE_USB, 0, 0, &status), 1);
    EXPECT_EQ(status.Status[7], 0x88);
}
