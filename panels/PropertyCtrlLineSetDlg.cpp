/*
 * Edits a curve chart item whose curves lie in parallel arrays, one row per curve. The item also
 * carries one scratch curve: choosing a list row copies that row into it, the curve fields change
 * it alone, and the update and add buttons copy it back into the arrays through the row editor.
 * Load fills the controls from the selected chart, and OnEdit sends each change to the item. Edits
 * that are stored end at the page's modified flag, while refused input returns before it.
 */
#include "panels/PropertyCtrlLineSetDlg.h"

#include <vector>

#include "document/ZarnDoc.h"
#include "panels/ColorCode.h"
#include "widgets/ItemCtrlLine.h"

namespace {

using Curve = PropertyCtrlLineSetDlg;

std::vector<PanelControl> CurveControls() {
    return {
        {Curve::IDC_LEFT, ControlKind::ReadOnly, "起点", "横(X):"},
        {Curve::IDC_TOP, ControlKind::ReadOnly, "起点", "纵(Y):"},
        {Curve::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Curve::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Curve::IDC_ID, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Curve::IDC_ADDR_BYTES, ControlKind::Edit, "", "字节地址:", {}, true},
        {Curve::IDC_SEQ_BYTE, ControlKind::Edit, "", "长", {}, true},
        {Curve::IDC_BG_CHOOSE,
         ControlKind::DropList,
         "曲线图定义",
         "背景选取:",
         {"局部位图", "全屏位图", "选取纯色"}},
        {Curve::IDC_BG_PICK, ControlKind::Button, "曲线图定义", "背景颜色"},
        {Curve::IDC_BG_SWATCH, ControlKind::Swatch, "曲线图定义", ""},
        {Curve::IDC_BG_CODE, ControlKind::ReadOnly, "曲线图定义", ""},
        {Curve::IDC_LINES, ControlKind::List, "多个曲线信息设置：", ""},
        {Curve::IDC_LINE_TYPE,
         ControlKind::DropList,
         "多个曲线信息设置：",
         "线条类型:",
         {"等间隔曲线", "非等间隔曲线"}},
        {Curve::IDC_JOIN_TYPE,
         ControlKind::DropList,
         "多个曲线信息设置：",
         "节点类型:",
         {"无", "圆形", "三角形", "正方形", "菱形", ""}},
        {Curve::IDC_JOIN_SIDE,
         ControlKind::Edit,
         "多个曲线信息设置：",
         "节点图形边长:",
         {},
         true,
         "pix"},
        {Curve::IDC_INTERVAL, ControlKind::Edit, "多个曲线信息设置：", "横轴点距:", {}, true},
        {Curve::IDC_LINE_W, ControlKind::Edit, "多个曲线信息设置：", "线宽:", {}, true},
        {Curve::IDC_LINE_PICK, ControlKind::Button, "多个曲线信息设置：", "曲线颜色"},
        {Curve::IDC_LINE_SWATCH, ControlKind::Swatch, "多个曲线信息设置：", ""},
        {Curve::IDC_LINE_CODE, ControlKind::ReadOnly, "多个曲线信息设置：", ""},
        {Curve::IDC_UPDATE, ControlKind::Button, "多个曲线信息设置：", "更新"},
        {Curve::IDC_ADD, ControlKind::Button, "多个曲线信息设置：", "添加"},
        {Curve::IDC_DELETE, ControlKind::Button, "多个曲线信息设置：", "删除"},
        {Curve::IDC_ORIGIN_X, ControlKind::Edit, "原点坐标:", "X", {}, true},
        {Curve::IDC_ORIGIN_Y, ControlKind::Edit, "原点坐标:", "Y", {}, true},
        {Curve::IDC_LOGIC_HIGH, ControlKind::Edit, "", "逻辑坐标最大高度：", {}, true, "pix"},
        {Curve::IDC_MAX_VALUE, ControlKind::Edit, "", "最大实际值(纵轴)：", {}, true},
        {Curve::IDC_DRAW_FUNC, ControlKind::Edit, "", "重绘曲线触发函数："},
        {Curve::IDC_USE_NORMAL, ControlKind::Radio, "运行状态", "正常使用"},
        {Curve::IDC_USE_TEST, ControlKind::Radio, "运行状态", "测试状态"},
    };
}

// Upper limits of the fields whose stored form is 16 or 8 bits wide.
constexpr int kMaxWord = 0xFFFF;
constexpr int kMaxByte = 0xFF;
// Counts the empty last entry of the node type list too, so indexes 0 to 5 are accepted.
constexpr int kJoinTypes = 6;
// The type list shows two rows although the code table has four, so entries 2 and 3 have no row to
// select.
constexpr int kLineTypeRows = 2;

}  // namespace

// The message spells out the number of curves as text, so it has to change together with kLineMax.
// The number fields start at 0, which is what they show until a chart is loaded.
PropertyCtrlLineSetDlg::PropertyCtrlLineSetDlg()
    : CPanelModel(IDD, CurveControls()),
      m_editor(CItemCtrlLine::kLineMax, "曲线图最多只能有12条曲线") {
    for (UINT nId :
         {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_LINE_W, IDC_INTERVAL, IDC_JOIN_SIDE,
          IDC_ADDR_BYTES, IDC_SEQ_BYTE, IDC_MAX_VALUE, IDC_ORIGIN_X, IDC_ORIGIN_Y, IDC_LOGIC_HIGH})
        SetInt(nId, 0);
}

// Code 33 gives entry 1 and code 32 gives entry 2. A code outside the table comes back unchanged,
// so 7 stays 7 and gets no row, while a stored 0 or 1 already reads as a row index.
int PropertyCtrlLineSetDlg::LineTypeEntry(WORD wCode) {
    for (int i = 0; i < 4; ++i)
        if (kLineTypeCodes[i] == wCode)
            return i;
    return wCode;
}

// Builds the callbacks through which the row editor works on this chart, filled in by position:
// read the count, set the count, write the scratch curve to a row, copy a row, and format a row.
// They hold a plain pointer to the item, so the result must not outlive it; the callers here build
// it anew for each use.
CRowListEditor::Rows PropertyCtrlLineSetDlg::CurveRows(CItemCtrlLine& line) {
    CItemCtrlLine* p = &line;
    return {[p] { return static_cast<int>(p->cLineCount); },
            [p](int n) { p->cLineCount = static_cast<WORD>(n); },
            [p](int n) {
                // A curve is spread over eight arrays. A new curve property needs a line here, in
                // the row copy below and in OnChooseCurve, or it would stay behind when rows move.
                p->ctrlLineWArr[n] = p->cLineW;
                p->ctrlLineTypeArr[n] = p->cLineType;
                p->ctrlLineInterArr[n] = p->cLineInterval;
                p->ctrlLineRgbArr[n] = p->cLineColor;
                p->ctrlLineClrRowArr[n] = p->cLineColorRow;
                p->ctrlLineClrColArr[n] = p->cLineColorCol;
                // Narrowing to a byte loses nothing for values entered on the panel: the node type
                // index stays below 6 and WriteNumber limits the side to 255.
                p->ctrlLineJoinTypeArr[n] = static_cast<BYTE>(p->iJoinType);
                p->ctrlLineJoinBianArr[n] = static_cast<BYTE>(p->iJoinBianLen);
            },
            [p](int from, int to) {
                // Copies the same eight arrays as the scratch write, so that a moved row keeps all
                // its properties.
                p->ctrlLineWArr[to] = p->ctrlLineWArr[from];
                p->ctrlLineTypeArr[to] = p->ctrlLineTypeArr[from];
                p->ctrlLineInterArr[to] = p->ctrlLineInterArr[from];
                p->ctrlLineRgbArr[to] = p->ctrlLineRgbArr[from];
                p->ctrlLineClrRowArr[to] = p->ctrlLineClrRowArr[from];
                p->ctrlLineClrColArr[to] = p->ctrlLineClrColArr[from];
                p->ctrlLineJoinTypeArr[to] = p->ctrlLineJoinTypeArr[from];
                p->ctrlLineJoinBianArr[to] = p->ctrlLineJoinBianArr[from];
            },
            [p](int n) {
                CString str;
                // The first row with type 31, node type 1, side 5, interval 10, width 2 and colour
                // parts F8 and 1F reads "1-[31,1,5,10,2];0XF81F". The row number is shown from 1,
                // the arrays count from 0.
                str.Format("%d-[%d,%d,%d,%d,%d];0X%X%X", n + 1, p->ctrlLineTypeArr[n],
                           p->ctrlLineJoinTypeArr[n], p->ctrlLineJoinBianArr[n],
                           p->ctrlLineInterArr[n], p->ctrlLineWArr[n], p->ctrlLineClrRowArr[n],
                           p->ctrlLineClrColArr[n]);
                return str;
            }};
}

// Without an active page the panel hides itself. When the selected item is no curve chart, the
// controls keep what they showed before.
void PropertyCtrlLineSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pLine = dynamic_cast<CItemCtrlLine*>(SelectedItem(pDoc));
    if (pLine == nullptr)
        return;
    CItemCtrlLine& line = *pLine;
    SetInt(IDC_LEFT, line.m_ptTopLeft.x);
    SetInt(IDC_TOP, line.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, line.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, line.m_ptBottomRight.y);
    SetText(IDC_ID, line.m_strID);
    // A stored value without a list entry shows as no choice and stays as it is in the item.
    Ctl(IDC_BG_CHOOSE).nSel = line.iBgChoose >= 0 && line.iBgChoose <= 2 ? line.iBgChoose : -1;
    SetText(IDC_BG_CODE, colorcode::Format(line.cBgClrRow, line.cBgClrCol));
    Ctl(IDC_BG_SWATCH).clr = line.cBgClr;
    // Both radios are set from the same field, so a value other than 0 or 1 leaves both unchecked.
    Ctl(IDC_USE_NORMAL).bCheck = line.m_useStat == 0 ? TRUE : FALSE;
    Ctl(IDC_USE_TEST).bCheck = line.m_useStat == 1 ? TRUE : FALSE;
    SetInt(IDC_INTERVAL, line.cLineInterval);
    SetInt(IDC_LINE_W, line.cLineW);
    ShowLineType(line.cLineType);
    ShowScratchColor(line);
    Ctl(IDC_JOIN_TYPE).nSel =
        line.iJoinType >= 0 && line.iJoinType < kJoinTypes ? line.iJoinType : -1;
    SetInt(IDC_JOIN_SIDE, line.iJoinBianLen);
    SetInt(IDC_MAX_VALUE, line.areaMaxValue);
    SetInt(IDC_ADDR_BYTES, line.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, line.m_iSeqByte);
    SetText(IDC_DRAW_FUNC, line.m_strDrawFunc);
    SetInt(IDC_ORIGIN_X, line.m_iOriginX);
    SetInt(IDC_ORIGIN_Y, line.m_iOriginY);
    SetInt(IDC_LOGIC_HIGH, line.areaLogicHigh);
    // The chosen row is remembered in the item, so loading the chart again restores the list
    // selection.
    RefillList(line, line.m_iCurLine);
    UpdateControls();
}

void PropertyCtrlLineSetDlg::ShowLineType(WORD wCode) {
    const int nEntry = LineTypeEntry(wCode);
    // Entries the list does not show (32, 34 or a stray value) leave it without a choice.
    Ctl(IDC_LINE_TYPE).nSel = nEntry < kLineTypeRows ? nEntry : -1;
}

// Rebuilds all rows from the arrays. A selection that no longer fits the number of rows becomes
// none, so callers may pass an old index or -1.
void PropertyCtrlLineSetDlg::RefillList(CItemCtrlLine& line, int nSel) {
    const CStringArray lines = m_editor.Lines(CurveRows(line));
    SetRows(IDC_LINES, lines, nSel >= 0 && nSel < lines.GetSize() ? nSel : -1);
}

void PropertyCtrlLineSetDlg::ShowScratchColor(const CItemCtrlLine& line) {
    SetText(IDC_LINE_CODE, colorcode::Format(line.cLineColorRow, line.cLineColorCol));
    Ctl(IDC_LINE_SWATCH).clr = line.cLineColor;
}

// Cases that break out of the switch reach the modified flag at the end; cases that return have
// changed nothing worth saving or, like the list buttons, set the flag themselves.
void PropertyCtrlLineSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pLine = dynamic_cast<CItemCtrlLine*>(SelectedItem(pDoc));
    if (pLine == nullptr)
        return;
    CItemCtrlLine& line = *pLine;
    switch (nId) {
        // These controls only display values, so a notification from them is ignored.
        case IDC_LEFT:
        case IDC_TOP:
        case IDC_RIGHT:
        case IDC_BOTTOM:
        case IDC_BG_CODE:
        case IDC_LINE_CODE:
        case IDC_BG_SWATCH:
        case IDC_LINE_SWATCH:
            return;
        case IDC_LINES:
            // Choosing a row replaces the scratch curve but does not count as a change of the
            // page.
            OnChooseCurve(line);
            UpdateControls();
            return;
        case IDC_UPDATE:
        case IDC_ADD:
        case IDC_DELETE:
            OnListButton(pDoc, line, nId);
            return;
        case IDC_LINE_PICK:
            // A false result ends the case before the display is refreshed or the page marked.
            if (!PickColorInto(pDoc, &line, &line.cLineColor, &line.cLineColorRow,
                               &line.cLineColorCol))
                return;
            ShowScratchColor(line);
            UpdateControls();
            break;
        case IDC_BG_PICK:
            if (!PickColorInto(pDoc, &line, &line.cBgClr, &line.cBgClrRow, &line.cBgClrCol))
                return;
            SetText(IDC_BG_CODE, colorcode::Format(line.cBgClrRow, line.cBgClrCol));
            Ctl(IDC_BG_SWATCH).clr = line.cBgClr;
            UpdateControls();
            break;
        case IDC_BG_CHOOSE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0 || nSel > 2)
                return;
            // The background shows in the views, so they are redrawn at once.
            line.iBgChoose = static_cast<short>(nSel);
            pDoc->UpdateAllViews(nullptr);
            break;
        }
        case IDC_LINE_TYPE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0 || nSel >= kLineTypeRows)
                return;
            // Changes the scratch curve only; the row in the list keeps its type until the update
            // button is pressed. The list index is translated to its code, so row 1 stores 33.
            line.cLineType = kLineTypeCodes[nSel];
            break;
        }
        case IDC_JOIN_TYPE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0 || nSel >= kJoinTypes)
                return;
            line.iJoinType = nSel;
            break;
        }
        case IDC_USE_NORMAL:
        case IDC_USE_TEST:
            // Relies on the two radio ids being consecutive: 1322 gives 0 and 1323 gives 1.
            line.m_useStat = static_cast<BYTE>(nId - IDC_USE_NORMAL);
            break;
        case IDC_ID:
            line.m_strID = State(nId).strText;
            break;
        case IDC_DRAW_FUNC:
            line.m_strDrawFunc = State(nId).strText;
            break;
        default:
            // The remaining ids are number fields. An unknown id or refused text leaves both the
            // item and the modified flag alone.
            if (!WriteNumber(line, nId))
                return;
            break;
    }
    pDoc->SetModifiedFlag();
}

// Sorts the id into one of three groups by the width of its target and writes the item only after
// the text has been accepted.
bool PropertyCtrlLineSetDlg::WriteNumber(CItemCtrlLine& line, UINT nId) {
    int n = 0;
    // The curve fields are kept in 16 bits (the node side in 8) in the record: a larger number
    // is refused rather than cut.
    WORD* pWord = nId == IDC_LINE_W     ? &line.cLineW
                  : nId == IDC_INTERVAL ? &line.cLineInterval
                                        : nullptr;
    // For example, 70000 as line width is refused; a plain cast would have stored 4464.
    if (pWord != nullptr) {
        if (!GetIntIn(nId, 0, kMaxWord, &n))
            return false;
        *pWord = static_cast<WORD>(n);
        return true;
    }
    // The scratch field is an int but the array behind it holds bytes: 300 would turn into 44 when
    // the curve is written to its row, so it is refused here.
    if (nId == IDC_JOIN_SIDE) {
        if (!GetIntIn(nId, 0, kMaxByte, &n))
            return false;
        line.iJoinBianLen = n;
        return true;
    }
    // These targets are full ints, so no range is applied. An id that matches none of them leaves
    // the pointer null and is reported as not written.
    int* pInt = nId == IDC_ADDR_BYTES   ? &line.m_iAddrBytes
                : nId == IDC_SEQ_BYTE   ? &line.m_iSeqByte
                : nId == IDC_MAX_VALUE  ? &line.areaMaxValue
                : nId == IDC_ORIGIN_X   ? &line.m_iOriginX
                : nId == IDC_ORIGIN_Y   ? &line.m_iOriginY
                : nId == IDC_LOGIC_HIGH ? &line.areaLogicHigh
                                        : nullptr;
    if (pInt == nullptr || !GetInt(nId, &n))
        return false;
    *pInt = n;
    return true;
}

// The reverse of the scratch write in CurveRows: loads the chosen row into the scratch curve, then
// shows it, so that the fields and the scratch agree before the next update.
void PropertyCtrlLineSetDlg::OnChooseCurve(CItemCtrlLine& line) {
    const int nRow = State(IDC_LINES).nSel;
    // The arrays hold valid curves only below the count, so the row is checked before it is used
    // as an index.
    if (nRow < 0 || nRow >= m_editor.Count(CurveRows(line)))
        return;
    line.m_iCurLine = nRow;
    line.cLineW = line.ctrlLineWArr[nRow];
    line.cLineInterval = line.ctrlLineInterArr[nRow];
    line.cLineType = line.ctrlLineTypeArr[nRow];
    line.iJoinType = line.ctrlLineJoinTypeArr[nRow];
    line.iJoinBianLen = line.ctrlLineJoinBianArr[nRow];
    line.cLineColor = line.ctrlLineRgbArr[nRow];
    line.cLineColorRow = line.ctrlLineClrRowArr[nRow];
    line.cLineColorCol = line.ctrlLineClrColArr[nRow];
    SetInt(IDC_LINE_W, line.cLineW);
    SetInt(IDC_INTERVAL, line.cLineInterval);
    ShowLineType(line.cLineType);
    // The value comes from a byte array and cannot be negative, so only the upper end is tested.
    Ctl(IDC_JOIN_TYPE).nSel = line.iJoinType < kJoinTypes ? line.iJoinType : -1;
    SetInt(IDC_JOIN_SIDE, line.iJoinBianLen);
    ShowScratchColor(line);
}

// A button that the row editor turns down returns early, leaving the list, the views and the
// modified flag untouched.
void PropertyCtrlLineSetDlg::OnListButton(CZarnDoc* pDoc, CItemCtrlLine& line, UINT nId) {
    const CRowListEditor::Rows rows = CurveRows(line);
    int nSel = State(IDC_LINES).nSel;
    if (nId == IDC_UPDATE) {
        if (!m_editor.Update(rows, nSel))
            return;
    } else if (nId == IDC_ADD) {
        // A negative result means that no row was added. After a successful add the selection
        // stays on the row chosen before, not on the new one.
        if (m_editor.Add(rows) < 0)
            return;
    } else {
        if (!m_editor.Delete(rows, nSel))
            return;
        // After a deletion the old index would name another curve or none, so the selection is
        // cleared in the list and in the item. The scratch curve keeps its values, since no
        // callback writes to it.
        nSel = -1;
        line.m_iCurLine = -1;
    }
    RefillList(line, nSel);
    UpdateControls();
    pDoc->UpdateAllViews(nullptr);
    pDoc->SetModifiedFlag();
}
