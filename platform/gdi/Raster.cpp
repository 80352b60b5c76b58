/*
 * Turns lines, ellipses, pen tips and polygons into whole pixels, and works out hatch bits, raster
 * operations and screen angles. The functions keep no state between calls; results come back by
 * value or in vectors the caller passes in. EllipseRows gives one record per pixel row, and
 * EllipseOutline needs those rows with the same top y. The point test and the row spans of
 * polygons both build on RowCrossings and treat edges alike, so they agree on which pixel centres
 * are inside.
 */
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "platform/gdi/GdiTypes.h"

namespace gdi::detail {

// Bresenham's method with one error term for both axes, which works in every direction because dx
// is never negative and dy never positive. From (0, 0) to (3, 1) err starts at 2 and the pixels
// are (0, 0), (1, 0), (2, 1), (3, 1).
void AppendLine(int x0, int y0, int x1, int y1, std::vector<QPoint>& out) {
    const int dx = std::abs(x1 - x0);
    const int sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0);
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    out.reserve(out.size() + std::max(dx, -dy) + 1);
    for (;;) {
        out.emplace_back(x0, y0);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the error from before either step, so one pass can move in x and y
        // together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

std::vector<EllipseRow> EllipseRows(int x0, int y0, int x1, int y1) {
    // Integer midpoint ellipse in a rectangle (after A. Zingl, "A Rasterizing Algorithm for
    // Drawing Curves"): works for even and odd sizes and for boxes one pixel thin. Each step
    // sets four mirrored pixels, so the rows come out symmetric; only the run ends per row are
    // kept. 64-bit error terms are exact within the coordinate limit.
    const int height = y1 - y0 + 1;
    const long long mirror = static_cast<long long>(x0) + x1;  // x and mirror - x pair up
    std::vector<EllipseRow> rows(static_cast<size_t>(height));
    // Per row: extreme columns, and the inner ends of the left and right runs.
    std::vector<int> leftEnd(rows.size(), INT_MIN), rightStart(rows.size(), INT_MAX);
    for (auto& row : rows) {
        row.left = INT_MAX;
        row.right = INT_MIN;
    }
    auto put = [&](std::int64_t x, std::int64_t y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) {
            return;  // the tips of thin boxes may step past the box
        }
        const size_t i = static_cast<size_t>(y - y0);
        const int xi = static_cast<int>(x);
        rows[i].left = std::min(rows[i].left, xi);
        rows[i].right = std::max(rows[i].right, xi);
        // The middle column of an odd width belongs to both halves: in a box 0..4 mirror is 4, and
        // x = 2 passes both tests.
        if (2 * x <= mirror) {
            leftEnd[i] = std::max(leftEnd[i], xi);
        }
        if (2 * x >= mirror) {
            rightStart[i] = std::min(rightStart[i], xi);
        }
    };
    std::int64_t a = x1 - x0;
    std::int64_t b = y1 - y0;
    std::int64_t b1 = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b;
    std::int64_t dy = 4 * (b1 + 1) * a * a;
    std::int64_t err = dx + dy + b1 * a * a;
    // An even height has two middle rows and an odd height one: rows 0..3 start at yLow 2 and
    // yHigh 1, rows 0..4 start with both at 2.
    std::int64_t yLow = y0 + (b + 1) / 2;  // runs downwards from the middle
    std::int64_t yHigh = yLow - b1;        // runs upwards from the middle
    std::int64_t xl = x0;
    std::int64_t xr = x1;
    a = 8 * a * a;
    b1 = 8 * b * b;
    do {
        put(xr, yLow);
        put(xl, yLow);
        put(xl, yHigh);
        put(xr, yHigh);
        const std::int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++yLow;
            --yHigh;
            dy += a;
            err += dy;
        }
        // err may have changed in the y step above, so it is read again here; e2 still holds the
        // old value.
        if (e2 >= dx || 2 * err > dy) {
            ++xl;
            --xr;
            dx += b1;
            err += dx;
        }
    } while (xl <= xr);
    // The loop above ends when the columns meet, which can be before the top and bottom rows are
    // reached. In a box 1 wide and 5 high it sets only row 2; this loop then adds rows 3 and 1,
    // then 4 and 0.
    while (yLow - yHigh <= b) {  // thin ellipses stop early: finish the tips
        put(xl - 1, yLow);
        put(xr + 1, yLow++);
        put(xl - 1, yHigh);
        put(xr + 1, yHigh--);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        EllipseRow& row = rows[i];
        if (row.left > row.right) {
            row = EllipseRow{};
        } else if (leftEnd[i] + 1 < rightStart[i]) {
            // The interior is the gap between the two runs: a left run ending at 2 and a right run
            // starting at 5 leave 3..4. Runs that touch or overlap leave none.
            row.innerLeft = leftEnd[i] + 1;
            row.innerRight = rightStart[i] - 1;
        } else {
            row.innerLeft = 0;
            row.innerRight = -1;
        }
    }
    return rows;
}

// A row without interior is emitted whole, others as their two end runs. An untouched row (0..-1)
// adds nothing.
std::vector<QPoint> EllipseOutline(const std::vector<EllipseRow>& rows, int y0) {
    std::vector<QPoint> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const EllipseRow& row = rows[i];
        const int y = y0 + static_cast<int>(i);
        if (row.innerLeft > row.innerRight) {
            for (int x = row.left; x <= row.right; ++x)
                out.emplace_back(x, y);
        } else {
            for (int x = row.left; x < row.innerLeft; ++x)
                out.emplace_back(x, y);
            for (int x = row.innerRight + 1; x <= row.right; ++x)
                out.emplace_back(x, y);
        }
    }
    return out;
}

std::vector<QPoint> PenTip(int width) {
    if (width <= 1) {
        return {QPoint(0, 0)};
    }
    std::vector<QPoint> tip;
    // Half a pixel of shift puts the centre of an even tip on a pixel corner. For width 2, offsets
    // 0 and 1 both lie 0.5 from the centre, giving four pixels.
    const double shift = (width % 2 == 0) ? 0.5 : 0.0;
    const double r2 = (width / 2.0) * (width / 2.0);
    for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
            const double fx = dx - shift;
            const double fy = dy - shift;
            if (fx * fx + fy * fy <= r2) {
                tip.emplace_back(dx, dy);
            }
        }
    }
    return tip;
}

// Each pattern has an even number of entries, so repeating it keeps drawn and skipped runs in
// step.
std::vector<int> DashPattern(int penStyle) {
    switch (penStyle) {
        case PS_DASH:
            return {18, 6};
        case PS_DOT:
            return {3, 3};
        case PS_DASHDOT:
            return {9, 6, 3, 6};
        case PS_DASHDOTDOT:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

bool HatchBit(int hatchStyle, int x, int y) {
    // The mask repeats the pattern every 8 pixels and also holds left of and above the origin: -1
    // & 7 is 7, where % would give -1.
    const int hx = x & 7;
    const int hy = y & 7;
    switch (hatchStyle) {
        case HS_HORIZONTAL:
            return hy == 3;
        case HS_VERTICAL:
            return hx == 4;
        case HS_FDIAGONAL:
            return hx == hy;
        case HS_BDIAGONAL:
            return hx == 7 - hy;
        case HS_CROSS:
            return hy == 3 || hx == 4;
        case HS_DIAGCROSS:
            return hx == hy || hx == 7 - hy;
        default:
            return false;
    }
}

QRgb Rop3(DWORD rop, QRgb p, QRgb s, QRgb d) {
    const unsigned code = (rop >> 16) & 0xFF;
    switch (code) {  // the common ones directly
        case 0xCC:
            return s | 0xFF000000u;
        case 0x88:
            return (s & d) | 0xFF000000u;
        case 0xEE:
            return (s | d) | 0xFF000000u;
        case 0x66:
            return (s ^ d) | 0xFF000000u;
        case 0xF0:
            return p | 0xFF000000u;
        case 0x5A:
            return (p ^ d) | 0xFF000000u;
        case 0x55:
            return ~d | 0xFF000000u;
        default:
            break;
    }
    // Bit i of the code is the result for one combination of inputs: 4 stands for pattern, 2 for
    // source, 1 for destination. Code 0x88 has bits 3 and 7, where source and destination are both
    // set, hence s & d.
    QRgb result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (code & (1u << i)) {
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return result | 0xFF000000u;
}

namespace {

struct Crossing {
    double x;
    int dir;
};

// Finds where the closed figures cross the height yc, unsorted. An edge counts its upper end but
// not its lower one, so a vertex exactly at yc is not counted twice where an outline passes
// through it. Horizontal edges never count, which also keeps the division below from dividing by
// zero.
void RowCrossings(const std::vector<Figure>& figures, double yc, std::vector<Crossing>& out) {
    out.clear();
    for (const Figure& f : figures) {
        const size_t n = f.size();
        if (n < 2) {
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const QPointF& p = f[i];
            const QPointF& q = f[(i + 1) % n];
            const bool up = p.y() <= yc && q.y() > yc;
            const bool down = q.y() <= yc && p.y() > yc;
            if (up || down) {
                const double x = p.x() + (yc - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
                out.push_back({x, up ? 1 : -1});
            }
        }
    }
}

}  // namespace

bool FiguresContain(const std::vector<Figure>& figures, int fillMode, double px, double py) {
    std::vector<Crossing> crossings;
    RowCrossings(figures, py, crossings);
    int count = 0;
    int winding = 0;
    for (const Crossing& c : crossings) {
        // Counts crossings strictly to the right, so a point on a left edge is inside and one on a
        // right edge is outside.
        if (c.x > px) {
            ++count;
            winding += c.dir;
        }
    }
    return fillMode == WINDING ? winding != 0 : (count & 1) != 0;
}

void FigureRowSpans(const std::vector<Figure>& figures, int fillMode, int y,
                    std::vector<std::pair<int, int>>& spans) {
    spans.clear();
    std::vector<Crossing> crossings;
    RowCrossings(figures, y + 0.5, crossings);
    if (crossings.size() < 2) {
        return;
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    auto addSpan = [&spans](double xa, double xb) {
        // Pixels whose centres lie in [xa, xb).
        const double first = std::ceil(xa - 0.5);
        // For xa = 1.2 and xb = 3.7 this gives pixels 1..3, with centres 1.5, 2.5 and 3.5. A span
        // that holds no centre gives last < first.
        const double last = std::ceil(xb - 0.5) - 1;
        if (last < first) {
            return;
        }
        // Clamped while still a double, since converting a value beyond the range of int is
        // undefined.
        const int f = static_cast<int>(std::clamp(first, -2.0 * kCoordLimit, 2.0 * kCoordLimit));
        const int l = static_cast<int>(std::clamp(last, -2.0 * kCoordLimit, 2.0 * kCoordLimit));
        // Spans arrive from left to right, so joining with the last one is enough to keep the list
        // ordered and free of touching runs.
        if (!spans.empty() && f <= spans.back().second + 1) {
            spans.back().second = std::max(spans.back().second, l);
        } else {
            spans.emplace_back(f, l);
        }
    };
    if (fillMode == WINDING) {
        int winding = 0;
        // The winding number after crossing i holds up to crossing i + 1; the last crossing closes
        // the figures and starts no span.
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].dir;
            if (winding != 0) {
                addSpan(crossings[i].x, crossings[i + 1].x);
            }
        }
    } else {
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            addSpan(crossings[i].x, crossings[i + 1].x);
        }
    }
}

double ScreenAngle(double dx, double dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    // Negating dy makes up positive. Straight down, (0, 1), gives -pi/2 and becomes 3pi/2 below.
    double a = std::atan2(-dy, dx);
    if (a < 0) {
        a += 2 * std::numbers::pi;
    }
    return a;
}

}  // namespace gdi::detail
