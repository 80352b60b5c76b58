/*
 * Checks how CZarnApp tracks the next flash place as a block and a page, with 256 pages to a
 * block. AdvanceFlashPos moves that place on; TakeFlashPos hands it out, then advances it, and
 * raises a prompt when the pages run past the picture area.
 */
#include <gtest/gtest.h>

#include "app/ZarnApp.h"
#include "platform/core/Prompt.h"

TEST(FlashPlacement, AdvanceCarriesIntoTheNextBlock) {
    struct Case {
        int block, page, pages;
        int nextBlock, nextPage;
    };
    // The third case from block 2 shows the carry: 100 + 600 = 700 = 2 * 256 + 188, hence block 4,
    // page 188. A negative count moves nothing.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, 10, 0, 10},
        {0, 250, 10, 1, 4},
        {0, 250, 6, 1, 0},
        {0, 250, 5, 0, 255},
        {2, 100, 600, 4, 188},
        {0, 0, 256, 1, 0},
        {3, 0, 513, 5, 1},
        // Counts beyond 16 bits do not wrap.
        {0, 0, 40000, 156, 64},
        {0, 7, -5, 0, 7},
    };
    for (const Case& c : cases) {
        CZarnApp app;
        app.m_iNextBlock = c.block;
        app.m_iNextPage = c.page;
        app.AdvanceFlashPos(c.pages);
        EXPECT_EQ(app.m_iNextBlock, c.nextBlock) << c.block << "/" << c.page << "+" << c.pages;
        EXPECT_EQ(app.m_iNextPage, c.nextPage) << c.block << "/" << c.page << "+" << c.pages;
    }
}

TEST(FlashPlacement, TakeGivesTheNextPlaceAndWarnsPastTheArea) {
    CScriptedPrompt prompt;
    CZarnApp app;
    app.m_iNextBlock = 0;
    app.m_iNextPage = 250;
    int block = -1, page = -1;
    app.TakeFlashPos(&block, &page, 10);
    EXPECT_EQ(block, 0);
    EXPECT_EQ(page, 250);
    EXPECT_EQ(app.m_iNextBlock, 1);
    EXPECT_EQ(app.m_iNextPage, 4);
    EXPECT_TRUE(prompt.m_asked.empty());

    // 512-byte pages: 0x20000 pages (512 blocks). A picture that ends exactly there fits.
    app.m_iNextBlock = 511;
    app.m_iNextPage = 200;
    app.TakeFlashPos(&block, &page, 56);
    EXPECT_TRUE(prompt.m_asked.empty());
    app.TakeFlashPos(&block, &page, 1);
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(block, 512);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(app.m_iNextBlock, 512);  // placed all the same
    EXPECT_EQ(app.m_iNextPage, 1);

    // Block 512, page 1 plus 100 pages is far below 0x80000, so the count of prompts stays at one.
    app.m_bBigPage = 1;
    EXPECT_EQ(app.GetPictureAreaPages(), 0x80000);
    app.TakeFlashPos(&block, &page, 100);
    EXPECT_EQ(prompt.m_asked.size(), 1u);
}
