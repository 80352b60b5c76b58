#include "document/DocItemPageHost.h"

#include <map>
#include <memory>

#include "document/ZarnDoc.h"

CSize CDocItemPageHost::GetPageSize() {
    return CSize(m_pDoc->m_nWidth, m_pDoc->m_nHeight);
}

bool CDocItemPageHost::GetFirstViewRect(CRect* /*pRect*/) {
    return false;
}

void CDocItemPageHost::SetModifiedFlag() {
    m_pDoc->SetModifiedFlag();
}

std::vector<CItemBase*> CDocItemPageHost::GetCurrentItems() {
    std::vector<CItemBase*> items;
    for (CItemBase* pItem : m_pDoc->GetCurrentList())
        if (pItem != nullptr)
            items.push_back(pItem);
    return items;
}

short CDocItemPageHost::FindButtonByKeyCode(WORD wSeq) {
    WORD nListIndex = 0;
    return m_pDoc->FindButtonByKeyCode(wSeq, &nListIndex);
}

bool CDocItemPageHost::CopyFirstViewImage(QImage* pImage) {
    for (IDocumentView* pView : m_pDoc->GetViews())
        if (pView != nullptr && pView->CopyClientImage(pImage))
            return true;
    return false;
}

IItemPageHost* CDocItemPageHost::Resolve(CZarnDoc* pDoc) {
    // Everything runs on the GUI thread. A page created later at a freed page's address gets
    // that address's host, which then answers for the new page.
    static std::map<CZarnDoc*, std::unique_ptr<CDocItemPageHost>> hosts;
    std::unique_ptr<CDocItemPageHost>& pHost = hosts[pDoc];
    if (!pHost)
        pHost = std::make_unique<CDocItemPageHost>(pDoc);
    return pHost.get();
}
