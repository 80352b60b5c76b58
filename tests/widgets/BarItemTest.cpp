// The bar chart: creation, its record (bars kept up to their count, the bounded count), the
// inline and flash commands with their lengths, drawing the background and the bars, the mouse,
// clones in the undo ring, the tree line, caption and menu.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/BarObj.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemBar.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

class BarItemTest : public PictureWidgetTest {
protected:
    // The item is moved into Place, so the returned pointer does not own it; it is good only as
    // long as the page keeps the item.
    CItemBar* NewBar(CZarnDoc* pPage, int x, int y, const std::string& path) {
        return Place(pPage, std::make_unique<CItemBar>(x, y, CString(path.c_str())));
    }
};

// A bar chart without a picture of its own, two bars in use and a third entry left over.
CItemBar TwoBars() {
    CItemBar b;
    b.m_ptTopLeft = CPoint(10, 20);
    b.m_ptBottomRight = CPoint(110, 90);
    // With index -1 the bar has no entry in the picture pool, so its record ends without a picture
    // object.
    b.m_iBmpIndex = -1;
    b.m_iCurBar = 1;
    b.m_useStat = 1;
    b.m_strID = "ID_BAR_4";
    b.barColor = 0x00112233;
    b.barColorRow = 2;
    b.barColorCol = 3;
    b.barSx = 11;
    b.barSy = 12;
    b.barW = 13;
    b.barH = 14;
    b.m_strDrawFunc = "t_draw(void)";
    b.sMaxValue = 500;
    b.barStyle = 3;
    b.cBgClr = 0x00445566;
    b.iBgChoose = 2;
    b.cBgClrRow = 5;
    b.cBgClrCol = 6;
    // The count is 2 while the loop below fills three entries, so the third shows whether
    // leftovers get into the record. The values are staggered to reveal swapped fields: bar 1 has
    // 11, 21, 31 and 41.
    b.barCount = 2;
    for (int i = 0; i < 3; ++i) {
        b.barWArr[i] = static_cast<WORD>(10 + i);
        b.barHArr[i] = static_cast<WORD>(20 + i);
        b.barSxArr[i] = static_cast<WORD>(30 + i);
        b.barSyArr[i] = static_cast<WORD>(40 + i);
        b.barClrArr[i] = 0x00010101u * static_cast<DWORD>(i + 1);
        b.barClrRowArr[i] = static_cast<BYTE>(i);
        b.barClrColArr[i] = static_cast<BYTE>(i + 7);
    }
    b.iRefBmpIndex = 9;
    b.m_iAddrBytes = 70;
    b.m_iSeqByte = 2;
    b.m_wBarReserved = 2;
    return b;
}

// The expected bytes are written out by hand, so a change in the order or width of a field shows
// up even when saving and loading still agree with each other.
Rec TwoBarsRecord() {
    Rec r;
    r.Pt(10, 20).Pt(110, 90).I32(-1).I32(1).U8(1).Str("ID_BAR_4").I32(0x00112233).U8(2).U8(3);
    r.U16(11).U16(12).U16(13).U16(14).Str("t_draw(void)").I32(500).U8(3).I32(0x00445566);
    // After the background choice the column (6) comes before the row (5), the reverse of the bar
    // colour's order above. The last byte is the bar count, which tells how many of the following
    // groups there are.
    r.U16(2).U8(6).U8(5).U8(2);
    // Bars are stored one after the other, each with width, height, x, y, colour, row and column,
    // although the item keeps a separate array for each field.
    r.U16(10).U16(20).U16(30).U16(40).I32(0x010101).U8(0).U8(7);
    r.U16(11).U16(21).U16(31).U16(41).I32(0x020202).U8(1).U8(8);
    r.U16(9).I32(70).I32(2).U16(2).U16(0);  // no picture object
    return r;
}

TEST_F(BarItemTest, ANewBarTakesItsPictureSizeAndDefaults) {
    theApp.m_iCtrlCount = 6;
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemBar* pBar = NewBar(pPage, 30, 40, SolidBmp("chart.bmp", 80, 50));
    EXPECT_EQ(pBar->m_nItemType, 92);
    // The size comes from the picture: 80 x 50 placed at (30, 40) ends at (110, 90). The base of
    // the bars starts at the lower left corner of that area, x 30 and y 90.
    EXPECT_EQ(pBar->m_rcDraw, CRect(30, 40, 110, 90));
    // The name takes the counter's value from before the creation, 6; the counter itself has then
    // moved on to 7.
    EXPECT_EQ(pBar->m_strID, "ID_BAR_6");
    EXPECT_EQ(pBar->m_strDrawFunc, "chart_draw(void)");
    EXPECT_EQ(pBar->barSx, 30);
    EXPECT_EQ(pBar->barSy, 90);
    EXPECT_EQ(pBar->barColor, 255u);
    EXPECT_EQ(pBar->barColorRow, 14);
    EXPECT_EQ(pBar->barW, 1);
    EXPECT_EQ(pBar->barH, 1);
    EXPECT_EQ(pBar->barCount, 0);
    EXPECT_EQ(pBar->m_iCurBar, -1);
    EXPECT_EQ(pBar->m_iSeqByte, 1);
    EXPECT_EQ(pBar->m_wBarReserved, 2);
    EXPECT_EQ(pBar->iRefBmpIndex, pBar->m_iBmpIndex);
    CBaseObj* pObj = pictureitem::PoolObject(pBar->m_iBmpIndex);
    ASSERT_NE(dynamic_cast<CBarObj*>(pObj), nullptr);
    // The link runs both ways: the item holds the pool index, and the pool entry points back to
    // the item.
    EXPECT_EQ(pObj->m_pItem, pBar);
    EXPECT_EQ(pObj->GetOwnerItem(), pBar);
    // Clearing the value and loading the configuration again shows that the raised counter was
    // stored and was not just held in memory.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 7);
}

TEST_F(BarItemTest, TheRecordKeepsTheBarsInUseOnly) {
    CItemBar bar = TwoBars();
    const Bytes bytes = StoreRecord(bar);
    EXPECT_EQ(bytes, TwoBarsRecord().bytes());
    CZarnDoc* pPage = NewPage("load");
    std::unique_ptr<CItemBar> back;
    {
        // The scope tells the loading item which page it belongs to, as m_pDoc shows below. It
        // covers the load alone.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemBar>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // Storing the loaded bar again must give the same bytes, which covers the fields not compared
    // one by one.
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 110, 90));
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->barWArr[2], 0);  // the entry beyond the count was not stored
    EXPECT_EQ(back->cBgClrRow, 5);
    EXPECT_EQ(back->cBgClrCol, 6);

    // Twelve bars are held; a stored count above is no record of ours.
    bar.barCount = 12;
    back = LoadRecord<CItemBar>(StoreRecord(bar));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->barCount, 12);
    Bytes tooMany = TwoBarsRecord().bytes();
    // The offset of the count byte, summed field by field to 74. The 9 and the 13 are the two
    // strings, 8 and 12 characters, each with one length byte.
    const size_t countAt = 8 + 8 + 4 + 4 + 1 + 9 + 4 + 2 + 8 + 13 + 4 + 1 + 4 + 2 + 2;
    // If the layout changes, the test stops here and does not alter some other byte.
    ASSERT_EQ(tooMany[countAt], 2);
    // One more than the arrays hold: the load has to refuse it with an exception, or it would
    // write past their end.
    tooMany[countAt] = 13;
    EXPECT_THROW(LoadRecord<CItemBar>(tooMany), CArchiveException);
}

TEST_F(BarItemTest, AnOwnedRecordBringsItsPictureIntoThePool) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 4;
    theApp.m_iNextPage = 2;
    CItemBar* pBar = NewBar(pPage, 5, 6, SolidBmp("b.bmp", 30, 20));
    pBar->barCount = 1;
    pBar->barWArr[0] = 3;
    const Bytes bytes = StoreRecord(*pBar);
    // Set to zero so that the value checked below can come only from the load: block 4 and page 2
    // give 4 * 1024 + 2 = 4098.
    theApp.m_iMaxFlashPos = 0;
    std::unique_ptr<CItemBar> back;
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemBar>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // The first bar still holds entry 0, so the loaded picture becomes a second entry.
    EXPECT_EQ(back->m_iBmpIndex, 1);
    EXPECT_EQ(back->barWArr[0], 3);
    EXPECT_EQ(pCurItemBar, back.get());
    auto* pObj = dynamic_cast<CBarObj*>(pictureitem::PoolObject(1));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_pOwnerItem, back.get());
    EXPECT_EQ(theApp.m_iMaxFlashPos, 4 * 1024 + 2);
    // Destroying the item must clear both the current-bar pointer and the pool entry's link, or
    // they would point at freed memory.
    back.reset();
    EXPECT_EQ(pCurItemBar, nullptr);
    EXPECT_EQ(pObj->m_pItem, nullptr);
}

TEST_F(BarItemTest, CommandsAndLengthsOnEveryPageFormAndBackground) {
    struct Case {
        const char* what;
        int colours, w, h;
        int bg;
        BYTE alpha;
        Bytes head;
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9.
    const Bytes wideHead = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00};
    const Bytes smallHead = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    const Bytes smallFlash = {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    // The flash form adds block 2 and page 9 after the command. Its wide form ends with an alpha
    // byte, which is 1 for mode 1 and stays 0 for mode 2.
    const Bytes wideFlash = {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05,
                             0x00, 0x28, 0x00, 0x1E, 0x00, 0x00};
    Bytes wideAlphaFlash = wideFlash;
    wideAlphaFlash.back() = 1;
    // An empty flash entry means no command at all, length 0. On the wide page this holds for the
    // full-screen and solid backgrounds, whereas the 8-colour page sends its flash command for a
    // solid colour too.
    const Case cases[] = {
        {"800x480 own picture", 65536, 800, 480, 0, 0, wideHead, wideFlash},
        {"800x480 own picture, alpha", 65536, 800, 480, 0, 1, wideHead, wideAlphaFlash},
        {"800x480 alpha mode 2", 65536, 800, 480, 0, 2, wideHead, wideFlash},
        {"800x480 full-screen picture", 65536, 800, 480, 1, 0, wideHead, {}},
        {"800x480 solid colour", 65536, 800, 480, 2, 0, wideHead, {}},
        {"8 colours 320x234", 8, 320, 234, 0, 0, smallHead, smallFlash},
        {"8 colours 320x234 solid colour", 8, 320, 234, 2, 0, smallHead, smallFlash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Block and page are set anew in each round, so every picture is placed at the same spot
        // and the expected bytes hold for all rows.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        CItemBar* pBar = NewBar(Page(c.colours, c.w, c.h), 300, 5, SolidBmp("c.bmp", 40, 30));
        pBar->iBgChoose = static_cast<short>(c.bg);
        pictureitem::PoolObject(pBar->m_iBmpIndex)->m_byAlphaMode = c.alpha;

        const Written inl = AtIndex(*pBar, 0);
        // The inline call returns the length of the head alone, while the written bytes include
        // the data after it; GetCommandLengthEx(0) counts everything.
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        // Fatal, because the next line takes a range as long as the head and would run past the
        // end of a shorter result.
        ASSERT_GT(inl.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pBar->GetCommandLengthEx(0));
        std::pair<int, int> result;
        FromPosition(*pBar, 0, &result);
        // The second number is the position, which starts at 5. The inline form leaves it there
        // and reports 0, while the flash form moves it on by its length: 13 bytes give (13, 18).
        EXPECT_EQ(result, std::make_pair(0, 5));

        EXPECT_EQ(pBar->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pBar->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        const Written flash = AtIndex(*pBar, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        EXPECT_EQ(flash.result, static_cast<int>(c.flash.size()));
        EXPECT_EQ(FromPosition(*pBar, 1, &result), c.flash);
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
    }
}

TEST_F(BarItemTest, BarsAreDrawnOverTheBackgroundByDirection) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemBar* pBar = NewBar(pPage, 0, 0, ColourBmp("g.bmp", 100, 80, 0x00FF00));
    // A new bar chart shows its picture only.
    QImage image = Drawn(*pBar);
    EXPECT_EQ(image.pixel(15, 50), qRgb(0, 255, 0));
    // The picture is 100 wide, so column 99 is its last and column 100 already shows the white
    // paper.
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 255, 255));

    pBar->barCount = 3;
    const int w[] = {10, 10, 0};
    for (int i = 0; i < 3; ++i) {
        pBar->barWArr[i] = static_cast<WORD>(w[i]);
        pBar->barHArr[i] = 30;
        // The bases stand at x 10, 40 and 70, all at y 70, far enough apart that bars 30 long do
        // not cover each other in either direction.
        pBar->barSxArr[i] = static_cast<WORD>(10 + 30 * i);
        pBar->barSyArr[i] = 70;
        pBar->barClrArr[i] = RGB(255, 0, 0);
    }
    pBar->barClrArr[1] = RGB(0, 0, 255);
    struct Case {
        BYTE style;
        QPoint red, notRed;  // inside the first bar, where it would be in the other direction
        QPoint blue;
    };
    // The first bar covers about x 10 to 20 and y 40 to 70 when vertical, and x 10 to 40 and y 60
    // to 70 when horizontal. So (15, 45) and (35, 65) tell the two apart. Even styles are
    // vertical, odd ones horizontal.
    const Case cases[] = {
        // Vertical: up from the base, 10 wide and 30 long.
        {0, {15, 45}, {35, 65}, {45, 45}},
        {2, {15, 45}, {35, 65}, {45, 45}},
        // Horizontal: right from the base, 30 long and 10 wide.
        {1, {35, 65}, {15, 45}, {65, 65}},
        {3, {35, 65}, {15, 45}, {65, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        pBar->barStyle = c.style;
        image = Drawn(*pBar);
        EXPECT_EQ(image.pixel(c.red), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(c.notRed), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(c.blue), qRgb(0, 0, 255));
        // The third bar has no width and the scratch bar is not drawn.
        EXPECT_EQ(image.pixel(75, 65), qRgb(0, 255, 0));
    }

    // A solid background in its own colour; the bars stay.
    pBar->iBgChoose = 2;
    pBar->cBgClr = RGB(255, 255, 0);
    image = Drawn(*pBar);
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(35, 65), qRgb(255, 0, 0));
    // Without its pool entry nothing is drawn.
    pictureitem::PoolObject(pBar->m_iBmpIndex)->LinkOwnerItem(nullptr);
    EXPECT_EQ(Drawn(*pBar), White(120, 100));
}

TEST_F(BarItemTest, TheFirstMoveAfterTheSelectingClickWaitsAndHandlesResize) {
    std::vector<int> waits;
    // The hook records the requested milliseconds and does not sleep. It refers to the vector
    // above, which must therefore outlive it.
    pictureitem::ClickWait previous =
        pictureitem::SetClickWait([&waits](int nMs) { waits.push_back(nMs); });
    // Puts the previous wait back in its destructor, so this happens even when an ASSERT leaves
    // the test early, and before the vector is destroyed.
    struct WaitBack {
        pictureitem::ClickWait wait;
        ~WaitBack() { pictureitem::SetClickWait(std::move(wait)); }
    } waitBack{std::move(previous)};
    struct Cursor : ICursorHost {
        void SetClassCursor(int n) override { ids.push_back(n); }
        std::vector<int> ids;
    } cursor;

    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemBar* pBar = NewBar(pPage, 100, 100, SolidBmp("m.bmp", 60, 40));
    EXPECT_EQ(pBar->OnLButtonDown(115, 110), 1);
    EXPECT_EQ(pBar->m_iHandle, 0);
    EXPECT_EQ(pBar->OnMouseMove(&cursor, 115, 110, 116, 111), 0);  // inside: nothing moves
    EXPECT_EQ(waits, (std::vector<int>{500}));
    EXPECT_EQ(pBar->m_rcDraw, CRect(100, 100, 160, 140));
    pBar->OnLButtonUp(116, 111);
    // A second click on the selected bar does not wait; the bottom-right handle resizes while
    // the mouse stays on it.
    EXPECT_EQ(pBar->OnLButtonDown(160, 140), 0);
    // Each call passes the last point and the new one. Five steps of one pixel keep the mouse on
    // the moving corner and take it from (160, 140) to (165, 145).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pBar->OnMouseMove(&cursor, 160 + i, 140 + i, 161 + i, 141 + i), 1);
    EXPECT_EQ(pBar->m_rcDraw, CRect(100, 100, 165, 145));
    EXPECT_EQ(waits.size(), 1u);
    // One cursor from the move inside the bar and one from each of the five resizing moves.
    ASSERT_EQ(cursor.ids.size(), 6u);
    EXPECT_EQ(cursor.ids[0], 32515);
    EXPECT_EQ(cursor.ids[1], 130);
    // A jump off the handle loses it.
    EXPECT_EQ(pBar->OnMouseMove(&cursor, 165, 145, 185, 165), 0);
    EXPECT_EQ(pBar->m_rcDraw, CRect(100, 100, 165, 145));
    pBar->OnLButtonUp(185, 165);
    EXPECT_EQ(pBar->m_bDragging, 0);
    // The centre handle moves it.
    pBar->CalcHandles();
    const CPoint centre = pBar->m_rcHandles[9].CenterPoint();
    pBar->OnLButtonDown(centre.x, centre.y);
    pBar->OnMouseMove(&cursor, centre.x, centre.y, centre.x + 2, centre.y);
    EXPECT_EQ(pBar->m_rcDraw, CRect(102, 100, 167, 145));
    pBar->OnLButtonUp(0, 0);
    // An unselected bar shows no cursor of its own.
    EXPECT_EQ(pBar->OnLButtonDown(5, 5), 1);
    const size_t n = cursor.ids.size();
    pBar->OnMouseMove(&cursor, 5, 5, 120, 120);
    EXPECT_EQ(cursor.ids.size(), n);
}

TEST_F(BarItemTest, ClonesTreeLineCaptionAndMenu) {
    shapetest::RecordingMenuHost menus;
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    CItemBar* pBar = NewBar(pPage, 10, 20, SolidBmp("c.bmp", 30, 20));
    pBar->barCount = 2;
    pBar->barHArr[1] = 9;
    pBar->m_strID = "ID_BAR_1";

    const Bytes record = StoreRecord(*pBar);
    pPage->PushUndoState(pPage->m_iCurrIndex);
    // Pushing the undo state leaves a clone in the current list and the original in the earlier
    // state, hence the different pointer with the same record.
    auto* pClone = dynamic_cast<CItemBar*>(pPage->GetCurrentList()[0]);
    ASSERT_NE(pClone, nullptr);
    EXPECT_NE(pClone, pBar);
    EXPECT_EQ(StoreRecord(*pClone), record);
    CBaseObj* pObj = pictureitem::PoolObject(pBar->m_iBmpIndex);
    // The pool has one entry for both items, and its link must follow the one in the current list:
    // the clone after the push, the original again after the undo.
    EXPECT_EQ(pObj->m_pItem, pClone);
    pPage->OnEditUndo();
    EXPECT_EQ(pObj->m_pItem, pBar);

    shapetest::RecordingTree tree;
    pBar->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    // The right and bottom edges come from the 30 x 20 picture at (10, 20), giving (40, 40); block
    // and page are the values set before the bar was placed.
    EXPECT_EQ(tree.lines[0].text, "柱状底图：左上角(10,20)，右下角(40,40)，块：1，页：3");
    EXPECT_EQ(tree.lines[0].check, 0);
    EXPECT_EQ(pBar->GetCaption(), CString(u8"柱状_ID_BAR_1"));

    pBar->OnRButtonDown(0, 0, 0);
    // The right click makes this bar the current one and notes its item type, 92, so that the
    // menu's commands can find their target.
    EXPECT_EQ(pCurItemBar, pBar);
    EXPECT_EQ(theApp.m_iMenuItemKind, 92);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 2u);
    EXPECT_EQ(menus.menus[0][0].textUtf8, "替换");
    EXPECT_EQ(menus.menus[0][1].textUtf8, "导出----0");
    EXPECT_TRUE(menus.menus[0][1].bGrayed);

    // A bar whose pool entry is gone is cloned all the same, and shows nothing.
    CItemBar lost = TwoBars();
    std::unique_ptr<CItemBase> pLostClone = lost.Clone();
    ASSERT_NE(pLostClone, nullptr);
    EXPECT_EQ(StoreRecord(*pLostClone), StoreRecord(lost));
    EXPECT_TRUE(lost.GetCaption().IsEmpty());
}

}  // namespace
