#pragma once
// The picture of the moving-picture widget (kind 107): the item draws it and traces its track
// from its pixels. It takes flash pages like a chart picture but puts no bytes into the display
// image.

#include "pictures/BaseObj.h"

class CMvCtObj : public CBaseObj {
    DECLARE_SERIAL(CMvCtObj)

public:
    CMvCtObj();
    // The item's page index becomes the active page's; the item is not sized.
    CMvCtObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int WriteToFile(CByteArray* pOut) override;
    int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) override;
    int GetDataSize(int nColors, int w, int h) override;
    int GetDataSizeForDoc() override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemMvCt

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return ChartCountBytesPerPixel(mode);
    }
};
