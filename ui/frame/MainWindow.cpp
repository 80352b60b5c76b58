#include "ui/frame/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/FileDialog.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "document/DownloadImageBuilder.h"
#include "document/ZarnDoc.h"
#include "download/DownloadSession.h"
#include "link/CommEventRouting.h"
#include "panels/ColorSettingDlgBar.h"
#include "panels/PagePropertySetDlg.h"
#include "panels/PanelModel.h"
#include "panels/PanelSet.h"
#include "platform/core/Prompt.h"
#include "project/DeviceFile.h"
#include "ui/frame/AboutDlg.h"
#include "ui/frame/AllPageList.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/CommandIcons.h"
#include "ui/frame/CommandRegistry.h"
#include "ui/frame/GuideWnd.h"
#include "ui/frame/HelpWin.h"
#include "ui/frame/MainCanvasPeers.h"
#include "ui/frame/OrderChildFrm.h"
#include "ui/frame/PagePrinter.h"
#include "ui/frame/TraceConsole.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/link/LinkWindows.h"
#include "ui/link/ShowProgressDlg.h"
#include "ui/panels/ColorSettingBarWnd.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelView.h"

namespace {

const QString kAppTitle = QString::fromUtf8("液晶屏");
constexpr int kIconSize = 16;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Utf8(const CString& text) {
    return QString::fromStdString(text.ToUtf8());
}

}  // namespace

CMainWindow::CMainWindow() {
    setWindowTitle(kAppTitle);
    setWindowIcon(ProgramIcon());
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    m_pCommands = new CCommandRegistry(this, [this](UINT nID) { ExecuteCommand(nID); });
    m_pPanels = new CPanelHost(this);
    m_pPanelSet = std::make_unique<CPanelSet>();
    m_pPeers = std::make_unique<CMainCanvasPeers>(*m_pPanelSet);
    m_pPagePrinter = std::make_unique<CPagePrinter>();
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* pWindow) { OnSubWindowActivated(pWindow); });
    qApp->installEventFilter(this);
    theApp.m_pDocManager = &m_docManager;
    // Downloads: the commands, the image builder of the page export, the progress window.
    theApp.m_pDownloadCommands = &m_downloadCommands;
    SetDownloadImageBuilder(&m_imageBuilder);
    SetProgressWindowRunner(RunShowProgressDlg);
    RegisterLinkWindows(this);
    // The serial control's events reach the frame on the window thread; what is still queued
    // when the window goes is dropped.
    QPointer<CMainWindow> self(this);
    ConnectCommEvents(this, [self](std::function<void()> fn) {
        QMetaObject::invokeMethod(
            qApp,
            [self, fn = std::move(fn)] {
                if (self)
                    fn();
            },
            Qt::QueuedConnection);
    });
}

CMainWindow::~CMainWindow() {
    ConnectCommEvents(nullptr);
    qApp->removeEventFilter(this);
    // The MDI area reports activation changes while its windows go; the menus may be gone.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    m_pageOnlyEntries.clear();
    WriteProjectFileOnDestroy();
    // The page frames (and their pages) go while the frame's state is still whole.
    for (CChildFrameWnd* pFrame : PageFrames())
        delete pFrame;
    if (theApp.m_pMainWnd == this)
        theApp.m_pMainWnd = nullptr;
    if (theApp.m_pDocManager == &m_docManager)
        theApp.m_pDocManager = nullptr;
    if (theApp.m_pDownloadCommands == &m_downloadCommands)
        theApp.m_pDownloadCommands = nullptr;
    if (GetDownloadImageBuilder() == &m_imageBuilder)
        SetDownloadImageBuilder(nullptr);
    SetProgressWindowRunner({});
    UnregisterLinkWindows();
    m_pPeers.reset();
    // The panels' windows go before their models; the docks themselves go with the window.
    std::vector<UINT> bars(PanelCreationOrder().begin(), PanelCreationOrder().end());
    bars.insert(bars.end(), {IDD_PAGE_PROPERTY, IDD_PALETTE_BAR});
    for (UINT nId : bars)
        if (QDockWidget* pDock = m_pPanels->Bar(nId))
            delete pDock->widget();
    delete m_pPanels;
    m_pPanelSet.reset();
}

BOOL CMainWindow::OnCreate() {
    // The serial control is part of the program: nothing is installed and nothing at start-up
    // depends on a port.
    if (!CreateStatusBar())
        return FALSE;

    QToolBar* pMain = CreateToolBar(IDR_MAINFRAME_BAR, "标准");
    if (!pMain)
        return FALSE;

    QDockWidget* pPage =
        m_pPanels->Create(IDD_PAGE_PROPERTY, 'R', new CPanelView(m_pPanelSet->PagePanel()));
    if (!pPage)
        return FALSE;
    pPage->show();

    CreateToolBox();

    // The view and the link toolbars share the main toolbar's row, in this order.
    QToolBar* pView = CreateToolBar(IDR_VIEW_BAR, "视图");
    QToolBar* pDownload = CreateToolBar(IDR_DOWNLOAD_BAR, "通信与下载");
    if (!pView || !pDownload)
        return FALSE;

    m_pPanels->Create(IDD_PALETTE_BAR, 'R', new CColorSettingBarWnd(m_pPanelSet->PaletteBar()));
    m_pPageBar = new AllPageList;
    QDockWidget* pPageList = m_pPanels->Create(IDD_PAGE_LIST, 'L', m_pPageBar);
    m_pPeers->SetPageBar(m_pPageBar);
    m_pPeers->SetMdiArea(m_pMdiArea);
    splitDockWidget(m_pToolBox, pPageList, Qt::Horizontal);
    pPageList->show();
    for (UINT nTemplate : PanelCreationOrder()) {
        CPanelModel* pModel = m_pPanelSet->Find(nTemplate);
        m_pPanels->Create(nTemplate, 'R', pModel ? new CPanelView(*pModel) : nullptr);
    }

    CreateMenus();
    // Accelerators of commands that are on no bar or menu (Ctrl+N, Ctrl+O).
    for (const CommandText& text : AllCommandTexts())
        if (text.pszShortcut)
            m_pCommands->Action(text.nID);
    setAcceptDrops(true);
    UpdateCommStatus();
    UpdateCommandStates();
    return TRUE;
}

BOOL CMainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    const auto panes = StatusBarPanes();
    for (size_t i = 0; i < panes.size() && i < m_panes.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(panes[i].pszText), bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        if (i == 0) {
            // The message pane takes the room the others leave; a long message never widens
            // the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            bar->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setMargin(1);
            bar->addPermanentWidget(label);
        }
        m_panes[i] = label;
    }
    // The keyboard indicators show their text only while the lock is on; the window cannot
    // read the lock state, so they stay blank at their width.
    for (int i : {2, 4}) {
        m_panes[i]->setMinimumWidth(m_panes[i]->sizeHint().width());
        m_panes[i]->setText(QString());
    }
    return TRUE;
}

QToolBar* CMainWindow::CreateToolBar(UINT nBarId, const char* pszTitle) {
    std::span<const UINT> buttons;
    switch (nBarId) {
        case IDR_MAINFRAME_BAR:
            buttons = MainToolBarButtons();
            break;
        case IDR_VIEW_BAR:
            buttons = ViewToolBarButtons();
            break;
        case IDR_DOWNLOAD_BAR:
            buttons = DownloadToolBarButtons();
            break;
        default:
            return nullptr;
    }
    auto* bar = new QToolBar(QString::fromUtf8(pszTitle), this);
    bar->setObjectName(QStringLiteral("bar%1").arg(nBarId));
    bar->setIconSize(QSize(kIconSize, kIconSize));
    for (UINT nID : buttons) {
        if (nID == 0)
            bar->addSeparator();
        else
            bar->addAction(m_pCommands->Action(nID));
    }
    addToolBar(Qt::TopToolBarArea, bar);
    m_toolBars[nBarId] = bar;
    return bar;
}

void CMainWindow::CreateToolBox() {
    m_pToolBox = new QDockWidget(QString::fromUtf8("工具箱"), this);
    m_pToolBox->setObjectName(QStringLiteral("bar%1").arg(IDR_TOOLBOX));
    auto* grid = new QWidget(m_pToolBox);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    int i = 0;
    for (UINT nID : ToolBoxButtons()) {
        auto* button = new QToolButton(grid);
        button->setDefaultAction(m_pCommands->Action(nID));
        button->setAutoRaise(true);
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setObjectName(QStringLiteral("tool%1").arg(nID));
        layout->addWidget(button, i / kToolBoxColumns, i % kToolBoxColumns);
        ++i;
    }
    layout->setRowStretch(i / kToolBoxColumns + 1, 1);
    m_pToolBox->setWidget(grid);
    m_pToolBox->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                            QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, m_pToolBox);
}

void CMainWindow::CreateMenus() {
    for (const MenuDef& def : MenuBarLayout()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.pszTitle));
        m_menus.push_back(menu);
        if (def.bPageOnly)
            m_pageOnlyEntries.push_back(menu->menuAction());
        for (const MenuEntry& entry : def.entries) {
            if (entry.nID == kMenuRecentFiles) {
                for (int i = 0; i < kRecentFileCount; ++i) {
                    auto* action = new QAction(menu);
                    const UINT nID = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
                    connect(action, &QAction::triggered, this,
                            [this, nID] { ExecuteCommand(nID); });
                    menu->addAction(action);
                    m_recentActions[static_cast<size_t>(i)] = action;
                }
                continue;
            }
            QAction* action =
                entry.nID == 0 ? menu->addSeparator() : m_pCommands->MenuCopy(entry.nID, menu);
            if (entry.nID != 0)
                menu->addAction(action);
            if (entry.bPageOnly)
                m_pageOnlyEntries.push_back(action);
        }
    }
    RefreshRecentFiles();
}

void CMainWindow::RefreshRecentFiles() {
    const CRecentFileList& list = theApp.m_recentFileList;
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_recentActions[static_cast<size_t>(i)];
        if (!action)
            continue;
        const bool bUsed = i < list.GetSize();
        action->setVisible(bUsed);
        if (!bUsed)
            continue;
        action->setText(QStringLiteral("&%1 ").arg(i + 1) + Utf8(list[i]));
        CCmdUI ui(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        UpdateCmdUI(&ui);
        action->setEnabled(ui.m_bEnabled);
    }
}

QToolBar* CMainWindow::ToolBar(UINT nBarId) const {
    auto it = m_toolBars.find(nBarId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

BOOL CMainWindow::IsBarVisible(UINT nBarId) const {
    if (nBarId == IDR_TOOLBOX)
        return m_pToolBox && !m_pToolBox->isHidden();
    if (QToolBar* bar = ToolBar(nBarId))
        return !bar->isHidden();
    if (QDockWidget* dock = m_pPanels->Bar(nBarId))
        return !dock->isHidden();
    return FALSE;
}

void CMainWindow::ShowControlBar(UINT nBarId, BOOL bShow) {
    QWidget* bar = nullptr;
    if (nBarId == IDR_TOOLBOX)
        bar = m_pToolBox;
    else if (QToolBar* tb = ToolBar(nBarId))
        bar = tb;
    else
        bar = m_pPanels->Bar(nBarId);
    if (bar)
        bar->setVisible(bShow != FALSE);
}

void CMainWindow::SetPaneText(int nPane, const std::string& textUtf8) {
    if (nPane < 0 || nPane >= static_cast<int>(m_panes.size()) || !m_panes[nPane])
        return;
    QLabel* pane = m_panes[nPane];
    pane->setText(Utf8(textUtf8));
    if (nPane == 3)
        pane->setMinimumWidth(100);
}

void CMainWindow::SetMessageText(const std::string& textUtf8) {
    CMainFrame::SetMessageText(textUtf8);
    if (QLabel* pane = m_panes[0]) {
        pane->setText(Utf8(textUtf8));
        // A long path may not fit the pane: the whole text is its tip.
        pane->setToolTip(Utf8(textUtf8));
    }
}

void CMainWindow::SetFrameTitle(const CString& strTitle) {
    CMainFrame::SetFrameTitle(strTitle);
    UpdateTitles();
}

void CMainWindow::CloseMainWindow() {
    close();
}

void CMainWindow::ShowTraceConsole(BOOL bShow) {
    if (!m_pTraceConsole) {
        if (!bShow)
            return;
        m_pTraceConsole = new CTraceConsole(this);
    }
    m_pTraceConsole->Open(bShow != FALSE);
}

BOOL CMainWindow::OpenWithDesktop(const CString& strPath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Utf8(strPath))) ? TRUE : FALSE;
}

CGuideWnd* CMainWindow::GuideWindow() const {
    return m_pGuide.data();
}

BOOL CMainWindow::ShowGuideWindow(const CString& strHtmlPath) {
    if (!m_pGuide)
        m_pGuide = new CGuideWnd(strHtmlPath, this);
    m_pGuide->show();
    m_pGuide->raise();
    m_pGuide->activateWindow();
    return TRUE;
}

void CMainWindow::ShowAboutBox() {
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainWindow::ShowPrintSetup() {
    m_pPagePrinter->PrintSetup(this);
}

int CMainWindow::DoModalWindow(Window window, NewProjectValues* pValues) {
    auto it = m_runners.find(window);
    if (it != m_runners.end() && it->second)
        return it->second(this, pValues);
    // Every window is installed at start-up; one that is not opens nothing.
    return IDCANCEL;
}

int CMainWindow::CountDeviceProfiles() {
    CDeviceFile file;
    file.LoadDevices();
    return file.GetCount();
}

void CMainWindow::SetWindowRunner(Window window, WindowRunner runner) {
    m_runners[window] = std::move(runner);
}

CChildFrameWnd* CMainWindow::ActiveFrame() const {
    // The current sub-window stays current while the main window itself is not active.
    auto* pFrame = dynamic_cast<CChildFrameWnd*>(m_pMdiArea->currentSubWindow());
    return pFrame && !pFrame->IsClosed() ? pFrame : nullptr;
}

CCmdTarget* CMainWindow::GetActiveViewTarget() {
    CChildFrameWnd* pFrame = ActiveFrame();
    if (pFrame == nullptr)
        // An active instruction window takes its own command.
        return dynamic_cast<COrderChildFrm*>(m_pMdiArea->currentSubWindow());
    return dynamic_cast<CCmdTarget*>(pFrame->widget());
}

CCmdTarget* CMainWindow::GetActiveDocTarget() {
    CChildFrameWnd* pFrame = ActiveFrame();
    return pFrame ? pFrame->DocTarget() : nullptr;
}

CZarnDoc* CMainWindow::GetActivePage() {
    CChildFrameWnd* pFrame = ActiveFrame();
    return pFrame ? pFrame->Document() : nullptr;
}

CChildFrame* CMainWindow::GetActiveChildFrame() {
    return ActiveFrame();
}

std::vector<CChildFrameWnd*> CMainWindow::PageFrames() const {
    std::vector<CChildFrameWnd*> frames;
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* pFrame = dynamic_cast<CChildFrameWnd*>(pSub))
            frames.push_back(pFrame);
    return frames;
}

CChildFrameWnd* CMainWindow::FrameOf(const CZarnDoc* pDoc) const {
    for (CChildFrameWnd* pFrame : PageFrames())
        if (pFrame->Document() == pDoc)
            return pFrame;
    return nullptr;
}

CChildFrame* CMainWindow::CreatePageFrame(CZarnDoc* pDoc) {
    auto* pView = new CZarnViewWnd;
    pView->SetDocument(pDoc);
    auto* pFrame = new CChildFrameWnd(*this, pDoc, pView);
    pView->SetOnClosing([pFrame] { pFrame->OnDocumentClosed(); });
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->hide();
    pFrame->OnCreate(*this);
    return pFrame;
}

void CMainWindow::InitialUpdateFrame(CZarnDoc* pDoc) {
    CChildFrameWnd* pFrame = FrameOf(pDoc);
    if (!pFrame)
        return;
    pFrame->setWindowTitle(Utf8(pDoc->GetTitle()));
    pFrame->show();
    m_pMdiArea->setActiveSubWindow(pFrame);
    pDoc->UpdateAllViews(nullptr);
    UpdateTitles();
    RequestUpdate();
}

void CMainWindow::ActivatePageFrame(CZarnDoc* pDoc) {
    if (CChildFrameWnd* pFrame = FrameOf(pDoc))
        m_pMdiArea->setActiveSubWindow(pFrame);
}

void CMainWindow::DestroyPageFrame(CZarnDoc* pDoc, BOOL bCloseDocument) {
    CChildFrameWnd* pFrame = FrameOf(pDoc);
    if (!pFrame)
        return;
    pFrame->CloseWithoutAsking(bCloseDocument != FALSE);
    m_pMdiArea->removeSubWindow(pFrame);
    delete pFrame;
    UpdateTitles();
    RequestUpdate();
}

BOOL CMainWindow::AskSaveAsPath(CString* pPath) {
    CFileDialog dlg(FALSE, nullptr, CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pPath = dlg.GetPathName();
    return TRUE;
}

CZarnDoc* CMainWindow::OpenPageDocument(const CString& strPath) {
    return theApp.OpenDocumentFile(strPath);
}

void CMainWindow::ClosePageDocument(CZarnDoc* pDoc) {
    DestroyPageFrame(pDoc, TRUE);
}

BOOL CMainWindow::ChooseProjectFile(const CString& strFolder, CString* pPath) {
    CFileDialog dlg(TRUE, "vproj", CString(), OFN_HIDEREADONLY,
                    "Lcd Project Files(*.vproj)|*.vproj||");
    dlg.SetTitle("打开工程文件");
    dlg.SetInitialDir(strFolder);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pPath = dlg.GetPathName();
    return TRUE;
}

void CMainWindow::SetProjectTitle(const CString& strTitle) {
    SetFrameTitle(strTitle);
}

int CMainWindow::DoCommuSetDlg() {
    const int nResult = DoModalWindow(Window::CommuSet, nullptr);
    UpdateCommStatus();
    return nResult;
}

bool CMainWindow::GetFirstPageFormat(PageFormat* pFormat) const {
    if (theApp.m_arrOpenDocs.empty())
        return false;
    const CZarnDoc* pDoc = theApp.m_arrOpenDocs.front();
    pFormat->nWidth = pDoc->m_nWidth;
    pFormat->nHeight = pDoc->m_nHeight;
    pFormat->nColorNum = pDoc->m_nColorNum;
    return true;
}

void CMainWindow::GetPageListEntries(CStringArray& arrRows) const {
    if (m_pPageBar)
        m_pPageBar->GetPageListEntries(arrRows);
}

void CMainWindow::ClearPageList() {
    if (m_pPageBar)
        m_pPageBar->ClearPageList();
}

void CMainWindow::AddPageToList(const CString& strFileName) {
    if (m_pPageBar)
        m_pPageBar->AddPageToList(strFileName);
}

void CMainWindow::SelectFirstPageInList() {
    if (m_pPageBar)
        m_pPageBar->SelectFirstPage();
}

void CMainWindow::RemovePageFromList(const CString& strFileName) {
    if (m_pPageBar)
        m_pPageBar->RemovePageFromList(strFileName);
}

void CMainWindow::RefreshPageBar() {
    if (m_pPageBar)
        m_pPageBar->RefreshBar();
}

void CMainWindow::OnBaudTablesChanged() {
    if (m_pPageBar)
        m_pPageBar->OnBaudTablesChanged();
}

void CMainWindow::OnCustomBaudRate(int nRate) {
    if (m_pPageBar)
        m_pPageBar->OnCustomBaudRate(nRate);
}

BOOL CMainWindow::ShowHelpWindow() {
    // Made on the heap and gone when closed; it clears CZarnApp::m_bHelpOpen then.
    auto* pHelp = new CHelpWin(this);
    pHelp->show();
    return TRUE;
}

void CMainWindow::ShowProjectDesc(const CString& strDesc) {
    SetPaneText(5, strDesc.ToUtf8());
}

void CMainWindow::UpdateTitles() {
    // "<frame title> - <page>" while a page is active, as the frame always showed it.
    const CString& strTitle = GetFrameTitle();
    QString title = strTitle.IsEmpty() ? kAppTitle : Utf8(strTitle);
    for (CChildFrameWnd* pFrame : PageFrames())
        if (pFrame->Document() && !pFrame->IsClosed())
            pFrame->setWindowTitle(Utf8(pFrame->Document()->GetTitle()));
    if (CZarnDoc* pDoc = GetActivePage())
        title += QStringLiteral(" - ") + Utf8(pDoc->GetTitle());
    setWindowTitle(title);
}

void CMainWindow::UpdateCommandStates() {
    // The page menu while a page frame is active, the other one otherwise.
    const bool bPage = ActiveFrame() != nullptr;
    for (QAction* action : m_pageOnlyEntries)
        action->setVisible(bPage);
    m_pCommands->UpdateAll(*this);
    RefreshRecentFiles();
    UpdateTitles();
    RefreshPanels();
}

void CMainWindow::RefreshPanels() {
    // The shown panels reload from the page after every gesture, as they would on a repaint,
    // so a drag, an undo or a pick on the canvas shows in them. A panel being typed into keeps
    // what is typed. First the panel shown becomes the one of the item its edits reach; with no
    // page active, no item panel is left to take edits.
    CChildFrameWnd* pActive = ActiveFrame();
    if (m_pPageBar)
        m_pPageBar->FollowActivePage(pActive && pActive->Document() ? pActive->widget() : nullptr);
    if (pActive == nullptr || pActive->Document() == nullptr) {
        for (UINT nTemplate : PanelCreationOrder())
            ShowControlBar(nTemplate, FALSE);
        m_iPropBarKind = 65535;  // as at the start: the page panel's place
        return;
    }
    if (auto* pView = dynamic_cast<CZarnView*>(pActive->widget()))
        pView->FollowSelection();
    const QWidget* pFocus = QApplication::focusWidget();
    for (UINT nTemplate : PanelCreationOrder())
        if (CPanelModel* pModel = m_pPanelSet->Find(nTemplate))
            if (QDockWidget* pDock = m_pPanels->Bar(nTemplate);
                pDock && !pDock->isHidden() && !(pFocus && pDock->isAncestorOf(pFocus)))
                pModel->Load();
    QDockWidget* pPage = m_pPanels->Bar(IDD_PAGE_PROPERTY);
    if (pPage && !pPage->isHidden() && !(pFocus && pPage->isAncestorOf(pFocus)))
        m_pPanelSet->PagePanel().LoadFromPage();
}

void CMainWindow::ExecuteCommand(UINT nID) {
    // The state may have changed since the last pass: a disabled command does nothing.
    CCmdUI ui(nID);
    UpdateCmdUI(&ui);
    if (ui.m_bEnabled)
        OnCmdMsg(nID);
    UpdateCommandStates();
}

void CMainWindow::RequestUpdate() {
    if (m_bUpdatePending)
        return;
    m_bUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_bUpdatePending = false;
        UpdateCommandStates();
    });
}

void CMainWindow::OnSubWindowActivated(QMdiSubWindow* /*pWindow*/) {
    RequestUpdate();
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Show:
            RequestUpdate();
            break;
        case QEvent::ShortcutOverride:
            // The key's shortcut is dispatched right after this: its command's state must
            // already show what the keys before it did (Ctrl marks the page modified).
            m_pCommands->UpdateAll(*this);
            break;
        case QEvent::Hide:
            RequestUpdate();
            // A dialog or message box that goes while the designer has the activation leaves
            // no window active where no window manager hands it back: the window's shortcuts and
            // its focus would be dead until the user clicked into it. The window system still
            // names the going dialog as active here (the widgets have let it go already), or
            // another window of the designer has it. Tool tips, menus and pop-ups never take
            // it, and what goes while another program is active leaves the activation there.
            if (auto* pDialog = qobject_cast<QDialog*>(watched);
                pDialog && pDialog->isWindow() &&
                (QApplication::activeWindow() != nullptr ||
                 (pDialog->windowHandle() != nullptr &&
                  QGuiApplication::focusWindow() == pDialog->windowHandle())))
                QTimer::singleShot(0, this, [this] { TakeBackActivation(); });
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::TakeBackActivation() {
    if (isVisible() && !isMinimized() && QApplication::activeWindow() == nullptr &&
        QApplication::activeModalWidget() == nullptr &&
        QApplication::activePopupWidget() == nullptr)
        activateWindow();
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    // One question for every modified page; a page that could not be saved keeps the program
    // open.
    if (!theApp.SaveAllModified()) {
        event->ignore();
        return;
    }
    theApp.CloseAllDocuments();
    WriteProjectFileOnDestroy();
    event->accept();
}

void CMainWindow::WriteProjectFileOnDestroy() {
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    if (m_bProjOpen)
        SaveProjectFileOrReport();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event) {
    std::vector<CString> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(CString::FromUtf8(url.toLocalFile().toStdString()));
    event->acceptProposedAction();
    OnDropFiles(paths);
}
