/*
 * Collects a page name and a device model for a new page and displays the screen data belonging to
 * that device. The model is initialised in the constructor, and its result decides whether exec
 * opens the dialog at all. Choosing a device and confirming both read the two texts, call the
 * model and show its state again. The screen data only flows from the model to the display.
 */
#include "ui/project/NewPageDlg2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/project/DialogText.h"

CNewPageDlg2::CNewPageDlg2(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QString::fromUtf8("新建页面"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pTop = new QGridLayout;
    m_pPageName = new QLineEdit(this);
    m_pDevice = new QComboBox(this);
    m_pDevice->setEditable(true);
    m_pDevice->setInsertPolicy(QComboBox::NoInsert);
    m_pDevice->setMinimumWidth(220);
    pTop->addWidget(new QLabel(QString::fromUtf8("页面名称："), this), 0, 0);
    pTop->addWidget(m_pPageName, 0, 1);
    pTop->addWidget(new QLabel(QString::fromUtf8("设备型号："), this), 1, 0);
    pTop->addWidget(m_pDevice, 1, 1);
    pLayout->addLayout(pTop);
    auto* pGroup = new QGroupBox(QString::fromUtf8("屏幕特征"), this);
    auto* pGrid = new QGridLayout(pGroup);
    m_fields.Build(pGroup, pGrid, 0);
    pLayout->addWidget(pGroup);
    auto* pButtons = new QHBoxLayout;
    m_pOk = new QPushButton(QString::fromUtf8("确   认"), this);
    m_pCancel = new QPushButton(QString::fromUtf8("取   消"), this);
    m_pOk->setDefault(true);
    pButtons->addStretch();
    pButtons->addWidget(m_pOk);
    pButtons->addWidget(m_pCancel);
    pLayout->addLayout(pButtons);
    connect(m_pDevice, qOverload<int>(&QComboBox::activated), this,
            [this](int nIndex) { OnSelectDevice(nIndex); });
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_bReady = m_model.OnInitDialog();
    ShowFields();
}

// A failed OnInitDialog looks like a cancel to the caller, and no window appears.
int CNewPageDlg2::exec() {
    if (!m_bReady)
        return QDialog::Rejected;
    return QDialog::exec();
}

BOOL CNewPageDlg2::ReadFields() {
    // The device is read only if the page name could be stored, so the user sees one message at a
    // time.
    return ui::ReadGbk(m_pPageName->text(), &m_model.m_strPageName) &&
           ui::ReadGbk(m_pDevice->currentText(), &m_model.m_strDevice);
}

void CNewPageDlg2::ShowFields() {
    const QSignalBlocker block(m_pDevice);
    m_pDevice->clear();
    for (const CString& name : m_model.m_devices.m_arrNames)
        m_pDevice->addItem(ui::ToQt(name));
    // findText gives -1 for a device outside the list, which clears the selection; the next line
    // then puts the text back, so a typed name survives the refresh.
    m_pDevice->setCurrentIndex(m_pDevice->findText(ui::ToQt(m_model.m_strDevice)));
    m_pDevice->setEditText(ui::ToQt(m_model.m_strDevice));
    m_pPageName->setText(ui::ToQt(m_model.m_strPageName));
    m_fields.Show(m_model.m_dPhyWidth, m_model.m_dPhyHeight, m_model.m_nWidth, m_model.m_nHeight,
                  m_model.m_nColorNum, m_model.m_strBitmap);
}

void CNewPageDlg2::OnSelectDevice(int nIndex) {
    ReadFields();
    m_model.OnSelectDevice(nIndex);
    ShowFields();
}

void CNewPageDlg2::accept() {
    // OnOK runs only with both texts stored; if either step refuses, the dialog stays open with
    // the input intact.
    if (!ReadFields() || !m_model.OnOK())
        return;
    ShowFields();
    QDialog::accept();
}
