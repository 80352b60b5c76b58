/*
 * Carries the selected shape's geometry, colour, pen width and anti-aliasing between the item and
 * the controls. Load fills the controls through the derived panel's hooks; OnEdit sends a change
 * back, passing ids it does not know to WriteGeometry. Colour takes its own path: the picker's
 * result goes to the document and the panel is then reloaded. The item is looked up on each call,
 * and no pointer to it is kept in between.
 */
#include "panels/ShapePanel.h"

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "panels/ChangeClrDlg.h"
#include "panels/ColorCode.h"
#include "platform/core/Prompt.h"

namespace {

// The shared controls follow the panel's geometry. Width and anti-aliasing ids are parameters
// because they differ between templates, while the colour controls have fixed ids.
std::vector<PanelControl> WithCommonControls(std::vector<PanelControl> controls, UINT nWidthId,
                                             UINT nAntiAliasId, const char* pszColorGroup,
                                             const char* pszColor, const char* pszCode,
                                             const char* pszWidth) {
    controls.push_back({CShapePanel::IDC_SWATCH, ControlKind::Swatch, pszColorGroup, pszColor});
    controls.push_back({CShapePanel::IDC_CODE, ControlKind::ReadOnly, pszColorGroup, pszCode});
    controls.push_back({CShapePanel::IDC_PICK, ControlKind::Button, pszColorGroup, "..."});
    controls.push_back({nWidthId, ControlKind::Edit, "", pszWidth, {}, true});
    controls.push_back({nAntiAliasId, ControlKind::Check, "", "是否防锯齿"});
    return controls;
}

}  // namespace

CShapePanel::CShapePanel(UINT nTemplate, std::vector<PanelControl> geometry, UINT nWidthId,
                         UINT nAntiAliasId, const Labels& labels)
    : CPanelModel(nTemplate, WithCommonControls(std::move(geometry), nWidthId, nAntiAliasId,
                                                labels.pszColorGroup, labels.pszColor,
                                                labels.pszCode, labels.pszWidth)),
      m_nWidthId(nWidthId),
      m_nAntiAliasId(nAntiAliasId) {}

void CShapePanel::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemBase* pItem = SelectedItem(pDoc);
    if (pItem == nullptr)
        return;
    LoadGeometry(*pItem);
    SetText(IDC_CODE, colorcode::Format(pItem->m_cColorRow, pItem->m_cColorCol));
    Ctl(IDC_SWATCH).clr = pItem->m_clrColor;
    Ctl(m_nAntiAliasId).bCheck = pItem->m_bAntiAlias ? TRUE : FALSE;
    // Runs before the width is shown, since an override may change the item's width as well as the
    // edit's state.
    LoadWidthRule(pDoc, *pItem);
    SetInt(m_nWidthId, pItem->m_iPenWidth);
    UpdateControls();
}

void CShapePanel::LoadWidthRule(CZarnDoc*, CItemBase& item) {
    Enable(m_nWidthId, item.m_bAntiAlias != 0);
}

// An override that returns false keeps OnAntiAlias from changing the width or the edit's state for
// that item.
bool CShapePanel::AntiAliasRulesWidth(const CItemBase&) const {
    return true;
}

void CShapePanel::OnEdit(UINT nId) {
    if (nId == IDC_PICK) {
        OnPickColor();
        return;
    }
    CZarnDoc* pDoc = ActivePage();
    CItemBase* pItem = SelectedItem(pDoc);
    if (pItem == nullptr)
        return;
    if (nId == m_nAntiAliasId) {
        OnAntiAlias(pDoc, *pItem);
    } else if (nId == m_nWidthId) {
        int nWidth = 0;
        // A width the page file cannot keep is not written.
        if (!GetInt(nId, &nWidth) || nWidth < kMinPenWidth || nWidth > kMaxPenWidth)
            return;
        pItem->m_iPenWidth = nWidth;
    } else {
        int nValue = 0;
        // A number that cannot be read or an id that is no geometry field ends here, so the page
        // is not marked modified.
        if (!GetInt(nId, &nValue) || !WriteGeometry(*pItem, nId, nValue))
            return;
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CShapePanel::OnAntiAlias(CZarnDoc* pDoc, CItemBase& item) {
    item.m_bAntiAlias = State(m_nAntiAliasId).bCheck;
    if (AntiAliasRulesWidth(item)) {
        // Without anti-aliasing the pen is one wide: a width of 4 drops to 1 and the edit is
        // disabled. Ticking the box again enables the edit but does not bring the 4 back.
        if (!item.m_bAntiAlias)
            item.m_iPenWidth = 1;
        Enable(m_nWidthId, item.m_bAntiAlias != 0);
    }
    SetInt(m_nWidthId, item.m_iPenWidth);
    UpdateControls();
}

void CShapePanel::OnPickColor() {
    CItemBase* pItem = SelectedItem(ActivePage());
    if (pItem == nullptr)
        return;
    CChangeClrDlg dlg;
    dlg.m_clrColor = PickerPreset(*pItem);
    dlg.SetColor(0, FALSE);
    if (dlg.DoModal() != IDOK)
        return;
    // The page or its selection may have changed while the picker was open.
    CZarnDoc* pDoc = ActivePage();
    if (SelectedItem(pDoc) == nullptr)
        return;
    // The column goes before the row here, the reverse of colorcode::Format.
    pDoc->SetDrawColor(dlg.m_clrColor, dlg.m_cCol, dlg.m_cRow, TRUE);
    pDoc->UpdateAllViews(nullptr);
    // The document applied the colour, so the swatch and code are read back from the item.
    Load();
}

void CShapePanel::LoadPoints(std::span<const PointField> fields, CItemBase& item) {
    for (const PointField& field : fields)
        SetInt(field.nId, PointFieldValue(item, field));
}

bool CShapePanel::WritePoint(std::span<const PointField> fields, CItemBase& item, UINT nId,
                             int nValue, bool bOnScreen) {
    const PointField* pField = FindPointField(fields, nId);
    if (pField == nullptr)
        return false;
    if (bOnScreen) {
        const int nSize = pField->bY ? theApp.m_iScreenHeight : theApp.m_iScreenWidth;
        // With a screen 800 wide, 900 becomes 799 and -5 becomes 0. The inner max keeps the upper
        // bound from falling below 0 when the size is 0, which std::clamp does not allow.
        nValue = std::clamp(nValue, 0, std::max(nSize - 1, 0));
    }
    PointFieldValue(item, *pField) = nValue;
    return true;
}
