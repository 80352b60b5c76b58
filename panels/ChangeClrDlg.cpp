/*
 * Keeps a colour, its palette code and the typed texts in step while a modal picker runs. DoModal
 * prepares the model before passing it to the installed dialogs; clicks then change the pick, and
 * OnOK chooses between pick and typed colour by whether the boxes are empty. A pick also goes into
 * the shared clrCurDraw, cCurDrawRow and cCurDrawCol.
 */
#include "panels/ChangeClrDlg.h"

#include "canvas/DrawColour.h"
#include "panels/ColorCode.h"
#include "panels/ColorDialogs.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

void CChangeClrDlg::SetColor(COLORREF clr, BOOL bRgbEntry) {
    m_bRgbEntry = bRgbEntry ? TRUE : FALSE;
    // Without typed entry clr is ignored and m_clrColor keeps its value.
    if (m_bRgbEntry)
        m_clrColor = clr;
    UpdateRgbEdits();
}

int CChangeClrDlg::DoModal() {
    IColorDialogs* pDialogs = GetColorDialogs();
    if (pDialogs == nullptr)
        return IDCANCEL;
    OnInitDialog();
    return pDialogs->RunChangeClr(*this);
}

void CChangeClrDlg::OnInitDialog() {
    m_iColorCount = colorcode::ActivePagePaletteCount(m_iColorCount);
    UpdateRgbEdits();
}

void CChangeClrDlg::UpdateRgbEdits() {
    if (!m_bRgbEntry) {
        m_strRed.Empty();
        m_strGreen.Empty();
        m_strBlue.Empty();
        m_strSum.Empty();
        return;
    }
    m_strRed.Format("%d", GetRValue(m_clrColor));
    m_strGreen.Format("%d", GetGValue(m_clrColor));
    m_strBlue.Format("%d", GetBValue(m_clrColor));
    // The sum is the whole COLORREF in decimal, red in the lowest byte: RGB(1, 2, 3) gives 1 + 512
    // + 196608 = 197121.
    m_strSum.Format("%u", static_cast<unsigned>(m_clrColor));
}

void CChangeClrDlg::OnLButtonDown(CPoint point) {
    COLORREF clr = 0;
    BYTE cRow = 0;
    BYTE cCol = 0;
    if (colorcode::Pick(m_iColorCount, point, &clr, &cRow, &cCol)) {
        m_clrColor = clrCurDraw = clr;
        m_cRow = cCurDrawRow = cRow;
        m_cCol = cCurDrawCol = cCol;
    }
    // OK then takes the palette colour, not what was typed before.
    m_strRed.Empty();
    m_strGreen.Empty();
    m_strBlue.Empty();
    m_strSum.Empty();
}

BOOL CChangeClrDlg::OnMouseMove(CPoint point) {
    return colorcode::HoverCode(m_iColorCount, point, &m_strHoverCode) ? TRUE : FALSE;
}

void CChangeClrDlg::OnOK() {
    COLORREF clr = 0;
    // With red, green and blue all empty, the pick and its code stay; the sum text is not read.
    if (!colorcode::ParseTyped(m_strRed, m_strGreen, m_strBlue, &clr))
        return;
    m_clrColor = clr;
    m_cRow = m_cCol = colorcode::kTyped;
}

void CChangeClrDlg::Paint(CDC* pDC) const {
    colorcode::DrawPalette(pDC, m_iColorCount);
    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill(m_clrColor);
    CPen* pOldPen = pDC->SelectObject(&outline);
    CBrush* pOldBrush = pDC->SelectObject(&fill);
    pDC->Rectangle(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom);
    // The old objects go back first, because the local pen and brush are destroyed on return.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
