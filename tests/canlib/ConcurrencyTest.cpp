/*
 * Runs two threads against one open device, first over a serial line and then over UDP, to show
 * that a request and its reply stay together. The threads only count their successes in atomics;
 * the checks follow after both have been joined. The serial test also looks at what the adapter
 * received, where interleaved writes would show up as garbage bytes or a wrong number of requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "canlib/Brelk.h"
#include "tests/canlib/BrelkFixture.h"
#include "tests/peers/UdpCanAdapter.h"

namespace {

// NumberedFrame stores the round in one byte, so more than 256 rounds would break the order check.
constexpr int kRounds = 40;

CanFrameRecord NumberedFrame(int i) {
    CanFrameRecord frame{};
    frame.ID[0] = 0x12;
    frame.ID[1] = static_cast<std::uint8_t>(i);
    frame.DataLen = 8;
    std::memset(frame.Data, i, 8);
    return frame;
}

}  // namespace

// Two threads on one serial link: every frame reaches the adapter whole and every request gets
// its own reply.
TEST_F(SerialBrelkTest, TwoThreadsDoNotInterleaveFrames) {
    ASSERT_EQ(Open(), 1);
    CanInitRecord init{};
    init.Value0 = 0xCDCDCDCD;  // bytes that would start a frame if they came loose
    std::atomic<int> nInitOk{0};
    std::atomic<int> nTransmitOk{0};
    std::atomic<int> nStatusOk{0};
    std::thread first([&] {
        for (int i = 0; i < kRounds; ++i) {
            // The comparison adds 1 for a success and 0 otherwise, so a result of -1 cannot lower
            // the count.
            nInitOk += VCI_InitCAN(BRELK_DEVICE_SERIAL, kIndex, 0, &init) == 1;
            CanStatusRecord status{};
            nStatusOk +=
                VCI_ReadCANStatus(BRELK_DEVICE_SERIAL, kIndex, 0, &status) == 1 &&
                std::memcmp(status.Status, SimulatedCanAdapter::StatusReply().data(), 8) == 0;
        }
    });
    std::thread second([&] {
        for (int i = 0; i < kRounds; ++i) {
            const CanFrameRecord frame = NumberedFrame(i);
            nTransmitOk += VCI_Transmit(BRELK_DEVICE_SERIAL, kIndex, 0, &frame) == 1;
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(nInitOk, kRounds);
    EXPECT_EQ(nStatusOk, kRounds);
    EXPECT_EQ(nTransmitOk, kRounds);
    EXPECT_EQ(Adapter().GarbageBytes(), 0u);
    const std::vector<Bytes> requests = Requests();
    // Each round sends three requests, InitCAN, ReadCANStatus and Transmit, which makes 120 in 40
    // rounds.
    ASSERT_EQ(requests.size(), 3u * kRounds);
    int nNextFrame = 0;
    for (const Bytes& request : requests) {
        // A request starting with 0xDD is a CAN frame, and its byte 3 is ID[1], the round number.
        // The other thread's requests may fall anywhere in between.
        if (request[0] == 0xDD) {
            EXPECT_EQ(request[3], nNextFrame) << "CAN frames go out in their thread's order";
            ++nNextFrame;
        }
    }
}

TEST_F(BrelkFixture, TwoThreadsOnUdpEachGetTheirOwnReply) {
    UdpCanAdapter udp;
    udp.ExportPorts();
    ASSERT_EQ(VCI_OpenDevice(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex, 0), 1);
    std::atomic<int> nBoardOk{0};
    std::atomic<int> nReferenceOk{0};
    std::thread first([&] {
        for (int i = 0; i < kRounds; ++i) {
            BoardInfoRecord board{};
            nBoardOk +=
                VCI_ReadBoardInfo(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex, &board) == 1 &&
                std::memcmp(board.Text8, "SN123456", 8) == 0;
        }
    });
    std::thread second([&] {
        for (int i = 0; i < kRounds; ++i) {
            std::uint8_t data[32] = {};
            // The last of the 32 bytes is compared, so a short reply or the other thread's board
            // reply does not count.
            nReferenceOk +=
                VCI_GetReference(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex, 0, 1, data) == 1 &&
                data[31] == SimulatedCanAdapter::ReferenceReply(32)[31];
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(nBoardOk, kRounds);
    EXPECT_EQ(nReferenceOk, kRounds);
}
