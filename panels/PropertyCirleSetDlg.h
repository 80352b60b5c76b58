#pragma once
// The circle panel (template 145): centre and radius (the item keeps its centre as the first
// point and a rim point as the second), colour; width and anti-aliasing are shown only.

#include "panels/ShapePanel.h"

class CPropertyCirleSetDlg : public CShapePanel {
public:
    static constexpr UINT IDD = 145;
    static constexpr UINT IDC_CENTER_X = 10101, IDC_CENTER_Y = 10153, IDC_RADIUS = 10121,
                          IDC_WIDTH = 1606, IDC_ANTIALIAS = 1653;

    CPropertyCirleSetDlg();

protected:
    void LoadGeometry(CItemBase& item) override;
    void LoadWidthRule(CZarnDoc* pDoc, CItemBase& item) override;
    bool WriteGeometry(CItemBase& item, UINT nId, int nValue) override;
    COLORREF PickerPreset(const CItemBase& item) const override;
};
