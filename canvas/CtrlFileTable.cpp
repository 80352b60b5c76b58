#include "canvas/CtrlFileTable.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "document/ZarnDoc.h"
#include "platform/core/Archive.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

// A bitmap (or dial) that shares another's picture is written as the picture's owner, so that the
// file carries the picture (the program that reads it has no pool entry of this program).
void StoreBitmap(CArchive& ar, CItemBase* pItem, CZarnDoc&) {
    pictureitem::StoreWithOwnPicture(ar, *pItem);
}

// An item whose record always carries its own picture.
void StoreOwnRecord(CArchive& ar, CItemBase* pItem, CZarnDoc&) {
    pItem->Serialize(ar);
}

void StoreSelectedButtons(CArchive& ar, CItemBase*, CZarnDoc& page) {
    CItemButton::SerializeSelectedButtons(ar, &page);
}

template <class Item>
std::unique_ptr<CItemBase> Create() {
    return std::make_unique<Item>();
}

// A dial's rotation centre is no corner: it moves with the placed dial.
void MoveDialPivot(CItemBase& item, int dx, int dy) {
    static_cast<CItemDial&>(item).MovePivot(dx, dy);
}

const CtrlFileRow kCtrlFileRows[] = {
    {kind::Bitmap, []() -> CItemBase* { return pCurItemBmp; }, "导出图片控件",
     "Control Files(*.ctrl)", StoreBitmap, Create<CItemBmp>, false, nullptr},
    {kind::Button, []() -> CItemBase* { return pCurItemButton; }, "导出按钮控件",
     "Control Files(*.ctrl)", StoreItemGroup, Create<CItemButton>, true, nullptr},
    {kSelectedButtonsKind, []() -> CItemBase* { return nullptr; }, "导出按钮控件",
     "Control Files(*.ctrl)", StoreSelectedButtons, nullptr, true, nullptr},
    {kind::Animation, []() -> CItemBase* { return pCurItemCartoon; }, "导出动画控件",
     "Control Files(*.ctrl)", StoreItemGroup, Create<CItemCartoon>, true, nullptr},
    {kind::List, []() -> CItemBase* { return pCurItemList; }, "导出列表控件",
     "Control Files(*.ctrl)", StoreOwnRecord, Create<CItemList>, false, nullptr},
    {kind::Table, []() -> CItemBase* { return pCurItemTable; }, "导出表格控件",
     "Control Files(*.ctrl)", StoreOwnRecord, Create<CItemTable>, false, nullptr},
    // Moving pictures are read from files but never exported.
    {kind::MovingPicture, []() -> CItemBase* { return pCurItemMvCt; }, nullptr, nullptr, nullptr,
     Create<CItemMvCt>, false, nullptr},
    {kind::Slider, []() -> CItemBase* { return pCurItemSlider; }, "导出滑动条控件",
     "Control Files(*0.ctrl)", StoreItemGroup, Create<CItemSlider>, true, nullptr},
    {kind::Video, []() -> CItemBase* { return pCurItemVideo; }, "导出视频控件",
     "Control Files(*.ctrl)", StoreBitmap, Create<CItemVideo>, false, nullptr},
    {kind::Dial, []() -> CItemBase* { return pCurItemDial; }, "导出仪表控件",
     "Control Files(*.ctrl)", StoreBitmap, Create<CItemDial>, false, MoveDialPivot},
};

}  // namespace

const CtrlFileRow* FindCtrlFileRow(int nKind) {
    for (const CtrlFileRow& row : kCtrlFileRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}

void StoreItemGroup(CArchive& ar, CItemBase* pItem, CZarnDoc& page) {
    pictureitem::StoreWithOwnPicture(ar, *pItem);
    const WORD wTag = pItem->m_SeqTag;
    if (wTag < 0x2000)
        return;
    for (CItemBase* pOther : page.GetCurrentList()) {
        if (pOther != pItem && pOther->m_nItemType == pItem->m_nItemType &&
            pOther->m_SeqTag < 0x2000 && pOther->m_SeqTag == (wTag & 0x1FFF))
            pictureitem::StoreWithOwnPicture(ar, *pOther);
    }
}
