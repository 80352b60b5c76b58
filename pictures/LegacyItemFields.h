#pragma once
// Item properties that old picture records carry in front of (or behind) the picture: the
// object reads them, in their stored order and width, and keeps them until the owning item,
// which reads its object before it can take them, moves them into its own fields. Each picture
// class lists the order of its values where it reads them.

#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CLegacyItemFields {
public:
    struct Value {
        long long n = 0;
        CString s;
        bool bString = false;
    };

    explicit CLegacyItemFields(WORD wVersion) : m_wVersion(wVersion) {}

    // Reads one value of the given width and keeps it; returns it.
    BYTE ReadByte(CArchive& ar);
    WORD ReadWord(CArchive& ar);
    short ReadShort(CArchive& ar);
    int ReadInt(CArchive& ar);
    CString ReadString(CArchive& ar);
    // Keeps a value worked out from the record (a packed field's part).
    void Add(long long n);
    void AddString(const CString& s);

    int Count() const { return static_cast<int>(m_values.size()); }
    const Value& At(int i) const { return m_values.at(static_cast<size_t>(i)); }
    long long Int(int i) const { return At(i).n; }
    const CString& Str(int i) const { return At(i).s; }
    // Replaces a kept value (the fix-ups some records need after reading).
    void SetInt(int i, long long n) { m_values.at(static_cast<size_t>(i)).n = n; }
    void SetString(int i, const CString& s) { m_values.at(static_cast<size_t>(i)).s = s; }

    WORD m_wVersion;

private:
    std::vector<Value> m_values;
};
