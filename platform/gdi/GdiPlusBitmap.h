#pragma once

#include <QImage>

#include "platform/gdi/GdiPlus.h"

namespace Gdiplus {

// A picture with alpha: either over pixels the caller owns (32bppARGB, top row first), or loaded
// from a file. Not copyable.
class Bitmap {
public:
    // Over scan0 (not owned; it must outlive the bitmap). Only PixelFormat32bppARGB with a
    // positive stride of at least width x 4 bytes, a multiple of 4; otherwise the bitmap is
    // 0 x 0 and GetLastStatus says InvalidParameter.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    // Loads a picture file (PNG, or any format Qt reads) named by a UTF-8 path. A missing or
    // unreadable file gives a 0 x 0 bitmap with FileNotFound or UnknownImageFormat.
    explicit Bitmap(const char* utf8Path);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    Status GetLastStatus() const { return m_status; }
    UINT GetWidth() const { return static_cast<UINT>(m_image.width()); }
    UINT GetHeight() const { return static_cast<UINT>(m_image.height()); }

    // Read access to a rectangle of the pixels as 32bppARGB (ImageLockModeRead only): Scan0
    // points at a copy that lives until UnlockBits. One lock at a time.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData);
    Status UnlockBits(BitmapData* lockedData);

private:
    friend class Graphics;

    QImage m_image;  // Format_ARGB32, possibly over the caller's pixels
    QImage m_locked;
    bool m_bLocked = false;
    Status m_status = Ok;
};

}  // namespace Gdiplus
