#pragma once
// The line panel (template 143): start and end point, clamped to the screen, colour, pen
// width (editable while anti-aliasing is on) and anti-aliasing.

#include "panels/ShapePanel.h"

class CPropertyLineSetDlg : public CShapePanel {
public:
    static constexpr UINT IDD = 143;
    static constexpr UINT IDC_START_X = 1010, IDC_START_Y = 10152, IDC_END_X = 10162,
                          IDC_END_Y = 10172, IDC_WIDTH = 1604, IDC_ANTIALIAS = 1652;

    CPropertyLineSetDlg();

protected:
    void LoadGeometry(CItemBase& item) override;
    bool WriteGeometry(CItemBase& item, UINT nId, int nValue) override;
};
