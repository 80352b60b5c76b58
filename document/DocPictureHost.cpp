/*
 * Answers the picture objects' questions about pages from the page document, its frame and the
 * main frame's active page. A missing page or frame gives a neutral value instead of a failure.
 * The search for a covering bitmap also goes through the application's picture pool, to which
 * bitmap items refer by index.
 */
#include "document/DocPictureHost.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/ZarnDoc.h"
#include "pictures/BmpObj.h"
#include "widgets/ItemBmp.h"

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

CSize CDocPictureHost::GetPageSize(const CZarnDoc* pDoc) {
    return pDoc ? CSize(pDoc->m_nWidth, pDoc->m_nHeight) : CSize();
}

CZarnDoc* CDocPictureHost::GetActivePage() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    return pFrame ? pFrame->GetActivePage() : nullptr;
}

int CDocPictureHost::GetActivePageIndex() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    const CZarnDoc* pDoc = pFrame ? pFrame->GetActivePage() : nullptr;
    // Page indices start at 0, so "no page" has to be -1.
    return pDoc ? pDoc->m_nPageIndex : -1;
}

COLORREF CDocPictureHost::GetActivePageBackColor() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    const CZarnDoc* pDoc = pFrame ? pFrame->GetActivePage() : nullptr;
    // As a COLORREF, 0 is black, so a caller cannot tell a missing page from a black one.
    return pDoc ? pDoc->m_clrBack : 0;
}

CItemBase* CDocPictureHost::FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                                int bottom) {
    if (pDoc == nullptr)
        return nullptr;
    const CItemArray& items = pDoc->GetCurrentList();
    const CObArray& pool = theApp.m_bmpObjArray;
    // Goes from the end of the list, so of several covering bitmaps the last listed wins.
    for (int i = items.GetSize() - 1; i >= 0; --i) {
        // The cast also passes over the list's empty entries.
        auto* pItem = dynamic_cast<CItemBmp*>(items[i]);
        if (pItem == nullptr)
            continue;
        // Must come before the pool access below, which uses the index as it is.
        if (pItem->m_iBmpIndex < 0 || pItem->m_iBmpIndex >= pool.GetSize())
            continue;
        const auto* pObj = dynamic_cast<const CBmpObj*>(pool[pItem->m_iBmpIndex]);
        if (pObj == nullptr || pObj->m_iBgMode != 1)
            continue;
        // The coordinates are passed as short and must lie within -32768..32767.
        if (pItem->EnclosesRect(static_cast<short>(left), static_cast<short>(right),
                                static_cast<short>(top), static_cast<short>(bottom)))
            return pItem;
    }
    return nullptr;
}
