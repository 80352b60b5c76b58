/*
 * Fills a property panel from the button selected on the active page and writes edits back into
 * it. A button may have a companion in the same page list that holds its pressed picture: the
 * owner's m_SeqTag carries the group bit, the companion's the masked tag. Load and OnEdit first
 * ask TargetIndex which button is meant, since a newly made companion takes the selection while
 * the panel still serves its owner. Plain fields go through WriteAllOfKind and WriteField.
 * Choosing or deleting the pressed picture changes the list, so it takes an undo snapshot and then
 * corrects the indices.
 */
#include "panels/PropertyBmpSetDlg.h"

#include <climits>
#include <filesystem>
#include <vector>

#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/AllSameKind.h"
#include "panels/JumpPage.h"
#include "panels/PicturePreview.h"
#include "pictures/BaseObj.h"
#include "pictures/ButtonObj.h"
#include "widgets/ItemButton.h"
#include "widgets/PictureItem.h"

namespace {

using Button = PropertyBmpSetDlg;
namespace pi = pictureitem;

// Both coordinates OnChoosePressed gives a new companion, which gets no position from the user.
constexpr int kParked = 2000;

// The row number is stored unchanged in m_cClickShow, so the order here is part of the saved
// meaning. Rows 0 and 1 stand alone, exclusive group n sits at row n + 1 (group 1 at 2, group 22
// at 23), and "点动" is row 24.
std::vector<const char*> ClickShowRows() {
    return {"动画显示",     "记录状态",     "排斥显示组1",  "排斥显示组2",  "排斥显示组3",
            "排斥显示组4",  "排斥显示组5",  "排斥显示组6",  "排斥显示组7",  "排斥显示组8",
            "排斥显示组9",  "排斥显示组10", "排斥显示组11", "排斥显示组12", "排斥显示组13",
            "排斥显示组14", "排斥显示组15", "排斥显示组16", "排斥显示组17", "排斥显示组18",
            "排斥显示组19", "排斥显示组20", "排斥显示组21", "排斥显示组22", "点动"};
}

// The drop lists for event, effect and return type store their row number in the button, so
// inserting or reordering rows changes what existing buttons mean. Load and OnEvent also test for
// fixed rows: return type 1, for example, is "自定义返回值" and opens the value field.
std::vector<PanelControl> ButtonControls() {
    return {
        {Button::IDC_LEFT, ControlKind::Edit, "起点", "横(X):", {}, true},
        {Button::IDC_TOP, ControlKind::Edit, "起点", "纵(Y):", {}, true},
        {Button::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横(X):"},
        {Button::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵(Y):"},
        {Button::IDC_PREVIEW, ControlKind::Preview, "", ""},
        {Button::IDC_CHOOSE_PRESSED, ControlKind::Button, "", "选择按下时的图片"},
        {Button::IDC_DELETE_PRESSED, ControlKind::Button, "", "删 除"},
        {Button::IDC_CLICK_SHOW, ControlKind::DropList, "", "点击状态显示:", ClickShowRows()},
        {Button::IDC_TO_PAGE, ControlKind::DropList, "跳转到页面的配置", "页面:", {"无"}},
        {Button::IDC_OFF_X, ControlKind::Edit, "跳转到页面的配置", "偏移: X"},
        {Button::IDC_OFF_Y, ControlKind::Edit, "跳转到页面的配置", "偏移: Y"},
        {Button::IDC_EVENT,
         ControlKind::DropList,
         "",
         "点击后触发事件",
         {"自定义函数", "关闭页面", "输入字符", "退格字符", "清空编辑框", "触摸屏校准",
          "U盘下载画面", "SD卡下载画面", "遍历画面", "向左", "向右", "向上", "向下", "确定", "退出",
          "语言选择"}},
        {Button::IDC_CLICK_FUNC, ControlKind::Edit, "", ""},
        {Button::IDC_SWITCH_DELAY, ControlKind::Edit, "", "切换延时:", {}, true, "*20ms"},
        {Button::IDC_INPUT, ControlKind::Edit, "输入", "输入"},
        {Button::IDC_INPUT_CHAR, ControlKind::Radio, "输入", "字符"},
        {Button::IDC_INPUT_STRING, ControlKind::Radio, "输入", "字符串"},
        {Button::IDC_NAME, ControlKind::Edit, "", "ID值:"},
        {Button::IDC_INIT_UP, ControlKind::Radio, "初始状态", "抬起"},
        {Button::IDC_INIT_DOWN, ControlKind::Radio, "初始状态", "按下"},
        {Button::IDC_KEY, ControlKind::DropList, "", "键盘上第", CPanelModel::KeyRows(), false,
         "按键触发"},
        {Button::IDC_PAGE, ControlKind::DropList, "", "背景:", {"本页面"}},
        {Button::IDC_SHOW, ControlKind::Check, "", "加载显示"},
        {Button::IDC_ALPHA, ControlKind::Check, "", "带透明色"},
        {Button::IDC_SKIP_CLEAR, ControlKind::Check, "", "不绘全透明"},
        {Button::IDC_EFFECT,
         ControlKind::DropList,
         "",
         "切换特效:",
         {"替换图片", "淡入淡出", "无", "放大图片", "缩小图片", "右下方移动"}},
        {Button::IDC_NOTE, ControlKind::ReadOnly, "", ""},
        {Button::IDC_REDRAW_ERASE, ControlKind::Check, "", "重绘擦除"},
        {Button::IDC_LOWER, ControlKind::Check, "", "显示在下层"},
        {Button::IDC_RUN_AFTER_LOAD, ControlKind::Check, "", "加载后运行"},
        {Button::IDC_TOUCH, ControlKind::Check, "", "可触摸操作"},
        {Button::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Button::IDC_ADDR_BYTES, ControlKind::Edit, "", "偏移", {}, true},
        {Button::IDC_ADDR_BIT, ControlKind::Edit, "", "位", {}, true},
        {Button::IDC_RETURN_TYPE,
         ControlKind::DropList,
         "",
         "返回值类型",
         {"默认返回值", "自定义返回值", "无返回值"}},
        {Button::IDC_RETURN_VALUE, ControlKind::Edit, "", "返回值输入"},
    };
}

// The button of a kind-70 entry; null for another item.
CItemButton* AsButton(CItemBase* pItem) {
    // A null pointer passes through the cast as null, so callers need not test the item first.
    return dynamic_cast<CItemButton*>(pItem);
}

// The pressed companion of a button in the page's current list and its list index; null when
// the button has none.
CItemButton* FindCompanion(CZarnDoc* pDoc, const CItemButton& button, int* pListIndex) {
    // The masked tag is looked up for group heads alone. Without this test a button whose group
    // bit is clear could be given a companion it does not own.
    if ((button.m_SeqTag & Button::kGroupBit) == 0)
        return nullptr;
    // The lookup yields two different numbers: its result is an index into the picture pool,
    // negative when nothing is found, while wIndex receives the place in the current list.
    WORD wIndex = 0;
    if (pDoc->FindButtonByKeyCode(button.m_SeqTag & Button::kTagMask, &wIndex) < 0)
        return nullptr;
    // The index is written once the lookup has succeeded; otherwise the caller's variable keeps
    // its value, so callers that use it start it at -1.
    if (pListIndex != nullptr)
        *pListIndex = wIndex;
    return AsButton(pDoc->GetCurrentList()[wIndex]);
}

}  // namespace

// These values stand in the controls until the first Load. The address begins at 1, the other
// numbers at 0.
PropertyBmpSetDlg::PropertyBmpSetDlg() : CPanelModel(IDD, ButtonControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_OFF_X, IDC_OFF_Y, IDC_ADDR_BYTES,
                     IDC_ADDR_BIT, IDC_SWITCH_DELAY})
        SetInt(nId, 0);
    SetInt(IDC_ADDR, 1);
}

// Defined here, where the class of the owned preview picture is fully declared, as deleting it
// requires.
PropertyBmpSetDlg::~PropertyBmpSetDlg() = default;

// Drops the old preview before trying the new file, so each failure leaves the box empty rather
// than showing a stale picture.
bool PropertyBmpSetDlg::LoadPreviewBitmap(const CString& strPath) {
    m_pPreviewBmp.reset();
    // A missing file is no error worth a message: the box stays empty.
    std::error_code error;
    // The overload with an error code answers false when the file cannot be queried, where the
    // other one would throw. A folder of that name is refused too.
    if (!std::filesystem::is_regular_file(strPath.ToUtf8(), error))
        return false;
    // A button's picture object reads BMP files; without an item it takes no flash place.
    auto pObj = std::make_unique<CButtonObj>();
    // Loading goes into a local object that becomes the preview after both tests pass; on failure
    // it is deleted on return.
    if (!pObj->LoadBmpFile(strPath) || pObj->m_hBitmap == nullptr)
        return false;
    m_pPreviewBmp = std::move(pObj);
    return true;
}

// Gives the list index of the button the panel edits, or -1. That is normally the selection, but
// while the selection rests on the companion OnChoosePressed has just made, it is the owner. With
// the owner at 3 and the new companion selected at 7, the result is 3. The call may also forget
// the remembered pair, so it is more than a query.
int PropertyBmpSetDlg::TargetIndex(CZarnDoc* pDoc) {
    if (pDoc == nullptr || pDoc->m_iSelIndex < 0)
        return -1;
    // The stored indices may be out of date, since the list can change between calls. They are
    // therefore checked against its size before use and against the tags afterwards.
    CItemArray& list = pDoc->GetCurrentList();
    if (pDoc == m_pCompanionDoc && pDoc->m_iSelIndex == m_iCompanionIndex && m_iOwnerIndex >= 0 &&
        m_iOwnerIndex < list.GetSize() && m_iCompanionIndex < list.GetSize()) {
        // Still the pair as made: the owner has the group bit, the companion its low bits.
        const CItemButton* pOwner = AsButton(list[m_iOwnerIndex]);
        // Valid indices alone prove nothing, as other items may have moved into those places. The
        // tags must still match as owner and companion.
        const CItemButton* pCompanion = AsButton(list[m_iCompanionIndex]);
        if (pOwner != nullptr && pCompanion != nullptr && (pOwner->m_SeqTag & kGroupBit) != 0 &&
            pCompanion->m_SeqTag == (pOwner->m_SeqTag & kTagMask))
            return m_iOwnerIndex;
    }
    // Once the selection has left the companion the pair is forgotten. Selecting that companion
    // again later makes it the edited button itself.
    m_pCompanionDoc = nullptr;
    m_iCompanionIndex = m_iOwnerIndex = -1;
    return AsButton(SelectedItem(pDoc)) != nullptr ? pDoc->m_iSelIndex : -1;
}

// Accepts a null page, which TargetIndex turns into -1. The pointer refers to an entry of the
// current list and must be fetched again after the list is replaced or the entry removed.
CItemButton* PropertyBmpSetDlg::TargetButton(CZarnDoc* pDoc) {
    const int nIndex = TargetIndex(pDoc);
    return nIndex < 0 ? nullptr : AsButton(pDoc->GetCurrentList()[nIndex]);
}

// Copies the target button into the controls. Without an active page the panel is hidden; when the
// selection is no button, the controls stay as they are. Loading also writes to the button: it
// stores the page rows found and, when no companion exists, clears the group bit and replaces
// effect 0.
void PropertyBmpSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    CItemButton* pButton = TargetButton(pDoc);
    if (pButton == nullptr)
        return;
    CItemButton& button = *pButton;
    // A button that owns its picture shows "only"; one that shares shows the key of the picture it
    // refers to, so key 5 reads "R_5".
    SetText(IDC_NOTE, pi::OwnsPicture(button)
                          ? CString("only")
                          : CString("R_") + CZarnApp::IntToString(button.iRefBmpIndex));
    // A button without picture still shows its own fields, so that no edit writes the button
    // shown before into it; the picture's flags are then off.
    CBaseObj* pObj = pi::PoolObject(button.m_iBmpIndex);

    LoadPageLists(pDoc, button);
    SetInt(IDC_OFF_X, button.m_sToPageOffX);
    SetInt(IDC_OFF_Y, button.m_sToPageOffY);
    SetInt(IDC_SWITCH_DELAY, button.m_wSwitchDelay);
    LoadKeyRows(IDC_KEY, button.m_cKeyTrigger);
    Ctl(IDC_RETURN_TYPE).nSel = button.m_iReturnType;
    SetText(IDC_RETURN_VALUE, button.m_strReturnValue);
    Enable(IDC_RETURN_VALUE, button.m_iReturnType == 1);
    Ctl(IDC_EVENT).nSel = button.m_cEventKind;
    Enable(IDC_INPUT, button.m_cEventKind == 2 || button.m_cEventKind == 13);
    SetText(IDC_CLICK_FUNC, button.m_strClickFunc);

    // Reset first, so that a button without the group bit does not keep the pressed picture of the
    // button shown before. A negative value means no pressed picture, both below and in
    // DrawPreview.
    m_iPressedBmp = -1;
    if ((button.m_SeqTag & kGroupBit) != 0) {
        WORD wListIndex = 0;
        m_iPressedBmp = pDoc->FindButtonByKeyCode(button.m_SeqTag & kTagMask, &wListIndex);
    }
    Ctl(IDC_CLICK_SHOW).nSel = button.m_cClickShow;
    SetInt(IDC_LEFT, button.m_ptTopLeft.x);
    SetInt(IDC_TOP, button.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, button.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, button.m_ptBottomRight.y);
    // The two radios are tested separately, so a state other than 0 or 1 checks neither.
    Ctl(IDC_INIT_UP).bCheck = button.m_cInitState == 0 ? TRUE : FALSE;
    Ctl(IDC_INIT_DOWN).bCheck = button.m_cInitState == 1 ? TRUE : FALSE;
    SetText(IDC_NAME, button.m_strName);
    Ctl(IDC_SHOW).bCheck = button.m_bShow ? TRUE : FALSE;

    // False for a missing picture as well, which lets the flag tests below read pObj without a
    // null test of their own.
    const bool bPng = pObj != nullptr && pObj->m_bPng;
    Enable(IDC_ALPHA, bPng);
    Enable(IDC_SKIP_CLEAR, bPng);
    Ctl(IDC_ALPHA).bCheck = bPng && pObj->m_byAlphaMode == 1 ? TRUE : FALSE;
    Ctl(IDC_SKIP_CLEAR).bCheck = bPng && pObj->m_byFlag2 == 1 ? TRUE : FALSE;
    Ctl(IDC_REDRAW_ERASE).bCheck = button.m_bRedrawErase >= 1 ? TRUE : FALSE;
    Ctl(IDC_LOWER).bCheck = button.m_bLowerLayer ? TRUE : FALSE;
    Ctl(IDC_TOUCH).bCheck = button.m_bTouchOp ? TRUE : FALSE;
    Ctl(IDC_RUN_AFTER_LOAD).bCheck = button.m_bRunAfterLoad ? TRUE : FALSE;
    Show(IDC_CHOOSE_PRESSED, true);

    if (m_iPressedBmp < 0) {
        // Without a companion the button is no group head, and a press that changes no
        // picture cannot keep "替换图片" as its effect.
        LoadPreviewBitmap(theApp.m_strSysFileDir + "but_pic.bmp");
        // The bit may be left over from a companion that has since gone. Clearing it keeps later
        // lookups from searching for one.
        button.m_SeqTag &= static_cast<WORD>(~kGroupBit);
        if (button.m_cSwitchEffect == 0)
            button.m_cSwitchEffect = 1;
    }
    // Set after the block above, so the list shows the corrected effect: a stored 0 without
    // companion has become 1, "淡入淡出".
    Ctl(IDC_EFFECT).nSel = button.m_cSwitchEffect;
    SetInt(IDC_ADDR, button.m_iAddr);
    SetInt(IDC_ADDR_BYTES, button.m_iAddrBytes);
    SetInt(IDC_ADDR_BIT, button.m_iAddrBit);
    const bool bString = button.m_cInputKind == 1;
    Ctl(IDC_INPUT_STRING).bCheck = bString ? TRUE : FALSE;
    Ctl(IDC_INPUT_CHAR).bCheck = bString ? FALSE : TRUE;
    if (bString) {
        SetText(IDC_INPUT, button.m_strInput);
    } else {
        // The single character needs a terminating zero to become a string. A stored 0 gives an
        // empty text.
        const char sz[2] = {static_cast<char>(button.m_cInputChar), '\0'};
        SetText(IDC_INPUT, CString(sz));
    }
    UpdateControls();
}

// Rebuilds both page lists, because the open pages can differ from one load to the next. The
// stored page names decide the selected rows, and the numbers kept in the button are derived from
// them.
void PropertyBmpSetDlg::LoadPageLists(CZarnDoc* pDoc, CItemButton& button) {
    CStringArray rows;
    const int nToPage = jumppage::FillRows(rows, button.m_strToPage);
    SetRows(IDC_TO_PAGE, rows, nToPage);
    button.m_wToPageSel = static_cast<WORD>(nToPage);
    // Row 0 is "无". Without a page to jump to there is nothing to offset, so both fields are
    // closed.
    Enable(IDC_OFF_X, nToPage > 0);
    Enable(IDC_OFF_Y, nToPage > 0);

    // Only a popup page chooses the page its buttons belong to; elsewhere the list offers the
    // page itself alone, so that no choice names another page there.
    CStringArray pages;
    pages.Add(CString(u8"本页面"));
    int nPage = 0;
    if (pDoc->m_iPageType == 1) {
        for (const CZarnDoc* pOther : theApp.m_arrOpenDocs) {
            // A popup page can belong neither to itself nor to another popup page.
            if (pOther == pDoc || pOther->m_iPageType == 1)
                continue;
            CString strName = pOther->GetPageFileName();
            // Rows are in lower case, and OnEdit stores the row text as it stands, so a page
            // chosen here compares equal at the next load.
            strName.MakeLower();
            pages.Add(strName);
            if (strName == button.m_strPageName) {
                // The row just added is the last one; the first page listed is row 1, behind
                // "本页面". If no name matches, row 0 stays selected.
                nPage = pages.GetSize() - 1;
                button.m_cPageIndex = static_cast<BYTE>(pOther->m_nPageIndex);
            }
        }
    }
    SetRows(IDC_PAGE, pages, nPage);
}

void PropertyBmpSetDlg::DrawPreview(UINT nId, CDC* pDC, const CRect& rcBox) {
    if (nId != IDC_PREVIEW)
        return;
    // Without a pressed picture the box shows the stock preview loaded by Load, or nothing if that
    // file could not be read.
    if (m_iPressedBmp < 0) {
        if (m_pPreviewBmp)
            picturepreview::Draw(pDC, rcBox, *m_pPreviewBmp, m_pPreviewBmp->GetBmpWidth(),
                                 m_pPreviewBmp->GetBmpHeight());
        return;
    }
    // The pool entry is looked up at each drawing and may be missing. The size comes from the
    // entry's item, so an entry without one is not drawn.
    CBaseObj* pObj = pi::PoolObject(m_iPressedBmp);
    if (pObj != nullptr && pObj->m_pItem != nullptr)
        picturepreview::Draw(pDC, rcBox, *pObj, pObj->GetItemWidth(), pObj->GetItemHeight());
}

// Sends an edit to the button TargetButton names. Edits that touch the list, other controls or the
// views have their own branch and return there; the remaining ids fall through to the two field
// writers.
void PropertyBmpSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    CItemButton* pButton = TargetButton(pDoc);
    if (pButton == nullptr)
        return;
    CItemButton& button = *pButton;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            MoveStartPoint(pDoc, button, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_CHOOSE_PRESSED:
            OnChoosePressed(pDoc);
            return;
        case IDC_DELETE_PRESSED:
            OnDeletePressed(pDoc);
            return;
        case IDC_EVENT:
            OnEvent(pDoc, button);
            return;
        case IDC_TO_PAGE:
            OnJumpPage(pDoc, button);
            return;
        case IDC_PAGE: {
            const int nSel = State(IDC_PAGE).nSel;
            if (nSel < 0)
                return;
            button.m_strPageName = RowText(IDC_PAGE, nSel);
            pDoc->SetModifiedFlag();
            // The load sets the page index that goes with the chosen page.
            Load();
            return;
        }
        case IDC_INIT_UP:
        case IDC_INIT_DOWN:
            // A button that starts pressed shows its pressed picture on the page.
            button.m_cInitState = nId == IDC_INIT_DOWN ? 1 : 0;
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
            return;
        default:
            break;
    }
    // The second writer is asked when the first returns false, either because the id is not its
    // own or because the input was refused. A refused id has no case in WriteField, so the result
    // stays false and the page is not marked as modified.
    if (WriteAllOfKind(pDoc, button, nId) || WriteField(pDoc, button, nId))
        pDoc->SetModifiedFlag();
}

// Writes the fields that the "all same kind" mode spreads to other buttons. Returns false for
// other ids and for input that cannot be used, in which case nothing is written.
bool PropertyBmpSetDlg::WriteAllOfKind(CZarnDoc* pDoc, CItemButton& button, UINT nId) {
    const ControlState& state = State(nId);
    const int bCheck = state.bCheck ? 1 : 0;
    // The callbacks may capture local variables by reference, provided that they are run before
    // the call returns.
    auto apply = [pDoc, &button](const std::function<void(CItemButton&)>& write) {
        // Without the mode the panel's button alone, which is not the selected item while the
        // selection rests on its new companion.
        if (!theApp.m_bAllSameKind) {
            write(button);
            return true;
        }
        CAllSameKind::Apply(pDoc, kind::Button, [&write](CItemBase& item) {
            if (CItemButton* pButton = AsButton(&item))
                write(*pButton);
        });
        return true;
    };
    int n = 0;
    switch (nId) {
        case IDC_CLICK_SHOW: {
            // A negative row means nothing is selected. Cast to a byte it would become a large,
            // meaningless row, so it is refused.
            if (state.nSel < 0)
                return false;
            const auto cShow = static_cast<BYTE>(state.nSel);
            if (theApp.m_bAllSameKind)
                return apply([cShow](CItemButton& b) { b.m_cClickShow = cShow; });
            // An exclusive group or a jog button presses its companion along.
            button.m_cClickShow = cShow;
            // Rows above 1 are the exclusive groups and "点动". Choosing "排斥显示组3" writes 4 to the
            // button and its companion; choosing row 1 leaves the companion's value alone.
            if (cShow > 1)
                if (CItemButton* pCompanion = FindCompanion(pDoc, button, nullptr))
                    pCompanion->m_cClickShow = cShow;
            return true;
        }
        case IDC_SWITCH_DELAY:
            // The range is that of the WORD field, so the cast below loses nothing.
            if (!GetIntIn(nId, 0, 0xFFFF, &n))
                return false;
            return apply([n](CItemButton& b) { b.m_wSwitchDelay = static_cast<WORD>(n); });
        case IDC_SHOW:
            return apply([bCheck](CItemButton& b) { b.m_bShow = bCheck; });
        case IDC_EFFECT:
            if (state.nSel < 0)
                return false;
            n = state.nSel;
            return apply([n](CItemButton& b) { b.m_cSwitchEffect = static_cast<BYTE>(n); });
        case IDC_TOUCH:
            return apply([bCheck](CItemButton& b) { b.m_bTouchOp = bCheck; });
        case IDC_INPUT_STRING:
            return apply([](CItemButton& b) { b.m_cInputKind = 1; });
        case IDC_RETURN_TYPE:
            if (state.nSel < 0)
                return false;
            n = state.nSel;
            // The value field is open for "自定义返回值" alone, the same rule Load applies.
            Enable(IDC_RETURN_VALUE, n == 1);
            UpdateControls();
            return apply([n](CItemButton& b) { b.m_iReturnType = n; });
        case IDC_RETURN_VALUE: {
            const CString strValue = state.strText;
            return apply([&strValue](CItemButton& b) { b.m_strReturnValue = strValue; });
        }
        default:
            return false;
    }
}

// Writes the fields that belong to one button, whether or not the "all same kind" mode is on. True
// means something was stored and the caller should mark the page.
bool PropertyBmpSetDlg::WriteField(CZarnDoc* pDoc, CItemButton& button, UINT nId) {
    const ControlState& state = State(nId);
    const int bCheck = state.bCheck ? 1 : 0;
    int n = 0;
    switch (nId) {
        case IDC_CLICK_FUNC:
            button.m_strClickFunc = state.strText;
            return true;
        case IDC_OFF_X:
        case IDC_OFF_Y:
            // The limits are those of a short. An entry of 40000 is refused; the cast would
            // otherwise turn it into -25536.
            if (!GetIntIn(nId, SHRT_MIN, SHRT_MAX, &n))
                return false;
            (nId == IDC_OFF_X ? button.m_sToPageOffX : button.m_sToPageOffY) =
                static_cast<short>(n);
            return true;
        case IDC_INPUT:
            // One text control serves two fields. In string mode the whole text is kept; in
            // character mode its first byte is, so "ab" stores 'a' and an empty text stores 0.
            if (button.m_cInputKind == 1)
                button.m_strInput = state.strText;
            else
                button.m_cInputChar =
                    static_cast<BYTE>(state.strText.IsEmpty() ? 0 : state.strText.GetString()[0]);
            return true;
        case IDC_KEY:
            if (state.nSel < 0)
                return false;
            button.m_cKeyTrigger = static_cast<BYTE>(state.nSel);
            return true;
        case IDC_NAME:
            button.m_strName = state.strText;
            return true;
        case IDC_INPUT_CHAR:
            button.m_cInputKind = 0;
            return true;
        case IDC_REDRAW_ERASE:
            button.m_bRedrawErase = bCheck;
            return true;
        case IDC_LOWER:
            button.m_bLowerLayer = bCheck;
            return true;
        case IDC_RUN_AFTER_LOAD:
            button.m_bRunAfterLoad = bCheck;
            return true;
        case IDC_ADDR:
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return false;
            button.m_iAddr = n;
            return true;
        case IDC_ADDR_BYTES:
            if (!GetIntIn(nId, 0, kMaxAddrBytes, &n))
                return false;
            button.m_iAddrBytes = n;
            return true;
        case IDC_ADDR_BIT:
            if (!GetInt(nId, &n))
                return false;
            button.m_iAddrBit = n;
            return true;
        case IDC_ALPHA:
        case IDC_SKIP_CLEAR: {
            // The button's picture and its pressed picture (its own entry without companion).
            CBaseObj* pObj = pi::PoolObject(button.m_iBmpIndex);
            // The two flags sit in the picture object, not in the button, and apply to PNG
            // pictures. Load disables both checks otherwise, and this test holds the same rule.
            if (pObj == nullptr || !pObj->m_bPng)
                return false;
            WORD wListIndex = 0;
            // The result is a pool index, used directly to find the pressed picture. If there is
            // none, both loop targets are the same object and the second write merely repeats the
            // first.
            const int nPressed = pDoc->FindButtonByKeyCode(button.m_SeqTag & kTagMask, &wListIndex);
            CBaseObj* pPressed = nPressed >= 0 ? pi::PoolObject(nPressed) : pObj;
            const auto byCheck = static_cast<BYTE>(bCheck);
            for (CBaseObj* pTarget : {pObj, pPressed}) {
                if (pTarget == nullptr)
                    continue;
                (nId == IDC_ALPHA ? pTarget->m_byAlphaMode : pTarget->m_byFlag2) = byCheck;
            }
            return true;
        }
        default:
            return false;
    }
}

// Stores the chosen event and proposes the function name that goes with it, replacing the name in
// the control for the rows handled below.
void PropertyBmpSetDlg::OnEvent(CZarnDoc* pDoc, CItemButton& button) {
    const int nSel = State(IDC_EVENT).nSel;
    if (nSel < 0)
        return;
    button.m_cEventKind = static_cast<BYTE>(nSel);
    // Starts from the text already in the control, so a row without a case keeps the present
    // function name.
    CString strFunc = State(IDC_CLICK_FUNC).strText;
    switch (nSel) {
        case 0:
            // The name is built from the picture's: "key1" gives "key1_click(void)". Without a
            // picture the present text stays.
            if (CBaseObj* pObj = pi::PoolObject(button.m_iBmpIndex))
                strFunc = pObj->m_strBmpName + "_click(void)";
            Enable(IDC_INPUT, false);
            break;
        case 1:
            strFunc = "pageClose_click(void)";
            Enable(IDC_INPUT, false);
            break;
        case 2:
            strFunc = "inputChar_click(void)";
            Enable(IDC_INPUT, true);
            break;
        case 3:
            strFunc = "delChar_click(void)";
            Enable(IDC_INPUT, false);
            break;
        case 13:
            strFunc = "langChoose_click(void)";
            Enable(IDC_INPUT, true);
            break;
        default:
            break;
    }
    // An empty name is not written, so the button keeps the function it had.
    if (!strFunc.IsEmpty()) {
        SetText(IDC_CLICK_FUNC, strFunc);
        button.m_strClickFunc = strFunc;
    }
    pDoc->SetModifiedFlag();
    UpdateControls();
}

// Stores the jump target by name as well as by row. Row 0 is stored as the fixed mark "TO_NO_PAGE"
// instead of its displayed text.
void PropertyBmpSetDlg::OnJumpPage(CZarnDoc* pDoc, CItemButton& button) {
    const int nSel = State(IDC_TO_PAGE).nSel;
    if (nSel < 0)
        return;
    button.m_wToPageSel = static_cast<WORD>(nSel);
    Enable(IDC_OFF_X, nSel > 0);
    Enable(IDC_OFF_Y, nSel > 0);
    button.m_strToPage =
        nSel == 0 ? CString("TO_NO_PAGE") : jumppage::StoredName(RowText(IDC_TO_PAGE, nSel));
    pDoc->SetModifiedFlag();
    UpdateControls();
}

// Gives the button a pressed picture by adding a companion to the page list, replacing the one it
// may already have. Nothing in the page changes until the file has been tried and the target
// confirmed.
void PropertyBmpSetDlg::OnChoosePressed(CZarnDoc* pDoc) {
    // Remembered before the dialog opens, to be compared with the target once it closes.
    const int nBefore = TargetIndex(pDoc);
    CFileDialog dlg(TRUE, "*.bmp", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||");
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    // The folder is kept even if the chosen file is refused below, so the next dialog opens there.
    theApp.m_strLastDir = CZarnApp::GetFolderFromPath(strPath);
    // A file that holds no picture (reported as it is read) changes nothing: the companion
    // would replace the old pressed picture in its pool entry by an empty one.
    if (CButtonObj probe(strPath, nullptr); probe.GetPicture() == nullptr)
        return;
    // The page or its selection may have changed while the dialog was open.
    if (ActivePage() != pDoc || nBefore < 0 || TargetIndex(pDoc) != nBefore)
        return;

    // The snapshot comes first, so that undo brings back the list as it was, the old
    // companion included; the button is then the one of the new current list.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    CItemArray& list = pDoc->GetCurrentList();
    int nOwner = nBefore;
    // The cast needs no null test: TargetIndex has just confirmed a button at this index, and the
    // snapshot is relied on to keep the order of the list.
    CItemButton& button = *AsButton(list[nOwner]);
    int nPoolIndex = -1;
    int nOldIndex = -1;
    int nOldKey = -1;
    // The old companion's pool index and key must be read before RemoveAt, after which pOld may no
    // longer be used. Both stay -1 when there is no old companion.
    if (CItemButton* pOld = FindCompanion(pDoc, button, &nOldIndex)) {
        nPoolIndex = pOld->m_iBmpIndex;
        if (pi::OwnsPicture(*pOld))
            nOldKey = pOld->iRefBmpIndex;
        list.RemoveAt(nOldIndex);
        // The button stands behind the companion it replaces: its index moved up.
        if (nOldIndex < nOwner)
            --nOwner;
    }
    auto pCompanion = std::make_unique<CItemButton>(kParked, kParked, strPath, nPoolIndex);
    // The reference stays usable after the pointer is moved into the list, because the object
    // itself does not move.
    CItemButton& companion = *pCompanion;
    // The new picture takes the old one's place for the copies that show it, so its key too.
    if (nOldKey >= 0)
        companion.iRefBmpIndex = static_cast<WORD>(nOldKey);
    button.m_SeqTag |= kGroupBit;
    companion.m_pDoc = pDoc;
    list.Add(std::move(pCompanion));
    // The selection moves to the new companion; the panel goes on with its owner.
    pDoc->m_iSelIndex = list.GetSize() - 1;
    // TargetIndex relies on these three values together. The owner's index must be the one
    // corrected after the removal: with the owner at 5 and the old companion at 2, it is 4.
    m_pCompanionDoc = pDoc;
    m_iCompanionIndex = pDoc->m_iSelIndex;
    m_iOwnerIndex = nOwner;
    pDoc->SetModifiedFlag();

    m_iPressedBmp = companion.m_iBmpIndex;
    CBaseObj* pObj = pi::PoolObject(m_iPressedBmp);
    if (pObj != nullptr && pObj->m_pItem != nullptr) {
        // The mask takes off the group bit set on the owner above. This equality is what
        // FindCompanion's lookup and the pair test in TargetIndex depend on.
        companion.m_SeqTag = button.m_SeqTag & kTagMask;
        companion.m_cClickShow = button.m_cClickShow;
        companion.m_wAux1 = button.m_wAux1;
        companion.m_wAux2 = button.m_wAux2;
        // The pressed picture takes over the transparency of the main one, so both are drawn by
        // the same mode.
        if (CBaseObj* pMain = pi::PoolObject(button.m_iBmpIndex))
            pObj->m_byAlphaMode = pMain->m_byAlphaMode;
    }
    pDoc->UpdateAllViews(nullptr);
    UpdateControls();
}

// Removes the companion and with it the pressed picture. Does nothing without a target button or
// companion.
void PropertyBmpSetDlg::OnDeletePressed(CZarnDoc* pDoc) {
    const int nOwner = TargetIndex(pDoc);
    int nIndex = -1;
    if (nOwner < 0 ||
        FindCompanion(pDoc, *AsButton(pDoc->GetCurrentList()[nOwner]), &nIndex) == nullptr)
        return;
    // Taken before the removal, so that undo brings the companion back.
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    pDoc->GetCurrentList().RemoveAt(nIndex);
    // Removing an entry moves those behind it up by one. With the companion selected at 7 and the
    // owner at 3, the selection becomes 3; with the companion at 1 and the owner at 3, it becomes
    // 2.
    if (nIndex == pDoc->m_iSelIndex) {
        // The selection rested on the companion that goes: it returns to the button.
        pDoc->m_iSelIndex = nOwner < nIndex ? nOwner : nOwner - 1;
    } else if (nIndex < pDoc->m_iSelIndex) {
        // The selected item stood behind the removed entry: with the companion at 2, a selection
        // of 5 becomes 4 and still means the same item.
        --pDoc->m_iSelIndex;
    }
    // The remembered pair no longer exists, and its indices could now point at other items.
    m_pCompanionDoc = nullptr;
    m_iCompanionIndex = m_iOwnerIndex = -1;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    // The load clears the button's group bit and shows the preview without pressed picture.
    Load();
}
