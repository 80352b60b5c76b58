// Small shared operations of the application object: file-name pieces, text splitting,
// lookups for the generator, the item-name list, preview scale, pixel cache, clipboard and the
// rows of the panels' combo boxes.

#include <algorithm>
#include <cmath>

#include "app/Clipboard.h"
#include "app/TextToInt.h"
#include "app/ZarnApp.h"

namespace {

// Gives -1 when there is no separator, so the callers' "+ 1" becomes 0: the file name is then the
// whole text and the folder is empty.
int LastSeparator(const CString& strPath) {
    return std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
}

bool IsNameChar(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == '_';
}

}  // namespace

CString CZarnApp::GetFileTitleFromPath(const CString& strPath) {
    const int nDot = strPath.ReverseFind('.');
    if (nDot < 0)
        return CString();
    const CString strNoExt = strPath.Left(nDot);
    return strNoExt.Mid(LastSeparator(strNoExt) + 1);
}

CString CZarnApp::GetFileNameFromPath(const CString& strPath) {
    return strPath.Mid(LastSeparator(strPath) + 1);
}

// Keeps the trailing separator, so this result followed by GetFileNameFromPath's gives the path
// again.
CString CZarnApp::GetFolderFromPath(const CString& strPath) {
    return strPath.Left(LastSeparator(strPath) + 1);
}

// A cut-off ending is completed and other names get a full one: "a.pg" becomes "a.pgs", "a.bmp"
// becomes "a.bmp.pgs".
CString CZarnApp::MakePageFileName(const CString& strTitle) {
    const CString tail3 = strTitle.Right(3);
    if (tail3 == ".pg" || tail3 == ".PG")
        return strTitle + "s";
    const CString tail4 = strTitle.Right(4);
    if (tail4 != ".pgs" && tail4 != ".PGS")
        return strTitle + ".pgs";
    return strTitle;
}

// The ending may be missing on either side: "Main" and "main.pgs" are the same page.
BOOL CZarnApp::IsSamePageName(const CString& a, const CString& b) {
    CString la(a);
    CString lb(b);
    la.MakeLower();
    lb.MakeLower();
    return (la == lb || la == lb + ".pgs" || la + ".pgs" == lb) ? TRUE : FALSE;
}

BOOL CZarnApp::IsSameTextNoCase(const CString& a, const CString& b) {
    // Letters are folded outside double-byte characters only: two different GB2312 names
    // whose trail bytes differ in case are different names.
    return (a.GetLength() == b.GetLength() && a.CompareNoCase(b) == 0) ? TRUE : FALSE;
}

// Splits at the first semicolon only: "a;b;c" gives "a" and "b;c". Both outputs are cleared before
// the source is read, so neither may be the source string itself.
void CZarnApp::SplitAtSemicolon(const CString& strSource, CString* pLeft, CString* pRight) {
    pLeft->Empty();
    pRight->Empty();
    if (strSource.IsEmpty())
        return;
    const int nSemi = strSource.Find(';');
    if (nSemi < 0) {
        *pLeft = strSource;
        return;
    }
    *pLeft = strSource.Left(nSemi);
    *pRight = strSource.Mid(nSemi + 1);
}

// Takes "a" from "a;b" and leaves "b". A last field without a semicolon is returned but stays in
// strSource, so further calls give it again; callers must count fields rather than wait for an
// empty source.
CString CZarnApp::PopSemicolonField(CString* pOut, CString& strSource) {
    if (strSource.IsEmpty()) {
        pOut->Empty();
        return *pOut;
    }
    const int nSemi = strSource.Find(';');
    if (nSemi < 0) {
        *pOut = strSource;
        return *pOut;
    }
    *pOut = strSource.Left(nSemi);
    strSource = strSource.Mid(nSemi + 1);
    return *pOut;
}

void CZarnApp::SplitAtCommas(const CString& strSource, CStringArray& arrOut) {
    // ',' is never the trail byte of a double-byte character, so bytes can be walked as they are.
    const std::string& s = strSource.str();
    // One field more than there are commas, so an empty source gives one empty field. The array
    // only grows: entries past the last field keep their old text, and its size is not the field
    // count.
    const int nFields = static_cast<int>(std::count(s.begin(), s.end(), ',')) + 1;
    if (arrOut.GetSize() < nFields)
        arrOut.SetSize(nFields);
    int i = 0;
    arrOut[0].Empty();
    for (char ch : s) {
        if (ch == ',')
            arrOut[++i].Empty();
        else
            arrOut[i] += ch;
    }
}

CString CZarnApp::IntToString(int nValue) {
    CString s;
    s.Format("%d", nValue);
    return s;
}

// The first matching key wins. A miss, or a null array, gives a fixed text instead of an empty
// string.
CString CZarnApp::LookupString(int nCount, const CString& strKey, const CString arrKeys[],
                               const CString arrValues[]) {
    for (int i = 0; i < nCount && arrKeys && arrValues; ++i)
        if (arrKeys[i] == strKey)
            return arrValues[i];
    return CString("39321");
}

// Finds the name in m_strGenHeaderText and reads the number up to the line's CR LF or the text's
// end. Only the low 16 bits are kept, as a signed value: 40000 comes back as -25536, and a cast to
// WORD restores it. An absent name gives -1.
short CZarnApp::GetIntByKey(const CString& strKey) const {
    const CString& text = m_strGenHeaderText;
    const int nLen = strKey.GetLength();
    if (nLen == 0)
        return -1;
    // Whole names only: "ID_BMP_1" must not be found inside "ID_BMP_10".
    for (int pos = text.Find(strKey); pos >= 0; pos = text.Find(strKey, pos + 1)) {
        if ((pos > 0 && IsNameChar(text[pos - 1])) || IsNameChar(text[pos + nLen]))
            continue;
        const int nStart = pos + nLen + 1;  // one separator after the name
        int nEnd = text.Find("\r\n", nStart);
        if (nEnd < 0)
            nEnd = text.GetLength();
        const int n = TextToInt(text.Mid(nStart, nEnd - nStart));
        return static_cast<short>(static_cast<WORD>(n & 0xFFFF));
    }
    return -1;
}

// The result is a found flag, 0 or -1, not a position. A match needs a space or the text's start
// before it and a space or '{' after it, so a name directly after a line break or before '(' does
// not count.
int CZarnApp::FindFunctionName(const CString& strText, const CString& strName, int nStart) {
    const int nLen = strName.GetLength();
    if (nLen == 0)
        return -1;
    for (int pos = strText.Find(strName, std::max(nStart, 0)); pos >= 0;
         pos = strText.Find(strName, pos + 1)) {
        const bool bBefore = pos == 0 || strText[pos - 1] == ' ';
        const char after = strText[pos + nLen];
        if (bBefore && (after == ' ' || after == '{'))
            return 0;
    }
    return -1;
}

BOOL CZarnApp::CopyTextToClipboard(const CString& strText) {
    IClipboard* pClipboard = GetClipboard();
    if (pClipboard == nullptr)
        return FALSE;
    // The clipboard's text ends at its terminating zero.
    return pClipboard->SetText(CString(strText.GetString())) ? TRUE : FALSE;
}

void CZarnApp::AddUniqueName(const CString& strName) {
    if (std::find(m_vecItemNames.begin(), m_vecItemNames.end(), strName) == m_vecItemNames.end())
        m_vecItemNames.push_back(strName);
}

// The new name goes to the end, not into the old one's place, and is added even if the old one was
// not listed. Unlike AddUniqueName, this does no search for it, so the caller must know it is new.
void CZarnApp::ReplaceUniqueName(const CString& strOld, const CString& strNew) {
    auto it = std::find(m_vecItemNames.begin(), m_vecItemNames.end(), strOld);
    if (it != m_vecItemNames.end())
        m_vecItemNames.erase(it);
    m_vecItemNames.push_back(strNew);
}

float CZarnApp::GetPreviewScale(const CRect& rcBox, int w, int h) {
    const int bw = rcBox.Width();
    const int bh = rcBox.Height();
    if (w <= bw && h <= bh)
        return 1.0f;
    // A side of no length does not limit the scale.
    const float sx = w > 0 ? static_cast<float>(bw) / static_cast<float>(w) : INFINITY;
    const float sy = h > 0 ? static_cast<float>(bh) / static_cast<float>(h) : INFINITY;
    // The tighter side decides, keeping the proportions: 800 x 600 in a 400 x 400 box gives
    // min(0.5, 0.67) = 0.5. Pictures that fit returned 1 above, so nothing is enlarged.
    const float s = std::min(sx, sy);
    return std::isinf(s) ? 1.0f : s;
}

void CZarnApp::FreePixelCache() {
    // Swapping with an empty vector releases the memory, which clear() need not do. The map's
    // entries stay, now empty.
    for (auto& entry : m_mapPixelCache)
        std::vector<COLORREF>().swap(entry.second);
}

// Without user functions the rows are left as they were. Otherwise they are replaced, and the
// leading "none" row puts function i at row i + 1.
void CZarnApp::FillUserFunctionCombo(CStringArray& arrRows) const {
    if (m_arrUserFuncs.IsEmpty())
        return;
    arrRows.RemoveAll();
    arrRows.Add(CString(u8"无"));
    for (const UnitProperties& func : m_arrUserFuncs)
        arrRows.Add(func.m_strKey);
}

// Rows are appended without clearing, so the caller passes an empty array. Bit 0x80 chooses
// between 15 rows (three small sizes, then 16 to 60 in steps of 4) and three square sizes.
void CZarnApp::FillFontSizeCombo(CStringArray& arrRows) const {
    if (m_iFontTypeDown & 0x80) {
        arrRows.Add("6 pixel");
        arrRows.Add("8 pixel");
        arrRows.Add("12 pixel");
        for (int n = 16; n <= 60; n += 4)
            arrRows.Add(IntToString(n) + " pixel");
    } else {
        arrRows.Add("16X16 pixel");
        arrRows.Add("24X24 pixel");
        arrRows.Add("32X32 pixel");
    }
}
