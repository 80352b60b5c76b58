// The page table: one record per open page of the project, rebuilt before generation and
// download. Built from the open page documents, so it lives with them (document/).

#include "app/ZarnApp.h"
#include "document/PageTableBuilder.h"
#include "document/ZarnDoc.h"
#include "pictures/BmpObj.h"

void CZarnApp::BuildPageTable() {
    CPageTableBuilder builder(*this);
    int nPageIndex = 0;
    for (CZarnDoc* pDoc : GetProjectPages()) {
        CPageProps page;
        page.m_strFileName = pDoc->GetPageFileName();
        page.m_bTransparent = pDoc->m_bBgTransparent;
        page.m_nPageNo = static_cast<short>(pDoc->m_nPageNo);
        page.m_iPageType = pDoc->m_iPageType;
        page.m_nLeft = pDoc->m_rcPage.left;
        page.m_nRight = pDoc->m_rcPage.right;
        page.m_nBottom = pDoc->m_rcPage.bottom;
        page.m_nTop = pDoc->m_rcPage.top;
        page.m_clrBack = pDoc->m_clrBack;
        page.m_strBgBmpName = pDoc->m_strBgBmpName;
        const int nRecord = builder.AddPage(page);

        if (pDoc->m_iPageType == 2) {
            pDoc->m_cBgPicIndex = static_cast<BYTE>(m_arrPageProps[nRecord].m_iBgPicIndex);
            if (!pDoc->m_arrBgBmp.IsEmpty())
                if (auto* pBg = dynamic_cast<CBmpObj*>(pDoc->m_arrBgBmp[0]))
                    pBg->m_iPageTableIndex = nPageIndex;
        }
        for (CItemBase* pItem : pDoc->GetCurrentList())
            if (pItem != nullptr)
                pItem->m_cPageTableIndex = static_cast<BYTE>(nPageIndex);
        pDoc->m_nPageIndex = nPageIndex;
        ++nPageIndex;
    }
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
