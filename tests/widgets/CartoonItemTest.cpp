// The animation item: creation, its record in both layouts, the tag repair on load, its commands
// and their lengths, drawing, the mouse, the tree line and the menu, and paste copies.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/CartoonObj.h"
#include "tests/widgets/PictureWidgetTestSupport.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

using CartoonItemTest = PictureWidgetTest;

// A frame that shares another's picture, with every stored field set.
CItemCartoon SharingCartoon() {
    // Nearly every field gets a value of its own, so a field that is skipped or stored out of
    // order changes the bytes. SharingRecord spells out the same values by hand and must be
    // changed together with this function.
    CItemCartoon c;
    c.m_ptTopLeft = CPoint(10, 20);
    c.m_ptBottomRight = CPoint(50, 50);
    c.m_SeqTag = 0x2005;
    c.m_iPageBgIndex = 3;
    c.m_bTouch = 1;
    c.m_strPageName = "P.pgs";
    c.m_bShow = 0;
    c.m_strName = "ID_CARTOON_3";
    c.iShowStyle = 1;
    c.iFirstPic = 2;
    c.m_iCurFrame = 3;
    c.ctDelays = 40;
    c.bRunStart = 0;
    c.m_iSpare1 = 11;
    c.m_iSpare2 = 12;
    c.m_iSpare3 = 13;
    c.strPicNote = "n";
    c.m_clrSpare = 0x01020304;
    c.m_cSpareA = 0xA;
    c.m_cSpareB = 0xB;
    c.m_clrPreviewBack = 0x00112233;
    c.m_cSpareC = 0xC;
    c.m_cSpareD = 0xD;
    c.m_strToPage = "TO_NO_PAGE";
    c.m_strClickFunc = "run_gif_click(void)";
    c.m_cPageIndex = 2;
    c.m_strRefCartoon = "NONE";
    c.m_strSwitchFunc = "run_switch(void)";
    c.m_cKeyTrigger = 5;
    c.m_iBmpIndex = 4;
    // Marks the frame as using a picture that another item owns. In the record it appears as
    // 0x2FFF, and no picture object follows the fields.
    c.iRefBmpIndex = pictureitem::kSharedRef;
    c.m_iSharedKey = 4;  // its source is stored under the index of its picture
    // The address and the byte offset end up in one 32-bit value: 5 in the top byte and 300 =
    // 0x12C below it give 0x0500012C.
    c.m_iAddr = 5;
    c.m_iAddrBytes = 300;
    c.m_iSeqByte = 2;
    c.iSwitchStyle = 6;
    c.m_wRecordVersion = 0;
    return c;
}

// The expected bytes, written field by field without the item's own store code, so that a change
// in layout shows up. The tag is a parameter because the same record is also needed with a tag
// above 0x2FFF.
Rec SharingRecord(int nTag) {
    Rec r;
    // The touch flag shares a 32-bit value with the background index: flag 1 in the upper half and
    // index 3 in the lower half make 0x00010003.
    r.Pt(10, 20).Pt(50, 50).U16(nTag).I32(0x00010003).Str("P.pgs").I32(0).Str("ID_CARTOON_3");
    r.I32(1).I32(2).I32(3).I32(40).I32(0).I32(11).I32(12).I32(13).Str("n").I32(0x01020304);
    r.U8(0xA).U8(0xB).I32(0x00112233).U8(0xC).U8(0xD).Str("TO_NO_PAGE");
    r.Str("run_gif_click(void)").U8(2).Str("NONE").Str("run_switch(void)").U8(5).I32(4);
    // The shared marker comes first, then address 5 and offset 300 packed together, the sequence
    // byte 2, the switch style 6 and a version of 0, with which the record ends.
    r.U16(0x2FFF).I32(0x0500012C).I32(2).I32(6).U16(0);
    return r;
}

TEST_F(CartoonItemTest, ANewAnimationTakesItsPictureSizeAndDefaults) {
    // Both counters are set before the item is made because the constructor draws on them. The
    // name takes the control count as it stands, 9, while the tag takes the sequence number after
    // it has gone up from 0x20 to 0x21.
    theApp.m_iCtrlCount = 9;
    theApp.m_wItemSeq = 0x20;
    auto pItem = std::make_unique<CItemCartoon>(CPoint(10, 20),
                                                CString(SolidBmp("run.bmp", 40, 30).c_str()));
    EXPECT_EQ(pItem->m_nItemType, 106);
    // The bottom-right corner comes from the bitmap: 10 + 40 across and 20 + 30 down, so (50, 50).
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 20, 50, 50));
    EXPECT_EQ(pItem->m_strClickFunc, "run_gif_click(void)");
    EXPECT_EQ(pItem->m_strSwitchFunc, "run_switch(void)");
    EXPECT_EQ(pItem->ctDelays, 50);
    EXPECT_EQ(pItem->bRunStart, 1);
    EXPECT_EQ(pItem->m_strRefCartoon, "NONE");
    EXPECT_EQ(pItem->m_strName, "ID_CARTOON_9");
    EXPECT_EQ(pItem->m_SeqTag, 0x21);
    EXPECT_EQ(pItem->m_iSeqByte, 1);
    EXPECT_EQ(pItem->m_iAddr, 1);
    EXPECT_EQ(pItem->m_bShow, 1);
    EXPECT_EQ(pItem->m_iBmpIndex, 0);
    CBaseObj* pObj = pictureitem::PoolObject(0);
    ASSERT_NE(pObj, nullptr);
    // The pool entry points back to the item that brought the picture in. Sharing frames rely on
    // this link, as the paste test shows.
    EXPECT_EQ(pObj->m_pItem, pItem.get());
    EXPECT_EQ(pObj->m_byAlphaMode, 0);
    // Clearing the count before reading the configuration proves that the new value, 10, was saved
    // and not merely left in memory.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 10);
}

TEST_F(CartoonItemTest, ASharingFrameStoresItsFieldsOnlyAndKeepsItsTagAndPosition) {
    CItemCartoon item = SharingCartoon();
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, SharingRecord(0x2005).bytes());

    CZarnDoc* pPage = NewPage("load");
    // The counter starts below the number in the tag. Loading 0x2005 has to lift it to 5, so that
    // tags given out later do not repeat a number already in use.
    theApp.m_wItemSeq = 2;
    std::unique_ptr<CItemCartoon> back;
    {
        // The scope names the page that records are loaded for, and the item read inside it gets
        // that page as its m_pDoc. It closes before the checks, so later loads in this test run
        // without it.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemCartoon>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // Storing the loaded item again must give the same bytes, which covers the fields that have no
    // check of their own below.
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 50, 50));
    EXPECT_EQ(back->m_iBmpIndex, 4);
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(theApp.m_wItemSeq, 5);

    // 7 bits of address, 12 of offset, 4 of touch.
    item.m_iAddr = 200;
    item.m_iAddrBytes = 5000;
    item.m_bTouch = 17;
    back = LoadRecord<CItemCartoon>(StoreRecord(item));
    ASSERT_NE(back, nullptr);
    // Values too large for their bits lose the upper part: 200 - 128 = 72, 5000 - 4096 = 904 and
    // 17 - 16 = 1. They wrap and are not clamped to the largest value that fits.
    EXPECT_EQ(back->m_iAddr, 72);
    EXPECT_EQ(back->m_iAddrBytes, 904);
    EXPECT_EQ(back->m_bTouch, 1);

    // A copy's tag above 0x2FFF stays as it is and raises nothing.
    CCartoonObj::SetRememberedTag(0x2007);
    // With 7 remembered and the counter at 1, a repair would show as a changed tag and a raise as
    // a changed counter. Neither may happen to a frame that shares its picture.
    theApp.m_wItemSeq = 1;
    back = LoadRecord<CItemCartoon>(SharingRecord(0x3000).bytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_SeqTag, 0x3000);
    EXPECT_EQ(theApp.m_wItemSeq, 1);
}

TEST_F(CartoonItemTest, AnOwnedRecordRepairsItsTagWhileItsPictureIsRead) {
    auto pFirst =
        std::make_unique<CItemCartoon>(CPoint(1, 1), CString(SolidBmp("a.bmp", 4, 4).c_str()));
    // The tags are overwritten after creation: this one is an ordinary group tag with number 9,
    // the other lies above 0x2FFF and counts as lost.
    pFirst->m_SeqTag = 0x2009;
    auto pLost = std::make_unique<CItemCartoon>(CPoint(2000, 2000),
                                                CString(SolidBmp("b.bmp", 4, 4).c_str()));
    pLost->m_SeqTag = 0x3000;
    const Bytes first = StoreRecord(*pFirst);
    const Bytes lost = StoreRecord(*pLost);

    // Making and storing the two items may have left values behind. Resetting both here means that
    // the 9 seen below can only come from loading the first record.
    CCartoonObj::SetRememberedTag(0);
    theApp.m_wItemSeq = 1;
    // The order of the two loads matters: this one raises the counter from 1 to 9 and leaves its
    // group behind for the record that follows.
    std::unique_ptr<CItemCartoon> head = LoadRecord<CItemCartoon>(first);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_SeqTag, 0x2009);
    EXPECT_EQ(theApp.m_wItemSeq, 9);
    std::unique_ptr<CItemCartoon> frame = LoadRecord<CItemCartoon>(lost);
    ASSERT_NE(frame, nullptr);
    // The repaired tag is the bare number 9, without the 0x2000 of the group's own tag. A sharing
    // frame with the same 0x3000 keeps it, so the repair belongs to records that carry a picture.
    EXPECT_EQ(frame->m_SeqTag, 9);  // the remembered group's number
    EXPECT_EQ(pCurItemCartoon, frame.get());
    CBaseObj* pObj = pictureitem::PoolObject(frame->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    // The picture read with the record must belong to the loaded frame, although the item it was
    // stored from is still alive.
    EXPECT_EQ(pObj->m_pItem, frame.get());
}

TEST_F(CartoonItemTest, CommandsAndLengthsOnEveryPageForm) {
    struct Case {
        const char* what;
        int colours, w, h, show;
        // The start of the command at index 0: x = 300 as 0x2C 0x01, low byte first, then y, width
        // and height. On the 8-colour 320x234 page the width is halved, 40 to 20 = 0x14, and both
        // sizes shrink to one byte.
        Bytes head;
        // The whole command at index 1, with block 2 and page 9 ahead of the position. It is there
        // only for the shown item on the 8-colour page. An empty list means that nothing may be
        // written.
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9.
    const Case cases[] = {
        {"800x480",
         65536,
         800,
         480,
         1,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {}},
        {"8 colours 320x234",
         8,
         320,
         234,
         1,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E},
         {0x1B, 0x70, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E}},
        {"8 colours 320x234 hidden",
         8,
         320,
         234,
         0,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each round before the item is made, since its picture takes block and page from
        // these values. They come back as the bytes 0x02 0x09 in the flash command.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        auto pItem = std::make_unique<CItemCartoon>(CPoint(300, 5),
                                                    CString(SolidBmp("r.bmp", 40, 30).c_str()));
        pItem->m_pDoc = Page(c.colours, c.w, c.h);
        pItem->m_bShow = c.show;
        const Written inl = AtIndex(*pItem, 0);
        // The return value counts the head alone, 10 or 8 bytes, though more bytes than that are
        // written. GetCommandLengthEx(0) has to cover all of them.
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        ASSERT_GT(inl.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pItem->GetCommandLengthEx(0));

        // The plain length agrees with index 1 and not with index 0. A length that differed from
        // the bytes written would shift whatever is placed after this command.
        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        const Written flash = AtIndex(*pItem, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.flash);
        // The pair holds the bytes written and the position after them, counted from a start of 5:
        // (10, 15) for the ten-byte command and (0, 5) when there is none.
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
    }
}

TEST_F(CartoonItemTest, OldRecordsTakeTheirFieldsFromThePictureRecord) {
    // An old-format record: the pool index, then a version-0 picture record carrying the item.
    Rec r;
    // After the corners and the pool index comes an object as CArchive writes it: 0xFFFF for a
    // class not met before, schema 1, then the length of the class name, 11, and its letters.
    r.Pt(4, 5).Pt(6, 7).I32(0).U16(0xFFFF).U16(1).U16(11);
    for (char ch : std::string("CCartoonObj"))
        r.U8(ch);
    // File and information header of a 1 x 1 PNG picture, version 0.
    r.U16(0x4D42).I32(0).U16(0).U16(80).I32(54);
    // The header fields are stored one at a time, in an order of their own, with the bit count 32
    // in front. One pixel of 32 bits takes 4 bytes, which is the size given here and the number of
    // bytes closing the record.
    r.U16(32).I32(0).I32(0).I32(0).I32(1).U16(1).I32(40).I32(4).I32(1).I32(0).I32(0);
    // From here on the picture record carries what the new layout keeps in the item: tag,
    // background index, names, show style and delay. The 250 in the next line becomes a delay of
    // 25.
    r.U16(0x0021).I32(3).Str("p.pgs").I32(0).Str("ID_OLD");
    r.I32(2).I32(1).I32(0).I32(250).I32(1).I32(0).I32(0).I32(0);
    r.Str("note").I32(0).U8(0).U8(0).I32(0x00445566).U8(0).U8(0).Str("TO_NO_PAGE");
    r.Str("old_gif_click(void)").U8(4).Str("NONE");
    // Block and alpha mode share one value: 3 in the low bits and 1 at bit 10. The page, 8,
    // follows by itself, and the 7 at the end becomes the item's record version.
    r.I32(4).I32(static_cast<int>(3u | (1u << 10))).I32(8).Str("pic").U16(7);
    r.U8(1).U8(2).U8(3).U8(4);
    theApp.m_wItemSeq = 0;
    std::unique_ptr<CItemCartoon> back;
    {
        CItemLoadScope scope(nullptr, FALSE);
        back = LoadRecord<CItemCartoon>(r.bytes());
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_SeqTag, 0x21);
    EXPECT_EQ(back->m_iPageBgIndex, 3);
    EXPECT_EQ(back->m_strName, "ID_OLD");
    EXPECT_EQ(back->iShowStyle, 2);
    EXPECT_EQ(back->ctDelays, 25);  // stored in tens
    EXPECT_EQ(back->strPicNote, "note");
    EXPECT_EQ(back->m_clrPreviewBack, 0x00445566u);
    EXPECT_EQ(back->m_strClickFunc, "old_gif_click(void)");
    EXPECT_EQ(back->m_cPageIndex, 4);
    EXPECT_EQ(back->m_wRecordVersion, 7);
    // The fields the old layout lacks.
    EXPECT_EQ(back->m_bShow, 1);
    EXPECT_EQ(back->m_iAddr, 1);
    EXPECT_EQ(back->m_iSeqByte, 0);
    EXPECT_EQ(back->iSwitchStyle, 0);
    // Old tags lack the 0x2000 but still raise the counter, here from 0 to 0x21.
    EXPECT_EQ(theApp.m_wItemSeq, 0x21);
    CBaseObj* pObj = pictureitem::PoolObject(back->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_iBlock, 3);
    EXPECT_EQ(pObj->m_iPage, 8);
    EXPECT_EQ(pObj->m_byAlphaMode, 1);
}

TEST_F(CartoonItemTest, PasteCopiesShareThePictureInTheSameGroupUnderAFreshName) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    // The item itself takes number 3 and moves the count to 4. The copy takes 4 and leaves 5, so
    // two items never end up with one name here.
    theApp.m_iCtrlCount = 3;
    auto pItem = std::make_unique<CItemCartoon>(
        CPoint(5, 5), CString(ColourBmp("g.bmp", 10, 10, 0x00FF00).c_str()));
    pItem->m_pDoc = pPage;
    pItem->m_SeqTag = 0x2004;
    std::unique_ptr<CItemCartoon> pCopy = pItem->MakePasteCopy();
    EXPECT_EQ(pCopy->m_strName, "ID_CARTOON_4");
    EXPECT_EQ(theApp.m_iCtrlCount, 5);
    EXPECT_EQ(pCopy->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(pCopy->m_iBmpIndex, pItem->m_iBmpIndex);
    EXPECT_EQ(pCopy->m_SeqTag, 0x2004);
    CBaseObj* pObj = pictureitem::PoolObject(pItem->m_iBmpIndex);
    // Copying must leave the picture with the source. The copy only refers to it by pool index and
    // marks itself with 0x2FFF.
    EXPECT_EQ(pObj->m_pItem, pItem.get());
    pCopy->m_ptTopLeft = CPoint(40, 40);
    pCopy->m_ptBottomRight = CPoint(50, 50);
    // The corners were set directly, so the drawing rectangle has to be brought into line before
    // the copy is drawn at its new place.
    pCopy->SyncDrawRect();
    EXPECT_EQ(Drawn(*pCopy).pixel(45, 45), qRgb(0, 255, 0));
    // The copy stores no picture and is no menu target of its own.
    const Bytes bytes = StoreRecord(*pCopy);
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x00, 0x00}));  // the version
    // Both are cleared first, as a target left from earlier would hide whether SetMenuTarget did
    // anything.
    pCurItemCartoon = nullptr;
    theApp.m_iMenuItemKind = 0;
    pCopy->SetMenuTarget();
    EXPECT_EQ(pCurItemCartoon, nullptr);
    EXPECT_EQ(theApp.m_iMenuItemKind, 0);
    // Once the owner is gone the copy shows nothing.
    pItem.reset();
    // The copy finds the picture through its owner, so the canvas stays white once the owner has
    // been destroyed.
    EXPECT_EQ(Drawn(*pCopy), White(120, 100));
}

TEST_F(CartoonItemTest, MouseTreeLineCaptionAndMenu) {
    shapetest::RecordingMenuHost menus;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    auto pItem =
        std::make_unique<CItemCartoon>(CPoint(10, 20), CString(SolidBmp("m.bmp", 30, 20).c_str()));
    pItem->m_strName = "ID_CARTOON_1";
    pItem->m_SeqTag = 0x2003;
    // Keeps the cursor numbers in the order they are asked for, in place of a real window.
    struct Cursor : ICursorHost {
        void SetClassCursor(int n) override { ids.push_back(n); }
        std::vector<int> ids;
    } cursor;
    // The press is two pixels from the top-left corner, which still counts as the handle. An
    // animation has the size of its picture, so even here the drag by (10, 5) moves it and keeps
    // 30 x 20.
    EXPECT_EQ(pItem->OnLButtonDown(12, 22), 1);  // on handle 1
    EXPECT_EQ(pItem->OnMouseMove(&cursor, 12, 22, 22, 27), 1);
    EXPECT_EQ(pItem->m_rcDraw, CRect(20, 25, 50, 45));  // moved, not resized
    pItem->OnLButtonUp(22, 27);
    pItem->OnMouseMove(&cursor, 22, 27, 50, 45);  // the bottom-right handle
    pItem->OnMouseMove(&cursor, 50, 45, 30, 30);  // inside
    // Handle and inside give the same cursor, in line with an item that can be moved but not
    // resized.
    EXPECT_EQ(cursor.ids, (std::vector<int>{135, 135}));

    CItemCartoon::SetTreeGroupTag(0x804);
    shapetest::RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    pItem->m_SeqTag = 0xFFFF;  // a lost tag shows its group's
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 2u);
    EXPECT_EQ(tree.lines[0].text,
              "动画图片：ID=ID_CARTOON_1，seq:=2003, 左上角(20,25)，右下角(50,45)，块：1，页：3");
    EXPECT_EQ(tree.lines[1].text,
              "动画图片：ID=ID_CARTOON_1，seq:=3, 左上角(20,25)，右下角(50,45)，块：1，页：3");
    // The group's number is used for the text only. Writing it back would change the item merely
    // by listing it.
    EXPECT_EQ(pItem->m_SeqTag, 0xFFFF);
    EXPECT_EQ(pItem->GetCaption(), CString(u8"动画_ID_CARTOON_1"));

    pItem->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemCartoon, pItem.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 106);
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<ItemMenuEntry>& e = menus.menus[0];
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].textUtf8, "替换");
    EXPECT_TRUE(e[0].bEnabled);
    EXPECT_EQ(e[1].textUtf8, "导出---02");
    EXPECT_EQ(e[1].nId, 32873u);
    EXPECT_TRUE(e[1].bGrayed);
    EXPECT_EQ(e[2].textUtf8, "复制");
    EXPECT_TRUE(e[2].bGrayed);
    // The menu target is a plain global pointer, so the item has to clear it on destruction or it
    // would point at freed memory.
    pItem.reset();
    EXPECT_EQ(pCurItemCartoon, nullptr);
}

}  // namespace
