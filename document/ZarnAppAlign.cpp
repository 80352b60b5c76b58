// Alignment and equal spacing of the selected items of a page. The first selected item in list
// order is the reference and stays; the direction is decided once, from the reference and the
// second selected item. The items of the current list move after an undo snapshot.

#include <cstdlib>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

namespace {

// Halves and differences in 64 bits: coordinates read from a file may be anything.
long long Mid(LONG a, LONG b) {
    return (static_cast<long long>(a) + b) / 2;
}

LONG Clip(long long v) {
    return static_cast<LONG>(static_cast<int>(static_cast<unsigned int>(v)));
}

// Moves the item by d along x (bHorizontal) or along y, keeping its size; coordinates wrap to
// 32 bits.
void Shift(CItemBase* pItem, bool bHorizontal, long long d) {
    if (bHorizontal) {
        pItem->m_ptTopLeft.x = Clip(pItem->m_ptTopLeft.x + d);
        pItem->m_ptBottomRight.x = Clip(pItem->m_ptBottomRight.x + d);
    } else {
        pItem->m_ptTopLeft.y = Clip(pItem->m_ptTopLeft.y + d);
        pItem->m_ptBottomRight.y = Clip(pItem->m_ptBottomRight.y + d);
    }
}

}  // namespace

void CZarnApp::AlignSelectedControls(int nType, CZarnDoc* pDoc) {
    if (pDoc == nullptr)
        return;
    // An undo step first, as for every other edit, when the type moves items and there is an
    // item to move (the reference stays).
    int nSelected = 0;
    for (const CItemBase* pItem : pDoc->GetCurrentList())
        if (pItem != nullptr && pItem->m_bSelected)
            ++nSelected;
    if (nType >= 1 && nType <= 4 && nSelected >= 2)
        pDoc->PushUndoState(pDoc->m_iCurrIndex);
    CItemBase* pRef = nullptr;
    bool bAlongX = false;  // the items line up on a vertical line (x changes)
    long long step = 0;
    int j = 0;  // the reference is selected item 0
    for (CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr || !pItem->m_bSelected)
            continue;
        if (pRef == nullptr) {
            pRef = pItem;
            j = 1;
            continue;
        }
        const CPoint rTL = pRef->m_ptTopLeft, rBR = pRef->m_ptBottomRight;
        const CPoint sTL = pItem->m_ptTopLeft, sBR = pItem->m_ptBottomRight;
        if (j == 1) {
            long long dx = 0, dy = 0;
            switch (nType) {
                case 1:
                case 4:
                    dx = std::llabs(static_cast<long long>(sTL.x) - rTL.x);
                    dy = std::llabs(static_cast<long long>(sTL.y) - rTL.y);
                    break;
                case 2:
                    dx = std::llabs(Mid(sTL.x, sBR.x) - Mid(rTL.x, rBR.x));
                    dy = std::llabs(Mid(sTL.y, sBR.y) - Mid(rTL.y, rBR.y));
                    break;
                case 3:
                    dx = std::llabs(static_cast<long long>(sBR.x) - rBR.x);
                    dy = std::llabs(static_cast<long long>(sBR.y) - rBR.y);
                    break;
                default:
                    break;
            }
            // A tie lines the items up horizontally.
            bAlongX = dx < dy;
            step = nType == 4 ? (bAlongX ? dy : dx) : 0;
        }
        switch (nType) {
            case 1:
                Shift(pItem, bAlongX,
                      bAlongX ? static_cast<long long>(rTL.x) - sTL.x
                              : static_cast<long long>(rTL.y) - sTL.y);
                break;
            case 2:
                Shift(pItem, bAlongX,
                      bAlongX ? Mid(rTL.x, rBR.x) - Mid(sTL.x, sBR.x)
                              : Mid(rTL.y, rBR.y) - Mid(sTL.y, sBR.y));
                break;
            case 3:
                Shift(pItem, bAlongX,
                      bAlongX ? static_cast<long long>(rBR.x) - sBR.x
                              : static_cast<long long>(rBR.y) - sBR.y);
                break;
            case 4:
                // Vertical spacing when the items line up along x, horizontal otherwise; the
                // second item fixes the step and stays.
                if (j >= 2) {
                    if (bAlongX)
                        Shift(pItem, false, rTL.y + j * step - sTL.y);
                    else
                        Shift(pItem, true, rTL.x + j * step - sTL.x);
                }
                break;
            default:
                break;
        }
        ++j;
    }
    for (CItemBase* pItem : pDoc->GetCurrentList())
        if (pItem != nullptr && pItem->m_bSelected)
            pItem->SyncDrawRect();
    pDoc->UpdateAllViews(nullptr);
    pDoc->SetModifiedFlag();
}
