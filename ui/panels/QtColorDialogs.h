#pragma once
// The colour pickers as Qt dialogs, run modally over the main window.

#include "panels/ColorDialogs.h"

class QWidget;

class CQtColorDialogs : public IColorDialogs {
public:
    void SetParent(QWidget* pParent) { m_pParent = pParent; }
    int RunChangeClr(CChangeClrDlg& dlg) override;
    int RunColorSelect(CColorSelectDlg& dlg) override;

private:
    QWidget* m_pParent = nullptr;
};
