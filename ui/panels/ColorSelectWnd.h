#pragma once
// The window of the fill picker ("填充设置") over a CColorSelectDlg.

#include <QDialog>

class CColorSelectDlg;
class CPaletteCanvas;
class QLineEdit;

class CColorSelectWnd : public QDialog {
public:
    CColorSelectWnd(CColorSelectDlg& model, QWidget* pParent = nullptr);

    CPaletteCanvas* Canvas() const { return m_pCanvas; }

private:
    CColorSelectDlg& m_model;
    CPaletteCanvas* m_pCanvas = nullptr;
    QLineEdit* m_pCode = nullptr;
};
