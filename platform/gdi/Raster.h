#pragma once
// Pixel geometry shared by the device context and regions. Not part of the public layer.
//
// Pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1); its centre is (x + 0.5, y + 0.5).
// Figures given by pixel rectangles (l, t, r, b) cover the pixels l..r-1 and t..b-1. Polygons and
// paths have their vertices on pixel corners and cover the pixels whose centres lie inside.

#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/WinTypes.h"

namespace gdi::detail {

// Coordinates farther from the origin than this are not drawn: the display's coordinates are
// 16-bit, and it keeps every loop over a figure short whatever a file holds.
constexpr int kCoordLimit = 65536;

constexpr bool CoordOk(long long v) {
    return v >= -kCoordLimit && v <= kCoordLimit;
}

constexpr QRgb ToPixel(COLORREF c) {
    return 0xFF000000u | (static_cast<QRgb>(GetRValue(c)) << 16) |
           (static_cast<QRgb>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF ToColorRef(QRgb p) {
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

// Appends the pixels of a line from (x0, y0) to (x1, y1), both ends included, in order.
void AppendLine(int x0, int y0, int x1, int y1, std::vector<QPoint>& out);

// One row of the ellipse that fills an inclusive pixel box: the pixels left..right are inside
// (outline included); innerLeft..innerRight are inside and off the 1-pixel outline (empty when
// innerLeft > innerRight). The outline is 8-connected, symmetric both ways and touches all four
// sides of the box.
struct EllipseRow {
    int left = 0;
    int right = -1;
    int innerLeft = 0;
    int innerRight = -1;
};
// Rows y0..y1 of the ellipse in the box x0..x1, y0..y1 (x0 <= x1, y0 <= y1).
std::vector<EllipseRow> EllipseRows(int x0, int y0, int x1, int y1);
// The outline pixels of those rows, row by row, each once.
std::vector<QPoint> EllipseOutline(const std::vector<EllipseRow>& rows, int y0);

// Offsets of the pixels a round pen tip of the given width covers around a path pixel. Odd
// widths are centred on the pixel; even widths on its lower right corner, so a pen of width 2
// covers the pixel and its right and lower neighbours.
std::vector<QPoint> PenTip(int width);

// Dash pattern of a 1-pixel pen: lengths of alternating drawn and skipped runs. Empty for solid.
std::vector<int> DashPattern(int penStyle);

// Whether the hatch pattern sets pixel (x, y).
bool HatchBit(int hatchStyle, int x, int y);

// The ternary raster operation `rop` on 32-bit colour words (alpha forced to opaque).
QRgb Rop3(DWORD rop, QRgb pattern, QRgb source, QRgb destination);

// Polygons with vertices on pixel corners. Pixel centres inside count; fillMode is ALTERNATE
// (odd crossings) or WINDING (non-zero winding).
using Figure = std::vector<QPointF>;
bool FiguresContain(const std::vector<Figure>& figures, int fillMode, double px, double py);
// Pixel runs of row y inside the figures, as (first, last) pairs in increasing order.
void FigureRowSpans(const std::vector<Figure>& figures, int fillMode, int y,
                    std::vector<std::pair<int, int>>& spans);

// Angle of the direction (dx, dy) on the screen (y downward), counter-clockwise from the
// direction to the right, in radians 0..2pi. (0, 0) gives 0.
double ScreenAngle(double dx, double dy);

}  // namespace gdi::detail
