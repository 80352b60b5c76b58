// The page-management tab's model: the page area's overlap rules, the order list, the links of
// the display modes and the map drag.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "platform/gdi/DC.h"
#include "project/PageManageModel.h"
#include "tests/project/ProjectDialogTestSupport.h"

namespace {

class PageManageModelTest : public ProjectDialogTest {
protected:
    // The map is 320 pixels square and holds 16 by 16 cells of 20 pixels, starting at (20, 20).
    // Cell() rests on these numbers: cell 40 is column 8 of row 2, with its centre at (190, 70).
    PageManageModelTest() { m_model.m_rcMap = CRect(20, 20, 340, 340); }

    // The centre of a cell of the map.
    static CPoint Cell(int c) { return CPoint(20 + (c % 16) * 20 + 10, 20 + (c / 16) * 20 + 10); }

    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const CString& s : m_model.m_arrOrder)
            out.emplace_back(s.GetString());
        return out;
    }

    CPageManageModel m_model;
};

TEST_F(PageManageModelTest, PagesLeavingTheAreaOrSharingCellsOverlap) {
    CZarnDoc* pA = NewPage("a");
    // The cases are built from the measured length, so they stay at the exact limits if the size
    // of an empty page changes.
    const int n = pA->MeasurePageBlocks();
    ASSERT_GE(n, 1);
    const struct {
        // A page covers its start and the n - 1 cells after it. From 255 - n it ends on 254, and
        // from 256 - n on 255. With A at 0, a second page at n touches it, while one at n - 1
        // shares A's last cell.
        int nStartA, nStartB;  // -1: no second page
        int bOverlap;
    } cases[] = {
        {255 - n, -1, 0},  // ends on cell 254
        {256 - n, -1, 1},  // reaches the reserved cell 255
        {0, n, 0},         // side by side
        {0, n - 1, 1},     // one shared cell
        {10, 10, 1},       // the same cells
    };
    CZarnDoc* pB = nullptr;
    for (const auto& c : cases) {
        pA->m_nPageNo = c.nStartA;
        // The second page is made only when a case first needs it, as its cells would otherwise
        // count in the cases for one page. The cases with -1 must therefore stay first.
        if (c.nStartB >= 0 && pB == nullptr)
            pB = NewPage("b");
        if (pB)
            pB->m_nPageNo = c.nStartB >= 0 ? c.nStartB : 100;
        // Without a DC nothing is drawn, but m_used and m_bOverlap are still worked out. Both
        // describe the last paint, so a changed page number shows there only after another one.
        m_model.PaintFlashMap(nullptr);
        EXPECT_EQ(m_model.m_bOverlap, c.bOverlap) << c.nStartA << " " << c.nStartB;
        EXPECT_EQ(m_model.m_used[255], 1);
    }
}

TEST_F(PageManageModelTest, TheSecondPageOnASharedCellIsRed) {
    CZarnDoc* pA = NewPage("a");
    CZarnDoc* pB = NewPage("b");
    pA->m_nPageNo = 0;
    pB->m_nPageNo = pA->MeasurePageBlocks() - 1 + 16;  // the next row: green
    QImage image(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the DC before the pixels are read.
        CDC dc(&image);
        m_model.PaintFlashMap(&dc);
    }
    EXPECT_EQ(m_model.m_bOverlap, 0);
    // The point (25, 25) lies in cell 0, which runs from 20 to 40 both ways. The mask drops the
    // top byte, which is no colour in this image format.
    EXPECT_EQ(image.pixel(25, 25) & 0xFFFFFF, 0x00FF00u);
    pB->m_nPageNo = 0;
    image.fill(Qt::white);
    {
        CDC dc(&image);
        m_model.PaintFlashMap(&dc);
    }
    EXPECT_EQ(m_model.m_bOverlap, 1);
    EXPECT_EQ(image.pixel(25, 25) & 0xFFFFFF, 0xFF0000u);
    // The reserved cell is grey.
    EXPECT_EQ(image.pixel(330, 330) & 0xFFFFFF, 0x7D7D7Du);
}

TEST_F(PageManageModelTest, OrderEntriesNameNumberBlockAndFile) {
    NewPage("main", 0);
    NewPage("pop", 1);
    NewPage("bg0", 2);
    NewPage("bg", 2);
    m_model.OnInitDialog();
    // An entry is the place in the list, an underscore, then a number or a second underscore, a
    // dot and the file name. Only pages made with 2 get the number, and they are counted on their
    // own from 0, so "bg" is number 1 at place 3.
    EXPECT_EQ(Order(), (std::vector<std::string>{"0__. main.pgs", "1__. pop.pgs", "2_0. bg0.pgs",
                                                 "3_1. bg.pgs"}));
    CString entry = m_model.m_arrOrder[3];
    CPageManageModel::StripOrderPrefix(entry);
    EXPECT_EQ(entry, CString("bg.pgs"));
    // "无" joins the page names of the next-page combo.
    EXPECT_EQ(m_model.m_arrNextPages.GetSize(), 5);
}

TEST_F(PageManageModelTest, FullScreenPictureSize) {
    theApp.m_iScreenWidth = 800;
    theApp.m_iScreenHeight = 480;
    NewPage("main", 0);
    m_model.OnInitDialog();
    // Only the pages made with 2 count, so one ordinary page gives nothing.
    EXPECT_EQ(m_model.m_strFullSize, CString("0,0 Kb"));
    NewPage("bg0", 2);
    NewPage("bg1", 2);
    theApp.m_b16Bit = 1;
    m_model.OnInitDialog();
    // The comma separates megabytes from the remaining kilobytes and is no thousands mark. Two
    // pages of 800 * 480 * 2 bytes are 1500 Kb, that is 1 Mb and 476 Kb. With three bytes a pixel
    // below they are 2250 Kb, shown as 2,202.
    EXPECT_EQ(m_model.m_strFullSize, CString("1,476 Kb"));
    theApp.m_b16Bit = 0;
    m_model.OnInitDialog();
    EXPECT_EQ(m_model.m_strFullSize, CString("2,202 Kb"));
}

TEST_F(PageManageModelTest, OpeningShowsIndependentWithoutChangingTheMode) {
    NewPage("a");
    theApp.m_iShowMode = 3;
    m_model.OnInitDialog();
    // The mode shown and the application's mode are separate until OnDisplayMode is called, so
    // opening the tab must not rewrite the application's mode.
    EXPECT_EQ(m_model.m_iDisplayMode, CPageManageModel::MODE_INDEPENDENT);
    EXPECT_EQ(theApp.m_iShowMode, 3);
}

TEST_F(PageManageModelTest, DisplayModesLinkThePagesInListOrder) {
    CZarnDoc* pages[3] = {NewPage("p0"), NewPage("p1"), NewPage("p2")};
    // The pages get 10, 20 and 30, which differ from their places in the list. A link that stored
    // the place instead of the page number would fail.
    for (int i = 0; i < 3; ++i)
        pages[i]->m_nPageNo = 10 * (i + 1);
    m_model.OnInitDialog();

    // Each page gets the name and number of the one after it. The last has no follower, which is
    // stored as the number 0xFF.
    m_model.OnDisplayMode(CPageManageModel::MODE_SEQUENTIAL);
    EXPECT_EQ(theApp.m_iShowMode, 2);
    EXPECT_EQ(pages[0]->m_strNextPage, CString("p1.pgs"));
    EXPECT_EQ(pages[0]->m_cNextPageNo, 20);
    EXPECT_EQ(pages[2]->m_strNextPage, CString(u8"无"));
    EXPECT_EQ(pages[2]->m_cNextPageNo, 0xFF);

    // The cycle differs from the sequence only at the end: the last page leads back to the first,
    // number 10. The links are made by the mode, so the combo is disabled.
    m_model.OnDisplayMode(CPageManageModel::MODE_CYCLE);
    EXPECT_EQ(theApp.m_iShowMode, 1);
    EXPECT_EQ(pages[2]->m_strNextPage, CString("p0.pgs"));
    EXPECT_EQ(pages[2]->m_cNextPageNo, 10);
    EXPECT_FALSE(m_model.m_bNextPageEnabled);

    m_model.OnDisplayMode(CPageManageModel::MODE_INDEPENDENT);
    EXPECT_EQ(theApp.m_iShowMode, 0);
    for (CZarnDoc* p : pages)
        EXPECT_EQ(p->m_cNextPageNo, 0xFF);

    m_model.OnDisplayMode(CPageManageModel::MODE_MANUAL);
    EXPECT_EQ(theApp.m_iShowMode, 3);
    EXPECT_TRUE(m_model.m_bNextPageEnabled);
    // By hand: nothing without a selected page, then the chosen page's number.
    m_model.OnSelchangeNextPage("p2.pgs");
    EXPECT_EQ(m_prompt.m_asked.back().text, "请选择你要修改的页面");
    // Cell 10 is where the first page starts, so the click selects it. Only now does the combo
    // have a page to change, and "p2.pgs" gives that page the number 30.
    m_model.OnLButtonDown(Cell(10));
    EXPECT_EQ(m_model.m_strPageName, CString("p0.pgs"));
    m_model.OnSelchangeNextPage("p2.pgs");
    EXPECT_EQ(pages[0]->m_cNextPageNo, 30);
}

TEST_F(PageManageModelTest, CycleReminderForSixteenBitBigPages) {
    NewPage("a");
    m_model.OnInitDialog();
    // The flags are set after the tab was opened and still take effect, so they are read when the
    // mode is chosen.
    theApp.m_b16Bit = 1;
    theApp.m_bBigPage = 1;
    m_model.OnDisplayMode(CPageManageModel::MODE_CYCLE);
    ASSERT_EQ(m_prompt.m_asked.size(), 1u);
    EXPECT_EQ(m_prompt.m_asked[0].text, "提醒：显示屏在正常使用时只能选“独立显示”下载画面。");
}

TEST_F(PageManageModelTest, DraggingAnOrderEntry) {
    const auto drag = [](int nSource, int nTarget) {
        CStringArray arr;
        for (const char* s : {"0", "1", "2", "3", "4"})
            arr.Add(s);
        CPageManageModel::DragOrderEntry(arr, nSource, nTarget);
        std::string out;
        for (const CString& s : arr)
            out += s.GetString();
        return out;
    };
    // The target is the entry's place after the move. Dragging 4 to 1 pushes 1 to 3 down, and
    // dragging 1 to 4 pulls 2 to 4 up.
    EXPECT_EQ(drag(4, 1), "04123");
    EXPECT_EQ(drag(1, 4), "02341");
    EXPECT_EQ(drag(2, 2), "01234");
}

TEST_F(PageManageModelTest, MapDragMovesThePageAndItsProjectEntryInsideTheMap) {
    CZarnDoc* pDoc = NewPage("p");
    pDoc->m_nPageNo = 3;
    // The project entry is spelled "P.PGS" while the page is "p.pgs", so the drag has to find it
    // ignoring letter case. Page and entry must both get the new number, or the project would
    // disagree with its page.
    m_frame.m_arrPages.Add(new CDocObj("P.PGS", 3, 1));
    m_model.OnInitDialog();
    EXPECT_FALSE(m_model.OnLButtonDown(CPoint(5, 5)));  // outside the map
    EXPECT_EQ(m_model.m_bDragging, 0);
    EXPECT_TRUE(m_model.OnLButtonDown(Cell(3)));
    EXPECT_EQ(m_model.m_iOrderSel, 0);
    EXPECT_EQ(m_model.m_nStartPage, 3);
    EXPECT_TRUE(m_model.OnMouseMove(Cell(40)));
    EXPECT_EQ(pDoc->m_nPageNo, 40);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(dynamic_cast<CDocObj*>(m_frame.m_arrPages[0])->m_nPageNo, 40);
    // Past the map's edges the page stays on its first and last cells.
    m_model.OnMouseMove(CPoint(5000, 5000));
    // The limit applies to the page's first cell and not to its end, so a drag can put a page on
    // the reserved cell 255. Finding that overlap is left to the next paint.
    EXPECT_EQ(pDoc->m_nPageNo, 255);
    m_model.OnMouseMove(CPoint(-5000, -5000));
    EXPECT_EQ(pDoc->m_nPageNo, 0);
    m_model.OnLButtonUp();
    // Once the button is up, moves are refused and the page keeps its last place, here 0.
    EXPECT_FALSE(m_model.OnMouseMove(Cell(40)));
    EXPECT_EQ(pDoc->m_nPageNo, 0);
}

}  // namespace
