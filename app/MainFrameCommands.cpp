// The main frame's command routing and the commands it handles itself.

#include <cstdio>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

// Each target's OnCommand is tried in turn and the first nonzero result ends the routing, so a
// view can take an id that the frame would also handle. The document manager comes last, after the
// application. UpdateCmdUI walks the same targets in the same order; keep the two in step, or a
// menu entry's state would come from a different target than the one that runs it.
BOOL CMainFrame::OnCmdMsg(UINT nID) {
    if (CCmdTarget* pView = GetActiveViewTarget(); pView && pView->OnCommand(nID))
        return TRUE;
    if (CCmdTarget* pDoc = GetActiveDocTarget(); pDoc && pDoc->OnCommand(nID))
        return TRUE;
    if (OnCommand(nID))
        return TRUE;
    if (theApp.OnCommand(nID))
        return TRUE;
    return theApp.m_pDocManager && theApp.m_pDocManager->OnCommand(nID);
}

void CMainFrame::UpdateCmdUI(CCmdUI* pCmdUI) {
    if (CCmdTarget* pView = GetActiveViewTarget(); pView && pView->OnUpdateCommand(pCmdUI))
        return;
    if (CCmdTarget* pDoc = GetActiveDocTarget(); pDoc && pDoc->OnUpdateCommand(pCmdUI))
        return;
    if (OnUpdateCommand(pCmdUI))
        return;
    if (theApp.OnUpdateCommand(pCmdUI))
        return;
    if (theApp.m_pDocManager && theApp.m_pDocManager->OnUpdateCommand(pCmdUI))
        return;
    // Reached only when no target claimed the id. A handler that merely wants its command enabled
    // must therefore still return TRUE, or the entry is greyed and unchecked here.
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(0);
}

namespace {

constexpr const char8_t* kGuidePdf = u8"画图编辑软件使用指南.pdf";
constexpr const char8_t* kGuideHtml = u8"画图编辑软件使用指南.html";

// The bar that a bar command shows and hides; 0 for other ids.
UINT BarOfCommand(UINT nID) {
    // Two ids share the page list bar, so either of them toggles it and both show the same check
    // mark. Callers take 0 as "not a bar command".
    switch (nID) {
        case ID_VIEW_PALETTE:
            return IDD_PALETTE_BAR;
        case ID_VIEW_TOOLBOX:
            return IDR_TOOLBOX;
        case ID_VIEW_PAGE_BAR:
        case ID_VIEW_PAGE_LIST:
            return IDD_PAGE_LIST;
        default:
            return 0;
    }
}

}  // namespace

BOOL CMainFrame::OnCommand(UINT nID) {
    // Bar commands are settled before the switch: the current visibility is read and its opposite
    // requested, so no separate shown flag is kept here.
    if (const UINT nBar = BarOfCommand(nID)) {
        ShowControlBar(nBar, !IsBarVisible(nBar));
        return TRUE;
    }
    switch (nID) {
        case ID_EXIT:
            OnExit();
            return TRUE;
        case ID_FILE_OPEN:
            // The frame swallows the standard open command.
            return TRUE;
        case ID_DEVICE_EDIT:
            DoModalWindow(Window::DeviceEdit, nullptr);
            return TRUE;
        case ID_MCU_PROGRAM:     // CCPUWriteWin
        case ID_DOWNLOAD_FONTS:  // CFontSendDlg, then CShowProgressDlg on IDOK
            // The download windows live with the download commands.
            if (theApp.m_pDownloadCommands)
                theApp.m_pDownloadCommands->OnCommand(nID);
            // The id counts as handled even when no download target is installed or that target
            // returns FALSE, so routing stops here either way.
            return TRUE;
        case ID_PICTURE_DATA_TOOL:
            DoModalWindow(Window::PictureDataTool, nullptr);
            return TRUE;
        case ID_TRACE_CONSOLE:
            OnTraceConsole();
            return TRUE;
        case ID_PREVIEW_MODE:
            OnPreviewMode();
            return TRUE;
        case ID_HELP:
            OnHelp();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CMainFrame::OnUpdateCommand(CCmdUI* pCmdUI) {
    const UINT nID = pCmdUI->m_nID;
    if (const UINT nBar = BarOfCommand(nID)) {
        pCmdUI->SetCheck(IsBarVisible(nBar) ? 1 : 0);
        return TRUE;
    }
    // A nonzero AlignMode marks an alignment command, usable only while the multi-select tool is
    // current. The frame just sets the state; its own OnCommand has no case for these ids.
    if (AlignMode(nID)) {
        pCmdUI->Enable(theApp.m_iToolKind == kind::ToolMultiSelect);
        return TRUE;
    }
    switch (nID) {
        case ID_PROJECT_SETTINGS:
            pCmdUI->Enable(m_bProjOpen != 0);
            return TRUE;
        case ID_TRACE_CONSOLE:
            pCmdUI->SetCheck(theApp.m_bTraceItems ? 1 : 0);
            return TRUE;
        case ID_PREVIEW_MODE:
            pCmdUI->SetCheck(theApp.m_bPreview ? 1 : 0);
            return TRUE;
        case ID_LINK_STATE:
            pCmdUI->Enable(m_bLinkState);
            return TRUE;
        // Nothing is changed on pCmdUI for these; returning TRUE alone keeps UpdateCmdUI from
        // going on to disable them.
        case ID_EXIT:
        case ID_FILE_OPEN:
        case ID_DEVICE_EDIT:
        case ID_PICTURE_DATA_TOOL:
        case ID_MCU_PROGRAM:
        case ID_DOWNLOAD_FONTS:
        case ID_HELP:
            return TRUE;
        default:
            return FALSE;
    }
}

// Tracing is shut down before the window is asked to close. If the window then stays open, the
// console remains closed and its command shows no check mark.
void CMainFrame::OnExit() {
    if (theApp.m_bTraceItems) {
        theApp.m_bTraceItems = 0;
        trace::SetConsoleOpen(false);
        ShowTraceConsole(FALSE);
    }
    CloseMainWindow();
}

void CMainFrame::OnTraceConsole() {
    if (theApp.m_bTraceItems) {
        theApp.m_bTraceItems = 0;
        trace::SetConsoleOpen(false);
        ShowTraceConsole(FALSE);
    } else {
        // Opening shows the window before SetConsoleOpen(true), and closing calls
        // SetConsoleOpen(false) before hiding it, so the trace side is marked open only while the
        // window is up.
        theApp.m_bTraceItems = 1;
        ShowTraceConsole(TRUE);
        trace::SetConsoleOpen(true);
    }
}

void CMainFrame::OnPreviewMode() {
    theApp.m_bPreview = theApp.m_bPreview ? 0 : 1;
}

CString CMainFrame::FindHelpGuide() {
    // The guide as a PDF when one was put there, else the HTML guide the program ships.
    for (const char8_t* pszName : {kGuidePdf, kGuideHtml}) {
        const CString strPath = paths::Join(theApp.m_strExeDir, CString(pszName));
        if (CFile::Exists(strPath))
            return strPath;
    }
    return CString();
}

void CMainFrame::OnHelp() {
    const CString strGuide = FindHelpGuide();
    // Without the guide in the data folder there is nothing to show: say so, not nothing.
    if (strGuide.IsEmpty()) {
        AfxMessageBox(CString(u8"找不到帮助文档“画图编辑软件使用指南”：数据文件夹 ") +
                          theApp.m_strExeDir + u8" 中没有这个文件。",
                      MB_OK | MB_ICONWARNING);
        return;
    }
    if (OpenWithDesktop(strGuide))
        return;
    // No program of the desktop takes it: the HTML guide shows in the designer's own window.
    const CString strHtml = paths::Join(theApp.m_strExeDir, CString(kGuideHtml));
    // strGuide may be the PDF, which the designer's window does not show, so the HTML file is
    // looked up separately. The base ShowGuideWindow returns FALSE, which leads on to the message
    // below.
    if (CFile::Exists(strHtml) && ShowGuideWindow(strHtml))
        return;
    // The text is assembled as UTF-8, so the path, held in a CString as GBK bytes, is converted
    // before it is joined in.
    const std::string text = "无法打开帮助文档 " + strGuide.ToUtf8() +
                             "：系统中没有能打开这种文件的程序，数据文件夹中也没有HTML格式的指南。";
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

BOOL CMainFrame::ShowHelpWindow() {
    // The frame without windows has no help window to show.
    return FALSE;
}

void CMainFrame::OnDropFiles(const std::vector<CString>& arrPaths) {
    for (const CString& strPath : arrPaths)
        AfxMessageBox(strPath, MB_OK);
}

void CMainFrame::UpdateCommStatus() {
    SetPaneText(3, GetCommStatusText());
}

std::string CMainFrame::GetCommStatusText() const {
    if (theApp.m_bDownToFile)
        return "禁用串口,存到文件";
    // The mark character is the generator's (always 'C').
    char text[64];
    // A rate of 115200 gives "C_波特率：115200". The fixed part takes 14 bytes in UTF-8 and an int at
    // most 11 more, so 64 bytes leave ample room.
    std::snprintf(text, sizeof text, "%c_波特率：%d", 'C', theApp.m_iBaudRate);
    return text;
}
