#include "panels/PropertyCirleSetDlg.h"

#include <cmath>

#include "items/ItemBase.h"
#include "items/ItemRound.h"

namespace {

std::vector<PanelControl> Geometry() {
    return {
        {CPropertyCirleSetDlg::IDC_CENTER_X, ControlKind::Edit, "圆心", "横坐标:", {}, true},
        {CPropertyCirleSetDlg::IDC_CENTER_Y, ControlKind::Edit, "圆心", "纵坐标:", {}, true},
        {CPropertyCirleSetDlg::IDC_RADIUS, ControlKind::Edit, "半径", "半径:", {}, true},
    };
}

CShapePanel::Labels CircleLabels() {
    CShapePanel::Labels labels;
    labels.pszWidth = "园线宽:";
    return labels;
}

// Keeps the centre copy that the circle's record stores with its first point.
void SyncCenter(CItemBase& item) {
    if (auto* pRound = dynamic_cast<CItemRound*>(&item))
        pRound->m_ptCenter = item.m_ptTopLeft;
}

}  // namespace

CPropertyCirleSetDlg::CPropertyCirleSetDlg()
    : CShapePanel(IDD, Geometry(), IDC_WIDTH, IDC_ANTIALIAS, CircleLabels()) {
    // Shown, never edited here.
    Enable(IDC_WIDTH, false);
    Enable(IDC_ANTIALIAS, false);
}

void CPropertyCirleSetDlg::LoadGeometry(CItemBase& item) {
    SetInt(IDC_CENTER_X, item.m_ptTopLeft.x);
    SetInt(IDC_CENTER_Y, item.m_ptTopLeft.y);
    const double dx = static_cast<double>(item.m_ptBottomRight.x) - item.m_ptTopLeft.x;
    const double dy = static_cast<double>(item.m_ptBottomRight.y) - item.m_ptTopLeft.y;
    const auto nRadius = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    SetInt(IDC_RADIUS, static_cast<WORD>(nRadius));
}

void CPropertyCirleSetDlg::LoadWidthRule(CZarnDoc*, CItemBase&) {}

bool CPropertyCirleSetDlg::WriteGeometry(CItemBase& item, UINT nId, int nValue) {
    switch (nId) {
        case IDC_CENTER_X: {
            const LONG dx = nValue - item.m_ptTopLeft.x;
            item.m_ptTopLeft.x = nValue;
            item.m_ptBottomRight.x += dx;
            break;
        }
        case IDC_CENTER_Y: {
            const LONG dy = nValue - item.m_ptTopLeft.y;
            item.m_ptTopLeft.y = nValue;
            item.m_ptBottomRight.y += dy;
            break;
        }
        case IDC_RADIUS:
            item.m_ptBottomRight = CPoint(item.m_ptTopLeft.x + nValue, item.m_ptTopLeft.y);
            break;
        default:
            return false;
    }
    SyncCenter(item);
    return true;
}

COLORREF CPropertyCirleSetDlg::PickerPreset(const CItemBase& item) const {
    return item.m_clrColor;
}
