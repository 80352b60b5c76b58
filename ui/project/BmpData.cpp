/*
 * Shows a page of picture conversion settings and keeps its controls in step with a CBmpDataModel,
 * which does the actual work. The constructor creates the controls, lets the model set its
 * starting values and then displays them. Choosing a colour count, toggling the control bits,
 * browsing and extracting all follow one round: the controls are copied into the model, the model
 * acts, and its state is written back to the controls.
 */
#include "ui/project/BmpData.h"

#include <QCheckBox>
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

// Entries go in by table order, so a box's current index is also the position in the model's name
// table. The array reference lets N be deduced, so the length cannot drift from the table.
template <size_t N>
void AddNames(QComboBox* pBox, const char* const (&names)[N]) {
    for (const char* name : names)
        pBox->addItem(Text(name));
}

}  // namespace

CBmpData::CBmpData(QWidget* pParent) : QWidget(pParent) {
    // The order matters: ShowFields writes through the pointers that Build sets, and it must run
    // after OnInitDialog to show the starting values.
    Build();
    m_model.OnInitDialog();
    ShowFields();
}

void CBmpData::Build() {
    auto* pLayout = new QVBoxLayout(this);
    auto* pGrid = new QGridLayout;
    m_pSize = new QComboBox(this);
    AddNames(m_pSize, CBmpDataModel::kSizeNames);
    m_pColor = new QComboBox(this);
    AddNames(m_pColor, CBmpDataModel::kColorNames);
    m_pFormat = new QComboBox(this);
    AddNames(m_pFormat, CBmpDataModel::kFormatNames);
    m_pCtrlMode = new QComboBox(this);
    AddNames(m_pCtrlMode, CBmpDataModel::kCtrlModeNames);
    m_pCtrlModeLabel = new QLabel(Text("控制模式:"), this);
    m_pHead = new QCheckBox(Text("包含图像头数据"), this);
    m_pCtrlBits = new QCheckBox(Text("使用控制位"), this);
    pGrid->addWidget(new QLabel(Text("位图尺寸:"), this), 0, 0);
    pGrid->addWidget(m_pSize, 0, 1);
    pGrid->addWidget(new QLabel(Text("颜色数:"), this), 1, 0);
    pGrid->addWidget(m_pColor, 1, 1);
    pGrid->addWidget(m_pCtrlBits, 1, 2);
    pGrid->addWidget(new QLabel(Text("文件格式:"), this), 2, 0);
    pGrid->addWidget(m_pFormat, 2, 1);
    pGrid->addWidget(m_pHead, 2, 2);
    pGrid->addWidget(m_pCtrlModeLabel, 3, 0);
    pGrid->addWidget(m_pCtrlMode, 3, 1);
    pLayout->addLayout(pGrid);

    auto* pFileRow = new QHBoxLayout;
    m_pBmpFile = new QLineEdit(this);
    m_pBrowse = new QPushButton(QStringLiteral("…"), this);
    pFileRow->addWidget(new QLabel(Text("位图文件:"), this));
    pFileRow->addWidget(m_pBmpFile, 1);
    pFileRow->addWidget(m_pBrowse);
    pLayout->addLayout(pFileRow);

    auto* pButtons = new QHBoxLayout;
    m_pExtract = new QPushButton(Text("提取"), this);
    m_pBmpTo565Bin = new QPushButton(Text("BMP转565Bin"), this);
    pButtons->addStretch(1);
    pButtons->addWidget(m_pExtract);
    pButtons->addWidget(m_pBmpTo565Bin);
    pLayout->addLayout(pButtons);
    pLayout->addStretch(1);

    // activated and clicked are not emitted by setCurrentIndex or setChecked, so ShowFields can
    // rewrite these controls from inside a handler without starting it again.
    connect(m_pColor, qOverload<int>(&QComboBox::activated), this, [this] { OnSelectColor(); });
    connect(m_pCtrlBits, &QCheckBox::clicked, this, [this] { OnCtrlBits(); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowsePicture(); });
    connect(m_pExtract, &QPushButton::clicked, this, [this] { OnBnClickedExtract(); });
    connect(m_pBmpTo565Bin, &QPushButton::clicked, this, [this] { OnBnClickedBmpTo565Bin(); });
}

bool CBmpData::ReadFields() {
    CString strFile;
    // The path is the one field that can fail, so it is converted into a local first. On failure
    // the model keeps all its earlier values.
    if (!ui::ReadGbk(m_pBmpFile->text(), &strFile))
        return false;
    m_model.m_strBmpFile = strFile;
    m_model.m_iSizeSel = m_pSize->currentIndex();
    m_model.m_iColorSel = m_pColor->currentIndex();
    m_model.m_iFormatSel = m_pFormat->currentIndex();
    m_model.m_bHead = m_pHead->isChecked() ? TRUE : FALSE;
    m_model.m_bCtrlBits = m_pCtrlBits->isChecked() ? TRUE : FALSE;
    m_model.m_iCtrlModeSel = m_pCtrlMode->currentIndex();
    return true;
}

void CBmpData::ShowFields() {
    const QSignalBlocker blockColor(m_pColor);
    m_pBmpFile->setText(ui::ToQt(m_model.m_strBmpFile));
    m_pSize->setCurrentIndex(m_model.m_iSizeSel);
    m_pColor->setCurrentIndex(m_model.m_iColorSel);
    m_pFormat->setCurrentIndex(m_model.m_iFormatSel);
    m_pHead->setChecked(m_model.m_bHead != FALSE);
    m_pCtrlBits->setChecked(m_model.m_bCtrlBits != FALSE);
    m_pCtrlMode->setCurrentIndex(m_model.m_iCtrlModeSel);
    // Visibility follows the model's flags. A hidden control keeps its value and ReadFields still
    // copies it, so hiding alone resets no choice.
    m_pCtrlBits->setVisible(m_model.m_bShowCtrlBits != FALSE);
    m_pCtrlModeLabel->setVisible(m_model.m_bShowCtrlMode != FALSE);
    m_pCtrlMode->setVisible(m_model.m_bShowCtrlMode != FALSE);
}

void CBmpData::OnSelectColor() {
    ReadFields();
    m_model.OnSelectColor();
    ShowFields();
}

void CBmpData::OnCtrlBits() {
    ReadFields();
    m_model.OnCtrlBits();
    ShowFields();
}

void CBmpData::OnBrowsePicture() {
    ReadFields();
    m_model.OnBrowsePicture();
    ShowFields();
}

void CBmpData::OnBnClickedExtract() {
    // An unstorable path ends the extraction before the model starts; ReadGbk has already told the
    // user.
    if (!ReadFields())
        return;
    m_model.OnBnClickedExtract();
    ShowFields();
}

void CBmpData::OnBnClickedBmpTo565Bin() {
    m_model.OnBnClickedBmpTo565Bin();
}
