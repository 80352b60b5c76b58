#include "pictures/MvCtObj.h"

#include "items/ItemBase.h"

IMPLEMENT_SERIAL(CMvCtObj, CBaseObj, 1)

CMvCtObj::CMvCtObj() = default;

CMvCtObj::CMvCtObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    TakeActivePageIndex(pItem);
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
    SerializeCurrentRecord(ar, 1, nullptr);
}
