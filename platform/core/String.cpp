/*
 * Byte-indexed operations on the GBK text in m_s. The character searches, case folding and removal
 * walk forward from byte 0, since only that tells a lead byte from a trail byte; they step two
 * bytes for a lead byte with a follower and one byte otherwise. Slicing, inserting and deleting
 * clamp their positions but do not look for character boundaries, so the caller must pick
 * positions that do not split a character. Formatting runs on GBK bytes as well.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/Gbk.h"

namespace {

bool IsLead(char c) {
    return gbk::IsLeadByte(static_cast<unsigned char>(c));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

CString::CString(const char8_t* utf8)
    : m_s(gbk::FromUtf8Lossy(utf8 ? reinterpret_cast<const char*>(utf8) : "")) {}

CString CString::FromUtf8(std::string_view utf8) {
    return CString(gbk::FromUtf8Lossy(utf8));
}

std::string CString::ToUtf8() const {
    return gbk::ToUtf8(m_s);
}

// True when i is the second byte of a double-byte character. The walk either lands on i, which
// makes it a boundary, or steps from i - 1 to i + 1 and leaves p different from i. A lead byte at
// the very end counts as one byte.
bool CString::IsTrailAt(int i) const {
    // Walk from the start: GBK cannot be parsed backwards reliably.
    int p = 0;
    while (p < i)
        p += (IsLead(m_s[p]) && p + 1 < GetLength()) ? 2 : 1;
    return p != i;
}

CString CString::Left(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr(0, nCount));
}

CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr(m_s.size() - nCount));
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    nFirst = std::clamp(nFirst, 0, GetLength());
    // Uses the nFirst already clamped, so the remaining length cannot be negative: on 5 bytes,
    // Mid(3, 9) gives 2 bytes and Mid(8, 1) gives none.
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_s.substr(nFirst, nCount));
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0)
        nStart = 0;
    int n = GetLength();
    // Starts at 0 even for a larger nStart: starting in the middle of a character would take its
    // trail byte for a new character and pair the following bytes wrongly.
    for (int p = 0; p < n;) {
        bool dbcs = IsLead(m_s[p]) && p + 1 < n;
        if (p >= nStart && !dbcs && m_s[p] == ch)
            return p;
        p += dbcs ? 2 : 1;
    }
    return -1;
}

int CString::Find(const char* sub, int nStart) const {
    if (sub == nullptr)
        return -1;
    if (nStart < 0)
        nStart = 0;
    size_t len = std::strlen(sub);
    int n = GetLength();
    if (nStart > n)
        return -1;
    // p may reach n so that an empty sub is found at the end of the text too.
    for (int p = 0; p <= n;) {
        if (p >= nStart && m_s.compare(p, len, sub, len) == 0 &&
            static_cast<size_t>(n - p) >= len) {
            return p;
        }
        // Leave before the step below looks for a lead byte past the last one.
        if (p == n)
            break;
        p += (IsLead(m_s[p]) && p + 1 < n) ? 2 : 1;
    }
    return -1;
}

// Scans forward and keeps the last match, because the pairing of bytes cannot be recovered from
// the end.
int CString::ReverseFind(char ch) const {
    int found = -1;
    int n = GetLength();
    for (int p = 0; p < n;) {
        bool dbcs = IsLead(m_s[p]) && p + 1 < n;
        if (!dbcs && m_s[p] == ch)
            found = p;
        p += dbcs ? 2 : 1;
    }
    return found;
}

int CString::FindOneOf(const char* charSet) const {
    if (charSet == nullptr)
        return -1;
    int n = GetLength();
    for (int p = 0; p < n;) {
        bool dbcs = IsLead(m_s[p]) && p + 1 < n;
        // strchr also matches the terminating zero of charSet, so without the zero test an
        // embedded zero byte would count as found.
        if (!dbcs && m_s[p] != '\0' && std::strchr(charSet, m_s[p]) != nullptr)
            return p;
        p += dbcs ? 2 : 1;
    }
    return -1;
}

void CString::MakeUpper() {
    int n = GetLength();
    for (int p = 0; p < n;) {
        if (IsLead(m_s[p]) && p + 1 < n) {
            p += 2;
            continue;
        }
        if (m_s[p] >= 'a' && m_s[p] <= 'z')
            m_s[p] = static_cast<char>(m_s[p] - 'a' + 'A');
        ++p;
    }
}

void CString::MakeLower() {
    int n = GetLength();
    for (int p = 0; p < n;) {
        if (IsLead(m_s[p]) && p + 1 < n) {
            p += 2;
            continue;
        }
        if (m_s[p] >= 'A' && m_s[p] <= 'Z')
            m_s[p] = static_cast<char>(m_s[p] - 'A' + 'a');
        ++p;
    }
}

void CString::MakeReverse() {
    // Reverse by characters so double-byte characters stay intact.
    std::string out;
    out.reserve(m_s.size());
    int n = GetLength();
    for (int p = 0; p < n;) {
        int len = (IsLead(m_s[p]) && p + 1 < n) ? 2 : 1;
        // Each insertion at the front shifts what is already there, so the cost grows with the
        // square of the length.
        out.insert(0, m_s, p, len);
        p += len;
    }
    m_s = std::move(out);
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    int n = GetLength();
    for (int p = 0; p < n;) {
        bool dbcs = IsLead(m_s[p]) && p + 1 < n;
        if (!dbcs && m_s[p] == chOld) {
            m_s[p] = chNew;
            ++count;
        }
        p += dbcs ? 2 : 1;
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    // An empty oldText matches at every position, so the loop below would never end.
    if (oldText == nullptr || *oldText == '\0')
        return 0;
    std::string repl = newText ? newText : "";
    int oldLen = static_cast<int>(std::strlen(oldText));
    int count = 0;
    int pos = Find(oldText, 0);
    while (pos >= 0) {
        m_s.replace(pos, oldLen, repl);
        ++count;
        // Resumes after the inserted text, so a replacement is not searched again: "a" to "aa"
        // turns "aba" into "aabaa" with a count of 2.
        pos = Find(oldText, pos + static_cast<int>(repl.size()));
    }
    return count;
}

int CString::Remove(char ch) {
    std::string out;
    int n = GetLength();
    int removed = 0;
    for (int p = 0; p < n;) {
        bool dbcs = IsLead(m_s[p]) && p + 1 < n;
        if (!dbcs && m_s[p] == ch) {
            ++removed;
            ++p;
            continue;
        }
        out.append(m_s, p, dbcs ? 2 : 1);
        p += dbcs ? 2 : 1;
    }
    m_s = std::move(out);
    return removed;
}

int CString::Insert(int nIndex, char ch) {
    // A negative index inserts at the front and one past the end appends.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_s.insert(m_s.begin() + nIndex, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* text) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (text)
        m_s.insert(nIndex, text);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < GetLength()) {
        m_s.erase(nIndex, std::min(nCount, GetLength() - nIndex));
    }
    return GetLength();
}

void CString::TrimLeft() {
    size_t p = 0;
    while (p < m_s.size() && IsSpace(m_s[p]))
        ++p;
    m_s.erase(0, p);
}

void CString::TrimRight() {
    // Only whitespace after the last character boundary: a trail byte is never whitespace in
    // GBK (trail bytes are 0x40..0xFE), so trimming from the end is safe.
    while (!m_s.empty() && IsSpace(m_s.back()))
        m_s.pop_back();
}

void CString::Trim() {
    TrimRight();
    TrimLeft();
}

void CString::TrimLeft(char ch) {
    size_t p = 0;
    while (p < m_s.size() && m_s[p] == ch)
        ++p;
    m_s.erase(0, p);
}

void CString::TrimRight(char ch) {
    // The trail test keeps a character whose second byte equals ch: for the bytes 0x81 0x5C,
    // trimming a backslash removes nothing. It rescans from the start for each byte trimmed.
    while (!m_s.empty() && m_s.back() == ch && !IsTrailAt(GetLength() - 1))
        m_s.pop_back();
}

int CString::Compare(const char* other) const {
    // strcmp promises only a sign, which is reduced to -1, 0 or 1. It stops at an embedded zero
    // byte, whereas operator== between two CStrings compares the full contents.
    int c = std::strcmp(m_s.c_str(), other ? other : "");
    return (c > 0) - (c < 0);
}

int CString::CompareNoCase(const char* other) const {
    CString a(*this);
    CString b(other);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

std::string CString::GbkFormat(const char* pszAscii, const char8_t* pszUtf8) {
    // pszUtf8 is converted only when pszAscii is null; with both null the format is empty.
    return pszAscii ? std::string(pszAscii) : CString(pszUtf8).m_s;
}

std::string CString::Printf(const char* fmtGbk, ...) {
    va_list args;
    va_start(args, fmtGbk);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and works on a copy because vsnprintf uses up its argument
    // list. For "abc" n is 3: the buffer gets 4 bytes to hold the terminator, then shrinks to 3. A
    // formatting error gives a negative n and so an empty result.
    const int n = std::vsnprintf(nullptr, 0, fmtGbk, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.assign(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), fmtGbk, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}
