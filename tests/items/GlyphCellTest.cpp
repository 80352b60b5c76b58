// Font file records, glyph cells and the application's text drawing.

#include <gtest/gtest.h>

#include <vector>

#include "app/ZarnApp.h"
#include "items/FontFiles.h"
#include "items/ItemChar.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "tests/items/TextTestSupport.h"

namespace {

// Reference plot: the dots of a record, each a zx x zy block from (x, y).
QImage ExpectedGlyph(int w, int h, const std::vector<BYTE>& record, int dotsW, int dotsH,
                     int bytesPerRow, int x, int y, int zx, int zy, COLORREF colour) {
    QImage image = BlackImage(w, h);
    for (int r = 0; r < dotsH; ++r) {
        for (int c = 0; c < dotsW; ++c) {
            // The highest bit of a byte is the leftmost dot. With 2 bytes per row, column 9 of row
            // 2 is bit 6 of byte 2 * 2 + 1 = 5. Clear dots are skipped, so the black ground stays
            // and a comparison of whole images also catches pixels lit by mistake.
            if (!((record[r * bytesPerRow + c / 8] >> (7 - c % 8)) & 1))
                continue;
            for (int py = 0; py < zy; ++py) {
                for (int px = 0; px < zx; ++px)
                    image.setPixel(x + c * zx + px, y + r * zy + py,
                                   qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
            }
        }
    }
    return image;
}

// Builds the bytes that record index of a generated font file is expected to hold, so a test can
// compare what was read, or the pixels drawn from it, with the record it should have come from.
std::vector<BYTE> PatternRecord(int index, int size) {
    std::vector<BYTE> record(size);
    for (int k = 0; k < size; ++k)
        record[k] = PatternByte(index, k);
    return record;
}

// Double-byte code used all through these tests. Its record index is (0xB0 - 0xA1) * 94 + (0xA1 -
// 0xA1) = 15 * 94 = 1410, which is why 1410 stands for this glyph below.
const BYTE kCodeB0A1[2] = {0xB0, 0xA1};

}  // namespace

// Within the GB2312 area the index counts 94 characters a row: (first - 0xA1) * 94 + (second -
// 0xA1). For 0xF7 0xFE that gives 86 * 94 + 93 = 8177.
TEST(FontFiles, RecordIndexOfDoubleByteCodes) {
    struct Case {
        BYTE first, second;
        WORD index;
    };
    const Case cases[] = {
        {0xA1, 0xA1, 0},
        {0xA1, 0xA2, 1},
        {0xA2, 0xA1, 94},
        {0xB0, 0xA1, 1410},
        {0xF7, 0xFE, 8177},
        {0xFE, 0xFE, 8835},
        // Pairs outside the GB2312 area fold in 16 bits: below the area to large indices past
        // every file, some trail bytes into valid-looking ones.
        {0xA1, 0xA0, 65535},
        {0xA0, 0xA1, 65442},
        {0x81, 0x40, 21121},
        {0xFF, 0xFF, 8930},
        {0x00, 0x00, 8931},
        {0xB0, 0x78, 1531},
    };
    // The bytes go through int for the failure text, because a stream would print a BYTE as a
    // character even in hex mode.
    for (const Case& c : cases) {
        EXPECT_EQ(fontfiles::GbRecordIndex(c.first, c.second), c.index)
            << std::hex << int(c.first) << " " << int(c.second);
    }
}

// The record size is the height times the whole bytes of a row. ASC24 is 12 dots wide, which takes
// 2 bytes, so 24 rows make 48.
TEST(FontFiles, LayoutsBySizeIndex) {
    EXPECT_STREQ(fontfiles::HzkLayout(0).name, "hzk16");
    EXPECT_EQ(fontfiles::HzkLayout(1).recordSize, 72);
    EXPECT_EQ(fontfiles::HzkLayout(2).recordSize, 128);
    EXPECT_STREQ(fontfiles::AscLayout(1).name, "ASC24");
    EXPECT_EQ(fontfiles::AscLayout(1).recordSize, 48);
    EXPECT_EQ(fontfiles::AscLayout(2).width, 16);
    // Any other size index counts as 0.
    EXPECT_STREQ(fontfiles::HzkLayout(7).name, "hzk16");
    // A negative index falls back just like one that is too large, so both ends of the range are
    // covered.
    EXPECT_STREQ(fontfiles::AscLayout(-1).name, "ASC16");
}

TEST(FontFiles, RecordsAreReadAtTheirOffsetAndPastTheEndAsZeros) {
    ProgramFolder folder;
    // 1411 records are numbered 0 to 1410, so the first read below takes the very last one: it
    // starts at 1410 * 32 = 45120 and ends exactly at the file's end.
    folder.WriteFont("hzk16", 32, 1411);
    CScriptedPrompt prompt;
    BYTE buffer[32];
    ASSERT_TRUE(fontfiles::ReadRecord(fontfiles::HzkLayout(0), 1410, buffer, "x"));
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 32), PatternRecord(1410, 32));
    // Record 65535 lies far past the end: no glyph data, but the file is there.
    ASSERT_TRUE(fontfiles::ReadRecord(fontfiles::HzkLayout(0), 65535, buffer, "x"));
    // The buffer still held record 1410 from the read before, so zeros here show that the call
    // clears it and does not just leave old glyph bytes behind.
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 32), std::vector<BYTE>(32, 0));
    // Only a file that cannot be found asks for a message; a record past the end counts as an
    // empty glyph.
    EXPECT_TRUE(prompt.m_asked.empty());
}

TEST(FontFiles, AMissingFileIsReportedOnceUntilItIsFoundAgain) {
    ProgramFolder folder;
    CScriptedPrompt prompt;
    BYTE buffer[16];
    const fontfiles::Layout& asc16 = fontfiles::AscLayout(0);
    // A paint reads the font again each time, so without the memory of an earlier report the user
    // would get one message box per repaint.
    for (int repaint = 0; repaint < 3; ++repaint)
        EXPECT_FALSE(fontfiles::ReadRecord(asc16, 'A', buffer, fontfiles::kAscMissingText));
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "字库文件丢失");

    folder.WriteFont("ASC16", 16, 256);
    // This successful read is what arms the report again. Without it the second removal would stay
    // silent and the count below would remain 1.
    EXPECT_TRUE(fontfiles::ReadRecord(asc16, 'A', buffer, fontfiles::kAscMissingText));
    folder.Remove("ASC16");
    EXPECT_FALSE(fontfiles::ReadRecord(asc16, 'A', buffer, fontfiles::kAscMissingText));
    EXPECT_EQ(prompt.m_asked.size(), 2u);
}

TEST(FontFiles, AFileNamedInOtherCaseIsFound) {
    ProgramFolder folder;
    // The layout asks for hzk16 while the file is called HZK16, which a plain open would miss on a
    // file system that tells case apart.
    folder.WriteFont("HZK16", 32, 2);
    BYTE buffer[32];
    EXPECT_TRUE(fontfiles::ReadRecord(fontfiles::HzkLayout(0), 1, buffer, "x"));
    EXPECT_EQ(buffer[0], PatternByte(1, 0));
}

TEST(GlyphCell, DoubleByteGlyphIsPlottedDotForDot) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    // After the code and the colour come the double-byte flag, the x zoom, the y zoom and the size
    // index. The glyph covers x 3 to 18 and y 2 to 17, so it lies wholly inside the 24 x 20 image.
    CItemChar cell(3, 2, kCodeB0A1, RGB(255, 0, 0), 1, 1, 1, 0);
    QImage image = BlackImage(24, 20);
    CDC dc(&image);
    ASSERT_EQ(cell.DrawCell(&dc, 16, 16), 1);
    EXPECT_EQ(image, ExpectedGlyph(24, 20, PatternRecord(1410, 32), 16, 16, 2, 3, 2, 1, 1,
                                   RGB(255, 0, 0)));
    EXPECT_TRUE(cell.m_bLoaded);
}

TEST(GlyphCell, ZoomMakesEveryDotABlock) {
    ProgramFolder folder;
    // The first glyph: only the top-left and the bottom-right dot.
    std::vector<BYTE> corners(32, 0);
    // Row 0 starts at byte 0, whose top bit is column 0. Row 15 takes bytes 30 and 31, and the
    // lowest bit of byte 31 is column 15.
    corners[0] = 0x80;
    corners[31] = 0x01;
    // The first list replaces records of the single-byte font, the second those of the double-byte
    // font; records not listed keep their pattern.
    folder.WriteAllFonts({}, {{0, corners}});
    const BYTE code[2] = {0xA1, 0xA1};
    CItemChar cell(0, 0, code, RGB(0, 255, 0), 1, 2, 3, 0);
    QImage image = BlackImage(40, 60);
    CDC dc(&image);
    ASSERT_EQ(cell.DrawCell(&dc, 16, 16), 1);
    // 16 x 16 dots at zoom (2, 3) cover 32 x 48 pixels; each set dot is a 2 x 3 block.
    EXPECT_EQ(CountLit(image), 12);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(PixelIs(image, x, y, RGB(0, 255, 0)));
    // The last dot has column and row 15, so its block starts at x = 15 * 2 = 30 and y = 15 * 3 =
    // 45.
    for (int y = 45; y < 48; ++y)
        for (int x = 30; x < 32; ++x)
            EXPECT_TRUE(PixelIs(image, x, y, RGB(0, 255, 0)));
}

TEST(GlyphCell, SingleByte24PixelGlyphReadsItsRecordAndDraws12By24Dots) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    const BYTE code[2] = {'A', 0};
    CItemChar cell(0, 0, code, RGB(255, 255, 255), 0, 1, 1, 1);
    QImage image = BlackImage(20, 30);
    CDC dc(&image);
    // The sizes passed are those of a full double-byte cell. A single-byte glyph takes half the
    // width, here 12 of 24, and the whole height.
    ASSERT_EQ(cell.DrawCell(&dc, 24, 24), 1);
    // Record 0x41 at offset 0x41 * 48 = 3120 of ASC24.
    EXPECT_EQ(std::vector<BYTE>(cell.m_byAsc24, cell.m_byAsc24 + 48), PatternRecord(0x41, 48));
    EXPECT_EQ(image, ExpectedGlyph(20, 30, PatternRecord(0x41, 48), 12, 24, 2, 0, 0, 1, 1,
                                   RGB(255, 255, 255)));
}

TEST(GlyphCell, SelectedCellsAreInvertedOverTheirCell) {
    ProgramFolder folder;
    // Blank glyphs plot nothing, so every lit pixel must come from the inversion: 8 * 16 = 128 for
    // the single-byte cell and 16 * 16 = 256 for the double-byte one.
    std::vector<BYTE> blank(32, 0);
    folder.WriteAllFonts({{'a', std::vector<BYTE>(16, 0)}}, {{1410, blank}});
    struct Case {
        const BYTE* code;
        int bDouble;
        int width;
    };
    const BYTE single[2] = {'a', 0};
    for (const Case& c : {Case{single, 0, 8}, Case{kCodeB0A1, 1, 16}}) {
        CItemChar cell(4, 4, c.code, RGB(255, 0, 0), c.bDouble, 1, 1, 0);
        cell.m_bSelected = 1;
        QImage image = BlackImage(30, 30);
        CDC dc(&image);  // the current brush is white
        ASSERT_EQ(cell.DrawCell(&dc, 16, 16), 1);
        EXPECT_EQ(CountLit(image), c.width * 16);
        EXPECT_TRUE(PixelIs(image, 4, 4, RGB(255, 255, 255)));
        EXPECT_TRUE(PixelIs(image, 4 + c.width - 1, 19, RGB(255, 255, 255)));
        // The cell starts at x = 4, so a width of 8 ends at column 11 and column 12 must stay
        // dark. Row 19 is the last one, 4 + 16 - 1.
        EXPECT_TRUE(PixelIs(image, 4 + c.width, 19, RGB(0, 0, 0)));
    }
}

TEST(GlyphCell, ScaledSingleBytePlotNeverReadsPastItsRecord) {
    ProgramFolder folder;
    // All dots are set in 'A' and also in 'B', the record that follows it in the file, so a plot
    // that ran on into set bits would light more than one glyph's dots.
    folder.WriteAllFonts({{'A', std::vector<BYTE>(16, 0xFF)}, {'B', std::vector<BYTE>(16, 0xFF)}});
    const BYTE code[2] = {'A', 0};
    CItemChar cell(0, 0, code, RGB(255, 255, 255), 0, 1, 1, 0);
    QImage image = BlackImage(40, 40);
    CDC dc(&image);
    // A canvas scale of 2.5 asks for 20 columns and 40 rows of an 8 x 16 record.
    ASSERT_EQ(cell.DrawAscGlyph(&dc, 0, 0, 40, 40), 1);
    // Columns 8 to 19 and rows 16 to 39 have no dots in the record and add nothing, which leaves 8
    // * 16 = 128 pixels.
    EXPECT_EQ(CountLit(image), 8 * 16);
}

TEST(GlyphCell, GlyphIsReadOnceAndKept) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    CScriptedPrompt prompt;
    CItemChar cell(0, 0, kCodeB0A1, RGB(255, 255, 255), 1, 1, 1, 0);
    QImage first = BlackImage(16, 16);
    CDC dc1(&first);
    ASSERT_EQ(cell.DrawCell(&dc1, 16, 16), 1);
    // With the file gone, the second draw can only succeed from the bytes kept in the cell.
    folder.Remove("hzk16");
    QImage second = BlackImage(16, 16);
    CDC dc2(&second);
    EXPECT_EQ(cell.DrawCell(&dc2, 16, 16), 1);
    EXPECT_EQ(first, second);
    // A size change through the panel clears the flag: the glyph is read again.
    cell.m_bLoaded = 0;
    // Clearing the flag sends the draw back to the file, which is now missing. The result is 0
    // although the old bytes were good a moment ago, so whoever clears the flag must expect the
    // next draw to fail.
    EXPECT_EQ(cell.DrawCell(&dc2, 16, 16), 0);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "找不到字库文件");
}

TEST(GlyphCell, MissingSingleByteFontFailsUntilTheFileIsBack) {
    ProgramFolder folder;
    CScriptedPrompt prompt;
    const BYTE code[2] = {'x', 0};
    CItemChar cell(0, 0, code, RGB(255, 255, 255), 0, 1, 1, 0);
    cell.m_bSelected = 1;
    QImage image = BlackImage(16, 16);
    CDC dc(&image);
    EXPECT_EQ(cell.DrawCell(&dc, 16, 16), 0);
    EXPECT_EQ(cell.DrawCell(&dc, 16, 16), 0);
    EXPECT_EQ(CountLit(image), 0);  // no inversion after a failed draw
    // The flag is set only by a successful read. As it stays clear here, the draw at the end tries
    // the file again and works without any reset of the cell.
    EXPECT_FALSE(cell.m_bLoaded);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "字库文件丢失");
    folder.WriteAllFonts();
    EXPECT_EQ(cell.DrawCell(&dc, 16, 16), 1);
}

TEST(GlyphCell, PlaceCellWrapsAndGrowsTheFrame) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    QImage image = BlackImage(100, 100);
    CDC dc(&image);
    const BYTE code[2] = {'A', 0};

    // Fits: drawn where the pen is; the line zoom takes the larger zoom.
    CItemChar fits(11, 10, code, RGB(255, 255, 255), 0, 1, 2, 0);
    CRect frame(10, 10, 40, 10);
    UINT lineZoom = 1;
    // The result is where the next cell's pen goes: 11 + 8 * 1 = 19 on the same line. The cell
    // height is 16 * 2 = 32 because of the y zoom.
    EXPECT_EQ(fits.PlaceCell(&dc, &frame, 16, 16, &lineZoom), CPoint(19, 10));
    EXPECT_EQ(fits.m_ptPos, CPoint(11, 10));
    EXPECT_EQ(fits.m_nCellW, 8);
    EXPECT_EQ(fits.m_nCellH, 32);
    EXPECT_EQ(lineZoom, 2u);
    EXPECT_EQ(frame.bottom, 10 + 32);  // grown by the cell height

    // 35 + 8 > 40: the cell moves to left + 1 on the next line, one cell height lower.
    CItemChar wraps(35, 10, code, RGB(255, 255, 255), 0, 1, 1, 0);
    lineZoom = 3;
    // The step down is the wrapping cell's own height, 10 + 16 = 26, and not the 32 of the taller
    // cell before it. The next pen position is 11 + 8 = 19.
    EXPECT_EQ(wraps.PlaceCell(&dc, &frame, 16, 16, &lineZoom), CPoint(19, 26));
    EXPECT_EQ(wraps.m_ptPos, CPoint(11, 26));
    // A wrap starts a new line, so the zoom of 3 gathered on the old line is dropped and this
    // cell's zoom of 1 takes its place.
    EXPECT_EQ(lineZoom, 1u);
    EXPECT_EQ(frame.bottom, 42);  // 26 + 16 does not stick out
}

TEST(GlyphCell, PlaceCellReportsAFailedDraw) {
    ProgramFolder folder;
    CScriptedPrompt prompt;
    QImage image = BlackImage(50, 50);
    CDC dc(&image);
    CItemChar cell(5, 5, kCodeB0A1, RGB(255, 255, 255), 1, 1, 1, 0);
    CRect frame(0, 5, 100, 5);
    UINT lineZoom = 1;
    // A caller must test for (-1, -1) before using the result as the next pen position. The cell
    // size is worked out before the draw, so m_nCellW is already 16 although nothing was plotted.
    EXPECT_EQ(cell.PlaceCell(&dc, &frame, 16, 16, &lineZoom), CPoint(-1, -1));
    EXPECT_EQ(cell.m_ptPos, CPoint(5, 5));
    EXPECT_EQ(cell.m_nCellW, 16);
}

TEST(GlyphCell, AbsurdZoomsFromFilesStayBounded) {
    ProgramFolder folder;
    // A precondition of the pixel count below: if this bit were clear, the 20 x 20 surface would
    // show only an unset dot and stay black.
    folder.WriteAllFonts();
    // The glyph's first dot is set: its block covers the whole surface, drawn in bounded time.
    ASSERT_TRUE(PatternByte(1410, 0) & 0x80);
    CItemChar cell(0, 0, kCodeB0A1, RGB(255, 255, 255), 1, 0xFFFF, 0xFFFFFFFF, 0);
    QImage image = BlackImage(20, 20);
    CDC dc(&image);
    CRect frame(0, 0, 1 << 30, 0);
    UINT lineZoom = 1;
    // 16 * 65535 = 1048560 is still left of the frame's right edge at 1 << 30, so the cell does
    // not wrap.
    EXPECT_EQ(cell.PlaceCell(&dc, &frame, 16, 16, &lineZoom), CPoint(16 * 0xFFFF, 0));
    EXPECT_EQ(CountLit(image), 400);
    // Wrapped to an absurd line, it leaves the page alone.
    CItemChar far(0, 0, kCodeB0A1, RGB(255, 0, 0), 1, 0xFFFF, 0xFFFFFFFF, 0);
    far.m_bSelected = 1;
    // A right edge of 10 is narrower than any double-byte cell, which forces the wrap. The surface
    // is all white from the first cell, so a red dot or an inversion at the corner would show.
    CRect narrow(0, 0, 10, 0);
    far.PlaceCell(&dc, &narrow, 16, 16, &lineZoom);
    EXPECT_TRUE(PixelIs(image, 0, 0, RGB(255, 255, 255)));
}

TEST(AddTextChars, DrawsMixedTextLeftToRight) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    QImage image = BlackImage(80, 40);
    CDC dc(&image);
    // 'A' (8 dots, 16 pixels at x zoom 2), then 0xB0 0xA1 (16 dots, 32 pixels), then 'B'.
    const char text[] = {'A', static_cast<char>(0xB0), static_cast<char>(0xA1), 'B', 0};
    theApp.AddTextChars(&dc, CString(text), 2, 3, RGB(255, 255, 255), 0, 2, 1);

    QImage expected = BlackImage(80, 40);
    // Copies lit pixels only, since each part comes with its own black ground that would wipe out
    // the glyphs laid down before it. The mask leaves the alpha byte out of the test for black.
    auto overlay = [&](const QImage& part) {
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if ((part.pixel(x, y) & 0xFFFFFF) != 0)
                    expected.setPixel(x, y, part.pixel(x, y));
    };
    const COLORREF white = RGB(255, 255, 255);
    // The pen starts at x = 2 and moves on by dots times x zoom: 2 + 8 * 2 = 18 for the
    // double-byte glyph, then 18 + 16 * 2 = 50 for 'B'.
    overlay(ExpectedGlyph(80, 40, PatternRecord('A', 16), 8, 16, 1, 2, 3, 2, 1, white));
    overlay(ExpectedGlyph(80, 40, PatternRecord(1410, 32), 16, 16, 2, 2 + 16, 3, 2, 1, white));
    overlay(ExpectedGlyph(80, 40, PatternRecord('B', 16), 8, 16, 1, 2 + 16 + 32, 3, 2, 1, white));
    EXPECT_EQ(image, expected);
}

TEST(AddTextChars, ATrailingFirstByteIsLeftOut) {
    ProgramFolder folder;
    // 'A' is made blank so that a lit pixel could only come from the unpaired 0xB0.
    folder.WriteAllFonts({{'A', std::vector<BYTE>(16, 0)}});
    CScriptedPrompt prompt;
    QImage image = BlackImage(40, 20);
    CDC dc(&image);
    // The text's last byte starts a double-byte character: nothing after it is read.
    const char text[] = {'A', static_cast<char>(0xB0), 0};
    theApp.AddTextChars(&dc, CString(text), 0, 0, RGB(255, 255, 255), 0, 1, 1);
    EXPECT_EQ(CountLit(image), 0);
    EXPECT_TRUE(prompt.m_asked.empty());
}

TEST(AddTextChars, StopsAtAMissingFont) {
    ProgramFolder folder;
    folder.WriteAllFonts({{'A', std::vector<BYTE>(16, 0xFF)}});
    folder.Remove("hzk24");
    folder.Remove("hzk16");
    CScriptedPrompt prompt;
    QImage image = BlackImage(60, 20);
    CDC dc(&image);
    const char text[] = {'A', static_cast<char>(0xB0), static_cast<char>(0xA1), 'A', 0};
    theApp.AddTextChars(&dc, CString(text), 0, 0, RGB(255, 255, 255), 0, 1, 1);
    // A failed cell ends the whole run. If the text went on after it, the last 'A' would add
    // another 128 pixels.
    EXPECT_EQ(CountLit(image), 8 * 16);  // the first 'A' only
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "找不到字库文件");
}
