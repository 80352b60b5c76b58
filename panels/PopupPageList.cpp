#include "panels/PopupPageList.h"

#include <vector>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

namespace popuppagelist {

int FillRows(const CZarnDoc& doc, const CString& strPageName, CStringArray& rows,
             BYTE* pPageIndex) {
    // Only a popup page chooses the page its items belong to; elsewhere the list offers the
    // page itself alone, so that no choice names another page there.
    rows.RemoveAll();
    rows.Add(CString(u8"本页面"));
    if (doc.m_iPageType != 1)
        return 0;
    std::vector<const CZarnDoc*> pages = {&doc};
    for (const CZarnDoc* pOther : theApp.m_arrOpenDocs) {
        if (pOther == &doc || pOther->m_iPageType == 1)
            continue;
        rows.Add(pOther->GetPageFileName());
        pages.push_back(pOther);
    }
    for (int i = 0; i < rows.GetSize(); ++i)
        if (rows[i] == strPageName) {
            *pPageIndex = static_cast<BYTE>(pages[static_cast<size_t>(i)]->m_nPageIndex);
            return i;
        }
    return 0;
}

}  // namespace popuppagelist
