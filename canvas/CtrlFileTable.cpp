#include "canvas/CtrlFileTable.h"

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "document/ZarnDoc.h"
#include "platform/core/Archive.h"
#include "widgets/ItemBmp.h"
#include "widgets/PictureItem.h"

namespace {

// The item's record alone.
void StoreItem(CArchive& ar, CItemBase* pItem, CZarnDoc&) {
    pItem->Serialize(ar);
}

// A bitmap that shares another bitmap's picture is written as the picture's owner, so that the
// file carries the picture (the program that reads it has no pool entry of this program).
void StoreBitmap(CArchive& ar, CItemBase* pItem, CZarnDoc& page) {
    if (pictureitem::OwnsPicture(*pItem) ||
        pictureitem::PoolObject(pItem->m_iBmpIndex) == nullptr) {
        StoreItem(ar, pItem, page);
        return;
    }
    // A sharing copy's clone leaves the picture's back pointers alone; it is made an owner only
    // while it is written.
    std::unique_ptr<CItemBase> pOwner = pItem->Clone();
    struct SharingAgain {
        CItemBase& item;
        ~SharingAgain() { item.iRefBmpIndex = pictureitem::kSharedRef; }
    } sharingAgain{*pOwner};
    pOwner->iRefBmpIndex = static_cast<WORD>(pItem->m_iBmpIndex);
    pOwner->Serialize(ar);
}

template <class Item>
std::unique_ptr<CItemBase> Create() {
    return std::make_unique<Item>();
}

const CtrlFileRow kCtrlFileRows[] = {
    {kind::Bitmap, []() -> CItemBase* { return pCurItemBmp; }, "导出图片控件",
     "Control Files(*.ctrl)", StoreBitmap, Create<CItemBmp>, false, nullptr},
};

}  // namespace

const CtrlFileRow* FindCtrlFileRow(int nKind) {
    for (const CtrlFileRow& row : kCtrlFileRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}

void StoreItemGroup(CArchive& ar, CItemBase* pItem, CZarnDoc& page) {
    pItem->Serialize(ar);
    const WORD wTag = pItem->m_SeqTag;
    if (wTag < 0x2000)
        return;
    for (CItemBase* pOther : page.GetCurrentList()) {
        if (pOther != pItem && pOther->m_nItemType == pItem->m_nItemType &&
            pOther->m_SeqTag < 0x2000 && pOther->m_SeqTag == (wTag & 0x1FFF))
            pOther->Serialize(ar);
    }
}
