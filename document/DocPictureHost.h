#pragma once
// The picture objects' view of pages, answered from the page documents: colour count and page
// number from the page, the view's page size from the page's frame (the logical size the
// frame holds for its canvas; 0 x 0 for a page without frame), the active page from the main
// frame, and the covering bitmap from the page's current item list.

#include "pictures/PictureHost.h"

class CDocPictureHost : public IPictureHost {
public:
    int GetPageColorNum(const CZarnDoc* pDoc) override;
    int GetPageNo(const CZarnDoc* pDoc) override;
    CSize GetPageViewSize(const CZarnDoc* pDoc) override;
    CSize GetPageSize(const CZarnDoc* pDoc) override;
    CZarnDoc* GetActivePage() override;
    int GetActivePageIndex() override;
    COLORREF GetActivePageBackColor() override;
    CItemBase* FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                   int bottom) override;
};
