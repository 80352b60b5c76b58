/*
 * Applies an edit either to the items of one type in the current list or to the selected item
 * alone.
 */
#include "panels/AllSameKind.h"

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "panels/PanelModel.h"

int CAllSameKind::Apply(CZarnDoc* pDoc, int nKind, const std::function<void(CItemBase&)>& write) {
    if (pDoc == nullptr)
        return 0;
    int nWritten = 0;
    if (theApp.m_bAllSameKind) {
        CItemArray& list = pDoc->GetCurrentList();
        for (int i = 0; i < list.GetSize(); ++i) {
            CItemBase* pItem = list[i];
            if (pItem == nullptr || pItem->m_nItemType != nKind)
                continue;
            write(*pItem);
            ++nWritten;
        }
    } else if (CItemBase* pItem = CPanelModel::SelectedItem(pDoc)) {
        // The selected item is written whatever its type; nKind filters only the walk over the
        // list.
        write(*pItem);
        ++nWritten;
    }
    // An edit that reached no item leaves the page unmarked.
    if (nWritten > 0)
        pDoc->SetModifiedFlag();
    return nWritten;
}
