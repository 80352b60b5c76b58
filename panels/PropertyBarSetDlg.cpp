/*
 * Edits a bar chart item through a scratch bar: the single-bar fields and colour write to the
 * item's scratch values, and the list buttons carry these into the bar arrays through the row
 * editor. Load copies the item into the control states, and OnEdit sends each change back to the
 * item. Choosing a row goes the other way, from the arrays to the scratch bar and the fields. The
 * row editor knows nothing of the chart's arrays and reaches them through the functions that
 * BarRows supplies.
 */
#include "panels/PropertyBarSetDlg.h"

#include <vector>

#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "widgets/ItemBar.h"

namespace {

using Bar = PropertyBarSetDlg;

std::vector<PanelControl> BarControls() {
    return {
        {Bar::IDC_LEFT, ControlKind::ReadOnly, "起点", "横(X):"},
        {Bar::IDC_TOP, ControlKind::ReadOnly, "起点", "纵(Y):"},
        {Bar::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Bar::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Bar::IDC_ID, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Bar::IDC_ADDR_BYTES, ControlKind::Edit, "", "字节地址:", {}, true},
        {Bar::IDC_SEQ_BYTE, ControlKind::Edit, "", "长", {}, true},
        {Bar::IDC_BG_CHOOSE,
         ControlKind::DropList,
         "柱状图定义",
         "背景选取:",
         {"局部位图", "全屏位图", "选取纯色"}},
        {Bar::IDC_BG_PICK, ControlKind::Button, "柱状图定义", "背景颜色"},
        {Bar::IDC_BG_SWATCH, ControlKind::Swatch, "柱状图定义", ""},
        {Bar::IDC_BG_CODE, ControlKind::ReadOnly, "柱状图定义", ""},
        {Bar::IDC_BARS, ControlKind::List, "多个柱状图信息设置：", ""},
        {Bar::IDC_BAR_X, ControlKind::Edit, "一个柱图的起点坐标", "X:", {}, true},
        {Bar::IDC_BAR_Y, ControlKind::Edit, "一个柱图的起点坐标", "Y:", {}, true},
        {Bar::IDC_BAR_W, ControlKind::Edit, "一个柱图的起点坐标", "宽度:", {}, true},
        {Bar::IDC_BAR_H, ControlKind::Edit, "一个柱图的起点坐标", "长度:", {}, true},
        {Bar::IDC_BAR_PICK, ControlKind::Button, "一个柱图的起点坐标", "柱图颜色"},
        {Bar::IDC_BAR_SWATCH, ControlKind::Swatch, "一个柱图的起点坐标", ""},
        {Bar::IDC_BAR_CODE, ControlKind::ReadOnly, "一个柱图的起点坐标", ""},
        {Bar::IDC_UPDATE, ControlKind::Button, "多个柱状图信息设置：", "更新"},
        {Bar::IDC_ADD, ControlKind::Button, "多个柱状图信息设置：", "添加"},
        {Bar::IDC_DELETE, ControlKind::Button, "多个柱状图信息设置：", "删除"},
        {Bar::IDC_MAX_VALUE, ControlKind::Edit, "", "最大实际值：", {}, true},
        {Bar::IDC_STYLE0, ControlKind::Radio, "显示方式", "垂直(从下向上移动)"},
        {Bar::IDC_STYLE1, ControlKind::Radio, "显示方式", "水平(从左向右移动)"},
        {Bar::IDC_STYLE2, ControlKind::Radio, "显示方式", "垂直(从上向下移动)"},
        {Bar::IDC_STYLE3, ControlKind::Radio, "显示方式", "水平(从右向左移动)"},
        {Bar::IDC_DRAW_FUNC, ControlKind::Edit, "", "重绘柱状图触发函数："},
        {Bar::IDC_USE_NORMAL, ControlKind::Radio, "运行状态", "正常使用"},
        {Bar::IDC_USE_TEST, ControlKind::Radio, "运行状态", "测试状态"},
    };
}

// Indexed by barStyle. OnEdit does the reverse by subtracting IDC_STYLE0, so the four ids must
// stay consecutive and in this order.
constexpr UINT kStyles[] = {Bar::IDC_STYLE0, Bar::IDC_STYLE1, Bar::IDC_STYLE2, Bar::IDC_STYLE3};
constexpr int kMaxWord = 0xFFFF;

}  // namespace

// The editor gets the capacity of the bar arrays and the message for a full list. The number
// fields start at 0, so they hold valid numbers before the first load.
PropertyBarSetDlg::PropertyBarSetDlg()
    : CPanelModel(IDD, BarControls()), m_editor(CItemBar::BAR_MAX, "柱状图最多只能有12个柱图") {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_BAR_X, IDC_BAR_Y, IDC_BAR_W,
                     IDC_BAR_H, IDC_MAX_VALUE, IDC_ADDR_BYTES, IDC_SEQ_BYTE})
        SetInt(nId, 0);
    Ctl(IDC_STYLE0).bCheck = TRUE;
}

// Gives the row editor its access to one chart: read the count, set the count, store the scratch
// bar in a row, copy one row to another, and format a row. The functions hold a pointer to the
// item, so the result is built anew for each operation and must not outlive the item.
CRowListEditor::Rows PropertyBarSetDlg::BarRows(CItemBar& bar) {
    CItemBar* p = &bar;
    return {[p] { return static_cast<int>(p->barCount); },
            [p](int n) { p->barCount = static_cast<BYTE>(n); },
            [p](int n) {
                // A property added to the bars needs a line here, in the row copy below and in
                // OnChooseBar, or it would be lost when rows are stored, moved or chosen.
                p->barSxArr[n] = p->barSx;
                p->barSyArr[n] = p->barSy;
                p->barWArr[n] = p->barW;
                p->barHArr[n] = p->barH;
                p->barClrArr[n] = p->barColor;
                p->barClrRowArr[n] = p->barColorRow;
                p->barClrColArr[n] = p->barColorCol;
            },
            [p](int from, int to) {
                p->barSxArr[to] = p->barSxArr[from];
                p->barSyArr[to] = p->barSyArr[from];
                p->barWArr[to] = p->barWArr[from];
                p->barHArr[to] = p->barHArr[from];
                p->barClrArr[to] = p->barClrArr[from];
                p->barClrRowArr[to] = p->barClrRowArr[from];
                p->barClrColArr[to] = p->barClrColArr[from];
            },
            [p](int n) {
                CString line;
                // Rows are numbered from 1 and the colour code is in hexadecimal: the first bar at
                // (10,20), 30 wide and 40 high, with code row 1 and column 10, reads
                // "1-(10,20);[30,40];0X1A".
                line.Format("%d-(%d,%d);[%d,%d];0X%X%X", n + 1, p->barSxArr[n], p->barSyArr[n],
                            p->barWArr[n], p->barHArr[n], p->barClrRowArr[n], p->barClrColArr[n]);
                return line;
            }};
}

void PropertyBarSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pBar = dynamic_cast<CItemBar*>(SelectedItem(pDoc));
    // For another kind of item the states stay untouched and the window is not told to refresh.
    if (pBar == nullptr)
        return;
    CItemBar& bar = *pBar;
    SetInt(IDC_LEFT, bar.m_ptTopLeft.x);
    SetInt(IDC_TOP, bar.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, bar.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, bar.m_ptBottomRight.y);
    SetText(IDC_ID, bar.m_strID);
    SetInt(IDC_BAR_X, bar.barSx);
    SetInt(IDC_BAR_Y, bar.barSy);
    SetInt(IDC_BAR_W, bar.barW);
    SetInt(IDC_BAR_H, bar.barH);
    // Each radio button is compared separately, so a stored value other than 0 or 1 leaves both
    // off.
    Ctl(IDC_USE_NORMAL).bCheck = bar.m_useStat == 0 ? TRUE : FALSE;
    Ctl(IDC_USE_TEST).bCheck = bar.m_useStat == 1 ? TRUE : FALSE;
    SetInt(IDC_MAX_VALUE, bar.sMaxValue);
    for (int i = 0; i < 4; ++i)
        Ctl(kStyles[i]).bCheck = bar.barStyle == i ? TRUE : FALSE;
    ShowScratchColor(bar);
    // A stored choice outside the three rows shows as no selection; the item keeps its value.
    Ctl(IDC_BG_CHOOSE).nSel = bar.iBgChoose >= 0 && bar.iBgChoose <= 2 ? bar.iBgChoose : -1;
    SetText(IDC_BG_CODE, colorcode::Format(bar.cBgClrRow, bar.cBgClrCol));
    Ctl(IDC_BG_SWATCH).clr = bar.cBgClr;
    SetInt(IDC_ADDR_BYTES, bar.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, bar.m_iSeqByte);
    SetText(IDC_DRAW_FUNC, bar.m_strDrawFunc);
    // Restores the row last chosen, which is stored in the item and so survives a change of
    // selection.
    RefillList(bar, bar.m_iCurBar);
    UpdateControls();
}

// Formats the rows again from the arrays, as the list holds plain text. An index past the end
// selects nothing: with 3 bars, index 3 becomes -1.
void PropertyBarSetDlg::RefillList(CItemBar& bar, int nSel) {
    const CStringArray lines = m_editor.Lines(BarRows(bar));
    SetRows(IDC_BARS, lines, nSel >= 0 && nSel < lines.GetSize() ? nSel : -1);
}

void PropertyBarSetDlg::ShowScratchColor(const CItemBar& bar) {
    SetText(IDC_BAR_CODE, colorcode::Format(bar.barColorRow, bar.barColorCol));
    Ctl(IDC_BAR_SWATCH).clr = bar.barColor;
}

// A case that ends in break reaches SetModifiedFlag at the bottom; one that returns has stored
// nothing to mark, has only chosen a row, or has left the marking to its helper.
void PropertyBarSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pBar = dynamic_cast<CItemBar*>(SelectedItem(pDoc));
    if (pBar == nullptr)
        return;
    CItemBar& bar = *pBar;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
        case IDC_RIGHT:
        case IDC_BOTTOM:
        case IDC_BG_CODE:
        case IDC_BAR_CODE:
        case IDC_BG_SWATCH:
        case IDC_BAR_SWATCH:
            return;
        case IDC_BARS:
            OnChooseBar(bar);
            UpdateControls();
            return;
        // OnListButton marks the page itself, and only when the list operation succeeded.
        case IDC_UPDATE:
        case IDC_ADD:
        case IDC_DELETE:
            OnListButton(pDoc, bar, nId);
            return;
        // This changes the scratch colour alone; the chosen row keeps its colour until the list is
        // updated.
        case IDC_BAR_PICK:
            if (!PickColorInto(pDoc, &bar, &bar.barColor, &bar.barColorRow, &bar.barColorCol))
                return;
            ShowScratchColor(bar);
            UpdateControls();
            break;
        case IDC_BG_PICK:
            if (!PickColorInto(pDoc, &bar, &bar.cBgClr, &bar.cBgClrRow, &bar.cBgClrCol))
                return;
            SetText(IDC_BG_CODE, colorcode::Format(bar.cBgClrRow, bar.cBgClrCol));
            Ctl(IDC_BG_SWATCH).clr = bar.cBgClr;
            UpdateControls();
            break;
        // The row number is the stored value, so the order of the rows in BarControls is part of
        // the data format.
        case IDC_BG_CHOOSE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0 || nSel > 2)
                return;
            bar.iBgChoose = static_cast<short>(nSel);
            pDoc->UpdateAllViews(nullptr);
            break;
        }
        case IDC_STYLE0:
        case IDC_STYLE1:
        case IDC_STYLE2:
        case IDC_STYLE3:
            // The distance from the first id is the style: IDC_STYLE2 gives 1384 - 1382 = 2.
            bar.barStyle = static_cast<BYTE>(nId - IDC_STYLE0);
            break;
        case IDC_USE_NORMAL:
        case IDC_USE_TEST:
            // The same arithmetic gives 0 for normal use and 1 for the test state.
            bar.m_useStat = static_cast<BYTE>(nId - IDC_USE_NORMAL);
            break;
        case IDC_ID:
            bar.m_strID = State(nId).strText;
            break;
        case IDC_DRAW_FUNC:
            bar.m_strDrawFunc = State(nId).strText;
            break;
        default:
            if (!WriteNumber(bar, nId))
                return;
            // The scratch bar's geometry redraws the views; the other numbers are stored without a
            // redraw.
            if (nId == IDC_BAR_X || nId == IDC_BAR_Y || nId == IDC_BAR_W || nId == IDC_BAR_H)
                pDoc->UpdateAllViews(nullptr);
            break;
    }
    pDoc->SetModifiedFlag();
}

// Picks the target field by id, first among the 16-bit scratch fields, then among the int fields.
// The target is written after the text has been parsed, so refused text leaves the old value. An
// id that matches neither group also returns false, and the page is then not marked.
bool PropertyBarSetDlg::WriteNumber(CItemBar& bar, UINT nId) {
    int n = 0;
    // The bar fields are 16-bit in the record: a larger number is refused rather than cut.
    WORD* pWord = nId == IDC_BAR_X   ? &bar.barSx
                  : nId == IDC_BAR_Y ? &bar.barSy
                  : nId == IDC_BAR_W ? &bar.barW
                  : nId == IDC_BAR_H ? &bar.barH
                                     : nullptr;
    if (pWord != nullptr) {
        // 65535 is accepted, while -1 and 65536 are refused; the cast would turn 65536 into 0.
        if (!GetIntIn(nId, 0, kMaxWord, &n))
            return false;
        *pWord = static_cast<WORD>(n);
        return true;
    }
    int* pInt = nId == IDC_MAX_VALUE    ? &bar.sMaxValue
                : nId == IDC_ADDR_BYTES ? &bar.m_iAddrBytes
                : nId == IDC_SEQ_BYTE   ? &bar.m_iSeqByte
                                        : nullptr;
    if (pInt == nullptr || !GetInt(nId, &n))
        return false;
    *pInt = n;
    return true;
}

// Copies the chosen row into the scratch bar and shows it, so that a following update starts from
// that bar's values. The caller refreshes the window.
void PropertyBarSetDlg::OnChooseBar(CItemBar& bar) {
    const int nRow = State(IDC_BARS).nSel;
    // Checked against the item's current count, because the row indexes the arrays directly below.
    if (nRow < 0 || nRow >= m_editor.Count(BarRows(bar)))
        return;
    bar.m_iCurBar = nRow;
    // The fields show the chosen bar; their handlers would store it in the scratch bar, so it
    // is stored here at once.
    bar.barSx = bar.barSxArr[nRow];
    bar.barSy = bar.barSyArr[nRow];
    bar.barW = bar.barWArr[nRow];
    bar.barH = bar.barHArr[nRow];
    bar.barColor = bar.barClrArr[nRow];
    bar.barColorRow = bar.barClrRowArr[nRow];
    bar.barColorCol = bar.barClrColArr[nRow];
    SetInt(IDC_BAR_X, bar.barSx);
    SetInt(IDC_BAR_Y, bar.barSy);
    SetInt(IDC_BAR_W, bar.barW);
    SetInt(IDC_BAR_H, bar.barH);
    ShowScratchColor(bar);
}

// Runs one list operation, then rebuilds the list, redraws the views and marks the page. A refused
// operation returns before all of that.
void PropertyBarSetDlg::OnListButton(CZarnDoc* pDoc, CItemBar& bar, UINT nId) {
    const CRowListEditor::Rows rows = BarRows(bar);
    int nSel = State(IDC_BARS).nSel;
    if (nId == IDC_UPDATE) {
        if (!m_editor.Update(rows, nSel))
            return;
    } else if (nId == IDC_ADD) {
        // A negative result means that no bar was added. After a successful add the previous
        // selection stays, so the new row is not selected.
        if (m_editor.Add(rows) < 0)
            return;
    } else {
        if (!m_editor.Delete(rows, nSel))
            return;
        // After a deletion the old index may name another bar or none, so both the list and the
        // item drop the selection.
        nSel = -1;
        bar.m_iCurBar = -1;
    }
    RefillList(bar, nSel);
    UpdateControls();
    pDoc->UpdateAllViews(nullptr);
    pDoc->SetModifiedFlag();
}
