// The grid records: one per carrier that follows its table grid, with the table grid's cells;
// grids that are no linked table grid write nothing.

#include <gtest/gtest.h>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "pictures/GridObj.h"
#include "tests/generator/GeneratorTestSupport.h"
#include "widgets/ItemGrid.h"

namespace {

// Builds one page of table grids and carriers, runs the generator with the standard grid writer in
// place, and compares the whole grid section with the text Record() builds. AddTable() and
// AddCarrier() both make a CItemGrid and differ mainly in the link bit of the tag. Add() appends
// to the page, so the order of the calls is the list order that decides which carriers a table
// takes. Section() is read after Run().
class GridRecordTest : public GeneratorTest {
protected:
    GridRecordTest() {
        m_writers.Set(kind::Grid, *CRecordWriters::Standard().Find(kind::Grid));
        theApp.m_iBootVer = 20;
        m_pPage = AddPage("main");
    }

    // A table grid at (10, 20)-(210, 120) linked to the carriers of group nGroup.
    CItemGrid* AddTable(int nGroup, int nPoolIndex) {
        auto pItem = std::make_unique<CItemGrid>();
        pItem->m_ptTopLeft = CPoint(10, 20);
        pItem->m_ptBottomRight = CPoint(210, 120);
        // The link bit marks a table; the rest of the tag is the group, which a carrier holds
        // without the bit.
        pItem->m_iLinkTag = CItemGrid::GRID_LINK_BIT | nGroup;
        pItem->m_iBmpIndex = nPoolIndex;
        return Add(std::move(pItem));
    }
    // A 30 x 20 carrier of group nGroup with its picture at block 3, page 4 (at 2000, 2000).
    CItemGrid* AddCarrier(int nGroup) {
        auto pItem = std::make_unique<CItemGrid>();
        pItem->m_ptTopLeft = CPoint(2000, 2000);
        pItem->m_ptBottomRight = CPoint(2030, 2020);
        pItem->m_rcDraw = CRect(2000, 2000, 2030, 2020);
        pItem->m_iLinkTag = nGroup;
        auto* pObj = new CGridObj();
        pObj->m_iBlock = 3;
        pObj->m_iPage = 4;
        pObj->m_bPicNote = 1;
        pObj->m_strPicNote = "note";
        pObj->m_iPicNoteX = 5;
        pObj->m_iPicNoteY = 6;
        // Row and column make one colour number, row * 16 + column: 1 and 2 give the 18 of
        // fFontColor, 3 and 4 the 52 of bFontColor.
        pObj->m_cNoteFontRow = 1;
        pObj->m_cNoteFontCol = 2;
        pObj->m_cNoteBackRow = 3;
        pObj->m_cNoteBackCol = 4;
        pObj->LinkOwnerItem(pItem.get());
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        return Add(std::move(pItem));
    }
    CItemGrid* Add(std::unique_ptr<CItemGrid> pItem) {
        pItem->m_pDoc = m_pPage;
        // Taken before the move empties pItem; from then on the page's list owns the item.
        CItemGrid* pRaw = pItem.get();
        m_pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    static CGridRect Cell(int left, int top, int right, int bottom, int nPicture) {
        CGridRect c;
        c.left = left;
        c.top = top;
        c.right = right;
        c.bottom = bottom;
        c.iBmpIndex = nPicture;
        return c;
    }
    std::string Section() { return m_gen->Section(record::Grid).str(); }

    CZarnDoc* m_pPage = nullptr;
};

// The fixed values repeat what AddCarrier() sets, and m_SeqTag is 7, so this text fits carriers of
// group 7 only.
std::string Record(int nOrdinal, int nLayer, const std::string& cells) {
    return "<0 gridIndex=\"" + std::to_string(nOrdinal) +
           "\"><sx>2000</sx><sy>2000</sy><ex>2030</ex><ey>2020</ey><layerIndex>" +
           std::to_string(nLayer) +
           "</layerIndex><w>30</w><h>20</h><block>3</block><page>4</page><w>30</w><h>20</h>"
           "<bPicNote>1</bPicNote><fFontColor>18</fFontColor><bFontColor>52</bFontColor>"
           "<picNoteX>5</picNoteX><picNoteY>6</picNoteY><strPicNote>note</strPicNote>"
           "<bgCrl>0</bgCrl><m_SeqTag>7</m_SeqTag>" +
           cells + "</0>";
}

TEST_F(GridRecordTest, ATableGridWritesOneRecordPerFollowingCarrierWithItsCells) {
    CItemGrid* pEarly = AddCarrier(7);  // before its table grid: not written
    CItemGrid* pTable = AddTable(7, pEarly->m_iBmpIndex);
    pTable->m_arrCells.Add(Cell(10, 20, 60, 40, 5));
    pTable->m_arrCells.Add(Cell(60, 20, 110, 40, 6));
    AddCarrier(8);  // another group
    AddCarrier(7);
    CItemGrid* pLost = AddCarrier(7);
    // Without a pool index this carrier is skipped and uses up no ordinal: the next one is record
    // 1, not 2.
    pLost->m_iBmpIndex = -1;
    AddCarrier(7);
    Run();
    ASSERT_FALSE(m_gen->WasStopped());
    const std::string cells =
        "<gSxArr>10,60,</gSxArr><gSyArr>20,20,</gSyArr><gExArr>60,110,</gExArr>"
        "<gEyArr>40,40,</gEyArr><gBtnIndexs>5,6,</gBtnIndexs>";
    // Both records carry layer 1, the table's place in the list, although their carriers stand at
    // places 3 and 5.
    EXPECT_EQ(Section(), "<GRID>" + Record(0, 1, cells) + Record(1, 1, cells) + "</GRID>");
    EXPECT_EQ(m_gen->Total(record::Grid), 2);
}

TEST_F(GridRecordTest, GridsThatAreNoLinkedTableGridWriteNothing) {
    CItemGrid* pCarrier = AddCarrier(7);
    CItemGrid* pUnlinked = AddTable(0, -1);
    // AddTable() has set the link bit, so the whole tag is cleared here to make the grid unlinked.
    pUnlinked->m_iLinkTag = 0;
    AddTable(9, pCarrier->m_iBmpIndex);  // no carrier of group 9
    AddTable(7, -1);                     // without a pool index
    Run();
    EXPECT_EQ(Section(), "<GRID>");  // an empty section stays open
    EXPECT_EQ(m_gen->Total(record::Grid), 0);
}

TEST_F(GridRecordTest, ACarrierWithoutOwnerOrCellsStillWritesItsRecord) {
    CItemGrid* pTable = AddTable(7, 0);
    CItemGrid* pCarrier = AddCarrier(7);
    // The carrier has to follow the table in the list, but its pool index is known only once it
    // exists, so the table's first index is replaced here.
    pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;
    pCarrier->GetGridObj()->LinkOwnerItem(nullptr);
    Run();
    // Without cells the five lists keep their tags and hold nothing, not even a comma.
    const std::string cells =
        "<gSxArr></gSxArr><gSyArr></gSyArr><gExArr></gExArr><gEyArr></gEyArr>"
        "<gBtnIndexs></gBtnIndexs>";
    EXPECT_EQ(Section(), "<GRID>" + Record(0, 0, cells) + "</GRID>");
}

}  // namespace
