#pragma once
// The list panel (template 217): the list's corners, identifier, background choice, load and
// transparency options, four colours, initial row, row spacing, three key triggers, click event,
// target pages and row texts. A refresh also carries the edit boxes that lay inside a moved
// list (its rows) along with it. The all-of-a-kind mode does not apply here.

#include "panels/PanelModel.h"

class CItemList;
class CZarnDoc;

class CPropertyListSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 217;
    static constexpr UINT IDC_LEFT = 1427, IDC_TOP = 1428, IDC_RIGHT = 1429, IDC_BOTTOM = 1430,
                          IDC_ID = 1431, IDC_BG_CHOICE = 1573, IDC_LOAD_SHOW = 1570,
                          IDC_ALPHA = 1571, IDC_FORE_PICK = 1440, IDC_FORE_SWATCH = 1441,
                          IDC_FORE_CODE = 1442, IDC_ROW_BACK_PICK = 1443,
                          IDC_ROW_BACK_SWATCH = 1444, IDC_ROW_BACK_CODE = 1445,
                          IDC_FOCUS_PICK = 1446, IDC_FOCUS_SWATCH = 1447, IDC_FOCUS_CODE = 1448,
                          IDC_BASE_PICK = 1451, IDC_BASE_SWATCH = 1452, IDC_BASE_CODE = 1453,
                          IDC_INIT_ROW = 1449, IDC_SPACING = 1041, IDC_UP_KEY = 1426,
                          IDC_DOWN_KEY = 1239, IDC_ON_KEY = 1240, IDC_CLICK_FUNC = 1450,
                          IDC_TO_PAGES = 1555, IDC_WORDS = 1042;

    CPropertyListSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    // Moves the edit boxes that lay inside the list where the last refresh saw it by the
    // distance it travelled since, then remembers its corner.
    static void CarryEditBoxes(CZarnDoc* pDoc, CItemList& list);
    void OnColor(CZarnDoc* pDoc, CItemList& list, UINT nId);
    // The plain fields: false when nId is none of them (or the value is refused).
    bool WritePlain(CItemList& list, UINT nId, bool* pbRedraw);
};
