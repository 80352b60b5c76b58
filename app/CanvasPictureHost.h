#pragma once
// What the picture objects ask about pages, answered from the open page documents and their
// canvases. The canvas window installs one while canvases exist.

#include "pictures/PictureHost.h"

class CCanvasPictureHost : public IPictureHost {
public:
    int GetPageColorNum(const CZarnDoc* pDoc) override;
    int GetPageNo(const CZarnDoc* pDoc) override;
    // The page size of the page's first canvas; 0 x 0 without one.
    CSize GetPageViewSize(const CZarnDoc* pDoc) override;
    // The page index of the page whose canvas is the main frame's active view; -1 when none.
    int GetActivePageIndex() override;
    CItemBase* FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                   int bottom) override;
};
