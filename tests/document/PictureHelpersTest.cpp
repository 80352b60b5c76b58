// The application helpers over the picture pool and the open pages, on real page documents and
// real bitmap items. Buttons and animations are plain items of their kind codes that own a pool
// object, which is all the helpers look at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "document/ItemArray.h"
#include "tests/widgets/BitmapTestSupport.h"

using namespace bmptest;

namespace {

class PictureHelpersTest : public BitmapItemTest {
protected:
    // An item of the kind at (x, y) named strName that owns a new object at the pool's end.
    CItemBase* OwningItem(int nKind, const char* strName, int x, int y) {
        m_plain.push_back(std::make_unique<CItemBase>());
        CItemBase* pItem = m_plain.back().get();
        pItem->m_nItemType = nKind;
        pItem->m_strName = strName;
        pItem->m_ptTopLeft = CPoint(x, y);
        pItem->m_ptBottomRight = CPoint(x + 10, y + 10);
        auto* pObj = new CBaseObj;
        pObj->LinkOwnerItem(pItem);
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        return pItem;
    }
    // A bitmap made by the tool, moved onto the page's current list.
    CItemBmp* PlaceBitmap(CZarnDoc* pDoc, int x, int y, int w, int h) {
        NewBitmap(x, y, SolidBmp("b" + std::to_string(m_nPictures++) + ".bmp", w, h));
        std::unique_ptr<CItemBmp> pItem = std::move(m_items.back());
        m_items.pop_back();
        return Place(pDoc, std::move(pItem));
    }
    template <typename T>
    T* Place(CZarnDoc* pDoc, std::unique_ptr<T> pItem) {
        T* p = pItem.get();
        p->m_pDoc = pDoc;
        pDoc->GetCurrentList().Add(std::move(pItem));
        return p;
    }

    std::vector<std::unique_ptr<CItemBase>> m_plain;
    int m_nPictures = 0;
};

std::vector<std::string> Texts(const std::vector<CString>& names) {
    std::vector<std::string> out;
    for (const CString& s : names)
        out.emplace_back(s.GetString());
    return out;
}

std::vector<std::string> Texts(const CStringArray& rows) {
    std::vector<std::string> out;
    for (const CString& s : rows)
        out.emplace_back(s.GetString());
    return out;
}

using Names = std::vector<std::string>;

TEST_F(PictureHelpersTest, ItemNamesComeFromThePoolOwnersOfTheKind) {
    // Pool order: a bitmap low on the page, a shown and a parked button, an object whose bitmap
    // was deleted, an empty entry, two animations, a bar chart, another bitmap.
    CItemBmp* pLow = NewBitmap(0, 3000, SolidBmp("low.bmp", 4, 4));
    pLow->m_strName = "ID_BMP_LOW";
    OwningItem(kind::Button, "BTN_SHOWN", 5, 1999);
    OwningItem(kind::Button, "BTN_PARKED", 5, 2000);
    NewBitmap(0, 0, SolidBmp("gone.bmp", 4, 4))->m_strName = "ID_BMP_GONE";
    m_items.pop_back();  // its object stays in the pool without an owner
    theApp.m_bmpObjArray.Add(nullptr);
    OwningItem(kind::Animation, "ANI_1", 0, 0);
    OwningItem(kind::Animation, "ANI_PARKED", 0, 2400);
    OwningItem(kind::BarChart, "BAR_1", 0, 0);
    CItemBmp* pLast = NewBitmap(10, 10, SolidBmp("last.bmp", 4, 4));
    pLast->m_strName = u8"位图";
    m_items.push_back(pLast->MakePasteCopy());  // a copy has no pool object: no second name

    const struct {
        int nKind;
        Names names;
    } cases[] = {
        {kind::Bitmap, {"ID_BMP_LOW", CString(u8"位图").GetString()}},
        {kind::Button, {"BTN_SHOWN"}},
        {kind::Animation, {"ANI_1"}},
        {kind::BarChart, {}},
        {kind::Text, {}},
    };
    for (const auto& c : cases) {
        std::vector<CString> names{"kept"};
        int nCount = 5;
        theApp.CollectItemNames(c.nKind, names, &nCount);
        Names expected{"kept"};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(Texts(names), expected) << c.nKind;
        EXPECT_EQ(nCount, 5 + static_cast<int>(c.names.size())) << c.nKind;
    }
}

TEST_F(PictureHelpersTest, APictureItemIsFoundByItsExactName) {
    CItemBmp* pBmp = NewBitmap(0, 0, SolidBmp("a.bmp", 4, 4));
    pBmp->m_strName = "SAME";
    CItemBase* pParked = OwningItem(kind::Button, "BTN_PARKED", 0, 2500);
    CItemBase* pAnim = OwningItem(kind::Animation, "ANI_1", 0, 0);
    OwningItem(kind::Button, "SAME", 0, 0);  // a later owner of the same name
    OwningItem(kind::Slider, "SLIDER_1", 0, 0);
    NewBitmap(0, 0, SolidBmp("gone.bmp", 4, 4))->m_strName = "GONE";
    m_items.pop_back();

    const struct {
        const char* name;
        CItemBase* found;
    } cases[] = {
        {"SAME", pBmp},                               // the first in pool order
        {"BTN_PARKED", pParked},                      // the name lookup knows no parking line
        {"ANI_1", pAnim},        {"ani_1", nullptr},  // exact comparison
        {"SLIDER_1", nullptr},                        // not a bitmap, button or animation
        {"GONE", nullptr},                            // the object lost its item
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(theApp.FindPictureItemByName(c.name), c.found) << c.name;
}

TEST_F(PictureHelpersTest, BitmapsShowingAReplacedPictureTakeItsSize) {
    CZarnDoc* pFirst = Page(65536, 480, 272);
    CZarnDoc* pSecond = Page(65536, 480, 272);
    CZarnDoc* pUntouched = Page(65536, 480, 272);
    CItemBmp* pOwner = PlaceBitmap(pFirst, 10, 20, 8, 6);
    CItemBmp* pOther = PlaceBitmap(pFirst, 100, 100, 8, 6);
    CItemBmp* pNear = Place(pFirst, pOwner->MakePasteCopy());
    pNear->m_ptTopLeft = CPoint(50, 60);
    CItemBmp* pFar = Place(pSecond, pOwner->MakePasteCopy());
    pFar->m_ptTopLeft = CPoint(-5, 200);
    // A button on the same pool index is no bitmap.
    auto pButton = std::make_unique<CItemBase>();
    pButton->m_nItemType = kind::Button;
    pButton->m_iBmpIndex = pOwner->m_iBmpIndex;
    pButton->m_ptTopLeft = CPoint(1, 2);
    pButton->m_ptBottomRight = CPoint(3, 4);
    CItemBase* pBtn = Place(pSecond, std::move(pButton));
    // A bitmap without picture has pool index -1, which no 16-bit index names.
    CItemBmp* pEmpty = Place(pUntouched, std::make_unique<CItemBmp>());
    pEmpty->m_ptTopLeft = CPoint(7, 7);
    pEmpty->m_ptBottomRight = CPoint(9, 9);
    for (CZarnDoc* pDoc : {pFirst, pSecond, pUntouched})
        pDoc->SetModifiedFlag(FALSE);

    theApp.ResizeBitmapItemsSharing(nullptr, static_cast<WORD>(pOwner->m_iBmpIndex), 30, 12);
    theApp.ResizeBitmapItemsSharing(nullptr, 0xFFFF, 1, 1);

    EXPECT_EQ(pOwner->m_ptBottomRight, CPoint(40, 32));
    EXPECT_EQ(pOwner->m_rcDraw, CRect(10, 20, 40, 32));
    EXPECT_EQ(pNear->m_rcDraw, CRect(50, 60, 80, 72));
    EXPECT_EQ(pFar->m_rcDraw, CRect(-5, 200, 25, 212));
    EXPECT_EQ(pOther->m_rcDraw, CRect(100, 100, 108, 106));
    EXPECT_EQ(pBtn->m_ptBottomRight, CPoint(3, 4));
    EXPECT_EQ(pEmpty->m_ptBottomRight, CPoint(9, 9));
    // The pages whose items changed must be saved again; the third one need not.
    EXPECT_TRUE(pFirst->IsModified());
    EXPECT_TRUE(pSecond->IsModified());
    EXPECT_FALSE(pUntouched->IsModified());

    // The same size again changes nothing on the pages.
    pFirst->SetModifiedFlag(FALSE);
    theApp.ResizeBitmapItemsSharing(pFirst, static_cast<WORD>(pOwner->m_iBmpIndex), 30, 12);
    EXPECT_FALSE(pFirst->IsModified());
}

TEST_F(PictureHelpersTest, PictureLookupsOverOpenPagesPassOverEmptyEntries) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    pPage->GetCurrentList().Add(nullptr);
    CItemBmp* pOwner = PlaceBitmap(pPage, 10, 20, 8, 6);
    pPage->GetCurrentList().Add(nullptr);
    CItemBmp* pCopy = Place(pPage, pOwner->MakePasteCopy());
    pPage->GetCurrentList().Add(nullptr);
    // The owner was stored under key 7 and read into another pool index; the copy names 7.
    ASSERT_NE(pOwner->m_iBmpIndex, 7);
    pOwner->iRefBmpIndex = 7;
    pCopy->m_iSharedKey = 7;
    pCopy->m_iBmpIndex = 7;

    // Opening the project's pages repairs the copies once the pool indices moved.
    theApp.m_bPoolIndexMoved = 1;
    ASSERT_EQ(theApp.OpenProjectPages(), TRUE);
    EXPECT_EQ(pCopy->m_iBmpIndex, pOwner->m_iBmpIndex);
    theApp.ResizeBitmapItemsSharing(nullptr, static_cast<WORD>(pOwner->m_iBmpIndex), 30, 12);
    EXPECT_EQ(pCopy->m_ptBottomRight.x - pCopy->m_ptTopLeft.x, 30);
    EXPECT_EQ(pPage->GetCurrentList().GetSize(), 5);
}

TEST(PictureHelpers, ImportedSharingButtonsTakeTheTagOfTheirOwnSource) {
    // As the links leave them: m_iBmpIndex is the pool entry of the picture an item shows (a
    // copy its source's), iRefBmpIndex is an owner's key and m_iSharedKey the key a copy names.
    CItemArray items;
    std::vector<std::unique_ptr<CItemBase>> elsewhere;  // the items of another page
    auto make = [](int nKind, int nEntry, int nRef, int nSharedKey, int nTag) {
        auto p = std::make_unique<CItemBase>();
        p->m_nItemType = nKind;
        p->m_iBmpIndex = nEntry;
        p->iRefBmpIndex = static_cast<WORD>(nRef);
        p->m_iSharedKey = nSharedKey;
        p->m_SeqTag = static_cast<WORD>(nTag);
        return p;
    };
    // An owner of a new pool entry, on the page or elsewhere.
    auto owner = [&](int nKind, int nKey, int nTag, bool bHere) {
        auto* pObj = new CBaseObj;
        auto p = make(nKind, theApp.m_bmpObjArray.Add(pObj), nKey, -1, nTag);
        pObj->LinkOwnerItem(p.get());
        CItemBase* pItem = p.get();
        if (bHere)
            items.Add(std::move(p));
        else
            elsewhere.push_back(std::move(p));
        return pItem;
    };
    auto copy = [&](int nKind, int nEntry, int nSharedKey, int nTag) {
        auto p = make(nKind, nEntry, 0x2FFF, nSharedKey, nTag);
        CItemBase* pItem = p.get();
        items.Add(std::move(p));
        return pItem;
    };
    const CItemBase* pHere = owner(kind::Button, 3, 0x51, true);
    const CItemBase* pThere = owner(kind::Button, 4, 0x52, false);
    const CItemBase* pBitmap = owner(kind::Bitmap, 5, 0x53, true);
    const int nHere = pHere->m_iBmpIndex;
    CItemBase* pOfHere = copy(kind::Button, nHere, 3, 0x900);
    CItemBase* pOfThere = copy(kind::Button, pThere->m_iBmpIndex, 4, 0x901);
    // Its own source is not read; the key it names is the pool index the page's owner has now.
    CItemBase* pUnread = copy(kind::Button, -1, nHere, 0x902);
    // An entry whose owner is stored under another key than the copy names is no source of it.
    CItemBase* pOtherKey = copy(kind::Button, nHere, 9, 0x903);
    CItemBase* pOfBitmap = copy(kind::Button, pBitmap->m_iBmpIndex, 5, 0x904);
    CItemBase* pBmpCopy = copy(kind::Bitmap, nHere, 3, 0x905);  // only buttons take tags

    EXPECT_EQ(theApp.ResolveSharedButtonPictures(items), 0);

    const struct {
        CItemBase* pItem;
        int nBmpIndex;
        int nTag;
    } expected[] = {
        {pOfHere, nHere, 0x51},
        {pOfThere, pThere->m_iBmpIndex, 0x52},
        {pUnread, -1, 0x902},
        {pOtherKey, nHere, 0x903},
        {pOfBitmap, pBitmap->m_iBmpIndex, 0x904},
        {pBmpCopy, nHere, 0x905},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.pItem->m_iBmpIndex, e.nBmpIndex) << e.nTag;
        EXPECT_EQ(e.pItem->m_SeqTag, e.nTag) << e.nTag;
        EXPECT_GE(e.pItem->iRefBmpIndex, 0x2FFF);  // still a sharing copy
    }
}

TEST_F(PictureHelpersTest, BackgroundRowsListTheOwnBackgroundPagesAndSelectTheLastMatch) {
    CStringArray rows;
    rows.Add("stale");
    EXPECT_EQ(theApp.FillBackgroundPictureCombo(rows, "bg1.bmp"), 0);
    EXPECT_EQ(Texts(rows), Names{CString(u8"请选择背景").GetString()});

    const CString gbkName(u8"背景.png");
    const std::pair<int, CString> pages[] = {
        {2, "bg1.bmp"}, {0, "main.bmp"}, {2, gbkName}, {2, "bg1.bmp"}, {3, "bg1.bmp"},
    };
    for (const auto& [nType, name] : pages)
        NewPage("page" + std::to_string(m_pages.size()), nType)->m_strBgBmpName = name;

    const std::pair<CString, int> cases[] = {
        {"bg1.bmp", 3},  {gbkName, 2}, {"BG1.BMP", 0},
        {"main.bmp", 0}, {"", 0},      {CString(u8"请选择背景"), 0},
    };
    for (const auto& [current, nSel] : cases) {
        rows.RemoveAll();
        rows.Add("stale");
        EXPECT_EQ(theApp.FillBackgroundPictureCombo(rows, current), nSel) << current.GetString();
        EXPECT_EQ(Texts(rows), (Names{CString(u8"请选择背景").GetString(), "bg1.bmp",
                                      gbkName.GetString(), "bg1.bmp"}));
    }
}

TEST_F(PictureHelpersTest, AnimationRowsFollowTheCallersRows) {
    OwningItem(kind::Animation, "ANI_1", 0, 0);
    OwningItem(kind::Button, "BTN_1", 0, 0);
    OwningItem(kind::Animation, "ANI_PARKED", 0, 2000);
    OwningItem(kind::Animation, "ANI_2", 0, 0);
    OwningItem(kind::Animation, "ANI_1", 0, 0);  // a name twice: the last one is selected

    const struct {
        Names before;
        const char* current;
        int nSel;
    } cases[] = {
        {{"none"}, "ANI_2", 2},
        {{"none"}, "ANI_1", 3},
        {{"none"}, "ANI_PARKED", 0},
        {{"none"}, "BTN_1", 0},
        {{"none"}, "", 0},
        {{"none", "other"}, "ANI_2", 3},  // the row is counted over the caller's rows
        {{}, "ANI_1", 2},
    };
    for (const auto& c : cases) {
        CStringArray rows;
        for (const std::string& s : c.before)
            rows.Add(s.c_str());
        EXPECT_EQ(theApp.FillAnimationNameCombo(rows, c.current), c.nSel) << c.current;
        Names expected = c.before;
        expected.insert(expected.end(), {"ANI_1", "ANI_2", "ANI_1"});
        EXPECT_EQ(Texts(rows), expected) << c.current;
    }
}

}  // namespace
