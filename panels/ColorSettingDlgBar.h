#pragma once
// The palette bar (template 140): the project's palette and two overlapping squares, the page's
// pen (front) and background (back) colour. A palette pick gives the selected square its
// colour and sets it on the active page at once. Its state lives while the program runs and
// does not follow the active page.

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;

class CColorSettingDlgBar {
public:
    static constexpr UINT IDD = 140;
    static constexpr UINT IDC_CODE = 1001;
    static constexpr CRect kFrontSquare{16, 146, 76, 206};
    static constexpr CRect kBackSquare{36, 166, 96, 226};

    CColorSettingDlgBar() = default;

    // The palette follows the project's colour count (the main frame's), capped at 256.
    void UpdateColorCount();
    // Square selection, or a pick for the selected square (the page takes it at once).
    void OnLButtonDown(CPoint point);
    // Box 1001 shows the code under the pointer; TRUE inside the palette.
    BOOL OnMouseMove(CPoint point);
    void Paint(CDC* pDC);

    COLORREF m_clrPen = 0xFFFFFF;
    BYTE m_cPenRow = 0;
    BYTE m_cPenCol = 0;
    COLORREF m_clrBack = 0;
    BYTE m_cBackRow = 0;
    BYTE m_cBackCol = 0;
    BYTE m_bBackSelected = 0;
    int m_iColorCount = 8;
    CString m_strHoverCode;
};
