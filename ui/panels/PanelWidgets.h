#pragma once
// Small pieces the panel and picker windows share: text and colour conversion for Qt, the
// "颜色代码" box and the OK and Cancel buttons of a picker.

#include <QColor>
#include <QString>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;

namespace ui {

// A GBK text for a widget.
QString ToQString(const CString& str);
QColor ToQColor(COLORREF clr);
// The read-only code box in its "颜色代码" group.
QGroupBox* MakeCodeGroup(QLineEdit** ppCode);
// "确定" (default) and "取消", wired to the dialog's accept and reject.
QDialogButtonBox* MakeOkCancel(QDialog* pDialog);

}  // namespace ui
