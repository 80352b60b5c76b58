/*
 * Turns clicks on the bar into a pen or background colour and draws the bar. A click is tested
 * against the front square, then the back one, then the palette; a palette hit fills the selected
 * square's fields and, with a page active, goes on to the page and its views. Clicks on the
 * palette, hovering and painting first refresh the colour count, so all three work on the same
 * palette.
 */
#include "panels/ColorSettingDlgBar.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "canvas/DrawColour.h"
#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "platform/core/Colour.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

void CColorSettingDlgBar::UpdateColorCount() {
    // Without a main frame the last count stays in use, 8 at the start.
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        m_iColorCount = colorcode::PaletteCount(pFrame->m_nColorNum);
}

void CColorSettingDlgBar::OnLButtonDown(CPoint point) {
    // The squares share the area from (36,166) to (76,206). Testing the front one first matches
    // what Paint shows on top: a click at (50,180) selects the pen.
    if (kFrontSquare.PtInRect(point)) {
        m_bBackSelected = 0;
        return;
    }
    if (kBackSquare.PtInRect(point)) {
        m_bBackSelected = 1;
        return;
    }
    UpdateColorCount();
    COLORREF clr = 0;
    BYTE cRow = 0;
    BYTE cCol = 0;
    if (!colorcode::Pick(m_iColorCount, point, &clr, &cRow, &cCol, colorcode::Variant::Bar))
        return;
    CMainFrame* pFrame = theApp.GetMainFrame();
    CZarnDoc* pDoc = pFrame ? pFrame->GetActivePage() : nullptr;
    if (m_bBackSelected) {
        // A background pick also becomes the shared draw colour; a pen pick leaves that alone.
        m_clrBack = clrCurDraw = clr;
        m_cBackRow = cCurDrawRow = cRow;
        m_cBackCol = cCurDrawCol = cCol;
    } else {
        m_clrPen = clr;
        m_cPenRow = cRow;
        m_cPenCol = cCol;
    }
    // Without a page the pick still stays in the bar's own fields.
    if (pDoc == nullptr)
        return;
    pDoc->SetDrawColor(clr, cCol, cRow, m_bBackSelected ? FALSE : TRUE);
    pDoc->UpdateAllViews(nullptr);
}

BOOL CColorSettingDlgBar::OnMouseMove(CPoint point) {
    UpdateColorCount();
    return colorcode::HoverCode(m_iColorCount, point, &m_strHoverCode) ? TRUE : FALSE;
}

void CColorSettingDlgBar::Paint(CDC* pDC) {
    UpdateColorCount();
    colorcode::DrawPalette(pDC, m_iColorCount, colorcode::Variant::Bar);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
    CBrush back(m_clrBack);
    CPen* pOldPen = pDC->SelectObject(&black);
    CBrush* pOldBrush = pDC->SelectObject(&back);
    pDC->Rectangle(kBackSquare);
    if (m_bBackSelected) {
        pDC->SelectObject(&dotted);
        // The null brush keeps the square's colour visible inside the dotted frame.
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(38, 168, 93, 223);
    }
    CPen front(PS_SOLID, 1, m_clrPen);
    CBrush frontFill(m_clrPen);
    pDC->SelectObject(&front);
    pDC->SelectObject(&frontFill);
    pDC->Rectangle(kFrontSquare);
    if (!m_bBackSelected) {
        pDC->SelectObject(&dotted);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(18, 148, 73, 203);
    }
    // The old objects go back before the local pens and brushes are destroyed, as GDI objects must
    // not be deleted while selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
