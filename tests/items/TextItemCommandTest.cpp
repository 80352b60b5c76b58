// Display commands of the text item, the marquee and the number display. Their commands do not
// depend on the instruction mode: every case runs in the three modes.

#include <gtest/gtest.h>

#include <vector>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "items/ItemFont.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "tests/items/TextTestSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

// Checks the exact command bytes that a text item, a marquee and a number display produce. Text
// cases fill m_arrChars with cells from Cell and WideCell and pass the item to CommandOf, which
// builds the command in each instruction mode, once at the shared allSizeIndex and once from a
// given position, and returns bytes for comparison with a literal list. The builders share
// theApp.m_bLongCmd and allSizeIndex, so CommandOf sets both again before it returns.
std::unique_ptr<CItemChar> Cell(BYTE code, int x, int y, BYTE row = 0, BYTE col = 15,
                                COLORREF colour = RGB(255, 255, 255), UINT zx = 1, UINT zy = 1) {
    // A single-byte character occupies the first byte and leaves the second at 0. The constructor
    // takes no palette bytes, so row and column are assigned afterwards.
    const BYTE bytes[2] = {code, 0};
    auto cell = std::make_unique<CItemChar>(x, y, bytes, colour, 0, zx, zy, 0);
    cell->m_cColorRow = row;
    cell->m_cColorCol = col;
    return cell;
}

std::unique_ptr<CItemChar> WideCell(BYTE first, BYTE second, int x, int y) {
    const BYTE bytes[2] = {first, second};
    // The 1 after the colour marks a double-byte character, where Cell passes 0. Only the column
    // is set below; the expected colour code 0x0F relies on the row being 0 already.
    auto cell = std::make_unique<CItemChar>(x, y, bytes, RGB(255, 255, 255), 1, 1, 1, 0);
    cell->m_cColorCol = 15;
    return cell;
}

// Builds the item's command in every instruction mode, both ways, and checks that the bytes
// agree with each other and with the measured length. Returns the bytes.
Bytes CommandOf(CItemBase& item) {
    Bytes first;
    for (int mode = 0; mode <= 2; ++mode) {
        theApp.m_bLongCmd = mode;
        const int length = item.GetCommandLength();

        CByteArray atIndex;
        atIndex.SetSize(3);
        // Starting at 3 rather than 0 shows that the command is written at the running index and
        // that the index moves on by exactly the number of bytes written.
        allSizeIndex = 3;
        const int written = item.BuildCommand(0, &atIndex);
        EXPECT_EQ(written, length) << "mode " << mode;
        EXPECT_EQ(allSizeIndex, 3 + written) << "mode " << mode;
        Bytes bytes(atIndex.GetData() + 3, atIndex.GetData() + atIndex.GetSize());

        // This array starts empty, so the builder has to enlarge it itself, and it must leave
        // allSizeIndex alone.
        CByteArray fromPos;
        const int before = allSizeIndex;
        const auto [count, after] = item.BuildCommandVector(1, &fromPos, 5);
        EXPECT_EQ(allSizeIndex, before);
        EXPECT_EQ(count, length);
        EXPECT_EQ(after, 5 + length);
        // For an item that sends nothing the array may still be empty, and an offset of 5 would
        // point past its end. The min turns that case into an empty range.
        EXPECT_EQ(Bytes(fromPos.GetData() + std::min(5, fromPos.GetSize()),
                        fromPos.GetData() + fromPos.GetSize()),
                  bytes);
        if (mode == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "mode " << mode;
    }
    // The loop leaves mode 2 and an advanced index behind; both are set again so that the next
    // test does not start from them.
    theApp.m_bLongCmd = 1;
    allSizeIndex = 0;
    return first;
}

}  // namespace

TEST(TextCommand, TwoCharactersOfTheExample) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', 10, 20));
    item.m_arrChars.push_back(Cell('B', 18, 20));
    // The parts are the size header, a position (10, 20) with the low byte first, colour 0x0F,
    // zoom 'Q', and the character mode followed by the text. B shares all of these with A and adds
    // just its own byte, so one character takes 21 bytes and two take 22.
    EXPECT_EQ(CommandOf(item),
              (Bytes{0x1B, 0x62, 0x00, 0x1B, 0x58, 0x00, 0x1B, 0x48, 0x0A, 0x00, 0x14,
                     0x00, 0x1B, 0x43, 0x0F, 0x1B, 0x4D, 0x51, 0x1B, 0x24, 0x41, 0x42}));
}

TEST(TextCommand, HiddenTextSendsNothing) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', 10, 20));
    item.m_bShow = 0;
    EXPECT_EQ(CommandOf(item), Bytes{});
}

TEST(TextCommand, SwitchTextSendsTheTextNumber) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', 10, 20));
    item.m_strChangeWords = "#1";
    item.m_wTextNo = 0x0102;
    // The number replaces the whole text, header included, and goes out low byte first: 0x0102
    // becomes 02, 01.
    EXPECT_EQ(CommandOf(item), (Bytes{0x1B, 0x7F, 0x02, 0x01}));
    // Without '#' first the characters are sent.
    item.m_strChangeWords = "1#";
    EXPECT_EQ(CommandOf(item).size(), 21u);
}

TEST(TextCommand, EmptyTextSendsTheHeaderOnly) {
    CItemFont item;
    item.m_cFontSize = 2;
    // The font size lands in the third byte. Position, colour, zoom and mode belong to characters
    // and are left out when there are none.
    EXPECT_EQ(CommandOf(item), (Bytes{0x1B, 0x62, 0x02, 0x1B, 0x58, 0x00}));
}

TEST(TextCommand, ZoomForms) {
    struct Case {
        UINT zx, zy;
        Bytes zoom;
    };
    // Factors of 1 and 2 have a letter for each combination. Anything else uses 'U' followed by
    // both factors, even when one of them is 1, as in (1, 8).
    const Case cases[] = {
        {1, 1, {'Q'}}, {2, 1, {'R'}},       {1, 2, {'S'}},
        {2, 2, {'T'}}, {3, 1, {'U', 3, 1}}, {1, 8, {'U', 1, 8}},
    };
    for (const Case& c : cases) {
        CItemFont item;
        item.m_arrChars.push_back(Cell('A', 1, 2, 0, 15, RGB(255, 255, 255), c.zx, c.zy));
        Bytes expected{0x1B, 0x62, 0x00, 0x1B, 0x58, 0x00, 0x1B, 0x48, 1,
                       0,    2,    0,    0x1B, 0x43, 0x0F, 0x1B, 0x4D};
        expected.insert(expected.end(), c.zoom.begin(), c.zoom.end());
        expected.insert(expected.end(), {0x1B, 0x24, 'A'});
        EXPECT_EQ(CommandOf(item), expected) << c.zx << "," << c.zy;
    }
}

TEST(TextCommand, ASecondLineStartsWithAPositionAndAMode) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', 10, 20));
    item.m_arrChars.push_back(Cell('B', 18, 20));
    item.m_arrChars.push_back(Cell(13, 26, 20));  // line break: never sent
    item.m_arrChars.push_back(Cell('C', 11, 36));
    item.m_arrChars.push_back(Cell('D', 19, 36));
    // After the break, C gets a new position and the mode again although its kind is unchanged.
    // Colour and zoom still hold from the first line and are not repeated.
    EXPECT_EQ(CommandOf(item),
              (Bytes{0x1B, 0x62, 0x00, 0x1B, 0x58, 0x00, 0x1B, 0x48, 10,   0,   20,
                     0,    0x1B, 0x43, 0x0F, 0x1B, 0x4D, 0x51, 0x1B, 0x24, 'A', 'B',
                     0x1B, 0x48, 11,   0,    36,   0,    0x1B, 0x24, 'C',  'D'}));
}

TEST(TextCommand, ModeFollowsTheCharacterKindAndColourChanges) {
    CItemFont item;
    item.m_arrChars.push_back(WideCell(0xD2, 0xBA, 10, 20));
    item.m_arrChars.push_back(Cell('1', 26, 20));
    item.m_arrChars.push_back(Cell('2', 34, 20, 1, 2, RGB(255, 0, 0)));
    item.m_arrChars.push_back(WideCell(0xBE, 0xA7, 42, 20));
    // 0x23 introduces double-byte characters and 0x24 single-byte ones. The zoom is sent once at
    // the start, and no further position is sent as x advances through 10, 26, 34 and 42 on one
    // line.
    EXPECT_EQ(CommandOf(item),
              (Bytes{0x1B, 0x62, 0x00, 0x1B, 0x58, 0x00, 0x1B, 0x48, 10, 0, 20, 0, 0x1B, 0x43, 0x0F,
                     0x1B, 0x4D, 0x51, 0x1B, 0x23, 0xD2, 0xBA,
                     // kind change only
                     0x1B, 0x24, '1',
                     // a new colour sends the mode again, though it is the same kind
                     0x1B, 0x43, 0x12, 0x1B, 0x24, '2',
                     // white again, then a double-byte character
                     0x1B, 0x43, 0x0F, 0x1B, 0x23, 0xBE, 0xA7}));
}

TEST(TextCommand, ColourCodeIsRowTimes16PlusColumn) {
    CItemFont item;
    // A colour given as red, green and blue has the palette bytes 127 and 127.
    item.m_arrChars.push_back(Cell('A', 1, 2, 127, 127, RGB(1, 2, 3)));
    const Bytes bytes = CommandOf(item);
    // 127 * 16 + 127 = 2159 = 0x86F, of which the low byte 0x6F is sent. Index 14 follows the
    // 6-byte header, the 6-byte position and the two bytes that open the colour command.
    EXPECT_EQ(bytes[14], 0x6F);
}

TEST(TextCommand, NegativeAndLargePositionsGoOutAs16Bits) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', -1, 300));
    const Bytes bytes = CommandOf(item);
    // Bytes 8 to 11 are x and y, low byte first: -1 becomes FF FF, and 300 = 0x012C becomes 2C 01.
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), (Bytes{0xFF, 0xFF, 0x2C, 0x01}));
}

TEST(MarqueeCommand, SolidBackgroundSendsItsRectangle) {
    ProgramFolder folder;
    CItemMarquee item(100, 50, RGB(255, 255, 255), 15, 15, 0, 0);
    item.m_ptBottomRight = CPoint(300, 80);
    // A new marquee shows the page background: no command.
    EXPECT_EQ(CommandOf(item), Bytes{});
    item.m_cCtrlBgType = 0;
    // After the three leading bytes come left, top, right and bottom as 16-bit numbers, low byte
    // first; the right edge 300 appears as 2C 01.
    EXPECT_EQ(CommandOf(item), (Bytes{0x1B, 0x41, 0x96, 100, 0, 50, 0, 0x2C, 0x01, 80, 0}));
    // Equal corners: nothing, whatever the background.
    item.m_ptBottomRight = item.m_ptTopLeft;
    EXPECT_EQ(CommandOf(item), Bytes{});
}

TEST(NumberCommand, RectangleWithTheBaseColourCode) {
    CItemNumberWidget item;
    item.m_ptTopLeft = CPoint(100, 50);
    item.m_ptBottomRight = CPoint(132, 66);
    item.m_cColorRow = 0x0A;
    item.m_cColorCol = 0x03;
    // The third byte joins row and column as 0x0A * 16 + 3 = 0xA3; the two corners follow. With
    // equal corners there is no area to show, so the command is empty.
    EXPECT_EQ(CommandOf(item), (Bytes{0x1B, 0x46, 0xA3, 100, 0, 50, 0, 132, 0, 66, 0}));
    item.m_ptBottomRight = item.m_ptTopLeft;
    EXPECT_EQ(CommandOf(item), Bytes{});
}

TEST(TextCommand, BuildCommandGrowsTheImage) {
    CItemFont item;
    item.m_arrChars.push_back(Cell('A', 10, 20));
    CByteArray out;
    // The array is empty and the index is the write position, so it has to be 0 for the 21 bytes
    // to fill the array exactly.
    allSizeIndex = 0;
    EXPECT_EQ(item.BuildCommand(0, &out), 21);
    EXPECT_EQ(out.GetSize(), 21);
    allSizeIndex = 0;
}
