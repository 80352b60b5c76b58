// DIB sections: reading information headers and pixels of every depth a picture file holds.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "tests/gdi/Canvas.h"

namespace {

// Stores the value low byte first, as the header expects: 0x00FF0000 becomes 00 00 FF 00. The
// vector must already reach at + 4 bytes.
void Put32(std::vector<BYTE>& v, size_t at, DWORD x) {
    for (int i = 0; i < 4; ++i) {
        v[at + i] = static_cast<BYTE>(x >> (8 * i));
    }
}
void Put16(std::vector<BYTE>& v, size_t at, WORD x) {
    v[at] = static_cast<BYTE>(x);
    v[at + 1] = static_cast<BYTE>(x >> 8);
}

// An information block: 40-byte header, then `extra` (masks or colour table).
std::vector<BYTE> Info(LONG w, LONG h, WORD bits, DWORD compression,
                       const std::vector<DWORD>& extra = {}, DWORD clrUsed = 0) {
    // Fields not written below stay zero. The size follows the entries really given, not clrUsed,
    // so a test can announce more colours than the block holds.
    std::vector<BYTE> v(40 + 4 * extra.size(), 0);
    Put32(v, 0, 40);
    Put32(v, 4, static_cast<DWORD>(w));
    // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE and
    // reads back as negative.
    Put32(v, 8, static_cast<DWORD>(h));
    Put16(v, 12, 1);
    Put16(v, 14, bits);
    Put32(v, 16, compression);
    Put32(v, 32, clrUsed);
    for (size_t i = 0; i < extra.size(); ++i) {
        Put32(v, 40 + 4 * i, extra[i]);
    }
    return v;
}

// Pixels of a DIB section after a memory context selects it.
std::vector<COLORREF> Pixels(CBitmap& bitmap) {
    // A new context selects the bitmap on each call, so bits written since the last call show up.
    // Colours are returned row by row from the top, whatever the row order in memory.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(&bitmap);
    std::vector<COLORREF> out;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            out.push_back(mem.GetPixel(x, y));
        }
    }
    return out;
}

}  // namespace

TEST(Dib, TwentyFourBitBottomUpRowsArePaddedAndReversed) {
    auto info = Info(2, 2, 24, BI_RGB);
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits));
    ASSERT_NE(bits, nullptr);
    BITMAP bm;
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidthBytes, 8);  // 6 bytes of pixels, padded to 8
    EXPECT_EQ(bm.bmBitsPixel, 24);
    const BYTE rows[16] = {
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0,  // bottom row: red, green
        0xFF, 0x00, 0x00, 0x10, 0x20, 0x30, 0, 0,  // top row: blue, (0x30, 0x20, 0x10)
    };
    std::memcpy(bits, rows, sizeof rows);
    // The expected list starts at the top, so the second group of bytes comes first. Each pixel is
    // stored blue, green, red: 10 20 30 reads as RGB(0x30, 0x20, 0x10).
    EXPECT_EQ(Pixels(bitmap),
              (std::vector<COLORREF>{kBlue, RGB(0x30, 0x20, 0x10), kRed, RGB(0, 255, 0)}));
}

TEST(Dib, NegativeHeightMeansTopDown) {
    auto info = Info(1, -2, 32, BI_RGB);
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits));
    // With a negative height the first four bytes are the top row. They hold blue 0, green 0, red
    // 0xFF and an unused byte, hence red above blue.
    const BYTE rows[8] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00};
    std::memcpy(bits, rows, sizeof rows);
    EXPECT_EQ(Pixels(bitmap), (std::vector<COLORREF>{kRed, kBlue}));
}

TEST(Dib, PaletteDepthsLookUpTheColourTable) {
    // Table entries hold red in bits 16 to 23, the reverse of a COLORREF: 0x00FF0000 is red here
    // and 0x000000FF is blue.
    const std::vector<DWORD> table = {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    struct Case {
        WORD bits;
        std::vector<BYTE> row;  // one row of 4 pixels: indices 3, 2, 1, 0
    };
    // At 4 bits the high half of a byte is the left pixel, so 0x32 gives indices 3 and 2. Both
    // rows are 4 bytes long, already a whole padded row.
    for (const Case& c : {Case{8, {3, 2, 1, 0}}, Case{4, {0x32, 0x10, 0, 0}}}) {
        auto info = Info(4, 1, c.bits, BI_RGB, table, 4);
        CBitmap bitmap;
        void* bits = nullptr;
        ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits)) << c.bits;
        std::memcpy(bits, c.row.data(), c.row.size());
        EXPECT_EQ(Pixels(bitmap), (std::vector<COLORREF>{kBlue, RGB(0, 255, 0), kRed, kBlack}))
            << c.bits;
    }
    // A colour count of 0 stands for the full table of the depth, two entries at 1 bit.
    auto mono = Info(10, 1, 1, BI_RGB, {0x00000000, 0x00FFFFFF});
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(mono.data(), mono.size(), &bits));
    // The highest bit is the leftmost pixel: 0xA0 sets pixels 0 and 2, and 0x40 in the second byte
    // sets pixel 8 + 1.
    static_cast<BYTE*>(bits)[0] = 0xA0;  // 1010 0000
    static_cast<BYTE*>(bits)[1] = 0x40;  // pixel 9
    const auto px = Pixels(bitmap);
    EXPECT_EQ(px[0], kWhite);
    EXPECT_EQ(px[1], kBlack);
    EXPECT_EQ(px[2], kWhite);
    EXPECT_EQ(px[8], kBlack);
    EXPECT_EQ(px[9], kWhite);
}

TEST(Dib, MissingColourTableEntriesReadAsBlack) {
    auto info = Info(2, 1, 8, BI_RGB, {0x00FFFFFF}, 200);  // announces 200, holds 1
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits));
    static_cast<BYTE*>(bits)[0] = 0;
    // Index 150 lies below the announced 200 but past the single entry in the block, so it must
    // give black rather than read beyond the buffer.
    static_cast<BYTE*>(bits)[1] = 150;
    EXPECT_EQ(Pixels(bitmap), (std::vector<COLORREF>{kWhite, kBlack}));
}

TEST(Dib, SixteenBitsAre555UnlessMasksSayOtherwise) {
    auto rgb555 = Info(1, 1, 16, BI_RGB);
    CBitmap a;
    void* bits = nullptr;
    ASSERT_TRUE(a.CreateDIBSection(rgb555.data(), rgb555.size(), &bits));
    static_cast<BYTE*>(bits)[0] = 0x00;
    // The bytes form 0x7C00, the top five of 15 bits; the full value 31 must widen to 255.
    static_cast<BYTE*>(bits)[1] = 0x7C;  // red 31
    EXPECT_EQ(Pixels(a)[0], kRed);

    // The masks give green six bits, so 0x07E0 is pure green. Read as 555 the same word would be
    // red 1 and green 31, which tells the two layouts apart.
    auto rgb565 = Info(1, 1, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
    CBitmap b;
    ASSERT_TRUE(b.CreateDIBSection(rgb565.data(), rgb565.size(), &bits));
    static_cast<BYTE*>(bits)[0] = 0xE0;
    static_cast<BYTE*>(bits)[1] = 0x07;  // green 63
    EXPECT_EQ(Pixels(b)[0], RGB(0, 255, 0));
}

TEST(Dib, SelectingAgainShowsBitsWrittenMeanwhile) {
    auto info = Info(1, 1, 24, BI_RGB);
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits));
    EXPECT_EQ(Pixels(bitmap)[0], kBlack);  // zeroed memory
    // Byte 2 of a 24-bit pixel is its red channel. The bitmap is not created again; selecting it
    // once more has to pick up the change.
    static_cast<BYTE*>(bits)[2] = 0xFF;
    EXPECT_EQ(Pixels(bitmap)[0], kRed);
    EXPECT_EQ(bitmap.ToImage().pixel(0, 0), 0xFFFF0000u);
}

TEST(Dib, RefusesWhatADibSectionCannotHold) {
    struct Case {
        const char* what;
        std::vector<BYTE> info;
    };
    auto twoPlanes = Info(4, 4, 24, BI_RGB);
    // Offset 12 is the low byte of the plane count, which Info sets to 1.
    twoPlanes[12] = 2;
    auto shortHeader = Info(4, 4, 24, BI_RGB);
    // One byte less than the 40 that the header itself states.
    shortHeader.resize(39);
    const Case cases[] = {
        {"run-length 8", Info(4, 4, 8, BI_RLE8)},
        {"run-length 4", Info(4, 4, 4, BI_RLE4)},
        {"bit fields at 24 bits", Info(4, 4, 24, BI_BITFIELDS, {1, 2, 3})},
        {"bit fields without masks", Info(4, 4, 16, BI_BITFIELDS)},
        {"no bit count", Info(4, 4, 0, BI_RGB)},
        {"2 bits", Info(4, 4, 2, BI_RGB)},
        {"zero width", Info(0, 4, 24, BI_RGB)},
        {"negative width", Info(-4, 4, 24, BI_RGB)},
        {"zero height", Info(4, 0, 24, BI_RGB)},
        {"too wide", Info(40000, 1, 24, BI_RGB)},
        {"too many pixels", Info(30000, -30000, 24, BI_RGB)},
        {"two planes", twoPlanes},
        {"short header", shortHeader},
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        // Starts as a non-null value so that the check below proves a refused call resets the
        // pointer.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_FALSE(bitmap.CreateDIBSection(c.info.data(), c.info.size(), &bits)) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
        EXPECT_EQ(bitmap.GetSafeHandle(), nullptr) << c.what;
    }
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateDIBSection(nullptr, 40, nullptr));
}

TEST(Dib, StretchesFromAMemoryContextLikeAnyBitmap) {
    auto info = Info(2, 1, 24, BI_RGB);
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateDIBSection(info.data(), info.size(), &bits));
    const BYTE row[8] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0};  // red, blue
    std::memcpy(bits, row, sizeof row);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&bitmap);
    Canvas cv(8, 2);
    cv.dc.SetStretchBltMode(COLORONCOLOR);
    cv.dc.StretchBlt(0, 0, 8, 2, &mem, 0, 0, 2, 1, SRCCOPY);
    mem.SelectObject(old);
    // Two source pixels over eight columns give four columns each, and the single row is repeated.
    // Blue therefore covers 4 * 2 = 8 pixels.
    EXPECT_EQ(cv.Art(kRed), (std::vector<std::string>{"####....", "####...."}));
    EXPECT_EQ(cv.Count(kBlue), 8);
}
