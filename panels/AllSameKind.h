#pragma once
// The all-of-a-kind mode (CZarnApp::m_bAllSameKind): an edit that honours it goes into every
// item of the panel's kind in the page's current list, or, with the mode off, into the selected
// item only. Items of the other undo slots and of other pages are never touched. The walk
// includes items kept off the page (group companions at 2000, 2000): they are of the kind too.

#include <functional>

class CItemBase;
class CZarnDoc;

class CAllSameKind {
public:
    // Writes with `write` and marks the page modified. Returns how many items were written.
    static int Apply(CZarnDoc* pDoc, int nKind, const std::function<void(CItemBase&)>& write);
};
