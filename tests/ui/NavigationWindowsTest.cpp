// The navigation windows in the main window on the offscreen platform: the page navigation bar
// with a project open, the drawing-instruction window of a page, and the help window. Also the
// pictures made from them for docs/ and the help animation (disabled; run by hand).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMovie>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemEllipse.h"
#include "items/ItemLine.h"
#include "items/ItemRectangle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "tests/document/PageList.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/GifWriter.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/AllPageList.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/HelpWin.h"
#include "ui/frame/MainCanvasPeers.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/OrderChildFrm.h"
#include "ui/frame/OrderTreeWnd.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/panels/PanelHost.h"

namespace fs = std::filesystem;

namespace {

// A page with two rectangles that overlap at (50, 30), an ellipse and a line.
void SavePage(const fs::path& path, COLORREF clrBack, int nShift) {
    CZarnDoc page;
    page.m_nWidth = 320;
    page.m_nHeight = 234;
    page.m_rcPage = CRect(0, 0, 319, 233);
    page.m_clrBack = clrBack;
    page.m_strDeviceName = "LCD-35";
    page.m_nColorNum = 65536;
    CItemArray& items = page.GetCurrentList();
    items.Add(std::make_unique<CItemRectangle>(16, 16, 150, 90, 0x00C0FF, 0xFFFFFF, 1));
    items.Add(std::make_unique<CItemRectangle>(40, 20, 200, 60, 0xFFFFFF, 0xFFFFFF, 0));
    auto ellipse = std::make_unique<CItemEllipse>(24 + nShift, 110, 0x40D040, 0, 0, 0xFFFFFF, 1);
    ellipse->m_ptBottomRight = CPoint(140 + nShift, 170);
    ellipse->m_bSelected = ellipse->m_bDragging = ellipse->m_bCreating = 0;
    items.Add(std::move(ellipse));
    items.Add(std::make_unique<CItemLine>(16, 200, 303, 200, 0xFFFFFF, 0, 0, 1));
    ASSERT_TRUE(page.OnSaveDocument(Path(path)));
}

class NavigationWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDocumentServices();
        CZarnDoc::s_bFirstPageLoad = 1;
        theApp.LoadStartupSettings();
        m_window = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
        m_window->resize(1280, 820);
        m_window->show();
    }
    void TearDown() override {
        m_window.reset();
        RemoveDocumentServices();
    }

    // A project of three pages, opened.
    void OpenProject() {
        const fs::path folder = m_dir.path() / "demo";
        fs::create_directories(folder);
        PageList list;
        const char* names[] = {"MAIN.pgs", "settings.pgs", "alarm.pgs"};
        const COLORREF backs[] = {0x402010, 0x203040, 0x101050};
        for (int i = 0; i < 3; ++i) {
            SavePage(folder / names[i], backs[i], i * 40);
            list.arr.Add(new CDocObj(CString(names[i]), i, 1));
        }
        std::ofstream(folder / "demo.vproj").close();
        ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list.arr));
        ASSERT_TRUE(theApp.OpenProjectFile(Path(folder / "demo.vproj")));
        Settle();
    }
    AllPageList& Bar() { return *m_window->PageBar(); }
    CZarnDoc* Page(const char* pszName) {
        for (CZarnDoc* pDoc : theApp.m_arrOpenDocs)
            if (pDoc->GetPageFileName() == pszName)
                return pDoc;
        return nullptr;
    }
    CZarnViewWnd* Canvas(CZarnDoc* pDoc) {
        return dynamic_cast<CZarnViewWnd*>(m_window->FrameOf(pDoc)->widget());
    }
    std::vector<std::string> Rows(const QListWidget* pList) {
        std::vector<std::string> rows;
        for (int i = 0; i < pList->count(); ++i)
            rows.push_back(pList->item(i)->text().toStdString());
        return rows;
    }
    std::vector<CHelpWin*> HelpWindows() {
        std::vector<CHelpWin*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<CHelpWin*>(w); p && p->isVisible())
                windows.push_back(p);
        return windows;
    }

    TempDir m_xdg;
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    std::unique_ptr<CMainWindow> m_window;
};

}  // namespace

TEST_F(NavigationWindows, BarListsTheProjectsPagesAndOpensTheOneClicked) {
    EXPECT_EQ(m_window->Panels().Bar(IDD_PAGE_LIST)->widget(), &Bar());
    OpenProject();
    EXPECT_EQ(Rows(Bar().m_listPages),
              (std::vector<std::string>{"MAIN.pgs", "settings.pgs", "alarm.pgs"}));
    CZarnDoc* pAlarm = Page("alarm.pgs");
    ASSERT_NE(pAlarm, nullptr);
    m_window->ActivatePageFrame(Page("MAIN.pgs"));
    Settle();

    QTest::mouseClick(Bar().m_listPages->viewport(), Qt::LeftButton, {},
                      Bar().m_listPages->visualItemRect(Bar().m_listPages->item(2)).center());
    Settle();
    EXPECT_EQ(m_window->GetActivePage(), pAlarm);
    EXPECT_EQ(pAlarm->m_bInProject, 1);
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 3u);

    // The canvas taking the focus selects its page in the list.
    Canvas(Page("settings.pgs"))->OnSetFocus();
    EXPECT_EQ(Bar().m_listPages->currentRow(), 1);

    // The page test cycle starts at the first row; no page is opened or activated by it.
    CZarnDoc* pActive = m_window->GetActivePage();
    m_window->SelectFirstPageInList();
    Settle();
    EXPECT_EQ(Bar().m_listPages->currentRow(), 0);
    EXPECT_EQ(m_window->GetActivePage(), pActive);

    // A page that closes keeps its row: the list is the project's pages.
    m_window->DestroyPageFrame(pAlarm, TRUE);
    EXPECT_EQ(Rows(Bar().m_listPages),
              (std::vector<std::string>{"MAIN.pgs", "settings.pgs", "alarm.pgs"}));
}

TEST_F(NavigationWindows, BarListsTheControlsOfTheActivePageAndThoseUnderAClick) {
    OpenProject();
    CZarnDoc* pDoc = Page("MAIN.pgs");
    m_window->ActivatePageFrame(pDoc);
    Settle();
    Bar().OnDropDownCtrls();
    EXPECT_EQ(Bar().m_comboCtrls->count(), 4);

    // A click where the two rectangles overlap lists both, the upper one first.
    CZarnViewWnd* pCanvas = Canvas(pDoc);
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(50, 20));
    pCanvas->OnLButtonUp(0, CPoint(50, 20));
    ASSERT_EQ(Bar().m_listHits->count(), 2);
    EXPECT_EQ(Bar().m_listHits->item(0)->text().toStdString(), ",1");
    EXPECT_EQ(Bar().m_listHits->item(1)->text().toStdString(), ",0");
    EXPECT_EQ(pDoc->m_iSelIndex, 1);
    // Picking the lower one from the list selects it and paints it last.
    Bar().OnHitSelected(1);
    EXPECT_EQ(pDoc->m_iSelIndex, 0);
    EXPECT_EQ(pDoc->m_iPickedIndex, 0);
    EXPECT_EQ(pDoc->GetCurrentList()[1]->m_bSelected, 0);
}

TEST_F(NavigationWindows, InstructionWindowSelectsAndDeletesByItsLines) {
    OpenProject();
    CZarnDoc* pDoc = Page("MAIN.pgs");
    m_window->ActivatePageFrame(pDoc);
    Settle();
    CZarnViewWnd* pCanvas = Canvas(pDoc);
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    Settle();
    COrderChildFrm* pFrame = m_window->CanvasPeers().InstructionWindow(pCanvas);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pCanvas->m_nOrderState, 1);
    EXPECT_TRUE(m_window->MdiArea()->subWindowList().contains(pFrame));
    COrderTreeWnd* pTree = pFrame->Tree();
    // The root, the clear-screen line and four items.
    ASSERT_EQ(pTree->GetNodeCount(), 6u);
    EXPECT_EQ(pTree->topLevelItem(0)->childCount(), 5);
    EXPECT_TRUE(pTree->topLevelItem(0)->text(0).startsWith(QString::fromUtf8("设备类型:LCD-35")));

    // Clicking the ellipse's line selects it on the page.
    QTreeWidgetItem* pEllipse = pTree->topLevelItem(0)->child(3);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                      pTree->visualItemRect(pEllipse).center());
    EXPECT_EQ(pDoc->m_iSelIndex, 2);
    EXPECT_EQ(pEllipse->checkState(0), Qt::Checked);
    EXPECT_EQ(pTree->topLevelItem(0)->child(1)->checkState(0), Qt::Unchecked);

    // Delete takes it off the page; the tree follows.
    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_Delete);
    EXPECT_EQ(pDoc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(pTree->GetNodeCount(), 5u);
    EXPECT_TRUE(pDoc->IsModified());
    // With nothing selected Delete does nothing.
    QTest::keyClick(pTree, Qt::Key_Delete);
    EXPECT_EQ(pDoc->GetCurrentList().GetSize(), 3);

    // The canvas's command closes it, and opens it again.
    pCanvas->OnInstructionSet();
    EXPECT_EQ(pCanvas->m_nOrderState, 0);
    EXPECT_EQ(m_window->CanvasPeers().InstructionWindow(pCanvas), nullptr);
    pCanvas->OnInstructionSet();
    pFrame = m_window->CanvasPeers().InstructionWindow(pCanvas);
    ASSERT_NE(pFrame, nullptr);
    // Closed by the user: the canvas knows.
    pFrame->close();
    Settle();
    EXPECT_EQ(pCanvas->m_nOrderState, 0);
    EXPECT_EQ(m_window->CanvasPeers().InstructionWindow(pCanvas), nullptr);

    // The command closes the window from inside while it is the active one.
    pCanvas->OnInstructionSet();
    pFrame = m_window->CanvasPeers().InstructionWindow(pCanvas);
    ASSERT_NE(pFrame, nullptr);
    m_window->MdiArea()->setActiveSubWindow(pFrame);
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    Settle();
    EXPECT_EQ(pCanvas->m_nOrderState, 0);
    EXPECT_EQ(m_window->CanvasPeers().InstructionWindow(pCanvas), nullptr);

    // A page frame that closes takes its window with it.
    pCanvas->OnInstructionSet();
    ASSERT_NE(m_window->CanvasPeers().InstructionWindow(pCanvas), nullptr);
    const QPointer<COrderChildFrm> pLast = m_window->CanvasPeers().InstructionWindow(pCanvas);
    m_window->DestroyPageFrame(pDoc, TRUE);
    Settle();
    EXPECT_TRUE(pLast.isNull());
}

TEST_F(NavigationWindows, HelpCommandOpensOneWindowThatReplays) {
    GifWriter gif;
    for (int i = 0; i < 3; ++i) {
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 100, 200, 200));
        gif.AddFrame(frame, 50);
    }
    ASSERT_TRUE(gif.Save(QString::fromStdString(CHelpWin::MoviePath().ToUtf8())));

    m_window->ExecuteCommand(ID_HELP_DOC);
    m_window->ExecuteCommand(ID_HELP_DOC);
    Settle();
    std::vector<CHelpWin*> windows = HelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(theApp.m_bHelpOpen, 1);
    CCmdUI ui(ID_HELP_DOC);
    m_window->UpdateCmdUI(&ui);
    EXPECT_EQ(ui.m_nCheck, 1);

    QMovie* pMovie = windows[0]->Movie();
    ASSERT_TRUE(pMovie->isValid());
    EXPECT_EQ(pMovie->frameCount(), 3);
    EXPECT_EQ(pMovie->state(), QMovie::Running);
    pMovie->jumpToFrame(2);
    windows[0]->m_pReplay->click();
    EXPECT_EQ(pMovie->currentFrameNumber(), 0);
    EXPECT_EQ(pMovie->state(), QMovie::Running);

    // Closed, it lets the command open a new one.
    windows[0]->close();
    Settle();
    EXPECT_EQ(theApp.m_bHelpOpen, 0);
    EXPECT_TRUE(HelpWindows().empty());
    m_window->ExecuteCommand(ID_HELP_DOC);
    EXPECT_EQ(HelpWindows().size(), 1u);
    HelpWindows()[0]->close();
}

TEST_F(NavigationWindows, HelpWindowWithoutItsAnimationStillOpens) {
    fs::remove(CHelpWin::MoviePath().ToUtf8());
    m_window->ExecuteCommand(ID_HELP_DOC);
    ASSERT_EQ(HelpWindows().size(), 1u);
    CHelpWin* pHelp = HelpWindows()[0];
    EXPECT_FALSE(pHelp->Movie()->isValid());
    pHelp->m_pReplay->click();
    pHelp->close();
    EXPECT_EQ(theApp.m_bHelpOpen, 0);
}

// The guide and the animation that the build puts into the seed reach a new data folder, where
// the help commands find them.
TEST_F(NavigationWindows, ShippedHelpFilesReachANewDataFolder) {
    const TempDir home;
    const ScopedEnv homeEnv("ZARN_HOME", home.path().string());
    const ScopedEnv seedEnv("ZARN_SEED_DIR", ZARN_BUILD_SEED_DIR);
    ASSERT_TRUE(paths::EnsureDataFolder(nullptr));
    theApp.m_strExeDir = paths::DataFolder();
    const CString strGuide = CMainFrame::FindHelpGuide();
    EXPECT_EQ(strGuide.ToUtf8(), (home.path() / "画图编辑软件使用指南.html").string());
    std::ifstream guide(strGuide.ToUtf8());
    const std::string text(std::istreambuf_iterator<char>(guide), {});
    EXPECT_NE(text.find("<title>画图编辑软件使用指南</title>"), std::string::npos);

    QMovie movie(QString::fromStdString(CHelpWin::MoviePath().ToUtf8()));
    ASSERT_TRUE(movie.isValid());
    EXPECT_GE(movie.frameCount(), 3);
    ASSERT_TRUE(movie.jumpToFrame(0));
    const QSize size = movie.currentImage().size();
    EXPECT_GE(size.width(), 640);
    for (int i = 1; i < movie.frameCount(); ++i) {
        ASSERT_TRUE(movie.jumpToFrame(i));
        EXPECT_EQ(movie.currentImage().size(), size) << i;
    }
}

// The main window with the bar, a page and its instruction window, for docs/:
//
//   ZARN_SCREENSHOT=docs/navigation.png build-tests/tests/ui/window_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='NavigationWindows.*Screenshot*'
TEST_F(NavigationWindows, DISABLED_Screenshot) {
    const char* out = getenv("ZARN_SCREENSHOT");
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_SCREENSHOT names the picture to write";
    OpenProject();
    CZarnDoc* pDoc = Page("MAIN.pgs");
    m_window->ActivatePageFrame(pDoc);
    Settle();
    CZarnViewWnd* pCanvas = Canvas(pDoc);
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(50, 20));
    pCanvas->OnLButtonUp(0, CPoint(50, 20));
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    Settle();
    COrderChildFrm* pFrame = m_window->CanvasPeers().InstructionWindow(pCanvas);
    ASSERT_NE(pFrame, nullptr);
    pFrame->move(360, 10);
    pFrame->resize(520, 260);
    m_window->FrameOf(pDoc)->move(0, 0);
    Bar().m_listPages->setCurrentRow(0);
    Settle();
    m_window->UpdateCommandStates();
    ASSERT_TRUE(m_window->grab().toImage().save(QString::fromLocal8Bit(out)));
}

// The help window's animation: the designer at work, a picture per step.
//
//   ZARN_HELP_ANIMATION=resources/help/help-animation.gif build-tests/tests/ui/window_ui_tests
//       --gtest_also_run_disabled_tests --gtest_filter='NavigationWindows.*HelpAnimation*'
TEST_F(NavigationWindows, DISABLED_HelpAnimation) {
    const char* out = getenv("ZARN_HELP_ANIMATION");
    if (out == nullptr || *out == '\0')
        GTEST_SKIP() << "ZARN_HELP_ANIMATION names the animation to write";
    GifWriter gif;
    const auto shoot = [&](int nDelayCs) {
        Settle();
        m_window->UpdateCommandStates();
        gif.AddFrame(m_window->grab().toImage().scaledToWidth(800, Qt::SmoothTransformation),
                     nDelayCs);
    };
    shoot(150);
    OpenProject();
    CZarnDoc* pDoc = Page("MAIN.pgs");
    m_window->ActivatePageFrame(pDoc);
    shoot(200);
    CZarnViewWnd* pCanvas = Canvas(pDoc);
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
    pCanvas->OnLButtonUp(0, CPoint(20, 20));
    shoot(200);
    pCanvas->OnLButtonDown(MK_LBUTTON, CPoint(80, 50));
    pCanvas->OnMouseMove(MK_LBUTTON, CPoint(120, 90));
    pCanvas->OnLButtonUp(0, CPoint(160, 130));
    shoot(200);
    m_window->ExecuteCommand(ID_INSTRUCTION_SET);
    if (COrderChildFrm* pFrame = m_window->CanvasPeers().InstructionWindow(pCanvas)) {
        pFrame->move(360, 10);
        pFrame->resize(520, 260);
    }
    shoot(300);
    Bar().m_listPages->setCurrentRow(2);
    Bar().OnPageSelected(2);
    shoot(250);
    ASSERT_TRUE(gif.Save(QString::fromLocal8Bit(out)));
}

TEST_F(NavigationWindows, ControlListsFollowDeletesUndoProjectSwitchesAndClosing) {
    OpenProject();
    CZarnDoc* pDoc = Page("MAIN.pgs");
    ASSERT_NE(pDoc, nullptr);
    m_window->ActivatePageFrame(pDoc);
    Settle();
    const auto hits = [this] { return Rows(Bar().m_listHits); };

    // A click where the two rectangles overlap; the upper one is deleted: its row goes (the
    // ellipse now at its index is another control).
    CZarnViewWnd* pCanvas = Canvas(pDoc);
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, {50, 30});
    Settle();
    ASSERT_EQ(hits(), (std::vector<std::string>{",1", ",0"}));
    ASSERT_EQ(pDoc->m_iSelIndex, 1);
    m_window->ExecuteCommand(ID_DELETE_SELECTED);
    Settle();
    EXPECT_EQ(hits(), (std::vector<std::string>{",0"}));
    // Undo brings it back under the rows that still name their control.
    m_window->ExecuteCommand(ID_EDIT_UNDO);
    Settle();
    for (const std::string& row : hits()) {
        const size_t comma = row.rfind(',');
        const int i = std::stoi(row.substr(comma + 1));
        ASSERT_LT(i, pDoc->GetCurrentList().GetSize());
        EXPECT_EQ(pDoc->GetCurrentList()[i]->m_strName.str(), row.substr(0, comma));
    }

    // A control chosen in the list, and its functions listed.
    Bar().OnDropDownCtrls();
    ASSERT_GT(Bar().m_comboCtrls->count(), 0);
    Bar().m_comboCtrls->setCurrentIndex(0);
    emit Bar().m_comboCtrls->activated(0);
    Bar().SetEditorRunner([](CCtrlFuncsModel&) {});
    emit Bar().m_pAddFunc->clicked();
    EXPECT_NE(Bar().Model().m_cFuncKind, 0xFF);

    // Another project opens: nothing of the first one stays listed.
    QTest::mouseClick(pCanvas->viewport(), Qt::LeftButton, Qt::NoModifier, {50, 30});
    Settle();
    ASSERT_FALSE(hits().empty());
    const fs::path other = m_dir.path() / "other";
    fs::create_directories(other);
    SavePage(other / "next.pgs", 0x101010, 0);
    PageList list;
    list.arr.Add(new CDocObj(CString("next.pgs"), 0, 1));
    std::ofstream(other / "other.vproj").close();
    ASSERT_TRUE(project::WriteProjectFile(Path(other / "other.vproj"), list.arr));
    CScriptedFileChooser files;
    files.Answer(Path(other / "other.vproj"));
    m_prompt.Answer(IDYES);  // close the open project
    m_prompt.Answer(IDNO);   // do not save its pages
    m_prompt.Answer(IDNO);
    m_window->ExecuteCommand(ID_OPEN_PROJECT);
    Settle();
    m_window->UpdateCommandStates();
    EXPECT_TRUE(hits().empty());
    EXPECT_EQ(Bar().m_comboCtrls->count(), 0);

    // A click on the new page, then "关闭工程": no control rows, no functions, no parameters.
    CZarnDoc* pNext = Page("next.pgs");
    ASSERT_NE(pNext, nullptr);
    m_window->ExecuteCommand(ID_TOOL_SELECT);
    QTest::mouseClick(Canvas(pNext)->viewport(), Qt::LeftButton, Qt::NoModifier, {50, 30});
    Settle();
    ASSERT_FALSE(hits().empty());
    m_window->ExecuteCommand(ID_CLOSE_PROJECT);
    Settle();
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    EXPECT_TRUE(hits().empty());
    EXPECT_EQ(Bar().m_comboCtrls->count(), 0);
    EXPECT_EQ(Bar().m_comboFuncs->count(), 0);
    EXPECT_EQ(Bar().Model().m_cFuncKind, 0xFF);
    EXPECT_EQ(Bar().Model().m_nParamRows, 0);
}
