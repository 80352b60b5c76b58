// The table panel on a page with a real table picture: the column editor (add, update, delete,
// the hidden column, the 20-column end, the chosen column forgotten for another table), the
// start point keeping the size, a stored background choice it does not know, the colours and
// every stored edit marking the page.

#include <gtest/gtest.h>

#include "app/ZarnApp.h"
#include "panels/TableSetDlg.h"
#include "tests/panels/PanelTestSupport.h"
#include "widgets/ItemTable.h"

namespace {

using Table = CTableSetDlg;

// Drives the table panel through its control ids and compares the column lines it lists with the
// parallel column arrays of the table item. Columns get into a table in two ways: SetColumns
// writes the arrays directly, so the panel has to be loaded again to see them, while Column fills
// the editor fields, which reach the table only when add or update is clicked. The modified flag
// is cleared after loading, so later checks of it concern the test's own edits.
class TablePanelTest : public PicturePanelTest {
protected:
    // Adds the table at the end of the page and loads it straight away, so the newest table is the
    // one the panel edits. Its picture gives it a size of 100 by 60.
    CItemTable* AddTable(int x = 10, int y = 20) {
        auto* pTable = static_cast<CItemTable*>(
            Add(std::make_unique<CItemTable>(x, y, Bmp("t.bmp", 100, 60))));
        Load(m_doc.GetCurrentList().GetSize() - 1);
        return pTable;
    }
    void Load(int i) {
        Select(i);
        m_panel.LoadFromItem();
        m_doc.SetModifiedFlag(FALSE);
    }
    // Replaces the columns behind the panel's back, each with width 30 and length 2. Alignments
    // are not touched, and the number of names is not checked against the arrays, so keep it
    // within kMaxColumns.
    static void SetColumns(CItemTable& table, std::initializer_list<const char*> names) {
        table.paramsCount = 0;
        for (const char* pszName : names) {
            // The names are read as UTF-8, so Chinese column names can be passed as ordinary
            // literals.
            table.paramNames[table.paramsCount] =
                CString(reinterpret_cast<const char8_t*>(pszName));
            table.paramWs[table.paramsCount] = 30;
            table.paramLCHs[table.paramsCount] = 2;
            ++table.paramsCount;
        }
    }
    // Fills the four editor fields without clicking anything. The fields keep their values, so
    // several clicks on add can follow one call.
    void Column(const char* pszName, const char* pszWidth, const char* pszLength, int nAlign) {
        m_panel.OnTextChanged(Table::IDC_COL_NAME,
                              CString(reinterpret_cast<const char8_t*>(pszName)));
        Type(m_panel, Table::IDC_COL_WIDTH, pszWidth);
        Type(m_panel, Table::IDC_COL_LENGTH, pszLength);
        m_panel.OnSelected(Table::IDC_COL_ALIGN, nAlign);
    }
    std::vector<CString> Lines() const { return m_panel.State(Table::IDC_COLUMNS).arrRows; }

    Table m_panel;
};

}  // namespace

TEST_F(TablePanelTest, AddingAColumnAppendsItsLineAndMarksThePage) {
    CItemTable* pTable = AddTable();
    SetColumns(*pTable, {"a", "b"});
    // The panel was loaded while the table had no such columns, so it has to read the arrays
    // again.
    m_panel.LoadFromItem();
    ASSERT_EQ(Lines().size(), 2u);
    // A line holds the position counted from 1, the name, then width, length and alignment in
    // brackets. Index 1 therefore shows as 2.
    EXPECT_EQ(Lines()[1], CString(u8"2、b(30,2,0)"));

    Column("温度", "60", "4", 1);
    EXPECT_FALSE(m_doc.IsModified());  // the column fields alone change nothing
    m_panel.OnClicked(Table::IDC_ADD);
    EXPECT_EQ(pTable->paramsCount, 3);
    EXPECT_EQ(pTable->paramNames[2], CString(u8"温度"));
    EXPECT_EQ(pTable->paramAligns[2], 1);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[2], CString(u8"3、温度(60,4,1)"));
    EXPECT_TRUE(m_doc.IsModified());

    // "显列" cleared: the width becomes 0, and so does the added column's.
    m_panel.OnChecked(Table::IDC_COL_SHOWN, FALSE);
    EXPECT_EQ(m_panel.State(Table::IDC_COL_WIDTH).strText, CString("0"));
    m_panel.OnClicked(Table::IDC_ADD);
    // The fourth column takes the remaining editor fields with the width now 0, which is how a
    // hidden column is stored.
    EXPECT_EQ(pTable->paramWs[3], 0);
}

TEST_F(TablePanelTest, TheColumnEditorStopsAtTwentyColumns) {
    CItemTable* pTable = AddTable();
    Column("c", "10", "2", 0);
    // Three clicks more than fit. The surplus ones must leave both the count and the list at the
    // limit.
    for (int i = 0; i < CItemTable::kMaxColumns + 3; ++i)
        m_panel.OnClicked(Table::IDC_ADD);
    EXPECT_EQ(pTable->paramsCount, CItemTable::kMaxColumns);
    EXPECT_EQ(Lines().size(), static_cast<size_t>(CItemTable::kMaxColumns));
    // A count beyond the arrays read from elsewhere lists what the arrays hold.
    pTable->paramsCount = 90;
    m_panel.LoadFromItem();
    EXPECT_EQ(Lines().size(), static_cast<size_t>(CItemTable::kMaxColumns));
    // Cleared again so that the flag tells about the next click alone: an add that is refused must
    // not mark the page.
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnClicked(Table::IDC_ADD);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(TablePanelTest, ChoosingUpdatingAndDeletingTheChosenColumn) {
    CItemTable* pTable = AddTable();
    SetColumns(*pTable, {"a", "b", "c"});
    m_panel.LoadFromItem();

    // Nothing chosen: update and delete do nothing.
    m_panel.OnClicked(Table::IDC_UPDATE);
    m_panel.OnClicked(Table::IDC_DELETE);
    EXPECT_EQ(pTable->paramsCount, 3);
    EXPECT_FALSE(m_doc.IsModified());

    // Choosing a line copies that column into the editor fields, here index 1 with "b" and 30.
    m_panel.OnSelected(Table::IDC_COLUMNS, 1);
    EXPECT_EQ(m_panel.State(Table::IDC_COL_NAME).strText, CString("b"));
    EXPECT_EQ(m_panel.State(Table::IDC_COL_WIDTH).strText, CString("30"));
    Column("bb", "44", "3", 2);
    m_panel.OnClicked(Table::IDC_UPDATE);
    EXPECT_EQ(pTable->paramNames[1], CString("bb"));
    EXPECT_EQ(Lines()[1], CString(u8"2、bb(44,3,2)"));
    // The line stays chosen after its text is rebuilt. The delete below relies on this, as it
    // removes index 1 without a new choice.
    EXPECT_EQ(m_panel.State(Table::IDC_COLUMNS).nSel, 1);
    EXPECT_TRUE(m_doc.IsModified());

    m_panel.OnClicked(Table::IDC_DELETE);
    EXPECT_EQ(pTable->paramsCount, 2);
    // "c" moves from index 2 to 1 in all the arrays, so its line is numbered 2 and keeps its own
    // width, length and alignment.
    const std::vector<CString> lines = {CString(u8"1、a(30,2,0)"), CString(u8"2、c(30,2,0)")};
    EXPECT_EQ(Lines(), lines);
}

TEST_F(TablePanelTest, AnotherTableStartsWithoutAChosenColumn) {
    // Both tables have three columns, so index 2 is valid in either one. A choice carried over
    // would go unnoticed by a range check and would delete "z".
    CItemTable* pFirst = AddTable(10, 20);
    SetColumns(*pFirst, {"a", "b", "c"});
    CItemTable* pSecond = AddTable(200, 20);
    SetColumns(*pSecond, {"x", "y", "z"});
    // Adding the second table left it loaded, so the first one has to be selected again.
    Load(0);
    m_panel.OnSelected(Table::IDC_COLUMNS, 2);
    EXPECT_EQ(m_panel.SelectedColumn(), 2);
    // Refilled for the same table the choice stays.
    m_panel.LoadFromItem();
    EXPECT_EQ(m_panel.SelectedColumn(), 2);

    Load(1);
    EXPECT_EQ(m_panel.SelectedColumn(), -1);
    EXPECT_EQ(m_panel.State(Table::IDC_COLUMNS).nSel, -1);
    // With no column chosen in the second table, the click must leave its three columns alone and
    // the page unmarked.
    m_panel.OnClicked(Table::IDC_DELETE);
    EXPECT_EQ(pSecond->paramsCount, 3);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(TablePanelTest, TheStartPointMovesTheTableAndUnknownBackgroundsAreDropped) {
    CItemTable* pTable = AddTable(10, 20);
    // A value the choice list does not know. Loading shows row 0 and also writes 0 back to the
    // table, so the item and the control agree.
    pTable->iTableBg_Choose = 5;
    m_panel.LoadFromItem();
    EXPECT_EQ(m_panel.State(Table::IDC_BG_CHOICE).nSel, 0);
    EXPECT_EQ(pTable->iTableBg_Choose, 0);

    m_doc.SetModifiedFlag(FALSE);
    // The right edge follows the start point, 50 + 100 = 150.
    Type(m_panel, Table::IDC_LEFT, "50");
    EXPECT_EQ(pTable->m_ptTopLeft.x, 50);
    EXPECT_EQ(pTable->m_ptBottomRight.x, 150);
    EXPECT_EQ(m_panel.State(Table::IDC_RIGHT).strText, CString("150"));
    EXPECT_TRUE(m_doc.IsModified());
    Type(m_panel, Table::IDC_TOP, "0");
    // The height is kept as well: the table ran from 20 to 80 and now runs from 0 to 60.
    EXPECT_EQ(pTable->m_ptBottomRight.y, 60);
}

TEST_F(TablePanelTest, EditsWriteTheirFieldAndMarkThePage) {
    CItemTable* pTable = AddTable();
    // The flag in each entry says whether the page must be marked. The gap gets "x", which is no
    // number, so it is refused and the field keeps the 2 it had before.
    ExpectEditsMarkPage(m_panel, {{Table::IDC_NAME, "ID_T", true},
                                  {Table::IDC_BG_CHOICE, "#2", true},
                                  {Table::IDC_TABLE_NAME, "temps", true},
                                  {Table::IDC_ROW_HEIGHT, "-3", true},
                                  {Table::IDC_ROW_COUNT, "70000", true},
                                  {Table::IDC_GAP, "x", false},
                                  {Table::IDC_FONT_SIZE, "#1", true},
                                  {Table::IDC_CHOSEN_FORE, nullptr, true},
                                  {Table::IDC_SHOW_SEQ, nullptr, true},
                                  {Table::IDC_QUERY, "a=1", true},
                                  {Table::IDC_CLICK_FUNC, "row()", true}});
    EXPECT_EQ(pTable->m_strName, CString("ID_T"));
    EXPECT_EQ(pTable->iTableBg_Choose, 2);
    EXPECT_EQ(pTable->tableName, CString("temps"));
    // In 16 bits -3 wraps to 65536 - 3 = 65533, which is 0xFFFD.
    EXPECT_EQ(pTable->m_iRowH, 0xFFFD);            // stored as typed, in 16 bits
    // 70000 loses its upper bits and is stored as 70000 - 65536 = 4464. Neither number is refused
    // or clamped.
    EXPECT_EQ(pTable->m_iRowCnt, 70000 & 0xFFFF);  // likewise
    EXPECT_EQ(pTable->m_iTblInter, 2);
    EXPECT_EQ(pTable->iFontSize, 1);
    EXPECT_EQ(pTable->bTblFClr, 1);
    EXPECT_EQ(pTable->bShowSeq, 1);
    EXPECT_EQ(pTable->queryMethod, CString("a=1"));
    EXPECT_EQ(pTable->m_strClickFunc, CString("row()"));

    // Stands in for the user in the colour dialog and is queued before the click that opens it. It
    // sets the colour and its place in the palette, and IDOK makes the panel take them over.
    m_dialogs.m_changeClr.push_back([](CChangeClrDlg& dlg) {
        dlg.m_clrColor = RGB(1, 2, 3);
        dlg.m_cRow = 3;
        dlg.m_cCol = 12;
        return IDOK;
    });
    m_doc.SetModifiedFlag(FALSE);
    m_panel.OnClicked(Table::IDC_BORDER_PICK);
    EXPECT_EQ(pTable->m_BdrClr, RGB(1, 2, 3));
    // The code joins row and column as hexadecimal digits: row 3 and column 12 give 3 * 16 + 12 =
    // 60, shown as 0X3C.
    EXPECT_EQ(m_panel.State(Table::IDC_BORDER_CODE).strText, CString("0X3C"));
    EXPECT_EQ(m_panel.State(Table::IDC_BORDER_SWATCH).clr, RGB(1, 2, 3));
    EXPECT_TRUE(m_doc.IsModified());
}
