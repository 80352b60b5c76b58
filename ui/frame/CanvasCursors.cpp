/*
 * Turns a cursor id into line segments, draws them into two monochrome bitmaps and makes a QCursor
 * of the pair. ShapeOf picks the lines, Draw paints them at a given pen width, and CanvasCursor
 * combines both and caches the result by id.
 */
#include "ui/frame/CanvasCursors.h"

#include <QBitmap>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <map>
#include <vector>

#include "app/ItemKinds.h"
#include "canvas/ZarnView.h"

namespace {

constexpr int kSize = 32;
// The middle of pixels 0 to 31, so that a horizontal arrow runs evenly from 2.5 to 28.5.
constexpr QPointF kCentre(15.5, 15.5);

// A double arrow through the centre along the direction (dx, dy), arms 13 pixels long.
std::vector<QLineF> DoubleArrow(double dx, double dy) {
    // The direction must have length 1, or the arms and barbs change size.
    const QPointF dir(dx, dy);
    const QPointF a = kCentre + dir * 13.0;
    const QPointF b = kCentre - dir * 13.0;
    // Arrowhead barbs at 45 degrees to the shaft.
    const QPointF side(-dy, dx);
    // For (1, 0) the barbs are (-5, 5) and (-5, -5), pointing back from the tip a. Subtracting
    // them at b mirrors the head for the other end.
    const QPointF barb1 = (-dir + side) * 5.0;
    const QPointF barb2 = (-dir - side) * 5.0;
    return {QLineF(a, b), QLineF(a, a + barb1), QLineF(a, a + barb2), QLineF(b, b - barb1),
            QLineF(b, b - barb2)};
}

std::vector<QLineF> ShapeOf(int nCursorId) {
    // One over the square root of two, which gives the diagonals length 1. As y grows downwards,
    // (d, d) points to the lower right.
    constexpr double d = 0.70710678;
    switch (nCursorId) {
        case cursor::DiagonalNwSe:
            return DoubleArrow(d, d);
        case cursor::DiagonalNeSw:
            return DoubleArrow(d, -d);
        case cursor::Vertical:
            return DoubleArrow(0, 1);
        case cursor::Horizontal:
            return DoubleArrow(1, 0);
        case cursor::Move: {
            std::vector<QLineF> lines = DoubleArrow(1, 0);
            const std::vector<QLineF> vertical = DoubleArrow(0, 1);
            lines.insert(lines.end(), vertical.begin(), vertical.end());
            return lines;
        }
        case CZarnView::kMoveWindowCursor: {
            // A small window with four-way arrows on it.
            std::vector<QLineF> lines = {
                QLineF(4, 4, 27, 4), QLineF(27, 4, 27, 27), QLineF(27, 27, 4, 27),
                QLineF(4, 27, 4, 4), QLineF(4, 7, 27, 7),
            };
            // Scaled by 0.6 about the centre, the arms shrink from 13 to 7.8 pixels. The shift of
            // 2 down centres them in the window's body, between the lines at y 7 and y 27.
            for (const QLineF& l : DoubleArrow(1, 0))
                lines.push_back(QLineF(kCentre + (l.p1() - kCentre) * 0.6 + QPointF(0, 2),
                                       kCentre + (l.p2() - kCentre) * 0.6 + QPointF(0, 2)));
            for (const QLineF& l : DoubleArrow(0, 1))
                lines.push_back(QLineF(kCentre + (l.p1() - kCentre) * 0.6 + QPointF(0, 2),
                                       kCentre + (l.p2() - kCentre) * 0.6 + QPointF(0, 2)));
            return lines;
        }
        default:
            return {};
    }
}

QBitmap Draw(const std::vector<QLineF>& lines, double width) {
    QBitmap bitmap(kSize, kSize);
    bitmap.fill(Qt::color0);
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::color1, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const QLineF& line : lines)
        p.drawLine(line);
    return bitmap;
}

}  // namespace

QCursor CanvasCursor(int nCursorId) {
    // Unknown ids are cached as well, with the cross as their cursor.
    static std::map<int, QCursor> cache;
    if (auto it = cache.find(nCursorId); it != cache.end())
        return it->second;
    const std::vector<QLineF> lines = ShapeOf(nCursorId);
    QCursor result(Qt::CrossCursor);
    if (!lines.empty()) {
        // Black strokes with a white border, so that the cursor shows on any page colour.
        const QBitmap black = Draw(lines, 1.0);
        // Qt paints a pixel black when it is set in both bitmaps, white when only the mask has it,
        // and leaves it transparent when neither does. The wider pen therefore produces the
        // border.
        const QBitmap mask = Draw(lines, 3.0);
        result = QCursor(black, mask, kSize / 2, kSize / 2);
    }
    cache.emplace(nCursorId, result);
    return result;
}
