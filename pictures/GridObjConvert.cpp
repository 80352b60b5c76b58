// The grid's conversion: 16-bit and 18-bit data packed by truncation, without dithering.

#include <cstring>

#include "app/ZarnApp.h"
#include "pictures/GridObj.h"
#include "pictures/ImageAppender.h"
#include "pictures/StretchedRows.h"

using pixfmt::Mode;

namespace {

// Both modes are packed as 16-bit 5-6-5 words here, so an 18-bit picture also takes two colour
// bytes per pixel.
bool IsWordMode(Mode mode) {
    return mode == Mode::Rgb565 || mode == Mode::Bgr18;
}

}  // namespace

// Returns the number of bytes appended, 0 for an empty area, or -1 without a picture or output
// array or when the size is not allowed. A width and height of -1 together ask for the item's own
// size.
int CGridObj::ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* /*pDC*/) {
    if (!m_pPicture || pOut == nullptr)
        return -1;
    m_pAlphaBuf = nullptr;
    if (w == -1 && h == -1) {
        w = GetItemWidth();
        h = GetItemHeight();
    }
    if (w <= 0 || h <= 0)
        return 0;
    if (!ConversionSizeAllowed(w, h))
        return -1;
    const Mode mode = CurrentMode(nColors);
    return m_pPicture->IsPng() ? ConvertPng(pOut, mode, w, h) : ConvertBmp(pOut, mode, w, h);
}

// The picture is not stretched: pixels beyond w x h are cut off, and an area larger than the
// picture is filled with zero colour and zero alpha.
int CGridObj::ConvertPng(CByteArray* pOut, Mode mode, int w, int h) {
    CImageAppender out(pOut);
    // Palette modes have no format for grid PNG pictures: nothing, as the size says.
    if (!IsWordMode(mode) && mode != Mode::Bgr24)
        return 0;
    const CDibPicture& pic = *m_pPicture;
    static const BYTE kTransparent[4] = {0, 0, 0, 0};
    const size_t n = static_cast<size_t>(w) * h;
    if (mode == Mode::Bgr24) {
        // Blue, green, red and alpha, as the page count reserves.
        BYTE* p = out.Take(static_cast<int>(4 * n));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, p += 4) {
                // The bounds are tested before Row(y) is called, so no row outside the picture is
                // asked for.
                const BYTE* s =
                    y < pic.Height() && x < pic.Width() ? pic.Row(y) + 4 * x : kTransparent;
                std::memcpy(p, s, 4);
            }
        return out.Appended();
    }
    // Alpha is collected aside because it follows all the colour words as one block. The second
    // Take may move the array, so it comes only after the last write through p.
    std::vector<BYTE> alphas(n);
    BYTE* p = out.Take(static_cast<int>(2 * n));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 2) {
            const BYTE* s = y < pic.Height() && x < pic.Width() ? pic.Row(y) + 4 * x : kTransparent;
            alphas[static_cast<size_t>(y) * w + x] = s[3];
            // Red 200, green 100, blue 50 give 25, 25 and 6, packed as 0xCB26 and written as 26
            // CB; the low byte comes first here whatever the colour depth setting.
            const WORD word = static_cast<WORD>((s[2] >> 3) << 11 | (s[1] >> 2) << 5 | s[0] >> 3);
            p[0] = LOBYTE(word);
            p[1] = HIBYTE(word);
        }
    std::memcpy(out.Take(static_cast<int>(n)), alphas.data(), n);
    return out.Appended();
}

int CGridObj::ConvertBmp(CByteArray* pOut, Mode mode, int w, int h) {
    CImageAppender out(pOut);
    if (mode == Mode::None)
        return 0;
    // Unlike a PNG, this picture is read through rows stretched to the item's size.
    CStretchedRows rows(*m_pPicture, w, h, GetItemWidth(), GetItemHeight());
    // The byte order of BMP words follows the application's colour depth setting.
    const bool lowByteFirst = theApp.m_iColorDepth == 1;
    for (int y = 0; y < h; ++y) {
        const COLORREF* row = rows.Row(y);
        if (!IsWordMode(mode)) {
            AppendQuantisedRow(out, mode, row, w);
            continue;
        }
        BYTE* p = out.Take(2 * w);
        for (int x = 0; x < w; ++x, p += 2) {
            const WORD word = ColorTo565Fast(row[x]);
            p[0] = lowByteFirst ? LOBYTE(word) : HIBYTE(word);
            p[1] = lowByteFirst ? HIBYTE(word) : LOBYTE(word);
        }
    }
    return out.Appended();
}

// Must agree with what the conversions append: a 10 x 4 PNG takes 160 bytes in 24-bit mode, 120 in
// the word modes (80 of colour, 40 of alpha) and none in the others, while a BMP in a word mode
// takes 80.
int CGridObj::GetDataSize(int nColors, int w, int h) {
    if (!m_pPicture)
        return 0;
    if (w == -1 && h == -1) {
        w = GetItemWidth();
        h = GetItemHeight();
    }
    if (w <= 0 || h <= 0 || !ConversionSizeAllowed(w, h))
        return 0;
    const Mode mode = CurrentMode(nColors);
    const long long n = static_cast<long long>(w) * h;
    if (m_pPicture->IsPng()) {
        if (mode == Mode::Bgr24)
            return static_cast<int>(4 * n);
        return IsWordMode(mode) ? static_cast<int>(3 * n) : 0;
    }
    if (IsWordMode(mode))
        return static_cast<int>(2 * n);
    return static_cast<int>(pixfmt::DataSize(mode, w, h, false));
}
