#pragma once
// Small drawing and geometry helpers the shape items share.

#include <cmath>
#include <initializer_list>

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

// The 8 x 8 handle square around a point.
constexpr CRect HandleSquare(CPoint c) {
    return CRect(wrapint::Sat(c.x - 4LL), wrapint::Sat(c.y - 4LL), wrapint::Sat(c.x + 4LL),
                 wrapint::Sat(c.y + 4LL));
}

// The box of the circle of radius r around c. A far side stays far (held to the 32-bit range)
// instead of wrapping round onto the page.
constexpr CRect CircleBox(CPoint c, long long r) {
    return CRect(wrapint::Sat(c.x - r), wrapint::Sat(c.y - r), wrapint::Sat(c.x + r),
                 wrapint::Sat(c.y + r));
}

// The distance of two points.
inline double Distance(CPoint a, CPoint b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// trunc(v) as an int; values beyond the int range (far points from a damaged file) stop at it.
inline int TruncToInt(double v) {
    return v >= 2147483647.0 ? 2147483647 : static_cast<int>(v);
}

// trunc(sqrt(dx² + dy²)) of the integer differences of two points.
inline int TruncDistance(CPoint a, CPoint b) {
    return TruncToInt(Distance(a, b));
}

// Selects a solid pen of the width and colour, and a solid brush of the colour when filled or
// the hollow stock brush otherwise; puts the previous pen and brush back when it goes.
class CShapePenBrush {
public:
    CShapePenBrush(CDC* pDC, int nPenWidth, COLORREF clr, bool bFilled)
        : m_pDC(pDC), m_pen(PS_SOLID, nPenWidth, clr) {
        m_pOldPen = pDC->SelectObject(&m_pen);
        if (bFilled) {
            m_brush.CreateSolidBrush(clr);
            m_pOldBrush = pDC->SelectObject(static_cast<CGdiObject*>(&m_brush));
        } else {
            m_pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        }
    }
    ~CShapePenBrush() {
        m_pDC->SelectObject(m_pOldPen);
        m_pDC->SelectObject(m_pOldBrush);
    }
    CShapePenBrush(const CShapePenBrush&) = delete;
    CShapePenBrush& operator=(const CShapePenBrush&) = delete;

private:
    CDC* m_pDC;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_pOldPen = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
};

// Handle squares filled solid blue without an outline.
void DrawBlueSquares(CDC* pDC, const CRect* pSquares, int nCount);

// A line from a to b with a pen of the style, width and colour (LineTo conventions).
void DrawPenLine(CDC* pDC, int nStyle, int nWidth, COLORREF clr, CPoint a, CPoint b);
