#pragma once
// What an item asks of the page that holds it beyond its record: the page's logical size, the
// window rectangle and caret of the page's first canvas, and the page's modified flag. The page
// document installs a resolver from its pages to hosts; without one (single items in tests,
// off-screen renders) an item draws at the page's own scale, shows no caret and marks nothing.

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/Size.h"

class CZarnDoc;

class IItemPageHost {
public:
    virtual ~IItemPageHost() = default;
    // Logical page size in pixels (CZarnDoc::m_nWidth, m_nHeight).
    virtual CSize GetPageSize() = 0;
    // Window rectangle of the page's first canvas; false when the page has none.
    virtual bool GetFirstViewRect(CRect* pRect) = 0;
    // The first canvas's caret.
    virtual void HideCaret() = 0;
    // Creates a solid caret of the size, moves it to the point and shows it.
    virtual void ShowCaret(CPoint pt, int nWidth, int nHeight) = 0;
    virtual void SetModifiedFlag() = 0;
};

using ItemPageResolver = IItemPageHost* (*)(CZarnDoc* pDoc);

// Installs the resolver (null: none) and returns the previous one.
ItemPageResolver SetItemPageResolver(ItemPageResolver resolver);
// The host of a page; null for a null page or without a resolver.
IItemPageHost* ItemPageHostOf(CZarnDoc* pDoc);
