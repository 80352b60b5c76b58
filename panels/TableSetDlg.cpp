/*
 * Edits the selected table: its place, look, texts and columns. Load copies the item into the
 * controls, and OnEdit sends each change to a handler for position, colours or columns, or to
 * WritePlain for the simple fields. The column fields form a scratch row: typing in them leaves
 * the table alone until WriteColumn copies them on an add or update. Choosing, updating and
 * deleting share m_nSelColumn, which Load resets when a different table is shown. Code that walks
 * or changes the columns goes by ColumnCount, not by the stored count.
 */
#include "panels/TableSetDlg.h"

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "widgets/ItemTable.h"

namespace {

using Table = CTableSetDlg;

// The font size list has no rows here; the constructor fills it from theApp.
std::vector<PanelControl> TableControls() {
    return {
        {Table::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Table::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Table::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Table::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Table::IDC_NAME, ControlKind::Edit, "", "ID值:"},
        {Table::IDC_BG_CHOICE,
         ControlKind::DropList,
         "",
         "背景选取:",
         {"局部位图", "全屏位图", "选取纯色"}},
        {Table::IDC_TABLE_NAME, ControlKind::Edit, "", "表格名称:"},
        {Table::IDC_ROW_HEIGHT, ControlKind::Edit, "", "行高:"},
        {Table::IDC_ROW_COUNT, ControlKind::Edit, "", "行数:"},
        {Table::IDC_GAP, ControlKind::Edit, "", "间隔线宽:"},
        {Table::IDC_FONT_SIZE, ControlKind::DropList, "", "字体大小:"},
        {Table::IDC_FONT_PICK, ControlKind::Button, "", "字体颜色"},
        {Table::IDC_FONT_SWATCH, ControlKind::Swatch, "", ""},
        {Table::IDC_FONT_CODE, ControlKind::ReadOnly, "", ""},
        {Table::IDC_CHOSEN_PICK, ControlKind::Button, "", "选中颜色"},
        {Table::IDC_CHOSEN_SWATCH, ControlKind::Swatch, "", ""},
        {Table::IDC_CHOSEN_CODE, ControlKind::ReadOnly, "", ""},
        {Table::IDC_BORDER_PICK, ControlKind::Button, "", "表格颜色"},
        {Table::IDC_BORDER_SWATCH, ControlKind::Swatch, "", ""},
        {Table::IDC_BORDER_CODE, ControlKind::ReadOnly, "", ""},
        {Table::IDC_CHOSEN_FORE, ControlKind::Check, "", "选中行的前景色改变"},
        {Table::IDC_SHOW_SEQ, ControlKind::Check, "", "插入到第一条记录"},
        {Table::IDC_QUERY, ControlKind::Edit, "", "查询条件:"},
        {Table::IDC_CLICK_FUNC, ControlKind::Edit, "", "选中行触发函数："},
        {Table::IDC_COLUMNS, ControlKind::List, "表格字段设置", "行内容（字段--宽--对齐方式）:"},
        {Table::IDC_COL_NAME, ControlKind::Edit, "表格字段设置", "字段:"},
        {Table::IDC_COL_WIDTH, ControlKind::Edit, "表格字段设置", "宽:"},
        {Table::IDC_COL_LENGTH, ControlKind::Edit, "表格字段设置", "字长"},
        {Table::IDC_COL_ALIGN,
         ControlKind::DropList,
         "表格字段设置",
         "对齐方式:",
         {"左对齐", "居中对齐", "右对齐"}},
        {Table::IDC_COL_SHOWN, ControlKind::Check, "表格字段设置", "显列"},
        {Table::IDC_ADD, ControlKind::Button, "表格字段设置", "添加"},
        {Table::IDC_UPDATE, ControlKind::Button, "表格字段设置", "更新"},
        {Table::IDC_DELETE, ControlKind::Button, "表格字段设置", "删除"},
    };
}

// Background choices above this are no choice the table knows: shown and kept as the first.
constexpr WORD kMaxBgChoice = 3;

// Null when the selected item is of another kind, which makes Load and OnEdit leave without
// touching anything.
CItemTable* SelectedTable(CZarnDoc* pDoc) {
    return dynamic_cast<CItemTable*>(CPanelModel::SelectedItem(pDoc));
}

// The columns a table may hold, whatever its count says.
int ColumnCount(const CItemTable& table) {
    // Bounds the stored count so that loops stay inside the column arrays: -1 gives 0, and a count
    // above kMaxColumns gives kMaxColumns.
    if (table.paramsCount < 0)
        return 0;
    return table.paramsCount > CItemTable::kMaxColumns ? CItemTable::kMaxColumns
                                                       : table.paramsCount;
}

}  // namespace

// Sets the scratch row's starting values: width 4, length 4, left-aligned and shown. Load does not
// fill these fields, so what was typed for a column remains when the panel is reloaded.
CTableSetDlg::CTableSetDlg() : CPanelModel(IDD, TableControls()) {
    SetInt(IDC_COL_WIDTH, 4);
    SetInt(IDC_COL_LENGTH, 4);
    Ctl(IDC_COL_ALIGN).nSel = 0;
    Ctl(IDC_COL_SHOWN).bCheck = TRUE;
    CStringArray sizes;
    theApp.FillFontSizeCombo(sizes);
    SetRows(IDC_FONT_SIZE, sizes, -1);
    SetRows(IDC_COLUMNS, CStringArray(), -1);
}

// The list numbers columns from 1 while the arrays start at 0: column 0 named id, with width 4,
// length 4 and alignment 0, reads "1、id(4,4,0)".
CString CTableSetDlg::ColumnLine(const CItemTable& table, int nColumn) {
    CString line;
    line.Format(u8"%d、%s(%d,%d,%d)", nColumn + 1, table.paramNames[nColumn].GetString(),
                table.paramWs[nColumn], table.paramLCHs[nColumn], table.paramAligns[nColumn]);
    return line;
}

void CTableSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemTable* pTable = SelectedTable(pDoc);
    if (pTable == nullptr)
        return;
    CItemTable& table = *pTable;
    // A column chosen in one table means nothing in another.
    if (pTable != m_pShown)
        m_nSelColumn = -1;
    // Kept to tell on the next load whether the table is the same one; here its address is
    // compared and nothing is read through it.
    m_pShown = pTable;
    SetInt(IDC_LEFT, table.m_ptTopLeft.x);
    SetInt(IDC_TOP, table.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, table.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, table.m_ptBottomRight.y);
    SetText(IDC_NAME, table.m_strName);
    if (table.iTableBg_Choose > kMaxBgChoice)
        table.iTableBg_Choose = 0;
    Ctl(IDC_BG_CHOICE).nSel = table.iTableBg_Choose;
    Ctl(IDC_CHOSEN_FORE).bCheck = table.bTblFClr ? TRUE : FALSE;
    Ctl(IDC_SHOW_SEQ).bCheck = table.bShowSeq ? TRUE : FALSE;
    SetText(IDC_TABLE_NAME, table.tableName);
    SetInt(IDC_ROW_HEIGHT, table.m_iRowH);
    SetInt(IDC_ROW_COUNT, table.m_iRowCnt);
    SetInt(IDC_GAP, table.m_iTblInter);
    Ctl(IDC_FONT_SIZE).nSel = table.iFontSize;
    SetText(IDC_QUERY, table.queryMethod);
    SetText(IDC_CLICK_FUNC, table.m_strClickFunc);
    LoadColumns(table);
    SetText(IDC_FONT_CODE, colorcode::Format(table.m_cFontRow, table.m_cFontCol));
    SetText(IDC_CHOSEN_CODE, colorcode::Format(table.m_cFontChsRow, table.m_cFontChsCol));
    SetText(IDC_BORDER_CODE, colorcode::Format(table.m_cBdrRow, table.m_cBdrCol));
    Ctl(IDC_FONT_SWATCH).clr = table.m_FontClr;
    Ctl(IDC_CHOSEN_SWATCH).clr = table.m_FontChsClr;
    Ctl(IDC_BORDER_SWATCH).clr = table.m_BdrClr;
    UpdateControls();
}

void CTableSetDlg::LoadColumns(const CItemTable& table) {
    CStringArray lines;
    for (int i = 0; i < ColumnCount(table); ++i)
        lines.Add(ColumnLine(table, i));
    // Keeps the highlight while its index still exists. After index 1 of 3 columns is deleted,
    // index 1 stays chosen and now means the former third column. After index 2 is deleted, no row
    // is highlighted, but m_nSelColumn stays 2, which is why update and delete check it against
    // the count.
    const int nSel = m_nSelColumn < lines.GetSize() ? m_nSelColumn : -1;
    SetRows(IDC_COLUMNS, lines, nSel);
}

// True means a field of the table was written; OnEdit marks the page modified and redraws on that
// answer alone.
bool CTableSetDlg::WritePlain(CItemTable& table, UINT nId) {
    int n = 0;
    const ControlState& state = State(nId);
    switch (nId) {
        case IDC_NAME:
            table.m_strName = state.strText;
            return true;
        case IDC_BG_CHOICE:
            // A list without a choice has a negative index, and -1 cast to WORD would be stored as
            // 65535.
            if (state.nSel < 0)
                return false;
            table.iTableBg_Choose = static_cast<WORD>(state.nSel);
            return true;
        case IDC_TABLE_NAME:
            table.tableName = state.strText;
            return true;
        case IDC_ROW_HEIGHT:
        case IDC_ROW_COUNT:
        case IDC_GAP:
            // Text that is no number leaves the field as it was. Of a wider number the low 16 bits
            // are kept, so 70000 would be stored as 4464.
            if (!GetInt(nId, &n))
                return false;
            // Stored as typed, in the record's 16 bits.
            (nId == IDC_ROW_HEIGHT  ? table.m_iRowH
             : nId == IDC_ROW_COUNT ? table.m_iRowCnt
                                    : table.m_iTblInter) = static_cast<WORD>(n);
            return true;
        case IDC_FONT_SIZE:
            if (state.nSel < 0)
                return false;
            table.iFontSize = static_cast<short>(state.nSel);
            return true;
        case IDC_CHOSEN_FORE:
            table.bTblFClr = state.bCheck ? 1 : 0;
            return true;
        case IDC_SHOW_SEQ:
            table.bShowSeq = state.bCheck ? 1 : 0;
            return true;
        case IDC_QUERY:
            table.queryMethod = state.strText;
            return true;
        case IDC_CLICK_FUNC:
            table.m_strClickFunc = state.strText;
            return true;
        default:
            return false;
    }
}

void CTableSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemTable* pTable = SelectedTable(pDoc);
    if (pTable == nullptr)
        return;
    CItemTable& table = *pTable;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            // The last argument is the read-only end field on the same axis as the edited start
            // field.
            MoveStartPoint(pDoc, table, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_FONT_PICK:
        case IDC_CHOSEN_PICK:
        case IDC_BORDER_PICK:
            // The colour and column-button handlers mark the page modified and redraw it
            // themselves, and do so after a real change, so these cases return at once.
            OnColor(pDoc, table, nId);
            return;
        case IDC_ADD:
            OnAdd(pDoc, table);
            return;
        case IDC_UPDATE:
            OnUpdate(pDoc, table);
            return;
        case IDC_DELETE:
            OnDelete(pDoc, table);
            return;
        case IDC_COLUMNS:
            // Choosing a row fills the scratch fields and changes nothing in the table, so the
            // page is not marked modified.
            OnChooseColumn(table);
            return;
        case IDC_COL_SHOWN:
            // A hidden column is one of no width; the table changes when it is added or
            // updated.
            if (!State(nId).bCheck) {
                // Ticking the box again does not restore the former width; it stays 0 until
                // another is typed.
                SetInt(IDC_COL_WIDTH, 0);
                UpdateControls();
            }
            return;
        case IDC_COL_NAME:
        case IDC_COL_WIDTH:
        case IDC_COL_LENGTH:
        case IDC_COL_ALIGN:
            // These edits stay in the controls, where WriteColumn reads them later.
            return;
        default:
            // False covers both a control that is no plain field and a value that was refused.
            if (!WritePlain(table, nId))
                return;
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            return;
    }
}

// Each colour is stored as a value with its code row and column, and the three are handed over
// together so that swatch and code text stay in step. When PickColorInto reports false, the panel
// is not reloaded and the page is not marked.
void CTableSetDlg::OnColor(CZarnDoc* pDoc, CItemTable& table, UINT nId) {
    if (nId == IDC_FONT_PICK) {
        if (!PickColorInto(pDoc, &table, &table.m_FontClr, &table.m_cFontRow, &table.m_cFontCol))
            return;
    } else if (nId == IDC_CHOSEN_PICK) {
        if (!PickColorInto(pDoc, &table, &table.m_FontChsClr, &table.m_cFontChsRow,
                           &table.m_cFontChsCol))
            return;
    } else {
        if (!PickColorInto(pDoc, &table, &table.m_BdrClr, &table.m_cBdrRow, &table.m_cBdrCol))
            return;
    }
    // The picker wrote to the item, so the swatches and codes are reloaded from it.
    Load();
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

// Copies the scratch row into the column arrays without checking nColumn. The caller must pass an
// index below kMaxColumns: OnAdd passes the bounded count after its capacity check, OnUpdate an
// index already in use.
void CTableSetDlg::WriteColumn(CItemTable& table, int nColumn) const {
    int n = 0;
    table.paramNames[nColumn] = State(IDC_COL_NAME).strText;
    // An empty or unreadable width is stored as 0, which is also how a hidden column is kept.
    table.paramWs[nColumn] = static_cast<short>(GetInt(IDC_COL_WIDTH, &n) ? n : 0);
    table.paramLCHs[nColumn] = static_cast<short>(GetInt(IDC_COL_LENGTH, &n) ? n : 0);
    const int nAlign = State(IDC_COL_ALIGN).nSel;
    // No chosen alignment counts as 0, left-aligned.
    table.paramAligns[nColumn] = static_cast<short>(nAlign < 0 ? 0 : nAlign);
}

void CTableSetDlg::OnAdd(CZarnDoc* pDoc, CItemTable& table) {
    // The table holds kMaxColumns columns; a further one has nowhere to go.
    const int nCount = ColumnCount(table);
    if (nCount >= CItemTable::kMaxColumns)
        return;
    // The column goes into the first free place before the count is raised to include it. With a
    // stored count of -1 the bounded count is 0, so the column lands at index 0 and the count
    // becomes 1.
    WriteColumn(table, nCount);
    table.paramsCount = static_cast<short>(nCount + 1);
    // Rebuilds the list lines. m_nSelColumn is not moved to the new column, so a following update
    // still writes to the column chosen before.
    LoadColumns(table);
    UpdateControls();
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CTableSetDlg::OnUpdate(CZarnDoc* pDoc, CItemTable& table) {
    // The chosen index can be -1, or can lie past the end after the last column was deleted.
    if (m_nSelColumn < 0 || m_nSelColumn >= ColumnCount(table))
        return;
    WriteColumn(table, m_nSelColumn);
    LoadColumns(table);
    UpdateControls();
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CTableSetDlg::OnDelete(CZarnDoc* pDoc, CItemTable& table) {
    const int nCount = ColumnCount(table);
    if (m_nSelColumn < 0 || m_nSelColumn >= nCount)
        return;
    // The four arrays describe one column by a shared index, so they must shift together; an array
    // left out would give later columns their neighbour's values. Deleting index 0 of A, B, C
    // leaves B, C.
    for (int i = m_nSelColumn; i + 1 < nCount; ++i) {
        table.paramNames[i] = table.paramNames[i + 1];
        table.paramWs[i] = table.paramWs[i + 1];
        table.paramLCHs[i] = table.paramLCHs[i + 1];
        table.paramAligns[i] = table.paramAligns[i + 1];
    }
    // The last column's old values stay in the arrays beyond the count, and the next add
    // overwrites them.
    table.paramsCount = static_cast<short>(nCount - 1);
    LoadColumns(table);
    UpdateControls();
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CTableSetDlg::OnChooseColumn(const CItemTable& table) {
    const int nSel = State(IDC_COLUMNS).nSel;
    // An empty or outdated choice keeps both the scratch fields and the previously chosen column.
    if (nSel < 0 || nSel >= ColumnCount(table))
        return;
    // Remembered apart from the list control, because LoadColumns rebuilds the rows and sets the
    // highlight from this index.
    m_nSelColumn = nSel;
    SetText(IDC_COL_NAME, table.paramNames[nSel]);
    SetInt(IDC_COL_WIDTH, table.paramWs[nSel]);
    SetInt(IDC_COL_LENGTH, table.paramLCHs[nSel]);
    Ctl(IDC_COL_ALIGN).nSel = table.paramAligns[nSel];
    UpdateControls();
}
