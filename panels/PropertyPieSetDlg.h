#pragma once
// The sector and arc panel (template 146): centre, radius, start and end angle in whole
// degrees, colour; width and anti-aliasing are shown only. Growing angles turn clockwise on
// the screen.

#include "panels/ShapePanel.h"

class CPropertyPieSetDlg : public CShapePanel {
public:
    static constexpr UINT IDD = 146;
    static constexpr UINT IDC_CENTER_X = 10101, IDC_CENTER_Y = 10153, IDC_RADIUS = 10121,
                          IDC_START_ANGLE = 1013, IDC_END_ANGLE = 10142, IDC_WIDTH = 1808,
                          IDC_ANTIALIAS = 1807;

    CPropertyPieSetDlg();

protected:
    void LoadGeometry(CItemBase& item) override;
    void LoadWidthRule(CZarnDoc* pDoc, CItemBase& item) override;
    bool WriteGeometry(CItemBase& item, UINT nId, int nValue) override;
};
