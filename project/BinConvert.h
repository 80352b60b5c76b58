#pragma once
// The conversions of the conversion tools, on bytes and texts in memory: bytes as a C array
// text (the binary-file tool's and the picture tool's forms), the picture tool's control bits, the
// type-1 image head, RGB565 value texts rewritten as RGB888, texts of one-byte and three-byte hex
// values as binary bytes, and the names of the files written beside the input.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBinConvert {
public:
    // The page the type-1 head counts in.
    static constexpr long long kPageSize = 2048;
    // The most pages the head's 16-bit count can hold.
    static constexpr long long kMaxPages = 0xFFFF;

    // "{", each byte as "0x%02X," with a line break before every sixteenth, then "\r\n}".
    static std::string ArrayText(const std::vector<BYTE>& bytes);

    // The picture tool's array: "{", each byte as "0x%02X," with a line break before every
    // nLineLength-th, the last byte as "0x%02X }"; no line break after the brace.
    static std::string PictureArrayText(const std::vector<BYTE>& bytes, int nLineLength);
    // Every byte with bits 5 and 2 replaced by the control mode's two bits (first, second).
    static void SetControlBits(std::vector<BYTE>* pBytes, int nFirstBit, int nSecondBit);

    // Pages of kPageSize needed for nLength bytes (a partly filled last page counts).
    static long long PageCount(long long nLength);
    // The type-1 head, the content and 0xFF up to whole pages. False (and *pOut untouched)
    // when the content needs more pages than the head can count.
    static bool AddType1Head(const std::vector<BYTE>& content, BYTE byType,
                             std::vector<BYTE>* pOut);

    // Every "0x" and four hex digits rewritten as "0x" and the six-digit RGB888 value;
    // everything else copied.
    static std::string Rgb565To888(std::string_view text);
    // Every "0x" or "0X" and two hex digits as one byte; everything else skipped.
    static std::vector<BYTE> OneByteValues(std::string_view text);
    // Every "0x" or "0X" and six hex digits as four bytes, least significant first.
    static std::vector<BYTE> ThreeByteValues(std::string_view text);

    // The output beside a text: the path without its last four characters and the suffix
    // ("2.txt", ".bin").
    static CString TextSibling(const CString& strInput, const char* pszSuffix);
    // The binary image beside a HEX file: the name without its extension and "2.bin"
    // (fw.hex gives fw2.bin; a name without extension keeps its whole name).
    static CString HexImagePath(const CString& strInput);
    // Whether two paths name the same file (spelled alike, or one file reached two ways).
    static bool SameFile(const CString& strA, const CString& strB);
};
