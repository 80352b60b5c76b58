#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"
#include "platform/core/String.h"

// The main frame's state that model code reads and writes. The designer's window derives from
// this and overrides the hooks; tests use it as it stands.
class CMainFrame {
public:
    CMainFrame() = default;
    virtual ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Refreshes the link text of the status bar after the link settings changed.
    virtual void UpdateCommStatus() {}

    CString m_strProjDir;   // folder of the open project, without trailing separator
    CString m_strProjFile;  // file name of the open project
    int m_bProjOpen = 0;
    int m_nLcdWidth = 0;
    int m_nLcdHeight = 0;

    // Project page list and the settings file's hooks into the page navigation bar.
    // m_arrPages owns its CDocObj entries; its stored form is the project file.
    CObArray m_arrPages;

    // Writes m_arrPages to m_strProjFile in m_strProjDir. The file must exist already; FALSE
    // when it is missing or cannot be written (nothing is written then).
    BOOL SaveProjectFile();

    // The active baud table changed (table B was chosen, or the tables were refilled): the
    // navigation bar refills its baud list from CZarnApp::GetBaudTable (eight rates, and the
    // ninth when it is not 0).
    virtual void OnBaudTablesChanged() {}
    // A project's custom baud rate: the navigation bar adds it as the ninth row when its list
    // holds eight, and selects it.
    virtual void OnCustomBaudRate(int /*nRate*/) {}
    // The navigation bar's RefreshBar.
    virtual void RefreshPageBar() {}

    // Runs the link settings dialog modally; IDOK or IDCANCEL. Without a window there is no
    // one to ask.
    virtual int DoCommuSetDlg() { return IDCANCEL; }

    // Size and colour count of the first open page document in the document template's order;
    // false when no page is open.
    struct PageFormat {
        int nWidth = 0;
        int nHeight = 0;
        int nColorNum = 0;
    };
    virtual bool GetFirstPageFormat(PageFormat* /*pFormat*/) const { return false; }

    // The serial control's communication event (CMscomm1::comEvSend, comEvReceive). The send
    // event sets theApp.m_bSendDone and is safe on any thread; the receive event reads the
    // control's input and hands it on, on the window thread. Defined in link/ (zarn_link).
    void OnCommEvent(short nCommEvent);

    // The serial receive file: while m_bRecvToFile is set the serial event handler writes
    // every received byte into m_fileRecv.
    CFile m_fileRecv;
    CString m_strRecvFile;
    BYTE m_bRecvToFile = 0;
};
