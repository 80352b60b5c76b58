// The button item: its record in both layouts, its commands and their lengths on every page
// form, the pressed companion, the texts it carries, paste copies, clones and the export of
// selected buttons.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemFont.h"
#include "items/ItemLoadContext.h"
#include "pictures/ButtonObj.h"
#include "tests/widgets/PictureWidgetTestSupport.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

using ButtonItemTest = PictureWidgetTest;

// A button that shares another's picture, with every stored field set.
CItemButton SharingButton() {
    // The fixed values differ from one another where they can, so a field written in the wrong
    // place shows up in the byte comparison. Tests that need a special value change this copy
    // afterwards.
    CItemButton b;
    b.m_ptTopLeft = CPoint(10, 20);
    b.m_ptBottomRight = CPoint(50, 40);
    // Index 3 need not exist in the pool. The load test reads this button while the pool is empty
    // and still gets the 3 back, because a sharing button brings no picture object with it.
    b.m_iBmpIndex = 3;
    b.m_SeqTag = 0x2011;
    b.m_iPageBgIndex = 2;
    b.m_bTouchOp = 1;
    b.m_cInputKind = 1;
    b.m_strPageName = "POP.pgs";
    b.m_bShow = 0;
    b.m_cClickShow = 5;
    b.m_strToPage = "MAIN.pgs";
    b.m_strClickFunc = "ok_click(void)";
    // Negative on purpose: the offset is stored in 16 bits, so -2 becomes 0xFFFE and has to be
    // sign-extended when it is read.
    b.m_sToPageOffX = -2;
    b.m_sToPageOffY = 7;
    b.m_wSwitchDelay = 12;
    b.m_cEventKind = 2;
    b.m_cInputChar = 'A';
    b.m_cInitState = 1;
    b.m_cKeyTrigger = 4;
    b.m_bInGrid = 1;
    b.m_cPageIndex = 6;
    b.m_bRunAfterLoad = 1;
    b.m_bLowerLayer = 1;
    b.m_wAux1 = 0x1234;
    b.m_wAux2 = 0x5678;
    b.m_bRedrawErase = 1;
    b.iRefBmpIndex = pictureitem::kSharedRef;
    b.m_iSharedKey = 3;  // its source is stored under the index of its picture
    b.m_strInput = "xy";
    b.m_cSwitchEffect = 3;
    b.m_iAddr = 5;
    b.m_iAddrBytes = 300;
    b.m_iAddrBit = 6;
    b.m_strName = "ID_BTN1_4";
    b.m_iReturnType = 1;
    b.m_strReturnValue = "42";
    return b;
}

// Values 1 to 31 of SharingButton with the given version.
Rec SharingHead(int nVersion) {
    // Values stand in stored order and with their stored widths, so a change to either breaks
    // every test that builds on this head. The word 0x00110002 packs three fields: the page
    // background 2 in the low 16 bits, and above it a 1 each for the touch flag and the input
    // kind.
    Rec r;
    r.Pt(10, 20).Pt(50, 40).I32(3).U16(0x2011).I32(0x00110002).Str("POP.pgs").I32(0).U8(5);
    r.Str("MAIN.pgs").Str("ok_click(void)").U16(0xFFFE).U16(7).U16(12).U8(2).U8('A').U8(1).U8(4);
    r.I32(1).U8(6).I32(1).I32(1).U16(0x1234).U16(0x5678).I32(1).U16(0x2FFF).Str("xy").U8(3);
    // The address and the byte count share one word: 5 * 0x1000000 + 300 gives 0x0500012C. The bit
    // number 6 has a word of its own after it.
    r.I32(0x0500012C).I32(6).Str("ID_BTN1_4").U16(nVersion);
    return r;
}

// The bytes are first compared with a record built by hand and only then read back and stored
// again. A round trip alone would not notice a reader and a writer that had changed in the same
// way.
TEST_F(ButtonItemTest, ASharingButtonStoresVersionTenWithItsReturnValueAndReadsItBack) {
    CItemButton item = SharingButton();
    item.m_wRecordVersion = 3;  // whatever it held: a stored button is version 10
    Rec expected = SharingHead(10);
    expected.I32(1).Str("42");
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, expected.bytes());

    CZarnDoc* pPage = NewPage("load");
    // Starts below the tag in the record so that the rise can be seen: 0x2011 & 0x1FFF is 0x11,
    // and the counter must go from 1 to 0x11 or a later button could get a number already in use.
    theApp.m_wItemSeq = 1;
    std::unique_ptr<CItemButton> back;
    {
        // The scope names the page that loaded items belong to, so the record has to be read while
        // it is alive. The check of m_pDoc below depends on it.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemButton>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 50, 40));
    EXPECT_EQ(back->m_sToPageOffX, -2);
    EXPECT_EQ(back->m_bTouchOp, 1);
    EXPECT_EQ(back->m_cInputKind, 1);
    EXPECT_EQ(back->m_iPageBgIndex, 2);
    EXPECT_EQ(back->m_iReturnType, 1);
    EXPECT_EQ(back->m_strReturnValue, "42");
    // The last drawn position starts at the loaded corner, so the first drawing does not look like
    // a move.
    EXPECT_EQ(back->m_wLastX, 10);
    EXPECT_EQ(back->m_wLastY, 20);
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 0);
    EXPECT_EQ(theApp.m_wItemSeq, 0x11);  // the group tag counts with its low 13 bits
}

// The version at the end of the head decides whether a return type and a return value follow.
// Loading keeps the version it found, here 9, while storing writes 10.
TEST_F(ButtonItemTest, OtherVersionsReadNoReturnValueAndAnUnknownReturnTypeBecomesTheDefault) {
    // Version 9: the record ends after the version.
    std::unique_ptr<CItemButton> old = LoadRecord<CItemButton>(SharingHead(9).bytes());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_iReturnType, 0);
    EXPECT_TRUE(old->m_strReturnValue.IsEmpty());
    EXPECT_EQ(old->m_wRecordVersion, 9);

    Rec three = SharingHead(10);
    // Type 3 falls back to 0, but the text after it is still read and kept. Skipping it would
    // leave the archive in the middle of the record.
    three.I32(3).Str("v");
    std::unique_ptr<CItemButton> back = LoadRecord<CItemButton>(three.bytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iReturnType, 0);
    EXPECT_EQ(back->m_strReturnValue, "v");
}

// Fields that share a word are cut to their bits when stored, so a value that is too large must
// lose its high part without spilling into its neighbour.
TEST_F(ButtonItemTest, PackedFieldsKeepTheirStoredBits) {
    struct Case {
        int touch, inputKind, pageBg, addr, addrBytes;
        int readTouch, readInputKind, readPageBg, readAddr, readAddrBytes;
    };
    // The first row fits and comes back unchanged. The second overflows each field: 0x12345 keeps
    // 16 bits as 0x2345, 0x1F keeps four bits as 0xF, the address 200 keeps seven bits as 200 -
    // 128 = 72, and the byte count 5000 comes back as 5000 - 4096 = 904.
    const Case cases[] = {
        {1, 1, 2, 5, 300, 1, 1, 2, 5, 300},
        {0x13, 0x1F, 0x12345, 200, 5000, 3, 0xF, 0x2345, 72, 904},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addr);
        CItemButton item = SharingButton();
        item.m_bTouchOp = c.touch;
        item.m_cInputKind = static_cast<BYTE>(c.inputKind);
        item.m_iPageBgIndex = c.pageBg;
        item.m_iAddr = c.addr;
        item.m_iAddrBytes = c.addrBytes;
        std::unique_ptr<CItemButton> back = LoadRecord<CItemButton>(StoreRecord(item));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_bTouchOp, c.readTouch);
        EXPECT_EQ(back->m_cInputKind, c.readInputKind);
        EXPECT_EQ(back->m_iPageBgIndex, c.readPageBg);
        EXPECT_EQ(back->m_iAddr, c.readAddr);
        EXPECT_EQ(back->m_iAddrBytes, c.readAddrBytes);
    }
}

TEST_F(ButtonItemTest, ANewButtonTakesItsDefaultsAndStoresItsPictureObject) {
    // The constructor draws on these counters, so they are set before it runs. The name takes the
    // control count 4 as it is and then raises it to 5, while the group tag is the item sequence
    // plus one, 0x31.
    theApp.m_iCtrlCount = 4;
    theApp.m_wItemSeq = 0x30;
    theApp.m_iNextBlock = 2;
    theApp.m_iNextPage = 5;
    m_items.clear();
    auto pItem = std::make_unique<CItemButton>(40, 30, CString(SolidBmp("ok.bmp", 20, 10).c_str()));
    EXPECT_EQ(pItem->m_nItemType, 70);
    // The size comes from the picture: 20 x 10 placed at (40, 30) ends at (60, 40).
    EXPECT_EQ(pItem->m_rcDraw, CRect(40, 30, 60, 40));
    EXPECT_EQ(pItem->m_strClickFunc, "ok_click(void)");
    EXPECT_EQ(pItem->m_wSwitchDelay, 10);
    EXPECT_EQ(pItem->m_iAddr, 1);
    EXPECT_EQ(pItem->m_bShow, 1);
    EXPECT_EQ(pItem->m_strName, "ID_BTN_4");
    EXPECT_EQ(pItem->m_SeqTag, 0x31);
    EXPECT_EQ(pItem->m_iBmpIndex, 0);
    EXPECT_EQ(pItem->iRefBmpIndex, 0);
    // The running number was saved at once.
    theApp.m_iCtrlCount = 0;
    // The count is zeroed in memory first, so the 5 can only come from the saved configuration.
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 5);

    const Bytes bytes = StoreRecord(*pItem);
    // Read back behind another picture: the object comes into the pool with the button.
    theApp.m_bmpObjArray.Add(new CButtonObj());
    // Cleared so that the value after loading comes from the record alone: block 2 and page 5 give
    // 2 * 1024 + 5 = 2053.
    theApp.m_iMaxFlashPos = 0;
    std::unique_ptr<CItemButton> back = LoadRecord<CItemButton>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_iBmpIndex, 2);
    // The reference key keeps its stored value while the pool index changes. Copies find their
    // source by the key, so it must not follow the pool.
    EXPECT_EQ(back->iRefBmpIndex, 0);
    auto* pObj = dynamic_cast<CButtonObj*>(pictureitem::PoolObject(back->m_iBmpIndex));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pOwnerItem, back.get());
    EXPECT_EQ(pObj->GetBmpWidth(), 20);
    EXPECT_EQ(pCurItemButton, back.get());
    EXPECT_EQ(theApp.m_iMaxFlashPos, 2 * 1024 + 5);
    // Storing it again gives the same bytes but for the pool index it now holds.
    back->m_iBmpIndex = 0;
    EXPECT_EQ(StoreRecord(*back), bytes);
    // Set back before the item is destroyed, because the destructor looks at the pool entry that
    // this index names.
    back->m_iBmpIndex = 2;
    back.reset();
    pItem.reset();
}

// Each case checks the measured length against the bytes written in both output forms. A length
// that differs from the written size would shift whatever follows in the buffer.
TEST_F(ButtonItemTest, ThePressCommandIsSentOnTheSmallEightColourPageOnly) {
    struct Case {
        const char* what;
        int colours, w, h, show;
        Bytes press;
        size_t head;
    };
    // Block 3, page 7; at (10, 20), 6 x 4.
    const Bytes press = {0x1B, 0x6F, 0x03, 0x07, 0x0A, 0x00, 0x14, 0x00,
                         0x03, 0x04, 0x00, 0x34, 0x12, 0x78, 0x56};
    // The second row shows that eight colours alone are not enough for the press command, and the
    // last that a hidden button sends none even on the small page. The head of the inline picture
    // depends on the page and not on visibility.
    const Case cases[] = {
        {"800x480", 65536, 800, 480, 1, {}, 10},
        {"8 colours 480x272", 8, 480, 272, 1, {}, 10},
        {"8 colours 320x234", 8, 320, 234, 1, press, 8},
        {"8 colours 320x234 hidden", 8, 320, 234, 0, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the button is made, since its picture takes its place from them: 3 and 7
        // return as the third and fourth bytes of the command. The width 6 goes out as 3, the
        // height 4 as 4, and the two aux words low byte first.
        theApp.m_iNextBlock = 3;
        theApp.m_iNextPage = 7;
        CZarnDoc* pPage = Page(c.colours, c.w, c.h);
        auto pItem =
            std::make_unique<CItemButton>(10, 20, CString(SolidBmp("b.bmp", 6, 4).c_str()));
        pItem->m_pDoc = pPage;
        pItem->m_bShow = c.show;
        pItem->m_wAux1 = 0x1234;
        pItem->m_wAux2 = 0x5678;
        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.press.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.press.size()));
        const Written flash = AtIndex(*pItem, 1);
        EXPECT_EQ(flash.bytes, c.press);
        EXPECT_EQ(flash.result, static_cast<int>(c.press.size()));
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.press);
        // The pair is the length written and the next free position. Writing starts at 5, so the
        // 15 bytes of the press command end at 20 and an empty command leaves 5.
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.press.size()),
                                         5 + static_cast<int>(c.press.size())));
        // The inline picture: head and picture data, as long as measured, shown or not.
        const Written inl = AtIndex(*pItem, 0);
        // For the inline picture the returned number is the head alone, 8 or 10, although the
        // buffer also receives the picture data. The full size has to be taken from
        // GetCommandLengthEx(0).
        EXPECT_EQ(inl.result, static_cast<int>(c.head));
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pItem->GetCommandLengthEx(0));
        EXPECT_GT(inl.bytes.size(), c.head);
        // The vector form writes nothing for the inline picture.
        EXPECT_EQ(FromPosition(*pItem, 0, &result), Bytes{});
        EXPECT_EQ(result, std::make_pair(0, 5));
    }
}

// Two ways to lose the picture are covered: a copy whose source item is gone, and an index just
// past the end of the pool. Both must measure as zero and draw nothing as well as send nothing.
TEST_F(ButtonItemTest, WithoutAUsablePictureNothingIsSentAndNoTreeLineShown) {
    CZarnDoc* pPage = Page(8, 320, 234);
    auto pOwner = std::make_unique<CItemButton>(10, 20, CString(SolidBmp("o.bmp", 6, 4).c_str()));
    pOwner->m_pDoc = pPage;
    std::unique_ptr<CItemButton> pCopy = pOwner->MakePasteCopy();
    CItemButton atSize;  // an index equal to the pool's size names no entry
    atSize.m_pDoc = pPage;
    // Valid indexes end at the size minus one, so this is the smallest one that must be refused. A
    // bounds check with <= in place of < would let it through.
    atSize.m_iBmpIndex = theApp.m_bmpObjArray.GetSize();
    // Marks the button as owning a picture rather than sharing one, so its record has a place for
    // a picture object, which is null here.
    atSize.iRefBmpIndex = 0;
    atSize.m_bShow = 1;
    pOwner.reset();  // the copy's picture has no item any more
    for (CItemButton* pItem : {pCopy.get(), &atSize}) {
        EXPECT_EQ(AtIndex(*pItem, 0).bytes, Bytes{});
        EXPECT_EQ(AtIndex(*pItem, 1).bytes, Bytes{});
        EXPECT_EQ(pItem->GetCommandLength(), 0);
        EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);
        EXPECT_EQ(Drawn(*pItem), White(120, 100));
    }
    shapetest::RecordingTree tree;
    atSize.AddToTree(&tree, 0, TVI_ROOT);
    EXPECT_TRUE(tree.lines.empty());
    // Stored in full with a null object in the picture's place.
    const Bytes bytes = StoreRecord(atSize);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x00, 0x00}));
}

// The companion is found by its group tag: the main button carries 0x2000 plus the number, the
// pressed one the bare number. The companion lies at (2000, 2000), outside the page, and only
// lends its picture.
TEST_F(ButtonItemTest, APressedButtonShowsItsCompanionsPicture) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_wItemSeq = 0x40;
    CItemButton* pMain =
        Place(pPage, std::make_unique<CItemButton>(
                         10, 10, CString(ColourBmp("up.bmp", 20, 10, 0xFF0000).c_str())));
    CItemButton* pPressed =
        Place(pPage, std::make_unique<CItemButton>(
                         2000, 2000, CString(ColourBmp("dn.bmp", 20, 10, 0x0000FF).c_str())));
    pMain->m_SeqTag = 0x2000 | 0x41;
    pPressed->m_SeqTag = 0x41;
    EXPECT_EQ(Drawn(*pMain).pixel(12, 12), qRgb(255, 0, 0));
    pMain->m_cInitState = 1;
    EXPECT_EQ(Drawn(*pMain).pixel(12, 12), qRgb(0, 0, 255));
    // The last pixel of the 20 x 10 area at (10, 10), which shows that the companion's picture is
    // drawn at the main button's place and over its full size.
    EXPECT_EQ(Drawn(*pMain).pixel(29, 19), qRgb(0, 0, 255));
    // Without its companion a pressed button shows nothing.
    pPressed->m_SeqTag = 0x42;
    EXPECT_EQ(Drawn(*pMain), White(120, 100));
}

// Texts are carried when the button is drawn after a move, not by the move itself. What counts is
// whether a text lay within the old rectangle, here (10, 10) to (60, 40).
TEST_F(ButtonItemTest, AMovedButtonCarriesTheTextsThatLayOnIt) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemButton* pButton = Place(
        pPage, std::make_unique<CItemButton>(10, 10, CString(SolidBmp("b.bmp", 50, 30).c_str())));
    auto text = [&](int l, int t, int r, int b) {
        auto pText = std::make_unique<CItemFont>();
        pText->m_nItemType = 15;
        pText->m_ptTopLeft = CPoint(l, t);
        pText->m_ptBottomRight = CPoint(r, b);
        return Place(pPage, std::move(pText));
    };
    CItemFont* pOn = text(20, 15, 40, 31);
    CItemFont* pEdge = text(10, 10, 60, 40);  // edges included
    CItemFont* pOff = text(100, 15, 120, 31);
    // Outside the button before the move, inside it after: it stays.
    CItemFont* pAhead = text(62, 15, 68, 31);
    // Drawn once before the move, so that the button has a last position to compare with.
    Drawn(*pButton);

    pButton->HitTest(30, 20);
    // Moves the button 10 to the right, to (20, 10) - (70, 40). That rectangle now covers pAhead
    // at 62 to 68, which still must not be picked up.
    pButton->MoveHandleTo(30, 20, 40, 20);
    Drawn(*pButton);
    EXPECT_EQ(pOn->m_ptTopLeft, CPoint(30, 15));
    EXPECT_EQ(pEdge->m_ptTopLeft, CPoint(20, 10));
    EXPECT_EQ(pOff->m_ptTopLeft, CPoint(100, 15));
    EXPECT_EQ(pAhead->m_ptTopLeft, CPoint(62, 15));
    // Drawn again without a move: nothing more.
    Drawn(*pButton);
    EXPECT_EQ(pOn->m_ptTopLeft, CPoint(30, 15));

    // With the multi-select tool the texts move on their own.
    theApp.m_iToolKind = 60;
    pButton->MoveHandleTo(40, 20, 45, 20);
    Drawn(*pButton);
    EXPECT_EQ(pOn->m_ptTopLeft, CPoint(30, 15));
    // The multi-select tool has to be left again, since with it no text would move and the check
    // on the copy below would prove nothing.
    theApp.m_iToolKind = 19;

    // A paste copy placed elsewhere leaves its source's texts where they are.
    theApp.m_iPasteNameSeq = -1;
    std::unique_ptr<CItemButton> pCopy = pButton->MakePasteCopy();
    pCopy->m_ptTopLeft.Offset(0, 100);
    pCopy->m_ptBottomRight.Offset(0, 100);
    // The corners were changed directly, so the drawing rectangle has to be brought into line with
    // them by hand.
    pCopy->SyncDrawRect();
    CItemButton* pPlaced = Place(pPage, std::move(pCopy));
    // If the copy had kept its source's last position, this first drawing would count as a move by
    // 100 and could drag the source's texts along.
    Drawn(*pPlaced);
    EXPECT_EQ(pOn->m_ptTopLeft, CPoint(30, 15));
    // The copy keeps its source's number under another prefix: "ID_BTN_" is seven characters long,
    // so Mid(7) is the number.
    EXPECT_EQ(pPlaced->m_strName, "ID_BTN1_" + pButton->m_strName.Mid(7));
}

TEST_F(ButtonItemTest, ExportedGroupsComeBackWithTheirPressedPicture) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_wItemSeq = 0x10;
    CItemButton* pMain =
        Place(pPage, std::make_unique<CItemButton>(
                         10, 10, CString(ColourBmp("up.bmp", 20, 10, 0xFF0000).c_str())));
    CItemButton* pPressed =
        Place(pPage, std::make_unique<CItemButton>(
                         2000, 2000, CString(ColourBmp("dn.bmp", 20, 10, 0x00FF00).c_str())));
    CItemButton* pOther = Place(
        pPage, std::make_unique<CItemButton>(60, 60, CString(SolidBmp("x.bmp", 8, 8).c_str())));
    // Tags are set by hand to make the first two buttons one group, 0x11, with 0x2000 marking the
    // main one. The third button stays unselected and must not appear in the export.
    pMain->m_SeqTag = 0x2011;
    pPressed->m_SeqTag = 0x11;
    pMain->m_cInitState = 1;
    pMain->m_bSelected = 1;
    pPressed->m_bSelected = 1;
    pOther->m_bSelected = 0;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CItemButton::SerializeSelectedButtons(ar, pPage);
        // Closing flushes what the archive still buffers, so it must come before the file's bytes
        // are read.
        ar.Close();
    }
    EXPECT_EQ(pCurItemButton, pPressed);
    EXPECT_EQ(theApp.m_iMenuItemKind, 70);
    // No count and no class tag before the first record: it starts with the corners.
    const Bytes& bytes = file.Data();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), Rec().Pt(10, 10).bytes());

    // Read into an empty pool, as after a restart.
    CZarnDoc* pTarget = Page(65536, 480, 272);
    // The growth is counted from here, so the check holds whatever the pool already contains.
    const int nPoolBefore = theApp.m_bmpObjArray.GetSize();
    std::unique_ptr<CItemButton> mainBack = std::make_unique<CItemButton>();
    std::unique_ptr<CItemButton> pressedBack = std::make_unique<CItemButton>();
    {
        CItemLoadScope scope(pTarget, TRUE);
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        // With no class tags in the data the archive cannot create the items, so they are made
        // beforehand and read in the order written. Nothing may remain afterwards, which also
        // shows that the unselected button was left out.
        mainBack->Serialize(ar);
        pressedBack->Serialize(ar);
        EXPECT_TRUE(ar.GetRemaining() == 0);
    }
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPoolBefore + 2);
    EXPECT_EQ(mainBack->m_SeqTag, 0x2011);
    EXPECT_EQ(pressedBack->m_SeqTag, 0x11);
    EXPECT_EQ(pressedBack->m_ptTopLeft, CPoint(2000, 2000));
    // Both buttons go on the same page, because the main one looks there for its companion. Its
    // pressed state came with the record, so it first shows green and, once released, its own red.
    CItemButton* pMainPlaced = Place(pTarget, std::move(mainBack));
    Place(pTarget, std::move(pressedBack));
    EXPECT_EQ(Drawn(*pMainPlaced).pixel(15, 15), qRgb(0, 255, 0));
    pMainPlaced->m_cInitState = 0;
    EXPECT_EQ(Drawn(*pMainPlaced).pixel(15, 15), qRgb(255, 0, 0));
}

// The picture object points back to one item. Cloning hands that pointer to the clone, so deleting
// the original must leave it alone, and deleting the clone must set it to null. The pool keeps the
// object itself throughout.
TEST_F(ButtonItemTest, CloneMovesTheBackPointersAndDeletionClearsThem) {
    auto pItem = std::make_unique<CItemButton>(1, 1, CString(SolidBmp("c.bmp", 4, 4).c_str()));
    pItem->m_strInput = "in";
    pItem->m_iReturnType = 2;
    CBaseObj* pObj = pictureitem::PoolObject(pItem->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    auto* pButtonClone = dynamic_cast<CItemButton*>(pClone.get());
    ASSERT_NE(pButtonClone, nullptr);
    EXPECT_EQ(pObj->m_pItem, pClone.get());
    EXPECT_EQ(StoreRecord(*pButtonClone), StoreRecord(*pItem));
    pItem.reset();  // the old item no longer owns the picture
    EXPECT_EQ(pObj->m_pItem, pClone.get());
    pClone.reset();
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 1);
}

// Given an entry number, the constructor puts the new picture into that entry instead of adding
// one, so the pool stays at two and the indexes of other items stay valid.
TEST_F(ButtonItemTest, TheCompanionConstructorReplacesThePoolEntry) {
    auto pMain = std::make_unique<CItemButton>(1, 1, CString(SolidBmp("m.bmp", 4, 4).c_str()));
    auto pFirst =
        std::make_unique<CItemButton>(2000, 2000, CString(SolidBmp("p.bmp", 4, 4).c_str()));
    const int nEntry = pFirst->m_iBmpIndex;
    pFirst.reset();
    auto pSecond =
        std::make_unique<CItemButton>(2000, 2000, CString(SolidBmp("q.bmp", 6, 3).c_str()), nEntry);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), 2);
    EXPECT_EQ(pSecond->m_iBmpIndex, nEntry);
    // A new button takes a key no button had: the first one's may still be named by copies.
    EXPECT_EQ(pSecond->iRefBmpIndex, 2);
    CBaseObj* pObj = pictureitem::PoolObject(nEntry);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, pSecond.get());
    EXPECT_EQ(pObj->GetBmpWidth(), 6);
}

TEST_F(ButtonItemTest, MouseTreeLineCaptionAndMenu) {
    shapetest::RecordingMenuHost menus;
    theApp.m_iScreenWidth = 480;
    theApp.m_iScreenHeight = 272;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 2;
    auto pItem = std::make_unique<CItemButton>(10, 20, CString(SolidBmp("m.bmp", 30, 20).c_str()));
    pItem->m_strName = "ID_BTN_9";
    pItem->m_SeqTag = 0x2A;
    // A click selects without a wait on the next move, and the drag moves without resizing.
    EXPECT_EQ(pItem->OnLButtonDown(15, 25), 1);
    EXPECT_EQ(pItem->m_bSelected, 1);
    int nWaits = 0;
    // The hook is shared by all items and the lambda refers to a local counter, so the previous
    // hook is put back right after the move, before that counter goes out of scope.
    pictureitem::ClickWait previous = pictureitem::SetClickWait([&](int) { ++nWaits; });
    EXPECT_EQ(pItem->OnMouseMove(nullptr, 15, 25, 25, 30), 1);
    pictureitem::SetClickWait(previous);
    EXPECT_EQ(nWaits, 0);
    // Moved from (15, 25) to (25, 30), so both corners shift by (10, 5): (10, 20) - (40, 40)
    // becomes (20, 25) - (50, 45).
    EXPECT_EQ(pItem->m_rcDraw, CRect(20, 25, 50, 45));
    EXPECT_EQ(pItem->OnLButtonUp(25, 30), 0);
    EXPECT_EQ(pItem->m_bDragging, 0);

    shapetest::RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "按钮：ID=ID_BTN_9，seq:=2a, 左上角(20,25)，右下角(50,45)，块：1，页：2");
    EXPECT_EQ(tree.lines[0].check, 1);
    EXPECT_EQ(pItem->GetCaption(), CString(u8"按钮_ID_BTN_9"));

    EXPECT_EQ(pItem->OnRButtonDown(0, 0, 0), 0);
    EXPECT_EQ(pCurItemButton, pItem.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 70);
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<ItemMenuEntry>& entries = menus.menus[0];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].nId, 32825u);
    EXPECT_EQ(entries[0].textUtf8, "替换");
    EXPECT_TRUE(entries[0].bEnabled);
    EXPECT_EQ(entries[1].textUtf8, "复制");
    // The two unavailable entries differ: this one is grayed, while the export entry is neither
    // enabled nor grayed.
    EXPECT_TRUE(entries[1].bGrayed);
    EXPECT_EQ(entries[2].textUtf8, "导出");
    EXPECT_FALSE(entries[2].bEnabled);
    EXPECT_FALSE(entries[2].bGrayed);
    pItem.reset();
    // Deleting the item clears the menu's target, so a late menu command cannot reach a destroyed
    // button.
    EXPECT_EQ(pCurItemButton, nullptr);
}

}  // namespace
