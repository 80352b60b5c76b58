/*
 * Lets the user pick a fill and a border colour from one palette in a single modal run. m_iTarget
 * says which of the two the next palette click sets, 0 for fill and 1 for border; a click on
 * either square chooses it directly, and each successful pick moves on to the other.
 * InstallFillPicker hooks the whole run into CItemFill through PickFillColors.
 */
#include "panels/ColorSelectDlg.h"

#include "canvas/DrawColour.h"
#include "items/ItemFill.h"
#include "panels/ColorCode.h"
#include "panels/ColorDialogs.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

int CColorSelectDlg::DoModal() {
    IColorDialogs* pDialogs = GetColorDialogs();
    if (pDialogs == nullptr)
        return IDCANCEL;
    OnInitDialog();
    return pDialogs->RunColorSelect(*this);
}

bool CColorSelectDlg::PickFillColors(FillColorChoice* pChoice) {
    CColorSelectDlg dlg;
    // Anything but OK leaves pChoice untouched, so the caller's colours survive a cancel.
    if (dlg.DoModal() != IDOK)
        return false;
    pChoice->clrFill = dlg.m_clrFill;
    pChoice->cFillRow = dlg.m_cFillRow;
    pChoice->cFillCol = dlg.m_cFillCol;
    pChoice->clrBorder = dlg.m_clrBorder;
    pChoice->cBorderRow = dlg.m_cBorderRow;
    pChoice->cBorderCol = dlg.m_cBorderCol;
    return true;
}

void CColorSelectDlg::InstallFillPicker() {
    CItemFill::SetColorPicker(&CColorSelectDlg::PickFillColors);
}

void CColorSelectDlg::OnInitDialog() {
    m_iColorCount = colorcode::ActivePagePaletteCount(m_iColorCount);
}

void CColorSelectDlg::OnLButtonDown(CPoint point) {
    if (kFillSquare.PtInRect(point)) {
        m_iTarget = 0;
        return;
    }
    if (kBorderSquare.PtInRect(point)) {
        m_iTarget = 1;
        return;
    }
    COLORREF clr = 0;
    BYTE cRow = 0;
    BYTE cCol = 0;
    // A click that hits no palette cell changes neither the colours nor the target.
    if (!colorcode::Pick(m_iColorCount, point, &clr, &cRow, &cCol))
        return;
    if (m_iTarget == 0) {
        m_clrFill = clr;
        m_cFillRow = cRow;
        m_cFillCol = cCol;
        m_iTarget = 1;
        return;
    }
    // Only the border pick also sets the shared drawing colour and its code; a fill pick leaves
    // them alone.
    m_clrBorder = clrCurDraw = clr;
    m_cBorderRow = cCurDrawRow = cRow;
    m_cBorderCol = cCurDrawCol = cCol;
    m_iTarget = 0;
}

BOOL CColorSelectDlg::OnMouseMove(CPoint point) {
    return colorcode::HoverCode(m_iColorCount, point, &m_strHoverCode) ? TRUE : FALSE;
}

void CColorSelectDlg::Paint(CDC* pDC) const {
    colorcode::DrawPalette(pDC, m_iColorCount);
    pDC->FillSolidRect(kFillSquare, m_clrFill);
    pDC->FillSolidRect(kBorderSquare, m_clrBorder);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
    CPen* pOldPen = pDC->SelectObject(&dotted);
    // The null brush keeps the dotted frame hollow, so it marks the current target without
    // painting over its colour square.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (m_iTarget == 0)
        pDC->Rectangle(16, 156, 84, 214);
    else
        pDC->Rectangle(94, 156, 162, 214);
    // The local pen must be out of the DC before it is destroyed on return.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
