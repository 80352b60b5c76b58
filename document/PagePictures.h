#pragma once
// What the page document needs of picture objects: the owner link of the object pool's entries
// (CBaseObj::m_pItem with the class's m_pOwnerItem) and the page background picture (a CBmpObj
// without item, kept by its page, never in the pool). The picture library installs the
// implementation. Without one, pool entries keep their owners as they are, and a page file
// that holds a background picture cannot be read: it fails like a damaged file.

#include <memory>

#include "platform/core/Arrays.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CItemBase;
class CZarnDoc;

class IPagePictures {
public:
    virtual ~IPagePictures() = default;

    // The item that owns pool entry pObj (never null); null when it has none.
    virtual CItemBase* GetOwnerItem(CObject* pObj) = 0;
    // Sets both back pointers of pool entry pObj; null clears them.
    virtual void SetOwnerItem(CObject* pObj, CItemBase* pItem) = 0;

    // Reads a background picture record: a new object by its default constructor reads itself
    // (the bitmap item being loaded, pCurItemBmp, is null meanwhile). Throws CArchiveException.
    virtual std::unique_ptr<CObject> LoadBackground(CArchive& ar) = 0;
    // Writes the object's record, without class name (pCurItemBmp null meanwhile).
    virtual void StoreBackground(CObject* pBg, CArchive& ar) = 0;
    // The name of the picture's source file (m_strBmpName).
    virtual CString GetBackgroundName(CObject* pBg) = 0;
    // The full-screen picture command of the page's background (CBmpObj::BuildFullScreenFrame)
    // and its exact length (CBmpObj::GetFullScreenFrameSize).
    virtual int BuildFullScreenFrame(CObject* pBg, CZarnDoc* pDoc, CByteArray* pOut) = 0;
    virtual int GetFullScreenFrameSize(CObject* pBg, CZarnDoc* pDoc) = 0;
};

// The implementation in use; null removes it.
void SetPagePictures(IPagePictures* pPictures);
IPagePictures* GetPagePictures();
