// The page table: one record per open page, rebuilt before generation and download.

#include "app/PageTableBuilder.h"
#include "app/ZarnApp.h"

void CZarnApp::BuildPageTable() {
    CPageTableBuilder builder(*this);
    // Each open page document is added here in the document template's order, and takes back
    // its running page index (document and items) and, for page type 2, its picture index.
    builder.Finish();
}

void CZarnApp::FindPageTableIndex(const CString& strPageName, int* pIndex) {
    if (m_arrPageProps.IsEmpty())
        BuildPageTable();
    *pIndex = -1;
    CString name(strPageName);
    name.MakeLower();
    const CString withExt = name + ".pgs";
    // Records always end in ".pgs": a name ending in ".pgs.pgs" names a page of its own and is
    // never taken for the record without the doubled ending.
    for (int i = 0; i < m_arrPageProps.GetSize(); ++i) {
        const CString& file = m_arrPageProps[i].m_strFileName;
        if (file == name || file == withExt) {
            *pIndex = i;
            return;
        }
    }
}

void CZarnApp::GetPageNoList(CString* pText, WORD* pCount) {
    if (m_arrPageProps.IsEmpty())
        BuildPageTable();
    *pCount = static_cast<WORD>(m_arrPageProps.GetSize());
    pText->Empty();
    for (const CPageProps& rec : m_arrPageProps)
        pText->AppendFormat("%d,", rec.m_nPageNo);
}

int CZarnApp::FindBackgroundPictureIndex(const CString& strPicName) {
    if (m_arrPageProps.IsEmpty())
        BuildPageTable();
    for (const CPageProps& rec : m_arrPageProps)
        if (rec.m_iPageType == 2 && rec.m_strBgBmpName == strPicName)
            return rec.m_iBgPicIndex;
    return 255;
}
