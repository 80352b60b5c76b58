/*
 * Edits a slider track, the part pictures grouped with it and the transparency flags of its
 * picture object. Track and parts are all CItemSlider entries in the page's item list, tied
 * together by their tags. FillPartList finds the parts and records their list indices in
 * m_arrPartRows, which PartAt uses when a part is chosen or deleted. After a change of the item
 * list it has to run again, or the rows point at other items. OnEdit passes each control to its
 * handler, and m_iPreviewBmp says which picture the preview draws.
 */
#include "panels/PropertySliderSetDlg.h"

#include <memory>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/PicturePreview.h"
#include "panels/PopupPageList.h"
#include "pictures/BaseObj.h"
#include "widgets/ItemSlider.h"
#include "widgets/PictureItem.h"

namespace {

using Slider = PropertySliderSetDlg;
namespace pi = pictureitem;

constexpr int kParked = 2000;
constexpr const char* kSettings = "滑动条设置";
constexpr const char* kPictures = "图片管理：";

// The sliding directions are stored by row index, 0 to 3, so their order must stay. The end point
// is read-only; OnEdit handles position edits through the start point alone.
std::vector<PanelControl> SliderControls() {
    return {
        {Slider::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Slider::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Slider::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Slider::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Slider::IDC_NAME, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Slider::IDC_STYLE,
         ControlKind::DropList,
         kSettings,
         "滑动方式:",
         {"从左到右", "从右到左", "从下到上", "从上到下"}},
        {Slider::IDC_VALUE, ControlKind::Edit, kSettings, "滑块的初始值:"},
        {Slider::IDC_SCALE, ControlKind::Edit, kSettings, "刻度总大小:"},
        {Slider::IDC_PAGE, ControlKind::DropList, kSettings, "背景:", {"本页面"}},
        {Slider::IDC_MOVE_FUNC, ControlKind::Edit, kSettings, "滑动条值变化时触发的事件:"},
        {Slider::IDC_ALPHA, ControlKind::Check, "", "底图和选中图带透明色"},
        {Slider::IDC_EN_USE, ControlKind::Check, "", "加载使能"},
        {Slider::IDC_TOUCH, ControlKind::Check, "", "触摸操作"},
        {Slider::IDC_SKIP_CLEAR, ControlKind::Check, "", "不绘全透明"},
        {Slider::IDC_RUN_START, ControlKind::Check, "", "测试状态"},
        {Slider::IDC_FRONT_KEY, ControlKind::DropList, "", "单机第", CPanelModel::KeyRows(), false,
         "按键触发前移"},
        {Slider::IDC_BACK_KEY, ControlKind::DropList, "", "单击第", CPanelModel::KeyRows(), false,
         "按键触发后移"},
        {Slider::IDC_CARTOON, ControlKind::DropList, "", "图组ID:", {"NONE"}},
        {Slider::IDC_SWITCH, ControlKind::Edit, "", "条件:"},
        {Slider::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Slider::IDC_ADDR_BYTES, ControlKind::Edit, "", "偏移", {}, true},
        {Slider::IDC_SEQ_BYTE, ControlKind::Edit, "", "长", {}, true},
        {Slider::IDC_ADD_BUTTON, ControlKind::Button, kPictures, "按钮图添加"},
        {Slider::IDC_ADD_PRESSED, ControlKind::Button, kPictures, "按钮点击图"},
        {Slider::IDC_ADD_SELECTED, ControlKind::Button, kPictures, "选中区域图"},
        {Slider::IDC_DELETE, ControlKind::Button, kPictures, "删除选中图"},
        {Slider::IDC_PARTS, ControlKind::List, kPictures, ""},
        {Slider::IDC_PREVIEW, ControlKind::Preview, kPictures, ""},
    };
}

// A cast of null gives null, so the result of SelectedItem can be passed in unchecked and one test
// afterwards covers both no selection and another kind of item.
CItemSlider* AsSlider(CItemBase* pItem) {
    return dynamic_cast<CItemSlider*>(pItem);
}

// A part of the track's group: a slider with a picture object whose tag is the track's without
// bits 13 to 15.
bool IsPartOf(const CItemBase* pItem, WORD wTrackTag) {
    return pItem != nullptr && pItem->m_nItemType == kind::Slider &&
           pi::PoolObject(pItem->m_iBmpIndex) != nullptr &&
           pItem->m_SeqTag == (wTrackTag & Slider::kTagMask);
}

}  // namespace

// Before a track is loaded the address shows 1 where the other number boxes show 0, and the
// load-enable box is ticked.
PropertySliderSetDlg::PropertySliderSetDlg() : CPanelModel(IDD, SliderControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_VALUE, IDC_SCALE, IDC_ADDR_BYTES,
                     IDC_SEQ_BYTE})
        SetInt(nId, 0);
    SetInt(IDC_ADDR, 1);
    Ctl(IDC_EN_USE).bCheck = TRUE;
}

// Without a page the panel is hidden. Without a selected slider, or when its picture object cannot
// be found, the controls keep what they showed before.
void PropertySliderSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemSlider* pTrack = AsSlider(SelectedItem(pDoc));
    if (pTrack == nullptr)
        return;
    CItemSlider& track = *pTrack;
    CBaseObj* pObj = pi::PoolObject(track.m_iBmpIndex);
    // The picture object is required because the two transparency boxes further down are read from
    // it, not from the track.
    if (pObj == nullptr)
        return;
    SetInt(IDC_LEFT, track.m_ptTopLeft.x);
    SetInt(IDC_TOP, track.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, track.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, track.m_ptBottomRight.y);
    SetText(IDC_NAME, track.m_strName);
    Ctl(IDC_STYLE).nSel = track.sliderStyle;
    Ctl(IDC_EN_USE).bCheck = track.bEnUse ? TRUE : FALSE;
    SetText(IDC_MOVE_FUNC, track.m_strMoveFunc);
    LoadKeyRows(IDC_FRONT_KEY, track.front_key);
    LoadKeyRows(IDC_BACK_KEY, track.back_key);

    // For other pictures both boxes are disabled and cleared, whatever the object holds. For a
    // PNG, a nonzero alpha mode ticks the first box, while the second needs exactly 1.
    const bool bPng = pObj->m_bPng != 0;
    Enable(IDC_ALPHA, bPng);
    Enable(IDC_SKIP_CLEAR, bPng);
    Ctl(IDC_ALPHA).bCheck = bPng && pObj->m_byAlphaMode != 0 ? TRUE : FALSE;
    Ctl(IDC_SKIP_CLEAR).bCheck = bPng && pObj->m_byFlag2 == 1 ? TRUE : FALSE;

    Ctl(IDC_TOUCH).bCheck = track.m_bTouch ? TRUE : FALSE;
    SetInt(IDC_VALUE, track.currValue);
    SetInt(IDC_SCALE, track.tScaleValue);
    FillPartList();
    LoadPageList(pDoc, track);
    SetText(IDC_SWITCH, track.switchCt);
    // Each load sets the preview back to the track's own picture, so a part chosen earlier is no
    // longer the one drawn.
    m_iPreviewBmp = track.m_iBmpIndex;
    SetInt(IDC_ADDR, track.m_iAddr);
    SetInt(IDC_ADDR_BYTES, track.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, track.m_iSeqByte);
    Ctl(IDC_RUN_START).bCheck = track.bRunStart ? TRUE : FALSE;

    CStringArray rows;
    // Added before the animation names, so "NONE" is row 0 and the names follow it. The call below
    // returns the row to select for the stored cartoonId.
    rows.Add("NONE");
    const int nCartoon = theApp.FillAnimationNameCombo(rows, track.cartoonId);
    SetRows(IDC_CARTOON, rows, nCartoon);
    UpdateControls();
}

// FillRows gets the address of the track's m_cPageIndex, which is why the track is not const here
// although this is part of loading.
void PropertySliderSetDlg::LoadPageList(CZarnDoc* pDoc, CItemSlider& track) {
    CStringArray rows;
    const int nSel = popuppagelist::FillRows(*pDoc, track.m_strPageName, rows, &track.m_cPageIndex);
    SetRows(IDC_PAGE, rows, nSel);
}

// Rebuilds the part rows from the current item list. It clears the old indices first, so with no
// track selected, or a track without the group bit, both the rows and m_arrPartRows end up empty.
void PropertySliderSetDlg::FillPartList() {
    m_arrPartRows.clear();
    CZarnDoc* pDoc = ActivePage();
    const CItemSlider* pTrack = AsSlider(SelectedItem(pDoc));
    CStringArray rows;
    // The null test comes first and also guards the use of pDoc in the block, since a track was
    // found through it. The group bit saves the scan for a track that has had no part added.
    if (pTrack != nullptr && (pTrack->m_SeqTag & kGroupBit) != 0) {
        const CItemArray& list = pDoc->GetCurrentList();
        for (int i = 0; i < list.GetSize(); ++i) {
            // The track is a slider too and must not be listed as its own part. IsPartOf has
            // already checked the picture object, so the line below can use it without a test.
            if (list[i] == pTrack || !IsPartOf(list[i], pTrack->m_SeqTag))
                continue;
            rows.Add(pi::PoolObject(list[i]->m_iBmpIndex)->m_strBmpName);
            // Added together with the row's text, so row and entry numbers agree: parts at list
            // indices 4 and 7 become rows 0 and 1, with entries 4 and 7.
            m_arrPartRows.push_back(i);
        }
    }
    // The rows are new, so no earlier choice carries over; -1 leaves none selected.
    SetRows(IDC_PARTS, rows, -1);
    UpdateControls();
}

// Turns a row of the part list into its item. A row of -1, for no choice, gives null like a row
// past the end.
CItemSlider* PropertySliderSetDlg::PartAt(CZarnDoc* pDoc, int nRow) const {
    if (nRow < 0 || nRow >= static_cast<int>(m_arrPartRows.size()))
        return nullptr;
    const int nIndex = m_arrPartRows[static_cast<size_t>(nRow)];
    const CItemArray& list = pDoc->GetCurrentList();
    // The recorded index is checked against the list as it is now, which may be shorter than when
    // the rows were filled.
    return nIndex < list.GetSize() ? AsSlider(list[nIndex]) : nullptr;
}

void PropertySliderSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId != IDC_PREVIEW)
        return;
    // The object is looked up at each drawing from the index, so no pointer is kept, and an index
    // without a picture draws nothing.
    CBaseObj* pObj = pi::PoolObject(m_iPreviewBmp);
    if (pObj == nullptr)
        return;
    picturepreview::Draw(pDC, rcBox, *pObj, pObj->GetItemWidth(), pObj->GetItemHeight());
}

// Position, part and page edits have handlers of their own and return at once. The picture flags
// and the plain fields report through their result whether the document has to be marked.
void PropertySliderSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemSlider* pTrack = AsSlider(SelectedItem(pDoc));
    if (pTrack == nullptr)
        return;
    CItemSlider& track = *pTrack;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            // The left box is paired with the right one and the top box with the bottom one, so
            // the end coordinate of the same axis goes along with the edit.
            MoveStartPoint(pDoc, track, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_ADD_BUTTON:
        case IDC_ADD_PRESSED:
        case IDC_ADD_SELECTED:
            OnAddPart(pDoc, nId);
            return;
        case IDC_DELETE:
            OnDeletePart(pDoc);
            return;
        case IDC_PARTS:
            OnChoosePart(pDoc);
            return;
        case IDC_PAGE:
            if (State(IDC_PAGE).nSel < 0)
                return;
            // OnPage stores the name alone. The Load that follows goes through LoadPageList, where
            // FillRows is handed the new name together with m_cPageIndex.
            OnPage(track);
            pDoc->SetModifiedFlag();
            Load();
            return;
        case IDC_ALPHA:
        case IDC_SKIP_CLEAR:
            if (WritePictureFlag(pDoc, track, nId))
                pDoc->SetModifiedFlag();
            return;
        default:
            if (WriteField(pDoc, track, nId))
                pDoc->SetModifiedFlag();
            return;
    }
}

// Stores one plain field of the track. A false result means that nothing was written, and the
// document is then not marked as modified.
bool PropertySliderSetDlg::WriteField(CZarnDoc* pDoc, CItemSlider& track, UINT nId) {
    const ControlState& state = State(nId);
    const int bCheck = state.bCheck ? 1 : 0;
    int n = 0;
    switch (nId) {
        case IDC_NAME:
            track.m_strName = state.strText;
            return true;
        case IDC_MOVE_FUNC:
            track.m_strMoveFunc = state.strText;
            return true;
        case IDC_SWITCH:
            track.switchCt = state.strText;
            return true;
        case IDC_EN_USE:
            track.bEnUse = bCheck;
            return true;
        case IDC_TOUCH:
            track.m_bTouch = bCheck;
            return true;
        case IDC_RUN_START:
            track.bRunStart = bCheck;
            return true;
        case IDC_STYLE:
            if (state.nSel < 0)
                return false;
            track.sliderStyle = state.nSel;
            return true;
        case IDC_FRONT_KEY:
        case IDC_BACK_KEY:
            // The row number is stored in a BYTE, so 255 is the last one accepted; the cast would
            // turn 256 into 0.
            if (state.nSel < 0 || state.nSel > 0xFF)
                return false;
            (nId == IDC_FRONT_KEY ? track.front_key : track.back_key) =
                static_cast<BYTE>(state.nSel);
            return true;
        case IDC_CARTOON:
            if (state.nSel < 0)
                return false;
            // The animation is stored by its row text and not by its index, so row 0 stores
            // "NONE". Load finds the row again from that text.
            track.cartoonId = RowText(nId, state.nSel);
            return true;
        case IDC_VALUE:
            if (!GetInt(nId, &n))
                return false;
            track.currValue = n;
            // The button parts follow the value.
            pDoc->UpdateAllViews(nullptr);
            return true;
        case IDC_SCALE:
            if (!GetInt(nId, &n))
                return false;
            track.tScaleValue = n;
            return true;
        case IDC_ADDR:
            // A value outside 0 to kMaxAddr is refused and the old address stays; it is not moved
            // to the nearest limit.
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return false;
            track.m_iAddr = n;
            return true;
        case IDC_ADDR_BYTES:
            if (!GetIntIn(nId, 0, kMaxAddrBytes, &n))
                return false;
            track.m_iAddrBytes = n;
            return true;
        case IDC_SEQ_BYTE:
            if (!GetInt(nId, &n))
                return false;
            track.m_iSeqByte = n;
            return true;
        default:
            return false;
    }
}

// Both flags live in the picture object, not in the slider, which is why the track can be const.
// The result is false when there is no PNG to change.
bool PropertySliderSetDlg::WritePictureFlag(CZarnDoc* pDoc, const CItemSlider& track, UINT nId) {
    CBaseObj* pObj = pi::PoolObject(track.m_iBmpIndex);
    // Transparency is kept for PNG pictures only.
    if (pObj == nullptr || !pObj->m_bPng)
        return false;
    const BYTE byCheck = State(nId).bCheck ? 1 : 0;
    if (nId == IDC_SKIP_CLEAR) {
        // This flag concerns the track's own picture alone, so the method returns before the loop
        // over the parts.
        pObj->m_byFlag2 = byCheck;
        return true;
    }
    pObj->m_byAlphaMode = byCheck;
    // The selected-area picture is drawn over the track and takes the same transparency.
    for (CItemBase* pItem : pDoc->GetCurrentList()) {
        const auto* pPart = AsSlider(pItem);
        // IsPartOf has confirmed that the part has a picture object, so the loop can dereference
        // it below without another test.
        if (pPart == nullptr || pPart == &track || !IsPartOf(pPart, track.m_SeqTag) ||
            pPart->m_wPartKind != CItemSlider::kSelectedPart)
            continue;
        pi::PoolObject(pPart->m_iBmpIndex)->m_byAlphaMode = byCheck;
        // The first selected-area part in list order takes the setting; the search ends there.
        break;
    }
    return true;
}

void PropertySliderSetDlg::OnPage(CItemSlider& track) {
    // The row's text is stored instead of its number. OnEdit has already turned away an empty
    // selection before this call.
    track.m_strPageName = RowText(IDC_PAGE, State(IDC_PAGE).nSel);
}

// Adds a picture chosen by the user as a new part of the track. The order matters: create the
// part, take the undo snapshot, find the track again, then change the tag and the list, so that
// the snapshot holds neither change.
void PropertySliderSetDlg::OnAddPart(CZarnDoc* pDoc, UINT nId) {
    CFileDialog dlg(TRUE, "*.bmp", CString(), OFN_HIDEREADONLY,
                    "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||");
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    // The page or its selection may have changed while the dialog was open.
    if (ActivePage() != pDoc || AsSlider(SelectedItem(pDoc)) == nullptr)
        return;
    const CString strPath = dlg.GetPathName();
    // Held by a unique_ptr until the list takes it over, so a return before that point frees the
    // part.
    auto pNew = std::make_unique<CItemSlider>(kParked, kParked, strPath);
    // The move into the list empties pNew but leaves the object where it is, so this reference
    // remains usable for the lines after it.
    CItemSlider& part = *pNew;
    // The snapshot keeps the list before the part comes; the panel goes on with the track's
    // copy in the new current list, at the same index.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    CItemSlider* pTrack = AsSlider(SelectedItem(pDoc));
    if (pTrack == nullptr)
        return;
    // Without this bit FillPartList would not look for parts at all. Setting it again for a second
    // part changes nothing.
    pTrack->m_SeqTag |= kGroupBit;
    part.m_pDoc = pDoc;
    pDoc->GetCurrentList().Add(std::move(pNew));
    pDoc->SetModifiedFlag();
    if (CBaseObj* pObj = pi::PoolObject(part.m_iBmpIndex); pObj != nullptr) {
        // This is the tag that IsPartOf compares, so it makes the new item a part of this track.
        // The picture name set next is the text shown in its list row.
        part.m_SeqTag = pTrack->m_SeqTag & kTagMask;
        pObj->m_strBmpName = CZarnApp::GetFileTitleFromPath(strPath);
    }
    // The kind tells the parts of a group apart; WritePictureFlag, for one, looks for
    // kSelectedPart. The last branch serves IDC_ADD_SELECTED, the one remaining id that OnEdit
    // sends here.
    if (nId == IDC_ADD_BUTTON) {
        part.strPicNote = CString(u8"按钮图片");
        part.m_wPartKind = CItemSlider::kButtonPart;
    } else if (nId == IDC_ADD_PRESSED) {
        part.strPicNote = CString(u8"按钮按下的图片");
        part.m_wPartKind = CItemSlider::kPressedPart;
    } else {
        part.strPicNote = CString(u8"进度条选中的图片");
        part.m_wPartKind = CItemSlider::kSelectedPart;
    }
    FillPartList();
    pDoc->UpdateAllViews(nullptr);
}

void PropertySliderSetDlg::OnDeletePart(CZarnDoc* pDoc) {
    const int nRow = State(IDC_PARTS).nSel;
    // PartAt also checks the row number, so the direct access to m_arrPartRows below stays within
    // its bounds.
    if (PartAt(pDoc, nRow) == nullptr)
        return;
    const int nIndex = m_arrPartRows[static_cast<size_t>(nRow)];
    // Under an undo step like any other change of the list; the part's picture keeps its pool
    // entry, so that undo brings the part back whole.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    pDoc->GetCurrentList().RemoveAt(nIndex);
    // Removing an earlier entry moves the track down by one: with the track at 5, deleting index 3
    // makes it 4, while deleting index 8 leaves it at 5. Without this the selection would slip to
    // the next item.
    if (nIndex < pDoc->m_iSelIndex)
        --pDoc->m_iSelIndex;
    pDoc->SetModifiedFlag();
    // The preview may have been showing the deleted part, so it goes back to the track's picture,
    // or to -1 when nothing is selected.
    m_iPreviewBmp = -1;
    if (const CItemBase* pTrack = SelectedItem(pDoc))
        m_iPreviewBmp = pTrack->m_iBmpIndex;
    // The entries after the removed one have moved down by one, so the recorded indices have to be
    // gathered again.
    FillPartList();
    pDoc->UpdateAllViews(nullptr);
}

// Changes the preview picture and nothing else: the track remains the selected item, and the
// document is not marked as modified.
void PropertySliderSetDlg::OnChoosePart(CZarnDoc* pDoc) {
    const CItemSlider* pPart = PartAt(pDoc, State(IDC_PARTS).nSel);
    if (pPart == nullptr || pi::PoolObject(pPart->m_iBmpIndex) == nullptr)
        return;
    m_iPreviewBmp = pPart->m_iBmpIndex;
    UpdateControls();
}
