#pragma once
// The animation-widget panel (template 101), which the page navigation bar shows for an
// animation widget. It keeps six values of its own (identifier, start and end point, interval)
// that it shows whenever it loads; what is typed into it, and its "增加图片" button, act on
// nothing: it never reads or writes an item.

#include "panels/PanelModel.h"

class CPropertyAnimationSetDlg : public CPanelModel {
public:
    static constexpr UINT IDD = 101;
    static constexpr UINT IDC_ID = 1150, IDC_START_X = 1146, IDC_START_Y = 1147, IDC_END_X = 1148,
                          IDC_END_Y = 1149, IDC_INTERVAL = 1151, IDC_ADD_PICTURE = 1143;

    CPropertyAnimationSetDlg();

    // Shows the panel's own values while the page has a selected item.
    void Load() override;

protected:
    void OnEdit(UINT /*nId*/) override {}

private:
    int m_nValues[6] = {};
};
