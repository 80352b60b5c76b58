#pragma once
// The picture object of the animation item (kind 106). Its size is the picture's; like the
// button's, an animation frame placed off the page takes the place of the item that refers to it.

#include <memory>

#include "pictures/BaseObj.h"
#include "pictures/LegacyItemFields.h"

class CCartoonObj : public CBaseObj {
    DECLARE_SERIAL(CCartoonObj)

public:
    CCartoonObj();
    // A picture from a file for an animation item; the application remembers whether it was a
    // PNG (the animation panel offers that kind first). The item is not sized.
    CCartoonObj(const CString& strPath, CItemBase* pItem);

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int GetItemWidth() override { return GetBmpWidth(); }
    int GetItemHeight() override { return GetBmpHeight(); }
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    // The tag fix-up of loaded animation items: a tag 0x2000..0x2FFF is remembered, one above
    // 0x2FFF becomes the low 13 bits of the remembered one. The animation item applies it to the
    // tag it read; old records apply it to the tag they carry.
    static WORD FixLoadedTag(WORD wTag);
    static void SetRememberedTag(WORD wTag) { s_wRememberedTag = wTag; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemCartoon
    // Item properties of a record older than version 2, for the animation item to take over, in
    // stored order. Version 1: tag (fixed up), name, eight ints (the fourth divided by 10),
    // string, int, byte, byte, int, byte, byte, string; then the record version. Other versions:
    // tag (fixed up), page background index, page name, shown flag, name, the eight ints (the
    // fourth divided by 10), string, int, byte, byte, int, byte, byte, string, string, page
    // index, string; then the record version.
    std::unique_ptr<CLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    CPoint GetPictureOrigin() override;
    // Alpha mode 0 searches the background; other modes that blend take the page's colour.
    void FindBackground(Background* pBg) override;

private:
    void LoadLegacy(CArchive& ar, WORD wVersion, const BITMAPINFOHEADER& header);
    static WORD s_wRememberedTag;
};
