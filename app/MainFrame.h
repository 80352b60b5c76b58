#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"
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
    // The page of the active child frame; null when none is active (or there are no windows).
    virtual CZarnDoc* GetActivePage() { return nullptr; }

    // ---- Project pages: what the project operations of CZarnApp ask of the windows ----
    // Opens a page file in a new child frame (it joins CZarnApp::m_arrOpenDocs); null when it
    // could not be read (the page reported it) or there are no windows.
    virtual CZarnDoc* OpenPageDocument(const CString& /*strPath*/) { return nullptr; }
    // Closes an open page (its own close operation) and destroys it with its frame.
    virtual void ClosePageDocument(CZarnDoc* /*pDoc*/) {}
    // The file-open dialog of the open-project command: title "打开工程文件", filter
    // "Lcd Project Files(*.vproj)" / "*.vproj", default extension "vproj", starting in
    // strFolder. FALSE when cancelled or there is no window to ask in.
    virtual BOOL ChooseProjectFile(const CString& /*strFolder*/, CString* /*pPath*/) {
        return FALSE;
    }
    // The caption text ("[ " + project folder + " ]").
    virtual void SetProjectTitle(const CString& /*strTitle*/) {}
    // The navigation bar's page list box.
    virtual void ClearPageList() {}
    virtual void AddPageToList(const CString& /*strFileName*/) {}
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
