#pragma once
// Records of device-independent bitmaps as BMP files and picture records hold them, and the
// reading of their pixels. All multi-byte values are little-endian on file; read and write these
// records field by field (BITMAPFILEHEADER is 14 bytes on file, 16 in memory).

#include <QImage>
#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

struct BITMAPFILEHEADER {
    WORD bfType = 0;  // 0x4D42, "BM"
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};

struct BITMAPINFOHEADER {  // 40 bytes on file
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // negative: rows top to bottom
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

namespace gdi {

// Largest picture a bitmap may have: each side up to 32767 pixels, at most 2^26 pixels.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 1LL << 26;

// Whether a picture of w x h pixels lies within those limits.
constexpr bool BitmapSizeAllowed(long long w, long long h) {
    return w >= 1 && h >= 1 && w <= kMaxBitmapSide && h <= kMaxBitmapSide &&
           w * h <= kMaxBitmapPixels;
}

// Bytes per pixel row of a DIB: rows are padded to a multiple of 4 bytes.
constexpr int DibStride(int width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// What the information block of a DIB says about its pixels.
struct DibFormat {
    int width = 0;
    int height = 0;  // always positive
    bool bottomUp = true;
    int bitCount = 0;
    int stride = 0;
    DWORD masks[3] = {0, 0, 0};  // red, green, blue, for 16 and 32 bits per pixel
    std::vector<QRgb> palette;   // for 1, 4 and 8 bits per pixel
    size_t ImageBytes() const { return static_cast<size_t>(stride) * height; }
};

// Reads the information header that starts `info` (n bytes: the header, the three colour masks
// of BI_BITFIELDS after a 40-byte header, then the colour table). Accepts 1, 4, 8, 16, 24 and
// 32 bits per pixel, BI_RGB or (16 and 32 bits) BI_BITFIELDS, one plane, sides and pixel count
// within the limits above. Colour table entries missing from the block read as black.
bool ReadDibFormat(const BYTE* info, size_t n, DibFormat* out);

// The pixels as a Format_RGB32 image. `bits` holds format.ImageBytes() bytes.
QImage DecodeDib(const DibFormat& format, const BYTE* bits);

}  // namespace gdi
