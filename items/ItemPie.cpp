/*
 * Draws a single radius from the centre to m_ptTopLeft during the start phase, and the whole
 * sector in the other phases.
 */
#include "items/ItemPie.h"

#include "app/ItemKinds.h"
#include "items/ShapeDrawing.h"

IMPLEMENT_SERIAL(CItemPie, CItemArcBase, 1)

CItemPie::CItemPie() = default;

CItemPie::CItemPie(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol)
    : CItemArcBase(x, y, clr, cRow, cCol, kind::Sector) {}

std::unique_ptr<CItemBase> CItemPie::Clone() {
    auto copy = std::make_unique<CItemPie>();
    CopyArcTo(*copy);
    copy->m_nItemType = kind::Sector;
    copy->CalcHandles();
    return copy;
}

void CItemPie::Draw(CDC* pDC, CZarnDoc*) {
    if (m_iPhase == kPhaseStart) {
        DrawPenLine(pDC, PS_SOLID, 1, m_clrColor, m_ptCenter, m_ptTopLeft);
        return;
    }
    // The radius is measured to m_ptTopLeft alone; m_ptBottomRight gives Pie a direction, so it
    // need not lie on the circle.
    const int r = TruncDistance(m_ptCenter, m_ptTopLeft);
    const CPoint c = m_ptCenter;
    CShapePenBrush tools(pDC, 1, m_clrColor, false);
    pDC->Pie(CircleBox(c, r), m_ptBottomRight, m_ptTopLeft);
}
