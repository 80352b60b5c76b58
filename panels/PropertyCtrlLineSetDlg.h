#pragma once
// The curve chart panel (template 199): the chart's corners, identifier, data source,
// background, its curve definitions (a list edited through one scratch curve), origin and axis
// scale, the redraw function and the run state. Every stored edit marks the page modified.

#include "panels/PanelModel.h"
#include "panels/RowListEditor.h"

class CItemCtrlLine;
class CZarnDoc;

class PropertyCtrlLineSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 199;
    static constexpr UINT IDC_LEFT = 1307, IDC_TOP = 1308, IDC_RIGHT = 1309, IDC_BOTTOM = 1310,
                          IDC_ID = 1311, IDC_ADDR_BYTES = 1674, IDC_SEQ_BYTE = 1675,
                          IDC_BG_CHOOSE = 1364, IDC_BG_PICK = 1327, IDC_BG_SWATCH = 1325,
                          IDC_BG_CODE = 1326, IDC_LINES = 1314, IDC_LINE_TYPE = 10282,
                          IDC_JOIN_TYPE = 10283, IDC_JOIN_SIDE = 1328, IDC_INTERVAL = 1324,
                          IDC_LINE_W = 1315, IDC_LINE_PICK = 1316, IDC_LINE_SWATCH = 1317,
                          IDC_LINE_CODE = 1318, IDC_UPDATE = 1319, IDC_ADD = 1320,
                          IDC_DELETE = 1321, IDC_ORIGIN_X = 1002, IDC_ORIGIN_Y = 1690,
                          IDC_LOGIC_HIGH = 1041, IDC_MAX_VALUE = 1685, IDC_DRAW_FUNC = 1688,
                          IDC_USE_NORMAL = 1322, IDC_USE_TEST = 1323;

    // The stored code of each line type entry (the list shows the first two).
    static constexpr WORD kLineTypeCodes[] = {31, 33, 32, 34};

    PropertyCtrlLineSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

    // The line type entry of a stored code: 31, 33, 32, 34 are entries 0 to 3; any other value
    // is taken as the entry itself.
    static int LineTypeEntry(WORD wCode);

protected:
    void OnEdit(UINT nId) override;

private:
    static CRowListEditor::Rows CurveRows(CItemCtrlLine& line);
    void RefillList(CItemCtrlLine& line, int nSel);
    void ShowLineType(WORD wCode);
    void ShowScratchColor(const CItemCtrlLine& line);
    void OnChooseCurve(CItemCtrlLine& line);
    // A number field; false when the text is refused.
    bool WriteNumber(CItemCtrlLine& line, UINT nId);
    void OnListButton(CZarnDoc* pDoc, CItemCtrlLine& line, UINT nId);

    CRowListEditor m_editor;
};
