#pragma once
// An item list of a page: owns its items; its stored form is the object array of the page
// file (a count, then every item as an object reference with its class name and record).

#include "items/ItemBase.h"
#include "platform/core/OwnedArray.h"

class CArchive;

class CItemArray : public COwnedArray<CItemBase> {
public:
    // Storing writes the count (WORD, or 0xFFFF and a DWORD) and every item. Loading reads the
    // whole list before it replaces the old one (destroying those items); a malformed list, a
    // stored object that is not an item or an item referred to twice throws CArchiveException
    // and leaves the array as it was, the items read so far destroyed. A null reference is
    // kept as an empty entry and stored back as one; whoever walks the list skips them.
    void Serialize(CArchive& ar);
};
