// Keyboard editing: arrow nudges with their limits and the items they carry, the multi-select
// moves, Tab through the items, Delete and undo, typing and the caret of a text item.

#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemPoly.h"
#include "tests/canvas/ViewTestSupport.h"

namespace {

class CanvasKeyTest : public CanvasTest {
protected:
    CItemBase* Box(int nKind, int l, int t, int r, int b) {
        return Add(std::make_unique<CBoxItem>(nKind, l, t, r, b));
    }
    void Select(int i) {
        m_doc.m_iSelIndex = i;
        m_doc.m_iSelKind = Item(i)->m_nItemType;
    }
    CItemFill* AddFill(int x, int y) {
        auto fill = std::make_unique<CItemFill>();
        fill->m_nItemType = kind::Fill;  // as a loaded record sets it
        fill->m_ptSeed = CPoint(x, y);
        return static_cast<CItemFill*>(Add(std::move(fill)));
    }
};

// A text item in editing with single-byte cells 8 pixels wide, lines of the given lengths from
// (11, 10), 16 pixels apart.
std::unique_ptr<CItemFont> TextWithLines(std::initializer_list<int> lines) {
    auto text = std::make_unique<CItemFont>();
    text->m_nItemType = kind::Text;
    text->m_ptTopLeft = CPoint(10, 10);
    text->m_ptBottomRight = CPoint(100, 60);
    text->m_bTextEdit = 1;
    int y = 10;
    for (int n : lines) {
        for (int i = 0; i < n; ++i) {
            auto cell = std::make_unique<CItemChar>();
            cell->m_code[0] = 'a';
            cell->m_ptPos = CPoint(11 + 8 * i, y);
            cell->m_nCellW = 8;
            cell->m_nCellH = 16;
            text->m_arrChars.push_back(std::move(cell));
        }
        y += 16;
    }
    return text;
}

}  // namespace

TEST_F(CanvasKeyTest, ArrowsMoveTheSelectedItemByOneOrSixWithinTheScreen) {
    CItemBase* p = Box(kind::RectFilled, 5, 5, 50, 50);
    Select(0);
    Key(VK_LEFT, true);  // 5 - 6 < 0
    EXPECT_EQ(p->m_ptTopLeft, CPoint(5, 5));
    Key(VK_LEFT);
    EXPECT_EQ(p->m_ptTopLeft, CPoint(4, 5));
    EXPECT_EQ(p->m_ptBottomRight, CPoint(49, 50));
    Key(VK_UP, true);
    EXPECT_EQ(p->m_ptTopLeft, CPoint(4, 5));
    Key(VK_DOWN, true);
    EXPECT_EQ(p->m_ptTopLeft, CPoint(4, 11));
    EXPECT_EQ(static_cast<CBoxItem*>(p)->m_nSyncs, 2);
    EXPECT_TRUE(m_doc.IsModified());
    // The panel reloads the moved item.
    EXPECT_EQ(m_peers.m_loads.back(), (std::pair<UINT, int>{144, 0}));

    // Up to the screen's right and bottom edges, not beyond.
    p->m_ptTopLeft = CPoint(300, 200);
    p->m_ptBottomRight = CPoint(319, 233);
    Key(VK_RIGHT);
    EXPECT_EQ(p->m_ptBottomRight, CPoint(320, 233));
    Key(VK_RIGHT);
    EXPECT_EQ(p->m_ptBottomRight, CPoint(320, 233));
    Key(VK_DOWN);
    EXPECT_EQ(p->m_ptBottomRight, CPoint(320, 234));
    Key(VK_DOWN);
    EXPECT_EQ(p->m_ptBottomRight, CPoint(320, 234));
}

TEST_F(CanvasKeyTest, KeysDoNothingWithoutASelection) {
    CItemBase* p = Box(kind::RectFilled, 5, 5, 50, 50);
    Key(VK_RIGHT);
    Key(VK_DELETE);
    EXPECT_EQ(p->m_ptTopLeft, CPoint(5, 5));
    EXPECT_EQ(List().GetSize(), 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(CanvasKeyTest, AMovedShapeCarriesTheFirstTextAndTheFirstFillInsideIt) {
    CItemBase* pText = Box(kind::Text, 20, 20, 40, 30);   // centre (30, 25) inside
    CItemBase* pText2 = Box(kind::Text, 22, 22, 38, 28);  // a second one stays
    CItemBase* pOutside = Box(kind::Text, 200, 200, 210, 210);
    CItemFill* pFill = AddFill(15, 15);
    CItemFill* pFillOut = AddFill(100, 100);
    CItemBase* pRect = Box(kind::RectHollow, 10, 10, 60, 60);
    Select(5);
    Key(VK_RIGHT, true);
    EXPECT_EQ(pRect->m_ptTopLeft, CPoint(16, 10));
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(26, 20));
    EXPECT_EQ(pText->m_ptBottomRight, CPoint(46, 30));
    EXPECT_EQ(static_cast<CBoxItem*>(pText)->m_nSyncs, 1);
    EXPECT_EQ(pText2->m_ptTopLeft, CPoint(22, 22));
    EXPECT_EQ(pOutside->m_ptTopLeft, CPoint(200, 200));
    EXPECT_EQ(pFill->m_ptSeed, CPoint(21, 15));
    EXPECT_EQ(pFill->m_ptTopLeft, CPoint(0, 0));
    EXPECT_EQ(pFillOut->m_ptSeed, CPoint(100, 100));

    // A text item carries nothing, and neither does a button.
    Select(0);
    Key(VK_DOWN);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(26, 21));
    EXPECT_EQ(pText2->m_ptTopLeft, CPoint(22, 22));
    CItemBase* pButton = Box(kind::Button, 10, 10, 60, 60);
    Select(6);
    Key(VK_LEFT);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(9, 10));
    EXPECT_EQ(pFill->m_ptSeed, CPoint(21, 15));
}

TEST_F(CanvasKeyTest, APolylineMovesWithItsPoints) {
    auto poly = std::make_unique<CItemPoly>(10, 10, RGB(1, 1, 1), 0, 0);
    poly->AddPoint(40, 20);
    poly->OnRButtonDown(0, 40, 20);
    poly->CalcHandles();
    CItemPoly* p = static_cast<CItemPoly*>(Add(std::move(poly)));
    Select(0);
    Key(VK_RIGHT);
    Key(VK_DOWN, true);
    EXPECT_EQ(p->m_arrPoints, (std::vector<CPoint>{{11, 16}, {41, 26}}));
    p->CalcHandles();
    EXPECT_EQ(p->m_ptTopLeft, CPoint(11, 16));
}

TEST_F(CanvasKeyTest, WithTheMultiSelectToolEverySelectedItemMoves) {
    CItemBase* a = Box(kind::RectFilled, 0, 0, 20, 20);
    CItemBase* b = Box(kind::RectFilled, 100, 100, 319, 120);
    CItemBase* c = Box(kind::RectFilled, 50, 50, 60, 60);
    a->m_bSelected = b->m_bSelected = 1;
    Command(ID_TOOL_MULTI_SELECT);
    Key(VK_RIGHT);
    EXPECT_EQ(a->m_ptTopLeft, CPoint(1, 0));
    EXPECT_EQ(b->m_ptBottomRight, CPoint(320, 120));
    EXPECT_EQ(c->m_ptTopLeft, CPoint(50, 50));
    Key(VK_RIGHT);  // b would pass the screen; a still moves
    EXPECT_EQ(a->m_ptTopLeft, CPoint(2, 0));
    EXPECT_EQ(b->m_ptBottomRight, CPoint(320, 120));
    // Left and up are not limited at 0.
    Key(VK_UP, true);
    EXPECT_EQ(a->m_ptTopLeft, CPoint(2, -6));
    EXPECT_EQ(b->m_ptTopLeft, CPoint(101, 94));
}

TEST_F(CanvasKeyTest, TabStepsThroughTheItemsSkippingThoseBeyondTheScreen) {
    Box(kind::RectFilled, 400, 10, 420, 20);  // 0: beyond, but item 0 always stops
    Box(kind::Line, 10, 10, 30, 30);          // 1
    Box(kind::RectFilled, 10, 233, 30, 240);  // 2: top + 1 reaches the screen height
    Box(kind::Arc, 50, 50, 60, 60);           // 3
    Box(kind::RectFilled, 319, 10, 330, 20);  // 4: left + 1 reaches the screen width
    Command(ID_TOOL_RECT_FILLED);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        const int before = CZarnView::s_iTabIndex;
        Key(VK_TAB);
        order.push_back(CZarnView::s_iTabIndex - 1);
        EXPECT_EQ(m_doc.m_iSelIndex, -1);
        EXPECT_GE(CZarnView::s_iTabIndex, 1) << before;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 0, 1}));
    EXPECT_EQ(m_view.m_nTooType, kind::ToolSelect);
    // The item shows its tracker and its panel; the arrow keys leave it alone.
    EXPECT_EQ(Item(1)->m_bSelected, 1);
    EXPECT_EQ(m_doc.m_iSelKind, kind::Line);
    EXPECT_EQ(m_frame.m_iPropBarKind, kind::Line);
    EXPECT_EQ(m_peers.m_loads.back(), (std::pair<UINT, int>{143, 1}));
    Key(VK_RIGHT);
    EXPECT_EQ(Item(1)->m_ptTopLeft, CPoint(10, 10));
}

TEST_F(CanvasKeyTest, TabOnAnEmptyPageOnlyChoosesTheSelectTool) {
    Command(ID_TOOL_LINE);
    Key(VK_TAB);
    EXPECT_EQ(m_view.m_nTooType, kind::ToolSelect);
    EXPECT_EQ(CZarnView::s_iTabIndex, 0);
}

TEST_F(CanvasKeyTest, DeleteTakesEachCreatedShapeAwayAndUndoBringsItBack) {
    const UINT tools[] = {ID_TOOL_RECT_FILLED,
                          ID_TOOL_RECT_HOLLOW,
                          ID_TOOL_ELLIPSE_FILLED,
                          ID_TOOL_ELLIPSE_HOLLOW,
                          ID_TOOL_CIRCLE_FILLED,
                          ID_TOOL_CIRCLE_HOLLOW,
                          ID_TOOL_LINE};
    for (UINT nID : tools) {
        SCOPED_TRACE(nID);
        Command(nID);
        Drag({20, 30}, {80, 90});
        ASSERT_EQ(List().GetSize(), 1);
        const int nKind = Item(0)->m_nItemType;
        for (UINT nKey : {VK_DELETE, VK_DECIMAL}) {
            Key(nKey);
            EXPECT_EQ(List().GetSize(), 0);
            EXPECT_EQ(m_doc.m_iSelIndex, -1);
            Command(ID_EDIT_UNDO);
            ASSERT_EQ(List().GetSize(), 1);
            EXPECT_EQ(Item(0)->m_nItemType, nKind);
            EXPECT_EQ(Item(0)->m_ptBottomRight, CPoint(80, 90));
            m_doc.m_iSelIndex = 0;
            m_doc.m_iSelKind = nKind;
        }
        List().RemoveAll();
        m_doc.m_iSelIndex = -1;
    }
    // The polygon and the arc, made by clicks.
    Command(ID_TOOL_POLYGON);
    Click({10, 10});
    Click({60, 10});
    Click({60, 60});
    RightClick({60, 60});
    Command(ID_TOOL_ARC);
    Click({100, 100});
    Click({130, 100});
    Click({100, 70});
    ASSERT_EQ(List().GetSize(), 2);
    Key(VK_DELETE);
    ASSERT_EQ(List().GetSize(), 1);
    EXPECT_EQ(Item(0)->m_nItemType, kind::Polygon);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(List().GetSize(), 2);
    EXPECT_EQ(Item(1)->m_nItemType, kind::Arc);
    // Undo again takes back the arc's creation.
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(List().GetSize(), 1);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(List().GetSize(), 2);
}

TEST_F(CanvasKeyTest, DeleteWithTheMultiSelectToolTakesTheSelectionAwayInOneUndoStep) {
    Box(kind::RectFilled, 10, 10, 20, 20)->m_bSelected = 1;
    Box(kind::RectFilled, 30, 30, 40, 40);
    Box(kind::Line, 50, 50, 60, 60)->m_bSelected = 1;
    Command(ID_TOOL_MULTI_SELECT);
    Key(VK_DECIMAL);
    ASSERT_EQ(List().GetSize(), 1);
    EXPECT_EQ(Item(0)->m_ptTopLeft, CPoint(30, 30));
    EXPECT_EQ(m_doc.m_nUndoCount, 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(List().GetSize(), 3);
}

TEST_F(CanvasKeyTest, TheCaretOfATextInEditingFollowsTheArrows) {
    auto* pText = static_cast<CItemFont*>(Add(TextWithLines({3, 2})));
    // Cells 0-2 at x 11, 19, 27 on the first line; 3-4 at x 11, 19 on the second.
    Select(0);
    pText->m_iCaretIndex = 1;
    pText->m_ptCaret = CPoint(19, 10);
    Key(VK_LEFT);
    EXPECT_EQ(pText->m_iCaretIndex, 0);
    Key(VK_LEFT);
    EXPECT_EQ(pText->m_iCaretIndex, 0);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(10, 10));  // the item stays
    pText->m_iCaretIndex = 4;
    Key(VK_RIGHT);
    EXPECT_EQ(pText->m_iCaretIndex, 5);
    // Behind the last cell: its x plus 8 per zoom step.
    EXPECT_EQ(pText->m_ptCaret, CPoint(27, 26));
    Key(VK_RIGHT);
    EXPECT_EQ(pText->m_iCaretIndex, 5);
    // Down from (19, 10) (cell 1) finds cell 4 at x 19; Up finds cell 1 again.
    pText->m_iCaretIndex = 1;
    pText->m_ptCaret = CPoint(19, 10);
    Key(VK_DOWN);
    EXPECT_EQ(pText->m_iCaretIndex, 4);
    EXPECT_EQ(pText->m_ptCaret, CPoint(19, 26));
    Key(VK_UP);
    EXPECT_EQ(pText->m_iCaretIndex, 1);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(10, 10));

    // Not in editing: Left and Right move the item, Up and Down move the caret and the item.
    pText->m_bTextEdit = 0;
    Key(VK_RIGHT);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(11, 10));
    Key(VK_DOWN);
    EXPECT_EQ(pText->m_iCaretIndex, 4);
    EXPECT_EQ(pText->m_ptTopLeft, CPoint(11, 11));
}

TEST_F(CanvasKeyTest, EmptyTextItemsGoWhenTheCanvasIsClicked) {
    auto empty = TextWithLines({});
    Add(std::move(empty));
    CItemBase* pFull = Add(TextWithLines({2}));
    CItemBase* pRect = Box(kind::RectFilled, 200, 10, 250, 50);
    Select(2);
    Command(ID_TOOL_SELECT);
    m_view.CheckItem();
    ASSERT_EQ(List().GetSize(), 2);
    EXPECT_EQ(Item(0), pFull);
    // The selection stays on its item.
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(Item(1), pRect);
    // The selected empty text goes with the selection.
    Add(TextWithLines({}));
    Select(2);
    m_view.OnLButtonDown(MK_LBUTTON, {300, 200});
    EXPECT_EQ(List().GetSize(), 2);
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
}
