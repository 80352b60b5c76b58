#pragma once
// The picture object of the button item (kind 70). A button placed off the page (x or y of 2000
// or more) is shown in the place of the item that refers to it, and its PNG picture is blended
// over the page there.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CButtonObj : public CBaseObj {
    DECLARE_SERIAL(CButtonObj)

public:
    CButtonObj();
    // A picture from a file for a button item: the item takes the picture's size and the
    // picture the next free flash place.
    CButtonObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemButton
    // Item properties of a record older than version 2, for the button item to take over.
    // Version 4, in stored order: tag, byte, link page name (".pg" made ".pgs"), string, short,
    // short, W / 10, byte, byte, byte, name, byte; then A >> 16, B >> 16, 0 (the 32-bit field),
    // 1 when the tag is below 0x2000 else 0; after the pixels the 32-bit field (0 when above 2)
    // and the string. Other versions: tag, page background index, page name, shown flag, byte,
    // link page name, string, short, short, W / 10 (10 when above 20), byte, byte, byte, name,
    // byte, keep-alpha flag, page index; then A >> 16, B >> 16, (A >> 13) & 7, the tag flag.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    void GetSourceSize(int* pw, int* ph) override;
    bool IsAlphaKept() override;
    bool IsAlphaPlaneAppended() override;
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override;
    CPoint GetPictureOrigin() override;

private:
    void LoadLegacy(CArchive& ar, WORD wVersion, const BITMAPINFOHEADER& header);
};

// The origin of a button or animation picture: the item's corner, or for an item off the page
// the corner of the item that refers to it, else (0, 0) with a trace line naming the item.
CPoint OffPageOrigin(CItemBase* pItem, CItemBase* pReferring, const char* pszKey);
