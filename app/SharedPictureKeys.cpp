/*
 * Hands out picture keys per item kind and remembers pool entries and moved keys per folder. Keys
 * from every route end in one taken set, which NewKey consults.
 */
#include "app/SharedPictureKeys.h"

WORD CSharedPictureKeys::NewKey(int nKind, int nPreferred) {
    int nKey = nPreferred;
    if (nKey < 0 || nKey >= kKeyLimit || m_taken.count({nKind, nKey}) != 0) {
        // With 0 to 2 and 5 taken, preferring 5 yields 3.
        nKey = 0;
        while (nKey < kKeyLimit - 1 && m_taken.count({nKind, nKey}) != 0)
            ++nKey;
    }
    m_taken.insert({nKind, nKey});
    return static_cast<WORD>(nKey);
}

void CSharedPictureKeys::TakeKey(int nKind, int nKey) {
    if (nKey >= 0 && nKey < kKeyLimit)
        m_taken.insert({nKind, nKey});
}

void CSharedPictureKeys::NoteEntry(const CString& strFolder, int nKind, int nKey, int nEntry) {
    TakeKey(nKind, nKey);
    // A later note for the same source replaces the earlier entry.
    if (nKey >= 0 && nEntry >= 0)
        m_entries[{strFolder, nKind, nKey}] = nEntry;
}

int CSharedPictureKeys::LastEntry(const CString& strFolder, int nKind, int nKey) const {
    const auto it = m_entries.find({strFolder, nKind, nKey});
    return it != m_entries.end() ? it->second : -1;
}

int CSharedPictureKeys::KeyInOtherFolder(const CString& strFrom, int nKind, int nKey) {
    if (nKey < 0 || nKey >= kKeyLimit)
        return -1;
    const SourceId id{strFrom, nKind, nKey};
    // Looking here first gives a source and its copies one key; asking NewKey again would split
    // them.
    if (const auto it = m_moved.find(id); it != m_moved.end())
        return it->second;
    const int nNew = NewKey(nKind, nKey);
    m_moved[id] = nNew;
    return nNew;
}
