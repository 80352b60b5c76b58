// Pages in page frames on the offscreen platform: opening, the save questions when pages,
// projects and the program close (with the mended paths), deleting a page, the project and
// page commands of the frame, the panel of the active page, start-up arguments.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemRectangle.h"
#include "panels/PagePropertySetDlg.h"
#include "platform/core/Prompt.h"
#include "tests/document/PageList.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/StartupScope.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/QtItemMenuHost.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelView.h"

namespace fs = std::filesystem;

namespace {

// The main window with the navigation bar's page list recorded, and one device profile, so
// that the new-project and new-page commands go straight to their dialogs.
class CTestWindow : public CMainWindow {
public:
    int CountDeviceProfiles() override { return 1; }
    // Records the name and does not call the base class, so m_removed holds the requests in the
    // order they were made. AddPageToList does the same for m_added. Tests that look at one phase
    // only clear both lists first.
    void RemovePageFromList(const CString& strFile) override { m_removed.push_back(strFile); }
    void AddPageToList(const CString& strFile) override { m_added.push_back(strFile); }
    std::vector<CString> m_removed;
    std::vector<CString> m_added;
};

// Whether a message names the file after its first words and gives a reason on its next line.
bool NamesFileAndReason(const std::string& text, const std::string& what, const fs::path& file) {
    // The message must have the form "what：path", a line break and then a reason. Searching
    // backwards from position 0 can match only at the very start, so this is a prefix test. The
    // size check makes a message that stops after the line break fail, as it gives no reason.
    const std::string head = what + "：" + file.string() + "\n";
    return text.rfind(head, 0) == 0 && text.size() > head.size();
}

// Keeps the order of the questions. Comparing the result with a one-element vector therefore
// checks two things at once: the wording, and that nothing else was asked.
std::vector<std::string> Texts(const CScriptedPrompt& prompt) {
    std::vector<std::string> texts;
    for (const auto& asked : prompt.m_asked)
        texts.push_back(asked.text);
    return texts;
}

// Runs a main window without going through InitInstance, so that the recording CTestWindow can
// take the place of the program's own window. SetUp does the start-up steps the tests need by
// hand. The prompt and the file chooser are scripted: a test queues its answers before the command
// that asks, then reads from m_asked what was asked.
class PageFrames : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        // This flag is static and outlives a test. It is set again here so that no test depends on
        // whether an earlier one has already read a page.
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.LoadStartupSettings();
        m_window = std::make_unique<CTestWindow>();
        ASSERT_TRUE(m_window->OnCreate());
        // The application gets a plain pointer, while the fixture keeps the ownership through
        // m_window. Tests may therefore go on using m_window after a command has closed the
        // window, because the object lives until TearDown.
        theApp.m_pMainWnd = m_window.get();
        m_window->resize(1200, 800);
        m_window->show();
    }
    void TearDown() override {
        // The window is destroyed first, because the next check is that its end leaves no open
        // document behind, also in tests that finish with pages still open. The document services
        // go last, in the reverse order of SetUp.
        m_window.reset();
        EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
        RemoveDocumentServices();
    }

    // A page file of the given size with one filled rectangle.
    fs::path MakePage(const std::string& name, int cx = 320, int cy = 234,
                      const fs::path& folder = {}) {
        // An empty folder, the default, stands for the test's temporary directory. MakeProject
        // passes the project's own folder instead.
        const fs::path path = (folder.empty() ? m_dir.path() : folder) / name;
        CZarnDoc doc;
        doc.m_nWidth = cx;
        doc.m_nHeight = cy;
        // The rectangle ends on the last pixel, not one past it: a page of 320 x 234 gets (0, 0,
        // 319, 233).
        doc.m_rcPage = CRect(0, 0, cx - 1, cy - 1);
        doc.m_clrBack = 0x202020;
        doc.GetCurrentList().Add(
            std::make_unique<CItemRectangle>(10, 10, 60, 40, 0x00FF00, 0xFFFFFF, 1));
        EXPECT_TRUE(doc.OnSaveDocument(Path(path)));
        return path;
    }

    // A project folder with a project file listing the pages.
    fs::path MakeProject(const std::string& name, const std::vector<std::string>& pages) {
        const fs::path folder = m_dir.path() / name;
        fs::create_directories(folder);
        PageList list;
        int nPageNo = 0;
        for (const std::string& page : pages) {
            MakePage(page, 320, 234, folder);
            // Page numbers follow the order of the names, starting at 0: for "one.pgs", "two.pgs"
            // the second entry has number 1.
            list.arr.Add(new CDocObj(CString(page.c_str()), nPageNo++, 1));
        }
        const fs::path file = folder / (name + ".vproj");
        // The empty file has to be there before the list is written. Saving does not make a
        // missing project file again, which ProjectFileThatCannotBeWrittenIsReportedOnEveryPath
        // relies on.
        std::ofstream(file).close();
        EXPECT_TRUE(project::WriteProjectFile(Path(file), list.arr));
        return file;
    }

    // Opens the project's pages as the project bookkeeping does: every entry from the folder.
    void OpenProjectOf(const fs::path& file) {
        CMainFrame& frame = *m_window;
        // A failed ASSERT leaves only this helper, and the calling test goes on. That is why
        // callers check the number of open documents afterwards or reach the pages with at(),
        // which throws when the page is not there.
        ASSERT_TRUE(project::ReadProjectFile(Path(file), frame.m_arrPages));
        frame.m_strProjDir = Path(file.parent_path());
        frame.m_strProjFile = Path(file.filename());
        frame.m_bProjOpen = 1;
        for (int i = 0; i < frame.m_arrPages.GetSize(); ++i) {
            auto* entry = dynamic_cast<CDocObj*>(frame.m_arrPages[i]);
            CZarnDoc* pDoc =
                theApp.OpenDocumentFile(Path(file.parent_path() / entry->m_strFileName.str()));
            ASSERT_NE(pDoc, nullptr);
            // OpenDocumentFile is given only a path, so what ties the page to its project is set
            // here: the number from the entry, the index as the position in m_arrPages, and the
            // project flag. Deleting a page and saving into the project folder are tested on pages
            // prepared this way.
            pDoc->m_nPageNo = entry->m_nPageNo;
            pDoc->m_nPageIndex = i;
            pDoc->m_bInProject = 1;
        }
    }

    bool Enabled(UINT nID) {
        // The states are brought up to date before one is read. Tests change document members such
        // as m_bInProject directly, and without this call the action could still show the state
        // from before the change.
        m_window->UpdateCommandStates();
        return m_window->Commands().Action(nID)->isEnabled();
    }

    TempDir m_xdg;
    // Declared after m_xdg because its initializer reads that directory's path, and members are
    // built in the order of their declaration. Both exist before SetUp runs, so the settings
    // loaded there already see the temporary data folder instead of the user's.
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CScriptedFileChooser m_chooser;
    std::unique_ptr<CTestWindow> m_window;
};

}  // namespace

TEST_F(PageFrames, OpenPageShowsItInAFrameSizedForThePanel) {
    const fs::path page = MakePage("main.pgs");
    m_chooser.Answer(Path(page));
    m_window->ExecuteCommand(ID_OPEN_PAGE);

    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "打开Zarn页面文件");
    EXPECT_EQ(m_chooser.m_asked[0].strDefExt, "pgs");
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    EXPECT_EQ(m_window->GetActivePage(), pDoc);
    EXPECT_EQ(pDoc->GetTitle(), "main.pgs");
    EXPECT_EQ(theApp.m_strOutDrive, Path(m_dir.path()) + "/");

    CChildFrameWnd* pFrame = m_window->FrameOf(pDoc);
    ASSERT_NE(pFrame, nullptr);
    QApplication::processEvents();
    // The canvas is 4 pixels larger than the page each way: 320 + 4 and 234 + 4. The events are
    // processed first so that the pending layout of the new frame is done when the size is read.
    EXPECT_EQ(pFrame->widget()->size(), QSize(324, 238));
    EXPECT_EQ(theApp.m_cxPageWindow, pFrame->width());
    EXPECT_EQ(pFrame->windowTitle(), QStringLiteral("main.pgs"));
    EXPECT_EQ(m_window->windowTitle(), QString::fromUtf8("液晶屏 - main.pgs"));

    // The page's rectangle is drawn on its canvas: green inside it, the background outside.
    auto* pView = dynamic_cast<CZarnViewWnd*>(pFrame->widget());
    ASSERT_NE(pView, nullptr);
    pView->PaintWindow();
    const QImage image = pView->GetWindowImage();
    EXPECT_EQ(image.size(), QSize(324, 238));
    // The point (30, 20) lies inside the rectangle from (10, 10) to (60, 40), and (200, 200) lies
    // outside it. The mask drops the alpha byte. Both colours read the same with red and blue
    // exchanged, so the different byte orders of COLORREF and QRgb do not matter here.
    EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(200, 200) & 0xFFFFFF, 0x202020u);

    // The page menu shows; the recent-file list has the page.
    EXPECT_TRUE(m_window->Menu(1)->menuAction()->isVisible());
    ASSERT_EQ(theApp.m_recentFileList.GetSize(), 1);
    EXPECT_EQ(theApp.m_recentFileList[0], Path(page));

    // Opening it again activates the open page.
    m_chooser.Answer(Path(page));
    m_window->ExecuteCommand(ID_OPEN_PAGE);
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    EXPECT_EQ(m_window->PageFrames().size(), 1u);
}

TEST_F(PageFrames, PageThatCannotBeReadLeavesNoFrame) {
    const fs::path bad = m_dir.path() / "bad.pgs";
    std::ofstream(bad) << "not a page";
    EXPECT_EQ(theApp.OpenDocumentFile(Path(bad)), nullptr);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_TRUE(NamesFileAndReason(m_prompt.m_asked[0].text, "打开文件失败", bad))
        << m_prompt.m_asked[0].text;
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    EXPECT_TRUE(m_window->PageFrames().empty());
    // A page that fails to open must leave no trace in the lists either: no row is taken from the
    // navigation bar, and the file does not enter the recent-file list.
    EXPECT_TRUE(m_window->m_removed.empty());
    EXPECT_EQ(theApp.m_recentFileList.GetSize(), 0);
}

TEST_F(PageFrames, RecentFileThatIsGoneLeavesTheList) {
    const fs::path page = MakePage("a.pgs");
    ASSERT_NE(theApp.OpenDocumentFile(Path(page)), nullptr);
    // Opening the page put it into the recent-file list. It is closed before its file is removed,
    // so that the menu entry has to go to the disk and cannot simply bring an open page to the
    // front.
    theApp.CloseAllDocuments();
    fs::remove(page);
    m_window->ExecuteCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(theApp.m_recentFileList.GetSize(), 0);
    EXPECT_TRUE(m_window->PageFrames().empty());
}

TEST_F(PageFrames, CommandStatesWithAPage) {
    EXPECT_FALSE(Enabled(ID_IMPORT_PAGE));
    EXPECT_FALSE(Enabled(ID_DELETE_PAGE));
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(MakePage("a.pgs")));
    ASSERT_NE(pDoc, nullptr);
    // A page outside the project: it can be imported, not deleted from the project.
    EXPECT_TRUE(Enabled(ID_IMPORT_PAGE));
    EXPECT_FALSE(Enabled(ID_DELETE_PAGE));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_DELETE_SELECTED));
    EXPECT_TRUE(Enabled(ID_EXPORT_BIN));
    // The canvas's commands come with the canvas.
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    pDoc->m_bInProject = 1;
    EXPECT_FALSE(Enabled(ID_IMPORT_PAGE));
    EXPECT_TRUE(Enabled(ID_DELETE_PAGE));
    // Undo after a change.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    // One pushed state is enough to make undo available, with no real edit needed. The single undo
    // below uses it up, so undo is disabled again and redo becomes available.
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    m_window->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    // The same-kind mode is checked while on.
    m_window->ExecuteCommand(ID_ALL_SAME_KIND);
    EXPECT_TRUE(m_window->Commands().Action(ID_ALL_SAME_KIND)->isChecked());
    m_window->ExecuteCommand(ID_ALL_SAME_KIND);
    EXPECT_FALSE(m_window->Commands().Action(ID_ALL_SAME_KIND)->isChecked());
}

TEST_F(PageFrames, LinkSettingsOfTheActivePage) {
    int nRuns = 0;
    // The runner takes the place of the real dialog, and IDCANCEL means that no setting is taken
    // over. It holds nRuns by reference while the window outlives the test body, so nothing in
    // TearDown may open this dialog.
    m_window->SetWindowRunner(CMainFrame::Window::CommuSet,
                              [&](QWidget*, CMainFrame::NewProjectValues*) {
                                  ++nRuns;
                                  return IDCANCEL;
                              });
    ASSERT_NE(theApp.OpenDocumentFile(Path(MakePage("a.pgs"))), nullptr);
    m_window->ExecuteCommand(ID_COMM_SETTINGS);
    EXPECT_EQ(nRuns, 1);
    // The first open page's format for the link.
    CMainFrame::PageFormat format;
    ASSERT_TRUE(m_window->GetFirstPageFormat(&format));
    EXPECT_EQ(format.nWidth, 320);
    EXPECT_EQ(format.nHeight, 234);
}

TEST_F(PageFrames, PanelOfTheActivePage) {
    // With no page open there is no panel to choose, which the result -1 says. Once a page is open
    // the result is 1, whichever bar comes up.
    EXPECT_EQ(m_window->ShowPropertyBarForDoc(), -1);
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(MakePage("a.pgs")));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_iSelKind = 2;
    EXPECT_EQ(m_window->ShowPropertyBarForDoc(), 1);
    EXPECT_TRUE(m_window->IsBarVisible(144));
    EXPECT_FALSE(m_window->IsBarVisible(186));
    // The selection kind is set by hand, without selecting an item. Each call shows the bar for
    // the present kind and also hides the one for the kind before it: 2 gives bar 144 alone, -1
    // gives bar 186 alone.
    pDoc->m_iSelKind = -1;
    EXPECT_EQ(m_window->ShowPropertyBarForDoc(), 1);
    EXPECT_FALSE(m_window->IsBarVisible(144));
    EXPECT_TRUE(m_window->IsBarVisible(186));
}

TEST_F(PageFrames, SaveAllModifiedAsksOnceForThreeModifiedPages) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs", "three.pgs"});
    OpenProjectOf(project);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    std::vector<fs::file_time_type> before;
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs) {
        pDoc->SetModifiedFlag();
        // The delay serves as a mark. Reading the file back into a fresh document and finding 33
        // shows that this change reached the disk, which a cleared modified flag alone would not
        // prove. Other tests use other numbers in the same way.
        pDoc->m_nShowDelay = 33;
        before.push_back(fs::last_write_time(pDoc->GetPathName().str()));
    }
    m_prompt.Answer(IDYES);
    EXPECT_TRUE(theApp.SaveAllModified());
    EXPECT_EQ(Texts(m_prompt), std::vector<std::string>{"是否保存修改内容？"});
    // The mask keeps only the bits that choose the buttons, so an icon in the same value does not
    // disturb the comparison. This question offers just Yes and No; the one asked on closing a
    // project also has Cancel.
    EXPECT_EQ(m_prompt.m_asked[0].nType & MB_TYPEMASK, UINT{MB_YESNO});
    for (const char* name : {"one.pgs", "two.pgs", "three.pgs"}) {
        CZarnDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Path(project.parent_path() / name)));
        EXPECT_EQ(doc.m_nShowDelay, 33) << name;
    }
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
        EXPECT_FALSE(pDoc->IsModified());

    // No drops the changes without saving.
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
        pDoc->SetModifiedFlag();
    // Answering No still lets the caller go on, so the result is TRUE. The flags are cleared as
    // well, because otherwise each page would ask again when it closes.
    m_prompt.Answer(IDNO);
    EXPECT_TRUE(theApp.SaveAllModified());
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
        EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(m_prompt.m_asked.size(), 2u);
}

TEST_F(PageFrames, PageWithoutProjectIsSavedToItsOwnFileOrAsksForOne) {
    // A page opened from a file goes back to that file.
    const fs::path page = MakePage("alone.pgs");
    CZarnDoc* pOpened = theApp.OpenDocumentFile(Path(page));
    ASSERT_NE(pOpened, nullptr);
    pOpened->m_nShowDelay = 44;
    pOpened->SetModifiedFlag();
    m_prompt.Answer(IDYES);
    EXPECT_TRUE(theApp.SaveAllModified());
    EXPECT_TRUE(m_chooser.m_asked.empty());
    {
        CZarnDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Path(page)));
        EXPECT_EQ(doc.m_nShowDelay, 44);
    }

    // A new page has no file: the save dialog asks; cancelling keeps the program open.
    m_window->m_strPageName = "fresh";
    // An empty path makes a new page instead of opening a file. The name set just before comes
    // back below as the proposed file name "fresh.pgs".
    CZarnDoc* pNew = theApp.OpenDocumentFile(CString());
    ASSERT_NE(pNew, nullptr);
    pNew->SetModifiedFlag();
    m_prompt.Answer(IDYES);
    // The answers are used one after the other: Yes to saving, then Cancel in the file dialog. A
    // save given up this way counts as failed, so SaveAllModified returns FALSE and the page stays
    // modified.
    m_chooser.Cancel();
    EXPECT_FALSE(theApp.SaveAllModified());
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_FALSE(m_chooser.m_asked[0].bOpen);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "保存Lcd页面文件");
    EXPECT_EQ(m_chooser.m_asked[0].strFileName, "fresh.pgs");
    EXPECT_TRUE(pNew->IsModified());

    // Given a file, it is saved there and keeps that path.
    const fs::path chosen = m_dir.path() / "chosen.pgs";
    m_prompt.Answer(IDYES);
    m_chooser.Answer(Path(chosen));
    EXPECT_TRUE(theApp.SaveAllModified());
    EXPECT_TRUE(fs::exists(chosen));
    // The page takes over the chosen path. From then on it counts as a page with a file of its
    // own, and the next save has no reason to ask.
    EXPECT_EQ(pNew->GetPathName(), Path(chosen));
}

TEST_F(PageFrames, ClosingAPageFrameAsksOnlyForAModifiedPage) {
    const fs::path project = MakeProject("demo", {"main.pgs"});
    OpenProjectOf(project);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs.at(0);
    CChildFrameWnd* pFrame = m_window->FrameOf(pDoc);
    // Brings up bar 144 so that there is something to hide. Cancelling the close must leave it
    // visible, and only the close that goes through may take it away.
    m_window->ShowPropertyBarForKind(2);
    // The entry in m_arrPages was written with number 0. Closing copies the page's number into the
    // entry before it asks, so 7 is found there even though the question is answered with Cancel.
    pDoc->m_nPageNo = 7;

    // Cancel: the frame stays, the entry already has the page's number.
    pDoc->SetModifiedFlag();
    m_prompt.Answer(IDCANCEL);
    EXPECT_FALSE(pFrame->close());
    EXPECT_EQ(Texts(m_prompt), std::vector<std::string>{"main.pgs被修改过，是否保存"});
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_window->m_arrPages[0])->m_nPageNo, 7);
    EXPECT_TRUE(m_window->IsBarVisible(144));
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);

    // Yes saves into the project folder and closes; the panels are hidden.
    pDoc->m_nShowDelay = 55;
    m_prompt.Answer(IDYES);
    EXPECT_TRUE(pFrame->close());
    QApplication::processEvents();
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    EXPECT_FALSE(m_window->IsBarVisible(144));
    EXPECT_FALSE(m_window->IsBarVisible(186));
    EXPECT_TRUE(m_window->m_removed.empty());  // the project's page keeps its row
    CZarnDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(project.parent_path() / "main.pgs")));
    EXPECT_EQ(doc.m_nShowDelay, 55);
}

TEST_F(PageFrames, UnmodifiedPageClosesWithoutAQuestion) {
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(MakePage("a.pgs")));
    ASSERT_NE(pDoc, nullptr);
    m_window->ShowControlBar(186, TRUE);
    EXPECT_TRUE(m_window->FrameOf(pDoc)->close());
    QApplication::processEvents();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_FALSE(m_window->IsBarVisible(186));
    EXPECT_TRUE(m_window->PageFrames().empty());
}

TEST_F(PageFrames, FailedSaveKeepsThePageFrameOpen) {
    const fs::path project = MakeProject("demo", {"main.pgs"});
    OpenProjectOf(project);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs.at(0);
    pDoc->SetModifiedFlag();
    // The project folder cannot be written any more: it went away.
    const fs::path folder = fs::canonical(project.parent_path());
    // The canonical path was taken while the folder still existed, because fs::canonical fails on
    // a missing one. The message is expected to name the folder in that resolved form.
    fs::remove_all(folder);
    m_prompt.Answer(IDYES);
    EXPECT_FALSE(m_window->FrameOf(pDoc)->close());
    // First comes the question, then the report of the failed save. The close is refused after it,
    // so the frame and the modified flag stay and the user's change is not lost.
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "main.pgs被修改过，是否保存");
    EXPECT_EQ(m_prompt.m_asked[1].text, "保存文件失败：" + (folder / "main.pgs").string() +
                                            "\n文件夹 " + folder.string() + " 不存在");
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(PageFrames, ExitAsksOnceSavesAndWritesTheProjectFile) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    OpenProjectOf(project);
    // The page list grew in memory: the project file is written when the frame goes.
    m_window->m_arrPages.Add(new CDocObj(CString("extra.pgs"), 9, 1));
    for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
        pDoc->SetModifiedFlag();
    m_prompt.Answer(IDYES);
    m_window->ExecuteCommand(ID_EXIT);
    // The command hides the window but does not destroy it, since the fixture owns it. This is why
    // the window can still be asked here.
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(Texts(m_prompt), std::vector<std::string>{"是否保存修改内容？"});
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    PageList list;
    ASSERT_TRUE(project::ReadProjectFile(Path(project), list.arr));
    // No page file called extra.pgs was ever made, and only two pages were open. The count of 3
    // therefore shows that the list in memory was written, not one gathered from the open pages.
    EXPECT_EQ(list.arr.GetSize(), 3);
}

TEST_F(PageFrames, ExitStaysWhenAPageCannotBeSaved) {
    m_window->m_strPageName = "fresh";
    CZarnDoc* pNew = theApp.OpenDocumentFile(CString());
    ASSERT_NE(pNew, nullptr);
    pNew->SetModifiedFlag();
    m_prompt.Answer(IDYES);
    // Yes to saving followed by a cancelled file dialog leaves the page unsaved, and that has to
    // call off the whole exit. The page is still open when the test ends, so here TearDown also
    // checks that the window's destruction takes it along.
    m_chooser.Cancel();
    m_window->ExecuteCommand(ID_EXIT);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
}

TEST_F(PageFrames, DeletePageRemovesExactlyThatPage) {
    const fs::path project = MakeProject("demo", {"main.pgs", "main2.pgs", "logo.pgs"});
    OpenProjectOf(project);
    CZarnDoc* pMain = theApp.m_arrOpenDocs.at(0);
    CZarnDoc* pSecond = theApp.m_arrOpenDocs.at(1);
    CZarnDoc* pLogo = theApp.m_arrOpenDocs.at(2);
    m_window->ActivatePageFrame(pMain);

    // No keeps everything.
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_DELETE_PAGE);
    EXPECT_EQ(m_window->m_arrPages.GetSize(), 3);

    m_prompt.Answer(IDYES);
    m_window->ExecuteCommand(ID_DELETE_PAGE);
    EXPECT_EQ(m_prompt.m_asked.back().text, "确认要从工程中删main.pgs？");
    EXPECT_EQ(m_prompt.m_asked.back().caption, "提示");
    ASSERT_EQ(m_window->m_arrPages.GetSize(), 2);
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_window->m_arrPages[0])->m_strFileName, "main2.pgs");
    // The navigation bar loses the row of main.pgs, not the first row that starts with "main".
    ASSERT_FALSE(m_window->m_removed.empty());
    EXPECT_EQ(m_window->m_removed.front(), "main.pgs");
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    // The index of an open page must stay equal to its position in m_arrPages. With main.pgs gone
    // the two others move up: main2.pgs from 1 to 0 and logo.pgs from 2 to 1. A stale index would
    // make the next deletion pick the wrong entry.
    EXPECT_EQ(pSecond->m_nPageIndex, 0);
    EXPECT_EQ(pLogo->m_nPageIndex, 1);
    // The page file stays on disk.
    EXPECT_TRUE(fs::exists(project.parent_path() / "main.pgs"));

    // Deleting the logo page clears the logo flag.
    theApp.m_hasLogo = 1;
    m_window->ActivatePageFrame(pLogo);
    m_prompt.Answer(IDYES);
    m_window->ExecuteCommand(ID_DELETE_PAGE);
    EXPECT_EQ(theApp.m_hasLogo, 0);
    EXPECT_EQ(m_window->m_arrPages.GetSize(), 1);
}

TEST_F(PageFrames, CloseProjectClosesTheProjectAndTheProgramGoesOn) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    OpenProjectOf(project);
    // Loaded so that the close has a configuration to empty. Without this the check of m_arrConfig
    // further down could pass even if the close left the list alone.
    theApp.LoadConfigProperties();
    theApp.m_arrOpenDocs.at(1)->SetModifiedFlag();

    // Cancel keeps the project as it was.
    m_prompt.Answer(IDCANCEL);
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    EXPECT_EQ(m_prompt.m_asked.back().nType & MB_TYPEMASK, UINT{MB_YESNOCANCEL});
    EXPECT_EQ(m_window->m_bProjOpen, 1);
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 2u);

    // The entry is added to the list in memory only. The answer No that follows concerns the
    // modified page, not the list: the project file is still written and ends up with 3 entries.
    m_window->m_arrPages.Add(new CDocObj(CString("three.pgs"), 2, 1));
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->m_bProjOpen, 0);
    EXPECT_TRUE(m_window->m_strProjDir.IsEmpty());
    EXPECT_EQ(m_window->m_arrPages.GetSize(), 0);
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    EXPECT_TRUE(m_window->PageFrames().empty());
    EXPECT_TRUE(theApp.m_arrConfig.IsEmpty());
    EXPECT_EQ(m_window->windowTitle(), QString::fromUtf8("液晶屏"));
    // The project file holds the list as it was at the close.
    PageList list;
    ASSERT_TRUE(project::ReadProjectFile(Path(project), list.arr));
    EXPECT_EQ(list.arr.GetSize(), 3);
    EXPECT_FALSE(Enabled(ID_PROJECT_SETTINGS));
}

TEST_F(PageFrames, CloseProjectWithoutProjectEndsTheProgram) {
    // With no project open the same command acts on the program itself and closes the main window,
    // where with a project it leaves the window visible.
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(PageFrames, NewProjectClosesTheOpenOneAndNeverEmptiesAnExistingFile) {
    const fs::path old = MakeProject("old", {"one.pgs"});
    OpenProjectOf(old);
    theApp.m_arrOpenDocs.at(0)->SetModifiedFlag();

    CMainFrame::NewProjectValues values;
    values.strDeviceName = "LCD-480";
    // The wording decides the flag: "支持" becomes m_bBmpSupport 1 here, and "不支持" becomes 0 in
    // NewPageWithoutProjectIsNotWritten.
    values.strBmpSupport = CString(u8"支持");
    values.nColorNum = 65536;
    values.nWidth = 480;
    values.nHeight = 272;
    values.dPhyWidth = 95.0;
    values.dPhyHeight = 54.0;
    values.strFolder = Path(m_dir.path());
    values.strName = "fresh";
    int nRuns = 0;
    m_window->SetWindowRunner(CMainFrame::Window::NewProject,
                              [&](QWidget*, CMainFrame::NewProjectValues* pValues) {
                                  ++nRuns;
                                  *pValues = values;
                                  return IDOK;
                              });

    // Refusing the question keeps the old project.
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_EQ(m_prompt.m_asked.back().text, "创建新工程将会关闭已经打开或者创建的工程，是否继续？");
    EXPECT_EQ(m_prompt.m_asked.back().caption, "已经有工程被创建或者被打开");
    // The question about the open project comes before the dialog, so a refusal means that the
    // dialog is never run.
    EXPECT_EQ(nRuns, 0);

    // Cancelling the save question of the old project keeps it too.
    m_prompt.Answer(IDYES);
    // Two answers are queued for two questions in turn: Yes to closing the old project, then
    // Cancel to saving its modified page. The second one has to stop the command before the dialog
    // runs, with the old project untouched.
    m_prompt.Answer(IDCANCEL);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_EQ(nRuns, 0);
    EXPECT_EQ(m_window->m_strProjDir, Path(old.parent_path()));
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);

    // Yes, then No to saving: the old project closes, the new one is made.
    m_prompt.Answer(IDYES);
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_EQ(nRuns, 1);
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    const fs::path folder = m_dir.path() / "fresh";
    EXPECT_EQ(m_window->m_strProjDir, Path(folder));
    EXPECT_EQ(m_window->m_strProjFile, "fresh.vproj");
    EXPECT_EQ(m_window->m_strProjName, "fresh");
    EXPECT_EQ(m_window->m_bProjOpen, 1);
    EXPECT_EQ(m_window->m_nLcdWidth, 480);
    EXPECT_EQ(m_window->m_nColorNum, 65536);
    EXPECT_EQ(m_window->m_bBmpSupport, 1);
    EXPECT_EQ(m_window->m_strDeviceName, "LCD-480");
    // A new project starts with an empty file of 0 bytes. That is why a name already in use needs
    // its own question, which the last part of this test covers.
    EXPECT_EQ(fs::file_size(folder / "fresh.vproj"), 0u);
    EXPECT_TRUE(fs::exists(folder / "config.properties"));
    EXPECT_EQ(m_window->windowTitle(), QString::fromStdString("[ " + folder.string() + " ]"));
    EXPECT_TRUE(Enabled(ID_PROJECT_SETTINGS));
    EXPECT_TRUE(Enabled(ID_DOWNLOAD_PROJECT));

    // A project file of that name exists with pages: it is not emptied without asking.
    m_window->m_bProjOpen = 0;
    {
        // The open flag was cleared by hand, so the command skips the question about closing a
        // project and goes straight to the dialog, which again gives the name "fresh". The list
        // written here gives that file content that could be lost.
        PageList list;
        list.arr.Add(new CDocObj(CString("kept.pgs"), 0, 1));
        ASSERT_TRUE(project::WriteProjectFile(Path(folder / "fresh.vproj"), list.arr));
    }
    const auto size = fs::file_size(folder / "fresh.vproj");
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_NE(m_prompt.m_asked.back().text.find("已经存在"), std::string::npos);
    EXPECT_EQ(fs::file_size(folder / "fresh.vproj"), size);
}

TEST_F(PageFrames, NewPageInAProjectIsSavedAndListed) {
    const fs::path project = MakeProject("demo", {"one.pgs"});
    OpenProjectOf(project);
    // OpenProjectOf does not set this counter. The one page of the project has index 0, so the two
    // new pages must get 1 and 2; the second is checked below through m_nPageIndex.
    theApp.m_nNextPageIndex = 1;
    std::vector<CString> names = {CString("main"), CString("MAIN2.PGS")};
    size_t next = 0;
    m_window->SetWindowRunner(CMainFrame::Window::NewPage,
                              [&](QWidget*, CMainFrame::NewProjectValues* pValues) {
                                  // Gives one name per run of the dialog. The first lacks an
                                  // extension and becomes "main.pgs"; the second already has one
                                  // in capitals and must stay "MAIN2.PGS", not become
                                  // "MAIN2.PGS.pgs". A third run would make at() throw.
                                  pValues->strName = names.at(next++);
                                  return IDOK;
                              });
    m_window->ExecuteCommand(ID_NEW_PAGE);
    m_window->ExecuteCommand(ID_NEW_PAGE);

    const fs::path folder = project.parent_path();
    EXPECT_TRUE(fs::exists(folder / "main.pgs"));
    EXPECT_TRUE(fs::exists(folder / "MAIN2.PGS"));
    ASSERT_EQ(m_window->m_arrPages.GetSize(), 3);
    auto* entry = dynamic_cast<CDocObj*>(m_window->m_arrPages[1]);
    EXPECT_EQ(entry->m_strFileName, "main.pgs");
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_window->m_arrPages[2])->m_strFileName, "MAIN2.PGS");
    EXPECT_EQ(m_window->m_added, (std::vector<CString>{CString("main.pgs"), CString("MAIN2.PGS")}));
    CZarnDoc* pNew = m_window->GetActivePage();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetTitle(), "MAIN2.PGS");
    EXPECT_EQ(pNew->m_bInProject, 1);
    EXPECT_EQ(pNew->m_nPageIndex, 2);
    EXPECT_FALSE(pNew->IsModified());
    // New pages do not enter the recent-file list; the project file lists them.
    EXPECT_EQ(theApp.m_recentFileList.GetSize(), 1);
    // Read back from the disk: the page the project had and the two new ones. No save command was
    // run, so making a page must write the project file by itself.
    PageList list;
    ASSERT_TRUE(project::ReadProjectFile(Path(project), list.arr));
    EXPECT_EQ(list.arr.GetSize(), 3);
}

TEST_F(PageFrames, NewPageWithoutProjectIsNotWritten) {
    m_window->SetWindowRunner(CMainFrame::Window::NewPageAlone,
                              [&](QWidget*, CMainFrame::NewProjectValues* pValues) {
                                  pValues->strName = "solo";
                                  pValues->strDeviceName = "D";
                                  pValues->strBmpSupport = CString(u8"不支持");
                                  pValues->nColorNum = 256;
                                  pValues->nWidth = 240;
                                  pValues->nHeight = 128;
                                  pValues->dPhyWidth = 40;
                                  pValues->dPhyHeight = 20;
                                  return IDOK;
                              });
    m_window->ExecuteCommand(ID_NEW_PAGE);
    CZarnDoc* pDoc = m_window->GetActivePage();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_window->m_strProjDir.IsEmpty());
    EXPECT_EQ(m_window->m_bBmpSupport, 0);
    EXPECT_EQ(pDoc->m_nWidth, 240);
    EXPECT_EQ(pDoc->m_nHeight, 128);
    EXPECT_EQ(pDoc->m_bInProject, 0);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    // With no project to take the size from, the values of the dialog become the size of the
    // screen as well as of the page. The canvas adds its 4 pixels each way, which makes 244 x 132.
    EXPECT_EQ(theApp.m_iScreenWidth, 240);
    QApplication::processEvents();
    EXPECT_EQ(m_window->FrameOf(pDoc)->widget()->size(), QSize(244, 132));
    // The test made no file of its own here, so an empty folder shows that the new page exists in
    // memory only.
    EXPECT_TRUE(fs::is_empty(m_dir.path()));
}

TEST_F(PageFrames, OpenAndSaveProjectCommands) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    m_chooser.Answer(Path(project));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    ASSERT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_EQ(m_chooser.m_asked[0].titleUtf8, "打开工程文件");
    EXPECT_EQ(m_chooser.m_asked[0].strDefExt, "vproj");
    EXPECT_EQ(m_window->m_bProjOpen, 1);
    ASSERT_EQ(m_window->PageFrames().size(), 2u);
    EXPECT_TRUE(Enabled(ID_DOWNLOAD_AND_GENERATE));

    CZarnDoc* pDoc = theApp.m_arrOpenDocs.at(1);
    pDoc->m_nShowDelay = 66;
    pDoc->SetModifiedFlag();
    // No answer is queued, because saving the project is already the user's decision and writes
    // the modified pages without a question.
    m_window->ExecuteCommand(ID_SAVE_PROJECT);
    EXPECT_FALSE(pDoc->IsModified());
    CZarnDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(project.parent_path() / "two.pgs")));
    EXPECT_EQ(doc.m_nShowDelay, 66);
}

TEST_F(PageFrames, SaveProjectWithoutProjectSavesEachPageToItsOwnFile) {
    const fs::path page = MakePage("own-file-only.pgs");
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(page));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_nShowDelay = 77;
    pDoc->SetModifiedFlag();
    m_window->ExecuteCommand(ID_SAVE_PROJECT);
    EXPECT_FALSE(pDoc->IsModified());
    CZarnDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(page)));
    EXPECT_EQ(doc.m_nShowDelay, 77);
    // A save that used the bare file name instead of the full path would end up in the current
    // directory. The unusual page name keeps a file that happens to lie there from being mistaken
    // for one.
    EXPECT_FALSE(fs::exists(fs::current_path() / "own-file-only.pgs"));
    EXPECT_TRUE(m_chooser.m_asked.empty());
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(PageFrames, NewPageTakesTheScreenSizeAndItsItemsMove) {
    // No page has been read: the screen size is that of the current settings.
    theApp.m_iScreenWidth = 0;
    // With both values 0 no screen size is known, so the new page has to take the window's 240 x
    // 128 and pass it on as the screen size.
    theApp.m_iScreenHeight = 0;
    m_window->m_nLcdWidth = 240;
    m_window->m_nLcdHeight = 128;
    m_window->ExecuteCommand(ID_FILE_NEW);
    CZarnDoc* pDoc = m_window->GetActivePage();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(theApp.m_iScreenWidth, 240);
    EXPECT_EQ(theApp.m_iScreenHeight, 128);
    const int nIndex = pDoc->GetCurrentList().Add(
        std::make_unique<CItemRectangle>(10, 10, 60, 40, 0x00FF00, 0xFFFFFF, 1));
    CItemBase* pItem = pDoc->GetCurrentList()[nIndex];
    // The selection is made by hand, index and kind together, because the arrow keys act on the
    // selected item. Each key press moves it by one pixel, so (10, 10) becomes (11, 11) after one
    // step right and one down.
    pDoc->m_iSelIndex = 0;
    pDoc->m_iSelKind = pItem->m_nItemType;
    auto* pView = dynamic_cast<CZarnView*>(m_window->FrameOf(pDoc)->widget());
    ASSERT_NE(pView, nullptr);
    pView->OnKeyDown(VK_RIGHT, 1, 0);
    pView->OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(pItem->m_ptTopLeft, CPoint(11, 11));
    // The move was made on a page that has no file. Clearing the flag leaves nothing to ask about
    // when TearDown destroys the window.
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(PageFrames, SaveOutsideAProjectAsksOnceAndTheFrameShowsThePageName) {
    // With no page name set, the title seen after the save can come only from the file chosen in
    // the dialog.
    m_window->m_strPageName.Empty();
    m_window->ExecuteCommand(ID_FILE_NEW);
    CZarnDoc* pDoc = m_window->GetActivePage();
    ASSERT_NE(pDoc, nullptr);
    const fs::path chosen = m_dir.path() / "first.pgs";
    m_chooser.Answer(Path(chosen));
    pDoc->m_nShowDelay = 12;
    pDoc->SetModifiedFlag();
    m_window->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_TRUE(fs::exists(chosen));
    EXPECT_EQ(pDoc->GetPathName(), Path(chosen));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(m_window->FrameOf(pDoc)->windowTitle().toStdString(), "first.pgs");

    // The second save goes to the same file without asking.
    pDoc->m_nShowDelay = 34;
    pDoc->SetModifiedFlag();
    m_window->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser.m_asked.size(), 1u);
    CZarnDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(chosen)));
    EXPECT_EQ(doc.m_nShowDelay, 34);
}

TEST_F(PageFrames, ProjectFileThatCannotBeWrittenIsReportedOnEveryPath) {
    enum class Way { NewPage, CloseProject, OpenAnother, CloseWindow };
    m_window->SetWindowRunner(CMainFrame::Window::NewPage,
                              [](QWidget*, CMainFrame::NewProjectValues* pValues) {
                                  pValues->strName = "added";
                                  return IDOK;
                              });
    int n = 0;
    // Closing the window has to be the last way, since the rounds share one window and the others
    // need it visible.
    for (const Way way : {Way::NewPage, Way::CloseProject, Way::OpenAnother, Way::CloseWindow}) {
        SCOPED_TRACE(n);
        // Each round gets a folder of its own, from gone0 to gone3. The path in the expected
        // message thus belongs to this round alone, and no project file from an earlier round is
        // in the way.
        const fs::path project = MakeProject("gone" + std::to_string(n++), {"one.pgs"});
        OpenProjectOf(project);
        // A project file that is gone is not made again: its save fails.
        fs::remove(project);
        m_prompt.m_asked.clear();
        switch (way) {
            case Way::NewPage:
                m_window->ExecuteCommand(ID_NEW_PAGE);
                break;
            case Way::CloseProject:
                m_window->ExecuteCommand(ID_CLOSE_PROJECT);
                break;
            case Way::OpenAnother:
                EXPECT_TRUE(theApp.OpenProjectFile(Path(MakeProject("other", {"x.pgs"}))));
                break;
            case Way::CloseWindow:
                m_window->close();
                break;
        }
        const std::vector<std::string> texts = Texts(m_prompt);
        // Counts the exact message instead of comparing the whole list, so other questions on the
        // way do no harm. The failure has to be said once: 0 would mean it was swallowed, 2 that
        // two steps of the same path both reported it.
        EXPECT_EQ(std::count(texts.begin(), texts.end(),
                             "保存文件失败：" + project.string() + "\n文件夹 " +
                                 project.parent_path().string() + " 中没有这个文件"),
                  1);
        m_prompt.m_asked.clear();
        // Some ways leave a project open, and it would get in the way of the next round.
        // CloseProject must succeed here even when the project file is still missing, so a failed
        // write does not trap the user in the project.
        if (m_window->m_bProjOpen && m_window->isVisible()) {
            EXPECT_TRUE(m_window->CloseProject());
        }
    }
}

TEST_F(PageFrames, ToolsChooseQuietlyAndItemCopyReachesTheCanvas) {
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(MakePage("tools.pgs")));
    ASSERT_NE(pDoc, nullptr);
    QApplication::processEvents();
    // Every tool, the one without an item (159) too, is chosen without a word. The instruction
    // window opens (last: it becomes the active window).
    m_prompt.m_asked.clear();
    for (UINT nID : {ID_TOOL_LINE, ID_TOOL_TEXT, ID_TOOL_BITMAP, ID_TOOL_BUTTON, ID_TOOL_ANIMATION,
                     ID_TOOL_SLIDER, ID_TOOL_BAR_CHART, ID_TOOL_DIAL, ID_TOOL_159, ID_TOOL_SELECT,
                     ID_INSTRUCTION_SET})
        m_window->ExecuteCommand(nID);
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // The same command closes the instruction window again, so the page's canvas is active.
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    // Lets the change of activation finish first. The item menu's command has to find the page's
    // canvas active, not the window that was just closed.
    QApplication::processEvents();

    // The item menu's copy reaches the canvas; an entry that nothing takes does nothing.
    CQtItemMenuHost::RunChosen(ID_ITEM_COPY);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(theApp.m_bItemCopied, 1);
    CQtItemMenuHost::RunChosen(ID_TOOL_UNUSED);
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(PageFrames, ProjectSettingsOpensEveryPageOfTheList) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    // Only the list and the project's names are set, and no page is opened. The two documents
    // found after the command must therefore have been opened by the command itself, with number
    // and project flag taken from the entries.
    ASSERT_TRUE(project::ReadProjectFile(Path(project), m_window->m_arrPages));
    m_window->m_strProjDir = Path(project.parent_path());
    m_window->m_strProjFile = "demo.vproj";
    m_window->m_bProjOpen = 1;
    int nSettingsRuns = 0;
    m_window->SetWindowRunner(CMainFrame::Window::ProjSetting,
                              [&](QWidget*, CMainFrame::NewProjectValues*) {
                                  ++nSettingsRuns;
                                  return IDCANCEL;
                              });
    m_window->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    EXPECT_EQ(theApp.m_arrOpenDocs[1]->m_nPageNo, 1);
    EXPECT_EQ(theApp.m_arrOpenDocs[1]->m_bInProject, 1);
    EXPECT_EQ(nSettingsRuns, 1);
}

TEST_F(PageFrames, PageClosedByItselfTakesItsFrameAlong) {
    CZarnDoc* pDoc = theApp.OpenDocumentFile(Path(MakePage("a.pgs")));
    ASSERT_NE(pDoc, nullptr);
    pDoc->OnCloseDocument();
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions when no event loop is running, as in a
    // test body. They are sent explicitly, to all receivers, so that a frame waiting to be deleted
    // is really gone before the lists are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window->PageFrames().empty());
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
}

TEST(StartupArguments, UnreadableProjectIsReportedAndTheProgramStartsWithoutIt) {
    const StartupScope startup;
    TempDir dir;
    CScriptedPrompt prompt;
    const fs::path bad = dir.path() / "demo.vproj";
    std::ofstream(bad) << "\xff\xff\x01";
    theApp.m_strStartupArg = Path(bad);
    // A bad argument must not keep the program from starting: InitInstance still succeeds, and the
    // failure shows only in the one message and in the project flag staying 0.
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_TRUE(NamesFileAndReason(prompt.m_asked[0].text, "打开文件失败", bad));
    EXPECT_EQ(theApp.GetMainFrame()->m_bProjOpen, 0);
}

TEST(StartupArguments, ProjectOpensWithItsPagesInFrames) {
    const StartupScope startup;
    TempDir dir;
    CScriptedPrompt prompt;
    InstallDocumentServices();
    const fs::path folder = dir.path() / "demo";
    fs::create_directories(folder);
    {
        PageList list;
        // An old ".pg" name: the first pass renames, the second opens.
        list.arr.Add(new CDocObj(CString("main.pg"), 0, 1));
        list.arr.Add(new CDocObj(CString("second.pgs"), 1, 1));
        // The list says "main.pg", but only main.pgs is on the disk. The first page can open only
        // if its entry has been renamed before, which the check of m_strFileName below confirms.
        for (const char* name : {"main.pgs", "second.pgs"}) {
            CZarnDoc page;
            page.m_nWidth = 480;
            page.m_nHeight = 272;
            ASSERT_TRUE(page.OnSaveDocument(Path(folder / name)));
        }
        std::ofstream(folder / "demo.vproj").close();
        ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list.arr));
    }
    theApp.m_strStartupArg = Path(folder / "demo.vproj");
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.GetMainFrame());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->m_bProjOpen, 1);
    EXPECT_EQ(pWindow->m_strProjDir, Path(folder));
    EXPECT_EQ(pWindow->m_strProjFile, "demo.vproj");
    ASSERT_EQ(pWindow->m_arrPages.GetSize(), 2);
    EXPECT_EQ(dynamic_cast<CDocObj*>(pWindow->m_arrPages[0])->m_strFileName, "main.pgs");
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    EXPECT_EQ(pWindow->PageFrames().size(), 2u);
    // The test sets no screen width itself; 480 comes from the pages it wrote.
    EXPECT_EQ(pWindow->m_nLcdWidth, 480);
    // Only the beginning is compared, because the title of the active page may follow the folder.
    EXPECT_TRUE(
        pWindow->windowTitle().startsWith(QString::fromStdString("[ " + folder.string() + " ]")));
    EXPECT_TRUE(fs::exists(folder / "config.properties"));
    EXPECT_TRUE(prompt.m_asked.empty());
    QApplication::processEvents();
    EXPECT_EQ(pWindow->FrameOf(theApp.m_arrOpenDocs[0])->widget()->size(), QSize(484, 276));
}

TEST(StartupArguments, PageThatCannotBeOpenedIsReportedAndTheProgramStartsWithoutIt) {
    const StartupScope startup;
    TempDir dir;
    // Capitals are not a project: the class library tries it as a page. A damaged page and a
    // missing one behave as a damaged project does.
    const fs::path upper = dir.path() / "demo.VPROJ";
    std::ofstream(upper) << "x";
    for (const fs::path& page : {upper, dir.path() / "gone.pgs"}) {
        // A new prompt for each round, so that m_asked starts empty and exactly one message can be
        // expected both times.
        CScriptedPrompt prompt;
        theApp.m_strStartupArg = Path(page);
        ASSERT_TRUE(theApp.InitInstance()) << page;
        ASSERT_EQ(prompt.m_asked.size(), 1u);
        EXPECT_TRUE(NamesFileAndReason(prompt.m_asked[0].text, "打开文件失败", page));
        ASSERT_NE(theApp.GetMainFrame(), nullptr);
        EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
        // InitInstance makes a new main window in each round, so the one from this round is
        // deleted by hand. The pointer is cleared with it, as otherwise the next start or the end
        // of the StartupScope could meet a window that no longer exists.
        delete theApp.m_pMainWnd;
        theApp.m_pMainWnd = nullptr;
    }
}

namespace {

std::string FileText(const fs::path& path) {
    // Binary mode and the stream buffer iterators keep every byte, white space included. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(PageFrames, PageAndProjectFilesTheUserMadeReadOnlyAreNotReplaced) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    m_chooser.Answer(Path(project));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    const fs::path page = project.parent_path() / "one.pgs";
    const std::string pageBytes = FileText(page);
    const std::string projectBytes = FileText(project);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    m_window->ActivatePageFrame(pDoc);
    QApplication::processEvents();

    // Ctrl+S on a page whose file is read-only: refused and said, the page keeps its change.
    fs::permissions(page, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    pDoc->m_nShowDelay = 77;
    pDoc->SetModifiedFlag();
    m_prompt.m_asked.clear();
    m_window->ExecuteCommand(ID_FILE_SAVE);
    // Builds the expected refusal for a file: its full path on the first line, the reason with its
    // folder on the second. It is used for the page first and for the project file later.
    const auto refused = [](const fs::path& file) {
        return "保存文件失败：" + file.string() + "\n没有访问权限：请检查这个文件和文件夹 " +
               file.parent_path().string() + " 的权限";
    };
    EXPECT_EQ(Texts(m_prompt), std::vector<std::string>{refused(page)});
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(FileText(page), pageBytes);
    // The mode is compared along with the content, because a save that puts a new file in place of
    // the old one could change it. The mask leaves just the read, write and execute bits.
    EXPECT_EQ(fs::status(page).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The project saved with its file read-only: the page (writable again) is saved, the
    // project file stays as it was and the failure is said.
    fs::permissions(page, fs::perms::owner_write, fs::perm_options::add);
    // The roles are now exchanged. The page still carries the change that was refused above, so
    // this save has something to write, and the failure on the project file must not keep the page
    // from being saved.
    fs::permissions(project, fs::perms::owner_read);
    m_prompt.m_asked.clear();
    m_window->ExecuteCommand(ID_SAVE_PROJECT);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_NE(FileText(page), pageBytes);
    EXPECT_EQ(FileText(project), projectBytes);
    EXPECT_EQ(Texts(m_prompt), std::vector<std::string>{refused(project)});
}

TEST_F(PageFrames, ARenameThatTheProjectFileCannotTakePutsThePageFileBack) {
    const fs::path project = MakeProject("demo", {"one.pgs", "two.pgs"});
    m_chooser.Answer(Path(project));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    m_window->ActivatePageFrame(pDoc);
    m_window->ShowPropertyBarForDoc();
    QApplication::processEvents();
    const std::string projectBytes = FileText(project);
    // Makes the second half of the rename fail: the page file can get its new name, but the
    // project file cannot record it, so the first half has to be undone.
    fs::permissions(project, fs::perms::owner_read);
    m_window->m_added.clear();
    m_window->m_removed.clear();

    // The new name typed into the page panel's name box, then the box left.
    auto* pPanel =
        dynamic_cast<CPanelView*>(m_window->Panels().Bar(CPagePropertySetDlg::IDD)->widget());
    ASSERT_NE(pPanel, nullptr);
    auto* pName = qobject_cast<QLineEdit*>(pPanel->Control(CPagePropertySetDlg::IDC_NAME));
    ASSERT_NE(pName, nullptr);
    m_prompt.m_asked.clear();
    pName->setFocus();
    // Selects the old name so that the typed text replaces it instead of being added to it.
    pName->selectAll();
    QTest::keyClicks(pName, "renamed.pgs");
    // The panel takes the name over when the box loses the focus. Sending the event directly
    // triggers that without depending on where the focus would go next.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(pName, &out);

    // The page file is back under its name, the project and the page keep the old one.
    const std::vector<std::string> texts = Texts(m_prompt);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("demo.vproj"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("one.pgs"), std::string::npos) << texts[0];
    EXPECT_TRUE(fs::exists(project.parent_path() / "one.pgs"));
    EXPECT_FALSE(fs::exists(project.parent_path() / "renamed.pgs"));
    EXPECT_EQ(FileText(project), projectBytes);
    EXPECT_EQ(pDoc->GetPageFileName(), CString("one.pgs"));
    EXPECT_EQ(pDoc->GetPathName(), Path(project.parent_path() / "one.pgs"));
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_window->m_arrPages[0])->m_strFileName, CString("one.pgs"));
    // Either no row was touched, or the names added were also taken out again in the same order.
    // In both cases the navigation bar ends with the rows it had.
    EXPECT_EQ(m_window->m_added, m_window->m_removed);

    // With the project file writable the same rename goes through.
    fs::permissions(project, fs::perms::owner_write, fs::perm_options::add);
    // The same panel and name box are used again, which also shows that the failed attempt left
    // them working. Only the permission of the project file has changed, so the earlier refusal
    // came from that alone.
    m_prompt.m_asked.clear();
    pName->setFocus();
    pName->selectAll();
    QTest::keyClicks(pName, "renamed.pgs");
    QApplication::sendEvent(pName, &out);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_TRUE(fs::exists(project.parent_path() / "renamed.pgs"));
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_window->m_arrPages[0])->m_strFileName,
              CString("renamed.pgs"));
}

// A page whose items lie far outside any screen (a file made elsewhere): it opens in its frame
// with the values it stores, its canvas paints and takes clicks, and saving it changes nothing.
TEST_F(PageFrames, APageWithItemsFarOutsideTheScreenOpensAsStored) {
    const fs::path path = m_dir.path() / "far.pgs";
    {
        CZarnDoc doc;
        doc.m_nWidth = 320;
        doc.m_nHeight = 234;
        doc.m_rcPage = CRect(0, 0, 319, 233);
        CItemArray& items = doc.GetCurrentList();
        items.Add(std::make_unique<CItemRectangle>(10, 10, 60, 40, 0x00FF00, 0xFFFFFF, 1));
        // Built with small numbers first and given its corners afterwards, so that the file gets
        // exactly these values. The corners are also in the wrong vertical order, 70000 above
        // 65536, and loading must not exchange them.
        auto far = std::make_unique<CItemRectangle>(0, 0, 5, 5, 0xFF, 0, 1);
        far->m_ptTopLeft = CPoint(-40000, 70000);
        far->m_ptBottomRight = CPoint(-35000, 65536);
        items.Add(std::move(far));
        auto marquee = std::make_unique<CItemMarquee>();
        // The width of this item does not fit an int: 2147483519 - (-2147483648) = 4294967167,
        // which would wrap to -129 in 32 bits. Code that subtracts the corners without a wider
        // type would go wrong on it. The line below spans the full range of an int in the same
        // way.
        marquee->m_ptTopLeft = CPoint(INT_MIN, 0);
        marquee->m_ptBottomRight = CPoint(0x7FFFFF7F, 10);
        items.Add(std::move(marquee));
        items.Add(std::make_unique<CItemLine>(INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0xFF, 0, 0, 1));
        ASSERT_TRUE(doc.OnSaveDocument(Path(path)));
    }
    std::ifstream in(path, std::ios::binary);
    // The bytes are kept before the program touches the file. The last check compares the saved
    // file with them, so a coordinate that was clamped or reordered on loading or saving would
    // show.
    const std::string stored(std::istreambuf_iterator<char>(in), {});

    m_chooser.Answer(Path(path));
    m_window->ExecuteCommand(ID_OPEN_PAGE);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 4);
    EXPECT_EQ(pDoc->GetCurrentList()[1]->m_ptTopLeft, CPoint(-40000, 70000));
    EXPECT_EQ(pDoc->GetCurrentList()[2]->m_ptTopLeft, CPoint(INT_MIN, 0));
    EXPECT_EQ(pDoc->GetCurrentList()[3]->m_ptBottomRight, CPoint(INT_MAX, INT_MAX));

    QApplication::processEvents();
    auto* pView = dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pDoc)->widget());
    ASSERT_NE(pView, nullptr);
    pView->repaint();
    // The ordinary rectangle is painted where it lies.
    EXPECT_EQ(pView->GetWindowImage().pixel(30, 20), qRgb(0, 255, 0));
    // The click at (30, 20) lies in the ordinary rectangle and must select item 0, not one of the
    // huge items. The second click, at (200, 150), and the instruction window have no check of
    // their own: they have to get through the extreme coordinates without harm.
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, {30, 20});
    EXPECT_EQ(pDoc->m_iSelIndex, 0);
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, {200, 150});
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    QApplication::processEvents();

    // Nothing was edited, so the flag is set by hand to give the save a reason to write.
    pDoc->SetModifiedFlag();
    // The instruction window was just opened and may have become the active one. Activating the
    // frame makes the save command reach this page.
    m_window->ActivatePageFrame(pDoc);
    m_window->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_FALSE(pDoc->IsModified());
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), stored);
}
