// The main window on the offscreen platform: bars, tool box, status bar, command states,
// about box, dropped files, trace console, page frame sizes and start-up.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/StartupScope.h"
#include "ui/frame/AboutDlg.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandIcons.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TraceConsole.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelView.h"

namespace {

// Checks the main window by driving it as a user or the application would: commands go in through
// ExecuteCommand or a QAction's trigger, and the result is read back from bars, menus, status
// panes and frames. The fixture builds a fresh CMainWindow for each of its tests and publishes it
// as theApp.m_pMainWnd. Dialogs would block a test, so they are replaced by window runners,
// recorded by a scripted prompt, or closed from a timer. Settings live in the global theApp, which
// the window reads when asked to update. The last test does without the fixture and starts the
// program through theApp.InitInstance.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OnCreate must succeed before the window is published, so theApp is not pointed at a
        // half-built window; a failed ASSERT here also keeps the test body from running.
        m_window = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_window->OnCreate());
        theApp.m_pMainWnd = m_window.get();
    }
    void TearDown() override {
        // The window goes first, while the data folder and XDG_DATA_HOME still exist. The trace
        // switch is reached through a free function and not the window, so it is turned off
        // separately in case a test ended with the console open.
        m_window.reset();
        trace::SetConsoleOpen(false);
    }

    QAction* Action(UINT nID) { return m_window->Commands().Action(nID); }

    TempDir m_xdg;
    // Declaration order matters: the variable takes its value from m_xdg, so the folder must be
    // built before it, and reverse destruction restores the environment before the folder goes.
    ScopedEnv m_xdgEnv{"XDG_DATA_HOME", m_xdg.path().string()};
    std::unique_ptr<CMainWindow> m_window;
};

// Writes a separator as 0, so comparing the result with a button table checks the places of the
// separators as well as the order of the commands.
std::vector<UINT> IdsOf(const QToolBar* bar) {
    std::vector<UINT> ids;
    for (QAction* action : bar->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
}

}  // namespace

TEST_F(MainWindowTest, ToolBarsHoldTheirButtonsInOrderInOneRow) {
    const std::pair<UINT, std::span<const UINT>> bars[] = {
        {IDR_MAINFRAME_BAR, MainToolBarButtons()},
        {IDR_VIEW_BAR, ViewToolBarButtons()},
        {IDR_DOWNLOAD_BAR, DownloadToolBarButtons()}};
    for (const auto& [nBar, buttons] : bars) {
        QToolBar* bar = m_window->ToolBar(nBar);
        ASSERT_NE(bar, nullptr) << nBar;
        EXPECT_EQ(IdsOf(bar), std::vector<UINT>(buttons.begin(), buttons.end()));
        EXPECT_EQ(m_window->toolBarArea(bar), Qt::TopToolBarArea);
        // A toolbar break before a bar would start a new row, so no break before the three bars in
        // the top area means they share one row.
        EXPECT_FALSE(m_window->toolBarBreak(bar));
        EXPECT_TRUE(m_window->IsBarVisible(nBar));
    }
    EXPECT_EQ(Action(ID_NEW_PROJECT)->toolTip(), QString::fromUtf8("新建工程"));
    // The doubled backslash is C++ escaping; the tooltip holds a single backslash between the two
    // words.
    EXPECT_EQ(Action(ID_COMM_SETTINGS)->toolTip(), QString::fromUtf8("打开\\关闭通信端口"));
    // The view toolbar's buttons are check buttons.
    for (UINT nID : ViewToolBarButtons())
        EXPECT_TRUE(Action(nID)->isCheckable()) << nID;
}

TEST_F(MainWindowTest, ToolBoxIsADockedGridOfCheckButtonsInTwoColumns) {
    QDockWidget* box = m_window->ToolBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_window->dockWidgetArea(box), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(m_window->IsBarVisible(IDR_TOOLBOX));
    auto* grid = qobject_cast<QGridLayout*>(box->widget()->layout());
    ASSERT_NE(grid, nullptr);
    int i = 0;
    for (UINT nID : ToolBoxButtons()) {
        SCOPED_TRACE(nID);
        // Buttons fill the grid row by row, two to a row: index 5 is looked up at row 5 / 2 = 2,
        // column 5 % 2 = 1.
        QLayoutItem* item = grid->itemAtPosition(i / 2, i % 2);
        ASSERT_NE(item, nullptr);
        auto* button = qobject_cast<QToolButton*>(item->widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction()->data().toUInt(), nID);
        EXPECT_TRUE(button->isCheckable());
        ++i;
    }
    // Also guards the loop itself, which would pass without checking anything if the button table
    // were empty. 32 buttons make 16 full rows.
    EXPECT_EQ(i, 32);
    EXPECT_EQ(Action(ID_TOOL_RECT_FILLED)->toolTip(), QString::fromUtf8("实心矩形"));
}

TEST_F(MainWindowTest, ButtonsAndTheWindowShowTheirIconFiles) {
    // QIcon has no equality operator, so icons are compared by the pixels they give at 16 x 16.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    int nButtons = 0;
    for (UINT nBar : {IDR_MAINFRAME_BAR, IDR_VIEW_BAR, IDR_DOWNLOAD_BAR}) {
        for (QAction* action : m_window->ToolBar(nBar)->actions()) {
            if (action->isSeparator())
                continue;
            const UINT nID = action->data().toUInt();
            // Needed beside the comparison below: two missing icons both give null images, and
            // null images compare equal.
            EXPECT_FALSE(image(action->icon()).isNull()) << nID;
            EXPECT_EQ(image(action->icon()), image(CommandIcon(nID))) << nID;
            ++nButtons;
        }
    }
    for (auto* button : m_window->ToolBox()->findChildren<QToolButton*>()) {
        const UINT nID = button->defaultAction()->data().toUInt();
        EXPECT_EQ(image(button->icon()), image(CommandIcon(nID))) << nID;
        ++nButtons;
    }
    // The sum follows the loops: main, view and download toolbars without their separators, then
    // the tool box, 76 in all. A button added to or taken from a bar must change its term here.
    EXPECT_EQ(nButtons, 26 + 5 + 13 + 32);
    EXPECT_EQ(image(m_window->windowIcon()), image(ProgramIcon()));
    EXPECT_NE(image(ProgramIcon()), image(PageIcon()));
}

TEST_F(MainWindowTest, PanelsAfterCreation) {
    EXPECT_TRUE(m_window->IsBarVisible(IDD_PAGE_PROPERTY));
    EXPECT_TRUE(m_window->IsBarVisible(IDD_PAGE_LIST));
    EXPECT_FALSE(m_window->IsBarVisible(IDD_PALETTE_BAR));
    // The panels in this list start hidden, so the page property panel, visible above, cannot be
    // one of them. They exist from the start and are only shown or hidden later.
    for (UINT nTemplate : PanelCreationOrder()) {
        EXPECT_NE(m_window->Panels().Bar(nTemplate), nullptr) << nTemplate;
        EXPECT_FALSE(m_window->IsBarVisible(nTemplate)) << nTemplate;
    }
    EXPECT_EQ(m_window->dockWidgetArea(m_window->Panels().Bar(IDD_PAGE_PROPERTY)),
              Qt::RightDockWidgetArea);
    EXPECT_EQ(m_window->dockWidgetArea(m_window->Panels().Bar(IDD_PAGE_LIST)),
              Qt::LeftDockWidgetArea);

    // The panel of a selected rectangle replaces the page panel, and goes again.
    m_window->ShowPropertyBarForKind(2);
    EXPECT_TRUE(m_window->IsBarVisible(144));
    EXPECT_FALSE(m_window->IsBarVisible(IDD_PAGE_PROPERTY));
    m_window->HidePropertyBar();
    EXPECT_FALSE(m_window->IsBarVisible(144));

    // Every panel shows its model, and the palette bars have their windows.
    for (UINT nTemplate : PanelCreationOrder())
        EXPECT_NE(dynamic_cast<CPanelView*>(m_window->Panels().Bar(nTemplate)->widget()), nullptr)
            << nTemplate;
    for (UINT nBar : {186u, 140u})
        EXPECT_NE(m_window->Panels().Bar(nBar)->widget(), nullptr) << nBar;
}

TEST_F(MainWindowTest, ToolBoxButtonsShowTheirCaptionsAsTooltips) {
    for (UINT nID : ToolBoxButtons()) {
        SCOPED_TRACE(nID);
        const QString tip = Action(nID)->toolTip();
        EXPECT_FALSE(tip.isEmpty());
        bool bNumber = false;
        // toUInt sets bNumber only when the whole text is a number, so a tooltip such as "123"
        // fails while a caption that merely contains digits passes.
        tip.toUInt(&bNumber);
        EXPECT_FALSE(bNumber) << tip.toStdString();
    }
}

// Finds which menu entry belongs to which bar by effect, not by a table: it runs each command of
// the menu, counts the dock bars whose visibility changed, and runs the command again to put them
// back.
TEST_F(MainWindowTest, EachBarHasOneViewMenuEntryAndPanelsReadableCaptions) {
    std::vector<QDockWidget*> bars = {m_window->ToolBox()};
    for (UINT nId : {IDD_PALETTE_BAR, IDD_PAGE_LIST, IDD_PAGE_PROPERTY})
        bars.push_back(m_window->Panels().Bar(nId));
    for (UINT nTemplate : PanelCreationOrder())
        bars.push_back(m_window->Panels().Bar(nTemplate));
    // Null entries are dropped because the loops below dereference each bar.
    std::erase(bars, nullptr);
    std::map<QDockWidget*, int> entries;
    for (QAction* action : m_window->Menu(2)->actions()) {
        const UINT nID = action->data().toUInt();
        if (action->isSeparator() || nID == 0)
            continue;
        std::map<QDockWidget*, bool> before;
        // isVisibleTo tells whether the bar would show if the main window did, so the result does
        // not depend on the window being on screen; isVisible would be false for bars of an
        // unshown window.
        for (QDockWidget* bar : bars)
            before[bar] = bar->isVisibleTo(m_window.get());
        m_window->ExecuteCommand(nID);
        for (QDockWidget* bar : bars)
            if (bar->isVisibleTo(m_window.get()) != before[bar])
                ++entries[bar];
        // The second run undoes the first, so the next entry starts from the same visibility.
        // Without it an entry's effect would be judged against a changed layout.
        m_window->ExecuteCommand(nID);
    }
    // A bar gets a key only when some entry toggled it, so this loop finds bars with two entries
    // but cannot see one with none. The size check after it covers that case.
    for (const auto& [bar, n] : entries)
        EXPECT_EQ(n, 1) << bar->windowTitle().toStdString();
    EXPECT_EQ(entries.size(), 3u);  // palette, tool box, navigation bar

    for (QDockWidget* bar : bars) {
        const QString title = bar->windowTitle();
        SCOPED_TRACE(title.toStdString());
        EXPECT_FALSE(title.isEmpty());
        // A single Latin letter or digit fails the caption, so a title holding a class name or a
        // panel number would be caught.
        EXPECT_FALSE(title.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))));
    }
}

TEST_F(MainWindowTest, StatusBarPanes) {
    EXPECT_EQ(m_window->Pane(1)->text(), QString::fromUtf8("逻辑坐标"));
    EXPECT_EQ(m_window->Pane(5)->text(), QString::fromUtf8("工程标示"));
    theApp.m_iBaudRate = 115200;
    m_window->UpdateCommStatus();
    EXPECT_EQ(m_window->Pane(3)->text(), QString::fromUtf8("C_波特率：115200"));
    EXPECT_GE(m_window->Pane(3)->minimumWidth(), 100);
    // The baud rate is still 115200 here, yet the text no longer shows it: saving to a file takes
    // precedence over the port settings.
    theApp.m_bDownToFile = 1;
    m_window->UpdateCommStatus();
    EXPECT_EQ(m_window->Pane(3)->text(), QString::fromUtf8("禁用串口,存到文件"));
}

TEST_F(MainWindowTest, CommandStatesWithAndWithoutAProject) {
    struct Row {
        UINT nID;
        bool bWithout;
        bool bWith;
    };
    // Each row gives the enabled state first without, then with a project. Rows false in both
    // columns show commands for which an open project alone is not enough; no page frame is open
    // in this test.
    const Row rows[] = {
        {ID_NEW_PROJECT, true, true},       {ID_NEW_PAGE, true, true},
        {ID_OPEN_PAGE, true, true},         {ID_CLOSE_PROJECT, true, true},
        {ID_OPEN_PROJECT, true, true},      {ID_SAVE_PROJECT, true, true},
        {ID_PROJECT_SETTINGS, false, true}, {ID_DOWNLOAD_AND_GENERATE, false, true},
        {ID_DOWNLOAD_PROJECT, false, true}, {ID_GENERATE_C_SOURCE, false, true},
        {ID_BOARD_TEST, false, true},       {ID_DISPLAY_SETTINGS, false, true},
        {ID_COMM_SETTINGS, true, true},     {ID_SEND_FILE, true, true},
        {ID_HELP_DOC, true, true},          {ID_LINK_STATE, false, false},
        {ID_TOOL_UNUSED, false, false},     {ID_FILE_SAVE, false, false},
        {ID_EDIT_UNDO, false, false},       {ID_DELETE_PAGE, false, false},
        {ID_ALIGN_SMART, false, false},     {ID_TOOL_SELECT, false, false},
        {ID_INSTRUCTION_SET, false, false},
    };
    m_window->UpdateCommandStates();
    for (const Row& row : rows)
        EXPECT_EQ(Action(row.nID)->isEnabled(), row.bWithout) << row.nID;
    // Only the flag is set, no project is loaded, so the states must be refreshed by hand before
    // they are read again.
    m_window->m_bProjOpen = 1;
    m_window->UpdateCommandStates();
    for (const Row& row : rows)
        EXPECT_EQ(Action(row.nID)->isEnabled(), row.bWith) << row.nID;
    // Cleared before TearDown, so the window is not destroyed while claiming an open project that
    // has no file or pages behind it.
    m_window->m_bProjOpen = 0;
}

TEST_F(MainWindowTest, BarCommandsShowAndHideTheirBarsWithACheckMark) {
    EXPECT_FALSE(Action(ID_VIEW_PALETTE)->isChecked());
    Action(ID_VIEW_PALETTE)->trigger();
    EXPECT_TRUE(m_window->IsBarVisible(IDD_PALETTE_BAR));
    EXPECT_TRUE(Action(ID_VIEW_PALETTE)->isChecked());

    // The tool box starts visible and the palette hidden, so the two commands cover both
    // directions of the toggle.
    EXPECT_TRUE(Action(ID_VIEW_TOOLBOX)->isChecked());
    Action(ID_VIEW_TOOLBOX)->trigger();
    EXPECT_FALSE(m_window->IsBarVisible(IDR_TOOLBOX));
    EXPECT_FALSE(Action(ID_VIEW_TOOLBOX)->isChecked());

    // A disabled command does nothing even when it is triggered by other means.
    int nSettingsRuns = 0;
    m_window->SetWindowRunner(CMainFrame::Window::ProjSetting,
                              [&](QWidget*, CMainFrame::NewProjectValues*) {
                                  ++nSettingsRuns;
                                  return IDCANCEL;
                              });
    // Qt itself ignores trigger() on a disabled action. ExecuteCommand does not go through that
    // check, so a count of 0 shows that the command path tests the state too; no project is open
    // here.
    m_window->ExecuteCommand(ID_PROJECT_SETTINGS);
    EXPECT_EQ(nSettingsRuns, 0);
}

TEST_F(MainWindowTest, AcceleratorsAreBound) {
    const std::pair<UINT, const char*> keys[] = {{ID_FILE_NEW, "Ctrl+N"},
                                                 {ID_FILE_OPEN, "Ctrl+O"},
                                                 {ID_FILE_SAVE, "Ctrl+S"},
                                                 {ID_EDIT_UNDO, "Ctrl+Z"},
                                                 {ID_HELP, "F1"}};
    for (const auto& [nID, key] : keys) {
        QAction* action = Action(nID);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(key))) << nID;
        // A shortcut works only while its action is attached to a widget, so setting the key
        // sequence is not enough; the action must be among the window's own.
        EXPECT_TRUE(m_window->actions().contains(action)) << nID;
    }
    // Ctrl+O is swallowed by the frame: enabled, and nothing happens.
    m_window->UpdateCommandStates();
    EXPECT_TRUE(Action(ID_FILE_OPEN)->isEnabled());
    // Must exist before the trigger so that it records any question the command asks; an empty
    // list is the evidence that nothing happened.
    CScriptedPrompt prompt;
    Action(ID_FILE_OPEN)->trigger();
    EXPECT_TRUE(prompt.m_asked.empty());
}

TEST_F(MainWindowTest, LinkSettingsRunTheLinkDialogAndRefreshTheStatus) {
    int nRuns = 0;
    m_window->SetWindowRunner(CMainFrame::Window::CommuSet,
                              [&](QWidget* pParent, CMainFrame::NewProjectValues*) {
                                  EXPECT_EQ(pParent, m_window.get());
                                  ++nRuns;
                                  // Stands in for the user's choice in the dialog. The test does
                                  // not call UpdateCommStatus afterwards, so the new pane text
                                  // proves that the command refreshes it.
                                  theApp.m_iBaudRate = 19200;
                                  return IDOK;
                              });
    m_window->ExecuteCommand(ID_COMM_SETTINGS);
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(m_window->Pane(3)->text(), QString::fromUtf8("C_波特率：19200"));
    // Without the dialog the command opens nothing and the settings stay.
    m_window->SetWindowRunner(CMainFrame::Window::CommuSet, nullptr);
    m_window->ExecuteCommand(ID_COMM_SETTINGS);
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(m_window->Pane(3)->text(), QString::fromUtf8("C_波特率：19200"));
}

TEST_F(MainWindowTest, MenusHideThePageEntriesWithoutAPageFrame) {
    bool bFoundSave = false;
    // Menu entries are found by the command id in their data. The entry for a command is a
    // different QAction from the one the registry returns: below, the save entry is hidden while
    // the registry's save action stays visible.
    for (QAction* action : m_window->Menu(0)->actions()) {
        if (action->data().toUInt() == ID_FILE_SAVE) {
            bFoundSave = true;
            EXPECT_FALSE(action->isVisible());
        }
        if (action->data().toUInt() == ID_NEW_PROJECT) {
            EXPECT_TRUE(action->isVisible());
        }
    }
    EXPECT_TRUE(bFoundSave);
    // The edit menu belongs to the page menu.
    EXPECT_FALSE(m_window->Menu(1)->menuAction()->isVisible());
    // The save button stays on the toolbar.
    EXPECT_TRUE(Action(ID_FILE_SAVE)->isVisible());
}

TEST_F(MainWindowTest, AboutBoxShowsNameAndVersion) {
    QString seen;
    // Queued before the command because the modal dialog blocks ExecuteCommand; the timer fires
    // inside the dialog's own event loop. A failed ASSERT in the lambda leaves only the lambda,
    // and the text check after the command then fails as well.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("关于 lcd"));
        // The text is copied out before accept(), since the dialog may be gone once ExecuteCommand
        // returns.
        if (auto* label = dlg->findChild<QLabel*>(QStringLiteral("versionText")))
            seen = label->text();
        dlg->accept();
    });
    m_window->ExecuteCommand(ID_APP_ABOUT);
    EXPECT_EQ(seen, QString::fromUtf8("Zarn V1.0 版"));
}

TEST_F(MainWindowTest, DroppedFilesAreShownAndNotOpened) {
    CScriptedPrompt prompt;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.pgs")),
                  QUrl::fromLocalFile(QString::fromUtf8("/tmp/工程.vproj"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Drop events reach only the target of a drag in progress; hand it to the window directly.
    static_cast<QObject*>(m_window.get())->event(&drop);
    // Two dropped files give two separate messages in the order of the URLs. The count is asserted
    // first because the next lines index the list.
    ASSERT_EQ(prompt.m_asked.size(), 2u);
    EXPECT_EQ(prompt.m_asked[0].text, "/tmp/one.pgs");
    EXPECT_EQ(prompt.m_asked[1].text, "/tmp/工程.vproj");
    EXPECT_TRUE(m_window->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, TraceConsoleShowsTraceLinesWhileOpen) {
    Action(ID_TRACE_CONSOLE)->trigger();
    ASSERT_NE(m_window->TraceConsole(), nullptr);
    // isHidden reports only whether the console itself was hidden, so it gives the right answer
    // even if a parent window is not on screen.
    EXPECT_FALSE(m_window->TraceConsole()->isHidden());
    EXPECT_TRUE(Action(ID_TRACE_CONSOLE)->isChecked());
    trace::Printf("line %d\n", 7);
    QApplication::processEvents();
    EXPECT_TRUE(m_window->TraceConsole()->toPlainText().contains(QStringLiteral("line 7")));

    // Its window cannot close it; the command does.
    m_window->TraceConsole()->close();
    EXPECT_FALSE(m_window->TraceConsole()->isHidden());
    Action(ID_TRACE_CONSOLE)->trigger();
    EXPECT_TRUE(m_window->TraceConsole()->isHidden());
    EXPECT_FALSE(trace::IsConsoleOpen());
}

TEST_F(MainWindowTest, PageFrameSizesForThePanel) {
    // A child widget becomes visible only inside visible parents, so the main window is shown
    // first; the sizes checked after frame->show() rely on that.
    m_window->show();
    auto* view = new QWidget;
    auto* frame = new CChildFrameWnd(*m_window, nullptr, view);
    // The MDI area takes the frame over as its child and deletes it with the window, so the test
    // does not delete it.
    m_window->MdiArea()->addSubWindow(frame);
    frame->OnCreate(*m_window);
    const CSize dpi = frame->GetPixelsPerInch();
    // Millimetres become pixels through 25.4 mm per inch, cut to a whole number, with a lower
    // limit. At 96 dpi 96 * 102.5 / 25.4 is 387.4, so 387; at 72 dpi it would be 290, and the
    // limit of 320 would apply.
    EXPECT_EQ(frame->m_cxPanel, std::max(320, static_cast<int>(dpi.cx * 102.5 / 25.4)));
    EXPECT_EQ(frame->m_cyPanel, std::max(234, static_cast<int>(dpi.cy * 75.5 / 25.4)));
    if (dpi.cx == 96 && dpi.cy == 96) {
        EXPECT_EQ(frame->m_cxPanel, 387);
        EXPECT_EQ(frame->m_cyPanel, 285);
    }
    EXPECT_EQ(frame->size(), QSize(frame->m_cxPanel, frame->m_cyPanel) + frame->Border());
    EXPECT_EQ(frame->pos(), QPoint(0, 0));

    frame->show();
    QApplication::processEvents();
    // Showing the frame replaces the size given at creation: the view becomes 324 x 238, the frame
    // is that plus its border, and the outer size is recorded in theApp.
    EXPECT_EQ(view->size(), QSize(324, 238));
    EXPECT_EQ(frame->size(), QSize(324, 238) + frame->Border());
    EXPECT_EQ(theApp.m_cxPageWindow, frame->width());
    EXPECT_EQ(theApp.m_cyPageWindow, frame->height());
    // Equal minimum and maximum sizes mean the user cannot resize the frame.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindowTest, PanelSmallerThanItsPixelsUsesTheLogicalSizeAtCreation) {
    // Set before the frame's OnCreate, which works out the panel size. By the arithmetic of the
    // previous test, 10.0 at 96 dpi is only 37 pixels, far below 800 x 480, so the pixel counts
    // are expected instead.
    m_window->m_nLcdWidth = 800;
    m_window->m_nLcdHeight = 480;
    m_window->m_dPhyWidth = 10.0;
    m_window->m_dPhyHeight = 10.0;
    auto* frame = new CChildFrameWnd(*m_window, nullptr, new QWidget);
    m_window->MdiArea()->addSubWindow(frame);
    frame->OnCreate(*m_window);
    EXPECT_EQ(frame->m_cxPanel, 800);
    EXPECT_EQ(frame->m_cyPanel, 480);
}

TEST(Startup, WithoutArgumentTheFrameShowsAnEmptyWorkspace) {
    // Comes first so that it outlives the other locals and is in place before InitInstance writes
    // into the data folder that the file checks below look at.
    const StartupScope startup;
    const TempDir& xdg = startup.Xdg();
    CScriptedPrompt prompt;
    theApp.m_strStartupArg.Empty();
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(theApp.InitInstance());
    // Read directly after InitInstance, so the checks that follow do not count towards the
    // start-up time.
    const qint64 ms = timer.elapsed();
    auto* window = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("液晶屏"));
    EXPECT_TRUE(prompt.m_asked.empty());
    // The settings were read and the link text shows them.
    EXPECT_EQ(window->Pane(3)->text().toStdString(), window->GetCommStatusText());
    EXPECT_TRUE(std::filesystem::exists(xdg.path() / "mime/packages/Zarn.Document.xml"));
    EXPECT_TRUE(std::filesystem::exists(xdg.path() / "applications/Proj.Zarn.Document.desktop"));
    // Start-up is quick (generous bound: sanitizer builds are slower).
    EXPECT_LT(ms, 5000);
    // InitInstance created this window and no smart pointer holds it, so the test deletes it. The
    // pointer in theApp must be null afterwards, or later code would reach a destroyed window.
    delete theApp.m_pMainWnd;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}
