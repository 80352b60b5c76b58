#pragma once
// CString: a byte string in the GBK code page with the class library's multi-byte behaviour.
// Lengths and positions count bytes. Searches step over double-byte characters, so a trail
// byte (which may be an ASCII letter or a backslash) is never matched, case-folded or taken for
// a separator. Construction from a u8"" literal converts UTF-8 to GBK; plain "" literals are
// taken as bytes and must be ASCII.
//
// Messages with Chinese text are built one way: as a CString, from u8"" literals, and shown
// through AfxMessageBox(const CString&), which turns GBK into UTF-8 for the window.
//     CString text;
//     text.Format(u8"是否保存对 %s 的更改？", name.GetString());   // GBK bytes for %s
//     AfxMessageBox(text, MB_YESNOCANCEL);
//     AfxMessageBox(CString(u8"创建文件失败：") + path);
// Never cast a u8"" literal to const char*: its UTF-8 bytes would be read as GBK. Format checks
// its format while compiling (platform/core/FormatString.h), and AfxMessageBox refuses a bare
// const char*, whose code page nobody can tell.

#include <algorithm>
#include <compare>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/FormatString.h"
#include "platform/core/WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const char* bytes) : m_s(bytes ? bytes : "") {}
    CString(const char* bytes, int nLength) : m_s(bytes, bytes ? std::max(nLength, 0) : 0) {}
    CString(const char8_t* utf8);
    CString(char ch, int nRepeat = 1) : m_s(std::max(nRepeat, 0), ch) {}
    explicit CString(std::string bytes) : m_s(std::move(bytes)) {}
    explicit CString(std::string_view bytes) : m_s(bytes) {}

    // Text from the user interface (UTF-8). Characters GBK cannot hold become '?'.
    static CString FromUtf8(std::string_view utf8);
    // This text as UTF-8, for widgets and file names on disk.
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    // Out-of-range positions read as 0, as the terminating zero would.
    char GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[i] : '\0'; }
    char operator[](int i) const { return GetAt(i); }
    char operator[](size_t i) const { return GetAt(static_cast<int>(i)); }
    void SetAt(int i, char ch) {
        if (i >= 0 && i < GetLength())
            m_s[i] = ch;
    }

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    // -1 when absent. Matches start only on character boundaries.
    int Find(char ch, int nStart = 0) const;
    int Find(const char* sub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* text);
    int Delete(int nIndex, int nCount = 1);
    void Trim();
    void TrimLeft();
    void TrimRight();
    void TrimLeft(char ch);
    void TrimRight(char ch);

    int Compare(const char* other) const;
    // Folds ASCII letters outside double-byte characters only.
    int CompareNoCase(const char* other) const;

    // printf formatting; a u8"" format is turned into GBK first, a plain one must be ASCII.
    template <class... Args>
    void Format(CFormatString<std::type_identity_t<Args>...> fmt, Args... args) {
        m_s = Printf(GbkFormat(fmt.Ascii(), fmt.Utf8()).c_str(), args...);
    }
    template <class... Args>
    void AppendFormat(CFormatString<std::type_identity_t<Args>...> fmt, Args... args) {
        m_s += Printf(GbkFormat(fmt.Ascii(), fmt.Utf8()).c_str(), args...);
    }

    CString& operator=(const char* bytes) {
        m_s = bytes ? bytes : "";
        return *this;
    }
    CString& operator=(const char8_t* utf8) { return *this = CString(utf8); }
    CString& operator=(char ch) {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s)
            m_s += s;
        return *this;
    }
    CString& operator+=(const char8_t* s) { return *this += CString(s); }
    CString& operator+=(char ch) {
        m_s += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) {
        return CString(a.m_s + (b ? b : ""));
    }
    friend CString operator+(const char* a, const CString& b) {
        return CString((a ? a : "") + b.m_s);
    }
    friend CString operator+(const CString& a, const char8_t* b) { return a + CString(b); }
    friend CString operator+(const char8_t* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_s); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator==(const CString& a, const char8_t* b) { return a == CString(b); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_s <=> b.m_s;
    }

private:
    static std::string GbkFormat(const char* pszAscii, const char8_t* pszUtf8);
    static std::string Printf(const char* fmtGbk, ...);

    // Byte index of the character boundary at or before i.
    bool IsTrailAt(int i) const;

    std::string m_s;
};
