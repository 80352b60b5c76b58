#pragma once
// The page an item record is being read from. The page document installs a CItemLoadScope for
// the time it reads its item list; item loaders ask CurrentLoadContext() for the page's format
// flag and the page itself. Outside a page read (a single-item file) the context says "current
// format, no page".
//
// The load scale is the application's m_fLoadScale, which the page document sets before it
// reads its items; ScaleLoadedCorners applies it.

#include "platform/core/Point.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;

struct ItemLoadContext {
    CZarnDoc* pDoc = nullptr;  // the page being read, or null
    BOOL bNewFormat = TRUE;    // the record carries the newer trailing fields
};

const ItemLoadContext& CurrentLoadContext();

// Makes a page's context current until the scope ends (then the previous one is back).
class CItemLoadScope {
public:
    CItemLoadScope(CZarnDoc* pDoc, BOOL bNewFormat);
    ~CItemLoadScope();
    CItemLoadScope(const CItemLoadScope&) = delete;
    CItemLoadScope& operator=(const CItemLoadScope&) = delete;

private:
    ItemLoadContext m_previous;
};

// A pen width read from a file: anything outside 1..6 becomes 1.
int LoadedPenWidth(int nStored);

// The coordinates an item may be placed at by the designer itself: the display's commands
// carry 16-bit coordinates. A page read from a file keeps whatever its items store (a file
// made elsewhere may hold anything), so the arithmetic on stored points is done wide enough
// or wraps, never overflows.
constexpr int kMinLoadedCoord = -0x8000;
constexpr int kMaxLoadedCoord = 0xFFFF;

// When the page was made for another screen size (m_fLoadScale above 0), moves the first point
// to its scaled place and keeps the second point's offset from it (CZarnApp::ScaleRectToScreen).
// Otherwise leaves both alone.
void ScaleLoadedCorners(CPoint* pFirst, CPoint* pSecond);
