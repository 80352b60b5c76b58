// Choosing items with the mouse: the topmost hit, the navigation bar's pick, the control list,
// the property panel that follows, handle and move drags, the multi-select band, the menus of
// the right button and the double click, the Ctrl+C / Ctrl+V hand-over, the move-window tool.

#include <gtest/gtest.h>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "items/ItemMenu.h"
#include "items/ItemRectangle.h"
#include "tests/canvas/ViewTestSupport.h"

namespace {

// The tests feed clicks to the canvas m_view and commands through Command, then read the outcome
// from four places: the page document, the item flags, the frame's visible bars, and the m_peers
// and m_menus records of panel loads and opened menus. Items are addressed by list index, with the
// highest index on top.
class CanvasSelectionTest : public CanvasTest {
protected:
    // Three overlapping boxes named A, B, C from the bottom.
    void AddThree() {
        // The boxes start at (10, 10), (20, 20) and (30, 30) and share the corner (100, 100). So
        // (50, 50) hits all three, while (12, 12) hits A alone. Changing the offsets would move
        // both of these probe points off their purpose.
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            CItemBase* p = Add(
                std::make_unique<CBoxItem>(kind::RectFilled, 10 + 10 * i, 10 + 10 * i, 100, 100));
            p->m_strName = names[i];
        }
    }
    // Flattens the menu opened as number i into strings of text, an optional greyed mark and the
    // command id, so that one comparison covers wording, order, enabling and ids. Callers assert
    // the number of menus first, because i must be a valid index.
    std::vector<std::string> MenuTexts(size_t i) const {
        std::vector<std::string> texts;
        for (const ItemMenuEntry& e : m_menus.m_menus.at(i))
            texts.push_back(e.textUtf8 + (e.bEnabled ? "" : " (greyed)") + " " +
                            std::to_string(e.nId));
        return texts;
    }
};

}  // namespace

TEST_F(CanvasSelectionTest, AClickSelectsTheTopmostHitAndListsEveryHitTopFirst) {
    AddThree();
    Command(ID_TOOL_SELECT);
    EXPECT_EQ(m_view.m_bCreateMode, 0);
    m_view.OnLButtonDown(MK_LBUTTON, {50, 50});
    EXPECT_EQ(m_doc.m_iSelIndex, 2);
    EXPECT_EQ(m_doc.m_iSelKind, kind::RectFilled);
    EXPECT_EQ(m_view.m_nHitKind, kind::RectFilled);
    // Each entry is the item's name and its list index. The index is what tells items apart, as
    // names are free text.
    EXPECT_EQ(m_peers.m_controlList, (std::vector<std::string>{"C,2", "B,1", "A,0"}));
    EXPECT_EQ(Item(2)->m_bSelected, 1);
    EXPECT_EQ(Item(1)->m_bSelected, 0);
    // A hit that loses to the item above it must give up its handle as well as its selection flag.
    EXPECT_EQ(Item(1)->m_iHandle, -1);
    EXPECT_EQ(Item(0)->m_bSelected, 0);
    // The panel of the rectangle kinds shows the item.
    EXPECT_EQ(m_frame.m_iPropBarKind, kind::RectFilled);
    EXPECT_TRUE(m_frame.IsBarVisible(144));
    ASSERT_FALSE(m_peers.m_loads.empty());
    EXPECT_EQ(m_peers.m_loads.back(), (std::pair<UINT, int>{144, 2}));

    // Where only A lies.
    m_view.OnLButtonDown(MK_LBUTTON, {12, 12});
    EXPECT_EQ(m_doc.m_iSelIndex, 0);
    EXPECT_EQ(m_peers.m_controlList, std::vector<std::string>{"A,0"});

    // Beside every item: nothing selected, the page panel.
    m_view.OnLButtonDown(MK_LBUTTON, {200, 200});
    EXPECT_EQ(m_doc.m_iSelIndex, -1);
    EXPECT_EQ(m_doc.m_iSelKind, -1);
    EXPECT_TRUE(m_peers.m_controlList.empty());
    EXPECT_EQ(m_frame.m_iPropBarKind, -2);
    EXPECT_TRUE(m_frame.IsBarVisible(186));
    EXPECT_FALSE(m_frame.IsBarVisible(144));
    // With no selection the panel gets -2 in place of an item index, the same value that
    // m_iPropBarKind records for the page panel.
    EXPECT_EQ(m_peers.m_loads.back(), (std::pair<UINT, int>{186, -2}));
}

TEST_F(CanvasSelectionTest, TheItemPickedInTheNavigationBarWinsOverTheItemsAboveIt) {
    AddThree();
    // The pick changes only who is selected. C still covers the point and stays first in the
    // control list, because that list follows the stacking order and ignores the pick.
    m_doc.m_iPickedIndex = 1;
    Command(ID_TOOL_SELECT);
    m_view.OnLButtonDown(MK_LBUTTON, {50, 50});
    EXPECT_EQ(m_doc.m_iSelIndex, 1);
    EXPECT_EQ(Item(2)->m_bSelected, 0);
    EXPECT_EQ(Item(2)->m_iHandle, -1);
    EXPECT_EQ(Item(1)->m_bSelected, 1);
    EXPECT_EQ(Item(0)->m_bSelected, 0);
    EXPECT_EQ(m_peers.m_controlList, (std::vector<std::string>{"C,2", "B,1", "A,0"}));
}

// No items are added here, so the choice of panel rests on the two arguments alone. A kind without
// a panel, such as Fill, is still recorded in m_iPropBarKind. An index of -1 turns any listed kind
// into the page panel and records -2, whereas kind -1 with an index of 3 shows nothing and records
// -1.
TEST_F(CanvasSelectionTest, ThePanelTableOfTheCanvas) {
    struct Case {
        int nKind;
        int nSel;
        UINT nPanel;  // 0: none
        int nRecorded;
    };
    const Case cases[] = {
        {kind::RectFilled, 0, 144, 2},
        {kind::Polygon, 0, 144, 50},
        {kind::Line, 0, 143, 11},
        {kind::CircleHollow, 0, 145, 104},
        {kind::Arc, 0, 146, 40},
        {kind::Text, 0, 148, 15},
        {kind::Bitmap, 0, 218, 16},
        {kind::Button, 0, 187, 70},
        {kind::BarChart, 0, 1361, 92},
        {kind::Grid, 0, 216, 136},
        {kind::Video, 0, 245, 205},
        {kind::Fill, 0, 0, 17},
        {kind::Number, 0, 0, 12},
        {kind::AnimationWidget, 0, 0, 13},
        {kind::RectFilled, -1, 186, -2},
        {-1, -1, 186, -2},
        {-1, 3, 0, -1},
    };
    for (const Case& c : cases) {
        // Joins both arguments into one label for a failure: RectFilled, kind 2, gives 200 with
        // index 0 and 199 with index -1.
        SCOPED_TRACE(c.nKind * 100 + c.nSel);
        // The records of the previous case must go, or a case that expects no panel would still
        // find the bar and the load of the one before it.
        m_frame.m_visible.clear();
        m_peers.m_loads.clear();
        m_view.ShowPropertyBar(c.nKind, c.nSel);
        EXPECT_EQ(m_frame.m_iPropBarKind, c.nRecorded);
        if (c.nPanel == 0) {
            EXPECT_TRUE(m_frame.m_visible.empty());
            EXPECT_TRUE(m_peers.m_loads.empty());
        } else {
            EXPECT_EQ(m_frame.m_visible, std::set<UINT>{c.nPanel});
            ASSERT_EQ(m_peers.m_loads.size(), 1u);
            EXPECT_EQ(m_peers.m_loads[0].first, c.nPanel);
        }
    }
}

// Turning the display off hides the open panel at once and records -1, and later clicks leave it
// that way. Turning it on again shows the panel for the current selection without a further click.
TEST_F(CanvasSelectionTest, WithThePropertyDisplayOffNoPanelShowsUntilItIsOnAgain) {
    AddThree();
    Command(ID_TOOL_SELECT);
    m_view.OnLButtonDown(MK_LBUTTON, {50, 50});
    Command(ID_TOGGLE_PROPERTY_BAR);
    EXPECT_EQ(m_view.m_bShowPropertyBar, 0);
    EXPECT_EQ(m_frame.m_iPropBarKind, -1);
    EXPECT_TRUE(m_frame.m_visible.empty());
    m_view.OnLButtonDown(MK_LBUTTON, {12, 12});
    EXPECT_EQ(m_frame.m_iPropBarKind, -1);
    EXPECT_TRUE(m_frame.m_visible.empty());
    CCmdUI ui(ID_TOGGLE_PROPERTY_BAR);
    m_frame.UpdateCmdUI(&ui);
    EXPECT_EQ(ui.m_nCheck, 0);
    Command(ID_TOGGLE_PROPERTY_BAR);
    EXPECT_EQ(m_frame.m_iPropBarKind, kind::RectFilled);
    EXPECT_EQ(m_frame.m_visible, std::set<UINT>{144});
}

TEST_F(CanvasSelectionTest, DraggingTheSelectedItemMovesItOrItsHandle) {
    CItemBase* pBox = Add(std::make_unique<CBoxItem>(kind::RectFilled, 40, 40, 80, 80));
    Command(ID_TOOL_SELECT);
    // Pretends that two redo steps exist, so that the drag can be seen to discard them.
    m_doc.m_nRedoCount = 2;
    // Inside: the whole item moves.
    Drag({60, 60}, {70, 65});
    EXPECT_EQ(m_doc.m_nRedoCount, 0);
    // The press both selects the box and starts the move. The drag adds (10, 5) to each corner:
    // (40, 40) becomes (50, 45) and (80, 80) becomes (90, 85).
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(50, 45));
    EXPECT_EQ(pBox->m_ptBottomRight, CPoint(90, 85));
    EXPECT_EQ(pBox->m_bDragging, 0);
    // Handle 5 (the second corner) dragged to the upper left, past the first corner.
    Drag({90, 85}, {30, 20});
    // Only the dragged corner follows the pointer, and the two are not swapped when they cross.
    // The item now has its m_ptBottomRight above and to the left of its m_ptTopLeft, so code that
    // reads these points can't rely on their order.
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(50, 45));
    EXPECT_EQ(pBox->m_ptBottomRight, CPoint(30, 20));
    // No undo step for a drag.
    EXPECT_EQ(m_doc.m_nUndoCount, 0);
    // The page still counts as changed, although undo can't take the drag back.
    EXPECT_TRUE(m_doc.IsModified());
}

// A refused step leaves the item where it was instead of shifting it as far as it would go. The
// limit is tighter than that of the arrow keys, which let the right edge arrive at 320, while a
// mouse move that would end there is turned down.
TEST_F(CanvasSelectionTest, AMoveThatWouldLeaveTheScreenIsRefused) {
    CItemBase* pBox = Add(std::make_unique<CBoxItem>(kind::RectFilled, 5, 5, 300, 50));
    Command(ID_TOOL_SELECT);
    // One press, one move and one release, so each call tests a single step. The starting point
    // (100, 20) lies inside the box each time, since the refused moves leave it in place.
    const auto moveOnce = [&](CPoint a, CPoint b) {
        m_view.OnLButtonDown(MK_LBUTTON, a);
        m_view.OnMouseMove(MK_LBUTTON, b);
        m_view.OnLButtonUp(0, b);
    };
    moveOnce({100, 20}, {120, 20});  // right would reach 320
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(5, 5));
    moveOnce({100, 20}, {90, 15});  // left would be -5
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(5, 5));
    // The step of (4, 2) keeps both corners within the limits: the left edge goes from 5 to 9 and
    // the right edge from 300 to 304.
    moveOnce({100, 20}, {104, 22});
    EXPECT_EQ(pBox->m_ptTopLeft, CPoint(9, 7));
    EXPECT_EQ(pBox->m_ptBottomRight, CPoint(304, 52));
}

// The band runs from (10, 10) to (100, 100). The first box, 20 to 40, fits with room on every
// side. The second starts at x 10 and fails the strict comparison, and the third ends at 150,
// beyond the band.
TEST_F(CanvasSelectionTest, TheBandSelectsWhatLiesStrictlyInsideWhenDraggedRightAndDown) {
    CItemBase* pIn = Add(std::make_unique<CBoxItem>(kind::RectFilled, 20, 20, 40, 40));
    CItemBase* pEdge = Add(std::make_unique<CBoxItem>(kind::RectFilled, 10, 50, 40, 60));
    CItemBase* pOut = Add(std::make_unique<CBoxItem>(kind::RectFilled, 80, 80, 150, 150));
    Command(ID_TOOL_MULTI_SELECT);
    EXPECT_EQ(theApp.m_iToolKind, kind::ToolMultiSelect);
    EXPECT_EQ(theApp.m_iMenuItemKind, 71);
    // Set beforehand to show that the press itself clears old selections, before any pointer move.
    pOut->m_bSelected = 1;
    m_view.OnLButtonDown(MK_LBUTTON, {10, 10});
    EXPECT_EQ(theApp.m_bRubberBand, 1);
    EXPECT_EQ(pOut->m_bSelected, 0);  // a new band starts empty
    m_view.OnMouseMove(MK_LBUTTON, {100, 100});
    EXPECT_EQ(pIn->m_bSelected, 1);
    EXPECT_EQ(pIn->m_iHandle, 1);
    EXPECT_EQ(pEdge->m_bSelected, 0);  // its left edge lies on the band's
    EXPECT_EQ(pOut->m_bSelected, 0);
    // Moving back does not release; a move without the button changes nothing.
    m_view.OnMouseMove(MK_LBUTTON, {30, 30});
    EXPECT_EQ(pIn->m_bSelected, 1);
    // A band out to (200, 200) would enclose the third box, so its flag staying 0 proves that the
    // move was ignored.
    m_view.OnMouseMove(0, {200, 200});
    EXPECT_EQ(pOut->m_bSelected, 0);
    m_view.OnLButtonUp(0, {200, 200});
    EXPECT_EQ(theApp.m_bRubberBand, 0);
    // The band marks items by their flags only; the single selection index stays empty.
    EXPECT_EQ(m_doc.m_iSelIndex, -1);

    // Dragged up and to the left, nothing is selected.
    m_view.OnLButtonDown(MK_LBUTTON, {200, 200});
    // This rectangle covers all three boxes, so it is the direction alone that keeps them
    // unselected. The press has also cleared the first box's flag from the earlier band.
    m_view.OnMouseMove(MK_LBUTTON, {0, 0});
    m_view.OnLButtonUp(0, {0, 0});
    for (CItemBase* p : List())
        EXPECT_EQ(p->m_bSelected, 0);
}

TEST_F(CanvasSelectionTest, TheRightButtonMenus) {
    // A real CItemRectangle is needed here, because the menu target pCurItemRectangle is compared
    // with this very item.
    auto* pRect = static_cast<CItemRectangle*>(
        Add(std::make_unique<CItemRectangle>(10, 10, 60, 60, RGB(1, 1, 1), 0, 1)));
    Command(ID_TOOL_SELECT);
    // Nothing selected: paste, and a greyed import.
    RightClick({200, 150});
    ASSERT_EQ(m_menus.m_menus.size(), 1u);
    EXPECT_EQ(MenuTexts(0), (std::vector<std::string>{"粘贴 32859", "导入 (greyed) 32874"}));
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(200, 150));
    // An item selected: its own menu, with it as the menu target.
    m_view.OnLButtonDown(MK_LBUTTON, {30, 30});
    m_view.OnLButtonUp(0, {30, 30});
    // Cleared by hand so that the 1 expected below can only come from the right click.
    m_view.m_bCreateMode = 0;
    RightClick({30, 30});
    ASSERT_EQ(m_menus.m_menus.size(), 2u);
    EXPECT_EQ(MenuTexts(1), std::vector<std::string>{"复制 32858"});
    EXPECT_EQ(pCurItemRectangle, pRect);
    EXPECT_EQ(m_view.m_bCreateMode, 1);
    // The item's menu doesn't store the click point, unlike the page's paste menu. The point
    // matters because a paste places the new item at m_ptLastMouse.
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(200, 150));
    // The multi-select tool exports the selected buttons, then the menu of the selection
    // follows.
    Command(ID_TOOL_MULTI_SELECT);
    m_doc.m_iSelIndex = -1;
    RightClick({5, 6});
    // A single right click adds two menus here, taking the count from 2 to 4.
    ASSERT_EQ(m_menus.m_menus.size(), 4u);
    EXPECT_EQ(MenuTexts(2), std::vector<std::string>{"导出CZarnView 32873"});
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(5, 6));
}

// The second argument tells whether Ctrl is down; C without it copies nothing. Copying sets the
// menu target, its kind and the m_bItemCopied flag, and pasting puts the new item's first corner
// at m_ptLastMouse, here (100, 90).
TEST_F(CanvasSelectionTest, CtrlCAndCtrlVHandTheMenuTargetToTheCopyAndPasteCommands) {
    auto* pRect = static_cast<CItemRectangle*>(
        Add(std::make_unique<CItemRectangle>(10, 10, 60, 60, RGB(1, 1, 1), 0, 1)));
    // Nothing selected: Ctrl+C does nothing.
    m_view.PreTranslateKeyDown('C', TRUE);
    EXPECT_EQ(theApp.m_bItemCopied, 0);
    EXPECT_EQ(pCurItemRectangle, nullptr);
    Command(ID_TOOL_SELECT);
    m_view.OnLButtonDown(MK_LBUTTON, {30, 30});
    m_view.PreTranslateKeyDown('C', FALSE);
    EXPECT_EQ(theApp.m_bItemCopied, 0);
    m_view.PreTranslateKeyDown('C', TRUE);
    EXPECT_EQ(pCurItemRectangle, pRect);
    EXPECT_EQ(theApp.m_iMenuItemKind, kind::RectFilled);
    EXPECT_EQ(theApp.m_bItemCopied, 1);
    m_view.m_ptLastMouse = CPoint(100, 90);
    m_view.PreTranslateKeyDown('V', TRUE);
    ASSERT_EQ(List().GetSize(), 2);
    EXPECT_EQ(Item(1)->m_ptTopLeft, CPoint(100, 90));
}

TEST_F(CanvasSelectionTest, ADoubleClickOnAPopupSetsTheArmedCornerOfItsRange) {
    m_doc.m_iPageType = 1;
    m_doc.m_rcPage = CRect(0, 0, 319, 233);
    // Arming works for one double click: the handler moves the left and top edges to the point and
    // clears the flag. m_bPickRangeEnd does the same for the right and bottom edges.
    theApp.m_bPickRangeStart = 1;
    m_view.OnLButtonDblClk(0, {40, 30});
    EXPECT_EQ(m_doc.m_rcPage, CRect(40, 30, 319, 233));
    EXPECT_EQ(theApp.m_bPickRangeStart, 0);
    EXPECT_TRUE(m_doc.IsModified());
    // Not armed again: nothing.
    m_view.OnLButtonDblClk(0, {50, 50});
    EXPECT_EQ(m_doc.m_rcPage, CRect(40, 30, 319, 233));
    theApp.m_bPickRangeEnd = 1;
    m_view.OnLButtonDblClk(0, {200, 150});
    EXPECT_EQ(m_doc.m_rcPage, CRect(40, 30, 200, 150));
    // The option off: nothing.
    theApp.m_bPickPageRange = 0;
    theApp.m_bPickRangeStart = 1;
    m_view.OnLButtonDblClk(0, {1, 1});
    EXPECT_EQ(m_doc.m_rcPage, CRect(40, 30, 200, 150));
    EXPECT_TRUE(m_menus.m_menus.empty());
}

TEST_F(CanvasSelectionTest, ADoubleClickOnASelectedBitmapOpensItsMenu) {
    Add(std::make_unique<CBoxItem>(kind::Bitmap, 10, 10, 60, 60));
    Command(ID_TOOL_SELECT);
    m_view.OnLButtonDown(MK_LBUTTON, {30, 30});
    m_view.OnLButtonUp(0, {30, 30});
    m_view.OnLButtonDblClk(0, {31, 32});
    ASSERT_EQ(m_menus.m_menus.size(), 1u);
    EXPECT_EQ(MenuTexts(0),
              (std::vector<std::string>{"复制 32858", "粘贴 32859", "导入 32874", "导出 32873"}));
    // This menu stores the point of the double click, and its import entry is enabled, while the
    // right-button menu of the empty page greys it.
    EXPECT_EQ(m_view.m_ptLastMouse, CPoint(31, 32));
}

TEST_F(CanvasSelectionTest, TheMoveWindowToolMovesThePageWindowByTheDrag) {
    // The canvas takes the tool over from theApp at the press, as the m_nTooType check shows.
    // m_bLBDown stays 0 because this press must not begin an ordinary item drag.
    theApp.m_iToolKind = kind::ToolMoveWindow;
    theApp.m_cxPageWindow = 330;
    theApp.m_cyPageWindow = 260;
    m_doc.m_ptWindowPos = CPoint(5, 6);
    m_view.OnLButtonDown(MK_LBUTTON, {10, 10});
    EXPECT_EQ(m_view.m_nTooType, kind::ToolMoveWindow);
    EXPECT_EQ(m_view.m_bMovingWindow, 1);
    EXPECT_EQ(m_view.GetClassCursor(), CZarnView::kMoveWindowCursor);
    EXPECT_EQ(m_view.m_bLBDown, 0);
    m_view.OnMouseMove(MK_LBUTTON, {20, 20});
    m_view.OnLButtonUp(0, {30, 25});
    // Release minus press is (20, 15), added to the old position (5, 6). The intermediate move to
    // (20, 20) doesn't count on top of it.
    EXPECT_EQ(m_doc.m_ptWindowPos, CPoint(25, 21));
    EXPECT_EQ(m_view.m_bMovingWindow, 0);
    // The right button does nothing in this mode.
    m_view.OnRButtonDown(MK_RBUTTON, {1, 1});
    EXPECT_TRUE(m_menus.m_menus.empty());
    CCmdUI ui(ID_TOOL_MOVE_WINDOW);
    m_frame.UpdateCmdUI(&ui);
    EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(CanvasSelectionTest, ToolCommandsCheckTheCurrentTool) {
    Command(ID_TOOL_RECT_HOLLOW);
    for (UINT nID : {ID_TOOL_RECT_HOLLOW, ID_TOOL_SELECT, ID_TOOL_ANIMATION_WIDGET}) {
        CCmdUI ui(nID);
        m_frame.UpdateCmdUI(&ui);
        // Just the current tool carries a check mark, so choosing one has to release the others.
        EXPECT_EQ(ui.m_nCheck, nID == ID_TOOL_RECT_HOLLOW ? 1 : 0) << nID;
        EXPECT_EQ(ui.m_bEnabled, nID != ID_TOOL_ANIMATION_WIDGET) << nID;
    }
    Command(ID_TOOL_SELECT);
    EXPECT_EQ(m_view.m_bCreateMode, 0);
    EXPECT_EQ(theApp.m_iMenuItemKind, 0);
    // The rectangle-select command has a handler that does nothing.
    Command(ID_TOOL_RECT_SELECT);
    EXPECT_EQ(m_view.m_nTooType, kind::ToolSelect);
}

TEST_F(CanvasSelectionTest, FocusShowsThePageInTheNavigationBarAndThePagePanel) {
    m_doc.SetTitle("MAIN");
    m_doc.m_iPageType = 1;
    m_view.OnSetFocus();
    // The navigation bar is addressed by the page's title with the file extension added.
    EXPECT_EQ(m_peers.m_selectedPage, "MAIN.pgs");
    EXPECT_EQ(m_peers.m_nPageType, 1);
}

TEST_F(CanvasSelectionTest, TheInstructionWindowCommandTogglesItsState) {
    CCmdUI ui(ID_INSTRUCTION_SET);
    Command(ID_INSTRUCTION_SET);
    EXPECT_EQ(m_view.m_nOrderState, 1);
    m_frame.UpdateCmdUI(&ui);
    EXPECT_EQ(ui.m_nCheck, 1);
    Command(ID_INSTRUCTION_SET);
    EXPECT_EQ(m_view.m_nOrderState, 0);
    // Closed from its own side: the next command only resets the state.
    m_view.m_nOrderState = 2;
    Command(ID_INSTRUCTION_SET);
    EXPECT_EQ(m_view.m_nOrderState, 0);
}

// The same CCmdUI object is updated before and after drawing, which shows that the handler sets
// the enabled state both ways. The drawn shape is left selected, so the delete command can act
// without another click.
TEST_F(CanvasSelectionTest, ThePageDocumentsCommandsReachThePageThroughItsCanvas) {
    CCmdUI undo(ID_EDIT_UNDO);
    m_frame.UpdateCmdUI(&undo);
    EXPECT_FALSE(undo.m_bEnabled);
    Command(ID_TOOL_RECT_FILLED);
    Drag({10, 10}, {40, 40});
    m_frame.UpdateCmdUI(&undo);
    EXPECT_TRUE(undo.m_bEnabled);
    CCmdUI del(ID_DELETE_SELECTED);
    m_frame.UpdateCmdUI(&del);
    EXPECT_TRUE(del.m_bEnabled);
    Command(ID_DELETE_SELECTED);
    EXPECT_EQ(List().GetSize(), 0);
    // Takes back the deletion, which is the latest step, and leaves the step that created the
    // shape in place.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(List().GetSize(), 1);
}
