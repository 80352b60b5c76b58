// The marquee and the number display in the canvas: drawing, names, copies, tree lines, menus
// and the number display's own tracker and mouse handling.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"
#include "platform/gdi/DC.h"
#include "tests/items/TextTestSupport.h"

namespace {

// Checks the marquee and number display items by drawing them into small images, driving their
// mouse handlers and reading back state. Each number display drawing test writes the glyphs it
// needs into a program folder, or none, sets item fields directly, calls Draw, then compares
// pixels and the second corner. Names, tracing and menus go through globals such as theApp and
// pCurItemMarquee, so tests set the values they rely on first. The class here keeps the last
// cursor ID that a mouse move requested.
class RecordingCanvas : public ICursorHost {
public:
    void SetClassCursor(int id) override { last = id; }
    int last = 0;
};

// An ASC16 whose '0' is a full 8 x 16 block and whose '.' is the single bottom-left dot.
void WriteDigitFont(ProgramFolder& folder) {
    // A glyph is 16 bytes, one per dot row from the top, with the high bit as the leftmost dot.
    std::vector<BYTE> point(16, 0);
    point[15] = 0x80;
    folder.WriteFont("ASC16", 16, 256, {{'0', std::vector<BYTE>(16, 0xFF)}, {'.', point}});
}

}  // namespace

TEST(Marquee, CreationNamesAndPasteCopies) {
    ProgramFolder folder;
    // Each creation takes its number from this shared counter and then advances it, so it is set
    // to a known value first: 3 names the first item and leaves 4 for the second.
    theApp.m_iCtrlCount = 3;
    CItemMarquee first(10, 20, RGB(1, 2, 3), 4, 5, RGB(9, 9, 9), 0);
    CItemMarquee second(10, 20, RGB(1, 2, 3), 4, 5, RGB(9, 9, 9), 0);
    EXPECT_EQ(first.m_strMarqueeId, "ID_MARQUEE_3");
    EXPECT_EQ(second.m_strMarqueeId, "ID_MARQUEE_4");
    EXPECT_EQ(first.m_nColorWord, RGB(100, 66, 66));  // the colour word given is not used
    EXPECT_EQ(first.m_cFgRow, 255);
    EXPECT_EQ(first.m_iHandle, 5);
    // A new marquee is already being dragged by handle 5, so the move below takes effect without a
    // button-down.
    EXPECT_TRUE(first.m_bSelected);
    EXPECT_TRUE(first.m_bDragging);
    EXPECT_FALSE(first.m_bCreating);
    // The drag moves the second corner; the button-up ends it.
    first.OnMouseMove(nullptr, 10, 20, 60, 50);
    EXPECT_EQ(first.m_ptBottomRight, CPoint(60, 50));
    EXPECT_EQ(first.OnLButtonUp(60, 50), 0);

    first.m_strItemWords = "a,b";
    first.m_cCtrlBgType = 0;
    // A paste copy is a new control: it keeps the content fields but draws the next number, 5, and
    // leaves the counter at 6. Clone, by contrast, keeps the ID.
    std::unique_ptr<CItemMarquee> pasted = first.MakePasteCopy();
    EXPECT_EQ(pasted->m_strMarqueeId, "ID_MARQUEE_5");
    EXPECT_EQ(pasted->m_strItemWords, "a,b");
    EXPECT_EQ(pasted->m_cCtrlBgType, 0);
    EXPECT_EQ(pasted->m_nItemType, 156);
    EXPECT_EQ(theApp.m_iCtrlCount, 6);
    // The creations saved the counter; the paste copy did not.
    theApp.LoadConf();
    // Loading replaces the 6 in memory with the 5 stored when the second marquee was created.
    EXPECT_EQ(theApp.m_iCtrlCount, 5);
}

TEST(Marquee, DrawsItsRectangleInTheColourWord) {
    CItemMarquee item;
    item.m_ptTopLeft = CPoint(2, 3);
    item.m_ptBottomRight = CPoint(12, 9);
    item.m_nColorWord = RGB(10, 200, 30);
    item.m_cCtrlBgType = 1;  // even over the page background
    QImage image = BlackImage(20, 20);
    CDC dc(&image);
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be replaced before this test
    // returns.
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::SetConsoleOpen(true);
    // This draw must add no trace line; only the one after m_bTraceItems is set may, which is why
    // exactly one line is expected.
    item.Draw(&dc, nullptr);
    theApp.m_bTraceItems = 1;
    item.Draw(&dc, nullptr);
    trace::SetConsoleOpen(false);
    trace::SetSink({});
    // The right and bottom edges are exclusive: x runs from 2 to 11 and y from 3 to 8, giving 60
    // pixels.
    EXPECT_EQ(CountLit(image), 10 * 6);
    EXPECT_TRUE(PixelIs(image, 2, 3, RGB(10, 200, 30)));
    EXPECT_TRUE(PixelIs(image, 6, 6, RGB(10, 200, 30)));
    EXPECT_EQ(lines, std::vector<std::string>{"Marq 2,3,12,9 ;"});
}

TEST(Marquee, TreeLineCaptionAndMenu) {
    CItemMarquee item;
    item.m_strMarqueeId = "ID_MARQUEE_2";
    item.m_ptTopLeft = CPoint(1, 2);
    item.m_ptBottomRight = CPoint(3, 4);
    item.m_bSelected = 1;
    RecordingTree tree;
    item.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.m_nodes.size(), 1u);
    EXPECT_EQ(tree.m_nodes[0].textUtf8,
              "滚动框：ID=ID_MARQUEE_2， 左上角(1,2),右下角(3,4),背景颜色 96");
    EXPECT_TRUE(tree.m_nodes[0].checked);
    EXPECT_EQ(item.GetCaption().ToUtf8(), "滚动框_ID_MARQUEE_2");

    RecordingMenuHost menus;
    EXPECT_EQ(item.OnRButtonDown(0, 2, 3), 0);
    ASSERT_EQ(menus.m_menus.size(), 1u);
    ASSERT_EQ(menus.m_menus[0].size(), 1u);
    EXPECT_EQ(menus.m_menus[0][0].nId, 32858u);
    EXPECT_EQ(menus.m_menus[0][0].textUtf8, "复制");
    // The right click leaves the clicked item and its kind in globals, outside the item itself.
    EXPECT_EQ(pCurItemMarquee, &item);
    EXPECT_EQ(theApp.m_iMenuItemKind, 156);
}

TEST(Marquee, CloneKeepsEveryField) {
    CItemMarquee item;
    item.m_ptTopLeft = CPoint(1, 2);
    item.m_ptBottomRight = CPoint(30, 40);
    item.m_strMarqueeId = "ID_MARQUEE_9";
    item.m_strReserved = "r";
    item.m_dwReserved = 77;
    item.m_cReservedA = 1;
    item.m_clrFocus = RGB(1, 1, 1);
    item.m_iStayTime = 33;
    item.m_nWidth = 30;
    item.m_iPenWidth = 3;
    std::unique_ptr<CItemBase> clone = item.Clone();
    // The cast to a reference throws if Clone returned another type, so a sliced or wrong copy
    // cannot pass.
    auto& copy = dynamic_cast<CItemMarquee&>(*clone);
    EXPECT_EQ(copy.m_strMarqueeId, "ID_MARQUEE_9");
    EXPECT_EQ(copy.m_strReserved, "r");
    EXPECT_EQ(copy.m_dwReserved, 77u);
    EXPECT_EQ(copy.m_cReservedA, 1);
    EXPECT_EQ(copy.m_clrFocus, RGB(1, 1, 1));
    EXPECT_EQ(copy.m_iStayTime, 33);
    EXPECT_EQ(copy.m_nWidth, 30);
    EXPECT_EQ(copy.m_iPenWidth, 3);
    EXPECT_EQ(copy.m_nColorWord, item.m_nColorWord);
    // The test never asks for handles to be calculated, so cloning must have done it. Handle 0 is
    // the item box grown by one pixel on each side: (1,2)-(30,40) becomes (0,1)-(31,41).
    EXPECT_EQ(copy.m_rcHandles[0], CRect(0, 1, 31, 41));
}

TEST(NumberDisplay, TwoDigitsInSixteenBySixteenCells) {
    ProgramFolder folder;
    WriteDigitFont(folder);
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(100, 50);
    item.m_iFontKind = 1;
    item.m_clrFg = RGB(255, 255, 255);
    item.m_clrBg = RGB(0, 0, 128);
    QImage image = BlackImage(200, 100);
    CDC dc(&image);
    item.Draw(&dc, nullptr);
    // Draw itself sets the second corner from the digit count and the cell size: 100 + 2 x 16 =
    // 132 and 50 + 16 = 66.
    EXPECT_EQ(item.m_ptBottomRight, CPoint(132, 66));
    // Zeros of 8 x 16 dots at x = 104 and x = 120 on the background.
    for (int x = 100; x < 132; ++x) {
        // A glyph starts 4 pixels into its cell, so the second one begins at 100 + 16 + 4 = 120.
        const bool digit = (x >= 104 && x < 112) || (x >= 120 && x < 128);
        EXPECT_TRUE(PixelIs(image, x, 58, digit ? RGB(255, 255, 255) : RGB(0, 0, 128))) << x;
    }
    // The glyph fills rows 50 to 65; row 66 lies below the box and keeps the black of the image.
    EXPECT_TRUE(PixelIs(image, 104, 50, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(image, 104, 65, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(image, 104, 66, RGB(0, 0, 0)));
}

TEST(NumberDisplay, DecimalPointInItsCell) {
    ProgramFolder folder;
    WriteDigitFont(folder);
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(0, 0);
    item.m_iIntDigits = 3;
    item.m_iDecimals = 2;
    item.m_iFontKind = 0;  // 8 x 16 cells: glyphs 4 columns wide
    QImage image = BlackImage(60, 20);
    CDC dc(&image);
    item.Draw(&dc, nullptr);
    // The decimal point takes a whole cell of its own: 3 + 1 + 2 = 6 cells of 8 pixels make 48.
    EXPECT_EQ(item.m_ptBottomRight, CPoint(48, 16));
    // Only row 15 is sampled, because it is the one row in which the point glyph has a dot.
    auto litColumns = [&](int cell) {
        int n = 0;
        for (int x = cell * 8; x < cell * 8 + 8; ++x)
            n += PixelIs(image, x, 15, RGB(255, 255, 255)) ? 1 : 0;
        return n;
    };
    for (int cell : {0, 1, 2, 4, 5})
        EXPECT_EQ(litColumns(cell), 4) << cell;
    EXPECT_EQ(litColumns(3), 1);  // the point: one dot at x = 3 * 8 + 4
    EXPECT_TRUE(PixelIs(image, 28, 15, RGB(255, 255, 255)));
}

TEST(NumberDisplay, ScaledGlyphsPickTheirSourceDots) {
    ProgramFolder folder;
    // '0': only the top-left dot and the bottom row set.
    std::vector<BYTE> zero(16, 0);
    zero[0] = 0x80;
    zero[15] = 0xFF;
    folder.WriteFont("ASC16", 16, 256, {{'0', zero}});
    CItemNumberWidget item;
    item.m_iIntDigits = 1;
    item.m_iFontKind = 3;  // 32 x 32: a 16 x 32 glyph, every dot 2 x 2
    QImage image = BlackImage(40, 40);
    CDC dc(&image);
    item.Draw(&dc, nullptr);
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 4; x < 20; ++x)
            lit += PixelIs(image, x, y, RGB(255, 255, 255)) ? 1 : 0;
    // The single dot becomes 2 x 2 = 4 pixels, and the bottom row of 8 dots becomes 16 columns by
    // 2 rows.
    EXPECT_EQ(lit, 4 + 16 * 2);
    // This is the far pixel of the enlarged first dot, which covers x 4 to 5 and y 0 to 1.
    EXPECT_TRUE(PixelIs(image, 5, 1, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(image, 19, 31, RGB(255, 255, 255)));
}

TEST(NumberDisplay, UnknownFontKindKeepsTheStoredSize) {
    ProgramFolder folder;
    WriteDigitFont(folder);
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(1, 1);
    item.m_ptBottomRight = CPoint(11, 6);
    // Kind 4 gives no cell size, so Draw leaves the second corner alone and fills the stored 10 x
    // 5 box with the background.
    item.m_iFontKind = 4;
    QImage image = BlackImage(20, 20);
    CDC dc(&image);
    item.m_clrBg = RGB(0, 255, 0);
    item.Draw(&dc, nullptr);
    EXPECT_EQ(item.m_ptBottomRight, CPoint(11, 6));
    EXPECT_EQ(CountLit(image), 10 * 5);
}

TEST(NumberDisplay, MissingFontIsReportedOnceAndTheBackgroundStillDrawn) {
    ProgramFolder folder;
    CScriptedPrompt prompt;
    CItemNumberWidget item;
    item.m_iIntDigits = 4;
    item.m_clrBg = RGB(0, 255, 0);
    QImage image = BlackImage(40, 20);
    CDC dc(&image);
    item.Draw(&dc, nullptr);
    // The second draw shows that the missing font is not reported again, while the background is
    // painted both times.
    item.Draw(&dc, nullptr);
    EXPECT_EQ(CountLit(image), 32 * 16);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "字库文件丢失");
}

TEST(NumberDisplay, DigitCountsFromFilesAreDrawnInBoundedTime) {
    ProgramFolder folder;
    WriteDigitFont(folder);
    // The counts and the point make 2^32 - 1 cells, far too many to visit one by one. At
    // -2000000000 the first 250 million cells of 8 pixels lie left of the image. At 5 the wrapped
    // right side is 5 - 8 = -3, so the stored corner cannot serve as the end of drawing.
    for (int left : {-2000000000, 5}) {
        CItemNumberWidget item;
        item.m_ptTopLeft = CPoint(left, 0);
        item.m_iIntDigits = 0x7FFFFFFF;
        item.m_iDecimals = 0x7FFFFFFF;
        QImage image = BlackImage(64, 16);
        CDC dc(&image);
        item.Draw(&dc, nullptr);
        EXPECT_GT(CountLit(image), 0);
    }
}

// The second corner that drawing sets goes into the record and the command: right = left +
// cells x cell width and bottom = top + cell height in 32-bit arithmetic, wrapped, unclamped.
TEST(NumberDisplay, TheSecondCornerIsTheWrapped32BitSum) {
    ProgramFolder folder;
    WriteDigitFont(folder);
    struct Case {
        CPoint topLeft;
        int nIntDigits, nDecimals, nFontKind;
        CPoint bottomRight;
    };
    // First case: INT_MAX - 10 + 32 passes the end of the range and comes out as INT_MIN + 21.
    // With no decimals there is no point cell, so two digits are two cells; in the last case 3 and
    // 2 digits make six.
    const Case cases[] = {
        {{INT_MAX - 10, INT_MAX - 5}, 2, 0, 1, {INT_MIN + 21, INT_MIN + 10}},
        // 2^32 - 1 cells of 8 pixels: 8 to the left.
        {{-2000000000, 0}, 0x7FFFFFFF, 0x7FFFFFFF, 0, {-2000000008, 16}},
        {{5, INT_MIN}, 3, 2, 3, {5 + 6 * 32, INT_MIN + 32}},
    };
    for (const Case& c : cases) {
        CItemNumberWidget item;
        item.m_ptTopLeft = c.topLeft;
        item.m_iIntDigits = c.nIntDigits;
        item.m_iDecimals = c.nDecimals;
        item.m_iFontKind = c.nFontKind;
        QImage image = BlackImage(64, 16);
        CDC dc(&image);
        item.Draw(&dc, nullptr);
        EXPECT_EQ(item.m_ptBottomRight, c.bottomRight) << c.topLeft.x << "," << c.topLeft.y;
    }
}

TEST(NumberDisplay, TrackerHitsAndMoves) {
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(100, 50);
    item.m_ptBottomRight = CPoint(132, 66);
    // Handle square 1 reaches outside the rectangle; it never hits.
    EXPECT_EQ(item.HitTest(97, 47), -1);
    // 0 is a hit on the body, not a miss; a miss is -1.
    EXPECT_EQ(item.HitTest(100, 50), 0);
    RecordingCanvas canvas;
    EXPECT_EQ(item.OnLButtonDown(110, 55), 1);
    EXPECT_TRUE(item.m_bSelected);
    // The drag shifts both corners by the mouse delta, here (10, -10), and returns 1 because the
    // item changed.
    EXPECT_EQ(item.OnMouseMove(&canvas, 110, 55, 120, 45), 1);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(110, 40));
    EXPECT_EQ(item.m_ptBottomRight, CPoint(142, 56));
    EXPECT_EQ(item.OnLButtonUp(120, 45), 0);
    // After the button-up a move only picks the cursor and returns 0: (115,45) is inside the moved
    // box (110,40)-(142,56), while (500,500) is outside.
    EXPECT_EQ(item.OnMouseMove(&canvas, 120, 45, 115, 45), 0);
    EXPECT_EQ(canvas.last, cursor::Move);
    item.OnMouseMove(&canvas, 115, 45, 500, 500);
    EXPECT_EQ(canvas.last, cursor::Cross);
    // Arrow keys move items by handle 1: not this one.
    item.SetHandle(1);
    item.MoveHandleTo(0, 0, 5, 5);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(110, 40));
    // Moves have no screen limit.
    item.SetHandle(0);
    item.MoveHandleTo(0, 0, -500, 0);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(-390, 40));
}

TEST(NumberDisplay, TrackerIsHandlesOnly) {
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(20, 20);
    item.m_ptBottomRight = CPoint(50, 50);
    QImage image = BlackImage(60, 60);
    CDC dc(&image);
    item.DrawTracker(&dc);
    // Nine 8 x 8 squares; the 30 x 30 box is large enough to keep them apart, as overlapping ones
    // would lower the count.
    EXPECT_EQ(CountLit(image), 9 * 64);
    EXPECT_TRUE(PixelIs(image, 16, 16, RGB(0, 0, 255)));
    // Drawing the handles neither needs the item to be selected nor selects it.
    EXPECT_FALSE(item.m_bSelected);
}

TEST(NumberDisplay, TreeLineNoMenuAndClone) {
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(1, 2);
    item.m_ptBottomRight = CPoint(3, 4);
    item.m_iIdValue = 5;
    item.m_cColorRow = 7;
    RecordingTree tree;
    item.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.m_nodes.size(), 1u);
    EXPECT_EQ(tree.m_nodes[0].textUtf8, "直线：起点(1,2),终点(3,4)");
    RecordingMenuHost menus;
    // The result is the same 0 as for the marquee, but no menu is opened.
    EXPECT_EQ(item.OnRButtonDown(0, 1, 1), 0);
    EXPECT_TRUE(menus.m_menus.empty());
    std::unique_ptr<CItemBase> clone = item.Clone();
    auto& copy = dynamic_cast<CItemNumberWidget&>(*clone);
    EXPECT_EQ(copy.m_iIdValue, 5);
    EXPECT_EQ(copy.m_cColorRow, 7);
    EXPECT_EQ(copy.m_nItemType, 12);
    EXPECT_EQ(copy.GetCaption(), "NONE");
}
