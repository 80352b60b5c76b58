#include "platform/core/Gbk.h"

#include <errno.h>
#include <iconv.h>

#include <stdexcept>

namespace gbk {
namespace {

// One converter per direction and thread; iconv_open is too slow to call per string.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. On an unconvertible or invalid sequence: when `replacement` is
    // empty the conversion fails, else `replacement` is written and `skip` input bytes are
    // skipped (at least one).
    std::optional<std::string> Run(std::string_view in, std::string_view replacement, size_t skip) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.resize(in.size() * 2 + 16);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        size_t used = 0;
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            used = out.size() - outLeft;
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (a truncated sequence at the end).
            if (replacement.empty())
                return std::nullopt;
            out.resize(std::max(out.size(), used + replacement.size() + 16));
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            size_t n = std::min(std::max<size_t>(skip, 1), inLeft);
            inPtr += n;
            inLeft -= n;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& ToGbk() {
    thread_local Converter c("CP936", "UTF-8");
    return c;
}
Converter& FromGbk() {
    thread_local Converter c("UTF-8", "CP936");
    return c;
}
Converter& Utf16ToGbk() {
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}

// Length of the UTF-8 sequence starting at byte c (1 for stray bytes).
size_t Utf8SeqLen(unsigned char c) {
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// The cells of GB2312's rows (lead bytes A1 to FE, trail bytes A1 to FE) that hold a character.
// GBK fills some of the gaps (small roman numerals, vertical forms, pinyin letters), but the
// display's fonts follow GB2312.
struct CellRange {
    unsigned char first, last;
};
struct Gb2312Row {
    unsigned char lead;
    CellRange cells[3];
};
constexpr Gb2312Row kPartialRows[] = {
    {0xA2, {{0xB1, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}}},
    {0xA4, {{0xA1, 0xF3}}},
    {0xA5, {{0xA1, 0xF6}}},
    {0xA6, {{0xA1, 0xB8}, {0xC1, 0xD8}}},
    {0xA7, {{0xA1, 0xC1}, {0xD1, 0xF1}}},
    {0xA8, {{0xA1, 0xBA}, {0xC5, 0xE9}}},
    {0xA9, {{0xA4, 0xEF}}},
    {0xD7, {{0xA1, 0xF9}}},  // the last row of the first level of hanzi
};

bool IsGb2312Char(unsigned char lead, unsigned char trail) {
    if (trail < 0xA1 || trail > 0xFE)
        return false;
    // Rows 10 to 15 and 88 to 94 are empty.
    if (lead < 0xA1 || (lead >= 0xAA && lead <= 0xAF) || lead >= 0xF8)
        return false;
    for (const Gb2312Row& row : kPartialRows) {
        if (row.lead != lead)
            continue;
        for (const CellRange& r : row.cells)
            if (trail >= r.first && trail <= r.last)  // unused ranges are {0, 0}
                return true;
        return false;
    }
    return true;  // a full row
}

}  // namespace

std::optional<std::string> FromUtf8(std::string_view utf8) {
    return ToGbk().Run(utf8, {}, 0);
}

std::string FromUtf8Lossy(std::string_view utf8) {
    if (auto whole = FromUtf8(utf8))
        return *whole;
    // Rare path: convert one character at a time so that only the bad ones become '?'.
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = std::min(Utf8SeqLen(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        auto one = FromUtf8(utf8.substr(i, n));
        out += one ? *one : std::string("?");
        i += n;
    }
    return out;
}

std::string ToUtf8(std::string_view gbkBytes) {
    return *FromGbk().Run(gbkBytes, "\xEF\xBF\xBD", 1);
}

bool IsGb2312(std::string_view gbkBytes) {
    for (size_t i = 0; i < gbkBytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbkBytes[i]);
        if (c < 0x80)
            continue;
        if (i + 1 >= gbkBytes.size() ||
            !IsGb2312Char(c, static_cast<unsigned char>(gbkBytes[i + 1])))
            return false;
        ++i;
    }
    return true;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string_view bytes(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2);
    if (utf16.empty())
        return {};
    // Host order is little-endian on every machine we build for; the archive stores LE.
    return *Utf16ToGbk().Run(bytes, "?", 2);
}

}  // namespace gbk
