/*
 * Answers page questions from the live document, view and frame objects on each call and caches
 * nothing. Colour count and page number are read from the document given, the size comes from a
 * search of its views, the index from the main frame's active view, and the bitmap search is
 * passed to the application.
 */
#include "app/CanvasPictureHost.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "app/ZarnDoc.h"
#include "app/ZarnView.h"

int CCanvasPictureHost::GetPageColorNum(const CZarnDoc* pDoc) {
    return pDoc ? pDoc->m_nColorNum : 0;
}

int CCanvasPictureHost::GetPageNo(const CZarnDoc* pDoc) {
    return pDoc ? pDoc->m_nPageNo : 0;
}

CSize CCanvasPictureHost::GetPageViewSize(const CZarnDoc* pDoc) {
    if (pDoc == nullptr)
        return CSize(0, 0);
    // Views of other classes fail the cast and are passed over.
    for (IDocumentView* pView : pDoc->GetViews())
        if (const auto* pCanvas = dynamic_cast<const CZarnView*>(pView))
            return CSize(pCanvas->m_nPageWidth, pCanvas->m_nPageHeight);
    return CSize(0, 0);
}

int CCanvasPictureHost::GetActivePageIndex() {
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pFrame == nullptr)
        return -1;
    const auto* pView = dynamic_cast<const CZarnView*>(pFrame->GetActiveViewTarget());
    if (pView == nullptr || pView->GetDocument() == nullptr)
        return -1;
    return pView->GetDocument()->m_nPageIndex;
}

CItemBase* CCanvasPictureHost::FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                                   int bottom) {
    return theApp.FindBitmapItemUnder(pDoc, left, right, top, bottom);
}
