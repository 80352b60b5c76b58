#pragma once
// The bar chart panel (template 1361): the chart's corners, identifier, data source,
// background, its bars (a list edited through one scratch bar), the direction, the redraw
// function and the run state. Every stored edit marks the page modified.

#include "panels/PanelModel.h"
#include "panels/RowListEditor.h"

class CItemBar;
class CZarnDoc;

class PropertyBarSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 1361;
    static constexpr UINT IDC_LEFT = 1268, IDC_TOP = 1269, IDC_RIGHT = 1270, IDC_BOTTOM = 1271,
                          IDC_ID = 1272, IDC_ADDR_BYTES = 1676, IDC_SEQ_BYTE = 1677,
                          IDC_BG_CHOOSE = 1365, IDC_BG_PICK = 1368, IDC_BG_SWATCH = 1367,
                          IDC_BG_CODE = 1366, IDC_BARS = 1273, IDC_BAR_X = 1274, IDC_BAR_Y = 1275,
                          IDC_BAR_W = 1278, IDC_BAR_H = 1267, IDC_BAR_PICK = 1279,
                          IDC_BAR_SWATCH = 1280, IDC_BAR_CODE = 1281, IDC_UPDATE = 1282,
                          IDC_ADD = 1283, IDC_DELETE = 1284, IDC_MAX_VALUE = 1658,
                          IDC_STYLE0 = 1382, IDC_STYLE1 = 1383, IDC_STYLE2 = 1384,
                          IDC_STYLE3 = 1385, IDC_DRAW_FUNC = 1689, IDC_USE_NORMAL = 1285,
                          IDC_USE_TEST = 1286;

    PropertyBarSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    // The bar list as the editor sees it.
    static CRowListEditor::Rows BarRows(CItemBar& bar);
    void RefillList(CItemBar& bar, int nSel);
    void ShowScratchColor(const CItemBar& bar);
    void OnChooseBar(CItemBar& bar);
    // A scratch bar field or another stored number; false when the text is refused.
    bool WriteNumber(CItemBar& bar, UINT nId);
    void OnListButton(CZarnDoc* pDoc, CItemBar& bar, UINT nId);

    CRowListEditor m_editor;
};
