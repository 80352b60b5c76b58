/*
 * Builds regions as shared geometry and answers hit tests and bounding box queries on them. Each
 * create or combine call fills a new Shape and then stores it as const, so several regions can
 * hold the same one, and a change replaces the pointer instead of editing the shape. Combinations
 * keep their operands as a tree that Contains walks for each point. The bounding box is worked out
 * when the shape is made, and RegionKind judges emptiness by that box alone.
 */
#include "platform/gdi/Rgn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/DC.h"
#include "platform/gdi/Raster.h"

using gdi::detail::CoordOk;
using gdi::detail::Figure;

struct CRgn::Shape {
    enum class Type { Rect, Ellipse, Polygons, Combine };
    Type type = Type::Rect;
    // Half-open, as everywhere here: right and bottom lie just outside.
    CRect box;  // Rect: the region; Ellipse: its box; others: the bounding box
    std::vector<gdi::detail::EllipseRow> rows;  // Ellipse: one per row of the box
    std::vector<Figure> figures;                // Polygons
    int fillMode = ALTERNATE;
    int op = RGN_OR;  // Combine
    std::shared_ptr<const Shape> a, b;

    bool Contains(int x, int y) const {
        switch (type) {
            case Type::Rect:
                return box.PtInRect(CPoint(x, y));
            case Type::Ellipse: {
                // This test also guards the row lookup, since rows has exactly one entry per row
                // of the box and none for an empty box.
                if (!box.PtInRect(CPoint(x, y))) {
                    return false;
                }
                const auto& row = rows[static_cast<size_t>(y - box.top)];
                return x >= row.left && x <= row.right;
            }
            case Type::Polygons:
                // Tests the pixel's centre, as the vertices lie on pixel corners.
                return gdi::detail::FiguresContain(figures, fillMode, x + 0.5, y + 0.5);
            case Type::Combine: {
                // The operands are evaluated for each query; AND, OR and DIFF skip the second one
                // when the first decides the answer.
                const bool inA = a->Contains(x, y);
                switch (op) {
                    case RGN_AND:
                        return inA && b->Contains(x, y);
                    case RGN_OR:
                        return inA || b->Contains(x, y);
                    case RGN_XOR:
                        return inA != b->Contains(x, y);
                    case RGN_DIFF:
                        return inA && !b->Contains(x, y);
                    default:
                        return inA;
                }
            }
        }
        return false;
    }

    // Returns a moved copy, because other regions may share this shape. Operands of a combination
    // are copied recursively for the same reason.
    std::shared_ptr<const Shape> Offset(int dx, int dy) const {
        auto s = std::make_shared<Shape>(*this);
        s->box.OffsetRect(dx, dy);
        // Only columns move here: rows are indexed from box.top, so moving the box already shifts
        // them vertically.
        for (auto& row : s->rows) {
            row.left += dx;
            row.right += dx;
            row.innerLeft += dx;
            row.innerRight += dx;
        }
        for (auto& f : s->figures) {
            for (auto& p : f) {
                p += QPointF(dx, dy);
            }
        }
        if (a) {
            s->a = a->Offset(dx, dy);
        }
        if (b) {
            s->b = b->Offset(dx, dy);
        }
        return s;
    }
};

namespace {

CRect NormalRect(int x1, int y1, int x2, int y2) {
    return CRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Rounds outwards so that the box covers fractional vertices: x from 1.2 to 3.5 gives 1..4.
// Without any point the minimum stays above the maximum, and the result is an empty rectangle.
CRect FiguresBox(const std::vector<Figure>& figures) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const auto& f : figures) {
        for (const auto& p : f) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
    if (minX > maxX) {
        return {};
    }
    auto clampInt = [](double v) {
        return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    return CRect(clampInt(std::floor(minX)), clampInt(std::floor(minY)), clampInt(std::ceil(maxX)),
                 clampInt(std::ceil(maxY)));
}

// Shoelace formula; the sign depends on the direction of travel. The square (0, 0), (2, 0), (2,
// 2), (0, 2) sums to 8 and gives 4. Points on one line give 0.
double FigureArea(const Figure& f) {
    double twice = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const QPointF& p = f[i];
        const QPointF& q = f[(i + 1) % f.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return twice / 2;
}

}  // namespace

CRgn::CRgn() : CGdiObject(Kind::Region) {}
CRgn::~CRgn() = default;

// Drops only this region's reference; regions sharing the shape keep it.
void CRgn::Release() {
    m_shape.reset();
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    if (m_bCreated) {
        return FALSE;
    }
    SetRectRgn(x1, y1, x2, y2);
    return TRUE;
}

// Unlike CreateRectRgn it also works on a region already created, replacing its shape. Corners may
// come in any order.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    auto s = std::make_shared<Shape>();
    s->type = Shape::Type::Rect;
    s->box = NormalRect(x1, y1, x2, y2);
    m_shape = std::move(s);
    m_bCreated = true;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    // The coordinate limit also bounds the number of rows allocated below.
    if (m_bCreated || !CoordOk(x1) || !CoordOk(y1) || !CoordOk(x2) || !CoordOk(y2)) {
        return FALSE;
    }
    auto s = std::make_shared<Shape>();
    s->type = Shape::Type::Ellipse;
    s->box = NormalRect(x1, y1, x2, y2);
    if (!s->box.IsRectEmpty()) {
        // EllipseRows takes an inclusive box, hence the - 1: a box 0..4 covers pixels 0..3. An
        // empty box must not get there, as it would have no valid last pixel; the region is still
        // created, but empty.
        s->rows =
            gdi::detail::EllipseRows(s->box.left, s->box.top, s->box.right - 1, s->box.bottom - 1);
    }
    m_shape = std::move(s);
    m_bCreated = true;
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const CPoint* lpPoints, int nCount, int nPolyFillMode) {
    if (m_bCreated || lpPoints == nullptr || nCount < 2 ||
        (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)) {
        return FALSE;
    }
    auto s = std::make_shared<Shape>();
    s->type = Shape::Type::Polygons;
    s->fillMode = nPolyFillMode;
    Figure f;
    for (int i = 0; i < nCount; ++i) {
        f.emplace_back(lpPoints[i].x, lpPoints[i].y);
    }
    s->figures.push_back(std::move(f));
    s->box = FiguresBox(s->figures);
    m_shape = std::move(s);
    m_bCreated = true;
    return TRUE;
}

BOOL CRgn::CreateFromPath(CDC* pDC) {
    if (m_bCreated || pDC == nullptr || !pDC->m_path.ended) {
        return FALSE;
    }
    // The path is taken and cleared before its figures are checked, so it is used up even when the
    // call then fails for lack of a usable figure.
    std::vector<Figure> figures = std::move(pDC->m_path.figures);
    pDC->m_path = CDC::Path{};
    // Figures without area can hold no pixel centre.
    std::erase_if(figures, [](const Figure& f) { return f.size() < 3 || FigureArea(f) == 0; });
    if (figures.empty()) {
        return FALSE;
    }
    auto s = std::make_shared<Shape>();
    s->type = Shape::Type::Polygons;
    s->fillMode = pDC->GetPolyFillMode();
    s->figures = std::move(figures);
    // Computed from s->figures, because the local vector has been moved from.
    s->box = FiguresBox(s->figures);
    m_shape = std::move(s);
    m_bCreated = true;
    return TRUE;
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
    if (!m_bCreated || pRgn1 == nullptr || !pRgn1->m_shape) {
        return RGN_ERROR;
    }
    if (nCombineMode == RGN_COPY) {
        // Shares the source's shape; later changes to either region leave the other as it was.
        m_shape = pRgn1->m_shape;
        return RegionKind();
    }
    if (pRgn2 == nullptr || !pRgn2->m_shape || nCombineMode < RGN_AND || nCombineMode > RGN_DIFF) {
        return RGN_ERROR;
    }
    auto s = std::make_shared<Shape>();
    s->type = Shape::Type::Combine;
    s->op = nCombineMode;
    // The operands' shapes are held here before m_shape is replaced, so this region may itself be
    // one of the operands.
    s->a = pRgn1->m_shape;
    s->b = pRgn2->m_shape;
    // The box is only an outer bound: for DIFF it stays that of the first operand, however much
    // the second removes.
    CRect boxA = s->a->box, boxB = s->b->box;
    switch (nCombineMode) {
        case RGN_AND:
            s->box.IntersectRect(boxA, boxB);
            break;
        case RGN_DIFF:
            s->box = boxA.IsRectEmpty() ? CRect() : boxA;
            break;
        default:
            s->box.UnionRect(boxA, boxB);
            break;
    }
    m_shape = std::move(s);
    return RegionKind();
}

// Needs no earlier create call, unlike CombineRgn with RGN_COPY.
int CRgn::CopyRgn(CRgn* pRgnSrc) {
    if (pRgnSrc == nullptr || !pRgnSrc->m_shape) {
        return RGN_ERROR;
    }
    m_shape = pRgnSrc->m_shape;
    m_bCreated = true;
    return RegionKind();
}

int CRgn::OffsetRgn(int x, int y) {
    if (!m_shape) {
        return RGN_ERROR;
    }
    m_shape = m_shape->Offset(x, y);
    return RegionKind();
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return m_shape && m_shape->Contains(x, y);
}

int CRgn::GetRgnBox(CRect* pRect) const {
    if (!m_shape) {
        return RGN_ERROR;
    }
    // A null pRect asks for the kind alone. Empty boxes are reported as a default rectangle,
    // whatever their stored corners.
    if (pRect != nullptr) {
        *pRect = m_shape->box.IsRectEmpty() ? CRect() : m_shape->box;
    }
    return RegionKind();
}

// Goes by how the shape was built, so a union of two rectangles counts as complex even if it forms
// a rectangle.
int CRgn::RegionKind() const {
    if (!m_shape) {
        return RGN_ERROR;
    }
    if (m_shape->box.IsRectEmpty()) {
        return NULLREGION;
    }
    return m_shape->type == Shape::Type::Rect ? SIMPLEREGION : COMPLEXREGION;
}
