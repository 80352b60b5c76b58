#pragma once
// The page document's picture operations done by the picture objects of the picture library:
// pool entries are CBaseObj objects, a page's background picture is a CBmpObj.

#include "document/PagePictures.h"

class CDocPagePictures : public IPagePictures {
public:
    CItemBase* GetOwnerItem(CObject* pObj) override;
    void SetOwnerItem(CObject* pObj, CItemBase* pItem) override;
    std::unique_ptr<CObject> LoadBackground(CArchive& ar) override;
    void StoreBackground(CObject* pBg, CArchive& ar) override;
    CString GetBackgroundName(CObject* pBg) override;
    int BuildFullScreenFrame(CObject* pBg, CZarnDoc* pDoc, CByteArray* pOut) override;
    int GetFullScreenFrameSize(CObject* pBg, CZarnDoc* pDoc) override;
};
