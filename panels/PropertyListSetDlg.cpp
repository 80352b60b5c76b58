/*
 * Shows the selected list widget and writes edits back to it. Load is more than a display step:
 * through CarryEditBoxes it compares the list's corner with the one last seen and shifts the edit
 * boxes lying inside by the same amount. OnEdit sends the four colour buttons to OnColor and the
 * rest to WritePlain, which tells it whether a value was stored and whether the views must be
 * redrawn. The transparency flag is the exception among the fields, as it is kept on the pooled
 * picture and not on the list.
 */
#include "panels/PropertyListSetDlg.h"

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemEdite.h"
#include "panels/ColorCode.h"
#include "panels/PointField.h"
#include "pictures/BaseObj.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemList.h"
#include "widgets/PictureItem.h"

namespace {

using List = CPropertyListSetDlg;
namespace pi = pictureitem;

std::vector<PanelControl> ListControls() {
    return {
        {List::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {List::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {List::IDC_RIGHT, ControlKind::Edit, "终点", "横(X):", {}, true},
        {List::IDC_BOTTOM, ControlKind::Edit, "终点", "纵(Y):", {}, true},
        {List::IDC_ID, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {List::IDC_BG_CHOICE,
         ControlKind::DropList,
         "",
         "背景选取：",
         {"局部位图", "全屏位图", "选取纯色"}},
        {List::IDC_LOAD_SHOW, ControlKind::Check, "", "加载显示"},
        {List::IDC_ALPHA, ControlKind::Check, "", "带透明色"},
        {List::IDC_FORE_PICK, ControlKind::Button, "颜色设置", "前景色"},
        {List::IDC_FORE_SWATCH, ControlKind::Swatch, "颜色设置", ""},
        {List::IDC_FORE_CODE, ControlKind::ReadOnly, "颜色设置", ""},
        {List::IDC_ROW_BACK_PICK, ControlKind::Button, "颜色设置", "行背景"},
        {List::IDC_ROW_BACK_SWATCH, ControlKind::Swatch, "颜色设置", ""},
        {List::IDC_ROW_BACK_CODE, ControlKind::ReadOnly, "颜色设置", ""},
        {List::IDC_FOCUS_PICK, ControlKind::Button, "颜色设置", "选中色"},
        {List::IDC_FOCUS_SWATCH, ControlKind::Swatch, "颜色设置", ""},
        {List::IDC_FOCUS_CODE, ControlKind::ReadOnly, "颜色设置", ""},
        {List::IDC_BASE_PICK, ControlKind::Button, "颜色设置", "底 色"},
        {List::IDC_BASE_SWATCH, ControlKind::Swatch, "颜色设置", ""},
        {List::IDC_BASE_CODE, ControlKind::ReadOnly, "颜色设置", ""},
        {List::IDC_INIT_ROW, ControlKind::Edit, "", "初始选中行索引值:", {}, true},
        {List::IDC_SPACING, ControlKind::Edit, "", "行间距：", {}, true},
        {List::IDC_UP_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发上移"},
        {List::IDC_DOWN_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发下移"},
        {List::IDC_ON_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发选中"},
        {List::IDC_CLICK_FUNC, ControlKind::Edit, "", "点击后触发事件"},
        {List::IDC_TO_PAGES, ControlKind::MultiLine, "", "转发的页面名字(用,区分多页面)："},
        {List::IDC_WORDS, ControlKind::MultiLine, "", "列表文字(用,区分多页面)："},
    };
}

// Load and WritePlain both go through this table, so a box reads and writes the same coordinate.
// The flags select the end point and then Y.
constexpr PointField kCorners[] = {
    {List::IDC_LEFT, false, false},
    {List::IDC_TOP, false, true},
    {List::IDC_RIGHT, true, false},
    {List::IDC_BOTTOM, true, true},
};

// Background choices above this are no choice the list knows: shown and kept as the first.
constexpr WORD kMaxBgChoice = 3;

// Gives null when the selected item is not a list; Load then leaves the panel as it is and OnEdit
// does nothing.
CItemList* SelectedList(CZarnDoc* pDoc) {
    return dynamic_cast<CItemList*>(CPanelModel::SelectedItem(pDoc));
}

}  // namespace

CPropertyListSetDlg::CPropertyListSetDlg() : CPanelModel(IDD, ListControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_INIT_ROW, IDC_SPACING})
        SetInt(nId, 0);
}

void CPropertyListSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemList* pList = SelectedList(pDoc);
    if (pList == nullptr)
        return;
    CItemList& list = *pList;
    for (const PointField& corner : kCorners)
        SetInt(corner.nId, PointFieldValue(list, corner));
    SetText(IDC_CLICK_FUNC, list.m_strClickFunc);
    SetText(IDC_ID, list.m_strID);
    if (list.iListBg_Choose > kMaxBgChoice)
        list.iListBg_Choose = 0;
    Ctl(IDC_BG_CHOICE).nSel = list.iListBg_Choose;
    Ctl(IDC_LOAD_SHOW).bCheck = list.m_bLoadShow ? TRUE : FALSE;
    // The picture may be absent. The box is then unchecked and disabled, and WritePlain refuses
    // the edit as well.
    const CBaseObj* pObj = pi::PoolObject(list.m_iBmpIndex);
    Ctl(IDC_ALPHA).bCheck = pObj != nullptr && pObj->m_byAlphaMode == 1 ? TRUE : FALSE;
    Enable(IDC_ALPHA, pObj != nullptr);
    SetText(IDC_TO_PAGES, list.m_strToPages);
    SetText(IDC_WORDS, list.itemWords);
    LoadKeyRows(IDC_UP_KEY, list.up_key);
    LoadKeyRows(IDC_DOWN_KEY, list.down_key);
    LoadKeyRows(IDC_ON_KEY, list.on_key);
    SetInt(IDC_INIT_ROW, list.iChoosedInit);
    SetInt(IDC_SPACING, list.inter);
    SetText(IDC_FORE_CODE, colorcode::Format(list.m_cForeRow, list.m_cForeCol));
    SetText(IDC_ROW_BACK_CODE, colorcode::Format(list.m_cRowBackRow, list.m_cRowBackCol));
    SetText(IDC_FOCUS_CODE, colorcode::Format(list.m_cFocusRow, list.m_cFocusCol));
    SetText(IDC_BASE_CODE, colorcode::Format(list.m_cBaseRow, list.m_cBaseCol));
    Ctl(IDC_FORE_SWATCH).clr = list.m_clrFore;
    Ctl(IDC_ROW_BACK_SWATCH).clr = list.m_clrRowBack;
    Ctl(IDC_FOCUS_SWATCH).clr = list.m_clrFocus;
    Ctl(IDC_BASE_SWATCH).clr = list.m_clrBase;
    // Has to run at each refresh, because it also records the corner from which the next shift is
    // measured.
    CarryEditBoxes(pDoc, list);
    UpdateControls();
}

void CPropertyListSetDlg::CarryEditBoxes(CZarnDoc* pDoc, CItemList& list) {
    // The last corner is kept in 16 bits, so a negative one is stored wrapped: -5 becomes 65531.
    // If the list then moves to 3, the difference is -65528, and the cast to short brings back the
    // true shift of 8.
    const short dx = static_cast<short>(wrapint::Sub(list.m_ptTopLeft.x, list.m_wLastX));
    const short dy = static_cast<short>(wrapint::Sub(list.m_ptTopLeft.y, list.m_wLastY));
    // Several items dragged together move their boxes themselves.
    const bool bGroupMove =
        theApp.m_iToolKind == kind::ToolMultiSelect || theApp.m_bRubberBand != 0;
    // During a group move the boxes must not be shifted here, or they would travel the distance
    // twice.
    if ((dx != 0 || dy != 0) && !bGroupMove) {
        const CItemArray& items = pDoc->GetCurrentList();
        for (int i = 0; i < items.GetSize(); ++i) {
            CItemBase* pItem = items[i];
            if (pItem == nullptr || pItem->m_nItemType != kind::EditBox)
                continue;
            // The cast is checked in addition to the kind, so an item that is marked as an edit
            // box but has another class is passed over.
            auto* pBox = dynamic_cast<CItemEdite*>(pItem);
            // The rows that lay within the list where the last refresh saw it, edges included.
            if (pBox != nullptr && pBox->m_ptTopLeft.x >= wrapint::Sub(list.m_ptTopLeft.x, dx) &&
                pBox->m_ptBottomRight.x <= wrapint::Sub(list.m_ptBottomRight.x, dx) &&
                pBox->m_ptTopLeft.y >= wrapint::Sub(list.m_ptTopLeft.y, dy) &&
                pBox->m_ptBottomRight.y <= wrapint::Sub(list.m_ptBottomRight.y, dy))
                pBox->MoveBy(dx, dy);
        }
    }
    // Recorded even when nothing was carried. After a group move the old corner would otherwise
    // still count as a shift, and the next Load outside such a move would push the boxes again. A
    // list moved from 100 to 130 carries a box at 110 to 140, and the following Load finds a shift
    // of 0.
    list.m_wLastX = static_cast<WORD>(list.m_ptTopLeft.x);
    list.m_wLastY = static_cast<WORD>(list.m_ptTopLeft.y);
}

// Returns true only after storing a value; OnEdit relies on this to leave the page unmarked after
// a refused entry. The redraw flag starts as false, so a field that shows on the page has to set
// it.
bool CPropertyListSetDlg::WritePlain(CItemList& list, UINT nId, bool* pbRedraw) {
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
            // The lookup result is used without a null test. This holds because the four case
            // labels above are exactly the ids in kCorners; a new label needs a row there too.
            PointFieldValue(list, *FindPointField(kCorners, nId)) = n;
            // Follows the corner write so that the drawing rectangle is brought in line before
            // OnEdit redraws the views.
            list.SyncDrawRect();
            *pbRedraw = true;
            return true;
        case IDC_ID:
            list.m_strID = state.strText;
            // The application's name list follows at the next save of the page.
            list.m_bIDChanged = 1;
            return true;
        case IDC_BG_CHOICE:
            // With no row chosen nSel is -1, which the WORD cast would turn into 65535, so the
            // stored choice is kept instead.
            if (state.nSel < 0)
                return false;
            list.iListBg_Choose = static_cast<WORD>(state.nSel);
            *pbRedraw = true;
            return true;
        case IDC_LOAD_SHOW:
            list.m_bLoadShow = state.bCheck ? 1 : 0;
            return true;
        case IDC_ALPHA: {
            CBaseObj* pObj = pi::PoolObject(list.m_iBmpIndex);
            if (pObj == nullptr)
                return false;
            // The change goes to the pool object that m_iBmpIndex refers to; no field of the list
            // is altered.
            pObj->m_byAlphaMode = state.bCheck ? 1 : 0;
            *pbRedraw = true;
            return true;
        }
        case IDC_INIT_ROW:
            if (!GetInt(nId, &n))
                return false;
            list.iChoosedInit = n;
            return true;
        // Typing 300 stores 44 and typing -1 stores 255; only text that GetInt refuses leaves the
        // spacing alone.
        case IDC_SPACING:
            if (!GetInt(nId, &n))
                return false;
            // The record keeps one byte: the low 8 bits of what is typed.
            list.inter = static_cast<BYTE>(n & 0xFF);
            *pbRedraw = true;
            return true;
        case IDC_UP_KEY:
        case IDC_DOWN_KEY:
        case IDC_ON_KEY: {
            // The row number itself is stored as the key, so it has to fit one byte. -1, no
            // choice, would otherwise become 255.
            if (state.nSel < 0 || state.nSel > 0xFF)
                return false;
            const BYTE cKey = static_cast<BYTE>(state.nSel);
            (nId == IDC_UP_KEY     ? list.up_key
             : nId == IDC_DOWN_KEY ? list.down_key
                                   : list.on_key) = cKey;
            return true;
        }
        case IDC_CLICK_FUNC:
            list.m_strClickFunc = state.strText;
            return true;
        case IDC_TO_PAGES:
            list.m_strToPages = state.strText;
            return true;
        case IDC_WORDS:
            list.itemWords = state.strText;
            return true;
        default:
            return false;
    }
}

void CPropertyListSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemList* pList = SelectedList(pDoc);
    if (pList == nullptr)
        return;
    switch (nId) {
        case IDC_FORE_PICK:
        case IDC_ROW_BACK_PICK:
        case IDC_FOCUS_PICK:
        case IDC_BASE_PICK:
            // OnColor marks, redraws and reloads by itself, so this path returns without the steps
            // below.
            OnColor(pDoc, *pList, nId);
            return;
        default: {
            bool bRedraw = false;
            // Stops for refused values and for ids that store nothing, such as the swatches and
            // colour codes.
            if (!WritePlain(*pList, nId, &bRedraw))
                return;
            pDoc->SetModifiedFlag();
            if (bRedraw)
                pDoc->UpdateAllViews(nullptr);
            return;
        }
    }
}

// Each branch leaves at once when PickColorInto returns false, so the extra copies, the modified
// flag and the reload happen only after a colour was taken.
void CPropertyListSetDlg::OnColor(CZarnDoc* pDoc, CItemList& list, UINT nId) {
    switch (nId) {
        case IDC_FORE_PICK:
            if (!PickColorInto(pDoc, &list, &list.m_clrFore, &list.m_cForeRow, &list.m_cForeCol))
                return;
            break;
        // Mind the argument order: PickColorInto takes the row before the column, SetDrawColor the
        // column before the row.
        case IDC_ROW_BACK_PICK:
            if (!PickColorInto(pDoc, &list, &list.m_clrRowBack, &list.m_cRowBackRow,
                               &list.m_cRowBackCol))
                return;
            // The row background is also the item colour and the page's pen colour.
            pDoc->SetDrawColor(list.m_clrRowBack, list.m_cRowBackCol, list.m_cRowBackRow, TRUE);
            break;
        case IDC_FOCUS_PICK:
            if (!PickColorInto(pDoc, &list, &list.m_clrFocus, &list.m_cFocusRow, &list.m_cFocusCol))
                return;
            break;
        // Stands for IDC_BASE_PICK, the only other id OnEdit sends here. Any further colour button
        // needs its own case, or it would change the base colour.
        default:
            if (!PickColorInto(pDoc, &list, &list.m_clrBase, &list.m_cBaseRow, &list.m_cBaseCol))
                return;
            // The base colour is held twice; m_nColorWord has to follow m_clrBase or the two would
            // differ after a pick.
            list.m_nColorWord = list.m_clrBase;
            break;
    }
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    // Brings the new swatch and code into the panel, since the pick writes only to the list.
    Load();
}
