#pragma once
// The window of the palette colour picker ("改变颜色"): the palette with the current colour,
// the code under the pointer and the typed red, green and blue boxes over a CChangeClrDlg.

#include <QDialog>

class CChangeClrDlg;
class CPaletteCanvas;
class QLineEdit;

class CChangeClrWnd : public QDialog {
public:
    CChangeClrWnd(CChangeClrDlg& model, QWidget* pParent = nullptr);

    CPaletteCanvas* Canvas() const { return m_pCanvas; }
    QLineEdit* CodeBox() const { return m_pCode; }
    QLineEdit* RgbBox(int i) const { return m_pRgb[i]; }

    void accept() override;

private:
    void ShowRgb();

    CChangeClrDlg& m_model;
    CPaletteCanvas* m_pCanvas = nullptr;
    QLineEdit* m_pCode = nullptr;
    QLineEdit* m_pRgb[4] = {};
};
