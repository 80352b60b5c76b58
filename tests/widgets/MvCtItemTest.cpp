// The moving-picture item: the track tracer on synthetic pages, its record with the track, its
// commands, drawing, clone, tree line and menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/MvCtObj.h"
#include "platform/core/Prompt.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemMvCt.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

// A page of white pixels with the given near-black ones (value 0 unless given).
struct SyntheticPage {
    // Keyed by (x, y), and a missing key reads as white. Setting a key twice keeps one entry, so
    // lines that share a corner count that pixel once.
    std::map<std::pair<int, int>, COLORREF> dark;
    void Line(int x0, int y0, int x1, int y1) {
        // Walks the longer axis in n steps and sets n + 1 pixels, both ends included: (50, 10) to
        // (50, 60) gives n = 50 and 51 pixels. The max(n, 1) below keeps a line of a single pixel
        // from dividing by zero.
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i)
            dark[{x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1)}] = 0;
    }
    CItemMvCt::PixelReader Reader() const {
        // The lambda holds a pointer to this page, not a copy of its map, so the page must outlive
        // the reader, and a pixel changed later is seen by a reader made earlier.
        return [this](int x, int y) -> COLORREF {
            auto it = dark.find({x, y});
            return it == dark.end() ? 0xFFFFFF : it->second;
        };
    }
};

class MvCtItemTest : public PictureWidgetTest {
protected:
    // An item spanning (0, 0)-(100, 100) that moves the 20 x 10 bitmap "ID_MOVER".
    std::unique_ptr<CItemMvCt> Tracer(BYTE cOri, BYTE cPath = 0) {
        // Made on the first call only, so a test can build several items that share one bitmap.
        // GoogleTest creates a new fixture for each test, so the pointer starts as null each time.
        if (m_pMover == nullptr) {
            m_pMover = NewBitmap(0, 0, SolidBmp("mover.bmp", 20, 10));
            m_pMover->m_strName = "ID_MOVER";
        }
        auto pItem = std::make_unique<CItemMvCt>();
        pItem->m_ptTopLeft = CPoint(0, 0);
        pItem->m_ptBottomRight = CPoint(100, 100);
        // TraceTrack looks the moving picture up by this name, so it must equal the m_strName
        // given to the bitmap above; without a match the trace fails.
        pItem->m_strRefName = "ID_MOVER";
        pItem->m_iMvOri = cOri;
        pItem->m_iMvPath = cPath;
        return pItem;
    }
    // pointsLen is the index of the last traced point, not a count, hence the + 1: a trace with
    // pointsLen 50 yields 51 points.
    std::vector<CPoint> Points(const CItemMvCt& item) {
        return std::vector<CPoint>(item.m_ptTrack, item.m_ptTrack + item.pointsLen + 1);
    }

    // Texts in the order they were asked. They add up over a whole test, so a later failure is
    // found behind the earlier ones.
    std::vector<std::string> Messages() const {
        std::vector<std::string> v;
        for (const CScriptedPrompt::Asked& a : m_prompt.m_asked)
            v.push_back(a.text);
        return v;
    }

    CItemBmp* m_pMover = nullptr;
    CScriptedPrompt m_prompt;
};

// Both ends are included and y0 may be the larger one. The end is tested after the point is added,
// so y0 == y1 gives one point instead of an endless loop.
std::vector<CPoint> Vertical(int x, int y0, int y1) {
    std::vector<CPoint> v;
    const int step = y1 >= y0 ? 1 : -1;
    for (int y = y0;; y += step) {
        v.emplace_back(x, y);
        if (y == y1)
            break;
    }
    return v;
}

TEST_F(MvCtItemTest, TracesAVerticalLineDownwardsAndUpwards) {
    SyntheticPage page;
    page.Line(50, 10, 50, 60);
    struct Case {
        CPoint start;
        // Expected number of straight runs in the track. The downward trace keeps one direction
        // and gives 1; the upward one gives 2, because turning away from the initial direction
        // counts as a further run.
        int rectLen;
        std::vector<CPoint> points;
    };
    const Case cases[] = {
        {CPoint(50, 10), 1, Vertical(50, 10, 60)},
        // Nothing below or beside: the up neighbour, tried last, turns the run.
        {CPoint(50, 60), 2, Vertical(50, 60, 10)},
    };
    for (const Case& c : cases) {
        auto pItem = Tracer(0);
        pItem->m_ptTraceStart = c.start;
        EXPECT_EQ(pItem->TraceTrack(page.Reader()), 1);
        // Both directions cover y 10 to 60, which is 50 steps from point 0, so the last index is
        // 50 either way.
        EXPECT_EQ(pItem->pointsLen, 50);
        EXPECT_EQ(pItem->iRectLen, c.rectLen);
        EXPECT_EQ(Points(*pItem), c.points);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MvCtItemTest, AClosedSquareEndsNearItsStartAndTheTrackIsBounded) {
    SyntheticPage page;
    page.Line(20, 20, 40, 20);
    page.Line(40, 20, 40, 40);
    page.Line(40, 40, 20, 40);
    page.Line(20, 40, 20, 20);
    auto pItem = Tracer(2);
    pItem->m_ptTraceStart = CPoint(20, 20);
    // The four lines share their corners, so the outline has 4 x 20 = 80 distinct pixels. The
    // bounds below leave room for where exactly the trace notices its start, but rule out both an
    // early stop and a second lap.
    EXPECT_EQ(pItem->TraceTrack(page.Reader()), 1);
    // Round the 80 pixels of the outline, stopping before point 0, 1 or 2 comes again.
    EXPECT_GT(pItem->pointsLen, 70);
    EXPECT_LE(pItem->pointsLen, 80);
    EXPECT_EQ(pItem->iRectLen, 4);  // right, down, left, up

    // A page that is all track: the list fills and tracing stops at its end.
    auto pAll = Tracer(2);
    // A larger item than Tracer's default, to leave room for a track that fills the whole list.
    pAll->m_ptBottomRight = CPoint(1000, 1000);
    pAll->m_ptTraceStart = CPoint(0, 0);
    EXPECT_EQ(pAll->TraceTrack([](int, int) -> COLORREF { return 0; }), 1);
    // As pointsLen is an index, a full list of kMaxTrackPoints entries ends at kMaxTrackPoints -
    // 1; one more step would write past it.
    EXPECT_EQ(pAll->pointsLen, CItemMvCt::kMaxTrackPoints - 1);
}

TEST_F(MvCtItemTest, TheStartMayBeValueFiveButTheTrackMayNot) {
    SyntheticPage page;
    // The start passes with value 5, but its lower neighbour, also 5, is refused as a track pixel.
    // The trace therefore goes right through 4 and 0, a single run of two steps.
    page.dark[{10, 10}] = 5;
    page.dark[{10, 11}] = 5;
    page.dark[{11, 10}] = 4;
    page.dark[{12, 10}] = 0;
    auto pItem = Tracer(2);
    pItem->m_ptTraceStart = CPoint(10, 10);
    EXPECT_EQ(pItem->TraceTrack(page.Reader()), 1);
    EXPECT_EQ(Points(*pItem), (std::vector<CPoint>{{10, 10}, {11, 10}, {12, 10}}));
    EXPECT_EQ(pItem->iRectLen, 1);

    // A start above 5: a message, an empty track.
    page.dark[{10, 10}] = 6;
    // A refused start returns 0 and also clears the track left by the successful trace above.
    EXPECT_EQ(pItem->TraceTrack(page.Reader()), 0);
    EXPECT_EQ(pItem->pointsLen, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"input the value color less than 5"}));

    // No moving picture of that name: a message, the old track stays.
    pItem->m_strRefName = "ID_NOBODY";
    // A non-zero length shows that this failure leaves the track alone. The start pixel is still
    // 6, yet the message is about the picture, so the name is checked before the start colour.
    pItem->pointsLen = 2;
    EXPECT_EQ(pItem->TraceTrack(page.Reader()), 0);
    EXPECT_EQ(pItem->pointsLen, 2);
    // The first entry is still the colour message from the call before; the new one is at index 1.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "请先把移动图片的参数设置一下！");
}

TEST_F(MvCtItemTest, ACurvedTrackReachingTheFarSideIsLengthenedByItsLastStretch) {
    // Down the whole item: the last points touch y = 98 (bottom - 2).
    SyntheticPage page;
    page.Line(30, 80, 30, 98);
    // Path mode 2 is the one that gets the extra stretch; the same line traced with mode 0 at the
    // end of this test stays as traced.
    auto pItem = Tracer(0, 2);
    pItem->m_ptTraceStart = CPoint(30, 80);
    EXPECT_EQ(pItem->TraceTrack(page.Reader()), 1);
    // 18 traced steps; the limit is 100 - 10 = 90: points 11..18 (y 91..98) lie beyond it, so
    // the stretch after point 10 (y 90) is repeated once, shifted by 8.
    ASSERT_EQ(pItem->pointsLen, 26);
    EXPECT_EQ(pItem->m_ptTrack[18], CPoint(30, 98));
    // Point 19 is point 11 (y 91) moved down by 8, and point 26 is point 18 (y 98) moved likewise
    // to 106. The added stretch may thus run past the item's bottom edge at 100.
    EXPECT_EQ(pItem->m_ptTrack[19], CPoint(30, 99));
    EXPECT_EQ(pItem->m_ptTrack[26], CPoint(30, 106));

    // A straight motion mode is not lengthened.
    auto pStraight = Tracer(0, 0);
    pStraight->m_ptTraceStart = CPoint(30, 80);
    pStraight->TraceTrack(page.Reader());
    EXPECT_EQ(pStraight->pointsLen, 18);
}

// Every stored field set, two track points in use.
CItemMvCt StoredMvCt() {
    CItemMvCt m;
    m.m_ptTopLeft = CPoint(1, 2);
    m.m_ptBottomRight = CPoint(41, 32);
    // No pool object, which is why the expected record ends in a null reference.
    m.m_iBmpIndex = -1;
    m.m_wFirst = 7;
    m.m_strSpare = "s";
    m.m_strID = "ID_MV_CT_4";
    m.m_iMvTime = 3;
    m.m_iPointDist = 4;
    m.m_iMvOri = 2;
    m.m_iMvPath = 1;
    m.iRectLen = 5;
    m.m_iMvShowType = 1;
    m.m_ptTraceStart = CPoint(9, 8);
    m.m_iRefPx = 6;
    m.m_iRefPy = -6;
    m.m_bAutoRotate = 1;
    m.m_bShowMv = 1;
    m.m_bRunMv = 0;
    m.m_iRefCtrlType = 2;
    m.m_strRefName = "ID_CARTOON_1";
    m.m_strMaskName = "mask";
    m.m_useStat = 0x0102;
    m.m_cPageIndex = 3;
    m.m_wSpare3 = 0x0304;
    m.iRefBmpIndex = 12;
    m.m_iAddrBytes = 20;
    m.m_iSeqByte = 2;
    m.m_wRecordVersion = 2;
    m.m_ptTrack[0] = CPoint(9, 8);
    m.m_ptTrack[1] = CPoint(10, 8);
    m.m_ptTrack[2] = CPoint(11, 8);  // the last traced point: not stored
    // The record keeps pointsLen points, indexes 0 and 1 here, so the point at index 2 is lost
    // when the item is stored.
    m.pointsLen = 2;
    return m;
}

// The expected bytes are written out by hand in stored order, independent of the item's own
// storing code. A field added, moved or resized there must be changed here too, and in the offset
// worked out from the end of this record.
Rec StoredMvCtRecord() {
    Rec r;
    r.Pt(1, 2).Pt(41, 32).I32(-1).U16(7).Str("s").Str("ID_MV_CT_4");
    // StoredMvCt leaves these fields alone, so the values are those a default-built item starts
    // with; the same holds for the trigger function's name below.
    r.I32(0).U8(0).U8(0).I32(0x0000FF).U8(14).U8(0).I32(0xFFFFFF).U8(15).U8(15);
    r.I32(3).I32(4).U8(2).U8(1).U8(5).U8(1).Pt(9, 8).I32(6).I32(-6).U8(1).U8(1).U8(0);
    r.Str("triger_point_func(void)").U8(2).Str("ID_CARTOON_1").Str("mask").U16(0x0102).U8(3);
    // iRefBmpIndex takes two bytes here, while the point count takes four and stands directly
    // before the points.
    r.U16(0x0304).U16(12).I32(20).I32(2).U16(2).I32(2).Pt(9, 8).Pt(10, 8);
    r.U16(0);  // no object: a null reference
    return r;
}

TEST_F(MvCtItemTest, TheRecordCarriesTheTrackAndItsLengthIsBounded) {
    CItemMvCt item = StoredMvCt();
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, StoredMvCtRecord().bytes());
    std::unique_ptr<CItemMvCt> back = LoadRecord<CItemMvCt>(bytes);
    ASSERT_NE(back, nullptr);
    // Comparing the bytes of a second store checks every stored field at once. m_rcDraw was never
    // set in StoredMvCt, so loading must rebuild it from the two corners.
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->m_rcDraw, CRect(1, 2, 41, 32));

    // With its picture: the object follows and enters the pool.
    auto pOwner =
        std::make_unique<CItemMvCt>(CPoint(5, 6), CString(SolidBmp("track.bmp", 30, 20).c_str()));
    pOwner->m_ptTrack[1] = CPoint(6, 6);
    pOwner->pointsLen = 1;
    const Bytes owned = StoreRecord(*pOwner);
    back = LoadRecord<CItemMvCt>(owned);
    ASSERT_NE(back, nullptr);
    CBaseObj* pObj = pictureitem::PoolObject(back->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    // The pool object must point to the loaded item, not to pOwner, which is still alive at this
    // moment.
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(back->pointsLen, 1);

    // A count beyond the list's 6000 points (or below 0) is a damaged record.
    const size_t countAt = StoredMvCtRecord().bytes().size() - 2 - 16 - 4;
    for (int bad : {6001, -1, 0x7FFFFFFF}) {
        // A fresh copy per value, with the count overwritten lowest byte first: 6001 is 0x1771 and
        // becomes 71 17 00 00. The cast to DWORD makes the shift of -1 well defined.
        Bytes damaged = bytes;
        for (int i = 0; i < 4; ++i)
            damaged[countAt + i] = static_cast<BYTE>(static_cast<DWORD>(bad) >> (8 * i));
        EXPECT_THROW(LoadRecord<CItemMvCt>(damaged), CArchiveException) << bad;
    }
}

TEST_F(MvCtItemTest, OnlyTheSmallPageRecordCarriesACommand) {
    struct Case {
        const char* what;
        int colours, w, h;
        Bytes flash;
    };
    const Case cases[] = {
        {"800x480", 65536, 800, 480, {}},
        {"8 colours 320x234",
         8,
         320,
         234,
         {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case and before the item is built, because a new picture takes its
        // block and page from these two.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        auto pItem =
            std::make_unique<CItemMvCt>(CPoint(300, 5), CString(SolidBmp("r.bmp", 40, 30).c_str()));
        pItem->m_pDoc = Page(c.colours, c.w, c.h);
        // Index 0 yields nothing on either page; the whole command belongs to index 1, and
        // GetCommandLength gives that same length.
        EXPECT_EQ(pItem->GetCommandLengthEx(0), 0);
        EXPECT_EQ(AtIndex(*pItem, 0).bytes, Bytes{});
        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        EXPECT_EQ(AtIndex(*pItem, 1).bytes, c.flash);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.flash);
        // The second number moves on by exactly the bytes written: (0, 5) for the empty command,
        // (10, 15) for the ten bytes.
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
        EXPECT_EQ(FromPosition(*pItem, 0, &result), Bytes{});
    }
}

TEST_F(MvCtItemTest, NewItemDrawingCloneTreeLineAndMenu) {
    shapetest::RecordingMenuHost menus;
    // The control count supplies the number at the end of the new item's ID.
    theApp.m_iCtrlCount = 4;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    auto pItem = std::make_unique<CItemMvCt>(CPoint(10, 10),
                                             CString(ColourBmp("g.bmp", 40, 30, 0x00FF00).c_str()));
    EXPECT_EQ(pItem->m_nItemType, 107);
    EXPECT_EQ(pItem->m_strID, "ID_MV_CT_4");
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 10, 50, 40));
    EXPECT_EQ(pItem->m_strTriggerFunc, "triger_point_func(void)");
    EXPECT_EQ(pItem->m_wRecordVersion, 2);

    EXPECT_EQ(Drawn(*pItem).pixel(30, 20), qRgb(0, 255, 0));
    // A traced track is drawn in red over the picture.
    pItem->m_ptTrack[0] = CPoint(15, 20);
    pItem->m_ptTrack[1] = CPoint(45, 20);
    pItem->m_ptTrack[2] = CPoint(45, 35);
    pItem->pointsLen = 2;
    const QImage drawn = Drawn(*pItem);
    // (30, 20) lies on the stretch between points 0 and 1 and turns red. (45, 30) lies between
    // points 1 and 2 and keeps the picture's green, as drawing stops at index pointsLen - 1.
    EXPECT_EQ(drawn.pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(45, 30), qRgb(0, 255, 0));  // the last point is not drawn

    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    auto* pCopy = static_cast<CItemMvCt*>(pClone.get());
    EXPECT_EQ(pCopy->pointsLen, 2);
    EXPECT_EQ(pCopy->m_ptTrack[1], CPoint(45, 20));
    EXPECT_EQ(pCopy->m_strID, "ID_MV_CT_4");
    EXPECT_EQ(StoreRecord(*pCopy), StoreRecord(*pItem));
    // Cloning hands over the back pointer: the object at the original's pool index now names the
    // copy as its item.
    EXPECT_EQ(pictureitem::PoolObject(pItem->m_iBmpIndex)->m_pItem, pCopy);

    shapetest::RecordingTree tree;
    pItem->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "移动图片底图：ID=ID_MV_CT_4，seq:=0, 左上角(10,10)，右下角(50,40)，块：1，页：3");
    EXPECT_EQ(pItem->GetCaption(), CString(u8"移动图_ID_MV_CT_4"));

    pItem->OnRButtonDown(0, 0, 0);
    // The right click makes this item the current one and records its type, 107, as the kind of
    // menu.
    EXPECT_EQ(pCurItemMvCt, pItem.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 107);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 2u);
    EXPECT_EQ(menus.menus[0][0].nId, 32825u);
    EXPECT_EQ(menus.menus[0][1].nId, 32873u);
    EXPECT_TRUE(menus.menus[0][1].bGrayed);
    pItem.reset();
    // Destroying the item must clear the global pointer, or it would be left pointing to freed
    // memory.
    EXPECT_EQ(pCurItemMvCt, nullptr);
}

}  // namespace
