/*
 * Turns edits of an arc's centre, radius and angles into changes of its points. The item holds a
 * centre, a start point and an end point, and UpdateAnglesFromPoints brings its angles in line
 * with them. WriteGeometry therefore changes points and then makes that call, and does not set the
 * radius or angle fields itself. LoadGeometry makes the same call before it reads the values to
 * show.
 */
#include "panels/PropertyPieSetDlg.h"

#include <algorithm>
#include <cmath>

#include "items/ItemArcBase.h"

namespace {

std::vector<PanelControl> Geometry() {
    return {
        {CPropertyPieSetDlg::IDC_CENTER_X, ControlKind::Edit, "圆心", "横坐标", {}, true},
        {CPropertyPieSetDlg::IDC_CENTER_Y, ControlKind::Edit, "圆心", "纵坐标", {}, true},
        {CPropertyPieSetDlg::IDC_RADIUS, ControlKind::Edit, "", "半径", {}, true},
        {CPropertyPieSetDlg::IDC_START_ANGLE, ControlKind::Edit, "", "起始角", {}, true},
        {CPropertyPieSetDlg::IDC_END_ANGLE, ControlKind::Edit, "", "终止角", {}, true},
    };
}

CShapePanel::Labels PieLabels() {
    CShapePanel::Labels labels;
    labels.pszColorGroup = "";
    labels.pszColor = "颜色";
    labels.pszCode = "颜色代码";
    labels.pszWidth = "园线宽:";
    return labels;
}

// The whole part of the distance between two points.
long long Distance(CPoint a, CPoint b) {
    // Subtracting in double keeps points far apart from overflowing 32 bits. The cast on return
    // drops the fraction: offsets 3 and 4 give 5, offsets 1 and 1 give 1.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<long long>(std::sqrt(dx * dx + dy * dy));
}

// The point at r pixels and nDegrees around the centre.
CPoint PointAtAngle(CPoint center, long long r, int nDegrees) {
    // Screen y grows downwards, so with r = 100 an angle of 0 gives the offset (100, 0) and 90
    // gives (0, 100), a point below the centre.
    const double angle = nDegrees * 3.1415927 / 180;
    // r reaches about 6.1e9 between far stored points: the offset is taken whole, the sum wraps.
    const auto dx = static_cast<long long>(r * std::cos(angle) + 0.5);
    const auto dy = static_cast<long long>(r * std::sin(angle) + 0.5);
    return center + CPoint(static_cast<LONG>(dx), static_cast<LONG>(dy));
}

}  // namespace

CPropertyPieSetDlg::CPropertyPieSetDlg()
    : CShapePanel(IDD, Geometry(), IDC_WIDTH, IDC_ANTIALIAS, PieLabels()) {
    Enable(IDC_WIDTH, false);
    Enable(IDC_ANTIALIAS, false);
}

void CPropertyPieSetDlg::LoadGeometry(CItemBase& item) {
    auto* pArc = dynamic_cast<CItemArcBase*>(&item);
    if (pArc == nullptr)
        return;
    pArc->UpdateAnglesFromPoints();
    SetInt(IDC_CENTER_X, pArc->m_ptCenter.x);
    SetInt(IDC_CENTER_Y, pArc->m_ptCenter.y);
    SetInt(IDC_RADIUS, pArc->m_nRadius);
    SetInt(IDC_START_ANGLE, pArc->m_wStartAngle);
    SetInt(IDC_END_ANGLE, pArc->m_wEndAngle);
}

// Left empty, so this override does not touch the width and anti-aliasing boxes that the
// constructor disabled.
void CPropertyPieSetDlg::LoadWidthRule(CZarnDoc*, CItemBase&) {}

bool CPropertyPieSetDlg::WriteGeometry(CItemBase& item, UINT nId, int nValue) {
    auto* pArc = dynamic_cast<CItemArcBase*>(&item);
    if (pArc == nullptr)
        return false;
    // A copy, so the old centre stays at hand as the starting position of the handle move.
    const CPoint center = pArc->m_ptCenter;
    switch (nId) {
        case IDC_CENTER_X:
        case IDC_CENTER_Y: {
            const CPoint to =
                nId == IDC_CENTER_X ? CPoint(nValue, center.y) : CPoint(center.x, nValue);
            // The handle is chosen before the move. Only one coordinate differs between the two
            // positions, so the other axis stays put.
            pArc->SetHandle(1);
            pArc->MoveHandleTo(center.x, center.y, to.x, to.y);
            break;
        }
        case IDC_RADIUS: {
            // A radius of 0 would put the start point on the centre and lose its direction. The
            // raised value is also written back to the box.
            if (nValue < 1) {
                nValue = 1;
                SetInt(nId, nValue);
                UpdateControls();
            }
            // At least 1, because the distance is the divisor below and is 0 when the start point
            // lies on the centre.
            const long long a = std::max(Distance(center, pArc->m_ptTopLeft), 1LL);
            // The 32-bit offset of the start point, stretched in 64 bits (it cannot overflow
            // there) and put back with 32-bit wrap.
            const CPoint offset = pArc->m_ptTopLeft - center;
            // Stretches the offset by new radius over old distance. With centre (100, 100), start
            // (130, 140) and radius 100, the distance is 50, the offset (30, 40) becomes (60, 80)
            // and the start point (160, 180). Multiplying before dividing keeps the fraction until
            // the end.
            pArc->m_ptTopLeft =
                center + CPoint(static_cast<LONG>(static_cast<long long>(offset.x) * nValue / a),
                                static_cast<LONG>(static_cast<long long>(offset.y) * nValue / a));
            break;
        }
        case IDC_START_ANGLE:
        case IDC_END_ANGLE: {
            if (nValue > 359) {
                nValue = 359;
                SetInt(nId, nValue);
                UpdateControls();
            }
            pArc->UpdateAnglesFromPoints();
            // The radius is measured to the start point for both angles, so editing the end angle
            // puts the end point on the start point's circle.
            const long long r = Distance(center, pArc->m_ptTopLeft);
            // m_ptTopLeft serves as the start point and m_ptBottomRight as the end point; these
            // are not corners of a box here.
            CPoint& target = nId == IDC_START_ANGLE ? pArc->m_ptTopLeft : pArc->m_ptBottomRight;
            target = PointAtAngle(center, r, nValue);
            break;
        }
        default:
            return false;
    }
    pArc->UpdateAnglesFromPoints();
    return true;
}
