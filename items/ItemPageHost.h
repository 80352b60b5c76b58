#pragma once
// What an item asks of the page that holds it beyond its record: the page's logical size, the
// window rectangle and caret of the page's first canvas, the page's modified flag and the items
// beside it (a button carries the texts on it and shows its pressed companion). The page
// document installs a resolver from its pages to hosts; without one (single items in tests,
// off-screen renders) an item draws at the page's own scale, shows no caret and marks nothing.

#include <vector>

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/Size.h"
#include "platform/core/WinTypes.h"

class CItemBase;
class CZarnDoc;
class QImage;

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
    // The items of the page's current list, in list order (none without a page document).
    virtual std::vector<CItemBase*> GetCurrentItems() { return {}; }
    // CZarnDoc::FindButtonByKeyCode: the pool index of the first button of the current list
    // with a pool entry whose tag, below 0x2000, equals wSeq; -1 when there is none.
    virtual short FindButtonByKeyCode(WORD /*wSeq*/) { return -1; }
    // The first canvas's client area as it shows the page now (client pixels are page pixels);
    // false, with the image left alone, when the page has no canvas.
    virtual bool CopyFirstViewImage(QImage* /*pImage*/) { return false; }
};

using ItemPageResolver = IItemPageHost* (*)(CZarnDoc* pDoc);

// Installs the resolver (null: none) and returns the previous one.
ItemPageResolver SetItemPageResolver(ItemPageResolver resolver);
// The host of a page; null for a null page or without a resolver.
IItemPageHost* ItemPageHostOf(CZarnDoc* pDoc);
