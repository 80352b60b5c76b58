// Pages whose items have corners far outside any screen (made elsewhere, or crafted): each item
// kind opens with its stored values, and what the designer computes from them (drawing,
// trackers, hit tests, commands, the page record, the instruction tree, copies, saving again)
// runs without overflowing the arithmetic on them (the sanitizer build checks that). Items whose
// own points lie far apart also go through paste, the generator, the download images and
// reading with scale-on-import; their records carry the values that 32-bit sums give.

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

#include "app/DownloadJob.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemArc.h"
#include "items/ItemEdite.h"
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
#include "widgets/ItemList.h"
#include "widgets/ItemSlider.h"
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

// The first item of class T on the page that pred accepts.
template <class T>
T* Find(const CZarnDoc& page, const std::function<bool(const T&)>& pred = {}) {
    for (CItemBase* pItem : const_cast<CZarnDoc&>(page).GetCurrentList())
        if (auto* p = dynamic_cast<T*>(pItem); p != nullptr && (!pred || pred(*p)))
            return p;
    return nullptr;
}

void PlaceBox(CItemBase& item, CPoint topLeft, CPoint bottomRight) {
    item.m_ptTopLeft = topLeft;
    item.m_ptBottomRight = bottomRight;
    item.m_rcDraw = CRect(topLeft, bottomRight);
}

template <class T>
T* AddTo(CZarnDoc& page, int nKind) {
    auto item = std::make_unique<T>();
    item->m_nItemType = nKind;
    item->m_pDoc = &page;
    T* pRaw = item.get();
    page.GetCurrentList().Add(std::move(item));
    return pRaw;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ExtremeCornersTest : public BitmapItemTest {
protected:
    ExtremeCornersTest() {
        theApp.m_strGenCDir = CString(m_dir.path().string().c_str());
        // The download image settings of an ordinary 16-bit project.
        theApp.m_bLongCmd = 1;
        theApp.m_iPageBytes = 512;
        theApp.m_bFullBmp = 1;
        theApp.m_bPartBmp = 1;
        theApp.m_iDownMode = DOWN_MODE_NORMAL;
        theApp.SetPixelFormatFromColors(65536);
    }
    ~ExtremeCornersTest() override {
        theApp.m_pDownDoc = nullptr;
        allSizeIndex = allSizeCount = 0;
    }

    // A page file of the fixture folder.
    static std::string Fixture(const std::string& name) {
        return std::string(ZARN_DOCUMENT_FIXTURES) + "/" + name;
    }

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
            if (pItem == nullptr)
                continue;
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

    // Copies every item as its menu target and pastes it near the page's corner and far out;
    // the number of items the pastes added.
    static int CopyAndPasteEach(CZarnDoc& doc) {
        CZarnView view;
        view.SetDocument(&doc);
        const int n = doc.GetCurrentList().GetSize();
        for (int i = 0; i < n; ++i) {
            for (const CPoint pt : {CPoint(5, 5), CPoint(INT_MAX, INT_MIN)}) {
                CItemBase* pItem = doc.GetCurrentList()[i];
                if (pItem == nullptr)
                    continue;
                pItem->SetMenuTarget();
                view.OnMenuCopy();
                view.m_ptLastMouse = pt;
                view.OnMenuPaste();
            }
        }
        return doc.GetCurrentList().GetSize() - n;
    }

    // One generator run over the open pages.
    std::unique_ptr<CGenerateSourceFile> Generate() {
        auto pGen = std::make_unique<CGenerateSourceFile>();
        pGen->GenerateSourceFiles(0, 0, 0, 0);
        EXPECT_FALSE(pGen->WasStopped());
        return pGen;
    }

    // The page's command image, the project image and the image of each selected item.
    void BuildImages(CZarnDoc& doc) {
        CDownloadBuilder builder;
        CByteArray image;
        theApp.m_pDownDoc = &doc;
        for (const int nKind : {DOWN_PAGE, DOWN_PROJECT}) {
            theApp.m_iDownKind = nKind;
            builder.BuildDownloadData(&image);
        }
        theApp.m_iDownKind = DOWN_SELECTION;
        for (int i = 0; i < doc.GetCurrentList().GetSize(); ++i) {
            doc.m_iSelIndex = i;
            builder.BuildDownloadData(&image);
        }
        doc.m_iSelIndex = -1;
        theApp.m_pDownDoc = nullptr;
    }

    // Saves the page, opens it again as it is and scaled to a screen of another width, and
    // runs the designer over both.
    void SaveAndOpenAgain(CZarnDoc& page) {
        const std::string path = m_dir.file("spread.pgs");
        ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
        {
            CZarnDoc back;
            ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
            Exercise(back);
        }
        const int nSavedWidth = theApp.m_iScreenWidth;
        const int nSavedFirst = CZarnDoc::s_bFirstPageLoad;
        m_frame.m_bNoPageLoaded = 0;
        CZarnDoc::s_bFirstPageLoad = 0;
        theApp.m_bScaleOnLoad = 1;
        theApp.m_iScreenWidth = (page.m_nWidth > 0 ? page.m_nWidth : 480) * 2;
        {
            // A page that the scaled reading refuses is left alone.
            CZarnDoc scaled;
            if (scaled.OnOpenDocument(path.c_str()))
                Exercise(scaled);
        }
        theApp.m_bScaleOnLoad = 0;
        theApp.m_iScreenWidth = nSavedWidth;
        CZarnDoc::s_bFirstPageLoad = nSavedFirst;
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

// Items whose own points lie far apart, each set in a project with items of every kind: opened
// again (also scaled on import), drawn, listed, copied and pasted, turned into page commands, the
// generator's records and the download images. Where the records show it, their values are the
// 32-bit sums' (sizes and row counts wrap as the display's do).
TEST_F(ExtremeCornersTest, ItemsWhoseOwnPointsLieFarApart) {
    struct Spread {
        const char* what;
        std::function<void(const EveryKindProject&)> apply;
        // Checks of the generator's run over the project.
        std::function<void(CGenerateSourceFile&)> check;
    };
    const Spread spreads[] = {
        {"an arc's and a sector's centre far from their first point",
         [](const EveryKindProject& project) {
             for (const int nKind : {kind::Arc, kind::Sector}) {
                 CItemArcBase* pArc =
                     nKind == kind::Arc
                         ? static_cast<CItemArcBase*>(AddTo<CItemArc>(*project.Page(0), nKind))
                         : AddTo<CItemPie>(*project.Page(0), nKind);
                 pArc->m_ptCenter = CPoint(-2147483000, 100);
                 pArc->m_ptTopLeft = CPoint(2147483000, 100);
                 pArc->m_ptBottomRight = CPoint(100, -2147483000);
             }
         },
         {}},
        {"a polyline whose points span the range",
         [](const EveryKindProject& project) {
             auto* pPoly = AddTo<CItemPoly>(*project.Page(0), kind::Polyline);
             pPoly->m_arrPoints = {CPoint(INT_MIN, 0), CPoint(INT_MAX, 5), CPoint(0, INT_MIN)};
             pPoly->m_ptTopLeft = CPoint(INT_MIN, INT_MIN);
             pPoly->m_ptBottomRight = CPoint(INT_MAX, 5);
         },
         {}},
        {"a slider's button far from its track",
         [](const EveryKindProject& project) {
             CZarnDoc& page = *project.Page(1);
             PlaceBox(*Find<CItemSlider>(page,
                                         [](const CItemSlider& s) {
                                             return s.m_wPartKind == CItemSlider::kTrack;
                                         }),
                      CPoint(INT_MAX - 200, 300), CPoint(INT_MAX, 340));
             PlaceBox(*Find<CItemSlider>(page,
                                         [](const CItemSlider& s) {
                                             return s.m_wPartKind == CItemSlider::kButtonPart;
                                         }),
                      CPoint(INT_MIN, INT_MIN), CPoint(INT_MIN + 20, INT_MIN + 20));
         },
         {}},
        {"a list reaching to the bottom of the range over its row box",
         [](const EveryKindProject& project) {
             CZarnDoc& page = *project.Page(2);
             PlaceBox(*Find<CItemList>(page), CPoint(10, -100), CPoint(210, INT_MAX));
             PlaceBox(*Find<CItemEdite>(page), CPoint(20, -20), CPoint(200, 100));
         },
         [](CGenerateSourceFile& gen) {
             // Height INT_MAX + 100 and room INT_MAX + 20 wrap; the rows are 120 + 2 apart:
             // -2147483629 / 122 = -17602324, remainder -101.
             const std::string list = gen.Section(record::List).str();
             EXPECT_TRUE(Has(list, "<w>200</w><h>-2147483549</h>")) << list;
             EXPECT_TRUE(Has(list, "<showSize>-17602324</showSize>")) << list;
             EXPECT_EQ(gen.m_nListEdits, -17602325);
         }},
        {"a marquee and an edit box across the range on the page background",
         [](const EveryKindProject& project) {
             CZarnDoc& page = *project.Page(0);
             auto* pMarquee = Find<CItemMarquee>(page);
             PlaceBox(*pMarquee, CPoint(INT_MIN, 0), CPoint(0x7FFFFF7F, 10));
             pMarquee->m_cCtrlBgType = 1;
             auto* pEdit = Find<CItemEdite>(page);
             PlaceBox(*pEdit, CPoint(INT_MIN, -5), CPoint(INT_MAX, INT_MAX));
             pEdit->m_cCtrlBgType = 1;
         },
         [](CGenerateSourceFile& gen) {
             // 0x7FFFFF7F - INT_MIN wraps to -129: -129 x 10 x 2.
             EXPECT_TRUE(Has(gen.Section(record::Marquee).str(), "<w>-129</><h>10</>"));
             EXPECT_EQ(gen.marqueeBgBmpSize, -2580);
             // -1 x (INT_MAX + 5 wrapped: -2147483644) x 2 wraps to -8.
             EXPECT_TRUE(Has(gen.Section(record::Edite).str(), "<w>-1</>"));
             EXPECT_TRUE(Has(gen.Section(record::Edite).str(), "<h>-2147483644</>"));
             EXPECT_EQ(gen.editBgBmpSize, -8);
         }},
    };
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.what);
        const EveryKindProject project;
        spread.apply(project);
        for (size_t n = 0; n < project.PageCount(); ++n)
            SaveAndOpenAgain(*project.Page(n));
        m_prompt.m_asked.clear();
        const std::unique_ptr<CGenerateSourceFile> pGen = Generate();
        if (spread.check)
            spread.check(*pGen);
        theApp.m_arrPageOrder.RemoveAll();
        for (size_t n = 0; n < project.PageCount(); ++n)
            theApp.m_arrPageOrder.Add(project.Page(n)->GetPageFileName());
        theApp.BuildPageTable();
        for (size_t n = 0; n < project.PageCount(); ++n) {
            CZarnDoc& page = *project.Page(n);
            BuildImages(page);
            Exercise(page);
            EXPECT_GT(CopyAndPasteEach(page), 0);
            Exercise(page);
        }
    }
}

// Two crafted pages: an arc whose centre lies far from its first point, and a marquee across
// the range on the page background that the generator sizes.
TEST_F(ExtremeCornersTest, CraftedPagesOpenDrawAndGenerate) {
    for (const char* name : {"draw_arc_min.pgs", "gen_marquee_bgsize_min.pgs"}) {
        SCOPED_TRACE(name);
        CZarnDoc page;
        ASSERT_TRUE(page.OnOpenDocument(Fixture(name).c_str()));
        Exercise(page);
        CopyAndPasteEach(page);
        Exercise(page);
    }

    CZarnDoc page;
    ASSERT_TRUE(page.OnOpenDocument(Fixture("gen_marquee_bgsize_min.pgs").c_str()));
    page.SetTitle("crafted");
    const auto* pMarquee = Find<CItemMarquee>(page);
    ASSERT_NE(pMarquee, nullptr);
    theApp.AddDocument(&page);
    const std::unique_ptr<CGenerateSourceFile> pGen = Generate();
    theApp.RemoveDocument(&page);
    // The marquee spans (20, 1778409569) to (1363835248, 1835425624) on the page background:
    // 1363835228 x 57016055 x 2 wraps to -1860124792; with the 100 bytes beside the pictures
    // the total is -1860124692.
    ASSERT_EQ(pMarquee->m_ptTopLeft, CPoint(20, 1778409569));
    ASSERT_EQ(pMarquee->m_ptBottomRight, CPoint(1363835248, 1835425624));
    EXPECT_TRUE(Has(pGen->Section(record::Marquee).str(), "<w>1363835228</><h>57016055</>"));
    EXPECT_EQ(pGen->marqueeBgBmpSize, -1860124792);
    EXPECT_TRUE(Has(pGen->GetConfigText().str(), "<CTBMP_SIZE>-1860124692</>"));
}
