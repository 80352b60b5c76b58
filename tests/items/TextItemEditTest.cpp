// The text item in the canvas: typing, deleting, selecting, the clipboard, layout, drawing,
// mouse handling, tree lines, the menu and copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemFont.h"
#include "items/ItemLoadContext.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Gbk.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/DC.h"
#include "tests/items/TextTestSupport.h"

namespace {

class RecordingCanvas : public ICursorHost {
public:
    void SetClassCursor(int id) override { cursors.push_back(id); }
    int Last() const { return cursors.empty() ? 0 : cursors.back(); }
    std::vector<int> cursors;
};

std::string Gbk(const char* utf8) {
    return *gbk::FromUtf8(utf8);
}

// A text item in text edit on a page, with the fonts in place.
class TextEdit : public ::testing::Test {
protected:
    void SetUp() override {
        folder.WriteAllFonts();
        item.m_ptTopLeft = CPoint(10, 20);
        item.m_ptBottomRight = CPoint(200, 20);
        item.m_bTextEdit = 1;
        item.m_iCaretIndex = 0;
        item.m_clrColor = RGB(255, 255, 0);
        item.m_cColorRow = 1;
        item.m_cColorCol = 2;
        item.m_pDoc = page.Doc();
    }

    int Type(UINT key) { return item.OnCharInput(key, 2, 1, 1, 1, 0); }
    void Type(const char* ascii) {
        for (const char* p = ascii; *p; ++p)
            Type(static_cast<BYTE>(*p));
    }
    std::string Text() { return item.GetText().str(); }
    // Lays the cells out as the canvas's paint does (page and view of equal size).
    void Layout() {
        QImage image = BlackImage(320, 240);
        CDC dc(&image);
        item.Draw(&dc, nullptr);
    }
    int Cells() const { return static_cast<int>(item.m_arrChars.size()); }

    ProgramFolder folder;
    FakePageHost page;
    FakeClipboard clipboard;
    CScriptedPrompt prompt;
    CItemFont item;
};

}  // namespace

TEST_F(TextEdit, DoubleByteCharacterArrivesAsTwoCodes) {
    EXPECT_EQ(Type(0xB0), 0);
    EXPECT_EQ(Cells(), 0);
    EXPECT_EQ(Type(0xA1), 1);
    ASSERT_EQ(Cells(), 1);
    EXPECT_TRUE(item.m_arrChars[0]->m_bDoubleByte);
    EXPECT_EQ(item.m_arrChars[0]->m_code[0], 0xB0);
    EXPECT_EQ(item.m_arrChars[0]->m_code[1], 0xA1);
    EXPECT_EQ(item.m_arrChars[0]->m_cColorCol, 2);
    EXPECT_EQ(item.m_arrChars[0]->m_cColorRow, 1);
    EXPECT_EQ(item.m_arrChars[0]->m_clrColor, RGB(255, 255, 0));
    EXPECT_EQ(item.m_iCaretIndex, 1);
    EXPECT_GT(page.m_nModified, 0);
}

TEST_F(TextEdit, AsciiTrailByteCompletesTheCharacter) {
    Type(0xB0);
    Type('x');
    ASSERT_EQ(Cells(), 1);
    EXPECT_TRUE(item.m_arrChars[0]->m_bDoubleByte);
    EXPECT_EQ(item.m_arrChars[0]->m_code[1], 'x');
}

TEST_F(TextEdit, AKeyThatCannotEndACharacterDropsTheWaitingByte) {
    Type(0xB0);
    EXPECT_EQ(Type(13), 1);
    ASSERT_EQ(Cells(), 1);
    EXPECT_FALSE(item.m_arrChars[0]->m_bDoubleByte);
    EXPECT_EQ(item.m_arrChars[0]->m_code[0], 13);
    EXPECT_EQ(item.m_bCharReady, 1);
}

TEST_F(TextEdit, ControlKeysAndPrintableRange) {
    for (UINT key : {0x01u, 0x09u, 0x0Au, 0x7Fu, 0x80u, 0xFFu})
        EXPECT_EQ(Type(key), 1) << key;
    EXPECT_EQ(Cells(), 0);
    Type(" ~");
    EXPECT_EQ(Text(), " ~");
}

TEST_F(TextEdit, EnterAtTheStartInsertsTheLineBreakFirst) {
    Type("ab");
    item.m_iCaretIndex = 0;
    Type(13);
    ASSERT_EQ(Cells(), 3);
    EXPECT_EQ(item.m_arrChars[0]->m_code[0], 13);
    EXPECT_EQ(item.m_iCaretIndex, 1);
    EXPECT_EQ(Text(), "ab");  // line breaks are not part of the text
}

TEST_F(TextEdit, BackspaceAndDeleteAtTheEnds) {
    Type("abc");
    item.m_iCaretIndex = 0;
    Type(8);
    EXPECT_EQ(Text(), "abc");
    item.m_iCaretIndex = 3;
    item.DeleteChar(0);
    EXPECT_EQ(Text(), "abc");
    item.DeleteChar(1);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(item.m_iCaretIndex, 2);
    item.m_iCaretIndex = 0;
    Layout();
    const CPoint first = item.m_arrChars[0]->m_ptPos;
    item.DeleteChar(0);
    EXPECT_EQ(Text(), "b");
    EXPECT_EQ(item.m_iCaretIndex, 0);
    EXPECT_EQ(item.m_ptCaret, first);
}

TEST_F(TextEdit, BackspaceRemovesExactlyTheSelection) {
    Type("abcdef");
    for (int i : {1, 2, 3})
        item.m_arrChars[i]->m_bSelected = 1;
    item.m_iCaretIndex = 6;
    Type(8);
    EXPECT_EQ(Text(), "aef");
    EXPECT_EQ(item.m_iCaretIndex, 1);
}

TEST_F(TextEdit, MixedAsciiAndGbkFromTheInputMethod) {
    EXPECT_TRUE(item.InputUtf8("A液晶B"));
    EXPECT_EQ(Cells(), 4);
    EXPECT_EQ(Text(), Gbk("A液晶B"));
    item.m_iCaretIndex = 2;
    item.InputUtf8("屏");
    EXPECT_EQ(Text(), Gbk("A液屏晶B"));
    item.DeleteChar(1);
    item.DeleteChar(1);
    EXPECT_EQ(Text(), Gbk("A晶B"));
    // A character that GBK cannot hold is refused whole.
    EXPECT_FALSE(item.InputUtf8("x\xF0\x9F\x98\x80"));
    EXPECT_EQ(Text(), Gbk("A晶B"));
}

TEST_F(TextEdit, NoCaretNoTyping) {
    item.m_iCaretIndex = -1;
    item.m_bTextEdit = 0;
    item.m_bSelected = 1;
    EXPECT_EQ(Type('a'), 1);
    EXPECT_EQ(Type(0xB0), 1);
    EXPECT_EQ(Cells(), 0);
    EXPECT_EQ(page.m_nModified, 0);
}

TEST_F(TextEdit, PasteAppendsAtTheEndAndKeepsTheCaret) {
    Type("ab");
    item.m_iCaretIndex = 0;
    item.m_cFontSize = 1;
    clipboard.SetText(CString(u8"液晶"));
    item.PasteFromClipboard();
    EXPECT_EQ(Text(), "ab" + Gbk("液晶"));
    EXPECT_EQ(item.m_iCaretIndex, 0);
    EXPECT_EQ(item.m_arrChars[3]->m_cSizeIndex, 1);
    EXPECT_EQ(item.m_arrChars[3]->m_cColorRow, 1);
    EXPECT_TRUE(prompt.m_asked.empty());
}

TEST_F(TextEdit, PasteOfLineEndsAndADanglingFirstByte) {
    const char text[] = {'a', 13, 10, 'b', static_cast<char>(0xB0), 0};
    clipboard.SetText(CString(text));
    item.PasteFromClipboard();
    ASSERT_EQ(Cells(), 4);  // the last byte has no second byte: left out
    EXPECT_EQ(item.m_arrChars[1]->m_code[0], 13);
    EXPECT_EQ(item.m_arrChars[2]->m_code[0], 10);
    EXPECT_EQ(Text(), std::string("a\nb"));
}

TEST_F(TextEdit, PasteWithoutText) {
    Type("ab");
    item.PasteFromClipboard();
    EXPECT_EQ(Text(), "ab");
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "粘贴板没有内容");
    SetClipboard(nullptr);
    item.PasteFromClipboard();
    EXPECT_EQ(prompt.m_asked.size(), 2u);
}

TEST_F(TextEdit, CopyPutsTheTextOnTheClipboard) {
    item.InputUtf8("液晶\r屏 Zarn");
    EXPECT_TRUE(item.CopyText());
    EXPECT_EQ(clipboard.m_text.str(), Gbk("液晶屏 Zarn"));
}

TEST_F(TextEdit, TextIsCutAt499BytesBetweenCharacters) {
    item.InputText(CString(std::string(498, 'a')));
    item.InputUtf8("液");
    EXPECT_EQ(item.GetText().GetLength(), 498);
    item.m_iCaretIndex = 0;
    item.DeleteChar(0);
    EXPECT_EQ(item.GetText().GetLength(), 499);
}

TEST_F(TextEdit, LayoutPlacesCellsInTheFrame) {
    Type("AB");
    item.InputUtf8("液");
    Layout();
    EXPECT_EQ(item.m_arrChars[0]->m_ptPos, CPoint(11, 20));
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(19, 20));
    EXPECT_EQ(item.m_arrChars[2]->m_ptPos, CPoint(27, 20));
    EXPECT_EQ(item.m_ptBottomRight, CPoint(200, 36));
    // The caret stands after the last cell, as high as it.
    EXPECT_EQ(item.m_ptCaret, CPoint(43, 20));
    EXPECT_EQ(item.m_nCaretH, 16);
    EXPECT_EQ(page.m_nHides, 1);
    EXPECT_TRUE(page.m_bCaretShown);
    EXPECT_EQ(page.m_ptCaret, CPoint(43, 20));
    EXPECT_EQ(page.m_nCaretW, 1);
}

TEST_F(TextEdit, LayoutWrapsAtTheRightEdge) {
    item.m_ptBottomRight = CPoint(30, 20);
    Type("ABCD");
    Layout();
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(19, 20));
    EXPECT_EQ(item.m_arrChars[2]->m_ptPos, CPoint(11, 36));
    EXPECT_EQ(item.m_arrChars[3]->m_ptPos, CPoint(19, 36));
    EXPECT_EQ(item.m_ptBottomRight, CPoint(30, 52));
}

// Far frames and large zooms: positions, the frame, cell sizes and the caret are the 32-bit
// sums, wrapped; they are stored and sent as such, never held back to some range.
TEST_F(TextEdit, FarFramesAndLargeZoomsWrapAt32Bits) {
    struct Case {
        const char* name;
        CPoint topLeft;
        int right;
        const char* text;  // single-byte cells; '\r' a line break
        UINT zoomX;
        UINT zoomY;
        std::vector<CPoint> positions;
        int cellW;  // of the first cell
        int cellH;
        CPoint bottomRight;
        CPoint caret;
        int caretH;
    };
    const std::vector<Case> cases = {
        // 'A' at the right end: its right edge wraps to the far left, so 'B' follows there.
        {"right end",
         CPoint(2147483640, 100),
         2147483647,
         "AB",
         1,
         1,
         {CPoint(2147483641, 100), CPoint(-2147483647, 100)},
         8,
         16,
         CPoint(2147483647, 116),
         CPoint(-2147483639, 100),
         16},
        // A wrapped line below the bottom end starts at the top end; the frame keeps its bottom.
        {"bottom end",
         CPoint(0, 2147483640),
         12,
         "AB",
         1,
         1,
         {CPoint(1, 2147483640), CPoint(1, -2147483640)},
         8,
         16,
         CPoint(12, 2147483640),
         CPoint(9, -2147483640),
         16},
        // 8 x 0x10000001 and 16 x 0x08000001 wrap to negative sizes.
        {"huge zoom",
         CPoint(10, 20),
         200,
         "AB",
         0x10000001,
         0x08000001,
         {CPoint(11, 20), CPoint(-2147483629, 20)},
         -2147483640,
         -2147483632,
         CPoint(200, 20),
         CPoint(27, 20),
         -2147483632},
        // A closing line break leaves two line heights: 20 + 2 x 16 x 0x05000000 wraps.
        {"line break",
         CPoint(10, 20),
         200,
         "A\r",
         1,
         0x05000000,
         {CPoint(11, 20), CPoint(19, 20)},
         8,
         1342177280,
         CPoint(200, -1610612716),
         CPoint(10, 1342177300),
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemFont font;
        font.m_ptTopLeft = c.topLeft;
        font.m_ptBottomRight = CPoint(c.right, c.topLeft.y);
        font.m_bTextEdit = 1;
        font.m_pDoc = page.Doc();
        for (const char* p = c.text; *p; ++p) {
            const BYTE code[2] = {static_cast<BYTE>(*p), 0};
            font.m_arrChars.push_back(std::make_unique<CItemChar>(0, 0, code, RGB(255, 255, 255), 0,
                                                                  c.zoomX, c.zoomY, 0));
            font.m_arrChars.back()->m_bSelected = 1;  // drawn inverted, as far as it reaches
        }
        font.m_iCaretIndex = static_cast<int>(font.m_arrChars.size());
        QImage image = BlackImage(320, 240);
        CDC dc(&image);
        font.Draw(&dc, nullptr);

        ASSERT_EQ(font.m_arrChars.size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(font.m_arrChars[i]->m_ptPos, c.positions[i]) << i;
        EXPECT_EQ(font.m_arrChars[0]->m_nCellW, c.cellW);
        EXPECT_EQ(font.m_arrChars[0]->m_nCellH, c.cellH);
        EXPECT_EQ(font.m_ptBottomRight, c.bottomRight);
        EXPECT_EQ(font.m_ptCaret, c.caret);
        EXPECT_EQ(font.m_nCaretH, c.caretH);
        EXPECT_EQ(page.m_nCaretH, c.caretH);

        // The record carries the positions and the frame as they are.
        CMemFile file;
        CArchive store(&file, CArchive::store);
        font.Serialize(store);
        store.Close();
        CItemFont loaded;
        {
            CItemLoadScope scope(nullptr, TRUE);
            CMemFile in(file.Data());
            CArchive load(&in, CArchive::load);
            loaded.Serialize(load);
        }
        EXPECT_EQ(loaded.m_ptTopLeft, c.topLeft);
        EXPECT_EQ(loaded.m_ptBottomRight, c.bottomRight);
        ASSERT_EQ(loaded.m_arrChars.size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(loaded.m_arrChars[i]->m_ptPos, c.positions[i]) << i;

        // The display command places the first cell at its low 16 bits.
        CByteArray command;
        font.BuildCommandVector(1, &command, 0);
        ASSERT_GE(command.GetSize(), 12);
        const CPoint first = c.positions[0];
        const std::vector<BYTE> place(command.GetData() + 6, command.GetData() + 12);
        EXPECT_EQ(place, (std::vector<BYTE>{
                             0x1B, 'H', static_cast<BYTE>(first.x), static_cast<BYTE>(first.x >> 8),
                             static_cast<BYTE>(first.y), static_cast<BYTE>(first.y >> 8)}));
    }
}

TEST_F(TextEdit, FarCellsGiveTheWrappedCaret) {
    struct Case {
        const char* name;
        CPoint cell;
        UINT zoomX;
        CPoint click;
        int index;
        CPoint caret;
    };
    const std::vector<Case> cases = {
        // The right edge wraps to the lowest x: nothing is hit, the caret goes after the cell.
        {"right end", CPoint(2147483640, 0), 1, CPoint(2147483645, 5), 1,
         CPoint(-2147483647 - 1, 0)},
        // 16 x 0x0C000000 halves as an unsigned value: the box is 1610612736 wide.
        {"huge zoom", CPoint(0, 0), 0x0C000000, CPoint(1000000000, 5), 1, CPoint(1610612736, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item.m_arrChars.clear();
        item.m_ptCaret = CPoint(0, 0);  // a hit on a right half keeps the caret's y
        const BYTE code[2] = {'A', 0};
        item.m_arrChars.push_back(std::make_unique<CItemChar>(
            c.cell.x, c.cell.y, code, RGB(255, 255, 255), 0, c.zoomX, 1, 0));
        item.CaretFromPoint(c.click.x, c.click.y);
        EXPECT_EQ(item.m_iCaretIndex, c.index);
        EXPECT_EQ(item.m_ptCaret, c.caret);
        EXPECT_EQ(item.m_nCaretH, 16);
    }
}

TEST_F(TextEdit, TextEndingInALineBreak) {
    Type("A");
    Type(13);
    Layout();
    // Two line heights below the last line's top; the caret at the start of the new line.
    EXPECT_EQ(item.m_ptBottomRight.y, 20 + 2 * 16);
    EXPECT_EQ(item.m_ptCaret, CPoint(10, 36));
    Type("B");
    Layout();
    EXPECT_EQ(item.m_arrChars[2]->m_ptPos, CPoint(11, 36));
}

TEST_F(TextEdit, MissingFontsDoNotMoveTheCells) {
    Type("AB");
    item.InputUtf8("液");
    Type("C");
    Layout();
    std::vector<CPoint> withFonts;
    for (const auto& cell : item.m_arrChars)
        withFonts.push_back(cell->m_ptPos);
    folder.Remove("ASC16");
    for (auto& cell : item.m_arrChars)
        cell->m_bLoaded = 0;
    Layout();
    Layout();
    for (size_t i = 0; i < withFonts.size(); ++i)
        EXPECT_EQ(item.m_arrChars[i]->m_ptPos, withFonts[i]) << i;
    ASSERT_EQ(prompt.m_asked.size(), 1u);  // once, not per cell or per repaint
    EXPECT_EQ(prompt.m_asked[0].text, "字库文件丢失");
}

TEST_F(TextEdit, CellSizeFollowsTheViewScale) {
    Type("AB");
    page.m_rcView = CRect(0, 0, 640, 480);
    Layout();
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(27, 20));
    EXPECT_EQ(item.m_nCaretH, 32);
    // 16 x 330 / 320 = 16.5 stays 16; 16 x 331 / 320 = 16.55 becomes 17.
    page.m_rcView = CRect(0, 0, 330, 330);
    Layout();
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(19, 20));
    page.m_rcView = CRect(0, 0, 331, 240);
    Layout();
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(19, 20));  // 17 / 2 = 8
    EXPECT_EQ(item.m_nCaretH, 16);
    page.m_rcView = CRect(0, 0, 352, 240);  // 17.6 -> 18
    Layout();
    EXPECT_EQ(item.m_arrChars[1]->m_ptPos, CPoint(20, 20));
}

TEST_F(TextEdit, GlyphsAreDrawnInTheirColour) {
    folder.WriteAllFonts({{'A', std::vector<BYTE>(16, 0x80)}});
    Type("A");
    QImage image = BlackImage(320, 240);
    CDC dc(&image);
    item.m_bTextEdit = 0;
    item.Draw(&dc, nullptr);
    EXPECT_EQ(CountLit(image), 16);
    for (int y = 20; y < 36; ++y)
        EXPECT_TRUE(PixelIs(image, 11, y, RGB(255, 255, 0)));
}

TEST_F(TextEdit, CaretFromPointByCellHalves) {
    Type("AB");
    Layout();                     // 'A' covers x 11..19, 'B' 19..27, y 20..36
    item.CaretFromPoint(16, 25);  // right half of 'A'
    EXPECT_EQ(item.m_iCaretIndex, 1);
    EXPECT_EQ(item.m_ptCaret.x, 19);
    item.CaretFromPoint(20, 25);  // left half of 'B'
    EXPECT_EQ(item.m_iCaretIndex, 1);
    EXPECT_EQ(item.m_ptCaret, CPoint(19, 20));
    item.CaretFromPoint(12, 20);  // left half of 'A', on its top row
    EXPECT_EQ(item.m_iCaretIndex, 0);
    item.CaretFromPoint(150, 25);  // beside every cell
    EXPECT_EQ(item.m_iCaretIndex, 2);
    EXPECT_EQ(item.m_ptCaret, CPoint(27, 20));
    item.m_arrChars.clear();
    item.CaretFromPoint(150, 25);
    EXPECT_EQ(item.m_iCaretIndex, 0);
    EXPECT_EQ(item.m_ptCaret, CPoint(10, 20));
}

TEST_F(TextEdit, SelectRangeAndDelete) {
    Type("abcde");
    Layout();
    item.SelectRange(20, 25, 44, 25);  // from before 'b' to after 'd'
    std::string selected;
    for (const auto& cell : item.m_arrChars)
        selected += cell->m_bSelected ? '1' : '0';
    EXPECT_EQ(selected, "01110");
    item.SelectRange(44, 25, 20, 25);  // either direction
    selected.clear();
    for (const auto& cell : item.m_arrChars)
        selected += cell->m_bSelected ? '1' : '0';
    EXPECT_EQ(selected, "01110");
    item.DeleteChar(0);
    EXPECT_EQ(Text(), "ae");
    EXPECT_EQ(item.m_iCaretIndex, 1);
}

TEST_F(TextEdit, MouseStates) {
    RecordingCanvas canvas;
    Type("abcd");
    item.m_bTextEdit = 0;
    item.m_iCaretIndex = -1;
    Layout();  // frame (10, 20)-(200, 36)

    // Idle: a click beside does nothing, a click inside selects.
    EXPECT_EQ(item.OnLButtonDown(300, 300), 0);
    EXPECT_EQ(item.OnLButtonDown(100, 30), 1);
    EXPECT_TRUE(item.m_bSelected);
    EXPECT_FALSE(item.m_bDragging);
    EXPECT_EQ(item.m_iCaretIndex, -1);
    EXPECT_EQ(item.OnMouseMove(&canvas, 100, 30, 50, 30), 0);
    EXPECT_EQ(canvas.Last(), cursor::Cross);  // inside a selected text: the cross
    item.OnMouseMove(&canvas, 50, 30, 105, 28);
    EXPECT_EQ(canvas.Last(), cursor::Move);  // its middle handle

    // A second click inside enters text edit with the caret at the click.
    EXPECT_EQ(item.OnLButtonDown(20, 25), 1);
    EXPECT_FALSE(item.m_bSelected);
    EXPECT_TRUE(item.m_bTextEdit);
    EXPECT_EQ(item.m_iCaretIndex, 1);
    // A drag selects.
    EXPECT_EQ(item.OnMouseMove(&canvas, 20, 25, 36, 25), 1);
    EXPECT_EQ(canvas.Last(), cursor::Text);
    EXPECT_TRUE(item.m_arrChars[1]->m_bSelected);
    EXPECT_TRUE(item.m_arrChars[2]->m_bSelected);
    EXPECT_FALSE(item.m_arrChars[3]->m_bSelected);
    EXPECT_EQ(item.OnLButtonUp(36, 25), 1);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(10, 20));  // the drag did not move it
    // Not dragging any more: the mouse over the text only changes the cursor.
    EXPECT_EQ(item.OnMouseMove(&canvas, 36, 25, 37, 25), 0);
    EXPECT_EQ(item.OnMouseMove(&canvas, 37, 25, 300, 300), 0);
    EXPECT_EQ(canvas.Last(), cursor::Cross);

    // A click in the text moves the caret and clears the selection.
    EXPECT_EQ(item.OnLButtonDown(12, 25), 0);
    EXPECT_EQ(item.m_iCaretIndex, 0);
    EXPECT_FALSE(item.m_arrChars[1]->m_bSelected);
    // A click outside ends text edit.
    EXPECT_EQ(item.OnLButtonDown(300, 300), 1);
    EXPECT_FALSE(item.m_bTextEdit);
    EXPECT_EQ(item.m_iCaretIndex, -1);
}

TEST_F(TextEdit, HandlesResizeAndHandle9Moves) {
    theApp.m_iScreenWidth = 800;
    theApp.m_iScreenHeight = 480;
    RecordingCanvas canvas;
    Type("ab");
    item.m_bTextEdit = 0;
    item.m_bSelected = 1;
    Layout();                                   // frame (10, 20)-(200, 36)
    EXPECT_EQ(item.OnLButtonDown(105, 28), 0);  // handle 9, the middle
    EXPECT_EQ(item.m_iHandle, 9);
    EXPECT_EQ(item.OnMouseMove(&canvas, 105, 28, 115, 33), 1);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(20, 25));
    EXPECT_EQ(item.OnLButtonUp(115, 33), 1);
    EXPECT_EQ(item.OnLButtonDown(210, 25), 0);  // handle 3
    item.OnMouseMove(&canvas, 210, 25, 250, 25);
    EXPECT_EQ(item.m_ptBottomRight.x, 250);
    item.OnLButtonUp(250, 25);
    item.OnMouseMove(&canvas, 250, 25, 251, 26);
    EXPECT_EQ(canvas.Last(), cursor::DiagonalNeSw);
}

TEST(TextItem, CreationByDrag) {
    ProgramFolder folder;
    theApp.m_iCtrlCount = 7;
    CItemFont item(30, 40, RGB(1, 2, 3), 4, 5);
    EXPECT_EQ(item.m_strTextId, "ID_FONT_7");
    EXPECT_EQ(theApp.m_iCtrlCount, 8);
    EXPECT_TRUE(CFile::Exists(theApp.m_strExeDir + "/conf.dll"));
    EXPECT_EQ(item.m_ptCaret, CPoint(31, 41));
    EXPECT_TRUE(item.m_bCreating);
    EXPECT_TRUE(item.m_bTextEdit);
    EXPECT_EQ(item.m_nItemType, 15);
    EXPECT_EQ(item.m_bShow, 1);

    // While creating, only the frame is drawn (white) and mouse moves drag its second corner.
    EXPECT_EQ(item.OnMouseMove(nullptr, 30, 40, 90, 60), 1);
    QImage image = BlackImage(100, 100);
    CDC dc(&image);
    item.Draw(&dc, nullptr);
    EXPECT_TRUE(PixelIs(image, 30, 40, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(image, 89, 59, RGB(255, 255, 255)));
    EXPECT_EQ(item.OnLButtonUp(90, 60), 0);
    EXPECT_FALSE(item.m_bCreating);
    // Still empty: the next button-up asks the canvas to delete it.
    EXPECT_EQ(item.OnLButtonUp(90, 60), -1);

    CItemFont clicked(30, 40, RGB(1, 2, 3), 4, 5);
    EXPECT_EQ(clicked.OnLButtonUp(30, 40), -1);  // no extent
}

TEST_F(TextEdit, TreeLines) {
    Type("A");
    item.InputUtf8("液");
    item.m_arrChars[1]->m_bSelected = 1;
    item.m_arrChars[1]->m_ptPos = CPoint(19, 20);
    item.m_arrChars[1]->m_nZoomX = 2;
    item.m_arrChars[0]->m_ptPos = CPoint(11, 20);
    RecordingTree tree;
    item.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.m_nodes.size(), 3u);
    EXPECT_EQ(tree.m_nodes[0].textUtf8, "文字: 边框左上角(10,20),右下角(200,20)");
    EXPECT_EQ(tree.m_nodes[1].textUtf8, "A:起始点(11,20) 横向放大:1 纵向放大:1 颜色代码:12");
    EXPECT_EQ(tree.m_nodes[2].textUtf8, "液:起始点(19,20) 横向放大:2 纵向放大:1 颜色代码:12");
    EXPECT_EQ(tree.m_nodes[1].parent, 0);
    EXPECT_FALSE(tree.m_nodes[1].checked);
    EXPECT_TRUE(tree.m_nodes[2].checked);
    EXPECT_TRUE(tree.m_nodes[0].checked);
    EXPECT_TRUE(tree.m_nodes[0].expanded);
}

TEST_F(TextEdit, RightButtonMenu) {
    RecordingMenuHost menus;
    EXPECT_EQ(item.OnRButtonDown(0, 15, 25), 0);
    ASSERT_EQ(menus.m_menus.size(), 1u);
    ASSERT_EQ(menus.m_menus[0].size(), 2u);
    EXPECT_EQ(menus.m_menus[0][0].nId, 32859u);
    EXPECT_EQ(menus.m_menus[0][0].textUtf8, "粘贴");
    EXPECT_EQ(menus.m_menus[0][1].nId, 32858u);
    EXPECT_EQ(menus.m_menus[0][1].textUtf8, "复制");
    EXPECT_EQ(theApp.m_iMenuItemKind, 15);
    EXPECT_EQ(theApp.m_bTextCopyMode, 1);
    EXPECT_EQ(pCurItemFont, &item);
    {
        CItemFont other;
        other.SetMenuTarget();
        EXPECT_EQ(theApp.m_bTextCopyMode, 0);
    }
    EXPECT_EQ(pCurItemFont, nullptr);  // the target went with its item
}

TEST_F(TextEdit, ClonesCarryTheCellsAndPasteCopiesANewName) {
    Type("A");
    item.InputUtf8("液");
    Layout();
    item.m_arrChars[1]->m_bSelected = 1;
    item.m_strTextId = "ID_FONT_1";
    item.m_strChangeWords = "#2";
    item.m_wTextNo = 9;
    item.m_cAlignType = 2;
    std::unique_ptr<CItemBase> clone = item.Clone();
    auto& copy = dynamic_cast<CItemFont&>(*clone);
    ASSERT_EQ(copy.m_arrChars.size(), 2u);
    EXPECT_NE(copy.m_arrChars[0].get(), item.m_arrChars[0].get());
    EXPECT_TRUE(copy.m_arrChars[1]->m_bLoaded);
    EXPECT_TRUE(copy.m_arrChars[1]->m_bSelected);
    EXPECT_EQ(copy.m_arrChars[1]->m_ptPos, item.m_arrChars[1]->m_ptPos);
    EXPECT_EQ(copy.m_strTextId, "ID_FONT_1");
    EXPECT_EQ(copy.m_strChangeWords, "#2");
    EXPECT_EQ(copy.m_wTextNo, 9);
    EXPECT_EQ(copy.m_cAlignType, 2);
    EXPECT_EQ(copy.m_pDoc, item.m_pDoc);
    EXPECT_EQ(copy.m_rcHandles[0], CRect(10, 20, 200, 36));

    theApp.m_iCtrlCount = 12;
    std::unique_ptr<CItemFont> pasted = item.MakePasteCopy();
    EXPECT_EQ(pasted->m_strTextId, "ID_FONT_12");
    EXPECT_EQ(theApp.m_iCtrlCount, 13);
    EXPECT_EQ(pasted->GetText(), item.GetText());
}

TEST_F(TextEdit, MoveByCarriesTheFrame) {
    item.MoveBy(-5, 7);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(5, 27));
    EXPECT_EQ(item.m_ptBottomRight, CPoint(195, 27));
}
