/*
 * Draws handle squares and single lines, putting the DC's earlier pen and brush back afterwards.
 */
#include "items/ShapeDrawing.h"

#include "platform/core/Colour.h"

void DrawBlueSquares(CDC* pDC, const CRect* pSquares, int nCount) {
    CBrush blue(RGB(0, 0, 255));
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* oldBrush = pDC->SelectObject(&blue);
    for (int i = 0; i < nCount; ++i)
        pDC->Rectangle(pSquares[i]);
    // The local brush must be out of the DC before it is destroyed on return.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void DrawPenLine(CDC* pDC, int nStyle, int nWidth, COLORREF clr, CPoint a, CPoint b) {
    CPen pen(nStyle, nWidth, clr);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(a);
    pDC->LineTo(b);
    pDC->SelectObject(oldPen);
}
