/*
 * Edits an animation: the selected head item and its frames, which are items of the same page list
 * parked outside the page and tied to the head by the masked part of m_SeqTag. Load fills the
 * controls from the head, and RefreshFrameList scans the page and records in m_arrFrameRows which
 * list index each row stands for. OnEdit sends each control to its handler, and the handlers reach
 * frames through FrameAt. Since rows hold indexes, code that inserts or removes items must call
 * RefreshFrameList before rows are used again.
 */
#include "panels/PropertyCartoonSetDlg.h"

#include <functional>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/AllSameKind.h"
#include "panels/JumpPage.h"
#include "panels/PicturePreview.h"
#include "pictures/BaseObj.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemCartoon.h"
#include "widgets/PictureItem.h"

namespace {

using Cartoon = PropertyCartoonSetDlg;
namespace pi = pictureitem;

// Also the test for a frame: LoadRefLists takes an animation whose top is at 2000 or below it for
// a parked frame, not a head.
constexpr int kParked = 2000;
constexpr const char* kGroup = "图片组设置及点击和切换事件";

std::vector<PanelControl> CartoonControls() {
    return {
        {Cartoon::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Cartoon::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Cartoon::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Cartoon::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Cartoon::IDC_NAME, ControlKind::Edit, "", "ID值:"},
        {Cartoon::IDC_ONLY, ControlKind::ReadOnly, "", ""},
        {Cartoon::IDC_FRAMES, ControlKind::List, "图片组管理：", ""},
        {Cartoon::IDC_ADD, ControlKind::Button, "图片组管理：", "添 加"},
        {Cartoon::IDC_DELETE, ControlKind::Button, "图片组管理：", "删 除"},
        {Cartoon::IDC_PREVIEW, ControlKind::Preview, "图片组管理：", ""},
        {Cartoon::IDC_BROWSE, ControlKind::Button, "图片组管理：", "浏览"},
        {Cartoon::IDC_SHOW_STYLE,
         ControlKind::DropList,
         kGroup,
         "显示方式:",
         {"循环显示", "顺序显示", "独立显示"}},
        {Cartoon::IDC_DELAY, ControlKind::Edit, kGroup, "切换延时:", {}, true, "*20ms"},
        {Cartoon::IDC_FIRST_PIC, ControlKind::DropList, kGroup, "首幅图片:"},
        {Cartoon::IDC_SWITCH_FUNC, ControlKind::Edit, kGroup, "切换事件"},
        {Cartoon::IDC_SWITCH_STYLE,
         ControlKind::DropList,
         kGroup,
         "切换效果",
         {"顺序显示", "差异切换", "左右百叶窗", "上下百叶窗", "从上到下", "从下到上", "从左到右",
          "从右到左"}},
        {Cartoon::IDC_NOTE, ControlKind::Edit, kGroup, "图片说明"},
        {Cartoon::IDC_UPDATE, ControlKind::Button, kGroup, "更 新"},
        {Cartoon::IDC_TO_PAGE, ControlKind::DropList, kGroup, "跳转页面", {"无"}},
        {Cartoon::IDC_CLICK_FUNC, ControlKind::Edit, kGroup, "图片点击"},
        {Cartoon::IDC_RUN_START, ControlKind::Check, "", "加载后运行"},
        {Cartoon::IDC_SHOW, ControlKind::Check, "", "加载显示"},
        {Cartoon::IDC_REF, ControlKind::DropList, "", "引用ID:", {"NONE"}},
        {Cartoon::IDC_ALPHA, ControlKind::Check, "", "带透明色"},
        {Cartoon::IDC_SKIP_CLEAR, ControlKind::Check, "", "不绘全透明"},
        {Cartoon::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发"},
        {Cartoon::IDC_ALARM, ControlKind::DropList, "", "绑定报警ID", {"NONE"}},
        {Cartoon::IDC_TOUCH, ControlKind::Check, "", "可触摸操作"},
        {Cartoon::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Cartoon::IDC_ADDR_BYTES, ControlKind::Edit, "", "偏移", {}, true},
        {Cartoon::IDC_SEQ_BYTE, ControlKind::Edit, "", "长", {}, true},
    };
}

// Null in gives null out, as does an item of another kind, so one check by the caller covers both.
CItemCartoon* AsCartoon(CItemBase* pItem) {
    return dynamic_cast<CItemCartoon*>(pItem);
}

}  // namespace

// These values stand in the controls until the first Load replaces them.
PropertyCartoonSetDlg::PropertyCartoonSetDlg() : CPanelModel(IDD, CartoonControls()) {
    for (UINT nId :
         {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_DELAY, IDC_ADDR_BYTES, IDC_SEQ_BYTE})
        SetInt(nId, 0);
    SetInt(IDC_ADDR, 1);
    Ctl(IDC_SWITCH_STYLE).nSel = 0;
}

// Without an open page the panel hides; with a selection that is not an animation it keeps what it
// shows.
void PropertyCartoonSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemCartoon* pHead = AsCartoon(SelectedItem(pDoc));
    if (pHead == nullptr)
        return;
    CItemCartoon& head = *pHead;
    // An animation without picture still shows its own fields, so that no edit writes the
    // animation shown before into it; the picture's flags are then off.
    CBaseObj* pObj = pi::PoolObject(head.m_iBmpIndex);
    SetText(IDC_ONLY, pi::OwnsPicture(head) ? CString("only") : CString("REF"));

    CStringArray rows;
    // The stored page name decides the row. The head's row number is then brought in line with it,
    // because a row can shift when the set of pages changes.
    const int nToPage = jumppage::FillRows(rows, head.m_strToPage);
    SetRows(IDC_TO_PAGE, rows, nToPage);
    head.m_wToPageSel = static_cast<WORD>(nToPage);
    LoadRefLists(pDoc, head);

    SetInt(IDC_LEFT, head.m_ptTopLeft.x);
    SetInt(IDC_TOP, head.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, head.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, head.m_ptBottomRight.y);
    SetText(IDC_NAME, head.m_strName);
    Ctl(IDC_SHOW_STYLE).nSel = head.iShowStyle;
    SetInt(IDC_DELAY, head.ctDelays);
    Ctl(IDC_RUN_START).bCheck = head.bRunStart ? TRUE : FALSE;
    // Set before the list has its rows: RefreshFrameList, called further down, reads this choice
    // and passes it on when it fills the list with picture names.
    Ctl(IDC_FIRST_PIC).nSel = head.iFirstPic;
    SetText(IDC_SWITCH_FUNC, head.m_strSwitchFunc);
    SetText(IDC_NOTE, head.strPicNote);
    SetText(IDC_CLICK_FUNC, head.m_strClickFunc);
    Ctl(IDC_SHOW).bCheck = head.m_bShow ? TRUE : FALSE;

    // Both transparency flags belong to the picture object and are offered for PNG pictures only.
    // For other pictures, or none, the boxes are disabled and off.
    const bool bPng = pObj != nullptr && pObj->m_bPng;
    Enable(IDC_ALPHA, bPng);
    Enable(IDC_SKIP_CLEAR, bPng);
    Ctl(IDC_ALPHA).bCheck = bPng && pObj->m_byAlphaMode == 1 ? TRUE : FALSE;
    Ctl(IDC_SKIP_CLEAR).bCheck = bPng && pObj->m_byFlag2 == 1 ? TRUE : FALSE;
    Ctl(IDC_SWITCH_STYLE).nSel = head.iSwitchStyle;
    Ctl(IDC_TOUCH).bCheck = head.m_bTouch ? TRUE : FALSE;

    RefreshFrameList();
    // The key is kept as a byte, and the signed cast turns a stored 255 back into -1, no key.
    LoadKeyRows(IDC_KEY, static_cast<signed char>(head.m_cKeyTrigger));
    SetInt(IDC_ADDR, head.m_iAddr);
    SetInt(IDC_ADDR_BYTES, head.m_iAddrBytes);
    SetInt(IDC_SEQ_BYTE, head.m_iSeqByte);
    UpdateControls();
}

// Row 0, "NONE", stays chosen when the head's reference matches none of the listed names. The head
// itself is left out by its name.
void PropertyCartoonSetDlg::LoadRefLists(CZarnDoc* pDoc, CItemCartoon& head) {
    // The other animations of the page: heads only (frames are parked at 2000, 2000).
    CStringArray rows;
    rows.Add("NONE");
    int nSel = 0;
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr || pItem->m_nItemType != kind::Animation ||
            pItem->m_ptTopLeft.y >= kParked || pItem->m_strName == head.m_strName)
            continue;
        rows.Add(pItem->m_strName);
        // Testing nSel for 0 makes the first match win when several animations share a name.
        if (nSel == 0 && pItem->m_strName == head.m_strRefCartoon)
            nSel = rows.GetSize() - 1;
    }
    SetRows(IDC_REF, rows, nSel);
    SetRows(IDC_ALARM, rows, nSel);
}

// Rebuilds the rows, the row-to-index table, the first-picture list and the preview from the page.
// If the matching items sit at list indexes 4, 5 and 9, row 2 stands for index 9.
void PropertyCartoonSetDlg::RefreshFrameList() {
    m_arrFrameRows.clear();
    CZarnDoc* pDoc = ActivePage();
    CItemCartoon* pHead = AsCartoon(SelectedItem(pDoc));
    CStringArray rows;
    CStringArray pictures;
    m_iPreviewBmp = -1;
    int nCurFrame = -1;
    if (pHead != nullptr) {
        // The mask drops the group bit, which the head carries and its frames do not; without it
        // the head's tag would not equal theirs. The head matches its own tag too, so it takes a
        // row like a frame.
        const WORD wGroup = pHead->m_SeqTag & kTagMask;
        nCurFrame = pHead->m_iCurFrame;
        const CItemArray& list = pDoc->GetCurrentList();
        for (int i = 0; i < list.GetSize(); ++i) {
            const CItemBase* pItem = list[i];
            if (pItem == nullptr || pItem->m_nItemType != kind::Animation ||
                (pItem->m_SeqTag & kTagMask) != wGroup)
                continue;
            const auto* pFrame = AsCartoon(list[i]);
            const CBaseObj* pObj = pi::PoolObject(pItem->m_iBmpIndex);
            // An item without a picture in the pool gets no row, so row numbers count only items
            // that have one.
            if (pFrame == nullptr || pObj == nullptr)
                continue;
            CString strRow;
            strRow.Format("%s,%d,%s%x", pObj->m_strBmpName.GetString(), pFrame->iSwitchStyle,
                          pFrame->strPicNote.GetString(), pFrame->m_SeqTag);
            rows.Add(strRow);
            pictures.Add(pObj->m_strBmpName);
            // The table's size before the push is the row this item is about to get. With a
            // current frame of 1, the second item listed supplies the preview; if no row matches,
            // the preview stays at -1.
            if (static_cast<int>(m_arrFrameRows.size()) == nCurFrame)
                m_iPreviewBmp = pFrame->m_iBmpIndex;
            m_arrFrameRows.push_back(i);
        }
    }
    SetRows(IDC_FRAMES, rows, nCurFrame);
    SetRows(IDC_FIRST_PIC, pictures, State(IDC_FIRST_PIC).nSel);
    UpdateControls();
}

// The index is checked against the list as well as the row against the table, because the list may
// have become shorter since the last refresh. Null also comes back when the item at that index is
// not an animation.
CItemCartoon* PropertyCartoonSetDlg::FrameAt(CZarnDoc* pDoc, int nRow) const {
    if (nRow < 0 || nRow >= static_cast<int>(m_arrFrameRows.size()))
        return nullptr;
    const int nIndex = m_arrFrameRows[static_cast<size_t>(nRow)];
    const CItemArray& list = pDoc->GetCurrentList();
    return nIndex < list.GetSize() ? AsCartoon(list[nIndex]) : nullptr;
}

void PropertyCartoonSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId != IDC_PREVIEW)
        return;
    CBaseObj* pObj = pi::PoolObject(m_iPreviewBmp);
    if (pObj == nullptr || pObj->m_pItem == nullptr)
        return;
    // The background of a PNG preview is kept as 0xAARRGGBB.
    COLORREF clrBack = RGB(255, 255, 255);
    if (CItemCartoon* pHead = AsCartoon(SelectedItem(ActivePage()))) {
        // COLORREF keeps red in its lowest byte, so the channels are taken out one by one:
        // 0xFF336699 becomes RGB(0x33, 0x66, 0x99), and the alpha byte is dropped. Without a
        // selected animation the background is white.
        const DWORD argb = pHead->m_clrPreviewBack;
        clrBack = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    picturepreview::Draw(pDC, rcBox, *pObj, pObj->GetItemWidth(), pObj->GetItemHeight(), clrBack);
}

// The head is taken afresh from the selection on each edit. Handlers with their own case decide
// themselves whether the page was modified; the remaining fields go to WriteField, whose result
// decides it.
void PropertyCartoonSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemCartoon* pHead = AsCartoon(SelectedItem(pDoc));
    if (pHead == nullptr)
        return;
    CItemCartoon& head = *pHead;
    const int bCheck = State(nId).bCheck ? 1 : 0;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            MoveStartPoint(pDoc, head, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_ADD:
            OnAdd(pDoc);
            return;
        case IDC_DELETE:
            OnDelete(pDoc, head);
            return;
        case IDC_FRAMES:
            OnChooseRow(pDoc, head);
            return;
        case IDC_BROWSE:
            OnBrowse();
            return;
        case IDC_UPDATE:
            OnUpdateFrame(pDoc);
            return;
        case IDC_TO_PAGE:
            OnJumpPage(pDoc, head);
            return;
        case IDC_REF:
        case IDC_ALARM:
            OnRef(pDoc, head, nId);
            return;
        case IDC_SHOW:
            // Show and touch are fields of the base item and go through CAllSameKind for the
            // animation kind, not straight into the head.
            CAllSameKind::Apply(pDoc, kind::Animation,
                                [bCheck](CItemBase& item) { item.m_bShow = bCheck; });
            return;
        case IDC_TOUCH:
            CAllSameKind::Apply(pDoc, kind::Animation,
                                [bCheck](CItemBase& item) { item.m_bTouch = bCheck; });
            return;
        case IDC_ALPHA:
        case IDC_SKIP_CLEAR:
            WritePictureFlag(pDoc, head, nId);
            return;
        default:
            if (WriteField(head, nId))
                pDoc->SetModifiedFlag();
            return;
    }
}

// True means a value was stored. False covers controls not handled here and refused values, and
// then the head is unchanged.
bool PropertyCartoonSetDlg::WriteField(CItemCartoon& head, UINT nId) {
    const ControlState& state = State(nId);
    int n = 0;
    switch (nId) {
        case IDC_NAME:
            head.m_strName = state.strText;
            return true;
        case IDC_SWITCH_FUNC:
            head.m_strSwitchFunc = state.strText;
            return true;
        case IDC_CLICK_FUNC:
            head.m_strClickFunc = state.strText;
            return true;
        case IDC_NOTE:
            head.strPicNote = state.strText;
            return true;
        case IDC_RUN_START:
            head.bRunStart = state.bCheck ? 1 : 0;
            return true;
        case IDC_SHOW_STYLE:
        case IDC_FIRST_PIC:
        case IDC_SWITCH_STYLE:
        case IDC_KEY:
            // No choice is refused for all four lists. For the key, -1 would otherwise be cast to
            // a byte and stored as 255.
            if (state.nSel < 0)
                return false;
            if (nId == IDC_SHOW_STYLE)
                head.iShowStyle = state.nSel;
            else if (nId == IDC_FIRST_PIC)
                head.iFirstPic = state.nSel;
            else if (nId == IDC_SWITCH_STYLE)
                head.iSwitchStyle = state.nSel;
            else
                head.m_cKeyTrigger = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_DELAY:
            if (!GetInt(nId, &n))
                return false;
            // The delay counts steps of 20 ms, as the label beside the field says: 50 is one
            // second.
            head.ctDelays = n;
            return true;
        case IDC_ADDR:
            // A value outside 0 to kMaxAddr is refused and the head keeps its old address; the
            // offset below is treated the same way with its own limit.
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return false;
            head.m_iAddr = n;
            return true;
        case IDC_ADDR_BYTES:
            if (!GetIntIn(nId, 0, kMaxAddrBytes, &n))
                return false;
            head.m_iAddrBytes = n;
            return true;
        case IDC_SEQ_BYTE:
            if (!GetInt(nId, &n))
                return false;
            head.m_iSeqByte = n;
            return true;
        default:
            return false;
    }
}

// The flags sit in the pool's picture objects, not in the items, so another item that uses the
// same picture is affected as well. The head and the frames listed in the rows are written
// together to keep the group uniform.
void PropertyCartoonSetDlg::WritePictureFlag(CZarnDoc* pDoc, CItemCartoon& head, UINT nId) {
    const BYTE byCheck = State(nId).bCheck ? 1 : 0;
    bool bWritten = false;
    auto write = [nId, byCheck, &bWritten](const CItemBase& item) {
        if (CBaseObj* pObj = pi::PoolObject(item.m_iBmpIndex)) {
            (nId == IDC_ALPHA ? pObj->m_byAlphaMode : pObj->m_byFlag2) = byCheck;
            bWritten = true;
        }
    };
    // The head is written first and skipped in the loop, where it normally has a row of its own.
    write(head);
    for (int nRow = 0; nRow < static_cast<int>(m_arrFrameRows.size()); ++nRow)
        if (CItemCartoon* pFrame = FrameAt(pDoc, nRow); pFrame != nullptr && pFrame != &head)
            write(*pFrame);
    // When neither the head nor a frame has a picture, nothing changed and the page is not marked.
    if (bWritten)
        pDoc->SetModifiedFlag();
}

// Asks for one or more files and inserts a frame for each behind the chosen row. All checks, and
// the dialog itself, come before the undo snapshot, so a cancelled choice leaves no undo step.
void PropertyCartoonSetDlg::OnAdd(CZarnDoc* pDoc) {
    // Frames go behind the chosen one: with none chosen there is no place for them.
    const int nRow = State(IDC_FRAMES).nSel;
    if (nRow < 0 || nRow >= static_cast<int>(m_arrFrameRows.size()))
        return;
    // The first filter is the one preselected, so the picture type used last is put in front.
    const char* pszFilter = theApp.m_bLastPicPng
                                ? "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||"
                                : "位图文件|*.bmp|PNG图像|*.png|All Files (*.*)|*.*||";
    CFileDialog dlg(TRUE, "*.bmp", CString(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT, pszFilter);
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (dlg.DoModal() != IDOK || dlg.GetPathNames().empty())
        return;
    // The page or its selection may have changed while the dialog was open.
    if (ActivePage() != pDoc || AsCartoon(SelectedItem(pDoc)) == nullptr)
        return;
    // The snapshot keeps the list before the frames come; the new current list holds the
    // same items at the same indices.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    // Turns the row into a position in the page's list. If row 1 is the item at index 6, the first
    // file goes to 7, and as AddFrame moves the position on, the next ones go to 8 and 9 in the
    // order chosen.
    m_iInsertPos = m_arrFrameRows[static_cast<size_t>(nRow)] + 1;
    for (const CString& strPath : dlg.GetPathNames())
        AddFrame(strPath);
    theApp.m_strLastDir = CZarnApp::GetFolderFromPath(dlg.GetPathNames().back());
    // The insertions shifted list indexes, so the table built before them no longer fits.
    RefreshFrameList();
}

// Expects m_iInsertPos to be set by OnAdd and moves it on by one per frame. The head is looked up
// on each call, because the snapshot taken before may have replaced the list.
void PropertyCartoonSetDlg::AddFrame(const CString& strPath) {
    CZarnDoc* pDoc = ActivePage();
    CItemCartoon* pHead = AsCartoon(SelectedItem(pDoc));
    if (pHead == nullptr || m_iInsertPos < 0 || m_iInsertPos > pDoc->GetCurrentList().GetSize())
        return;
    CItemCartoon& head = *pHead;
    auto pFrame = std::make_unique<CItemCartoon>(CPoint(kParked, kParked), strPath);
    // Taken before the pointer is moved into the list: ownership passes on, but the frame stays
    // where it is in memory, so the reference remains usable below.
    CItemCartoon& frame = *pFrame;
    head.m_SeqTag |= kGroupBit;
    // Lets the current frame follow the insertion: with row 1 current and chosen, three new files
    // take rows 2 to 4 and the count ends at 4, the last one added.
    ++head.m_iCurFrame;
    frame.m_pDoc = pDoc;
    pDoc->GetCurrentList().InsertAt(m_iInsertPos, std::move(pFrame));
    // The selection stays on the head, wherever the frame went.
    if (m_iInsertPos <= pDoc->m_iSelIndex)
        ++pDoc->m_iSelIndex;
    ++m_iInsertPos;
    pDoc->SetModifiedFlag();
    CBaseObj* pObj = pi::PoolObject(frame.m_iBmpIndex);
    if (pObj == nullptr || pObj->m_pItem == nullptr)
        return;
    // The frame gets the head's tag without the group bit, which marks heads only. This is the
    // value RefreshFrameList compares to find the frame again.
    frame.m_SeqTag = head.m_SeqTag & kTagMask;
    pObj->m_byAlphaMode = State(IDC_ALPHA).bCheck ? 1 : 0;
    pObj->m_strBmpName = CZarnApp::GetFileTitleFromPath(strPath);
    // With no effect chosen the frame gets 0, the first effect in the list.
    frame.iSwitchStyle = State(IDC_SWITCH_STYLE).nSel >= 0 ? State(IDC_SWITCH_STYLE).nSel : 0;
    frame.strPicNote = State(IDC_NOTE).strText;
}

// Removes the chosen frame under an undo snapshot. Row 0 and the head are tested separately,
// because rows follow the order of the page's list and the head need not be the first of its group
// there.
void PropertyCartoonSetDlg::OnDelete(CZarnDoc* pDoc, CItemCartoon& head) {
    const int nRow = State(IDC_FRAMES).nSel;
    CItemCartoon* pFrame = FrameAt(pDoc, nRow);
    if (pFrame == nullptr)
        return;
    head.m_iCurFrame = nRow;
    // The head stays: deleting it would leave the panel and the page without their item.
    if (nRow == 0 || pFrame == &head) {
        AfxMessageBox(u8"第一幅图片不能被删除！");
        return;
    }
    // The index is still right after the snapshot, which leaves the current list with the same
    // items at the same places.
    const int nIndex = m_arrFrameRows[static_cast<size_t>(nRow)];
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    pDoc->GetCurrentList().RemoveAt(nIndex);
    // With the head at 6, removing index 4 moves it to 5. Equality cannot occur, since the head
    // was refused above.
    if (nIndex < pDoc->m_iSelIndex)
        --pDoc->m_iSelIndex;
    // The head is fetched again from the current list, because the parameter was obtained before
    // the snapshot. Its current frame moves to the row before the removed one, 2 to 1 for example,
    // and does not drop below 0.
    if (CItemCartoon* pNewHead = AsCartoon(SelectedItem(pDoc));
        pNewHead != nullptr && pNewHead->m_iCurFrame > 0)
        --pNewHead->m_iCurFrame;
    pDoc->SetModifiedFlag();
    RefreshFrameList();
}

// Copies the frame's effect and note into the controls, where OnUpdateFrame picks them up again,
// and makes the row the head's current frame.
void PropertyCartoonSetDlg::OnChooseRow(CZarnDoc* pDoc, CItemCartoon& head) {
    const int nRow = State(IDC_FRAMES).nSel;
    CItemCartoon* pFrame = FrameAt(pDoc, nRow);
    if (pFrame == nullptr)
        return;
    Ctl(IDC_SWITCH_STYLE).nSel = pFrame->iSwitchStyle;
    SetText(IDC_NOTE, pFrame->strPicNote);
    m_iPreviewBmp = pFrame->m_iBmpIndex;
    // Choosing the row that is already current must not mark the page as modified.
    if (head.m_iCurFrame != nRow) {
        head.m_iCurFrame = nRow;
        pDoc->SetModifiedFlag();
    }
    // Browsing goes on from the row after the chosen one; OnBrowse wraps it if that was the last.
    m_iBrowseNext = nRow + 1;
    UpdateControls();
}

// Steps the preview through the rows and starts over after the last: three rows give 0, 1, 2, 0.
// Only the panel changes; the head's current frame stays and the page is not marked as modified.
void PropertyCartoonSetDlg::OnBrowse() {
    const int nRows = static_cast<int>(m_arrFrameRows.size());
    if (nRows == 0)
        return;
    // Also catches a position left over from a longer list, after frames were deleted or another
    // animation was loaded.
    if (m_iBrowseNext >= nRows || m_iBrowseNext < 0)
        m_iBrowseNext = 0;
    CItemCartoon* pFrame = FrameAt(ActivePage(), m_iBrowseNext);
    Ctl(IDC_FRAMES).nSel = m_iBrowseNext;
    ++m_iBrowseNext;
    m_iPreviewBmp = pFrame != nullptr ? pFrame->m_iBmpIndex : -1;
    UpdateControls();
}

// Writes the note and effect shown in the controls into the chosen frame. The rows are rebuilt
// because their text contains both values.
void PropertyCartoonSetDlg::OnUpdateFrame(CZarnDoc* pDoc) {
    CItemCartoon* pFrame = FrameAt(pDoc, State(IDC_FRAMES).nSel);
    if (pFrame == nullptr)
        return;
    pFrame->strPicNote = State(IDC_NOTE).strText;
    if (State(IDC_SWITCH_STYLE).nSel >= 0)
        pFrame->iSwitchStyle = State(IDC_SWITCH_STYLE).nSel;
    pDoc->SetModifiedFlag();
    RefreshFrameList();
}

// Row number and page name are stored together so that they agree. Row 0 means no jump and is
// stored as "TO_NO_PAGE"; other rows are put in lower case before jumppage::StoredName turns them
// into the stored form.
void PropertyCartoonSetDlg::OnJumpPage(CZarnDoc* pDoc, CItemCartoon& head) {
    const int nSel = State(IDC_TO_PAGE).nSel;
    if (nSel < 0)
        return;
    head.m_wToPageSel = static_cast<WORD>(nSel);
    if (nSel == 0) {
        head.m_strToPage = "TO_NO_PAGE";
    } else {
        CString strRow = RowText(IDC_TO_PAGE, nSel);
        strRow.MakeLower();
        head.m_strToPage = jumppage::StoredName(strRow);
    }
    pDoc->SetModifiedFlag();
}

// The row's text is stored, not its number, since the rows depend on which animations the page
// holds at the time.
void PropertyCartoonSetDlg::OnRef(CZarnDoc* pDoc, CItemCartoon& head, UINT nId) {
    const int nSel = State(nId).nSel;
    if (nSel < 0)
        return;
    head.m_strRefCartoon = RowText(nId, nSel);
    // A single row is the head's own, so a row count of 1 means that it has no other frames.
    if (nId == IDC_REF) {
        // A head that uses another animation's frames is a group head; one that neither
        // refers nor has frames of its own is not.
        if (head.m_strRefCartoon != "NONE")
            head.m_SeqTag |= kGroupBit;
        else if (m_arrFrameRows.size() == 1)
            head.m_SeqTag &= static_cast<WORD>(~kGroupBit);
    }
    pDoc->SetModifiedFlag();
}
