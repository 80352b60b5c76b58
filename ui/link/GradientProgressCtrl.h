#pragma once

#include <QWidget>

#include "platform/core/WinTypes.h"

// The download window's bar: whole bands of a gradient from the start to the end colour up to
// the position, the background colour beyond, and the percentage in the middle. Painted into
// an off-screen picture first, never erased.
class CGradientProgressCtrl : public QWidget {
public:
    explicit CGradientProgressCtrl(QWidget* pParent = nullptr);

    // Position = lower.
    void SetRange(int nLower, int nUpper);
    void SetPos(int nPos);
    void SetStep(int nStep);
    void StepIt();
    void SetStartColor(COLORREF clr) { m_clrStart = clr; }
    void SetEndColor(COLORREF clr) { m_clrEnd = clr; }
    void SetBkColor(COLORREF clr) { m_clrBkGround = clr; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    void ShowPercent(BOOL bShow) { m_bShowPercent = bShow; }
    int GetPos() const { return m_nCurrentPosition; }

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    int m_nCurrentPosition = 0;
    COLORREF m_clrStart = 0x0000FF;
    COLORREF m_clrEnd = 0xFF0000;
    COLORREF m_clrBkGround = 0x886666;
    COLORREF m_clrText = 0xFFFFFF;
    BOOL m_bShowPercent = 0;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void DrawGradient(QPainter& painter, const QRect& rcClient, int nMaxWidth);
};
