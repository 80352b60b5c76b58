/*
 * Answers for pool entries by casting them to CBaseObj, so a null entry or one of another class
 * has no owner and draws nothing.
 */
#include "pictures/PoolPictureAccess.h"

#include "pictures/BaseObj.h"

CItemBase* CPoolPictureAccess::GetOwnerItem(CObject* pEntry) {
    const auto* pObj = dynamic_cast<const CBaseObj*>(pEntry);
    return pObj != nullptr ? pObj->m_pItem : nullptr;
}

void CPoolPictureAccess::DrawPicture(CObject* pEntry, CDC* pDC, const CRect& rc) {
    if (auto* pObj = dynamic_cast<CBaseObj*>(pEntry))
        pObj->DrawPicture(pDC, rc);
}
