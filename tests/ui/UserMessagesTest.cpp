// What a user is told, tried through the main window on the offscreen platform: failures that
// name the file and the reason, the status bar after generating and downloading, the guide
// without a desktop launcher, a download with nothing to send, the display that does not
// answer, renaming a page with Enter, read-only chart fields, the folders that Windows paths
// stand for here, and the new-project command that asks to save only what changed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "download/DownloadSession.h"
#include "items/ItemRectangle.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "panels/PagePropertySetDlg.h"
#include "panels/PropertyBarSetDlg.h"
#include "platform/comm/SteadyWait.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "project/WinShowSetModel.h"
#include "tests/document/PageList.h"
#include "tests/peers/PtyDisplay.h"
#include "tests/peers/UsbDisplaySocket.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/GuideWnd.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/panels/PanelHost.h"
#include "ui/project/ProjSettingWnd.h"
#include "ui/project/WinShowSetDlg.h"
#include "widgets/ItemBar.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A clock on which every wait returns at once.
class InstantWait : public SteadyWait {
public:
    // Dropping the duration lets a path that waits for a reply run through to its timeout message,
    // which still quotes its nominal time, 1000 milliseconds, although no time has passed.
    void Wait(std::chrono::microseconds) override {}
};

// The main window with one device profile, so that "新建工程" goes straight to its dialog.
class CTestWindow : public CMainWindow {
public:
    int CountDeviceProfiles() override { return 1; }
};

// Each test drives the window with ExecuteCommand or mouse and key events, then compares what the
// scripted prompt recorded (Texts) and the first status pane (StatusText). theApp is global and
// outlives the fixture, so a test that switches m_bDownToFile on sets it back to 0 before it ends.
class UserMessages : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.LoadStartupSettings();
        m_window = std::make_unique<CTestWindow>();
        // A fatal failure here keeps the test body from running, so the bodies use m_window
        // without checking it. TearDown still runs.
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
        m_window->resize(1200, 800);
        m_window->show();
    }
    void TearDown() override {
        // The window has to go here and not with the other members: those are destroyed after
        // TearDown, when the document services are already removed.
        m_window.reset();
        RemoveDocumentServices();
    }

    // A project "demo" with one page (one rectangle); returns the project file.
    fs::path MakeProject(std::unique_ptr<CItemBase> extra = nullptr,
                         const std::string& pageName = "main.pgs") {
        const fs::path folder = m_dir.path() / "demo";
        fs::create_directories(folder);
        CZarnDoc page;
        page.m_nWidth = 320;
        page.m_nHeight = 240;
        // The rectangle holds the last pixel and not the size: a page 320 wide and 240 high ends
        // at 319 and 239.
        page.m_rcPage = CRect(0, 0, 319, 239);
        // This rectangle takes index 0, so an extra item gets index 1; the tests compare
        // m_iSelIndex with these numbers. The point (30, 20), which several tests click, lies
        // inside it.
        page.GetCurrentList().Add(
            std::make_unique<CItemRectangle>(10, 10, 60, 40, 0x00FF00, 0xFFFFFF, 1));
        if (extra)
            page.GetCurrentList().Add(std::move(extra));
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns a path.
        EXPECT_TRUE(page.OnSaveDocument(Path(folder / pageName)));
        PageList list;
        // The entry must carry the same name that the page was just saved under, since the project
        // finds its page by it.
        list.arr.Add(new CDocObj(CString(pageName.c_str()), 0, 1));
        const fs::path file = folder / "demo.vproj";
        std::ofstream(file).close();
        EXPECT_TRUE(project::WriteProjectFile(Path(file), list.arr));
        return file;
    }
    // A fatal failure in here leaves only this helper, and the calling test goes on. Settle runs
    // before the page is activated and again after, so that posted events and deferred deletions
    // are done before a test looks at the window.
    void OpenProject(const fs::path& file) {
        ASSERT_TRUE(theApp.OpenProjectFile(Path(file)));
        Settle();
        ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
        m_window->ActivatePageFrame(Page());
        Settle();
    }
    // Needs at least one open document, which OpenProject has checked. The pointer is fetched
    // afresh on each call, so it stays right when a test closes its project and opens it again.
    CZarnDoc* Page() { return theApp.m_arrOpenDocs.front(); }
    CZarnViewWnd* Canvas() {
        // The cast gives null if the frame holds another kind of widget; the callers use the
        // result without a check, so a page must be open and its frame must exist.
        return dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(Page())->widget());
    }
    std::string StatusText() const { return m_window->Pane(0)->text().toStdString(); }
    // Returns the texts in the order they were asked. They pile up over the whole test, so a test
    // clears m_asked before a step whose messages it wants to see alone.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& asked : m_prompt.m_asked)
            texts.push_back(asked.text);
        return texts;
    }

    // The order of these members matters. The folder exists before the variable that points to it,
    // and both exist before SetUp loads the startup settings. Destruction runs backwards, so the
    // variable's guard ends before the folder's.
    TempDir m_xdg;
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CScriptedFileChooser m_chooser;
    std::unique_ptr<CTestWindow> m_window;
};

}  // namespace

TEST_F(UserMessages, FailuresToOpenAndSaveNameTheFileAndTheReason) {
    // "打开页面" on a file that is not there.
    const fs::path missing = m_dir.path() / "gone.pgs";
    // The answer is queued before the command, because the chooser is asked while ExecuteCommand
    // is still running.
    m_chooser.Answer(Path(missing));
    m_window->ExecuteCommand(ID_OPEN_PAGE);
    EXPECT_EQ(Texts(), std::vector<std::string>{"打开文件失败：" + missing.string() + "\n文件夹 " +
                                                m_dir.path().string() + " 中没有这个文件"});

    // "打开工程" on a file that is no project.
    m_prompt.m_asked.clear();
    const fs::path broken = m_dir.path() / "broken.vproj";
    std::ofstream(broken) << "\x05\x00\xff\xff";
    m_chooser.Answer(Path(broken));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest of the reason is left open, and the whole text is printed on failure.
    EXPECT_EQ(m_prompt.m_asked[0].text.rfind("打开文件失败：" + broken.string() + "\n文件", 0), 0u)
        << m_prompt.m_asked[0].text;

    // Saving a page whose folder went away.
    m_prompt.m_asked.clear();
    OpenProject(MakeProject());
    // The folder moves after the page was opened, so the document still holds its old path and the
    // save meets a parent folder that no longer exists.
    fs::rename(m_dir.path() / "demo", m_dir.path() / "moved");
    Page()->SetModifiedFlag();
    m_window->ExecuteCommand(ID_FILE_SAVE);
    const fs::path page = m_dir.path() / "demo" / "main.pgs";
    EXPECT_EQ(Texts(), std::vector<std::string>{"保存文件失败：" + page.string() + "\n文件夹 " +
                                                page.parent_path().string() + " 不存在"});
    // A save that failed must leave the page marked as changed; otherwise closing it later would
    // not ask and the edit would be lost.
    EXPECT_TRUE(Page()->IsModified());
    fs::rename(m_dir.path() / "moved", m_dir.path() / "demo");
}

TEST_F(UserMessages, GeneratingSaysWhichFilesWereWrittenAndWhere) {
    OpenProject(MakeProject());
    // A new project's sources go to the folder that every project shares by default.
    ASSERT_EQ(theApp.m_strGenCDir, theApp.m_strDefGenCDir);
    // The setting is a Windows path, while the status shows the folder it maps to; the expected
    // text goes through the same mapping.
    const std::string folder = paths::MapWindowsPath(theApp.m_strGenCDir).ToUtf8();
    m_window->ExecuteCommand(ID_GENERATE_C_SOURCE);
    Settle();
    // Success is told in the status bar alone: an empty list means that no message box came up.
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_EQ(StatusText(),
              "已生成C语言源文件 SysConfig.txt、UserFunction.c、UserFunction.h，在文件夹 " +
                  folder + "（所有工程共用的默认文件夹）");
    EXPECT_TRUE(fs::exists(fs::path(folder) / "UserFunction.h"));

    // A folder of the project's own is named without the note.
    theApp.m_strGenCDir = Path(m_dir.path() / "gen");
    m_window->ExecuteCommand(ID_GENERATE_C_SOURCE);
    Settle();
    EXPECT_EQ(StatusText(),
              "已生成C语言源文件 SysConfig.txt、UserFunction.c、UserFunction.h，"
              "在文件夹 " +
                  (m_dir.path() / "gen").string());
}

TEST_F(UserMessages, ADownloadSaysWhatWasSentOverWhichLinkOrWhereItWasSaved) {
    PtyDisplay display;
    // COM1 is led to the terminal end of the pseudo display, so the program's serial bytes arrive
    // where the test can count them.
    ScopedEnv com("ZARN_COM1", display.SlavePath());
    OpenProject(MakeProject());
    theApp.m_iLinkType = 0;
    theApp.m_iComPort = 1;
    theApp.m_iBaudRate = 115200;
    theApp.m_bPortOpened = 0;

    // "显示当前页面" with nothing selected sends the page.
    m_window->ExecuteCommand(ID_SHOW_CURRENT_PAGE);
    Settle();
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    // Stops the test if nothing arrived, since the next check builds its text from this count and
    // would otherwise look for a download of 0 bytes. Taking the count from the receiving end also
    // spares the test from knowing how a page is encoded.
    ASSERT_GT(display.BytesReceived(), 0u);
    EXPECT_EQ(StatusText(), "已下载页面 main.pgs（" + std::to_string(display.BytesReceived()) +
                                " 字节）到显示屏，经串口 COM1（115200 波特）");

    // With downloads going to files, the status names the file.
    theApp.m_bDownToFile = 1;
    // This download is set up directly through theApp: the kind selects the job, the three bytes
    // are its data, and RunProgressWindow carries it out. Three bytes in the array give "3 字节" in
    // the status.
    theApp.m_iDownKind = DOWN_CONFIG;
    theApp.m_arrConfigData.RemoveAll();
    for (BYTE b : {0x1B, 0x20, 0x00})
        theApp.m_arrConfigData.Add(b);
    RunProgressWindow();
    Settle();
    theApp.m_bDownToFile = 0;
    const std::string saved = paths::DataFolder().ToUtf8() + "/LCD/fileGuiConfig.bin";
    EXPECT_EQ(StatusText(), "已把控件信息（3 字节）保存到文件 " + saved + "，没有发送到显示屏");
    EXPECT_TRUE(fs::exists(saved));
}

// With downloads going to files, "下载画面工程到显示屏" writes its file whatever the link, with no
// display, USB display or CAN adapter attached: the user is told where it went, and nothing
// about a device.
TEST_F(UserMessages, AProjectDownloadToFilesNeedsNoDeviceOnAnyLink) {
    // COM1 names a path that does not exist, and the USB and CAN variables are unset, so an
    // attempt to reach a device would have nothing to find.
    const ScopedEnv com("ZARN_COM1", (m_dir.path() / "no-com1").string());
    const ScopedEnv usbIds("ZARN_USB_IDS", std::nullopt);
    const ScopedEnv usbPipes("ZARN_USB_PIPES", std::nullopt);
    const ScopedEnv canIds("BRELK_USB_IDS", std::nullopt);
    OpenProject(MakeProject());
    const fs::path image = (paths::DataFolder() + "/LCD/fileProject.bin").ToUtf8();
    theApp.m_bDownToFile = 1;
    theApp.m_bPortOpened = 0;
    for (const int nLink : {LINK_SERIAL, LINK_USB, LINK_CAN}) {
        SCOPED_TRACE(nLink);
        theApp.m_iLinkType = nLink;
        // Removing the file left by the previous link makes its existence below proof that this
        // round wrote it. On the first round there may be none, which remove reports by returning
        // false and not by throwing.
        fs::remove(image);
        m_prompt.m_asked.clear();
        m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
        Settle();
        EXPECT_EQ(Texts(), std::vector<std::string>{"下载数据已保存到文件：" + image.string()});
        EXPECT_TRUE(fs::exists(image));
        // Only the opening words are compared, so the check does not depend on the size of the
        // project image.
        EXPECT_EQ(StatusText().rfind("已把", 0), 0u) << StatusText();
    }
    theApp.m_bDownToFile = 0;
}

TEST_F(UserMessages, DownloadingTheSelectionWithNothingToSendSaysSo) {
    OpenProject(MakeProject());
    // Nothing selected on a page without a background picture.
    m_window->ExecuteCommand(ID_DOWNLOAD_SELECTION);
    EXPECT_EQ(Texts(), std::vector<std::string>{"没有可下载的内容：页面 main.pgs "
                                                "上没有选中控件，页面也没有背景位图。"});
    EXPECT_EQ(StatusText(), "没有下载：页面 main.pgs 上没有选中控件，页面也没有背景位图");

    // The rectangle selected: it has no picture.
    m_prompt.m_asked.clear();
    // Pressing and releasing on the same point selects the rectangle without dragging it.
    Canvas()->OnLButtonDown(MK_LBUTTON, CPoint(30, 20));
    Canvas()->OnLButtonUp(0, CPoint(30, 20));
    // Without a selection the command would give the earlier message about the page, so the index
    // is made sure of first.
    ASSERT_EQ(Page()->m_iSelIndex, 0);
    m_window->ExecuteCommand(ID_DOWNLOAD_SELECTION);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // The message is checked in two parts, its start and a later phrase, which leaves the words
    // that describe the control between them free.
    EXPECT_EQ(m_prompt.m_asked[0].text.rfind("没有可下载的内容：选中的控件", 0), 0u);
    EXPECT_NE(m_prompt.m_asked[0].text.find("没有可以单独下载的图片"), std::string::npos);
}

// "发送文件" with a command file (".txt" of hex bytes): the status says where its bytes went,
// or a message says why they were not sent.
TEST_F(UserMessages, SendingACommandFileSaysWhereItWentOrWhyNot) {
    UsbDisplaySocket display((m_dir.path() / "lcd").string());
    ScopedEnv pipes("ZARN_USB_PIPES", display.Path());
    ScopedEnv com("ZARN_COM1", std::nullopt);
    const fs::path file = m_dir.path() / "cmd.txt";
    const auto send = [&](const char* text) {
        // The stream is a temporary, so the file is closed and fully written at the end of this
        // statement, before the command reads it. Opening it also cuts off what the previous call
        // wrote.
        std::ofstream(file) << text;
        m_prompt.m_asked.clear();
        m_chooser.Answer(Path(file));
        m_window->ExecuteCommand(ID_SEND_FILE);
        Settle();
    };
    theApp.m_iLinkType = LINK_USB;
    send("1B 2F 03 41 42");
    // The display receives on its own side of a socket, so the test waits for the packet, up to
    // five seconds, before comparing bytes. Five hex pairs must arrive as five bytes, the number
    // the status then gives.
    ASSERT_TRUE(display.WaitPackets(1, 5s));
    EXPECT_EQ(display.Bytes(), (std::vector<std::uint8_t>{0x1B, 0x2F, 0x03, 0x41, 0x42}));
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_EQ(StatusText(), "已下载文件 cmd.txt（5 字节）到显示屏，经USB");

    struct Case {
        int bDownToFile;
        int nLink;
        const char* text;
        std::string reason;
    };
    // In the first row the link could send, but the file switch alone refuses. The second row
    // refuses because of the link. The last two show that an empty file and one with no hex digits
    // get the same reason.
    const Case cases[] = {
        {1, LINK_USB, "1B 2F", "下载到文件时，指令文件（.txt）不发送到显示屏，也不存到文件"},
        {0, LINK_CAN, "1B 2F",
         "指令文件（.txt）只经串口、并口或USB发送，请在“设置通信方式”中选择其中一种"},
        {0, LINK_USB, "", "文件中没有十六进制字节（例如 1B 2F 03）"},
        {0, LINK_USB, "GG HH", "文件中没有十六进制字节（例如 1B 2F 03）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        theApp.m_bDownToFile = c.bDownToFile;
        theApp.m_iLinkType = c.nLink;
        send(c.text);
        // Message box and status share one reason; they differ in the words before it and in the
        // full stop, which only the box has.
        EXPECT_EQ(Texts(), std::vector<std::string>{"没有发送 cmd.txt：" + c.reason + "。"});
        EXPECT_EQ(StatusText(), "没有下载文件 cmd.txt：" + c.reason);
    }
    theApp.m_bDownToFile = 0;
    // The single packet is the one from the successful send at the top, so none of the refused
    // cases reached the display.
    EXPECT_EQ(display.Packets().size(), 1u);
    EXPECT_FALSE(fs::exists(paths::DataFolder().ToUtf8() + "/LCD/fileSend.bin"));
}

TEST_F(UserMessages, HelpShowsTheGuideInTheDesignersWindowWithoutADesktopLauncher) {
    // A desktop without a program to open files: no xdg-open, no browser.
    const TempDir bin;
    // PATH holds just an empty folder, so a search for a launcher program finds none and the guide
    // has to open in the program's own window.
    const ScopedEnv path("PATH", bin.path().string());
    const ScopedEnv browser("BROWSER", std::nullopt);
    const ScopedEnv defaultBrowser("DEFAULT_BROWSER", std::nullopt);
    const fs::path data = theApp.m_strExeDir.ToUtf8();
    fs::create_directories(data);
    // The PDF form is removed and an HTML one written, so the text looked for below can come only
    // from this file.
    fs::remove(data / "画图编辑软件使用指南.pdf");
    std::ofstream(data / "画图编辑软件使用指南.html")
        << "<html><body><h1>使用指南</h1><p>新建工程</p></body></html>";

    m_window->ExecuteCommand(ID_HELP);
    Settle();
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    CGuideWnd* pGuide = m_window->GuideWindow();
    ASSERT_NE(pGuide, nullptr);
    EXPECT_TRUE(pGuide->isVisible());
    EXPECT_NE(pGuide->Browser()->toPlainText().indexOf(QString::fromUtf8("新建工程")), -1);
    // F1 again brings the same window forward.
    m_window->ExecuteCommand(ID_HELP);
    // The same pointer means that the window was reused and no second one was built.
    EXPECT_EQ(m_window->GuideWindow(), pGuide);
}

TEST_F(UserMessages, AFontLibraryThatIsMissingIsNamedWithItsFolder) {
    const fs::path data = theApp.m_strExeDir.ToUtf8();
    // Removed first, so the file is missing for certain; remove does not mind if it was not there.
    fs::remove(data / "HZK-16.BIN");
    theApp.m_arrSendParams.RemoveAll();
    CSendDataParam param;
    param.m_byCmd = 0x20;
    param.m_strFile = "HZK-16.BIN";
    theApp.m_arrSendParams.Add(param);
    theApp.m_iFontTypeDown = 0x01;
    // The job is described through theApp, with the entry in m_arrSendParams naming the library.
    // The message must then join that bare name to the folder it was looked for in.
    theApp.m_iDownKind = DOWN_FONT_LIST;
    RunProgressWindow();
    Settle();
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "打开字库文件失败：" + (data / "HZK-16.BIN").string() +
                                            "\n文件夹 " + data.string() + " 中没有这个文件");
    EXPECT_EQ(StatusText(), "没有下载字库 HZK-16.BIN");
    theApp.m_arrSendParams.RemoveAll();
}

TEST_F(UserMessages, ReadingTheDisplaysConfigurationSaysWhatCameBackOrThatNothingDid) {
    PtyDisplay display;
    ScopedEnv com("ZARN_COM1", display.SlavePath());
    theApp.m_iLinkType = 0;
    theApp.m_iComPort = 1;
    theApp.m_iBaudRate = 115200;
    // The dialog is never shown; its button is looked up by control id and clicked directly.
    CProjSettingWnd dlg(m_window.get());
    auto* pButton = qobject_cast<QPushButton*>(dlg.Control(CProjSettingDlg::IDC_READ_CONFIG));
    ASSERT_NE(pButton, nullptr);
    {
        // No answer: the waits pass at once.
        InstantWait wait;
        // The wait lives on the stack of this block, so it must be taken out again before the
        // block ends. The later click, which does get an answer, runs without it.
        linkports::SetWait(&wait);
        QTest::mouseClick(pButton, Qt::LeftButton);
        linkports::SetWait(nullptr);
    }
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(
        m_prompt.m_asked[0].text,
        "读取显示器配置信息：显示屏没有回复（等了 1000 毫秒）。请检查连接、串口 COM1 和波特率 "
        "115200。");
    // The request went out even though no answer came. It may reach the far end a little after the
    // click returns, hence the bounded wait before the bytes are compared.
    ASSERT_TRUE(display.WaitReceived(3, 5s));
    EXPECT_EQ(display.Received(), (std::vector<std::uint8_t>{0x1B, 0x5D, 0x00}));

    // A display that answers: its bytes are shown.
    m_prompt.m_asked.clear();
    display.SetAnswer([](const DisplayFrame&) {
        return std::vector<std::uint8_t>{0x5D, 0x01, 0x02};
    });
    QTest::mouseClick(pButton, Qt::LeftButton);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    // The reply is shown with its byte count and as two hex digits per byte, parted by spaces:
    // 0x5D, 0x01, 0x02 become "5D 01 02".
    EXPECT_EQ(m_prompt.m_asked[0].text, "读取显示器配置信息：显示屏回复了 3 个字节：\n5D 01 02");
}

TEST_F(UserMessages, EnterInThePageNameRenamesThePageAndAWrongNameSaysWhatIsRight) {
    // The main page's name cannot be changed; another page's can.
    OpenProject(MakeProject(nullptr, "start.pgs"));
    // The dock is found by its dialog id, and the field in it by its object name, "ctl" followed
    // by the control id.
    QDockWidget* pDock = m_window->Panels().Bar(CPagePropertySetDlg::IDD);
    ASSERT_NE(pDock, nullptr);
    auto* pName =
        pDock->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(CPagePropertySetDlg::IDC_NAME));
    ASSERT_NE(pName, nullptr);
    pName->setFocus();
    pName->selectAll();
    QTest::keyClicks(pName, QStringLiteral("page2"));
    QTest::keyClick(pName, Qt::Key_Return);
    // The message builds its example from what was typed: "page2" without the ending gives
    // "page2.pgs". The title checked next must still be the old one.
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "页面名称格式有误：页面名称要以“.pgs”结尾（例如 page2.pgs），"
                           "不能含有“/”、“\\”或“..”。"});
    EXPECT_EQ(Page()->GetTitle(), CString("start.pgs"));

    m_prompt.m_asked.clear();
    // Focus and selection are set again so that the new keys replace whatever text the refused
    // attempt left in the field.
    pName->setFocus();
    pName->selectAll();
    QTest::keyClicks(pName, QStringLiteral("page2.pgs"));
    QTest::keyClick(pName, Qt::Key_Return);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_EQ(Page()->GetTitle(), CString("page2.pgs"));
    // Renaming has to reach the disk as well as the title; otherwise the project would name a page
    // file that does not exist.
    EXPECT_TRUE(fs::exists(m_dir.path() / "demo" / "page2.pgs"));
}

TEST_F(UserMessages, ChartStartPointsAreShownReadOnly) {
    auto bar = std::make_unique<CItemBar>(100, 60, CString());
    OpenProject(MakeProject(std::move(bar)));
    // Two pixels inside the chart's corner at (100, 60), and clear of the rectangle, so the hit is
    // the second item, index 1.
    Canvas()->OnLButtonDown(MK_LBUTTON, CPoint(102, 62));
    Canvas()->OnLButtonUp(0, CPoint(102, 62));
    Settle();
    ASSERT_EQ(Page()->m_iSelIndex, 1);
    QDockWidget* pDock = m_window->Panels().Bar(PropertyBarSetDlg::IDD);
    ASSERT_NE(pDock, nullptr);
    EXPECT_TRUE(pDock->isVisible());
    for (UINT nId : {PropertyBarSetDlg::IDC_LEFT, PropertyBarSetDlg::IDC_TOP}) {
        auto* pEdit = pDock->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(nId));
        ASSERT_NE(pEdit, nullptr) << nId;
        EXPECT_TRUE(pEdit->isReadOnly()) << nId;
        // It looks like a field that only shows: the window's colour, not an edit's.
        EXPECT_EQ(pEdit->palette().color(QPalette::Base), pEdit->palette().color(QPalette::Window));
        const QString before = pEdit->text();
        // Focus is given on purpose: a read-only field can still take it, and the typed digit must
        // nevertheless change neither the text nor, as checked at the end, the chart's corner.
        pEdit->setFocus();
        QTest::keyClicks(pEdit, QStringLiteral("7"));
        EXPECT_EQ(pEdit->text(), before) << nId;
    }
    EXPECT_EQ(Page()->GetCurrentList()[1]->m_ptTopLeft, CPoint(100, 60));
}

TEST_F(UserMessages, WindowsFoldersAreShownAsTheFoldersTheyStandForHere) {
    OpenProject(MakeProject());
    theApp.SetConfigValue("cpuBytesDir", CString("D:\\"));
    // A project made on Windows keeps its C source folder on drive D.
    theApp.m_strGenCDir = CString("D:\\gen\\");
    WinShowSetDlg dlg(m_window.get());
    auto* pSourceDir = qobject_cast<QLineEdit*>(dlg.Control(WinShowSetModel::IDC_SOURCE_DIR));
    ASSERT_NE(pSourceDir, nullptr);
    // The drive letter gives way to the home folder and the backslashes turn round: "D:\gen\" is
    // shown as the home folder followed by "/gen/".
    EXPECT_EQ(pSourceDir->text().toStdString(), paths::HomeFolder().ToUtf8() + "/gen/");
    auto* pBox = qobject_cast<QCheckBox*>(dlg.Control(WinShowSetModel::IDC_DOWN_TO_FILE));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->text().toStdString(),
              "下载到文件里(串口不能用," + paths::DataFolder().ToUtf8() + "/LCD/)");
    // The stored settings keep their values.
    dlg.reject();
    // Mapping is for display only. If the shown folders were written back, a project made on
    // Windows would lose its own paths.
    EXPECT_EQ(theApp.GetConfigValue("cpuBytesDir"), CString("D:\\"));
    EXPECT_EQ(theApp.m_strGenCDir, CString("D:\\gen\\"));
}

TEST_F(UserMessages, NewProjectAsksToSaveOnlyWhenSomethingChanged) {
    // The runner takes the place of the new-project dialog and cancels it, so the command ends
    // after its questions and no window waits for input.
    m_window->SetWindowRunner(CMainFrame::Window::NewProject,
                              [](QWidget*, CMainFrame::NewProjectValues*) { return IDCANCEL; });
    OpenProject(MakeProject());
    // The pointer passes over the page: nothing changes.
    for (int x = 0; x < 200; x += 20)
        Canvas()->OnMouseMove(0, CPoint(x, x / 2));
    // One answer is enough here, as only the question about closing is expected; a question about
    // saving would appear as a second text.
    m_prompt.Answer(IDYES);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"创建新工程将会关闭已经打开或者创建的工程，是否继续？"});

    // A rectangle dragged to another place is a change worth asking about.
    OpenProject(fs::path(m_dir.path() / "demo" / "demo.vproj"));
    m_prompt.m_asked.clear();
    Canvas()->OnLButtonDown(MK_LBUTTON, CPoint(30, 20));
    // The drag runs from (30, 20) to (50, 40), 20 pixels each way, with the button held; the
    // earlier moves had no button down and so changed nothing.
    Canvas()->OnMouseMove(MK_LBUTTON, CPoint(50, 40));
    Canvas()->OnLButtonUp(0, CPoint(50, 40));
    // Answers are used in the order they are queued: yes to going on, then no to saving.
    m_prompt.Answer(IDYES);
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"创建新工程将会关闭已经打开或者创建的工程，是否继续？",
                                        "是否保存修改内容？"}));
}
