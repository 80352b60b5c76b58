/*
 * Shows six numbers held by the panel itself and uses the selected item just as a condition for
 * refreshing. Typed text changes the control states but not m_nValues, so the next load replaces
 * it: 25 typed as the interval becomes 0 again.
 */
#include "panels/PropertyAnimationSetDlg.h"

namespace {

using Animation = CPropertyAnimationSetDlg;

// The order matches m_nValues: entry 0 is the identifier and entry 5 the interval.
constexpr UINT kValueIds[] = {Animation::IDC_ID,      Animation::IDC_START_X,
                              Animation::IDC_START_Y, Animation::IDC_END_X,
                              Animation::IDC_END_Y,   Animation::IDC_INTERVAL};

std::vector<PanelControl> AnimationControls() {
    return {
        {Animation::IDC_ID, ControlKind::Edit, "", "ID值:", {}, true},
        {Animation::IDC_START_X, ControlKind::Edit, "起点", "X:", {}, true},
        {Animation::IDC_START_Y, ControlKind::Edit, "起点", "Y:", {}, true},
        {Animation::IDC_END_X, ControlKind::Edit, "终点", "X:", {}, true},
        {Animation::IDC_END_Y, ControlKind::Edit, "终点", "Y:", {}, true},
        {Animation::IDC_INTERVAL, ControlKind::Edit, "", "动画间隔:", {}, true},
        {Animation::IDC_ADD_PICTURE, ControlKind::Button, "", "增加图片"},
    };
}

}  // namespace

CPropertyAnimationSetDlg::CPropertyAnimationSetDlg() : CPanelModel(IDD, AnimationControls()) {
    for (size_t i = 0; i < std::size(kValueIds); ++i)
        SetInt(kValueIds[i], m_nValues[i]);
}

void CPropertyAnimationSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    // Without a selection the states and the window stay as they were.
    if (SelectedItem(pDoc) == nullptr)
        return;
    for (size_t i = 0; i < std::size(kValueIds); ++i)
        SetInt(kValueIds[i], m_nValues[i]);
    UpdateControls();
}
