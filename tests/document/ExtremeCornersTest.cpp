// Pages whose items have corners far outside any screen (damaged or crafted files): each item
// kind is refused with the page's open failure instead of overflowing the arithmetic on its
// corners, and the same item with ordinary corners loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/ItemArc.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemMultiLine.h"
#include "items/ItemNumberWidget.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "tests/widgets/BitmapTestSupport.h"
#include "widgets/PictureItem.h"

using namespace bmptest;

namespace {

struct Kind {
    const char* name;
    std::function<std::unique_ptr<CItemBase>()> make;
};

template <typename T>
std::unique_ptr<CItemBase> Make() {
    return std::make_unique<T>();
}

std::unique_ptr<CItemBase> SharingBitmap() {
    auto item = std::make_unique<CItemBmp>();
    item->iRefBmpIndex = pictureitem::kSharedRef;
    item->m_iBmpIndex = 0;
    return item;
}

const Kind kKinds[] = {
    {"rectangle", Make<CItemRectangle>},
    {"ellipse", Make<CItemEllipse>},
    {"round", Make<CItemRound>},
    {"line", Make<CItemLine>},
    {"poly", Make<CItemPoly>},
    {"multi-line", Make<CItemMultiLine>},
    {"arc", Make<CItemArc>},
    {"pie", Make<CItemPie>},
    {"fill", Make<CItemFill>},
    {"text", Make<CItemFont>},
    {"marquee", Make<CItemMarquee>},
    {"number", Make<CItemNumberWidget>},
    {"bitmap", SharingBitmap},
};

// Gives the item the two corners, and every other stored point of its kind the first one.
void PlaceAt(CItemBase& item, CPoint first, CPoint second) {
    item.m_ptTopLeft = first;
    item.m_ptBottomRight = second;
    if (auto* pArc = dynamic_cast<CItemArcBase*>(&item))
        pArc->m_ptCenter = first;
    // A fill stores its seed alone: the farther of the two points.
    const auto reach = [](CPoint p) { return std::max(std::llabs(p.x), std::llabs(p.y)); };
    if (auto* pFill = dynamic_cast<CItemFill*>(&item))
        pFill->m_ptSeed = reach(first) >= reach(second) ? first : second;
    if (auto* pPoly = dynamic_cast<CItemPolyBase*>(&item))
        pPoly->m_arrPoints = {first, second};
}

class ExtremeCornersTest : public BitmapItemTest {};

}  // namespace

TEST_F(ExtremeCornersTest, EveryItemKindWithCornersBeyondAPageIsRefused) {
    struct Corners {
        const char* name;
        CPoint first, second;
        bool bLoads;
    };
    const Corners corners[] = {
        {"ordinary", CPoint(10, 20), CPoint(60, 40), true},
        {"marquee reproducer", CPoint(INT_MIN, 0), CPoint(0x7FFFFF7F, 10), false},
        {"bitmap reproducer", CPoint(-2147483000, -2147483000), CPoint(100, 100), false},
        {"far right", CPoint(0, 0), CPoint(INT_MAX, INT_MAX), false},
        {"far above", CPoint(0, INT_MIN), CPoint(5, 5), false},
    };
    for (const Kind& kind : kKinds) {
        for (const Corners& c : corners) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            CZarnDoc* pPage = NewPage(std::string(kind.name) + ".pgs");
            std::unique_ptr<CItemBase> item = kind.make();
            PlaceAt(*item, c.first, c.second);
            item->m_pDoc = pPage;
            pPage->GetCurrentList().Add(std::move(item));
            const std::string path = SavePage(*pPage);
            DropPage(pPage);

            m_prompt.m_asked.clear();
            CZarnDoc back;
            EXPECT_EQ(back.OnOpenDocument(path.c_str()), c.bLoads ? TRUE : FALSE);
            EXPECT_EQ(m_prompt.m_asked.size(), c.bLoads ? 0u : 1u);
            if (!c.bLoads) {
                EXPECT_TRUE(back.GetCurrentList().IsEmpty());
            }
        }
    }
}
