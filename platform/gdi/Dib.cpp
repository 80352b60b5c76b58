/*
 * Turns a device-independent bitmap in memory into a 32-bit QImage. ReadDibFormat runs first: it
 * checks the header against the bytes available and gathers size, row order, channel masks and
 * palette in a DibFormat. DecodeDib then relies on that description without checking it again and
 * converts row by row. It is given no length for the pixel data, so the caller must supply at
 * least stride times height bytes.
 */
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <bit>

namespace gdi {
namespace {

// Builds the value from single bytes, so neither the alignment of p nor the byte order of the
// machine matters.
DWORD Le32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD Le16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// One channel of a masked pixel, scaled to 0..255.
int MaskedChannel(DWORD pixel, DWORD mask) {
    // An empty mask has no lowest set bit to shift by and would lead to a division by zero below.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const DWORD max = mask >> shift;
    const DWORD v = (pixel & mask) >> shift;
    // Scales with rounding: for mask 0x7C00 the maximum is 31, so 16 becomes (4080 + 15) / 31 =
    // 132. The product is 64 bits wide because a broad mask would overflow 32.
    return static_cast<int>((static_cast<unsigned long long>(v) * 255 + max / 2) / max);
}

}  // namespace

// n counts the header together with the masks and colour table after it. The result is written to
// out only on success.
bool ReadDibFormat(const BYTE* info, size_t n, DibFormat* out) {
    if (info == nullptr || n < 40) {
        return false;
    }
    const DWORD headerSize = Le32(info);
    const LONG width = static_cast<LONG>(Le32(info + 4));
    const LONG height = static_cast<LONG>(Le32(info + 8));
    const WORD planes = Le16(info + 12);
    const WORD bitCount = Le16(info + 14);
    const DWORD compression = Le32(info + 16);
    const DWORD clrUsed = Le32(info + 32);
    if (headerSize < 40 || headerSize > n || planes != 1) {
        return false;
    }
    if (width <= 0 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide ||
        height > kMaxBitmapSide) {
        return false;
    }
    // A negative height marks rows stored from the top down. Negating it can't overflow, as the
    // range check has already refused extreme values.
    const int absHeight = height < 0 ? -height : height;
    if (static_cast<long long>(width) * absHeight > kMaxBitmapPixels) {
        return false;
    }
    DibFormat f;
    f.width = width;
    f.height = absHeight;
    f.bottomUp = height > 0;
    f.bitCount = bitCount;
    size_t tableStart = headerSize;
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
            if (compression != BI_RGB) {
                return false;
            }
            break;
        case 16:
        case 32:
            if (compression == BI_RGB) {
                if (bitCount == 16) {
                    f.masks[0] = 0x7C00;
                    f.masks[1] = 0x03E0;
                    f.masks[2] = 0x001F;
                } else {
                    f.masks[0] = 0x00FF0000;
                    f.masks[1] = 0x0000FF00;
                    f.masks[2] = 0x000000FF;
                }
            } else if (compression == BI_BITFIELDS) {
                // A 40-byte header is followed by the masks; larger headers carry them inside.
                if (headerSize == 40) {
                    if (n < 52) {
                        return false;
                    }
                    tableStart = 52;
                } else if (headerSize < 52) {
                    return false;
                }
                for (int i = 0; i < 3; ++i) {
                    // Offset 40 suits both layouts: it is just past a 40-byte header and inside a
                    // larger one. The size checks above ensure that all three masks lie within n.
                    f.masks[i] = Le32(info + 40 + 4 * i);
                }
            } else {
                return false;
            }
            break;
        default:
            return false;
    }
    f.stride = DibStride(width, bitCount);
    if (bitCount <= 8) {
        const size_t maxEntries = size_t{1} << bitCount;
        size_t entries = clrUsed == 0 ? maxEntries : std::min<size_t>(clrUsed, maxEntries);
        // The palette has an entry for each possible index, black where the table gives none, so
        // DecodeDib needs no range check. A 4-bit image with clrUsed 5 gets 5 read colours and 11
        // black ones.
        f.palette.assign(maxEntries, qRgb(0, 0, 0));
        for (size_t i = 0; i < entries; ++i) {
            const size_t at = tableStart + 4 * i;
            // A table cut short is accepted; the remaining entries stay black.
            if (at + 4 > n) {
                break;
            }
            f.palette[i] = qRgb(info[at + 2], info[at + 1], info[at]);
        }
    }
    *out = std::move(f);
    return true;
}

QImage DecodeDib(const DibFormat& f, const BYTE* bits) {
    QImage image(f.width, f.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    for (int y = 0; y < f.height; ++y) {
        // In a bottom-up image of height 3, the top line y = 0 comes from stored row 2.
        const int fileRow = f.bottomUp ? f.height - 1 - y : y;
        const BYTE* row = bits + static_cast<size_t>(fileRow) * f.stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < f.width; ++x) {
            QRgb c = 0;
            switch (f.bitCount) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted
                    // right by 5. With 4 bits per pixel, likewise, even columns use the upper half
                    // of the byte.
                    c = f.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    c = f.palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
                    break;
                case 8:
                    c = f.palette[row[x]];
                    break;
                case 16: {
                    const DWORD p = Le16(row + 2 * x);
                    c = qRgb(MaskedChannel(p, f.masks[0]), MaskedChannel(p, f.masks[1]),
                             MaskedChannel(p, f.masks[2]));
                    break;
                }
                case 24:
                    // Stored pixels run blue, green, red, as do the palette entries.
                    c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                    break;
                case 32: {
                    const DWORD p = Le32(row + 4 * x);
                    c = qRgb(MaskedChannel(p, f.masks[0]), MaskedChannel(p, f.masks[1]),
                             MaskedChannel(p, f.masks[2]));
                    break;
                }
            }
            line[x] = c | 0xFF000000u;
        }
    }
    return image;
}

}  // namespace gdi
