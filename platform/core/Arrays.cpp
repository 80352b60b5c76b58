/*
 * Stores typed arrays as a count followed by their elements, and loads them back through the same
 * CArchive calls. A load reads the count, checks it against the bytes left, fills a local vector
 * and swaps that in last, so an exception on the way leaves the array as it was.
 */
#include "platform/core/Arrays.h"

#include <algorithm>

void CByteArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(GetSize());
        ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
    } else {
        DWORD_PTR n = ar.ReadCount();
        // Checked before the vector is allocated, so a damaged count throws instead of asking for
        // a huge block.
        ar.CheckCount(n, 1);
        std::vector<BYTE> data(n);
        ar.Read(data.data(), static_cast<UINT>(n));
        m_data.swap(data);
    }
}

void CWordArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(GetSize());
        for (WORD w : m_data)
            ar << w;
    } else {
        DWORD_PTR n = ar.ReadCount();
        // With 11 bytes left a count of 5 passes and 6 throws.
        ar.CheckCount(n, 2);
        std::vector<WORD> data(n);
        for (WORD& w : data)
            ar >> w;
        m_data.swap(data);
    }
}

void CDWordArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(GetSize());
        for (DWORD d : m_data)
            ar << d;
    } else {
        DWORD_PTR n = ar.ReadCount();
        ar.CheckCount(n, 4);
        std::vector<DWORD> data(n);
        for (DWORD& d : data)
            ar >> d;
        m_data.swap(data);
    }
}

void CStringArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(GetSize());
        for (const CString& s : m_data)
            ar << s;
    } else {
        DWORD_PTR n = ar.ReadCount();
        ar.CheckCount(n, 1);
        std::vector<CString> data(n);
        for (CString& s : data)
            ar >> s;
        m_data.swap(data);
    }
}

void CObArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(GetSize());
        for (CObject* p : m_data)
            ar << p;
        return;
    }
    DWORD_PTR n = ar.ReadCount();
    ar.CheckCount(n, 2);  // every reference takes at least its tag WORD
    std::vector<CObject*> data;
    std::vector<CObject*> created;
    data.reserve(n);
    try {
        for (DWORD_PTR i = 0; i < n; ++i) {
            bool isNew = false;
            data.push_back(ar.ReadObject(nullptr, &isNew));
            // Only objects made by this call are noted; a back-reference points at one that
            // already exists, and deleting through it would destroy that object twice.
            if (isNew)
                created.push_back(data.back());
        }
    } catch (...) {
        for (CObject* p : created)
            delete p;
        throw;
    }
    // The pointers held before are dropped without being deleted.
    m_data.swap(data);
}
