// The table item: creation, its record in both page formats, the query condition in the
// display's form, the header layout, its commands and lengths, the mouse, the tree line, the
// menu and undo copies.

#include <gtest/gtest.h>

#include "app/MenuTargets.h"
#include "items/ItemLoadContext.h"
#include "pictures/TableObj.h"
#include "tests/widgets/PictureWidgetTestSupport.h"
#include "widgets/ItemTable.h"

using namespace widgettest;
using shapetest::LoadRecord;
using shapetest::StoreRecord;

namespace {

// Checks tables in two setups: with a freshly written white picture, and, through FillFields or
// plain construction, with no picture at all. FillFields and FieldsRecord describe the same table,
// once as fields and once as stored bytes, so a change to one needs the matching change in the
// other. Records are loaded inside a CItemLoadScope, which supplies the page and selects the new
// or the old layout. Drawing is judged by single pixels in the two colours below, commands by
// exact bytes taken through AtIndex and FromPosition.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

class TableItemTest : public PictureWidgetTest {
protected:
    // Writes a white w x h picture and builds the table from it, so the picture alone decides the
    // table's size. White matches the canvas of Drawn, so a coloured pixel can only come from what
    // the table draws over its picture. The page owns the result; the returned pointer is for
    // access only.
    CItemTable* NewTable(CZarnDoc* pPage, int x, int y, int w, int h) {
        const std::string path = ColourBmp("grid.bmp", w, h, 0xFFFFFF);
        return Place(pPage, std::make_unique<CItemTable>(x, y, CString(path.c_str())));
    }
};

// A table without a picture object, with every stored field set and two columns.
void FillFields(CItemTable& t) {
    t.m_ptTopLeft = CPoint(1, 2);
    t.m_ptBottomRight = CPoint(201, 102);
    // No pool object, so the record ends in a null object reference instead of picture data.
    t.m_iBmpIndex = -1;
    t.iTableBg_Choose = 1;
    t.tableName = "tb";
    t.m_strName = "ID_TABLE_3";
    t.m_FontClr = 0x010203;
    t.m_cFontRow = 4;
    t.m_cFontCol = 5;
    t.m_FontChsClr = 0xFF;
    t.m_cFontChsRow = 14;
    t.m_cFontChsCol = 0;
    t.m_BdrClr = 0xFFFFFF;
    t.m_cBdrRow = 15;
    t.m_cBdrCol = 15;
    t.m_iRowH = 20;
    t.m_iRowCnt = 10;
    t.m_iTblInter = 2;
    t.m_useStat = 6;
    t.m_cPageIndex = 7;
    t.bShowSeq = 1;
    t.bTblFClr = 1;
    t.iFontSize = 2;
    t.iRefBmpIndex = 9;
    t.m_strClickFunc = "grid_click(void)";
    t.m_wRecordVersion = 2;
    t.paramsCount = 2;
    t.paramNames[0] = "id";
    t.paramWs[0] = 40;
    t.paramLCHs[0] = 20;
    t.paramAligns[0] = 2;
    t.paramNames[1] = "temp";
    t.paramWs[1] = 60;
    // A negative length, to show that the sign survives being packed into the same word as the
    // alignment.
    t.paramLCHs[1] = -1;
    t.paramAligns[1] = 1;
}

// The bytes expected for FillFields' table. Each column is its name, its width and one packed
// word: the length sits above the low four bits, the alignment in them. Length 20 with alignment 2
// gives 20 * 16 + 2 = 0x0142; length -1 with alignment 1 gives 0xFFF1.
Rec FieldsRecord() {
    Rec r;
    r.Pt(1, 2).Pt(201, 102).I32(-1);
    r.U16(1).Str("tb").Str("ID_TABLE_3");
    r.I32(0x010203).U8(4).U8(5).I32(0xFF).U8(14).U8(0).I32(0xFFFFFF).U8(15).U8(15);
    r.U16(20).U16(10).U16(2).U16(6).U8(7).U8(1).U8(1).U16(2).U16(9).Str("grid_click(void)");
    r.U16(2).U16(2);
    r.Str("id").U16(40).U16(0x0142);
    r.Str("temp").U16(60).U16(0xFFF1);
    r.U16(0);  // no object: a null reference
    return r;
}

TEST_F(TableItemTest, ANewTableTakesItsPictureSizeAndItsDefaults) {
    // The counter supplies the number in the new name, ID_TABLE_4, and creation then moves it on
    // to 5.
    theApp.m_iCtrlCount = 4;
    CItemTable* pTable = NewTable(Page(65536, 480, 272), 0, 0, 200, 100);
    EXPECT_EQ(pTable->m_nItemType, 160);
    EXPECT_EQ(pTable->m_rcDraw, CRect(0, 0, 200, 100));
    EXPECT_EQ(pTable->m_strName, "ID_TABLE_4");
    EXPECT_EQ(pTable->m_strClickFunc, "grid_click(void)");
    EXPECT_EQ(pTable->m_iRowH, 20);
    EXPECT_EQ(pTable->m_iRowCnt, 10);
    EXPECT_EQ(pTable->m_iTblInter, 2);
    EXPECT_EQ(pTable->paramsCount, 0);
    EXPECT_EQ(pTable->m_FontChsClr, 0xFFu);
    EXPECT_EQ(pTable->m_cFontChsRow, 14);
    EXPECT_EQ(pTable->m_BdrClr, 0xFFFFFFu);
    EXPECT_EQ(pTable->m_wRecordVersion, 2);
    CBaseObj* pObj = pictureitem::PoolObject(pTable->m_iBmpIndex);
    ASSERT_NE(dynamic_cast<CTableObj*>(pObj), nullptr);
    // The link runs both ways: the table holds the pool index, and the pool object points back at
    // its table.
    EXPECT_EQ(pObj->m_pItem, pTable);
    // The picture, and no header row without columns.
    const QImage image = Drawn(*pTable, 240, 120);
    EXPECT_EQ(image.pixel(100, 2), kWhite);
    EXPECT_EQ(image.pixel(210, 50), kWhite);
    // Clearing the counter in memory first proves that the 5 comes from the stored configuration,
    // so creating the table must have saved it.
    theApp.m_iCtrlCount = 0;
    theApp.LoadConf();
    EXPECT_EQ(theApp.m_iCtrlCount, 5);
}

TEST_F(TableItemTest, TheRecordInBothPageFormats) {
    CItemTable item;
    FillFields(item);
    const Bytes bytes = StoreRecord(item);
    EXPECT_EQ(bytes, FieldsRecord().bytes());

    CZarnDoc* pPage = NewPage("load");
    std::unique_ptr<CItemTable> back;
    {
        // TRUE selects the new layout. The scope also hands over the page, which is how the loaded
        // table gets its m_pDoc.
        CItemLoadScope scope(pPage, TRUE);
        back = LoadRecord<CItemTable>(bytes);
    }
    ASSERT_NE(back, nullptr);
    // Storing the loaded table again compares every recorded field at once; the checks after it
    // cover unpacked values and state outside the record.
    EXPECT_EQ(StoreRecord(*back), bytes);
    EXPECT_EQ(back->paramLCHs[0], 20);
    EXPECT_EQ(back->paramAligns[0], 2);
    EXPECT_EQ(back->paramLCHs[1], -1);  // the length keeps its sign
    EXPECT_EQ(back->paramAligns[1], 1);
    EXPECT_EQ(back->iRefBmpIndex, 9);
    EXPECT_EQ(back->m_iBmpIndex, -1);
    EXPECT_EQ(back->m_rcDraw, CRect(1, 2, 201, 102));
    EXPECT_EQ(back->m_pDoc, pPage);
    EXPECT_EQ(back->m_bSelected, 0);
    // Two columns are set, yet without a picture object not even the header cells are drawn.
    EXPECT_EQ(Drawn(*back), White(120, 100));

    // An old page's record: the corners, the pool index and the object.
    Rec old;
    // Corners, a pool index and a null object reference are all this record holds, so the row
    // height of 20 and the empty column list must come from the constructor's defaults.
    old.Pt(5, 6).Pt(7, 8).I32(3).U16(0);
    {
        CItemLoadScope scope(pPage, FALSE);
        back = LoadRecord<CItemTable>(old.bytes());
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_rcDraw, CRect(5, 6, 7, 8));
    EXPECT_EQ(back->m_iRowH, 20);
    EXPECT_EQ(back->paramsCount, 0);

    // More columns than a table holds is a damaged record.
    Rec many = FieldsRecord();
    Bytes damaged = many.bytes();
    // Counts back from the end to the low byte of the column count: 2 bytes of null reference,
    // then "temp" and "id", each a length byte, its characters and two words, then the count word
    // itself. A field added after the count shifts this offset.
    const size_t countAt = damaged.size() - 2 - (3 + 2 + 2) - (5 + 2 + 2) - 2;
    damaged[countAt] = 21;
    {
        CItemLoadScope scope(pPage, TRUE);
        EXPECT_THROW(LoadRecord<CItemTable>(damaged), CArchiveException);
    }
}

TEST_F(TableItemTest, AnOldPictureRecordFillsTheTablesFields) {
    // An old page's record: the corners, the pool index, then a version-1 picture record that
    // carries the table's fields.
    Rec r;
    // The archive's mark for a class met for the first time: 0xFFFF, schema 1, then the name's
    // length, 9, and the name.
    r.Pt(5, 6).Pt(7, 8).I32(0).U16(0xFFFF).U16(1).U16(9);
    for (char ch : std::string("CTableObj"))
        r.U8(static_cast<BYTE>(ch));
    r.U16(0x4D42).I32(0).U16(1).U16(0).I32(54);
    // Describes a 24-bit picture 2 pixels wide and 1 high. Its single row takes 6 bytes, padded to
    // 8, which matches the data length and the eight bytes written at the end.
    r.U16(24).I32(0).I32(0).I32(0).I32(1).U16(1).I32(40).I32(0).I32(2).I32(0).I32(0);
    r.U16(1).Str("s").Str("tbl");
    // Three groups of colour, row and column: the text, the chosen text and the border, in that
    // order. Only the colour differs, 4, 5 and 6, so a mix-up between groups shows there.
    for (int i = 0; i < 3; ++i)
        r.I32(4 + i).U8(5).U8(6);
    r.U16(7).U16(8).U16(9).U16(10).U8(2);
    // One word packs three fields: 0x0201 must come back as font size 1, bShowSeq 1 and bTblFClr
    // 0. The 3 after it is the record version.
    r.U16((1 << 9) | 0x01).U16(3);
    r.I32(8).I32(1).I32(2).Str("grid").U16(2);
    // Here a column's last word is the plain length with no alignment packed in: 22 stays 22 with
    // alignment 0, whereas the new layout would split it into length 1 and alignment 6.
    r.Str("f1").U16(11).U16(12).Str("f2").U16(21).U16(22);
    for (BYTE b = 1; b <= 8; ++b)
        r.U8(b);
    std::unique_ptr<CItemTable> back;
    {
        CItemLoadScope scope(NewPage("old"), FALSE);
        back = LoadRecord<CItemTable>(r.bytes());
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->iTableBg_Choose, 1);
    EXPECT_EQ(back->tableName, "s");
    EXPECT_EQ(back->m_strName, "tbl");
    EXPECT_EQ(back->m_FontClr, 4u);
    EXPECT_EQ(back->m_FontChsClr, 5u);
    EXPECT_EQ(back->m_BdrClr, 6u);
    EXPECT_EQ(back->m_cBdrRow, 5);
    EXPECT_EQ(back->m_cBdrCol, 6);
    EXPECT_EQ(back->m_iRowH, 7);
    EXPECT_EQ(back->m_iRowCnt, 8);
    EXPECT_EQ(back->m_iTblInter, 9);
    EXPECT_EQ(back->m_useStat, 10);
    EXPECT_EQ(back->m_cPageIndex, 2);
    EXPECT_EQ(back->iFontSize, 1);
    EXPECT_EQ(back->bTblFClr, 0);
    EXPECT_EQ(back->bShowSeq, 1);
    EXPECT_EQ(back->m_wRecordVersion, 3);
    ASSERT_EQ(back->paramsCount, 2);
    EXPECT_EQ(back->paramNames[1], "f2");
    EXPECT_EQ(back->paramWs[1], 21);
    EXPECT_EQ(back->paramLCHs[1], 22);
    EXPECT_EQ(back->paramAligns[1], 0);
    CBaseObj* pObj = pictureitem::PoolObject(back->m_iBmpIndex);
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->m_pItem, back.get());
    EXPECT_EQ(pObj->m_iBlock, 1);
    EXPECT_EQ(pObj->m_iPage, 2);
}

// A condition becomes a two-digit column index, an operator digit (0 for =, 1 for >, 2 for <), the
// value and a semicolon. With columns id and temp, "temp > 30" gives 01, 1, 30, hence "01130;".
// Conditions keep the query's order, not the columns'. One unknown field, compared with regard to
// case, empties the whole result, even when an earlier condition was good, and is reported once.
TEST_F(TableItemTest, QueryConditionsInTheDisplaysForm) {
    struct Case {
        std::vector<const char*> columns;
        const char* query;
        const char* result;
        const char* message;  // the field name reported, or null
    };
    const Case cases[] = {
        {{"id", "temp"}, "temp > 30 & id=5&", "01130;0005;", nullptr},
        {{"y", "x"}, "x = 1 & y > 2 &", "0101;0012;", nullptr},
        // The last condition needs no closing '&'.
        {{"name"}, "name=abc", "000abc;", nullptr},
        {{"id", "temp"}, "id=5&temp<3", "0005;0123;", nullptr},
        {{"id"}, "", "", nullptr},
        {{"id"}, "id", "", nullptr},
        // A condition without an operator compares nothing.
        {{"id"}, "id=5&&junk&", "0005;", nullptr},
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "c11"},
         "c11<7&",
         "1127;",
         nullptr},
        // Spaces go, inside values too; other characters stay.
        {{"id"}, "id = 1 2,x&", "00012,x;", nullptr},
        {{"temp"}, "temp>3&hum<9&", "", "hum"},
        {{"Temp"}, "temp=1&", "", "temp"},
        {{"my col"}, "my col=1&", "", "mycol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        CItemTable table;
        table.paramsCount = static_cast<short>(c.columns.size());
        for (size_t i = 0; i < c.columns.size(); ++i)
            table.paramNames[i] = c.columns[i];
        table.queryMethod = c.query;
        // The prompt recorder outlives the cases, so each one starts with an empty list.
        m_prompt.m_asked.clear();
        EXPECT_EQ(table.ParseFieldCondition(), CString(c.result));
        if (c.message == nullptr) {
            EXPECT_TRUE(m_prompt.m_asked.empty());
        } else {
            ASSERT_EQ(m_prompt.m_asked.size(), 1u);
            EXPECT_EQ(m_prompt.m_asked[0].text,
                      std::string(c.message) + " 字段名输错了，请检查一下！");
        }
    }
}

TEST_F(TableItemTest, TheHeaderRowNeedsTwoColumnsAndLaysOutItsCells) {
    CZarnDoc* pPage = Page(65536, 480, 272);
    CItemTable* pTable = NewTable(pPage, 10, 10, 200, 150);
    // Cell borders are drawn in the text colour; the border colour is still its default white and
    // would not show.
    pTable->m_FontClr = RGB(255, 0, 0);
    pTable->m_iRowCnt = 3;
    pTable->paramsCount = 3;
    const short widths[] = {40, 60, 50};
    for (int i = 0; i < 3; ++i)
        pTable->paramWs[i] = widths[i];
    QImage image = Drawn(*pTable, 240, 200);
    // Header cells from 12, 54 and 116, 20 high from 12.
    for (int left : {12, 54, 116}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(image.pixel(left, 20), kRed);
        EXPECT_EQ(image.pixel(left - 1, 20), kWhite);
    }
    EXPECT_EQ(image.pixel(51, 20), kRed);   // right edge of the first cell
    EXPECT_EQ(image.pixel(165, 20), kRed);  // right edge of the last
    EXPECT_EQ(image.pixel(30, 12), kRed);
    EXPECT_EQ(image.pixel(30, 31), kRed);
    // Two further rows of the first column's width, every 22 pixels.
    EXPECT_EQ(image.pixel(30, 34), kRed);
    // The row count of 3 includes the header: rows start at 12, 34 and 56, and nothing is drawn at
    // 78.
    EXPECT_EQ(image.pixel(30, 56), kRed);
    EXPECT_EQ(image.pixel(30, 78), kWhite);
    EXPECT_EQ(image.pixel(70, 40), kWhite);

    // With one column there is no header row: the rows start one step down from the top.
    pTable->paramsCount = 1;
    image = Drawn(*pTable, 240, 200);
    EXPECT_EQ(image.pixel(30, 12), kWhite);
    // The first row lies one row height and one gap below the table's top: 10 + 20 + 2 = 32, then
    // 54.
    EXPECT_EQ(image.pixel(30, 32), kRed);
    EXPECT_EQ(image.pixel(30, 54), kRed);

    // A solid-colour background shows no picture but the cells; a table without a picture
    // shows nothing.
    pTable->iTableBg_Choose = 2;
    EXPECT_EQ(Drawn(*pTable, 240, 200).pixel(30, 32), kRed);
}

// Text width is taken as half the character size per byte, so 2 bytes at size 16 are 16 wide. In
// the 40-wide cell from 12 to 52, alignment 0 starts at 12 + 1 = 13, alignment 1 at 12 + (40 - 16)
// / 2 = 24, and alignment 2 at 52 - 16 - 1 = 35.
TEST_F(TableItemTest, HeaderNamesStartByTheirAlignment) {
    struct Case {
        int nBytes, nSize;
        short nAlign;
        int x;
    };
    const CRect cell(12, 12, 52, 32);
    const Case cases[] = {
        {2, 16, 0, 13},
        {2, 16, 1, 24},
        {2, 16, 2, 35},
        // Too wide to centre or to align right: one pixel in.
        {10, 16, 1, 13},
        {10, 16, 2, 13},
        // A double-byte name in 24-pixel characters: 24 wide.
        {2, 24, 2, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nBytes << " " << c.nSize << " " << c.nAlign);
        EXPECT_EQ(CItemTable::HeaderTextLeft(cell, c.nBytes, c.nSize, c.nAlign), c.x);
    }
}

TEST_F(TableItemTest, CommandsAndLengthsOnEveryPageFormAndBackground) {
    struct Case {
        const char* what;
        int colours, w, h;
        WORD choice;
        Bytes flash;
    };
    // At (300, 5), 40 x 30, block 2, page 9, table number 0x0203.
    const Bytes small = {0x1B, 0x29, 0x02, 0x09, 0x2C, 0x01, 0x05, 0x00, 0x14, 0x1E};
    // The background choice silences the command on the large page unless the table uses its own
    // picture. The 8-colour page still writes its full command for a full-screen background.
    const Case cases[] = {
        {"800x480 own picture", 65536, 800, 480, 0, {0x1B, 0x80, 0x03, 0x02}},
        {"800x480 full screen", 65536, 800, 480, 1, {}},
        {"800x480 solid colour", 65536, 800, 480, 2, {}},
        {"8 colours 320x234 full screen", 8, 320, 234, 1, small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the table is built, because its picture object takes its block and page from
        // these counters; repeated so that each case starts from the same numbers.
        theApp.m_iNextBlock = 2;
        theApp.m_iNextPage = 9;
        CItemTable* pTable = NewTable(Page(c.colours, c.w, c.h), 300, 5, 40, 30);
        pTable->iTableBg_Choose = c.choice;
        pTable->m_iCmdIndex = 0x0203;
        EXPECT_EQ(pTable->IsPictureDownloaded(), c.choice == 0 ? TRUE : FALSE);
        EXPECT_EQ(pTable->GetCommandLength(), static_cast<int>(c.flash.size()));
        EXPECT_EQ(pTable->GetCommandLengthEx(1), static_cast<int>(c.flash.size()));
        EXPECT_EQ(AtIndex(*pTable, 1).bytes, c.flash);
        std::pair<int, int> result;
        EXPECT_EQ(FromPosition(*pTable, 1, &result), c.flash);
        // The pair holds the number of bytes written and the position just after them, counted
        // from the start position 5. An empty command gives 0 and 5.
        EXPECT_EQ(result, std::make_pair(static_cast<int>(c.flash.size()),
                                         5 + static_cast<int>(c.flash.size())));
        const Written inl = AtIndex(*pTable, 0);
        EXPECT_EQ(static_cast<int>(inl.bytes.size()), pTable->GetCommandLengthEx(0));
        // The picture's data only with the table's own picture as its background.
        EXPECT_EQ(inl.bytes.size() > static_cast<size_t>(inl.result), c.choice == 0);
    }
}

TEST_F(TableItemTest, MouseTreeLineCaptionMenuAndUndoCopies) {
    shapetest::RecordingMenuHost menus;
    CZarnDoc* pPage = Page(65536, 480, 272);
    theApp.m_iNextBlock = 1;
    theApp.m_iNextPage = 3;
    // Kept out of the page's list so that the test owns the table and can destroy it later.
    auto pTable =
        std::make_unique<CItemTable>(10, 20, CString(ColourBmp("t.bmp", 60, 40, 0).c_str()));
    pTable->m_pDoc = pPage;
    pTable->m_strName = "ID_TABLE_1";
    // Inside: selected, not moved; the left handle sizes it.
    EXPECT_EQ(pTable->OnLButtonDown(30, 30), 1);
    pTable->OnMouseMove(nullptr, 30, 30, 40, 40);
    EXPECT_EQ(pTable->m_rcDraw, CRect(10, 20, 70, 60));
    pTable->OnLButtonUp(40, 40);
    // The middle of the left edge, (20 + 60) / 2 = 40 down, is handle 8. Dragging it from 10 to 4
    // moves only the left side.
    pTable->OnLButtonDown(10, 40);
    EXPECT_EQ(pTable->m_iHandle, 8);
    pTable->OnMouseMove(nullptr, 10, 40, 4, 40);
    EXPECT_EQ(pTable->m_rcDraw, CRect(4, 20, 70, 60));
    pTable->OnLButtonUp(4, 40);

    shapetest::RecordingTree tree;
    pTable->AddToTree(&tree, 0, TVI_ROOT);
    ASSERT_EQ(tree.lines.size(), 1u);
    EXPECT_EQ(tree.lines[0].text,
              "表格底图：ID=ID_TABLE_1，seq:=0, 左上角(4,20)，右下角(70,60)，块：1，页：3");
    EXPECT_EQ(pTable->GetCaption(), CString(u8"表格_ID_TABLE_1"));
    pTable->OnRButtonDown(0, 0, 0);
    EXPECT_EQ(pCurItemTable, pTable.get());
    EXPECT_EQ(theApp.m_iMenuItemKind, 160);
    ASSERT_EQ(menus.menus.size(), 1u);
    ASSERT_EQ(menus.menus[0].size(), 2u);
    EXPECT_EQ(menus.menus[0][0].textUtf8, "替换");
    EXPECT_EQ(menus.menus[0][1].textUtf8, "导出");
    EXPECT_TRUE(menus.menus[0][1].bGrayed);

    pTable->paramsCount = 1;
    pTable->paramNames[0] = "id";
    pTable->paramWs[0] = 33;
    pTable->queryMethod = "id=1&";
    std::unique_ptr<CItemBase> pCopy = pTable->Clone();
    auto* pTableCopy = dynamic_cast<CItemTable*>(pCopy.get());
    ASSERT_NE(pTableCopy, nullptr);
    EXPECT_EQ(StoreRecord(*pTableCopy), StoreRecord(*pTable));
    // Checked apart from the records, which do not carry the query, so equal bytes say nothing
    // about it.
    EXPECT_EQ(pTableCopy->queryMethod, "id=1&");
    CBaseObj* pObj = pictureitem::PoolObject(pTable->m_iBmpIndex);
    // Copying hands the shared picture object's back pointer to the copy. Destroying the original
    // must then clear the menu target but leave that pointer alone, as it no longer refers to the
    // original.
    EXPECT_EQ(pObj->m_pItem, pTableCopy);
    pTable.reset();
    EXPECT_EQ(pCurItemTable, nullptr);
    EXPECT_EQ(pObj->m_pItem, pTableCopy);

    // A table whose picture is gone is copied all the same (the undo ring keeps every item).
    CItemTable lost;
    FillFields(lost);
    std::unique_ptr<CItemBase> pLostCopy = lost.Clone();
    ASSERT_NE(pLostCopy, nullptr);
    EXPECT_EQ(StoreRecord(*pLostCopy), StoreRecord(lost));
}

}  // namespace
