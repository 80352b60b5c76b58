/*
 * Supplies what picture replacement needs for each kind: where the target is, the dialog title,
 * how to build the new picture object and what to do around the exchange. A caller finds the row
 * with FindReplaceRow, has pfnMakeObject build an object from the chosen file, lets
 * pfnKeepSettings carry settings over while the old object still exists, and calls pfnAfterReplace
 * once the new one is in the pool entry. Both hooks may be null and have to be tested before the
 * call. The bitmap and video rows have special functions; the other kinds keep only their alpha
 * settings.
 */
#include "canvas/ReplaceTable.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "pictures/VideoObj.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

// The alpha mode, the second flag as 1 or 0, and the bitmap's own-value option.
void KeepBmpSettings(CBaseObj& newObj, CBaseObj& oldObj) {
    // The cast is unchecked, so this function may stand only in the row whose old object is a
    // CBmpObj.
    const int nBgMode = static_cast<CBmpObj&>(oldObj).m_iBgMode;
    newObj.SetPixelFlags(0, nBgMode, oldObj.m_byAlphaMode, oldObj.m_byFlag2 ? 1 : 0);
}

// The alpha mode and the second flag as 1 or 0.
void KeepAlphaSettings(CBaseObj& newObj, CBaseObj& oldObj) {
    // Passes 0 where KeepBmpSettings passes the background mode, which belongs to CBmpObj. The
    // second flag is normalised: a stored 5 is handed on as 1.
    newObj.SetPixelFlags(0, 0, oldObj.m_byAlphaMode, oldObj.m_byFlag2 ? 1 : 0);
}

// Every bitmap sharing the pool entry shows the new picture at its size.
void ResizeSharingBitmaps(CItemBase& item, CZarnDoc* pPage) {
    // The size is taken from the item's corners as they are at the call, so the item must have its
    // new size before this runs. Corners (10, 20) and (330, 260) give the sharing bitmaps 320 by
    // 240.
    theApp.ResizeBitmapItemsSharing(
        pPage, static_cast<WORD>(item.m_iBmpIndex),
        static_cast<short>(wrapint::Sub(item.m_ptBottomRight.x, item.m_ptTopLeft.x)),
        static_cast<short>(wrapint::Sub(item.m_ptBottomRight.y, item.m_ptTopLeft.y)));
}

// A video's new object counts only with a first picture that decoded: any other file (not a
// JPEG, or a damaged one) leaves the video as it was.
std::unique_ptr<CBaseObj> MakeVideoObject(const CString& strPath, CItemBase& item) {
    // The object is built first and judged afterwards, because only its constructor reads the
    // file. On a null return the unique_ptr destroys the rejected object, and the caller must
    // leave the old one in place.
    auto pObj = std::make_unique<CVideoObj>(strPath, &item);
    if (pObj->GetItemWidth() == 0 || pObj->GetItemHeight() == 0 || pObj->m_iPixelLen == 0)
        return nullptr;
    return pObj;
}

// The video takes the size of its new first picture (the object's size is not its DIB's).
void FitVideoToFirstPicture(CItemBase& item, CZarnDoc*) {
    // The hook receives only the item, so the new object is looked up through the item's pool
    // index. If the entry holds no video object, the item keeps its size.
    if (auto* pObj = dynamic_cast<CVideoObj*>(pictureitem::PoolObject(item.m_iBmpIndex))) {
        pObj->FitItemToPicture();
        // Comes after the fit, so that the draw rectangle follows the new size and not the old
        // one.
        item.SyncDrawRect();
    }
}

// The target functions read the global pointers when called, not when the table is built, so a row
// follows the current menu target. Each lambda spells out its return type because a pointer to the
// derived class would not match the field's signature. The video row alone sets the last field, as
// MakeVideoObject does its own check; the other rows leave it out and get false. It also has no
// settings hook, so nothing of the old video object is carried over here.
const ReplaceRow kReplaceRows[] = {
    {kind::Bitmap, []() -> CItemBase* { return pCurItemBmp; }, "请选择一个位图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CBmpObj>(strPath, &item);
     },
     KeepBmpSettings, ResizeSharingBitmaps},
    {kind::Button, []() -> CItemBase* { return pCurItemButton; }, "请选择一个按钮图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CButtonObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::Animation, []() -> CItemBase* { return pCurItemCartoon; }, "请选择一个动画图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CCartoonObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::CurveChart, []() -> CItemBase* { return pCurItemCtrlLine; }, "请选择曲线底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CCtrlLineObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::Table, []() -> CItemBase* { return pCurItemTable; }, "请选择一个表格底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CTableObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::List, []() -> CItemBase* { return pCurItemList; }, "请选择列表框底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CListObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::MovingPicture, []() -> CItemBase* { return pCurItemMvCt; },
     "请选择一个带有移动图片轨迹的图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CMvCtObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::Slider, []() -> CItemBase* { return pCurItemSlider; }, "请选择滑动条底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CSliderObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::Video, []() -> CItemBase* { return pCurItemVideo; }, "请选择jpg图片", MakeVideoObject,
     nullptr, FitVideoToFirstPicture, true},
    {kind::BarChart, []() -> CItemBase* { return pCurItemBar; }, "请选择柱状底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CBarObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
    {kind::Dial, []() -> CItemBase* { return pCurItemDial; }, "请选择一个仪表盘底图图片",
     [](const CString& strPath, CItemBase& item) -> std::unique_ptr<CBaseObj> {
         return std::make_unique<CDialObj>(strPath, &item);
     },
     KeepAlphaSettings, nullptr},
};

}  // namespace

// Searches from the top and returns the first match, so a second row for the same kind would never
// be reached. The row is static; callers keep no ownership of it.
const ReplaceRow* FindReplaceRow(int nKind) {
    for (const ReplaceRow& row : kReplaceRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}
