#pragma once
// Intel HEX to a binary image, as the MCU upgrade sends it and the conversion tools write it.
// The records up to the first end-of-file record ":00000001" (everything after it is ignored):
// data (00), extended segment and extended linear addresses (02, 04) and start addresses (03,
// 05, not part of the image). The image is at most 64 KiB: data addressed beyond it is refused.
// Gaps between records stay 0xFF.

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

class CHexConverter {
public:
    // The largest image: 64 KiB.
    static constexpr int kMaxImage = 0x10000;

    // Converts the text. On success returns the image length (one more than the highest
    // address a data record writes) and leaves that many bytes in *pImage. On failure returns
    // 0, empties *pImage and sets *pErrorUtf8 to the message the user is to see. A text whose
    // records write no byte is a failure too: there is nothing to program.
    static int Convert(const char* pText, size_t nLength, std::vector<BYTE>* pImage,
                       std::string* pErrorUtf8);

    // Two hex digits (0-9, a-f, A-F; the first is the high digit) to a byte; FALSE when either
    // is not a hex digit.
    static BOOL HexPairToByte(char chHigh, char chLow, BYTE* pOut);

    // The messages.
    static constexpr const char* kNoEndRecord = "*.Hex文件转换失败(未找到\":00000001\"记录)!";
    static constexpr const char* kBadCharacter = "*.Hex文件转换失败(错误的字符)!";
    static constexpr const char* kBadRecord = "*.Hex文件转换失败(错误的记录)!";
    static constexpr const char* kOver64K = "*.Hex文件转换失败(不支持大于64k)!";
};
