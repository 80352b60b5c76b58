#pragma once
// The keys that link a paste copy to the item whose picture it shows (its source), across pages.
//
// A source (bitmap, button, animation, dial or video that owns its picture) keeps its key in
// iRefBmpIndex, and a copy keeps its source's key in m_iSharedKey; the page files store both in
// the items' pool index field. A key stays with its source for good: it is given when the source
// is made and read back from its page, so a copy saved at any time names its source in whichever
// run either page was saved. Keys link only pages of one folder (a project's pages).
//
// The table remembers, for the run, every key given or read (a new source never takes one, or a
// copy saved earlier could name it), the pool entry that last held each source's picture (a copy
// read later, or one whose source was closed with its page, still shows it), the entries whose
// source went with its page's closing, and the keys that a page's sources and copies take when
// the page moves into another folder.

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CSharedPictureKeys {
public:
    // The first key that is no source's: the keys from 0 up to this one are picture indices.
    static constexpr int kKeyLimit = 0x2FFF;

    // A key no source of the kind has had in this run, taken now: nPreferred (a new source's
    // pool index) when it is free and below kKeyLimit, else the lowest free one.
    WORD NewKey(int nKind, int nPreferred);
    // A key read from a page (a source's or a copy's) is taken from now on.
    void TakeKey(int nKind, int nKey);

    // The pool entry nEntry holds the picture of the source of the kind stored under nKey in
    // strFolder (the key is taken too).
    void NoteEntry(const CString& strFolder, int nKind, int nKey, int nEntry);
    // The entry noted last for that source; -1 when none was.
    int LastEntry(const CString& strFolder, int nKind, int nKey) const;

    // The source of pool entry nEntry went with its page's closing, not deleted: its copies
    // still show its picture until the page is read again.
    void SetClosed(int nEntry) { m_closed.insert(nEntry); }
    bool IsClosed(int nEntry) const { return m_closed.count(nEntry) != 0; }

    // The key that the source of the kind stored under nKey in strFrom has in any other folder
    // it is taken to (a page import, a copy pasted onto another folder's page): the same new key
    // for a source and each of its copies, whichever comes first.
    int KeyInOtherFolder(const CString& strFrom, int nKind, int nKey);

private:
    using SourceId = std::tuple<CString, int, int>;  // folder, kind, key
    std::set<std::pair<int, int>> m_taken;           // kind, key
    std::map<SourceId, int> m_entries;
    std::set<int> m_closed;
    std::map<SourceId, int> m_moved;
};
