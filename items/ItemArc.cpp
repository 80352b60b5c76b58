/*
 * Adds to the shared three-point shape what is particular to the arc: its outline in each creation
 * phase, its dotted radii and its clone. Clicks, hit testing, storage and the command bytes come
 * from CItemArcBase.
 */
#include "items/ItemArc.h"

#include "app/ItemKinds.h"
#include "items/ShapeDrawing.h"

IMPLEMENT_SERIAL(CItemArc, CItemArcBase, 1)

CItemArc::CItemArc() {
    m_iBmpIndex = -1;
}

CItemArc::CItemArc(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol)
    : CItemArcBase(x, y, clr, cRow, cCol, kind::Arc) {
    m_iBmpIndex = -1;
}

std::unique_ptr<CItemBase> CItemArc::Clone() {
    auto copy = std::make_unique<CItemArc>();
    CopyArcTo(*copy);
    copy->m_nItemType = kind::Arc;
    // CopyArcTo carries over the points but not the hit region or squares, so they are rebuilt
    // here from the copied points.
    copy->CalcHandles();
    return copy;
}

void CItemArc::DrawTracker(CDC* pDC) {
    CItemArcBase::DrawTracker(pDC);
    DrawPenLine(pDC, PS_DOT, 1, m_clrColor, m_ptCenter, m_ptTopLeft);
    DrawPenLine(pDC, PS_DOT, 1, m_clrColor, m_ptCenter, m_ptBottomRight);
}

void CItemArc::Draw(CDC* pDC, CZarnDoc*) {
    if (m_iPhase == kPhaseStart) {
        DrawPenLine(pDC, PS_DOT, 1, m_clrColor, m_ptCenter, m_ptTopLeft);
        return;
    }
    // No return here: the arc itself is drawn as well, so it follows the mouse while the end point
    // is being placed.
    if (m_iPhase == kPhaseEnd) {
        DrawPenLine(pDC, PS_DOT, 1, m_clrColor, m_ptCenter, m_ptTopLeft);
        DrawPenLine(pDC, PS_DOT, 1, m_clrColor, m_ptCenter, m_ptBottomRight);
    }
    // Rounds to the nearest pixel, so a distance of 10.6 draws with radius 11.
    const int r = TruncToInt(Distance(m_ptCenter, m_ptTopLeft) + 0.5);
    const CPoint c = m_ptCenter;
    CPen pen(PS_SOLID, 1, m_clrColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    // Counter-clockwise from the end point's direction to the start point's is clockwise from
    // start to end.
    pDC->Arc(CircleBox(c, r), m_ptBottomRight, m_ptTopLeft);
    // The old pen must go back before the local pen is destroyed, as a GDI object should not be
    // deleted while selected.
    pDC->SelectObject(oldPen);
}
