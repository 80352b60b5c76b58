#pragma once
// The two-point shape panel (template 144): rectangles, ellipses, polylines and polygons by
// their two corners, colour, pen width and anti-aliasing. A filled rectangle keeps its width
// editable; a filled ellipse has none.

#include "panels/ShapePanel.h"

class CPropertyItemSetDlg : public CShapePanel {
public:
    static constexpr UINT IDD = 144;
    static constexpr UINT IDC_START_X = 10100, IDC_START_Y = 10151, IDC_END_X = 10161,
                          IDC_END_Y = 10171, IDC_WIDTH = 1605, IDC_ANTIALIAS = 1654;

    CPropertyItemSetDlg();

protected:
    void LoadGeometry(CItemBase& item) override;
    void LoadWidthRule(CZarnDoc* pDoc, CItemBase& item) override;
    bool AntiAliasRulesWidth(const CItemBase& item) const override;
    bool WriteGeometry(CItemBase& item, UINT nId, int nValue) override;
};
