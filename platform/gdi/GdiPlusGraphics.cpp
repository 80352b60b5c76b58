/*
 * Paints lines and pictures with a short-lived QPainter on the context's surface. Simpler
 * overloads pass their work on: integer lines to the REAL version, upright pictures to the version
 * with a source rectangle, integer points to PointF. The three methods that paint check their
 * arguments before asking for the surface, so a bad argument gives InvalidParameter even when
 * there is no surface. They also subtract the window origin, which turns the caller's coordinates
 * into surface pixels.
 */
#include "platform/gdi/GdiPlusGraphics.h"

#include <QPainter>
#include <QTransform>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusBitmap.h"

namespace Gdiplus {

Status Graphics::SetSmoothingMode(SmoothingMode smoothingMode) {
    // A refused value leaves the current mode in force.
    if (smoothingMode < SmoothingModeDefault || smoothingMode > SmoothingModeAntiAlias) {
        return InvalidParameter;
    }
    m_smoothing = smoothingMode;
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                    static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (pen == nullptr) {
        return InvalidParameter;
    }
    QImage* surface = m_pDC != nullptr ? m_pDC->GetSurface() : nullptr;
    if (surface == nullptr) {
        return WrongState;
    }
    Color c;
    pen->GetColor(&c);
    // One painter per call: the context writes the same image directly between calls.
    QPainter painter(surface);
    painter.setRenderHint(QPainter::Antialiasing, Smooth());
    painter.setPen(QPen(QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA()),
                        static_cast<qreal>(pen->GetWidth()), Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    // Integer coordinates are pixel centres here, pixel corners in Qt.
    painter.translate(0.5 - m_pDC->GetWindowOrg().x, 0.5 - m_pDC->GetWindowOrg().y);
    // With a window origin of (10, 0), a line starting at (12, 3) begins at (2.5, 3.5) for Qt, the
    // centre of surface pixel (2, 3).
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return Ok;
}

Status Graphics::DrawImage(Bitmap* image, INT x, INT y) {
    // Checked here as well as in the overload called below, because the picture's size is read
    // first.
    if (image == nullptr) {
        return InvalidParameter;
    }
    return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()),
                     static_cast<INT>(image->GetHeight()));
}

Status Graphics::DrawImage(Bitmap* image, INT x, INT y, INT width, INT height) {
    if (image == nullptr) {
        return InvalidParameter;
    }
    return DrawImage(image, Rect(x, y, width, height), 0, 0, static_cast<INT>(image->GetWidth()),
                     static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Bitmap* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit) {
    if (image == nullptr || srcUnit != UnitPixel) {
        return InvalidParameter;
    }
    QImage* surface = m_pDC != nullptr ? m_pDC->GetSurface() : nullptr;
    if (surface == nullptr) {
        return WrongState;
    }
    // An empty picture or rectangle is a success that draws nothing; a context without a surface
    // has already been reported above.
    if (image->m_image.isNull() || destRect.Width == 0 || destRect.Height == 0 || srcwidth <= 0 ||
        srcheight <= 0) {
        return Ok;
    }
    QPainter painter(surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // No half pixel is added here, unlike in DrawLine: a picture's edges lie on pixel corners, as
    // Qt counts them, so an unscaled picture covers whole pixels.
    painter.translate(-m_pDC->GetWindowOrg().x, -m_pDC->GetWindowOrg().y);
    painter.drawImage(QRectF(destRect.X, destRect.Y, destRect.Width, destRect.Height),
                      image->m_image, QRectF(srcx, srcy, srcwidth, srcheight));
    return Ok;
}

Status Graphics::DrawImage(Bitmap* image, const Point* destPoints, INT count) {
    // The count is checked before three points are read; a null image is left for the PointF
    // version to refuse.
    if (destPoints == nullptr || count != 3) {
        return InvalidParameter;
    }
    PointF points[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = PointF(static_cast<REAL>(destPoints[i].X), static_cast<REAL>(destPoints[i].Y));
    }
    return DrawImage(image, points, 3);
}

Status Graphics::DrawImage(Bitmap* image, const PointF* destPoints, INT count) {
    if (image == nullptr || destPoints == nullptr || count != 3) {
        return InvalidParameter;
    }
    QImage* surface = m_pDC != nullptr ? m_pDC->GetSurface() : nullptr;
    if (surface == nullptr) {
        return WrongState;
    }
    const QImage& picture = image->m_image;
    if (picture.isNull()) {
        return Ok;
    }
    // A picture that is not null has non-zero sides, so the divisions below are defined. A 100 x
    // 50 picture sent to (10, 10), (210, 10) and (10, 60) gives scales 2 and 1 and an offset of
    // (10, 10), so its point (50, 25) lands at (110, 35).
    const qreal w = picture.width(), h = picture.height();
    const PointF& p0 = destPoints[0];
    const PointF& p1 = destPoints[1];
    const PointF& p2 = destPoints[2];
    // The affine map of the picture's rectangle onto the parallelogram.
    const QTransform map((p1.X - p0.X) / w, (p1.Y - p0.Y) / w, (p2.X - p0.X) / h, (p2.Y - p0.Y) / h,
                         p0.X, p0.Y);
    QPainter painter(surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, Smooth());
    // In Qt the left factor of a product applies first, so the origin shift happens in destination
    // pixels. With the factors swapped, the shift itself would be scaled and turned.
    painter.setTransform(
        map * QTransform::fromTranslate(-m_pDC->GetWindowOrg().x, -m_pDC->GetWindowOrg().y));
    painter.drawImage(QPointF(0, 0), picture);
    return Ok;
}

}  // namespace Gdiplus
