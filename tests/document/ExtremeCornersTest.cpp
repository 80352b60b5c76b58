// Pages whose items have corners far outside any screen (made elsewhere, or crafted): each item
// kind opens with its stored values, and what the designer computes from them (drawing,
// trackers, hit tests, commands, the page record, the instruction tree, copies, saving again)
// runs without overflowing the arithmetic on them (the sanitizer build checks that).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/ZarnDoc.h"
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
#include "platform/core/TreeCtrl.h"
#include "platform/gdi/DC.h"
#include "tests/support/EveryKindProject.h"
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

class CRecordingTree : public CTreeCtrl {
public:
    HTREEITEM InsertItem(const CString& text, HTREEITEM) override {
        m_lines.push_back(text);
        return reinterpret_cast<HTREEITEM>(m_lines.size());
    }
    BOOL SetCheck(HTREEITEM, BOOL) override { return TRUE; }
    std::vector<CString> m_lines;
};

class ExtremeCornersTest : public BitmapItemTest {
protected:
    static std::vector<BYTE> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<BYTE> SaveAgain(CZarnDoc& doc) {
        const std::string path = m_dir.file("again.pgs");
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return ReadAll(path);
    }

    // What the designer does with a page's items: paint them with and without their trackers,
    // hit them, list them, copy them, build their commands and the page record.
    void Exercise(CZarnDoc& doc) {
        QImage image(480, 272, QImage::Format_RGB32);
        image.fill(0);
        CDC dc(&image);
        for (CItemBase* pItem : doc.GetCurrentList()) {
            pItem->SyncDrawRect();
            pItem->Draw(&dc, &doc);
            pItem->m_bSelected = 1;
            pItem->CalcHandles();
            pItem->DrawTracker(&dc);
            for (const CPoint pt : {CPoint(0, 0), CPoint(30, 30), pItem->m_ptTopLeft,
                                    pItem->m_ptBottomRight, CPoint(INT_MAX, INT_MIN)})
                pItem->HitTest(pt.x, pt.y);
            pItem->m_bSelected = 0;
            CRecordingTree tree;
            pItem->AddToTree(&tree, 0, TVI_ROOT);
            pItem->GetCaption();
            std::unique_ptr<CItemBase> pCopy = pItem->Clone();
            if (pCopy)
                pCopy->Draw(&dc, &doc);
        }
        CByteArray out;
        const int n = doc.GetPageCommandsSize();
        out.SetSize(n);
        allSizeIndex = 0;
        doc.BuildPageCommands(&out);
        EXPECT_EQ(allSizeIndex, n);
        CByteArray record;
        const int nRecord = doc.GetPageDataSize();
        record.SetSize(nRecord);
        allSizeIndex = 0;
        if (doc.BuildPageData(&record) == 0) {
            EXPECT_EQ(allSizeIndex, nRecord);
        }
    }
};

}  // namespace

TEST_F(ExtremeCornersTest, EveryItemKindWithCornersBeyondAPageOpensAsStored) {
    struct Corners {
        const char* name;
        CPoint first, second;
    };
    const Corners corners[] = {
        {"ordinary", CPoint(10, 20), CPoint(60, 40)},
        {"marquee reproducer", CPoint(INT_MIN, 0), CPoint(0x7FFFFF7F, 10)},
        {"bitmap reproducer", CPoint(-2147483000, -2147483000), CPoint(100, 100)},
        {"far right", CPoint(0, 0), CPoint(INT_MAX, INT_MAX)},
        {"far above", CPoint(0, INT_MIN), CPoint(5, 5)},
        {"just outside", CPoint(-32769, 65536), CPoint(65536, -32769)},
        {"both ends", CPoint(INT_MAX, INT_MIN), CPoint(INT_MIN, INT_MAX)},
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
            const std::vector<BYTE> stored = ReadAll(path);

            m_prompt.m_asked.clear();
            CZarnDoc back;
            ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
            EXPECT_TRUE(m_prompt.m_asked.empty());
            ASSERT_EQ(back.GetCurrentList().GetSize(), 1);
            CItemBase* pItem = back.GetCurrentList()[0];
            if (dynamic_cast<CItemFill*>(pItem) == nullptr) {
                EXPECT_EQ(pItem->m_ptTopLeft, c.first);
                EXPECT_EQ(pItem->m_ptBottomRight, c.second);
            }
            // Stored back as it was read.
            EXPECT_EQ(SaveAgain(back), stored);
            Exercise(back);
        }
    }
}

// The picture, media and data items of a project with one of every kind, each moved far out.
TEST_F(ExtremeCornersTest, EveryWidgetKindWithCornersBeyondAPageOpensAsStored) {
    const EveryKindProject project;
    const CPoint far[][2] = {{CPoint(INT_MIN, 0), CPoint(0x7FFFFF7F, 10)},
                             {CPoint(INT_MAX, INT_MIN), CPoint(INT_MIN, INT_MAX)}};
    for (size_t nPage = 0; nPage < project.PageCount(); ++nPage) {
        CZarnDoc* pPage = project.Page(nPage);
        for (const auto& corners : far) {
            SCOPED_TRACE(std::to_string(nPage) + ": " + std::to_string(corners[0].x));
            for (CItemBase* pItem : pPage->GetCurrentList())
                if (pItem != nullptr)
                    PlaceAt(*pItem, corners[0], corners[1]);
            const std::string path = m_dir.file("every.pgs");
            ASSERT_TRUE(pPage->OnSaveDocument(path.c_str()));
            m_prompt.m_asked.clear();
            CZarnDoc back;
            ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
            EXPECT_TRUE(m_prompt.m_asked.empty());
            ASSERT_EQ(back.GetCurrentList().GetSize(), pPage->GetCurrentList().GetSize());
            for (int i = 0; i < back.GetCurrentList().GetSize(); ++i) {
                const CItemBase* pBack = back.GetCurrentList()[i];
                if (pBack != nullptr && dynamic_cast<const CItemFill*>(pBack) == nullptr) {
                    EXPECT_EQ(pBack->m_ptTopLeft, corners[0]) << pBack->m_nItemType;
                    EXPECT_EQ(pBack->m_ptBottomRight, corners[1]) << pBack->m_nItemType;
                }
            }
            Exercise(back);
        }
    }
}
