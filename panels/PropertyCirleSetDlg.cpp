/*
 * Shows a circle's centre and radius and writes edits of them back to the item, on top of the
 * shared shape panel. Loading derives the radius from the distance between centre and rim point;
 * writing does the reverse and moves the rim point. After each accepted write the round item's own
 * centre copy is brought in line.
 */
#include "panels/PropertyCirleSetDlg.h"

#include <cmath>

#include "items/ItemBase.h"
#include "items/ItemRound.h"
#include "platform/core/WrapInt.h"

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

// Both fields are disabled once, here.
CPropertyCirleSetDlg::CPropertyCirleSetDlg()
    : CShapePanel(IDD, Geometry(), IDC_WIDTH, IDC_ANTIALIAS, CircleLabels()) {
    // Shown, never edited here.
    Enable(IDC_WIDTH, false);
    Enable(IDC_ANTIALIAS, false);
}

void CPropertyCirleSetDlg::LoadGeometry(CItemBase& item) {
    SetInt(IDC_CENTER_X, item.m_ptTopLeft.x);
    SetInt(IDC_CENTER_Y, item.m_ptTopLeft.y);
    // Subtracting as doubles keeps far apart points from overflowing. Points (10,10) and (13,14)
    // give 3 and 4, so radius 5; a fraction is cut off.
    const double dx = static_cast<double>(item.m_ptBottomRight.x) - item.m_ptTopLeft.x;
    const double dy = static_cast<double>(item.m_ptBottomRight.y) - item.m_ptTopLeft.y;
    const auto nRadius = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    SetInt(IDC_RADIUS, static_cast<WORD>(nRadius));
}

void CPropertyCirleSetDlg::LoadWidthRule(CZarnDoc*, CItemBase&) {}

bool CPropertyCirleSetDlg::WriteGeometry(CItemBase& item, UINT nId, int nValue) {
    switch (nId) {
        // The rim point keeps its offset from the centre, wrapped at 32 bits as the stored
        // points may lie anywhere.
        case IDC_CENTER_X:
            // Must run before the centre changes, as it needs the old value: centre 100, rim 130,
            // new centre 150 shifts the rim by 50 to 180.
            item.m_ptBottomRight.Offset(wrapint::Sub(nValue, item.m_ptTopLeft.x), 0);
            item.m_ptTopLeft.x = nValue;
            break;
        case IDC_CENTER_Y:
            item.m_ptBottomRight.Offset(0, wrapint::Sub(nValue, item.m_ptTopLeft.y));
            item.m_ptTopLeft.y = nValue;
            break;
        case IDC_RADIUS:
            // The rim point lands level with the centre on its right, whatever direction it had:
            // centre (100,50) with radius 30 gives (130,50).
            item.m_ptBottomRight = item.m_ptTopLeft + CPoint(nValue, 0);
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
