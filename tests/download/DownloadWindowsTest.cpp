// The font, sound and MCU upgrade windows' models and their commands, with the downloads they
// start reaching the simulated display byte for byte.

#include <filesystem>
#include <fstream>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "download/CpuWriteModel.h"
#include "download/DownloadBuilder.h"
#include "download/DownloadCommands.h"
#include "download/DownloadSession.h"
#include "download/DownloadWindows.h"
#include "download/FontSendModel.h"
#include "download/Mp3Model.h"
#include "items/ByteImage.h"
#include "platform/comm/Mscomm1.h"
#include "tests/download/ImageBytes.h"
#include "tests/download/RecordingWindow.h"
#include "tests/link/LinkFixture.h"
#include "tests/peers/PtyDisplay.h"

namespace {

using namespace std::chrono_literals;
using namespace image_bytes;

// Fixture that joins the commands, the window models and the simulated display. A test registers a
// runner that plays the user's part in a window. The progress runner set here then does the whole
// download before it returns, so a command that sends has finished its session when OnCommand
// comes back.
class DownloadWindowsTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        nStop = 1;
        theApp.m_iBaudRate = 115200;
        // The font libraries are looked up in the program folder, which is here the temporary
        // folder that File() writes to.
        theApp.m_strExeDir = m_dir.path().c_str();
        SetComPort(1, m_display.SlavePath());
        theApp.m_pDownloadCommands = &m_commands;
        // The progress window: builds, sends and waits for the worker's last report.
        SetProgressWindowRunner([this] {
            ++m_nProgressWindows;
            RecordingWindow window;
            CDownloadSession session(window);
            session.OnShowWindow();
            // A session that ends inside OnShowWindow has already closed its window, and there is
            // no later report to wait for.
            if (!window.m_bClosed) {
                EXPECT_TRUE(window.RunUntilClosed());
            }
        });
    }
    void TearDown() override {
        // The runners hold references to locals of the test that set them, so they are dropped
        // before the next test.
        for (DownloadWindow w :
             {DownloadWindow::FontSend, DownloadWindow::Mp3, DownloadWindow::CpuWrite})
            SetDownloadWindowRunner(w, {});
        SetProgressWindowRunner({});
        // The commands object is a member of this fixture and is destroyed with it, so the global
        // pointer must go first.
        theApp.m_pDownloadCommands = nullptr;
        // These are globals too and would otherwise keep their values for the next test.
        allSizeIndex = allSizeCount = 0;
        LinkTest::TearDown();
    }

    std::string File(const std::string& name, const Bytes& bytes) {
        const std::string path = m_dir.file(name);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is used.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    // The job's image as the builder makes it without any window.
    Bytes Image() {
        // The builder works from the job now set in theApp, so a test calls this while the kind
        // and choices of the sent job still stand. That makes it a check on the sending path; the
        // image's own layout is pinned by sizes and literal bytes in the tests.
        CByteArray image;
        EXPECT_EQ(CDownloadBuilder().BuildDownloadData(&image), 1);
        return Bytes(image.begin(), image.end());
    }
    // What reached the display, once n bytes are there.
    Bytes Received(size_t n) {
        // On a timeout the test is marked as failed and the bytes so far are returned, so the
        // comparison still shows how far the download came. Bytes add up over several downloads
        // until Clear.
        EXPECT_TRUE(m_display.WaitReceived(n, 5s));
        return m_display.Received();
    }

    PtyDisplay m_display;
    CDownloadCommands m_commands;
    CScriptedFileChooser m_chooser;
    // Counts the runs of the progress window; 0 proves that a command ended before any session was
    // made.
    int m_nProgressWindows = 0;
};

TEST_F(DownloadWindowsTest, FontCommandsSendTheChosenLibraries) {
    File("HZK-16.BIN", Content(700, 1));
    File("HZK-32.BIN", Content(300, 2));
    // Bit 0 stands for HZK-16 and bit 2 for HZK-32, so 0x05 picks the two files written above and
    // leaves out HZK-24, which does not exist here.
    theApp.m_iFontTypeDown = 0x05;
    int nWindows = 0;
    // The runner's result decides what follows: IDOK from OnStartSend lets the command go on to
    // the progress window.
    SetDownloadWindowRunner(DownloadWindow::FontSend, [&] {
        ++nWindows;
        CFontSendModel model;
        model.OnInitDialog();
        return model.OnStartSend();
    });

    // The application's command and the frame's menu command run the same window.
    EXPECT_TRUE(theApp.OnCommand(ID_SEND_SYSTEM_FONT));
    EXPECT_EQ(nWindows, 1);
    EXPECT_EQ(m_nProgressWindows, 1);
    EXPECT_EQ(theApp.m_bPortOpened, 1);
    const Bytes image = Image();
    // The 700 and 300 bytes of font content grow to 1536 = 3 * 512 bytes in the image.
    ASSERT_EQ(image.size(), 1536u);
    EXPECT_EQ(Received(image.size()), image);

    // Without this the second download would be appended to the first and the comparison would
    // fail.
    m_display.Clear();
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_DOWNLOAD_FONTS));
    EXPECT_EQ(nWindows, 2);
    EXPECT_EQ(m_nProgressWindows, 2);
    EXPECT_EQ(Received(image.size()), image);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DownloadWindowsTest, UserFontAndTheCustomChoice) {
    const Bytes font = Content(300, 3);
    CFontSendModel model;
    model.OnInitDialog();
    // Cancelling the file choice returns to the fixed fonts.
    m_chooser.Cancel();
    model.OnCustomFont();
    // The three radio values form one choice: 0 marks the chosen group and -1 the others. A
    // cancelled choice must not leave the custom group selected without a file.
    EXPECT_EQ(model.m_iFixedRadio, 0);
    EXPECT_EQ(model.m_iDynamicRadio, -1);
    EXPECT_EQ(model.m_iCustomRadio, -1);
    EXPECT_TRUE(model.m_bFixedChecksEnabled);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8,
              "自定义字库文件(*.dzk)|*.dzk|自定义字库文件(*.bin)|*.bin||");

    m_chooser.Answer(File("my.dzk", font).c_str());
    model.OnCustomFont();
    EXPECT_EQ(model.m_iCustomRadio, 0);
    EXPECT_TRUE(model.m_bKindEnabled);
    EXPECT_FALSE(model.m_bFixedChecksEnabled);
    EXPECT_FALSE(model.m_bVectorCheckEnabled);
    model.m_nFontKind = 2;
    // OnStartSend only prepares the job and opens the port. The download itself begins with
    // RunProgressWindow, which a command would otherwise call.
    ASSERT_EQ(model.OnStartSend(), IDOK);
    EXPECT_EQ(theApp.m_iDownKind, DOWN_USER_FONT);
    EXPECT_EQ(theApp.m_nUserFontIndex, 2);
    RunProgressWindow();
    // Five parameters follow the count 05: the length 300 = 0x012C with its low byte first, then
    // the font index 2. The last two bytes are the sum, high byte first: 1B + 35 + 05 + 2C + 01 +
    // 02 = 0x84. The font's bytes come after the sum and are not part of it.
    Bytes expected{0x1B, 0x35, 0x05, 0x2C, 0x01, 0x00, 0x00, 0x02, 0x00, 0x84};
    expected.insert(expected.end(), font.begin(), font.end());
    EXPECT_EQ(Received(expected.size()), expected);
}

TEST_F(DownloadWindowsTest, FontChecksKeepTheirBitsAndAFailedPortCancelsTheJob) {
    CFontSendModel model;
    // Set before OnInitDialog, which turns the bits into the radio and check states. 0x81 is the
    // vector bit 0x80 together with 0x01 for HZK-16.
    theApp.m_iFontTypeDown = 0x81;
    model.OnInitDialog();
    // The vector bit chooses the dynamic fonts when the window opens.
    EXPECT_EQ(model.m_iDynamicRadio, 0);
    EXPECT_TRUE(model.m_bVectorCheckEnabled);
    EXPECT_FALSE(model.m_bFixedChecksEnabled);
    EXPECT_EQ(model.m_bHzk16, 1);
    EXPECT_EQ(model.m_bHzk24, 0);
    // Each check changes its own bit at once: 0x81 becomes 0x83, then 0x03 without the vector bit,
    // then 0x02.
    model.OnFontCheck(CFontSendModel::IDC_HZK24, TRUE);
    model.OnFontCheck(CFontSendModel::IDC_VECTOR_FONT, FALSE);
    model.OnFontCheck(CFontSendModel::IDC_HZK16, FALSE);
    EXPECT_EQ(theApp.m_iFontTypeDown, 0x02);

    // No serial port: the list stays empty and nothing is sent.
    SetComPort(1, "/nonexistent/zarn-com1");
    theApp.m_iFontTypeDown = 0x07;
    int nWindows = 0;
    SetDownloadWindowRunner(DownloadWindow::FontSend, [&] {
        ++nWindows;
        CFontSendModel fonts;
        fonts.OnInitDialog();
        return fonts.OnStartSend();
    });
    EXPECT_TRUE(theApp.OnCommand(ID_SEND_SYSTEM_FONT));
    EXPECT_EQ(nWindows, 1);
    // OnStartSend fails on the port, so the command stops before the progress window and no send
    // parameters are left behind for a later job.
    EXPECT_EQ(m_nProgressWindows, 0);
    EXPECT_EQ(theApp.m_arrSendParams.GetSize(), 0);
    EXPECT_EQ(theApp.m_bPortOpened, 0);
    EXPECT_FALSE(Messages().empty());
}

TEST_F(DownloadWindowsTest, CommandsWithoutTheirWindowsStayPending) {
    CDownloadCommands commands;
    // Without a runner the command reports FALSE, so the caller can tell that it was not handled.
    for (UINT nID : {ID_SEND_SYSTEM_FONT, ID_DOWNLOAD_FONTS, ID_DOWNLOAD_SOUND, ID_MCU_UPGRADE,
                     ID_MCU_PROGRAM})
        EXPECT_FALSE(commands.OnCommand(nID)) << nID;
    int nRuns = 0;
    // The comma counts the run and then returns IDCANCEL, which must keep the progress window from
    // opening. Both command numbers lead to this same window.
    SetDownloadWindowRunner(DownloadWindow::CpuWrite, [&] { return ++nRuns, IDCANCEL; });
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_MCU_PROGRAM));
    EXPECT_TRUE(theApp.OnCommand(ID_MCU_UPGRADE));
    EXPECT_EQ(nRuns, 2);
    EXPECT_EQ(m_nProgressWindows, 0);
}

TEST_F(DownloadWindowsTest, McuUpgradeAtTheCurrentRate) {
    const Bytes fw = Content(3000, 4);
    CCPUWriteModel model;
    model.OnInitDialog();
    // Eight rows: no custom rate is set, so there is no ninth. The sixth is chosen at first.
    EXPECT_EQ(model.m_arrRates,
              (std::vector<int>{4800, 9600, 19200, 38400, 115200, 256000, 512000, 896000}));
    // Indexes count from 0, so 6 is the row of 512000.
    EXPECT_EQ(model.m_nBaudIndex, 6);

    // A project, whose settings file keeps the firmware path.
    m_frame.m_strProjDir = m_dir.path().c_str();
    theApp.LoadConfigProperties();
    m_chooser.Answer(File("fw.bin", fw).c_str());
    ASSERT_TRUE(model.OnBrowseFirmware());
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "打开升级程序");
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, "升级MCU程序(*.bin,*.hex)|*.*||");
    EXPECT_EQ(theApp.m_strCpuBytesDir, CString(m_dir.file("fw.bin").c_str()));
    EXPECT_EQ(theApp.GetConfigValue("cpuBytesDir"), theApp.m_strCpuBytesDir);

    // Taken just before the call, so that only the status update made by the upgrade is counted.
    const int nStatus = m_frame.m_nStatusUpdates;
    // This row stands for the rate the display already uses, so there is no switch frame, the port
    // stays at 115200 and the one-second wait is not needed.
    ASSERT_TRUE(model.OnStartMcuUpgrade(CCPUWriteModel::kKeepRateIndex));
    EXPECT_EQ(theApp.m_iCpuBaudIndex, 4);
    EXPECT_EQ(theApp.m_iBaudRate, 115200);
    EXPECT_EQ(m_frame.m_nStatusUpdates, nStatus + 1);
    EXPECT_EQ(m_nProgressWindows, 1);
    const Bytes image = Image();
    // The frame adds 8 bytes to the 3000 of the firmware: two command bytes, four of length and
    // two of sum.
    ASSERT_EQ(image.size(), 3008u);
    EXPECT_EQ(Received(image.size()), image);
    EXPECT_EQ(m_wait.Count(1s), 0);

    // The window remembers the row for the next opening.
    CCPUWriteModel again;
    again.OnInitDialog();
    EXPECT_EQ(again.m_nBaudIndex, 4);
    EXPECT_EQ(again.m_strPath, theApp.m_strCpuBytesDir);
}

TEST_F(DownloadWindowsTest, McuUpgradeSwitchesTheDisplayAndThePortFirst) {
    // A HEX file; the typed path is the firmware path.
    const std::string hex = ":0400000001020304F2\r\n:00000001FF\r\n";
    CCPUWriteModel model;
    model.OnInitDialog();
    // The path is taken as typed, with no file dialog. Of the HEX text only the four data bytes 01
    // 02 03 04 reach the image; address, record type and checksum are left behind.
    model.OnFirmwarePathChanged(File("fw.hex", Bytes(hex.begin(), hex.end())).c_str());
    ASSERT_TRUE(model.OnStartMcuUpgrade(2));
    // The switch frame at 115200, one second for the display, then the firmware at the rate
    // of row 6, whichever row was chosen.
    const Bytes expected{0x1B, 0x1D, 0x01, 0x06, 0x00, 0x3F, 0x1B, 0x3D, 0x00,
                         0x00, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x00, 0x66};
    // Each frame ends in its own sum: 1B + 1D + 01 + 06 = 0x3F for the switch, and 1B + 3D + 04 +
    // 01 + 02 + 03 + 04 = 0x66 for the firmware. Unlike the user font, the firmware's bytes are
    // part of the sum.
    EXPECT_EQ(Received(expected.size()), expected);
    EXPECT_EQ(m_wait.Count(1s), 1);
    EXPECT_EQ(theApp.m_iBaudRate, 512000);
    EXPECT_EQ(theApp.m_iCpuBaudIndex, 2);
    EXPECT_EQ(m_nProgressWindows, 1);

    // The port cannot be opened: no switch, no job.
    SetComPort(1, "/nonexistent/zarn-com1");
    m_display.Clear();
    EXPECT_FALSE(model.OnStartMcuUpgrade(3));
    // Still the one run from the first half of the test.
    EXPECT_EQ(m_nProgressWindows, 1);
}

class SoundTest : public DownloadWindowsTest {
protected:
    void SetUp() override {
        DownloadWindowsTest::SetUp();
        // The frame holds the sound list as names that each end in a semicolon, with the count
        // kept beside it. The two must agree, so they are reset together.
        m_frame.m_strSoundFiles.Empty();
        m_frame.m_nSoundCount = 0;
    }
};

TEST_F(SoundTest, ChosenFilesReplaceTheListAndReachTheDisplay) {
    const std::string a = File("a.mp3", Content(5, 1));
    const std::string b = File("b.WAV", Content(8, 2));
    const std::string c = File("c.mp3", Content(1100, 3));
    CMp3Model model;
    std::vector<CString> rows;
    // An empty list is reported as FALSE.
    EXPECT_FALSE(model.FillMp3List(&rows));

    m_chooser.AnswerMany({a.c_str(), b.c_str()});
    ASSERT_TRUE(model.OnAddFiles());
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_TRUE(m_chooser.m_asked[0].bMultiple);
    EXPECT_EQ(m_chooser.m_asked[0].filterUtf8, "音乐MP3|*.mp3|音乐WAV|*.wav|All Files (*.*)|*.*||");
    // Adding again keeps only the second choice.
    m_chooser.AnswerMany({c.c_str(), a.c_str(), b.c_str()});
    ASSERT_TRUE(model.OnAddFiles());
    // The order of the choice is kept. The list holds bare names and the folder is stored once, so
    // the files of one choice share a folder.
    EXPECT_EQ(m_frame.m_strSoundFiles, CString("c.mp3;a.mp3;b.WAV;"));
    EXPECT_EQ(m_frame.m_nSoundCount, 3);
    EXPECT_EQ(m_frame.m_strSoundDir, CString(m_dir.path().c_str()));
    ASSERT_TRUE(model.FillMp3List(&rows));
    EXPECT_EQ(rows, (std::vector<CString>{CString(u8"1、 c.mp3"), CString(u8"2、 a.mp3"),
                                          CString(u8"3、 b.WAV")}));

    int nWindows = 0;
    SetDownloadWindowRunner(DownloadWindow::Mp3, [&] {
        ++nWindows;
        // A second model sees the same list, because the list lives in the frame and not in the
        // model.
        CMp3Model sound;
        sound.OnStartSend();
        return IDOK;
    });
    EXPECT_TRUE(theApp.OnCommand(ID_DOWNLOAD_SOUND));
    EXPECT_EQ(nWindows, 1);
    EXPECT_EQ(m_nProgressWindows, 1);
    EXPECT_EQ(theApp.m_iDownKind, DOWN_SOUND);
    const Bytes image = Image();
    // The sounds hold 1100 + 5 + 8 = 1113 bytes and are filled up to three blocks of 512; the 9
    // bytes are the header in front.
    ASSERT_EQ(image.size(), 3 * 512u + 9);
    // The offset is 1149. The 1100 in it is the length of c.mp3, which comes first in the list.
    EXPECT_EQ(image[9 + 12 + 4 + 1100 + 12 + 12], 0x04);  // the WAV flag of the third file
    EXPECT_EQ(Received(image.size()), image);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundTest, ChoicesThatTheImageCannotHoldAreRefused) {
    const std::string a = File("a.mp3", Content(5, 1));
    CMp3Model model;
    m_chooser.AnswerMany({a.c_str()});
    ASSERT_TRUE(model.OnAddFiles());

    // 65 files.
    std::vector<CString> many(65, CString(a.c_str()));
    // One file named 65 times is enough, since the limit counts choices and not different files.
    m_chooser.AnswerMany(many);
    EXPECT_FALSE(model.OnAddFiles());
    EXPECT_EQ(Messages().back(), "声音文件不能超过64个！");
    // A file of 16 MiB.
    const std::string big = m_dir.file("big.wav");
    std::ofstream(big, std::ios::binary).put(0);
    // Growing the file by its size avoids writing 16 MiB. The limit itself is refused: 16777216
    // bytes are too many, while 16777215 pass below.
    std::filesystem::resize_file(big, 16 * 1024 * 1024);
    m_chooser.AnswerMany({a.c_str(), big.c_str()});
    // One file that is too large refuses the whole choice, the good a.mp3 included.
    EXPECT_FALSE(model.OnAddFiles());
    // rfind from position 0 tests only the start of the message, so the text after it may vary.
    EXPECT_EQ(Messages().back().rfind("声音文件必须小于16MB", 0), 0u);
    // The list is the earlier choice still.
    EXPECT_EQ(m_frame.m_strSoundFiles, CString("a.mp3;"));
    EXPECT_EQ(m_frame.m_nSoundCount, 1);

    // One byte less fits.
    std::filesystem::resize_file(big, 16 * 1024 * 1024 - 1);
    m_chooser.AnswerMany({big.c_str()});
    EXPECT_TRUE(model.OnAddFiles());
}

TEST_F(SoundTest, ExportWritesTheImageAndReportsWhatFails) {
    File("a.mp3", Content(5, 1));
    // Set by hand in place of a file choice; names, folder and count must describe the same files.
    m_frame.m_strSoundFiles = "a.mp3;";
    m_frame.m_strSoundDir = m_dir.path().c_str();
    m_frame.m_nSoundCount = 1;
    theApp.m_iDownKind = DOWN_SOUND;
    const Bytes image = Image();
    CMp3Model model;
    for (const char* name : {"x", "y.BIN", "z.bin"}) {
        m_chooser.Answer(m_dir.file(name).c_str());
        ASSERT_TRUE(model.OnMp3Export()) << name;
        // Only "x" has no extension and gets .bin added. "y.BIN" is kept as it is, so the test for
        // the extension ignores case.
        const std::string written = m_dir.file(name) + (std::string(name).size() > 1 ? "" : ".bin");
        std::ifstream in(written, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  image)
            << name;
    }
    EXPECT_EQ(theApp.m_iDownKind, DOWN_SOUND);
    EXPECT_TRUE(Messages().empty());

    // A folder that is not there.
    m_chooser.Answer(m_dir.file("none/x").c_str());
    EXPECT_FALSE(model.OnMp3Export());
    EXPECT_EQ(Messages().back().rfind("创建文件失败", 0), 0u);
    // Nothing to export: reported, and no file is left behind.
    m_frame.m_nSoundCount = 0;
    m_chooser.Answer(m_dir.file("empty").c_str());
    EXPECT_FALSE(model.OnMp3Export());
    EXPECT_EQ(Messages().back(), "声音文件导出失败！");
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("empty.bin")));
}

TEST_F(SoundTest, ClearFilesSendsTheEmptyHeader) {
    CMp3Model().OnMp3ClearFiles();
    // The sum is 1B + 31 + 04 = 0x50, since the four parameters after the count 04 are zero. This
    // is the nine-byte header of a sound image with no sounds behind it.
    const Bytes expected{0x1B, 0x31, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50};
    EXPECT_EQ(Received(expected.size()), expected);
    EXPECT_EQ(m_display.BadSums(), 0u);
}

}  // namespace
