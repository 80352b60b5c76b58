#pragma once
// The picture object of the bitmap item, also used for a page's background picture (built by the
// full-screen constructor, kept by its page, never in the object pool) and for the temporary
// object of the picture-to-data tool.

#include <memory>
#include <vector>

#include "app/PageProps.h"
#include "pictures/BaseObj.h"

class CZarnDoc;

// Item fields that records older than version 2 carry (see Serialize). The bitmap item takes
// them over after reading its object, then drops them.
struct CBmpLegacyItemFields {
    WORD version = 0;  // the record version they came from: 0 or 1
    // Version 0: the item's fields before the picture's.
    WORD wSeqTag = 0;
    int iPageBgIndex = 0;
    CString strPageName;
    int bShow = 0;
    CString strName;  // version 1: from the record's tail
    BYTE cPageIndex = 0;
    int iFieldAfterTag = 0;  // the item's 32-bit field stored after its tag: (A >> 18) & 0x0F
    int bCtrl = 0;           // bits 16-31 of the second packed word not all zero
};

class CBmpObj : public CBaseObj {
    DECLARE_SERIAL(CBmpObj)

public:
    CBmpObj();
    // A picture from a file for a bitmap item (or for the picture-to-data tool when pItem is
    // null). With an item: the item's page index is the active page's, the item takes the
    // picture's size, and the picture takes the next free flash place.
    CBmpObj(const CString& strPath, CItemBase* pItem);
    // A page's background picture: a BMP file (by its name ".BMP", ".JPG" or ".JPEG") of exactly
    // the screen's size; *pbAccepted tells whether it was taken. No flash place is taken.
    CBmpObj(const CString& strPath, BYTE* pbAccepted);
    ~CBmpObj() override;

    void Serialize(CArchive& ar) override;

    // The item's rectangle with an item, else the picture's own size.
    int GetItemWidth() override;
    int GetItemHeight() override;
    void SetPixelFlags(int nIgnored, int nBgMode, BYTE byAlphaMode, BYTE byFlag2) override;
    // A byte a pixel in the palette modes on every page, the 8-colour 320 x 234 page included.
    bool IsCountHalvedOnSmallPage() const override { return false; }
    BOOL LoadBmp(CFile* pFile) override;
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    // The picture's colours for use as the background of PNG pictures: width x height of the
    // item's draw rectangle for a PNG picture (a new array in *pOwned each call); for a BMP
    // picture GetItemWidth x GetItemHeight colours kept in the application's pixel cache. Rows
    // from the top. Null for a BMP object without bitmap.
    const COLORREF* GetPixelArray(CDC* pDC, std::vector<COLORREF>* pOwned);

    // The page's background picture as a display command (ESC 0x18, x 0, y 0, width, height,
    // pixels) at the size of the page's view; returns the pixel bytes.
    int BuildFullScreenFrame(CByteArray* pOut, CZarnDoc* pDoc);
    int GetFullScreenFrameSize(CZarnDoc* pDoc);
    // Converts a page background into the page background store and, when bAppend, into the
    // download image; returns the bytes appended, -1 without a bitmap.
    int ConvertFullBmp(CByteArray* pOut, int nColors, int w, int h, CDC* pDC, CZarnDoc* pDoc,
                       bool bAppend = true);
    // The page background picture command of the download image. WriteFullBmp returns the pixel
    // and padding bytes, WriteFullBmpFrame everything appended. With full-screen pictures
    // switched off (m_bFullBmp clear) they only fill the page background store and append
    // nothing.
    int WriteFullBmp(CByteArray* pOut, CZarnDoc* pDoc);
    int WriteFullBmpFrame(CByteArray* pOut, CZarnDoc* pDoc);
    // Exactly what WriteFullBmpFrame appends for the page.
    int GetFullBmpSize(CZarnDoc* pDoc);
    // The picture-to-data tool's conversion and its exact size.
    int ExtractPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC);
    int GetConvertedSize(int nColors, int w, int h);
    // Error diffusion of this page's slice of the page background store (screen size).
    void DitherPageBg565(CByteArray* pOut);
    void DitherPageBg666(CByteArray* pOut);

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemBmp; null for a page background
    COLORREF* m_pPageBg = nullptr;
    int m_iPageTableIndex = 0;
    int m_iDataAlpha = 0;
    int m_iBgMode = 0;  // 2 bits stored; 1: PNG pictures lying inside are blended over this one

    // Set while reading a record older than version 2.
    std::unique_ptr<CBmpLegacyItemFields> m_pLegacyItem;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    // A BMP picture is stretched from its own size.
    void GetSourceSize(int* pw, int* ph) override;

private:
    // The page-table record of this page background, or null.
    const CPageProps* PageRecord() const;
    // The slice of the page background store this page background fills, or null.
    COLORREF* PageBgSlice() const;
    int WriteFullBmpImpl(CByteArray* pOut, CZarnDoc* pDoc, bool bWholeFrame);
    void DitherPageBg(CByteArray* pOut, bool b565);
    CString PixelCacheKey(int w, int h) const;
};
