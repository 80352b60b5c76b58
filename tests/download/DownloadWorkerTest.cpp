// The download worker against the simulated display on a pseudo-terminal, the USB display
// socket, the fake printer port and the simulated CAN adapter on UDP: what reaches each peer,
// the progress the window is told, and how every failure ends.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "canlib/Brelk.h"
#include "download/DownloadWorker.h"
#include "link/CmdFrame.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UdpCanAdapter.h"
#include "tests/peers/UsbDisplaySocket.h"

namespace {

using namespace std::chrono_literals;

// Everything the worker reported, in order.
class RecordingProgress : public IDownloadProgress {
public:
    struct Event {
        int nCode;
        int nValue;
        bool operator==(const Event&) const = default;
    };
    void Report(int nCode, int nValue) override {
        std::lock_guard lock(m_mutex);
        m_events.push_back({nCode, nValue});
    }
    void ReportMessage(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(text);
    }
    std::vector<int> Positions() const {
        std::vector<int> out;
        for (const Event& e : m_events)
            if (e.nCode == PROGRESS_POS)
                out.push_back(e.nValue);
        return out;
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const Event& e : m_events)
            if (e.nCode != PROGRESS_POS)
                out.push_back(e.nCode);
        return out;
    }

    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::vector<std::string> m_messages;
};

// Checksum frames of every length up to 200 parameters, n bytes or a little more.
CByteArray FramesImage(int n) {
    CByteArray out;
    for (int k = 0; out.GetSize() < n; k = (k + 37) % 200) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i * 7 + k));
        for (BYTE b : frame.Bytes())
            out.Add(b);
    }
    return out;
}

CByteArray Counting(int n) {
    CByteArray out;
    for (int i = 0; i < n; ++i)
        out.Add(static_cast<BYTE>(i * 31 + 7));
    return out;
}

std::vector<BYTE> ToVector(const CByteArray& arr) {
    return {arr.begin(), arr.end()};
}

class WorkerTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        nStop = 1;
    }
    void TearDown() override {
        nStop = 1;
        CDownloadWorker::SetCanDevice(BRELK_DEVICE_USB, 0);
        unsetenv("ZARN_USB_PIPES");
        LinkTest::TearDown();
    }
    // The serial port on the display, open as the progress window leaves it.
    void OpenSerial(PtyDisplay& display, int nRate = 115200) {
        SetComPort(1, display.SlavePath());
        theApp.m_iBaudRate = nRate;
        ASSERT_EQ(theApp.OpenSerialPort(), 1);
    }
    // Runs the worker on its own thread, as the window does.
    void Run(const CByteArray& image) {
        std::thread worker([&] { CDownloadWorker(m_progress, image).DownloadThreadProc(); });
        worker.join();
    }

    RecordingProgress m_progress;
};

TEST_F(WorkerTest, SerialImageArrivesIntactInChunksOf1024) {
    PtyDisplay display;
    OpenSerial(display);
    CByteArray image = FramesImage(2500);
    image.SetSize(2500);  // the last frame cut short: the display waits for its rest
    const std::uint64_t nOutputs = theApp.m_comm->OutputCount();
    Run(image);

    ASSERT_TRUE(display.WaitReceived(image.GetSize(), 5s));
    EXPECT_EQ(display.Received(), ToVector(image));
    EXPECT_GT(display.Frames().size(), 10u);
    EXPECT_EQ(display.BadSums(), 0u);
    // Chunks of 1024, 1024 and the rest; positions after the full ones only.
    EXPECT_EQ(theApp.m_comm->OutputCount() - nOutputs, 3u);
    EXPECT_EQ(m_progress.Positions(), (std::vector<int>{1024, 2048}));
    EXPECT_EQ(m_progress.m_events.front(), (RecordingProgress::Event{PROGRESS_START, 2500}));
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 1}));
    EXPECT_TRUE(m_progress.m_messages.empty());
    // The pause after each full chunk: (2 / 10 + 1) x 2 ms.
    EXPECT_EQ(m_wait.Count(2ms), 2);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

TEST_F(WorkerTest, SerialFailuresEndWithTheirMessages) {
    struct Case {
        const char* name;
        int nCheckBusy;
        bool bReading;
        bool bStopped;
        std::vector<int> codes;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        // The line's data-set-ready stays low (a pseudo-terminal has none).
        {"busy", 1, true, false, {PROGRESS_START, PROGRESS_TIMEOUT, PROGRESS_DONE}, {"超时了"}},
        // Stop was pressed.
        {"stop", 0, true, true, {PROGRESS_START, PROGRESS_DONE}, {"发送串口将终止，nStop==0"}},
        // The display stopped reading: a chunk never leaves.
        {"hung",
         0,
         false,
         false,
         {PROGRESS_START, PROGRESS_DONE},
         {"下载等待超时！请增大字符间隔时间"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyDisplay display;
        display.SetReading(c.bReading);
        OpenSerial(display);
        theApp.m_bCheckBusy = c.nCheckBusy;
        theApp.m_iOverTime = c.nCheckBusy ? 3 : 0;
        nStop = c.bStopped ? 0 : 1;
        m_wait.Clear();
        m_progress.m_events.clear();
        m_progress.m_messages.clear();
        Run(FramesImage(200000));
        EXPECT_EQ(m_progress.Codes(), c.codes);
        EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 0}));
        EXPECT_EQ(m_progress.m_messages, c.messages);
        EXPECT_FALSE(theApp.m_comm->get_PortOpen());
        if (c.nCheckBusy)  // m_iOverTime + 1 waits of one character interval
            EXPECT_EQ(m_wait.Count(2us), 4);
        nStop = 1;
        theApp.m_bCheckBusy = 0;
    }
}

TEST_F(WorkerTest, EmptyImageSendsNothingAndEndsAsDone) {
    for (int link : {LINK_SERIAL, LINK_PARALLEL, LINK_USB, LINK_CAN, LINK_NONE}) {
        theApp.m_iLinkType = link;
        m_progress.m_events.clear();
        Run(CByteArray());
        EXPECT_EQ(m_progress.m_events,
                  (std::vector<RecordingProgress::Event>{{PROGRESS_START, 0}, {PROGRESS_DONE, 1}}))
            << link;
        EXPECT_TRUE(m_progress.m_messages.empty());
    }
    EXPECT_TRUE(m_parallel.m_calls.empty());
}

TEST_F(WorkerTest, NoLinkAndUnknownLinkSendNothing) {
    theApp.m_iLinkType = LINK_NONE;
    Run(Counting(100));
    EXPECT_EQ(m_progress.Codes(), (std::vector<int>{PROGRESS_START, PROGRESS_DONE}));
    EXPECT_EQ(m_progress.m_events.back().nValue, 1);

    theApp.m_iLinkType = 7;
    m_progress.m_events.clear();
    Run(Counting(100));
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 0}));
    EXPECT_TRUE(m_parallel.m_calls.empty());
}

TEST_F(WorkerTest, ParallelBytesGoWithTheStrobeAndTheBusyTimeCountsOverTheTransfer) {
    theApp.m_iLinkType = LINK_PARALLEL;
    m_parallel.m_status = {0, 0x80, 0, 0x80, 0x80};
    Run(Counting(3));
    std::vector<FakeParallelPort::Call> expected = {{FakeParallelPort::Op::Start, 0},
                                                    {FakeParallelPort::Op::Control, 0},
                                                    {FakeParallelPort::Op::Status, 0}};
    for (int i = 0; i < 3; ++i) {
        if (i == 1)
            expected.push_back({FakeParallelPort::Op::Status, 0});
        for (const auto& call : FakeParallelPort::ByteCalls(static_cast<BYTE>(i * 31 + 7)))
            expected.push_back(call);
    }
    expected.push_back({FakeParallelPort::Op::Shutdown, 0});
    EXPECT_EQ(m_parallel.m_calls, expected);
    EXPECT_EQ(m_progress.Positions(), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 1}));

    // Busy for good: the time-out in tests one character interval apart (1 s / 2 us).
    theApp.m_iOverTime = 1;
    m_wait.Clear();
    m_parallel.m_calls.clear();
    m_parallel.m_nDefaultStatus = 0;
    m_progress.m_events.clear();
    Run(Counting(3));
    EXPECT_EQ(m_progress.Codes(),
              (std::vector<int>{PROGRESS_START, PROGRESS_TIMEOUT, PROGRESS_DONE}));
    EXPECT_EQ(m_progress.m_events.back().nValue, 0);
    EXPECT_EQ(m_wait.Count(2us), 500000);

    // The port cannot be had: said so, nothing sent.
    m_parallel.m_bStartFails = true;
    m_progress.m_messages.clear();
    Run(Counting(3));
    EXPECT_EQ(m_progress.m_messages, std::vector<std::string>{"接口配置失败"});
}

TEST_F(WorkerTest, UsbPacketsAndTheirFailures) {
    theApp.m_iLinkType = LINK_USB;
    UsbDisplaySocket display(m_dir.file("lcd"));
    setenv("ZARN_USB_PIPES", display.Path().c_str(), 1);
    const CByteArray image = Counting(2500);
    Run(image);
    ASSERT_TRUE(display.WaitPackets(3, 5s));
    const auto packets = display.Packets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].size(), 1024u);
    EXPECT_EQ(packets[2].size(), 452u);
    EXPECT_EQ(display.Bytes(), ToVector(image));
    EXPECT_EQ(m_progress.Positions(), std::vector<int>{2499});
    EXPECT_FALSE(theApp.m_hUsbDevice);

    // Exactly two packets: no position at all.
    m_progress.m_events.clear();
    Run(Counting(2048));
    EXPECT_TRUE(m_progress.Positions().empty());
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 1}));

    // The display is gone.
    setenv("ZARN_USB_PIPES", "/dev/full", 1);
    m_progress.m_events.clear();
    Run(image);
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 0}));
    EXPECT_EQ(m_progress.m_messages,
              std::vector<std::string>{
                  "usb设备没连接，或者设备驱动错误；请尝试重启显示屏或重插USB接头。"});
    EXPECT_FALSE(theApp.m_hUsbDevice);
}

class CanWorkerTest : public WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        theApp.m_iLinkType = LINK_CAN;
        m_udp.ExportPorts();
        CDownloadWorker::SetCanDevice(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex);
    }
    // The CAN frames the adapter got: their data bytes each.
    std::vector<Bytes> CanData() {
        std::vector<Bytes> out;
        for (const Bytes& r : m_udp.Adapter().Requests())
            if (!r.empty() && r[0] == SimulatedCanAdapter::kTransmitHead)
                out.emplace_back(r.begin() + 4, r.begin() + 4 + (r[1] & 0x0F));
        return out;
    }
    // The adapter reads its datagrams on a thread of its own and a transmit does not wait for
    // it: the last frames can still be on their way when the download has ended.
    std::vector<Bytes> CanDataOnceThere(std::size_t nFrames) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::vector<Bytes> data = CanData();
        while (data.size() < nFrames && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            data = CanData();
        }
        return data;
    }
    UdpCanAdapter m_udp;
};

TEST_F(CanWorkerTest, EightBytesAFrameAndTheAdapterClosed) {
    Run(Counting(20));
    const std::vector<BYTE> all = ToVector(Counting(20));
    EXPECT_EQ(CanDataOnceThere(3), (std::vector<Bytes>{Bytes(all.begin(), all.begin() + 8),
                                                       Bytes(all.begin() + 8, all.begin() + 16),
                                                       Bytes(all.begin() + 16, all.end())}));
    EXPECT_EQ(m_progress.Positions(), (std::vector<int>{8, 16, 19}));
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 1}));
    // Every frame a standard data frame with identifier 0.
    for (const Bytes& r : m_udp.Adapter().Requests())
        if (r[0] == SimulatedCanAdapter::kTransmitHead)
            EXPECT_EQ((Bytes{r[2], r[3]}), (Bytes{0, 0}));
    // Closed: the next call finds no device.
    EXPECT_EQ(VCI_StartCAN(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex, 0), -1);
    EXPECT_EQ(m_wait.Count(10ms), 2);
    EXPECT_EQ(m_wait.Count(5ms), 1);
}

TEST_F(CanWorkerTest, OpenFailureAndStopEndTheDownloadWithTheAdapterClosed) {
    m_udp.SetAnswering(false);
    Run(Counting(20));
    EXPECT_EQ(m_progress.Codes(),
              (std::vector<int>{PROGRESS_START, PROGRESS_CAN_OPEN_FAILED, PROGRESS_DONE}));
    EXPECT_TRUE(CanData().empty());

    m_udp.SetAnswering(true);
    nStop = 0;
    m_progress.m_events.clear();
    Run(Counting(20));
    EXPECT_EQ(m_progress.m_events.back(), (RecordingProgress::Event{PROGRESS_DONE, 0}));
    EXPECT_TRUE(CanData().empty());
    EXPECT_EQ(VCI_StartCAN(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex, 0), -1);
}

}  // namespace
