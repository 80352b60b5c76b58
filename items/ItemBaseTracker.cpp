/*
 * Draws the selection tracker from freshly computed handle rectangles, a dotted outline first and
 * the nine squares over it, and marks the item as selected.
 */
#include "items/ItemBase.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

void CItemBase::DrawTracker(CDC* pDC) {
    CalcHandles();
    CPen outline(PS_DOT, 1, RGB(255, 255, 0));
    CPen* oldPen = pDC->SelectObject(&outline);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(m_rcHandles[0]);

    CBrush handleBrush(RGB(0, 0, 255));
    pDC->SelectStockObject(NULL_PEN);
    pDC->SelectObject(&handleBrush);
    for (int i = 1; i <= 9; ++i)
        pDC->Rectangle(m_rcHandles[i]);

    // The local pen and brush must be out of the DC before they are destroyed at return.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    m_bSelected = 1;
}
