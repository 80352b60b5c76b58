#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;
using us = std::chrono::microseconds;
using ms = std::chrono::milliseconds;

CByteArray ToArray(const Bytes& bytes) {
    CByteArray arr;
    for (BYTE b : bytes)
        arr.Add(b);
    return arr;
}

// Frames of every size up to n bytes: parameter frames 1B 83 k+1 t p.. Sum16.
Bytes ParamFrames(std::size_t nAtLeast, std::vector<DisplayFrame>* pFrames) {
    Bytes all;
    for (int k = 0; all.size() < nAtLeast; k = (k + 37) % 250) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        frame.Add(static_cast<BYTE>(k % 11));
        for (int i = 0; i < k; ++i)
            frame.Add(static_cast<BYTE>(i ^ k));
        const Bytes bytes = frame.Bytes();
        all.insert(all.end(), bytes.begin(), bytes.end());
        pFrames->push_back({CMD_PARAM, frame.GetParams(), true});
    }
    return all;
}

// The immediate sender against a simulated display on COM3.
class SerialSenderTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        SetComPort(3, m_display.SlavePath());
        theApp.m_iComPort = 3;
        theApp.m_iBaudRate = 115200;
        // The sender waits on a real display: real time.
        m_wait.SetReal(true);
    }

    PtyDisplay m_display;
};

}  // namespace

TEST_F(SerialSenderTest, FramesArriveByteExactAtEachRate) {
    std::uint64_t nTotal = 0;
    for (int nRate : {9600, 115200, 265625, 531250, 1062500}) {
        theApp.m_iBaudRate = nRate;
        theApp.m_bPortOpened = 0;
        m_display.Clear();
        std::vector<DisplayFrame> expected;
        const Bytes bytes = ParamFrames(nRate >= 115200 ? 5000 : 1500, &expected);
        CByteArray arr = ToArray(bytes);
        CProjSettingDlg().SendToDisplay(arr);
        EXPECT_TRUE(arr.IsEmpty());
        ASSERT_TRUE(m_display.WaitReceived(bytes.size(), 10s)) << nRate;
        EXPECT_EQ(m_display.Received(), bytes) << nRate;
        EXPECT_EQ(m_display.Frames(), expected) << nRate;
        EXPECT_EQ(m_display.BadSums(), 0u);
        EXPECT_EQ(m_display.StrayBytes(), 0u);
        EXPECT_EQ(m_display.LineAtLastReceive()->nSpeed, static_cast<unsigned>(nRate));
        nTotal += bytes.size();
        EXPECT_TRUE(theApp.m_bPortOpened);
        // The port ends every immediate send closed.
        EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SerialSenderTest, ChunksOf1024WithAWaitBetween) {
    struct Case {
        int n;
        std::uint64_t nChunks;
    };
    for (const Case& c : {Case{3, 1}, Case{1024, 1}, Case{1025, 2}, Case{2048, 2}, Case{2049, 3}}) {
        m_wait.Clear();
        m_display.Clear();
        const std::uint64_t nBefore = theApp.m_comm->OutputCount();
        Bytes bytes(c.n);
        for (int i = 0; i < c.n; ++i)
            bytes[i] = static_cast<BYTE>(i);
        CByteArray arr = ToArray(bytes);
        CProjSettingDlg().SendToDisplay(arr);
        ASSERT_TRUE(m_display.WaitReceived(bytes.size(), 5s)) << c.n;
        EXPECT_EQ(m_display.Received(), bytes) << c.n;
        EXPECT_EQ(theApp.m_comm->OutputCount() - nBefore, c.nChunks) << c.n;
        // One pause of 10 ms after the last chunk; between chunks only 1 ms polls.
        EXPECT_EQ(m_wait.Count(ms(10)), 1) << c.n;
        if (c.nChunks == 1) {
            EXPECT_EQ(m_wait.Waits().size(), 1u) << c.n;
        }
        EXPECT_LE(theApp.m_arrSendBuf.GetSize(), 1024);
    }
}

TEST_F(SerialSenderTest, DisplayThatStopsTakingBytesEndsTheSendWithAMessage) {
    theApp.m_iBaudRate = 1062500;
    theApp.m_iOverTime = 0;  // the wait is bounded by the chunks' line time alone
    m_display.SetReading(false);
    CByteArray arr = ToArray(Bytes(64 * 1024, 0x42));
    const auto start = std::chrono::steady_clock::now();
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(Messages(), std::vector<std::string>{"串口端口不存在或有问题！"});
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    m_display.SetReading(true);
}

TEST_F(SerialSenderTest, LastChunkThatNeverLeavesIsReported) {
    theApp.m_iBaudRate = 1062500;
    theApp.m_iOverTime = 0;
    // A display that stopped reading, its line already full: not one byte of the send can go.
    m_display.SetReading(false);
    {
        const int fd = ::open(m_display.SlavePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // The kernel moves written bytes on behind the writer's back and makes room again: fill
        // until the line has stayed full for 200 ms.
        const Bytes filler(4096, 0x11);
        pollfd out{fd, POLLOUT, 0};
        do {
            for (const std::size_t nSize : {std::size_t{4096}, std::size_t{256}, std::size_t{1}})
                while (::write(fd, filler.data(), nSize) > 0) {
                }
        } while (::poll(&out, 1, 200) > 0);
        ::close(fd);
    }
    CByteArray arr = ToArray(Bytes(200, 0x42));
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"串口端口不存在或有问题！"});
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    m_display.SetReading(true);
}

TEST_F(SerialSenderTest, MissingPortIsReported) {
    // Not opened yet this run: the link does not open.
    theApp.m_iComPort = 4;
    CByteArray arr = ToArray({0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"串口端口不存在或被其他应用程序占用！", "接口配置失败"}));
    EXPECT_EQ(arr.GetSize(), 6);
    // The flag says the port was opened; it stays clear after a failure.
    EXPECT_FALSE(theApp.m_bPortOpened);

    // Opened once, then the port goes: the sender's own probe finds it missing.
    theApp.m_iComPort = 3;
    ASSERT_TRUE(theApp.OpenCommPort());
    EXPECT_TRUE(theApp.m_bPortOpened);
    theApp.m_iComPort = 4;
    m_prompt.m_asked.clear();
    EXPECT_EQ(CProjSettingDlg().SerialSend(arr), -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"串口端口不存在或被其他应用程序占用！"});
}

TEST_F(SerialSenderTest, SetSerialSettingsFollowsTheDisplaysRate) {
    ASSERT_TRUE(theApp.OpenSerialPort());
    EXPECT_EQ(CProjSettingDlg().SetSerialSettings(531250), 1);
    EXPECT_TRUE(theApp.m_comm->get_PortOpen());
    EXPECT_EQ(theApp.m_comm->get_Settings(), "531250,n,8,1");
    EXPECT_EQ(CProjSettingDlg().SetSerialSettings(0), 0);
    EXPECT_EQ(theApp.m_comm->get_Settings(), "531250,n,8,1");
    // A closed port is opened first.
    theApp.m_comm->put_PortOpen(false);
    EXPECT_EQ(CProjSettingDlg().SetSerialSettings(9600), 1);
    EXPECT_TRUE(theApp.m_comm->get_PortOpen());
}

TEST_F(LinkTest, NothingGoesOutWhileImagesGoToFiles) {
    theApp.m_bDownToFile = 1;
    for (int nLink : {LINK_SERIAL, LINK_PARALLEL, LINK_USB, LINK_CAN}) {
        theApp.m_iLinkType = nLink;
        CByteArray arr = ToArray({1, 2, 3});
        CProjSettingDlg().SendToDisplay(arr);
        EXPECT_EQ(arr.GetSize(), 3);
    }
    EXPECT_TRUE(m_parallel.m_calls.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinkTest, CanLinkFindsTheAdapterAndSendsNothing) {
    theApp.m_iLinkType = LINK_CAN;
    theApp.m_iComPort = 7;
    m_adapters.m_products = {"QV01 adapter"};
    CByteArray arr = ToArray({1, 2, 3});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(theApp.m_iComPort, 7);
    EXPECT_EQ(m_frame.m_nDialogs, 0);

    m_adapters.m_products.clear();
    arr = ToArray({1, 2, 3});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"没找到USB-CAN液晶屏设备", "接口配置失败"}));
}

TEST_F(LinkTest, NoLinkSendsNothing) {
    theApp.m_iLinkType = LINK_NONE;
    CByteArray arr = ToArray({1, 2, 3});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinkTest, ParallelStrobesEveryByte) {
    theApp.m_iLinkType = LINK_PARALLEL;
    theApp.m_iCharInterval = 5;
    CByteArray arr = ToArray({0x1B, 0x6A, 0x01});
    CProjSettingDlg().SendToDisplay(arr);
    std::vector<FakeParallelPort::Call> expected{{FakeParallelPort::Op::Start, 0},
                                                 {FakeParallelPort::Op::Control, 0}};
    for (BYTE b : {0x1B, 0x6A, 0x01}) {
        const auto calls = FakeParallelPort::ByteCalls(b);
        expected.insert(expected.end(), calls.begin(), calls.end());
    }
    expected.push_back({FakeParallelPort::Op::Shutdown, 0});
    EXPECT_EQ(m_parallel.m_calls, expected);
    EXPECT_EQ(m_wait.Waits(), (std::vector<us>{us(5), us(5), us(5)}));
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinkTest, ParallelWaitsWhileBusyAndGivesUp) {
    theApp.m_iCharInterval = 0;
    theApp.m_iOverTime = 1;
    // Busy for two polls before the first byte, ready for the second.
    m_parallel.m_status = {0x00, 0x00, 0x80, 0x80};
    EXPECT_EQ(CProjSettingDlg().ParallelSend(ToArray({7, 8})), 2);
    // The interval 0 becomes 3 microseconds, and stays so.
    EXPECT_EQ(theApp.m_iCharInterval, 3);
    EXPECT_EQ(m_wait.Waits(), (std::vector<us>{us(3), us(3), us(3), us(3)}));

    // A port that stays busy: 1 s in polls 3 microseconds apart, then 0.
    m_parallel.m_calls.clear();
    m_wait.Clear();
    m_parallel.m_nDefaultStatus = 0x00;
    EXPECT_EQ(CProjSettingDlg().ParallelSend(ToArray({7, 8})), 0);
    EXPECT_EQ(m_wait.Count(us(3)), 1000000 / 3);
    EXPECT_EQ(m_parallel.m_calls.back().op, FakeParallelPort::Op::Shutdown);
    EXPECT_FALSE(m_parallel.m_bStarted);

    // Through the sender both failures are reported.
    theApp.m_iLinkType = LINK_PARALLEL;
    theApp.m_iOverTime = 0;
    CByteArray arr = ToArray({1});
    CProjSettingDlg().SendToDisplay(arr);
    m_parallel.m_bStartFails = true;
    arr = ToArray({1});
    EXPECT_EQ(CProjSettingDlg().ParallelSend(arr), -1);
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"超时了", "接口配置失败"}));
    EXPECT_TRUE(arr.IsEmpty());
}

class UsbSenderTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        theApp.m_iLinkType = LINK_USB;
    }

    void Attach(const std::string& list) { AttachUsbDisplays(list); }
};

TEST_F(UsbSenderTest, PacketsKeepTheirSizesAndPauseAfterFullOnes) {
    UsbDisplaySocket display(m_dir.file("lcd-a"));
    Bytes bytes(2050);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 13);

    struct Case {
        const char* suffix;
        std::size_t nPackets;
        std::size_t nFullSize;
    };
    for (const Case& c : {Case{"", 3, 1024}, Case{"@16", 129, 16}}) {
        Attach(display.Path() + c.suffix);
        m_wait.Clear();
        const std::size_t nBefore = display.Packets().size();
        CByteArray arr = ToArray(bytes);
        CProjSettingDlg().SendToDisplay(arr);
        EXPECT_TRUE(arr.IsEmpty());
        ASSERT_TRUE(display.WaitPackets(nBefore + c.nPackets, 5s)) << c.suffix;
        const auto all = display.Packets();
        const std::vector<std::vector<BYTE>> packets(all.begin() + nBefore, all.end());
        ASSERT_EQ(packets.size(), c.nPackets);
        for (std::size_t i = 0; i + 1 < packets.size(); ++i)
            EXPECT_EQ(packets[i].size(), c.nFullSize) << i;
        EXPECT_EQ(packets.back().size(), 2u);
        Bytes joined;
        for (const auto& p : packets)
            joined.insert(joined.end(), p.begin(), p.end());
        EXPECT_EQ(joined, bytes);
        // A pause of the USB interval after each full packet, none after the rest.
        EXPECT_EQ(m_wait.Waits(), std::vector<us>(c.nPackets - 1, us(2000))) << c.suffix;
        EXPECT_EQ(theApp.m_iUsbPacketSize, static_cast<int>(c.nFullSize));
    }
    // Every pipe is closed again, the probes' too.
    EXPECT_FALSE(theApp.m_hUsbDevice);
    EXPECT_TRUE(display.WaitAllClosed(5s));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(UsbSenderTest, FailedWriteIsReported) {
    // The display goes away after its pipe was opened: the write fails and the pipe is closed.
    UsbDisplaySocket display(m_dir.file("lcd-a"));
    Attach(display.Path());
    theApp.SelectUsbDevice(FALSE);
    ASSERT_TRUE(theApp.m_hUsbDevice);
    display.DropConnections();
    ASSERT_TRUE(display.WaitAllClosed(5s));
    EXPECT_EQ(CProjSettingDlg().UsbSend(ToArray(Bytes(3000, 1))), -1);
    EXPECT_FALSE(theApp.m_hUsbDevice);
    EXPECT_TRUE(Messages().empty());

    // A display that takes nothing: the sender says so and the array is done with.
    Attach("/dev/full");
    CByteArray arr = ToArray({1, 2});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。"});
    EXPECT_TRUE(arr.IsEmpty());

    // No display at all: the selection says so and the link is not ready.
    unsetenv("ZARN_USB_PIPES");
    m_prompt.m_asked.clear();
    arr = ToArray({1, 2});
    CProjSettingDlg().SendToDisplay(arr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。",
                              "接口配置失败"}));
    EXPECT_EQ(arr.GetSize(), 2);
}

TEST_F(LinkTest, StreamFileTakesTheRunningIndex) {
    CByteArray image = ToArray({1, 2, 3, 4, 5, 6, 7, 8});
    const auto written = [&](int nIndex) {
        allSizeIndex = nIndex;
        const std::string path = m_dir.file("image.bin");
        {
            CFile file(CString(path), CFile::modeCreate | CFile::modeWrite);
            EXPECT_EQ(CProjSettingDlg::WriteStreamToFile(file, image), 1);
            file.Close();
        }
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(written(5), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(written(3), image.vec());  // below 4: the whole array
    EXPECT_EQ(written(0), image.vec());
    EXPECT_EQ(written(20), image.vec());  // never past the array's end
    allSizeIndex = 0;

    CByteArray out;
    CProjSettingDlg::AppendStringBytes(CString(u8"页1"), out);
    CProjSettingDlg::AppendStringBytes(CString(), out);
    EXPECT_EQ(out.vec(), (Bytes{0xD2, 0xB3, '1'}));
}
