// The application object's helpers over the picture pool and the open pages: item names of the
// picture items, the sizes of bitmaps that show a replaced
// picture, the shared pictures of imported buttons and the rows of the background and animation
// combo boxes. They read the owning items through the kind code and the CItemBase fields only.

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ItemArray.h"
#include "document/ZarnDoc.h"
#include "pictures/BaseObj.h"
#include "widgets/PictureItem.h"

namespace {

// Buttons and animations parked at y 2000 or below are members of a group that the page does
// not show on its own; their names are not offered.
constexpr int kParkedTop = 2000;

// The owning item of pool entry i, or null for an empty entry or an object without owner.
CItemBase* OwnerAt(const CObArray& pool, int i) {
    const auto* pObj = dynamic_cast<const CBaseObj*>(pool[i]);
    return pObj != nullptr ? pObj->GetOwnerItem() : nullptr;
}

}  // namespace

void CZarnApp::CollectItemNames(int nKind, std::vector<CString>& vecNames, int* pCount) const {
    if (nKind != kind::Bitmap && nKind != kind::Button && nKind != kind::Animation)
        return;
    for (int i = 0; i < m_bmpObjArray.GetSize(); ++i) {
        const CItemBase* pItem = OwnerAt(m_bmpObjArray, i);
        if (pItem == nullptr || pItem->m_nItemType != nKind)
            continue;
        if (nKind != kind::Bitmap && pItem->m_ptTopLeft.y >= kParkedTop)
            continue;
        vecNames.push_back(pItem->m_strName);
        if (pCount != nullptr)
            ++*pCount;
    }
}

void CZarnApp::ResizeBitmapItemsSharing(CZarnDoc*, WORD nPoolIndex, short w, short h) {
    for (CZarnDoc* pDoc : m_arrOpenDocs) {
        bool bChanged = false;
        for (CItemBase* pItem : pDoc->GetCurrentList()) {
            if (pItem == nullptr || pItem->m_nItemType != kind::Bitmap ||
                pItem->m_iBmpIndex != nPoolIndex)
                continue;
            const CPoint br = pItem->m_ptTopLeft + CPoint(w, h);
            bChanged = bChanged || br != pItem->m_ptBottomRight;
            pItem->m_ptBottomRight = br;
            pItem->SyncDrawRect();
        }
        // The page file keeps the items' corners: a page whose copy changed must be saved too.
        if (bChanged)
            pDoc->SetModifiedFlag();
    }
}

int CZarnApp::ResolveSharedButtonPictures(CItemArray& arrItems) {
    for (CItemBase* pCopy : arrItems) {
        if (pCopy == nullptr || pCopy->m_nItemType != kind::Button ||
            pictureitem::OwnsPicture(*pCopy))
            continue;
        // Its links show the copy its own source's picture, wherever the source lies; another
        // button's pool index or stored index may equal the one the copy was stored with.
        const CBaseObj* pObj = pictureitem::PoolObject(pCopy->m_iBmpIndex);
        const CItemBase* pSource = pObj != nullptr ? pObj->GetOwnerItem() : nullptr;
        if (pSource != nullptr && pSource->m_nItemType == kind::Button &&
            pictureitem::OwnsPicture(*pSource) && pSource->iRefBmpIndex == pCopy->m_iSharedKey)
            pCopy->m_SeqTag = pSource->m_SeqTag;
    }
    return 0;
}

int CZarnApp::FillBackgroundPictureCombo(CStringArray& arrRows, const CString& strCurrent) const {
    arrRows.RemoveAll();
    arrRows.Add(CString(u8"请选择背景"));
    for (const CZarnDoc* pDoc : m_arrOpenDocs)
        if (pDoc->m_iPageType == 2)
            arrRows.Add(pDoc->m_strBgBmpName);
    for (int i = arrRows.GetSize() - 1; i > 0; --i)
        if (arrRows[i] == strCurrent)
            return i;
    return 0;
}

int CZarnApp::FillAnimationNameCombo(CStringArray& arrRows, const CString& strCurrent) const {
    std::vector<CString> names;
    CollectItemNames(kind::Animation, names, nullptr);
    const int nFirst = arrRows.GetSize();
    int nSel = 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        arrRows.Add(names[i]);
        if (names[i] == strCurrent)
            nSel = nFirst + i;
    }
    return nSel;
}
