// A user moving between projects, pages and panels in the main window on the offscreen platform:
// a second project of another screen size keeps its pages byte for byte, the save question
// before it reads whole, the property panel shown is always that of the item its edits reach,
// the navigation bar keeps listing the project's pages while their frames close and open,
// every page command given after a save that changes the page makes closing its frame ask,
// a page of another project opened beside the open one keeps to its own file, one file is one
// page frame however its path is typed, a path through a link and ".." is the file the system
// opens, and the project download sends the pages whose frames are closed too. Pages read again
// or imported never give a picture flash pages another picture has, every page of the list is
// the project's from its opening, a page imported alone or in a batch shows one page range, and
// a read scaled to the project's panel leaves a button's pressed picture off the page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemRectangle.h"
#include "link/LinkType.h"
#include "panels/PagePropertySetDlg.h"
#include "panels/PropertyBitmapSetDlg.h"
#include "panels/PropertyBmpSetDlg.h"
#include "panels/PropertyCamsSetDlg.h"
#include "panels/PropertyItemSetDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "project/PageManageModel.h"
#include "tests/document/PageList.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/AppReset.h"
#include "tests/support/TempDir.h"
#include "tests/ui/StartupScope.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/AllPageList.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/QtItemMenuHost.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelView.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MovingBetweenProjects : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        theApp.LoadStartupSettings();
        m_window = new CMainWindow();
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window;
        m_window->resize(1280, 820);
        m_window->show();
    }

    // A project folder whose pages were made for cx x cy, each with a rectangle; the project
    // file lists them in order.
    fs::path MakeProject(const std::string& name, int cx, int cy,
                         const std::vector<std::string>& pages) {
        const fs::path folder = m_dir.path() / name;
        fs::create_directories(folder);
        PageList list;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
            CZarnDoc page;
            page.m_strDeviceName = cx > 400 ? "LCD-70" : "LCD-35";
            page.m_nColorNum = 65536;
            page.m_nWidth = cx;
            page.m_nHeight = cy;
            page.m_dPhyWidth = cx / 10.0;
            page.m_dPhyHeight = cy / 10.0;
            page.m_rcPage = CRect(0, 0, cx - 1, cy - 1);
            page.m_nPageIndex = i;
            page.GetCurrentList().Add(std::make_unique<CItemRectangle>(10 + i, 10, cx / 4, cy / 4,
                                                                       0x00FF00, 0xFFFFFF, 1));
            EXPECT_TRUE(page.OnSaveDocument(Path(folder / pages[i])));
            list.arr.Add(new CDocObj(CString(pages[i].c_str()), i, 1));
        }
        const fs::path file = folder / (name + ".vproj");
        std::ofstream(file).close();
        EXPECT_TRUE(project::WriteProjectFile(Path(file), list.arr));
        return file;
    }

    // The open-project command as the user gives it: the question whether to close the open
    // project is answered Yes, the file chosen in the dialog.
    void OpenProjectByCommand(const fs::path& file) {
        if (m_window->m_bProjOpen)
            m_prompt.Answer(IDYES);
        m_files.Answer(Path(file));
        m_window->ExecuteCommand(ID_OPEN_PROJECT);
        Settle();
    }

    CZarnDoc* Page(const char* pszName) {
        for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
            if (pDoc->GetPageFileName() == pszName)
                return pDoc;
        return nullptr;
    }
    CZarnDoc* PageAt(const fs::path& file) {
        for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
            if (pDoc->GetPathName() == Path(fs::weakly_canonical(file)))
                return pDoc;
        return nullptr;
    }
    // "打开页面" on a file typed or chosen in the dialog.
    CZarnDoc* OpenPageByCommand(const fs::path& file) {
        m_files.Answer(Path(file));
        m_window->ExecuteCommand(ID_OPEN_PAGE);
        Settle();
        return PageAt(file);
    }
    // "下载画面工程到显示屏" with downloads going to a file: the bytes it would have sent, or
    // nothing when it sent none.
    std::vector<char> DownloadProject() {
        theApp.m_iLinkType = LINK_PARALLEL;
        theApp.m_bDownToFile = 1;
        theApp.m_strGenCDir = Path(m_dir.path() / "gen");
        const fs::path image = (paths::DataFolder() + "/LCD/fileProject.bin").ToUtf8();
        fs::remove(image);
        m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
        Settle();
        theApp.m_bDownToFile = 0;
        return Bytes(image);
    }
    CZarnViewWnd* Canvas(CZarnDoc* pDoc) {
        return dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pDoc)->widget());
    }
    CZarnViewWnd* Activate(CZarnDoc* pDoc) {
        m_window->ActivatePageFrame(pDoc);
        Settle();
        return Canvas(pDoc);
    }
    template <class Control = QLineEdit>
    Control* Field(UINT nTemplate, UINT nId) {
        QDockWidget* pDock = m_window->Panels().Bar(nTemplate);
        auto* pView = pDock ? dynamic_cast<CPanelView*>(pDock->widget()) : nullptr;
        return pView ? qobject_cast<Control*>(pView->Control(nId)) : nullptr;
    }
    // A box dragged out with the tool chosen.
    static void Drag(QWidget* w, QPoint a, QPoint b) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(w, (a + b) / 2);
        QTest::mouseMove(w, b);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
    }
    std::vector<std::string> PageRows() {
        std::vector<std::string> rows;
        const QListWidget* pList = m_window->PageBar()->m_listPages;
        for (int i = 0; i < pList->count(); ++i)
            rows.push_back(pList->item(i)->text().toStdString());
        return rows;
    }

    // The item panels shown: exactly the panel of the active page's selected item, none while
    // nothing is selected (the page panel then).
    void ExpectPanelOfSelection() {
        m_window->UpdateCommandStates();
        CZarnDoc* pDoc = m_window->GetActivePage();
        const CItemArray* pList = pDoc ? &pDoc->GetCurrentList() : nullptr;
        const int i = pDoc ? pDoc->m_iSelIndex : -1;
        const CItemBase* pSelected =
            pList && i >= 0 && i < pList->GetSize() ? (*pList)[i] : nullptr;
        const UINT nWanted = pSelected ? PanelForKind(pSelected->m_nItemType) : 0;
        for (UINT nTemplate : PanelCreationOrder())
            EXPECT_EQ(m_window->IsBarVisible(nTemplate), nTemplate == nWanted)
                << "panel " << nTemplate << ", selected kind "
                << (pSelected ? pSelected->m_nItemType : -1);
        if (pDoc != nullptr && pSelected == nullptr)
            EXPECT_TRUE(m_window->IsBarVisible(IDD_PAGE_PROPERTY));
    }

    TempDir m_dir;  // outlives the window, which writes the project file when it goes
    StartupScope m_startup;
    CScriptedPrompt m_prompt;
    CScriptedFileChooser m_files;
    CMainWindow* m_window = nullptr;
};

}  // namespace

TEST_F(MovingBetweenProjects, ASecondProjectOfAnotherSizeKeepsItsPagesByteForByte) {
    const fs::path big = MakeProject("big", 800, 480, {"MAIN.pgs"});
    const fs::path small = MakeProject("small", 320, 240, {"home.pgs", "setup.pgs"});
    const std::vector<char> home = Bytes(small.parent_path() / "home.pgs");
    const std::vector<char> setup = Bytes(small.parent_path() / "setup.pgs");

    OpenProjectByCommand(big);
    ASSERT_NE(Page("MAIN.pgs"), nullptr);
    EXPECT_EQ(m_window->m_nLcdWidth, 800);
    OpenProjectByCommand(small);
    m_prompt.m_asked.clear();
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);

    // The new project's first page sets the panel again; its pages keep their own size.
    EXPECT_EQ(m_window->m_nLcdWidth, 320);
    EXPECT_EQ(m_window->m_nLcdHeight, 240);
    EXPECT_EQ(theApp.m_iScreenWidth, 320);
    int nMouseX = 150;
    for (const char* pszName : {"home.pgs", "setup.pgs"}) {
        SCOPED_TRACE(pszName);
        CZarnDoc* pDoc = Page(pszName);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(pDoc->m_nWidth, 320);
        EXPECT_EQ(pDoc->m_nHeight, 240);
        EXPECT_EQ(pDoc->GetCurrentList()[0]->m_ptBottomRight, CPoint(80, 60));
        // An edit undone leaves the page marked, so Ctrl+S writes it without a change: what
        // was read, over a file emptied meanwhile so that the bytes compared are those written.
        std::ofstream(small.parent_path() / pszName, std::ios::trunc).close();
        CZarnViewWnd* pCanvas = Activate(pDoc);
        QTest::mouseMove(pCanvas->viewport(), {nMouseX++, 120});
        pDoc->SetModifiedFlag();
        m_window->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(Bytes(small.parent_path() / "home.pgs"), home);
    EXPECT_EQ(Bytes(small.parent_path() / "setup.pgs"), setup);

    // Back to the big project: its page is as big as before.
    OpenProjectByCommand(big);
    ASSERT_NE(Page("MAIN.pgs"), nullptr);
    EXPECT_EQ(Page("MAIN.pgs")->m_nWidth, 800);
    EXPECT_EQ(m_window->m_nLcdWidth, 800);
}

TEST_F(MovingBetweenProjects, TheSaveQuestionBeforeAnotherProjectReadsWhole) {
    const fs::path first = MakeProject("first", 320, 240, {"MAIN.pgs"});
    const fs::path second = MakeProject("second", 320, 240, {"other.pgs"});
    OpenProjectByCommand(first);
    ASSERT_NE(Page("MAIN.pgs"), nullptr);
    Page("MAIN.pgs")->SetModifiedFlag();

    m_prompt.m_asked.clear();
    m_prompt.Answer(IDYES);  // close the open project
    m_prompt.Answer(IDNO);   // do not save MAIN.pgs
    m_files.Answer(Path(second));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    Settle();
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[1].text, "是否保存对 MAIN.pgs 的更改？");
    EXPECT_NE(Page("other.pgs"), nullptr);
}

TEST_F(MovingBetweenProjects, ThePanelShownIsThatOfTheItemItsEditsReach) {
    const fs::path project = MakeProject("demo", 320, 240, {"MAIN.pgs"});
    const std::string picture = m_dir.file("sun.bmp");
    ASSERT_TRUE(WriteFileBytes(picture, Bmp24(30, 20, [](int x, int y) {
                                            return static_cast<DWORD>(x * 8 | y << 12);
                                        }).Bytes()));
    OpenProjectByCommand(project);
    CZarnDoc* pDoc = Page("MAIN.pgs");
    ASSERT_NE(pDoc, nullptr);
    CZarnViewWnd* pCanvas = Activate(pDoc);
    QWidget* vp = pCanvas->viewport();
    ExpectPanelOfSelection();

    // A camera window placed and selected: its panel.
    m_window->ExecuteCommand(ID_TOOL_CAMERA);
    Drag(vp, {200, 150}, {260, 200});
    Settle();
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {205, 155});
    Settle();
    ASSERT_EQ(pDoc->m_iSelKind, kind::Camera);
    EXPECT_TRUE(m_window->IsBarVisible(CPropertyCamsSetDlg::IDD));
    ExpectPanelOfSelection();

    // A bitmap placed while the camera is selected: the panel is the bitmap's, and what is
    // typed there moves the bitmap.
    m_window->ExecuteCommand(ID_TOOL_BITMAP);
    m_files.Answer(CString(picture.c_str()));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {40, 150});
    Settle();
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 3);
    // Dropped on empty canvas, the new bitmap goes under the other items, selected.
    ASSERT_EQ(pDoc->m_iSelIndex, 0);
    CItemBase* pBitmap = pDoc->GetCurrentList()[0];
    ASSERT_EQ(pBitmap->m_nItemType, kind::Bitmap);
    ExpectPanelOfSelection();
    QLineEdit* pLeft = Field(CPropertyBitmapSetDlg::IDD, CPropertyBitmapSetDlg::IDC_LEFT);
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, "70");
    EXPECT_EQ(pBitmap->m_ptTopLeft.x, 70);

    // Undo takes the bitmap away: no panel keeps showing it.
    m_window->ExecuteCommand(ID_EDIT_UNDO);
    Settle();
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    ExpectPanelOfSelection();

    // The camera selected again and deleted: its panel goes with it.
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {205, 155});
    Settle();
    ASSERT_EQ(pDoc->m_iSelKind, kind::Camera);
    ExpectPanelOfSelection();
    pCanvas->setFocus();
    QTest::keyClick(pCanvas, Qt::Key_Delete);
    Settle();
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 1);
    ExpectPanelOfSelection();

    // A camera selected when another project opens: the old project's panel does not stay.
    m_window->ExecuteCommand(ID_TOOL_CAMERA);
    Drag(vp, {200, 150}, {260, 200});
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, {205, 155});
    Settle();
    ASSERT_TRUE(m_window->IsBarVisible(CPropertyCamsSetDlg::IDD));
    m_prompt.Answer(IDYES);  // close the open project
    m_prompt.Answer(IDNO);   // do not save its page
    m_files.Answer(Path(MakeProject("other", 320, 240, {"next.pgs"})));
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    Settle();
    ASSERT_NE(Page("next.pgs"), nullptr);
    EXPECT_FALSE(m_window->IsBarVisible(CPropertyCamsSetDlg::IDD));
    ExpectPanelOfSelection();
}

TEST_F(MovingBetweenProjects, TheNavigationBarKeepsListingThePagesWhoseFramesClose) {
    const fs::path project = MakeProject("demo", 320, 240, {"MAIN.pgs", "setup.pgs", "alarm.pgs"});
    OpenProjectByCommand(project);
    const std::vector<std::string> all{"MAIN.pgs", "setup.pgs", "alarm.pgs"};
    ASSERT_EQ(PageRows(), all);

    // The user closes a page frame, then another: the rows stay.
    CZarnDoc* pAlarm = Page("alarm.pgs");
    ASSERT_NE(pAlarm, nullptr);
    m_window->FrameOf(pAlarm)->close();
    Settle();
    EXPECT_EQ(Page("alarm.pgs"), nullptr);
    EXPECT_EQ(PageRows(), all);
    m_window->FrameOf(Page("MAIN.pgs"))->close();
    Settle();
    EXPECT_EQ(PageRows(), all);

    // A click on a closed page's row opens it again; the list is still the project's.
    QListWidget* pList = m_window->PageBar()->m_listPages;
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->item(2)).center());
    Settle();
    ASSERT_NE(Page("alarm.pgs"), nullptr);
    EXPECT_EQ(m_window->GetActivePage(), Page("alarm.pgs"));
    EXPECT_EQ(PageRows(), all);
}

namespace {

// Pages read again after their frames closed, and pages made after a project was opened.
class ReadAgain : public MovingBetweenProjects {
protected:
    void SetUp() override {
        MovingBetweenProjects::SetUp();
        QApplication::setActiveWindow(m_window);
    }
    // "新建页面" in the open project, the name typed into its window.
    CZarnDoc* NewPageByCommand(const char* pszName) {
        m_window->SetWindowRunner(CMainFrame::Window::NewPage,
                                  [pszName](QWidget*, CMainFrame::NewProjectValues* pValues) {
                                      pValues->strName = pszName;
                                      return IDOK;
                                  });
        m_window->ExecuteCommand(ID_NEW_PAGE);
        Settle();
        return m_window->GetActivePage();
    }
    void CloseEveryFrame() {
        const std::vector<CZarnDoc*> docs = theApp.m_arrOpenDocs;
        for (CZarnDoc* pDoc : docs)
            m_window->FrameOf(pDoc)->close();
        Settle();
        EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    }
    void ClickPageRow(const std::string& name) {
        QListWidget* pList = m_window->PageBar()->m_listPages;
        const std::vector<std::string> rows = PageRows();
        const auto it = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(it, rows.end()) << name;
        QTest::mouseClick(
            pList->viewport(), Qt::LeftButton, {},
            pList->visualItemRect(pList->item(static_cast<int>(it - rows.begin()))).center());
        Settle();
    }
    void OpenRecent(const fs::path& file) {
        const CString strPath = Path(fs::weakly_canonical(file));
        for (int i = 0; i < theApp.m_recentFileList.GetSize(); ++i) {
            if (theApp.m_recentFileList[i] == strPath) {
                m_window->ExecuteCommand(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
                Settle();
                return;
            }
        }
        ADD_FAILURE() << file << " is not in the recent-file list";
    }
    // The program ends and starts again with strArg on its command line (none when empty): a
    // fresh application, the recent-file list and the files kept.
    void Restart(const CString& strArg = CString()) {
        delete m_window;
        m_window = nullptr;
        ResetApplication();
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.m_strStartupArg = strArg;
        ASSERT_TRUE(theApp.InitInstance());
        m_window = dynamic_cast<CMainWindow*>(theApp.GetMainFrame());
        ASSERT_NE(m_window, nullptr);
        QApplication::setActiveWindow(m_window);
        Settle();
    }
    // A bitmap of the picture placed at pt; unless pasteAt is (-1, -1), selected, copied with
    // Ctrl+C and pasted with Ctrl+V at pasteAt; the page saved.
    void PlaceCopyPasteAndSave(CZarnDoc* pDoc, const char* pszPicture, QPoint pt, CPoint pasteAt) {
        CZarnViewWnd* pCanvas = Activate(pDoc);
        const int nBefore = pDoc->GetCurrentList().GetSize();
        m_window->ExecuteCommand(ID_TOOL_BITMAP);
        m_files.Answer(CString::FromUtf8(m_dir.file(pszPicture)));
        QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        Settle();
        m_window->ExecuteCommand(ID_TOOL_SELECT);
        QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt + QPoint(5, 5));
        Settle();
        pCanvas->setFocus();
        if (pasteAt != CPoint(-1, -1)) {
            QTest::keyClick(pCanvas, Qt::Key_C, Qt::ControlModifier);
            pCanvas->m_ptLastMouse = pasteAt;
            QTest::keyClick(pCanvas, Qt::Key_V, Qt::ControlModifier);
        }
        Settle();
        EXPECT_EQ(pDoc->GetCurrentList().GetSize(), nBefore + (pasteAt != CPoint(-1, -1) ? 2 : 1));
        m_window->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
        EXPECT_FALSE(pDoc->IsModified());
    }
    // The colour the page's canvas shows in the middle of its bitmap (or item of nKind) that
    // owns its picture, or of its one that shares one (bCopy).
    QRgb Shown(CZarnDoc* pDoc, bool bCopy, int nKind = kind::Bitmap) {
        CZarnViewWnd* pCanvas = Activate(pDoc);
        const CItemBase* pBitmap = nullptr;
        for (CItemBase* pItem : pDoc->GetCurrentList()) {
            pItem->m_bSelected = 0;
            if (pItem->m_nItemType == nKind && (pItem->iRefBmpIndex >= 0x2FFF) == bCopy)
                pBitmap = pItem;
        }
        if (pBitmap == nullptr) {
            ADD_FAILURE() << "no such item of kind " << nKind;
            return 0;
        }
        pCanvas->PaintWindow();
        const CRect rc = pBitmap->m_rcDraw;
        return pCanvas->GetWindowImage().pixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // Two pictures of one colour each.
    void MakePictures() {
        for (auto [name, colour] : {std::pair{"sun.bmp", 0x2080C0u}, {"moon.bmp", 0xC02040u}})
            EXPECT_TRUE(WriteFileBytes(
                m_dir.file(name), Bmp24(30, 20, [c = colour](int, int) { return c; }).Bytes()));
    }
    // The tool's item of the picture placed on the page at pt, then selected with a click.
    void PlacePicture(CZarnDoc* pDoc, UINT nTool, const char* pszPicture, QPoint pt) {
        CZarnViewWnd* pCanvas = Activate(pDoc);
        m_window->ExecuteCommand(nTool);
        m_files.Answer(CString::FromUtf8(m_dir.file(pszPicture)));
        QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        Settle();
        SelectAt(pDoc, pt + QPoint(5, 5));
    }
    void SelectAt(CZarnDoc* pDoc, QPoint pt) {
        CZarnViewWnd* pCanvas = Activate(pDoc);
        m_window->ExecuteCommand(ID_TOOL_SELECT);
        QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        Settle();
    }
    // A key pressed on the page's canvas.
    void Press(CZarnDoc* pDoc, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        CZarnViewWnd* pCanvas = Activate(pDoc);
        pCanvas->setFocus();
        QTest::keyClick(pCanvas, key, modifiers);
        Settle();
    }
    // The page changed with keys and back: its item at (45, 155) moved right and left again.
    void MoveThereAndBack(const char* pszName) {
        SelectAt(Page(pszName), {45, 155});
        Press(Page(pszName), Qt::Key_Right);
        Press(Page(pszName), Qt::Key_Left);
        EXPECT_TRUE(Page(pszName)->IsModified()) << pszName;
    }
    // The page's frame closed, with the answer given to its save question when it asks one.
    void CloseFrame(const char* pszName, int nAnswer = IDNO) {
        ASSERT_NE(Page(pszName), nullptr) << pszName;
        if (Page(pszName)->IsModified())
            m_prompt.Answer(nAnswer);
        m_window->FrameOf(Page(pszName))->close();
        Settle();
        ASSERT_EQ(Page(pszName), nullptr) << pszName;
    }
    // A picture of the tool's kind (sun) copied from a.pgs and pasted onto q.pgs, which has a
    // picture of its own (moon); both pages saved in a run where a picture placed first on a.pgs
    // and deleted moved the pool indices, so that in the next run the copy's stored index is the
    // pool index of q.pgs's own picture. After "打开工程" the project download sends the same
    // bytes whichever frames were closed and opened again, by the download or the navigation
    // bar, and the copy shows its source's picture after each reopen, also while its source's
    // page is closed; and so after "保存工程" and another restart.
    void CheckCopyOnAnotherPage(UINT nTool, int nKind) {
        MakePictures();
        const fs::path project = MakeProject("demo", 320, 240, {"a.pgs", "q.pgs"});
        OpenProjectByCommand(project);
        PlacePicture(Page("a.pgs"), nTool, "moon.bmp", {200, 150});
        Press(Page("a.pgs"), Qt::Key_Delete);
        PlacePicture(Page("a.pgs"), nTool, "sun.bmp", {40, 150});
        Press(Page("a.pgs"), Qt::Key_C, Qt::ControlModifier);
        QTest::mouseMove(Activate(Page("q.pgs"))->viewport(), {150, 60});
        Press(Page("q.pgs"), Qt::Key_V, Qt::ControlModifier);
        PlacePicture(Page("q.pgs"), nTool, "moon.bmp", {40, 150});
        for (const char* pszName : {"a.pgs", "q.pgs"}) {
            Activate(Page(pszName));
            m_window->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
            EXPECT_FALSE(Page(pszName)->IsModified());
        }
        const QRgb sun = Shown(Page("a.pgs"), false, nKind);
        const QRgb moon = Shown(Page("q.pgs"), false, nKind);
        ASSERT_NE(sun, moon);
        ASSERT_EQ(Shown(Page("q.pgs"), true, nKind), sun);

        Restart();
        OpenProjectByCommand(project);
        ASSERT_NE(Page("q.pgs"), nullptr);
        const CItemBase* pCopy = nullptr;
        const CItemBase* pOwn = nullptr;
        for (const CItemBase* pItem : Page("q.pgs")->GetCurrentList()) {
            if (pItem->m_nItemType != nKind)
                continue;
            if (pItem->iRefBmpIndex >= 0x2FFF)
                pCopy = pItem;
            else
                pOwn = pItem;
        }
        ASSERT_TRUE(pCopy && pOwn);
        ASSERT_EQ(pCopy->m_iSharedKey, pOwn->m_iBmpIndex);  // the index it was stored with
        // The pages store what they were read with: nothing to save.
        EXPECT_FALSE(Page("a.pgs")->IsModified());
        EXPECT_FALSE(Page("q.pgs")->IsModified());
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        const std::vector<char> all = DownloadProject();
        ASSERT_FALSE(all.empty());

        // The copy's page closed (not saved: its file keeps the index of the earlier run), then
        // read by the download.
        CloseFrame("q.pgs", IDNO);
        EXPECT_EQ(DownloadProject(), all);
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        // The source's page changed and closed with Yes, so saved: the copy still shows its
        // picture; the download reads the page, and so does the navigation bar after another
        // close. The two files were saved in different runs now.
        MoveThereAndBack("a.pgs");
        CloseFrame("a.pgs", IDYES);
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        EXPECT_EQ(DownloadProject(), all);
        CloseFrame("a.pgs", IDNO);
        ClickPageRow("a.pgs");
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        EXPECT_EQ(DownloadProject(), all);
        // Both closed, the copy's page opened alone.
        CloseFrame("a.pgs", IDNO);
        CloseFrame("q.pgs", IDNO);
        ClickPageRow("q.pgs");
        ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        EXPECT_EQ(Shown(Page("q.pgs"), false, nKind), moon);
        EXPECT_EQ(DownloadProject(), all);

        // Both pages changed with keys and back, "保存工程", and another restart.
        MoveThereAndBack("a.pgs");
        MoveThereAndBack("q.pgs");
        m_window->ExecuteCommand(ID_SAVE_PROJECT);
        EXPECT_FALSE(Page("a.pgs")->IsModified());
        EXPECT_FALSE(Page("q.pgs")->IsModified());
        Restart();
        OpenProjectByCommand(project);
        EXPECT_EQ(Shown(Page("q.pgs"), true, nKind), sun);
        EXPECT_EQ(DownloadProject(), all);
    }
    // The pictures of the open pages' items in the display's flash: *pCount of them, and the
    // first two that share a flash page, named by page and item ("" when none do).
    static std::string SharedFlashPages(size_t* pCount) {
        struct Run {
            long long first, end;
            std::string name;
        };
        std::vector<Run> runs;
        const CObArray& pool = theApp.m_bmpObjArray;
        for (CZarnDoc* pDoc : theApp.m_arrOpenDocs) {
            for (CItemBase* pItem : pDoc->GetCurrentList()) {
                const int i = pItem->m_iBmpIndex;
                auto* pObj =
                    i >= 0 && i < pool.GetSize() ? dynamic_cast<CBaseObj*>(pool[i]) : nullptr;
                if (pObj == nullptr || pObj->GetOwnerItem() != pItem)
                    continue;
                const long long first = pObj->m_iBlock * 256LL + pObj->m_iPage;
                runs.push_back({first, first + pObj->GetPageCount(),
                                std::string(pDoc->GetPageFileName().GetString()) + " " +
                                    pItem->m_strName.GetString()});
            }
        }
        *pCount = runs.size();
        for (size_t a = 0; a < runs.size(); ++a)
            for (size_t b = a + 1; b < runs.size(); ++b)
                if (runs[a].first < runs[b].end && runs[b].first < runs[a].end)
                    return runs[a].name + " and " + runs[b].name;
        return "";
    }
    // "下载画面工程到显示屏" writes the project's image, and says only that.
    void ExpectDownloadAccepted() {
        m_prompt.m_asked.clear();
        EXPECT_FALSE(DownloadProject().empty());
        std::string said;
        for (const CScriptedPrompt::Asked& asked : m_prompt.m_asked)
            said += asked.text + "\n";
        ASSERT_EQ(m_prompt.m_asked.size(), 1u) << said;
        EXPECT_EQ(said.rfind("下载数据已保存到文件：", 0), 0u) << said;
    }
    // The page range a page file holds, as a reader of the project's folder finds it.
    CRect StoredPageRange(const fs::path& file) {
        CZarnDoc page;
        EXPECT_TRUE(page.OnOpenDocument(Path(file))) << file;
        return page.m_rcPage;
    }
};

}  // namespace

// main.pgs is page 0 of its project; two pages made with "新建页面" follow it, so a new page
// would now start at 2. Every frame closed, main.pgs opened again from the navigation bar, the
// recent-file list or "打开页面" is page 0 again: the project download sends what it sent with
// every frame open, and closing the page and "保存工程" keep main.pgs@0 in the project file.
TEST_F(ReadAgain, AReopenedPageTakesItsEntrysNumber) {
    const fs::path project = MakeProject("demo", 320, 240, {"main.pgs"});
    const fs::path main = project.parent_path() / "main.pgs";
    OpenProjectByCommand(project);
    ASSERT_NE(NewPageByCommand("p2"), nullptr);
    ASSERT_NE(NewPageByCommand("p3"), nullptr);
    ASSERT_EQ(Page("p3.pgs")->m_nPageNo, 2);
    const std::vector<char> all = DownloadProject();
    ASSERT_FALSE(all.empty());

    const struct {
        const char* name;
        std::function<void()> reopen;
    } gestures[] = {
        {"the navigation bar", [&] { ClickPageRow("main.pgs"); }},
        {"the recent-file list", [&] { OpenRecent(main); }},
        {"打开页面", [&] { OpenPageByCommand(main); }},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        CloseEveryFrame();
        gesture.reopen();
        ASSERT_NE(Page("main.pgs"), nullptr);
        EXPECT_EQ(Page("main.pgs")->m_nPageNo, 0);
        EXPECT_EQ(DownloadProject(), all);

        m_window->FrameOf(Page("main.pgs"))->close();
        Settle();
        m_window->ExecuteCommand(ID_SAVE_PROJECT);
        PageList list;
        ASSERT_TRUE(project::ReadProjectFile(Path(project), list.arr));
        ASSERT_EQ(list.arr.GetSize(), 3);
        const auto* pEntry = dynamic_cast<const CDocObj*>(list.arr[0]);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_strFileName, "main.pgs");
        EXPECT_EQ(pEntry->m_nPageNo, 0);
    }
}

// A bitmap copied and pasted beside itself on setup.pgs, saved; then a bitmap of another
// picture on main.pgs. The copy shows its source's picture when its page is opened alone
// again, the project download with that page's frame closed sends what it sends after
// "打开工程", and after a restart, with main.pgs opened first, no copy shows main's picture.
TEST_F(ReadAgain, APastedCopyKeepsItsPicture) {
    MakePictures();
    const fs::path project = MakeProject("demo", 320, 240, {"main.pgs", "setup.pgs"});
    const fs::path folder = project.parent_path();
    OpenProjectByCommand(project);
    PlaceCopyPasteAndSave(Page("setup.pgs"), "sun.bmp", {40, 150}, CPoint(200, 150));
    PlaceCopyPasteAndSave(Page("main.pgs"), "moon.bmp", {100, 100}, CPoint(-1, -1));
    const QRgb sun = Shown(Page("setup.pgs"), false);
    const QRgb moon = Shown(Page("main.pgs"), false);
    ASSERT_NE(sun, moon);
    ASSERT_EQ(Shown(Page("setup.pgs"), true), sun);

    // Opened alone again.
    m_window->FrameOf(Page("setup.pgs"))->close();
    Settle();
    ClickPageRow("setup.pgs");
    ASSERT_NE(Page("setup.pgs"), nullptr);
    EXPECT_FALSE(Page("setup.pgs")->IsModified());
    EXPECT_EQ(Shown(Page("setup.pgs"), true), sun);

    // Loaded by the download, and after "打开工程".
    m_window->FrameOf(Page("setup.pgs"))->close();
    Settle();
    const std::vector<char> closed = DownloadProject();
    ASSERT_FALSE(closed.empty());
    OpenProjectByCommand(project);
    ASSERT_NE(Page("setup.pgs"), nullptr);
    EXPECT_EQ(DownloadProject(), closed);

    // A restart: main.pgs is read first, its picture takes the pool index that setup.pgs's
    // bitmap was stored with.
    // Reading the project changed none of its pages: closing it asks nothing.
    m_prompt.m_asked.clear();
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    Settle();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    Restart();
    ASSERT_NE(OpenPageByCommand(folder / "main.pgs"), nullptr);
    ASSERT_NE(OpenPageByCommand(folder / "setup.pgs"), nullptr);
    EXPECT_EQ(Shown(PageAt(folder / "main.pgs"), false), moon);
    EXPECT_EQ(Shown(PageAt(folder / "setup.pgs"), false), sun);
    EXPECT_EQ(Shown(PageAt(folder / "setup.pgs"), true), sun);
}

TEST_F(ReadAgain, ABitmapPastedOntoAnotherPageShowsAndSendsItsSourceWhicheverFramesAreOpen) {
    CheckCopyOnAnotherPage(ID_TOOL_BITMAP, kind::Bitmap);
}

TEST_F(ReadAgain, AButtonPastedOntoAnotherPageShowsAndSendsItsSourceWhicheverFramesAreOpen) {
    CheckCopyOnAnotherPage(ID_TOOL_BUTTON, kind::Button);
}

// A page made with "新建页面" carries the device name of the project it was made in: after
// another project was opened, and after a project given on the command line.
TEST_F(ReadAgain, ANewPageCarriesTheProjectsDeviceName) {
    const fs::path big = MakeProject("big", 800, 480, {"MAIN.pgs"});
    const fs::path small = MakeProject("small", 320, 240, {"home.pgs"});
    for (const auto& [project, device] : {std::pair{big, "LCD-70"}, {small, "LCD-35"}}) {
        SCOPED_TRACE(device);
        OpenProjectByCommand(project);
        CZarnDoc* pNew = NewPageByCommand("extra");
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->m_strDeviceName, device);
    }
    Restart(Path(big));
    ASSERT_NE(Page("MAIN.pgs"), nullptr);
    CZarnDoc* pNew = NewPageByCommand("more");
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_strDeviceName, "LCD-70");
}

// A picture placed on main.pgs; then setup.pgs, which holds no picture, read again (from the
// navigation bar, with "打开页面", or by the project download with its frame closed); then
// another picture placed: each takes flash pages of its own, and the download is accepted.
TEST_F(ReadAgain, APageReadNeverGivesAPlacedPicturesFlashPagesAgain) {
    MakePictures();
    const fs::path project = MakeProject("demo", 320, 240, {"main.pgs", "setup.pgs"});
    OpenProjectByCommand(project);
    const struct {
        const char* name;
        std::function<void()> read;
    } gestures[] = {
        {"the navigation bar", [&] { ClickPageRow("setup.pgs"); }},
        {"打开页面", [&] { OpenPageByCommand(project.parent_path() / "setup.pgs"); }},
        {"the download", [&] { ExpectDownloadAccepted(); }},
    };
    int x = 10;
    PlaceCopyPasteAndSave(Page("main.pgs"), "sun.bmp", {x, 150}, CPoint(-1, -1));
    size_t nPictures = 1;
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        CloseFrame("setup.pgs");
        gesture.read();
        ASSERT_NE(Page("setup.pgs"), nullptr);
        x += 50;
        PlaceCopyPasteAndSave(Page("main.pgs"), "moon.bmp", {x, 150}, CPoint(-1, -1));
        size_t nCount = 0;
        EXPECT_EQ(SharedFlashPages(&nCount), "");
        EXPECT_EQ(nCount, ++nPictures);
        ExpectDownloadAccepted();
    }
}

// Three pages, each made in a project of its own with a picture at the start of the flash, taken
// into a project whose page has a picture with "批量导入页面": every picture gets flash pages
// of its own and the project download is accepted.
TEST_F(ReadAgain, ABatchImportGivesEveryPictureFlashPagesOfItsOwn) {
    MakePictures();
    std::vector<CString> files;
    for (const char* pszName : {"alarm", "setup", "trend"}) {
        const std::string page = std::string(pszName) + ".pgs";
        const fs::path other = MakeProject(pszName, 320, 240, {page});
        OpenProjectByCommand(other);
        PlaceCopyPasteAndSave(Page(page.c_str()), "moon.bmp", {100, 150}, CPoint(-1, -1));
        files.push_back(Path(other.parent_path() / page));
    }
    OpenProjectByCommand(MakeProject("demo", 320, 240, {"main.pgs"}));
    PlaceCopyPasteAndSave(Page("main.pgs"), "sun.bmp", {10, 150}, CPoint(-1, -1));

    m_files.AnswerMany(files);
    m_window->ExecuteCommand(ID_BATCH_IMPORT_PAGES);
    Settle();
    ASSERT_EQ(PageRows(),
              (std::vector<std::string>{"main.pgs", "alarm.pgs", "setup.pgs", "trend.pgs"}));
    size_t nCount = 0;
    EXPECT_EQ(SharedFlashPages(&nCount), "");
    EXPECT_EQ(nCount, 4u);
    ExpectDownloadAccepted();
}

// Right after "打开工程" every page of the list is the project's: on each page's frame, the one
// on top first, "导入页面" is off and "删除页面" on.
TEST_F(ReadAgain, EveryPageOfTheListIsTheProjectsRightAfterTheProjectOpens) {
    OpenProjectByCommand(MakeProject("demo", 320, 240, {"imp1.pgs", "imp2.pgs", "imp3.pgs"}));
    ASSERT_EQ(m_window->GetActivePage(), Page("imp3.pgs"));
    for (const char* pszName : {"imp3.pgs", "imp1.pgs", "imp2.pgs"}) {
        SCOPED_TRACE(pszName);
        Activate(Page(pszName));
        ASSERT_EQ(m_window->GetActivePage(), Page(pszName));
        m_window->UpdateCommandStates();
        EXPECT_FALSE(m_window->Commands().Action(ID_IMPORT_PAGE)->isEnabled());
        EXPECT_TRUE(m_window->Commands().Action(ID_DELETE_PAGE)->isEnabled());
    }
}

// An 800x480 page taken into a 320x240 project alone ("打开页面", then "导入页面") and the same
// page taken in by "批量导入页面" are written with the same page range: the project's panel.
TEST_F(ReadAgain, APageImportedAloneOrInABatchKeepsTheSamePageRange) {
    const fs::path big = MakeProject("big", 800, 480, {"alone.pgs", "batch.pgs"});
    const fs::path project = MakeProject("demo", 320, 240, {"main.pgs"});
    OpenProjectByCommand(project);

    ASSERT_NE(OpenPageByCommand(big.parent_path() / "alone.pgs"), nullptr);
    m_window->ExecuteCommand(ID_IMPORT_PAGE);
    Settle();
    m_files.AnswerMany({Path(big.parent_path() / "batch.pgs")});
    m_window->ExecuteCommand(ID_BATCH_IMPORT_PAGES);
    Settle();
    ASSERT_EQ(PageRows(), (std::vector<std::string>{"main.pgs", "alone.pgs", "batch.pgs"}));
    EXPECT_TRUE(m_prompt.m_asked.empty());

    const CRect alone = StoredPageRange(project.parent_path() / "alone.pgs");
    EXPECT_EQ(alone, CRect(0, 0, 319, 239));
    EXPECT_EQ(StoredPageRange(project.parent_path() / "batch.pgs"), alone);
}

// A button with its pressed picture made on an 800x480 page, read into a 320x240 project with
// "按比例导入页面" and imported: the button moves with the page, its pressed picture stays off
// the page at (2000, 2000), and the generated C lists one button on that page.
TEST_F(ReadAgain, AScaledReadLeavesAButtonsPressedPictureOffThePage) {
    MakePictures();
    const fs::path big = MakeProject("big", 800, 480, {"panel.pgs"});
    const fs::path project = MakeProject("demo", 320, 240, {"main.pgs"});
    OpenProjectByCommand(big);
    CZarnDoc* pDoc = Page("panel.pgs");
    CZarnViewWnd* pCanvas = Activate(pDoc);
    m_window->ExecuteCommand(ID_TOOL_BUTTON);
    m_files.Answer(CString::FromUtf8(m_dir.file("sun.bmp")));
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, {400, 300});
    Settle();
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, {405, 305});
    Settle();
    auto* pChoose =
        Field<QPushButton>(PropertyBmpSetDlg::IDD, PropertyBmpSetDlg::IDC_CHOOSE_PRESSED);
    ASSERT_NE(pChoose, nullptr);
    m_files.Answer(CString::FromUtf8(m_dir.file("moon.bmp")));
    QTest::mouseClick(pChoose, Qt::LeftButton);
    Settle();
    const auto buttons = [](CZarnDoc* pPage) {
        std::vector<CPoint> corners;
        for (const CItemBase* pItem : pPage->GetCurrentList())
            if (pItem->m_nItemType == kind::Button)
                corners.push_back(pItem->m_ptTopLeft);
        return corners;
    };
    ASSERT_EQ(buttons(pDoc), (std::vector<CPoint>{{400, 300}, {2000, 2000}}));
    m_window->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S

    OpenProjectByCommand(project);
    theApp.m_bScaleOnLoad = 1;  // "按比例导入页面" of the display settings
    CZarnDoc* pRead = OpenPageByCommand(big.parent_path() / "panel.pgs");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(buttons(pRead), (std::vector<CPoint>{{160, 120}, {2000, 2000}}));
    m_window->ExecuteCommand(ID_IMPORT_PAGE);
    Settle();
    ASSERT_EQ(PageRows(), (std::vector<std::string>{"main.pgs", "panel.pgs"}));

    theApp.m_strGenCDir = Path(m_dir.path() / "gen");
    m_window->ExecuteCommand(ID_GENERATE_C_SOURCE);
    Settle();
    // The page's event table: the button's function, and no event for its parked partner.
    const std::vector<char> bytes = Bytes(m_dir.path() / "gen" / "UserFunction.c");
    const std::string generated(bytes.begin(), bytes.end());
    EXPECT_NE(generated.find("(void)={{0},\r\n{sun_click,0,},"), std::string::npos) << generated;
    size_t nFunctions = 0;
    for (size_t at = 0; (at = generated.find("_click(void){", at)) != std::string::npos; ++at)
        ++nFunctions;
    EXPECT_EQ(nFunctions, 1u);
}

namespace {

// One row of the table below: what the page needs before the save, the command given after it,
// and whether that command changes the page.
struct CommandAfterSave {
    const char* pszName;
    std::function<void()> prepare;
    std::function<void()> command;
    bool bChanges;
};

// The page under test is main.pgs of a project of its own, with one rectangle, A.
class EditsAfterSave : public MovingBetweenProjects {
protected:
    void SetUp() override {
        MovingBetweenProjects::SetUp();
        QApplication::setActiveWindow(m_window);
        const auto picture = [](DWORD c) {
            return Bmp24(30, 20, [c](int x, int y) { return c ^ static_cast<DWORD>(x | y << 8); })
                .Bytes();
        };
        ASSERT_TRUE(WriteFileBytes(m_dir.file("sun.bmp"), picture(0x2080C0)));
        ASSERT_TRUE(WriteFileBytes(m_dir.file("moon.bmp"), picture(0xC08020)));
        ASSERT_TRUE(WriteFileBytes(m_dir.file("back.bmp"),
                                   Bmp24(320, 240, [](int, int) { return 0x405060u; }).Bytes()));
    }

    void Click(QPoint pt) {
        QTest::mouseClick(m_canvas->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        Settle();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_canvas->setFocus();
        QTest::keyClick(m_canvas, key, modifiers);
        Settle();
    }
    void Select(QPoint pt, int nIndex) {
        m_window->ExecuteCommand(ID_TOOL_SELECT);
        Click(pt);
        ASSERT_EQ(m_pDoc->m_iSelIndex, nIndex);
    }
    void SelectA() { Select({30, 25}, 0); }
    // A second rectangle, B, drawn above A.
    void DrawB() {
        m_window->ExecuteCommand(ID_TOOL_RECT_FILLED);
        Drag(m_canvas->viewport(), {200, 150}, {260, 200});
        m_window->ExecuteCommand(ID_TOOL_SELECT);
        ASSERT_EQ(m_pDoc->GetCurrentList().GetSize(), 2);
    }
    // A bitmap placed on empty canvas, selected and copied with Ctrl+C, which also makes it the
    // target of the item menu's commands.
    void PlaceAndCopyBitmap() {
        m_window->ExecuteCommand(ID_TOOL_BITMAP);
        m_files.Answer(CString::FromUtf8(m_dir.file("sun.bmp")));
        Click({40, 150});
        ASSERT_EQ(m_pDoc->GetCurrentList().GetSize(), 2);
        Select({45, 155}, 0);
        Key(Qt::Key_C, Qt::ControlModifier);
    }
    void ChooseBackground() {
        m_window->ExecuteCommand(ID_TOOL_SELECT);
        m_files.Answer(CString::FromUtf8(m_dir.file("back.bmp")));
        QTest::mouseDClick(m_canvas->viewport(), Qt::LeftButton, Qt::NoModifier, {250, 220});
        Settle();
        ASSERT_EQ(m_pDoc->m_iPageType, 2);
    }
    void Run(UINT nID) { m_window->ExecuteCommand(nID); }

    std::vector<CommandAfterSave> Cases() {
        return {
            {"the pointer passing over the canvas", [] {},
             [this] {
                 QTest::mouseMove(m_canvas->viewport(), {200, 200});
                 QTest::mouseMove(m_canvas->viewport(), {210, 205});
             },
             false},
            {"undo with nothing to undo", [] {}, [this] { Run(ID_EDIT_UNDO); }, false},
            {"redo with nothing to redo", [this] { DrawB(); }, [this] { Run(ID_EDIT_REDO); },
             false},
            {"the bottom item moved to the bottom", [this] { SelectA(); },
             [this] { Run(ID_MOVE_CTRL_DOWN); }, false},
            {"the top item moved to the top", [this] { SelectA(); },
             [this] { Run(ID_MOVE_CTRL_UP); }, false},
            {"undo (Ctrl+Z)", [this] { DrawB(); }, [this] { Run(ID_EDIT_UNDO); }, true},
            {"redo",
             [this] {
                 DrawB();
                 Run(ID_EDIT_UNDO);
             },
             [this] { Run(ID_EDIT_REDO); }, true},
            {"move to the bottom layer",
             [this] {
                 DrawB();
                 Select({230, 175}, 1);
             },
             [this] { Run(ID_MOVE_CTRL_DOWN); }, true},
            {"move to the top layer",
             [this] {
                 DrawB();
                 SelectA();
             },
             [this] { Run(ID_MOVE_CTRL_UP); }, true},
            {"alignment",
             [this] {
                 DrawB();
                 Run(ID_TOOL_MULTI_SELECT);
                 Drag(m_canvas->viewport(), {5, 5}, {300, 230});
             },
             [this] { Run(ID_ALIGN_LEFT_TOP); }, true},
            {"paste from the item menu",
             [this] {
                 SelectA();
                 Key(Qt::Key_C, Qt::ControlModifier);
                 m_canvas->m_ptLastMouse = CPoint(200, 150);
             },
             [] { CQtItemMenuHost::RunChosen(ID_ITEM_PASTE); }, true},
            {"delete", [this] { SelectA(); }, [this] { Run(ID_DELETE_SELECTED); }, true},
            {"import from the item menu",
             [this] {
                 PlaceAndCopyBitmap();
                 m_files.Answer(Path(m_dir.path() / "sun.ctrl"));
                 Run(ID_ITEM_EXPORT);
                 ASSERT_TRUE(fs::exists(m_dir.path() / "sun_zbmp.ctrl"));
                 m_canvas->m_ptLastMouse = CPoint(200, 60);
             },
             [this] {
                 m_files.Answer(Path(m_dir.path() / "sun_zbmp.ctrl"));
                 CQtItemMenuHost::RunChosen(ID_ITEM_IMPORT);
             },
             true},
            {"replace the picture", [this] { PlaceAndCopyBitmap(); },
             [this] {
                 m_files.Answer(CString::FromUtf8(m_dir.file("moon.bmp")));
                 CQtItemMenuHost::RunChosen(ID_ITEM_REPLACE);
             },
             true},
            {"drag", [this] { Run(ID_TOOL_SELECT); },
             [this] {
                 Drag(m_canvas->viewport(), {30, 25}, {80, 70});
             },
             true},
            {"arrow key", [this] { SelectA(); }, [this] { Key(Qt::Key_Right); }, true},
            {"panel edit", [this] { SelectA(); },
             [this] {
                 QLineEdit* pField =
                     Field(CPropertyItemSetDlg::IDD, CPropertyItemSetDlg::IDC_START_X);
                 ASSERT_NE(pField, nullptr);
                 pField->setFocus();
                 pField->selectAll();
                 QTest::keyClicks(pField, "20");
             },
             true},
            {"choose a background picture", [] {}, [this] { ChooseBackground(); }, true},
            {"back to a plain page", [this] { ChooseBackground(); },
             [this] {
                 auto* pType =
                     Field<QComboBox>(IDD_PAGE_PROPERTY, CPagePropertySetDlg::IDC_PAGE_TYPE);
                 ASSERT_NE(pType, nullptr);
                 pType->setCurrentIndex(0);
                 emit pType->activated(0);
                 Settle();
                 ASSERT_EQ(m_pDoc->m_iPageType, 0);
             },
             true},
        };
    }

    CZarnDoc* m_pDoc = nullptr;
    CZarnViewWnd* m_canvas = nullptr;
};

}  // namespace

// Saved with Ctrl+S, then one command: the page is modified exactly when the command changed it;
// closing the frame then asks, and Yes writes the change.
TEST_F(EditsAfterSave, EveryCommandThatChangesThePageMakesClosingAskAndNoOtherDoes) {
    int nProject = 0;
    for (const CommandAfterSave& c : Cases()) {
        SCOPED_TRACE(c.pszName);
        const fs::path project =
            MakeProject("p" + std::to_string(nProject++), 320, 240, {"main.pgs"});
        const fs::path page = project.parent_path() / "main.pgs";
        OpenProjectByCommand(project);
        m_pDoc = Page("main.pgs");
        ASSERT_NE(m_pDoc, nullptr);
        m_canvas = Activate(m_pDoc);
        ASSERT_NE(m_canvas, nullptr);

        c.prepare();
        m_pDoc->SetModifiedFlag();
        m_window->ExecuteCommand(ID_FILE_SAVE);
        ASSERT_FALSE(m_pDoc->IsModified());
        const std::vector<char> saved = Bytes(page);
        m_prompt.m_asked.clear();
        c.command();
        EXPECT_TRUE(m_prompt.m_asked.empty());
        EXPECT_EQ(m_pDoc->IsModified(), c.bChanges);

        if (c.bChanges)
            m_prompt.Answer(IDYES);
        EXPECT_TRUE(m_window->FrameOf(m_pDoc)->close());
        Settle();
        EXPECT_EQ(Page("main.pgs"), nullptr);
        std::vector<std::string> asked;
        for (const auto& question : m_prompt.m_asked)
            asked.push_back(question.text);
        EXPECT_EQ(asked, c.bChanges ? std::vector<std::string>{"main.pgs被修改过，是否保存"}
                                    : std::vector<std::string>{});
        EXPECT_EQ(Bytes(page) != saved, c.bChanges);
    }
}

// With project A open, a page of project B of the same file name as one of A's pages is opened
// by "打开页面" and by the recent-file list, changed and saved by every gesture that saves
// pages: A's page keeps its bytes, B's page is written to its own file, and it never stands in
// for A's page in the page table, the page order, the project dialog's list or a download.
TEST_F(MovingBetweenProjects, AnotherProjectsPageIsNeverSavedOverTheOpenProjectsPage) {
    const fs::path a = MakeProject("A", 320, 240, {"main.pgs", "setup.pgs"});
    // B's main.pgs is the second page there: its rectangle and page index differ from A's.
    const fs::path b = MakeProject("B", 320, 240, {"other.pgs", "main.pgs"});
    const fs::path aMain = a.parent_path() / "main.pgs";
    const fs::path bMain = b.parent_path() / "main.pgs";
    const std::vector<char> aBytes = Bytes(aMain);
    const std::vector<char> bBytes = Bytes(bMain);
    ASSERT_NE(aBytes, bBytes);

    OpenProjectByCommand(a);
    const std::vector<char> aImage = DownloadProject();
    ASSERT_FALSE(aImage.empty());

    CZarnDoc* pForeign = OpenPageByCommand(bMain);
    ASSERT_NE(pForeign, nullptr);
    EXPECT_EQ(pForeign->GetTitle(), "main.pgs");
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    m_prompt.m_asked.clear();

    struct Gesture {
        const char* name;
        std::function<void()> run;
        bool bSaves = true;
    };
    const Gesture gestures[] = {
        {"Ctrl+S",
         [&] {
             Activate(pForeign);
             m_window->ExecuteCommand(ID_FILE_SAVE);
         }},
        {"保存工程", [&] { m_window->ExecuteCommand(ID_SAVE_PROJECT); }},
        // B's page is not part of A's download: the same bytes as without it.
        {"下载画面工程到显示屏", [&] { EXPECT_EQ(DownloadProject(), aImage); }, false},
        {"closing the frame",
         [&] {
             m_prompt.Answer(IDYES);  // "main.pgs被修改过，是否保存"
             m_window->FrameOf(pForeign)->close();
             Settle();
         }},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        ASSERT_NE(pForeign, nullptr);
        // B's file is emptied, so that a save is seen in it.
        std::ofstream(bMain, std::ios::trunc).close();
        pForeign->SetModifiedFlag();
        gesture.run();
        EXPECT_EQ(Bytes(aMain), aBytes);
        if (gesture.bSaves) {
            EXPECT_EQ(Bytes(bMain), bBytes);
        }
        // The page table, the page order and the project dialog's list are A's pages.
        theApp.BuildPageTable();
        EXPECT_EQ(theApp.m_arrPageProps.GetSize(), 2);
        CPageManageModel manage;
        manage.OnInitDialog();
        EXPECT_EQ(std::vector<CString>(manage.m_arrOrder.begin(), manage.m_arrOrder.end()),
                  (std::vector<CString>{"0__. main.pgs", "1__. setup.pgs"}));
        std::ofstream(bMain, std::ios::binary | std::ios::trunc)
            .write(bBytes.data(), static_cast<std::streamsize>(bBytes.size()));
        // The recent-file list opens B's page again for the next gesture.
        if (PageAt(bMain) == nullptr) {
            ASSERT_EQ(theApp.m_recentFileList[0], Path(fs::weakly_canonical(bMain)));
            m_window->ExecuteCommand(ID_FILE_MRU_FILE1);
            Settle();
        }
        pForeign = PageAt(bMain);
    }
    // The download's page order is A's.
    EXPECT_EQ(std::vector<CString>(theApp.m_arrPageOrder.begin(), theApp.m_arrPageOrder.end()),
              (std::vector<CString>{"main.pgs", "setup.pgs"}));

    // The project closes with B's page changed: its save goes to B.
    ASSERT_NE(pForeign, nullptr);
    std::ofstream(bMain, std::ios::trunc).close();
    pForeign->SetModifiedFlag();
    m_prompt.Answer(IDYES);  // "是否保存修改内容？"
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    Settle();
    EXPECT_EQ(Bytes(aMain), aBytes);
    EXPECT_EQ(Bytes(bMain), bBytes);
}

// Typed through another folder and "..", a file is the same file: one page frame, one recent
// entry, and the project's folder is shown as it is. A file given on the command line that
// cannot be opened is named by its full path.
TEST_F(MovingBetweenProjects, OneFileIsOneDocumentHoweverItsPathIsTyped) {
    const fs::path project = MakeProject("big", 320, 240, {"main.pgs"});
    const fs::path folder = fs::canonical(project.parent_path());
    fs::create_directories(m_dir.path() / "elsewhere");
    const fs::path roundabout = m_dir.path() / "elsewhere" / ".." / "big";

    // The project opened by a roundabout path: the title shows its folder.
    OpenProjectByCommand(roundabout / "big.vproj");
    ASSERT_NE(PageAt(folder / "main.pgs"), nullptr);
    EXPECT_EQ(m_window->m_strProjDir, Path(folder));
    EXPECT_TRUE(
        m_window->windowTitle().startsWith(QString::fromStdString("[ " + folder.string() + " ]")))
        << m_window->windowTitle().toStdString();

    // "打开页面" on its page by either path activates its one frame.
    for (const fs::path& typed : {roundabout / "main.pgs", folder / "main.pgs"}) {
        SCOPED_TRACE(typed.string());
        EXPECT_EQ(OpenPageByCommand(typed), PageAt(folder / "main.pgs"));
        EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    }
    int nEntries = 0;
    for (int i = 0; i < theApp.m_recentFileList.GetSize(); ++i) {
        EXPECT_EQ(theApp.m_recentFileList[i].Find(".."), -1)
            << theApp.m_recentFileList[i].GetString();
        if (theApp.m_recentFileList[i].Right(9) == "/main.pgs")
            ++nEntries;
    }
    EXPECT_EQ(nEntries, 1);
    // It is the project's page: the page table has it.
    theApp.BuildPageTable();
    EXPECT_EQ(theApp.m_arrPageProps.GetSize(), 1);

    // A page and a project given on the command line by a relative path that does not open.
    const fs::path cwd = fs::current_path();
    fs::current_path(m_dir.path() / "elsewhere");
    m_prompt.m_asked.clear();
    EXPECT_EQ(theApp.OpenDocumentFile("../missing.pgs"), nullptr);
    EXPECT_FALSE(theApp.OpenStartupProject("../missing.vproj"));
    fs::current_path(cwd);
    const std::string base = fs::canonical(m_dir.path()).string();
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_NE(m_prompt.m_asked[0].text.find(base + "/missing.pgs"), std::string::npos)
        << m_prompt.m_asked[0].text;
    EXPECT_NE(m_prompt.m_asked[1].text.find(base + "/missing.vproj"), std::string::npos)
        << m_prompt.m_asked[1].text;
}

// "A/link/../main.pgs", the link leading to a folder in B, names B's page, as the system reads the
// path: "打开页面" opens B's page, the recent list names it and a save writes it, while A's page,
// which the path names by its letters, stays as it was.
TEST_F(MovingBetweenProjects, APathThroughALinkAndDotDotIsTheFileTheSystemOpens) {
    const fs::path a = MakeProject("A", 320, 240, {"main.pgs"});
    const fs::path b = MakeProject("B", 480, 272, {"main.pgs"});
    const fs::path aMain = a.parent_path() / "main.pgs";
    const fs::path bMain = fs::canonical(b.parent_path()) / "main.pgs";
    fs::create_directories(b.parent_path() / "inner");
    fs::create_directory_symlink(b.parent_path() / "inner", a.parent_path() / "link");
    const std::vector<char> aBytes = Bytes(aMain);
    const std::vector<char> bBytes = Bytes(bMain);

    CZarnDoc* pPage = OpenPageByCommand(a.parent_path() / "link" / ".." / "main.pgs");
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetPathName(), Path(bMain));
    EXPECT_EQ(pPage->m_nWidth, 480);
    EXPECT_EQ(theApp.m_recentFileList[0], Path(bMain));

    std::ofstream(bMain, std::ios::trunc).close();
    pPage->SetModifiedFlag();
    Activate(pPage);
    m_window->ExecuteCommand(ID_FILE_SAVE);
    Settle();
    EXPECT_EQ(Bytes(bMain), bBytes);
    EXPECT_EQ(Bytes(aMain), aBytes);

    // Closed, the page opens again from the recent list.
    m_window->FrameOf(pPage)->close();
    Settle();
    ASSERT_EQ(PageAt(bMain), nullptr);
    m_window->ExecuteCommand(ID_FILE_MRU_FILE1);
    Settle();
    EXPECT_NE(PageAt(bMain), nullptr);
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
}

// "下载画面工程到显示屏" sends every page of the project, its frame open or not: the page
// whose frame the user closed is loaded for the download. A page that cannot be loaded stops
// the download and is named.
TEST_F(MovingBetweenProjects, TheProjectDownloadSendsThePagesWhoseFramesAreClosed) {
    const fs::path project = MakeProject("demo", 320, 240, {"MAIN.pgs", "setup.pgs", "alarm.pgs"});
    OpenProjectByCommand(project);
    const std::vector<char> all = DownloadProject();
    ASSERT_FALSE(all.empty());

    m_window->FrameOf(Page("setup.pgs"))->close();
    Settle();
    ASSERT_EQ(Page("setup.pgs"), nullptr);
    EXPECT_EQ(DownloadProject(), all);
    EXPECT_EQ(m_window->GetMessageText().find("已把画面工程（" + std::to_string(all.size())), 0u)
        << m_window->GetMessageText();

    // Another order of the frames: the same bytes.
    m_window->FrameOf(Page("MAIN.pgs"))->close();
    Settle();
    EXPECT_EQ(DownloadProject(), all);

    // A page whose file went away.
    m_window->FrameOf(Page("alarm.pgs"))->close();
    Settle();
    fs::remove(project.parent_path() / "alarm.pgs");
    m_prompt.m_asked.clear();
    EXPECT_TRUE(DownloadProject().empty());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_NE(m_prompt.m_asked[0].text.find("alarm.pgs"), std::string::npos)
        << m_prompt.m_asked[0].text;
}
