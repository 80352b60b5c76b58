#pragma once
// The application's download commands: send a file, show the current page or the selected
// item's picture, download the selection, and the font, sound and MCU upgrade windows (also
// the frame's font and MCU commands). The program installs one object of this class as
// CZarnApp::m_pDownloadCommands; the progress window runs through RunProgressWindow.

#include "app/CmdTarget.h"
#include "platform/core/String.h"

class CDownloadCommands : public CCmdTarget {
public:
    BOOL OnCommand(UINT nID) override;

    void OnSendFile();
    void OnShowCurrentPage();
    void OnDownloadSelection();
    // 32804 and the frame's 1369: the font window, then the progress window on IDOK.
    void OnSendSystemFont();
    // 32835: the sound window, then the progress window on IDOK.
    void OnDownloadSound();
    // 32860 and the frame's 32828: the MCU upgrade window.
    void OnMcuUpgrade();

    // Sends a hex text file (".txt") at once; FALSE when nothing was sent.
    static BOOL SendHexTextFile(const CString& strPath);

private:
    // The link is ready and the active page is the download page; FALSE when not.
    static BOOL PrepareCurrentPage();
};
