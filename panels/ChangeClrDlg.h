#pragma once
// The palette colour picker (template 152, "改变颜色") that every "..." colour button of the
// property panels opens: a click on the palette picks a colour with its code; where the caller
// allows it, red, green and blue can be typed instead (code 127/127). The window shows this
// model and hands it the mouse and the typed texts.

#include "platform/core/Point.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;

class CChangeClrDlg {
public:
    // Box ids of the template.
    static constexpr UINT IDD = 152;
    static constexpr UINT IDC_CODE = 1038;
    static constexpr UINT IDC_RED = 1803;
    static constexpr UINT IDC_GREEN = 1804;
    static constexpr UINT IDC_BLUE = 1805;
    static constexpr UINT IDC_SUM = 1806;

    CChangeClrDlg() = default;

    // Before DoModal: whether colours may be typed; with TRUE the colour is also preset.
    void SetColor(COLORREF clr, BOOL bRgbEntry);
    // Runs the picker through the installed colour dialogs; IDCANCEL without them.
    int DoModal();

    // What the window calls.
    // Takes the palette size from the active page (capped at 256) and fills the typed boxes.
    void OnInitDialog();
    // Fills or empties the four typed boxes from m_clrColor and m_bRgbEntry.
    void UpdateRgbEdits();
    // A click on the palette picks its square's colour and code (and the canvas's colour for
    // new items); any click empties the typed boxes.
    void OnLButtonDown(CPoint point);
    // Box 1038 shows the code under the pointer, or nothing outside the palette. TRUE inside
    // (the window shows the pick cursor).
    BOOL OnMouseMove(CPoint point);
    // The typed colour, when one was typed, replaces the pick with code 127/127.
    void OnOK();
    // Palette and current-colour swatch into the window's image (the texts are the window's).
    void Paint(CDC* pDC) const;
    // The swatch and where the window writes its two texts.
    static constexpr int kSwatchLeft = 20, kSwatchTop = 155, kSwatchRight = 140,
                         kSwatchBottom = 215;

    COLORREF m_clrColor = 0;
    BYTE m_cRow = 0;
    BYTE m_cCol = 0;
    int m_iColorCount = 256;
    BOOL m_bRgbEntry = FALSE;

    // The boxes' contents: the code under the pointer and the typed colour (decimal texts).
    CString m_strHoverCode;
    CString m_strRed;
    CString m_strGreen;
    CString m_strBlue;
    CString m_strSum;
};
