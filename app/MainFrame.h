#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;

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
    int m_nLcdWidth = 320;
    int m_nLcdHeight = 234;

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

    // ---- The panel of the current device and the page documents' hooks ----
    CString m_strDeviceName = "----";  // copied into each new page
    int m_nColorNum = 8;
    int m_bBmpSupport = 1;
    double m_dPhyWidth = 102.5;  // mm
    double m_dPhyHeight = 75.5;  // mm
    CString m_strPageName;       // file name of the page being created
    int m_nNextPageNo = 0;       // flash page number given to the next new page
    // The page document whose Serialize is running; item records read its format flag and
    // size. It stays on the last page read or written and is cleared when that page goes.
    CZarnDoc* m_pSerialDoc = nullptr;
    BYTE m_bNoPageLoaded = 1;  // cleared by the first page read

    // Status pane 5 shows the project description of the page just read.
    virtual void ShowProjectDesc(const CString& /*strDesc*/) {}
    // A page closes: the navigation bar drops its file name from the page list when listed.
    virtual void RemovePageFromList(const CString& /*strFileName*/) {}
    // The Save-As dialog of the export command (no default extension, no filter, asks before
    // overwriting); FALSE when cancelled or when there is no window to ask in.
    virtual BOOL AskSaveAsPath(CString* /*pPath*/) { return FALSE; }
};
