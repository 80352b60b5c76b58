// The application object's lookup of a picture item by name over the picture pool. It lives with
// the picture objects so that the items that follow another item (the moving picture) reach it.

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"

CItemBase* CZarnApp::FindPictureItemByName(const CString& strName) const {
    if (strName.IsEmpty())
        return nullptr;
    for (int i = 0; i < m_bmpObjArray.GetSize(); ++i) {
        const auto* pObj = dynamic_cast<const CBaseObj*>(m_bmpObjArray[i]);
        CItemBase* pItem = pObj != nullptr ? pObj->GetOwnerItem() : nullptr;
        if (pItem == nullptr)
            continue;
        const int nKind = pItem->m_nItemType;
        if ((nKind == kind::Bitmap || nKind == kind::Button || nKind == kind::Animation) &&
            pItem->m_strName == strName)
            return pItem;
    }
    return nullptr;
}
