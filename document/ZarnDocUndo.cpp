// The undo ring and the document's commands.
//
// The ring is five item lists; m_iCurrIndex names the current one. A snapshot fills the next
// list with clones of the current one and makes it current, so the list before keeps the state
// before the change. Clones share their picture objects in the pool, and a pool entry's owner
// pointer must name a live item: after every change of the ring, each pool entry owned by an
// item of this page names the item of the current list that holds it, or nobody.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/PagePictures.h"
#include "document/TextItemEdits.h"
#include "document/ZarnDoc.h"
#include "pictures/GridObj.h"
#include "widgets/GridLayout.h"
#include "widgets/ItemGrid.h"

namespace {

// The pool entry that the item holds as its own picture, or null (a shared copy holds none).
CObject* HeldPoolObject(const CItemBase* pItem) {
    const int nKind = pItem->m_nItemType;
    if (!kind::HasPictureObject(nKind))
        return nullptr;
    if (static_cast<short>(pItem->iRefBmpIndex) >= 0x2FFF && !kind::AlwaysStoresPicture(nKind))
        return nullptr;
    // A table grid shows its carrier's picture; the carrier holds it.
    if (const auto* pGrid = dynamic_cast<const CItemGrid*>(pItem); pGrid && !pGrid->IsCarrier())
        return nullptr;
    const CObArray& pool = theApp.m_bmpObjArray;
    const int idx = pItem->m_iBmpIndex;
    return (idx >= 0 && idx < pool.GetSize()) ? pool[idx] : nullptr;
}

// Every pool entry owned by one of the items loses its owner.
void UnlinkOwners(const std::unordered_set<const CItemBase*>& items) {
    IPagePictures* pPictures = GetPagePictures();
    if (pPictures == nullptr || items.empty())
        return;
    for (CObject* pObj : theApp.m_bmpObjArray)
        if (pObj != nullptr && items.count(pPictures->GetOwnerItem(pObj)) != 0)
            pPictures->SetOwnerItem(pObj, nullptr);
}

void CollectItems(const CItemArray& list, std::unordered_set<const CItemBase*>* pItems) {
    for (const CItemBase* pItem : list)
        if (pItem != nullptr)
            pItems->insert(pItem);
}

}  // namespace

void CZarnDoc::UnlinkPictureOwners() {
    std::unordered_set<const CItemBase*> items;
    for (const CItemArray& list : m_arrItems)
        CollectItems(list, &items);
    UnlinkOwners(items);
}

void CZarnDoc::RelinkPictureOwners() {
    IPagePictures* pPictures = GetPagePictures();
    if (pPictures == nullptr)
        return;
    UnlinkPictureOwners();
    // Entries without owner go to the first item of the current list that holds them. An entry
    // owned by an item of another page stays with it.
    for (CItemBase* pItem : GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        CObject* pObj = HeldPoolObject(pItem);
        if (pObj != nullptr && pPictures->GetOwnerItem(pObj) == nullptr)
            pPictures->SetOwnerItem(pObj, pItem);
    }
}

std::vector<CString> CZarnDoc::RelinkTableGrids() {
    const CItemArray& list = GetCurrentList();
    for (CItemBase* pItem : list) {
        auto* pTable = dynamic_cast<CItemGrid*>(pItem);
        if (pTable == nullptr || (pTable->m_iLinkTag & CItemGrid::GRID_LINK_BIT) == 0)
            continue;
        const int nTag = pTable->m_iLinkTag & (CItemGrid::GRID_LINK_BIT - 1);
        for (CItemBase* pOther : list) {
            const auto* pCarrier = dynamic_cast<const CItemGrid*>(pOther);
            if (pCarrier != nullptr && pCarrier->IsCarrier() && pCarrier->m_iLinkTag == nTag) {
                pTable->m_iBmpIndex = pCarrier->m_iBmpIndex;
                break;
            }
        }
    }
    // The page file keeps no cells: lay them out again from where the grids' buttons stand.
    std::vector<CItemBase*> items(list.begin(), list.end());
    std::vector<CString> names;
    for (const CItemGrid* pGrid : CGridLayout::Restore(items)) {
        // A grid is known by its carrier's identifier, else by its top-left corner.
        const CGridObj* pObj = pGrid->GetGridObj();
        CString strName;
        if (pObj != nullptr && !pObj->m_strGridName.IsEmpty())
            strName = pObj->m_strGridName;
        else
            strName.Format("(%d,%d)", static_cast<int>(pGrid->m_ptTopLeft.x),
                           static_cast<int>(pGrid->m_ptTopLeft.y));
        names.push_back(strName);
    }
    return names;
}

void CZarnDoc::PushUndoState(int nSource) {
    if (nSource < 0 || nSource >= kUndoSlots)
        nSource = m_iCurrIndex;
    const int n = (nSource + 1) % kUndoSlots;
    m_iCurrIndex = n;
    m_nUndoCount = std::min(m_nUndoCount + 1, 4);
    m_nRedoCount = 0;
    if (!m_arrItems[n].IsEmpty())
        ClearItemList(n);
    // Empty entries are copied as empty entries: the items keep their indices, which the
    // selection, the callers' saved indices and the stored links between items rely on.
    for (CItemBase* pItem : m_arrItems[nSource])
        m_arrItems[n].Add(pItem != nullptr ? pItem->Clone() : nullptr);
    RelinkPictureOwners();
}

void CZarnDoc::ClearItemList(int nList) {
    if (nList < 0 || nList >= kUndoSlots)
        return;
    std::unordered_set<const CItemBase*> items;
    CollectItems(m_arrItems[nList], &items);
    UnlinkOwners(items);
    // The items' destructors leave the picture objects alone: other lists' items use them.
    const BYTE bWasFreeing = theApp.m_bFreeingPool;
    theApp.m_bFreeingPool = 1;
    m_arrItems[nList].RemoveAll();
    theApp.m_bFreeingPool = bWasFreeing;
    RelinkPictureOwners();
}

void CZarnDoc::SelectFromRestoredList() {
    m_iSelIndex = -1;
    m_iSelKind = -1;
    const CItemArray& list = GetCurrentList();
    for (int i = 0; i < list.GetSize(); ++i) {
        CItemBase* pItem = list[i];
        if (pItem != nullptr && pItem->m_bSelected) {
            m_iSelIndex = i;
            m_iSelKind = pItem->m_nItemType;
            pItem->m_bDragging = 0;
            break;
        }
    }
}

void CZarnDoc::OnEditUndo() {
    if (m_nUndoCount <= 0)
        return;
    --m_nUndoCount;
    ++m_nRedoCount;
    m_iCurrIndex = (m_iCurrIndex + kUndoSlots - 1) % kUndoSlots;
    SelectFromRestoredList();
    RelinkPictureOwners();
    // The page now holds other items than the ones last saved.
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CZarnDoc::OnEditRedo() {
    if (m_nRedoCount <= 0)
        return;
    ++m_nUndoCount;
    m_iCurrIndex = (m_iCurrIndex + 1) % kUndoSlots;
    --m_nRedoCount;
    SelectFromRestoredList();
    RelinkPictureOwners();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CZarnDoc::SetDrawColor(COLORREF clr, BYTE cCol, BYTE cRow, BOOL bPen) {
    SetModifiedFlag();
    if (!bPen) {
        m_clrBack = clr;
        m_cBackCol = cCol;
        m_cBackRow = cRow;
        return;
    }
    const CItemArray& list = GetCurrentList();
    if (m_iSelIndex >= 0 && m_iSelIndex < list.GetSize() && list[m_iSelIndex] != nullptr) {
        CItemBase* pItem = list[m_iSelIndex];
        ITextItemEdits* pText = GetTextItemEdits();
        if (m_iSelKind == kind::Text && pText != nullptr) {
            pText->SetSelectedCellsColor(pItem, clr, cCol, cRow);
        } else {
            pItem->m_clrColor = clr;
            pItem->m_cColorCol = cCol;
            pItem->m_cColorRow = cRow;
        }
    }
    m_clrPen = clr;
    m_cPenCol = cCol;
    m_cPenRow = cRow;
}

void CZarnDoc::OnDeleteSelected() {
    if (theApp.m_iToolKind == kind::ToolMultiSelect) {
        DeleteMultiSelection();
    } else {
        // The item's own kind decides how it goes, whatever m_iSelKind says.
        const CItemArray& list = GetCurrentList();
        const int i = m_iSelIndex;
        const int nKind = (i >= 0 && i < list.GetSize() && list[i] != nullptr)
                              ? list[i]->m_nItemType
                              : m_iSelKind;
        theApp.DeleteSelectedObjects(this, nKind, i);
    }
    UpdateAllViews(nullptr);
    SetModifiedFlag();
}

int CZarnDoc::DeleteMultiSelection() {
    std::vector<int> selected;
    const CItemArray& before = GetCurrentList();
    for (int i = 0; i < before.GetSize(); ++i)
        if (before[i] != nullptr && before[i]->m_bSelected)
            selected.push_back(i);
    if (selected.empty())
        return 0;

    // One snapshot for the whole deletion; the clones stand at the same indices.
    PushUndoState(m_iCurrIndex);
    std::vector<CItemBase*> targets;
    const CItemArray& list = GetCurrentList();
    for (int i : selected)
        if (i < list.GetSize() && list[i] != nullptr)
            targets.push_back(list[i]);

    // Deleting one item can take others with it (partners, shared copies), so every target is
    // looked up again before it is touched.
    int nDeleted = 0;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const int idx = GetCurrentList().IndexOf(*it);
        if (idx < 0)
            continue;
        nDeleted |= theApp.DeleteSelectedObjects(this, (*it)->m_nItemType, idx + 0x10000);
    }
    return nDeleted;
}

void CZarnDoc::OnMoveCtrlDown() {
    theApp.MoveCtrlToBottom(this, m_iSelIndex);
    UpdateAllViews(nullptr);
}

void CZarnDoc::OnMoveCtrlUp() {
    theApp.MoveCtrlToTop(this, m_iSelIndex);
    UpdateAllViews(nullptr);
}
