#pragma once
// CArchive: the class library's binary archive, byte for byte.
//
// Integers are little-endian, doubles 8-byte IEEE. A string is its length (one byte below 255;
// else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF and a DWORD) and its bytes; a length
// WORD of 0xFFFE announces a UTF-16 string, whose length follows again. A count is a WORD, or
// 0xFFFF and a DWORD. Object references: 0x0000 null; a new class as 0xFFFF, schema WORD, name
// length WORD and name; a known class as 0x8000 | index; an object already written as its
// index; indices from 0x7FFF on as 0x7FFF and a DWORD (class tags then carry 0x80000000).
// Classes and objects share one running index that starts at 1.
//
// Loading is bounded: every read checks what is left and throws CArchiveException, and an
// object whose own Serialize fails is destroyed before the exception goes on.

#include <exception>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/Size.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Loading reads everything from the file's position to its end at once.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // A storing archive that is neither closed nor aborted flushes here, unless an exception
    // is unwinding (then what was stored is dropped).
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_bLoading; }
    bool IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }

    void Flush();
    void Close();
    void Abort();

    // Raw bytes. Read returns how many were left to read, like the file it stands for.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Bytes not yet read.
    size_t GetRemaining() const { return m_in.size() - m_pos; }
    // Throws unless `count` elements of at least `minBytesEach` bytes could still follow.
    void CheckCount(ULONGLONG count, size_t minBytesEach) const;

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    void WriteString(const CString& s);
    CString ReadCString();

    void WriteObject(const CObject* pOb);
    // Reads an object reference; a new object is created by its stored class name and reads
    // itself. Throws badClass when the class is unknown or not pClassRefRequested or derived.
    // *pbNew tells whether this call created the object (else it is null or a back-reference).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested, bool* pbNew = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                                   UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Schema of the class of the object being read.
    UINT GetObjectSchema() const { return m_nObjectSchema; }

    CArchive& operator<<(BYTE v) { return WriteLE(v, 1); }
    CArchive& operator<<(char v) { return WriteLE(static_cast<BYTE>(v), 1); }
    CArchive& operator<<(signed char v) { return WriteLE(static_cast<BYTE>(v), 1); }
    CArchive& operator<<(WORD v) { return WriteLE(v, 2); }
    CArchive& operator<<(short v) { return WriteLE(static_cast<WORD>(v), 2); }
    CArchive& operator<<(int v) { return WriteLE(static_cast<DWORD>(v), 4); }
    CArchive& operator<<(DWORD v) { return WriteLE(v, 4); }
    CArchive& operator<<(long long v) { return WriteLE(static_cast<ULONGLONG>(v), 8); }
    CArchive& operator<<(ULONGLONG v) { return WriteLE(v, 8); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s) {
        WriteString(s);
        return *this;
    }
    // Object pointers: `ar << pItem` and `ar >> pItem` for any CObject-derived class; a read
    // pointer must be of that class or derived from it.
    template <typename T>
    requires std::is_base_of_v<CObject, T> CArchive& operator<<(T* pOb) {
        WriteObject(pOb);
        return *this;
    }
    template <typename T>
    requires std::is_base_of_v<CObject, T> CArchive& operator>>(T*& pOb) {
        pOb = static_cast<T*>(ReadObject(T::GetThisClass()));
        return *this;
    }
    CArchive& operator<<(CPoint p) {
        return *this << static_cast<int>(p.x) << static_cast<int>(p.y);
    }
    CArchive& operator<<(CSize s) {
        return *this << static_cast<int>(s.cx) << static_cast<int>(s.cy);
    }
    CArchive& operator<<(const CRect& r) {
        return *this << static_cast<int>(r.left) << static_cast<int>(r.top)
                     << static_cast<int>(r.right) << static_cast<int>(r.bottom);
    }

    CArchive& operator>>(BYTE& v) { return ReadLE(v); }
    CArchive& operator>>(char& v) { return ReadAs<BYTE>(v); }
    CArchive& operator>>(signed char& v) { return ReadAs<BYTE>(v); }
    CArchive& operator>>(WORD& v) { return ReadLE(v); }
    CArchive& operator>>(short& v) { return ReadAs<WORD>(v); }
    CArchive& operator>>(int& v) { return ReadAs<DWORD>(v); }
    CArchive& operator>>(DWORD& v) { return ReadLE(v); }
    CArchive& operator>>(long long& v) { return ReadAs<ULONGLONG>(v); }
    CArchive& operator>>(ULONGLONG& v) { return ReadLE(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s) {
        s = ReadCString();
        return *this;
    }
    CArchive& operator>>(CPoint& p) { return *this >> p.x >> p.y; }
    CArchive& operator>>(CSize& s) { return *this >> s.cx >> s.cy; }
    CArchive& operator>>(CRect& r) { return *this >> r.left >> r.top >> r.right >> r.bottom; }

    // The document being loaded or stored, for objects that read page-wide settings.
    void* m_pDocument = nullptr;

private:
    template <typename T>
    CArchive& WriteLE(T v, int n) {
        BYTE b[8];
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<BYTE>(static_cast<ULONGLONG>(v) >> (8 * i));
        Write(b, n);
        return *this;
    }
    template <typename T>
    CArchive& ReadLE(T& v) {
        const BYTE* p = Take(sizeof(T));
        ULONGLONG x = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            x |= static_cast<ULONGLONG>(p[i]) << (8 * i);
        v = static_cast<T>(x);
        return *this;
    }
    template <typename Stored, typename T>
    CArchive& ReadAs(T& v) {
        Stored s;
        ReadLE(s);
        v = static_cast<T>(s);
        return *this;
    }
    // Returns n bytes to read or throws endOfFile.
    const BYTE* Take(size_t n);
    void CheckLoading() const;
    void CheckStoring() const;
    DWORD ReadStringLength(bool* pbWide);

    // Loading: one entry per index; index 0 stands for null.
    struct LoadEntry {
        const CRuntimeClass* pClass = nullptr;  // set for class entries
        CObject* pObject = nullptr;             // set for object entries
        UINT nSchema = 0;
    };

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    bool m_bClosed = false;
    int m_nUncaught;
    std::vector<BYTE> m_in;
    size_t m_pos = 0;
    std::vector<BYTE> m_out;
    DWORD m_nMapCount = 1;
    std::map<const void*, DWORD> m_storeMap;  // classes and objects written so far
    std::vector<LoadEntry> m_loadArray;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
};
