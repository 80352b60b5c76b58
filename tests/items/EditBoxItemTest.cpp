// The edit box on the canvas: creation, the display command and its gating, copies and paste
// names, drawing with the dot-matrix fonts, the tree line, the menu and the mouse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/gdi/DC.h"
#include "tests/items/EditBoxTestSupport.h"
#include "tests/items/ShapeTestSupport.h"
#include "tests/items/TextTestSupport.h"

using namespace edittest;
using shapetest::Bytes;
using shapetest::CommandBytes;
using shapetest::StoreRecord;
using shapetest::VectorBytes;

namespace {

using EditBoxItemTest = EditBoxTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Frame, background and text get three different colours, so that a pixel tells which part was
// drawn. The default constructor is used because it takes no name and leaves m_iCtrlCount alone.
CItemEdite Box(int l, int t, int r, int b) {
    CItemEdite box;
    box.m_ptTopLeft = CPoint(l, t);
    box.m_ptBottomRight = CPoint(r, b);
    box.m_clrBox = kRed;
    box.m_clrBg = kBlue;
    box.m_clrFg = kWhite;
    return box;
}

// The first column and row holding the colour; (-1, -1) when none does.
CPoint FirstPixel(const QImage& image, COLORREF colour) {
    // Column and row are searched in two separate passes, so the result is the corner of the area
    // holding the colour and may itself be a pixel of another colour. The -1 also keeps the outer
    // loops running: the break leaves the inner loop, and the outer one stops because the
    // coordinate is no longer negative.
    CPoint first(-1, -1);
    for (int x = 0; x < image.width() && first.x < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (PixelIs(image, x, y, colour)) {
                first.x = x;
                break;
            }
    for (int y = 0; y < image.height() && first.y < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelIs(image, x, y, colour)) {
                first.y = y;
                break;
            }
    return first;
}

// The image starts black, so every lit pixel was painted by the box. Boxes that reach beyond w x h
// are simply cut off by the image.
QImage Drawn(CItemEdite& box, int w = 120, int h = 30) {
    QImage image = BlackImage(w, h);
    CDC dc(&image);
    box.Draw(&dc, nullptr);
    return image;
}

// An ASC16 whose '1' is a full 8 x 16 block.
void WriteBlockOne(ProgramFolder& folder) {
    // Sixteen rows of 0xFF leave no blank margin in the character, so the first text pixel found
    // is the corner of its cell. With an ordinary glyph the expected positions would depend on its
    // shape.
    folder.WriteAllFonts({{'1', std::vector<BYTE>(16, 0xFF)}});
}

}  // namespace

TEST_F(EditBoxItemTest, TheToolsBoxIsNamedDraggedAndSavesTheCounter) {
    ProgramFolder folder;
    // The two boxes take 3 and 4 for their names and leave the counter at 5, the value looked for
    // at the end.
    theApp.m_iCtrlCount = 3;
    CItemEdite first(10, 20, RGB(1, 2, 3), 4, 5, RGB(9, 9, 9), 6);
    CItemEdite second(10, 20, RGB(1, 2, 3), 4, 5, RGB(9, 9, 9), 6);
    EXPECT_EQ(first.m_strName, "ID_EDIT_3");
    EXPECT_EQ(second.m_strName, "ID_EDIT_4");
    EXPECT_EQ(first.m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(first.m_ptBottomRight, CPoint(10, 20));
    EXPECT_EQ(first.m_clrColor, RGB(1, 2, 3));
    EXPECT_EQ(first.m_cColorRow, 4);
    EXPECT_EQ(first.m_cColorCol, 5);
    EXPECT_EQ(first.m_iStyle, 6);
    EXPECT_EQ(first.m_nColorWord, 0u);  // the background colour, not the one given
    EXPECT_EQ(first.m_clrFg, 0xFFFFFFu);
    EXPECT_EQ(first.m_clrBox, 0xFFFFFFu);
    EXPECT_EQ(first.m_cFgRow, 15);
    EXPECT_EQ(first.m_cBoxCol, 15);
    EXPECT_EQ(first.m_clrBg, 0u);
    EXPECT_EQ(first.m_cBgRow, 0);
    EXPECT_EQ(first.m_strEventFunc, "edit_func_click(void)");
    EXPECT_EQ(first.m_strToPage, "TO_NO_PAGE");
    EXPECT_EQ(first.m_bEditTxt, 1);
    EXPECT_EQ(first.m_bFixWin, 0);
    EXPECT_EQ(first.m_iBoxLineType, 0);
    EXPECT_EQ(first.m_cLineW, 1);
    EXPECT_EQ(first.m_cDotR, 6);
    EXPECT_EQ(first.m_iDevId, 1);
    EXPECT_EQ(first.m_bShow, 1);
    EXPECT_EQ(first.m_iBmpIndex, -1);
    EXPECT_EQ(first.m_nItemType, 80);
    EXPECT_TRUE(first.m_bSelected);
    EXPECT_TRUE(first.m_bDragging);
    EXPECT_FALSE(first.m_bCreating);
    // The new box has no extent yet and starts out selected and dragging, with handle 5 held. That
    // is why the mouse move below stretches it by its second corner with no button press before
    // it.
    EXPECT_EQ(first.m_iHandle, 5);
    // The drag moves the second corner; the button-up ends it and leaves the size check to the
    // canvas.
    EXPECT_EQ(first.OnMouseMove(nullptr, 10, 20, 60, 50), 1);
    EXPECT_EQ(first.m_ptBottomRight, CPoint(60, 50));
    EXPECT_EQ(first.OnLButtonUp(60, 50), 0);
    EXPECT_FALSE(first.m_bDragging);
    EXPECT_EQ(first.m_ptBottomRight, CPoint(60, 50));
    // The counter was saved with each creation.
    theApp.m_iCtrlCount = 0;
    // The counter was set to 0 in memory first, so the 5 can only come from what the constructor
    // stored.
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 5);
}

TEST_F(EditBoxItemTest, ALoadedOrCopiedBoxStartsFromDefinedValues) {
    CItemEdite box;
    EXPECT_EQ(box.m_nItemType, 80);
    EXPECT_FALSE(box.m_bSelected);
    EXPECT_FALSE(box.m_bDragging);
    EXPECT_FALSE(box.m_bCreating);
    EXPECT_EQ(box.m_iBmpIndex, -1);
    EXPECT_EQ(box.m_bInList, 0);
    EXPECT_EQ(box.m_strName, "");
    EXPECT_EQ(box.m_strToPage, "TO_NO_PAGE");
    EXPECT_EQ(box.m_strListName, "TO_NO_LIST");
    EXPECT_EQ(box.m_bEditTxt, 0);
    EXPECT_EQ(box.m_cScaleX, 1);
    EXPECT_EQ(box.m_cScaleY, 1);
    EXPECT_EQ(box.m_bShow, 1);
    EXPECT_EQ(box.m_iReserved, 0);
    EXPECT_EQ(box.m_szNumber[0], '\0');
    EXPECT_EQ(box.m_szOut[0], '\0');
    // The constructor for loading and copying must not use up a number, or opening a page would
    // leave gaps in the names of new boxes.
    EXPECT_EQ(theApp.m_iCtrlCount, 0);  // no name taken
}

// The command is left out when the corners are equal, when the box is inside a list, and when the
// background source is 1 or 2 with no frame. The length, the written bytes and the vector form
// have to agree in each case, since a length that differs from the bytes written would shift what
// follows.
TEST_F(EditBoxItemTest, TheCommandShowsTheBoxByItsNumberUnlessGated) {
    struct Case {
        const char* what;
        bool equalCorners;
        BYTE bgSource;
        int frameLine;
        BYTE inList;
        Bytes expected;
    };
    // Two command bytes, then the box's number 0x1234 with its low byte first.
    const Bytes show = {0x1B, 0x78, 0x34, 0x12};
    const Case cases[] = {
        {"solid background", false, 0, 0, 0, show},
        {"no extent", true, 0, 1, 0, {}},
        {"page background without frame", false, 1, 0, 0, {}},
        {"page background with frame", false, 1, 1, 0, show},
        {"pictures without frame", false, 2, 0, 0, {}},
        {"pictures with dashed frame", false, 2, 2, 0, show},
        {"inside a list", false, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same point is used for both corners in the case without extent; the others get a box
        // of 50 x 20.
        CItemEdite box = Box(10, 10, c.equalCorners ? 10 : 60, c.equalCorners ? 10 : 30);
        box.m_iCmdIndex = 0x1234;
        box.m_cCtrlBgType = c.bgSource;
        box.m_iBoxLineType = c.frameLine;
        box.m_bInList = c.inList;
        EXPECT_EQ(box.GetCommandLength(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(CommandBytes(box), c.expected);
        std::pair<int, int> result;
        EXPECT_EQ(VectorBytes(box, &result), c.expected);
        EXPECT_EQ(result.first, static_cast<int>(c.expected.size()));
        // The second number stays 5 above the length, so it is 9 for a shown box and 5 when
        // nothing is written.
        EXPECT_EQ(result.second, 5 + static_cast<int>(c.expected.size()));
    }
}

TEST_F(EditBoxItemTest, CloneCopiesTheRecordAndThePanelFieldsButNotTheGeneratorsOnes) {
    CItemEdite box = Box(1, 2, 30, 40);
    box.m_strName = "ID_EDIT_7";
    box.m_strInitValue = "5";
    box.m_strFormat = "@D#";
    box.m_strToPage = "p.pgs";
    box.m_strExpression = "a";
    box.m_strCartoonId = "c";
    box.m_strOffsetXs = "1,";
    box.m_cTxtType = 2;
    box.m_iFontSize = 1;
    box.m_cCtrlBgType = 1;
    box.m_iDevId = 9;
    box.m_iSeqByte = 4;
    box.m_bFixWin = 1;
    box.m_bShow = 0;
    box.m_nWidth = 30;
    box.m_iTrigger = 1;
    box.m_strListName = "ID_LIST_2";
    box.m_iPenWidth = 3;
    box.m_bSelected = 1;
    box.m_iHandle = 4;
    box.m_iStyle = 0x8000;
    box.m_iBmpIndex = 6;
    // Not a real page: the address is only compared afterwards and must not be dereferenced by
    // anything this test calls.
    box.m_pDoc = reinterpret_cast<CZarnDoc*>(&box);
    // This number and the next four fields are the ones a copy must not inherit. They get values
    // other than 0 here, so that the zeros checked below prove a reset.
    box.m_iCmdIndex = 12;
    box.m_bInList = 1;
    box.m_iReserved = 99;
    box.m_cLegacyFlags = 0x61;
    box.m_wListIndex = 3;

    std::unique_ptr<CItemBase> pCopy = box.Clone();
    auto* copy = dynamic_cast<CItemEdite*>(pCopy.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_iCmdIndex, 0);
    EXPECT_EQ(copy->m_bInList, 0);
    EXPECT_EQ(copy->m_iReserved, 0);
    EXPECT_EQ(copy->m_cLegacyFlags, 0);
    EXPECT_EQ(copy->m_wListIndex, 0);
    EXPECT_EQ(copy->m_iTrigger, 1);
    EXPECT_EQ(copy->m_strListName, "ID_LIST_2");
    EXPECT_EQ(copy->m_nWidth, 30);
    EXPECT_EQ(copy->m_iPenWidth, 3);
    EXPECT_EQ(copy->m_bSelected, 1);
    EXPECT_EQ(copy->m_iHandle, 4);
    EXPECT_EQ(copy->m_iBmpIndex, 6);
    EXPECT_EQ(copy->m_pDoc, box.m_pDoc);
    // Handle 0 is the whole box grown by one on each side: (1, 2, 30, 40) becomes (0, 1, 31, 41).
    EXPECT_EQ(copy->m_rcHandles[0], CRect(0, 1, 31, 41));  // handles computed
    // Every stored field but the two not copied.
    copy->m_iReserved = box.m_iReserved;
    copy->m_cLegacyFlags = box.m_cLegacyFlags;
    // With the two differences put back, comparing the stored records covers all the stored fields
    // that are not checked by name above. The number and m_bInList may differ, as they are not
    // part of the record.
    EXPECT_EQ(StoreRecord(*copy), StoreRecord(box));
}

TEST_F(EditBoxItemTest, PasteCopiesTakeNamesFromTheSourceAndThePasteCounter) {
    struct Case {
        int countBefore;
        const char* source;
        const char* pasted;
        int countAfter;
    };
    // The name is split at its last '_' and the counter goes between head and tail. At -1 the
    // counter is seeded from up to two digits that end the head, which are then removed, and is
    // raised by one. So ID_EDIT123 gives 23, the next value is 24, and what remains is ID_EDIT1 +
    // 24 + _4. Without such digits it starts at 1.
    const Case cases[] = {
        {-1, "ID_EDIT_3", "ID_EDIT1_3", 1},  // right after a Copy command
        {1, "ID_EDIT_3", "ID_EDIT2_3", 2},   // the second paste
        {-1, "num05_val", "num6_val", 6},    // two digits seed the counter and go
        {-1, "ID_EDIT123_4", "ID_EDIT124_4", 24},
        {-1, "ab7c_x", "ab7c1_x", 1},  // a digit that does not end the head stays
        {-1, "NAME", "1NAME", 1},      // no '_': empty head, the whole name as tail
        {-1, "A_x", "A1_x", 1},        // heads shorter than two characters
        {-1, "9_x", "10_x", 10},
        {-1, "_x", "1_x", 1},
        {-1, "", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The counter outlives a paste, so each case sets its own starting point.
        theApp.m_iPasteNameSeq = c.countBefore;
        CItemEdite box = Box(1, 2, 3, 4);
        box.m_strName = c.source;
        box.m_strInitValue = "v";
        std::unique_ptr<CItemEdite> pasted = box.MakePasteCopy();
        EXPECT_EQ(pasted->m_strName, c.pasted);
        EXPECT_EQ(pasted->m_strInitValue, "v");
        EXPECT_EQ(theApp.m_iPasteNameSeq, c.countAfter);
    }
    // Pasted names come from the paste counter; the counter for new boxes is not used up.
    EXPECT_EQ(theApp.m_iCtrlCount, 0);
}

TEST_F(EditBoxItemTest, MoveByCarriesBothCorners) {
    CItemEdite box = Box(10, 20, 30, 40);
    box.MoveBy(-15, 7);
    // 10 - 15 gives -5: positions left of the canvas are kept and not clamped, and the size stays
    // 20 x 20.
    EXPECT_EQ(box.m_ptTopLeft, CPoint(-5, 27));
    EXPECT_EQ(box.m_ptBottomRight, CPoint(15, 47));
}

TEST_F(EditBoxItemTest, TheFrameIsDrawnOverTheBackgroundSource) {
    struct Case {
        BYTE bgSource;
        COLORREF inside;
    };
    // Only source 0 fills the inside. For 1 and 2 the box draws its frame and leaves the black
    // canvas showing.
    const Case cases[] = {{0, kBlue}, {1, RGB(0, 0, 0)}, {2, RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bgSource);
        CItemEdite box = Box(2, 3, 22, 13);
        box.m_cCtrlBgType = c.bgSource;
        const QImage image = Drawn(box, 30, 20);
        EXPECT_TRUE(PixelIs(image, 2, 3, kRed));
        // The right and bottom edges are exclusive: a box from (2, 3) to (22, 13) ends with pixel
        // (21, 12), and (22, 13) stays black.
        EXPECT_TRUE(PixelIs(image, 21, 12, kRed));
        EXPECT_TRUE(PixelIs(image, 22, 13, RGB(0, 0, 0)));
        EXPECT_TRUE(PixelIs(image, 10, 8, c.inside));
        // An empty initial value draws the rectangle only.
        EXPECT_EQ(CountLit(image), c.bgSource == 0 ? 20 * 10 : 2 * 20 + 2 * 8);
    }
}

TEST_F(EditBoxItemTest, AHiddenBoxIsLeftOutOfThePreviewOnly) {
    CItemEdite box = Box(2, 3, 22, 13);
    box.m_bShow = 0;
    // The hidden box still appears while editing, with all its 20 x 10 pixels, so that it can be
    // selected and shown again.
    EXPECT_EQ(CountLit(Drawn(box)), 200);
    theApp.m_bPreview = 1;
    EXPECT_EQ(CountLit(Drawn(box)), 0);
    box.m_bShow = 1;
    EXPECT_EQ(CountLit(Drawn(box)), 200);
}

TEST_F(EditBoxItemTest, TheValueIsPlacedByTheAlignmentAndCentredVertically) {
    ProgramFolder folder;
    WriteBlockOne(folder);
    struct Case {
        int align;
        std::string value;
        BYTE scaleX;
        CPoint first;  // of the text colour
    };
    // The character is 16 high in a box of 20, so y is (0 + 20 - 16) / 2 = 2 throughout. Left
    // alignment starts one pixel inside the box. Thirteen characters need 13 x 8 = 104 pixels,
    // more than the box has, and then every alignment falls back to that left position.
    const Case cases[] = {
        {0, "1", 1, {1, 2}},
        {1, "1", 1, {46, 2}},                  // (0 + 100 - 8) / 2
        {2, "1", 1, {91, 2}},                  // 100 - 8 - 1
        {1, "1", 2, {42, 2}},                  // (0 + 100 - 16) / 2
        {1, std::string(13, '1'), 1, {1, 2}},  // wider than the box: from the left edge
        {2, std::string(13, '1'), 1, {1, 2}},
    };
    for (const Case& c : cases) {
        // The label joins alignment and length, such as 101 for one centred character; the two
        // centred cases that differ in scale share it.
        SCOPED_TRACE(c.align * 100 + static_cast<int>(c.value.size()));
        CItemEdite box = Box(0, 0, 100, 20);
        box.m_iAlignType = c.align;
        // The horizontal scale widens the character from 8 to 16 pixels and leaves its height, so
        // x moves and y does not.
        box.m_cScaleX = c.scaleX;
        box.m_strInitValue = c.value.c_str();
        EXPECT_EQ(FirstPixel(Drawn(box), kWhite), c.first);
    }
}

TEST_F(EditBoxItemTest, FarBoxesPlaceTheValueWithoutOverflow) {
    ProgramFolder folder;
    WriteBlockOne(folder);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written directly.
    constexpr int kMin = -2147483647 - 1;
    constexpr int kMax = 2147483647;
    struct Case {
        const char* name;
        CRect rc;
        int align;
        CPoint first;  // of the text colour; (-1, -1) when off the image
    };
    // The extent between these ends is 2^32 - 1, which does not fit an int, so placing the value
    // needs wider arithmetic. The centred characters begin left of or above the image and are
    // partly cut off, so the first visible column or row is 0. At the right end nothing falls on
    // the image.
    const Case cases[] = {
        {"centred across the range", CRect(kMin, 0, kMax, 20), 1, {0, 2}},  // from x -2
        {"right end", CRect(kMin, 0, kMax, 20), 2, {-1, -1}},
        {"centred between the ends", CRect(0, kMin, 100, kMax), 0, {1, 0}},  // from y -8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemEdite box = Box(c.rc.left, c.rc.top, c.rc.right, c.rc.bottom);
        box.m_iAlignType = c.align;
        box.m_strInitValue = "1";
        EXPECT_EQ(FirstPixel(Drawn(box), kWhite), c.first);
    }
}

TEST_F(EditBoxItemTest, AFormattedBoxDrawsItsFormattedText) {
    ProgramFolder folder;
    folder.WriteAllFonts();
    CItemEdite formatted = Box(0, 0, 100, 20);
    formatted.m_cTxtType = 1;
    formatted.m_strFormat = "@D#*3";
    formatted.m_strInitValue = "3";
    CItemEdite plain = Box(0, 0, 100, 20);
    plain.m_strInitValue = "9";
    // The mask multiplies by 3, so the value 3 has to look exactly like a plain 9.
    EXPECT_EQ(Drawn(formatted), Drawn(plain));
    plain.m_strInitValue = "3";
    // Guards the comparison above: it would also hold if the fonts drew nothing or all digits
    // alike.
    EXPECT_NE(Drawn(formatted), Drawn(plain));
}

TEST_F(EditBoxItemTest, DrawingTracesTheBoxAndItsMask) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be taken off again before the
    // test ends.
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::SetConsoleOpen(true);
    CItemEdite box = Box(2, 3, 22, 13);
    box.m_strFormat = "@D#";
    Drawn(box);
    // The first drawing ran with the flag off. The single line expected at the end shows that only
    // the second was traced.
    theApp.m_bTraceItems = 1;
    Drawn(box);
    theApp.m_bTraceItems = 0;
    trace::SetConsoleOpen(false);
    trace::SetSink({});
    EXPECT_EQ(lines, std::vector<std::string>{"Edit 2,3,22,13,@D# ;"});
}

TEST_F(EditBoxItemTest, TreeLineCaptionAndMenu) {
    CItemEdite box = Box(1, 2, 3, 4);
    box.m_strName = "ID_EDIT_2";
    // Row and column are printed as one hexadecimal digit each, so 1 and 0xA end the tree line as
    // 1A.
    box.m_cBgRow = 1;
    box.m_cBgCol = 0xA;
    box.m_bSelected = 1;
    RecordingTree tree;
    box.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.m_nodes.size(), 1u);
    EXPECT_EQ(tree.m_nodes[0].textUtf8,
              "编辑框：ID=ID_EDIT_2， 左上角(1,2),右下角(3,4),背景颜色 1A");
    EXPECT_TRUE(tree.m_nodes[0].checked);
    EXPECT_EQ(box.GetCaption().ToUtf8(), "文本框_ID_EDIT_2");

    RecordingMenuHost menus;
    EXPECT_EQ(box.OnRButtonDown(0, 2, 3), 0);
    ASSERT_EQ(menus.m_menus.size(), 1u);
    ASSERT_EQ(menus.m_menus[0].size(), 1u);
    EXPECT_EQ(menus.m_menus[0][0].nId, 32858u);
    EXPECT_EQ(menus.m_menus[0][0].textUtf8, "复制");
    // The right click also records its target, the box and the item kind 80, in globals that
    // outlast the call.
    EXPECT_EQ(pCurItemEdite, &box);
    EXPECT_EQ(theApp.m_iMenuItemKind, 80);
}

TEST_F(EditBoxItemTest, ADestroyedMenuTargetIsForgotten) {
    auto box = std::make_unique<CItemEdite>();
    box->SetMenuTarget();
    EXPECT_EQ(pCurItemEdite, box.get());
    // The destructor has to clear the global, otherwise it would go on pointing at freed memory.
    box.reset();
    EXPECT_EQ(pCurItemEdite, nullptr);
}
