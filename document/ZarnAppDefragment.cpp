// Packs the widget pictures again from the start of the picture area.

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"

void CZarnApp::DefragmentPartBmps() {
    m_iNextBlock = 0;
    m_iNextPage = 0;
    for (int i = 0; i < m_bmpObjArray.GetSize(); ++i) {
        auto* pObj = dynamic_cast<CBaseObj*>(m_bmpObjArray[i]);
        if (pObj == nullptr || pObj->GetOwnerItem() == nullptr)
            continue;
        pObj->m_iPage = m_iNextPage;
        pObj->m_iBlock = m_iNextBlock;
        AdvanceFlashPos(pObj->GetPageCount());
        // The item's page keeps the new place once it is saved; only open pages can be marked.
        CZarnDoc* pDoc = pObj->GetOwnerItem()->m_pDoc;
        if (std::find(m_arrOpenDocs.begin(), m_arrOpenDocs.end(), pDoc) != m_arrOpenDocs.end())
            pDoc->SetModifiedFlag(TRUE);
    }
    OnSaveProject();
}
