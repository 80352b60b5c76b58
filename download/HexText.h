#pragma once
// The hex text that the diagnostics window sends and the send-file command reads from ".txt"
// files: bytes as two hex digits each, separated by single blanks ("1B 2F 03").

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
};
