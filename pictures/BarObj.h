#pragma once
// The background picture of the bar-chart widget (kind 92). Its PNG pictures are always blended
// over the page; the item takes the picture's size when the object is made.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CBarObj : public CBaseObj {
    DECLARE_SERIAL(CBarObj)

public:
    // Series an old record may carry: the bar item holds twelve.
    static constexpr int kMaxSeries = 12;

    CBarObj();
    CBarObj(const CString& strPath, CItemBase* pItem);

    // Pages read in the current format carry the current record; older pages the bar item's
    // properties in front of the picture (m_pLegacyItem).
    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemBar
    // Old record, in stored order: the item's first ten properties (int, byte, string, int, byte,
    // byte, four shorts), its thirteenth (byte); bits 8-31 of the block word; bits 9-16 and 17-24
    // of the page word (the properties stored fourth and third in its second group) and bits
    // 25-30 (the one stored second); the series count n; per series four words, an int and two
    // bytes; the last word property.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    void GetSourceSize(int* pw, int* ph) override;
    bool IsAlphaKept() override { return false; }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return ChartCountBytesPerPixel(mode);
    }
    void FindBackground(Background* pBg) override { FindChartBackground(pBg); }

private:
    void LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header);
};
