/*
 * Answers the picture objects' page questions from documents, their frames and the main frame's
 * active page. The bitmap search walks the page's current item list and joins each bitmap item to
 * its picture object in the application's pool through the item's index.
 */
#include "app/DocPictureHost.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "app/ZarnDoc.h"
#include "pictures/BmpObj.h"

namespace {

constexpr int kBitmapKind = 16;

// CItemBmp::EnclosesRect: inclusive on all four sides, and not the item's own rectangle. The
// values are taken as 16-bit, as the display's coordinates are.
bool Encloses(const CItemBase& item, short left, short right, short top, short bottom) {
    // An item from (10,10) to (100,80) encloses left 10, right 100, top 10, bottom 79, but with
    // bottom 80 all four sides match and the answer is false. This keeps an item from being found
    // as its own background.
    const short l = static_cast<short>(item.m_ptTopLeft.x);
    const short t = static_cast<short>(item.m_ptTopLeft.y);
    const short r = static_cast<short>(item.m_ptBottomRight.x);
    const short b = static_cast<short>(item.m_ptBottomRight.y);
    if (left == l && right == r && bottom == b && top == t)
        return false;
    return right <= r && left >= l && bottom <= b && top >= t;
}

}  // namespace

int CDocPictureHost::GetPageColorNum(const CZarnDoc* pDoc) {
    return pDoc ? pDoc->m_nColorNum : 0;
}

int CDocPictureHost::GetPageNo(const CZarnDoc* pDoc) {
    return pDoc ? pDoc->m_nPageNo : 0;
}

CSize CDocPictureHost::GetPageViewSize(const CZarnDoc* pDoc) {
    const CChildFrame* pFrame = pDoc ? pDoc->GetFrame() : nullptr;
    if (pFrame == nullptr)
        return {};
    return CSize(pFrame->m_nLcdWidth, pFrame->m_nLcdHeight);
}

int CDocPictureHost::GetActivePageIndex() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    const CZarnDoc* pDoc = pFrame ? pFrame->GetActivePage() : nullptr;
    return pDoc ? pDoc->m_nPageIndex : -1;
}

CItemBase* CDocPictureHost::FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                                int bottom) {
    if (pDoc == nullptr)
        return nullptr;
    const CItemArray& items = pDoc->GetCurrentList();
    const CObArray& pool = theApp.m_bmpObjArray;
    // Runs from the end, so of several enclosing bitmaps the one latest in the list wins.
    for (int i = items.GetSize() - 1; i >= 0; --i) {
        CItemBase* pItem = items[i];
        if (pItem == nullptr || pItem->m_nItemType != kBitmapKind)
            continue;
        // The index must be checked before the pool is read, since an item can hold one outside
        // it.
        if (pItem->m_iBmpIndex < 0 || pItem->m_iBmpIndex >= pool.GetSize())
            continue;
        const auto* pObj = dynamic_cast<const CBmpObj*>(pool[pItem->m_iBmpIndex]);
        if (pObj == nullptr || pObj->m_iBgMode != 1)
            continue;
        // The arguments are narrowed like the item's corners, so both sides compare in the same
        // range.
        if (Encloses(*pItem, static_cast<short>(left), static_cast<short>(right),
                     static_cast<short>(top), static_cast<short>(bottom)))
            return pItem;
    }
    return nullptr;
}
