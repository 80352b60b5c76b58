// Layer order: the current list is the drawing order, first item at the bottom. Buttons and
// animations move together with their partners.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

namespace {

bool MovesWithPartners(int nKind) {
    return nKind == kind::Button || nKind == kind::Animation;
}

bool HasTagOf(const CItemBase* pItem, const CItemBase* pOther) {
    return pOther->m_nItemType == pItem->m_nItemType &&
           pOther->m_SeqTag == (pItem->m_SeqTag & 0x1FFF);
}

std::vector<const CItemBase*> DrawingOrder(const CItemArray& list) {
    return {list.begin(), list.end()};
}

// A move marks the page only when the drawing order changed: an item already at the bottom or
// the top stays where it was, and the page stays as saved.
void MarkIfReordered(CZarnDoc* pDoc, const std::vector<const CItemBase*>& before) {
    if (DrawingOrder(pDoc->GetCurrentList()) != before)
        pDoc->SetModifiedFlag();
}

}  // namespace

void CZarnApp::MoveCtrlToBottom(CZarnDoc* pDoc, int nIndex) {
    if (pDoc == nullptr || nIndex < 0)
        return;
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    CItemArray& list = pDoc->GetCurrentList();
    if (nIndex >= list.GetSize() || list[nIndex] == nullptr)
        return;
    CItemBase* pItem = list[nIndex];
    if (!pItem->m_bSelected || nIndex == 0)
        return;
    const std::vector<const CItemBase*> before = DrawingOrder(list);

    if (MovesWithPartners(pItem->m_nItemType)) {
        // The item first, then its partners in list order.
        std::vector<int> indices{nIndex};
        for (int k = 0; k < list.GetSize(); ++k)
            if (k != nIndex && list[k] != nullptr && HasTagOf(pItem, list[k]))
                indices.push_back(k);
        std::vector<std::pair<int, std::unique_ptr<CItemBase>>> taken;
        std::vector<int> order = indices;
        std::sort(order.rbegin(), order.rend());
        for (int k : order)
            taken.emplace_back(k, list.Detach(k));
        for (int pos = 0; pos < static_cast<int>(indices.size()); ++pos)
            for (auto& [k, p] : taken)
                if (k == indices[pos])
                    list.InsertAt(pos, std::move(p));
    } else {
        list.InsertAt(0, list.Detach(nIndex));
    }
    pDoc->m_iSelIndex = 0;
    MarkIfReordered(pDoc, before);
}

void CZarnApp::MoveCtrlToTop(CZarnDoc* pDoc, int nIndex) {
    if (pDoc == nullptr || nIndex < 0)
        return;
    pDoc->PushUndoState(pDoc->m_iCurrIndex);
    CItemArray& list = pDoc->GetCurrentList();
    if (nIndex >= list.GetSize() || list[nIndex] == nullptr)
        return;
    CItemBase* pItem = list[nIndex];
    const int n = list.GetSize();
    if (!pItem->m_bSelected)
        return;
    const std::vector<const CItemBase*> before = DrawingOrder(list);

    list.Add(list.Detach(nIndex));
    if (MovesWithPartners(pItem->m_nItemType)) {
        // The partners follow in list order; the item itself too when its own tag matches.
        std::vector<int> indices;
        for (int k = 0; k < n; ++k)
            if (list[k] != nullptr && HasTagOf(pItem, list[k]))
                indices.push_back(k);
        std::vector<std::unique_ptr<CItemBase>> moved(indices.size());
        for (int m = static_cast<int>(indices.size()) - 1; m >= 0; --m)
            moved[m] = list.Detach(indices[m]);
        for (auto& p : moved)
            list.Add(std::move(p));
    }
    pDoc->m_iSelIndex = list.IndexOf(pItem);
    MarkIfReordered(pDoc, before);
}
