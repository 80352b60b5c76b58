/*
 * Carries out picture operations on plain CObject pointers by casting each one to the picture
 * class it needs. Null or an object of another class gives a neutral answer (null, an empty name,
 * 0), except when a background is stored, which throws. Reading and writing a background both run
 * under a guard that clears the global pCurItemBmp for that time.
 */
#include "document/DocPagePictures.h"

#include "app/MenuTargets.h"
#include "pictures/BmpObj.h"

namespace {

// The bitmap item being loaded stays null while a background record is read or written, so
// that the record is not taken for an item's picture.
class NoCurrentBitmapItem {
public:
    NoCurrentBitmapItem() : m_pSaved(pCurItemBmp) { pCurItemBmp = nullptr; }
    // Runs on an exception too, so a failed record does not leave the global null.
    ~NoCurrentBitmapItem() { pCurItemBmp = m_pSaved; }
    NoCurrentBitmapItem(const NoCurrentBitmapItem&) = delete;
    NoCurrentBitmapItem& operator=(const NoCurrentBitmapItem&) = delete;

private:
    CItemBmp* m_pSaved;
};

CBmpObj* AsBackground(CObject* pBg) {
    return dynamic_cast<CBmpObj*>(pBg);
}

}  // namespace

CItemBase* CDocPagePictures::GetOwnerItem(CObject* pObj) {
    auto* pBase = dynamic_cast<CBaseObj*>(pObj);
    return pBase ? pBase->m_pItem : nullptr;
}

void CDocPagePictures::SetOwnerItem(CObject* pObj, CItemBase* pItem) {
    if (auto* pBase = dynamic_cast<CBaseObj*>(pObj))
        pBase->LinkOwnerItem(pItem);
}

std::unique_ptr<CObject> CDocPagePictures::LoadBackground(CArchive& ar) {
    NoCurrentBitmapItem guard;
    // Owned before it is read, so a Serialize that throws also frees the half-read picture.
    auto pBg = std::make_unique<CBmpObj>();
    pBg->Serialize(ar);
    return pBg;
}

void CDocPagePictures::StoreBackground(CObject* pBg, CArchive& ar) {
    NoCurrentBitmapItem guard;
    // The cast fails for null as well, so a caller whose page has no background must not come
    // here.
    if (CBmpObj* pBmp = AsBackground(pBg))
        pBmp->Serialize(ar);
    else
        throw CArchiveException(CArchiveException::badClass, "page background is not a picture");
}

CString CDocPagePictures::GetBackgroundName(CObject* pBg) {
    CBmpObj* pBmp = AsBackground(pBg);
    return pBmp ? pBmp->m_strBmpName : CString();
}

int CDocPagePictures::BuildFullScreenFrame(CObject* pBg, CZarnDoc* pDoc, CByteArray* pOut) {
    CBmpObj* pBmp = AsBackground(pBg);
    return pBmp ? pBmp->BuildFullScreenFrame(pOut, pDoc) : 0;
}

int CDocPagePictures::GetFullScreenFrameSize(CObject* pBg, CZarnDoc* pDoc) {
    CBmpObj* pBmp = AsBackground(pBg);
    return pBmp ? pBmp->GetFullScreenFrameSize(pDoc) : 0;
}
