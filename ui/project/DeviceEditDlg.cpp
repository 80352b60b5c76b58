/*
 * Edits device profiles: it shows the profile that CDeviceEditModel currently holds and passes the
 * user's changes back. The constructor builds the widgets, initialises the model and shows it;
 * after that each handler reads the fields, lets the model act and redraws everything, including
 * the list of names. The order of entries in the boxes is part of the contract, because the model
 * stores positions for the colour count, the instruction mode and the flash page. Numbers are read
 * and written in the C locale, so the system's regional settings do not affect them.
 */
#include "ui/project/DeviceEditDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/project/DialogText.h"

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// "X:" edit, "Y:" edit and the unit in one group.
QGroupBox* SizeGroup(QWidget* pParent, const char* title, const char* unit, QLineEdit* pX,
                     QLineEdit* pY) {
    auto* pGroup = new QGroupBox(Text(title), pParent);
    auto* pRow = new QHBoxLayout(pGroup);
    pRow->addWidget(new QLabel(QStringLiteral("X:"), pGroup));
    // Adding the edits to a layout installed on the group makes the group their parent, whatever
    // parent they were created with.
    pRow->addWidget(pX);
    pRow->addWidget(new QLabel(QStringLiteral("Y:"), pGroup));
    pRow->addWidget(pY);
    pRow->addWidget(new QLabel(Text(unit), pGroup));
    return pGroup;
}

}  // namespace

CDeviceEditDlg::CDeviceEditDlg(QWidget* pParent) : QDialog(pParent) {
    Build();
    m_model.OnInitDialog();
    ShowFields();
}

void CDeviceEditDlg::Build() {
    setWindowTitle(Text("设备编辑"));
    auto* pLayout = new QVBoxLayout(this);

    auto* pNameGroup = new QGroupBox(Text("设备名称"), this);
    auto* pNameRow = new QHBoxLayout(pNameGroup);
    m_pName = new QComboBox(pNameGroup);
    m_pName->setEditable(true);
    m_pName->setInsertPolicy(QComboBox::NoInsert);
    m_pName->setMinimumWidth(220);
    pNameRow->addWidget(m_pName);
    pLayout->addWidget(pNameGroup);

    auto* pColorGroup = new QGroupBox(Text("设备支持颜色数目"), this);
    auto* pColorRow = new QHBoxLayout(pColorGroup);
    m_pColor = new QComboBox(pColorGroup);
    m_pColor->setEditable(true);
    m_pColor->setInsertPolicy(QComboBox::NoInsert);
    for (int nCount : CDeviceEditModel::kColorCounts)
        m_pColor->addItem(QString::number(nCount));
    pColorRow->addWidget(m_pColor);
    auto* pBitmapGroup = new QGroupBox(Text("位图支持"), this);
    auto* pBitmapRow = new QHBoxLayout(pBitmapGroup);
    m_pBitmap = new QCheckBox(Text("位图支持"), pBitmapGroup);
    pBitmapRow->addWidget(m_pBitmap);
    auto* pColorLine = new QHBoxLayout;
    pColorLine->addWidget(pColorGroup, 1);
    pColorLine->addWidget(pBitmapGroup);
    pLayout->addLayout(pColorLine);

    m_pLcdWidth = new QLineEdit(this);
    m_pLcdHeight = new QLineEdit(this);
    // setValidator does not take ownership, so each edit gets its own validator as a child and
    // deletes it along with itself.
    for (QLineEdit* pEdit : {m_pLcdWidth, m_pLcdHeight})
        pEdit->setValidator(new QIntValidator(0, 99999, pEdit));
    pLayout->addWidget(SizeGroup(this, "逻辑尺寸", "点", m_pLcdWidth, m_pLcdHeight));
    m_pPhyWidth = new QLineEdit(this);
    m_pPhyHeight = new QLineEdit(this);
    for (QLineEdit* pEdit : {m_pPhyWidth, m_pPhyHeight}) {
        auto* pValidator = new QDoubleValidator(0.0, 100000.0, 3, pEdit);
        // Standard notation keeps out exponents such as 1e3.
        pValidator->setNotation(QDoubleValidator::StandardNotation);
        // This must match the C locale in ReadFields. With a system locale that uses a decimal
        // comma, the field would accept "1,5", which ReadFields could not parse.
        pValidator->setLocale(QLocale::c());
        pEdit->setValidator(pValidator);
    }
    pLayout->addWidget(SizeGroup(this, "物理尺寸", "毫米", m_pPhyWidth, m_pPhyHeight));

    auto* pBasic = new QGroupBox(Text("基本设置"), this);
    auto* pGrid = new QGridLayout(pBasic);
    m_pCmdMode = new QComboBox(pBasic);
    // These positions are what the model stores: 0 short, 1 checksum, 2 long. ShowFields repeats
    // the number of entries of both mode lists, so a new entry needs a change there too.
    m_pCmdMode->addItems({Text("短"), Text("校验和"), Text("长")});
    m_pFlashPage = new QComboBox(pBasic);
    m_pFlashPage->addItems({QStringLiteral("FlashPage_512"), QStringLiteral("FlashPage_2048")});
    pGrid->addWidget(new QLabel(Text("指令模式:"), pBasic), 0, 0);
    pGrid->addWidget(m_pCmdMode, 0, 1);
    pGrid->addWidget(new QLabel(Text("Flash每页字节数:"), pBasic), 1, 0);
    pGrid->addWidget(m_pFlashPage, 1, 1);
    pLayout->addWidget(pBasic);

    auto* pButtons = new QHBoxLayout;
    m_pNew = new QPushButton(Text("新建"), this);
    m_pDelete = new QPushButton(Text("删除"), this);
    m_pSave = new QPushButton(Text("保存"), this);
    m_pExit = new QPushButton(Text("退出"), this);
    // Enter presses 保存 unless another button has the focus.
    m_pSave->setDefault(true);
    for (QPushButton* pButton : {m_pNew, m_pDelete, m_pSave, m_pExit})
        pButtons->addWidget(pButton);
    pLayout->addLayout(pButtons);

    connect(m_pName, qOverload<int>(&QComboBox::activated), this,
            [this](int nIndex) { OnSelectName(nIndex); });
    // Changing a mode list only reads the fields into the dialog.
    connect(m_pCmdMode, qOverload<int>(&QComboBox::activated), this, [this] { ReadFields(); });
    connect(m_pFlashPage, qOverload<int>(&QComboBox::activated), this, [this] { ReadFields(); });
    connect(m_pNew, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pExit, &QPushButton::clicked, this, &QDialog::reject);
}

BOOL CDeviceEditDlg::ReadFields() {
    // The name is the only text that can be refused, and it is read first, so a FALSE return
    // leaves the whole model unchanged.
    if (!ui::ReadGbk(m_pName->currentText(), &m_model.m_strName))
        return FALSE;
    // A count typed into the colour box is no position.
    const int nColor = m_pColor->currentIndex();
    // Typing into an editable box leaves its current index alone, so the index counts only while
    // the text still equals that entry. With entry 2 chosen and its text then overwritten by
    // another count, the result is -1.
    m_model.m_iColorSel =
        nColor >= 0 && m_pColor->currentText() == m_pColor->itemText(nColor) ? nColor : -1;
    m_model.m_bBitmap = m_pBitmap->isChecked() ? 1 : 0;
    // toInt gives 0 for an empty field, so clearing a size means 0 and not an error.
    m_model.m_nLcdWidth = m_pLcdWidth->text().toInt();
    m_model.m_nLcdHeight = m_pLcdHeight->text().toInt();
    m_model.m_dPhyWidth = QLocale::c().toDouble(m_pPhyWidth->text());
    m_model.m_dPhyHeight = QLocale::c().toDouble(m_pPhyHeight->text());
    // A box without a selection reports -1, which is stored as the first entry.
    m_model.m_iCmdMode = std::max(0, m_pCmdMode->currentIndex());
    m_model.m_iFlashPageMode = std::max(0, m_pFlashPage->currentIndex());
    return TRUE;
}

void CDeviceEditDlg::ShowFields() {
    const QSignalBlocker blockName(m_pName);
    const QSignalBlocker blockColor(m_pColor);
    // The list is rebuilt on every refresh because adding, saving or deleting can change the
    // names. It follows the order of m_arrNames, so the index that OnSelectName gets is a position
    // in that array.
    m_pName->clear();
    for (const CString& name : m_model.m_arrNames)
        m_pName->addItem(ui::ToQt(name));
    m_pName->setCurrentIndex(m_model.m_iNameSel);
    // setCurrentIndex puts the entry's own text into the edit, so the model's name has to be
    // written after it. This keeps a name that is not in the list visible.
    m_pName->setEditText(ui::ToQt(m_model.m_strName));
    m_pColor->setCurrentIndex(m_model.m_iColorSel);
    if (m_model.m_iColorSel < 0)
        m_pColor->setEditText(QString());
    m_pBitmap->setChecked(m_model.m_bBitmap != 0);
    m_pLcdWidth->setText(QString::number(m_model.m_nLcdWidth));
    m_pLcdHeight->setText(QString::number(m_model.m_nLcdHeight));
    // The default of six digits would turn 1234.567 into 1234.57. Ten digits hold every value the
    // validator allows, up to 100000 with three decimals, without an exponent.
    m_pPhyWidth->setText(QString::number(m_model.m_dPhyWidth, 'g', 10));
    m_pPhyHeight->setText(QString::number(m_model.m_dPhyHeight, 'g', 10));
    // Modes outside the lists (a damaged or foreign file) show the first entry.
    const auto inList = [](int nValue, int nCount) { return nValue >= 0 && nValue < nCount; };
    // A stored mode of 3 is shown as entry 0, and the next ReadFields writes that 0 back into the
    // model.
    m_pCmdMode->setCurrentIndex(inList(m_model.m_iCmdMode, 3) ? m_model.m_iCmdMode : 0);
    m_pFlashPage->setCurrentIndex(inList(m_model.m_iFlashPageMode, 2) ? m_model.m_iFlashPageMode
                                                                      : 0);
}

void CDeviceEditDlg::OnSelectName(int nIndex) {
    // The edit already contains the chosen name here, so m_strName is the new profile's name,
    // while the other fields still hold the values of the one shown before.
    ReadFields();
    m_model.OnSelectName(nIndex);
    ShowFields();
}

void CDeviceEditDlg::OnNew() {
    ReadFields();
    m_model.OnNew();
    ShowFields();
}

void CDeviceEditDlg::OnSave() {
    // With an unstorable name nothing is saved, and the typed text stays in the field for
    // correction.
    if (!ReadFields())
        return;
    m_model.OnSave();
    ShowFields();
}

void CDeviceEditDlg::OnDelete() {
    if (!ReadFields())
        return;
    m_model.OnDelete();
    ShowFields();
}
