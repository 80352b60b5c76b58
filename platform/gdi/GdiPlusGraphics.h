#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiTypes.h"

namespace Gdiplus {

class Bitmap;

// Draws through a device context into its surface, with optional anti-aliasing. Calls on a
// context without a surface return WrongState.
class Graphics {
public:
    explicit Graphics(HDC hdc) : m_pDC(hdc) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // SmoothingModeAntiAlias and SmoothingModeHighQuality smooth lines and turned picture edges.
    Status SetSmoothingMode(SmoothingMode smoothingMode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }

    // A line with flat ends, centred on the pixel centres of its end points.
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);

    // Pictures are blended by their alpha. Scaled or turned pictures are sampled bilinearly; a
    // picture at its own size lands pixel for pixel, its top left pixel at (x, y).
    Status DrawImage(Bitmap* image, INT x, INT y);
    Status DrawImage(Bitmap* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Bitmap* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth,
                     INT srcheight, Unit srcUnit);
    // Into the parallelogram of three points: the picture's upper-left, upper-right and
    // lower-left corners (count must be 3).
    Status DrawImage(Bitmap* image, const Point* destPoints, INT count);
    Status DrawImage(Bitmap* image, const PointF* destPoints, INT count);

private:
    bool Smooth() const {
        return m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality;
    }

    HDC m_pDC;
    SmoothingMode m_smoothing = SmoothingModeDefault;
};

}  // namespace Gdiplus
