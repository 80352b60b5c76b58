/*
 * Turns bytes and texts held in memory into other bytes and texts, and works out the file names
 * that go with the results. The text readers share one scanner: a prefix test finds a value, a
 * strict digit reader gives its number or -1, and the scan goes on behind it. The functions keep
 * no state between calls and can be called in any order. Opening, reading and writing files is
 * left to the callers; only the same-file test asks the file system.
 */
#include "project/BinConvert.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "items/ByteImage.h"
#include "platform/core/Gbk.h"

namespace {

int HexDigit(char ch) {
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    return -1;
}

// The value of nDigits hex digits at text[pos]; -1 when the text ends first or a character
// there is not a hex digit.
long ReadHex(std::string_view text, size_t pos, size_t nDigits) {
    // The test on pos comes first because the subtraction is unsigned and would wrap to a huge
    // count if pos lay beyond the end.
    if (pos > text.size() || text.size() - pos < nDigits)
        return -1;
    // Callers ask for at most six digits, so the value stays within 24 bits and can't be mistaken
    // for the -1 of a failure.
    long v = 0;
    for (size_t i = 0; i < nDigits; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0)
            return -1;
        v = v << 4 | d;
    }
    return v;
}

// The length test lets a lone '0' at the end of the text fail without reading past it.
bool IsPrefix(std::string_view text, size_t i, bool bCapitalX) {
    return i + 1 < text.size() && text[i] == '0' &&
           (text[i + 1] == 'x' || (bCapitalX && text[i + 1] == 'X'));
}

// Reads every "0x"/"0X" value of nDigits digits; a prefix without its digits is skipped.
template <typename Emit>
void ScanValues(std::string_view text, size_t nDigits, Emit emit) {
    // A hit moves past the prefix and its digits, a miss by one character only, so a value hidden
    // behind a broken prefix is still found: with two digits, "0x0x12" fails at 0 and gives 0x12
    // at 2.
    for (size_t i = 0; i < text.size();) {
        if (IsPrefix(text, i, true)) {
            const long v = ReadHex(text, i + 2, nDigits);
            if (v >= 0) {
                emit(v);
                i += nDigits + 2;
                continue;
            }
        }
        ++i;
    }
}

}  // namespace

std::string CBinConvert::ArrayText(const std::vector<BYTE>& bytes) {
    std::string out;
    // Five characters for each byte, two for each line break (one eighth of the byte count) and
    // four for the braces and the last break.
    out.reserve(bytes.size() * 5 + bytes.size() / 8 + 4);
    out += "{";
    char sz[8];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0)
            out += "\r\n";
        std::snprintf(sz, sizeof sz, "0x%02X,", bytes[i]);
        out += sz;
    }
    out += "\r\n}";
    return out;
}

std::string CBinConvert::PictureArrayText(const std::vector<BYTE>& bytes, int nLineLength) {
    // A length of zero or less falls back to 16, which also keeps the modulo below from dividing
    // by zero.
    const size_t nLine = nLineLength > 0 ? static_cast<size_t>(nLineLength) : 16;
    std::string out;
    out.reserve(bytes.size() * 5 + bytes.size() / 8 + 4);
    out += "{";
    char sz[8];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % nLine == 0)
            out += "\r\n";
        // The last byte takes the closing form instead of a comma. At six characters and the
        // terminator it still fits sz.
        std::snprintf(sz, sizeof sz, i + 1 < bytes.size() ? "0x%02X," : "0x%02X }", bytes[i]);
        out += sz;
    }
    // An empty array still closes.
    if (bytes.empty())
        out += " }";
    return out;
}

void CBinConvert::SetControlBits(std::vector<BYTE>* pBytes, int nFirstBit, int nSecondBit) {
    // 0xDB is 1101 1011, so the mask clears just bits 5 and 2. With bits (0,1) byBits is 0x04 and
    // 0xFF becomes 0xDF.
    const BYTE byBits = static_cast<BYTE>((nFirstBit & 1) << 5 | (nSecondBit & 1) << 2);
    for (BYTE& b : *pBytes)
        b = static_cast<BYTE>((b & 0xDB) | byBits);
}

long long CBinConvert::PageCount(long long nLength) {
    // Rounds up: 2048 bytes give 1 page, 2049 give 2, and an empty content gives 0.
    return (nLength + kPageSize - 1) / kPageSize;
}

bool CBinConvert::AddType1Head(const std::vector<BYTE>& content, BYTE byType,
                               std::vector<BYTE>* pOut) {
    const long long nPages = PageCount(static_cast<long long>(content.size()));
    if (nPages > kMaxPages)
        return false;
    // The page count goes in high byte first and covers the content alone, without the head's
    // eight bytes.
    std::vector<BYTE> out = {
        0x1B, 0x81, 0x03, byType, static_cast<BYTE>(nPages >> 8), static_cast<BYTE>(nPages)};
    // The sum must be taken while out holds only these six bytes; its own two bytes and the
    // content are not part of it.
    const WORD wSum = Sum16(out.data(), out.size());
    out.push_back(static_cast<BYTE>(wSum >> 8));
    out.push_back(static_cast<BYTE>(wSum));
    out.insert(out.end(), content.begin(), content.end());
    // 5000 bytes need 3 pages, so the result is 8 + 6144 = 6152 bytes long, filled with 0xFF
    // behind the content.
    out.resize(static_cast<size_t>(8 + nPages * kPageSize), 0xFF);
    *pOut = std::move(out);
    return true;
}

std::string CBinConvert::Rgb565To888(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    char sz[16];
    for (size_t i = 0; i < text.size();) {
        // Only a lower-case "0x" is converted here; a value written with "0X" is copied as it
        // stands.
        if (IsPrefix(text, i, false)) {
            const long v = ReadHex(text, i + 2, 4);
            if (v >= 0) {
                // Each channel moves to the top of its byte and its low bits stay zero: 0xF81F
                // becomes 0xf800f8, and 0xFFFF becomes 0xf8fcf8.
                const long r = (v & 0xF800) >> 8;
                const long g = (v & 0x07E0) >> 3;
                const long b = (v & 0x001F) << 3;
                std::snprintf(sz, sizeof sz, "0x%06lx", r * 65536 + g * 256 + b);
                out += sz;
                i += 6;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

std::vector<BYTE> CBinConvert::OneByteValues(std::string_view text) {
    std::vector<BYTE> out;
    ScanValues(text, 2, [&](long v) { out.push_back(static_cast<BYTE>(v)); });
    return out;
}

std::vector<BYTE> CBinConvert::ThreeByteValues(std::string_view text) {
    std::vector<BYTE> out;
    // 0x123456 comes out as 56 34 12 00; the fourth byte is a constant zero.
    ScanValues(text, 6, [&](long v) {
        out.push_back(static_cast<BYTE>(v));
        out.push_back(static_cast<BYTE>(v >> 8));
        out.push_back(static_cast<BYTE>(v >> 16));
        out.push_back(0);
    });
    return out;
}

CString CBinConvert::TextSibling(const CString& strInput, const char* pszSuffix) {
    // A path of four characters or fewer keeps nothing, so the result is the suffix alone.
    const int nKeep = strInput.GetLength() > 4 ? strInput.GetLength() - 4 : 0;
    return strInput.Left(nKeep) + pszSuffix;
}

CString CBinConvert::HexImagePath(const CString& strInput) {
    // Only a '.' in the file's own name starts its extension, not one in a folder's name.
    const int nSlash = strInput.ReverseFind('/');
    // A dot that opens the name doesn't count as an extension either: ".hex" gives ".hex2.bin".
    // Without a slash or a dot ReverseFind gives -1, and the test still holds.
    const int nDot = strInput.ReverseFind('.');
    if (nDot > nSlash + 1)
        return strInput.Left(nDot) + "2.bin";
    return strInput + "2.bin";
}

bool CBinConvert::SameFile(const CString& strA, const CString& strB) {
    if (strA == strB)
        return true;
    // The error code form doesn't throw when the file system refuses; an error, such as a path
    // that doesn't exist yet, counts as different files.
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(gbk::ToUtf8(strA.GetString())),
                                       std::filesystem::path(gbk::ToUtf8(strB.GetString())), ec) &&
           !ec;
}
