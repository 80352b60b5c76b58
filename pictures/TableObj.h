#pragma once
// The background picture of the table widget (kind 160): sized as its picture, left out of the
// display image while the item's picture-off switch is set; its PNG pictures convert as the
// list's do.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CTableObj : public CBaseObj {
    DECLARE_SERIAL(CTableObj)

public:
    // Fields an old record may carry: the table item holds twenty.
    static constexpr int kMaxFields = 20;

    CTableObj();
    // The item's page index becomes the active page's before the picture is read.
    CTableObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemTable
    // Old record (version other than 2), in stored order: the item's first seventeen properties
    // (word: the picture-off switch, string, string: its name, int, byte, byte, int, byte, byte,
    // int, byte, byte, four words, byte: its page index); from the packed word bits 0-7, bit 8
    // (the flag stored nineteenth) and bit 9 (the one stored eighteenth); the item's record
    // version; the field count n; per field its name, two words and a third value 0.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return ChartCountBytesPerPixel(mode);
    }
    void FindBackground(Background* pBg) override { FindChartBackground(pBg); }
    // The item's picture-off switch.
    bool IsPictureLeftOut() override;

private:
    void LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header);
};
