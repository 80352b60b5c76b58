#include "panels/PropertyBitmapSetDlg.h"

#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "panels/AllSameKind.h"
#include "panels/PopupPageList.h"
#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemBmp.h"
#include "widgets/PictureItem.h"

namespace {

using Bitmap = CPropertyBitmapSetDlg;
namespace pi = pictureitem;

std::vector<PanelControl> BitmapControls() {
    return {
        {Bitmap::IDC_LEFT, ControlKind::Edit, "起点", "横坐标:", {}, true},
        {Bitmap::IDC_TOP, ControlKind::Edit, "起点", "纵坐标:", {}, true},
        {Bitmap::IDC_RIGHT, ControlKind::ReadOnly, "终点", "横坐标:"},
        {Bitmap::IDC_BOTTOM, ControlKind::ReadOnly, "终点", "纵坐标:"},
        {Bitmap::IDC_NAME, ControlKind::Edit, "", "ID值:", {}, false, "only"},
        {Bitmap::IDC_SHOW, ControlKind::Check, "", "加载时是否显示"},
        {Bitmap::IDC_PAGE, ControlKind::DropList, "", "背景:", {"本页面"}},
        {Bitmap::IDC_CTRL, ControlKind::Check, "", "显示在上层"},
        {Bitmap::IDC_ALPHA, ControlKind::Check, "", "带透明色"},
        {Bitmap::IDC_SKIP_CLEAR, ControlKind::Check, "", "不绘全透明"},
        {Bitmap::IDC_COVER, ControlKind::Check, "", "覆盖底色"},
        {Bitmap::IDC_NOTE, ControlKind::ReadOnly, "", "注:"},
        {Bitmap::IDC_PICTURE, ControlKind::DropList, "", "引用BMP_Index:", {"-1"}},
        {Bitmap::IDC_LANG_SWITCH, ControlKind::Check, "", "选外语时切换"},
        {Bitmap::IDC_ADDR, ControlKind::Edit, "", "地址:", {}, true},
        {Bitmap::IDC_ADDR_BYTES, ControlKind::Edit, "", "偏移", {}, true},
        {Bitmap::IDC_ADDR_BIT, ControlKind::Edit, "", "位", {}, true},
        {Bitmap::IDC_TOUCH, ControlKind::Check, "", "触摸操作"},
        {Bitmap::IDC_TOUCH_NOTE, ControlKind::Note, "",
         "选中触摸操作复选框后，点击触摸屏会触发函数sys_bmp_click( );"},
    };
}

// A decimal pool index as the list shows it; false for anything else.
bool ParseIndex(const CString& str, int* pIndex) {
    const char* p = str.GetString();
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    if (*p == '\0')
        return false;
    long long value = 0;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9' || value > 0x7FFFFFFF / 10)
            return false;
        value = value * 10 + (*p - '0');
    }
    *pIndex = static_cast<int>(bNegative ? -value : value);
    return true;
}

// The first bitmap of an open page's current list that shows the owner's picture as a shared
// copy; null when none does.
CItemBase* FindSharingCopy(CZarnDoc* pPage, const CItemBase& owner) {
    std::vector<CZarnDoc*> pages = {pPage};
    for (CZarnDoc* pOpen : theApp.m_arrOpenDocs)
        if (pOpen != pPage)
            pages.push_back(pOpen);
    for (CZarnDoc* pDoc : pages)
        for (CItemBase* pItem : pDoc->GetCurrentList())
            if (pItem != nullptr && pItem != &owner && pItem->m_nItemType == kind::Bitmap &&
                !pi::OwnsPicture(*pItem) && pItem->m_iBmpIndex == owner.m_iBmpIndex)
                return pItem;
    return nullptr;
}

}  // namespace

CPropertyBitmapSetDlg::CPropertyBitmapSetDlg() : CPanelModel(IDD, BitmapControls()) {
    for (UINT nId : {IDC_LEFT, IDC_TOP, IDC_RIGHT, IDC_BOTTOM, IDC_ADDR_BYTES, IDC_ADDR_BIT})
        SetInt(nId, 0);
    SetInt(IDC_ADDR, 1);
}

void CPropertyBitmapSetDlg::Load() {
    CZarnDoc* pDoc = ActivePage();
    if (pDoc == nullptr) {
        HidePanel();
        return;
    }
    auto* pBmp = dynamic_cast<CItemBmp*>(SelectedItem(pDoc));
    if (pBmp == nullptr)
        return;
    CItemBmp& bmp = *pBmp;
    CString strNote(u8"引用其他BMP");
    if (pi::OwnsPicture(bmp))
        strNote = CString(u8"实体bmpIndex_") + CZarnApp::IntToString(bmp.m_iBmpIndex);
    SetText(IDC_NOTE, strNote);
    LoadPictureList(bmp);

    // A bitmap without picture still shows its own fields, so that no edit writes the bitmap
    // shown before into it; the picture's flags are then off and cannot be changed.
    CBaseObj* pObj = pi::PoolObject(bmp.m_iBmpIndex);
    auto* pBmpObj = dynamic_cast<CBmpObj*>(pObj);
    Ctl(IDC_SHOW).bCheck = bmp.m_bShow ? TRUE : FALSE;
    Ctl(IDC_CTRL).bCheck = bmp.m_bCtrl ? TRUE : FALSE;
    Ctl(IDC_TOUCH).bCheck = bmp.m_bTouch ? TRUE : FALSE;
    Ctl(IDC_COVER).bCheck = pBmpObj && pBmpObj->m_iBgMode ? TRUE : FALSE;
    Enable(IDC_COVER, pBmpObj != nullptr);
    const bool bPng = pObj != nullptr && pObj->m_bPng;
    Enable(IDC_ALPHA, bPng);
    Enable(IDC_SKIP_CLEAR, bPng);
    Ctl(IDC_ALPHA).bCheck = bPng && pObj->m_byAlphaMode == 1 ? TRUE : FALSE;
    Ctl(IDC_SKIP_CLEAR).bCheck = bPng && pObj->m_byFlag2 == 1 ? TRUE : FALSE;
    Ctl(IDC_LANG_SWITCH).bCheck = bmp.m_bLangSwitch >= 1 ? TRUE : FALSE;
    SetInt(IDC_LEFT, bmp.m_ptTopLeft.x);
    SetInt(IDC_TOP, bmp.m_ptTopLeft.y);
    SetInt(IDC_RIGHT, bmp.m_ptBottomRight.x);
    SetInt(IDC_BOTTOM, bmp.m_ptBottomRight.y);
    SetText(IDC_NAME, bmp.m_strName);
    LoadPageList(pDoc, bmp);
    SetInt(IDC_ADDR, bmp.m_iAddr);
    SetInt(IDC_ADDR_BYTES, bmp.m_iAddrBytes);
    SetInt(IDC_ADDR_BIT, bmp.m_iAddrBit);
    UpdateControls();
}

void CPropertyBitmapSetDlg::LoadPictureList(const CItemBmp& bmp) {
    // "-1", then the pool index of every bitmap that owns its picture, on any open page.
    CStringArray rows;
    rows.Add("-1");
    int nSel = 0;
    const CObArray& pool = theApp.m_bmpObjArray;
    for (int i = 0; i < pool.GetSize(); ++i) {
        const auto* pObj = dynamic_cast<const CBaseObj*>(pool[i]);
        if (pObj == nullptr || pObj->m_pItem == nullptr ||
            pObj->m_pItem->m_nItemType != kind::Bitmap)
            continue;
        rows.Add(CZarnApp::IntToString(pObj->m_pItem->m_iBmpIndex));
        if (nSel == 0 && pObj->m_pItem->m_iBmpIndex == bmp.m_iBmpIndex)
            nSel = rows.GetSize() - 1;
    }
    SetRows(IDC_PICTURE, rows, nSel);
}

void CPropertyBitmapSetDlg::LoadPageList(CZarnDoc* pDoc, CItemBmp& bmp) {
    CStringArray rows;
    const int nSel = popuppagelist::FillRows(*pDoc, bmp.m_strPageName, rows, &bmp.m_cPageIndex);
    SetRows(IDC_PAGE, rows, nSel);
}

void CPropertyBitmapSetDlg::OnEdit(UINT nId) {
    CZarnDoc* pDoc = ActivePage();
    auto* pBmp = dynamic_cast<CItemBmp*>(SelectedItem(pDoc));
    if (pBmp == nullptr)
        return;
    CItemBmp& bmp = *pBmp;
    const ControlState& state = State(nId);
    const int bCheck = state.bCheck ? 1 : 0;
    int n = 0;
    switch (nId) {
        case IDC_LEFT:
        case IDC_TOP:
            MoveStartPoint(pDoc, bmp, nId, nId == IDC_LEFT,
                           nId == IDC_LEFT ? IDC_RIGHT : IDC_BOTTOM);
            return;
        case IDC_PICTURE:
            OnPicture(pDoc, bmp);
            return;
        case IDC_PAGE:
            OnPage(pDoc, bmp);
            return;
        case IDC_CTRL:
            CAllSameKind::Apply(pDoc, kind::Bitmap,
                                [bCheck](CItemBase& item) { item.m_bCtrl = bCheck; });
            return;
        case IDC_TOUCH:
            CAllSameKind::Apply(pDoc, kind::Bitmap,
                                [bCheck](CItemBase& item) { item.m_bTouch = bCheck; });
            return;
        case IDC_NAME:
            bmp.m_strName = state.strText;
            break;
        case IDC_SHOW:
            bmp.m_bShow = bCheck;
            break;
        case IDC_LANG_SWITCH:
            bmp.m_bLangSwitch = bCheck;
            break;
        case IDC_ADDR:
            if (!GetIntIn(nId, 0, kMaxAddr, &n))
                return;
            bmp.m_iAddr = n;
            break;
        case IDC_ADDR_BYTES:
            if (!GetIntIn(nId, 0, kMaxAddrBytes, &n))
                return;
            bmp.m_iAddrBytes = n;
            break;
        case IDC_ADDR_BIT:
            if (!GetInt(nId, &n))
                return;
            bmp.m_iAddrBit = n;
            break;
        default:
            if (!WriteObjectFlag(pDoc, bmp, nId))
                return;
            break;
    }
    pDoc->SetModifiedFlag();
}

bool CPropertyBitmapSetDlg::WriteObjectFlag(CZarnDoc* pDoc, CItemBmp& bmp, UINT nId) {
    const BYTE byCheck = State(nId).bCheck ? 1 : 0;
    if (nId == IDC_ALPHA) {
        // Transparency is kept for PNG pictures only; a BMP picture has none to keep.
        const int nWritten = CAllSameKind::Apply(pDoc, kind::Bitmap, [byCheck](CItemBase& item) {
            CBaseObj* pObj = pi::PoolObject(item.m_iBmpIndex);
            if (pObj != nullptr && pObj->m_bPng)
                pObj->m_byAlphaMode = byCheck;
        });
        return nWritten > 0;
    }
    CBaseObj* pObj = pi::PoolObject(bmp.m_iBmpIndex);
    if (pObj == nullptr)
        return false;
    if (nId == IDC_SKIP_CLEAR) {
        pObj->m_byFlag2 = byCheck;
        return true;
    }
    if (nId == IDC_COVER) {
        auto* pBmpObj = dynamic_cast<CBmpObj*>(pObj);
        if (pBmpObj == nullptr)
            return false;
        pBmpObj->m_iBgMode = byCheck;
        return true;
    }
    return false;
}

void CPropertyBitmapSetDlg::OnPicture(CZarnDoc* pDoc, CItemBmp& bmp) {
    int nIndex = 0;
    if (!ParseIndex(RowText(IDC_PICTURE, State(IDC_PICTURE).nSel), &nIndex))
        return;
    if (nIndex == bmp.m_iBmpIndex)
        return;
    // The bitmap gives up a picture of its own: a copy that shares it becomes its owner (it is
    // stored with that copy then); with no copy the picture is no longer shown, so it is not
    // placed in flash (builders skip objects without an item) ...
    if (pi::OwnsPicture(bmp)) {
        CBaseObj* pOwn = pi::PoolObject(bmp.m_iBmpIndex);
        if (pOwn != nullptr && pOwn->GetOwnerItem() == &bmp) {
            CItemBase* pHeir = FindSharingCopy(pDoc, bmp);
            if (pHeir != nullptr)
                pHeir->iRefBmpIndex = bmp.iRefBmpIndex;
            pOwn->LinkOwnerItem(pHeir);
        }
    }
    // ... and shows another bitmap's as a shared copy, so that deleting either never takes the
    // other's picture away from it, and its record does not store that picture a second time.
    // "-1" leaves it without a picture (an owner then stores a null object).
    bmp.m_iBmpIndex = nIndex;
    if (nIndex >= 0)
        bmp.iRefBmpIndex = pi::kSharedRef;
    // A copy names its new source (the bitmap whose picture it shows) in its record.
    bmp.m_iSharedKey = -1;
    if (const CBaseObj* pSource = pi::PoolObject(nIndex); pSource && pSource->m_pItem)
        theApp.NameSharedSource(bmp, *pSource->m_pItem, pDoc);
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
    Load();
}

void CPropertyBitmapSetDlg::OnPage(CZarnDoc* pDoc, CItemBmp& bmp) {
    const int nSel = State(IDC_PAGE).nSel;
    if (nSel < 0)
        return;
    bmp.m_strPageName = RowText(IDC_PAGE, nSel);
    pDoc->SetModifiedFlag();
    // The load sets the page index that goes with the chosen page.
    Load();
    CString strMessage;
    strMessage.Format("%d,,%s", nSel, bmp.m_strPageName.GetString());
    AfxMessageBox(strMessage);
}
