// The application object's helpers for the canvas: the hit test of a bitmap's drop point and
// the lookup of page background pictures among the open pages.

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"

BOOL CZarnApp::HitAnyItem(CZarnDoc* pDoc, int x, int y) {
    if (pDoc == nullptr)
        return FALSE;
    for (const CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        const CPoint tl = pItem->m_ptTopLeft;
        const CPoint br = pItem->m_ptBottomRight;
        if (tl.x < x && x < br.x && tl.y < y && y < br.y)
            return TRUE;
    }
    return FALSE;
}

CObject* CZarnApp::FindPageBackground(const CString& strName) {
    for (CZarnDoc* pDoc : m_arrOpenDocs) {
        if (pDoc->m_iPageType == 2 && pDoc->m_strBgBmpName == strName &&
            !pDoc->m_arrBgBmp.IsEmpty())
            return pDoc->m_arrBgBmp[0];
    }
    return nullptr;
}
