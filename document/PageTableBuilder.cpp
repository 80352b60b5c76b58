/*
 * Fills the application's page table in two passes. The constructor resets it, AddPage appends a
 * record per page and numbers the type 2 pictures, and Finish hands those numbers to pages naming
 * the same picture. Finish has to come after the last AddPage, since a picture's type 2 page may
 * follow the pages that share it.
 */
#include "document/PageTableBuilder.h"

#include "app/ZarnApp.h"

CPageTableBuilder::CPageTableBuilder(CZarnApp& app) : m_app(app) {
    m_app.m_arrPageProps.RemoveAll();
    m_app.m_nBgPicCount = 0;
    m_app.m_nPageCount = 0;
}

int CPageTableBuilder::AddPage(const CPageProps& page) {
    CPageProps rec;
    rec.m_strFileName = page.m_strFileName;
    rec.m_strFileName.MakeLower();
    // The logo page itself already counts as come: its own picture index is not shifted.
    if (rec.m_strFileName == "logo.pgs")
        m_bLogoToCome = false;

    rec.m_bTransparent = page.m_bTransparent;
    rec.m_nPageNo = page.m_nPageNo;
    rec.m_iPageType = page.m_iPageType;
    rec.m_nLeft = page.m_nLeft;
    rec.m_nRight = page.m_nRight;
    rec.m_nBottom = page.m_nBottom;
    rec.m_nTop = page.m_nTop;
    rec.m_iPageBgIndex = -1;
    rec.m_iBgPicIndex = 0;
    rec.m_clrBack = 0;

    switch (page.m_iPageType) {
        case 2:
            rec.m_strBgBmpName = page.m_strBgBmpName;
            // Type 2 pages are numbered 0, 1, 2 in the order added, so the counter ends as their
            // total.
            rec.m_iPageBgIndex = static_cast<short>(m_app.m_nBgPicCount++);
            // While the logo page is still to come, picture 0 on the display is the logo's.
            rec.m_iBgPicIndex = static_cast<short>(
                (m_app.m_hasLogo && m_bLogoToCome) ? rec.m_iPageBgIndex + 1 : rec.m_iPageBgIndex);
            break;
        case 3:
            rec.m_strBgBmpName = page.m_strBgBmpName;
            break;
        case 1:
            // A picture name wins over the colour, which then stays 0.
            if (!page.m_strBgBmpName.IsEmpty())
                rec.m_strBgBmpName = page.m_strBgBmpName;
            else
                rec.m_clrBack = page.m_clrBack;
            break;
        case 0:
            rec.m_clrBack = page.m_clrBack;
            break;
        // An unknown type still gets a record, which keeps record indices in step with the pages.
        default:
            break;
    }
    return m_app.m_arrPageProps.Add(rec);
}

void CPageTableBuilder::Finish() {
    CArray<CPageProps>& table = m_app.m_arrPageProps;
    m_app.m_nPageCount = table.GetSize();
    for (CPageProps& rec : table) {
        // Type 2 pages already have their own indices, and an empty name has no picture to look
        // up.
        if (rec.m_iPageType == 2 || rec.m_strBgBmpName.IsEmpty())
            continue;
        for (const CPageProps& owner : table) {
            // The first type 2 page with the name wins; without a match the record keeps -1 and 0.
            if (owner.m_iPageType == 2 && owner.m_strBgBmpName == rec.m_strBgBmpName) {
                rec.m_iPageBgIndex = owner.m_iPageBgIndex;
                rec.m_iBgPicIndex = owner.m_iBgPicIndex;
                break;
            }
        }
    }
}
