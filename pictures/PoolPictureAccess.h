#pragma once
// The picture objects' answer to the items' questions about pool entries (items/PoolPictures.h):
// an entry's owning item and its picture drawn through CBaseObj::DrawPicture.

#include "items/PoolPictures.h"

class CPoolPictureAccess : public IPoolPictures {
public:
    CItemBase* GetOwnerItem(CObject* pEntry) override;
    void DrawPicture(CObject* pEntry, CDC* pDC, const CRect& rc) override;
};
