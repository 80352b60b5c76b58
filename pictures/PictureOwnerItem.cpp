/*
 * Finds an item's picture properties by a cast across to IPictureOwnerItem, with one shared
 * constant object answering readers otherwise.
 */
#include "pictures/PictureOwnerItem.h"

#include "items/ItemBase.h"

const IPictureOwnerItem& OwnerItemProps(CItemBase* pItem) {
    static const IPictureOwnerItem kDefaults;
    const IPictureOwnerItem* p = OwnerItemPropsForWrite(pItem);
    return p ? *p : kDefaults;
}

// Null tells a writer to skip the write.
IPictureOwnerItem* OwnerItemPropsForWrite(CItemBase* pItem) {
    return dynamic_cast<IPictureOwnerItem*>(pItem);
}
