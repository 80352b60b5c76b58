/*
 * Ties the property panel of an edit box to the CItemEdite selected on the active page. Load
 * copies the box into the control states and ends with UpdateControls. A user's change comes back
 * through OnEdit, which looks up the selected box afresh instead of relying on the one last
 * loaded. Simple fields go on to WritePlain, while page, trigger, clear and colour choices have
 * handlers of their own because they also touch other controls, other items or the page. LayOut
 * picks the visible controls from the background choice and frame style, so it has to run again
 * when either changes. The format text takes a separate path through OnFocus.
 */
#include "panels/PropertyEditeSetDlg.h"

#include <climits>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemEdite.h"
#include "panels/AllSameKind.h"
#include "panels/ColorCode.h"
#include "panels/PointField.h"
#include "platform/core/Trace.h"

namespace {

using Edite = CPropertyEditeSetDlg;

// Stored in place of a name when row 0 of the page or list drop-down is chosen. On the next load
// such a text matches no ordinary entry, so the selection falls back to row 0.
constexpr const char* kNoPage = "TO_NO_PAGE";
constexpr const char* kNoList = "TO_NO_LIST";

// Builds the control table handed to the base class. For text type, background mode, frame style
// and trigger the row number itself is stored in the box, so reordering or inserting rows changes
// the meaning of values already stored. The single row given for the page and list drop-downs is a
// placeholder that Load replaces; font sizes are filled in by the constructor and animation names
// by Load.
std::vector<PanelControl> EditeControls() {
    return {
        {Edite::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Edite::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Edite::IDC_RIGHT, ControlKind::Edit, "终点", "横(X):", {}, true},
        {Edite::IDC_BOTTOM, ControlKind::Edit, "终点", "纵(Y):", {}, true},
        {Edite::IDC_NAME, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Edite::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Edite::IDC_OFFSET, ControlKind::Edit, "", "偏移", {}, true},
        {Edite::IDC_LENGTH, ControlKind::Edit, "", "长", {}, true},
        {Edite::IDC_FONT_SIZE, ControlKind::DropList, "", "字体大小:"},
        PanelControl::Spin(Edite::IDC_ZOOM_X, "文字放大", "横向:", Edite::kMinZoom,
                           Edite::kMaxZoom),
        PanelControl::Spin(Edite::IDC_ZOOM_Y, "文字放大", "纵向:", Edite::kMinZoom,
                           Edite::kMaxZoom),
        {Edite::IDC_ALIGN_LEFT, ControlKind::Radio, "对齐方式", "左对齐"},
        {Edite::IDC_ALIGN_CENTRE, ControlKind::Radio, "对齐方式", "居中对齐"},
        {Edite::IDC_ALIGN_RIGHT, ControlKind::Radio, "对齐方式", "右对齐"},
        {Edite::IDC_BG_SOLID, ControlKind::Radio, "背景选取", "纯色"},
        {Edite::IDC_BG_PAGE, ControlKind::Radio, "背景选取", "页面背景"},
        {Edite::IDC_BG_PICTURES, ControlKind::Radio, "背景选取", "动画图片"},
        {Edite::IDC_FRAME_STYLE,
         ControlKind::DropList,
         "文本边框定义",
         "边框:",
         {"无", "实线框", "虚线框"}},
        {Edite::IDC_ANIMATION, ControlKind::DropList, "文本边框定义", "动画ID:"},
        {Edite::IDC_LINE_WIDTH, ControlKind::ReadOnly, "文本边框定义", "线宽:"},
        {Edite::IDC_SOLID_SHARE,
         ControlKind::ReadOnly,
         "文本边框定义",
         "实占比:",
         {},
         false,
         "/10"},
        {Edite::IDC_OFFSET_XS, ControlKind::Edit, "文本边框定义", "偏移Xs:"},
        {Edite::IDC_OFFSET_YS, ControlKind::Edit, "文本边框定义", "偏移Ys:"},
        {Edite::IDC_BG_MODE,
         ControlKind::DropList,
         "文本边框定义",
         "底色方式:",
         {"不显底色", "显底色", "显边框", "显底色和边框", "动态底图"}},
        {Edite::IDC_FG_PICK, ControlKind::Button, "", "前景色"},
        {Edite::IDC_FG_SWATCH, ControlKind::Swatch, "", ""},
        {Edite::IDC_FG_CODE, ControlKind::ReadOnly, "", ""},
        {Edite::IDC_BACK_PICK, ControlKind::Button, "", "背景色"},
        {Edite::IDC_BACK_SWATCH, ControlKind::Swatch, "", ""},
        {Edite::IDC_BACK_CODE, ControlKind::ReadOnly, "", ""},
        {Edite::IDC_BOX_PICK, ControlKind::Button, "", "边框色"},
        {Edite::IDC_BOX_SWATCH, ControlKind::Swatch, "", ""},
        {Edite::IDC_BOX_CODE, ControlKind::ReadOnly, "", ""},
        {Edite::IDC_SHOW, ControlKind::Check, "", "初始加载显示"},
        {Edite::IDC_EDITABLE, ControlKind::Check, "", "可编辑内容"},
        {Edite::IDC_FOCUS, ControlKind::Check, "", "加载获得焦点"},
        {Edite::IDC_CLEAR, ControlKind::Check, "", "清空内容"},
        {Edite::IDC_PAGE, ControlKind::DropList, "跳转到页面的配置", "页面:", {"无"}},
        {Edite::IDC_LIST, ControlKind::DropList, "跳转到页面的配置", "列表框:", {"无"}},
        {Edite::IDC_FIX, ControlKind::Check, "跳转到页面的配置", "Fix"},
        {Edite::IDC_JUMP_X, ControlKind::Edit, "跳转到页面的配置", "偏移 X", {}, true},
        {Edite::IDC_JUMP_Y, ControlKind::Edit, "跳转到页面的配置", "Y", {}, true},
        {Edite::IDC_TEXT_TYPE,
         ControlKind::DropList,
         "",
         "文本类型:",
         {"文本(输入和显示一样)", "格式化数值或时间", "可调整数值或时间", "设置显示屏亮度",
          "密码框", "拼音字母码", "拼音汉字输入框", "手写汉字输入框", "文字索引值",
          "jpg图片索引值"}},
        PanelControl::FontText(Edite::IDC_INIT_VALUE, ControlKind::Edit, "", "初始化值:"),
        PanelControl::FontText(Edite::IDC_FORMAT, ControlKind::Edit, "", "格式化值:"),
        {Edite::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发"},
        {Edite::IDC_EXPRESSION, ControlKind::Edit, "", "表达式"},
        {Edite::IDC_TRIGGER, ControlKind::DropList, "", "触发事件条件", {"点击", "表达式"}},
        {Edite::IDC_EVENT, ControlKind::Edit, "", ""},
    };
}

// The position in this array is the stored value: 0 left, 1 centre, 2 right. Load reads it by
// index, while OnEdit maps the same ids to numbers by hand, so the two must stay in step.
constexpr UINT kAlignIds[] = {Edite::IDC_ALIGN_LEFT, Edite::IDC_ALIGN_CENTRE,
                              Edite::IDC_ALIGN_RIGHT};
// Ordered by stored value like kAlignIds: 0 solid, 1 page background, 2 pictures. LayOut tests for
// the 2.
constexpr UINT kBgIds[] = {Edite::IDC_BG_SOLID, Edite::IDC_BG_PAGE, Edite::IDC_BG_PICTURES};

// Takes its argument by value, so the caller's string keeps its case.
CString Lower(CString str) {
    str.MakeLower();
    return str;
}

// Maps each coordinate field to a part of the box's frame: the first flag selects the end point
// instead of the start point, the second Y instead of X. Load and WritePlain both go through this
// table, so reading and writing cannot disagree.
constexpr PointField kCorners[] = {
    {Edite::IDC_LEFT, false, false},
    {Edite::IDC_TOP, false, true},
    {Edite::IDC_RIGHT, true, false},
    {Edite::IDC_BOTTOM, true, true},
};

}  // namespace

// Sets what the panel shows before a box has been loaded. None of these defaults is written to an
// item here.
CPropertyEditeSetDlg::CPropertyEditeSetDlg() : CPanelModel(IDD, EditeControls()) {
    SetText(IDC_EVENT, "_click()");
    SetText(IDC_NAME, "ID_");
    Ctl(IDC_ALIGN_CENTRE).bCheck = TRUE;
    Ctl(IDC_BG_PAGE).bCheck = TRUE;
    SetInt(IDC_ADDR, 1);
    Ctl(IDC_SHOW).bCheck = TRUE;
    SetInt(IDC_ZOOM_X, 1);
    SetInt(IDC_ZOOM_Y, 1);
    for (UINT nId : {IDC_OFFSET, IDC_LENGTH, IDC_LINE_WIDTH, IDC_SOLID_SHARE, IDC_JUMP_X,
                     IDC_JUMP_Y, IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM})
        SetInt(nId, 0);
    // The sizes are filled once and left without a selection (-1). Load later sets only the row
    // number, so a box's m_iFontSize is an index into this list and depends on its order.
    CStringArray sizes;
    theApp.FillFontSizeCombo(sizes);
    SetRows(IDC_FONT_SIZE, sizes, -1);
    // Has to agree with the radio checked above: 1 is the page background, and 0 is a box without
    // frame.
    LayOut(1, 0);
}

// Works on visibility alone and leaves UpdateControls to the callers that need it. For example,
// (1, 0) shows the frame style and the offsets, (1, 2) replaces the offsets with line width and
// solid share, and (2, 2) shows the offsets again because pictures take precedence over the frame
// style.
void CPropertyEditeSetDlg::LayOut(int nBgChoice, int nFrameStyle) {
    const bool bPictures = nBgChoice == 2;
    Ctl(IDC_FRAME_STYLE).pszGroup = bPictures ? "图片数组定义" : "文本边框定义";
    Show(IDC_FRAME_STYLE, !bPictures);
    Show(IDC_ANIMATION, bPictures);
    Show(IDC_BG_MODE, bPictures);
    for (UINT nId : {IDC_FG_PICK, IDC_FG_SWATCH, IDC_FG_CODE})
        Show(nId, !bPictures);
    // Offsets for the pictures and for a box without frame; line width and solid share for a
    // solid or dashed frame.
    const bool bOffsets = bPictures || nFrameStyle == 0;
    Show(IDC_OFFSET_XS, bOffsets);
    Show(IDC_OFFSET_YS, bOffsets);
    Show(IDC_LINE_WIDTH, !bOffsets);
    Show(IDC_SOLID_SHARE, !bOffsets);
}

// Without an active page the panel is hidden; with a page but no selected edit box it keeps what
// it showed before. Otherwise the box is read field by field, and the states are complete before
// UpdateControls runs at the end.
void CPropertyEditeSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pBox = dynamic_cast<CItemEdite*>(SelectedItem(pDoc));
    if (pBox == nullptr)
        return;
    CItemEdite& box = *pBox;
    for (const PointField& corner : kCorners)
        SetInt(corner.nId, PointFieldValue(box, corner));
    // Setting all three flags of both groups clears the previous box's choice. A stored value
    // outside 0 to 2 leaves its group with nothing checked.
    for (size_t i = 0; i < 3; ++i) {
        Ctl(kAlignIds[i]).bCheck = box.m_iAlignType == static_cast<int>(i) ? TRUE : FALSE;
        Ctl(kBgIds[i]).bCheck = box.m_cCtrlBgType == i ? TRUE : FALSE;
    }
    Ctl(IDC_TEXT_TYPE).nSel = box.m_cTxtType;
    Ctl(IDC_BG_MODE).nSel = box.m_cTxtBgType;
    Ctl(IDC_FOCUS).bCheck = box.m_cIsFocus ? TRUE : FALSE;
    Ctl(IDC_CLEAR).bCheck = box.m_cIsClrTxt ? TRUE : FALSE;
    Ctl(IDC_EDITABLE).bCheck = box.m_bEditTxt ? TRUE : FALSE;
    Ctl(IDC_FIX).bCheck = box.m_bFixWin ? TRUE : FALSE;
    SetInt(IDC_ZOOM_X, box.m_cScaleX);
    SetInt(IDC_ZOOM_Y, box.m_cScaleY);
    SetText(IDC_INIT_VALUE, box.m_strInitValue);
    SetText(IDC_FORMAT, box.m_strFormat);
    SetText(IDC_EVENT, box.m_strEventFunc);
    SetText(IDC_NAME, box.m_strName);
    // Uses the stored values, not the control states, because the frame style's row is not
    // selected until further down.
    LayOut(box.m_cCtrlBgType, box.m_iBoxLineType);
    if (theApp.m_bTraceItems)
        trace::Printf(" EditLoad ########## %d %s", box.m_cCtrlBgType, box.m_strName.GetString());

    SetText(IDC_FG_CODE, colorcode::Format(box.m_cFgRow, box.m_cFgCol));
    SetText(IDC_BACK_CODE, colorcode::Format(box.m_cBgRow, box.m_cBgCol));
    SetText(IDC_BOX_CODE, colorcode::Format(box.m_cBoxRow, box.m_cBoxCol));
    Ctl(IDC_FG_SWATCH).clr = box.m_clrFg;
    Ctl(IDC_BACK_SWATCH).clr = box.m_clrBg;
    Ctl(IDC_BOX_SWATCH).clr = box.m_clrBox;

    // Can also rewrite the box's target name, so loading is not purely a read.
    LoadPageList(box);

    // Rebuilt on each load because the item names can change between loads. Row 0 means no list,
    // so real names start at row 1.
    CStringArray lists;
    lists.Add(CString(u8"无"));
    int nList = 0;
    for (const CString& strName : theApp.m_vecItemNames) {
        lists.Add(strName);
        // Zero doubles as "not found yet", which works because no real name sits at row 0; with
        // duplicates the first one wins. With names A and B and a stored B, the array holds three
        // entries when B matches, giving row 2. Case is not folded here, unlike for pages.
        if (nList == 0 && strName == box.m_strListName)
            nList = lists.GetSize() - 1;
    }
    SetRows(IDC_LIST, lists, nList);

    Ctl(IDC_TRIGGER).nSel = box.m_iTrigger;
    LoadKeyRows(IDC_KEY, box.m_cKeyNum);

    // A box that clears its content shows no initial value.
    Enable(IDC_INIT_VALUE, !box.m_cIsClrTxt);
    // Must come after the stored initial value was put into the field above, since it overrides
    // that text. Only the field is emptied; m_strInitValue stays.
    if (box.m_cIsClrTxt)
        SetText(IDC_INIT_VALUE, CString());

    Ctl(IDC_FONT_SIZE).nSel = box.m_iFontSize;
    CStringArray animations;
    animations.Add(CString(u8"无"));
    // The array already holds row 0 when it is passed in, and the returned number is used directly
    // as the row to select.
    const int nAnimation = theApp.FillAnimationNameCombo(animations, box.m_strCartoonId);
    SetRows(IDC_ANIMATION, animations, nAnimation);
    SetText(IDC_OFFSET_XS, box.m_strOffsetXs);
    SetText(IDC_OFFSET_YS, box.m_strOffsetYs);
    SetText(IDC_EXPRESSION, box.m_strExpression);
    Ctl(IDC_FRAME_STYLE).nSel = box.m_iBoxLineType;
    // The cast makes values above 127 show as negative: 200 appears as -56. The same holds for the
    // solid share below, and both fields are read-only.
    SetInt(IDC_LINE_WIDTH, static_cast<signed char>(box.m_cLineW));
    SetInt(IDC_SOLID_SHARE, static_cast<signed char>(box.m_cDotR));
    SetInt(IDC_ADDR, box.m_iDevId);
    SetInt(IDC_OFFSET, box.m_iAddrBytes);
    SetInt(IDC_LENGTH, box.m_iSeqByte);
    Ctl(IDC_SHOW).bCheck = box.m_bShow ? TRUE : FALSE;
    UpdateControls();
}

// Fills the page list from the open documents and selects the box's target. Comparison ignores
// case and accepts a target without its extension: a stored "Main" becomes "main" and matches an
// open "MAIN.pgs" through the appended ".pgs".
void CPropertyEditeSetDlg::LoadPageList(CItemEdite& box) {
    CStringArray pages;
    pages.Add(CString(u8"无"));
    // Stored names are lower case; a name from Windows may differ in case or lack ".pgs".
    const CString strTarget = Lower(box.m_strToPage);
    // As in the item list, 0 means both row 0 and "no match so far", so the first matching page is
    // kept.
    int nMatch = 0;
    for (const CZarnDoc* pOpen : theApp.m_arrOpenDocs) {
        const CString strName = pOpen->GetPageFileName();
        pages.Add(strName);
        const CString strLower = Lower(strName);
        if (nMatch == 0 && (strLower == strTarget || strLower == strTarget + ".pgs"))
            nMatch = pages.GetSize() - 1;
    }
    SetRows(IDC_PAGE, pages, nMatch);
    // A target page that is not open is shown as "无" but kept: the box still jumps there.
    if (nMatch > 0)
        box.m_strToPage = strTarget;
    // At load the jump offsets can be edited only if the target page is open and Fix is set. The
    // stored numbers are shown in either case.
    const bool bOffsets = nMatch > 0 && box.m_bFixWin;
    Enable(IDC_JUMP_X, bOffsets);
    Enable(IDC_JUMP_Y, bOffsets);
    SetInt(IDC_JUMP_X, box.m_sPageOffsetX);
    SetInt(IDC_JUMP_Y, box.m_sPageOffsetY);
}

void CPropertyEditeSetDlg::OnFocus(UINT nId, bool bIn) {
    // The format value is taken when its box loses the focus, not on every keystroke.
    if (nId != IDC_FORMAT || bIn)
        return;
    CZarnDoc* pDoc = ActivePage();
    auto* pBox = dynamic_cast<CItemEdite*>(SelectedItem(pDoc));
    // Leaving the field without a change must not mark the page as modified. An unrelated
    // selection or none ends here as well.
    if (pBox == nullptr || pBox->m_strFormat == State(IDC_FORMAT).strText)
        return;
    pBox->m_strFormat = State(IDC_FORMAT).strText;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

// Writes one field that needs no other control or item to follow. False means nothing was written,
// so the caller must not mark the page as modified; the box then keeps its last accepted value
// while the user is still typing. On success pbRedraw tells whether the views have to be
// repainted.
bool CPropertyEditeSetDlg::WritePlain(CItemEdite& box, UINT nId, bool* pbRedraw) {
    int n = 0;
    const ControlState& state = State(nId);
    *pbRedraw = false;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
        case IDC_RIGHT:
        case IDC_BOTTOM:
            if (!GetInt(nId, &n))
                return false;
            // PointFieldValue yields a reference, so the assignment goes straight into the box.
            // The lookup result can be dereferenced because the four case labels above are exactly
            // the ids in kCorners.
            PointFieldValue(box, *FindPointField(kCorners, nId)) = n;
            *pbRedraw = true;
            return true;
        case IDC_NAME:
            box.m_strName = state.strText;
            return true;
        case IDC_EVENT:
            box.m_strEventFunc = state.strText;
            return true;
        case IDC_INIT_VALUE:
            box.m_strInitValue = state.strText;
            *pbRedraw = true;
            return true;
        case IDC_ZOOM_X:
        case IDC_ZOOM_Y:
            // The range test comes before the narrowing to a byte; without it, 257 would be stored
            // as 1.
            if (!GetIntIn(nId, kMinZoom, kMaxZoom, &n))
                return false;
            (nId == IDC_ZOOM_X ? box.m_cScaleX : box.m_cScaleY) = static_cast<BYTE>(n);
            *pbRedraw = true;
            return true;
        case IDC_JUMP_X:
        case IDC_JUMP_Y:
            // Checked against the range of short first, since 40000 would otherwise end up as
            // -25536.
            if (!GetIntIn(nId, SHRT_MIN, SHRT_MAX, &n))
                return false;
            (nId == IDC_JUMP_X ? box.m_sPageOffsetX : box.m_sPageOffsetY) = static_cast<short>(n);
            return true;
        case IDC_KEY:
            // The row number is itself the stored key number. No selection (-1) and rows above 127
            // are refused.
            if (state.nSel < 0 || state.nSel > 127)
                return false;
            box.m_cKeyNum = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_TEXT_TYPE:
            // A list without a selection reports a negative row, which the cast would turn into
            // 255.
            if (state.nSel < 0)
                return false;
            box.m_cTxtType = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_BG_MODE:
            if (state.nSel < 0)
                return false;
            box.m_cTxtBgType = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_FONT_SIZE:
            if (state.nSel < 0)
                return false;
            box.m_iFontSize = state.nSel;
            *pbRedraw = true;
            return true;
        case IDC_ANIMATION:
            if (state.nSel < 0)
                return false;
            // Stores the row's text, not its number, so the link does not depend on the order in
            // which animations are listed.
            box.m_strCartoonId = RowText(nId, state.nSel);
            return true;
        case IDC_OFFSET_XS:
            box.m_strOffsetXs = state.strText;
            return true;
        case IDC_OFFSET_YS:
            box.m_strOffsetYs = state.strText;
            return true;
        case IDC_ADDR:
            // An address outside 0 to kMaxAddr is refused, not clamped, and the previous one
            // remains; the offset below is treated the same way with its own limit.
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return false;
            box.m_iDevId = n;
            return true;
        case IDC_OFFSET:
            if (!GetIntIn(nId, 0, kMaxOffset, &n))
                return false;
            box.m_iAddrBytes = n;
            return true;
        case IDC_LENGTH:
            if (!GetInt(nId, &n))
                return false;
            box.m_iSeqByte = n;
            return true;
        case IDC_EXPRESSION:
            box.m_strExpression = state.strText;
            return true;
        case IDC_FIX:
            box.m_bFixWin = state.bCheck ? 1 : 0;
            return true;
        // Also catches IDC_FORMAT, so keystrokes in the format field change nothing until OnFocus
        // takes the text.
        default:
            return false;
    }
}

// Cases that break share the tail, which marks the page as modified and repaints it. Cases that
// return skip that tail, because their helper has done its own bookkeeping, the value was refused,
// or the change went through CAllSameKind::Apply. A new case has to choose between the two endings
// deliberately.
void CPropertyEditeSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pBox = dynamic_cast<CItemEdite*>(SelectedItem(pDoc));
    if (pBox == nullptr)
        return;
    CItemEdite& box = *pBox;
    const BOOL bCheck = State(nId).bCheck;
    switch (nId) {
        case IDC_ALIGN_LEFT:
        case IDC_ALIGN_CENTRE:
        case IDC_ALIGN_RIGHT:
            box.m_iAlignType = nId == IDC_ALIGN_LEFT ? 0 : nId == IDC_ALIGN_CENTRE ? 1 : 2;
            break;
        case IDC_BG_SOLID:
        case IDC_BG_PAGE:
        case IDC_BG_PICTURES:
            box.m_cCtrlBgType = nId == IDC_BG_SOLID ? 0 : nId == IDC_BG_PAGE ? 1 : 2;
            // Runs after the new type is stored, because the visible controls depend on it:
            // switching to pictures hides the frame style and foreground colour and brings up the
            // animation and background mode.
            LayOut(box.m_cCtrlBgType, box.m_iBoxLineType);
            UpdateControls();
            break;
        case IDC_FRAME_STYLE:
            // Only the three listed styles are accepted. Going from 0 to 1 or 2 swaps the offsets
            // for line width and solid share, hence the new layout below.
            if (State(nId).nSel < 0 || State(nId).nSel > 2)
                return;
            box.m_iBoxLineType = State(nId).nSel;
            LayOut(box.m_cCtrlBgType, box.m_iBoxLineType);
            UpdateControls();
            break;
        case IDC_LIST: {
            // The list link lives in the panel only: nothing stored changes.
            const int nSel = State(nId).nSel;
            if (nSel < 0)
                return;
            box.m_wListIndex = static_cast<WORD>(nSel);
            // Load finds the row again by this name and does not read the index, so the selection
            // survives a change in the order of the names.
            box.m_strListName = nSel == 0 ? CString(kNoList) : RowText(nId, nSel);
            return;
        }
        case IDC_PAGE:
            OnPage(pDoc, box);
            return;
        case IDC_TRIGGER:
            OnTrigger(box);
            break;
        case IDC_CLEAR:
            OnClear(pDoc, box);
            return;
        case IDC_FOCUS:
            // The downcast inside the lambda relies on Apply passing only items of kind::EditBox.
            // The check state is captured by value.
            CAllSameKind::Apply(pDoc, kind::EditBox, [bCheck](CItemBase& item) {
                static_cast<CItemEdite&>(item).m_cIsFocus = bCheck ? 1 : 0;
            });
            return;
        case IDC_SHOW:
            CAllSameKind::Apply(pDoc, kind::EditBox,
                                [bCheck](CItemBase& item) { item.m_bShow = bCheck ? 1 : 0; });
            return;
        case IDC_EDITABLE:
            CAllSameKind::Apply(pDoc, kind::EditBox, [bCheck](CItemBase& item) {
                static_cast<CItemEdite&>(item).m_bEditTxt = bCheck ? 1 : 0;
            });
            return;
        case IDC_FG_PICK:
        case IDC_BACK_PICK:
        case IDC_BOX_PICK:
            OnColor(pDoc, box, nId);
            return;
        default: {
            bool bRedraw = false;
            // A refused value leaves both the page's modified flag and its views alone. An
            // accepted one always sets the flag, but repaints only if WritePlain asks for it.
            if (!WritePlain(box, nId, &bRedraw))
                return;
            pDoc->SetModifiedFlag();
            if (bRedraw)
                pDoc->UpdateAllViews(nullptr);
            return;
        }
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

// Row 0 clears the target of this box alone, while a real page is also handed to Apply for boxes
// of the same kind. No selection changes nothing.
void CPropertyEditeSetDlg::OnPage(CZarnDoc* pDoc, CItemEdite& box) {
    const int nSel = State(IDC_PAGE).nSel;
    if (nSel < 0)
        return;
    if (nSel == 0) {
        // The jump offsets are only greyed out; their stored values remain and are available again
        // once a page is chosen.
        box.m_strToPage = kNoPage;
        Enable(IDC_JUMP_X, false);
        Enable(IDC_JUMP_Y, false);
        pDoc->SetModifiedFlag();
        UpdateControls();
        return;
    }
    Enable(IDC_JUMP_X, true);
    Enable(IDC_JUMP_Y, true);
    // Page file names carry ".pgs"; targets are kept in lower case.
    const CString strTarget = Lower(RowText(IDC_PAGE, nSel));
    box.m_strToPage = strTarget;
    CAllSameKind::Apply(pDoc, kind::EditBox, [&strTarget](CItemBase& item) {
        static_cast<CItemEdite&>(item).m_strToPage = strTarget;
    });
    pDoc->SetModifiedFlag();
    UpdateControls();
}

// Choosing a condition replaces the event text with the default handler name for it, so a name
// typed earlier is lost. Row 0 gives "edite_click(void)" and row 1 "pageClose_click(void)".
void CPropertyEditeSetDlg::OnTrigger(CItemEdite& box) {
    const int nSel = State(IDC_TRIGGER).nSel;
    if (nSel < 0 || nSel > 1)
        return;
    box.m_iTrigger = nSel;
    // Must precede the next assignment, which reads the text back from the control so that field
    // and box hold the same string.
    SetText(IDC_EVENT, CString(nSel == 0 ? "edite_click(void)" : "pageClose_click(void)"));
    box.m_strEventFunc = State(IDC_EVENT).strText;
    UpdateControls();
}

// In all-same-kind mode the flag is passed to Apply and the method ends there. Otherwise only this
// box changes, and its initial value field follows at once.
void CPropertyEditeSetDlg::OnClear(CZarnDoc* pDoc, CItemEdite& box) {
    const BYTE cClear = State(IDC_CLEAR).bCheck ? 1 : 0;
    if (theApp.m_bAllSameKind) {
        CAllSameKind::Apply(pDoc, kind::EditBox, [cClear](CItemBase& item) {
            static_cast<CItemEdite&>(item).m_cIsClrTxt = cClear;
        });
        return;
    }
    box.m_cIsClrTxt = cClear;
    // The stored initial value stays; the box only hides it while the content is cleared.
    Enable(IDC_INIT_VALUE, cClear == 0);
    // Unticking brings the text back from the box: with "12" stored, the field goes empty when
    // ticked and shows "12" again when unticked.
    SetText(IDC_INIT_VALUE, cClear ? CString() : box.m_strInitValue);
    pDoc->SetModifiedFlag();
    UpdateControls();
}

// Each branch passes the colour together with its row and column, so the three stay consistent. A
// false result from the picker ends the method before the page is marked or repainted. The last
// branch serves the background, the only other id OnEdit sends here.
void CPropertyEditeSetDlg::OnColor(CZarnDoc* pDoc, CItemEdite& box, UINT nId) {
    if (nId == IDC_FG_PICK) {
        if (!PickColorInto(pDoc, &box, &box.m_clrFg, &box.m_cFgRow, &box.m_cFgCol))
            return;
    } else if (nId == IDC_BOX_PICK) {
        if (!PickColorInto(pDoc, &box, &box.m_clrBox, &box.m_cBoxRow, &box.m_cBoxCol))
            return;
    } else {
        if (!PickColorInto(pDoc, &box, &box.m_clrBg, &box.m_cBgRow, &box.m_cBgCol))
            return;
        // The background is also the item's base colour and the page's pen colour.
        pDoc->SetDrawColor(box.m_clrBg, box.m_cBgCol, box.m_cBgRow, TRUE);
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    // Reloading refreshes the swatch and the colour code, which are display-only copies of the
    // box's values, so it has to come after the new colour is stored.
    Load();
}
