#include "platform/core/Archive.h"

#include <bit>
#include <cstring>

#include "platform/core/Gbk.h"

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// A class name must fit the class library's 64-byte name buffer.
constexpr WORD kMaxClassNameLength = 63;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*)
    : m_pFile(pFile),
      m_bLoading((nMode & load) != 0),
      m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_nUncaught(std::uncaught_exceptions()) {
    if (m_bLoading) {
        m_loadArray.emplace_back();  // index 0: null
        if (m_pFile) {
            ULONGLONG length = m_pFile->GetLength();
            ULONGLONG position = m_pFile->GetPosition();
            if (length > position) {
                m_in.resize(static_cast<size_t>(length - position));
                m_in.resize(m_pFile->Read(m_in.data(), static_cast<UINT>(m_in.size())));
            }
        }
    }
}

CArchive::~CArchive() {
    if (!m_bClosed && !m_bLoading && !m_bNoFlushOnDelete &&
        std::uncaught_exceptions() == m_nUncaught) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report; callers that care call Close().
        }
    }
}

void CArchive::Flush() {
    if (m_bLoading || m_pFile == nullptr || m_out.empty())
        return;
    std::vector<BYTE> out;
    out.swap(m_out);
    m_pFile->Write(out.data(), static_cast<UINT>(out.size()));
}

void CArchive::Close() {
    if (!m_bClosed)
        Flush();
    m_bClosed = true;
}

void CArchive::Abort() {
    m_out.clear();
    m_bClosed = true;
}

void CArchive::CheckLoading() const {
    if (!m_bLoading)
        throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const {
    if (m_bLoading)
        throw CArchiveException(CArchiveException::readOnly);
}

const BYTE* CArchive::Take(size_t n) {
    CheckLoading();
    if (n > GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    const BYTE* p = m_in.data() + m_pos;
    m_pos += n;
    return p;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    size_t n = std::min<size_t>(nMax, GetRemaining());
    if (n)
        std::memcpy(lpBuf, m_in.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    const auto* p = static_cast<const BYTE*>(lpBuf);
    m_out.insert(m_out.end(), p, p + nMax);
}

void CArchive::CheckCount(ULONGLONG count, size_t minBytesEach) const {
    if (minBytesEach == 0)
        minBytesEach = 1;
    if (count > GetRemaining() / minBytesEach) {
        throw CArchiveException(CArchiveException::endOfFile, "count larger than the archive");
    }
}

CArchive& CArchive::operator<<(float v) {
    return WriteLE(std::bit_cast<DWORD>(v), 4);
}
CArchive& CArchive::operator<<(double v) {
    return WriteLE(std::bit_cast<ULONGLONG>(v), 8);
}

CArchive& CArchive::operator>>(float& v) {
    DWORD d;
    ReadLE(d);
    v = std::bit_cast<float>(d);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    ULONGLONG d;
    ReadLE(d);
    v = std::bit_cast<double>(d);
    return *this;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

void CArchive::WriteString(const CString& s) {
    DWORD n = static_cast<DWORD>(s.GetLength());
    if (n < 255) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << n;
    }
    Write(s.GetString(), n);
}

DWORD CArchive::ReadStringLength(bool* pbWide) {
    *pbWide = false;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        // UTF-16 marker: the real length follows in the same three forms, counting characters.
        *pbWide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

CString CArchive::ReadCString() {
    bool wide = false;
    DWORD n = ReadStringLength(&wide);
    if (wide) {
        CheckCount(n, 2);
        const BYTE* p = Take(static_cast<size_t>(n) * 2);
        std::u16string text(n, u'\0');
        for (DWORD i = 0; i < n; ++i)
            text[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        return CString(gbk::FromUtf16(text));
    }
    const BYTE* p = Take(n);
    return CString(reinterpret_cast<const char*>(p), static_cast<int>(n));
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF) {
        throw CArchiveException(CArchiveException::badClass, "class cannot be stored");
    }
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | index);
        } else {
            *this << wBigObjectTag << static_cast<DWORD>(dwBigClassTag | index);
        }
        return;
    }
    size_t len = std::strlen(pClassRef->m_lpszClassName);
    *this << wNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(len);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(len));
    if (m_nMapCount >= nMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex);
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << wBigObjectTag << index;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex);
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                         DWORD* pObTag) {
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }

    const CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        WORD wSchema, nLen;
        *this >> wSchema >> nLen;
        if (nLen > kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass);
        const BYTE* name = Take(nLen);
        std::string className(reinterpret_cast<const char*>(name), nLen);
        pClassRef = CRuntimeClass::FromName(className.c_str());
        if (pClassRef == nullptr) {
            throw CArchiveException(CArchiveException::badClass, "unknown class " + className);
        }
        if (pClassRef->m_wSchema != wSchema)
            throw CArchiveException(CArchiveException::badSchema);
        nSchema = wSchema;
        if (m_loadArray.size() >= nMaxMapCount)
            throw CArchiveException(CArchiveException::badIndex);
        m_loadArray.push_back({pClassRef, nullptr, nSchema});
    } else if (obTag & dwBigClassTag) {
        DWORD index = obTag & ~dwBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].pClass == nullptr) {
            throw CArchiveException(CArchiveException::badIndex);
        }
        pClassRef = m_loadArray[index].pClass;
        nSchema = m_loadArray[index].nSchema;
    } else {
        // Not a class at all: null or a reference to an object already read.
        if (pObTag)
            *pObTag = obTag;
        return nullptr;
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        throw CArchiveException(CArchiveException::badClass);
    }
    if (pSchema)
        *pSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else {
        ReadClass(pClassRef);
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, bool* pbNew) {
    if (pbNew)
        *pbNew = false;
    UINT nSchema = 0;
    DWORD obTag = 0;
    const CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        if (obTag == 0)
            return nullptr;
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pObject == nullptr) {
            throw CArchiveException(CArchiveException::badIndex);
        }
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) {
            throw CArchiveException(CArchiveException::badClass);
        }
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    if (m_loadArray.size() >= nMaxMapCount) {
        delete pOb;
        throw CArchiveException(CArchiveException::badIndex);
    }
    size_t index = m_loadArray.size();
    m_loadArray.push_back({nullptr, pOb, nSchema});
    UINT nSavedSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nothing else can own a half-read object: it goes, and later references to it fail.
        m_loadArray[index].pObject = nullptr;
        m_nObjectSchema = nSavedSchema;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSavedSchema;
    if (pbNew)
        *pbNew = true;
    return pOb;
}
