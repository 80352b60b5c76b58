/*
 * Converts the platform's strings and colours to Qt's and builds two widget groups that the caller
 * places in its own window.
 */
#include "ui/panels/PanelWidgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/Colour.h"

namespace ui {

QString ToQString(const CString& str) {
    return QString::fromStdString(str.ToUtf8());
}

QColor ToQColor(COLORREF clr) {
    // A COLORREF keeps red in its lowest byte, the reverse of Qt's packed order, so the channels
    // are passed one by one: 0x0000FF becomes QColor(255, 0, 0).
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

QGroupBox* MakeCodeGroup(QLineEdit** ppCode) {
    // The group's layout takes ownership of the field, so the pointer handed back is valid only as
    // long as the group.
    auto* pGroup = new QGroupBox(QString::fromUtf8("颜色代码"));
    *ppCode = new QLineEdit;
    (*ppCode)->setReadOnly(true);
    (new QVBoxLayout(pGroup))->addWidget(*ppCode);
    return pGroup;
}

QDialogButtonBox* MakeOkCancel(QDialog* pDialog) {
    auto* pButtons = new QDialogButtonBox;
    pButtons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);
    return pButtons;
}

}  // namespace ui
