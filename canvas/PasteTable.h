#pragma once
// The rows of the Copy and Paste commands, one per item kind that can be pasted. Paste makes
// its copy of the menu target of the kind in m_iMenuItemKind when that moment comes (Copy keeps
// no copy); a kind without a row pastes nothing. Each item class that can be pasted adds its
// row in PasteTable.cpp.

#include <memory>

class CItemBase;
class CZarnDoc;

struct PasteRow {
    int nKind;
    // The menu target of the kind (its pointer of MenuTargets.h); null when there is none.
    CItemBase* (*pfnTarget)();
    // The copy Paste appends, made from the target as it is now.
    std::unique_ptr<CItemBase> (*pfnMakeCopy)(CItemBase& target);
    // The copy's draw rectangle becomes its rectangle once it is placed.
    bool bSyncDrawRect;
    // Optional: what Copy remembers besides the kind (a button the target refers to).
    void (*pfnOnCopy)(CItemBase& target, CZarnDoc& page);
    // Optional: a second item that Paste appends after the copy, under an undo step of its own,
    // at its own position (the button a pasted button refers to, when it lies on another page);
    // null when there is none.
    std::unique_ptr<CItemBase> (*pfnMakeCompanion)(CItemBase& target, CZarnDoc& page);
};

// The row of a kind, or null.
const PasteRow* FindPasteRow(int nKind);
