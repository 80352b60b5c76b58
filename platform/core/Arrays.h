#pragma once
// Growable arrays in the class library's shape. Indices are int; out-of-range access is a
// programming error and throws std::out_of_range rather than reading past the end.

#include <stdexcept>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

template <typename TYPE>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    void SetSize(int nNewSize) { m_data.resize(nNewSize > 0 ? nNewSize : 0); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(int i) const { return m_data.at(Check(i)); }
    TYPE& ElementAt(int i) { return m_data.at(Check(i)); }
    void SetAt(int i, const TYPE& v) { m_data.at(Check(i)) = v; }
    void SetAtGrow(int i, const TYPE& v) {
        if (i < 0)
            throw std::out_of_range("negative array index");
        if (i >= GetSize())
            SetSize(i + 1);
        m_data[i] = v;
    }
    const TYPE& operator[](int i) const { return GetAt(i); }
    TYPE& operator[](int i) { return ElementAt(i); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    int Add(const TYPE& v) {
        m_data.push_back(v);
        return GetSize() - 1;
    }
    int Append(const CArray& src) {
        int old = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return old;
    }
    void Copy(const CArray& src) { m_data = src.m_data; }
    void InsertAt(int i, const TYPE& v, int nCount = 1) {
        if (i < 0)
            throw std::out_of_range("negative array index");
        if (i > GetSize())
            SetSize(i);
        m_data.insert(m_data.begin() + i, nCount, v);
    }
    void RemoveAt(int i, int nCount = 1) {
        Check(i);
        if (nCount < 0 || i + nCount > GetSize())
            throw std::out_of_range("array range");
        m_data.erase(m_data.begin() + i, m_data.begin() + i + nCount);
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }
    std::vector<TYPE>& vec() { return m_data; }
    const std::vector<TYPE>& vec() const { return m_data; }

protected:
    static size_t CheckIndex(int i, int size) {
        if (i < 0 || i >= size)
            throw std::out_of_range("array index");
        return static_cast<size_t>(i);
    }
    size_t Check(int i) const { return CheckIndex(i, GetSize()); }

    std::vector<TYPE> m_data;
};

// Stored as a count and the bytes.
class CByteArray : public CArray<BYTE> {
public:
    void Serialize(CArchive& ar);
};

// Stored as a count and little-endian WORDs.
class CWordArray : public CArray<WORD> {
public:
    void Serialize(CArchive& ar);
};

// Stored as a count and little-endian DWORDs.
class CDWordArray : public CArray<DWORD> {
public:
    void Serialize(CArchive& ar);
};

class CUIntArray : public CArray<UINT> {};

// Stored as a count and the strings.
class CStringArray : public CArray<CString> {
public:
    void Serialize(CArchive& ar);
};

// Object pointers; the array does not own them. Stored as a count and object references.
// A load that fails destroys the objects it created itself before the exception goes on.
class CObArray : public CArray<CObject*> {
public:
    void Serialize(CArchive& ar);
};
