// Deleting an item with the items that belong to it: a button's partner, an animation's group,
// the fill items inside a shape, the shared copies of a picture on every open page. Items are
// removed by identity, so that the removal of one never takes the wrong neighbour, and the
// page's selection stays on its item (or goes with it).

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/PagePictures.h"
#include "document/TextItemEdits.h"
#include "document/ZarnDoc.h"
#include "items/ItemFill.h"

namespace {

bool IsSharedCopy(const CItemBase* pItem) {
    return static_cast<short>(pItem->iRefBmpIndex) >= 0x2FFF;
}

CObject* PoolObject(int idx) {
    const CObArray& pool = theApp.m_bmpObjArray;
    return (idx >= 0 && idx < pool.GetSize()) ? pool[idx] : nullptr;
}

// Without the picture library nothing can tell, and the entry counts as owned.
bool HasOwningItem(CObject* pObj) {
    IPagePictures* pPictures = GetPagePictures();
    return pPictures == nullptr || pPictures->GetOwnerItem(pObj) != nullptr;
}

// Destroys the item and takes it out of the page's current list. The selection follows its
// item; it is cleared when the item was the selected one.
void RemoveItem(CZarnDoc* pDoc, const CItemBase* pItem) {
    CItemArray& list = pDoc->GetCurrentList();
    const int i = list.IndexOf(pItem);
    if (i < 0)
        return;
    if (pDoc->m_iSelIndex == i) {
        pDoc->m_iSelIndex = -1;
        pDoc->m_iSelKind = -1;
    } else if (pDoc->m_iSelIndex > i) {
        --pDoc->m_iSelIndex;
    }
    list.RemoveAt(i);
}

bool IsPartnerOf(const CItemBase* pItem, const CItemBase* pOther) {
    return pOther != pItem && pOther->m_nItemType == pItem->m_nItemType &&
           pOther->m_iBmpIndex >= 0 && pOther->m_SeqTag == (pItem->m_SeqTag & 0x1FFF);
}

}  // namespace

int CZarnApp::IsPictureKind(const CItemBase* pItem) {
    return pItem != nullptr && kind::IsPictureKind(pItem->m_nItemType) ? 1 : 0;
}

int CZarnApp::DeleteSelectedObjects(CZarnDoc* pDoc, int nKind, int nIndex) {
    if (pDoc == nullptr || nIndex < 0)
        return 0;
    if (nIndex >= 0xFFFF)
        nIndex &= 0xFFFF;
    else
        pDoc->PushUndoState(pDoc->m_iCurrIndex);

    CItemArray& list = pDoc->GetCurrentList();
    if (nIndex >= list.GetSize() || list[nIndex] == nullptr)
        return 0;
    CItemBase* pItem = list[nIndex];
    // The item's own kind decides; a caller's stale kind must not take the wrong branch.
    if (nKind != pItem->m_nItemType)
        nKind = pItem->m_nItemType;

    int nPoolIndex = 0;
    switch (nKind) {
        case kind::Text:
            if (pItem->m_bSelected) {
                RemoveItem(pDoc, pItem);
            } else if (pItem->m_bTextEdit) {
                if (ITextItemEdits* pText = GetTextItemEdits())
                    pText->DeleteChar(pItem, 0);
            }
            break;
        case kind::Button:
        case kind::Animation: {
            if (IsSharedCopy(pItem)) {
                RemoveItem(pDoc, pItem);
                return 1;
            }
            CObject* pObj = PoolObject(pItem->m_iBmpIndex);
            if (pObj == nullptr || (nKind == kind::Button && !HasOwningItem(pObj)))
                return 0;
            if (nKind == kind::Button) {
                for (CItemBase* pOther : list) {
                    if (pOther != nullptr && IsPartnerOf(pItem, pOther)) {
                        RemoveItem(pDoc, pOther);
                        break;
                    }
                }
            } else {
                for (int k = list.GetSize() - 1; k >= 0; --k)
                    if (list[k] != nullptr && IsPartnerOf(pItem, list[k]))
                        RemoveItem(pDoc, list[k]);
            }
            nPoolIndex = pItem->m_iBmpIndex;
            RemoveItem(pDoc, pItem);
            break;
        }
        default: {
            const CPoint tl = pItem->m_ptTopLeft;
            const CPoint br = pItem->m_ptBottomRight;
            for (CItemBase* pOther : list) {
                if (pOther == nullptr || pOther == pItem || pOther->m_nItemType != kind::Fill ||
                    !pOther->IsKindOf(RUNTIME_CLASS(CItemFill)))
                    continue;
                const CPoint seed = static_cast<const CItemFill*>(pOther)->m_ptSeed;
                if (tl.x < seed.x && seed.x < br.x && tl.y < seed.y && seed.y < br.y) {
                    RemoveItem(pDoc, pOther);
                    break;
                }
            }
            nPoolIndex = pItem->m_iBmpIndex;
            RemoveItem(pDoc, pItem);
            break;
        }
    }
    RemoveSharedCopies(nKind, nPoolIndex);
    return 1;
}

void CZarnApp::RemoveSharedCopies(int nKind, int nPoolIndex) {
    for (CZarnDoc* pDoc : m_arrOpenDocs) {
        CItemArray& list = pDoc->GetCurrentList();
        bool bRemoved = false;
        for (int k = list.GetSize() - 1; k >= 0; --k) {
            const CItemBase* pItem = list[k];
            if (pItem != nullptr && IsPictureKind(pItem) && pItem->iRefBmpIndex > 12286 &&
                pItem->m_nItemType == nKind && pItem->m_iBmpIndex == nPoolIndex) {
                RemoveItem(pDoc, pItem);
                bRemoved = true;
            }
        }
        if (bRemoved) {
            pDoc->SetModifiedFlag();
            pDoc->UpdateAllViews(nullptr);
        }
    }
}
