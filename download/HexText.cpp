#include "download/HexText.h"

#include "download/HexConverter.h"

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
    if (strText.IsEmpty() || strText == " ")
        return FALSE;
    int nTokens = 0;
    int nStart = 0;
    const int n = strText.GetLength();
    for (;;) {
        const int nBlank = strText.Find(' ', nStart);
        const int nEnd = nBlank < 0 ? n : nBlank;
        ParseHexByte(strText.Mid(nStart, nEnd - nStart), out);
        ++nTokens;
        // A blank at the very end closes the text.
        if (nBlank < 0 || nBlank == n - 1)
            break;
        nStart = nBlank + 1;
    }
    if (pnTokens)
        *pnTokens += nTokens;
    if (!strField.IsEmpty()) {
        for (int i = 0; i < strField.GetLength(); ++i)
            out.Add(static_cast<BYTE>(strField[i]));
        out.Add(0);
    }
    return TRUE;
}
