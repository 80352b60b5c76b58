#include "canvas/ReplaceTable.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/DialObj.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemDial.h"

namespace {

// The alpha mode, the second flag as 1 or 0, and the bitmap's own-value option.
void KeepBmpSettings(CBaseObj& newObj, CBaseObj& oldObj) {
    const int nBgMode = static_cast<CBmpObj&>(oldObj).m_iBgMode;
    newObj.SetPixelFlags(0, nBgMode, oldObj.m_byAlphaMode, oldObj.m_byFlag2 ? 1 : 0);
}

// The alpha mode and the second flag as 1 or 0.
void KeepAlphaSettings(CBaseObj& newObj, CBaseObj& oldObj) {
    newObj.SetPixelFlags(0, 0, oldObj.m_byAlphaMode, oldObj.m_byFlag2 ? 1 : 0);
}

// Every bitmap sharing the pool entry shows the new picture at its size.
void ResizeSharingBitmaps(CItemBase& item, CZarnDoc* pPage) {
    theApp.ResizeBitmapItemsSharing(
        pPage, static_cast<WORD>(item.m_iBmpIndex),
        static_cast<short>(item.m_ptBottomRight.x - item.m_ptTopLeft.x),
        static_cast<short>(item.m_ptBottomRight.y - item.m_ptTopLeft.y));
}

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

const ReplaceRow* FindReplaceRow(int nKind) {
    for (const ReplaceRow& row : kReplaceRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}
