// Pages with real picture objects and text items: background pictures in page files, the pool
// owner links, the picture objects' page host and the text item edits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/PagePictures.h"
#include "document/TextItemEdits.h"
#include "items/ItemChar.h"
#include "items/ItemFont.h"
#include "items/ItemPageHost.h"
#include "pictures/BmpObj.h"
#include "pictures/PictureHost.h"
#include "platform/gdi/DC.h"
#include "tests/document/PagesTestSupport.h"
#include "tests/support/AppReset.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemVideo.h"

namespace {

using PagePicturesTest = PagesTest;

std::unique_ptr<CBmpObj> Background(const std::string& path) {
    BYTE bAccepted = 0;
    auto pBg = std::make_unique<CBmpObj>(CString(path.c_str()), &bAccepted);
    EXPECT_EQ(bAccepted, 1);
    return pBg;
}

TEST_F(PagePicturesTest, BackgroundPicturePageSavesAndReloadsByteIdentically) {
    const std::string bmp = MakeBmp("sky.bmp", 8, 6);
    CZarnDoc* pPage = NewPage("bg", 2);
    pPage->m_arrBgBmp.Add(Background(bmp));
    pPage->m_strBgBmpName = "sky";
    const std::vector<BYTE> first = ReadBytes(SavePage(*pPage));
    ASSERT_FALSE(first.empty());

    CZarnDoc* pCopy = NewPage("copy");
    ASSERT_TRUE(pCopy->OnOpenDocument(m_dir.file("bg.pgs").c_str()));
    EXPECT_EQ(pCopy->m_iPageType, 2);
    ASSERT_EQ(pCopy->m_arrBgBmp.GetSize(), 1);
    auto* pBg = dynamic_cast<CBmpObj*>(pCopy->m_arrBgBmp[0]);
    ASSERT_NE(pBg, nullptr);
    EXPECT_EQ(pBg->GetBmpWidth(), 8);
    EXPECT_EQ(pBg->GetBmpHeight(), 6);
    EXPECT_EQ(pCopy->m_strBgBmpName, "sky");
    EXPECT_TRUE(m_prompt.m_asked.empty());

    ASSERT_TRUE(pCopy->OnSaveDocument(m_dir.file("again.pgs").c_str()));
    EXPECT_EQ(ReadBytes(m_dir.file("again.pgs")), first);
}

// The picture an item draws, as the colour of its top-left pixel on a white canvas.
COLORREF DrawnCorner(CItemBase& item) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc{&image};
    item.Draw(&dc, item.m_pDoc);
    return dc.GetPixel(item.m_rcDraw.left, item.m_rcDraw.top);
}

template <class Item>
Item* AddItem(CZarnDoc* pPage, std::unique_ptr<Item> pItem) {
    pItem->m_pDoc = pPage;
    pItem->SyncDrawRect();
    Item* pRaw = pItem.get();
    pPage->GetCurrentList().Add(std::move(pItem));
    return pRaw;
}

TEST_F(PagePicturesTest, BackgroundPictureAndBitmapsPageSavesAndReloadsByteIdentically) {
    const std::string sky = MakeBmp("sky.bmp", 8, 6);
    const std::string tile = MakeBmp("tile.bmp", 3, 2);
    QImage png(2, 2, QImage::Format_ARGB32);
    png.fill(0x8000FF00u);
    const std::string dot = m_dir.file("dot.png");
    ASSERT_TRUE(png.save(QString::fromStdString(dot), "PNG"));

    CZarnDoc* pPage = NewPage("bg", 2);
    pPage->m_arrBgBmp.Add(Background(sky));
    pPage->m_strBgBmpName = "sky";
    CItemBmp* pTile = AddItem(pPage, std::make_unique<CItemBmp>(1, 1, CString(tile.c_str())));
    AddItem(pPage, std::make_unique<CItemBmp>(5, 1, CString(dot.c_str())));
    theApp.m_iPasteNameSeq = -1;
    std::unique_ptr<CItemBmp> pCopy = pTile->MakePasteCopy();
    pCopy->m_ptTopLeft = CPoint(1, 4);
    pCopy->m_ptBottomRight = CPoint(4, 6);
    AddItem(pPage, std::move(pCopy));
    const COLORREF tileCorner = DrawnCorner(*pTile);
    const std::vector<BYTE> first = ReadBytes(SavePage(*pPage));
    ASSERT_FALSE(first.empty());

    // As after a restart: the page and its pictures are gone.
    DropPage(pPage);
    FreePicturePool();

    CZarnDoc* pCopyPage = NewPage("copy");
    ASSERT_TRUE(pCopyPage->OnOpenDocument(m_dir.file("bg.pgs").c_str()));
    EXPECT_TRUE(m_prompt.m_asked.empty());
    EXPECT_EQ(pCopyPage->m_iPageType, 2);
    ASSERT_EQ(pCopyPage->m_arrBgBmp.GetSize(), 1);
    CItemArray& items = pCopyPage->GetCurrentList();
    ASSERT_EQ(items.GetSize(), 3);
    auto* pLoadedTile = dynamic_cast<CItemBmp*>(items[0]);
    auto* pLoadedDot = dynamic_cast<CItemBmp*>(items[1]);
    auto* pLoadedCopy = dynamic_cast<CItemBmp*>(items[2]);
    ASSERT_TRUE(pLoadedTile && pLoadedDot && pLoadedCopy);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 2);  // the copy brought no picture
    auto* pDotObj = dynamic_cast<CBmpObj*>(theApp.m_bmpObjArray[pLoadedDot->m_iBmpIndex]);
    ASSERT_NE(pDotObj, nullptr);
    EXPECT_TRUE(pDotObj->m_bPng);
    EXPECT_EQ(pLoadedCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pLoadedCopy->m_iBmpIndex, pLoadedTile->m_iBmpIndex);
    EXPECT_EQ(pLoadedCopy->m_pDoc, pCopyPage);
    EXPECT_EQ(DrawnCorner(*pLoadedCopy), tileCorner);

    ASSERT_TRUE(pCopyPage->OnSaveDocument(m_dir.file("again.pgs").c_str()));
    EXPECT_EQ(ReadBytes(m_dir.file("again.pgs")), first);

    // Opened behind pictures of other pages: the owners take new pool indices and the read
    // points the copy, which holds its source's stored index, at the source's new one, leaving
    // the page unmodified; opening the project's pages keeps it there.
    DropPage(pCopyPage);
    CZarnDoc* pMoved = NewPage("moved");
    ASSERT_TRUE(pMoved->OnOpenDocument(m_dir.file("bg.pgs").c_str()));
    auto* pMovedTile = dynamic_cast<CItemBmp*>(pMoved->GetCurrentList()[0]);
    auto* pMovedCopy = dynamic_cast<CItemBmp*>(pMoved->GetCurrentList()[2]);
    ASSERT_TRUE(pMovedTile && pMovedCopy);
    EXPECT_EQ(pMovedTile->m_iBmpIndex, 2);
    EXPECT_EQ(pMovedTile->iRefBmpIndex, 0);
    EXPECT_EQ(pMovedCopy->m_iBmpIndex, 2);
    EXPECT_FALSE(pMoved->IsModified());
    EXPECT_EQ(DrawnCorner(*pMovedCopy), tileCorner);
    EXPECT_EQ(theApp.m_bPoolIndexMoved, 1);
    EXPECT_TRUE(theApp.OpenProjectPages());
    EXPECT_EQ(pMovedCopy->m_iBmpIndex, 2);
    EXPECT_EQ(DrawnCorner(*pMovedCopy), tileCorner);
}

// A page's read points its copies at their owners on the page, and at those on the folder's
// other pages when these are read: a copy whose owner was not read yet shows nothing (least of
// all the picture that took the pool index its owner was stored with), and the project's
// opening leaves every copy with its own owner.
TEST_F(PagePicturesTest, CopiesFindTheirOwnersOnTheirPageAndOnAnotherPageWhenThatIsRead) {
    IPagePictures* pPictures = GetPagePictures();
    ASSERT_NE(pPictures, nullptr);
    CZarnDoc* pA = NewPage("a");
    CZarnDoc* pB = NewPage("b");
    CItemBmp* pX =
        AddItem(pA, std::make_unique<CItemBmp>(1, 1, CString(MakeBmp("x.bmp", 3, 2).c_str())));
    CItemBmp* pY =
        AddItem(pB, std::make_unique<CItemBmp>(1, 1, CString(MakeBmp("y.bmp", 4, 2).c_str())));
    ASSERT_EQ(pX->m_iBmpIndex, 0);
    ASSERT_EQ(pY->m_iBmpIndex, 1);
    AddItem(pB, pX->MakePasteCopy());  // stored naming 0
    AddItem(pB, pY->MakePasteCopy());  // stored naming 1
    SavePage(*pA);
    SavePage(*pB);

    // As after a restart, b read first: y takes pool index 0, which x was stored with.
    DropPage(pA);
    DropPage(pB);
    FreePicturePool();
    theApp.m_bPoolIndexMoved = 0;
    const auto owner = [&](const CItemBase* pItem) {
        return pPictures->GetOwnerItem(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    };
    CZarnDoc* pReadB = NewPage("b");
    ASSERT_TRUE(pReadB->OnOpenDocument(m_dir.file("b.pgs").c_str()));
    CItemArray& b = pReadB->GetCurrentList();
    ASSERT_EQ(b.GetSize(), 3);
    ASSERT_EQ(b[0]->m_iBmpIndex, 0);
    EXPECT_EQ(b[1]->m_iBmpIndex, -1);  // x is not read yet
    EXPECT_EQ(b[1]->m_iSharedKey, 0);  // the index x was stored with
    EXPECT_EQ(b[2]->m_iBmpIndex, 0);   // y's new index
    EXPECT_FALSE(pReadB->IsModified());
    CZarnDoc* pReadA = NewPage("a");
    ASSERT_TRUE(pReadA->OnOpenDocument(m_dir.file("a.pgs").c_str()));
    CItemBase* pReadX = pReadA->GetCurrentList()[0];
    ASSERT_EQ(pReadX->m_iBmpIndex, 1);
    EXPECT_EQ(owner(b[1]), pReadX);
    EXPECT_FALSE(pReadB->IsModified());

    ASSERT_EQ(theApp.m_bPoolIndexMoved, 1);
    EXPECT_TRUE(theApp.OpenProjectPages());
    EXPECT_EQ(owner(b[1]), pReadX);
    EXPECT_EQ(owner(b[2]), b[0]);
}

namespace {

// An item of the class made at a point with a picture, and its paste copy.
struct SharingKind {
    const char* name;
    std::function<std::unique_ptr<CItemBase>(int x, const std::string& path)> make;
    std::function<std::unique_ptr<CItemBase>(CItemBase& source)> copy;
};

template <class Item>
std::unique_ptr<CItemBase> MadeAt(int x, const std::string& path) {
    return std::make_unique<Item>(x, 1, CString(path.c_str()));
}

template <class Item>
std::unique_ptr<CItemBase> PasteCopyOf(CItemBase& source) {
    return static_cast<Item&>(source).MakePasteCopy();
}

}  // namespace

// For every kind whose paste copies share their source's picture: a copy on q of a source on a,
// and q's own item, saved in a run where an item placed first on a and deleted moved the pool
// indices. Read again, a first, q's own item takes the pool index the copy was stored with: the
// copy shows its source's picture all the same, and after a is read again, its new one.
TEST_F(PagePicturesTest, ACopyOfAnotherPagesItemOfEveryKindShowsItsSourceAfterTheReads) {
    IPagePictures* pPictures = GetPagePictures();
    ASSERT_NE(pPictures, nullptr);
    const std::string jpeg = MakeJpeg("clip.JPG", 6, 4);
    const std::string bmp = MakeBmp("p.bmp", 4, 3);
    const SharingKind kinds[] = {
        {"bitmap", MadeAt<CItemBmp>, PasteCopyOf<CItemBmp>},
        {"button", MadeAt<CItemButton>, PasteCopyOf<CItemButton>},
        {"animation",
         [](int x, const std::string& path) -> std::unique_ptr<CItemBase> {
             return std::make_unique<CItemCartoon>(CPoint(x, 1), CString(path.c_str()));
         },
         PasteCopyOf<CItemCartoon>},
        {"dial", MadeAt<CItemDial>, PasteCopyOf<CItemDial>},
        {"video", MadeAt<CItemVideo>, PasteCopyOf<CItemVideo>},
    };
    const auto owner = [&](const CItemBase* pItem) -> const CItemBase* {
        const int i = pItem->m_iBmpIndex;
        if (i < 0 || i >= theApp.m_bmpObjArray.GetSize())
            return nullptr;
        return pPictures->GetOwnerItem(theApp.m_bmpObjArray[i]);
    };
    for (const SharingKind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = std::string(k.name) == "video" ? jpeg : bmp;
        CZarnDoc* pA = NewPage("a");
        CZarnDoc* pQ = NewPage("q");
        AddItem(pA, k.make(1, path));
        pA->GetCurrentList().RemoveAt(0);  // deleted: its pool entry stays
        CItemBase* pSource = AddItem(pA, k.make(1, path));
        AddItem(pQ, k.copy(*pSource));
        AddItem(pQ, k.make(20, path));
        SavePage(*pA);
        SavePage(*pQ);
        DropPage(pA);
        DropPage(pQ);
        FreePicturePool();

        CZarnDoc* pReadA = NewPage("a");
        ASSERT_TRUE(pReadA->OnOpenDocument(m_dir.file("a.pgs").c_str()));
        CZarnDoc* pReadQ = NewPage("q");
        ASSERT_TRUE(pReadQ->OnOpenDocument(m_dir.file("q.pgs").c_str()));
        const CItemBase* pReadSource = pReadA->GetCurrentList()[0];
        const CItemBase* pCopy = pReadQ->GetCurrentList()[0];
        const CItemBase* pOwn = pReadQ->GetCurrentList()[1];
        ASSERT_GE(pCopy->iRefBmpIndex, 0x2FFF);
        ASSERT_EQ(pCopy->m_iSharedKey, pOwn->m_iBmpIndex);  // the index q's own item has now
        EXPECT_EQ(owner(pCopy), pReadSource);

        // a read again: the copy shows the new picture.
        DropPage(pReadA);
        pReadA = NewPage("a");
        ASSERT_TRUE(pReadA->OnOpenDocument(m_dir.file("a.pgs").c_str()));
        EXPECT_EQ(owner(pCopy), pReadA->GetCurrentList()[0]);
        DropPage(pReadA);
        DropPage(pReadQ);
        FreePicturePool();
    }
}

// A copy pasted onto a page of the source's folder names the source by its key; onto a page of
// another folder, by the key the source takes there (which it takes too when its page is
// imported there), so that no source of that folder is taken for it.
TEST_F(PagePicturesTest, ACopyForAPageOfAnotherFolderNamesItsSourceByTheKeyItHasThere) {
    CZarnDoc* pHome = NewPage("home");
    CZarnDoc* pNeighbour = NewPage("neighbour");
    CZarnDoc* pAway = NewPage("away");
    pHome->m_strPictureFolder = "/x";
    pNeighbour->m_strPictureFolder = "/x";
    pAway->m_strPictureFolder = "/y";
    CItemBmp* pSource =
        AddItem(pHome, std::make_unique<CItemBmp>(1, 1, CString(MakeBmp("s.bmp", 3, 2).c_str())));
    for (CZarnDoc* pPage : {pNeighbour, pAway}) {
        std::unique_ptr<CItemBmp> pCopy = pSource->MakePasteCopy();
        theApp.NameSharedSource(*pCopy, *pSource, pPage);
        const int nKey = pPage == pAway ? theApp.m_sharedKeys.KeyInOtherFolder(
                                              "/x", kind::Bitmap, pSource->iRefBmpIndex)
                                        : pSource->iRefBmpIndex;
        EXPECT_EQ(pCopy->m_iSharedKey, nKey);
        EXPECT_EQ(pCopy->m_iBmpIndex, pSource->m_iBmpIndex);  // it shows the picture meanwhile
    }
    EXPECT_NE(theApp.m_sharedKeys.KeyInOtherFolder("/x", kind::Bitmap, pSource->iRefBmpIndex),
              pSource->iRefBmpIndex);
}

TEST_F(PagePicturesTest, PoolOwnerLinksSetBothPointers) {
    IPagePictures* pPictures = GetPagePictures();
    ASSERT_NE(pPictures, nullptr);
    auto pObj = std::make_unique<CBmpObj>();
    CItemBase item;
    pPictures->SetOwnerItem(pObj.get(), &item);
    EXPECT_EQ(pObj->m_pItem, &item);
    EXPECT_EQ(pObj->m_pOwnerItem, &item);
    EXPECT_EQ(pPictures->GetOwnerItem(pObj.get()), &item);
    pPictures->SetOwnerItem(pObj.get(), nullptr);
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(pObj->m_pOwnerItem, nullptr);
    EXPECT_EQ(pPictures->GetOwnerItem(pObj.get()), nullptr);
}

TEST_F(PagePicturesTest, PictureHostAnswersFromThePage) {
    CZarnDoc* pPage = NewPage("p");
    pPage->m_nPageNo = 7;
    pPage->m_nPageIndex = 3;
    IPictureHost& host = GetPictureHost();
    EXPECT_EQ(host.GetPageColorNum(pPage), 65536);
    EXPECT_EQ(host.GetPageNo(pPage), 7);
    // No frame, no view: nothing to size the full-screen picture by.
    EXPECT_EQ(host.GetPageViewSize(pPage), CSize());
    CChildFrame frame(m_frame);
    pPage->SetFrame(&frame);
    EXPECT_EQ(host.GetPageViewSize(pPage), CSize(8, 6));
    pPage->SetFrame(nullptr);
    EXPECT_EQ(host.GetActivePageIndex(), -1);

    // A covering bitmap: pool picture in background mode 1, enclosing strictly.
    auto pItem = std::make_unique<CItemBmp>();
    pItem->m_ptTopLeft = CPoint(0, 0);
    pItem->m_ptBottomRight = CPoint(7, 5);
    auto* pObj = new CBmpObj();
    pObj->m_iBgMode = 1;
    theApp.m_bmpObjArray.Add(pObj);
    pItem->m_iBmpIndex = 0;
    CItemBase* pRaw = pItem.get();
    pPage->GetCurrentList().Add(std::move(pItem));
    EXPECT_EQ(host.FindBitmapItemUnder(pPage, 1, 3, 1, 3), pRaw);
    EXPECT_EQ(host.FindBitmapItemUnder(pPage, 0, 7, 0, 5), nullptr);  // its own rectangle
    EXPECT_EQ(host.FindBitmapItemUnder(pPage, 1, 9, 1, 3), nullptr);  // sticks out
    pObj->m_iBgMode = 0;
    EXPECT_EQ(host.FindBitmapItemUnder(pPage, 1, 3, 1, 3), nullptr);
}

TEST_F(PagePicturesTest, TextItemEditsColourSelectedCells) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        bool itemTakesColour;
    };
    const std::vector<Case> cases = {
        {"two of five", {0, 1, 0, 1, 0}, false},
        {"all", {1, 1, 1, 1, 1}, true},
        {"none", {0, 0, 0, 0, 0}, true},
    };
    ITextItemEdits* pEdits = GetTextItemEdits();
    ASSERT_NE(pEdits, nullptr);
    for (const Case& c : cases) {
        CItemFont font;
        font.m_clrColor = 0x111111;
        for (int sel : c.selected) {
            auto pChar = std::make_unique<CItemChar>();
            pChar->m_clrColor = 0x111111;
            pChar->m_bSelected = sel;
            font.m_arrChars.push_back(std::move(pChar));
        }
        pEdits->SetSelectedCellsColor(&font, 0x00FF00, 3, 4);
        const bool none = c.selected == std::vector<int>(5, 0);
        for (size_t i = 0; i < c.selected.size(); ++i) {
            const bool changed = none || c.selected[i];
            EXPECT_EQ(font.m_arrChars[i]->m_clrColor, changed ? 0x00FF00u : 0x111111u) << c.what;
            EXPECT_EQ(font.m_arrChars[i]->m_cColorCol, changed ? 3 : 0) << c.what;
        }
        EXPECT_EQ(font.m_clrColor, c.itemTakesColour ? 0x00FF00u : 0x111111u) << c.what;
    }
}

TEST_F(PagePicturesTest, ItemPageHostIsThePage) {
    CZarnDoc* pPage = NewPage("p");
    IItemPageHost* pHost = ItemPageHostOf(pPage);
    ASSERT_NE(pHost, nullptr);
    EXPECT_EQ(pHost->GetPageSize(), CSize(8, 6));
    CRect rc;
    EXPECT_FALSE(pHost->GetFirstViewRect(&rc));
    EXPECT_FALSE(pPage->IsModified());
    pHost->SetModifiedFlag();
    EXPECT_TRUE(pPage->IsModified());
    EXPECT_EQ(ItemPageHostOf(nullptr), nullptr);
}

}  // namespace
