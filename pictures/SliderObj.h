#pragma once
// The picture object of a slider item (kind 126). A slider is made of several items, each with
// a picture role: 0 the base picture, 1 the knob, 2 the pressed knob, 3 the selected part of the
// bar (which may lie off the page and take the place of the slider item that refers to it). The
// role decides what a PNG picture does with its alpha channel.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CSliderObj : public CBaseObj {
    DECLARE_SERIAL(CSliderObj)

public:
    CSliderObj();
    // A picture from a file for a slider item: the item's page index is the active page's; the
    // item is not sized; the picture takes the next free flash place.
    CSliderObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    // A PNG conversion also records in the item whether it kept the alpha channel.
    int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemSlider
    // Item properties of a record older than version 2, in stored order: tag, page background
    // index, page name, shown flag, name, int, picture role, int, int, string, string, int, page
    // index; after the name of the picture: byte, byte, int, and the item's record version.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    bool IsAlphaKept() override;
    bool IsAlphaPlaneAppended() override { return IsAlphaKept(); }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override;
    CPoint GetPictureOrigin() override;
    void FindBackground(Background* pBg) override;

private:
    int Role() const;
    void LoadLegacy(CArchive& ar, WORD wVersion, const BITMAPINFOHEADER& header);
};
