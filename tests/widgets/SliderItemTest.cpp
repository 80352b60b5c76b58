// The slider item: creation, the layout of its button parts (shared by drawing and commands),
// its record with the shared-object back-reference, its commands, tree line and menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/SliderObj.h"
#include "platform/core/File.h"
#include "tests/support/AppReset.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

class SliderItemTest : public PictureWidgetTest {
protected:
    // Back where the panel makes parts.
    static void Park(CItemSlider* pPart) {
        pPart->m_ptBottomRight += CPoint(2000, 2000) - pPart->m_ptTopLeft;
        pPart->m_ptTopLeft = CPoint(2000, 2000);
        pPart->SyncDrawRect();
    }
    std::unique_ptr<CItemSlider> NewSlider(int x, int y, const std::string& path) {
        return std::make_unique<CItemSlider>(x, y, CString(path.c_str()));
    }
    // A track of 200 x 40 at (10, 20) with a 20 x 20 red button part at (2000, 2000), both on
    // the page.
    std::pair<CItemSlider*, CItemSlider*> TrackWithButton(CZarnDoc* pPage) {
        CItemSlider* pTrack =
            Place(pPage, NewSlider(10, 20, ColourBmp("track.bmp", 200, 40, 0x0000FF)));
        CItemSlider* pButton =
            Place(pPage, NewSlider(2000, 2000, ColourBmp("knob.bmp", 20, 20, 0xFF0000)));
        pButton->m_wPartKind = CItemSlider::kButtonPart;
        pButton->m_SeqTag = pTrack->m_SeqTag & 0x1FFF;
        pTrack->m_SeqTag |= 0x2000;
        pTrack->currValue = 5;
        pTrack->tScaleValue = 10;
        return {pTrack, pButton};
    }
};

TEST_F(SliderItemTest, ANewTrackTakesItsSlideModeFromThePictureShape) {
    theApp.m_iCtrlCount = 7;
    theApp.m_wItemSeq = 0x40;
    struct Case {
        int w, h, style;
    };
    for (const Case& c : {Case{40, 200, 2}, Case{200, 40, 0}, Case{100, 100, 0}}) {
        auto pItem = NewSlider(3, 4, SolidBmp("bar.bmp", c.w, c.h));
        EXPECT_EQ(pItem->sliderStyle, c.style) << c.w << "x" << c.h;
        EXPECT_EQ(pItem->m_rcDraw, CRect(3, 4, 3 + c.w, 4 + c.h));
    }
    auto pItem = NewSlider(0, 0, SolidBmp("s.bmp", 10, 10));
    EXPECT_EQ(pItem->m_nItemType, 126);
    EXPECT_EQ(pItem->m_strName, "ID_SLIDER_10");
    EXPECT_EQ(pItem->m_strMoveFunc, "s_move(void)");
    EXPECT_EQ(pItem->m_SeqTag, 0x44);
    EXPECT_EQ(pItem->tScaleValue, 10);
    EXPECT_EQ(pItem->front_key, 1);
    EXPECT_EQ(pItem->back_key, 2);
    EXPECT_EQ(pItem->bEnUse, 1);
    EXPECT_EQ(pItem->m_bShow, 1);
    EXPECT_EQ(pItem->m_wRecordVersion, 2);
    EXPECT_EQ(pictureitem::PoolObject(pItem->m_iBmpIndex)->m_pItem, pItem.get());
}

TEST_F(SliderItemTest, ButtonPartPositionsFollowTheValue) {
    struct Case {
        const char* what;
        int style, value, scale;
        bool placed;
        CPoint pos;
    };
    // A 200 x 200 track at (10, 20), a 20 x 20 button.
    const Case cases[] = {
        {"left to right, half", 0, 5, 10, true, {10 + 90, 20 + 90}},
        {"left to right, empty", 0, 0, 10, true, {10, 110}},
        {"bottom to top, full", 2, 10, 10, true, {10 + 90, 20}},
        {"bottom to top, empty", 2, 0, 10, true, {100, 20 + 180}},
        {"truncated toward zero", 0, 1, 3, true, {10 + 60, 110}},
        {"right to left keeps its place", 1, 5, 10, false, {}},
        {"top to bottom keeps its place", 3, 5, 10, false, {}},
        {"a zero scale never divides", 0, 5, 0, false, {}},
        {"no overflow on the way", 0, 2000000000, 2000000000, true, {10 + 180, 110}},
    };
    for (const Case& c : cases) {
        CPoint pos(-1, -1);
        EXPECT_EQ(CItemSlider::ButtonPartPosition(CRect(10, 20, 210, 220), c.style, c.value,
                                                  c.scale, 20, 20, &pos),
                  c.placed)
            << c.what;
        if (c.placed)
            EXPECT_EQ(pos, c.pos) << c.what;
    }
}

// A track whose stored corners lie far apart places its parts with the bits of 32-bit
// arithmetic: sums and differences wrap, nothing overflows.
TEST_F(SliderItemTest, AFarTrackPlacesItsButtonWithWrappedSums) {
    struct Case {
        const char* what;
        CRect track;
        int style;
        CPoint pos;
    };
    // A 20 x 20 button at 5 of 10.
    const Case cases[] = {
        // Width 201 and height 100 across the ends of the range.
        {"left to right past INT_MAX",
         {INT_MAX - 50, INT_MIN, INT_MIN + 150, INT_MIN + 100},
         0,
         {INT_MIN + 39, INT_MIN + 40}},
        {"bottom to top past INT_MAX",
         {INT_MAX - 50, INT_MIN, INT_MIN + 150, INT_MIN + 100},
         2,
         {INT_MIN + 39, INT_MIN + 40}},
        // Width INT_MAX + 10 wraps to INT_MIN + 9; less the button, INT_MAX - 10.
        {"a width beyond the range", {-10, 0, INT_MAX, 20}, 0, {1073741808, 0}},
        // Height INT_MIN + 10, and H + T = 10: 10 - (INT_MAX - 9) * 5 / 10 - 20.
        {"a height beyond the range", {0, INT_MIN, 20, 10}, 2, {0, -1073741829}},
    };
    for (const Case& c : cases) {
        CPoint pos;
        ASSERT_TRUE(CItemSlider::ButtonPartPosition(c.track, c.style, 5, 10, 20, 20, &pos))
            << c.what;
        EXPECT_EQ(pos, c.pos) << c.what;
    }
}

// Through the page commands: a part parked far from its track moves onto it, keeping its size.
TEST_F(SliderItemTest, APartFarFromItsTrackMovesOntoItWithItsSize) {
    CZarnDoc* pPage = Page(8, 320, 234);
    auto [pTrack, pButton] = TrackWithButton(pPage);
    for (const CPoint far : {CPoint(INT_MIN, INT_MAX - 5), CPoint(INT_MAX, INT_MIN)}) {
        pButton->m_ptTopLeft = far;
        pButton->m_ptBottomRight = far + CPoint(20, 20);
        pButton->SyncDrawRect();
        const Bytes bytes = AtIndex(*pButton, 1).bytes;
        ASSERT_EQ(bytes.size(), 10u);
        EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), (Bytes{100, 0, 30, 0}));
        EXPECT_EQ(pButton->m_ptTopLeft, CPoint(100, 30));
        EXPECT_EQ(pButton->m_ptBottomRight, CPoint(120, 50));
        EXPECT_EQ(pButton->m_rcDraw, CRect(100, 30, 120, 50));
    }
    // A track far out places the part far out too, by the same wrapped sums.
    pTrack->m_ptTopLeft = CPoint(INT_MAX - 50, 20);
    pTrack->m_ptBottomRight = CPoint(INT_MIN + 150, 60);
    pTrack->SyncDrawRect();
    AtIndex(*pButton, 1);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(INT_MIN + 39, 30));
    EXPECT_EQ(pButton->m_ptBottomRight, CPoint(INT_MIN + 59, 50));
}

TEST_F(SliderItemTest, APageNeverShownBuildsTheSameBytesAsAShownOne) {
    CZarnDoc* pPage = Page(8, 320, 234);
    auto [pTrack, pButton] = TrackWithButton(pPage);
    // Not drawn yet: the part takes its place on the track when its command is built.
    const Bytes unseen = AtIndex(*pButton, 1).bytes;
    ASSERT_EQ(unseen.size(), 10u);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(10 + 90, 20 + 10));
    EXPECT_EQ(Bytes(unseen.begin() + 4, unseen.begin() + 8), (Bytes{100, 0, 30, 0}));
    std::pair<int, int> result;
    EXPECT_EQ(FromPosition(*pButton, 1, &result), unseen);

    // The whole part moved, keeping its size.
    EXPECT_EQ(pButton->m_ptBottomRight, CPoint(120, 50));
    EXPECT_EQ(pButton->m_rcDraw, CRect(100, 30, 120, 50));

    // Shown: drawing the track places the part (and draws it there) the same way.
    Park(pButton);
    const QImage shown = Drawn(*pTrack, 320, 234);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(100, 30));
    EXPECT_EQ(shown.pixel(110, 40), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(50, 40), qRgb(0, 0, 255));
    EXPECT_EQ(AtIndex(*pButton, 1).bytes, unseen);
    // The inline form carries the same place.
    const Bytes inl = AtIndex(*pButton, 0).bytes;
    EXPECT_EQ(Bytes(inl.begin() + 2, inl.begin() + 6), (Bytes{100, 0, 30, 0}));

    // Drawing the part itself does not move it off its place.
    Drawn(*pButton, 320, 234);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(100, 30));
    // Pressed and selected-area parts are never placed.
    pButton->m_wPartKind = CItemSlider::kPressedPart;
    Park(pButton);
    Drawn(*pTrack, 320, 234);
    EXPECT_EQ(pButton->m_ptTopLeft, CPoint(2000, 2000));
}

// Every stored field set; no picture (a null object reference).
CItemSlider StoredSlider() {
    CItemSlider s;
    s.m_ptTopLeft = CPoint(10, 20);
    s.m_ptBottomRight = CPoint(210, 60);
    s.m_SeqTag = 0x2005;
    s.m_iPageBgIndex = 3;
    s.m_bTouch = 1;
    s.bRunStart = 1;
    s.m_strPageName = "P.pgs";
    s.m_bShow = 1;
    s.m_strName = "ID_SLIDER_2";
    s.sliderStyle = 2;
    s.m_wPartKind = 0;
    s.m_iSpare = 9;
    s.bEnUse = 1;
    s.strPicNote = "n";
    s.m_strMoveFunc = "bar_move(void)";
    s.currValue = 4;
    s.front_key = 1;
    s.back_key = 2;
    s.tScaleValue = 10;
    s.m_cPageIndex = 2;
    s.m_iAddr = 5;
    s.m_iAddrBytes = 300;
    s.m_iSeqByte = 2;
    s.m_iBmpIndex = -1;
    s.cartoonId = "NONE";
    s.switchCt = "c";
    s.iRefBmpIndex = 4;
    s.m_wRecordVersion = 2;
    return s;
}

Rec StoredSliderHead() {
    Rec r;
    r.Pt(10, 20).Pt(210, 60).U16(0x2005).I32(0x00050003).Str("P.pgs").I32(1).Str("ID_SLIDER_2");
    r.I32(2).U16(0).I32(9).I32(1).Str("n").Str("bar_move(void)").I32(4).U8(1).U8(2).I32(10);
    r.U8(2).I32(0x0500012C).I32(2);
    return r;
}

TEST_F(SliderItemTest, TheRecordKeepsEveryFieldWithinItsStoredBits) {
    CItemSlider item = StoredSlider();
    Rec expected = StoredSliderHead();
    expected.I32(-1).Str("NONE").Str("c").U16(4).U16(2).U16(0);
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, expected.bytes());
    std::unique_ptr<CItemSlider> back = LoadRecord<CItemSlider>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 210, 60));

    item.m_iAddr = 200;
    item.m_iAddrBytes = 5000;
    item.bRunStart = 7;
    item.iRefBmpIndex = 2000;  // an old reference becomes the shared mark when stored
    back = LoadRecord<CItemSlider>(StoreRecord(item));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(item.iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(back->m_iAddr, 72);
    EXPECT_EQ(back->m_iAddrBytes, 904);
    EXPECT_EQ(back->bRunStart, 1);
    EXPECT_EQ(back->iRefBmpIndex, 0x2FFF);
}

TEST_F(SliderItemTest, AnOldRecordTakesItsFieldsFromThePictureRecord) {
    // An old-format record: the pool index, then a version-0 picture record carrying the item.
    Rec r;
    r.Pt(4, 5).Pt(6, 7).I32(0).U16(0xFFFF).U16(1).U16(10);
    for (char ch : std::string("CSliderObj"))
        r.U8(ch);
    // File and information header of a 1 x 1 PNG picture, version 0.
    r.U16(0x4D42).I32(0).U16(0).U16(80).I32(54);
    r.U16(32).I32(0).I32(0).I32(0).I32(1).U16(1).I32(40).I32(4).I32(1).I32(0).I32(0);
    r.U16(0x0021).I32(3).Str("p.pgs").I32(1).Str("ID_OLD").I32(2).U16(1).I32(9).I32(1);
    r.Str("note").Str("old_move(void)").I32(6).U8(4);
    r.I32(4).I32(3).I32(8).Str("pic").U8(1).U8(2).I32(20).U8(1).U16(7);
    r.U8(1).U8(2).U8(3).U8(4);
    theApp.m_wItemSeq = 0;
    std::unique_ptr<CItemSlider> back;
    {
        CItemLoadScope scope(nullptr, FALSE);
        back = LoadRecord<CItemSlider>(r.bytes());
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_SeqTag, 0x21);
    EXPECT_EQ(back->m_iPageBgIndex, 3);
    EXPECT_EQ(back->m_strPageName, "p.pgs");
    EXPECT_EQ(back->m_strName, "ID_OLD");
    EXPECT_EQ(back->sliderStyle, 2);
    EXPECT_EQ(back->m_wPartKind, 1);
    EXPECT_EQ(back->m_iSpare, 9);
    EXPECT_EQ(back->strPicNote, "note");
    EXPECT_EQ(back->m_strMoveFunc, "old_move(void)");
    EXPECT_EQ(back->currValue, 6);
    EXPECT_EQ(back->m_cPageIndex, 4);
    EXPECT_EQ(back->front_key, 1);
    EXPECT_EQ(back->back_key, 2);
    EXPECT_EQ(back->tScaleValue, 20);
    EXPECT_EQ(back->m_wRecordVersion, 7);
    // What the old layout lacks.
    EXPECT_EQ(back->m_iAddr, 1);
    EXPECT_EQ(back->m_iAddrBytes, 0);
    EXPECT_EQ(back->m_iSeqByte, 0);
    EXPECT_EQ(back->iRefBmpIndex, 0x2FFF);
    EXPECT_EQ(theApp.m_wItemSeq, 0x21);
    CBaseObj* pObj = pictureitem::PoolObject(back->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_iBlock, 3);
    EXPECT_EQ(pObj->m_iPage, 8);
}

TEST_F(SliderItemTest, TwoSlidersOfOneObjectWriteItOnceThenABackReference) {
    auto pFirst = NewSlider(1, 1, SolidBmp("one.bmp", 8, 8));
    std::unique_ptr<CItemBase> pClone = pFirst->Clone();
    auto* pSecond = static_cast<CItemSlider*>(pClone.get());
    pSecond->iRefBmpIndex = 0x2FFF;  // even a shared mark stores the object

    CMemFile file;
    size_t firstEnd = 0;
    {
        CArchive ar(&file, CArchive::store);
        pFirst->Serialize(ar);
        ar.Flush();
        firstEnd = file.Data().size();
        pSecond->Serialize(ar);
        ar.Close();
    }
    const Bytes all = file.Data();
    // The first record ends with the new class (0xFFFF, schema 1, "CSliderObj") and the
    // object; the second with a back-reference to object 2 (the class took index 1).
    const Bytes classTag{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'S',
                         'l',  'i',  'd',  'e',  'r',  'O',  'b', 'j'};
    EXPECT_NE(std::search(all.begin(), all.begin() + firstEnd, classTag.begin(), classTag.end()),
              all.begin() + firstEnd);
    EXPECT_EQ(Bytes(all.end() - 4, all.end()), (Bytes{0x02, 0x00, 0x02, 0x00}));  // version 2

    CMemFile in(all);
    CArchive ar(&in, CArchive::load);
    CItemSlider a;
    CItemSlider b;
    a.Serialize(ar);
    b.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    ASSERT_GE(a.m_iBmpIndex, 0);
    EXPECT_EQ(b.m_iBmpIndex, a.m_iBmpIndex);
    EXPECT_EQ(pictureitem::PoolObject(a.m_iBmpIndex)->m_pItem, &a);
}

TEST_F(SliderItemTest, CommandsAndLengthsOnEveryPageForm) {
    struct Case {
        const char* what;
        int colours, w, h;
        Bytes head;
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9, picture number 0x0123.
    const Case cases[] = {
        {"800x480",
         65536,
         800,
         480,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {0x1B, 0x7C, 0x23, 0x01}},
        {"8 colours 320x234",
         8,
         320,
         234,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E},
         {0x1B, 0x70, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        auto pItem = NewSlider(300, 5, SolidBmp("r.bmp", 40, 30));
        pItem->m_pDoc = Page(c.colours, c.w, c.h);
        pItem->m_iCmdIndex = 0x0123;
        const Written inl = AtIndex(*pItem, 0);
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        ASSERT_GT(inl.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pItem->GetCommandLengthEx(0));
        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        EXPECT_EQ(AtIndex(*pItem, 1).bytes, c.flash);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.flash);

        // Without its picture the item writes nothing and says so.
        pItem->m_iBmpIndex = -1;
        EXPECT_EQ(pItem->GetCommandLength(), 0);
        EXPECT_EQ(AtIndex(*pItem, 1).bytes, Bytes{});
        EXPECT_EQ(AtIndex(*pItem, 0).bytes, Bytes{});
    }
}

TEST_F(SliderItemTest, PreviewShowsATrackWithoutPartsAsAFilledBar) {
    auto pItem = NewSlider(0, 0, SolidPng("bar.png", 100, 20, 0x00FF00));
    pItem->currValue = 3;
    theApp.m_bPreview = 1;
    const QImage preview = Drawn(*pItem);
    EXPECT_EQ(preview.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(preview.pixel(50, 10), qRgb(255, 255, 255));
    pItem->tScaleValue = 0;  // nothing to scale by: nothing is filled
    EXPECT_EQ(Drawn(*pItem).pixel(10, 10), qRgb(255, 255, 255));
    theApp.m_bPreview = 0;
    EXPECT_EQ(Drawn(*pItem).pixel(50, 10), qRgb(0, 255, 0));
}

// The page as the canvas draws it: every item in list order but the ones parked at 2000.
QImage DrawnPage(CZarnDoc* pPage) {
    QImage image = White(320, 234);
    CDC dc{&image};
    for (CItemBase* pItem : pPage->GetCurrentList())
        if (pItem->m_ptTopLeft.x < 2000 && pItem->m_ptTopLeft.y < 2000)
            pItem->Draw(&dc, pPage);
    return image;
}

// Each item's page-record command, in list order.
std::vector<Bytes> PageCommands(CZarnDoc* pPage) {
    std::vector<Bytes> commands;
    for (CItemBase* pItem : pPage->GetCurrentList())
        commands.push_back(AtIndex(*pItem, 1).bytes);
    return commands;
}

TEST_F(SliderItemTest, ASliderAndAMovingPictureComeBackFromTheirPageFile) {
    // The 8-colour 320 x 234 panel: the page records carry the items' places.
    theApp.m_iScreenWidth = m_frame.m_nLcdWidth = 320;
    theApp.m_iScreenHeight = m_frame.m_nLcdHeight = 234;
    m_frame.m_nColorNum = 8;
    CZarnDoc* pPage = NewPage("widgets");
    auto [pTrack, pButton] = TrackWithButton(pPage);
    pTrack->currValue = 3;
    CItemMvCt* pMv =
        Place(pPage, std::make_unique<CItemMvCt>(
                         CPoint(20, 100), CString(ColourBmp("mv.bmp", 60, 40, 0x00FF00).c_str())));
    pMv->m_ptTrack[0] = CPoint(25, 110);
    pMv->m_ptTrack[1] = CPoint(70, 110);
    pMv->m_ptTrack[2] = CPoint(70, 130);
    pMv->pointsLen = 2;
    const QImage before = DrawnPage(pPage);
    const std::vector<Bytes> commands = PageCommands(pPage);
    EXPECT_EQ(before.pixel(pButton->m_ptTopLeft.x + 5, pButton->m_ptTopLeft.y + 5),
              qRgb(255, 0, 0));
    EXPECT_EQ(before.pixel(40, 110), qRgb(255, 0, 0));  // the track over the picture

    const std::string path = SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    CZarnDoc* pReopened = NewPage("reopened");
    ASSERT_TRUE(pReopened->OnOpenDocument(path.c_str()));
    ASSERT_EQ(pReopened->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(DrawnPage(pReopened), before);
    EXPECT_EQ(PageCommands(pReopened), commands);
    auto* pMvBack = dynamic_cast<CItemMvCt*>(pReopened->GetCurrentList()[2]);
    ASSERT_NE(pMvBack, nullptr);
    EXPECT_EQ(pMvBack->pointsLen, 2);
    EXPECT_EQ(pMvBack->m_ptTrack[1], CPoint(70, 110));
}

TEST_F(SliderItemTest, TreeLineCaptionAndMenu) {
    shapetest::RecordingMenuHost menus;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    auto pItem = NewSlider(10, 20, SolidBmp("m.bmp", 30, 20));
    pItem->m_strName = "ID_SLIDER_1";
    pItem->m_SeqTag = 0x2003;
    shapetest::RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "滑动条：ID=ID_SLIDER_1，seq:=2003, 左上角(10,20)，右下角(40,40)，块：1，页：3");
    EXPECT_EQ(pItem->GetCaption(), CString(u8"滑动条_ID_SLIDER_1"));
    pItem->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemSlider, pItem.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 126);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 2u);
    EXPECT_EQ(menus.menus[0][0].textUtf8, "替换");
    EXPECT_TRUE(menus.menus[0][1].bGrayed);
    pItem.reset();
    EXPECT_EQ(pCurItemSlider, nullptr);
}

}  // namespace
