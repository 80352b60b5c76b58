/*
 * Shows the selected text item in the panel and writes accepted edits back into it: Load copies
 * the item's fields into the controls, OnEdit carries the changed control's value the other way.
 * Size and zoom are held both by the item and by its glyph cells. AnySelected picks the cells that
 * count for SharedZoom and for WriteCells alike, so the zoom shown and the zoom edited concern the
 * same cells. Branches that break out of OnEdit's switch share the modified flag and the optional
 * redraw at its end; those that return skip both.
 */
#include "panels/PropertyFontSetDlg.h"

#include "app/ItemKinds.h"
#include "document/ZarnDoc.h"
#include "items/ItemFont.h"
#include "panels/AllSameKind.h"
#include "panels/ColorCode.h"
#include "platform/core/WrapInt.h"

namespace {

using Font = CPropertyFontSetDlg;

// The rows of IDC_FONT_SIZE stand in the order of the stored size index (0 is "16 pixel", 2 is "32
// pixel"). OnEdit stores the row number itself, so a new order would change what stored indexes
// mean.
std::vector<PanelControl> FontControls() {
    return {
        {Font::IDC_ID, ControlKind::Edit, "", "ID值:"},
        {Font::IDC_LEFT, ControlKind::Edit, "边框：", "横坐标:", {}, true},
        {Font::IDC_TOP, ControlKind::Edit, "边框：", "纵坐标:", {}, true},
        {Font::IDC_WIDTH, ControlKind::Edit, "边框：", "字框宽度:", {}, true},
        {Font::IDC_SWITCH_TEXT, ControlKind::MultiLine, "文字：", "切换显示文字"},
        {Font::IDC_FONT_SIZE,
         ControlKind::DropList,
         "文字：",
         "字体大小:",
         {"16 pixel", "24 pixel", "32 pixel"}},
        PanelControl::Spin(Font::IDC_ZOOM_X, "文字：", "横向放大:", Font::kMinZoom, Font::kMaxZoom),
        PanelControl::Spin(Font::IDC_ZOOM_Y, "文字：", "纵向放大:", Font::kMinZoom, Font::kMaxZoom),
        {Font::IDC_CODE, ControlKind::ReadOnly, "文字：", "颜 色:"},
        {Font::IDC_SHOW, ControlKind::Check, "", "初始加载显示"},
        {Font::IDC_ALIGN_LEFT, ControlKind::Radio, "对齐方式", "左对齐"},
        {Font::IDC_ALIGN_CENTRE, ControlKind::Radio, "对齐方式", "居中对齐"},
        {Font::IDC_ALIGN_RIGHT, ControlKind::Radio, "对齐方式", "右对齐"},
    };
}

// The position in this array is the stored alignment: Load compares m_cAlignType with the index,
// and OnEdit writes the same 0, 1 or 2.
constexpr UINT kAlignIds[] = {Font::IDC_ALIGN_LEFT, Font::IDC_ALIGN_CENTRE, Font::IDC_ALIGN_RIGHT};

// Whether any cell is selected: then only the selected cells count.
bool AnySelected(const CItemFont& text) {
    for (const auto& pCell : text.m_arrChars)
        if (pCell->m_bSelected)
            return true;
    return false;
}

// The zoom all counted cells share, or 0 when they differ.
int SharedZoom(const CItemFont& text, bool bY) {
    const bool bSelectedOnly = AnySelected(text);
    // -1 means that no cell has been counted yet. Zooms 2, 2, 3 end in 0 at the third cell; with
    // only the first two cells selected the result is 2.
    int nShared = -1;
    for (const auto& pCell : text.m_arrChars) {
        if (bSelectedOnly && !pCell->m_bSelected)
            continue;
        const int nZoom = static_cast<int>(bY ? pCell->m_nZoomY : pCell->m_nZoomX);
        if (nShared < 0)
            nShared = nZoom;
        else if (nShared != nZoom)
            return 0;
    }
    // No counted cell gives 0 as well. 0 lies below kMinZoom, so it cannot be mistaken for a real
    // zoom, and OnEdit refuses it if it comes back from the box.
    return nShared < 0 ? 0 : nShared;
}

}  // namespace

CPropertyFontSetDlg::CPropertyFontSetDlg() : CPanelModel(IDD, FontControls()) {
    // Until the first Load the boxes hold the same "0" that stands for differing zooms, a value
    // OnEdit does not accept.
    Ctl(IDC_ZOOM_X).strText = "0";
    Ctl(IDC_ZOOM_Y).strText = "0";
}

void CPropertyFontSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    // An item of another kind leaves the controls as they were; only a missing page hides the
    // panel.
    auto* pText = dynamic_cast<CItemFont*>(SelectedItem(pDoc));
    if (pText == nullptr)
        return;
    SetText(IDC_CODE, colorcode::Format(pText->m_cColorRow, pText->m_cColorCol));
    SetInt(IDC_LEFT, pText->m_ptTopLeft.x);
    SetInt(IDC_TOP, pText->m_ptTopLeft.y);
    // The item stores corners, not a width: left 100 and right 260 show 160.
    SetInt(IDC_WIDTH, wrapint::Sub(pText->m_ptBottomRight.x, pText->m_ptTopLeft.x));
    // A text without characters shows its own fields too, so that no edit writes the item
    // shown before into it; size and zoom are then those new characters would get.
    if (pText->m_arrChars.empty()) {
        Ctl(IDC_FONT_SIZE).nSel = pText->m_cFontSize;
        SetInt(IDC_ZOOM_X, static_cast<int>(pText->m_nScaleX));
        SetInt(IDC_ZOOM_Y, static_cast<int>(pText->m_nScaleY));
    } else {
        // Size has no "differs" value as zoom has: the first cell's index is shown, whatever is
        // selected.
        Ctl(IDC_FONT_SIZE).nSel = pText->m_arrChars.front()->m_cSizeIndex;
        SetInt(IDC_ZOOM_X, SharedZoom(*pText, false));
        SetInt(IDC_ZOOM_Y, SharedZoom(*pText, true));
    }
    SetText(IDC_ID, pText->m_strTextId);
    SetText(IDC_SWITCH_TEXT, pText->m_strChangeWords);
    for (int i = 0; i < 3; ++i)
        Ctl(kAlignIds[i]).bCheck = pText->m_cAlignType == i ? TRUE : FALSE;
    Ctl(IDC_SHOW).bCheck = pText->m_bShow ? TRUE : FALSE;
    UpdateControls();
}

void CPropertyFontSetDlg::WriteCells(CItemFont& text, UINT nId, int nValue) {
    const bool bSelectedOnly = AnySelected(text);
    for (auto& pCell : text.m_arrChars) {
        if (bSelectedOnly && !pCell->m_bSelected)
            continue;
        // Whatever is not a zoom id is taken as the size, so pass only the three ids OnEdit
        // passes. The casts check nothing; the range must be tested before the call.
        if (nId == IDC_ZOOM_X)
            pCell->m_nZoomX = static_cast<UINT>(nValue);
        else if (nId == IDC_ZOOM_Y)
            pCell->m_nZoomY = static_cast<UINT>(nValue);
        else
            pCell->m_cSizeIndex = static_cast<BYTE>(nValue);
        pCell->m_bLoaded = 0;
    }
}

void CPropertyFontSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pText = dynamic_cast<CItemFont*>(SelectedItem(pDoc));
    if (pText == nullptr)
        return;
    // Cleared by the fields whose change marks the page modified without repainting the views.
    bool bRedraw = true;
    int nValue = 0;
    switch (nId) {
        case IDC_LEFT:
            if (!GetInt(nId, &nValue))
                return;
            // Only the left edge moves. With the right edge at 260, a move from 100 to 120 narrows
            // the frame to 140.
            pText->m_ptTopLeft.x = nValue;
            break;
        case IDC_TOP:
            if (!GetInt(nId, &nValue))
                return;
            pText->m_ptTopLeft.y = nValue;
            break;
        case IDC_WIDTH:
            if (!GetInt(nId, &nValue))
                return;
            // The width is turned back into a right edge, measured from the current left one: left
            // 100 and width 200 give 300.
            pText->m_ptBottomRight.x = wrapint::Add(pText->m_ptTopLeft.x, nValue);
            break;
        case IDC_ZOOM_X:
        case IDC_ZOOM_Y:
            // "0" (zooms that differ) and anything a cell cannot take change nothing.
            if (!GetIntIn(nId, kMinZoom, kMaxZoom, &nValue))
                return;
            if (nId == IDC_ZOOM_X)
                pText->m_nScaleX = static_cast<UINT>(nValue);
            WriteCells(*pText, nId, nValue);
            break;
        case IDC_FONT_SIZE:
            nValue = State(nId).nSel;
            // -1, no row chosen, must not reach the BYTE cast, which would make it 255.
            if (nValue < 0 || nValue > 2)
                return;
            pText->m_cFontSize = static_cast<BYTE>(nValue);
            WriteCells(*pText, nId, nValue);
            break;
        case IDC_ID:
            pText->m_strTextId = State(nId).strText;
            bRedraw = false;
            break;
        case IDC_SWITCH_TEXT:
            pText->m_strChangeWords = State(nId).strText;
            bRedraw = false;
            break;
        case IDC_ALIGN_LEFT:
        case IDC_ALIGN_CENTRE:
        case IDC_ALIGN_RIGHT:
            pText->m_cAlignType = static_cast<BYTE>(nId == IDC_ALIGN_LEFT     ? 0
                                                    : nId == IDC_ALIGN_CENTRE ? 1
                                                                              : 2);
            bRedraw = false;
            break;
        case IDC_SHOW: {
            const int bShow = State(nId).bCheck ? 1 : 0;
            // The flag is handed to CAllSameKind with the text kind instead of being written to
            // pText here, and the return passes by the modified flag and redraw below. The lambda
            // holds its own copy of the value.
            CAllSameKind::Apply(pDoc, kind::Text,
                                [bShow](CItemBase& item) { item.m_bShow = bShow; });
            return;
        }
        default:
            return;
    }
    pDoc->SetModifiedFlag();
    if (bRedraw)
        pDoc->UpdateAllViews(nullptr);
}
