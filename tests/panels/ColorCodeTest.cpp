// The colour code: the three palettes, the code text and byte, turning a point into a code,
// and colours typed as red, green and blue.

#include <gtest/gtest.h>

#include <QImage>

#include "panels/ColorCode.h"
#include "platform/core/Colour.h"
#include "platform/gdi/DC.h"

namespace {

// One expected palette entry: the palette size, the row and column that make up the code, and the
// colour they must give.
struct PaletteCase {
    int nCount;
    BYTE cRow;
    BYTE cCol;
    COLORREF clr;
};

}  // namespace

// In the 64-colour palette each bit of row and column adds a fixed share: row 1, column 1 is 182 +
// 73 = 255 red. In the 256-colour palette the row is the high hex digit and the column the low
// one: 0x25 is 001 001 01, so red and green are 1 of 7 (36) and blue is 1 of 3 (85).
TEST(ColorCode, PaletteEntriesFollowTheirCode) {
    const PaletteCase cases[] = {
        // 8 colours: the column's bits are red, green, blue.
        {8, 0, 0, RGB(0, 0, 0)},
        {8, 0, 1, RGB(0, 0, 255)},
        {8, 0, 2, RGB(0, 255, 0)},
        {8, 0, 3, RGB(0, 255, 255)},
        {8, 0, 4, RGB(255, 0, 0)},
        {8, 0, 5, RGB(255, 0, 255)},
        {8, 0, 6, RGB(255, 255, 0)},
        {8, 0, 7, RGB(255, 255, 255)},
        // 64 colours: the column gives the low level, the row the high one.
        {64, 0, 1, RGB(73, 0, 0)},
        {64, 1, 0, RGB(182, 0, 0)},
        {64, 1, 1, RGB(255, 0, 0)},
        {64, 2, 2, RGB(0, 255, 0)},
        {64, 4, 0, RGB(0, 0, 170)},
        {64, 0, 4, RGB(0, 0, 85)},
        {64, 7, 7, RGB(255, 255, 255)},
        // 256 colours: RRRGGGBB.
        {256, 0x0, 0x0, RGB(0, 0, 0)},
        {256, 0xF, 0xF, RGB(255, 255, 255)},
        {256, 0xE, 0x0, RGB(255, 0, 0)},
        {256, 0x1, 0xC, RGB(0, 255, 0)},
        {256, 0x0, 0x3, RGB(0, 0, 255)},
        {256, 0x2, 0x5, RGB(36, 36, 85)},
        {256, 0xE, 0x5, RGB(255, 36, 85)},
        // Outside the palette: nothing.
        {8, 1, 0, 0},
        {64, 0, 8, 0},
        {16, 0, 0, 0},
    };
    // The int casts in the message matter: a BYTE would be streamed as a character, not as a
    // number.
    for (const PaletteCase& c : cases)
        EXPECT_EQ(colorcode::PaletteColor(c.nCount, c.cRow, c.cCol), c.clr)
            << c.nCount << " row " << int{c.cRow} << " col " << int{c.cCol};
}

// The Bar variant answers 0xE5 with a colour of its own, (255, 37, 82), where the plain palette
// gives (255, 36, 85). Its neighbour 0xE6 must stay the same in both.
TEST(ColorCode, ThePaletteBarShowsE5Apart) {
    EXPECT_EQ(colorcode::PaletteColor(256, 0xE, 0x5, colorcode::Variant::Bar), RGB(255, 37, 82));
    EXPECT_EQ(colorcode::PaletteColor(256, 0xE, 0x6, colorcode::Variant::Bar),
              colorcode::PaletteColor(256, 0xE, 0x6));
}

TEST(ColorCode, TextAndByte) {
    EXPECT_EQ(colorcode::Format(2, 11), CString("0X2B"));
    EXPECT_EQ(colorcode::Format(15, 15), CString("0XFF"));
    EXPECT_EQ(colorcode::Format(0, 0), CString("0X00"));
    // Row and column are each written in hex without a fixed width, so 127 takes two digits and
    // the text grows to four. The picker gives this code to typed colours.
    EXPECT_EQ(colorcode::Format(127, 127), CString("0X7F7F"));
    // The row is the high half of the byte: 3 * 16 + 10 = 0x3A.
    EXPECT_EQ(colorcode::ToByte(3, 10), 0x3A);
    EXPECT_EQ(colorcode::PaletteCount(65536), 256);
    EXPECT_EQ(colorcode::PaletteCount(64), 64);
}

// Cells start at (15, 15) and are 16 pixels wide, or 8 with 256 colours. For 8 colours x = 142
// gives (142 - 15) / 16 = 7, the last column, while y = 31 is already row 1, which that palette
// lacks. For 256 colours the point (128, 62) gives column 113 / 8 = 14 and row 47 / 8 = 5.
TEST(ColorCode, PointsBecomeCodesByTheirCell) {
    struct Case {
        int nCount;
        CPoint pt;
        bool bHit;
        BYTE cRow;
        BYTE cCol;
    };
    const Case cases[] = {
        {8, {15, 15}, true, 0, 0},
        {8, {142, 30}, true, 0, 7},
        {8, {142, 31}, false, 0, 0},
        {8, {14, 20}, false, 0, 0},
        {64, {31, 31}, true, 1, 1},
        {64, {142, 142}, true, 7, 7},
        {64, {143, 100}, false, 0, 0},
        {256, {15 + 8 * 14 + 1, 15 + 8 * 5 + 7}, true, 5, 14},
        {256, {142, 142}, true, 15, 15},
        // 16 colours: cells of 16 pixels but no squares.
        {16, {40, 40}, true, 1, 1},
        // A count without cells.
        {32, {40, 40}, false, 0, 0},
    };
    for (const Case& c : cases) {
        BYTE cRow = 0;
        BYTE cCol = 0;
        ASSERT_EQ(colorcode::PointToCode(c.nCount, c.pt, &cRow, &cCol), c.bHit)
            << c.nCount << " at " << c.pt.x << "," << c.pt.y;
        // Row and column are compared on a hit only; what a miss leaves in them is not fixed here.
        if (c.bHit) {
            EXPECT_EQ(cRow, c.cRow) << c.nCount << " at " << c.pt.x << "," << c.pt.y;
            EXPECT_EQ(cCol, c.cCol) << c.nCount << " at " << c.pt.x << "," << c.pt.y;
        }
    }
}

TEST(ColorCode, APickTakesTheEntryOfItsCellNotTheScreenPixel) {
    // 1 is a marker that no expected pick returns, so the failed pick below can show that it left
    // the colour alone.
    COLORREF clr = 1;
    BYTE cRow = 0;
    BYTE cCol = 0;
    // The white outline of square (1, 2) of the 64-colour palette still picks that square.
    ASSERT_TRUE(colorcode::Pick(64, CPoint(15 + 32, 15 + 16), &clr, &cRow, &cCol));
    EXPECT_EQ(clr, colorcode::PaletteColor(64, 1, 2));
    EXPECT_EQ(cRow, 1);
    EXPECT_EQ(cCol, 2);
    // A count that draws no palette picks nothing.
    clr = 1;
    // PointToCode does find a cell at this point for 16 colours, so the refusal is Pick's own.
    EXPECT_FALSE(colorcode::Pick(16, CPoint(40, 40), &clr, &cRow, &cCol));
    EXPECT_EQ(clr, 1u);
}

TEST(ColorCode, DrawnSquaresShowTheirEntryInsideAWhiteOutline) {
    // The palette ends at 15 + 8 * 16 = 143, so 160 pixels leave a margin in which stray drawing
    // would show.
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(Qt::gray);
    CDC dc(&image);
    colorcode::DrawPalette(&dc, 64);
    // Inside square (row 3, column 5), on its outline, and beyond the palette.
    EXPECT_EQ(dc.GetPixel(15 + 5 * 16 + 8, 15 + 3 * 16 + 8), colorcode::PaletteColor(64, 3, 5));
    // x = 95 is the first pixel column of square 5, which belongs to the outline.
    EXPECT_EQ(dc.GetPixel(15 + 5 * 16, 15 + 3 * 16 + 8), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(150, 150), RGB(0xA0, 0xA0, 0xA4));  // Qt::gray, untouched
    QImage none(160, 160, QImage::Format_RGB32);
    none.fill(Qt::black);
    CDC dcNone(&none);
    // With 16 colours nothing may be drawn, so the black fill must survive at a point inside a
    // cell.
    colorcode::DrawPalette(&dcNone, 16);
    EXPECT_EQ(dcNone.GetPixel(40, 40), RGB(0, 0, 0));
}

// Each part is read up to its first non-digit and cut to a byte: 300 becomes 300 - 256 = 44, -1
// becomes 255 and "x" becomes 0. An empty box counts as 0 as long as another one holds text; three
// empty boxes mean that nothing was typed.
TEST(ColorCode, TypedColours) {
    struct Case {
        const char* r;
        const char* g;
        const char* b;
        bool bTyped;
        COLORREF clr;
    };
    const Case cases[] = {
        {"255", "", "", true, 0x0000FF},        {"1", "2", "3", true, RGB(1, 2, 3)},
        {"300", "0", "0", true, RGB(44, 0, 0)}, {"12abc", "x", " 7", true, RGB(12, 0, 7)},
        {"-1", "0", "0", true, RGB(255, 0, 0)}, {"", "", "", false, 0},
    };
    for (const Case& c : cases) {
        COLORREF clr = 0x123456;
        EXPECT_EQ(colorcode::ParseTyped(c.r, c.g, c.b, &clr), c.bTyped) << c.r << c.g << c.b;
        if (c.bTyped) {
            EXPECT_EQ(clr, c.clr) << c.r << "," << c.g << "," << c.b;
        }
    }
}
