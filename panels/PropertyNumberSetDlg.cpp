/*
 * Shows the selected number display's settings and writes each edit back to it. Load turns the
 * item's fields into control states. OnEdit sends the two colour buttons to OnColor and everything
 * else to Write, whose result says whether a value was stored. An accepted edit of either sort
 * marks the document modified and redraws all views; a refused one leaves the item and the
 * document alone.
 */
#include "panels/PropertyNumberSetDlg.h"

#include "document/ZarnDoc.h"
#include "items/ItemNumberWidget.h"
#include "panels/ColorCode.h"
#include "platform/core/Prompt.h"

namespace {

using Number = CPropertyNumberSetDlg;

// The font rows are stored by index, from 0 for 8X16 to 3 for 32X16. Their order is part of the
// item's data, and the limit of 3 in Write has to follow their number. The digit spins share
// kMaxDigits with the checks in Write.
std::vector<PanelControl> NumberControls() {
    return {
        {Number::IDC_ID, ControlKind::Edit, "", "ID值:", {}, true},
        {Number::IDC_FONT,
         ControlKind::DropList,
         "",
         "字体点阵：",
         {"8X16", "16X16", "16X32", "32X16"}},
        {Number::IDC_FG_PICK, ControlKind::Button, "", "前景色"},
        {Number::IDC_FG_SWATCH, ControlKind::Swatch, "", ""},
        {Number::IDC_FG_CODE, ControlKind::ReadOnly, "", ""},
        {Number::IDC_BACK_PICK, ControlKind::Button, "", "背景色"},
        {Number::IDC_BACK_SWATCH, ControlKind::Swatch, "", ""},
        {Number::IDC_BACK_CODE, ControlKind::ReadOnly, "", ""},
        {Number::IDC_X, ControlKind::Edit, "起点", "X:", {}, true},
        {Number::IDC_Y, ControlKind::Edit, "起点", "Y:", {}, true},
        PanelControl::Spin(Number::IDC_INT_DIGITS, "数值位数", "整数位:", 1, Number::kMaxDigits),
        PanelControl::Spin(Number::IDC_DECIMALS, "数值位数", "小数位:", 0, Number::kMaxDigits),
        {Number::IDC_UNSIGNED, ControlKind::Radio, "", "无符号"},
        {Number::IDC_SIGNED, ControlKind::Radio, "", "有符号"},
        {Number::IDC_LEAD_ZERO, ControlKind::Check, "", "前导零"},
        {Number::IDC_ALIGN_LEFT, ControlKind::Radio, "", "左对齐"},
        {Number::IDC_ALIGN_RIGHT, ControlKind::Radio, "", "右对齐"},
    };
}

}  // namespace

// These values stand until Load finds a number display: two digits on each side of the point,
// unsigned, left-aligned, first font.
CPropertyNumberSetDlg::CPropertyNumberSetDlg() : CPanelModel(IDD, NumberControls()) {
    for (UINT nId : {IDC_ID, IDC_X, IDC_Y})
        SetInt(nId, 0);
    SetInt(IDC_INT_DIGITS, 2);
    SetInt(IDC_DECIMALS, 2);
    Ctl(IDC_UNSIGNED).bCheck = TRUE;
    Ctl(IDC_ALIGN_LEFT).bCheck = TRUE;
    Ctl(IDC_FONT).nSel = 0;
}

// No active page hides the panel, while a selection that is not a number display leaves the
// controls as they were.
void CPropertyNumberSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pNumber = dynamic_cast<CItemNumberWidget*>(SelectedItem(pDoc));
    if (pNumber == nullptr)
        return;
    const CItemNumberWidget& n = *pNumber;
    SetInt(IDC_X, n.m_ptTopLeft.x);
    SetInt(IDC_Y, n.m_ptTopLeft.y);
    Ctl(IDC_LEAD_ZERO).bCheck = n.m_bLeadZero ? TRUE : FALSE;
    // Both radios of a pair are set from one flag, with opposite results, so exactly one of them
    // is checked whatever nonzero value the flag holds.
    Ctl(IDC_UNSIGNED).bCheck = n.m_bSigned ? FALSE : TRUE;
    Ctl(IDC_SIGNED).bCheck = n.m_bSigned ? TRUE : FALSE;
    Ctl(IDC_ALIGN_LEFT).bCheck = n.m_bAlignRight ? FALSE : TRUE;
    Ctl(IDC_ALIGN_RIGHT).bCheck = n.m_bAlignRight ? TRUE : FALSE;
    SetInt(IDC_ID, n.m_iIdValue);
    Ctl(IDC_FONT).nSel = n.m_iFontKind;
    SetText(IDC_FG_CODE, colorcode::Format(n.m_cFgRow, n.m_cFgCol));
    SetText(IDC_BACK_CODE, colorcode::Format(n.m_cBgRow, n.m_cBgCol));
    Ctl(IDC_FG_SWATCH).clr = n.m_clrFg;
    Ctl(IDC_BACK_SWATCH).clr = n.m_clrBg;
    SetInt(IDC_INT_DIGITS, n.m_iIntDigits);
    SetInt(IDC_DECIMALS, n.m_iDecimals);
    UpdateControls();
}

// Stores one control's value in the item. Each refusal returns before the assignment, so false
// means that the old value still stands.
bool CPropertyNumberSetDlg::Write(CItemNumberWidget& number, UINT nId) {
    int n = 0;
    const ControlState& state = State(nId);
    switch (nId) {
        case IDC_X:
        case IDC_Y:
            if (!GetInt(nId, &n))
                return false;
            (nId == IDC_X ? number.m_ptTopLeft.x : number.m_ptTopLeft.y) = n;
            return true;
        case IDC_FONT:
            // Besides the empty selection (-1), a row past the four fonts is refused, so
            // m_iFontKind receives 0 to 3 from here.
            if (state.nSel < 0 || state.nSel > 3)
                return false;
            number.m_iFontKind = state.nSel;
            return true;
        case IDC_INT_DIGITS:
            // "0" and empty change nothing: a number has at least one integer digit.
            if (!GetIntIn(nId, 1, kMaxDigits, &n))
                return false;
            number.m_iIntDigits = n;
            return true;
        case IDC_DECIMALS:
            // Zero is accepted here, unlike for the integer digits: it gives a number without
            // decimals. The range is 0 to 8.
            if (!GetIntIn(nId, 0, kMaxDigits, &n))
                return false;
            number.m_iDecimals = n;
            return true;
        case IDC_LEAD_ZERO:
            number.m_bLeadZero = state.bCheck ? 1 : 0;
            return true;
        case IDC_UNSIGNED:
        case IDC_SIGNED:
            // The edited radio's id decides the flag, so the state of its partner need not be
            // read.
            number.m_bSigned = nId == IDC_SIGNED ? 1 : 0;
            return true;
        case IDC_ALIGN_LEFT:
        case IDC_ALIGN_RIGHT:
            number.m_bAlignRight = nId == IDC_ALIGN_RIGHT ? 1 : 0;
            return true;
        case IDC_ID:
            if (!GetInt(nId, &n))
                return false;
            // 255 passes without the message and 256 is the first value to show it. The case then
            // goes on to the assignment and still counts as a change.
            if (n > kMaxPlainId)
                AfxMessageBox("aaaup");
            number.m_iIdValue = n;
            return true;
        default:
            return false;
    }
}

void CPropertyNumberSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pNumber = dynamic_cast<CItemNumberWidget*>(SelectedItem(pDoc));
    if (pNumber == nullptr)
        return;
    if (nId == IDC_FG_PICK || nId == IDC_BACK_PICK) {
        OnColor(pDoc, *pNumber, nId);
        return;
    }
    // Each accepted edit redraws the views, so Write needs no separate redraw flag.
    if (!Write(*pNumber, nId))
        return;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

// The two branches differ only in the colour fields they hand over. A false result from the pick
// skips the modified mark, the redraw and the reload.
void CPropertyNumberSetDlg::OnColor(CZarnDoc* pDoc, CItemNumberWidget& number, UINT nId) {
    const bool bPicked =
        nId == IDC_FG_PICK
            ? PickColorInto(pDoc, &number, &number.m_clrFg, &number.m_cFgRow, &number.m_cFgCol)
            : PickColorInto(pDoc, &number, &number.m_clrBg, &number.m_cBgRow, &number.m_cBgCol);
    if (!bPicked)
        return;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    // Loading again shows the new code text and swatch, which were not touched by the pick itself.
    Load();
}
