#pragma once
// The one place where text changes code page: stored and transmitted text is GBK (CP936);
// Qt widgets and file names on disk are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace gbk {

// UTF-8 to GBK. Characters GBK cannot hold make the result empty (nullopt).
std::optional<std::string> FromUtf8(std::string_view utf8);
// UTF-8 to GBK; characters GBK cannot hold become '?'.
std::string FromUtf8Lossy(std::string_view utf8);
// GBK to UTF-8; invalid sequences become U+FFFD.
std::string ToUtf8(std::string_view gbkBytes);
// UTF-16LE code units (as stored by wide archive strings) to GBK; unmappable become '?'.
std::string FromUtf16(std::u16string_view utf16);

// Whether a GBK text holds only single bytes below 0x80 and GB2312 characters (the EUC-CN code
// set, a part of the pairs 0xA1 to 0xFE): the characters the display's dot-matrix fonts have
// glyphs for. The rest of GBK would be drawn as another character, as a blank or from past the
// end of the font.
bool IsGb2312(std::string_view gbkBytes);

// A lead byte of a double-byte character.
constexpr bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

}  // namespace gbk
