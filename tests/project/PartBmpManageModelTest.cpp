// The partial-bitmap tab's model: pictures over block ends, overlaps, block stepping, place
// changes and drags, and the packing from block 0.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ZarnApp.h"
#include "project/PartBmpManageModel.h"
#include "tests/project/ProjectDialogTestSupport.h"

namespace {

class PartBmpManageModelTest : public ProjectDialogTest {
protected:
    PartBmpManageModelTest() {
        m_model.m_rcMap = CRect(20, 20, 340, 340);
        m_pPage = NewPage("main");
    }

    // The centre of a cell: cell 17 is column 1 of row 1, which gives (50, 50). It holds only for
    // the map rectangle set in the constructor.
    static CPoint Cell(int c) { return CPoint(20 + (c % 16) * 20 + 10, 20 + (c / 16) * 20 + 10); }
    int UsedPages() const {
        return static_cast<int>(std::count(m_model.m_used, m_model.m_used + 256, 1));
    }

    CPartBmpManageModel m_model;
    CZarnDoc* m_pPage = nullptr;
};

TEST_F(PartBmpManageModelTest, APictureRunsOnIntoTheFollowingBlock) {
    // The picture starts on page 200 of block 2 and is 300 pages long. Pages 200 to 255 are 56
    // pages, and the other 244 fill pages 0 to 243 of block 3.
    AddPicture(m_pPage, 2, 200, 300);
    m_model.OnInitDialog();
    // The tab opens on the block of its picture instead of block 0.
    EXPECT_EQ(m_model.m_cShownBlock, 2);
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(UsedPages(), 56);
    EXPECT_EQ(m_model.m_used[200], 1);
    EXPECT_EQ(m_model.m_used[199], 0);
    EXPECT_EQ(m_model.m_strMapCaption, CString(u8"局部位图区 第2块存储结构"));
    // m_used holds the map of one block only. After the shown block is changed, another paint is
    // needed before the array is read.
    m_model.m_cShownBlock = 3;
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(UsedPages(), 244);
    EXPECT_EQ(m_model.m_used[0], 1);
    m_model.m_cShownBlock = 4;
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(UsedPages(), 0);
    EXPECT_GE(m_model.m_nUsedBlocks, 4);
}

TEST_F(PartBmpManageModelTest, OverlapsCountInTheShownBlockOnly) {
    SizedPicture* pFirst = AddPicture(m_pPage, 0, 10, 20);
    // The first picture covers pages 10 to 29 and this one 25 to 44, so they share 25 to 29. The
    // same pages in block 1 are other storage and do not clash.
    SizedPicture* pSecond = AddPicture(m_pPage, 0, 25, 20);
    m_model.OnInitDialog();
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(m_model.m_bOverlap, 1);
    pSecond->m_iBlock = 1;
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(m_model.m_bOverlap, 0);
    // A picture whose item was deleted takes no pages.
    pSecond->m_iBlock = 0;
    // The entry stays in the pool with a null item, so code that walks the pool must check m_pItem
    // before it counts a picture.
    pSecond->m_pItem = nullptr;
    m_model.PaintPartBmpMap(nullptr);
    EXPECT_EQ(m_model.m_bOverlap, 0);
    EXPECT_EQ(pFirst->m_iPage, 10);
}

TEST_F(PartBmpManageModelTest, OverlapBlockLooksAtEveryBlockAndKeepsTheShownOne) {
    AddPicture(m_pPage, 0, 10, 20);
    AddPicture(m_pPage, 3, 0, 10);
    SizedPicture* pSecond = AddPicture(m_pPage, 3, 5, 10);
    m_model.OnInitDialog();
    m_model.PaintPartBmpMap(nullptr);
    ASSERT_EQ(m_model.m_cShownBlock, 0);
    EXPECT_EQ(m_model.m_bOverlap, 0);  // the shown block is clear, block 3 is not
    // The search goes beyond the shown block, but m_used and m_bOverlap must describe block 0
    // again afterwards. Otherwise the screen and the model would tell of different blocks.
    EXPECT_EQ(m_model.OverlapBlock(), 3);
    EXPECT_EQ(m_model.m_cShownBlock, 0);
    EXPECT_EQ(m_model.m_used[10], 1);  // block 0's map again
    EXPECT_EQ(m_model.m_used[0], 0);
    EXPECT_EQ(m_model.m_bOverlap, 0);

    // The other picture in block 3 covers pages 0 to 9, so a start at 10 only touches it. With no
    // overlap left the result is -1.
    pSecond->m_iPage = 10;
    EXPECT_EQ(m_model.OverlapBlock(), -1);
    // A picture that runs on from block 2 into the first pages of block 3.
    AddPicture(m_pPage, 2, 250, 10);
    // Six pages fit in block 2 and the last four take pages 0 to 3 of block 3, where a picture
    // already lies. The result is the block where they meet, not the one where the picture starts.
    EXPECT_EQ(m_model.OverlapBlock(), 3);
}

TEST_F(PartBmpManageModelTest, BlockButtonsStepThroughTheUsedBlocks) {
    AddPicture(m_pPage, 2, 0, 256);  // reaches block 2: used blocks 3
    m_model.OnInitDialog();
    m_model.PaintPartBmpMap(nullptr);
    ASSERT_EQ(m_model.m_nUsedBlocks, 3);
    m_model.m_iBlockSel = 3;
    // The steps run from 0 to m_nUsedBlocks inclusive, so one block past the last used one can be
    // reached. With three used blocks, next goes from 3 to 0 and previous from 0 back to 3.
    m_model.OnNextBlock();
    EXPECT_EQ(m_model.m_cShownBlock, 0);
    m_model.OnPrevBlock();
    EXPECT_EQ(m_model.m_cShownBlock, 3);
    EXPECT_EQ(m_model.m_iBlockSel, 3);
}

TEST_F(PartBmpManageModelTest, BlockChoiceBrowsesOrMovesTheChosenPictureAfterAsking) {
    SizedPicture* pObj = AddPicture(m_pPage, 0, 0, 4, "pic\\b.bmp");
    m_model.OnInitDialog();
    ASSERT_EQ(m_model.m_arrNames.GetSize(), 1);
    EXPECT_EQ(m_model.m_arrNames[0], CString("b.bmp"));
    // No picture is chosen yet, so choosing a block only changes the block shown and nothing is
    // asked.
    m_model.m_iBlockSel = 5;
    m_model.OnSelchangeBlock();
    EXPECT_EQ(m_model.m_cShownBlock, 5);
    EXPECT_TRUE(m_prompt.m_asked.empty());

    // Chosen by name but not selected: refused without a question.
    m_model.m_iNameSel = 0;
    m_model.m_iBlockSel = 5;
    m_model.OnSelchangeBlock();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(m_model.m_iBlockSel, 0);

    m_model.OnSelchangeName();
    EXPECT_TRUE(pObj->m_bSelected);
    EXPECT_EQ(m_model.m_nLength, 4);
    EXPECT_EQ(m_model.m_strSizeText, CString("10 * 10"));
    // Answers must be queued before the call that asks. After no, the picture stays where it is
    // and the combo returns to block 0, so the choice has to be made again below.
    m_prompt.Answer(IDNO);
    m_model.m_iBlockSel = 5;
    m_model.OnSelchangeBlock();
    EXPECT_EQ(m_prompt.m_asked.back().text, "确认要修改b.bmp的起始块吗");
    EXPECT_EQ(pObj->m_iBlock, 0);
    EXPECT_EQ(m_model.m_iBlockSel, 0);
    m_prompt.Answer(IDYES);
    m_model.m_iBlockSel = 5;
    m_model.OnSelchangeBlock();
    // Only after yes does the picture move. The shown block follows it and the page is marked as
    // modified, as the place is part of the page.
    EXPECT_EQ(pObj->m_iBlock, 5);
    EXPECT_EQ(m_model.m_cShownBlock, 5);
    EXPECT_TRUE(m_pPage->IsModified());
}

TEST_F(PartBmpManageModelTest, ClickSelectsAndDragStaysInsideTheBlock) {
    SizedPicture* pObj = AddPicture(m_pPage, 0, 16, 4);
    m_model.OnInitDialog();
    // The picture covers pages 16 to 19, so a click on its second cell finds it too. The start
    // page shown is 16, not the cell clicked.
    EXPECT_TRUE(m_model.OnLButtonDown(Cell(17)));
    EXPECT_TRUE(pObj->m_bSelected);
    EXPECT_EQ(m_model.m_iNameSel, 0);
    EXPECT_EQ(m_model.m_iStartPageSel, 16);
    // The start page jumps to the cell under the pointer. It was taken by its second cell, yet it
    // lands on 100 and not on 99.
    EXPECT_TRUE(m_model.OnMouseMove(Cell(100)));
    EXPECT_EQ(pObj->m_iPage, 100);
    m_model.OnMouseMove(CPoint(9000, 9000));
    EXPECT_EQ(pObj->m_iPage, 255);
    // Column and row are limited separately: y = 30 is in row 0 and x is held at column 0, which
    // gives page 0.
    m_model.OnMouseMove(CPoint(-9000, 30));
    EXPECT_EQ(pObj->m_iPage, 0);
    m_model.OnLButtonUp();
    EXPECT_TRUE(m_model.OnRButtonDown(Cell(0)));
    EXPECT_FALSE(pObj->m_bSelected);
    EXPECT_EQ(m_model.m_iNameSel, -1);
}

TEST_F(PartBmpManageModelTest, DefragmentPacksFromBlockZeroInPoolOrder) {
    theApp.m_iPageBytes = 512;
    SizedPicture* pA = AddPicture(m_pPage, 7, 100, 200);
    SizedPicture* pGone = AddPicture(m_pPage, 3, 3, 50);
    pGone->m_pItem = nullptr;
    SizedPicture* pB = AddPicture(m_pPage, 9, 9, 100);
    m_model.OnInitDialog();
    m_model.OnDefragment();
    // The first picture gets pages 0 to 199 and the second starts at 200, in pool order and
    // whatever block they were in. The entry without item keeps its old place and leaves no gap.
    EXPECT_EQ(pA->m_iBlock, 0);
    EXPECT_EQ(pA->m_iPage, 0);
    EXPECT_EQ(pB->m_iBlock, 0);
    EXPECT_EQ(pB->m_iPage, 200);
    EXPECT_EQ(pGone->m_iBlock, 3);
    // Together they take 300 pages, which is one block of 256 and 44 more. The next free place is
    // therefore page 44 of block 1, and the second picture runs over the block's end.
    EXPECT_EQ(theApp.m_iNextBlock, 1);
    EXPECT_EQ(theApp.m_iNextPage, 44);
    EXPECT_EQ(m_model.m_nUsedBlocks, 1);
}

}  // namespace

// Pages closed and opened again while the tab lives give their pictures new pool entries and
// leave the old ones without item: the rows follow, and a chosen picture still listed stays
// chosen.
TEST_F(PartBmpManageModelTest, RowsFollowThePicturesThatHaveTheirItems) {
    SizedPicture* pKept = AddPicture(m_pPage, 0, 0, 4, "kept.bmp");
    SizedPicture* pGone = AddPicture(m_pPage, 0, 8, 4, "gone.bmp");
    m_model.OnInitDialog();
    ASSERT_EQ(m_model.m_arrNames.GetSize(), 2);
    m_model.m_iNameSel = 1;
    m_model.OnSelchangeName();
    ASSERT_EQ(m_model.m_nLength, 4);

    // The second picture's page closed and opened again: a new entry with its item.
    pGone->m_pItem = nullptr;
    // The pool now has three entries but only two with an item. The old entry stays in front of
    // the new one, so a row number is not an index into the pool.
    AddPicture(m_pPage, 0, 8, 4, "again.bmp");
    m_model.ReloadNames();
    ASSERT_EQ(m_model.m_arrNames.GetSize(), 2);
    EXPECT_EQ(m_model.m_arrNames[1], CString("again.bmp"));
    // The choice belongs to the picture, not to its row or place. The new picture has the same row
    // and the same pages 8 to 11, yet the choice is dropped and the length goes back to 0.
    EXPECT_EQ(m_model.m_iNameSel, -1);
    EXPECT_EQ(m_model.m_nLength, 0);
    m_model.m_iNameSel = 1;
    m_prompt.m_asked.clear();
    // Row 1 now has to lead to the new entry. If it still led to the old one, there would be no
    // item behind it.
    m_model.OnSelchangeName();
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(m_model.m_nLength, 4);

    // The first one chosen stays chosen when the rows are made again.
    m_model.m_iNameSel = 0;
    m_model.OnSelchangeName();
    // The rows are made again from the pool, and the chosen picture is looked up among them. As it
    // still has its item, row 0 stays chosen and leads to the same object.
    m_model.ReloadNames();
    EXPECT_EQ(m_model.m_iNameSel, 0);
    EXPECT_EQ(m_model.PictureOfRow(0), pKept);
}
