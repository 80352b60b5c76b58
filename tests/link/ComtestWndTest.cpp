// The diagnostics window and the page display test window on the offscreen platform, against
// the simulated display on a pseudo-terminal: every button's frame byte for byte in each
// instruction mode, hex text with its checksums, command files, the screen picture streamed by
// the display and turned into a BMP, the log that ends after its idle ticks, the 485 settings,
// the download jobs, the page cycle on its timer, and the board test and troubleshooting
// commands. Timers run on virtual time. Disabled tests render the two windows into
// $ZARN_SCREENSHOT (docs/diagnostics-window.png, docs/page-test-window.png):
//
//   ZARN_SCREENSHOT=docs/diagnostics-window.png build-tests/tests/link/link_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='DiagnosticsTest.DISABLED_Screenshot'

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Clipboard.h"
#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadCommands.h"
#include "download/DownloadSession.h"
#include "link/CmdFrame.h"
#include "link/CommEventRouting.h"
#include "platform/comm/Mscomm1.h"
#include "platform/core/LocalTime.h"
#include "tests/link/LinkFixture.h"
#include "tests/link/PumpUntil.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"
#include "tests/support/ManualTimers.h"
#include "ui/link/ComtestWnd.h"
#include "ui/link/ShowFlg.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;
using M = CComtestModel;

// A missing file gives an empty result, so a comparison with the expected bytes fails instead of
// the test breaking off.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are on disk before the next click reads them.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

Bytes Pattern(std::size_t n) {
    Bytes bytes(n);
    // i * 7 alone repeats every 256 bytes. The second term grows by one every 251 bytes and breaks
    // that up: byte 0 is 0 while byte 256 is 1792 + 1, cut to 1. A lost or doubled block of 256
    // bytes therefore changes the picture.
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    return bytes;
}

// Stands in for the system clipboard and reports success each time; the texts stay in the order in
// which they were copied.
class RecordingClipboard : public IClipboard {
public:
    bool SetText(const CString& strTextGbk) override {
        m_texts.push_back(strTextGbk);
        return true;
    }
    std::vector<CString> m_texts;
};

// The main frame of these tests also records the modal windows it is asked for.
class WindowFrame : public RecordingFrame {
public:
    // Returns IDOK at once without opening anything, so a command that asks for a modal window
    // does not block the test.
    int DoModalWindow(Window window, NewProjectValues*) override {
        m_windows.push_back(window);
        return IDOK;
    }
    std::vector<Window> m_windows;
};

// Every test has the simulated display on COM1 at 115200, received bytes handed to the window
// on its thread as in the program, a home folder of its own (the "D:\" of the receive files),
// a recording clipboard and progress window, and window timers on virtual time.
class DiagnosticsTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        m_home = std::make_unique<ScopedEnv>("HOME", m_dir.path().string());
        SetComPort(1, m_display.SlavePath());
        theApp.m_iBaudRate = 115200;
        // The handler is queued on the application's thread instead of being run where the bytes
        // arrive. Received data thus reaches the window only while events are processed, which is
        // why the tests wait with PumpUntil.
        ConnectCommEvents(&m_frame, [](std::function<void()> fn) {
            QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
        });
        SetClipboard(&m_clipboard);
        // No download runs in these tests: the runner only notes the job kind that theApp holds
        // when the progress window would open.
        SetProgressWindowRunner([this] { m_jobs.push_back(theApp.m_iDownKind); });
    }
    void TearDown() override {
        // The order matters. The window goes first, while the frame, the timers and the port are
        // still there; then the event source is cut off so that nothing new is queued, and what is
        // already queued is delivered before the base class takes its part down.
        m_wnd.reset();
        m_display.SetAnswer({});
        ConnectCommEvents(nullptr);
        // Events already posted reach the frame while it still exists.
        QApplication::processEvents();
        SetProgressWindowRunner({});
        SetClipboard(nullptr);
        LinkTest::TearDown();
        m_home.reset();
    }

    CComtestWnd& Open() {
        // The new window is built before the old one is destroyed by the assignment. Tests that
        // need the old window gone first, for its effect on the port or on theApp, reset m_wnd
        // themselves.
        m_wnd = std::make_unique<CComtestWnd>(nullptr, &m_timers);
        return *m_wnd;
    }
    // Runs the action and returns what the display received, waiting for at least n bytes.
    Bytes Sent(const std::function<void()>& act, std::size_t n) {
        // Clearing first leaves only what the action causes. All bytes present at the end of the
        // wait are returned, not just n, so an unexpected frame in front of the expected one makes
        // the comparison fail; after five seconds without enough bytes the shorter data is
        // returned.
        m_display.Clear();
        act();
        EXPECT_TRUE(m_display.WaitReceived(n, 5s));
        return m_display.Received();
    }
    void Click(int nId) { m_wnd->Button(nId)->click(); }
    void Type(int nId, const char* pszUtf8) {
        QLineEdit* pEdit = m_wnd->Edit(nId);
        pEdit->setText(QString::fromUtf8(pszUtf8));
        // setText does not emit textEdited, which Qt reserves for the user's typing, so it is
        // emitted by hand.
        emit pEdit->textEdited(pEdit->text());
    }
    void Choose(int nId, int nRow) {
        QComboBox* pCombo = m_wnd->Combo(nId);
        pCombo->setCurrentIndex(nRow);
        // Changing the row from code does not emit activated either. Tests that only need a row
        // selected for a later button call setCurrentIndex directly and leave the signal out.
        emit pCombo->activated(nRow);
    }
    QString Text(int nId) const {
        // Buttons and edit fields are asked by the same kind of id: an id that is no button falls
        // through to the edit fields.
        if (QPushButton* pButton = m_wnd->Button(nId))
            return pButton->text();
        return m_wnd->Edit(nId)->text();
    }

    PtyDisplay m_display;
    // Declared before m_wnd, which is given a pointer to it, so that it is destroyed after the
    // window. Time stands still until a test calls Advance.
    ManualTimers m_timers;
    RecordingClipboard m_clipboard;
    std::vector<int> m_jobs;
    std::unique_ptr<CComtestWnd> m_wnd;
    std::unique_ptr<ScopedEnv> m_home;
};

}  // namespace

// Sends every row in three instruction modes through one and the same window, so the mode has to
// be read at each send and not once at opening.
TEST_F(DiagnosticsTest, EveryCommandButtonSendsItsFrameInEachInstructionMode) {
    // The clock command carries the current time, so the time is fixed to make its frame
    // predictable.
    const LocalTimeSource oldSource = SetLocalTimeSource([] {
        SYSTEMTIME t;  // Monday 1 January 2024, 08:30:15
        t.wYear = 2024;
        t.wMonth = 1;
        t.wDay = 1;
        t.wDayOfWeek = 1;
        t.wHour = 8;
        t.wMinute = 30;
        t.wSecond = 15;
        return t;
    });
    // Puts the former time source back when the test leaves this scope, also when it is left
    // early.
    struct Restore {
        LocalTimeSource source;
        ~Restore() { SetLocalTimeSource(source); }
    } restore{oldSource};
    // The first seven bytes are the fixed time in binary: year 24 (0x18), month 1, day 1, weekday
    // 1, 8 hours, 30 minutes (0x1E) and 15 seconds (0x0F).
    const Bytes clock = {0x18, 0x01, 0x01, 0x01, 0x08, 0x1E, 0x0F, 0x02,
                         0x00, 0xCC, 0x01, 0xFF, 0x03, 0x11, 0x00};
    // The checksum form puts the parameter count after the command, here 0x0F for 15 bytes, and
    // ends with the sum of all bytes before it, high byte first. Here 0x1B + 0x2C + 0x0F and the
    // parameters make 648, which is 0x0288 and goes out as 02 88.
    Bytes clockChecksum = {0x1B, 0x2C, 0x0F};
    clockChecksum.insert(clockChecksum.end(), clock.begin(), clock.end());
    clockChecksum.insert(clockChecksum.end(), {0x02, 0x88});
    Bytes clockPlain = {0x1B, 0x2C};
    clockPlain.insert(clockPlain.end(), clock.begin(), clock.end());

    // An empty plain frame means that the button keeps the checksum form in every mode. setup runs
    // before each click and ahead of the clearing in Sent, so it serves only to prepare the
    // controls.
    struct Row {
        int nId;
        std::function<void()> setup;
        Bytes checksum;
        Bytes plain;
    };
    Open();
    // The two forms are listed separately because one cannot be derived from the other by dropping
    // bytes: the video channel sends 3 in the checksum form but 1 in the plain one, and the time
    // query keeps its zero count in both.
    const Row rows[] = {
        {M::IDC_BUZZER_OFF, {}, {0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86}, {}},
        {M::IDC_BUZZER_ON, {}, {0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87}, {}},
        {M::IDC_CLOCK_OFF, {}, {0x1B, 0x2D, 0x01, 0x00, 0x00, 0x49}, {0x1B, 0x2D, 0x00}},
        {M::IDC_CLOCK_ON, {}, {0x1B, 0x2D, 0x01, 0x01, 0x00, 0x4A}, {0x1B, 0x2D, 0x01}},
        {M::IDC_SYNC_PC_TIME, {}, clockChecksum, clockPlain},
        {M::IDC_GET_TIME, {}, {0x1B, 0x22, 0x00, 0x00, 0x3D}, {0x1B, 0x22, 0x00}},
        {M::IDC_SET_BRIGHTNESS,
         [&] { m_wnd->Combo(M::IDC_BRIGHTNESS)->setCurrentIndex(10); },
         {0x1B, 0x12, 0x01, 0x64, 0x00, 0x92},
         {}},
        {M::IDC_VGA_AV, {}, {0x1B, 0x4A, 0x02, 0x01, 0x01, 0x00, 0x69}, {0x1B, 0x4A, 0x01, 0x01}},
        {M::IDC_ARM, {}, {0x1B, 0x4A, 0x02, 0x01, 0x00, 0x00, 0x68}, {0x1B, 0x4A, 0x01, 0x00}},
        {M::IDC_VIDEO_CHANNEL,
         [&] { Choose(M::IDC_VIDEO_TERMINAL, 2); },
         {0x1B, 0x4A, 0x02, 0x00, 0x03, 0x00, 0x6A},
         {0x1B, 0x4A, 0x00, 0x01}},
        {M::IDC_TOUCH_CALIBRATE, {}, {0x1B, 0x4B, 0x01, 0x01, 0x00, 0x68}, {0x1B, 0x4B, 0x01}},
        {M::IDC_LIST_SD, {}, {0x1B, 0x71, 0x02, 0x0B, 0x00, 0x00, 0x99}, {0x1B, 0x71, 0x0B, 0x00}},
        {M::IDC_LIST_UDISK,
         {},
         {0x1B, 0x71, 0x02, 0x29, 0x00, 0x00, 0xB7},
         {0x1B, 0x71, 0x29, 0x00}},
        {M::IDC_SET_PARAM,
         [&] {
             // The type row becomes the first parameter and the hex text the rest: row 3 with "01
             // 02" gives 03 01 02 behind a count of 3.
             m_wnd->Combo(M::IDC_PARAM_TYPE)->setCurrentIndex(3);
             Type(M::IDC_PARAM_TEXT, "01 02");
         },
         {0x1B, 0x83, 0x03, 0x03, 0x01, 0x02, 0x00, 0xA7},
         {}},
        {M::IDC_RECEIVE_CLEAR, {}, {0x1B, 0x09, 0x01, 0x01, 0x00, 0x26}, {}},
    };
    for (int nMode : {1, 0, 2}) {
        theApp.m_bLongCmd = nMode;
        for (const Row& row : rows) {
            if (row.setup)
                row.setup();
            // Only mode 1 selects the checksum form; modes 0 and 2 must give the same plain
            // frames.
            const Bytes& expected = nMode == 1 || row.plain.empty() ? row.checksum : row.plain;
            EXPECT_EQ(Sent([&] { Click(row.nId); }, expected.size()), expected)
                << "button " << row.nId << " mode " << nMode;
        }
        // The orientation combo sends on its selection; its prompt row sends nothing.
        const Bytes vertical =
            nMode == 1 ? Bytes{0x1B, 0x6B, 0x01, 0x01, 0x00, 0x88} : Bytes{0x1B, 0x6B, 0x01, 0x01};
        EXPECT_EQ(Sent([&] { Choose(M::IDC_DISPLAY_STATE, 2); }, vertical.size()), vertical);
        const Bytes buzzer = {0x1B, 0x6A, 0x01, 0x00, 0x00, 0x86};
        // Silence cannot be waited for, so a known command follows the prompt row. If the prompt
        // row sent something, it would stand in front of the buzzer frame, which is the same in
        // all modes.
        EXPECT_EQ(Sent(
                      [&] {
                          Choose(M::IDC_DISPLAY_STATE, 0);
                          Click(M::IDC_BUZZER_OFF);
                      },
                      buzzer.size()),
                  buzzer);
    }
    EXPECT_TRUE(Messages().empty());
}

// Each row types a text, sends it and compares the bytes, the check field, the count field and the
// clipboard. Kind 0 adds no check, kind 1 the two-byte sum, and kind 2 the Modbus CRC with its low
// byte first, as in 84 0A.
TEST_F(DiagnosticsTest, HexTextGoesOutWithItsChecksumAndCount) {
    struct Row {
        const char* text;
        const char* field;
        int nKind;
        bool bCommandText;
        Bytes bytes;
        const char* check;
        const char* count;
    };
    // An incomplete last digit pair is dropped, so "1B 4" sends 1B alone, yet the count for hex
    // text follows the typed text and says 2. The string field goes out with a closing zero and is
    // not counted. In command text numbers after the command are decimal: 100 becomes 64, w300
    // becomes 2C 01 with the low byte first, the count 3 is put in front, and the string field is
    // left out.
    const Row rows[] = {
        {"1B 42 00", "", 1, false, {0x1B, 0x42, 0x00, 0x00, 0x5D}, " 00 5D", "5"},
        {"01 03 00 00 00 01", "", 2, false, {1, 3, 0, 0, 0, 1, 0x84, 0x0A}, " 84 0A", "8"},
        {"1B 4", "", 0, false, {0x1B}, "", "2"},
        {"1B 4", "", 1, false, {0x1B, 0x00, 0x1B}, " 00 1B", "4"},
        {"1B", "AB", 0, false, {0x1B, 0x41, 0x42, 0x00}, "", "1"},
        {"1B  42", "", 0, false, {0x1B, 0x42}, "", "3"},
        {"1B 2F 100 w300", "AB", 0, true, {0x1B, 0x2F, 0x03, 0x64, 0x2C, 0x01}, "", "6"},
        {"1B 2F 5", "", 1, true, {0x1B, 0x2F, 0x01, 0x05, 0x00, 0x50}, " 00 50", "6"},
    };
    Open();
    for (const Row& row : rows) {
        Type(M::IDC_HEX_TEXT, row.text);
        Type(M::IDC_STRING_FIELD, row.field);
        m_wnd->Combo(M::IDC_CHECK_KIND)->setCurrentIndex(row.nKind);
        const int nButton = row.bCommandText ? M::IDC_SEND_TEST_DATA : M::IDC_SEND_HEX;
        EXPECT_EQ(Sent([&] { Click(nButton); }, row.bytes.size()), row.bytes) << row.text;
        EXPECT_EQ(Text(M::IDC_CHECK_TEXT).toStdString(), row.check) << row.text;
        EXPECT_EQ(Text(M::IDC_COUNT_TEXT).toStdString(), row.count) << row.text;
        ASSERT_FALSE(m_clipboard.m_texts.empty());
        // The check text begins with a blank, so joining it to the typed text gives one line that
        // can be pasted back: "1B 42 00" and " 00 5D".
        EXPECT_EQ(m_clipboard.m_texts.back(), CString(row.text) + row.check);
    }
    // Sending command text must not leave the window in that mode, or the next hex send would read
    // its digits as decimal numbers.
    EXPECT_EQ(m_wnd->Model().m_bCmdTextMode, 0);
    // The last hex text outlives the window; "清  空" empties it.
    EXPECT_EQ(theApp.m_strLastHexText, "1B 2F 5");
    Open();
    EXPECT_EQ(Text(M::IDC_HEX_TEXT), "1B 2F 5");
    // Clearing also empties the copy in theApp; otherwise the next window would bring the old text
    // back.
    Click(M::IDC_CLEAR_HEX);
    EXPECT_EQ(Text(M::IDC_HEX_TEXT), "");
    EXPECT_EQ(Text(M::IDC_COUNT_TEXT), "0");
    EXPECT_EQ(theApp.m_strLastHexText, "");
    // An empty text sends nothing.
    const Bytes buzzer = {0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87};
    EXPECT_EQ(Sent(
                  [&] {
                      Click(M::IDC_SEND_HEX);
                      Click(M::IDC_BUZZER_ON);
                  },
                  buzzer.size()),
              buzzer);
}

TEST_F(DiagnosticsTest, CommandFilesAreSentAsTheyStandAndLargeOrMissingOnesRefused) {
    CScriptedFileChooser chooser;
    const std::filesystem::path good = m_dir.path() / "cmds.txt";
    // The file brings its own checksum: 0x1B + 0x2F + 0x03 + 0x64 + 0x65 + 0x00 is 0x0116. The
    // bytes go out unchanged and the string field follows them with its closing zero.
    std::ofstream(good) << "1B 2F 03 64 65 00 01 16";
    const std::filesystem::path big = m_dir.path() / "big.txt";
    // One byte more than the 65535 that are allowed, so the limit itself is tested and not just
    // some large size.
    WriteFile(big, Bytes(65536, ' '));
    Open();
    Type(M::IDC_STRING_FIELD, "Z");
    chooser.Answer(good.string().c_str());
    const Bytes expected = {0x1B, 0x2F, 0x03, 0x64, 0x65, 0x00, 0x01, 0x16, 'Z', 0x00};
    EXPECT_EQ(Sent([&] { Click(M::IDC_SEND_CMD_FILE); }, expected.size()), expected);
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_EQ(chooser.m_asked[0].filterUtf8, "请选择TXT文件指令集(*.txt)|*.txt||");
    EXPECT_EQ(Text(M::IDC_COUNT_TEXT), "");  // the counts stay

    // The two answers are used up in order by the two clicks below. Both files are refused, so the
    // buzzer frame must be the only thing the display receives.
    chooser.Answer(big.string().c_str());
    chooser.Answer((m_dir.path() / "none.txt").string().c_str());
    const Bytes buzzer = {0x1B, 0x6A, 0x01, 0x01, 0x00, 0x87};
    EXPECT_EQ(Sent(
                  [&] {
                      Click(M::IDC_SEND_CMD_FILE);
                      Click(M::IDC_SEND_CMD_FILE);
                      Click(M::IDC_BUZZER_ON);
                  },
                  buzzer.size()),
              buzzer);
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "指令文件太大：" + big.string() + "\n最多65535个字节");
    EXPECT_EQ(m_prompt.m_asked[0].caption, "提示");
    EXPECT_EQ(m_prompt.m_asked[1].text, "打开文件失败：" + (m_dir.path() / "none.txt").string() +
                                            "\n文件夹 " + m_dir.path().string() +
                                            " 中没有这个文件");
    EXPECT_EQ(m_prompt.m_asked[1].caption, "提示");
}

TEST_F(DiagnosticsTest, TheDisplaysScreenPictureIsReceivedAndBecomesABmp) {
    const Bytes picture = Pattern(800 * 480 * 3);
    // Only the command 0x83 with the single parameter 0x0A is answered with the picture; a wrong
    // request gets nothing, and the wait for the bytes below fails.
    m_display.SetAnswer([&picture](const DisplayFrame& frame) {
        return frame.cmd == 0x83 && frame.params == std::vector<std::uint8_t>{0x0A} ? picture
                                                                                    : Bytes{};
    });
    // Deliberately another rate than the one the receive uses, to show that starting it switches
    // theApp to 115200 and updates the status display.
    theApp.m_iBaudRate = 9600;
    Open();
    // The picture field shows where the picture goes here, not the Windows "D:\\tbmp.bin".
    EXPECT_EQ(Text(M::IDC_PICTURE_FILE).toStdString(), (m_dir.path() / "tbmp.bin").string());
    Click(M::IDC_RECEIVE_PICTURE);
    EXPECT_EQ(Text(M::IDC_RECEIVE_PICTURE), "保存BIN文件");
    EXPECT_EQ(m_frame.m_bRecvToFile, 1);
    EXPECT_EQ(theApp.m_iBaudRate, 115200);
    EXPECT_GE(m_frame.m_nStatusUpdates, 1);
    ASSERT_TRUE(PumpUntil([&] { return m_wnd->Model().m_nRxTotal >= 800 * 480 * 3; }));
    EXPECT_EQ(m_display.Received(), (Bytes{0x1B, 0x83, 0x01, 0x0A, 0x00, 0xA9}));
    EXPECT_EQ(m_wnd->RxList()->count(), 0);  // the bytes went to the file

    // The same button starts and ends the receive. The second click shows the final total, sets
    // the counter back to zero for the next receive and closes the port.
    Click(M::IDC_RECEIVE_PICTURE);
    EXPECT_EQ(Text(M::IDC_RECEIVE_PICTURE), "接收显示屏图片BIN");
    EXPECT_EQ(Text(M::IDC_RX_TOTAL), "1152000");
    EXPECT_EQ(m_wnd->Model().m_nRxTotal, 0);
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    EXPECT_EQ(ReadFile(m_dir.path() / "tbmp.bin"), picture);

    Click(M::IDC_BIN_TO_BMP);
    const Bytes bmp = ReadFile(m_dir.path() / "tbmp.bmp");
    // 54 bytes of header and 800 * 480 * 3 = 1152000 of pixels. No padding is needed, since a row
    // of 2400 bytes is already a multiple of four, as BMP requires.
    ASSERT_EQ(bmp.size(), 1152054u);
    // Width and height are stored low byte first. A negative height means that the rows run from
    // top to bottom, so the received bytes can follow the header in the order they came.
    EXPECT_EQ(Bytes(bmp.begin() + 18, bmp.begin() + 26),
              (Bytes{0x20, 0x03, 0, 0, 0x20, 0xFE, 0xFF, 0xFF}));  // 800, -480
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), bmp.begin() + 54));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DiagnosticsTest, OnlyWholePicturesOfEitherScreenConvert) {
    struct Row {
        std::size_t nSize;
        std::size_t nBmp;  // 0: refused
    };
    // The accepted sizes are 1024 * 600 * 3 and 800 * 480 * 3, each growing by the 54 header
    // bytes. The others lie one byte above a valid size, 255 below one, or far from both.
    const Row rows[] = {{1843200, 1843254}, {1152000, 1152054}, {1152001, 0},
                        {1842945, 0},       {1843201, 0},       {100, 0}};
    Open();
    for (const Row& row : rows) {
        // A BMP left by the row before would make a refused conversion look like a successful one.
        std::filesystem::remove(m_dir.path() / "tbmp.bmp");
        m_prompt.m_asked.clear();
        WriteFile(m_dir.path() / "tbmp.bin", Pattern(row.nSize));
        Click(M::IDC_BIN_TO_BMP);
        const bool bMade = std::filesystem::exists(m_dir.path() / "tbmp.bmp");
        EXPECT_EQ(bMade, row.nBmp != 0) << row.nSize;
        if (bMade)
            EXPECT_EQ(std::filesystem::file_size(m_dir.path() / "tbmp.bmp"), row.nBmp);
        else
            EXPECT_EQ(Messages(),
                      std::vector<std::string>{"图片文件大小不对：应为800×480或1024×600的24位图片"})
                << row.nSize;
    }
    // Without a source file the message must be about opening it and not about its size.
    std::filesystem::remove(m_dir.path() / "tbmp.bin");
    m_prompt.m_asked.clear();
    Click(M::IDC_BIN_TO_BMP);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"打开文件失败：" + (m_dir.path() / "tbmp.bin").string() +
                                       "\n文件夹 " + m_dir.path().string() + " 中没有这个文件"});
}

TEST_F(DiagnosticsTest, ALogQueryEndsAfterSixIdleTicks) {
    std::string log;
    for (int i = 0; i < 200; ++i)
        log += "2024-03-05 record " + std::to_string(i) + "\r\n";
    // Compares only the first parameter, because the dates follow it in the same frame.
    m_display.SetAnswer([&log](const DisplayFrame& frame) {
        return frame.cmd == 0x83 && !frame.params.empty() && frame.params[0] == 0x0B
                   ? Bytes(log.begin(), log.end())
                   : Bytes{};
    });
    Open();
    Type(M::IDC_START_DATE, "2024-3-5");
    Type(M::IDC_END_DATE, "2024-3-6");
    Click(M::IDC_LOG_QUERY);
    EXPECT_EQ(Text(M::IDC_LOG_QUERY), "获取...");
    EXPECT_TRUE(m_timers.IsRunning(M::kRxTimer));
    EXPECT_EQ(m_timers.Period(M::kRxTimer), 500u);
    // Pumping events passes no virtual time, so however slowly the data arrives, no tick has
    // happened yet when the counting below begins.
    ASSERT_TRUE(
        PumpUntil([&] { return m_wnd->Model().m_nRxTotal >= static_cast<int>(log.size()); }));
    const std::vector<DisplayFrame> frames = m_display.Frames();
    ASSERT_EQ(frames.size(), 1u);
    // The dates become 14 digits each, with months and days filled up to two places: the start at
    // midnight and the end at the last second of its day, so both days are included.
    const std::string digits = "2024030500000020240306235959";
    std::vector<std::uint8_t> params = {0x0B};
    params.insert(params.end(), digits.begin(), digits.end());
    EXPECT_EQ(frames[0], (DisplayFrame{0x83, params, true}));
    // Start byte, command and count are 3 bytes, 0x0B and the 28 digits are 29, and the sum takes
    // 2: 34 in all.
    EXPECT_EQ(m_display.Received().size(), 34u);

    // The first tick sees the new data; six idle ticks after it end the query.
    m_timers.Advance(6 * 500);
    EXPECT_EQ(m_frame.m_bRecvToFile, 1);
    m_timers.Advance(500);
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_FALSE(m_timers.IsRunning(M::kRxTimer));
    EXPECT_EQ(Text(M::IDC_LOG_QUERY), " 获 取");
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    const Bytes file = ReadFile(m_dir.path() / "日志记录.txt");
    EXPECT_EQ(std::string(file.begin(), file.end()), log);

    // Without an answer the query ends at the sixth tick, 3 s after it started.
    m_display.SetAnswer({});
    // The idle count must start afresh with each query: five ticks are not enough although the
    // query before ended on its sixth idle tick.
    Click(M::IDC_LOG_QUERY);
    m_timers.Advance(5 * 500);
    EXPECT_EQ(m_frame.m_bRecvToFile, 1);
    m_timers.Advance(500);
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DiagnosticsTest, ThePictureButtonEndsAnyReceiveAlsoOneLeftByAClosedWindow) {
    Open();
    Type(M::IDC_START_DATE, "2024-3-5");
    Type(M::IDC_END_DATE, "2024-3-5");
    Click(M::IDC_LOG_QUERY);
    ASSERT_EQ(m_frame.m_bRecvToFile, 1);
    // While a log query runs, the picture button ends that receive instead of starting its own,
    // and both buttons go back to their idle texts. The log file is there even though no data
    // came, since it is created at the start.
    Click(M::IDC_RECEIVE_PICTURE);
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_FALSE(m_timers.IsRunning(M::kRxTimer));
    EXPECT_EQ(Text(M::IDC_LOG_QUERY), " 获 取");
    EXPECT_EQ(Text(M::IDC_RECEIVE_PICTURE), "接收显示屏图片BIN");
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "日志记录.txt"));

    // A window closed while receiving leaves the receive to the next one.
    Click(M::IDC_RECEIVE_PICTURE);
    // The receiving state and its file belong to the frame, which outlives the window. The port is
    // closed with the window, but the flag stays set until a click in the next window clears it.
    m_wnd.reset();
    EXPECT_EQ(m_frame.m_bRecvToFile, 1);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
    Open();
    Click(M::IDC_RECEIVE_PICTURE);
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_FALSE(m_frame.m_fileRecv.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "tbmp.bin"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DiagnosticsTest, ALogQueryNeedsTwoValidDatesBeforeAnythingChanges) {
    // An empty field on either side, a day that does not exist (February 2024 has 29 days) and a
    // word that is no date.
    const std::pair<const char*, const char*> rows[] = {
        {"", "2024-3-6"}, {"2024-3-5", ""}, {"2024-2-30", "2024-3-1"}, {"2024-3-5", "morgen"}};
    Open();
    for (const auto& [from, to] : rows) {
        m_prompt.m_asked.clear();
        Type(M::IDC_START_DATE, from);
        Type(M::IDC_END_DATE, to);
        Click(M::IDC_LOG_QUERY);
        EXPECT_EQ(Messages(), std::vector<std::string>{"请填写有效的开始日期和结束日期"}) << from;
        EXPECT_EQ(m_frame.m_bRecvToFile, 0);
        EXPECT_EQ(Text(M::IDC_LOG_QUERY), " 获 取");
        EXPECT_FALSE(m_timers.IsRunning(M::kRxTimer));
    }
    // Neither a file nor a byte on the line: the dates are checked before the receive file is
    // created and before anything is sent.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "日志记录.txt"));
    EXPECT_EQ(m_display.BytesReceived(), 0u);
}

TEST_F(DiagnosticsTest, AReceiveFileThatCannotBeCreatedStartsNoReceive) {
    WriteFile(m_dir.path() / "plain", Bytes{1});
    // Points the home folder below a regular file, where no folder can be created whatever the
    // user's rights are.
    const ScopedEnv home("HOME", (m_dir.path() / "plain" / "home").string());
    Open();
    Click(M::IDC_RECEIVE_PICTURE);
    // The folder the picture goes to cannot be made: a file stands in the way.
    EXPECT_EQ(Messages(), std::vector<std::string>{"创建文件失败：" +
                                                   (m_dir.path() / "plain" / "home").string() +
                                                   "\n路径中有一部分不是文件夹"});
    EXPECT_EQ(m_frame.m_bRecvToFile, 0);
    EXPECT_EQ(Text(M::IDC_RECEIVE_PICTURE), "接收显示屏图片BIN");
    EXPECT_EQ(m_display.BytesReceived(), 0u);
}

TEST_F(DiagnosticsTest, ReceivedBytesAreCountedAndListedInHex) {
    Open();
    m_display.Send({0x01, 0xAB, 0x7F});
    ASSERT_TRUE(PumpUntil([&] { return m_wnd->Model().m_nRxTotal == 3; }));
    // The bytes may arrive in several pieces and then fill several list rows, so the rows are
    // joined before comparing. Each byte is written with a blank after it.
    QString all;
    for (int i = 0; i < m_wnd->RxList()->count(); ++i)
        all += m_wnd->RxList()->item(i)->text();
    EXPECT_EQ(all, "01 AB 7F ");

    // The shown total changes once per block of 10 000 bytes.
    CComtestModel& model = m_wnd->Model();
    // The count stands at 3 from the bytes above. 9987 makes it 9990 and 20 more make it 10010,
    // still without a change in the field. The next byte brings up 10010, the total from before
    // that byte.
    model.AddRxCount(9987);
    model.AddRxCount(20);
    EXPECT_EQ(Text(M::IDC_RX_TOTAL), "");
    model.AddRxCount(1);
    EXPECT_EQ(Text(M::IDC_RX_TOTAL), "10010");
}

TEST_F(DiagnosticsTest, The485SettingsAreStoredAtEveryChangeAndComeBack) {
    Open();
    // Both lists end at their first gap. The empty second instruction cuts off "C3", leaving
    // "A1,", and the delay 0 cuts off the 9, leaving "2,4,".
    Type(M::IDC_485_CMD1, "A1");
    Type(M::IDC_485_CMD1 + 2, "C3");  // after an empty instruction 2
    Type(M::k485DelayIds[0], "2");
    Type(M::k485DelayIds[1], "4");
    Type(M::k485DelayIds[2], "0");
    Type(M::k485DelayIds[3], "9");
    EXPECT_EQ(theApp.m_str485ListA, "A1,");
    EXPECT_EQ(theApp.m_str485ListB, "2,4,");
    // A second application object reads the settings from disk while the window is still open,
    // which shows that they were stored at the change and not on closing.
    CZarnApp stored;
    stored.LoadConf();
    EXPECT_EQ(stored.m_str485ListA, "A1,");
    EXPECT_EQ(stored.m_str485ListB, "2,4,");

    QComboBox* pBaud = m_wnd->Combo(M::IDC_485_BAUD);
    ASSERT_EQ(pBaud->count(), 5);
    EXPECT_EQ(pBaud->itemText(0), QString::number(theApp.GetBaudRateAt(0)));
    Choose(M::IDC_485_BAUD, 1);
    EXPECT_EQ(theApp.m_485BaudRate, theApp.GetBaudRateAt(1));

    m_wnd.reset();
    Open();
    EXPECT_EQ(Text(M::IDC_485_CMD1), "A1");
    EXPECT_EQ(Text(M::IDC_485_CMD1 + 1), "");
    EXPECT_EQ(Text(M::k485DelayIds[1]), "4");
    EXPECT_EQ(m_wnd->Combo(M::IDC_485_BAUD)->currentIndex(), 1);
}

TEST_F(DiagnosticsTest, TheJobButtonsSetTheirJobsAndPageLinks) {
    // The titles vary in case and extension and a's page number exceeds one byte, to test how
    // names are matched and numbers shortened below.
    CZarnDoc a, b, c;
    a.SetTitle("a.pgs");
    b.SetTitle("B");
    c.SetTitle("c.pgs");
    a.m_nPageNo = 0x110;
    b.m_nPageNo = 0x20;
    c.m_nPageNo = 0x30;
    for (CZarnDoc* pDoc : {&a, &b, &c})
        theApp.AddDocument(pDoc);
    Open();
    Click(M::IDC_DOWNLOAD_UNICODE);
    EXPECT_EQ(theApp.m_strUnicodeFile, theApp.m_strExeDir + "/unicode.bin");

    Click(M::IDC_INDEPENDENT_DISPLAY);
    EXPECT_EQ(theApp.m_iShowMode, 0);
    ASSERT_EQ(theApp.m_arrPageOrder.GetSize(), 3);
    // The button fills the page order from the open documents and adds the extension that the
    // title "B" lacks.
    EXPECT_EQ(theApp.m_arrPageOrder[1], "B.pgs");
    for (CZarnDoc* pDoc : {&a, &b, &c}) {
        // An empty name and 0xFF stand for no next page, so each page stays by itself.
        EXPECT_EQ(pDoc->m_strNextPage, "");
        EXPECT_EQ(pDoc->m_cNextPageNo, 0xFF);
    }

    // A new order with names spelled differently from the titles: "a" must find "a.pgs" and
    // "b.pgs" must find "B". The links copy the name as it stands in this list, and the last page
    // leads back to the first.
    theApp.m_arrPageOrder.RemoveAll();
    for (const char* name : {"c.pgs", "a", "b.pgs"})
        theApp.m_arrPageOrder.Add(name);
    Click(M::IDC_CYCLE_DISPLAY);
    EXPECT_EQ(theApp.m_iShowMode, 1);
    EXPECT_EQ(c.m_strNextPage, "a");
    // The page number 0x110 is cut to its low byte, 0x10.
    EXPECT_EQ(c.m_cNextPageNo, 0x10);
    EXPECT_EQ(a.m_strNextPage, "b.pgs");
    EXPECT_EQ(b.m_strNextPage, "c.pgs");
    EXPECT_EQ(b.m_cNextPageNo, 0x30);
    EXPECT_EQ(m_jobs, (std::vector<int>{DOWN_UNICODE, DOWN_PAGE_SHOW, DOWN_PAGE_SHOW}));

    // A port that does not open runs no job, and the next click tries it again.
    m_wnd.reset();
    // The flag is cleared and COM1 points to a path that does not exist, so the window cannot open
    // the port. The job count stays at 3 until the path is valid again.
    theApp.m_bPortOpened = 0;
    SetComPort(1, "/nonexistent/zarn-com1");
    Open();
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    Click(M::IDC_DOWNLOAD_UNICODE);
    EXPECT_EQ(m_jobs.size(), 3u);
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    SetComPort(1, m_display.SlavePath());
    Click(M::IDC_DOWNLOAD_UNICODE);
    EXPECT_EQ(m_jobs.size(), 4u);
    EXPECT_EQ(theApp.m_bPortOpened, 1);
}

TEST_F(DiagnosticsTest, TheWindowRegistersItselfAndClosesThePortWhenItGoes) {
    Open();
    EXPECT_EQ(theApp.m_pComtestDlg, &m_wnd->Model());
    EXPECT_TRUE(theApp.m_comm->get_PortOpen());
    EXPECT_EQ(theApp.m_bPortOpened, 1);
    m_wnd->Edit(M::IDC_START_DATE)->setFocus();
    m_wnd->show();
    QApplication::setActiveWindow(m_wnd.get());
    m_wnd->Edit(M::IDC_START_DATE)->setFocus();
    QApplication::processEvents();
    // The model is told of the focus directly, so the outcome does not depend on whether the
    // platform delivers focus events to the window.
    m_wnd->Model().OnDateEditFocus(M::IDC_START_DATE);
    // The calendar and the 485 controls take turns: opening it hides the baud combo, and picking a
    // date brings the combo back and writes the date without leading zeros.
    EXPECT_TRUE(m_wnd->Calendar()->isVisibleTo(m_wnd.get()));
    EXPECT_FALSE(m_wnd->GetDlgItem(M::IDC_485_BAUD)->isVisibleTo(m_wnd.get()));
    emit m_wnd->Calendar()->clicked(QDate(2024, 3, 5));
    EXPECT_EQ(Text(M::IDC_START_DATE), "2024-3-5");
    EXPECT_FALSE(m_wnd->Calendar()->isVisibleTo(m_wnd.get()));
    EXPECT_TRUE(m_wnd->GetDlgItem(M::IDC_485_BAUD)->isVisibleTo(m_wnd.get()));
    m_wnd.reset();
    // The pointer in theApp must be cleared with the window, since it refers to the model inside
    // it.
    EXPECT_EQ(theApp.m_pComtestDlg, nullptr);
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

TEST_F(DiagnosticsTest, BoardTestAndTroubleshootingCommands) {
    CDownloadCommands commands;
    // The sum exceeds one byte here: 0x1B + 0x79 + 0x01 + 0xFF is 0x0194, so the high byte of the
    // checksum is 01.
    const Bytes board = {0x1B, 0x79, 0x01, 0xFF, 0x01, 0x94};
    EXPECT_EQ(Sent([&] { EXPECT_TRUE(commands.OnCommand(ID_BOARD_TEST)); }, board.size()), board);

    WindowFrame frame;
    theApp.m_pMainWnd = &frame;
    EXPECT_TRUE(commands.OnCommand(ID_TROUBLESHOOTING));
    // The recording frame is local to this test, so the fixture's frame is put back before it goes
    // out of scope.
    theApp.m_pMainWnd = &m_frame;
    EXPECT_EQ(frame.m_windows, std::vector<CMainFrame::Window>{CMainFrame::Window::Comtest});
}

// A user whose display is on USB and who has set up no serial port (ZARN_COM1 unset): the
// window opens without a word about a serial port, and a single command and the receive reset
// reach the USB display.
TEST_F(LinkTest, DiagnosticsOnUsbLeaveTheSerialPortAlone) {
    UsbDisplaySocket display(m_dir.file("lcd"));
    UseUsbWithoutSerialPort(display.Path());
    ManualTimers timers;
    CComtestWnd wnd(nullptr, &timers);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(theApp.m_bPortOpened, 0);

    wnd.Button(M::IDC_BUZZER_ON)->click();
    wnd.Button(M::IDC_RECEIVE_CLEAR)->click();
    // Waits for two packets, one for each click; the bytes are then compared as one sequence to
    // check their order as well.
    ASSERT_TRUE(display.WaitPackets(2, 5s));
    Bytes expected = CmdFrame(CMD_BUZZER, CmdFrame::Form::Checksum, {0x01}).Bytes();
    const Bytes restart = CmdFrame(CMD_RESTART, CmdFrame::Form::Checksum, {0x01}).Bytes();
    expected.insert(expected.end(), restart.begin(), restart.end());
    EXPECT_EQ(display.Bytes(), expected);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_FALSE(theApp.m_comm->get_PortOpen());
}

// ---- The page display test window ----

class PageTestWindowTest : public DiagnosticsTest {
protected:
    void SetUp() override {
        DiagnosticsTest::SetUp();
        theApp.m_bLongCmd = 0;  // the show-page frame has the checksum form in every mode
        // Pages are made while the frame is there.
        for (const char* title : {"a", "b", "c"}) {
            m_docs.push_back(std::make_unique<CZarnDoc>());
            m_docs.back()->SetTitle(title);
            theApp.AddDocument(m_docs.back().get());
        }
    }
    void TearDown() override {
        // The documents are destroyed while the frame still exists, so this comes before the base
        // class takes it down.
        m_docs.clear();
        DiagnosticsTest::TearDown();
    }
    static Bytes ShowPage(BYTE p) {
        // The bytes in front of the page number, with the 01 high byte left out, add up to 0x0116,
        // so the low sum byte is 0x16 + p. This holds for page numbers up to 0xE9; above that the
        // high byte would change too.
        return {0x1B, 0x2F, 0x03, 0x64, 0x65, p, 0x01, static_cast<BYTE>(0x16 + p)};
    }
    // The bytes the display has received, once it has n.
    Bytes ReceivedOnce(std::size_t n) {
        // Unlike Sent it clears nothing, so the expected bytes in the cycle test grow by one frame
        // per page and a page sent twice would be noticed.
        EXPECT_TRUE(m_display.WaitReceived(n, 5s));
        return m_display.Received();
    }

    std::vector<std::unique_ptr<CZarnDoc>> m_docs;
};

TEST_F(PageTestWindowTest, ThePagesAreShownOnePerPeriodAndTheCycleStopsAfterTheLast) {
    CShowFlg dlg(nullptr, &m_timers);
    ASSERT_EQ(dlg.PageList()->count(), 3);
    EXPECT_EQ(dlg.PageList()->item(1)->text(), "b.pgs");
    EXPECT_EQ(dlg.DelayCombo()->currentText(), "4");
    EXPECT_EQ(dlg.ToggleButton()->text(), "关");
    // Row 1 stands for one second, which the timer period of 1000 confirms below; the combo starts
    // at "4".
    dlg.DelayCombo()->setCurrentIndex(1);
    emit dlg.DelayCombo()->activated(1);

    dlg.ToggleButton()->click();
    EXPECT_EQ(dlg.ToggleButton()->text(), "开");
    EXPECT_EQ(m_timers.Period(CShowFlgModel::kCycleTimer), 1000u);
    // Page 0 goes out with the click itself, before any time has passed; the timer brings only the
    // pages after it.
    Bytes expected = ShowPage(0);
    EXPECT_EQ(ReceivedOnce(expected.size()), expected);
    EXPECT_EQ(dlg.PageList()->currentRow(), 0);
    EXPECT_EQ(m_frame.m_nFirstPageSelections, 1);  // the navigation bar starts at its first row
    m_timers.Advance(999);
    m_timers.Advance(1);
    for (BYTE p : ShowPage(1))
        expected.push_back(p);
    EXPECT_EQ(ReceivedOnce(expected.size()), expected);
    EXPECT_EQ(dlg.PageList()->currentRow(), 1);
    m_timers.Advance(1000);
    for (BYTE p : ShowPage(2))
        expected.push_back(p);
    EXPECT_EQ(ReceivedOnce(expected.size()), expected);
    // The last page also keeps its full period: the cycle ends on the tick after it, without
    // sending anything more.
    m_timers.Advance(1000);
    EXPECT_EQ(dlg.ToggleButton()->text(), "关");
    EXPECT_FALSE(m_timers.IsRunning(CShowFlgModel::kCycleTimer));
    EXPECT_EQ(m_display.BadSums(), 0u);

    // Pressed while cycling it stops at once; pressed again it starts from page 0.
    m_display.Clear();
    dlg.ToggleButton()->click();
    dlg.ToggleButton()->click();
    EXPECT_FALSE(m_timers.IsRunning(CShowFlgModel::kCycleTimer));
    dlg.ToggleButton()->click();
    // Of the three clicks the first and the third start a cycle, so page 0 is sent twice; the stop
    // between them sends nothing.
    expected = ShowPage(0);
    for (BYTE p : ShowPage(0))
        expected.push_back(p);
    EXPECT_EQ(ReceivedOnce(expected.size()), expected);
    dlg.CloseButton()->click();
    EXPECT_FALSE(m_timers.IsRunning(CShowFlgModel::kCycleTimer));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PageTestWindowTest, WithoutOpenPagesTheCycleStopsAtOnce) {
    // The window reads the open documents when it is built, so they must be gone before that.
    m_docs.clear();
    CShowFlg dlg(nullptr, &m_timers);
    dlg.ToggleButton()->click();
    EXPECT_EQ(dlg.ToggleButton()->text(), "关");
    EXPECT_FALSE(m_timers.IsRunning(CShowFlgModel::kCycleTimer));
    EXPECT_EQ(m_display.BytesReceived(), 0u);
}

TEST_F(DiagnosticsTest, DISABLED_Screenshot) {
    const char* out = getenv("ZARN_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    // Disabled tests run only when asked for by flag, and this one needs the variable with the
    // output path as well. It fills the window with an answer and a checked hex text before taking
    // the picture.
    Open();
    // The immediate sender closes the port after a send: the answer comes first here.
    m_display.Send({0x1B, 0x22, 0x06, 0x18, 0x01, 0x01, 0x08, 0x1E, 0x0F});
    PumpUntil([&] { return m_wnd->Model().m_nRxTotal == 9; });
    Type(M::IDC_HEX_TEXT, "1B 42 00");
    Click(M::IDC_SEND_HEX);
    m_wnd->show();
    QApplication::processEvents();
    EXPECT_TRUE(m_wnd->grab().save(QString::fromUtf8(out)));
}

TEST_F(PageTestWindowTest, DISABLED_Screenshot) {
    const char* out = getenv("ZARN_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    CShowFlg dlg(nullptr, &m_timers);
    // Virtual time is not advanced, so the picture shows the window in mid-cycle, with page 0
    // selected and the button on.
    dlg.ToggleButton()->click();
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(QString::fromUtf8(out)));
}
