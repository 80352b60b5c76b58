// Closed figures and path recording of CDC.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/DC.h"

using gdi::detail::CoordOk;
using gdi::detail::Figure;

namespace {

bool AllOk(std::initializer_list<int> values) {
    return std::all_of(values.begin(), values.end(), [](int v) { return CoordOk(v); });
}

// The outermost pixels of the box l..r-1, t..b-1, clockwise from the top left, each once.
std::vector<QPoint> BoxBorder(int l, int t, int r, int b) {
    std::vector<QPoint> pixels;
    // In a box one pixel wide or high, opposite sides coincide, and the loops below would visit
    // pixels twice or, for a single pixel, not at all.
    if (r - l == 1 || b - t == 1) {
        gdi::detail::AppendLine(l, t, r - 1, b - 1, pixels);
        return pixels;
    }
    // Each side stops one pixel short of the corner where the next begins, so a 3 by 3 box gives 2
    // + 2 + 2 + 2 = 8 pixels.
    for (int x = l; x < r - 1; ++x)
        pixels.emplace_back(x, t);
    for (int y = t; y < b - 1; ++y)
        pixels.emplace_back(r - 1, y);
    for (int x = r - 1; x > l; --x)
        pixels.emplace_back(x, b - 1);
    for (int y = b - 1; y > t; --y)
        pixels.emplace_back(l, y);
    return pixels;
}

}  // namespace

// The corners may come in either order, and the right and bottom edges are excluded. While a path
// is being recorded, the corners are stored before the coordinate check and nothing is drawn.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (m_path.active) {
        PathClosedFigure({QPointF(l, t), QPointF(r, t), QPointF(r, b), QPointF(l, b)});
        return TRUE;
    }
    if (!AllOk({x1, y1, x2, y2})) {
        return FALSE;
    }
    if (r == l || b == t) {
        return TRUE;
    }
    if (m_pen.style == PS_NULL) {
        FillBox(l, t, r, b, m_brush);
        return TRUE;
    }
    // The fill leaves out the border, which belongs to the pen. A box of 5 by 4 fills 3 by 2
    // pixels and strokes the other 14; with a null pen, the branch above fills all 20.
    FillBox(l + 1, t + 1, r - 1, b - 1, m_brush);
    StrokePixels(BoxBorder(l, t, r, b));
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (m_path.active) {
        // The full ellipse: coinciding radials.
        PathArc(l, t, r, b, r, (t + b) / 2, r, (t + b) / 2, false, false);
        // PathArc leaves its figure open, so it is closed here; a following line then starts a new
        // figure.
        m_path.figureOpen = false;
        return TRUE;
    }
    if (!AllOk({x1, y1, x2, y2})) {
        return FALSE;
    }
    if (r == l || b == t) {
        return TRUE;
    }
    QImage* image = Surface();
    if (image == nullptr) {
        return TRUE;
    }
    // EllipseRows takes the last column and row as part of the box, hence the - 1. Its rows count
    // from t, so row y is found at y - t even when the loop starts lower because of the clip.
    const std::vector<gdi::detail::EllipseRow> rows = gdi::detail::EllipseRows(l, t, r - 1, b - 1);
    const bool nullPen = m_pen.style == PS_NULL;
    const CRect bounds = LogicalBounds();
    for (int y = std::max(t, bounds.top); y < std::min(b, bounds.bottom); ++y) {
        const auto& row = rows[static_cast<size_t>(y - t)];
        // Without a pen the fill reaches the edge of the ellipse; with one it stops at the inner
        // limits and leaves the rim to the stroke.
        if (nullPen) {
            FillSpan(*image, y, row.left, row.right, m_brush);
        } else {
            FillSpan(*image, y, row.innerLeft, row.innerRight, m_brush);
        }
    }
    if (nullPen) {
        return TRUE;
    }
    if (gdi::detail::DashPattern(m_pen.style).empty() || m_pen.width > 1) {
        StrokePixels(gdi::detail::EllipseOutline(rows, t));
    } else {
        // A dash pattern runs along the outline: order it counter-clockwise from the right.
        ArcPixels arc;
        ComputeArc(l, t, r, b, r, (t + b) / 2, r, (t + b) / 2, true, &arc);
        StrokePixels(arc.outline);
    }
    return TRUE;
}

// Fills the part of the ellipse within the sweep, then strokes the arc and both radii as one
// outline. A recorded path instead gets a closed wedge from PathArc.
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (m_path.active) {
        PathArc(x1, y1, x2, y2, x3, y3, x4, y4, false, true);
        return TRUE;
    }
    ArcPixels arc;
    if (!ComputeArc(x1, y1, x2, y2, x3, y3, x4, y4, PenNeedsOrder(), &arc)) {
        return FALSE;
    }
    QImage* image = Surface();
    if (image == nullptr) {
        return TRUE;
    }
    const bool nullPen = m_pen.style == PS_NULL;
    if (m_brush.style != BS_NULL) {
        // Only the rows and columns on the image: the box may be far larger.
        const CRect bounds = LogicalBounds();
        for (int y = std::max(arc.t, bounds.top); y < std::min(arc.b, bounds.bottom); ++y) {
            const auto& row = arc.rows[static_cast<size_t>(y - arc.t)];
            const int from = std::max(nullPen ? row.left : row.innerLeft, bounds.left);
            const int to = std::min(nullPen ? row.right : row.innerRight, bounds.right - 1);
            int runStart = 0;
            bool inRun = false;
            // Gathers neighbouring pixels inside the sweep into runs, since one row can hold two
            // separate pieces. The loop goes one pixel past the end so that a run reaching it is
            // closed by the same branch: with 3 to 6 all inside, x = 7 triggers the fill.
            for (int x = from; x <= to + 1; ++x) {
                const bool inside = x <= to && arc.InSweep(x, y);
                if (inside && !inRun) {
                    runStart = x;
                    inRun = true;
                } else if (!inside && inRun) {
                    FillSpan(*image, y, runStart, x - 1, m_brush);
                    inRun = false;
                }
            }
        }
    }
    if (nullPen || arc.outline.empty()) {
        return TRUE;
    }
    // Centre pixel: the one at the middle of the box (right of and below it for even sizes).
    const int cx = static_cast<int>(std::floor((arc.l + arc.r) / 2.0));
    // Rounding down, not towards zero, keeps the centre in the same place within the box for
    // negative coordinates: edges -3 and 0 give -2, where integer division would give -1.
    const int cy = static_cast<int>(std::floor((arc.t + arc.b) / 2.0));
    const QPoint first = arc.outline.front();
    const QPoint last = arc.outline.back();
    std::vector<QPoint> pixels;
    // The stroke runs from the centre out to the arc, along it and back in, in one sequence, so a
    // dash pattern continues round the corners. The end of the first radius is dropped because the
    // arc begins with that pixel.
    gdi::detail::AppendLine(cx, cy, first.x(), first.y(), pixels);
    pixels.pop_back();
    pixels.insert(pixels.end(), arc.outline.begin(), arc.outline.end());
    std::vector<QPoint> back;
    gdi::detail::AppendLine(last.x(), last.y(), cx, cy, back);
    // Both ends of the returning radius, the last arc pixel and the centre, are in the list
    // already; only the pixels between them are added.
    if (back.size() > 2) {
        pixels.insert(pixels.end(), back.begin() + 1, back.end() - 1);
    }
    StrokePixels(pixels);
    return TRUE;
}

BOOL CDC::Pie(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
    return Pie(rect.left, rect.top, rect.right, rect.bottom, ptStart.x, ptStart.y, ptEnd.x,
               ptEnd.y);
}

// Fills the figure by the current fill mode, then strokes its closed outline over the fill. Fewer
// than two points fail. While a path is recorded, the points are stored without a coordinate
// check.
BOOL CDC::Polygon(const CPoint* lpPoints, int nCount) {
    if (lpPoints == nullptr || nCount < 2) {
        return FALSE;
    }
    Figure figure;
    for (int i = 0; i < nCount; ++i) {
        figure.emplace_back(lpPoints[i].x, lpPoints[i].y);
    }
    if (m_path.active) {
        PathClosedFigure(std::move(figure));
        return TRUE;
    }
    // All vertices are checked before the first pixel is painted, so a bad one leaves the surface
    // untouched. The same pass finds the rows the fill has to visit.
    int top = lpPoints[0].y, bottom = lpPoints[0].y;
    for (int i = 0; i < nCount; ++i) {
        if (!CoordOk(lpPoints[i].x) || !CoordOk(lpPoints[i].y)) {
            return FALSE;
        }
        top = std::min(top, lpPoints[i].y);
        bottom = std::max(bottom, lpPoints[i].y);
    }
    QImage* image = Surface();
    if (image == nullptr) {
        return TRUE;
    }
    if (m_brush.style != BS_NULL) {
        const std::vector<Figure> figures{figure};
        std::vector<std::pair<int, int>> spans;
        const CRect bounds = LogicalBounds();
        for (int y = std::max(top, bounds.top); y < std::min(bottom, bounds.bottom); ++y) {
            gdi::detail::FigureRowSpans(figures, m_nPolyFillMode, y, spans);
            for (const auto& [x0, x1] : spans) {
                FillSpan(*image, y, x0, x1, m_brush);
            }
        }
    }
    std::vector<QPoint> pixels;
    for (int i = 0; i < nCount; ++i) {
        const CPoint& p = lpPoints[i];
        // The remainder joins the last vertex to the first. Each edge drops its end pixel, which
        // the next edge supplies as its start, so a dash pattern doesn't count a vertex twice.
        const CPoint& q = lpPoints[(i + 1) % nCount];
        gdi::detail::AppendLine(p.x, p.y, q.x, q.y, pixels);
        pixels.pop_back();
    }
    StrokePixels(pixels);
    return TRUE;
}

// ---- paths -----------------------------------------------------------------------------------

BOOL CDC::BeginPath() {
    // Discards whatever an earlier path had recorded, ended or not.
    m_path = Path{};
    m_path.active = true;
    return TRUE;
}

// The figures are kept and marked as ended for later use; only the recording stops.
BOOL CDC::EndPath() {
    if (!m_path.active) {
        return FALSE;
    }
    m_path.active = false;
    m_path.ended = true;
    m_path.figureOpen = false;
    return TRUE;
}

BOOL CDC::AbortPath() {
    m_path = Path{};
    return TRUE;
}

// Closing adds no point. It clears figureOpen, which makes the next PathLineTo start a new figure.
BOOL CDC::CloseFigure() {
    if (!m_path.active || !m_path.figureOpen) {
        return FALSE;
    }
    m_path.figureOpen = false;
    return TRUE;
}

void CDC::PathMoveTo(double x, double y) {
    m_path.figures.push_back({QPointF(x, y)});
    m_path.figureOpen = true;
}

// The starting point matters only when no figure is open; otherwise the line continues from the
// last recorded point.
void CDC::PathLineTo(double fromX, double fromY, double x, double y) {
    if (!m_path.figureOpen || m_path.figures.empty()) {
        // A line after a closed figure (or with none yet) starts a new one where it begins.
        m_path.figures.push_back({QPointF(fromX, fromY)});
        m_path.figureOpen = true;
    }
    m_path.figures.back().emplace_back(x, y);
}

void CDC::PathClosedFigure(Figure figure) {
    m_path.figures.push_back(std::move(figure));
    m_path.figureOpen = false;
}

// Records the arc from the radial through (x3, y3) counter-clockwise to the one through (x4, y4),
// as a chain of short chords. With closeToCentre it becomes a closed wedge; with connect it
// continues the current figure and moves the current position.
void CDC::PathArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool connect,
                  bool closeToCentre) {
    // Paths are geometry on pixel corners: the ellipse is the one inscribed in the box.
    const double l = std::min(x1, x2), r = std::max(x1, x2);
    const double t = std::min(y1, y2), b = std::max(y1, y2);
    const double a = (r - l) / 2, bb = (b - t) / 2;
    if (a <= 0 || bb <= 0) {
        return;
    }
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    const double twoPi = 2 * std::numbers::pi;
    const double start = gdi::detail::ScreenAngle(x3 - cx, y3 - cy);
    const double end = gdi::detail::ScreenAngle(x4 - cx, y4 - cy);
    const double sx = x3 - cx, sy = y3 - cy, ex = x4 - cx, ey = y4 - cy;
    // The radials coincide when their cross product is zero and their dot product isn't negative.
    // (2, 0) and (5, 0) give 0 and 10, a full ellipse; (2, 0) and (-5, 0) give 0 and -10, a half.
    const bool coincide = sx * ey - sy * ex == 0 && sx * ex + sy * ey >= 0;
    // Adding a full turn first keeps the sweep from going negative: in degrees, 300 to 30 gives 30
    // - 300 + 360 = 90.
    double sweep = coincide ? twoPi : std::fmod(end - start + twoPi, twoPi);
    if (sweep == 0) {
        sweep = twoPi;
    }
    // Steps short enough that a chord strays at most 0.1 pixel from the ellipse.
    const double step = std::sqrt(0.8 / std::max(a, bb));
    // A chord over angle s strays about radius * s * s / 8, which gives the step above. Radius 80
    // yields a step of 0.1 and 63 chords for a full turn. The clamp keeps small arcs from
    // collapsing and limits the points of huge ones.
    const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 4, 4096);
    Figure arcPoints;
    for (int i = 0; i <= n; ++i) {
        const double phi = start + sweep * i / n;
        const double c = std::cos(phi), s = std::sin(phi);
        // The distance from the centre to the ellipse at the true angle phi, so the arc starts and
        // ends exactly on its radials. With a = 4 and bb = 2 it is 4 at 0 degrees and 2 at 90. The
        // minus sign for y below is there because rows count downwards.
        const double rho = a * bb / std::sqrt(bb * c * bb * c + a * s * a * s);
        arcPoints.emplace_back(cx + rho * c, cy - rho * s);
    }
    if (closeToCentre) {
        Figure figure{QPointF(cx, cy)};
        figure.insert(figure.end(), arcPoints.begin(), arcPoints.end());
        PathClosedFigure(std::move(figure));
        return;
    }
    if (connect && m_path.figureOpen && !m_path.figures.empty()) {
        m_path.figures.back().insert(m_path.figures.back().end(), arcPoints.begin(),
                                     arcPoints.end());
    } else if (connect) {
        // With no open figure to extend, the connecting line starts at the current position.
        Figure figure{QPointF(m_ptCurrent.x, m_ptCurrent.y)};
        figure.insert(figure.end(), arcPoints.begin(), arcPoints.end());
        m_path.figures.push_back(std::move(figure));
        m_path.figureOpen = true;
    } else {
        m_path.figures.push_back(std::move(arcPoints));
        m_path.figureOpen = true;
    }
    if (connect) {
        // The current position holds whole pixels, so the arc's end is rounded for it, while the
        // figure keeps the exact point.
        const QPointF endPoint = m_path.figures.back().back();
        m_ptCurrent = CPoint(static_cast<int>(std::lround(endPoint.x())),
                             static_cast<int>(std::lround(endPoint.y())));
    }
}
