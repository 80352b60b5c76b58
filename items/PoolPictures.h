#pragma once
// What an item may ask of the picture objects in the pool (CZarnApp::m_bmpObjArray) without
// knowing their classes: which item shows an entry's picture, and drawing that picture. The
// picture objects answer through this interface once it is installed; without it an item sees
// no owners and draws no pool picture.

#include "platform/core/Rect.h"

class CDC;
class CItemBase;
class CObject;

class IPoolPictures {
public:
    virtual ~IPoolPictures() = default;
    // The item that shows the entry's picture (the object's m_pItem); null when the entry is no
    // picture object or shows on no item.
    virtual CItemBase* GetOwnerItem(CObject* pEntry) = 0;
    // Draws the entry's picture into rc as the picture object draws itself.
    virtual void DrawPicture(CObject* pEntry, CDC* pDC, const CRect& rc) = 0;
};

// Installs the interface (null: none) and returns the previous one.
IPoolPictures* SetPoolPictures(IPoolPictures* pPictures);
// The installed interface, or null.
IPoolPictures* GetPoolPictures();
