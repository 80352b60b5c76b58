/*
 * Fills a jump-page list with the stored target's row selected, and turns a chosen row's text into
 * the name to store.
 */
#include "panels/JumpPage.h"

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

namespace jumppage {

int FillRows(CStringArray& rows, CString& strToPage) {
    rows.RemoveAll();
    rows.Add(CString(u8"无"));
    strToPage.MakeLower();
    int nSel = 0;
    for (const CZarnDoc* pDoc : theApp.m_arrOpenDocs) {
        const CString strName = pDoc->GetPageFileName();
        rows.Add(strName);
        CString strLower = strName;
        strLower.MakeLower();
        // For a page file name "Main" the stored names "main" and "main.pgs" both match. Without a
        // match row 0, "无", stays selected.
        if (strLower == strToPage || strLower + ".pgs" == strToPage)
            nSel = rows.GetSize() - 1;
    }
    return nSel;
}

CString StoredName(const CString& strRow) {
    CString strLower = strRow;
    strLower.MakeLower();
    return strLower.ReverseFind('s') < 1 ? strRow + ".pgs" : strRow;
}

}  // namespace jumppage
