// The text item drawn with the font files the build generated, on a page-like image. With
// ZARN_TEXT_ITEM_PNG set, the image is also written there (twice enlarged) to look at.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ZarnApp.h"
#include "items/FontFiles.h"
#include "items/ItemFont.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/DC.h"
#include "tests/items/TextTestSupport.h"

namespace {

struct Line {
    int y;
    BYTE cSize;
    UINT zoom;
    COLORREF colour;
};

}  // namespace

TEST(TextItemRender, GeneratedFontsShowTheText) {
    const ProgramFolder seed(ZARN_BUILD_SEED_DIR);
    CScriptedPrompt prompt;

    QImage page(400, 250, QImage::Format_RGB32);
    page.fill(qRgb(16, 24, 64));
    CDC dc(&page);

    const Line lines[] = {
        {8, 0, 1, RGB(255, 255, 255)},
        {34, 1, 1, RGB(255, 220, 0)},
        {68, 2, 1, RGB(120, 255, 160)},
        {110, 0, 2, RGB(255, 140, 140)},
    };
    std::vector<std::unique_ptr<CItemFont>> items;
    for (const Line& line : lines) {
        auto item = std::make_unique<CItemFont>();
        item->m_ptTopLeft = CPoint(8, line.y);
        item->m_ptBottomRight = CPoint(392, line.y);
        item->m_clrColor = line.colour;
        item->m_cFontSize = line.cSize;
        item->m_nScaleX = line.zoom;
        item->m_nScaleY = line.zoom;
        item->InputUtf8("液晶屏 Zarn 123");
        item->Draw(&dc, nullptr);
        items.push_back(std::move(item));
    }
    // An item in editing shows its frame; a marquee and a number display beside it.
    items.back()->m_bTextEdit = 1;
    items.back()->Draw(&dc, nullptr);
    CItemMarquee marquee;
    marquee.m_ptTopLeft = CPoint(8, 160);
    marquee.m_ptBottomRight = CPoint(200, 190);
    marquee.m_nColorWord = RGB(100, 66, 66);
    marquee.Draw(&dc, nullptr);
    CItemNumberWidget number;
    number.m_ptTopLeft = CPoint(220, 160);
    number.m_iIntDigits = 3;
    number.m_iDecimals = 1;
    number.m_iFontKind = 2;
    number.m_clrFg = RGB(0, 255, 255);
    number.m_clrBg = RGB(40, 40, 40);
    number.Draw(&dc, nullptr);

    EXPECT_TRUE(prompt.m_asked.empty());
    // Every character but the blanks put dots into its cell, in its colour; the blanks none.
    for (size_t i = 0; i < items.size(); ++i) {
        const CItemFont& item = *items[i];
        ASSERT_EQ(item.m_arrChars.size(), 12u);
        for (const auto& cell : item.m_arrChars) {
            int lit = 0;
            for (int y = cell->m_ptPos.y; y < cell->m_ptPos.y + cell->m_nCellH; ++y)
                for (int x = cell->m_ptPos.x; x < cell->m_ptPos.x + cell->m_nCellW; ++x)
                    lit += PixelIs(page, x, y, lines[i].colour) ? 1 : 0;
            if (cell->m_code[0] == ' ')
                EXPECT_EQ(lit, 0);
            else
                EXPECT_GT(lit, cell->m_nCellW * cell->m_nCellH / 20) << i << " " << cell->m_code[0];
        }
    }
    // One line each, the characters side by side.
    EXPECT_EQ(items[2]->m_arrChars.back()->m_ptPos, CPoint(9 + 3 * 32 + 16 * 8, 68));

    if (const char* out = std::getenv("ZARN_TEXT_ITEM_PNG")) {
        EXPECT_TRUE(page.scaled(page.width() * 2, page.height() * 2, Qt::IgnoreAspectRatio,
                                Qt::FastTransformation)
                        .save(QString::fromUtf8(out)));
    }
}
