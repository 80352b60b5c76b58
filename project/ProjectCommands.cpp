#include "project/ProjectCommands.h"

#include "app/CommandIds.h"
#include "link/ProjSettingDlg.h"
#include "project/FlashPlaceCheck.h"

BOOL CProjectCommands::OnCommand(UINT nID) {
    if (nID == ID_DOWNLOAD_PROJECT) {
        OnDownloadProject();
        return TRUE;
    }
    return CDownloadCommands::OnCommand(nID);
}

void CProjectCommands::OnDownloadProject() {
    // The dialog's download with the flash checks its tabs make, and no buttons to disable.
    CFlashPlaceCheck check;
    CProjSettingDlg dlg;
    dlg.m_pView = &check;
    dlg.DownloadProject(FALSE);
}
