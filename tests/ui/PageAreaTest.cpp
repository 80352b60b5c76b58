// The page area of the main window at its default size on the offscreen platform: large page
// frames are reachable and show all of their page, also when the page is opened again outside a
// project; Ctrl+F4 closes the active frame, and so does one click on its x, also on frames
// stacked where one just closed; the page commands' shortcuts reach the active page right after
// a menu command, whatever took the focus meanwhile, and right after the keys that changed their
// state; only a dialog that goes while active gives the activation back; a page that declares
// a size far beyond any window is painted, edited, scrolled and closed with images of the
// window's size; and a long, thin page is painted and edited along its whole length.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/CommandIds.h"
#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "items/ItemRectangle.h"
#include "link/LinkType.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/Surface.h"
#include "tests/document/PageList.h"
#include "tests/support/TempDir.h"
#include "tests/ui/StartupScope.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/ZarnViewWnd.h"

namespace fs = std::filesystem;

namespace {

// A page of cx x cy with a rectangle in its bottom-right corner.
void MakePage(const fs::path& path, int cx, int cy) {
    CZarnDoc page;
    page.m_strDeviceName = "LCD-70";
    page.m_nColorNum = 65536;
    page.m_nWidth = cx;
    page.m_nHeight = cy;
    page.m_dPhyWidth = cx / 10.0;
    page.m_dPhyHeight = cy / 10.0;
    page.m_rcPage = CRect(0, 0, cx - 1, cy - 1);
    page.GetCurrentList().Add(std::make_unique<CItemRectangle>(cx - 100, cy - 80, cx - 10, cy - 10,
                                                               0x00FF00, 0xFFFFFF, 1));
    EXPECT_TRUE(page.OnSaveDocument(Path(path)));
}

// Where the style draws a frame's title bar control.
QPoint TitleBarPoint(const QWidget* pFrame, QStyle::SubControl control) {
    QStyleOptionTitleBar opt;
    opt.initFrom(pFrame);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = pFrame->windowFlags();
    opt.titleBarState = pFrame->windowState();
    opt.rect = QRect(0, 0, pFrame->width(),
                     pFrame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, pFrame));
    return pFrame->style()->subControlRect(QStyle::CC_TitleBar, &opt, control, pFrame).center();
}

// The colour the user sees at a point of the canvas.
QRgb ShownAt(CZarnViewWnd* pView, QPoint pos) {
    return pView->viewport()->grab(QRect(pos, QSize(1, 1))).toImage().pixel(0, 0) | 0xFF000000u;
}

void Drag(QWidget* w, QPoint a, QPoint b) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(w, (a + b) / 2);
    QTest::mouseMove(w, b);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
    Settle();
}

// The page just opened declares cx x cy, far more than any window: the user sees its visible part,
// draws a box, moves it, scrolls the page area to the page's far corner and closes the page
// without saving. No image painted on the way is larger than the main window.
void WalkHugePage(CMainWindow* pWindow, CScriptedPrompt& prompt, int cx, int cy) {
    ASSERT_EQ(pWindow->PageFrames().size(), 1u);
    CChildFrameWnd* pFrame = pWindow->PageFrames()[0];
    CZarnDoc* pDoc = pFrame->Document();
    // The page keeps the size it declares.
    EXPECT_EQ(pDoc->m_nWidth, cx);
    EXPECT_EQ(pDoc->m_nHeight, cy);
    auto* pView = dynamic_cast<CZarnViewWnd*>(pFrame->widget());
    ASSERT_NE(pView, nullptr);
    QWidget* vp = pView->viewport();
    const long long nWindowPixels = static_cast<long long>(pWindow->width()) * pWindow->height();
    const auto expectWindowSized = [&](const char* step) {
        EXPECT_LE(gdi::LargestSurfaceAsked(), nWindowPixels) << step;
        const QImage& image = pView->GetWindowImage();
        EXPECT_LE(static_cast<long long>(image.width()) * image.height(), nWindowPixels) << step;
    };
    const QRgb back = qRgb(0, 0, 128);
    pDoc->m_clrBack = RGB(0, 0, 128);
    vp->repaint();
    EXPECT_EQ(ShownAt(pView, {10, 10}), back);
    expectWindowSized("opened");

    pWindow->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {120, 90});
    const CItemArray& list = pDoc->GetCurrentList();
    ASSERT_EQ(list.GetSize(), 2);
    pWindow->ExecuteCommand(ID_TOOL_SELECT);
    Drag(vp, {60, 50}, {260, 150});
    EXPECT_EQ(list[1]->m_ptTopLeft, CPoint(220, 120));
    EXPECT_NE(ShownAt(pView, {250, 140}), back);
    EXPECT_EQ(ShownAt(pView, {60, 50}), back);
    expectWindowSized("box drawn and moved");

    QMdiArea* pArea = pWindow->MdiArea();
    pArea->horizontalScrollBar()->setValue(pArea->horizontalScrollBar()->maximum());
    pArea->verticalScrollBar()->setValue(pArea->verticalScrollBar()->maximum());
    Settle();
    const QPoint farCorner =
        vp->mapFrom(pArea->viewport(), pArea->viewport()->rect().bottomRight());
    EXPECT_GT(farCorner.x(), cx - 2000);
    EXPECT_GT(farCorner.y(), cy - 2000);
    EXPECT_EQ(ShownAt(pView, farCorner - QPoint(10, 10)), back);
    expectWindowSized("scrolled to the far corner");

    prompt.Answer(IDNO);
    pView->setFocus();
    QTest::keyClick(pView, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(pWindow->PageFrames().empty());
    EXPECT_LE(gdi::LargestSurfaceAsked(), nWindowPixels) << "closed";
    // The only question was whether to save the edited page.
    ASSERT_EQ(prompt.m_asked.size(), 1u);
}

// Page sizes beyond any window that a page file may declare.
constexpr QSize kHugePages[] = {{40000, 40000}, {65535, 65535}};

// The page just opened is long and thin, one side longer than any picture's: the user sees its
// background at the top-left, draws a box there and moves it along the page, then scrolls the
// page area to the page's far end, sees the background there too, draws a box there and moves
// it back along the page.
void WalkLongPage(CMainWindow* pWindow, QSize size) {
    ASSERT_EQ(pWindow->PageFrames().size(), 1u);
    CChildFrameWnd* pFrame = pWindow->PageFrames()[0];
    CZarnDoc* pDoc = pFrame->Document();
    EXPECT_EQ(pDoc->m_nWidth, size.width());
    EXPECT_EQ(pDoc->m_nHeight, size.height());
    auto* pView = dynamic_cast<CZarnViewWnd*>(pFrame->widget());
    ASSERT_NE(pView, nullptr);
    QWidget* vp = pView->viewport();
    const QRgb back = qRgb(0, 0, 128);
    pDoc->m_clrBack = RGB(0, 0, 128);
    vp->repaint();
    EXPECT_EQ(ShownAt(pView, {10, 10}), back);

    const QPoint along = size.width() > size.height() ? QPoint(200, 0) : QPoint(0, 200);
    pWindow->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, {20, 20}, {60, 60});
    // Each change starts another list of the undo ring.
    const auto item = [pDoc](int i) { return pDoc->GetCurrentList()[i]; };
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    pWindow->ExecuteCommand(ID_TOOL_SELECT);
    Drag(vp, {40, 40}, QPoint(40, 40) + along);
    EXPECT_EQ(item(1)->m_ptTopLeft, CPoint(20 + along.x(), 20 + along.y()));
    EXPECT_NE(ShownAt(pView, QPoint(40, 40) + along), back);
    EXPECT_EQ(ShownAt(pView, {40, 40}), back);

    QMdiArea* pArea = pWindow->MdiArea();
    pArea->horizontalScrollBar()->setValue(pArea->horizontalScrollBar()->maximum());
    pArea->verticalScrollBar()->setValue(pArea->verticalScrollBar()->maximum());
    Settle();
    const QPoint farEnd(size.width() - 10, size.height() - 10);
    ASSERT_TRUE(pArea->viewport()->rect().contains(vp->mapTo(pArea->viewport(), farEnd)));
    EXPECT_EQ(ShownAt(pView, farEnd), back);

    // Items from 2000 on are not drawn (the members of item groups stand there); the tracker of
    // the selected one is.
    pWindow->ExecuteCommand(ID_TOOL_RECT_FILLED);
    Drag(vp, farEnd - QPoint(50, 50), farEnd - QPoint(10, 10));
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(item(2)->m_ptTopLeft, CPoint(farEnd.x() - 50, farEnd.y() - 50));
    pWindow->ExecuteCommand(ID_TOOL_SELECT);
    Drag(vp, farEnd - QPoint(30, 30), farEnd - QPoint(30, 30) - along / 2);
    EXPECT_EQ(item(2)->m_ptTopLeft,
              CPoint(farEnd.x() - 50 - along.x() / 2, farEnd.y() - 50 - along.y() / 2));
    const CRect handle = item(2)->m_rcHandles[1];
    EXPECT_EQ(ShownAt(pView, QPoint(handle.CenterPoint().x, handle.CenterPoint().y)),
              qRgb(0, 0, 255));
    EXPECT_EQ(ShownAt(pView, farEnd), back);
}

// Long and thin pages: a small area, one side beyond what one picture may have.
constexpr QSize kLongPages[] = {{40000, 100}, {100, 40000}};

// The program started as the user starts it: the main window at its default size.
class PageArea : public ::testing::Test {
protected:
    void SetUp() override {
        theApp.m_strStartupArg.Empty();
        ASSERT_TRUE(theApp.InitInstance());
        m_window = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
        ASSERT_NE(m_window, nullptr);
        Settle();
    }

    CZarnViewWnd* Canvas(CChildFrameWnd* pFrame) {
        return dynamic_cast<CZarnViewWnd*>(pFrame->widget());
    }
    // The key as the user presses it: to the widget that has the focus, else to the active
    // window, else to the main window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* pTarget = QApplication::focusWidget();
        if (pTarget == nullptr)
            pTarget = QApplication::activeWindow();
        if (pTarget == nullptr)
            pTarget = m_window;
        QTest::keyClick(pTarget, key, modifiers);
        Settle();
    }
    // The menu entry of a command, chosen.
    void ChooseMenuEntry(UINT nID) {
        const std::vector<QAction*> actions = m_window->Commands().ActionsOf(nID);
        ASSERT_GE(actions.size(), 2u) << nID;
        actions[1]->trigger();
        Settle();
    }
    // Scrolled to its start the page area shows the frame's top-left corner, scrolled to its
    // end the frame's bottom-right corner with the close button.
    void ExpectReachable(CChildFrameWnd* pFrame) {
        QMdiArea* pArea = m_window->MdiArea();
        const QRect view = pArea->viewport()->rect();
        EXPECT_TRUE(view.contains(pFrame->geometry().topLeft()));
        pArea->horizontalScrollBar()->setValue(pArea->horizontalScrollBar()->maximum());
        pArea->verticalScrollBar()->setValue(pArea->verticalScrollBar()->maximum());
        Settle();
        EXPECT_TRUE(view.contains(pFrame->geometry().bottomRight()))
            << "frame " << pFrame->width() << "x" << pFrame->height() << " at " << pFrame->x()
            << "," << pFrame->y() << ", viewport " << view.width() << "x" << view.height();
        pArea->horizontalScrollBar()->setValue(0);
        pArea->verticalScrollBar()->setValue(0);
        Settle();
    }
    // The canvas shows the whole page at once, its 4-pixel margin included, with no scroll bar.
    void ExpectWholePageShown(CChildFrameWnd* pFrame, QSize page) {
        CZarnViewWnd* pView = Canvas(pFrame);
        EXPECT_EQ(pView->viewport()->size(), page + QSize(4, 4));
        EXPECT_FALSE(pView->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(pView->verticalScrollBar()->isVisible());
    }

    fs::path ProjectFolder() const { return m_dir.path() / "demo"; }
    // Opens, with 打开工程, the project in ProjectFolder of 320 x 240 pages with these names,
    // numbered in their order.
    void OpenProject(std::initializer_list<const char*> names) {
        const fs::path folder = ProjectFolder();
        fs::create_directories(folder);
        PageList list;
        int nPageNo = 0;
        for (const char* name : names) {
            MakePage(folder / name, 320, 240);
            list.arr.Add(new CDocObj(CString(name), nPageNo++, 1));
        }
        std::ofstream(folder / "demo.vproj").close();
        ASSERT_TRUE(project::WriteProjectFile(Path(folder / "demo.vproj"), list.arr));
        m_files.Answer(Path(folder / "demo.vproj"));
        m_window->ExecuteCommand(ID_OPEN_PROJECT);
        Settle();
    }

    // Opens a page of that size with 打开页面 and walks it (WalkHugePage).
    void OpenHugePageFromMenu(QSize size) {
        const fs::path page = m_dir.path() / "huge.pgs";
        MakePage(page, size.width(), size.height());
        gdi::ResetLargestSurfaceAsked();
        m_files.Answer(Path(page));
        m_window->ExecuteCommand(ID_OPEN_PAGE);
        Settle();
        WalkHugePage(m_window, m_prompt, size.width(), size.height());
    }

    // Opens a page of that size with 打开页面, walks it (WalkLongPage) and closes it unsaved.
    void OpenLongPageFromMenu(QSize size) {
        const fs::path page = m_dir.path() / "long.pgs";
        MakePage(page, size.width(), size.height());
        m_files.Answer(Path(page));
        m_window->ExecuteCommand(ID_OPEN_PAGE);
        Settle();
        WalkLongPage(m_window, size);
        ASSERT_FALSE(HasFatalFailure());
        m_prompt.Answer(IDNO);
        Canvas(m_window->PageFrames()[0])->setFocus();
        Press(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(m_window->PageFrames().empty());
    }

    StartupScope m_startup;
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CScriptedFileChooser m_files;
    CMainWindow* m_window = nullptr;
};

}  // namespace

TEST_F(PageArea, ALargePageIsReachableAndWholeAlsoWhenOpenedAgainOutsideAProject) {
    EXPECT_EQ(m_window->size(), QSize(1280, 800));
    const fs::path page = m_dir.path() / "big.pgs";
    MakePage(page, 800, 480);
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound == 0 ? "first open" : "opened again");
        m_files.Answer(Path(page));
        m_window->ExecuteCommand(ID_OPEN_PAGE);
        Settle();
        ASSERT_EQ(m_window->PageFrames().size(), 1u);
        CChildFrameWnd* pFrame = m_window->PageFrames()[0];
        CZarnDoc* pDoc = pFrame->Document();
        EXPECT_EQ(pDoc->m_nWidth, 800);
        EXPECT_EQ(pDoc->m_nHeight, 480);
        EXPECT_EQ(pDoc->GetCurrentList()[0]->m_ptTopLeft, CPoint(700, 400));
        ExpectWholePageShown(pFrame, QSize(800, 480));
        ExpectReachable(pFrame);

        // Ctrl+F4 closes the active page frame.
        Canvas(pFrame)->setFocus();
        Press(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(m_window->PageFrames().empty());
        EXPECT_TRUE(theApp.m_arrOpenDocs.empty());
    }
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

TEST_F(PageArea, CtrlF4AsksToSaveAModifiedPageAndCancelKeepsTheFrame) {
    const fs::path page = m_dir.path() / "main.pgs";
    MakePage(page, 320, 240);
    m_files.Answer(Path(page));
    m_window->ExecuteCommand(ID_OPEN_PAGE);
    Settle();
    ASSERT_EQ(m_window->PageFrames().size(), 1u);
    m_window->PageFrames()[0]->Document()->SetModifiedFlag();
    Canvas(m_window->PageFrames()[0])->setFocus();
    m_prompt.Answer(IDCANCEL);
    Press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_window->PageFrames().size(), 1u);
}

TEST_F(PageArea, PageShortcutsReachThePageRightAfterAMenuCommand) {
    OpenProject({"main.pgs"});
    ASSERT_EQ(m_window->PageFrames().size(), 1u);
    CZarnDoc* pDoc = m_window->PageFrames()[0]->Document();
    QWidget* vp = Canvas(m_window->PageFrames()[0])->viewport();

    // A box drawn, "关于" chosen from the menu and its dialog closed: Ctrl+Z takes the box back.
    m_window->ExecuteCommand(ID_TOOL_RECT_HOLLOW);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, {100, 100});
    QTest::mouseMove(vp, {120, 120});
    QTest::mouseMove(vp, {140, 140});
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, {140, 140});
    Settle();
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    QTimer::singleShot(0, [] {
        if (QWidget* pDialog = QApplication::activeModalWidget())
            pDialog->close();
    });
    ChooseMenuEntry(ID_APP_ABOUT);
    EXPECT_EQ(QApplication::activeWindow(), m_window);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pDoc->GetCurrentList().GetSize(), 1);

    // The same with Ctrl+S after the dialog: the page is written.
    pDoc->SetModifiedFlag();
    QTimer::singleShot(0, [] {
        if (QWidget* pDialog = QApplication::activeModalWidget())
            pDialog->close();
    });
    ChooseMenuEntry(ID_APP_ABOUT);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(PageArea, CtrlSPressedRightAfterAClickOnAnItemSavesThePage) {
    OpenProject({"main.pgs"});
    ASSERT_EQ(m_window->PageFrames().size(), 1u);
    CZarnDoc* pDoc = m_window->PageFrames()[0]->Document();
    ASSERT_FALSE(pDoc->IsModified());

    // The rectangle clicked, then Ctrl+S: Ctrl marks the page modified, and S saves it.
    QTest::mouseClick(Canvas(m_window->PageFrames()[0])->viewport(), Qt::LeftButton, Qt::NoModifier,
                      {260, 190});
    Settle();
    ASSERT_EQ(pDoc->m_iSelIndex, 0);
    fs::remove(ProjectFolder() / "main.pgs");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(ProjectFolder() / "main.pgs"));
    EXPECT_FALSE(pDoc->IsModified());

    // Nothing is left to ask about when the program closes.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_prompt.m_asked.empty());
}

// Activation comes back to the main window only from a dialog of its own that goes while it is
// the active window; whatever else goes while another program is active leaves it there.
TEST_F(PageArea, ActivationComesBackOnlyFromADialogThatWasActive) {
    // Stands for another program's window: active, and none of the designer's.
    QWindow other;
    other.resize(100, 100);
    // Shows what goes and returns it; hiding it is the test.
    struct Case {
        const char* pszWhat;
        std::function<QWidget*()> show;
        bool bOtherActiveMeanwhile;
        bool bTakenBack;
    };
    QDialog dialog(m_window);
    QMenu menu(m_window);
    menu.addAction(QStringLiteral("项"));
    const Case cases[] = {
        {"a tool tip",
         [this]() -> QWidget* {
             QToolTip::showText(m_window->mapToGlobal(QPoint(200, 200)), QStringLiteral("提示"),
                                m_window);
             for (QWidget* pTop : QApplication::topLevelWidgets())
                 if (pTop->inherits("QTipLabel") && pTop->isVisible())
                     return pTop;
             return nullptr;
         },
         true, false},
        {"a menu",
         [this, &menu]() -> QWidget* {
             menu.popup(m_window->mapToGlobal(QPoint(200, 200)));
             return &menu;
         },
         true, false},
        {"a dialog while another program is active",
         [&dialog]() -> QWidget* {
             dialog.show();
             return &dialog;
         },
         true, false},
        {"an active dialog",
         [&dialog]() -> QWidget* {
             dialog.show();
             return &dialog;
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        other.show();
        other.requestActivate();
        Settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), &other);
        QWidget* pGoing = c.show();
        ASSERT_NE(pGoing, nullptr);
        Settle();
        if (c.bOtherActiveMeanwhile) {
            other.requestActivate();
            Settle();
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
        } else {
            ASSERT_EQ(QApplication::activeWindow(), pGoing);
        }
        pGoing->close();
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), c.bTakenBack ? m_window : nullptr);
    }
}

// The project download loads the pages whose frames were closed, in frames stacked where the
// others lie. The user closes them one after another with a click on x at the same place, the
// first after moving onto it from the title: each click closes the frame on top, asking first
// for a modified page.
TEST_F(PageArea, OneClickOnXClosesTheFrameOnTopAlsoWhereAnotherJustClosed) {
    OpenProject({"main.pgs", "p2.pgs", "p3.pgs"});
    ASSERT_EQ(m_window->PageFrames().size(), 3u);
    for (CChildFrameWnd* pFrame : m_window->PageFrames())
        if (pFrame->Document()->GetPageFileName() != "main.pgs")
            pFrame->close();
    Settle();
    ASSERT_EQ(m_window->PageFrames().size(), 1u);

    theApp.m_iLinkType = LINK_PARALLEL;
    theApp.m_bDownToFile = 1;
    theApp.m_strGenCDir = Path(m_dir.path() / "gen");
    m_window->ExecuteCommand(ID_DOWNLOAD_PROJECT);
    Settle();
    theApp.m_bDownToFile = 0;
    ASSERT_EQ(m_window->PageFrames().size(), 3u);
    m_window->PageFrames()[1]->Document()->SetModifiedFlag();
    m_prompt.m_asked.clear();
    m_prompt.Answer(IDNO);  // "p2.pgs被修改过，是否保存"

    QMdiArea* pArea = m_window->MdiArea();
    const QPoint title = TitleBarPoint(pArea->activeSubWindow(), QStyle::SC_TitleBarLabel);
    QTest::mouseMove(pArea->activeSubWindow(), title);
    for (size_t nLeft = 3; nLeft > 0; --nLeft) {
        SCOPED_TRACE(nLeft);
        QMdiSubWindow* pTop = pArea->subWindowList(QMdiArea::StackingOrder).back();
        ASSERT_EQ(pTop->pos(), QPoint(0, 0));
        QTest::mouseClick(pTop, Qt::LeftButton, Qt::NoModifier,
                          TitleBarPoint(pTop, QStyle::SC_TitleBarCloseButton));
        Settle();
        EXPECT_EQ(m_window->PageFrames().size(), nLeft - 1);
    }
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "p2.pgs被修改过，是否保存");
}

// The first page read gives the screen its size: one page size per program start.
TEST_F(PageArea, APageFarLargerThanAnyWindowOpenedFromTheMenuIsPaintedAtTheWindowsSize) {
    OpenHugePageFromMenu(kHugePages[0]);
}

TEST_F(PageArea, TheLargestPageAFileCanDeclareOpenedFromTheMenuIsPaintedAtTheWindowsSize) {
    OpenHugePageFromMenu(kHugePages[1]);
}

TEST_F(PageArea, AWidePageOpenedFromTheMenuIsPaintedAlongItsWholeLength) {
    OpenLongPageFromMenu(kLongPages[0]);
}

TEST_F(PageArea, ATallPageOpenedFromTheMenuIsPaintedAlongItsWholeLength) {
    OpenLongPageFromMenu(kLongPages[1]);
}

TEST(StartupArguments, APageFarLargerThanAnyWindowIsPaintedAtTheWindowsSize) {
    for (const QSize size : kHugePages) {
        SCOPED_TRACE(size.width());
        const StartupScope startup;
        TempDir dir;
        CScriptedPrompt prompt;
        const fs::path page = dir.path() / "huge.pgs";
        MakePage(page, size.width(), size.height());
        gdi::ResetLargestSurfaceAsked();
        theApp.m_strStartupArg = Path(page);
        ASSERT_TRUE(theApp.InitInstance());
        auto* pWindow = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
        ASSERT_NE(pWindow, nullptr);
        Settle();
        WalkHugePage(pWindow, prompt, size.width(), size.height());
    }
}
