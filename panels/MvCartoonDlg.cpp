/*
 * Moves the settings of a moving-picture item between the item and the panel, and traces or clears
 * its track. Load copies the item into the controls; OnEdit passes an edit to MoveStartPoint, to
 * OnCompute, to the reference type case or to WriteField, which stores one field and tells whether
 * the page has changed. The panel keeps its own copy of the reference type and name, which
 * FillRefCombo reads, so both must be set before it runs. The compute button's caption is also its
 * state: it decides whether a press traces or clears.
 */
#include "panels/MvCartoonDlg.h"

#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "widgets/ItemMvCt.h"
#include "widgets/PictureItem.h"

namespace {

using Mv = CMvCartoonDlg;
namespace pi = pictureitem;

// OnCompute compares these captions by address, not by text. ShowComputeCaption therefore has to
// assign these very pointers; an equal string from elsewhere would not be recognised.
constexpr const char* kTrace = "算点";
constexpr const char* kClear = "重算";

std::vector<PanelControl> MvControls() {
    return {
        {Mv::IDC_LEFT, ControlKind::Edit, "运动区域-起点", "横(X):", {}, true},
        {Mv::IDC_TOP, ControlKind::Edit, "运动区域-起点", "纵(Y):", {}, true},
        {Mv::IDC_RIGHT, ControlKind::ReadOnly, "运动区域-终点", "横(X):"},
        {Mv::IDC_BOTTOM, ControlKind::ReadOnly, "运动区域-终点", "纵(Y):"},
        {Mv::IDC_ID, ControlKind::Edit, "移动图片设置", "ID值:"},
        {Mv::IDC_ONLY, ControlKind::Note, "移动图片设置", "only"},
        {Mv::IDC_SHOW_TYPE,
         ControlKind::DropList,
         "移动图片设置",
         "显示方式:",
         {"循环显示", "顺序显示", "独立显示"}},
        {Mv::IDC_TIME, ControlKind::Edit, "移动图片设置", "移动点延时:", {}, true, "x20ms"},
        {Mv::IDC_POINT_DIST, ControlKind::Edit, "移动图片设置", "移动点距离:", {}, true, "pix"},
        {Mv::IDC_RUN, ControlKind::Check, "移动图片设置", "加载后运行"},
        {Mv::IDC_SHOW, ControlKind::Check, "移动图片设置", "加载显示"},
        {Mv::IDC_REF_TYPE,
         ControlKind::DropList,
         "移动图片设置",
         "控件类型:",
         {"位图", "按钮", "动画"}},
        {Mv::IDC_REF, ControlKind::DropList, "移动图片设置", "引用ID:"},
        {Mv::IDC_MASK, ControlKind::DropList, "移动图片设置", "蒙版图片:"},
        {Mv::IDC_ROTATE, ControlKind::Check, "移动图片设置", "图片根据位移自动旋转"},
        {Mv::IDC_TRIGGER, ControlKind::Edit, "移动图片设置", "触发函数:"},
        {Mv::IDC_ADDR_BYTES, ControlKind::Edit, "移动图片设置", "字节地址:", {}, true},
        {Mv::IDC_SEQ_BYTE, ControlKind::Edit, "移动图片设置", "长", {}, true},
        {Mv::IDC_ORI,
         ControlKind::DropList,
         "动画运动坐标提取",
         "运动方向:",
         {"从上到下", "从下到上", "从左到右", "从右到左", "从上到下(全)", "从下到上(全)",
          "从左到右(全)", "从右到左(全)", "动态设置坐标"}},
        {Mv::IDC_PATH,
         ControlKind::DropList,
         "动画运动坐标提取",
         "运动方式:",
         {"直线且连续", "直线单个", "曲线且连续", "曲线单个"}},
        {Mv::IDC_REF_X, ControlKind::Edit, "动画运动坐标提取", "参考点: RX:", {}, true},
        {Mv::IDC_REF_Y, ControlKind::Edit, "动画运动坐标提取", "RY:", {}, true},
        {Mv::IDC_START_X, ControlKind::Edit, "运行起点坐标", "X:", {}, true},
        {Mv::IDC_START_Y, ControlKind::Edit, "运行起点坐标", "Y:", {}, true},
        {Mv::IDC_COMPUTE, ControlKind::Button, "运行起点坐标", "计"},
    };
}

CItemMvCt* AsMv(CItemBase* pItem) {
    return dynamic_cast<CItemMvCt*>(pItem);
}

}  // namespace

// The numbers start at 0 and three of the lists with no row chosen. WriteField and OnEdit ignore a
// list at -1, so an empty list cannot overwrite the item.
CMvCartoonDlg::CMvCartoonDlg() : CPanelModel(IDD, MvControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_TIME, IDC_START_X, IDC_START_Y,
                     IDC_POINT_DIST, IDC_REF_X, IDC_REF_Y, IDC_ADDR_BYTES, IDC_SEQ_BYTE})
        SetInt(nId, 0);
    for (UINT nId : {IDC_REF_TYPE, IDC_SHOW_TYPE, IDC_ORI})
        Ctl(nId).nSel = -1;
}

void CMvCartoonDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemMvCt* pMv = AsMv(SelectedItem(pDoc));
    // An item whose picture is not in the pool is not loaded, and the controls keep their
    // contents.
    if (pMv == nullptr || pi::PoolObject(pMv->m_iBmpIndex) == nullptr)
        return;
    CItemMvCt& mv = *pMv;
    SetInt(IDC_LEFT, mv.m_ptTopLeft.x);
    SetInt(IDC_TOP, mv.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, mv.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, mv.m_ptBottomRight.y);
    SetText(IDC_ID, mv.m_strID);
    SetInt(IDC_TIME, mv.m_iMvTime);
    SetInt(IDC_POINT_DIST, mv.m_iPointDist);
    // The item stores the row number itself, so the order of the captions in MvControls is part of
    // the data. Inserting a caption in the middle would change what existing items mean.
    Ctl(IDC_ORI).nSel = mv.m_iMvOri;
    Ctl(IDC_PATH).nSel = mv.m_iMvPath;
    Ctl(IDC_SHOW_TYPE).nSel = mv.m_iMvShowType;
    SetInt(IDC_START_X, mv.m_ptTraceStart.x);
    SetInt(IDC_START_Y, mv.m_ptTraceStart.y);
    SetInt(IDC_REF_X, mv.m_iRefPx);
    SetInt(IDC_REF_Y, mv.m_iRefPy);
    SetText(IDC_TRIGGER, mv.m_strTriggerFunc);
    Ctl(IDC_REF_TYPE).nSel = mv.m_iRefCtrlType;
    // The check boxes show the item's flags, not those of the item shown before.
    Ctl(IDC_ROTATE).bCheck = mv.m_bAutoRotate ? TRUE : FALSE;
    Ctl(IDC_RUN).bCheck = mv.m_bRunMv ? TRUE : FALSE;
    Ctl(IDC_SHOW).bCheck = mv.m_bShowMv ? TRUE : FALSE;
    ShowComputeCaption(mv);
    // Copied before the call below, because FillRefCombo reads these two members and not the item.
    m_iRefCtrlType = mv.m_iRefCtrlType;
    m_strRefName = mv.m_strRefName;
    FillRefCombo();

    CStringArray masks;
    masks.Add(CString(u8"无"));
    std::vector<CString> names;
    theApp.CollectItemNames(kind::Bitmap, names, nullptr);
    int nMask = 0;
    for (const CString& strName : names) {
        masks.Add(strName);
        // nMask == 0 also means "not found yet", so the first match wins: with the names A, B, B
        // and the mask B, row 2 is selected. Row 0, "无", stands for no match.
        if (nMask == 0 && strName == mv.m_strMaskName)
            nMask = masks.GetSize() - 1;
    }
    SetRows(IDC_MASK, masks, nMask);
    SetInt(IDC_ADDR_BYTES, mv.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, mv.m_iSeqByte);
    UpdateControls();
}

void CMvCartoonDlg::FillRefCombo() {
    CStringArray rows;
    rows.Add(CString(u8"不选"));
    // Indexed by the reference type, so the order must follow the captions of IDC_REF_TYPE: 0
    // bitmap, 1 button, 2 animation.
    static constexpr int kRefKinds[] = {kind::Bitmap, kind::Button, kind::Animation};
    if (m_iRefCtrlType < 3) {
        std::vector<CString> names;
        theApp.CollectItemNames(kRefKinds[m_iRefCtrlType], names, nullptr);
        for (const CString& strName : names)
            rows.Add(strName);
    } else {
        rows.Add(CString(u8"无"));
    }
    // A name that is not in the list shows row 0, "不选". Only the display falls back; the stored
    // name is not touched here.
    int nSel = 0;
    for (int i = 0; i < rows.GetSize(); ++i)
        if (rows[i] == m_strRefName) {
            nSel = i;
            break;
        }
    SetRows(IDC_REF, rows, nSel);
}

void CMvCartoonDlg::ShowComputeCaption(const CItemMvCt& mv) {
    // The caption follows the number of track points, so call this after each change of pointsLen.
    Ctl(IDC_COMPUTE).pszCaption = mv.pointsLen < 1 ? kTrace : kClear;
}

void CMvCartoonDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemMvCt* pMv = AsMv(SelectedItem(pDoc));
    if (pMv == nullptr)
        return;
    CItemMvCt& mv = *pMv;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            // Each edit is passed with the read-only box of the same axis: left with right, top
            // with bottom.
            MoveStartPoint(pDoc, mv, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_COMPUTE:
            OnCompute(pDoc, mv);
            return;
        case IDC_REF_TYPE: {
            const int nSel = State(nId).nSel;
            if (nSel < 0)
                return;
            // The stored name survives a change of type. FillRefCombo selects it again if an item
            // of the new kind has that name, and shows row 0 otherwise.
            mv.m_iRefCtrlType = static_cast<BYTE>(nSel);
            m_iRefCtrlType = mv.m_iRefCtrlType;
            m_strRefName = mv.m_strRefName;
            FillRefCombo();
            UpdateControls();
            pDoc->SetModifiedFlag();
            return;
        }
        default:
            // False means that nothing was stored, so the page is not marked as modified.
            if (!WriteField(mv, nId))
                return;
            pDoc->SetModifiedFlag();
            return;
    }
}

// Works in two stages. Texts, check boxes and lists are stored by the first switch; what is left
// goes through GetInt and the second switch. A number box that cannot be read thus leaves the
// item's last value in place, and a control with no case in either switch gives false.
bool CMvCartoonDlg::WriteField(CItemMvCt& mv, UINT nId) {
    const ControlState& state = State(nId);
    const BYTE byCheck = state.bCheck ? 1 : 0;
    int n = 0;
    switch (nId) {
        case IDC_ID:
            mv.m_strID = state.strText;
            return true;
        case IDC_TRIGGER:
            mv.m_strTriggerFunc = state.strText;
            return true;
        case IDC_ROTATE:
            mv.m_bAutoRotate = byCheck;
            return true;
        case IDC_SHOW:
            mv.m_bShowMv = byCheck;
            return true;
        case IDC_RUN:
            mv.m_bRunMv = byCheck;
            return true;
        case IDC_REF:
        case IDC_MASK: {
            if (state.nSel < 0)
                return false;
            // The row's text is stored, not its number, because the list is rebuilt from the
            // items' names and positions can shift. Row 0 is stored as text too; Load shows it as
            // row 0 again.
            const CString strRow = RowText(nId, state.nSel);
            if (nId == IDC_REF) {
                mv.m_strRefName = strRow;
                // The panel's copy has to follow the item, or the next FillRefCombo would select
                // the old name.
                m_strRefName = strRow;
            } else {
                mv.m_strMaskName = strRow;
            }
            return true;
        }
        case IDC_SHOW_TYPE:
        case IDC_ORI:
        case IDC_PATH: {
            if (state.nSel < 0)
                return false;
            // The row is known to be 0 or more here, so -1 cannot turn into 255 in the byte.
            const BYTE bySel = static_cast<BYTE>(state.nSel);
            (nId == IDC_SHOW_TYPE ? mv.m_iMvShowType
             : nId == IDC_ORI     ? mv.m_iMvOri
                                  : mv.m_iMvPath) = bySel;
            return true;
        }
        default:
            break;
    }
    if (!GetInt(nId, &n))
        return false;
    switch (nId) {
        case IDC_TIME:
            mv.m_iMvTime = n;
            return true;
        case IDC_POINT_DIST:
            mv.m_iPointDist = n;
            return true;
        case IDC_START_X:
            mv.m_ptTraceStart.x = n;
            return true;
        case IDC_START_Y:
            mv.m_ptTraceStart.y = n;
            return true;
        case IDC_REF_X:
            mv.m_iRefPx = n;
            return true;
        case IDC_REF_Y:
            mv.m_iRefPy = n;
            return true;
        case IDC_ADDR_BYTES:
            mv.m_iAddrBytes = n;
            return true;
        case IDC_SEQ_BYTE:
            mv.m_iSeqByte = n;
            return true;
        default:
            return false;
    }
}

void CMvCartoonDlg::OnCompute(CZarnDoc* pDoc, CItemMvCt& mv) {
    const char* pszCaption = State(IDC_COMPUTE).pszCaption;
    // The button's first caption, from MvControls, is neither of the two constants, so a press
    // before any Load takes the trace branch.
    if (pszCaption == kClear) {
        // Clearing the track: the next trace starts over. The page stores the track, so it has
        // changed.
        mv.pointsLen = 0;
        // Comes after the length is reset, since the caption is chosen from it; the next press
        // then traces.
        ShowComputeCaption(mv);
        pDoc->UpdateAllViews(nullptr);
        pDoc->SetModifiedFlag();
        UpdateControls();
        return;
    }
    // The trace starts from the point the edits show.
    int x = 0;
    int y = 0;
    // Both boxes must hold a number. If either cannot be read, the stored start point is kept
    // whole rather than mixed with one new coordinate.
    if (GetInt(IDC_START_X, &x) && GetInt(IDC_START_Y, &y))
        mv.m_ptTraceStart = CPoint(x, y);
    // Any result but 1 ends here with the caption unchanged, so the next press tries the trace
    // again.
    if (mv.TraceTrack() != 1)
        return;
    // With points in the track the caption becomes "重算", and the next press clears it.
    ShowComputeCaption(mv);
    pDoc->UpdateAllViews(nullptr);
    pDoc->SetModifiedFlag();
    UpdateControls();
}
