#pragma once
// The fill picker (template 162, "填充设置"): two squares, fill colour and border colour; each
// palette pick goes to the square that is the target and moves the target to the other one,
// so two picks in a row set fill and then border. The fill tool runs it when it places a fill.

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;
struct FillColorChoice;

class CColorSelectDlg {
public:
    static constexpr UINT IDD = 162;
    static constexpr UINT IDC_CODE = 1038;
    static constexpr CRect kFillSquare{15, 155, 85, 215};
    static constexpr CRect kBorderSquare{93, 155, 163, 215};

    CColorSelectDlg() = default;

    // Runs the picker through the installed colour dialogs; IDCANCEL without them.
    int DoModal();
    // The fill item's picker: runs one picker, false when it was cancelled.
    static bool PickFillColors(FillColorChoice* pChoice);
    // Makes PickFillColors the fill item's picker.
    static void InstallFillPicker();

    // What the window calls.
    // The palette size follows the active page (capped at 256).
    void OnInitDialog();
    // A click on a square makes it the target; a click on the palette picks for the target.
    void OnLButtonDown(CPoint point);
    // Box 1038 shows the code under the pointer; TRUE inside the palette.
    BOOL OnMouseMove(CPoint point);
    // Palette, both squares and the dotted mark of the target (the texts are the window's).
    void Paint(CDC* pDC) const;

    COLORREF m_clrFill = 0;
    BYTE m_cFillRow = 0;
    BYTE m_cFillCol = 0;
    COLORREF m_clrBorder = 0;
    BYTE m_cBorderRow = 0;
    BYTE m_cBorderCol = 0;
    int m_iTarget = 0;  // 0: the fill square takes the next pick, 1: the border square
    int m_iColorCount = 256;
    CString m_strHoverCode;
};
