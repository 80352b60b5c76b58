#pragma once
// The background picture of the list widget (kind 146): sized as its picture, left out of the
// display image while the item's picture-off switch is set. A PNG picture keeps its alpha
// channel with alpha mode 1 and is otherwise blended over the page's own background.

#include "pictures/BaseObj.h"

class CListObj : public CBaseObj {
    DECLARE_SERIAL(CListObj)

public:
    CListObj();
    // The item's page-index property becomes the active page's.
    CListObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    // Nothing without an owning item.
    int WriteToFile(CByteArray* pOut) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemList
    // The page background store's slice of the page being converted; set by each conversion.
    const COLORREF* m_pBgSlice = nullptr;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return ChartCountBytesPerPixel(mode);
    }
    void FindBackground(Background* pBg) override;
    // The item's picture-off switch.
    bool IsPictureLeftOut() override;
};
