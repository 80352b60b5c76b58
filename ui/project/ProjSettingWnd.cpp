/*
 * Builds the project management window and links its controls to m_dlg, which does the work.
 * Control goes both ways: user actions store a value in m_dlg and call its handlers, while m_dlg
 * reaches the window through m_pView and the IProjSettingView methods. Questions about page or
 * bitmap overlap are passed on to the models of the two tabs. m_controls finds widgets by id, and
 * m_checks ties each check box to the int it shows. InitSettings and RefreshControls come last in
 * the constructor, when the tabs and controls exist.
 */
#include "ui/project/ProjSettingWnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "ui/project/DialogText.h"
#include "ui/project/FlashMapView.h"
#include "ui/project/PageManageDlg.h"
#include "ui/project/PartBmpManageDlg.h"

namespace {

using D = CProjSettingDlg;

}  // namespace

CProjSettingWnd::CProjSettingWnd(QWidget* pParent) : QDialog(pParent) {
    // The view is linked first, so it is already in place when InitSettings runs at the end of the
    // constructor.
    m_dlg.m_pView = this;
    setWindowTitle(QString());
    auto* pLayout = new QGridLayout(this);

    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QString::number(D::IDC_TAB));
    m_pPageTab = new CPageManageDlg(m_pTabs);
    m_pPartTab = new CPartBmpManageDlg(m_pTabs);
    m_pTabs->addTab(m_pPageTab, QString::fromUtf8("预置画面 "));
    m_pTabs->addTab(m_pPartTab, QString::fromUtf8("局部位图"));
    pLayout->addWidget(m_pTabs, 0, 0);

    // The system settings at the right.
    auto* pSide = new QVBoxLayout;
    auto* pSystem = new QGroupBox(QString::fromUtf8("系统配置："), this);
    auto* pSystemLayout = new QGridLayout(pSystem);
    pSystemLayout->addWidget(new QLabel(QString::fromUtf8("指令模式"), pSystem), 0, 0);
    m_pCmdMode = new QComboBox(pSystem);
    m_pCmdMode->setObjectName(QString::number(D::IDC_CMD_MODE));
    // The row number is the command mode, 0 to 2, which is the range RefreshControls accepts. A
    // further entry needs that check widened too.
    for (const char* p : {"短", "校验和", "CRC校验"})
        m_pCmdMode->addItem(QString::fromUtf8(p));
    m_controls[D::IDC_CMD_MODE] = m_pCmdMode;
    pSystemLayout->addWidget(m_pCmdMode, 0, 1);
    connect(m_pCmdMode, &QComboBox::activated, this, [this](int nRow) {
        // The row is stored before the handler runs, because the handler gets no argument. The
        // same holds for the flash page and baud rate combos.
        m_dlg.m_iCmdMode = nRow;
        m_dlg.OnSelchangeInstructionMode();
    });
    pSystemLayout->addWidget(new QLabel(QString::fromUtf8("Flash每页字节数："), pSystem), 1, 0, 1,
                             2);
    m_pFlashPage = new QComboBox(pSystem);
    m_pFlashPage->setObjectName(QString::number(D::IDC_FLASH_PAGE_SIZE));
    m_pFlashPage->addItems({"FlashPage_512", "FlashPage_2048"});
    m_controls[D::IDC_FLASH_PAGE_SIZE] = m_pFlashPage;
    pSystemLayout->addWidget(m_pFlashPage, 2, 0, 1, 2);
    connect(m_pFlashPage, &QComboBox::activated, this, [this](int nRow) {
        m_dlg.m_iFlashPageSize = nRow;
        m_dlg.OnSelchangeFlashPageSize();
    });
    pSide->addWidget(pSystem);
    // AddButton creates the button as a child of the window, and the layout then moves it into the
    // group box. Lookup by id is not affected, as it uses m_controls.
    pSystemLayout->addWidget(
        AddButton(D::IDC_DETECT_BAD_BLOCKS, "检 测 坏 块", &D::OnDetectBadBlocks), 3, 0, 1, 2);
    pSide->addWidget(new QLabel(QString::fromUtf8("快速设定波特率："), this));
    auto* pBaudRow = new QHBoxLayout;
    m_pBaud = new QComboBox(this);
    m_pBaud->setObjectName(QString::number(D::IDC_BAUD));
    m_controls[D::IDC_BAUD] = m_pBaud;
    connect(m_pBaud, &QComboBox::activated, this, [this](int nRow) {
        m_dlg.m_iBaudRow = nRow;
        m_dlg.OnSelchangeBaud();
    });
    pBaudRow->addWidget(m_pBaud);
    pBaudRow->addWidget(AddButton(D::IDC_SYNC_BAUD, "同步", &D::OnSyncBaud));
    pSide->addLayout(pBaudRow);
    pSide->addWidget(AddButton(D::IDC_READ_CONFIG, "读取显示器配置信息", &D::OnReadConfig));
    pSide->addWidget(AddButton(D::IDC_READ_VERSION, "读取系统版本", &D::OnReadVersion));
    pSide->addWidget(AddButton(D::IDC_FIXTURE_PROJECT, "工程下载到工装板", &D::DownloadToFixture));
    pSide->addWidget(
        AddButton(D::IDC_FIXTURE_FONTS, "字库下载到工装板", &D::DownloadFontsToFixture));
    pSide->addWidget(AddButton(D::IDC_FIXTURE_CPU, "CPU下载到工装板", &D::DownloadCpuToFixture));
    auto* pGoto = new QGridLayout;
    pGoto->addWidget(AddButton(D::IDC_GOTO_PICTURE, "去画面", &D::OnGotoPicture), 0, 0);
    pGoto->addWidget(AddButton(D::IDC_GOTO_FONT, "去字库", &D::OnGotoFont), 0, 1);
    pGoto->addWidget(AddButton(D::IDC_GOTO_CPU, "去CPU", &D::OnGotoCpu), 1, 0);
    pSide->addLayout(pGoto);
    // With a null handler AddButton only creates and registers the button. The click is connected
    // here because it goes to the main window, not to m_dlg; without a main window it does
    // nothing.
    QAbstractButton* pComm = AddButton(D::IDC_COMM_SETTINGS, "设置通信方式", nullptr);
    connect(pComm, &QAbstractButton::clicked, this, [] {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DoCommuSetDlg();
    });
    pSide->addWidget(pComm);
    QAbstractButton* pExit = AddButton(IDCANCEL, "退  出", nullptr);
    connect(pExit, &QAbstractButton::clicked, this, &QDialog::reject);
    pSide->addWidget(pExit);
    pSide->addStretch();
    pLayout->addLayout(pSide, 0, 1, 2, 1);

    // The bottom row: colour mode, downloads and exports, include checks.
    auto* pBottom = new QHBoxLayout;
    auto* pColorGroup = new QGroupBox(QString::fromUtf8("色位类型"), this);
    auto* pColorLayout = new QGridLayout(pColorGroup);
    m_pColors = new QButtonGroup(this);
    const char* kColors[4] = {"不大于256色", "16位(64K)色", "18位色", "24位色"};
    // The index is the colour mode, the button id and the offset from IDC_COLOR_256, so the four
    // ids must be consecutive and in this order.
    for (int i = 0; i < 4; ++i) {
        auto* pRadio = new QRadioButton(QString::fromUtf8(kColors[i]), pColorGroup);
        pRadio->setObjectName(QString::number(D::IDC_COLOR_256 + i));
        m_controls[D::IDC_COLOR_256 + i] = pRadio;
        m_pColors->addButton(pRadio, i);
        // Fills the grid by columns: 0 and 1 go to rows 0 and 1 of the first column, 2 and 3 to
        // those of the second.
        pColorLayout->addWidget(pRadio, i % 2, i / 2);
    }
    connect(m_pColors, &QButtonGroup::idClicked, this, [this](int nMode) {
        m_dlg.m_iColorMode = nMode;
        m_dlg.OnColorMode();
    });
    pBottom->addWidget(pColorGroup);
    auto* pActions = new QGridLayout;
    QAbstractButton* pDownload = AddButton(D::IDC_DOWNLOAD_PROJECT, "下载画面", nullptr);
    // DownloadProject takes an argument, so it does not fit AddButton's handler type and gets its
    // own connection, which does not call RefreshControls afterwards.
    connect(pDownload, &QAbstractButton::clicked, this, [this] { m_dlg.DownloadProject(TRUE); });
    pActions->addWidget(pDownload, 0, 0);
    pActions->addWidget(AddButton(D::IDC_EXPORT_BIN, "导出BIN", &D::ExportBin), 0, 1);
    pActions->addWidget(AddButton(D::IDC_EXPORT_PAGE_TEXT, "导出页面文字", nullptr), 0, 2);
    pActions->addWidget(AddButton(D::IDC_DOWNLOAD_FONTS, "下载字库", &D::DownloadFonts), 0, 3);
    // The check box keeps a pointer to a member of m_dlg. That works because m_dlg is part of this
    // window and does not move while the window exists.
    pActions->addWidget(AddCheck(D::IDC_INCLUDE_FULL_BMP, "包含全屏位图", &m_dlg.m_bIncludeFullBmp,
                                 &D::OnIncludeFullBmp),
                        1, 0);
    pActions->addWidget(AddCheck(D::IDC_INCLUDE_PART_BMP, "包含局部位图", &m_dlg.m_bIncludePartBmp,
                                 &D::OnIncludePartBmp),
                        1, 1);
    pActions->addWidget(
        AddCheck(D::IDC_STARTUP_LOGO, "启动LOGO画面", &m_dlg.m_bStartupLogo, &D::OnStartupLogo), 1,
        2);
    pBottom->addLayout(pActions);
    pLayout->addLayout(pBottom, 1, 0);

    m_dlg.InitSettings();
    RefreshControls();
}

CProjSettingWnd::~CProjSettingWnd() {
    // m_dlg is destroyed after this body, when the window can no longer serve as its view, so the
    // link is cut first.
    m_dlg.m_pView = nullptr;
}

QWidget* CProjSettingWnd::Control(int nId) const {
    // Uses find, since operator[] would add an empty entry for an unknown id.
    auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

QAbstractButton* CProjSettingWnd::AddButton(int nId, const char* pszText,
                                            void (CProjSettingDlg::*pHandler)()) {
    auto* pButton = new QPushButton(QString::fromUtf8(pszText), this);
    pButton->setObjectName(QString::number(nId));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
    // trigger one of them, such as a download.
    pButton->setAutoDefault(false);
    m_controls[nId] = pButton;
    // The handler may change settings shown elsewhere in the window, so the controls are refilled
    // after it returns.
    if (pHandler)
        connect(pButton, &QPushButton::clicked, this, [this, pHandler] {
            (m_dlg.*pHandler)();
            RefreshControls();
        });
    return pButton;
}

QCheckBox* CProjSettingWnd::AddCheck(int nId, const char* pszText, int* pMember,
                                     void (CProjSettingDlg::*pHandler)()) {
    auto* pCheck = new QCheckBox(QString::fromUtf8(pszText), this);
    pCheck->setObjectName(QString::number(nId));
    m_controls[nId] = pCheck;
    // RefreshControls uses this pair in the other direction, from the int to the check mark.
    m_checks[pCheck] = pMember;
    // clicked: the user's click only; setChecked in RefreshControls does not send it.
    connect(pCheck, &QCheckBox::clicked, this, [this, pMember, pHandler](bool bChecked) {
        *pMember = bChecked ? 1 : 0;
        (m_dlg.*pHandler)();
    });
    return pCheck;
}

BOOL CProjSettingWnd::PageAreaOverlaps() {
    // Worked out afresh: the check must not depend on whether the map was seen.
    return m_pPageTab->Model().AreaOverlaps();
}

int CProjSettingWnd::PartBmpOverlapBlock() {
    // The tab owns the model that knows the answer; m_dlg gets it through the view interface and
    // needs no knowledge of the tabs.
    return m_pPartTab->Model().OverlapBlock();
}

void CProjSettingWnd::GetOrderPageNames(CStringArray& arrNames) const {
    m_pPageTab->Model().GetOrderPageNames(arrNames);
}

void CProjSettingWnd::EnableDownloadButtons(BOOL bEnable) {
    // The casts give the list one element type, which the loop needs because the ids are not all
    // of the same type. An id without a control in this window is skipped by the null test.
    for (int nId : {int(D::IDC_DOWNLOAD_PROJECT), int(D::IDC_EXPORT_BIN), int(D::IDC_SHOW),
                    int(IDCANCEL), int(D::IDC_COMM_SETTINGS)})
        if (QWidget* p = Control(nId))
            p->setEnabled(bEnable != FALSE);
}

void CProjSettingWnd::RefreshControls() {
    const QSignalBlocker b1(m_pCmdMode), b2(m_pFlashPage), b3(m_pBaud);
    // A mode outside 0 to 2 leaves the combo without a selection instead of showing a wrong one.
    m_pCmdMode->setCurrentIndex(m_dlg.m_iCmdMode >= 0 && m_dlg.m_iCmdMode <= 2 ? m_dlg.m_iCmdMode
                                                                               : -1);
    m_pFlashPage->setCurrentIndex(m_dlg.m_iFlashPageSize);
    // The baud rate rows come from the model and are rebuilt each time, while the other two combos
    // keep their fixed entries.
    m_pBaud->clear();
    for (const CString& row : m_dlg.m_arrBaudRows)
        m_pBaud->addItem(ui::ToQt(row));
    // With three rows, a stored row of 3 is past the end and becomes -1, so nothing is selected.
    m_pBaud->setCurrentIndex(m_dlg.m_iBaudRow < m_pBaud->count() ? m_dlg.m_iBaudRow : -1);
    // A colour mode without a button leaves the group as it was. The group needs no blocker, since
    // setChecked does not send idClicked.
    if (QAbstractButton* p = m_pColors->button(m_dlg.m_iColorMode))
        p->setChecked(true);
    for (auto& [pCheck, pMember] : m_checks)
        pCheck->setChecked(*pMember != 0);
}

void CProjSettingWnd::closeEvent(QCloseEvent* event) {
    if (!m_dlg.CanClose()) {
        // A close event arrives accepted, so returning without ignore() would still let the window
        // close.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
