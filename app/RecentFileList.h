#pragma once
// The recent-file list of the File menu: at most a fixed number of full paths, the latest
// first. It lives in the profile file "profile.ini" of the data folder (section
// "[Recent File List]", keys File1 to File4, UTF-8), which stands for the class library's
// profile.

#include <vector>

#include "platform/core/String.h"

class CRecentFileList {
public:
    explicit CRecentFileList(int nSize = 4) : m_nSize(nSize) {}

    // Puts the path first; an entry already listed moves up instead of appearing twice.
    void Add(const CString& strPath);
    void Remove(int nIndex);
    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int nIndex) const { return m_arrNames.at(nIndex); }

    // The profile file; other sections of it are kept.
    static CString ProfilePath();
    void ReadList();
    // FALSE when the file cannot be written.
    BOOL WriteList() const;

private:
    int m_nSize;
    std::vector<CString> m_arrNames;
};
