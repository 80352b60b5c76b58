/*
 * Adapts CShapePanel to a line by giving it the end-point boxes and a colour label of its own. The
 * width rule is not overridden, so the base class decides it. LoadGeometry and WriteGeometry share
 * kFields, which keeps each box on the same coordinate both ways.
 */
#include "panels/PropertyLineSetDlg.h"

#include "items/ItemBase.h"
#include "panels/PointField.h"

namespace {

// In each row the first flag selects the end point and the second selects Y.
constexpr PointField kFields[] = {
    {CPropertyLineSetDlg::IDC_START_X, false, false},
    {CPropertyLineSetDlg::IDC_START_Y, false, true},
    {CPropertyLineSetDlg::IDC_END_X, true, false},
    {CPropertyLineSetDlg::IDC_END_Y, true, true},
};

std::vector<PanelControl> Geometry() {
    return {
        {CPropertyLineSetDlg::IDC_START_X, ControlKind::Edit, "起点", "横坐标:", {}, true},
        {CPropertyLineSetDlg::IDC_START_Y, ControlKind::Edit, "起点", "纵坐标:", {}, true},
        {CPropertyLineSetDlg::IDC_END_X, ControlKind::Edit, "终点", "横坐标:", {}, true},
        {CPropertyLineSetDlg::IDC_END_Y, ControlKind::Edit, "终点", "纵坐标:", {}, true},
    };
}

// Only the colour caption is replaced; the other labels keep their defaults.
CShapePanel::Labels LineLabels() {
    CShapePanel::Labels labels;
    labels.pszColor = "直线颜色:";
    return labels;
}

}  // namespace

CPropertyLineSetDlg::CPropertyLineSetDlg()
    : CShapePanel(IDD, Geometry(), IDC_WIDTH, IDC_ANTIALIAS, LineLabels()) {}

void CPropertyLineSetDlg::LoadGeometry(CItemBase& item) {
    LoadPoints(kFields, item);
}

bool CPropertyLineSetDlg::WriteGeometry(CItemBase& item, UINT nId, int nValue) {
    // A line stays on the screen; the box keeps what was typed.
    return WritePoint(kFields, item, nId, nValue, true);
}
