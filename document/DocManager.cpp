/*
 * Routes the IDs of project and page commands to the main frame or the application, and answers
 * for their enabled state. Both methods look at the alignment commands first, then the recent
 * files, then a fixed list, and return FALSE for an ID that none of these claims. The two fixed
 * lists hold the same IDs, so a command added to one belongs in the other too.
 */
#include "document/DocManager.h"

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/ZarnDoc.h"

namespace {

// Recent-file IDs run on from ID_FILE_MRU_FILE1: two above it gives index 2, one below it gives
// -1. Subtracting as int lets smaller IDs come out negative.
int RecentIndex(UINT nID) {
    const int n = static_cast<int>(nID) - static_cast<int>(ID_FILE_MRU_FILE1);
    return n >= 0 && n < kRecentFileCount ? n : -1;
}

}  // namespace

BOOL CDocManager::OnCommand(UINT nID) {
    CMainFrame* pFrame = theApp.GetMainFrame();
    // Holds for the application's commands as well: without a main frame none of them is taken.
    if (pFrame == nullptr)
        return FALSE;
    if (const int nMode = AlignMode(nID)) {
        pFrame->AlignActivePage(nMode);
        return TRUE;
    }
    if (const int nIndex = RecentIndex(nID); nIndex >= 0) {
        theApp.OpenRecentFile(nIndex);
        return TRUE;
    }
    switch (nID) {
        case ID_NEW_PROJECT:
            pFrame->OnNewProject();
            return TRUE;
        case ID_NEW_PAGE:
            pFrame->OnNewPage();
            return TRUE;
        case ID_PROJECT_SETTINGS:
            pFrame->OnProjectSettings();
            return TRUE;
        case ID_DELETE_PAGE:
            pFrame->OnDeletePage();
            return TRUE;
        case ID_CLOSE_PROJECT:
            pFrame->OnCloseProject();
            return TRUE;
        case ID_OPEN_PAGE:
            theApp.OnOpenPage();
            return TRUE;
        case ID_BATCH_IMPORT_PAGES:
            theApp.OnBatchImportPages();
            return TRUE;
        case ID_OPEN_PROJECT:
            theApp.OnOpenProject();
            return TRUE;
        case ID_SAVE_PROJECT:
            theApp.OnSaveProject();
            return TRUE;
        case ID_FILE_NEW:
            theApp.OnFileNew();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDocManager::OnUpdateCommand(CCmdUI* pCmdUI) {
    CMainFrame* pFrame = theApp.GetMainFrame();
    const UINT nID = pCmdUI->m_nID;
    if (AlignMode(nID))
        return TRUE;  // the frame's rule decides
    if (const int nIndex = RecentIndex(nID); nIndex >= 0) {
        // With three recent files, indices 0 to 2 are enabled and index 3 is not.
        pCmdUI->Enable(nIndex < theApp.m_recentFileList.GetSize());
        return TRUE;
    }
    switch (nID) {
        case ID_DELETE_PAGE: {
            // A missing main frame counts as no page here and disables the command.
            CZarnDoc* pDoc =
                pFrame && pFrame->GetActiveChildFrame() ? pFrame->GetActivePage() : nullptr;
            pCmdUI->Enable(pDoc != nullptr && pDoc->m_bInProject != 0);
            return TRUE;
        }
        // These are claimed without a call to Enable, so their state stays as the caller set it.
        case ID_NEW_PROJECT:
        case ID_NEW_PAGE:
        case ID_PROJECT_SETTINGS:
        case ID_CLOSE_PROJECT:
        case ID_OPEN_PAGE:
        case ID_BATCH_IMPORT_PAGES:
        case ID_OPEN_PROJECT:
        case ID_SAVE_PROJECT:
        case ID_FILE_NEW:
            return TRUE;
        default:
            return FALSE;
    }
}
