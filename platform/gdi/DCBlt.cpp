// Bit-block transfers of CDC.

#include <algorithm>
#include <cstdint>

#include "platform/gdi/DC.h"

using gdi::detail::ToPixel;

namespace {

bool UsesSource(DWORD rop) {
    const unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// One axis of a stretch: destination pixels first..first+count-1 take source pixels from
// srcFirst..srcFirst+srcCount-1, mirrored when the two extents have opposite signs.
struct Axis {
    long long first = 0;
    long long count = 0;
    long long srcFirst = 0;
    long long srcCount = 0;
    bool mirror = false;

    Axis(long long pos, long long extent, long long srcPos, long long srcExtent) {
        mirror = (extent < 0) != (srcExtent < 0);
        first = extent < 0 ? pos + extent : pos;
        count = extent < 0 ? -extent : extent;
        srcFirst = srcExtent < 0 ? srcPos + srcExtent : srcPos;
        srcCount = srcExtent < 0 ? -srcExtent : srcExtent;
    }
    // The nearest source pixel for destination offset i (the source pixel under its centre).
    long long Nearest(long long i) const {
        // 128-bit products: offsets and extents can each reach 2^31.
        const long long j =
            static_cast<long long>((static_cast<__int128>(2 * i + 1) * srcCount) / (2 * count));
        return srcFirst + (mirror ? srcCount - 1 - j : j);
    }
    // The source pixels [from, to) that fall on destination offset i.
    void Range(long long i, long long* from, long long* to) const {
        long long j0 = static_cast<long long>(static_cast<__int128>(i) * srcCount / count);
        long long j1 = std::max(
            j0 + 1,
            static_cast<long long>((static_cast<__int128>(i + 1) * srcCount + count - 1) / count));
        if (mirror) {
            const long long m0 = srcCount - j1, m1 = srcCount - j0;
            j0 = m0;
            j1 = m1;
        }
        *from = srcFirst + j0;
        *to = srcFirst + j1;
    }
};

}  // namespace

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    if (nWidth <= 0 || nHeight <= 0) {
        return Surface() != nullptr;
    }
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

// Source pixel (xSrc + k, ySrc + i) onto destination pixel (x + k, y + i) for the offsets the
// caller clipped to the destination; offsets whose source pixel lies outside the source keep
// their destination pixel, as in the stretching loop.
void CDC::CopyUnscaled(QImage& dest, const QImage& source, long long x, long long y, long long xSrc,
                       long long ySrc, long long i0, long long i1, long long k0, long long k1,
                       DWORD dwRop) const {
    const long long kFirst = std::max(k0, -xSrc);
    const long long kEnd = std::min(k1, static_cast<long long>(source.width()) - xSrc);
    const QRgb bk = ToPixel(m_crBk);
    const bool copy = ((dwRop >> 16) & 0xFF) == 0xCC;
    for (long long i = i0; i < i1; ++i) {
        const long long sy = ySrc + i;
        if (sy < 0 || sy >= source.height())
            continue;
        const int dy = static_cast<int>(y + i);
        auto* line = reinterpret_cast<QRgb*>(dest.scanLine(dy));
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy)));
        if (copy) {
            for (long long k = kFirst; k < kEnd; ++k)
                line[x + k] = src[xSrc + k] | 0xFF000000u;
            continue;
        }
        for (long long k = kFirst; k < kEnd; ++k) {
            const int dx = static_cast<int>(x + k);
            QRgb pattern = m_brush.color;
            if (m_brush.style == BS_HATCHED &&
                !gdi::detail::HatchBit(m_brush.hatch, dx + m_ptOrg.x, dy + m_ptOrg.y))
                pattern = bk;
            line[dx] = gdi::detail::Rop3(dwRop, pattern, src[xSrc + k], line[dx]);
        }
    }
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    QImage* dest = Surface();
    if (dest == nullptr) {
        return FALSE;
    }
    const bool needSource = UsesSource(dwRop);
    if (!needSource) {
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    }
    const QImage* srcSurface = pSrcDC != nullptr ? pSrcDC->Surface() : nullptr;
    if (srcSurface == nullptr) {
        return FALSE;
    }
    if (nWidth == 0 || nHeight == 0 || nSrcWidth == 0 || nSrcHeight == 0) {
        return TRUE;
    }
    // A copy that shares the pixels: writing the destination then detaches it, so a blit
    // within one surface reads the pixels as they were before.
    const QImage source = *srcSurface;
    // The axes run over surface pixels; both origins are taken off first, which moves the
    // rectangles without changing which source pixel falls on which destination pixel.
    const CPoint srcOrg = pSrcDC->m_ptOrg;
    const Axis ax(static_cast<long long>(x) - m_ptOrg.x, nWidth,
                  static_cast<long long>(xSrc) - srcOrg.x, nSrcWidth);
    const Axis ay(static_cast<long long>(y) - m_ptOrg.y, nHeight,
                  static_cast<long long>(ySrc) - srcOrg.y, nSrcHeight);
    const int sw = source.width(), sh = source.height();
    const bool halftone = m_nStretchMode == HALFTONE;
    const QRgb bk = ToPixel(m_crBk);
    const long long i0 = std::max<long long>(0, -ay.first);
    const long long i1 = std::min<long long>(ay.count, dest->height() - ay.first);
    const long long k0 = std::max<long long>(0, -ax.first);
    const long long k1 = std::min<long long>(ax.count, dest->width() - ax.first);
    if (ax.count == ax.srcCount && ay.count == ay.srcCount && !ax.mirror && !ay.mirror) {
        CopyUnscaled(*dest, source, ax.first, ay.first, ax.srcFirst, ay.srcFirst, i0, i1, k0, k1,
                     dwRop);
        return TRUE;
    }
    for (long long i = i0; i < i1; ++i) {
        const int dy = static_cast<int>(ay.first + i);
        auto* line = reinterpret_cast<QRgb*>(dest->scanLine(dy));
        long long sy0 = 0, sy1 = 0;
        if (halftone) {
            ay.Range(i, &sy0, &sy1);
        } else {
            sy0 = ay.Nearest(i);
            sy1 = sy0 + 1;
        }
        sy0 = std::max<long long>(sy0, 0);
        sy1 = std::min<long long>(sy1, sh);
        if (sy0 >= sy1) {
            continue;
        }
        for (long long k = k0; k < k1; ++k) {
            const int dx = static_cast<int>(ax.first + k);
            long long sx0 = 0, sx1 = 0;
            if (halftone) {
                ax.Range(k, &sx0, &sx1);
            } else {
                sx0 = ax.Nearest(k);
                sx1 = sx0 + 1;
            }
            sx0 = std::max<long long>(sx0, 0);
            sx1 = std::min<long long>(sx1, sw);
            if (sx0 >= sx1) {
                continue;
            }
            QRgb s;
            if (sx1 - sx0 == 1 && sy1 - sy0 == 1) {
                s = reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy0)))[sx0];
            } else {
                unsigned long long r = 0, g = 0, b = 0, n = 0;
                for (long long sy = sy0; sy < sy1; ++sy) {
                    const auto* src =
                        reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy)));
                    for (long long sx = sx0; sx < sx1; ++sx) {
                        r += qRed(src[sx]);
                        g += qGreen(src[sx]);
                        b += qBlue(src[sx]);
                        ++n;
                    }
                }
                s = qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                         static_cast<int>((b + n / 2) / n));
            }
            QRgb pattern = m_brush.color;
            if (m_brush.style == BS_HATCHED &&
                !gdi::detail::HatchBit(m_brush.hatch, dx + m_ptOrg.x, dy + m_ptOrg.y)) {
                pattern = bk;
            }
            line[dx] = gdi::detail::Rop3(dwRop, pattern, s, line[dx]);
        }
    }
    return TRUE;
}
