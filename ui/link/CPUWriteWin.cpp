/*
 * Lays out the MCU upgrade window and passes its actions to CCPUWriteModel, which holds the
 * settings and does the work. The constructor builds the widgets, lets the model initialise, fills
 * the fields from it and only then connects the signals. After that, typed paths go into the model
 * and browsed paths come back from it.
 */
#include "ui/link/CPUWriteWin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "ui/project/DialogText.h"

namespace {

using M = CCPUWriteModel;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

CCPUWriteWin::CCPUWriteWin(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(Text("调试烧写MCU"));
    // Files the widget under its control id for GetDlgItem, and returns it so that a call can be
    // chained.
    const auto named = [this](int nId, QWidget* pWidget) {
        pWidget->setObjectName(QString::number(nId));
        m_controls[nId] = pWidget;
        return pWidget;
    };
    auto* pSafeMode = new QPushButton(Text("加电进入安全模式"), this);
    named(M::IDC_SAFE_MODE, pSafeMode)->setEnabled(false);
    m_pPath = new QLineEdit(this);
    named(M::IDC_FIRMWARE_PATH, m_pPath);
    auto* pBrowse = new QPushButton(Text("..."), this);
    named(M::IDC_BROWSE, pBrowse);
    auto* pStart = new QPushButton(Text("开始烧写"), this);
    named(M::IDC_START, pStart);
    m_pBaud = new QComboBox(this);
    named(M::IDC_BAUD, m_pBaud);
    auto* pLink = new QPushButton(Text("通讯设置"), this);
    named(M::IDC_LINK_SETTINGS, pLink);
    auto* pOk = new QPushButton(Text("确定"), this);
    named(M::IDC_OK_BUTTON, pOk);
    auto* pCancel = new QPushButton(Text("取消"), this);
    named(IDCANCEL, pCancel);

    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(new QLabel(Text("第一步(可选)："), this), 0, 0);
    pGrid->addWidget(pSafeMode, 0, 1, 1, 2);
    pGrid->addWidget(new QLabel(Text("第二步：要烧写的HEX或BIN文件："), this), 1, 0, 1, 3);
    pGrid->addWidget(m_pPath, 2, 0, 1, 2);
    pGrid->addWidget(pBrowse, 2, 2);
    pGrid->addWidget(new QLabel(Text("第三步："), this), 3, 0);
    pGrid->addWidget(pStart, 3, 1, 1, 2);
    pGrid->addWidget(new QLabel(Text("波特率"), this), 4, 0);
    pGrid->addWidget(m_pBaud, 4, 1, 1, 2);
    pGrid->addWidget(new QLabel(Text("其它设置"), this), 5, 0);
    pGrid->addWidget(pLink, 5, 1, 1, 2);
    pGrid->addWidget(pOk, 6, 1);
    pGrid->addWidget(pCancel, 6, 2);

    // Must come before the fields are filled, since path, rates and selected index are read from
    // the model right after it.
    m_model.OnInitDialog();
    m_pPath->setText(ui::ToQt(paths::MapWindowsPath(m_model.m_strPath)));
    for (int nRate : m_model.m_arrRates)
        m_pBaud->addItem(QString::number(nRate));
    m_pBaud->setCurrentIndex(m_model.m_nBaudIndex);

    // textEdited fires for the user's typing and not for setText. Text that ReadGbk refuses leaves
    // the model's last path in place.
    connect(m_pPath, &QLineEdit::textEdited, this, [this](const QString& text) {
        CString strPath;
        if (ui::ReadGbk(text, &strPath))
            m_model.OnFirmwarePathChanged(strPath);
    });
    connect(pBrowse, &QPushButton::clicked, this, [this] { OnBrowseFirmware(); });
    connect(pStart, &QPushButton::clicked, this, [this] { OnStartMcuUpgrade(); });
    connect(pLink, &QPushButton::clicked, this, [this] { m_model.OnLinkSettings(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Null for an id that was not registered in the constructor.
QWidget* CCPUWriteWin::GetDlgItem(int nId) const {
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

void CCPUWriteWin::OnBrowseFirmware() {
    if (!m_model.OnBrowseFirmware())
        return;
    // The field shows a mapped form of the model's path; with signals blocked that display text
    // cannot be taken for a new path.
    const QSignalBlocker block(m_pPath);
    m_pPath->setText(ui::ToQt(paths::MapWindowsPath(m_model.m_strPath)));
}

void CCPUWriteWin::OnStartMcuUpgrade() {
    // The combo box was filled in the order of m_arrRates, so its row is also the index into the
    // model's rates; -1 means no row is selected.
    m_model.OnStartMcuUpgrade(m_pBaud->currentIndex());
}
