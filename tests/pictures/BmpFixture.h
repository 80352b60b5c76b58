#pragma once
// Small BMP files made by the tests: any depth, colour table, masks, row order and header size.

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gdi/Dib.h"

struct BmpFixture {
    int width = 4;
    int height = 3;
    int bitCount = 24;
    bool topDown = false;
    DWORD compression = BI_RGB;
    std::vector<DWORD> masks;      // written after a 40-byte header when given
    std::vector<RGBQUAD> colours;  // the colour table as written
    DWORD clrUsed = 0;
    int headerSize = 40;  // larger headers are zero-filled beyond the 40 bytes
    // Rows from the top, each the row's bytes without padding.
    std::vector<std::vector<BYTE>> rows;
    int trailingBytes = 0;  // bytes after the pixels, counted in bfSize

    int Stride() const { return ((width * bitCount + 31) / 32) * 4; }
    std::vector<BYTE> Bytes() const;
};

// A 24-bit fixture whose pixel (x, y) has the colour value f(x, y) (red in the low byte).
template <typename F>
BmpFixture Bmp24(int w, int h, F f) {
    BmpFixture b;
    b.width = w;
    b.height = h;
    b.bitCount = 24;
    for (int y = 0; y < h; ++y) {
        std::vector<BYTE> row;
        for (int x = 0; x < w; ++x) {
            const DWORD c = f(x, y);
            row.push_back(static_cast<BYTE>(c >> 16));
            row.push_back(static_cast<BYTE>(c >> 8));
            row.push_back(static_cast<BYTE>(c));
        }
        b.rows.push_back(row);
    }
    return b;
}

// An RLE BMP (BI_RLE8 at 8 bits a pixel, BI_RLE4 at 4) of width x height pixels, rows from the
// bottom, with a grey colour table (entry i of n is grey i * 255 / (n - 1)) and the runs given;
// its header gives no image size.
std::vector<BYTE> RleBmp(int width, int height, int bitCount, const std::vector<BYTE>& runs);

// Writes bytes to a file; returns false on failure.
bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);
// Writes a w x h JPEG picture of one colour (0xAARRGGBB) to a file; returns false on failure.
bool WriteJpegFile(const std::string& path, int w, int h, unsigned int argb);
