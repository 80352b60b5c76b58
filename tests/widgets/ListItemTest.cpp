// The list item: creation, its record, the rows below its first edit box, its commands and
// lengths on every page form and background, drawing, the mouse, the tree line, the menu and
// undo copies.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemEdite.h"
#include "items/ItemLoadContext.h"
#include "pictures/ListObj.h"
#include "tests/support/AppReset.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemList.h"
#include "widgets/ItemTable.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

class ListItemTest : public PictureWidgetTest {
protected:
    // A list made by the tool at (x, y) from a white w x h picture, placed on the page.
    CItemList* NewList(CZarnDoc* pPage, int x, int y, int w, int h) {
        const std::string path = ColourBmp("list.bmp", w, h, 0xFFFFFF);
        return Place(pPage, std::make_unique<CItemList>(x, y, CString(path.c_str())));
    }
    CItemEdite* NewEdit(CZarnDoc* pPage, int l, int t, int r, int b) {
        auto pBox = std::make_unique<CItemEdite>();
        pBox->m_ptTopLeft = CPoint(l, t);
        pBox->m_ptBottomRight = CPoint(r, b);
        return Place(pPage, std::move(pBox));
    }
    // The list drawn alone, without the edit boxes, so that only its row outlines show.
    static QImage DrawnList(CItemList& list) { return Drawn(list, 240, 200); }
};

// A list without a picture object, with every stored field set.
void FillFields(CItemList& l) {
    l.m_ptTopLeft = CPoint(10, 20);
    l.m_ptBottomRight = CPoint(110, 220);
    l.m_iBmpIndex = -1;
    l.m_strID = "ID_LIST_4";
    l.m_iPageIndex = 3;
    l.up_key = 1;
    l.down_key = 2;
    l.on_key = 3;
    l.m_strSpare = "s";
    l.m_clrFore = 0x010203;
    l.m_cForeCol = 4;
    l.m_cForeRow = 5;
    l.m_clrRowBack = 0x060708;
    l.m_cRowBackCol = 9;
    l.m_cRowBackRow = 10;
    l.m_clrFocus = 0xFF;
    l.m_cFocusCol = 0;
    l.m_cFocusRow = 14;
    l.m_clrBase = 0xFFFFFF;
    l.m_cBaseCol = 15;
    l.m_cBaseRow = 15;
    l.inter = 6;
    l.m_strClickFunc = "bg_list_click(void)";
    l.iListBg_Choose = 2;
    l.m_strToPages = "main,setup";
    l.itemWords = "a,b";
    l.m_bLoadShow = 1;
    l.iChoosedInit = 7;
    l.iRefBmpIndex = 8;
    l.m_wRecordVersion = 0;
}

Rec FieldsRecord() {
    Rec r;
    r.Pt(10, 20).Pt(110, 220).I32(-1).U16(0);  // no object: a null reference
    r.Str("ID_LIST_4").I32(3).U8(1).U8(2).U8(3).Str("s");
    r.I32(0x010203).U8(4).U8(5).I32(0x060708).U8(9).U8(10);
    r.I32(0xFF).U8(0).U8(14).I32(0xFFFFFF).U8(15).U8(15);
    r.U8(6).Str("bg_list_click(void)").U16(2).Str("main,setup").Str("a,b").I32(1).I32(7);
    r.U16(8).U16(0);
    return r;
}

TEST_F(ListItemTest, ANewListTakesItsPictureSizeARegisteredIdentifierAndItsDefaults) {
    theApp.m_iCtrlCount = 6;
    theApp.m_vecItemNames.clear();
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemList* pList = NewList(pPage, 10, 20, 50, 40);
    EXPECT_EQ(pList->m_nItemType, 146);
    EXPECT_EQ(pList->m_rcDraw, CRect(10, 20, 60, 60));
    EXPECT_EQ(pList->m_strID, "ID_LIST_6");
    EXPECT_EQ(pList->m_strOldID, "ID_LIST_6");
    EXPECT_EQ(theApp.m_vecItemNames, std::vector<CString>{CString("ID_LIST_6")});
    EXPECT_EQ(pList->m_strClickFunc, "list_list_click(void)");
    EXPECT_EQ(pList->inter, 2);
    EXPECT_EQ(pList->m_clrFocus, 0xFFu);
    EXPECT_EQ(pList->m_cFocusRow, 14);
    EXPECT_EQ(pList->m_clrBase, 0xFFFFFFu);
    EXPECT_EQ(pList->m_cBaseRow, 15);
    EXPECT_EQ(pList->m_cBaseCol, 15);
    EXPECT_EQ(pList->iListBg_Choose, 0);
    EXPECT_EQ(pList->m_wRecordVersion, 0);
    CBaseObj* pObj = pictureitem::PoolObject(pList->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_NE(dynamic_cast<CListObj*>(pObj), nullptr);
    EXPECT_EQ(pObj->m_pItem, pList);
    EXPECT_EQ(pList->iRefBmpIndex, pList->m_iBmpIndex);
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 7);
}

TEST_F(ListItemTest, TheRecordHasOneFormAndARenamedListReplacesItsRegisteredName) {
    CItemList item;
    FillFields(item);
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, FieldsRecord().bytes());

    // The page's format flag changes nothing; a record without a picture keeps none.
    theApp.m_vecItemNames.clear();
    CZarnDoc* pPage = NewPage("load");
    const int nPool = theApp.m_bmpObjArray.GetSize();
    std::unique_ptr<CItemList> back;
    {
        CItemLoadScope scope(pPage, FALSE);
        back = LoadRecord<CItemList>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(theApp.m_bmpObjArray.GetSize(), nPool);
    EXPECT_EQ(back->m_rcDraw, CRect(10, 20, 110, 220));
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_strOldID, "ID_LIST_4");
    EXPECT_EQ(theApp.m_vecItemNames, std::vector<CString>{CString("ID_LIST_4")});
    EXPECT_EQ(back->GetCommandLength(), 0);
    EXPECT_EQ(AtIndex(*back, 1).bytes, Bytes{});
    EXPECT_EQ(Drawn(*back), White(120, 100));

    // The panel renamed it: the next save replaces the registration, the one after changes
    // nothing more.
    back->m_strID = "ID_MENU";
    back->m_bIDChanged = 1;
    StoreRecord(*back);
    EXPECT_EQ(theApp.m_vecItemNames, std::vector<CString>{CString("ID_MENU")});
    EXPECT_EQ(back->m_bIDChanged, 0);
    EXPECT_EQ(back->m_strOldID, "ID_MENU");
    StoreRecord(*back);
    EXPECT_EQ(theApp.m_vecItemNames, std::vector<CString>{CString("ID_MENU")});
}

TEST_F(ListItemTest, AListWithItsPictureComesBackWithItInANewPoolEntry) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 3;
    theApp.m_iNextPage = 5;
    CItemList* pList = NewList(pPage, 10, 20, 30, 20);
    pList->itemWords = "x,y,z";
    const Bytes bytes = StoreRecord(*pList);
    theApp.m_iMaxFlashPos = 0;
    std::unique_ptr<CItemList> back;
    {
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemList>(bytes);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->itemWords, "x,y,z");
    EXPECT_EQ(back->m_iBmpIndex, theApp.m_bmpObjArray.GetSize() - 1);
    CBaseObj* pObj = pictureitem::PoolObject(back->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->GetOwnerItem(), back.get());
    EXPECT_EQ(theApp.m_iMaxFlashPos, 3 * 1024 + 5);
    // The record read back is the record written, but for the pool index.
    const Bytes again = StoreRecord(*back);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_EQ(Bytes(again.begin() + 20, again.end()), Bytes(bytes.begin() + 20, bytes.end()));
}

TEST_F(ListItemTest, RowCounts) {
    struct Case {
        int bottom, top, height, inter, rows;
    };
    const Case cases[] = {
        {160, 20, 20, 2, 6},   // remainder 8, not above the row height
        {100, 10, 20, 4, 3},   // remainder 18
        {100, 10, 14, 4, 5},   // no remainder
        {100, 10, 20, 0, 4},   // remainder 10
        {105, 10, 20, 4, 4},   // remainder 23 above the row height: one more row
        {100, 10, 0, 0, 1},    // a flat box without spacing: its own row only
        {100, 10, 0, 3, 30},   // a flat box with spacing
        {100, 10, -5, 5, 1},   // a box upside down without a step
        {10, 100, 20, 2, -4},  // a box below the list's bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.bottom << " " << c.top << " " << c.height << " " << c.inter);
        EXPECT_EQ(CItemList::CountRows(c.bottom, c.top, c.height, static_cast<BYTE>(c.inter)),
                  c.rows);
    }
}

TEST_F(ListItemTest, RowsAreOutlinedBelowTheFirstEditBoxInside) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemList* pList = NewList(pPage, 10, 10, 200, 150);
    pList->m_clrFore = RGB(255, 0, 0);
    // A box touching the list's left edge is not inside; the first box inside is row 0.
    NewEdit(pPage, 10, 20, 200, 40);
    NewEdit(pPage, 20, 20, 200, 40);
    NewEdit(pPage, 20, 60, 200, 70);  // inside, but not the first
    const QImage image = DrawnList(*pList);
    // Rows 1 to 5 at tops 42, 64, 86, 108 and 130, 20 high; row 0 is the box itself.
    for (int top : {42, 64, 86, 108, 130}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(image.pixel(100, top), kRed);
        EXPECT_EQ(image.pixel(100, top + 19), kRed);
        EXPECT_EQ(image.pixel(20, top + 10), kRed);
        EXPECT_EQ(image.pixel(199, top + 10), kRed);
        EXPECT_EQ(image.pixel(100, top + 10), kWhite);
    }
    EXPECT_EQ(image.pixel(100, 20), kWhite);   // the box's own row
    EXPECT_EQ(image.pixel(100, 152), kWhite);  // row 6 does not fit

    // The list's picture off the canvas (solid colour) still shows the rows; no box inside, or
    // fewer than two rows, shows the picture alone.
    pList->iListBg_Choose = 2;
    EXPECT_EQ(DrawnList(*pList).pixel(100, 42), kRed);
    pList->m_ptBottomRight.y = 50;
    pList->SyncDrawRect();
    pList->iListBg_Choose = 0;
    const QImage one = DrawnList(*pList);
    EXPECT_EQ(one.pixel(100, 42), kWhite);
}

TEST_F(ListItemTest, AFlatEditBoxDrawsNoRowsAndDividesByNothing) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemList* pList = NewList(pPage, 10, 10, 200, 150);
    pList->m_clrFore = RGB(255, 0, 0);
    pList->inter = 0;
    NewEdit(pPage, 20, 20, 200, 20);
    const QImage image = DrawnList(*pList);
    EXPECT_EQ(image.pixel(100, 20), kWhite);
    EXPECT_EQ(image.pixel(100, 21), kWhite);
}

TEST_F(ListItemTest, CommandsAndLengthsOnEveryPageFormAndBackground) {
    struct Case {
        const char* what;
        int colours, w, h;
        WORD choice;
        Bytes head;
        Bytes flash;
        bool bData;
    };
    // At (300, 5), 40 x 30, block 2, page 9, picture number 0x0107.
    const Bytes small = {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    const Bytes big = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x28, 0x00, 0x1E, 0x00};
    const Bytes bigSmallHead = {0x1B, 0x18, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    const Case cases[] = {
        {"800x480 own picture", 65536, 800, 480, 0, big, {0x1B, 0x82, 0x07, 0x01}, true},
        {"800x480 full screen", 65536, 800, 480, 1, big, {}, false},
        {"800x480 solid colour", 65536, 800, 480, 2, big, {}, false},
        {"8 colours 320x234 own picture", 8, 320, 234, 0, bigSmallHead, small, true},
        {"8 colours 320x234 solid colour", 8, 320, 234, 2, bigSmallHead, small, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        CItemList* pList = NewList(Page(c.colours, c.w, c.h), 300, 5, 40, 30);
        pList->iListBg_Choose = c.choice;
        pList->m_iCmdIndex = 0x0107;
        EXPECT_EQ(pList->IsPictureDownloaded(), c.choice == 0 ? TRUE : FALSE);

        const Written inl = AtIndex(*pList, 0);
        EXPECT_EQ(inl.result, static_cast<int>(c.head.size()));
        ASSERT_GE(inl.bytes.size(), c.head.size());
        EXPECT_EQ(Bytes(inl.bytes.begin(), inl.bytes.begin() + c.head.size()), c.head);
        // Any background but the list's own leaves the picture's data out.
        EXPECT_EQ(inl.bytes.size() > c.head.size(), c.bData);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pList->GetCommandLengthEx(0));

        EXPECT_EQ(pList->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pList->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        const Written flash = AtIndex(*pList, 1);
        EXPECT_EQ(flash.bytes, c.flash);
        EXPECT_EQ(flash.result, static_cast<int>(c.flash.size()));
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pList, 1, &result), c.flash);
        EXPECT_EQ(result.first, static_cast<int>(c.flash.size()));
    }
}

TEST_F(ListItemTest, TheBackgroundChoiceDecidesHowThePictureIsDrawn) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    const std::string path = ColourBmp("blue.bmp", 20, 10, 0x0000FF);
    CItemList* pList = Place(pPage, std::make_unique<CItemList>(10, 10, CString(path.c_str())));
    // Stretched over the list's rectangle.
    pList->m_ptBottomRight = CPoint(50, 30);
    pList->SyncDrawRect();
    EXPECT_EQ(Drawn(*pList).pixel(45, 25), qRgb(0, 0, 255));
    // ANDed over what is there: blue on white stays blue, on black stays black.
    pList->iListBg_Choose = 1;
    QImage black(120, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    {
        CDC dc{&black};
        pList->Draw(&dc, pPage);
    }
    EXPECT_EQ(black.pixel(45, 25), qRgb(0, 0, 0));
    EXPECT_EQ(Drawn(*pList).pixel(45, 25), qRgb(0, 0, 255));
    // A solid colour shows no picture.
    pList->iListBg_Choose = 2;
    EXPECT_EQ(Drawn(*pList), White(120, 100));
}

TEST_F(ListItemTest, OnlyTheCentreHandleMovesTheListAndTheCornerHandlesSizeIt) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemList* pList = NewList(pPage, 10, 20, 60, 40);
    struct Cursor : ICursorHost {
        void SetClassCursor(int n) override { ids.push_back(n); }
        std::vector<int> ids;
    } cursor;
    // A click inside selects it and remembers where it stood.
    EXPECT_EQ(pList->OnLButtonDown(30, 30), 1);
    EXPECT_EQ(pList->m_wLastX, 10);
    EXPECT_EQ(pList->m_wLastY, 20);
    EXPECT_EQ(pList->m_iHandle, 0);
    EXPECT_EQ(pList->OnMouseMove(&cursor, 30, 30, 40, 40), 1);
    EXPECT_EQ(pList->m_rcDraw, CRect(10, 20, 70, 60));  // dragging inside moves nothing
    pList->OnLButtonUp(40, 40);
    // The centre handle moves it.
    EXPECT_EQ(pList->OnLButtonDown(40, 40), 0);
    EXPECT_EQ(pList->m_iHandle, 9);
    pList->OnMouseMove(&cursor, 40, 40, 45, 42);
    EXPECT_EQ(pList->m_rcDraw, CRect(15, 22, 75, 62));
    pList->OnLButtonUp(45, 42);
    // The bottom-right handle sizes it.
    pList->OnLButtonDown(75, 62);
    EXPECT_EQ(pList->m_iHandle, 5);
    pList->OnMouseMove(&cursor, 75, 62, 100, 90);
    EXPECT_EQ(pList->m_rcDraw, CRect(15, 22, 100, 90));
    pList->OnLButtonUp(100, 90);
    // Cursors: handle 1, 2, 3, 4, the centre, inside, outside.
    for (CPoint p : {CPoint(15, 22), CPoint(57, 22), CPoint(100, 22), CPoint(100, 56),
                     CPoint(57, 56), CPoint(30, 70), CPoint(300, 300)})
        pList->OnMouseMove(&cursor, 0, 0, p.x, p.y);
    EXPECT_EQ(cursor.ids, (std::vector<int>{130, 1330, 1320, 134, 135, 32515, 32515}));
    // A click outside deselects it.
    EXPECT_EQ(pList->OnLButtonDown(300, 300), 1);
    EXPECT_EQ(pList->m_bSelected, 0);
    EXPECT_EQ(pList->m_bDragging, 0);
}

TEST_F(ListItemTest, TreeLineCaptionMenuAndUndoCopies) {
    shapetest::RecordingMenuHost menus;
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    auto pList =
        std::make_unique<CItemList>(10, 20, CString(ColourBmp("m.bmp", 30, 20, 0).c_str()));
    pList->m_pDoc = pPage;
    pList->m_strID = "ID_LIST_1";
    shapetest::RecordingTree tree;
    pList->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "列表框：ID=ID_LIST_1，左上角(10,20)，右下角(40,40)，块：1，页：3");
    EXPECT_EQ(pList->GetCaption(), CString(u8"列表框_ID_LIST_1"));

    pList->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemList, pList.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 146);
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<ItemMenuEntry>& e = menus.menus[0];
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].nId, 32825u);
    EXPECT_EQ(e[0].textUtf8, "替换");
    EXPECT_TRUE(e[0].bEnabled);
    EXPECT_EQ(e[1].nId, 32873u);
    EXPECT_EQ(e[1].textUtf8, "导出");
    EXPECT_TRUE(e[1].bGrayed);

    // The copy carries the record and takes the picture over; the original, gone, leaves it so.
    pList->itemWords = "a,b";
    pList->m_bIDChanged = 1;
    pList->m_strOldID = "ID_OLD";
    std::unique_ptr<CItemBase> pCopy = pList->Clone();
    auto* pListCopy = dynamic_cast<CItemList*>(pCopy.get());
    ASSERT_NE(pListCopy, nullptr);
    EXPECT_EQ(pListCopy->itemWords, "a,b");
    EXPECT_EQ(pListCopy->m_strOldID, "ID_OLD");
    EXPECT_EQ(pListCopy->m_bIDChanged, 1);
    EXPECT_EQ(pListCopy->m_rcDraw, pList->m_rcDraw);
    EXPECT_EQ(pListCopy->m_pDoc, pPage);
    CBaseObj* pObj = pictureitem::PoolObject(pList->m_iBmpIndex);
    pList.reset();
    EXPECT_EQ(pCurItemList, nullptr);
    EXPECT_EQ(pObj->m_pItem, pListCopy);
    EXPECT_EQ(pObj->GetOwnerItem(), pListCopy);
    pCopy.reset();
    EXPECT_EQ(pObj->m_pItem, nullptr);
    EXPECT_EQ(pObj->GetOwnerItem(), nullptr);
}

// Every item of the page's current list drawn in list order on a white canvas.
QImage PageImage(CZarnDoc* pPage) {
    QImage image = White(240, 200);
    CDC dc{&image};
    for (CItemBase* pItem : pPage->GetCurrentList())
        if (pItem != nullptr)
            pItem->Draw(&dc, pPage);
    return image;
}

TEST_F(ListItemTest, ListsAndTablesKeepTheirPicturesThroughUndoSaveAndReopen) {
    CZarnDoc* pPage = NewPage("rows");
    CItemList* pList =
        Place(pPage, std::make_unique<CItemList>(
                         10, 10, CString(ColourBmp("l.bmp", 100, 90, 0x00FF00).c_str())));
    pList->m_clrFore = RGB(255, 0, 0);
    NewEdit(pPage, 20, 20, 100, 30);
    auto pTable = std::make_unique<CItemTable>(
        120, 10, CString(ColourBmp("t.bmp", 100, 90, 0x0000FF).c_str()));
    pTable->paramsCount = 2;
    pTable->paramWs[0] = 30;
    pTable->paramWs[1] = 40;
    Place(pPage, std::move(pTable));
    const QImage before = PageImage(pPage);
    EXPECT_EQ(before.pixel(50, 32), kRed);  // the list's row 1

    // Deleted under an undo step, then undone: the pictures are the current items' again.
    pPage->PushUndoState(pPage->m_iCurrIndex);
    pPage->GetCurrentList().RemoveAt(2);
    pPage->GetCurrentList().RemoveAt(0);
    pPage->OnEditUndo();
    ASSERT_EQ(pPage->GetCurrentList().GetSize(), 3);
    for (int i : {0, 2}) {
        CItemBase* pItem = pPage->GetCurrentList()[i];
        EXPECT_EQ(pictureitem::PoolObject(pItem->m_iBmpIndex)->m_pItem, pItem);
    }
    EXPECT_EQ(PageImage(pPage), before);

    SavePage(*pPage);
    DropPage(pPage);
    FreePicturePool();
    theApp.m_vecItemNames.clear();
    // Other pictures are in the pool first: the list and the table take new pool indices.
    NewBitmap(0, 0, ColourBmp("other.bmp", 2, 2, 0));
    CZarnDoc* pReopened = NewPage("reopened");
    ASSERT_TRUE(pReopened->OnOpenDocument(m_dir.file("rows.pgs").c_str()));
    EXPECT_TRUE(theApp.OpenProjectPages());
    ASSERT_EQ(pReopened->GetCurrentList().GetSize(), 3);
    EXPECT_EQ(PageImage(pReopened), before);
    EXPECT_NE(std::find(theApp.m_vecItemNames.begin(), theApp.m_vecItemNames.end(),
                        dynamic_cast<CItemList*>(pReopened->GetCurrentList()[0])->m_strID),
              theApp.m_vecItemNames.end());
}

}  // namespace
