/*
 * Loads a list item's picture, passes the active page's index to the item and takes flash space.
 * Conversion and record layout are left to the base class, which is steered through the overrides
 * here.
 */
#include "pictures/ListObj.h"

#include "pictures/PictureHost.h"
#include "pictures/PictureOwnerItem.h"

IMPLEMENT_SERIAL(CListObj, CBaseObj, 1)

CListObj::CListObj() = default;

CListObj::CListObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (IPictureOwnerItem* pProps = OwnerItemPropsForWrite(pItem)) {
        const int nPageIndex = GetPictureHost().GetActivePageIndex();
        // A negative index means no page to record, so the item's property keeps its value.
        if (nPageIndex >= 0)
            pProps->SetPageIndexProperty(nPageIndex);
    }
    TakeFlashPlace();
}

BOOL CListObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

bool CListObj::IsPictureLeftOut() {
    return OwnerItemProps(m_pItem).GetPictureOff() != 0;
}

int CListObj::WriteToFile(CByteArray* pOut) {
    return m_pOwnerItem ? CBaseObj::WriteToFile(pOut) : 0;
}

void CListObj::FindBackground(Background* pBg) {
    FindChartBackground(pBg);
    // Only the pointer is kept, so it is good no longer than the pixels it points to.
    m_pBgSlice = pBg->pPixels;
}

void CListObj::Serialize(CArchive& ar) {
    SerializeCurrentRecord(ar, 1, &m_byAlphaMode);
}
