#pragma once

#include <string>
#include <vector>

#include "app/CmdTarget.h"
#include "platform/core/Arrays.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CChildFrame;
class CChildFrame;
class CZarnDoc;

// The main frame's state that model code reads and writes. The designer's window derives from
// this and overrides the hooks; tests use it as it stands.
class CMainFrame : public CCmdTarget {
public:
    CMainFrame() = default;
    virtual ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Refreshes the link text of the status bar after the link settings changed: pane 3 shows
    // GetCommStatusText().
    virtual void UpdateCommStatus();

    // ---- Commands, bars and panels of the frame (MainFrameCommands.cpp, MainFramePanels.cpp)
    // Windows of other parts that the commands open modally. The program installs every one; a
    // frame without them (tests of the model) opens nothing.
    enum class Window {
        DeviceEdit,       // CDeviceEditDlg
        NewProject,       // CNewProjDlg: fills NewProjectValues
        NewPage,          // CNewPageDlg: fills m_strNewPageName
        NewPageAlone,     // CNewPageDlg2: fills NewProjectValues (project name = page name)
        CommuSet,         // CCommuSetDlg: stores the link settings itself
        Comtest,          // the diagnostics window
        PictureDataTool,  // CToolDlg
        ProjSetting,      // CProjSettingDlg, the project management dialog
        DisplaySet,       // WinShowSetDlg, the display settings dialog
    };
    struct NewProjectValues {
        CString strDeviceName;
        CString strBmpSupport;  // "支持" or "不支持"
        int nColorNum = 0;
        int nWidth = 0;
        int nHeight = 0;
        double dPhyWidth = 0.0;  // mm
        double dPhyHeight = 0.0;
        CString strFolder;  // parent folder of the project folder
        CString strName;    // project name (page name for a page without project)
        // The profile's settings that a new project takes (not used for a page alone).
        int iOrientation = 0;    // CZarnApp::m_bVertScreen
        int iFlashPageMode = 0;  // CZarnApp::m_bBigPage
        int iCmdMode = 0;        // CZarnApp::m_bLongCmd
    };
    // Runs the window modally; IDOK or IDCANCEL. The values are read after IDOK.
    virtual int DoModalWindow(Window /*window*/, NewProjectValues* /*pValues*/) { return IDCANCEL; }
    // How many device profiles "device.dll" holds; -1 while nothing can read the file.
    virtual int CountDeviceProfiles() { return -1; }

    // Routing: the active view, its page document, the frame, the application. A command that
    // none of them handles is disabled.
    BOOL OnCmdMsg(UINT nID);
    void UpdateCmdUI(CCmdUI* pCmdUI);
    // The frame's own handlers.
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
    // The canvas of the active page frame, when there is one that takes commands.
    virtual CCmdTarget* GetActiveViewTarget() { return nullptr; }
    // The commands of the active page document.
    virtual CCmdTarget* GetActiveDocTarget() { return nullptr; }

    // Bars by id (toolbar resource or dialog-bar template number, CommandIds.h and
    // PanelTable.h).
    virtual BOOL IsBarVisible(UINT /*nBarId*/) const { return FALSE; }
    virtual void ShowControlBar(UINT /*nBarId*/, BOOL /*bShow*/) {}

    // Shows the panel of an item kind (the page panel for -1 and every kind without one) after
    // hiding the current one, and records the kind.
    void ShowPropertyBarForKind(int nKind);
    // Hides the panel recorded in m_iPropBarKind.
    void HidePropertyBar();
    // Hides the panels that closing a page frame hides.
    void HidePanelsOnPageClose();

    // "禁用串口,存到文件" while downloads go to files, else "C_波特率：<baud>". UTF-8.
    std::string GetCommStatusText() const;
    // Status bar panes 0 to 5; the text is UTF-8.
    virtual void SetPaneText(int /*nPane*/, const std::string& /*textUtf8*/) {}
    // The message pane (pane 0): what a command that ended wrote or sent, and where. UTF-8;
    // it stays until the next message.
    virtual void SetMessageText(const std::string& textUtf8) { m_messageText = textUtf8; }
    const std::string& GetMessageText() const { return m_messageText; }
    // The caption text of the frame ("[ <project folder> ]" with a project open).
    virtual void SetFrameTitle(const CString& strTitle) { m_strTitle = strTitle; }
    const CString& GetFrameTitle() const { return m_strTitle; }

    void OnExit();
    void OnTraceConsole();
    void OnPreviewMode();
    // "帮助(F1)": opens the user guide of the data folder with the desktop's viewer; when the
    // desktop has no program for it, the designer shows the HTML guide in a window of its own.
    void OnHelp();
    // The user guide in the data folder ("画图编辑软件使用指南", PDF before HTML); empty when
    // neither is there.
    static CString FindHelpGuide();
    // Files dropped on the frame: each full path is shown in a message box; nothing is opened.
    void OnDropFiles(const std::vector<CString>& arrPaths);

    // Closes the main window; the window asks CZarnApp::SaveAllModified first and may stay.
    virtual void CloseMainWindow() {}
    // The trace console window; closing it is only possible through its command.
    virtual void ShowTraceConsole(BOOL /*bShow*/) {}
    // Opens a file with the desktop's viewer for it; FALSE when the desktop has no program that
    // takes it.
    virtual BOOL OpenWithDesktop(const CString& /*strPath*/) { return FALSE; }
    // Shows an HTML guide in a window of the designer; FALSE when there is no window.
    virtual BOOL ShowGuideWindow(const CString& /*strHtmlPath*/) { return FALSE; }
    virtual void ShowAboutBox() {}
    // Print setup (57606): the printer, paper and orientation that the page prints use from
    // then on.
    virtual void ShowPrintSetup() {}
    // Opens the help window modelessly; FALSE when there is no window to open (the command
    // then says so).
    virtual BOOL ShowHelpWindow();

    // ---- Page frames and the commands on pages (document/MainFrameDocs.cpp) ----
    // The window makes and shows the page frames; without one no page can be opened. The
    // active page is GetActivePage().
    // The active MDI child when it is a page frame.
    virtual CChildFrame* GetActiveChildFrame() { return nullptr; }
    // Makes the hidden frame and view of a page document, which the frame then owns; null
    // when there is no window (the caller keeps the document then).
    virtual CChildFrame* CreatePageFrame(CZarnDoc* /*pDoc*/) { return nullptr; }
    // Shows and activates the frame of a page that was opened or made.
    virtual void InitialUpdateFrame(CZarnDoc* /*pDoc*/) {}
    virtual void ActivatePageFrame(CZarnDoc* /*pDoc*/) {}
    // Destroys the frame of a page and the page with it, without asking. With bCloseDocument
    // the page's own close runs first (it leaves the page list and the open pages).
    virtual void DestroyPageFrame(CZarnDoc* /*pDoc*/, BOOL /*bCloseDocument*/ = TRUE) {}

    // Hides the current panel and shows the panel of the active page's selected item; -1 when
    // the active child frame is no page frame, else 1.
    int ShowPropertyBarForDoc();
    void OnNewProject();
    // The new-project step of the new-project command and of a page import without project:
    // runs the new-project window and, on OK, CreateProject. TRUE when a project was made.
    BOOL NewProjectFromDialog();
    // Makes the project of the window's values: the folder and its empty project file, the
    // panel of the chosen profile in the frame and its settings in the application (screen
    // size, orientation, flash pages, instruction mode, colour depth, next free flash
    // position). Nothing changes when the folder or the file cannot be made, or when an
    // existing project file of that name is not to be emptied.
    BOOL CreateProject(const NewProjectValues& values);
    void OnNewPage();
    void OnProjectSettings();
    void OnDeletePage();
    // Close project: with a project open the project closes (one save question with Cancel,
    // every page frame closes, the project file is written) and the program goes on; without
    // one the program ends, as the exit command.
    void OnCloseProject();
    BOOL CloseProject();
    void AlignActivePage(int nMode);
    // The close of a page frame up to the frame's own close: the project entry of the page
    // takes its page number and size, a modified page is saved on request, the panels are
    // hidden. FALSE (the frame stays) on Cancel or when the save failed.
    BOOL CanClosePageFrame(CZarnDoc* pDoc);

    CString m_strProjName;       // project name; for a page made without a project, its name
    int m_iPropBarKind = 65535;  // kind whose panel is shown; outside the table: the page panel
    BOOL m_bLinkState = FALSE;   // connection state of 32861; nothing sets it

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
    // SaveProjectFile, reporting a failure with "保存文件失败".
    BOOL SaveProjectFileOrReport();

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
    // The list's rows in list order (empty without a window).
    virtual void GetPageListEntries(CStringArray& /*arrRows*/) const {}
    // Selects the list's first row without opening its page (the page test cycle starts there).
    virtual void SelectFirstPageInList() {}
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

    // The sound list of the sound download, kept from one sound window to the next.
    CString m_strSoundFiles;  // file names, each followed by ';'
    CString m_strSoundDir;    // their folder, without trailing separator
    int m_nSoundCount = 0;    // files chosen; the image builder leaves the number that opened
    int m_nSoundBytes = 0;    // sum over the files of 4 + size rounded up to 4 (image builder)

private:
    CString m_strTitle;
    std::string m_messageText;
};
