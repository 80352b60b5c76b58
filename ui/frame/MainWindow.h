#pragma once
// The designer's main window: the main frame's state and commands (CMainFrame) shown as a Qt
// main window with an MDI area for the page frames, four toolbars (the tool box as a docked
// grid of check buttons), the status bar, the menus and the docked panels.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "document/DocManager.h"
#include "download/DownloadBuilder.h"
#include "project/ProjectCommands.h"

class AllPageList;
class CChildFrameWnd;
class CMainCanvasPeers;
class CPagePrinter;
class CPanelSet;
class CCommandRegistry;
class CPanelHost;
class CTraceConsole;
class CGuideWnd;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainWindow : public QMainWindow, public CMainFrame {
public:
    CMainWindow();
    ~CMainWindow() override;

    // Builds the window's bars in the order the frame always had; FALSE when a required bar
    // could not be made (the program then does not start).
    BOOL OnCreate();

    // ---- CMainFrame hooks ----
    BOOL IsBarVisible(UINT nBarId) const override;
    void ShowControlBar(UINT nBarId, BOOL bShow) override;
    void SetPaneText(int nPane, const std::string& textUtf8) override;
    void SetMessageText(const std::string& textUtf8) override;
    void SetFrameTitle(const CString& strTitle) override;
    void CloseMainWindow() override;
    void ShowTraceConsole(BOOL bShow) override;
    BOOL OpenWithDesktop(const CString& strPath) override;
    BOOL ShowGuideWindow(const CString& strHtmlPath) override;
    // The guide window while it is open, else null.
    CGuideWnd* GuideWindow() const;
    void ShowAboutBox() override;
    void ShowPrintSetup() override;
    int DoModalWindow(Window window, NewProjectValues* pValues) override;
    int CountDeviceProfiles() override;
    CCmdTarget* GetActiveViewTarget() override;
    CCmdTarget* GetActiveDocTarget() override;
    CZarnDoc* GetActivePage() override;
    CChildFrame* GetActiveChildFrame() override;
    CChildFrame* CreatePageFrame(CZarnDoc* pDoc) override;
    void InitialUpdateFrame(CZarnDoc* pDoc) override;
    void ActivatePageFrame(CZarnDoc* pDoc) override;
    void DestroyPageFrame(CZarnDoc* pDoc, BOOL bCloseDocument) override;
    BOOL AskSaveAsPath(CString* pPath) override;
    CZarnDoc* OpenPageDocument(const CString& strPath) override;
    void ClosePageDocument(CZarnDoc* pDoc) override;
    BOOL ChooseProjectFile(const CString& strFolder, CString* pPath) override;
    void SetProjectTitle(const CString& strTitle) override;
    void ShowProjectDesc(const CString& strDesc) override;
    int DoCommuSetDlg() override;
    bool GetFirstPageFormat(PageFormat* pFormat) const override;
    // The navigation bar's lists.
    void ClearPageList() override;
    void AddPageToList(const CString& strFileName) override;
    void GetPageListEntries(CStringArray& arrRows) const override;
    void SelectFirstPageInList() override;
    void RemovePageFromList(const CString& strFileName) override;
    void RefreshPageBar() override;
    void OnBaudTablesChanged() override;
    void OnCustomBaudRate(int nRate) override;
    BOOL ShowHelpWindow() override;

    // The page frame that shows a page; null when none does.
    CChildFrameWnd* FrameOf(const CZarnDoc* pDoc) const;
    // The open page frames in the order they were made.
    std::vector<CChildFrameWnd*> PageFrames() const;

    // Windows of other parts register here; until then their commands tell the user.
    using WindowRunner = std::function<int(QWidget* pParent, NewProjectValues* pValues)>;
    void SetWindowRunner(Window window, WindowRunner runner);

    // One update pass over every command's actions; also run after every command and when the
    // active page frame changes.
    void UpdateCommandStates();
    // Runs the command as a click on its button would (when it is enabled).
    void ExecuteCommand(UINT nID);

    CCommandRegistry& Commands() { return *m_pCommands; }
    CPanelHost& Panels() { return *m_pPanels; }
    // The panels' models, shown in the panel host's bars.
    CPanelSet& PanelModels() { return *m_pPanelSet; }
    // The page navigation bar; null before OnCreate.
    AllPageList* PageBar() const { return m_pPageBar; }
    CMainCanvasPeers& CanvasPeers() { return *m_pPeers; }
    // The printer of the print commands, shared by every page for the session.
    CPagePrinter& PagePrinter() { return *m_pPagePrinter; }
    QMdiArea* MdiArea() const { return m_pMdiArea; }
    QToolBar* ToolBar(UINT nBarId) const;
    QDockWidget* ToolBox() const { return m_pToolBox; }
    QLabel* Pane(int nPane) const { return m_panes.at(static_cast<size_t>(nPane)); }
    QMenu* Menu(int nIndex) const { return m_menus.at(static_cast<size_t>(nIndex)); }
    CTraceConsole* TraceConsole() const { return m_pTraceConsole; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BOOL CreateStatusBar();
    QToolBar* CreateToolBar(UINT nBarId, const char* pszTitle);
    void CreateToolBox();
    void CreateMenus();
    void RefreshRecentFiles();
    void OnSubWindowActivated(QMdiSubWindow* pWindow);
    void RequestUpdate();
    // Makes the window active again when a dialog of its own went while the program had the
    // activation and left no window active.
    void TakeBackActivation();
    void WriteProjectFileOnDestroy();
    void UpdateTitles();
    void RefreshPanels();
    CChildFrameWnd* ActiveFrame() const;

    CDocManager m_docManager;
    CProjectCommands m_downloadCommands;
    CDownloadBuilder m_imageBuilder;
    CCommandRegistry* m_pCommands = nullptr;
    CPanelHost* m_pPanels = nullptr;
    std::unique_ptr<CPanelSet> m_pPanelSet;
    std::unique_ptr<CMainCanvasPeers> m_pPeers;
    std::unique_ptr<CPagePrinter> m_pPagePrinter;
    AllPageList* m_pPageBar = nullptr;
    QMdiArea* m_pMdiArea = nullptr;
    QDockWidget* m_pToolBox = nullptr;
    std::map<UINT, QToolBar*> m_toolBars;
    std::array<QLabel*, 6> m_panes{};
    QPointer<CGuideWnd> m_pGuide;
    std::vector<QMenu*> m_menus;
    // Menu entries that only the page menu shows, and the menus that only it shows.
    std::vector<QAction*> m_pageOnlyEntries;
    std::array<QAction*, 4> m_recentActions{};
    QAction* m_pRecentSeparator = nullptr;
    CTraceConsole* m_pTraceConsole = nullptr;
    std::map<Window, WindowRunner> m_runners;
    bool m_bUpdatePending = false;
    bool m_bDestroyed = false;
};
