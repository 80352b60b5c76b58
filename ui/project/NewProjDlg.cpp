/*
 * Moves the new-project input between the Qt controls and m_model, which holds the state and takes
 * the decisions. The device, orientation and folder handlers share one path: ReadFields copies the
 * typed text into the model, the model's own handler runs, and ShowFields writes the result back.
 * accept() uses only the first half and closes the dialog when the model agrees. Build must run
 * before ShowFields, which writes to the widgets it creates.
 */
#include "ui/project/NewProjDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/project/DialogText.h"

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

CNewProjDlg::CNewProjDlg(QWidget* pParent) : QDialog(pParent) {
    Build();
    m_bReady = m_model.OnInitDialog();
    ShowFields();
}

void CNewProjDlg::Build() {
    setWindowTitle(Text("新建工程"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pGrid = new QGridLayout;
    m_pDevice = new QComboBox(this);
    m_pDevice->setMinimumWidth(220);
    m_pOrientation = new QComboBox(this);
    m_pOrientation->addItems({Text("按预先设定正常显示"), Text("图像顺时针旋转90度")});
    pGrid->addWidget(new QLabel(Text("设备型号："), this), 0, 0);
    pGrid->addWidget(m_pDevice, 0, 1);
    pGrid->addWidget(new QLabel(Text("画面显示方式："), this), 1, 0);
    pGrid->addWidget(m_pOrientation, 1, 1);
    // The read-only fields start at grid row 2; the project name follows at row 6, so rows 2 to 5
    // are left to them.
    m_fields.Build(this, pGrid, 2);
    m_pProjName = new QLineEdit(this);
    pGrid->addWidget(new QLabel(Text("工程名称："), this), 6, 0);
    pGrid->addWidget(m_pProjName, 6, 1);
    auto* pDirRow = new QHBoxLayout;
    m_pProjDir = new QLineEdit(this);
    m_pBrowse = new QPushButton(QStringLiteral("..."), this);
    pDirRow->addWidget(m_pProjDir);
    pDirRow->addWidget(m_pBrowse);
    pGrid->addWidget(new QLabel(Text("存放路径："), this), 7, 0);
    pGrid->addLayout(pDirRow, 7, 1);
    pLayout->addLayout(pGrid);

    auto* pButtons = new QHBoxLayout;
    m_pOk = new QPushButton(Text("确   认"), this);
    m_pCancel = new QPushButton(Text("取   消"), this);
    m_pOk->setDefault(true);
    pButtons->addStretch();
    pButtons->addWidget(m_pOk);
    pButtons->addWidget(m_pCancel);
    pLayout->addLayout(pButtons);

    connect(m_pDevice, qOverload<int>(&QComboBox::activated), this,
            [this](int nIndex) { OnSelectDevice(nIndex); });
    connect(m_pOrientation, qOverload<int>(&QComboBox::activated), this,
            [this](int nIndex) { OnOrientationChanged(nIndex); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowseFolder(); });
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CNewProjDlg::exec() {
    // A constructor cannot return a refusal, so the result of OnInitDialog waits in m_bReady and
    // is answered here, before a window appears.
    if (!m_bReady)
        return QDialog::Rejected;
    return QDialog::exec();
}

BOOL CNewProjDlg::ReadFields() {
    // The && stops at the first failure: if the name is not accepted, the folder is not read and
    // the model keeps its earlier one.
    return ui::ReadGbk(m_pProjName->text(), &m_model.m_strProjName) &&
           ui::ReadGbk(m_pProjDir->text(), &m_model.m_strProjDir);
}

void CNewProjDlg::ShowFields() {
    const QSignalBlocker blockDevice(m_pDevice);
    const QSignalBlocker blockOrientation(m_pOrientation);
    m_pDevice->clear();
    for (const CString& name : m_model.m_devices.m_arrNames)
        m_pDevice->addItem(ui::ToQt(name));
    // findText gives -1 for a device that is not in the list, and index -1 leaves the combo
    // without a selection.
    m_pDevice->setCurrentIndex(m_pDevice->findText(ui::ToQt(m_model.m_strDevice)));
    m_pOrientation->setCurrentIndex(m_model.m_iOrientation);
    m_fields.Show(m_model.m_dPhyWidth, m_model.m_dPhyHeight, m_model.m_nWidth, m_model.m_nHeight,
                  m_model.m_nColorNum, m_model.m_strBitmap);
    m_pProjName->setText(ui::ToQt(m_model.m_strProjName));
    m_pProjDir->setText(ui::ToQt(m_model.m_strProjDir));
}

void CNewProjDlg::OnSelectDevice(int nIndex) {
    // Saves the typed name and folder first, since ShowFields would otherwise overwrite them with
    // the model's older text. The result only matters in accept().
    ReadFields();
    m_model.OnSelectDevice(nIndex);
    ShowFields();
}

void CNewProjDlg::OnOrientationChanged(int nIndex) {
    ReadFields();
    m_model.OnOrientationChanged(nIndex);
    ShowFields();
}

void CNewProjDlg::OnBrowseFolder() {
    ReadFields();
    m_model.OnBrowseFolder();
    ShowFields();
}

void CNewProjDlg::accept() {
    // OnOK works on the model's members, so the fields must be read first.
    if (!ReadFields() || !m_model.OnOK())
        return;
    QDialog::accept();
}
