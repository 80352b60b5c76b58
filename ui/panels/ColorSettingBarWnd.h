#pragma once
// The palette bar's window over a CColorSettingDlgBar: "颜色代码：" with the code under the
// pointer, the project's palette and the pen and background squares.

#include <QWidget>

class CColorSettingDlgBar;
class CPaletteCanvas;
class QLineEdit;

class CColorSettingBarWnd : public QWidget {
public:
    CColorSettingBarWnd(CColorSettingDlgBar& model, QWidget* pParent = nullptr);

    CPaletteCanvas* Canvas() const { return m_pCanvas; }
    QLineEdit* CodeBox() const { return m_pCode; }

private:
    CColorSettingDlgBar& m_model;
    CPaletteCanvas* m_pCanvas = nullptr;
    QLineEdit* m_pCode = nullptr;
};
