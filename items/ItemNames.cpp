/*
 * Builds names from two counters that live in theApp, so consecutive calls continue the same
 * numbering whatever the source item is.
 */
#include "items/ItemNames.h"

#include "app/ZarnApp.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

CString NextItemName(const char* pszPrefix) {
    CString name;
    name.Format("%s%d", pszPrefix, theApp.m_iCtrlCount);
    ++theApp.m_iCtrlCount;
    return name;
}

CString BumpedPasteName(const CString& strSource) {
    const int p = strSource.ReverseFind('_');
    CString head = p < 0 ? CString() : strSource.Left(p);
    const CString tail = p < 0 ? strSource : strSource.Mid(p);
    const int n = head.GetLength();
    // Only digits that end the head count: the tens digit needs the units digit after it.
    int nDigits = 0;
    if (n >= 1 && IsDigit(head[n - 1]))
        nDigits = (n >= 2 && IsDigit(head[n - 2])) ? 2 : 1;
    int& counter = theApp.m_iPasteNameSeq;
    if (counter == -1) {
        counter = 0;
        for (int i = n - nDigits; i < n; ++i)
            counter = counter * 10 + (head[i] - '0');
    }
    // The digits are cut off after the seed loop, which still reads them from head. With the
    // counter at -1, num15_val seeds 15 and gives num16_val; pasting it again gives num17_val.
    head = head.Left(n - nDigits);
    ++counter;
    CString name;
    name.Format("%s%d%s", head.GetString(), counter, tail.GetString());
    return name;
}
