#pragma once
// The item record writers of the generator run, one per item kind. The run walks each page's
// items in four passes (PassKinds) and hands every item of a kind that has a writer to it; an
// item of a kind without writer adds nothing to the configuration text. A kind may also take
// part in the run's two pre-passes over the pages (the button group pass and the numbering
// pre-pass) where they need fields only the kind's own class has.

#include <functional>
#include <map>
#include <vector>

#include "platform/core/WinTypes.h"

class CGenerateSourceFile;
class CItemBase;
class CZarnDoc;

// Appends the item's record (and whatever else the kind writes) on page ordinal P; nIndex is the
// item's index in the page's current list. False when the run must end (the user chose Abort or
// a name cannot be used).
using RecordWriter = std::function<bool(CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P,
                                        int nIndex, CItemBase* pItem)>;
// A pre-pass step for one live item of the kind on page ordinal p.
using PrePassStep =
    std::function<void(CGenerateSourceFile& gen, CZarnDoc* pPage, int p, CItemBase* pItem)>;

class CRecordWriters {
public:
    struct Entry {
        RecordWriter write;
        PrePassStep group;   // the group pass, before the numbering pre-pass
        PrePassStep number;  // the numbering pre-pass, after the run's own numbering
    };

    // The kinds of item pass 1 to 4, in the order the run tests them.
    static const std::vector<int>& PassKinds(int nPass);

    void Set(int nKind, Entry entry);
    // Null when the kind has no entry.
    const Entry* Find(int nKind) const;

    // The designer's writers.
    static const CRecordWriters& Standard();

private:
    std::map<int, Entry> m_entries;
};
