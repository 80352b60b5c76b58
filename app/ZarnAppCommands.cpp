// The application object's commands: pages and projects, the link, downloads, the generator,
// help and the about box.

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"

namespace {

// Commands that are enabled only while a project is open.
bool NeedsProject(UINT nID) {
    return nID == ID_DOWNLOAD_AND_GENERATE || nID == ID_DOWNLOAD_PROJECT ||
           nID == ID_GENERATE_C_SOURCE || nID == ID_BOARD_TEST || nID == ID_DISPLAY_SETTINGS;
}

// Commands of the download commands object (m_pDownloadCommands): the diagnostics and download
// windows and the generator. Without that object (tests of the model) they do nothing.
bool IsDownloadCommand(UINT nID) {
    switch (nID) {
        case ID_TROUBLESHOOTING:
        case ID_SEND_SYSTEM_FONT:
        case ID_DOWNLOAD_SOUND:
        case ID_SEND_FILE:
        case ID_DOWNLOAD_AND_GENERATE:
        case ID_DOWNLOAD_PROJECT:  // with the download commands
        case ID_GENERATE_C_SOURCE:
        case ID_BOARD_TEST:
        case ID_SHOW_CURRENT_PAGE:
        case ID_DOWNLOAD_SELECTION:
        case ID_MCU_UPGRADE:
            return true;
        default:
            return false;
    }
}

}  // namespace

BOOL CZarnApp::OnCommand(UINT nID) {
    switch (nID) {
        case ID_APP_ABOUT:
            OnAppAbout();
            return TRUE;
        case ID_FILE_PRINT_SETUP:
            if (m_pMainWnd)
                m_pMainWnd->ShowPrintSetup();
            return TRUE;
        case ID_COMM_SETTINGS:
            // The dialog stores the link type and every other setting itself.
            if (m_pMainWnd)
                m_pMainWnd->DoCommuSetDlg();
            return TRUE;
        case ID_HELP_DOC:
            OnHelpDoc();
            return TRUE;
        case ID_DISPLAY_SETTINGS:
            OnDisplaySettings();
            return TRUE;
        default:
            break;
    }
    if (m_pDownloadCommands && m_pDownloadCommands->OnCommand(nID))
        return TRUE;
    return IsDownloadCommand(nID) ? TRUE : FALSE;
}

BOOL CZarnApp::OnUpdateCommand(CCmdUI* pCmdUI) {
    const UINT nID = pCmdUI->m_nID;
    if (nID == ID_HELP_DOC) {
        pCmdUI->SetCheck(m_bHelpOpen ? 1 : 0);
        return TRUE;
    }
    if (NeedsProject(nID)) {
        pCmdUI->Enable(m_pMainWnd && m_pMainWnd->m_bProjOpen);
        return TRUE;
    }
    return nID == ID_APP_ABOUT || nID == ID_FILE_PRINT_SETUP || nID == ID_COMM_SETTINGS ||
           IsDownloadCommand(nID);
}

void CZarnApp::OnDisplaySettings() {
    if (m_pMainWnd)
        m_pMainWnd->DoModalWindow(CMainFrame::Window::DisplaySet, nullptr);
}

void CZarnApp::OnHelpDoc() {
    // One help window at a time; it clears the flag when it closes.
    if (m_bHelpOpen || m_pMainWnd == nullptr)
        return;
    m_bHelpOpen = 1;
    if (!m_pMainWnd->ShowHelpWindow())
        m_bHelpOpen = 0;
}

void CZarnApp::OnAppAbout() {
    if (m_pMainWnd)
        m_pMainWnd->ShowAboutBox();
}
