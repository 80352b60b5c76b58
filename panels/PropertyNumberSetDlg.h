#pragma once
// The number panel (template 178): the number display's identifier, font matrix, colours,
// position, digit counts, sign, alignment and leading zeros. Only the page navigation bar shows
// it (number displays come from page files); it loads itself whenever it is shown.

#include "panels/PanelModel.h"

class CItemNumberWidget;
class CZarnDoc;

class CPropertyNumberSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 178;
    static constexpr UINT IDC_ID = 1124, IDC_FONT = 1115, IDC_FG_PICK = 1129, IDC_FG_SWATCH = 1043,
                          IDC_FG_CODE = 1126, IDC_BACK_PICK = 1128, IDC_BACK_SWATCH = 1125,
                          IDC_BACK_CODE = 1127, IDC_X = 1010, IDC_Y = 10152, IDC_INT_DIGITS = 1041,
                          IDC_DECIMALS = 1042, IDC_UNSIGNED = 1090, IDC_SIGNED = 1091,
                          IDC_ALIGN_LEFT = 1109, IDC_ALIGN_RIGHT = 1110, IDC_LEAD_ZERO = 1112;
    static constexpr int kMaxDigits = 8;
    // Identifiers above this draw the warning "aaaup" (they are stored all the same).
    static constexpr int kMaxPlainId = 255;

    CPropertyNumberSetDlg();

    // LoadFromItem.
    void Load() override;
    void LoadFromItem() { Load(); }

protected:
    void OnEdit(UINT nId) override;

private:
    // False when nothing was written.
    bool Write(CItemNumberWidget& number, UINT nId);
    void OnColor(CZarnDoc* pDoc, CItemNumberWidget& number, UINT nId);
};
