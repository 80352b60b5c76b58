// The pictures of buttons and animations and of their paste copies across undo, deletion, a
// save and a reopen behind other pictures: the copies show their source's picture until it is
// deleted, again after the deletion is undone, and again once their page is read.

#include <gtest/gtest.h>

#include "app/ZarnApp.h"
#include "tests/support/AppReset.h"
#include "tests/widgets/PictureWidgetTestSupport.h"

using namespace widgettest;

namespace {

using PictureLifecycleTest = PictureWidgetTest;

QRgb CornerColour(CItemBase& item) {
    return Drawn(item).pixel(item.m_rcDraw.left + 1, item.m_rcDraw.top + 1);
}

template <typename T>
T* At(CZarnDoc* pPage, int i) {
    return dynamic_cast<T*>(pPage->GetCurrentList()[i]);
}

TEST_F(PictureLifecycleTest, CopiesFollowTheirSourceThroughUndoDeletionAndReopen) {
    constexpr QRgb kRed = qRgb(255, 0, 0);
    constexpr QRgb kGreen = qRgb(0, 255, 0);
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    CZarnDoc* pPage = NewPage("life");
    CItemButton* pButton = Place(
        pPage,
        std::make_unique<CItemButton>(5, 5, CString(ColourBmp("r.bmp", 10, 10, 0xFF0000).c_str())));
    CItemCartoon* pCartoon =
        Place(pPage, std::make_unique<CItemCartoon>(
                         CPoint(30, 5), CString(ColourBmp("g.bmp", 10, 10, 0x00FF00).c_str())));
    theApp.m_iPasteNameSeq = -1;
    auto placeCopy = [&](auto pCopy, int x, int y) {
        pCopy->m_ptBottomRight.Offset(x - pCopy->m_ptTopLeft.x, y - pCopy->m_ptTopLeft.y);
        pCopy->m_ptTopLeft = CPoint(x, y);
        pCopy->SyncDrawRect();
        return Place(pPage, std::move(pCopy));
    };
    placeCopy(pButton->MakePasteCopy(), 5, 50);
    placeCopy(pCartoon->MakePasteCopy(), 30, 50);
    ASSERT_EQ(pPage->GetCurrentList().GetSize(), 4);
    EXPECT_EQ(CornerColour(*At<CItemButton>(pPage, 2)), kRed);
    EXPECT_EQ(CornerColour(*At<CItemCartoon>(pPage, 3)), kGreen);

    // Both owners deleted under an undo step: the copies show nothing.
    pPage->PushUndoState(pPage->m_iCurrIndex);
    pPage->GetCurrentList().RemoveAt(1);
    pPage->GetCurrentList().RemoveAt(0);
    EXPECT_EQ(CornerColour(*At<CItemButton>(pPage, 0)), kWhite);
    EXPECT_EQ(CornerColour(*At<CItemCartoon>(pPage, 1)), kWhite);
    // Undone: the owners are back and so are the copies' pictures.
    pPage->OnEditUndo();
    ASSERT_EQ(pPage->GetCurrentList().GetSize(), 4);
    EXPECT_EQ(CornerColour(*At<CItemButton>(pPage, 2)), kRed);
    EXPECT_EQ(CornerColour(*At<CItemCartoon>(pPage, 3)), kGreen);

    SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    // Other pictures are in the pool first: the owners take new pool indices.
    NewBitmap(0, 0, ColourBmp("other.bmp", 2, 2, 0));
    NewBitmap(0, 0, m_dir.file("other.bmp"));
    CZarnDoc* pReopened = NewPage("reopened");
    ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file("life.pgs").c_str()));
    ASSERT_EQ(pReopened->GetCurrentList().GetSize(), 4);
    CItemButton* pButtonCopy = At<CItemButton>(pReopened, 2);
    CItemCartoon* pCartoonCopy = At<CItemCartoon>(pReopened, 3);
    ASSERT_TRUE(pButtonCopy && pCartoonCopy);
    // The read points the copies at their owners on the page; opening the project keeps them.
    for (bool bProjectOpened : {false, true}) {
        SCOPED_TRACE(bProjectOpened ? "project opened" : "read");
        if (bProjectOpened)
            EXPECT_TRUE(theApp.OpenProjectPages());
        EXPECT_EQ(pButtonCopy->m_iBmpIndex, At<CItemButton>(pReopened, 0)->m_iBmpIndex);
        EXPECT_EQ(pCartoonCopy->m_iBmpIndex, At<CItemCartoon>(pReopened, 1)->m_iBmpIndex);
        EXPECT_EQ(CornerColour(*pButtonCopy), kRed);
        EXPECT_EQ(CornerColour(*pCartoonCopy), kGreen);
    }
}

}  // namespace
