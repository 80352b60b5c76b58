/*
 * Turns pen and arc calls into lists of logical pixels and writes those that fall on the surface.
 * Selecting a pen or brush copies its attributes into m_pen or m_brush, and strokes work from the
 * copy. Lines and arcs first build their pixel list, then hand it to StrokePixels(), which applies
 * width, dashes and gap colour and clips through Put(). The window origin is subtracted only when
 * a pixel is finally reached, so the geometry stays in logical coordinates. While a path is active
 * the same calls record figures and paint nothing.
 */
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

using gdi::detail::CoordOk;
using gdi::detail::ToColorRef;
using gdi::detail::ToPixel;

// The stock pen and brush are selected from the start, so m_pPen and m_pBrush can be returned as
// the old objects by the first SelectObject().
CDC::CDC()
    : m_pPen(static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN))),
      m_pBrush(static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH))) {
    m_pen = {PS_SOLID, 1, ToPixel(0)};
    m_brush = SpecOf(m_pBrush);
}

// The caller's own image is converted in place, because pixels are later written as 32-bit QRgb
// values. A null pointer or null image leaves a context without a surface.
CDC::CDC(QImage* target) : CDC() {
    if (target != nullptr && !target->isNull()) {
        if (target->format() != QImage::Format_RGB32) {
            *target = target->convertToFormat(QImage::Format_RGB32);
        }
        m_pTarget = target;
    }
}

CDC::~CDC() = default;

QImage* CDC::GetSurface() const {
    return Surface();
}

QImage* CDC::Surface() const {
    // An image given to the constructor takes precedence over a selected bitmap. The stock bitmap
    // has no pixels, so a fresh memory context yields null here.
    if (m_pTarget != nullptr) {
        return m_pTarget;
    }
    return m_selectedImage && !m_selectedImage->isNull() ? m_selectedImage.get() : nullptr;
}

CRect CDC::LogicalBounds() const {
    const QImage* image = Surface();
    if (image == nullptr) {
        return CRect();
    }
    return CRect(m_ptOrg.x, m_ptOrg.y, m_ptOrg.x + image->width(), m_ptOrg.y + image->height());
}

bool CDC::ToSurface(const QImage& image, long long x, long long y, int* px, int* py) const {
    // The subtraction is done in 64 bits so that far points cannot overflow. With the origin at
    // (100, 50), the point (103, 50) is pixel (3, 0), while x = 99 gives -1 and is refused.
    const long long dx = x - m_ptOrg.x;
    const long long dy = y - m_ptOrg.y;
    if (dx < 0 || dy < 0 || dx >= image.width() || dy >= image.height()) {
        return false;
    }
    *px = static_cast<int>(dx);
    *py = static_cast<int>(dy);
    return true;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint old = m_ptOrg;
    m_ptOrg = CPoint(x, y);
    return old;
}

int CDC::GetClipBox(CRect* pRect) const {
    const CRect bounds = LogicalBounds();
    if (pRect != nullptr) {
        *pRect = bounds;
    }
    return bounds.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    // A context that already has a target or is a memory context is refused, so its surface cannot
    // be swapped underneath it.
    if (m_bMemory || m_pTarget != nullptr) {
        return FALSE;
    }
    m_bMemory = true;
    m_pBitmap = CBitmap::Stock();
    m_selectedImage.reset();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_bMemory && m_pTarget == nullptr) {
        return FALSE;
    }
    // The pen, brush, attributes and origin survive, so a later CreateCompatibleDC() on this
    // object starts with them.
    m_bMemory = false;
    m_pTarget = nullptr;
    m_pBitmap = nullptr;
    m_selectedImage.reset();
    return TRUE;
}

// ---- selection -------------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen == nullptr || pPen->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CPen* old = m_pPen;
    m_pPen = pPen;
    // This is a snapshot: a change to the pen object reaches the strokes only when it is selected
    // again.
    m_pen = {pPen->GetStyle(), pPen->GetWidth(), ToPixel(pPen->GetColor())};
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CBrush* old = m_pBrush;
    m_pBrush = pBrush;
    m_brush = SpecOf(pBrush);
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!m_bMemory || pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    CBitmap* old = m_pBitmap;
    m_pBitmap = pBitmap;
    // Surface() decodes a DIB section at this point, so bytes written to it afterwards show only
    // after another decode. Sharing ownership keeps the pixels alive if the bitmap is released
    // while selected.
    m_selectedImage = pBitmap->Surface();
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (pObject == nullptr) {
        return nullptr;
    }
    // The kind decides the cast, so it must match the object's real class.
    switch (pObject->GetKind()) {
        case CGdiObject::Kind::Pen:
            return SelectObject(static_cast<CPen*>(pObject));
        case CGdiObject::Kind::Brush:
            return SelectObject(static_cast<CBrush*>(pObject));
        case CGdiObject::Kind::Bitmap:
            return SelectObject(static_cast<CBitmap*>(pObject));
        case CGdiObject::Kind::Region:
            return nullptr;  // no clipping regions
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return SelectObject(CGdiObject::GetStockObject(nIndex));
}

CDC::BrushSpec CDC::SpecOf(const CBrush* pBrush) const {
    BrushSpec spec;
    // An empty brush is treated as one that paints nothing, so callers need no check of their own.
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr) {
        spec.style = BS_NULL;
        return spec;
    }
    spec.style = pBrush->GetStyle();
    spec.hatch = pBrush->GetHatch();
    spec.color = ToPixel(pBrush->GetColor());
    return spec;
}

// ---- attributes ------------------------------------------------------------------------------

COLORREF CDC::SetBkColor(COLORREF crColor) {
    const COLORREF old = m_crBk;
    m_crBk = crColor & 0x00FFFFFF;
    return old;
}

int CDC::SetBkMode(int nBkMode) {
    // An unknown mode returns 0 and keeps the old one; the other mode setters follow the same
    // rule.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) {
        return 0;
    }
    const int old = m_nBkMode;
    m_nBkMode = nBkMode;
    return old;
}

int CDC::SetStretchBltMode(int nStretchMode) {
    if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE) {
        return 0;
    }
    const int old = m_nStretchMode;
    m_nStretchMode = nStretchMode;
    return old;
}

int CDC::SetPolyFillMode(int nPolyFillMode) {
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING) {
        return 0;
    }
    const int old = m_nPolyFillMode;
    m_nPolyFillMode = nPolyFillMode;
    return old;
}

// ---- pixels ----------------------------------------------------------------------------------

void CDC::Put(QImage& image, int x, int y, QRgb c) {
    // The hot path of every outline. Unsigned differences put the points left of and above the
    // surface past its far side; pixels and origins stay well within 2^31 of each other.
    const unsigned px = static_cast<unsigned>(x) - static_cast<unsigned>(m_ptOrg.x);
    const unsigned py = static_cast<unsigned>(y) - static_cast<unsigned>(m_ptOrg.y);
    // One comparison per axis covers both sides: with the origin at 0, x = -1 becomes 4294967295
    // and fails against the width.
    if (px < static_cast<unsigned>(image.width()) && py < static_cast<unsigned>(image.height())) {
        reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(py)))[px] = c;
    }
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QImage* image = Surface();
    int px = 0, py = 0;
    if (image == nullptr || !ToSurface(*image, x, y, &px, &py)) {
        return CLR_INVALID;
    }
    return ToColorRef(reinterpret_cast<const QRgb*>(image->constScanLine(py))[px]);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    QImage* image = Surface();
    int px = 0, py = 0;
    if (image == nullptr || !ToSurface(*image, x, y, &px, &py)) {
        return CLR_INVALID;
    }
    reinterpret_cast<QRgb*>(image->scanLine(py))[px] = ToPixel(crColor);
    // With the top byte masked off, a successful call cannot return CLR_INVALID.
    return crColor & 0x00FFFFFF;
}

// ---- pen strokes -----------------------------------------------------------------------------

void CDC::StrokePixels(const std::vector<QPoint>& pixels) {
    QImage* image = Surface();
    if (image == nullptr || m_pen.style == PS_NULL || pixels.empty()) {
        return;
    }
    // Wide pens are solid whatever their style, since the dash pattern is looked at only below
    // this branch. The tip is stamped at each path pixel, so order does not matter here.
    if (m_pen.width > 1) {
        const std::vector<QPoint> tip = gdi::detail::PenTip(m_pen.width);
        const int reach = m_pen.width;  // the tip stays within this distance of its pixel
        const CRect bounds = LogicalBounds();
        for (const QPoint& p : pixels) {
            // Pixels too far out for the tip to touch the surface are skipped, which saves
            // stamping the whole tip for them.
            if (p.x() < bounds.left - reach || p.y() < bounds.top - reach ||
                p.x() >= bounds.right + reach || p.y() >= bounds.bottom + reach) {
                continue;
            }
            for (const QPoint& d : tip) {
                Put(*image, p.x() + d.x(), p.y() + d.y(), m_pen.color);
            }
        }
        return;
    }
    const std::vector<int> pattern = gdi::detail::DashPattern(m_pen.style);
    if (pattern.empty()) {
        for (const QPoint& p : pixels) {
            Put(*image, p.x(), p.y(), m_pen.color);
        }
        return;
    }
    const QRgb bk = ToPixel(m_crBk);
    // Even entries of the pattern are pen runs and odd ones are gaps. A pattern of {3, 2} paints
    // three pen pixels, spends two on the gap, then returns to entry 0.
    size_t run = 0;
    int left = pattern[0];
    for (const QPoint& p : pixels) {
        if (run % 2 == 0) {
            Put(*image, p.x(), p.y(), m_pen.color);
        } else if (m_nBkMode == OPAQUE) {
            Put(*image, p.x(), p.y(), bk);
        }
        // The count goes down for gap pixels even when they are left unpainted, and for pixels off
        // the surface, so clipping does not shift the dashes.
        if (--left == 0) {
            run = (run + 1) % pattern.size();
            left = pattern[run];
        }
    }
}

// ---- lines -----------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    if (m_path.active) {
        PathMoveTo(x, y);
    }
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = m_ptCurrent;
    // The position moves before the range check, so a refused line still sets the start of the
    // next one.
    m_ptCurrent = CPoint(x, y);
    if (m_path.active) {
        PathLineTo(from.x, from.y, x, y);
        return TRUE;
    }
    if (!CoordOk(from.x) || !CoordOk(from.y) || !CoordOk(x) || !CoordOk(y)) {
        return FALSE;
    }
    std::vector<QPoint> pixels;
    gdi::detail::AppendLine(from.x, from.y, x, y, pixels);
    // A thin line from (0, 0) to (3, 0) paints x = 0 to 2, and the next LineTo() starts at 3. A
    // line of no length therefore paints nothing with a thin pen.
    if (m_pen.width <= 1) {
        pixels.pop_back();
    }
    StrokePixels(pixels);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* lpPoints, int nCount) {
    if (lpPoints == nullptr || nCount < 2) {
        return FALSE;
    }
    if (m_path.active) {
        PathMoveTo(lpPoints[0].x, lpPoints[0].y);
        for (int i = 1; i < nCount; ++i) {
            PathLineTo(lpPoints[i - 1].x, lpPoints[i - 1].y, lpPoints[i].x, lpPoints[i].y);
        }
        return TRUE;
    }
    // All points are checked before any drawing, so a bad one leaves the surface untouched.
    for (int i = 0; i < nCount; ++i) {
        if (!CoordOk(lpPoints[i].x) || !CoordOk(lpPoints[i].y)) {
            return FALSE;
        }
    }
    // One pixel sequence, so that a dash pattern runs on across the joins.
    std::vector<QPoint> pixels;
    for (int i = 1; i < nCount; ++i) {
        gdi::detail::AppendLine(lpPoints[i - 1].x, lpPoints[i - 1].y, lpPoints[i].x, lpPoints[i].y,
                                pixels);
        // The next segment begins on this pixel; keeping it would count the joint twice in the
        // dash pattern.
        pixels.pop_back();
    }
    // The loop dropped the final vertex as well, and wide pens need it back for their round end.
    if (m_pen.width > 1) {
        pixels.emplace_back(lpPoints[nCount - 1].x, lpPoints[nCount - 1].y);
    }
    StrokePixels(pixels);
    return TRUE;
}

// ---- arcs ------------------------------------------------------------------------------------

bool CDC::ArcPixels::InSweep(double x, double y) const {
    // The centre has no direction of its own, so it counts as inside any sweep.
    if (x == cx && y == cy) {
        return true;
    }
    const double twoPi = 2 * std::numbers::pi;
    // Angles are measured onward from the start radial, and the added turns keep the value
    // positive. In degrees, with start 350 and sweep 20, a point at 5 gives 15 and is inside. The
    // small tolerance keeps points on the end radial from being lost to rounding.
    double rel = std::fmod(gdi::detail::ScreenAngle(x - cx, y - cy) - start + 2 * twoPi, twoPi);
    return rel <= sweep + 1e-9;
}

bool CDC::PenNeedsOrder() const {
    // Sorting an arc's outline is worth its cost only for thin dashed pens, as other strokes look
    // the same in any order.
    return m_pen.width <= 1 && !gdi::detail::DashPattern(m_pen.style).empty();
}

bool CDC::ComputeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool ordered,
                     ArcPixels* out) const {
    for (int v : {x1, y1, x2, y2, x3, y3, x4, y4}) {
        if (!CoordOk(v)) {
            return false;
        }
    }
    ArcPixels& a = *out;
    a.l = std::min(x1, x2);
    a.r = std::max(x1, x2);
    a.t = std::min(y1, y2);
    a.b = std::max(y1, y2);
    // The smallest box accepted is one pixel each way; an empty one fails before the row
    // computation.
    if (a.r - a.l < 1 || a.b - a.t < 1) {
        return false;
    }
    a.rows = gdi::detail::EllipseRows(a.l, a.t, a.r - 1, a.b - 1);
    // Centre in pixel units: the middle of the outermost pixel centres.
    a.cx = (a.l + a.r - 1) / 2.0;
    // A box from 0 to 4 covers pixels 0 to 3, so its centre is 1.5.
    a.cy = (a.t + a.b - 1) / 2.0;
    a.start = gdi::detail::ScreenAngle(x3 - a.cx, y3 - a.cy);
    const double end = gdi::detail::ScreenAngle(x4 - a.cx, y4 - a.cy);
    // Exact test for coinciding radials, in doubled coordinates (the centre may be half-way).
    const std::int64_t sx = 2LL * x3 - (a.l + a.r - 1), sy = 2LL * y3 - (a.t + a.b - 1);
    const std::int64_t ex = 2LL * x4 - (a.l + a.r - 1), ey = 2LL * y4 - (a.t + a.b - 1);
    // A zero cross product puts both radials on one line, and the dot product tells same from
    // opposite. Around centre 1.5, the points (3, 3) and (6, 6) give (3, 3) and (9, 9), hence the
    // whole ellipse; (0, 0) gives (-3, -3) with dot product -18, hence half of it.
    const bool coincide = sx * ey - sy * ex == 0 && sx * ex + sy * ey >= 0;
    const double twoPi = 2 * std::numbers::pi;
    a.sweep = coincide ? twoPi : std::fmod(end - a.start + twoPi, twoPi);
    // Radials that differ only below the precision of the angles also end up as the whole ellipse,
    // not as an empty arc.
    if (a.sweep == 0) {
        a.sweep = twoPi;
    }
    std::vector<std::pair<double, QPoint>> inSweep;
    for (const QPoint& p : gdi::detail::EllipseOutline(a.rows, a.t)) {
        const double rel = std::fmod(
            gdi::detail::ScreenAngle(p.x() - a.cx, p.y() - a.cy) - a.start + 2 * twoPi, twoPi);
        if (rel <= a.sweep + 1e-9) {
            inSweep.emplace_back(rel, p);
        }
    }
    auto byRel = [](const auto& p, const auto& q) { return p.first < q.first; };
    if (ordered) {
        std::stable_sort(inSweep.begin(), inSweep.end(), byRel);
    } else if (inSweep.size() > 1) {
        // Only the ends matter: the first and the last pixel along the arc.
        std::swap(inSweep.front(), *std::min_element(inSweep.begin(), inSweep.end(), byRel));
        // The search starts after the front, so the start pixel just placed there cannot be moved
        // away.
        std::swap(inSweep.back(), *std::max_element(inSweep.begin() + 1, inSweep.end(), byRel));
    }
    a.outline.clear();
    a.outline.reserve(inSweep.size());
    for (const auto& entry : inSweep) {
        a.outline.push_back(entry.second);
    }
    return true;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (m_path.active) {
        PathArc(x1, y1, x2, y2, x3, y3, x4, y4, false, false);
        return TRUE;
    }
    ArcPixels arc;
    // A box or coordinate that ComputeArc() refuses fails here before any pixel is written.
    if (!ComputeArc(x1, y1, x2, y2, x3, y3, x4, y4, PenNeedsOrder(), &arc)) {
        return FALSE;
    }
    StrokePixels(arc.outline);
    return TRUE;
}

BOOL CDC::Arc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
    return Arc(rect.left, rect.top, rect.right, rect.bottom, ptStart.x, ptStart.y, ptEnd.x,
               ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (m_path.active) {
        PathArc(x1, y1, x2, y2, x3, y3, x4, y4, true, false);
        return TRUE;
    }
    ArcPixels arc;
    if (!ComputeArc(x1, y1, x2, y2, x3, y3, x4, y4, PenNeedsOrder(), &arc) ||
        !CoordOk(m_ptCurrent.x) || !CoordOk(m_ptCurrent.y)) {
        return FALSE;
    }
    // With no outline pixel in the sweep there is nothing to join to, so the call succeeds and the
    // position stays.
    if (arc.outline.empty()) {
        return TRUE;
    }
    std::vector<QPoint> pixels;
    gdi::detail::AppendLine(m_ptCurrent.x, m_ptCurrent.y, arc.outline.front().x(),
                            arc.outline.front().y(), pixels);
    // The connecting line ends on the arc's first pixel, which the arc adds again. Joining both
    // into one list lets dashes run on from line to arc.
    pixels.pop_back();
    pixels.insert(pixels.end(), arc.outline.begin(), arc.outline.end());
    StrokePixels(pixels);
    // The new position is the last outline pixel reached, not the end point passed in, which only
    // gives a direction.
    m_ptCurrent = CPoint(arc.outline.back().x(), arc.outline.back().y());
    return TRUE;
}

BOOL CDC::ArcTo(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
    return ArcTo(rect.left, rect.top, rect.right, rect.bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}
