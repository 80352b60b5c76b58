// Fills of CDC that do not use the pen: rectangles, inversion, pattern blits, flood fill.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"

using gdi::detail::CoordOk;
using gdi::detail::ToPixel;

// Paints the logical pixels x0 to x1 of logical row y, both ends included, after clipping them to
// the image. A null brush paints nothing.
void CDC::FillSpan(QImage& image, int y, int x0, int x1, const BrushSpec& brush) {
    if (brush.style == BS_NULL) {
        return;
    }
    const long long py = static_cast<long long>(y) - m_ptOrg.y;
    if (py < 0 || py >= image.height()) {
        return;
    }
    // The origin is taken off in 64 bits, so that coordinates near the int limits don't wrap
    // before the clip. With an origin of 10, the span 5..14 becomes -5..4 and is cut to 0..4.
    const long long from = std::max<long long>(static_cast<long long>(x0) - m_ptOrg.x, 0);
    const long long to = std::min<long long>(static_cast<long long>(x1) - m_ptOrg.x,
                                             static_cast<long long>(image.width()) - 1);
    if (from > to) {
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(py)));
    if (brush.style == BS_SOLID) {
        std::fill(line + from, line + to + 1, brush.color);
        return;
    }
    // The hatch lies on logical pixels, so that a part of the page shows the page's pattern.
    const bool opaque = m_nBkMode == OPAQUE;
    const QRgb bk = ToPixel(m_crBk);
    for (long long px = from; px <= to; ++px) {
        // A pixel between the hatch lines takes the background colour in OPAQUE mode and otherwise
        // keeps what it had.
        if (gdi::detail::HatchBit(brush.hatch, static_cast<int>(px + m_ptOrg.x), y)) {
            line[px] = brush.color;
        } else if (opaque) {
            line[px] = bk;
        }
    }
}

// The box excludes r and b, while FillSpan includes its last pixel, hence r - 1. Rows are cut to
// the visible bounds here, so a huge box costs no more than the rows on the surface; columns are
// cut in FillSpan.
void CDC::FillBox(int l, int t, int r, int b, const BrushSpec& brush) {
    QImage* image = Surface();
    if (image == nullptr || r <= l || b <= t) {
        return;
    }
    const CRect bounds = LogicalBounds();
    for (int y = std::max(t, bounds.top); y < std::min(b, bounds.bottom); ++y) {
        FillSpan(*image, y, l, r - 1, brush);
    }
}

void CDC::FillRect(const CRect& rect, CBrush* pBrush) {
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr) {
        return;
    }
    FillBox(rect.left, rect.top, rect.right, rect.bottom, SpecOf(pBrush));
}

// The background colour stays changed after the call, and it changes even when the rectangle is
// empty and nothing is painted.
void CDC::FillSolidRect(const CRect& rect, COLORREF crColor) {
    SetBkColor(crColor);
    BrushSpec solid;
    solid.style = BS_SOLID;
    solid.color = ToPixel(crColor);
    FillBox(rect.left, rect.top, rect.right, rect.bottom, solid);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
    FillSolidRect(CRect(x, y, x + cx, y + cy), crColor);
}

// The frame is one pixel thick and lies inside the rectangle. Top and bottom take the full width
// and the sides only the rows between them, so each pixel is painted once: a 4 by 3 rectangle gets
// 4 + 4 + 1 + 1 = 10 pixels.
void CDC::FrameRect(const CRect& rect, CBrush* pBrush) {
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr || rect.IsRectEmpty()) {
        return;
    }
    const BrushSpec spec = SpecOf(pBrush);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    FillBox(l, t, r, t + 1, spec);
    // In a rectangle one pixel high the bottom row is the top row, already painted. The sides need
    // no such test for height, because FillBox ignores the empty box they then become.
    if (b - t > 1) {
        FillBox(l, b - 1, r, b, spec);
    }
    FillBox(l, t + 1, l + 1, b - 1, spec);
    if (r - l > 1) {
        FillBox(r - 1, t + 1, r, b - 1, spec);
    }
}

void CDC::InvertRect(const CRect& rect) {
    QImage* image = Surface();
    if (image == nullptr || rect.IsRectEmpty()) {
        return;
    }
    const CRect bounds = LogicalBounds();
    const int x0 = std::max(rect.left, bounds.left), x1 = std::min(rect.right, bounds.right);
    for (int y = std::max(rect.top, bounds.top); y < std::min(rect.bottom, bounds.bottom); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y - m_ptOrg.y));
        for (int x = x0; x < x1; ++x) {
            // Flips red, green and blue and leaves the top byte alone: 0xFF102030 becomes
            // 0xFFEFDFCF. Inverting the same rectangle again restores it.
            line[x - m_ptOrg.x] ^= 0x00FFFFFFu;
        }
    }
}

namespace {

// Whether the result of a raster operation depends on the pattern, or on the source.
bool UsesPattern(DWORD rop) {
    // The high half of the operation code holds the results for a set pattern bit, the low half
    // those for a clear one; if they match, the pattern has no influence. PATCOPY (0xF0) differs,
    // DSTINVERT (0x55) does not.
    const unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    // A negative extent runs to the left of x or above y: x = 10 with width -4 covers pixels 6 to
    // 9.
    if (nWidth < 0) {
        x += nWidth;
        nWidth = -nWidth;
    }
    if (nHeight < 0) {
        y += nHeight;
        nHeight = -nHeight;
    }
    QImage* image = Surface();
    if (image == nullptr) {
        return FALSE;
    }
    // A null brush has no pattern to offer, so an operation that needs one leaves the surface as
    // it is and still succeeds. One such as DSTINVERT goes ahead.
    if (UsesPattern(dwRop) && m_brush.style == BS_NULL) {
        return TRUE;
    }
    const QRgb bk = ToPixel(m_crBk);
    const CRect bounds = LogicalBounds();
    const long long xEnd = std::min<long long>(static_cast<long long>(x) + nWidth, bounds.right);
    const long long yEnd = std::min<long long>(static_cast<long long>(y) + nHeight, bounds.bottom);
    for (long long yy = std::max(y, bounds.top); yy < yEnd; ++yy) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(static_cast<int>(yy - m_ptOrg.y)));
        for (long long xx = std::max(x, bounds.left); xx < xEnd; ++xx) {
            QRgb pattern = m_brush.color;
            // Unlike in FillSpan, the gaps of a hatch take the background colour whatever
            // m_nBkMode is, because the raster operation needs a pattern value for each pixel.
            if (m_brush.style == BS_HATCHED &&
                !gdi::detail::HatchBit(m_brush.hatch, static_cast<int>(xx), static_cast<int>(yy))) {
                pattern = bk;
            }
            QRgb& pixel = line[xx - m_ptOrg.x];
            // StretchBlt passes on only operations that don't depend on the source, so 0 can take
            // its place.
            pixel = gdi::detail::Rop3(dwRop, pattern, 0, pixel);
        }
    }
    return TRUE;
}

// FLOODFILLBORDER spreads until it meets crColor, FLOODFILLSURFACE spreads over pixels of crColor.
// The fill moves sideways, up and down, not diagonally. It returns FALSE when the start pixel
// itself can't be filled.
BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    QImage* image = Surface();
    if (image == nullptr || (nFillType != FLOODFILLBORDER && nFillType != FLOODFILLSURFACE) ||
        !ToSurface(*image, x, y, &x, &y)) {
        return FALSE;
    }
    // From here on (x, y) and the fill's pixels are surface pixels.
    const int w = image->width(), h = image->height();
    const QRgb key = ToPixel(crColor) & 0x00FFFFFFu;
    const bool border = nFillType == FLOODFILLBORDER;
    auto pixel = [image](int px, int py) {
        return reinterpret_cast<const QRgb*>(image->constScanLine(py))[px] & 0x00FFFFFFu;
    };
    auto fillable = [&](int px, int py) {
        return border ? pixel(px, py) != key : pixel(px, py) == key;
    };
    if (!fillable(x, y)) {
        return FALSE;
    }
    if (m_brush.style == BS_NULL) {
        return TRUE;
    }
    // Scanline fill over a visited map, so that painting never feeds back into the test: a
    // pixel is tested before it is painted, and painted pixels are never tested again.
    std::vector<std::uint8_t> visited(static_cast<size_t>(w) * h, 0);
    auto seen = [&](int px, int py) -> std::uint8_t& {
        return visited[static_cast<size_t>(py) * w + px];
    };
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint seed = stack.back();
        stack.pop_back();
        const int sy = seed.y();
        // Several seeds can lead to the same run, so a popped seed may be done already. The
        // visited test must come first, since a painted pixel no longer shows its old colour.
        if (seen(seed.x(), sy) || !fillable(seed.x(), sy)) {
            continue;
        }
        int left = seed.x();
        while (left > 0 && !seen(left - 1, sy) && fillable(left - 1, sy)) {
            --left;
        }
        int right = seed.x();
        while (right < w - 1 && !seen(right + 1, sy) && fillable(right + 1, sy)) {
            ++right;
        }
        for (int px = left; px <= right; ++px) {
            seen(px, sy) = 1;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) {
                continue;
            }
            bool inRun = false;
            // Pushes one seed for each unbroken stretch of open pixels, not one per pixel: if
            // columns 2 to 4 and 7 are open, only 2 and 7 are pushed.
            for (int px = left; px <= right; ++px) {
                const bool open = !seen(px, ny) && fillable(px, ny);
                if (open && !inRun) {
                    stack.emplace_back(px, ny);
                }
                inRun = open;
            }
        }
        // FillSpan expects logical coordinates, so the origin is added back. Hatch gaps left
        // unpainted are still marked visited, so the loop ends.
        FillSpan(*image, sy + m_ptOrg.y, left + m_ptOrg.x, right + m_ptOrg.x, m_brush);
    }
    return TRUE;
}
