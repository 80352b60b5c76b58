#pragma once
// The background picture of the dial gauge (kind 90): sized as its picture; a PNG picture keeps
// its alpha channel whatever the alpha mode says. A dial whose own-picture flag is set and whose
// picture is not a PNG puts no picture into the display image.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CDialObj : public CBaseObj {
    DECLARE_SERIAL(CDialObj)

public:
    // Entries an old record may carry: the dial item holds twenty.
    static constexpr int kMaxEntries = 20;

    CDialObj();
    // The item's page index becomes the active page's before the picture is read.
    CDialObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemDial
    // Old record (version other than 2), in stored order: the item's first ten properties (int,
    // byte, string, int, byte, byte, four words), its page index; bits 10-13 of the block word
    // and of the page word; the entry count n; n pairs of words; seventeen properties of its third
    // group (string, seven words, int, byte, byte, word, word, int, byte, byte, word); the item's
    // record version.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    bool IsAlphaKept() override { return true; }
    bool IsAlphaPlaneAppended() override { return true; }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return AlphaCountBytesPerPixel(mode);
    }
    bool IsPictureLeftOut() override;

private:
    bool HasAlphaPicture() const;
    void LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header);
};
