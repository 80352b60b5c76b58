// The page table built from real open pages: the records and what the build writes back into
// the pages, their items and their background pictures.

#include <memory>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/BmpObj.h"
#include "tests/document/PagesTestSupport.h"

namespace {

// Builds its pages in memory, with no page files involved; the tests then read the records in
// theApp.m_arrPageProps and what was written back into the pages.
class PageTableTest : public PagesTest {
protected:
    // A type 2 page gets one picture at position 0 of m_arrBgBmp. Pages of other types get none,
    // even when bg names a picture.
    CZarnDoc* Page(const char* name, int type, const char* bg = "", int nItems = 0) {
        CZarnDoc* pDoc = NewPage(name, type);
        pDoc->m_strBgBmpName = bg;
        if (type == 2)
            pDoc->m_arrBgBmp.Add(std::make_unique<CBmpObj>());
        for (int i = 0; i < nItems; ++i)
            pDoc->GetCurrentList().Add(std::make_unique<CItemBase>());
        return pDoc;
    }
    // Needs a page made with type 2, since element 0 is read without a check.
    static int BgTableIndex(CZarnDoc* pDoc) {
        return static_cast<CBmpObj*>(pDoc->m_arrBgBmp[0])->m_iPageTableIndex;
    }
};

TEST_F(PageTableTest, SharedPictureWithoutLogo) {
    theApp.m_hasLogo = 0;
    CZarnDoc* pMain = Page("main", 0, "", 1);
    CZarnDoc* pA = Page("a", 2, "P1", 1);
    CZarnDoc* pB = Page("b", 3, "P1", 2);
    // 9 is none of the expected indices 0, 1 and 2, so the checks below pass only if the build
    // overwrites it.
    pMain->m_nPageIndex = pA->m_nPageIndex = pB->m_nPageIndex = 9;
    theApp.BuildPageTable();

    ASSERT_EQ(theApp.m_nPageCount, 3);
    EXPECT_EQ(theApp.m_arrPageProps[0].m_strFileName, "main.pgs");
    EXPECT_EQ(theApp.m_arrPageProps[1].m_iPageBgIndex, 0);
    EXPECT_EQ(theApp.m_arrPageProps[1].m_iBgPicIndex, 0);
    EXPECT_EQ(theApp.m_arrPageProps[2].m_iPageBgIndex, 0);
    EXPECT_EQ(theApp.m_arrPageProps[2].m_iBgPicIndex, 0);
    EXPECT_EQ(pMain->m_nPageIndex, 0);
    EXPECT_EQ(pA->m_nPageIndex, 1);
    EXPECT_EQ(pB->m_nPageIndex, 2);
    EXPECT_EQ(pA->m_cBgPicIndex, 0);
    EXPECT_EQ(pB->m_cBgPicIndex, 0xFF);  // only a page with its own picture learns one
    // The picture object holds its page's row in the table, 1 here, not the picture's number,
    // which is 0.
    EXPECT_EQ(BgTableIndex(pA), 1);
    for (CItemBase* pItem : pB->GetCurrentList())
        EXPECT_EQ(pItem->m_cPageTableIndex, 2);
    EXPECT_EQ(pMain->GetCurrentList()[0]->m_cPageTableIndex, 0);
}

TEST_F(PageTableTest, LogoPages) {
    theApp.m_hasLogo = 1;
    // No logo page open: picture 0 on the display is kept for the logo.
    Page("main", 0);
    CZarnDoc* pA = Page("a", 2, "P1");
    theApp.BuildPageTable();
    // The record and the page differ by one here: record index 0 becomes display picture 1.
    EXPECT_EQ(theApp.m_arrPageProps[1].m_iPageBgIndex, 0);
    EXPECT_EQ(pA->m_cBgPicIndex, 1);

    // Drops the first two pages, so that LOGO takes record 0 in the next build.
    m_pages.clear();
    CZarnDoc* pLogo = Page("LOGO", 2, "L");
    CZarnDoc* pB = Page("b", 2, "P2");
    theApp.BuildPageTable();
    EXPECT_EQ(theApp.m_arrPageProps[0].m_strFileName, "logo.pgs");
    EXPECT_EQ(pLogo->m_cBgPicIndex, 0);
    EXPECT_EQ(pB->m_cBgPicIndex, 1);
    EXPECT_EQ(BgTableIndex(pB), 1);
}

TEST_F(PageTableTest, LookupsBuildFromOpenPages) {
    Page("main", 0)->m_nPageNo = 1;
    Page("p1", 1, "NOBODY")->m_nPageNo = 5;
    Page("b", 3, "P1")->m_nPageNo = 2;
    int index = 7;
    // No BuildPageTable call comes first: the lookup itself has to fill the table. Case is
    // ignored, as MAIN finds main.
    theApp.FindPageTableIndex("MAIN", &index);
    EXPECT_EQ(index, 0);
    // A miss overwrites the 0 left by the lookup before with -1.
    theApp.FindPageTableIndex("main.pgs.pgs", &index);
    EXPECT_EQ(index, -1);
    CString text;
    WORD count = 0;
    theApp.GetPageNoList(&text, &count);
    // The numbers stand in page order, not sorted, and a comma follows the last one too.
    EXPECT_EQ(text, "1,5,2,");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(theApp.m_arrPageProps[1].m_iPageBgIndex, -1);
    EXPECT_EQ(theApp.FindBackgroundPictureIndex("P1"), 255);  // only a type-3 page names it
}

}  // namespace
