// The application object's helpers for the canvas and the picture objects: hit tests over a
// page's items and the lookup of page background pictures among the open pages.

#include "app/ZarnApp.h"
#include "app/ZarnDoc.h"
#include "items/ItemKinds.h"
#include "pictures/BmpObj.h"

// The comparisons are strict, so an item's edges do not count: with x from 10 to 20, 11 to 19 can
// hit. An item without width or height is never hit.
BOOL CZarnApp::HitAnyItem(CZarnDoc* pDoc, int x, int y) {
    if (pDoc == nullptr)
        return FALSE;
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        const CPoint tl = pItem->m_ptTopLeft;
        const CPoint br = pItem->m_ptBottomRight;
        if (tl.x < x && x < br.x && tl.y < y && y < br.y)
            return TRUE;
    }
    return FALSE;
}

CItemBase* CZarnApp::FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top, int bottom) {
    if (pDoc == nullptr)
        return nullptr;
    // The corners are cut to 16 bits before comparing, so callers must pass values within the
    // short range.
    const short l = static_cast<short>(left);
    const short r = static_cast<short>(right);
    const short t = static_cast<short>(top);
    const short b = static_cast<short>(bottom);
    const CItemArray& list = pDoc->GetCurrentList();
    // Searches from the end because CPageView draws in list order: the topmost matching item is
    // found first.
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        CItemBase* pItem = list[i];
        if (pItem->m_nItemType != kind::Bitmap)
            continue;
        const int idx = pItem->m_iBmpIndex;
        if (idx < 0 || idx >= m_bmpObjArray.GetSize())
            continue;
        const auto* pObj = dynamic_cast<const CBmpObj*>(m_bmpObjArray[idx]);
        if (pObj == nullptr || pObj->m_iBgMode != 1)
            continue;
        const CPoint tl = pItem->m_ptTopLeft;
        const CPoint br = pItem->m_ptBottomRight;
        const bool bEncloses = tl.x <= l && tl.y <= t && br.x >= r && br.y >= b;
        // Edges may touch, but an identical rectangle is refused, so passing an item's own corners
        // does not return that item.
        const bool bSame = tl.x == l && tl.y == t && br.x == r && br.y == b;
        if (bEncloses && !bSame)
            return pItem;
    }
    return nullptr;
}

// Returns the pointer held in the page's own array, not a copy. A matching page whose array is
// empty is passed over and the search goes on.
CObject* CZarnApp::FindPageBackground(const CString& strName) {
    for (CZarnDoc* pDoc : m_arrOpenDocs) {
        if (pDoc->m_iPageType == 2 && pDoc->m_strBgBmpName == strName &&
            !pDoc->m_arrBgBmp.IsEmpty())
            return pDoc->m_arrBgBmp[0];
    }
    return nullptr;
}
