#pragma once
// The marquee panel (template 220): corners, identifier, font size, alignment, background
// choice, how the records scroll (display mode, direction, step interval and distance, dwell
// time, distance between records), the colours, the first selected row, key trigger, the records
// and the event. The zoom boxes and the selected-row colour are shown only.

#include "panels/PanelModel.h"

class CItemMarquee;
class CZarnDoc;

class CPropertyMarqueeDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 220;
    static constexpr UINT IDC_LEFT = 1466, IDC_TOP = 1467, IDC_RIGHT = 1468, IDC_BOTTOM = 1469,
                          IDC_ID = 1470, IDC_FONT_SIZE = 1471, IDC_ZOOM_X = 1472, IDC_ZOOM_Y = 1473,
                          IDC_ALIGN_LEFT = 1475, IDC_ALIGN_CENTRE = 1476, IDC_ALIGN_RIGHT = 1477,
                          IDC_BG_SOLID = 1539, IDC_BG_PAGE = 1540, IDC_SHOW_MODE = 1541,
                          IDC_DIRECTION = 10282, IDC_INTERVAL = 1542, IDC_STEP = 1348,
                          IDC_DWELL = 1041, IDC_RECORD_GAP = 1659, IDC_FG_PICK = 1478,
                          IDC_FG_SWATCH = 1482, IDC_FG_CODE = 1483, IDC_BACK_PICK = 1479,
                          IDC_BACK_SWATCH = 1484, IDC_BACK_CODE = 1485, IDC_FOCUS_PICK = 1480,
                          IDC_FOCUS_SWATCH = 1486, IDC_FOCUS_CODE = 1487, IDC_FIRST_ROW = 1490,
                          IDC_KEY = 1492, IDC_RECORDS = 1569, IDC_EVENT = 1495;

    CPropertyMarqueeDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    // The plain fields: false when nId is none of them (or the value is refused).
    bool WritePlain(CItemMarquee& marquee, UINT nId, bool* pbRedraw);
    void OnColor(CZarnDoc* pDoc, CItemMarquee& marquee, UINT nId);
};
