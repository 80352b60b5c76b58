// The main frame's model without a window: panel choice, status text, command routing and the
// frame's own commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// A frame that records what it is asked to do.
class CRecordingFrame : public CMainFrame {
public:
    // Code that reaches the main window through theApp gets this recorder. The destructor takes
    // the pointer back, as the frame is a member of the fixture and theApp outlives it.
    CRecordingFrame() { theApp.m_pMainWnd = this; }
    ~CRecordingFrame() override { theApp.m_pMainWnd = nullptr; }

    // A bar that was not shown or hidden yet counts as hidden. The lookup uses find because
    // operator[] would add an entry and cannot be used in a const method.
    BOOL IsBarVisible(UINT nBarId) const override {
        auto it = m_visible.find(nBarId);
        return it != m_visible.end() && it->second;
    }
    // Keeps both the latest state, which IsBarVisible answers from, and the full sequence of
    // calls, which also shows a hide of a bar that was hidden already.
    void ShowControlBar(UINT nBarId, BOOL bShow) override {
        m_visible[nBarId] = bShow != FALSE;
        m_calls.emplace_back(nBarId, bShow != FALSE);
    }
    void SetPaneText(int nPane, const std::string& text) override { m_panes[nPane] = text; }
    void CloseMainWindow() override { ++m_nCloses; }
    void ShowTraceConsole(BOOL bShow) override { m_bConsole = bShow != FALSE; }
    // Reports success without starting a program, so the help command takes the path as opened.
    BOOL OpenWithDesktop(const CString& strPath) override {
        m_opened.push_back(strPath);
        return TRUE;
    }
    void ShowAboutBox() override { ++m_nAbout; }
    // Counts the attempt and then lets the base class decide, so the count rises even when no
    // window can be shown.
    BOOL ShowHelpWindow() override {
        ++m_nHelpWindows;
        return CMainFrame::ShowHelpWindow();
    }
    // Answers as if the user had cancelled, so the values behind the unnamed pointer are left
    // untouched.
    int DoModalWindow(Window window, NewProjectValues*) override {
        m_windows.push_back(window);
        return IDCANCEL;
    }

    std::map<UINT, bool> m_visible;
    std::vector<std::pair<UINT, bool>> m_calls;
    std::map<int, std::string> m_panes;
    std::vector<CString> m_opened;
    int m_nHelpWindows = 0;
    std::vector<Window> m_windows;
    int m_nCloses = 0;
    int m_nAbout = 0;
    bool m_bConsole = false;
};

struct State {
    bool bEnabled;
    int nCheck;
};

// Asks the frame about one command the way a menu would. A new CCmdUI is made for each query, so
// nothing carries over from the command asked before.
State StateOf(CMainFrame& frame, UINT nID) {
    CCmdUI ui(nID);
    frame.UpdateCmdUI(&ui);
    return {ui.m_bEnabled != FALSE, ui.m_nCheck};
}

class FrameModel : public ::testing::Test {
protected:
    // The console state belongs to the trace module and not to the frame, so it would outlive a
    // test that stops half way.
    void TearDown() override { trace::SetConsoleOpen(false); }
    CRecordingFrame m_frame;
};

}  // namespace

TEST_F(FrameModel, FreshFrameHoldsTheDefaultPanel) {
    EXPECT_EQ(m_frame.m_strDeviceName, "----");
    EXPECT_EQ(m_frame.m_nColorNum, 8);
    EXPECT_EQ(m_frame.m_nLcdWidth, 320);
    EXPECT_EQ(m_frame.m_nLcdHeight, 234);
    EXPECT_DOUBLE_EQ(m_frame.m_dPhyWidth, 102.5);
    EXPECT_DOUBLE_EQ(m_frame.m_dPhyHeight, 75.5);
    // This start value is no widget kind used in these tests; hiding with it turns off panel 186,
    // as the next test shows.
    EXPECT_EQ(m_frame.m_iPropBarKind, 65535);
    EXPECT_EQ(m_frame.m_bProjOpen, 0);
}

TEST_F(FrameModel, ShowingAKindHidesThePanelShownBefore) {
    m_frame.ShowPropertyBarForKind(2);
    // The old panel is hidden before the new one is shown. On a fresh frame that hide goes to 186
    // although nothing was on screen, because the panel is worked out from the stored kind and not
    // from what is visible.
    EXPECT_EQ(m_frame.m_calls, (std::vector<std::pair<UINT, bool>>{{186, false}, {144, true}}));
    EXPECT_EQ(m_frame.m_iPropBarKind, 2);

    m_frame.m_calls.clear();
    m_frame.HidePropertyBar();
    // HidePropertyBar takes no kind: it uses the 2 stored by the call before, which leads to panel
    // 144.
    EXPECT_EQ(m_frame.m_calls, (std::vector<std::pair<UINT, bool>>{{144, false}}));

    // A polygon has the item panel, not the page panel.
    m_frame.m_calls.clear();
    m_frame.ShowPropertyBarForKind(50);
    // Kinds 2 and 50 share panel 144. The last call is the one to look at, since the hide of the
    // earlier kind comes before it.
    EXPECT_EQ(m_frame.m_calls.back(), std::make_pair(UINT{144}, true));

    // Nothing selected: the page panel.
    m_frame.ShowPropertyBarForKind(-1);
    EXPECT_EQ(m_frame.m_calls.back(), std::make_pair(UINT{186}, true));
}

TEST_F(FrameModel, NumberAndAnimationWidgetPanelsAreHiddenAgain) {
    // Showing and hiding each turn a kind into a panel number. The two have to agree for every
    // kind, or a panel that was shown would stay on screen; here 12 goes with 178 and 13 with 101.
    for (const auto& [nKind, nPanel] : {std::pair{12, 178u}, std::pair{13, 101u}}) {
        m_frame.ShowPropertyBarForKind(nKind);
        EXPECT_TRUE(m_frame.IsBarVisible(nPanel));
        m_frame.HidePropertyBar();
        EXPECT_FALSE(m_frame.IsBarVisible(nPanel)) << nKind;
    }
}

TEST_F(FrameModel, ClosingAPageFrameHidesTheTwentyTwoPanels) {
    m_frame.HidePanelsOnPageClose();
    // Nothing was visible on this fresh frame, yet all the hides are made: the method does not ask
    // for the state first.
    ASSERT_EQ(m_frame.m_calls.size(), 22u);
    EXPECT_EQ(m_frame.m_calls.front(), std::make_pair(UINT{148}, false));
    EXPECT_EQ(m_frame.m_calls.back(), std::make_pair(UINT{101}, false));
    // These four bars must not be touched when a page closes, so they are checked by number
    // besides the total.
    for (const auto& call : m_frame.m_calls) {
        EXPECT_NE(call.first, 245u);
        EXPECT_NE(call.first, 243u);
        EXPECT_NE(call.first, 140u);
        EXPECT_NE(call.first, 227u);
    }
}

TEST_F(FrameModel, LinkStatusText) {
    theApp.m_iBaudRate = 115200;
    m_frame.UpdateCommStatus();
    EXPECT_EQ(m_frame.m_panes[3], "C_波特率：115200");
    theApp.m_bDownToFile = 1;
    m_frame.UpdateCommStatus();
    // Output to a file takes precedence: the baud rate is still 115200 but no longer appears in
    // the text.
    EXPECT_EQ(m_frame.m_panes[3], "禁用串口,存到文件");
}

TEST_F(FrameModel, ProjectCommandsAreEnabledOnlyWithAProject) {
    const UINT projectOnly[] = {ID_DOWNLOAD_AND_GENERATE, ID_DOWNLOAD_PROJECT,
                                ID_GENERATE_C_SOURCE,     ID_BOARD_TEST,
                                ID_DISPLAY_SETTINGS,      ID_PROJECT_SETTINGS};
    for (UINT nID : projectOnly)
        EXPECT_FALSE(StateOf(m_frame, nID).bEnabled) << nID;
    // Setting the flag is enough. The state is worked out anew at each query, so there is nothing
    // to refresh after a project opens or closes.
    m_frame.m_bProjOpen = 1;
    for (UINT nID : projectOnly)
        EXPECT_TRUE(StateOf(m_frame, nID).bEnabled) << nID;
}

TEST_F(FrameModel, CommandsWithoutAHandlerAreDisabled) {
    // Commands of the page canvas and document have no target without a page; 32877 and the
    // connection state have none at all.
    for (UINT nID : {ID_TOOL_UNUSED, ID_LINK_STATE, ID_TOOL_SELECT, ID_TOOL_RECT_FILLED,
                     ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_DELETE_SELECTED,
                     ID_INSTRUCTION_SET, ID_TOGGLE_PROPERTY_BAR, ID_IMPORT_PAGE, ID_EXPORT_BIN})
        EXPECT_FALSE(StateOf(m_frame, nID).bEnabled) << nID;
    // The opposite group works without a page or project. ID_FILE_OPEN is in it although the
    // command does nothing, see StandardOpenIsSwallowed.
    for (UINT nID :
         {ID_EXIT, ID_APP_ABOUT, ID_DEVICE_EDIT, ID_HELP, ID_HELP_DOC, ID_FILE_OPEN,
          ID_TRACE_CONSOLE, ID_PREVIEW_MODE, ID_COMM_SETTINGS, ID_SEND_FILE, ID_VIEW_PALETTE})
        EXPECT_TRUE(StateOf(m_frame, nID).bEnabled) << nID;
}

TEST_F(FrameModel, AlignmentNeedsTheMultiSelectTool) {
    const UINT align[] = {ID_ALIGN_LEFT_TOP,     ID_ALIGN_LEFT_TOP_2,    ID_ALIGN_CENTRE,
                          ID_ALIGN_RIGHT_BOTTOM, ID_ALIGN_EQUAL_SPACING, ID_ALIGN_SMART};
    for (UINT nID : align)
        EXPECT_FALSE(StateOf(m_frame, nID).bEnabled) << nID;
    // Tool kind 60 turns the alignment commands on; a new application object starts with 19.
    theApp.m_iToolKind = 60;
    for (UINT nID : align)
        EXPECT_TRUE(StateOf(m_frame, nID).bEnabled) << nID;
}

TEST_F(FrameModel, CheckMarksFollowTheirFlags) {
    EXPECT_EQ(StateOf(m_frame, ID_HELP_DOC).nCheck, 0);
    theApp.m_bHelpOpen = 1;
    EXPECT_EQ(StateOf(m_frame, ID_HELP_DOC).nCheck, 1);
    // While the help window is open a second one is not opened.
    m_frame.OnCmdMsg(ID_HELP_DOC);
    // The recorder counts attempts before the base class runs, so zero means that ShowHelpWindow
    // was not even called.
    EXPECT_EQ(m_frame.m_nHelpWindows, 0);

    m_frame.OnCmdMsg(ID_PREVIEW_MODE);
    EXPECT_EQ(theApp.m_bPreview, 1);
    EXPECT_EQ(StateOf(m_frame, ID_PREVIEW_MODE).nCheck, 1);
    m_frame.OnCmdMsg(ID_PREVIEW_MODE);
    EXPECT_EQ(StateOf(m_frame, ID_PREVIEW_MODE).nCheck, 0);

    // The command flips whatever IsBarVisible says, so the starting state is set first.
    m_frame.ShowControlBar(IDD_PALETTE_BAR, FALSE);
    m_frame.OnCmdMsg(ID_VIEW_PALETTE);
    EXPECT_TRUE(m_frame.IsBarVisible(IDD_PALETTE_BAR));
    EXPECT_EQ(StateOf(m_frame, ID_VIEW_PALETTE).nCheck, 1);
    // Both navigation commands show and hide the same bar.
    m_frame.ShowControlBar(IDD_PAGE_LIST, TRUE);
    m_frame.OnCmdMsg(ID_VIEW_PAGE_LIST);
    EXPECT_FALSE(m_frame.IsBarVisible(IDD_PAGE_LIST));
    // The command went out as ID_VIEW_PAGE_LIST and the check mark is read through
    // ID_VIEW_PAGE_BAR, so this covers both identifiers.
    EXPECT_EQ(StateOf(m_frame, ID_VIEW_PAGE_BAR).nCheck, 0);
}

TEST_F(FrameModel, TraceConsoleOpensAndClosesWithItsCommand) {
    m_frame.OnCmdMsg(ID_TRACE_CONSOLE);
    // Three states have to move together: the application's flag, the trace module's state and the
    // frame's console window.
    EXPECT_EQ(theApp.m_bTraceItems, 1);
    EXPECT_TRUE(m_frame.m_bConsole);
    EXPECT_TRUE(trace::IsConsoleOpen());
    EXPECT_EQ(StateOf(m_frame, ID_TRACE_CONSOLE).nCheck, 1);

    // Exit closes the console first.
    m_frame.OnCmdMsg(ID_EXIT);
    EXPECT_EQ(theApp.m_bTraceItems, 0);
    EXPECT_FALSE(trace::IsConsoleOpen());
    EXPECT_FALSE(m_frame.m_bConsole);
    // The recorder only counts the close request, so the frame is still there for these checks.
    EXPECT_EQ(m_frame.m_nCloses, 1);
}

TEST_F(FrameModel, DroppedFilesAreShownOneByOne) {
    CScriptedPrompt prompt;
    m_frame.OnDropFiles({CString("/tmp/a.pgs"), CString(u8"/tmp/页面.vproj")});
    // While it exists the scripted prompt takes the messages, so no window is needed. There is one
    // message per path, in the order of the drop.
    ASSERT_EQ(prompt.m_asked.size(), 2u);
    EXPECT_EQ(prompt.m_asked[0].text, "/tmp/a.pgs");
    EXPECT_EQ(prompt.m_asked[1].text, "/tmp/页面.vproj");
}

TEST_F(FrameModel, HelpOpensTheGuideInTheDataFolder) {
    CScriptedPrompt prompt;
    theApp.LoadStartupSettings();
    const std::string pdf = theApp.m_strExeDir.ToUtf8() + "/画图编辑软件使用指南.pdf";
    const std::string html = theApp.m_strExeDir.ToUtf8() + "/画图编辑软件使用指南.html";
    // Guides left from an earlier run would spoil the first case. Removing a file that does not
    // exist is no error here.
    std::filesystem::remove(pdf);
    std::filesystem::remove(html);
    // Without the guide the command says that it is missing and where it was looked for.
    m_frame.OnCmdMsg(ID_HELP);
    EXPECT_TRUE(m_frame.m_opened.empty());
    EXPECT_EQ(m_frame.m_nHelpWindows, 0);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    // Position 0 means that the message begins with this text; the folder may follow anywhere.
    EXPECT_EQ(prompt.m_asked[0].text.find("找不到帮助文档"), 0u);
    EXPECT_NE(prompt.m_asked[0].text.find(theApp.m_strExeDir.ToUtf8()), std::string::npos);

    // The guide the program ships, and a PDF before it when one is there.
    std::ofstream(html) << "<html></html>";
    m_frame.OnCmdMsg(ID_HELP);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the command looks for it.
    std::ofstream(pdf) << "%PDF-1.4";
    m_frame.OnCmdMsg(ID_HELP);
    ASSERT_EQ(m_frame.m_opened.size(), 2u);
    EXPECT_EQ(m_frame.m_opened[0].ToUtf8(), html);
    EXPECT_EQ(m_frame.m_opened[1].ToUtf8(), pdf);
    // Still the one message from the first case: opening a guide asks nothing.
    EXPECT_EQ(prompt.m_asked.size(), 1u);
    std::filesystem::remove(pdf);
    std::filesystem::remove(html);
}

TEST_F(FrameModel, HelpWindowWithoutAWindowToOpenStaysClosed) {
    // The frame without windows cannot show one; the command may try again.
    m_frame.OnCmdMsg(ID_HELP_DOC);
    EXPECT_EQ(m_frame.m_nHelpWindows, 1);
    // The flag stays 0 when no window came up. Were it set by the attempt alone, the command would
    // take the help window for open and refuse the second try below.
    EXPECT_EQ(theApp.m_bHelpOpen, 0);
    m_frame.OnCmdMsg(ID_HELP_DOC);
    EXPECT_EQ(m_frame.m_nHelpWindows, 2);
}

TEST_F(FrameModel, StandardOpenIsSwallowed) {
    // TRUE tells the caller that the command was handled, so it is not passed on to another
    // handler, although no window opens.
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_FILE_OPEN));
    EXPECT_TRUE(m_frame.m_windows.empty());
    EXPECT_EQ(m_frame.m_nCloses, 0);
}

TEST_F(FrameModel, AboutBoxAndDownloadCommandsWithoutTheirObject) {
    m_frame.OnCmdMsg(ID_APP_ABOUT);
    EXPECT_EQ(m_frame.m_nAbout, 1);
    // Without the download commands object a download command is taken and does nothing.
    CScriptedPrompt prompt;
    for (UINT nID : {ID_SEND_FILE, ID_MCU_PROGRAM, ID_DOWNLOAD_FONTS})
        EXPECT_TRUE(m_frame.OnCmdMsg(nID)) << nID;
    // The prompt was set up before the loop, so a message from one of the three commands would be
    // recorded here.
    EXPECT_TRUE(prompt.m_asked.empty());
    EXPECT_TRUE(m_frame.m_windows.empty());
}

TEST_F(FrameModel, ThePictureDataToolRunsTheToolWindow) {
    EXPECT_TRUE(StateOf(m_frame, ID_PICTURE_DATA_TOOL).bEnabled);
    EXPECT_TRUE(m_frame.OnCmdMsg(ID_PICTURE_DATA_TOOL));
    // Comparing the whole list proves that one window was run and no other. The command counts as
    // handled although the recorder answers IDCANCEL.
    EXPECT_EQ(m_frame.m_windows,
              std::vector<CMainFrame::Window>{CMainFrame::Window::PictureDataTool});
}
