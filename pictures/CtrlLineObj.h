#pragma once
// The background picture of the curve-chart widget (kind 93): sized as its picture, PNG pictures
// always blended over the page.

#include "pictures/BaseObj.h"

class CCtrlLineObj : public CBaseObj {
    DECLARE_SERIAL(CCtrlLineObj)

public:
    CCtrlLineObj();
    CCtrlLineObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemCtrlLine

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    bool IsAlphaKept() override { return false; }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return ChartCountBytesPerPixel(mode);
    }
    void FindBackground(Background* pBg) override { FindChartBackground(pBg); }
};
