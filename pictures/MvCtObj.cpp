#include "pictures/MvCtObj.h"

#include "items/ItemBase.h"
#include "pictures/PictureHost.h"

IMPLEMENT_SERIAL(CMvCtObj, CBaseObj, 1)

CMvCtObj::CMvCtObj() = default;

CMvCtObj::CMvCtObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (pItem) {
        const int nPageIndex = GetPictureHost().GetActivePageIndex();
        if (nPageIndex >= 0)
            pItem->m_cPageIndex = static_cast<BYTE>(nPageIndex);
    }
    TakeFlashPlace();
}

BOOL CMvCtObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

// The display draws the moving picture from its own data: nothing is converted.
int CMvCtObj::WriteToFile(CByteArray* /*pOut*/) {
    return 0;
}

int CMvCtObj::ConvertPixels(CByteArray* /*pOut*/, int /*nColors*/, int /*w*/, int /*h*/,
                            CDC* /*pDC*/) {
    return 0;
}

int CMvCtObj::GetDataSize(int /*nColors*/, int /*w*/, int /*h*/) {
    return 0;
}

int CMvCtObj::GetDataSizeForDoc() {
    return 0;
}

void CMvCtObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreCurrentRecord(ar, 1, nullptr);
        return;
    }
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    LoadCurrentMiddle(ar, nullptr);
    LoadRecordPixels(ar, header);
}
