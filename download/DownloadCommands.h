#pragma once
// The application's download commands: send a file, show the current page or the selected
// item's picture, download the selection; and the diagnostics window and the board test. The
// program installs one object of this class as CZarnApp::m_pDownloadCommands; the progress window
// runs through RunProgressWindow.

#include "app/CmdTarget.h"
#include "platform/core/String.h"

class CDownloadCommands : public CCmdTarget {
public:
    BOOL OnCommand(UINT nID) override;

    void OnSendFile();
    void OnShowCurrentPage();
    void OnDownloadSelection();
    // Runs the diagnostics window modally.
    void OnTroubleshooting();
    // Sends the board test frame 1B 79 01 FF Sum16 at once.
    void OnBoardTest();

    // Sends a hex text file (".txt") at once; FALSE when nothing was sent.
    static BOOL SendHexTextFile(const CString& strPath);

private:
    // The link is ready and the active page is the download page; FALSE when not.
    static BOOL PrepareCurrentPage();
};
