#pragma once
// The table panel (template 221): the table's position, name, background choice, table name,
// rows, gap, font size, three colours, options, query condition and row-select function, and
// its column editor: the columns in a list, one chosen to show in the fields, added, updated or
// deleted from the fields. The all-of-a-kind mode does not apply here.

#include "panels/PanelModel.h"

class CItemTable;
class CZarnDoc;

class CTableSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 221;
    static constexpr UINT IDC_LEFT = 1511, IDC_TOP = 1512, IDC_RIGHT = 1527, IDC_BOTTOM = 1528,
                          IDC_NAME = 1513, IDC_BG_CHOICE = 1514, IDC_TABLE_NAME = 1529,
                          IDC_ROW_HEIGHT = 1519, IDC_ROW_COUNT = 1263, IDC_GAP = 1520,
                          IDC_FONT_SIZE = 1530, IDC_FONT_PICK = 1521, IDC_FONT_SWATCH = 1522,
                          IDC_FONT_CODE = 1523, IDC_CHOSEN_PICK = 1266, IDC_CHOSEN_SWATCH = 1264,
                          IDC_CHOSEN_CODE = 1265, IDC_BORDER_PICK = 1536, IDC_BORDER_SWATCH = 1267,
                          IDC_BORDER_CODE = 1268, IDC_CHOSEN_FORE = 1580, IDC_SHOW_SEQ = 1617,
                          IDC_QUERY = 1543, IDC_CLICK_FUNC = 1687, IDC_COLUMNS = 1515,
                          IDC_COL_NAME = 1516, IDC_COL_WIDTH = 1517, IDC_COL_LENGTH = 1531,
                          IDC_COL_ALIGN = 1518, IDC_COL_SHOWN = 1537, IDC_ADD = 1525,
                          IDC_UPDATE = 1524, IDC_DELETE = 1526;

    CTableSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

    // The column chosen in the list (-1 none).
    int SelectedColumn() const { return m_nSelColumn; }
    // A column's line in the list: its number from 1, name, width, length and alignment.
    static CString ColumnLine(const CItemTable& table, int nColumn);

protected:
    void OnEdit(UINT nId) override;

private:
    void LoadColumns(const CItemTable& table);
    void OnColor(CZarnDoc* pDoc, CItemTable& table, UINT nId);
    // Column nColumn takes the four column fields.
    void WriteColumn(CItemTable& table, int nColumn) const;
    void OnAdd(CZarnDoc* pDoc, CItemTable& table);
    void OnUpdate(CZarnDoc* pDoc, CItemTable& table);
    void OnDelete(CZarnDoc* pDoc, CItemTable& table);
    void OnChooseColumn(const CItemTable& table);
    // The plain fields: false when nId is none of them (or the value is refused).
    bool WritePlain(CItemTable& table, UINT nId);

    // The table the panel showed last: another one starts without a chosen column.
    const CItemTable* m_pShown = nullptr;
    int m_nSelColumn = -1;
};
