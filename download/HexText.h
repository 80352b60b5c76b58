#pragma once
// The hex text that the diagnostics window sends and the send-file command reads from ".txt"
// files: bytes as two hex digits each, separated by single blanks ("1B 2F 03"); and the
// diagnostics window's command text, hex bytes for the head and decimal numbers after it.

#include <string>

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

class CHexText {
public:
    // Appends the byte of the token's first two characters (high digit first; characters after
    // the second are ignored). 1, or -1 with nothing appended when either is not a hex digit.
    static int ParseHexByte(const CString& strToken, CByteArray& out);
    // Cuts the text into tokens at single blanks (an empty token between two blanks, a single
    // digit append nothing) and appends their bytes, then the bytes of strField and a 0 when
    // strField is not empty. *pnTokens (when given) grows by the number of tokens. FALSE for an
    // empty text or one blank alone.
    static BOOL ParseHexText(const CString& strText, CByteArray& out,
                             const CString& strField = CString(), int* pnTokens = nullptr);
    // The command text: tokens cut as in the hex text. The first two tokens are hex bytes;
    // after them a token that starts with a decimal digit is one byte (its decimal value), any
    // other token is the decimal value of the rest after its first character as two bytes, low
    // byte first ("w300" gives 2C 01). Then the number of bytes counted, less two, goes in as
    // the third byte: "1B 2F 100 w300" gives 1B 2F 03 64 2C 01. *pnCount (when given) grows by
    // the bytes counted, the inserted one included (unreadable head tokens count one each).
    // FALSE for an empty text or one blank alone.
    static BOOL ParseCommandText(const CString& strText, CByteArray& out, int* pnCount = nullptr);
    // Appends the token's decimal value as one byte, or as two bytes low byte first.
    static void ParseDecByte(const CString& strToken, CByteArray& out);
    static void ParseDecWord(const CString& strToken, CByteArray& out);

    // Reading a file whole.
    enum class ReadResult { Ok, OpenFailed, TooLong, ShortRead };
    // Reads the file into *pText; a file longer than nMaxLength bytes is not read (TooLong).
    // *pReasonUtf8 (when given) says why an open failed.
    static ReadResult ReadWholeFile(const CString& strPath, CString* pText,
                                    unsigned long long nMaxLength,
                                    std::string* pReasonUtf8 = nullptr);
};
