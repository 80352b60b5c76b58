// The list panel on a page with a real list picture: the edit boxes carried along a moved list
// once, not during a multi-select move and not when they reached outside the list; a stored
// background choice it does not know; colours with their code and swatch, the row background
// as the page's pen colour and the base colour as the item's; the row spacing's low 8 bits; and
// every stored edit marking the page.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "panels/PropertyListSetDlg.h"
#include "pictures/BaseObj.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemList.h"
#include "widgets/PictureItem.h"

namespace {

using ListPanel = CPropertyListSetDlg;

// The fixture puts edit boxes and one list on the page and treats LoadFromItem as the panel's
// refresh. Each load remembers the list's top left corner, and the next compares against it to
// find how far the list moved. The tool kind is global to the program, so it is saved on
// construction and put back on destruction, even when a failed assertion ends a test early.
class ListPanelTest : public PicturePanelTest {
protected:
    ListPanelTest() : m_bySavedTool(theApp.m_iToolKind) {}
    ~ListPanelTest() override { theApp.m_iToolKind = m_bySavedTool; }

    // A list from (100, 100) to (300, 300), selected and loaded.
    CItemList* AddList() {
        // The picture is 200 x 200, the same size as the rectangle set below.
        auto* pList = static_cast<CItemList*>(
            Add(std::make_unique<CItemList>(100, 100, Bmp("l.bmp", 200, 200))));
        pList->m_ptBottomRight = CPoint(300, 300);
        pList->SyncDrawRect();
        // The list was just appended, so it is the last item however many boxes were added before
        // it.
        Select(m_doc.GetCurrentList().GetSize() - 1);
        // This first load also records the starting corner; without it a later move would have
        // nothing to be measured from.
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
        return pList;
    }
    CItemEdite* AddBox(int l, int t, int r, int b) {
        auto pBox = std::make_unique<CItemEdite>();
        pBox->m_nItemType = kind::EditBox;
        pBox->m_ptTopLeft = CPoint(l, t);
        pBox->m_ptBottomRight = CPoint(r, b);
        return static_cast<CItemEdite*>(Add(std::move(pBox)));
    }
    // Moves the list without telling the panel, as a drag on the page would. The edit boxes stay
    // behind until the next LoadFromItem notices the new corner.
    static void DragBy(CItemList& list, int dx, int dy) {
        list.m_ptTopLeft.Offset(dx, dy);
        list.m_ptBottomRight.Offset(dx, dy);
        list.SyncDrawRect();
    }

    BYTE m_bySavedTool;
    ListPanel m_panel;
};

}  // namespace

TEST_F(ListPanelTest, ARefreshCarriesTheEditBoxesInsideAMovedListOnce) {
    // Three boxes against the list from (100, 100) to (300, 300): one well inside, one touching
    // the left, right and bottom edges, which still counts as inside, and one whose right side at
    // 320 sticks out.
    CItemEdite* pInside = AddBox(110, 110, 290, 130);
    CItemEdite* pOnEdge = AddBox(100, 280, 300, 300);
    CItemEdite* pReachingOut = AddBox(250, 140, 320, 160);
    CItemList* pList = AddList();
    DragBy(*pList, 50, 0);
    m_panel.LoadFromItem();
    EXPECT_EQ(pInside->m_ptTopLeft, CPoint(160, 110));
    // Both corners shift by the same 50, so the box keeps its size.
    EXPECT_EQ(pInside->m_ptBottomRight, CPoint(340, 130));
    EXPECT_EQ(pOnEdge->m_ptTopLeft, CPoint(150, 280));
    EXPECT_EQ(pReachingOut->m_ptTopLeft, CPoint(250, 140));
    EXPECT_EQ(m_panel.State(ListPanel::IDC_LEFT).strText, CString("150"));

    // A second refresh moves nothing.
    m_panel.LoadFromItem();
    EXPECT_EQ(pInside->m_ptTopLeft, CPoint(160, 110));

    // Moved up and left across zero the distance is taken as 16 bits.
    DragBy(*pList, -200, -150);
    // The list goes from (150, 100) to (-50, -50). As 16 bits -50 is 65486, and 65486 - 150 =
    // 65336, which read as signed is -200. The box so moves from 160 to -40, and down the page
    // from 110 to -40.
    m_panel.LoadFromItem();
    EXPECT_EQ(pInside->m_ptTopLeft, CPoint(-40, -40));
}

TEST_F(ListPanelTest, AMultiSelectMoveCarriesNothingButTakesTheNewCorner) {
    CItemEdite* pInside = AddBox(110, 110, 290, 130);
    CItemList* pList = AddList();
    // With this tool active the load must leave the boxes alone.
    theApp.m_iToolKind = kind::ToolMultiSelect;
    DragBy(*pList, 50, 20);
    m_panel.LoadFromItem();
    EXPECT_EQ(pInside->m_ptTopLeft, CPoint(110, 110));
    // The corner is recorded even though nothing was carried. Otherwise the next load with the
    // select tool would see the old distance of (50, 20) and move the boxes late.
    EXPECT_EQ(pList->m_wLastX, 150);
    EXPECT_EQ(pList->m_wLastY, 120);
    theApp.m_iToolKind = kind::ToolSelect;
    m_panel.LoadFromItem();
    EXPECT_EQ(pInside->m_ptTopLeft, CPoint(110, 110));
}

TEST_F(ListPanelTest, LoadShowsTheListAndDropsAnUnknownBackgroundChoice) {
    CItemList* pList = AddList();
    // A value outside the known choices. The load shows the first choice and also writes 0 back
    // into the item.
    pList->iListBg_Choose = 7;
    pList->m_strID = "ID_LIST_3";
    pList->up_key = 2;
    pList->down_key = 3;
    pList->on_key = 16;
    pList->inter = 5;
    pList->itemWords = "a,b";
    // The alpha mode is kept in the pooled picture object found through the bitmap index, not in
    // the list itself.
    pictureitem::PoolObject(pList->m_iBmpIndex)->m_byAlphaMode = 1;
    m_panel.LoadFromItem();
    EXPECT_EQ(m_panel.State(ListPanel::IDC_BG_CHOICE).nSel, 0);
    EXPECT_EQ(pList->iListBg_Choose, 0);
    EXPECT_EQ(m_panel.State(ListPanel::IDC_ID).strText, CString("ID_LIST_3"));
    EXPECT_EQ(m_panel.State(ListPanel::IDC_UP_KEY).nSel, 2);
    EXPECT_EQ(m_panel.State(ListPanel::IDC_DOWN_KEY).nSel, 3);
    EXPECT_EQ(m_panel.State(ListPanel::IDC_ON_KEY).nSel, 16);
    EXPECT_EQ(m_panel.State(ListPanel::IDC_SPACING).strText, CString("5"));
    EXPECT_EQ(m_panel.State(ListPanel::IDC_WORDS).strText, CString("a,b"));
    EXPECT_TRUE(m_panel.State(ListPanel::IDC_ALPHA).bCheck);
    // No base colour has been picked, so this is the code a new list starts with.
    EXPECT_EQ(m_panel.State(ListPanel::IDC_BASE_CODE).strText, CString("0XFF"));
}

TEST_F(ListPanelTest, ColoursShowTheirCodeAndReachThePenAndTheItemColour) {
    CItemList* pList = AddList();
    auto pick = [](COLORREF clr, BYTE cRow, BYTE cCol) {
        return [=](CChangeClrDlg& dlg) {
            dlg.m_clrColor = clr;
            dlg.m_cRow = cRow;
            dlg.m_cCol = cCol;
            return IDOK;
        };
    };
    // The scripted answer has to be queued before the click that opens the dialog.
    m_dialogs.m_changeClr.push_back(pick(RGB(1, 2, 3), 3, 12));
    m_panel.OnClicked(ListPanel::IDC_FORE_PICK);
    EXPECT_EQ(pList->m_clrFore, RGB(1, 2, 3));
    // The code is the row as high digit and the column as low digit, in hexadecimal: row 3, column
    // 12 gives 3C.
    EXPECT_EQ(m_panel.State(ListPanel::IDC_FORE_CODE).strText, CString("0X3C"));
    EXPECT_EQ(m_panel.State(ListPanel::IDC_FORE_SWATCH).clr, RGB(1, 2, 3));
    EXPECT_TRUE(m_doc.IsModified());

    m_dialogs.m_changeClr.push_back(pick(RGB(9, 9, 9), 4, 5));
    m_panel.OnClicked(ListPanel::IDC_ROW_BACK_PICK);
    EXPECT_EQ(pList->m_clrRowBack, RGB(9, 9, 9));
    // The row background is written to two fields, its own and the pen colour; both must agree.
    EXPECT_EQ(pList->m_clrColor, RGB(9, 9, 9));
    EXPECT_EQ(m_panel.State(ListPanel::IDC_ROW_BACK_CODE).strText, CString("0X45"));

    m_dialogs.m_changeClr.push_back(pick(RGB(7, 7, 7), 1, 1));
    m_panel.OnClicked(ListPanel::IDC_BASE_PICK);
    EXPECT_EQ(pList->m_clrBase, RGB(7, 7, 7));
    // The base colour likewise goes to its own field and to the item's colour word.
    EXPECT_EQ(pList->m_nColorWord, RGB(7, 7, 7));

    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    // The three queued answers are used up by now, so this dialog gets none.
    m_panel.OnClicked(ListPanel::IDC_FOCUS_PICK);
    // A COLORREF keeps red in its low byte, so 0xFF is pure red, the value the focus colour had
    // before.
    EXPECT_EQ(pList->m_clrFocus, 0xFFu);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ListPanelTest, EditsWriteTheirFieldAndMarkThePage) {
    CItemList* pList = AddList();
    // The entries run in order on one list, so the refused "x" must leave the spacing written just
    // before it.
    ExpectEditsMarkPage(m_panel, {{ListPanel::IDC_SPACING, "300", true},
                                  {ListPanel::IDC_SPACING, "x", false},
                                  {ListPanel::IDC_INIT_ROW, "2", true},
                                  {ListPanel::IDC_ID, "ID_ROWS", true},
                                  {ListPanel::IDC_BG_CHOICE, "#2", true},
                                  {ListPanel::IDC_LOAD_SHOW, nullptr, true},
                                  {ListPanel::IDC_ALPHA, nullptr, true},
                                  {ListPanel::IDC_UP_KEY, "#4", true},
                                  {ListPanel::IDC_DOWN_KEY, "#5", true},
                                  {ListPanel::IDC_ON_KEY, "#6", true},
                                  {ListPanel::IDC_CLICK_FUNC, "go()", true},
                                  {ListPanel::IDC_TO_PAGES, "a,b", true},
                                  {ListPanel::IDC_WORDS, "one,two", true},
                                  {ListPanel::IDC_RIGHT, "320", true}});
    // 300 is 0x12C, and dropping the high byte leaves 0x2C.
    EXPECT_EQ(pList->inter, 44);  // the low 8 bits of 300
    EXPECT_EQ(pList->iChoosedInit, 2);
    EXPECT_EQ(pList->m_strID, CString("ID_ROWS"));
    // Editing the identifier also raises this flag on the list.
    EXPECT_EQ(pList->m_bIDChanged, 1);
    EXPECT_EQ(pList->iListBg_Choose, 2);
    EXPECT_EQ(pList->m_bLoadShow, 1);
    // The check box writes through to the pooled picture object, the same place the load reads it
    // from.
    EXPECT_EQ(pictureitem::PoolObject(pList->m_iBmpIndex)->m_byAlphaMode, 1);
    EXPECT_EQ(pList->up_key, 4);
    EXPECT_EQ(pList->down_key, 5);
    EXPECT_EQ(pList->on_key, 6);
    EXPECT_EQ(pList->m_strClickFunc, CString("go()"));
    EXPECT_EQ(pList->m_strToPages, CString("a,b"));
    EXPECT_EQ(pList->itemWords, CString("one,two"));
    // A corner edit resizes: the other corner stays.
    EXPECT_EQ(pList->m_ptBottomRight, CPoint(320, 300));
    // Only the right edge was typed, so the list grew from 200 to 220 wide and did not move.
    EXPECT_EQ(pList->m_ptTopLeft, CPoint(100, 100));
}
