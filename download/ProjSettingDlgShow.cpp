// The project dialog's show-picture command: the selected item's picture at the item's place.

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "pictures/BaseObj.h"

// Builds one show-picture frame from the selected item and its pool picture and sends it at once.
// Without a document, a valid selection or a picture in the pool it returns silently.
void CProjSettingDlg::ShowSelectedPicture() {
    CZarnDoc* pDoc = theApp.m_pDownDoc;
    if (pDoc == nullptr)
        return;
    const CItemArray& items = pDoc->GetCurrentList();
    if (pDoc->m_iSelIndex < 0 || pDoc->m_iSelIndex >= items.GetSize())
        return;
    CItemBase* pItem = items[pDoc->m_iSelIndex];
    // The pool can be shorter than the index an item holds, so both ends are checked.
    if (pItem == nullptr || pItem->m_iBmpIndex < 0 ||
        pItem->m_iBmpIndex >= theApp.m_bmpObjArray.GetSize())
        return;
    auto* pObj = dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[pItem->m_iBmpIndex]);
    if (pObj == nullptr)
        return;

    CmdFrame frame(CMD_SHOW_PICTURE, CmdFrame::Form::Checksum);
    frame.Add({LOBYTE(pObj->m_iBlock), LOBYTE(pObj->m_iPage)});
    // Place and size travel low byte first.
    const CRect rc(pItem->m_ptTopLeft, pItem->m_ptBottomRight);
    // Only the low 16 bits of each value are sent; 300 (0x012C) goes out as 2C 01.
    for (LONG v : {rc.left, rc.top, rc.Width(), rc.Height()})
        frame.Add({LOBYTE(v), HIBYTE(v)});
    // The alpha mode is an optional last byte, left out while m_bSeriCmdO is set.
    if (!theApp.m_bSeriCmdO)
        frame.Add(pObj->m_byAlphaMode);
    CByteArray arr;
    for (BYTE b : frame.Bytes())
        arr.Add(b);
    SendToDisplay(arr);
}
