/*
 * Wraps a QImage around the caller's pixels or a loaded file and lends out rectangles of it for
 * reading. A failed constructor leaves m_image null and its reason in m_status. LockBits copies
 * the rectangle into m_locked, and m_bLocked refuses a second lock until UnlockBits has dropped
 * that copy.
 */
#include "platform/gdi/GdiPlusBitmap.h"

#include <QFileInfo>
#include <QString>

namespace Gdiplus {

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
    // A picture 10 pixels wide needs a stride of 40 or more; 42 is refused because QImage wants
    // its rows aligned to 4 bytes.
    if (format != PixelFormat32bppARGB || scan0 == nullptr || width <= 0 || height <= 0 ||
        stride < width * 4 || stride % 4 != 0) {
        m_status = InvalidParameter;
        return;
    }
    m_image = QImage(scan0, width, height, stride, QImage::Format_ARGB32);
    if (m_image.isNull()) {
        m_status = OutOfMemory;
    }
}

Bitmap::Bitmap(const char* utf8Path) {
    const QString path = QString::fromUtf8(utf8Path != nullptr ? utf8Path : "");
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_status = FileNotFound;
        return;
    }
    QImage loaded(path);
    if (loaded.isNull()) {
        m_status = UnknownImageFormat;
        return;
    }
    // Files decode to various layouts; converting once here lets LockBits hand out rows as
    // 32bppARGB without converting.
    m_image = loaded.convertToFormat(QImage::Format_ARGB32);
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData) {
    if (lockedData == nullptr || format != PixelFormat32bppARGB || flags != ImageLockModeRead ||
        m_image.isNull()) {
        return InvalidParameter;
    }
    if (m_bLocked) {
        return WrongState;
    }
    const Rect whole(0, 0, m_image.width(), m_image.height());
    const Rect r = rect != nullptr ? *rect : whole;
    // Subtracting the size, already known to be positive, avoids the overflow that X + Width could
    // cause. In a picture 100 wide, a rectangle 30 wide may start at 70 but not at 71.
    if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || r.X > m_image.width() - r.Width ||
        r.Y > m_image.height() - r.Height) {
        return InvalidParameter;
    }
    m_locked = m_image.copy(r.X, r.Y, r.Width, r.Height);
    if (m_locked.isNull()) {
        return OutOfMemory;
    }
    lockedData->Width = static_cast<UINT>(r.Width);
    lockedData->Height = static_cast<UINT>(r.Height);
    lockedData->Stride = static_cast<INT>(m_locked.bytesPerLine());
    lockedData->PixelFormat = PixelFormat32bppARGB;
    lockedData->Scan0 = m_locked.bits();
    m_bLocked = true;
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedData) {
    if (!m_bLocked) {
        return WrongState;
    }
    m_locked = QImage();
    m_bLocked = false;
    if (lockedData != nullptr) {
        lockedData->Scan0 = nullptr;
    }
    return Ok;
}

}  // namespace Gdiplus
