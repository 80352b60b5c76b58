/*
 * Runs each picker in a window that lives for one call and turns Qt's result into IDOK, or
 * IDCANCEL for any other ending.
 */
#include "ui/panels/QtColorDialogs.h"

#include "platform/core/Prompt.h"
#include "ui/panels/ChangeClrWnd.h"
#include "ui/panels/ColorSelectWnd.h"

int CQtColorDialogs::RunChangeClr(CChangeClrDlg& dlg) {
    CChangeClrWnd wnd(dlg, m_pParent);
    return wnd.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int CQtColorDialogs::RunColorSelect(CColorSelectDlg& dlg) {
    CColorSelectWnd wnd(dlg, m_pParent);
    return wnd.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
