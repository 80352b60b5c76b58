/*
 * Supplies what is special to two-point shapes, while the shared panel work is left to
 * CShapePanel. One table, kFields, ties each box to a coordinate and serves both loading and
 * writing. The pen-width rule depends on the item kind: filled ellipses and filled rectangles are
 * settled here, other kinds by the base class.
 */
#include "panels/PropertyItemSetDlg.h"

#include "app/ItemKinds.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "panels/PointField.h"

namespace {

// The first flag picks the end point, the second the Y coordinate, so {true, false} is the end
// point's X.
constexpr PointField kFields[] = {
    {CPropertyItemSetDlg::IDC_START_X, false, false},
    {CPropertyItemSetDlg::IDC_START_Y, false, true},
    {CPropertyItemSetDlg::IDC_END_X, true, false},
    {CPropertyItemSetDlg::IDC_END_Y, true, true},
};

std::vector<PanelControl> Geometry() {
    return {
        {CPropertyItemSetDlg::IDC_START_X, ControlKind::Edit, "起点", "横坐标:", {}, true},
        {CPropertyItemSetDlg::IDC_START_Y, ControlKind::Edit, "起点", "纵坐标:", {}, true},
        {CPropertyItemSetDlg::IDC_END_X, ControlKind::Edit, "终点", "横坐标:", {}, true},
        {CPropertyItemSetDlg::IDC_END_Y, ControlKind::Edit, "终点", "纵坐标:", {}, true},
    };
}

}  // namespace

CPropertyItemSetDlg::CPropertyItemSetDlg()
    : CShapePanel(IDD, Geometry(), IDC_WIDTH, IDC_ANTIALIAS, Labels()) {}

void CPropertyItemSetDlg::LoadGeometry(CItemBase& item) {
    LoadPoints(kFields, item);
}

void CPropertyItemSetDlg::LoadWidthRule(CZarnDoc* pDoc, CItemBase& item) {
    if (item.m_nItemType == kind::EllipseFilled) {
        // A filled ellipse has no outline: width 1, shown without anti-aliasing.
        Enable(IDC_WIDTH, false);
        Ctl(IDC_ANTIALIAS).bCheck = FALSE;
        // Loading can change the item. The test marks the page modified only when the width really
        // was something else.
        if (item.m_iPenWidth != 1) {
            item.m_iPenWidth = 1;
            pDoc->SetModifiedFlag();
        }
        return;
    }
    if (item.m_nItemType == kind::RectFilled) {
        Enable(IDC_WIDTH, true);
        return;
    }
    CShapePanel::LoadWidthRule(pDoc, item);
}

// Must agree with LoadWidthRule: a filled rectangle's width stays editable whatever the
// anti-aliasing box says.
bool CPropertyItemSetDlg::AntiAliasRulesWidth(const CItemBase& item) const {
    return item.m_nItemType != kind::RectFilled;
}

bool CPropertyItemSetDlg::WriteGeometry(CItemBase& item, UINT nId, int nValue) {
    // The false differs from the line panel, which passes true to hold its points on the screen.
    return WritePoint(kFields, item, nId, nValue, false);
}
