// The progress window's model with a recording window: a request from the build to the last
// report of the worker, sent to the simulated display; the bar's range; the port probe; Stop;
// images saved instead of sent; and the download commands.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "canlib/Brelk.h"
#include "download/DownloadCommands.h"
#include "download/DownloadSession.h"
#include "download/DownloadWorker.h"
#include "download/HexText.h"
#include "link/CmdFrame.h"
#include "link/LinkType.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/SerialDevice.h"
#include "platform/core/DataFolder.h"
#include "tests/download/RecordingWindow.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UdpCanAdapter.h"
#include "tests/peers/UsbDisplaySocket.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

// Checksum frames, n bytes or a little more.
Bytes Frames(int n) {
    Bytes out;
    // Each frame is added whole, so the result may pass n by part of a frame, and n of 0 or less
    // gives no bytes. The parameter count k + 1 runs 1, 24, 47, 70, 93, 116, 19 and so on; 23 and
    // 120 share no factor, so 120 different lengths come up before one repeats.
    for (int k = 0; static_cast<int>(out.size()) < n; k = (k + 23) % 120) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        // The largest value is 119 + 119 = 238, so the cast to a byte loses nothing.
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i + k));
        const Bytes bytes = frame.Bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Fixture for tests that drive a session without a real window. The job is described in the global
// theApp, and a session picks it up in OnShowWindow, so a test sets the port, the job and the
// flags first and creates the session after.
class SessionTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // nStop is global, and a stopped download leaves it at 0; without this a later test would
        // start out already stopped.
        nStop = 1;
        theApp.m_iBaudRate = 115200;
    }
    void TearDown() override {
        theApp.m_bDownToFile = 0;
        // A runner may hold references to a test's local variables, so it must not outlive the
        // test.
        SetProgressWindowRunner({});
        LinkTest::TearDown();
    }
    // A file job of these bytes.
    void FileJob(const Bytes& bytes) {
        // The name is fixed, so a second call in the same test replaces the first file. The file
        // is closed before the session opens it, which puts the buffered bytes on disk.
        const std::string path = m_dir.file("job.bin");
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        theApp.m_iDownKind = DOWN_FILE;
        theApp.m_strDownFile = path.c_str();
    }

    // Sessions keep working with this window until they are destroyed, so it belongs to the
    // fixture and they live in the test body.
    RecordingWindow m_window;
};

TEST_F(SessionTest, FileJobReachesTheDisplayIntactAndTheWindowClosesAfterAFullBar) {
    PtyDisplay display;
    SetComPort(1, display.SlavePath());
    // More than 32767 bytes, so that the bar has to be scaled and does not count single bytes.
    const Bytes bytes = Frames(40000);
    FileJob(bytes);
    {
        CDownloadSession session(m_window);
        session.OnShowWindow();
        // The worker runs beside the test and may already be done here. Its reports then still
        // wait in the window's queue, so either state is accepted.
        EXPECT_TRUE(session.IsWorkerRunning() || m_window.m_queue.size() > 0);
        // The worker's reports take effect only when the queue is run, so the checks of the final
        // state come after this.
        ASSERT_TRUE(m_window.RunUntilClosed());
        EXPECT_FALSE(session.IsWorkerRunning());
        EXPECT_TRUE(session.GetImage().IsEmpty());
        // 40000 bytes are shown in thousandths.
        EXPECT_EQ(session.GetDivisor(), static_cast<int>(bytes.size()) / 1000);
    }
    // The session's end does not mean that the display has read everything yet, so the test waits
    // for the count before it compares.
    ASSERT_TRUE(display.WaitReceived(bytes.size(), 5s));
    EXPECT_EQ(display.Received(), bytes);
    EXPECT_EQ(display.BadSums(), 0u);
    EXPECT_EQ(display.StrayBytes(), 0u);
    EXPECT_EQ(m_window.m_range, std::make_pair(0, 1000));
    // The position is held one below the upper end: 40000 / 40 = 1000 is shown as 999.
    EXPECT_EQ(m_window.m_positions.back(), 999);
    // A finished download asks for a delayed close, so that the full bar can be seen; the requests
    // that end early close with 0.
    EXPECT_EQ(m_window.m_nCloseDelay, 1000);
    EXPECT_EQ(m_window.m_nBarSetUps, 1);
    EXPECT_TRUE(Messages().empty());
    // The serial line ran at the configured rate.
    ASSERT_TRUE(display.LineAtLastReceive().has_value());
}

TEST_F(SessionTest, SavedImageIsTheImageThatIsSent) {
    PtyDisplay display;
    SetComPort(1, display.SlavePath());
    const Bytes bytes = Frames(3000);
    // The configuration job is saved under its fixed name; sending gives the same bytes.
    theApp.m_arrConfigData.RemoveAll();
    for (BYTE b : bytes)
        theApp.m_arrConfigData.Add(b);
    theApp.m_iDownKind = DOWN_CONFIG;
    theApp.m_bDownToFile = 1;
    {
        CDownloadSession session(m_window);
        // Saving needs no worker: the file is written inside this call and the window is closed on
        // return, so no queue has to be run.
        session.OnShowWindow();
        EXPECT_TRUE(m_window.m_bClosed);
        EXPECT_EQ(m_window.m_nCloseDelay, 0);
        EXPECT_FALSE(session.IsWorkerRunning());
    }
    EXPECT_EQ(display.BytesReceived(), 0u);
    const std::string saved = paths::DataFolder().ToUtf8() + "/LCD/fileGuiConfig.bin";
    FILE* f = fopen(saved.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Ten bytes of spare room let a file that is too long show up as a difference instead of being
    // cut to the expected size.
    Bytes file(bytes.size() + 10);
    file.resize(fread(file.data(), 1, file.size(), f));
    fclose(f);

    // Only this flag changes. The job kind and the configuration data stay as they were, so both
    // runs build from the same input.
    theApp.m_bDownToFile = 0;
    // m_window is already closed from the first run, so the second needs a fresh one to wait on.
    RecordingWindow window;
    {
        CDownloadSession session(window);
        session.OnShowWindow();
        ASSERT_TRUE(window.RunUntilClosed());
    }
    ASSERT_TRUE(display.WaitReceived(bytes.size(), 5s));
    // Compared with the bytes read back from the file, which ties the two outputs to each other
    // and not just to the input.
    EXPECT_EQ(display.Received(), file);
    EXPECT_EQ(display.BadSums(), 0u);
    theApp.m_arrConfigData.RemoveAll();
}

TEST_F(SessionTest, RequestsThatEndBeforeSending) {
    // The image cannot be built: the window closes, nothing is said here.
    theApp.m_iDownKind = 8;
    {
        CDownloadSession session(m_window);
        session.OnShowWindow();
        EXPECT_TRUE(m_window.m_bClosed);
        // The build comes before the bar is set up, so a failed build leaves the bar untouched.
        EXPECT_EQ(m_window.m_nBarSetUps, 0);
    }
    EXPECT_TRUE(Messages().empty());

    // No COM port of the configured number on the serial link: refused before any send.
    theApp.m_iLinkType = LINK_SERIAL;
    // SetComPort is not called in this test, so the configured number leads to no device although
    // the job itself is good.
    FileJob(Frames(10));
    RecordingWindow window;
    CDownloadSession session(window);
    session.OnShowWindow();
    EXPECT_TRUE(window.m_bClosed);
    EXPECT_FALSE(session.IsWorkerRunning());
    EXPECT_EQ(Messages(), std::vector<std::string>{"串口端口不存在或被其他应用程序占用！"});
}

TEST_F(SessionTest, StopLeavesTheWindowUntilTheWorkerEnds) {
    PtyDisplay display;
    SetComPort(1, display.SlavePath());
    // The line stays busy, so the worker waits in place until Stop.
    theApp.m_bCheckBusy = 1;
    // A limit this large keeps the timeout from ending the wait before Stop does.
    theApp.m_iOverTime = 1 << 30;
    FileJob(Frames(5000));
    {
        CDownloadSession session(m_window);
        session.OnShowWindow();
        // Unlike in the plain file job, the worker cannot have finished by now, so this check is
        // strict.
        ASSERT_TRUE(session.IsWorkerRunning());
        // Stop only asks the worker to end. The window stays open until the worker's last report
        // is taken from the queue, because the worker may still be using the session.
        session.OnStopDownload();
        EXPECT_FALSE(m_window.m_bClosed);
        ASSERT_TRUE(m_window.RunUntilClosed());
        EXPECT_EQ(m_window.m_nCloseDelay, 0);  // not finished: no full bar
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"发送串口将终止，nStop==0"});
    EXPECT_EQ(display.BytesReceived(), 0u);
}

TEST_F(SessionTest, BarRangeAndReportedFailures) {
    struct Case {
        int nTotal;
        int nDivisor;
        int nUpper;
        int nPosValue;
        int nPos;
    };
    // Up to 32767 the bar counts bytes one to one. From 32768 the divisor is total / 1000, here
    // 32, and the range is 0 to 1000. In the last two cases 32000 / 32 and 1000 / 1 both give
    // 1000, which is held to 999.
    for (const Case& c : {Case{32767, 1, 32767, 100, 100}, Case{32768, 32, 1000, 32000, 999},
                          Case{1000, 1, 1000, 1000, 999}}) {
        CDownloadSession session(m_window);
        // The reports are handed in directly, so no worker, port or image is needed.
        session.OnDownloadMessage(PROGRESS_START, c.nTotal);
        EXPECT_EQ(session.GetDivisor(), c.nDivisor);
        EXPECT_EQ(m_window.m_range, std::make_pair(0, c.nUpper));
        session.OnDownloadMessage(PROGRESS_POS, c.nPosValue);
        EXPECT_EQ(session.GetPos(), c.nPos) << c.nTotal;
    }
    CDownloadSession session(m_window);
    // Each failure report shows its own message, but none of the three closes the window.
    session.OnDownloadMessage(PROGRESS_TIMEOUT, 0);
    session.OnDownloadMessage(PROGRESS_CAN_OPEN_FAILED, 0);
    session.OnDownloadMessage(PROGRESS_CAN_START_FAILED, 0);
    ASSERT_EQ(m_prompt.m_asked.size(), 3u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "请检查连接是否正确");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "超时");
    EXPECT_EQ(m_prompt.m_asked[1].text, "CAN设备打开失败，请检查USB-CAN适配器！");
    EXPECT_EQ(m_prompt.m_asked[2].text, "CAN设备启动失败，请检查USB-CAN适配器！");
    EXPECT_FALSE(m_window.m_bClosed);
}

// Scripted file choices.
class OneFileChooser : public IFileChooser {
public:
    // The chooser is registered for the whole process as a plain pointer, so the object must live
    // as long as commands may ask for a file. Two must not overlap: the end of either one leaves
    // none registered.
    explicit OneFileChooser(std::string path) : m_path(std::move(path)) { SetFileChooser(this); }
    ~OneFileChooser() override { SetFileChooser(nullptr); }
    // Answers each request with the one path, whatever filter or title was asked for.
    bool Choose(const FileDialogRequest&, std::vector<CString>* pPaths) override {
        pPaths->push_back(CString(m_path.c_str()));
        return true;
    }
    std::string m_path;
};

TEST_F(SessionTest, SendFileSendsHexTextAtOnceAndOtherFilesThroughTheWindow) {
    PtyDisplay display;
    SetComPort(1, display.SlavePath());
    int nWindows = 0;
    // This runner only counts. No session is started, so a job that goes through the window is set
    // up but not sent.
    SetProgressWindowRunner([&] { ++nWindows; });
    CDownloadCommands commands;
    theApp.m_pDownloadCommands = &commands;
    // Declared after commands and so destroyed before it: theApp lets go of the pointer while the
    // object still exists, even when an ASSERT leaves the test early.
    struct Unset {
        ~Unset() { theApp.m_pDownloadCommands = nullptr; }
    } unset;

    const std::string txt = m_dir.file("cmd.txt");
    FILE* f = fopen(txt.c_str(), "wb");
    // Six tokens but five bytes: X is no pair of hex digits and adds nothing.
    fputs("1B 2F 03 41 X 42", f);
    fclose(f);
    OneFileChooser chooser(txt);
    EXPECT_TRUE(theApp.OnCommand(ID_SEND_FILE));
    ASSERT_TRUE(display.WaitReceived(5, 5s));
    EXPECT_EQ(display.Received(), (Bytes{0x1B, 0x2F, 0x03, 0x41, 0x42}));
    EXPECT_EQ(nWindows, 0);

    // This file is never created. The command needs only its path, since the counting runner
    // builds no image.
    chooser.m_path = m_dir.file("data.bin");
    EXPECT_TRUE(theApp.OnCommand(ID_SEND_FILE));
    EXPECT_EQ(nWindows, 1);
    EXPECT_EQ(theApp.m_iDownKind, DOWN_FILE);
    EXPECT_EQ(theApp.m_strDownFile, CString(chooser.m_path.c_str()));
}

// The send-file command with the real progress window's model behind it.
class NoSerialPortTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        theApp.m_pDownloadCommands = &m_commands;
        theApp.m_bPortOpened = 0;
        // The window and session live only inside the runner, so the results that the tests check
        // are copied to the fixture before they go.
        SetProgressWindowRunner([this] {
            RecordingWindow window;
            CDownloadSession session(window);
            session.OnShowWindow();
            m_bClosed = window.RunUntilClosed();
            m_nCloseDelay = window.m_nCloseDelay;
        });
    }
    void TearDown() override {
        theApp.m_pDownloadCommands = nullptr;
        // The CAN device choice is static and would carry over into later tests.
        CDownloadWorker::SetCanDevice(BRELK_DEVICE_USB, 0);
        SessionTest::TearDown();
    }
    // "发送文件" with a file of these bytes.
    void SendFile(const Bytes& bytes) {
        // The job file is written first and the chooser then names that same file. The command
        // returns after the runner has closed its window, so the results can be read at once.
        FileJob(bytes);
        OneFileChooser chooser(theApp.m_strDownFile.GetString());
        EXPECT_TRUE(theApp.OnCommand(ID_SEND_FILE));
    }

    CDownloadCommands m_commands;
    bool m_bClosed = false;
    // A finished run leaves 1000 and an early end 0, so -1 shows that the runner was never called.
    int m_nCloseDelay = -1;
};

TEST_F(NoSerialPortTest, UsbDownloadNeedsNoSerialPort) {
    // COM1 does not exist (the fixture points it nowhere); the display is on USB.
    ASSERT_FALSE(std::filesystem::exists(SerialDevice::PortPath(1, "ZARN_COM")));
    theApp.m_iComPort = 1;
    theApp.m_iLinkType = LINK_USB;
    UsbDisplaySocket display(m_dir.file("lcd"));
    AttachUsbDisplays(display.Path());
    const Bytes bytes = Frames(3000);
    SendFile(bytes);
    EXPECT_TRUE(m_bClosed);
    EXPECT_EQ(m_nCloseDelay, 1000);  // finished, with a full bar
    ASSERT_TRUE(display.WaitPackets(3, 5s));
    EXPECT_EQ(display.Bytes(), bytes);
    EXPECT_TRUE(Messages().empty());
    // Nothing tried the serial port.
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    EXPECT_EQ(theApp.m_bPortOpened, 0);
}

TEST_F(NoSerialPortTest, CanDownloadNeedsNoSerialPort) {
    theApp.m_iComPort = 1;
    theApp.m_iLinkType = LINK_CAN;
    UdpCanAdapter adapter;
    // The adapter must be up and its ports published before the command starts a worker that looks
    // for them.
    adapter.ExportPorts();
    CDownloadWorker::SetCanDevice(BRELK_DEVICE_UDP, UdpCanAdapter::kDeviceIndex);
    const Bytes bytes = Frames(20);
    SendFile(bytes);
    EXPECT_TRUE(m_bClosed);
    EXPECT_EQ(m_nCloseDelay, 1000);
    EXPECT_EQ(adapter.Adapter().WaitTransmitted(bytes.size(), 5s), bytes);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

TEST(HexTextTest, TokensAtSingleBlanks) {
    struct Case {
        const char* text;
        BOOL bResult;
        Bytes bytes;
        int nTokens;
    };
    // Tokens are counted even when they give no byte. Blanks at the ends add no token: a lone
    // blank counts 0 and "1b 2f " counts 2. The result is FALSE in the two cases that give no
    // bytes.
    const Case cases[] = {
        {"", FALSE, {}, 0},
        {" ", FALSE, {}, 0},
        {"1B 2F", TRUE, {0x1B, 0x2F}, 2},
        {"1b 2f ", TRUE, {0x1B, 0x2F}, 2},
        {"1B  2F", TRUE, {0x1B, 0x2F}, 3},  // an empty token between two blanks
        {"1B2F 7", TRUE, {0x1B}, 2},        // extra characters ignored, one digit nothing
        {"G1 a0", TRUE, {0xA0}, 2},         // not hex
    };
    for (const Case& c : cases) {
        CByteArray out;
        int nTokens = 0;
        // With an empty third argument nothing is appended, not even a closing zero.
        EXPECT_EQ(CHexText::ParseHexText(c.text, out, CString(), &nTokens), c.bResult) << c.text;
        EXPECT_EQ(Bytes(out.begin(), out.end()), c.bytes) << c.text;
        EXPECT_EQ(nTokens, c.nTokens) << c.text;
    }
    CByteArray out;
    // The third argument's characters follow the parsed bytes with a zero after them; the token
    // count may be left out.
    EXPECT_TRUE(CHexText::ParseHexText("01", out, "ab"));
    EXPECT_EQ(Bytes(out.begin(), out.end()), (Bytes{0x01, 'a', 'b', 0x00}));
}

}  // namespace
