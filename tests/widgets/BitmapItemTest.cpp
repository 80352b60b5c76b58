// The bitmap item at work: creation at a point, its picture commands and their lengths, paste
// copies and their names, clones and deletion, drawing, the mouse, the tree line and the menu.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MenuTargets.h"
#include "items/ByteImage.h"
#include "items/ItemMenu.h"
#include "platform/gdi/DC.h"
#include "tests/widgets/BitmapTestSupport.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemList.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

using namespace bmptest;

namespace {

using BitmapCommandTest = BitmapItemTest;
using BitmapCopyTest = BitmapItemTest;
using BitmapDrawTest = BitmapItemTest;
using BitmapEditTest = BitmapItemTest;

// What BuildCommand writes at a non-zero allSizeIndex into a growing array, with its result.
struct Written {
    Bytes bytes;
    int result = 0;
};
// Starts at offset 3 so that a command written from index 0 would land outside the slice and show
// as wrong bytes. nPresize is the room made beyond the offset: the inline calls pass 0 and rely on
// the array growing, while the flash calls pass the command's length. The end of the slice is
// wherever BuildCommand leaves allSizeIndex, so a command that writes nothing gives empty bytes.
Written AtIndex(CItemBase& item, int nPicForm, int nPresize) {
    constexpr int kStart = 3;
    CByteArray out;
    out.SetSize(kStart + nPresize);
    allSizeIndex = kStart;
    Written w;
    w.result = item.BuildCommand(nPicForm, &out);
    w.bytes.assign(out.vec().begin() + kStart, out.vec().begin() + allSizeIndex);
    // allSizeIndex is global: it is cleared only after the slice above has been taken, and
    // clearing it keeps the offset from leaking into the next command or test.
    allSizeIndex = 0;
    return w;
}

// Format and size matter as well as colour, since several tests compare a whole canvas with a
// fresh White image to prove that nothing was drawn.
QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(BitmapItemTest, ABitmapAtAPointTakesItsPictureSizeNameTagAndPoolEntry) {
    // The two counters are used differently: the name takes the count before it is raised (7,
    // leaving 8), the tag takes the sequence after it is raised (0x40 gives 0x41).
    theApp.m_iCtrlCount = 7;
    theApp.m_wItemSeq = 0x40;
    CItemBmp* pItem = NewBitmap(40, 30, SolidBmp("a.bmp", 100, 50));
    EXPECT_EQ(pItem->m_nItemType, 16);
    EXPECT_EQ(pItem->m_ptTopLeft, CPoint(40, 30));
    // The far corner is the point plus the picture's size: 40 + 100 = 140 and 30 + 50 = 80.
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(140, 80));
    EXPECT_EQ(pItem->m_rcDraw, CRect(40, 30, 140, 80));
    EXPECT_EQ(pItem->m_strName, "ID_BMP_7");
    EXPECT_EQ(pItem->m_SeqTag, 0x41);
    EXPECT_EQ(theApp.m_wItemSeq, 0x41);
    EXPECT_EQ(pItem->m_iAddr, 1);
    EXPECT_EQ(pItem->m_bShow, 1);
    EXPECT_EQ(pItem->m_bCtrl, 0);
    EXPECT_EQ(pItem->m_bDragging, 0);
    ASSERT_EQ(theApp.m_bmpObjArray.GetSize(), 1);
    EXPECT_EQ(pItem->m_iBmpIndex, 0);
    // An item that brings its own picture refers to its own pool entry here; a paste copy carries
    // the marker 0x2FFF instead.
    EXPECT_EQ(pItem->iRefBmpIndex, 0);
    CBmpObj* pObj = ObjectOf(*pItem);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, pItem);
    EXPECT_EQ(pObj->m_pOwnerItem, pItem);
    EXPECT_EQ(pObj->m_byAlphaMode, 0);

    // The running number was saved: after a restart the next bitmap takes the next one.
    theApp.m_iCtrlCount = 0;
    // The count in memory was zeroed first, so the 8 can only come from the stored configuration.
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 8);
    EXPECT_EQ(NewBitmap(0, 0, SolidBmp("b.bmp", 2, 2))->m_strName, "ID_BMP_8");

    // A picture that cannot be read: the item stands without size, its object empty.
    CItemBmp* pBroken = NewBitmap(5, 6, m_dir.file("missing.bmp"));
    // With no picture size to add, both corners fall on the same point.
    EXPECT_EQ(pBroken->m_ptBottomRight, CPoint(5, 6));
    EXPECT_EQ(pBroken->GetCommandLengthEx(0), 0);
    EXPECT_EQ(ObjectOf(*pBroken)->GetBmpWidth(), 0);
}

TEST_F(BitmapCommandTest, APictureThatFailedToLoadWritesNoInlineHead) {
    // A head with no pixels after it would make the display read the next command as pixels:
    // the next item's bytes follow the previous item's directly.
    using Make = std::function<std::unique_ptr<CItemBase>(const CString&)>;
    // Each entry builds its item directly instead of through NewBitmap, so the loop owns the item
    // and must set its page itself. The animation differs from the rest in taking its position as
    // a CPoint.
    const std::pair<const char*, Make> kinds[] = {
        {"bitmap", [](const CString& p) { return std::make_unique<CItemBmp>(5, 6, p); }},
        {"button", [](const CString& p) { return std::make_unique<CItemButton>(5, 6, p); }},
        {"animation",
         [](const CString& p) { return std::make_unique<CItemCartoon>(CPoint(5, 6), p); }},
        {"slider", [](const CString& p) { return std::make_unique<CItemSlider>(5, 6, p); }},
        {"bar", [](const CString& p) { return std::make_unique<CItemBar>(5, 6, p); }},
        {"curve", [](const CString& p) { return std::make_unique<CItemCtrlLine>(5, 6, p); }},
        {"list", [](const CString& p) { return std::make_unique<CItemList>(5, 6, p); }},
        {"table", [](const CString& p) { return std::make_unique<CItemTable>(5, 6, p); }},
        {"video", [](const CString& p) { return std::make_unique<CItemVideo>(5, 6, p); }},
    };
    for (const auto& [what, make] : kinds) {
        for (const char* file : {"missing.bmp", "missing.png", "missing.jpg"}) {
            SCOPED_TRACE(std::string(what) + " " + file);
            // These two pages use different inline heads, ten bytes on the first and eight on the
            // second, so both ways of writing a head are covered.
            for (CZarnDoc* pPage : {Page(65536, 480, 272), Page(8, 320, 234)}) {
                std::unique_ptr<CItemBase> pItem = make(CString(m_dir.file(file).c_str()));
                pItem->m_pDoc = pPage;
                // The failed load still leaves a usable object. The zero lengths below therefore
                // come from the picture having no pixels, not from an item without an object.
                ASSERT_NE(pictureitem::UsableObject(*pItem), nullptr);
                EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);

                CByteArray out;
                allSizeIndex = 0;
                // 0xAA stands for the end of the previous item's command and 0x1B for the start of
                // the next. If BuildCommand wrote even one byte, it would sit between the two and
                // break the comparison.
                image::PutGrow(&out, 0xAA);
                EXPECT_EQ(pItem->BuildCommand(0, &out), 0);
                image::PutGrow(&out, 0x1B);
                EXPECT_EQ(out.vec(), (Bytes{0xAA, 0x1B}));
                allSizeIndex = 0;
                // The pair is the reported length and the next position: nothing was written, so
                // position 7 comes back unchanged.
                EXPECT_EQ(pItem->BuildCommandVector(0, &out, 7), std::make_pair(0, 7));
                EXPECT_EQ(allSizeIndex, 0);
            }
        }
    }
}

TEST_F(BitmapCommandTest, InlineCommandHeadsOnBothPageFormsAndLengthsAgree) {
    struct Case {
        const char* what;
        int colours, w, h;
        Bytes head;
    };
    // Coordinates are stored low byte first: x = 10 is 0A 00 and y = 20 is 14 00. The 6 x 4 size
    // takes four bytes, 06 00 04 00, except on the 8-colour 320 x 234 page, where it takes the two
    // bytes 03 04. The third case shows that 8 colours alone do not select the short head; the
    // page size counts too.
    const Case cases[] = {
        {"480x272", 65536, 480, 272, {0x1B, 0x18, 0x0A, 0x00, 0x14, 0x00, 0x06, 0x00, 0x04, 0x00}},
        {"8 colours 320x234", 8, 320, 234, {0x1B, 0x18, 0x0A, 0x00, 0x14, 0x00, 0x03, 0x04}},
        {"8 colours 480x272",
         8,
         480,
         272,
         {0x1B, 0x18, 0x0A, 0x00, 0x14, 0x00, 0x06, 0x00, 0x04, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemBmp* pItem = NewBitmap(10, 20, SolidBmp("i.bmp", 6, 4), Page(c.colours, c.w, c.h));
        const Written w = AtIndex(*pItem, 0, 0);
        // BuildCommand reports the head's size only, although it has also written the picture
        // data. The full amount has to be read from how far allSizeIndex moved, or from
        // GetCommandLengthEx(0).
        EXPECT_EQ(w.result, static_cast<int>(c.head.size()));
        ASSERT_GE(w.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(w.bytes.begin(), w.bytes.begin() + c.head.size()), c.head);
        // Picture data follows the head, and the length counts it all.
        EXPECT_GT(w.bytes.size(), c.head.size());
        EXPECT_EQ(pItem->GetCommandLengthEx(0), static_cast<int>(w.bytes.size()));

        // The vector form writes the inline command at allSizeIndex and reports nothing.
        CByteArray out;
        allSizeIndex = 0;
        EXPECT_EQ(pItem->BuildCommandVector(0, &out, 11), std::make_pair(0, 11));
        // The array started empty here, so the vector form grows it just as the direct call does
        // and advances by the same number of bytes.
        EXPECT_EQ(allSizeIndex, static_cast<int>(w.bytes.size()));
        allSizeIndex = 0;
    }
}

TEST_F(BitmapCommandTest, FlashCommandFormsAndLengthsAgreeWithTheBytesWritten) {
    struct Case {
        const char* what;
        int colours, w, h, ctrl;
        Bytes bytes;
    };
    // The picture sits in flash block 3, page 7; its picture number is 0x1234.
    const Case cases[] = {
        {"480x272", 65536, 480, 272, 0, {0x1B, 0x81, 0x34, 0x12}},
        {"480x272 upper layer", 65536, 480, 272, 1, {}},
        {"8 colours 480x272", 8, 480, 272, 0, {0x1B, 0x81, 0x34, 0x12}},
        {"8 colours 320x234",
         8,
         320,
         234,
         0,
         {0x1B, 0x29, 0x03, 0x07, 0x0A, 0x00, 0x14, 0x00, 0x03, 0x04}},
        {"8 colours 320x234 upper layer",
         8,
         320,
         234,
         1,
         {0x1B, 0x29, 0x03, 0x07, 0x0A, 0x00, 0x14, 0x00, 0x03, 0x04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place is set before the bitmap is made, because the picture takes its block and page
        // from these counters at creation. They come back as the bytes 03 07 in the 320 x 234
        // command.
        theApp.m_iNextBlock = 3;
        theApp.m_iNextPage = 7;
        CItemBmp* pItem = NewBitmap(10, 20, SolidBmp("f.bmp", 6, 4), Page(c.colours, c.w, c.h));
        // Written low byte first, 0x1234 appears as 34 12. The 320 x 234 page addresses the
        // picture by block and page and does not use this number.
        pItem->m_iCmdIndex = 0x1234;
        // The upper-layer flag empties the command on the 65536-colour page, but leaves the
        // 8-colour 320 x 234 command as it was.
        pItem->m_bCtrl = c.ctrl;
        const int length = pItem->GetCommandLength();
        EXPECT_EQ(length, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), length);
        const Written w = AtIndex(*pItem, 1, length);
        EXPECT_EQ(w.bytes, c.bytes);
        EXPECT_EQ(w.result, length);

        CByteArray out;
        // The flash form writes into room that is already there, so the array is sized to the
        // start position 5 plus the command's length.
        out.SetSize(5 + length);
        // 77 is a marker: the flash form works from the position passed to it and must leave the
        // global index alone, unlike the inline form, which writes at allSizeIndex.
        allSizeIndex = 77;
        const auto result = pItem->BuildCommandVector(1, &out, 5);
        EXPECT_EQ(allSizeIndex, 77);
        allSizeIndex = 0;
        // The second value is where the next command goes. For a four-byte command the pair is (4,
        // 9); for an empty one it is (0, 5).
        EXPECT_EQ(result, std::make_pair(length, 5 + length));
        EXPECT_EQ(Bytes(out.vec().begin() + 5, out.vec().end()), c.bytes);
    }
}

TEST_F(BitmapCommandTest, WithoutAUsablePictureNothingIsWrittenAndEveryLengthIsZero) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemBmp* pOwner = NewBitmap(10, 20, SolidBmp("o.bmp", 6, 4), pPage);
    std::unique_ptr<CItemBmp> pCopy = pOwner->MakePasteCopy();
    CItemBmp* pBadIndex = NewBitmap(10, 20, SolidBmp("n.bmp", 6, 4), pPage);
    // The pool holds far fewer entries than this, so the lookup by index finds no object.
    pBadIndex->m_iBmpIndex = 40;
    // The owner goes: its object keeps its entry but has no item, and the copy has nothing left.
    m_items.erase(m_items.begin());
    // pOwner dangles from here on. The two remaining items fail for different reasons: the copy's
    // pool entry exists but has lost its owner, while the other item's index has no entry at all.
    for (CItemBmp* pItem : {pCopy.get(), pBadIndex}) {
        EXPECT_EQ(AtIndex(*pItem, 0, 0).bytes, Bytes{});
        EXPECT_EQ(AtIndex(*pItem, 1, 0).bytes, Bytes{});
        EXPECT_EQ(pItem->GetCommandLength(), 0);
        EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);
        EXPECT_EQ(pItem->GetCommandLengthEx(1), 0);
        QImage image = White(40, 40);
        CDC dc{&image};
        pItem->Draw(&dc, pPage);
        EXPECT_EQ(image, White(40, 40));
    }
}

TEST_F(BitmapCopyTest, PasteNamesAreBumpedWithTheRunningCount) {
    struct Case {
        int countBefore;
        const char* source;
        const char* name;
        int countAfter;
    };
    // The name is split at its last '_', and digits at the end of the head are removed. A count of
    // -1 is first seeded from those digits, or from 0 if there are none; then the count is raised
    // and put between head and tail. "ID_BMP15_12" gives head "ID_BMP", seed 15 and tail "_12",
    // hence "ID_BMP16_12". A count already running wins over the digits: with 4, "ID_7" becomes
    // "ID5_7".
    const Case cases[] = {
        {-1, "ID_BMP_12", "ID_BMP1_12", 1},      // after a Copy command
        {-1, "ID_BMP15_12", "ID_BMP16_12", 16},  // both digits seed the count and go
        {-1, "ID_BMP2_7", "ID_BMP3_7", 3},
        {1, "ID_BMP1_7", "ID_BMP2_7", 2},
        {-1, "NAME", "1NAME", 1},  // no '_': empty head, the whole name as tail
        {-1, "A_x", "A1_x", 1},    // a one-character head
        {-1, "9_x", "10_x", 10},
        {-1, "_x", "1_x", 1},
        {4, "ID_7", "ID5_7", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // MakePasteCopy changes this application-wide count, so each case has to set its own
        // starting value.
        theApp.m_iPasteNameSeq = c.countBefore;
        CItemBmp item;
        item.m_strName = c.source;
        EXPECT_EQ(item.MakePasteCopy()->m_strName, c.name);
        EXPECT_EQ(theApp.m_iPasteNameSeq, c.countAfter);
    }
}

TEST_F(BitmapCopyTest, APasteCopySharesThePictureAndStoresNoObject) {
    CItemBmp* pItem = NewBitmap(10, 20, SolidBmp("s.bmp", 6, 4), Page(65536, 480, 272));
    pItem->m_bTouch = 2;
    pItem->m_iAddr = 9;
    pItem->m_strPageName = "pop.pgs";
    theApp.m_iPasteNameSeq = -1;
    std::unique_ptr<CItemBmp> pCopy = pItem->MakePasteCopy();
    // This marker, not the shared pool index, is what tells a copy from the owner of the picture.
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pCopy->m_iBmpIndex, pItem->m_iBmpIndex);
    EXPECT_EQ(pCopy->m_strName, "ID_BMP1_0");
    EXPECT_EQ(pCopy->m_bTouch, 2);
    EXPECT_EQ(pCopy->m_iAddr, 9);
    EXPECT_EQ(pCopy->m_strPageName, "pop.pgs");
    EXPECT_EQ(pCopy->m_SeqTag, pItem->m_SeqTag);
    EXPECT_EQ(pCopy->m_rcDraw, CRect());  // the Paste command places and synchronises it
    // Making the copy leaves the picture with its source; only Clone moves the back pointers.
    EXPECT_EQ(ObjectOf(*pItem)->m_pOwnerItem, pItem);

    const Bytes bytes = shapetest::StoreRecord(*pCopy);
    // 52 bytes are the fixed fields, including the length byte of the page name. Then come 7 for
    // "pop.pgs", 1 for the length byte of the item name, and the name itself: "ID_BMP1_0" makes it
    // 52 + 7 + 1 + 9 = 69. An exact match means that not even a null object tag follows.
    const size_t head = 52 + 7 + 1 + static_cast<size_t>(pCopy->m_strName.GetLength());
    EXPECT_EQ(bytes.size(), head);

    // Placed and synchronised, it shows and converts its source's picture.
    pCopy->m_ptTopLeft.Offset(100, 0);
    pCopy->m_ptBottomRight.Offset(100, 0);
    // Draw works from m_rcDraw, which is still empty in a fresh copy, so moving the corners has no
    // visible effect until this call.
    pCopy->SyncDrawRect();
    EXPECT_EQ(pCopy->GetCommandLengthEx(0), pItem->GetCommandLengthEx(0));
    EXPECT_EQ(pCopy->GetCommandLength(), 4);
    QImage image = White(160, 40);
    CDC dc{&image};
    pCopy->Draw(&dc, pCopy->m_pDoc);
    // The copy draws at its own place, x = 10 + 100, and the source's place stays white because
    // only the copy was drawn.
    EXPECT_EQ(dc.GetPixel(110, 20), kBmpColour);
    EXPECT_EQ(dc.GetPixel(10, 20), RGB(255, 255, 255));
}

TEST_F(BitmapCopyTest, CloneMovesTheBackPointersAndDeletionClearsThem) {
    CItemBmp* pItem = NewBitmap(10, 20, SolidBmp("c.bmp", 6, 4));
    pItem->m_iAddrBytes = 77;
    pItem->m_bSelected = 1;
    CBmpObj* pObj = ObjectOf(*pItem);
    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    auto* pBmpClone = dynamic_cast<CItemBmp*>(pClone.get());
    ASSERT_NE(pBmpClone, nullptr);
    EXPECT_EQ(pBmpClone->m_iAddrBytes, 77);
    EXPECT_EQ(pBmpClone->m_rcDraw, pItem->m_rcDraw);
    EXPECT_EQ(pBmpClone->m_bSelected, 1);
    // Ownership passes to the newest clone although pItem is still alive, so the object has one
    // owner at a time.
    EXPECT_EQ(pObj->m_pItem, pClone.get());
    EXPECT_EQ(pObj->m_pOwnerItem, pClone.get());

    // A copy of a sharing item moves nothing.
    std::unique_ptr<CItemBmp> pShare = pBmpClone->MakePasteCopy();
    // Both the sharing item and its clone are destroyed below, which shows that deleting a sharer
    // does not clear the owner's pointers either.
    std::unique_ptr<CItemBase> pShareClone = pShare->Clone();
    EXPECT_EQ(pObj->m_pItem, pClone.get());
    pShareClone.reset();
    pShare.reset();
    EXPECT_EQ(pObj->m_pItem, pClone.get());

    // While the page frees a list, the pointers stay; otherwise the owner clears them.
    std::unique_ptr<CItemBase> pSecond = pClone->Clone();
    // Kept as a plain address to compare with after the item is freed; it must not be dereferenced
    // then.
    const CItemBase* const pSecondRaw = pSecond.get();
    EXPECT_EQ(pObj->m_pItem, pSecondRaw);
    theApp.m_bFreeingPool = 1;
    pSecond.reset();
    theApp.m_bFreeingPool = 0;
    EXPECT_EQ(pObj->m_pItem, pSecondRaw);
    // The object still names the freed pSecond here. Linking it to pClone gives it a living owner
    // again, and only then can deleting pClone show the pointers being cleared.
    pObj->LinkOwnerItem(pClone.get());
    pClone.reset();
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(pObj->m_pOwnerItem, nullptr);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 1);  // the entry stays
}

TEST_F(BitmapCopyTest, EnclosesRectIsStrictlyInsideWithEdgesIncluded) {
    // Only the corners are set and SyncDrawRect is not called, so the answer comes from the
    // corners and not from m_rcDraw.
    CItemBmp item;
    item.m_ptTopLeft = CPoint(10, 20);
    item.m_ptBottomRight = CPoint(110, 70);
    struct Case {
        // The order is left, right, top, bottom, which differs from CRect's left, top, right,
        // bottom.
        short left, right, top, bottom;
        bool inside;
    };
    const Case cases[] = {
        {10, 110, 20, 70, false},  // its own rectangle
        {11, 109, 21, 69, true},   // one pixel smaller on every side
        {10, 109, 20, 69, true},   // sharing two edges
        {9, 110, 20, 70, false},   // one pixel larger on one side
        {10, 111, 20, 70, false}, {10, 110, 19, 70, false},
        {10, 110, 20, 71, false}, {50, 60, 30, 40, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item.EnclosesRect(c.left, c.right, c.top, c.bottom), c.inside)
            << c.left << "," << c.right << "," << c.top << "," << c.bottom;
}

TEST_F(BitmapDrawTest, BmpIsStretchedToTheOwnersSizeAndPngBlended) {
    // A 4 x 3 picture at (5, 5) covers x 5 to 8 and y 5 to 7. The right and bottom edges are
    // exclusive, so (8, 7) is its last pixel and (9, 5) is background.
    CItemBmp* pItem = NewBitmap(5, 5, SolidBmp("d.bmp", 4, 3));
    QImage image = White(40, 40);
    CDC dc{&image};
    const int nMode = dc.GetStretchBltMode();
    pItem->Draw(&dc, nullptr);
    EXPECT_EQ(dc.GetPixel(5, 5), kBmpColour);
    EXPECT_EQ(dc.GetPixel(8, 7), kBmpColour);
    EXPECT_EQ(dc.GetPixel(9, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetStretchBltMode(), nMode);  // the canvas keeps its own mode

    // Resized through its panel: the picture fills the new size.
    pItem->m_ptBottomRight = CPoint(13, 11);
    // The new corners make an area of 8 x 6 pixels, ending at (12, 10). Without this call Draw
    // would still use the old rectangle.
    pItem->SyncDrawRect();
    pItem->Draw(&dc, nullptr);
    EXPECT_EQ(dc.GetPixel(12, 10), kBmpColour);
    EXPECT_EQ(dc.GetPixel(13, 11), RGB(255, 255, 255));

    CItemBmp* pPng = NewBitmap(20, 20, SolidPng("d.png", 3, 3, 0x00FF00));
    // Guards the pixel checks below: a picture not marked as PNG would not exercise the blended
    // drawing.
    ASSERT_TRUE(ObjectOf(*pPng)->m_bPng);
    pPng->Draw(&dc, nullptr);
    EXPECT_EQ(dc.GetPixel(21, 21), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(23, 23), RGB(255, 255, 255));
}

TEST_F(BitmapDrawTest, HiddenInPreviewAndReattachedWhenTheOwnerPointerWasLost) {
    CItemBmp* pItem = NewBitmap(5, 5, SolidBmp("h.bmp", 4, 3));
    std::unique_ptr<CItemBmp> pCopy = pItem->MakePasteCopy();
    pCopy->SyncDrawRect();
    // Only the drawing rectangle is shifted, so whatever the copy drew would appear beside the
    // owner and not under it.
    pCopy->m_rcDraw.OffsetRect(10, 0);
    pItem->m_bShow = 0;
    theApp.m_bPreview = 1;
    QImage image = White(40, 40);
    CDC dc{&image};
    pItem->Draw(&dc, nullptr);
    EXPECT_EQ(image, White(40, 40));
    // m_bShow stays 0 to the end of the test. That the owner is drawn again below shows that the
    // flag hides an item in preview only.
    theApp.m_bPreview = 0;

    CBmpObj* pObj = ObjectOf(*pItem);
    pObj->m_pOwnerItem = nullptr;
    // The copy has to be drawn before the owner: the owner's Draw restores the lost pointer, after
    // which the copy would have a usable picture again.
    pCopy->Draw(&dc, nullptr);  // a copy cannot take the picture back
    EXPECT_EQ(image, White(40, 40));
    EXPECT_EQ(pObj->m_pOwnerItem, nullptr);
    pItem->Draw(&dc, nullptr);
    EXPECT_EQ(pObj->m_pOwnerItem, pItem);
    EXPECT_EQ(pObj->m_pItem, pItem);
    EXPECT_EQ(dc.GetPixel(5, 5), kBmpColour);
}

TEST_F(BitmapEditTest, TheMouseSelectsWaitsOnceAndMovesWithoutResizing) {
    std::vector<int> waits;
    // The hook records the delay instead of really sleeping. It captures a local vector by
    // reference, so the previous hook must be put back before the test returns.
    pictureitem::ClickWait previous =
        pictureitem::SetClickWait([&waits](int ms) { waits.push_back(ms); });
    CItemBmp* pItem = NewBitmap(100, 100, SolidBmp("m.bmp", 40, 20));

    EXPECT_EQ(pItem->HitTest(110, 105), 0);  // inside, no handle
    // HitTest also sets m_iHandle: a hit inside returns 0 but leaves handle 1, which is what lets
    // a drag from the middle move the item. A miss leaves -1.
    EXPECT_EQ(pItem->m_iHandle, 1);
    EXPECT_EQ(pItem->HitTest(100, 100), 1);  // the top-left handle
    EXPECT_EQ(pItem->HitTest(140, 120), 5);
    EXPECT_EQ(pItem->HitTest(300, 300), -1);
    EXPECT_EQ(pItem->m_iHandle, -1);

    // Outside an unselected item: nothing to redraw.
    EXPECT_EQ(pItem->OnLButtonDown(300, 300), 0);
    pItem->OnLButtonUp(300, 300);
    // A click inside selects it and arms the delay.
    EXPECT_EQ(pItem->OnLButtonDown(110, 105), 1);
    EXPECT_EQ(pItem->m_bSelected, 1);
    EXPECT_EQ(pItem->m_iClickDelay, 500);
    EXPECT_EQ(pItem->OnMouseMove(nullptr, 110, 105, 120, 110), 1);
    EXPECT_EQ(pItem->OnMouseMove(nullptr, 120, 110, 130, 115), 1);
    // Two moves but a single wait: the delay armed by the click is used up by the first move.
    EXPECT_EQ(waits, std::vector<int>{500});
    // Both moves count, including the one that waited: each adds (10, 5), taking the corner from
    // (100, 100) to (120, 110).
    EXPECT_EQ(pItem->m_ptTopLeft, CPoint(120, 110));
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(160, 130));
    EXPECT_EQ(pItem->m_rcDraw, CRect(120, 110, 160, 130));

    // The bottom-right handle moves the item too: it is never resized.
    pItem->SetHandle(5);
    // Only the difference between the two points matters, here (10, 10), and it is added to both
    // corners, so the 40 x 20 size is kept.
    pItem->MoveHandleTo(160, 130, 170, 140);
    EXPECT_EQ(pItem->m_rcDraw, CRect(130, 120, 170, 140));
    // A move that would leave the screen (480 x 272) is refused.
    pItem->MoveHandleTo(0, 0, 400, 0);
    EXPECT_EQ(pItem->m_rcDraw, CRect(130, 120, 170, 140));
    pItem->SetHandle(0);
    // This shift would stay on the screen; it is ignored because handle 0 means that nothing is
    // held.
    pItem->MoveHandleTo(0, 0, 5, 5);
    EXPECT_EQ(pItem->m_rcDraw, CRect(130, 120, 170, 140));

    EXPECT_EQ(pItem->OnLButtonUp(0, 0), 0);
    EXPECT_EQ(pItem->m_bDragging, 0);
    // A click outside the selected item deselects it.
    EXPECT_EQ(pItem->OnLButtonDown(10, 10), 1);
    EXPECT_EQ(pItem->m_bSelected, 0);
    EXPECT_EQ(pItem->m_bDragging, 0);
    // Everything that can wait has run by now. Left installed, the recording hook would refer to a
    // vector that no longer exists.
    pictureitem::SetClickWait(std::move(previous));
}

TEST_F(BitmapEditTest, TreeLineCaptionAndPopupMenu) {
    theApp.m_iCtrlCount = 3;
    theApp.m_wItemSeq = 0x2A;
    theApp.m_iNextBlock = 2;
    theApp.m_iNextPage = 9;
    CItemBmp* pItem = NewBitmap(4, 5, SolidBmp("t.bmp", 10, 20));
    pItem->m_bSelected = 1;
    shapetest::RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    // The tag is printed in hexadecimal after being raised from 0x2A, and the far corner is (4 +
    // 10, 5 + 20).
    EXPECT_EQ(tree.lines[0].text,
              "位图：ID=ID_BMP_3，seq:=2b, 左上角(4,5)，右下角(14,25)，块：2，页：9");
    EXPECT_EQ(tree.lines[0].check, 1);
    // The caption is held in GBK, so it is converted before being compared with the UTF-8 literal.
    EXPECT_EQ(gbk::ToUtf8(std::string(static_cast<const char*>(pItem->GetCaption()))),
              "图片_ID_BMP_3");

    // Must exist before the right click, since it is what captures the popup's entries.
    shapetest::RecordingMenuHost menus;
    // Cleared first, so that the 16 below can only have been set by the right click.
    theApp.m_iMenuItemKind = 0;
    EXPECT_EQ(pItem->OnRButtonDown(0, 5, 5), 0);
    EXPECT_EQ(theApp.m_iMenuItemKind, 16);
    EXPECT_EQ(pCurItemBmp, pItem);
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<ItemMenuEntry>& m = menus.menus[0];
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].nId, 32825u);
    EXPECT_EQ(m[0].textUtf8, "替换");
    EXPECT_TRUE(m[0].bEnabled);
    EXPECT_EQ(m[1].nId, 32858u);
    EXPECT_EQ(m[1].textUtf8, "复制");
    // Enabled and grayed are separate flags: the copy entry is disabled and grayed, while the last
    // entry is disabled without being grayed.
    EXPECT_FALSE(m[1].bEnabled);
    EXPECT_TRUE(m[1].bGrayed);
    EXPECT_EQ(m[2].nId, 32873u);
    EXPECT_EQ(m[2].textUtf8, "导出-----");
    EXPECT_FALSE(m[2].bEnabled);
    EXPECT_FALSE(m[2].bGrayed);
}

}  // namespace
