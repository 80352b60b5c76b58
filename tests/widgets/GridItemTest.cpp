// The grid item: the table grid's command and drawing, the records of a table grid and of its
// carrier, the carrier's picture through clones, deletion and undo, the cells kept across undo
// and redo, the table grid pointed at its carrier's new pool entry after a reopen, and its
// cells laid out again from its buttons when the page loads, or dropped with a message when
// they fit no layout.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemLoadContext.h"
#include "pictures/GridObj.h"
#include "tests/support/AppReset.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/GridLayout.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemGrid.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

// Builds the two kinds of CItemGrid that the tests pair up: a table grid, which draws a rectangle,
// and a carrier, which holds a CGridObj in the picture pool. The table's link tag is GRID_LINK_BIT
// joined with its carrier's tag, and both hold the same pool index. The tests share theApp's
// counters and pool, so several of them set a counter or free the pool before they check a number.
class GridItemTest : public PictureWidgetTest {
protected:
    // A table grid from the creation switch, dragged to the second corner.
    static std::unique_ptr<CItemGrid> Table(CPoint a, CPoint b, int iStyle, BYTE row, BYTE col) {
        // A table grid starts in the middle of a drag with both corners at the click point, so the
        // second corner and the drag flag are set by hand to get a finished grid.
        auto p =
            std::make_unique<CItemGrid>(a.x, a.y, RGB(200, 0, 0), row, col, RGB(0, 0, 200), iStyle);
        p->m_ptBottomRight = b;
        p->m_bDragging = 0;
        return p;
    }
    std::unique_ptr<CItemGrid> Carrier() {
        // The 30 x 20 picture gives the carrier the rectangle (2000, 2000) to (2030, 2020), and
        // its file name gives the click function: cells.bmp becomes cells_click(void).
        return std::make_unique<CItemGrid>(2000, 2000,
                                           CString(SolidBmp("cells.bmp", 30, 20).c_str()));
    }
    // A table grid from (10, top) to (right, top + 190) linked to a carrier placed after it.
    CItemGrid* LinkedTable(CZarnDoc* pPage, int right, int top = 10) {
        // The table goes in before its carrier, so in the page's list the link points forward. The
        // tag and pool index can be copied only once the carrier exists, as its constructor
        // assigns both.
        CItemGrid* pTable = Place(pPage, Table({10, top}, {right, top + 190}, 0, 0, 0));
        CItemGrid* pCarrier = Place(pPage, Carrier());
        pTable->m_iLinkTag = CItemGrid::GRID_LINK_BIT | pCarrier->m_iLinkTag;
        pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;
        return pTable;
    }
    // A 20 x 10 cell with just its rectangle and picture index filled in, which is enough for
    // tests that count or compare cells without a layout.
    static CGridRect Cell(int left, int top, int nPicture) {
        CGridRect c;
        c.left = left;
        c.top = top;
        c.right = left + 20;
        c.bottom = top + 10;
        c.iBmpIndex = nPicture;
        return c;
    }
};

template <typename T>
T* At(CZarnDoc* pPage, int i) {
    // Gives null when the item at that index is of another class, so callers check the result
    // before using it. The index itself must lie within the list.
    return dynamic_cast<T*>(pPage->GetCurrentList()[i]);
}

TEST_F(GridItemTest, TheCommandIsAFilledOrHollowRectangleInTheColourCode) {
    // The expected bytes hold an opcode after 0x1B, 0x41 for filled and 0x5A for hollow, then row
    // and column packed in one byte: row 1 and column 2 give 0x12. Corners follow as 16-bit
    // values, low byte first, so 110 is 0x6E 0x00. Coinciding corners give no command at all.
    struct Case {
        const char* what;
        CPoint a, b;
        int style;
        Bytes bytes;
    };
    const Case cases[] = {
        {"filled",
         {10, 20},
         {110, 70},
         1,
         {0x1B, 0x41, 0x12, 0x0A, 0x00, 0x14, 0x00, 0x6E, 0x00, 0x46, 0x00}},
        {"hollow",
         {10, 20},
         {110, 70},
         0,
         {0x1B, 0x5A, 0x12, 0x0A, 0x00, 0x14, 0x00, 0x6E, 0x00, 0x46, 0x00}},
        {"corners coincide", {10, 20}, {10, 20}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CItemGrid> pGrid = Table(c.a, c.b, c.style, 1, 2);
        // The length must agree with the bytes written, because a caller sizes its buffer from it,
        // as is done below for the picture form.
        EXPECT_EQ(pGrid->GetCommandLength(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(shapetest::CommandBytes(*pGrid), c.bytes);
        std::pair<int, int> result;
        EXPECT_EQ(shapetest::VectorBytes(*pGrid, &result), c.bytes);
        EXPECT_EQ(result.first, static_cast<int>(c.bytes.size()));
        // The picture form makes no difference.
        CByteArray out;
        // BuildCommandVector writes into an array that already has its full size, from position 0.
        // For the empty command this is an array of no bytes.
        out.SetSize(pGrid->GetCommandLength());
        EXPECT_EQ(pGrid->BuildCommandVector(1, &out, 0).first, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(Bytes(out.vec().begin(), out.vec().end()), c.bytes);
    }
}

// A button whose stored corners lie far apart keeps its size, wrapped at 32 bits, where the
// layout places it.
TEST_F(GridItemTest, AButtonWithFarCornersKeepsItsWrappedSizeInItsCell) {
    // The width INT_MAX - INT_MIN is 2^32 - 1, which wraps to -1, and the height INT_MIN - INT_MAX
    // wraps to 1. The button therefore ends one to the left of and one below the place its cell
    // gives it.
    CZarnDoc* pPage = NewPage("far");
    CItemGrid* pTable = LinkedTable(pPage, 110);
    CItemButton* pButton = Place(
        pPage, std::make_unique<CItemButton>(400, 10, CString(SolidBmp("f.bmp", 20, 10).c_str())));
    pButton->m_ptTopLeft = CPoint(INT_MIN, INT_MAX);
    pButton->m_ptBottomRight = CPoint(INT_MAX, INT_MIN);
    pTable->m_vecButtons.Add(pButton->m_iBmpIndex);
    // The layout both fills the table's cells and moves the buttons to them, so the button's
    // corners checked below are the ones written here.
    ASSERT_EQ(CGridLayout::LayOut(*pTable, true), CGridLayout::Done);
    ASSERT_EQ(pTable->m_arrCells.GetSize(), 1);
    const CGridRect& cell = pTable->m_arrCells[0];
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(cell.iButtonX, cell.iButtonY));
    EXPECT_EQ(pButton->m_ptBottomRight, CPoint(cell.iButtonX - 1, cell.iButtonY + 1));
}

TEST_F(GridItemTest, ATableGridIsDraggedOutFromTheClickPointAndDrawsOnlyItsRectangle) {
    // Built directly and not through Table(), since the state right after the click is what is
    // checked: both corners at (10, 10), selected, dragging, with handle 5, the bottom-right
    // corner, held.
    CItemGrid grid(10, 10, RGB(255, 0, 0), 1, 2, RGB(0, 0, 255), 0);
    EXPECT_EQ(grid.m_nItemType, 136);
    EXPECT_EQ(grid.m_ptBottomRight, CPoint(10, 10));
    EXPECT_EQ(grid.m_bSelected, 1);
    EXPECT_EQ(grid.m_bDragging, 1);
    EXPECT_EQ(grid.m_iHandle, 5);
    EXPECT_EQ(grid.m_iBmpIndex, -1);
    EXPECT_EQ(grid.m_iLinkTag, 0);
    // The drag pulls the bottom-right corner.
    EXPECT_EQ(grid.OnMouseMove(nullptr, 10, 10, 40, 30), 1);
    grid.OnLButtonUp(40, 30);
    EXPECT_EQ(grid.m_ptBottomRight, CPoint(40, 30));

    // The corners are (10, 10) and (40, 30). The right and bottom edges are exclusive, so the last
    // outlined pixel is (39, 29), and (40, 30) stays white even when the grid is filled.
    QImage hollow = Drawn(grid, 60, 50);
    EXPECT_EQ(hollow.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(hollow.pixel(39, 29), 0xFFFF0000u);
    EXPECT_EQ(hollow.pixel(20, 20), 0xFFFFFFFFu);
    grid.m_iStyle = 1;
    QImage filled = Drawn(grid, 60, 50);
    EXPECT_EQ(filled.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(filled.pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(filled.pixel(40, 30), 0xFFFFFFFFu);

    shapetest::RecordingTree tree;
    // Row and column are printed as one hex digit each, row first: 0xA and 3 read "A3" in the tree
    // line.
    grid.m_cColorRow = 0xA;
    grid.m_cColorCol = 3;
    grid.AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text, "表格：ID=0， 左上角(10,10),右下角(40,30),颜色代码 A3");
    EXPECT_EQ(tree.lines[0].check, 1);
    EXPECT_EQ(grid.GetCaption(), "NONE");
    grid.SetMenuTarget();
    EXPECT_EQ(pCurItemGrid, &grid);
    EXPECT_EQ(theApp.m_iMenuItemKind, 136);
}

TEST_F(GridItemTest, ANewCarrierOwnsItsPictureWithTheGridSettings) {
    // Known counters make the names predictable: the control count 5 goes into ID_GRID_5 as it
    // stands, while the tag counter is raised first, so 0x40 gives the tag 0x41.
    theApp.m_iCtrlCount = 5;
    theApp.m_wItemSeq = 0x40;
    // A new picture is appended to the pool, so the size before creation is the index the carrier
    // must get.
    const int nPool = theApp.m_bmpObjArray.GetSize();
    std::unique_ptr<CItemGrid> pCarrier = Carrier();
    EXPECT_EQ(pCarrier->m_nItemType, 136);
    EXPECT_EQ(pCarrier->m_rcDraw, CRect(2000, 2000, 2030, 2020));
    EXPECT_EQ(pCarrier->m_ptBottomRight, CPoint(2030, 2020));
    EXPECT_EQ(pCarrier->m_iBmpIndex, nPool);
    EXPECT_EQ(pCarrier->m_iLinkTag, 0x41);
    EXPECT_TRUE(pCarrier->IsCarrier());
    CGridObj* pObj = pCarrier->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_strGridName, "ID_GRID_5");
    EXPECT_EQ(pObj->m_strClickFunc, "cells_click(void)");
    EXPECT_EQ(pObj->m_wGridMode, 2);
    EXPECT_EQ(pObj->m_pItem, pCarrier.get());
    EXPECT_EQ(pObj->m_pOwnerItem, pCarrier.get());
    // A second carrier gets a tag of its own.
    std::unique_ptr<CItemGrid> pSecond = Carrier();
    EXPECT_EQ(pSecond->m_iLinkTag, 0x42);
    // The count in memory is cleared so that the value can only come from the stored
    // configuration. Two carriers took the numbers 5 and 6, which leaves 7 as the next one.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 7);
}

TEST_F(GridItemTest, ATableGridStoresNoPictureAndItsCarrierStoresOne) {
    std::unique_ptr<CItemGrid> pTable = Table({10, 20}, {110, 70}, 1, 1, 2);
    pTable->m_iLinkTag = CItemGrid::GRID_LINK_BIT | 0x41;
    pTable->m_iBmpIndex = 3;
    // The cell is there to show that it is not written: the expected record has no room for it,
    // and the grid read back has no cells.
    pTable->m_arrCells.Add(Cell(10, 20, 3));
    Rec table;
    // Field order of the record: kind, both corners, the two colours, style, then the column byte
    // before the row byte, the link tag and the pool index. The tag 0x2041 is the link bit 0x2000
    // with the carrier's tag 0x41.
    table.I32(136).Pt(10, 20).Pt(110, 70).I32(RGB(200, 0, 0)).I32(RGB(0, 0, 200)).I32(1);
    table.U8(2).U8(1).I32(0x2041).I32(3);
    const Bytes tableBytes = StoreRecord(*pTable);
    EXPECT_EQ(tableBytes, table.bytes());

    CZarnDoc* pPage = NewPage("grids");
    std::unique_ptr<CItemGrid> back;
    {
        // The scope tells the loading item which page it belongs to, which is where m_pDoc comes
        // from. It must be open while the record is read, and it ends with the block.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemGrid>(tableBytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), tableBytes);
    EXPECT_EQ(back->m_iLinkTag, 0x2041);
    EXPECT_EQ(back->m_iBmpIndex, 3);  // the carrier's index at save time
    EXPECT_TRUE(back->m_arrCells.IsEmpty());
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_bSelected, 0);

    // Another kind code in the record does not make the grid pass for another class.
    Bytes otherKind = tableBytes;
    // 136 fits in the lowest byte of the 32-bit kind, so changing the first byte turns the stored
    // kind into 16. The loaded grid keeps its own 136 regardless.
    otherKind[0] = 16;
    back = LoadRecord<CItemGrid>(otherKind);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nItemType, 136);

    theApp.m_wItemSeq = 0x40;
    std::unique_ptr<CItemGrid> pCarrier = Carrier();
    const Bytes carrierBytes = StoreRecord(*pCarrier);
    Rec head;
    head.I32(136).Pt(2000, 2000).Pt(2030, 2020).I32(0).I32(0).I32(0).U8(0).U8(0).I32(0x41);
    // After the pool index comes the picture object in the MFC archive form for a class met for
    // the first time: the tag 0xFFFF, schema 1, the name's length 8 and the name. A table grid's
    // record ends at the index.
    head.I32(pCarrier->m_iBmpIndex).U16(0xFFFF).U16(1).U16(8);
    for (char ch : std::string("CGridObj"))
        head.U8(ch);
    // The carrier's record must be longer than the head, or the range compared next would run past
    // its end.
    ASSERT_GT(carrierBytes.size(), head.bytes().size());
    EXPECT_EQ(Bytes(carrierBytes.begin(), carrierBytes.begin() + head.bytes().size()),
              head.bytes());

    // With the tag counter back at 0, the 0x41 checked below can only have been raised by the
    // load. Without that, a carrier made later could get a tag already in use, and a table's link
    // would no longer name a single carrier.
    theApp.m_wItemSeq = 0;
    // The first carrier still holds its entry, so the loaded one is appended behind it. The index
    // stored in the record is not reused.
    const int nPool = theApp.m_bmpObjArray.GetSize();
    back = LoadRecord<CItemGrid>(carrierBytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iLinkTag, 0x41);
    EXPECT_EQ(back->m_iBmpIndex, nPool);
    CGridObj* pObj = back->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_strClickFunc, "cells_click(void)");
    // The next carrier's tag lies above the loaded one's.
    EXPECT_EQ(theApp.m_wItemSeq, 0x41);

    // A carrier whose picture reads as null keeps no pool entry.
    Rec lost;
    lost.I32(136).Pt(2000, 2000).Pt(2030, 2020).I32(0).I32(0).I32(0).U8(0).U8(0).I32(0x41);
    // A zero object tag stands for a null reference. The stored index 0 must not survive, since it
    // would point at whatever picture is first in the pool; the rectangle still comes from the
    // corners.
    lost.I32(0).U16(0);
    back = LoadRecord<CItemGrid>(lost.bytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->m_rcDraw, CRect(2000, 2000, 2030, 2020));
}

TEST_F(GridItemTest, OnlyTheCarrierPassesItsPictureOnOrLetsItGo) {
    std::unique_ptr<CItemGrid> pCarrier = Carrier();
    CGridObj* pObj = pCarrier->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    std::unique_ptr<CItemGrid> pTable = Table({10, 10}, {50, 50}, 0, 0, 0);
    // The table shares the carrier's pool index, so the link bit in its tag is what tells the two
    // apart when either is cloned or destroyed.
    pTable->m_iLinkTag = CItemGrid::GRID_LINK_BIT | pCarrier->m_iLinkTag;
    pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;

    std::unique_ptr<CItemBase> pTableCopy = pTable->Clone();
    EXPECT_EQ(pObj->m_pItem, pCarrier.get());
    // Destroying the table and its copy must leave the picture's item pointer alone, although both
    // held the picture's index.
    pTable.reset();
    pTableCopy.reset();
    EXPECT_EQ(pObj->m_pItem, pCarrier.get());

    // Cloning a carrier moves the picture to the copy: both pointers in the object now name the
    // clone. The original is then no longer the picture's item, so its destruction below changes
    // nothing.
    std::unique_ptr<CItemBase> pCarrierCopy = pCarrier->Clone();
    EXPECT_EQ(pObj->m_pItem, pCarrierCopy.get());
    EXPECT_EQ(pObj->m_pOwnerItem, pCarrierCopy.get());
    pCarrier.reset();
    EXPECT_EQ(pObj->m_pItem, pCarrierCopy.get());
    // The copy is the current holder, so its destruction clears both pointers. The object itself
    // stays in the pool, which is why pObj can still be read.
    pCarrierCopy.reset();
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(pObj->m_pOwnerItem, nullptr);
}

TEST_F(GridItemTest, CellsAndButtonsAreKeptAcrossUndoAndRedo) {
    CZarnDoc* pPage = NewPage("cells");
    CItemGrid* pTable = Place(pPage, Table({10, 10}, {110, 60}, 0, 0, 0));
    // The table comes first: the carrier's picture must not go to it.
    CItemGrid* pCarrier = Place(pPage, Carrier());
    pTable->m_iLinkTag = CItemGrid::GRID_LINK_BIT | pCarrier->m_iLinkTag;
    pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;
    // Cells and buttons are not part of the table's record, so undo has to carry them over in the
    // item copies. The indices 4 and 5 are mere marks here and name no picture.
    pTable->m_arrCells.Add(Cell(10, 10, 4));
    pTable->m_vecButtons.Add(4);
    pTable->m_iMarginLeft = 2;

    pPage->PushUndoState(pPage->m_iCurrIndex);
    // The push copies items, so the current ones are fetched again by index after each step
    // instead of using pTable or pCarrier.
    CItemGrid* pEdited = At<CItemGrid>(pPage, 0);
    ASSERT_NE(pEdited, nullptr);
    ASSERT_EQ(pEdited->m_arrCells.GetSize(), 1);
    EXPECT_EQ(pEdited->m_arrCells[0].iBmpIndex, 4);
    EXPECT_EQ(pEdited->m_vecButtons.GetSize(), 1);
    EXPECT_EQ(pEdited->m_iMarginLeft, 2);
    pEdited->m_arrCells.Add(Cell(30, 10, 5));
    pEdited->m_vecButtons.Add(5);
    // The pool object stays the same through undo and redo; what changes is the item it points at,
    // which must be the carrier in the current list after each step.
    CGridObj* pObj = At<CItemGrid>(pPage, 1)->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, At<CItemGrid>(pPage, 1));

    pPage->OnEditUndo();
    CItemGrid* pBefore = At<CItemGrid>(pPage, 0);
    ASSERT_NE(pBefore, nullptr);
    EXPECT_EQ(pBefore->m_arrCells.GetSize(), 1);
    EXPECT_EQ(pBefore->m_vecButtons.GetSize(), 1);
    EXPECT_EQ(pObj->m_pItem, At<CItemGrid>(pPage, 1));

    pPage->OnEditRedo();
    CItemGrid* pAfter = At<CItemGrid>(pPage, 0);
    ASSERT_NE(pAfter, nullptr);
    // Redo brings back the edited state with both cells, the added one second with its left at 30,
    // and both buttons.
    ASSERT_EQ(pAfter->m_arrCells.GetSize(), 2);
    EXPECT_EQ(pAfter->m_arrCells[1].left, 30);
    EXPECT_EQ(pAfter->m_vecButtons.GetSize(), 2);
    EXPECT_EQ(pObj->m_pItem, At<CItemGrid>(pPage, 1));
}

TEST_F(GridItemTest, AReopenedTableGridShowsItsCarriersNewPoolEntry) {
    CZarnDoc* pPage = NewPage("table");
    CItemGrid* pTable = Place(pPage, Table({10, 10}, {110, 60}, 1, 0, 0));
    CItemGrid* pCarrier = Place(pPage, Carrier());
    pTable->m_iLinkTag = CItemGrid::GRID_LINK_BIT | pCarrier->m_iLinkTag;
    pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;
    pTable->m_arrCells.Add(Cell(10, 10, 4));
    // Save, drop, free, in this order: the items must exist to be saved, and a carrier's
    // destruction writes to its pool object, so the page goes while the pool still has it.
    SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    // Other pictures are in the pool first: the carrier takes a new pool index.
    NewBitmap(0, 0, ColourBmp("other.bmp", 2, 2, 0));
    NewBitmap(0, 0, m_dir.file("other.bmp"));
    CZarnDoc* pReopened = NewPage("reopened");
    ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file("table.pgs").c_str()));
    ASSERT_EQ(pReopened->GetCurrentList().GetSize(), 2);
    CItemGrid* pTableBack = At<CItemGrid>(pReopened, 0);
    CItemGrid* pCarrierBack = At<CItemGrid>(pReopened, 1);
    ASSERT_TRUE(pTableBack && pCarrierBack);
    // The two other bitmaps took entries 0 and 1, so the carrier gets 2. The table found it
    // through the link tag, not through its saved index, and as the table stands before its
    // carrier this can be settled only after the carrier's picture is in the pool.
    EXPECT_EQ(pCarrierBack->m_iBmpIndex, 2);
    EXPECT_EQ(pTableBack->m_iBmpIndex, 2);
    EXPECT_TRUE(pTableBack->m_arrCells.IsEmpty());
    EXPECT_EQ(pTableBack->m_iLinkTag, CItemGrid::GRID_LINK_BIT | pCarrierBack->m_iLinkTag);
    CGridObj* pObj = pCarrierBack->GetGridObj();
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, pCarrierBack);
}

// The "<GRID>" section of a generator run over the open pages.
std::string GridRecords(const std::string& folder) {
    // The generator covers the pages open at the time, so two results can be compared only when
    // the same pages are open for both runs.
    theApp.m_strGenCDir = CString(folder.c_str());
    CGenerateSourceFile gen;
    gen.GenerateSourceFiles(0, 0, 0, 0);
    return gen.Section(record::Grid).str();
}

// The one message of a page whose grids' buttons fit no layout.
std::string DroppedGridsMessage(const std::string& page, const std::string& grids) {
    // The text must match the prompt to the letter. The page is named by its file, such as
    // moved.pgs, and several grids are joined by "、" in one string.
    return "页面 " + page + " 中表格 " + grids +
           " 的单元格无法从按钮的位置确定（页面文件不保存单元格和边距），请在表格属性中检查边距并"
           "重新添加按钮。";
}

TEST_F(GridItemTest, GridRecordsAreTheSameAfterTheGridsPageIsReopened) {
    // Cells of the 30 x 20 carrier picture plus the margins, from the grid's left at 10. Only
    // a grid of several rows and columns shows every margin in its buttons' places; the others
    // come back from margins taken equal to their opposites, with the same cells, and opening
    // says nothing about them.
    struct Case {
        const char* what;
        int right;  // of the table grid
        int left, rightMargin, top, bottom;
        int buttons;
    };
    // The columns follow from the grid's width over the cell's: 110 - 10 = 100 over 30 + 2 + 3 =
    // 35 gives 2, so three buttons take two rows. With 290 over 38 there is room for 7 and three
    // stay in one row; with 50 over 32 there is one column.
    const Case cases[] = {
        {"two columns, two rows, four different margins", 110, 2, 3, 1, 4, 3},
        {"one row of equal margins", 300, 4, 4, 2, 2, 3},
        {"one column of two rows", 60, 1, 1, 0, 0, 2},
        {"one button without margins", 300, 0, 0, 0, 0, 1},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "grid" + std::to_string(nCase++);
        CZarnDoc* pPage = NewPage(name);
        CItemGrid* pTable = LinkedTable(pPage, c.right);
        for (int i = 0; i < c.buttons; ++i) {
            // The widths 20, 19 and 18 differ within a grid, so the buttons are not
            // interchangeable when the cells are worked out again from their places.
            const std::string bmp = SolidBmp(name + "b" + std::to_string(i) + ".bmp", 20 - i, 10);
            CItemButton* pButton =
                Place(pPage, std::make_unique<CItemButton>(400, 10 + 30 * i, CString(bmp.c_str())));
            // The grid lists its buttons by pool index, not by pointer. The buttons stand at x =
            // 400, outside the table, until the layout moves them in.
            pTable->m_vecButtons.Add(pButton->m_iBmpIndex);
        }
        pTable->m_iMarginLeft = c.left;
        pTable->m_iMarginRight = c.rightMargin;
        pTable->m_iMarginTop = c.top;
        pTable->m_iMarginBottom = c.bottom;
        ASSERT_EQ(CGridLayout::LayOut(*pTable, true), CGridLayout::Done);
        const std::string before = GridRecords(m_dir.path().string());
        // Makes sure the section really holds this grid's buttons; otherwise two empty sections
        // would compare equal below and prove nothing.
        ASSERT_NE(before.find("<gBtnIndexs>" + std::to_string(pTable->m_vecButtons[0]) + ","),
                  std::string::npos)
            << before;

        SavePage(*pPage);
        DropPage(pPage);
        // The records contain pool indices, so the pool has to be empty again for the reopened
        // pictures to get the same numbers as before.
        FreePicturePool();
        // Earlier prompts are cleared so that the check after opening sees just what the opening
        // itself asked.
        m_prompt.m_asked.clear();
        CZarnDoc* pReopened = NewPage(name);
        ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file(name + ".pgs").c_str()));
        EXPECT_TRUE(m_prompt.m_asked.empty());
        EXPECT_EQ(GridRecords(m_dir.path().string()), before);
        const CItemGrid* pBack = At<CItemGrid>(pReopened, 0);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_vecButtons.GetSize(), c.buttons);
        EXPECT_EQ(pBack->m_iMarginLeft, c.left);
        EXPECT_EQ(pBack->m_iMarginTop, c.top);
        // The page is closed and the pool emptied before the next case, as a page left open would
        // add its grid to the next generator run and its pictures would shift the indices.
        DropPage(pReopened);
        FreePicturePool();
    }
}

TEST_F(GridItemTest, AButtonMovedOutOfItsCellLeavesTheReopenedGridWithoutCells) {
    CZarnDoc* pPage = NewPage("moved");
    CItemGrid* pTable = LinkedTable(pPage, 110);
    CItemButton* pA = Place(
        pPage, std::make_unique<CItemButton>(400, 10, CString(SolidBmp("a.bmp", 20, 10).c_str())));
    CItemButton* pB = Place(
        pPage, std::make_unique<CItemButton>(400, 40, CString(SolidBmp("b.bmp", 20, 10).c_str())));
    pTable->m_vecButtons.Add(pA->m_iBmpIndex);
    pTable->m_vecButtons.Add(pB->m_iBmpIndex);
    ASSERT_EQ(CGridLayout::LayOut(*pTable, true), CGridLayout::Done);
    // Dragged by hand after the layout, a little below its row.
    pB->m_ptTopLeft.y += 3;
    // Both corners move by 3, so the size is kept and only the place is wrong. The two equal
    // buttons share a row, where no single top margin explains tops that differ by 3.
    pB->m_ptBottomRight.y += 3;
    const CPoint moved = pB->m_ptTopLeft;
    // The name is copied now, because the grid and its picture object are gone once the page is
    // dropped and the pool freed.
    const std::string grid = pTable->GetGridObj()->m_strGridName.str();
    SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    CZarnDoc* pReopened = NewPage("moved");
    ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file("moved.pgs").c_str()));
    const CItemGrid* pBack = At<CItemGrid>(pReopened, 0);
    ASSERT_NE(pBack, nullptr);
    // The buttons are dropped together with the cells, so the grid comes back empty and not with a
    // list that matches no cell.
    EXPECT_TRUE(pBack->m_arrCells.IsEmpty());
    EXPECT_TRUE(pBack->m_vecButtons.IsEmpty());
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, DroppedGridsMessage("moved.pgs", grid));
    // Loading moves nothing.
    EXPECT_EQ(At<CItemButton>(pReopened, 3)->m_ptTopLeft, moved);
}

TEST_F(GridItemTest, OnePageNamesAllItsGridsWhoseButtonsFitNoLayoutInOneMessage) {
    CZarnDoc* pPage = NewPage("three");
    // A grid of one row with equal margins, and two whose second button was dragged by hand a
    // little below its row after the layout.
    struct Grid {
        int top;
        bool bMoved;
        CItemGrid* pTable = nullptr;
    };
    // Each table is 190 high, so the tops 10, 300 and 600 keep them apart. The fitting grid stands
    // between the two moved ones, which shows that one failure neither stops the work on later
    // grids nor spoils a good one.
    Grid grids[] = {{10, true}, {300, false}, {600, true}};
    int nButton = 0;
    for (Grid& g : grids) {
        g.pTable = LinkedTable(pPage, 300, g.top);
        std::vector<CItemButton*> buttons;
        for (int i = 0; i < 2; ++i) {
            // The counter runs on across the grids, so the six buttons get files b0.bmp to b5.bmp
            // and none overwrites another's.
            const std::string bmp = SolidBmp("b" + std::to_string(nButton++) + ".bmp", 20, 10);
            buttons.push_back(Place(
                pPage, std::make_unique<CItemButton>(400, g.top + 30 * i, CString(bmp.c_str()))));
            g.pTable->m_vecButtons.Add(buttons.back()->m_iBmpIndex);
        }
        // Cells are 30 + 6 = 36 wide and the table is 290, so both buttons fit in one row. Equal
        // opposite margins are needed for a single row to come back with the same cells.
        g.pTable->m_iMarginLeft = g.pTable->m_iMarginRight = 3;
        g.pTable->m_iMarginTop = g.pTable->m_iMarginBottom = 2;
        ASSERT_EQ(CGridLayout::LayOut(*g.pTable, true), CGridLayout::Done);
        if (g.bMoved) {
            buttons[1]->m_ptTopLeft.y += 3;
            buttons[1]->m_ptBottomRight.y += 3;
        }
    }
    // The names are joined in list order without the middle grid, which fits. They are read before
    // the page is dropped; after that the pTable pointers are dangling and only bMoved may be
    // used.
    const std::string names = grids[0].pTable->GetGridObj()->m_strGridName.str() + "、" +
                              grids[2].pTable->GetGridObj()->m_strGridName.str();
    SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    m_prompt.m_asked.clear();
    CZarnDoc* pReopened = NewPage("three");
    ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file("three.pgs").c_str()));
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, DroppedGridsMessage("three.pgs", names));
    // The grids keep their places in the list: table, carrier, two buttons each.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Four items per grid put the tables at indices 0, 4 and 8. Dropping the cells of a grid
        // removes none of its items from the page.
        const CItemGrid* pBack = At<CItemGrid>(pReopened, 4 * i);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_arrCells.GetSize(), grids[i].bMoved ? 0 : 2);
    }
}

}  // namespace
