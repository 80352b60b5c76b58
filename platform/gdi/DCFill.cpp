// Fills of CDC that do not use the pen: rectangles, inversion, pattern blits, flood fill.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"

using gdi::detail::CoordOk;
using gdi::detail::ToPixel;

void CDC::FillSpan(QImage& image, int y, int x0, int x1, const BrushSpec& brush) {
    if (brush.style == BS_NULL || y < 0 || y >= image.height()) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width() - 1);
    if (x0 > x1) {
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (brush.style == BS_SOLID) {
        std::fill(line + x0, line + x1 + 1, brush.color);
        return;
    }
    const bool opaque = m_nBkMode == OPAQUE;
    const QRgb bk = ToPixel(m_crBk);
    for (int x = x0; x <= x1; ++x) {
        if (gdi::detail::HatchBit(brush.hatch, x, y)) {
            line[x] = brush.color;
        } else if (opaque) {
            line[x] = bk;
        }
    }
}

void CDC::FillBox(int l, int t, int r, int b, const BrushSpec& brush) {
    QImage* image = Surface();
    if (image == nullptr || r <= l || b <= t) {
        return;
    }
    for (int y = std::max(t, 0); y < std::min(b, image->height()); ++y) {
        FillSpan(*image, y, l, r - 1, brush);
    }
}

void CDC::FillRect(const CRect& rect, CBrush* pBrush) {
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr) {
        return;
    }
    FillBox(rect.left, rect.top, rect.right, rect.bottom, SpecOf(pBrush));
}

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

void CDC::FrameRect(const CRect& rect, CBrush* pBrush) {
    if (pBrush == nullptr || pBrush->GetSafeHandle() == nullptr || rect.IsRectEmpty()) {
        return;
    }
    const BrushSpec spec = SpecOf(pBrush);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    FillBox(l, t, r, t + 1, spec);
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
    const int x0 = std::max(rect.left, 0), x1 = std::min(rect.right, image->width());
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, image->height()); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = x0; x < x1; ++x) {
            line[x] ^= 0x00FFFFFFu;
        }
    }
}

namespace {

// Whether the result of a raster operation depends on the pattern, or on the source.
bool UsesPattern(DWORD rop) {
    const unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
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
    if (UsesPattern(dwRop) && m_brush.style == BS_NULL) {
        return TRUE;
    }
    const QRgb bk = ToPixel(m_crBk);
    const long long xEnd = std::min<long long>(static_cast<long long>(x) + nWidth, image->width());
    const long long yEnd =
        std::min<long long>(static_cast<long long>(y) + nHeight, image->height());
    for (long long yy = std::max(y, 0); yy < yEnd; ++yy) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(static_cast<int>(yy)));
        for (long long xx = std::max(x, 0); xx < xEnd; ++xx) {
            QRgb pattern = m_brush.color;
            if (m_brush.style == BS_HATCHED &&
                !gdi::detail::HatchBit(m_brush.hatch, static_cast<int>(xx), static_cast<int>(yy))) {
                pattern = bk;
            }
            line[xx] = gdi::detail::Rop3(dwRop, pattern, 0, line[xx]);
        }
    }
    return TRUE;
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    QImage* image = Surface();
    if (image == nullptr || x < 0 || y < 0 || x >= image->width() || y >= image->height() ||
        (nFillType != FLOODFILLBORDER && nFillType != FLOODFILLSURFACE)) {
        return FALSE;
    }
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
            for (int px = left; px <= right; ++px) {
                const bool open = !seen(px, ny) && fillable(px, ny);
                if (open && !inRun) {
                    stack.emplace_back(px, ny);
                }
                inRun = open;
            }
        }
        FillSpan(*image, sy, left, right, m_brush);
    }
    return TRUE;
}
