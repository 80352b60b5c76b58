/*
 * Edits control functions through a CCtrlFuncsModel that the caller owns. The dialog holds only
 * widgets: each action copies the fields into the model, calls the model's handler of the same
 * name and shows the resulting state again. Moving between records or kinds therefore needs no
 * record handling here, since the model decides what the fields hold next. Adding and saving go
 * ahead only when every typed text can be stored in GBK.
 */
#include "ui/project/CtrlFuncsDlg.h"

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

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

CCtrlFuncsDlg::CCtrlFuncsDlg(CCtrlFuncsModel& model, QWidget* pParent)
    : QDialog(pParent), m_model(model) {
    Build();
    m_model.OnInitDialog();
    {
        // The list is filled under a blocker, so the selection that Qt makes by itself while
        // adding entries sends no signal.
        const QSignalBlocker block(m_pNames);
        for (const CString& name : m_model.m_arrNameList)
            m_pNames->addItem(ui::ToQt(name));
        // Qt selects the first entry added to an empty box; -1 undoes that, so the dialog opens
        // with no name chosen.
        m_pNames->setCurrentIndex(-1);
    }
    ShowFields();
}

void CCtrlFuncsDlg::Build() {
    setWindowTitle(Text("控件控制函数添加"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pTop = new QGridLayout;
    m_pKind = new QComboBox(this);
    // Kinds are added in table order, so the box's index is the position in ctrlKindTable that
    // m_iKindSel holds.
    for (const CtrlKind& kind : ctrlKindTable)
        m_pKind->addItem(Text(kind.pszCaption));
    m_pNames = new QComboBox(this);
    m_pNames->setEditable(true);
    m_pNames->setInsertPolicy(QComboBox::NoInsert);
    m_pFuncName = new QLineEdit(this);
    pTop->addWidget(new QLabel(Text("控件类型："), this), 0, 0);
    pTop->addWidget(m_pKind, 0, 1);
    pTop->addWidget(new QLabel(Text("函数名："), this), 1, 0);
    auto* pNameRow = new QHBoxLayout;
    pNameRow->addWidget(m_pNames);
    pNameRow->addWidget(m_pFuncName);
    pTop->addLayout(pNameRow, 1, 1);
    pLayout->addLayout(pTop);

    auto* pGroup = new QGroupBox(Text("变量参数列表(参数说明项必填)"), this);
    auto* pGrid = new QGridLayout(pGroup);
    // Row i of the grid, the three control arrays at i and m_rows[i] in the model belong together.
    // Only the label counts from one: i = 0 is shown as 变量类型1.
    for (int i = 0; i < CtrlFuncRecord::kMaxParams; ++i) {
        m_pType[i] = new QComboBox(pGroup);
        m_pType[i]->addItems({Text("数值型"), Text("字符串型")});
        m_pDesc[i] = new QLineEdit(pGroup);
        m_pValue[i] = new QLineEdit(pGroup);
        pGrid->addWidget(new QLabel(Text("变量类型") + QString::number(i + 1) + Text("："), pGroup),
                         i, 0);
        pGrid->addWidget(m_pType[i], i, 1);
        pGrid->addWidget(new QLabel(Text("参数说明："), pGroup), i, 2);
        pGrid->addWidget(m_pDesc[i], i, 3);
        pGrid->addWidget(new QLabel(Text("参数值："), pGroup), i, 4);
        pGrid->addWidget(m_pValue[i], i, 5);
    }
    pLayout->addWidget(pGroup);

    auto* pButtons = new QHBoxLayout;
    m_pNew = new QPushButton(Text("新建"), this);
    m_pNext = new QPushButton(Text("下一个"), this);
    m_pDelete = new QPushButton(Text("删除"), this);
    m_pSave = new QPushButton(Text("保存"), this);
    m_pExit = new QPushButton(Text("退出"), this);
    for (QPushButton* pButton : {m_pNew, m_pNext, m_pDelete, m_pSave, m_pExit}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text
        // field would press one of them, such as 新建. With this off, Enter triggers none of them
        // from a field.
        pButton->setAutoDefault(false);
        pButtons->addWidget(pButton);
    }
    pLayout->addLayout(pButtons);

    connect(m_pKind, qOverload<int>(&QComboBox::activated), this,
            [this](int nIndex) { OnKindChanged(nIndex); });
    connect(m_pNew, &QPushButton::clicked, this, [this] { OnNewFunc(); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { OnNextFunc(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteFunc(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSaveFunc(); });
    // Leaving goes straight to reject without ReadFields, so text typed since the last action does
    // not reach the model.
    connect(m_pExit, &QPushButton::clicked, this, &QDialog::reject);
}

BOOL CCtrlFuncsDlg::ReadFields() {
    m_model.m_iKindSel = m_pKind->currentIndex();
    if (!ui::ReadGbk(m_pFuncName->text(), &m_model.m_strFuncName))
        return FALSE;
    // Rows are stored as they are read and the first unstorable text ends the loop, so the user
    // gets one message. After FALSE, the rows before the failing one already hold the new texts.
    for (int i = 0; i < CtrlFuncRecord::kMaxParams; ++i) {
        CCtrlFuncsModel::ParamRow& row = m_model.m_rows[i];
        // The list position is the stored type: 0 is numeric, 1 is string. No selection (-1)
        // counts as numeric.
        row.iType = m_pType[i]->currentIndex() == 1 ? 1 : 0;
        if (!ui::ReadGbk(m_pDesc[i]->text(), &row.strDesc) ||
            !ui::ReadGbk(m_pValue[i]->text(), &row.strValue))
            return FALSE;
    }
    return TRUE;
}

void CCtrlFuncsDlg::ShowFields() {
    const QSignalBlocker block(m_pKind);
    m_pKind->setCurrentIndex(m_model.m_iKindSel);
    m_pFuncName->setText(ui::ToQt(m_model.m_strFuncName));
    for (int i = 0; i < CtrlFuncRecord::kMaxParams; ++i) {
        const CCtrlFuncsModel::ParamRow& row = m_model.m_rows[i];
        m_pType[i]->setCurrentIndex(row.iType == 1 ? 1 : 0);
        m_pDesc[i]->setText(ui::ToQt(row.strDesc));
        m_pValue[i]->setText(ui::ToQt(row.strValue));
    }
}

void CCtrlFuncsDlg::OnKindChanged(int nIndex) {
    // The box has already moved to the new entry when activated arrives, so after this call
    // m_iKindSel is the new kind, equal to nIndex, and not the one being left.
    ReadFields();
    m_model.OnKindChanged(nIndex);
    ShowFields();
}

void CCtrlFuncsDlg::OnNextFunc() {
    ReadFields();
    m_model.OnNextFunc();
    ShowFields();
}

void CCtrlFuncsDlg::OnNewFunc() {
    if (!ReadFields())
        return;
    m_model.OnNewFunc();
    ShowFields();
}

void CCtrlFuncsDlg::OnSaveFunc() {
    if (!ReadFields())
        return;
    m_model.OnSaveFunc();
    ShowFields();
}

void CCtrlFuncsDlg::OnDeleteFunc() {
    ReadFields();
    m_model.OnDeleteFunc();
    ShowFields();
}
