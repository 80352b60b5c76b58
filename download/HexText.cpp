/*
 * Parses blank-separated text into bytes and, independently of that, reads a file whole into a
 * string. ParseHexText and ParseCommandText both cut their text with ForEachToken and pass the
 * tokens to the small byte and word parsers. All of them add to the caller's array without
 * clearing it, so several calls can build up one block of data.
 */
#include "download/HexText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "download/HexConverter.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"

namespace {

// Cuts the text into tokens at single blanks and hands each to fn; a blank at the very end
// closes the text.
template <typename Fn>
void ForEachToken(const CString& strText, Fn fn) {
    int nStart = 0;
    const int n = strText.GetLength();
    for (;;) {
        const int nBlank = strText.Find(' ', nStart);
        const int nEnd = nBlank < 0 ? n : nBlank;
        fn(strText.Mid(nStart, nEnd - nStart));
        // Stopping at a final blank avoids an extra empty token: "1B 2F " gives two tokens, while
        // "1B  2F" gives three, the middle one empty. An empty text would still yield one empty
        // token, which is why the callers test IsEmptyText first.
        if (nBlank < 0 || nBlank == n - 1)
            break;
        nStart = nBlank + 1;
    }
}

bool IsEmptyText(const CString& strText) {
    return strText.IsEmpty() || strText == " ";
}

}  // namespace

int CHexText::ParseHexByte(const CString& strToken, CByteArray& out) {
    if (strToken.GetLength() < 2)
        return -1;
    BYTE b = 0;
    if (!CHexConverter::HexPairToByte(strToken[0], strToken[1], &b))
        return -1;
    out.Add(b);
    return 1;
}

BOOL CHexText::ParseHexText(const CString& strText, CByteArray& out, const CString& strField,
                            int* pnTokens) {
    if (IsEmptyText(strText))
        return FALSE;
    int nTokens = 0;
    ForEachToken(strText, [&](const CString& strToken) {
        // The result is ignored on purpose of the count: an unreadable token adds no byte but is
        // still counted, so "1B 2F x" adds two bytes and three tokens.
        ParseHexByte(strToken, out);
        ++nTokens;
    });
    if (pnTokens)
        *pnTokens += nTokens;
    if (!strField.IsEmpty()) {
        for (int i = 0; i < strField.GetLength(); ++i)
            out.Add(static_cast<BYTE>(strField[i]));
        out.Add(0);
    }
    return TRUE;
}

BOOL CHexText::ParseCommandText(const CString& strText, CByteArray& out, int* pnCount) {
    if (IsEmptyText(strText))
        return FALSE;
    // The array may already hold earlier data, so the place of the length byte is measured from
    // here.
    const int nFirst = out.GetSize();
    int nCount = 0;
    ForEachToken(strText, [&](const CString& strToken) {
        // The head is recognised by tokens counted, not bytes added, so an unreadable head token
        // still uses up its place.
        if (nCount < 2) {
            ParseHexByte(strToken, out);
            ++nCount;
        } else if (!strToken.IsEmpty() && strToken[0] >= '0' && strToken[0] <= '9') {
            ParseDecByte(strToken, out);
            ++nCount;
        } else {
            ParseDecWord(strToken.Mid(1), out);
            nCount += 2;
        }
    });
    // The length byte follows the escape and command bytes; a head that did not parse leaves
    // fewer bytes before it, and the byte then ends what was parsed.
    const int nAt = std::min(nFirst + 2, out.GetSize());
    // The length covers only what follows the two head tokens and not itself. For "1B 2F 7" nCount
    // is 3, the byte is 1 and the result is 1B 2F 01 07; *pnCount then grows by 4.
    out.InsertAt(nAt, static_cast<BYTE>(nCount - 2));
    ++nCount;
    if (pnCount)
        *pnCount += nCount;
    return TRUE;
}

void CHexText::ParseDecByte(const CString& strToken, CByteArray& out) {
    // Only the low eight bits are kept, so "300" gives 2C.
    out.Add(static_cast<BYTE>(std::atoi(strToken.GetString())));
}

void CHexText::ParseDecWord(const CString& strToken, CByteArray& out) {
    const int nValue = std::atoi(strToken.GetString());
    // Only the low 16 bits are kept: 70000 is 0x11170 and gives 70 11.
    out.Add(static_cast<BYTE>(nValue));
    out.Add(static_cast<BYTE>(nValue >> 8));
}

CHexText::ReadResult CHexText::ReadWholeFile(const CString& strPath, CString* pText,
                                             unsigned long long nMaxLength,
                                             std::string* pReasonUtf8) {
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(strPath.GetString(), CFile::modeRead, &error)) {
        if (pReasonUtf8)
            *pReasonUtf8 = CFileFailure(strPath, error).GetReason();
        return ReadResult::OpenFailed;
    }
    const ULONGLONG nLength = file.GetLength();
    // Tested before the buffer is allocated, so a file over the limit costs no memory.
    if (nLength > nMaxLength)
        return ReadResult::TooLong;
    std::string bytes(static_cast<size_t>(nLength), '\0');
    ULONGLONG nRead = 0;
    try {
        // A read may deliver less than asked, so the loop continues at nRead. A zero read or an
        // exception ends it early, and the count below then yields ShortRead with *pText
        // untouched.
        while (nRead < nLength) {
            const UINT n = file.Read(bytes.data() + nRead, static_cast<UINT>(nLength - nRead));
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (const CFileException&) {
    }
    if (nRead < nLength)
        return ReadResult::ShortRead;
    *pText = CString(bytes.data(), static_cast<int>(bytes.size()));
    return ReadResult::Ok;
}
