/*
 * Turns lists of page descriptions into the application's page table and checks the table and the
 * lookups over it. Tests make their own CZarnApp, and Build feeds it the pages in order and then
 * finishes the table; results are read from the application's fields and lookup methods. A type-2
 * page brings a background picture, a type-3 page shares one by exact name, and a page that gets
 * none has background index -1. The picture index runs one ahead of the background index while a
 * logo is expected but was not the first page.
 */
#include "document/PageTableBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ZarnApp.h"

namespace {

// The colour, rectangle and transparency are fixed non-zero values, so a test can tell a field
// carried into the table from one that was cleared.
CPageProps Page(const char* file, int type, const char* bgName = "", short pageNo = 0) {
    CPageProps p;
    p.m_strFileName = file;
    p.m_iPageType = type;
    p.m_strBgBmpName = bgName;
    p.m_nPageNo = pageNo;
    p.m_clrBack = 0x00112233;
    p.m_nLeft = 10;
    p.m_nTop = 20;
    p.m_nRight = 110;
    p.m_nBottom = 220;
    p.m_bTransparent = 1;
    return p;
}

// AddPage must return the table indices 0, 1, 2 and so on without gaps. Finish comes only after
// the last page, and the tests read the table after that.
void Build(CZarnApp& app, const std::vector<CPageProps>& pages) {
    CPageTableBuilder builder(app);
    int i = 0;
    for (const CPageProps& p : pages)
        EXPECT_EQ(builder.AddPage(p), i++);
    builder.Finish();
}

}  // namespace

TEST(PageTable, SharedPictureWithoutLogo) {
    CZarnApp app;
    app.m_hasLogo = 0;
    Build(app, {Page("MAIN.PGS", 0), Page("a.pgs", 2, "P1"), Page("b.pgs", 3, "P1")});
    ASSERT_EQ(app.m_nPageCount, 3);
    EXPECT_EQ(app.m_nBgPicCount, 1);
    const CPageProps& main = app.m_arrPageProps[0];
    // The table stores the name in lower case: "MAIN.PGS" went in.
    EXPECT_EQ(main.m_strFileName, "main.pgs");
    EXPECT_EQ(main.m_iPageBgIndex, -1);
    EXPECT_EQ(main.m_clrBack, 0x00112233u);
    EXPECT_EQ(main.m_nLeft, 10);
    EXPECT_EQ(main.m_nBottom, 220);
    EXPECT_EQ(main.m_bTransparent, 1);
    EXPECT_EQ(main.m_strBgBmpName, "");
    const CPageProps& a = app.m_arrPageProps[1];
    EXPECT_EQ(a.m_iPageBgIndex, 0);
    EXPECT_EQ(a.m_iBgPicIndex, 0);
    // A page with a background picture loses its back colour, while the main page above, which has
    // none, keeps 0x00112233.
    EXPECT_EQ(a.m_clrBack, 0u);
    const CPageProps& b = app.m_arrPageProps[2];
    EXPECT_EQ(b.m_iPageBgIndex, 0);
    EXPECT_EQ(b.m_iBgPicIndex, 0);
    EXPECT_EQ(b.m_strBgBmpName, "P1");
}

TEST(PageTable, LogoStillToComeShiftsThePictureIndex) {
    CZarnApp app;
    app.m_hasLogo = 1;
    Build(app, {Page("main.pgs", 0), Page("a.pgs", 2, "P1")});
    EXPECT_EQ(app.m_arrPageProps[1].m_iPageBgIndex, 0);
    // Background 0 becomes picture 0 + 1 = 1, because a logo is expected and the first page is not
    // the logo.
    EXPECT_EQ(app.m_arrPageProps[1].m_iBgPicIndex, 1);
}

// Here the logo is itself background 0 and picture 0, so the next page has 1 for both and no extra
// shift is added.
TEST(PageTable, LogoPageFirstTakesPictureZero) {
    CZarnApp app;
    app.m_hasLogo = 1;
    Build(app, {Page("Logo.PGS", 2, "L"), Page("a.pgs", 2, "P1")});
    EXPECT_EQ(app.m_arrPageProps[0].m_iPageBgIndex, 0);
    EXPECT_EQ(app.m_arrPageProps[0].m_iBgPicIndex, 0);
    EXPECT_EQ(app.m_arrPageProps[1].m_iPageBgIndex, 1);
    EXPECT_EQ(app.m_arrPageProps[1].m_iBgPicIndex, 1);
    EXPECT_EQ(app.m_nBgPicCount, 2);
}

TEST(PageTable, PopupPagesAndUnsharedPictures) {
    CZarnApp app;
    Build(app, {Page("p1.pgs", 1, "NOBODY"), Page("p2.pgs", 1), Page("a.pgs", 2, "p1"),
                Page("b.pgs", 3, "P1")});
    // A picture name no type-2 page carries, and a case that differs, share nothing.
    EXPECT_EQ(app.m_arrPageProps[0].m_iPageBgIndex, -1);
    EXPECT_EQ(app.m_arrPageProps[0].m_strBgBmpName, "NOBODY");
    // Naming a picture is enough to clear the colour, even when no background is found for it;
    // p2.pgs names none and keeps its colour.
    EXPECT_EQ(app.m_arrPageProps[0].m_clrBack, 0u);
    EXPECT_EQ(app.m_arrPageProps[1].m_clrBack, 0x00112233u);
    EXPECT_EQ(app.m_arrPageProps[1].m_strBgBmpName, "");
    EXPECT_EQ(app.m_arrPageProps[3].m_iPageBgIndex, -1);
}

// The second build on the same application must replace the table, so counts and background
// numbers start from 0 again.
TEST(PageTable, RebuildStartsAfresh) {
    CZarnApp app;
    Build(app, {Page("a.pgs", 2, "P1"), Page("b.pgs", 2, "P2")});
    Build(app, {Page("c.pgs", 2, "P3")});
    EXPECT_EQ(app.m_nPageCount, 1);
    EXPECT_EQ(app.m_nBgPicCount, 1);
    EXPECT_EQ(app.m_arrPageProps[0].m_iPageBgIndex, 0);
}

TEST(PageTable, FindPageTableIndex) {
    CZarnApp app;
    // The third name ends in the extension twice. "a.pgs" finds it because one ".pgs" may be left
    // off, whereas "main.pgs.pgs" has one too many for "main.pgs".
    Build(app, {Page("logo.pgs", 2, "L"), Page("main.pgs", 0), Page("a.pgs.pgs", 0)});
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"MAIN", 1},  {"main.pgs", 1},      {"Main.PGS", 1}, {"logo", 0},
        {"a.pgs", 2}, {"main.pgs.pgs", -1}, {"mai", -1},     {"", -1},
    };
    for (const Case& c : cases) {
        // A start value that is no valid result shows that a miss really writes -1.
        int index = 99;
        app.FindPageTableIndex(c.name, &index);
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(PageTable, GetPageNoList) {
    CZarnApp app;
    Build(app, {Page("a.pgs", 0, "", 1), Page("b.pgs", 0, "", 5), Page("c.pgs", 0, "", 2)});
    CString text;
    WORD count = 0;
    app.GetPageNoList(&text, &count);
    // The numbers keep table order, unsorted, and the last one also has a comma after it.
    EXPECT_EQ(text, "1,5,2,");
    EXPECT_EQ(count, 3);
}

TEST(PageTable, FindBackgroundPictureIndex) {
    CZarnApp app;
    app.m_hasLogo = 1;
    Build(app, {Page("a.pgs", 2, "P1"), Page("b.pgs", 3, "P3"), Page("c.pgs", 2, "P2")});
    // With the logo still to come, P1 is 0 + 1 = 1 and P2 is 1 + 1 = 2; 255 means not found.
    EXPECT_EQ(app.FindBackgroundPictureIndex("P1"), 1);
    EXPECT_EQ(app.FindBackgroundPictureIndex("P2"), 2);
    EXPECT_EQ(app.FindBackgroundPictureIndex("P3"), 255);  // only a type-3 page carries it
    EXPECT_EQ(app.FindBackgroundPictureIndex("p1"), 255);
}

TEST(PageTable, LookupsOnAnEmptyTableFindNothing) {
    CZarnApp app;
    int index = 7;
    app.FindPageTableIndex("main", &index);
    EXPECT_EQ(index, -1);
    // Both outputs start with leftovers, so an empty table has to reset them rather than leave
    // them alone.
    CString text("stale");
    WORD count = 9;
    app.GetPageNoList(&text, &count);
    EXPECT_EQ(text, "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(app.FindBackgroundPictureIndex("P1"), 255);
}
