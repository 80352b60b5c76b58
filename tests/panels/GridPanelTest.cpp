// The grid panel on a page with real picture objects: the cell picture's carrier made and
// replaced under undo, the buttons laid out in cells row by row and centred, the layout's
// refusals, each grid's own list of added buttons, and stored edits marking the page.

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "panels/GridSetDlg.h"
#include "pictures/BaseObj.h"
#include "pictures/GridObj.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemGrid.h"

namespace {

using Grid = CGridSetDlg;

// The fixture builds a page of grids and buttons and drives the panel by control id, as a user
// would. Choosing a cell picture takes an undo step that copies the item list, so raw pointers
// from AddGrid and AddButton go stale then, and tests must fetch items again through Selected or
// Item.
class GridPanelTest : public PicturePanelTest {
protected:
    // A table grid from (l, t) to (r, b).
    CItemGrid* AddGrid(int l, int t, int r, int b) {
        // The constructor gets only the top left corner, so the other corner is set by hand, and
        // SyncDrawRect runs after both are in place.
        auto pGrid = std::make_unique<CItemGrid>(l, t, RGB(0, 0, 0), 0, 0, 0, 0);
        pGrid->m_ptBottomRight = CPoint(r, b);
        pGrid->m_bDragging = 0;
        pGrid->SyncDrawRect();
        return static_cast<CItemGrid*>(Add(std::move(pGrid)));
    }
    CItemButton* AddButton(int x, int y, const char* pszName, int w, int h) {
        return static_cast<CItemButton*>(
            Add(std::make_unique<CItemButton>(x, y, Bmp(pszName, w, h))));
    }
    // The page flag is cleared last, so a later IsModified reports only edits made after the load.
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // Looks the item up by index on each call, so it follows the current list after an undo copy.
    // The result is null when the selected item is not a grid.
    CItemGrid* Selected() { return dynamic_cast<CItemGrid*>(Item(m_doc.m_iSelIndex)); }
    // Chooses a cell picture of w x h for the selected grid.
    void ChoosePicture(const char* pszName, int w, int h) {
        // The answer must be in place before the click, because the click is what asks for a file.
        // The solid green is what the preview test looks for.
        m_files.Answer(Bmp(pszName, w, h, 0x00FF00));
        m_panel.OnClicked(Grid::IDC_PICTURE);
    }
    // nRow counts rows of the panel's button list, not page items: with one grid in front, row 0
    // is item 1.
    void AddButtonRow(int nRow) {
        m_panel.OnSelected(Grid::IDC_BUTTONS, nRow);
        m_panel.OnClicked(Grid::IDC_ADD);
    }
    // Carriers are grid items too, so the cast alone would also count the visible grids; IsCarrier
    // tells them apart.
    int Carriers() {
        int n = 0;
        for (CItemBase* pItem : List())
            if (auto* pGrid = dynamic_cast<CItemGrid*>(pItem); pGrid && pGrid->IsCarrier())
                ++n;
        return n;
    }

    CScriptedFileChooser m_files;
    Grid m_panel;
};

}  // namespace

TEST_F(GridPanelTest, ButtonsFillTheCellsRowByRowCentredAndKeepTheirSize) {
    // The grid is 100 wide. Cells of 45 fit twice (90), while a third would need 135.
    AddGrid(10, 10, 110, 200);
    CItemButton* a = AddButton(300, 10, "a.bmp", 20, 10);
    CItemButton* b = AddButton(300, 40, "b.bmp", 20, 10);
    CItemButton* c = AddButton(300, 70, "c.bmp", 10, 6);
    Load(0);
    EXPECT_EQ(m_panel.State(Grid::IDC_BUTTONS).arrRows,
              (std::vector<CString>{CString("a"), CString("b"), CString("c")}));
    // No picture has been chosen yet, so the preview has no bitmap index.
    EXPECT_EQ(m_panel.m_iPreviewBmp, -1);

    ChoosePicture("cell.bmp", 40, 30);
    // Stops the test here if the selection no longer leads to a grid, since the next lines
    // dereference it.
    ASSERT_NE(Selected(), nullptr);
    EXPECT_GT(Selected()->m_iLinkTag, 0x1FFF);
    EXPECT_EQ(m_panel.m_iPreviewBmp, Selected()->m_iBmpIndex);
    EXPECT_EQ(Carriers(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.OnUpdateEditUndo());

    // Cells of 40 + 2 + 3 by 30 + 1 + 4: two fit between 10 and 110.
    Type(m_panel, Grid::IDC_MARGIN_LEFT, "2");
    Type(m_panel, Grid::IDC_MARGIN_RIGHT, "3");
    Type(m_panel, Grid::IDC_MARGIN_TOP, "1");
    Type(m_panel, Grid::IDC_MARGIN_BOTTOM, "4");
    EXPECT_EQ(Selected()->m_iMarginRight, 3);
    // Each pass lays the grid out again with one more button, so the cells checked below come from
    // the third layout.
    for (int nRow : {0, 1, 2})
        AddButtonRow(nRow);
    // The list was copied by the undo step; the buttons are the current list's.
    a = static_cast<CItemButton*>(Item(1));
    b = static_cast<CItemButton*>(Item(2));
    c = static_cast<CItemButton*>(Item(3));
    const CItemGrid& grid = *Selected();
    // The size must hold before the cells are indexed.
    ASSERT_EQ(grid.m_arrCells.GetSize(), 3);
    const CGridRect& first = grid.m_arrCells[0];
    // The cell starts past the left and top margins, 10 + 2 = 12 and 10 + 1 = 11, and spans the
    // full step: 12 + 45 = 57 and 11 + 35 = 46.
    EXPECT_EQ(first.left, 12);
    EXPECT_EQ(first.top, 11);
    EXPECT_EQ(first.right, 57);
    EXPECT_EQ(first.bottom, 46);
    // A cell refers to its button by bitmap index and sequence tag.
    EXPECT_EQ(first.iBmpIndex, a->m_iBmpIndex);
    EXPECT_EQ(first.iSeqTag, a->m_SeqTag);
    EXPECT_EQ(grid.m_arrCells[1].left, 57);
    EXPECT_EQ(grid.m_arrCells[1].top, 11);
    // A third cell in the first row would run from 102 to 147, past the right edge at 110, so it
    // wraps to the left and down one step of 35.
    EXPECT_EQ(grid.m_arrCells[2].left, 12);
    EXPECT_EQ(grid.m_arrCells[2].top, 46);
    // The button is centred on the 40 x 30 picture, not on the 45 x 35 cell: 12 + (40 - 20) / 2 =
    // 22 and 11 + (30 - 10) / 2 = 21.
    EXPECT_EQ(a->m_ptTopLeft, CPoint(22, 21));
    EXPECT_EQ(a->m_ptBottomRight, CPoint(42, 31));
    EXPECT_EQ(b->m_ptTopLeft, CPoint(67, 21));
    // The smaller button in the second row: 12 + (40 - 10) / 2 = 27 and 46 + (30 - 6) / 2 = 58.
    EXPECT_EQ(c->m_ptTopLeft, CPoint(27, 58));
    EXPECT_EQ(c->m_ptBottomRight, CPoint(37, 64));
    EXPECT_EQ(grid.m_arrCells[2].iButtonX, 27);
    EXPECT_EQ(grid.m_arrCells[2].iButtonY, 58);
    EXPECT_EQ(a->m_bInGrid, 1);
    EXPECT_EQ(m_panel.State(Grid::IDC_ADDED).arrRows,
              (std::vector<CString>{CString("a"), CString("b"), CString("c")}));

    // A fourth rebuilds the cells: four, not seven.
    AddButtonRow(0);
    // Row 0 was added before, so the same button may take more than one cell.
    EXPECT_EQ(Selected()->m_arrCells.GetSize(), 4);
    EXPECT_EQ(Selected()->m_arrCells[3].left, 57);
    EXPECT_EQ(Selected()->m_arrCells[3].top, 46);
}

TEST_F(GridPanelTest, TheLayoutRefusesAGridWithoutPictureOrTooNarrowForOneCell) {
    AddGrid(10, 10, 40, 100);
    AddButton(300, 10, "a.bmp", 20, 10);
    Load(0);
    AddButtonRow(0);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "请添加表格底图！");
    // The refusal leaves no cells, though the button is still recorded, as the count at the end
    // shows.
    EXPECT_EQ(Selected()->m_arrCells.GetSize(), 0);

    // 40 wide does not fit between 10 and 40.
    ChoosePicture("cell.bmp", 40, 30);
    AddButtonRow(0);
    ASSERT_EQ(m_prompt.m_asked.size(), 2u);
    EXPECT_EQ(m_prompt.m_asked[1].text, "表格宽度太小！");
    EXPECT_EQ(Selected()->m_arrCells.GetSize(), 0);
    EXPECT_EQ(Item(1)->m_ptTopLeft, CPoint(300, 10));

    // No button chosen: nothing is added.
    m_panel.OnSelected(Grid::IDC_BUTTONS, -1);
    m_panel.OnClicked(Grid::IDC_ADD);
    // The two come from the earlier refused layouts; the click without a chosen row adds no third.
    EXPECT_EQ(Selected()->m_vecButtons.GetSize(), 2);
}

TEST_F(GridPanelTest, ANewPictureReplacesTheCarrierAndTheIdentifierReachesIt) {
    AddGrid(10, 10, 200, 100);
    Load(0);
    // Unlinked: identifier and click event have nowhere to go.
    Type(m_panel, Grid::IDC_NAME, "G1");
    Type(m_panel, Grid::IDC_CLICK, "go()");
    EXPECT_FALSE(m_doc.IsModified());

    ChoosePicture("one.bmp", 20, 20);
    ChoosePicture("two.bmp", 30, 20);
    EXPECT_EQ(Carriers(), 1);
    ASSERT_NE(Selected(), nullptr);
    CGridObj* pObj = Selected()->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    // The width is that of the second picture, so the grid now leads to the new object and not to
    // the replaced one.
    EXPECT_EQ(pObj->GetItemWidth(), 30);
    EXPECT_EQ(m_panel.State(Grid::IDC_NAME).strText, pObj->m_strGridName);

    // Cancelled: nothing changes.
    m_files.Cancel();
    m_panel.OnClicked(Grid::IDC_PICTURE);
    EXPECT_EQ(Carriers(), 1);

    // The two pictures marked the page, so the flag is cleared before the edit is judged.
    m_doc.SetModifiedFlag(FALSE);
    Type(m_panel, Grid::IDC_NAME, "G1");
    EXPECT_EQ(Selected()->GetGridObj()->m_strGridName, CString("G1"));
    EXPECT_TRUE(m_doc.IsModified());
    // Each entry gives a control, its input and whether the page must be marked. Null stands for a
    // click and "#1" for a list choice.
    ExpectEditsMarkPage(m_panel, {{Grid::IDC_CLICK, "go()", true},
                                  {Grid::IDC_MARGIN_TOP, "5", true},
                                  {Grid::IDC_MARGIN_LEFT, "x", false},
                                  {Grid::IDC_ALIGN, "#1", false},
                                  {Grid::IDC_DELETE, nullptr, false}});
    EXPECT_EQ(Selected()->GetGridObj()->m_strClickFunc, CString("go()"));

    // The preview shows the cell picture.
    QImage image(100, 80, QImage::Format_RGB32);
    // White first, so a green pixel can only come from the preview.
    image.fill(Qt::white);
    CDC dc(&image);
    m_panel.DrawPreview(Grid::IDC_PREVIEW, &dc, CRect(0, 0, 100, 80));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 255, 0));
}

TEST_F(GridPanelTest, EachGridStartsWithItsOwnAddedButtons) {
    AddGrid(10, 10, 200, 100);
    AddGrid(10, 120, 200, 200);
    AddButton(300, 10, "a.bmp", 20, 10);
    Load(0);
    ChoosePicture("cell.bmp", 40, 30);
    AddButtonRow(0);
    EXPECT_EQ(m_panel.State(Grid::IDC_ADDED).arrRows.size(), 1u);
    // The carrier made for the first grid does not shift the items before it: index 1 is still the
    // second grid.
    Load(1);
    EXPECT_TRUE(m_panel.State(Grid::IDC_ADDED).arrRows.empty());
    EXPECT_EQ(m_panel.State(Grid::IDC_MARGIN_LEFT).strText, CString("0"));
    Load(0);
    // The row comes back on reload, so the added buttons belong to the grid and not to the panel.
    EXPECT_EQ(m_panel.State(Grid::IDC_ADDED).arrRows, (std::vector<CString>{CString("a")}));
}
