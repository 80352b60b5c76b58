// The curve chart item: creation, its record, its picture commands on every page form, drawing
// of the background and the colour keys, the mouse, clones, the tree line and the menu.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/CtrlLineObj.h"
#include "platform/core/Archive.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemCtrlLine.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

// Adds a source of curve charts to the shared picture fixture. Each chart gets a bitmap file of
// its own, numbered by a counter that starts again for each test, because GoogleTest builds a new
// fixture object every time.
class CurveChartItemTest : public PictureWidgetTest {
protected:
    std::unique_ptr<CItemCtrlLine> NewCurve(int x, int y, int w, int h) {
        return std::make_unique<CItemCtrlLine>(
            x, y,
            CString(SolidBmp("curve" + std::to_string(m_nPictures++) + ".bmp", w, h).c_str()));
    }
    int m_nPictures = 0;
};

// A curve chart without a pool entry, every stored field set, two curves in use and a third
// entry that is not.
CItemCtrlLine StoredCurve() {
    CItemCtrlLine c;
    c.m_ptTopLeft = CPoint(10, 20);
    c.m_ptBottomRight = CPoint(110, 80);
    // Without a pool entry the record ends in an empty object reference, so its bytes can be
    // listed in full with no picture data.
    c.m_iBmpIndex = -1;
    c.m_iCurLine = 1;
    c.m_useStat = 1;
    c.m_strID = "ID_CtrlLine_4";
    c.cBgClr = 0x00102030;
    c.cBgClrRow = 3;
    c.cBgClrCol = 4;
    c.iBgChoose = 2;
    c.cLineColor = 0x00A0B0C0;
    c.cLineColorRow = 5;
    c.cLineColorCol = 6;
    c.cLineW = 2;
    c.cLineType = 1;
    c.iJoinType = 3;
    c.iJoinBianLen = 4;
    c.cLineInterval = 5;
    // Must stay one below the number of entries filled in the loop, so that the third entry shows
    // whether unused curves are left out.
    c.cLineCount = 2;
    // Each array starts from its own base value. Entry 1, for example, has width 0x12, type 0x22
    // and colour 0x00616264, so a mix-up of arrays or entries is visible in the bytes.
    for (int i = 0; i < 3; ++i) {
        c.ctrlLineWArr[i] = static_cast<WORD>(0x11 + i);
        c.ctrlLineTypeArr[i] = static_cast<WORD>(0x21 + i);
        c.ctrlLineJoinTypeArr[i] = static_cast<BYTE>(0x31 + i);
        c.ctrlLineJoinBianArr[i] = static_cast<BYTE>(0x41 + i);
        c.ctrlLineInterArr[i] = static_cast<WORD>(0x51 + i);
        c.ctrlLineRgbArr[i] = 0x00616263u + i;
        c.ctrlLineClrRowArr[i] = static_cast<BYTE>(7 + i);
        c.ctrlLineClrColArr[i] = static_cast<BYTE>(9 + i);
    }
    c.iRefBmpIndex = 0;
    c.m_iAddrBytes = 300;
    c.m_iSeqByte = 2;
    c.m_strDrawFunc = "wave_draw(void)";
    c.areaMaxValue = 100;
    c.m_iOriginX = 12;
    c.m_iOriginY = 70;
    c.areaLogicHigh = 50;
    c.m_wLineReserved = 2;
    return c;
}

// The record up to and including the curve count. The count is a parameter so that the test for
// damaged records can claim more curves than the item has room for.
Rec StoredCurveHead(int nCount) {
    Rec r;
    r.Pt(10, 20).Pt(110, 80).I32(-1).I32(1).U8(1).Str("ID_CtrlLine_4");
    r.I32(0x00102030).U8(3).U8(4).U16(2);
    r.I32(0x00A0B0C0).U8(5).U8(6).U16(2).U16(1).I32(3).I32(4).U16(5).U16(nCount);
    return r;
}

Rec StoredCurveRecord() {
    Rec r = StoredCurveHead(2);
    // Each curve takes 14 bytes: width, type, two join bytes, interval, colour, then row and
    // column. The fields of one curve stand together, although the item keeps each of them in a
    // separate array.
    for (int i = 0; i < 2; ++i) {
        r.U16(0x11 + i).U16(0x21 + i).U8(0x31 + i).U8(0x41 + i).U16(0x51 + i);
        r.I32(0x00616263 + i).U8(7 + i).U8(9 + i);
    }
    r.U16(0).I32(300).I32(2).Str("wave_draw(void)").I32(100).I32(12).I32(70).I32(50).U16(2);
    // CArchive writes a null object pointer as a 16-bit zero, so this is what stands in place of
    // the picture.
    r.U16(0);  // no picture object
    return r;
}

TEST_F(CurveChartItemTest, ANewCurveChartTakesItsPictureAndDefaults) {
    // The name is built from this number, and the count then goes up to 8, the value expected from
    // the configuration further down.
    theApp.m_iCtrlCount = 7;
    // A new picture is added at the end of the pool, so the size before creation is the index it
    // will get.
    const int nPool = theApp.m_bmpObjArray.GetSize();
    auto pItem =
        std::make_unique<CItemCtrlLine>(10, 20, CString(SolidBmp("wave.bmp", 40, 30).c_str()));
    EXPECT_EQ(pItem->m_nItemType, 93);
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(50, 50));
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 20, 50, 50));
    EXPECT_EQ(pItem->m_iBmpIndex, nPool);
    EXPECT_EQ(pItem->iRefBmpIndex, nPool);
    EXPECT_EQ(pItem->m_strID, "ID_CtrlLine_7");
    EXPECT_EQ(pItem->m_strDrawFunc, "wave_draw(void)");
    // No curve is selected yet, which fits a count of 0 in the next line.
    EXPECT_EQ(pItem->m_iCurLine, -1);
    EXPECT_EQ(pItem->cLineCount, 0);
    EXPECT_EQ(pItem->cLineColor, 255u);
    EXPECT_EQ(pItem->cLineColorRow, 14);
    EXPECT_EQ(pItem->cLineInterval, 1);
    EXPECT_EQ(pItem->iJoinBianLen, 1);
    EXPECT_EQ(pItem->m_iSeqByte, 1);
    EXPECT_EQ(pItem->areaMaxValue, 20);
    EXPECT_EQ(pItem->areaLogicHigh, 20);
    EXPECT_EQ(pItem->m_wLineReserved, 2);
    EXPECT_EQ(pItem->m_bDragging, 0);
    auto* pObj = dynamic_cast<CCtrlLineObj*>(pictureitem::PoolObject(nPool));
    ASSERT_NE(pObj, nullptr);
    // The picture object keeps two links to its item, one in the base class and one of its own
    // kind. Both have to follow whenever the owner changes.
    EXPECT_EQ(pObj->m_pItem, pItem.get());
    EXPECT_EQ(pObj->m_pOwnerItem, pItem.get());
    // The running number was saved.
    theApp.m_iCtrlCount = 0;
    // The count was zeroed just before, so the 8 can only have come from the saved configuration.
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 8);
    // Only the picture shows: no curve has a key yet.
    QImage expected = White(120, 100);
    // The picture covers x from 10 to 49 and y from 20 to 49. The right and bottom edges at 50 are
    // left out, as in all the drawing checks here.
    for (int y = 20; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            expected.setPixel(x, y, 0xFF000000u | 0x785634u);
    EXPECT_EQ(Drawn(*pItem), expected);
}

TEST_F(CurveChartItemTest, TheRecordKeepsTheCurvesInUseOnly) {
    CItemCtrlLine item = StoredCurve();
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, StoredCurveRecord().bytes());

    CZarnDoc* pPage = NewPage("load");
    std::unique_ptr<CItemCtrlLine> back;
    {
        // Gives the loaded item its page. The scope ends before the checks, which look at the item
        // alone.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemCtrlLine>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // The second store covers every stored field at once. The checks after it deal with what the
    // bytes cannot show.
    EXPECT_EQ(StoreRecord(*back), bytes);
    // No picture came back: no pool entry, but the item is placed on its page.
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 110, 80));
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_bSelected, 0);
    // The source had 0x13 here. A zero shows that the entry was neither stored nor filled from the
    // bytes that follow the second curve.
    EXPECT_EQ(back->ctrlLineWArr[2], 0);  // beyond the count: not stored
    // An item without a pool picture still loads, but it has no caption, no commands and no line
    // in the tree. Each of these calls has to cope with the index -1.
    EXPECT_EQ(back->GetCaption(), CString());
    EXPECT_EQ(back->GetCommandLength(), 0);
    EXPECT_EQ(back->GetCommandLengthEx(0), 0);
    shapetest::RecordingTree tree;
    back->AddToTree(&tree, 0, TVI_ROOT);
    EXPECT_TRUE(tree.lines.empty());
}

TEST_F(CurveChartItemTest, ACurveCountBeyondTheArraysIsADamagedRecord) {
    // The values stand for the last count that fits, the first that does not, and the largest
    // 16-bit value, which would be -1 if taken as signed and so slip past a plain upper limit.
    for (int nCount : {12, 13, 0xFFFF}) {
        SCOPED_TRACE(nCount);
        Rec r = StoredCurveHead(nCount);
        // Twelve entries are written whatever the count claims. With 12 the record is therefore
        // complete and must load.
        for (int i = 0; i < 12; ++i)
            r.U16(1).U16(0).U8(0).U8(0).U16(1).I32(0xFF).U8(0).U8(0);
        r.U16(0).I32(0).I32(1).Str("f").I32(20).I32(0).I32(0).I32(20).U16(2).U16(0);
        if (nCount <= CItemCtrlLine::kLineMax) {
            std::unique_ptr<CItemCtrlLine> back = LoadRecord<CItemCtrlLine>(r.bytes());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->cLineCount, 12);
        } else {
            // The count has to be refused before the entries are read, since a thirteenth would be
            // written past the end of the arrays.
            EXPECT_THROW(LoadRecord<CItemCtrlLine>(r.bytes()), CArchiveException);
        }
    }
}

TEST_F(CurveChartItemTest, ThePictureTravelsWithTheRecordIntoANewPoolEntry) {
    // Block and page are taken over by the picture when it is made. They are not among the item's
    // fields, so finding them after the load shows that the object itself travelled.
    theApp.m_iNextBlock = 3;
    theApp.m_iNextPage = 4;
    auto pItem = NewCurve(10, 20, 40, 30);
    pItem->m_strID = "ID_CtrlLine_1";
    pItem->m_strDrawFunc = "a_draw(void)";
    pItem->cLineCount = 1;
    pItem->ctrlLineWArr[0] = 2;
    const Bytes bytes = StoreRecord(*pItem);
    // The record holds the index the picture had when stored, once as the item's own index and
    // once as the reference further on.
    const int nIndex = pItem->m_iBmpIndex;
    // The fields of a new chart with one curve, then the object under its class name.
    Rec r;
    r.Pt(10, 20).Pt(50, 50).I32(nIndex).I32(-1).U8(0).Str("ID_CtrlLine_1");
    r.I32(0).U8(0).U8(0).U16(0).I32(255).U8(14).U8(0).U16(0).U16(0).I32(0).I32(1).U16(1).U16(1);
    // The only curve in use: width 2 and zero for everything the test did not set.
    r.U16(2).U16(0).U8(0).U8(0).U16(0).I32(0).U8(0).U8(0);
    r.U16(nIndex).I32(0).I32(1).Str("a_draw(void)").I32(20).I32(0).I32(0).I32(20).U16(2);
    // The object's head as CArchive writes it: 0xFFFF for a new class, schema 1 and the name
    // length 12, followed by the letters of the name.
    r.U16(0xFFFF).U16(1).U16(12);
    for (char ch : std::string("CCtrlLineObj"))
        r.U8(ch);
    ASSERT_GT(bytes.size(), r.bytes().size());
    // Only the beginning is compared, because the bytes of the picture object follow it.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + r.bytes().size()), r.bytes());

    const int nPool = theApp.m_bmpObjArray.GetSize();
    std::unique_ptr<CItemCtrlLine> back = LoadRecord<CItemCtrlLine>(bytes);
    ASSERT_NE(back, nullptr);
    // The stored index is not used again: the source item still holds that entry, so the loaded
    // picture goes to the end of the pool and the item is pointed there.
    EXPECT_EQ(back->m_iBmpIndex, nPool);
    auto* pObj = dynamic_cast<CCtrlLineObj*>(pictureitem::PoolObject(nPool));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_pOwnerItem, back.get());
    EXPECT_EQ(pObj->m_iBlock, 3);
    EXPECT_EQ(pObj->m_iPage, 4);
    EXPECT_EQ(back->ctrlLineWArr[0], 2);
    EXPECT_EQ(back->GetCaption(), CString(u8"曲线图_ID_CtrlLine_1"));
}

TEST_F(CurveChartItemTest, FlashCommandsFollowThePageAndTheBackgroundChoice) {
    struct Case {
        const char* what;
        int colours, w, h;
        // 0 shows the item's own picture, 1 the full-screen picture and 2 a solid colour. Only 0
        // gives a flash command on the 65536-colour page.
        short bg;
        // On the 65536-colour page this becomes the last byte of the flash command. The short form
        // for 8 colours has no such byte.
        BYTE alpha;
        // The start of the command at index 0, which does not depend on the background choice.
        // Sizes are 0x28 0x00 and 0x1E 0x00 on the large page, but 40 / 2 = 0x14 and 0x1E in
        // single bytes on the 8-colour page.
        Bytes head;
        // The whole command at index 1: block, page, x, y and the sizes, 13 bytes in the long form
        // and 10 in the short one. The 8-colour page gets it even with a solid background, unlike
        // the 65536-colour page.
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9.
    const Case cases[] = {
        {"own picture",
         65536,
         800,
         480,
         0,
         0,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00, 0x00}},
        {"own picture with alpha",
         65536,
         800,
         480,
         0,
         1,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00, 0x01}},
        {"full-screen picture",
         65536,
         800,
         480,
         1,
         0,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {}},
        {"solid colour",
         65536,
         800,
         480,
         2,
         0,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00},
         {}},
        {"8 colours 320x234, solid colour",
         8,
         320,
         234,
         2,
         0,
         {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E},
         {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before NewCurve, as the picture picks up block and page on creation.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        auto pItem = NewCurve(300, 5, 40, 30);
        pItem->m_pDoc = Page(c.colours, c.w, c.h);
        pItem->iBgChoose = c.bg;
        // The alpha mode belongs to the picture in the pool and not to the item, so it is set
        // there.
        pictureitem::PoolObject(pItem->m_iBmpIndex)->m_byAlphaMode = c.alpha;

        const Written inl = AtIndex(*pItem, 0);
        // The result counts the head only, while GetCommandLengthEx(0) counts all bytes written,
        // including what follows the head.
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        ASSERT_GT(inl.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pItem->GetCommandLengthEx(0));

        EXPECT_EQ(pItem->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pItem->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        const Written flash = AtIndex(*pItem, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pItem, 1, &result), c.flash);
        // The second number is the position after the command, counted from a start of 5: (13, 18)
        // for the long form, (10, 15) for the short one and (0, 5) when nothing is written.
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
    }
}

TEST_F(CurveChartItemTest, BackgroundsAndColourKeys) {
    constexpr QRgb kPicture = 0xFF785634u;
    // The item reaches from (10, 10) to (60, 130), tall enough for eleven keys at 10 pixels apart,
    // starting 10 pixels in from its top-left corner.
    auto pItem = NewCurve(10, 10, 50, 120);
    pItem->m_pDoc = Page(65536, 800, 480);
    pItem->cLineCount = 11;
    for (int i = 0; i < 11; ++i) {
        pItem->ctrlLineWArr[i] = 3;
        pItem->ctrlLineRgbArr[i] = RGB(255, 0, 0);
    }
    // A curve of width 0 keeps its place in the list, so the keys after it do not move up.
    pItem->ctrlLineWArr[1] = 0;  // no key
    // The last key gets another colour, which tells it apart from the red ones. It is expected at
    // 20 + 10 * 10 = 120.
    pItem->ctrlLineRgbArr[10] = RGB(0, 0, 255);
    // An entry beyond the count shows nothing.
    pItem->ctrlLineWArr[11] = 3;
    pItem->ctrlLineRgbArr[11] = RGB(0, 255, 0);

    QImage image = Drawn(*pItem, 100, 140);
    // The first key from (20, 20) to (40, 23), right and bottom edges left out.
    EXPECT_EQ(image.pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(39, 22), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(40, 22), kPicture);
    EXPECT_EQ(image.pixel(20, 23), kPicture);
    // The second curve has width 0.
    EXPECT_EQ(image.pixel(25, 31), kPicture);
    // Each key 10 pixels below the one before: index 10 starts 100 pixels below the first.
    EXPECT_EQ(image.pixel(20, 110), 0xFFFF0000u);
    // The key of index 9 covers rows 110 to 112 and the next starts at 120, so the picture has to
    // show through in between.
    EXPECT_EQ(image.pixel(20, 119), kPicture);
    EXPECT_EQ(image.pixel(20, 120), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(39, 122), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(20, 123), kPicture);

    // A solid background fills the rectangle in its colour; the keys stay.
    pItem->iBgChoose = 2;
    pItem->cBgClr = RGB(0, 128, 0);
    image = Drawn(*pItem, 100, 140);
    EXPECT_EQ(image.pixel(50, 100), 0xFF008000u);
    EXPECT_EQ(image.pixel(20, 20), 0xFFFF0000u);
    // Column 60 is the right edge of the rectangle and is not filled, so the canvas is still white
    // there.
    EXPECT_EQ(image.pixel(60, 100), 0xFFFFFFFFu);

    // The full-screen choice ANDs the picture into what is there.
    pItem->iBgChoose = 1;
    pItem->cLineCount = 0;
    QImage grey = White(100, 140);
    // A white canvas would hide the AND, as white leaves the picture unchanged. With 0x0F in each
    // channel, 0x78, 0x56 and 0x34 keep only their low halves: 0x08, 0x06 and 0x04.
    grey.fill(0xFF0F0F0Fu);
    CDC dc{&grey};
    // Draws straight onto the grey image, because Drawn works on a white canvas of its own.
    pItem->Draw(&dc, pItem->m_pDoc);
    EXPECT_EQ(grey.pixel(50, 100), 0xFF080604u);

    // Without its pool picture the item draws nothing.
    pictureitem::PoolObject(pItem->m_iBmpIndex)->LinkOwnerItem(nullptr);
    // The link from the picture to its item was cut just before. The index is still valid, yet the
    // item must treat the picture as gone.
    EXPECT_EQ(Drawn(*pItem, 100, 140), White(100, 140));
}

TEST_F(CurveChartItemTest, TheMouseSelectsAtOnceAndResizesByTheHandles) {
    struct Cursor : ICursorHost {
        void SetClassCursor(int n) override { ids.push_back(n); }
        std::vector<int> ids;
    } cursor;
    int nWaits = 0;
    // Counts the waits instead of making them. The callback refers to a local variable, so the
    // previous one has to be put back before the test ends.
    const pictureitem::ClickWait previous = pictureitem::SetClickWait([&nWaits](int) { ++nWaits; });
    auto pItem = NewCurve(10, 10, 40, 30);
    // Inside, on no handle: selected without a click delay.
    EXPECT_EQ(pItem->OnLButtonDown(20, 18), 1);
    EXPECT_EQ(pItem->m_iHandle, 0);
    EXPECT_EQ(pItem->m_bSelected, 1);
    EXPECT_EQ(pItem->m_iClickDelay, 0);
    EXPECT_EQ(pItem->OnMouseMove(&cursor, 20, 18, 21, 19), 0);  // the inside does not move
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 10, 50, 40));
    pItem->OnLButtonUp(21, 19);
    // The bottom-right handle resizes, the draw rectangle follows.
    EXPECT_EQ(pItem->OnLButtonDown(50, 40), 0);
    EXPECT_EQ(pItem->m_iHandle, 5);
    // The corner follows the distance moved, (3, 2), so (50, 40) becomes (53, 42) while the
    // top-left corner stays.
    EXPECT_EQ(pItem->OnMouseMove(&cursor, 50, 40, 53, 42), 1);
    EXPECT_EQ(pItem->m_rcDraw, CRect(10, 10, 53, 42));
    pItem->OnLButtonUp(53, 42);
    EXPECT_EQ(pItem->m_bDragging, 0);
    // The centre handle moves the item.
    pItem->OnLButtonDown(31, 26);
    EXPECT_EQ(pItem->m_iHandle, 9);
    EXPECT_EQ(pItem->OnMouseMove(&cursor, 31, 26, 33, 27), 1);
    // Both corners move by (2, 1), so the size of 43 x 32 is kept.
    EXPECT_EQ(pItem->m_rcDraw, CRect(12, 11, 55, 43));
    pItem->OnLButtonUp(33, 27);
    // Cursors by handle over the selected item.
    for (CPoint p : {CPoint(12, 11), CPoint(33, 11), CPoint(55, 11), CPoint(55, 27), CPoint(20, 20),
                     CPoint(300, 300)})
        pItem->OnMouseMove(&cursor, p.x, p.y, p.x, p.y);
    // The first three numbers come from the drags: inside, bottom-right handle and centre. The
    // other six belong to the points of the loop, where inside and outside share one cursor.
    EXPECT_EQ(cursor.ids, (std::vector<int>{32515, 130, 135, 130, 1330, 1320, 134, 32515, 32515}));
    // A click outside lets it go.
    EXPECT_EQ(pItem->OnLButtonDown(300, 300), 1);
    EXPECT_EQ(pItem->m_bSelected, 0);
    EXPECT_EQ(nWaits, 0);
    pictureitem::SetClickWait(previous);
}

TEST_F(CurveChartItemTest, AClonePassesThePictureOnAndTheTreeLineAndMenuNameTheItem) {
    shapetest::RecordingMenuHost menus;
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    auto pItem = NewCurve(10, 20, 30, 20);
    pItem->m_strID = "ID_CtrlLine_2";
    pItem->cLineCount = 2;
    // Only the second curve is given values, so a clone that copied just the first entry would
    // store a different record.
    pItem->ctrlLineWArr[1] = 4;
    pItem->ctrlLineRgbArr[1] = RGB(1, 2, 3);
    pItem->m_strDrawFunc = "w_draw(void)";
    pItem->areaLogicHigh = 77;
    pItem->m_bSelected = 1;

    std::unique_ptr<CItemBase> pClone = pItem->Clone();
    auto* pCopy = dynamic_cast<CItemCtrlLine*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    // Equal bytes mean that the pool index is the same too: the clone adds no second picture but
    // takes over the existing one.
    EXPECT_EQ(StoreRecord(*pCopy), StoreRecord(*pItem));
    CBaseObj* pObj = pictureitem::PoolObject(pItem->m_iBmpIndex);
    // Unlike a paste copy of an animation, a clone becomes the owner. Both links of the picture
    // now name the copy.
    EXPECT_EQ(pObj->m_pItem, pCopy);
    EXPECT_EQ(pObj->GetOwnerItem(), pCopy);
    // The source going leaves the copy's picture alone.
    pItem.reset();
    // On destruction the source may clear the links only if they still name it. Otherwise the copy
    // would lose its picture here.
    EXPECT_EQ(pObj->m_pItem, pCopy);

    shapetest::RecordingTree tree;
    pCopy->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "曲线底图：ID=ID_CtrlLine_2，seq:=0, 左上角(10,20)，右下角(40,40)，块：1，页：3");
    EXPECT_EQ(tree.lines[0].check, 1);

    // A right click makes this item the target of the menu commands, and the menu kind becomes its
    // item type, 93.
    pCopy->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemCtrlLine, pCopy);
    EXPECT_EQ(theApp.m_iMenuItemKind, 93);
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<ItemMenuEntry>& e = menus.menus[0];
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].nId, 32825u);
    EXPECT_EQ(e[0].textUtf8, "替换");
    EXPECT_TRUE(e[0].bEnabled);
    EXPECT_EQ(e[1].nId, 32873u);
    EXPECT_EQ(e[1].textUtf8, "导出");
    EXPECT_TRUE(e[1].bGrayed);
    // The last copy going clears the picture's back pointers and the menu target.
    pClone.reset();
    // The pool keeps the picture object after its item is gone, so pObj can still be read. Its
    // links must be null by then, or they would point at freed memory.
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(pObj->GetOwnerItem(), nullptr);
    EXPECT_EQ(pCurItemCtrlLine, nullptr);
}

}  // namespace
