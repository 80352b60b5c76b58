/*
 * Shows the selected marquee item's settings and writes each edit back to it. Load copies the
 * item's fields into the control states. OnEdit sends the two colour buttons to OnColor and the
 * other controls to WritePlain, and marks the document modified when a value was taken. Corner,
 * background-choice and colour changes also redraw the views; the remaining fields are stored
 * without a redraw. Both entry points look the item up again on each call, so the panel keeps no
 * pointer to it.
 */
#include "panels/PropertyMarqueeDlg.h"

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemMarquee.h"
#include "panels/ColorCode.h"
#include "panels/PointField.h"

namespace {

using Marquee = CPropertyMarqueeDlg;

// The largest value a WORD holds. The interval and step are refused above it, because the cast in
// WritePlain would otherwise cut them: 65536 would become 0.
constexpr int kMaxWord = 0xFFFF;

// The rows of the display mode and direction lists are stored in the item by index, so their order
// is part of its data. Choosing the third mode stores 2, and moving a row would change what
// existing items mean.
std::vector<PanelControl> MarqueeControls() {
    return {
        {Marquee::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Marquee::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Marquee::IDC_RIGHT, ControlKind::Edit, "终点", "横(X):", {}, true},
        {Marquee::IDC_BOTTOM, ControlKind::Edit, "终点", "纵(Y):", {}, true},
        {Marquee::IDC_ID, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Marquee::IDC_FONT_SIZE, ControlKind::DropList, "", "字体大小:"},
        {Marquee::IDC_ZOOM_X, ControlKind::ReadOnly, "文字放大", "横向:"},
        {Marquee::IDC_ZOOM_Y, ControlKind::ReadOnly, "文字放大", "纵向:"},
        {Marquee::IDC_ALIGN_LEFT, ControlKind::Radio, "对齐方式", "左对齐"},
        {Marquee::IDC_ALIGN_CENTRE, ControlKind::Radio, "对齐方式", "居中对齐"},
        {Marquee::IDC_ALIGN_RIGHT, ControlKind::Radio, "对齐方式", "右对齐"},
        {Marquee::IDC_BG_SOLID, ControlKind::Radio, "背景选取", "纯色"},
        {Marquee::IDC_BG_PAGE, ControlKind::Radio, "背景选取", "页面背景"},
        {Marquee::IDC_SHOW_MODE,
         ControlKind::DropList,
         "",
         "显示方式:",
         {"单个动态循环", "单个静态循环", "全部动态循环", "全部静态循环"}},
        {Marquee::IDC_DIRECTION,
         ControlKind::DropList,
         "",
         "动态显示规则:",
         {"从右到左", "从下到上"}},
        {Marquee::IDC_INTERVAL, ControlKind::Edit, "", "每", {}, true, "*20ms"},
        {Marquee::IDC_STEP, ControlKind::Edit, "", "移动距离", {}, true, "pix"},
        {Marquee::IDC_DWELL, ControlKind::Edit, "", "移到设定位置停留:", {}, true, "*20ms"},
        {Marquee::IDC_RECORD_GAP, ControlKind::Edit, "", "两条记录之间的距离:", {}, true, "pix"},
        {Marquee::IDC_FG_PICK, ControlKind::Button, "", "前景色"},
        {Marquee::IDC_FG_SWATCH, ControlKind::Swatch, "", ""},
        {Marquee::IDC_FG_CODE, ControlKind::ReadOnly, "", ""},
        {Marquee::IDC_BACK_PICK, ControlKind::Button, "", "背景色"},
        {Marquee::IDC_BACK_SWATCH, ControlKind::Swatch, "", ""},
        {Marquee::IDC_BACK_CODE, ControlKind::ReadOnly, "", ""},
        {Marquee::IDC_FOCUS_PICK, ControlKind::Button, "", "选中色"},
        {Marquee::IDC_FOCUS_SWATCH, ControlKind::Swatch, "", ""},
        {Marquee::IDC_FOCUS_CODE, ControlKind::ReadOnly, "", ""},
        {Marquee::IDC_FIRST_ROW, ControlKind::Edit, "", "初始选中行索引值:", {}, true},
        {Marquee::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发"},
        PanelControl::FontText(Marquee::IDC_RECORDS, ControlKind::MultiLine, "",
                               "滚动多条记录(用,区分多条)："),
        {Marquee::IDC_EVENT, ControlKind::Edit, "", "点击后触发事件"},
    };
}

// Indexed by m_iAlignType: 0 is left, 1 is centre, 2 is right. Load goes through this table while
// WritePlain spells the same numbers out, so the two must change together.
constexpr UINT kAlignIds[] = {Marquee::IDC_ALIGN_LEFT, Marquee::IDC_ALIGN_CENTRE,
                              Marquee::IDC_ALIGN_RIGHT};

// In each row the first flag picks the end point instead of the start point, the second the
// vertical coordinate instead of the horizontal one. Load and WritePlain share the table, so a box
// reads and writes the same coordinate.
constexpr PointField kCorners[] = {
    {Marquee::IDC_LEFT, false, false},
    {Marquee::IDC_TOP, false, true},
    {Marquee::IDC_RIGHT, true, false},
    {Marquee::IDC_BOTTOM, true, true},
};

}  // namespace

CPropertyMarqueeDlg::CPropertyMarqueeDlg() : CPanelModel(IDD, MarqueeControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_INTERVAL, IDC_STEP, IDC_DWELL,
                     IDC_RECORD_GAP, IDC_FIRST_ROW})
        SetInt(nId, 0);
    // The zoom boxes are never loaded; their arrows stay disabled.
    Enable(IDC_ZOOM_X, false);
    Enable(IDC_ZOOM_Y, false);
    // The size rows come from the application, not from the control table. The list starts with no
    // row chosen (-1), a state that WritePlain refuses to store.
    CStringArray sizes;
    theApp.FillFontSizeCombo(sizes);
    SetRows(IDC_FONT_SIZE, sizes, -1);
}

// Without an active page the panel is hidden. With a page but no marquee selected it returns
// early, and the controls keep what they showed before.
void CPropertyMarqueeDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    // The cast gives null both for an empty selection and for an item of another kind, so one test
    // covers the two cases.
    auto* pMarquee = dynamic_cast<CItemMarquee*>(SelectedItem(pDoc));
    if (pMarquee == nullptr)
        return;
    CItemMarquee& m = *pMarquee;
    for (const PointField& corner : kCorners)
        SetInt(corner.nId, PointFieldValue(m, corner));
    // The two radios are set from one field, so at most one is checked. A value other than 0 or 1
    // leaves both clear.
    Ctl(IDC_BG_SOLID).bCheck = m.m_cCtrlBgType == 0 ? TRUE : FALSE;
    Ctl(IDC_BG_PAGE).bCheck = m.m_cCtrlBgType == 1 ? TRUE : FALSE;
    SetInt(IDC_INTERVAL, m.m_wInterTime);
    SetInt(IDC_STEP, m.m_wMoveV);
    Ctl(IDC_SHOW_MODE).nSel = m.m_cShowType;
    Ctl(IDC_DIRECTION).nSel = m.m_cMoveType;
    // An alignment outside 0 to 2 matches no button and clears all three.
    for (int i = 0; i < 3; ++i)
        Ctl(kAlignIds[i]).bCheck = m.m_iAlignType == i ? TRUE : FALSE;
    SetText(IDC_EVENT, m.m_strEventFunc);
    SetText(IDC_RECORDS, m.m_strItemWords);
    SetText(IDC_ID, m.m_strMarqueeId);
    SetInt(IDC_RECORD_GAP, m.m_iLToLLen);
    // Each colour is held twice in the item: as a row and column pair, which gives the code text,
    // and as a colour value, which fills the swatch. Code that changes a colour has to set both,
    // or text and swatch disagree.
    SetText(IDC_FG_CODE, colorcode::Format(m.m_cFgRow, m.m_cFgCol));
    SetText(IDC_BACK_CODE, colorcode::Format(m.m_cBgRow, m.m_cBgCol));
    SetText(IDC_FOCUS_CODE, colorcode::Format(m.m_cFocusRow, m.m_cFocusCol));
    Ctl(IDC_FG_SWATCH).clr = m.m_clrFg;
    Ctl(IDC_BACK_SWATCH).clr = m.m_clrBg;
    Ctl(IDC_FOCUS_SWATCH).clr = m.m_clrFocus;
    Ctl(IDC_FONT_SIZE).nSel = m.m_iFontSize;
    SetInt(IDC_DWELL, m.m_iStayTime);
    SetInt(IDC_FIRST_ROW, m.m_iFirstRec);
    LoadKeyRows(IDC_KEY, m.m_cKeyNum);
    UpdateControls();
}

// A false result leaves the item as it was, and OnEdit then skips the modified mark. The redraw
// flag is cleared first, so a case that needs the views drawn again has to set it.
bool CPropertyMarqueeDlg::WritePlain(CItemMarquee& m, UINT nId, bool* pbRedraw) {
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
            // The lookup result is dereferenced directly, so each id in these four case labels
            // needs a row in kCorners.
            PointFieldValue(m, *FindPointField(kCorners, nId)) = n;
            *pbRedraw = true;
            return true;
        case IDC_ID:
            m.m_strMarqueeId = state.strText;
            return true;
        case IDC_EVENT:
            m.m_strEventFunc = state.strText;
            return true;
        case IDC_FONT_SIZE:
            // A negative selection means no row is chosen; the stored size stays.
            if (state.nSel < 0)
                return false;
            m.m_iFontSize = state.nSel;
            return true;
        case IDC_ALIGN_LEFT:
        case IDC_ALIGN_CENTRE:
        case IDC_ALIGN_RIGHT:
            // The edited button's id alone decides the value, for example 1 for the centre button;
            // the other buttons' states are not read.
            m.m_iAlignType = nId == IDC_ALIGN_LEFT ? 0 : nId == IDC_ALIGN_CENTRE ? 1 : 2;
            return true;
        case IDC_BG_SOLID:
        case IDC_BG_PAGE:
            m.m_cCtrlBgType = nId == IDC_BG_SOLID ? 0 : 1;
            *pbRedraw = true;
            return true;
        case IDC_SHOW_MODE:
            if (state.nSel < 0)
                return false;
            m.m_cShowType = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_DIRECTION:
            if (state.nSel < 0)
                return false;
            m.m_cMoveType = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_INTERVAL:
        case IDC_STEP:
            // Both go to the display as 16-bit words.
            if (!GetIntIn(nId, 0, kMaxWord, &n))
                return false;
            (nId == IDC_INTERVAL ? m.m_wInterTime : m.m_wMoveV) = static_cast<WORD>(n);
            return true;
        case IDC_DWELL:
        case IDC_RECORD_GAP:
        case IDC_FIRST_ROW:
            // These three go into the item without a range check of their own, unlike the interval
            // and step above.
            if (!GetInt(nId, &n))
                return false;
            (nId == IDC_DWELL        ? m.m_iStayTime
             : nId == IDC_RECORD_GAP ? m.m_iLToLLen
                                     : m.m_iFirstRec) = n;
            return true;
        case IDC_KEY:
            // Row 127 is the last one accepted. The row number itself is stored as the key number.
            if (state.nSel < 0 || state.nSel > 127)
                return false;
            m.m_cKeyNum = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_RECORDS:
            m.m_strItemWords = state.strText;
            return true;
        // The selected-row colour button ends here too, so pressing it neither changes the item
        // nor marks the document.
        default:
            return false;
    }
}

void CPropertyMarqueeDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pMarquee = dynamic_cast<CItemMarquee*>(SelectedItem(pDoc));
    if (pMarquee == nullptr)
        return;
    // OnColor marks the document and redraws by itself, and does so only after a colour was really
    // picked, hence the return right after it.
    if (nId == IDC_FG_PICK || nId == IDC_BACK_PICK) {
        OnColor(pDoc, *pMarquee, nId);
        return;
    }
    // The selected-row colour is shown only.
    bool bRedraw = false;
    if (!WritePlain(*pMarquee, nId, &bRedraw))
        return;
    pDoc->SetModifiedFlag();
    if (bRedraw)
        pDoc->UpdateAllViews(nullptr);
}

void CPropertyMarqueeDlg::OnColor(CZarnDoc* pDoc, CItemMarquee& m, UINT nId) {
    if (nId == IDC_FG_PICK) {
        if (!PickColorInto(pDoc, &m, &m.m_clrFg, &m.m_cFgRow, &m.m_cFgCol))
            return;
    } else {
        // The row field is passed before the column field here, while SetDrawColor below is passed
        // the column first. Keep each order when editing either call.
        if (!PickColorInto(pDoc, &m, &m.m_clrBg, &m.m_cBgRow, &m.m_cBgCol))
            return;
        // The background is also the item's base colour and the page's pen colour.
        pDoc->SetDrawColor(m.m_clrBg, m.m_cBgCol, m.m_cBgRow, TRUE);
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    // The pick went into the item's fields, so the panel is loaded again to bring the code text
    // and swatch in line with them.
    Load();
}
