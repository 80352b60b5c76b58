#pragma once
// The application's download commands with the project download of the toolbar: command 32878
// "下载画面工程到显示屏" is the project dialog's download without its window, refused like the
// dialog's when pages or pictures would overwrite each other in the display's flash. The
// program installs one object of this class as CZarnApp::m_pDownloadCommands.

#include "download/DownloadCommands.h"

class CProjectCommands : public CDownloadCommands {
public:
    BOOL OnCommand(UINT nID) override;

    void OnDownloadProject();
};
