#pragma once
// What the picture objects need to know about pages and their views. The page document and its
// canvas answer through this interface, so that pictures build and convert without a window.
// Until a host is installed the default one answers as for a missing page: colour count 0,
// page number 0, no view, no active page and no covering bitmap.

#include "platform/core/Size.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;
class CItemBase;

class IPictureHost {
public:
    virtual ~IPictureHost() = default;

    // The page's colour count (CZarnDoc::m_nColorNum).
    virtual int GetPageColorNum(const CZarnDoc* pDoc) = 0;
    // The page's number on the display (CZarnDoc::m_nPageNo).
    virtual int GetPageNo(const CZarnDoc* pDoc) = 0;
    // The page size of the page's first view (CZarnView::m_nPageWidth, m_nPageHeight); 0 x 0
    // without a view.
    virtual CSize GetPageViewSize(const CZarnDoc* pDoc) = 0;
    // The page's own size (CZarnDoc::m_nWidth, m_nHeight); 0 x 0 for no page.
    virtual CSize GetPageSize(const CZarnDoc* /*pDoc*/) { return {}; }
    // CZarnDoc::m_nPageIndex of the page in the active child frame, -1 when none is active.
    virtual int GetActivePageIndex() = 0;
    // The page in the active child frame; null when none is active.
    virtual CZarnDoc* GetActivePage() { return nullptr; }
    // CZarnDoc::m_clrBack of the page in the active child frame, 0 when none is active.
    virtual COLORREF GetActivePageBackColor() { return 0; }
    // The topmost bitmap item of the page's current list whose picture is a covering background
    // (background mode 1) and whose rectangle encloses the rectangle given (inclusive, and not
    // equal to it); null when none (CZarnApp::FindBitmapItemUnder).
    virtual CItemBase* FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                           int bottom) = 0;
};

// The display's small page form: 8 colours on 320 x 234 pixels. There the picture commands take
// their short forms and two pixels of a picture share a byte of flash.
bool IsEightColourSmallPage(const CZarnDoc* pDoc);

// The host in use; null restores the default.
void SetPictureHost(IPictureHost* pHost);
IPictureHost& GetPictureHost();
