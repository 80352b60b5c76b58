#include "pictures/ListObj.h"

#include "pictures/PictureHost.h"
#include "pictures/PictureOwnerItem.h"

IMPLEMENT_SERIAL(CListObj, CBaseObj, 1)

CListObj::CListObj() = default;

CListObj::CListObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (IPictureOwnerItem* pProps = OwnerItemPropsForWrite(pItem)) {
        const int nPageIndex = GetPictureHost().GetActivePageIndex();
        if (nPageIndex >= 0)
            pProps->SetPageIndexProperty(nPageIndex);
    }
    TakeFlashPlace();
}

BOOL CListObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

bool CListObj::IsPictureOff() const {
    return OwnerItemProps(m_pItem).GetPictureOff() != 0;
}

int CListObj::WriteToFile(CByteArray* pOut) {
    if (m_pOwnerItem == nullptr || IsPictureOff())
        return 0;
    return CBaseObj::WriteToFile(pOut);
}

int CListObj::ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) {
    if (IsPictureOff())
        return 0;
    const int result = CBaseObj::ConvertPixels(pOut, nColors, w, h, pDC);
    m_pBgSlice = nullptr;
    return result;
}

int CListObj::GetDataSize(int nColors, int w, int h) {
    return IsPictureOff() ? 0 : CBaseObj::GetDataSize(nColors, w, h);
}

int CListObj::GetDataSizeForDoc() {
    return IsPictureOff() ? 0 : CBaseObj::GetDataSizeForDoc();
}

void CListObj::FindBackground(Background* pBg) {
    FindChartBackground(pBg);
    m_pBgSlice = pBg->pPixels;
}

void CListObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreCurrentRecord(ar, 1, &m_byAlphaMode);
        return;
    }
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    LoadCurrentMiddle(ar, &m_byAlphaMode);
    LoadRecordPixels(ar, header);
}
