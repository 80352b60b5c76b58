/*
 * Loads a bitmap item's or page background's picture, hands out its colours as an array and stores
 * or reads its record. Colours of a BMP picture live in an application-wide cache keyed by object
 * address and size, which GetPixelArray fills and the destructor clears; those of a PNG picture go
 * into the caller's vector. Reading goes in a fixed order: head, the middle part laid out by
 * version, pixels, then the tail of a version 1 record. Item fields found in older records wait in
 * m_pLegacyItem for the item to collect.
 */
#include "pictures/BmpObj.h"

#include <string>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "platform/core/Prompt.h"

IMPLEMENT_SERIAL(CBmpObj, CBaseObj, 1)

CBmpObj::CBmpObj() = default;

CBmpObj::CBmpObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (pItem) {
        TakeActivePageIndex(pItem);
        FitItemToPicture();
    }
    TakeFlashPlace();
}

CBmpObj::CBmpObj(const CString& strPath, BYTE* pbAccepted) {
    *pbAccepted = 0;
    // Four characters cannot hold ".JPEG", so a second tail of five is cut; upper case makes both
    // comparisons ignore case.
    CString tail = strPath.Right(4);
    tail.MakeUpper();
    CString tail5 = strPath.Right(5);
    tail5.MakeUpper();
    if (tail != ".BMP" && tail != ".JPG" && tail5 != ".JPEG") {
        AfxMessageBox(u8"上传全屏位图必须是BMP、JPG、JPEG中的一种图片格式");
        return;
    }
    // The object exists whether or not the picture is taken, so the caller has to look at
    // *pbAccepted, which stays 0 unless the size matches and a picture is present.
    LoadBmpFile(strPath);
    if (GetBmpWidth() == theApp.m_iScreenWidth && GetBmpHeight() == theApp.m_iScreenHeight &&
        m_pPicture) {
        *pbAccepted = 1;
        m_strBmpName = CZarnApp::GetFileTitleFromPath(strPath);
        return;
    }
    CString text;
    text.Format(u8"上传全屏位图必须满足条件：宽度=%d,高度=%d", theApp.m_iScreenWidth,
                theApp.m_iScreenHeight);
    AfxMessageBox(text);
}

CBmpObj::~CBmpObj() {
    // Cached colours of this object are keyed by its address; a later object may get it.
    CString prefix;
    // The colon closes the address, so an address that merely begins with the same digits does not
    // match. Keys sharing a prefix lie next to each other in the ordered map, which lets the loop
    // stop at the first different one.
    prefix.Format("%p:", static_cast<const void*>(this));
    auto& cache = theApp.m_mapPixelCache;
    auto it = cache.lower_bound(prefix);
    while (it != cache.end() && it->first.Left(prefix.GetLength()) == prefix)
        it = cache.erase(it);
}

CString CBmpObj::PixelCacheKey(int w, int h) const {
    CString key;
    key.Format("%p:%dx%d", static_cast<const void*>(this), w, h);
    return key;
}

void CBmpObj::GetSourceSize(int* pw, int* ph) {
    *pw = GetBmpWidth();
    *ph = GetBmpHeight();
}

int CBmpObj::GetItemWidth() {
    return m_pItem ? CBaseObj::GetItemWidth() : GetBmpWidth();
}

int CBmpObj::GetItemHeight() {
    return m_pItem ? CBaseObj::GetItemHeight() : GetBmpHeight();
}

void CBmpObj::SetPixelFlags(int /*nIgnored*/, int nBgMode, BYTE byAlphaMode, BYTE byFlag2) {
    m_iBgMode = nBgMode;
    m_byAlphaMode = byAlphaMode;
    m_byFlag2 = byFlag2;
}

BOOL CBmpObj::LoadBmp(CFile* pFile) {
    // Trailing bytes after the pixel rows (large 24-bit pictures often carry two) are dropped
    // by the reader for every picture.
    return ReadBmpFromFile(pFile);
}

const COLORREF* CBmpObj::GetPixelArray(CDC* /*pDC*/, std::vector<COLORREF>* pOwned) {
    if (m_pPicture && m_pPicture->IsPng()) {
        const int w = m_pItem ? m_pItem->m_rcDraw.Width() : GetBmpWidth();
        const int h = m_pItem ? m_pItem->m_rcDraw.Height() : GetBmpHeight();
        if (!ConversionSizeAllowed(w, h))
            return nullptr;
        // Width is widened before the multiplication so that the product is not formed in int. The
        // returned pointer is good only while *pOwned is left alone.
        pOwned->assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                (*pOwned)[static_cast<size_t>(y) * w + x] = m_pPicture->GetColour(x, y);
        return pOwned->data();
    }
    if (m_hBitmap == nullptr)
        return nullptr;
    const int w = GetItemWidth(), h = GetItemHeight();
    if (!ConversionSizeAllowed(w, h))
        return nullptr;
    // Indexing creates an empty entry for a new key, and the size test below then fills it; an
    // entry of the right size is handed out as it is. The returned pointer leads into that entry,
    // so it must not outlive this object.
    std::vector<COLORREF>& cached = theApp.m_mapPixelCache[PixelCacheKey(w, h)];
    if (cached.size() != static_cast<size_t>(w) * h) {
        // The picture's top-left w x h pixels, black where the size passes the picture.
        cached.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cached[static_cast<size_t>(y) * w + x] = m_pPicture->GetColour(x, y);
    }
    return cached.data();
}

// ---- stored record ----------------------------------------------------------------------------

void CBmpObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreRecordHead(ar, 2);
        // Bits 0-3 hold the alpha mode, 4-5 m_byFlag2 and 6-7 the background mode: 5, 2 and 1 give
        // 0x05 + 0x20 + 0x40 = 0x65. AlphaFlagByte of the base class gives m_byFlag2 four bits, so
        // the two bytes are not interchangeable.
        const BYTE flags = static_cast<BYTE>(((m_byFlag2 << 4) & 0x30) | (m_byAlphaMode & 0x0F) |
                                             ((m_iBgMode & 3) << 6));
        ar << m_iPixelLen << m_iBlock << m_iPage << flags << m_strBmpName;
        StoreRecordPixels(ar);
        return;
    }

    m_pLegacyItem.reset();
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    const WORD version = m_bmfHeader.bfReserved1;
    if (version == 2) {
        BYTE flags = 0;
        ar >> m_iPixelLen >> m_iBlock >> m_iPage >> flags >> m_strBmpName;
        m_byAlphaMode = flags & 0x0F;
        m_byFlag2 = (flags >> 4) & 0x03;
        m_iBgMode = (flags >> 6) & 0x03;
    } else if (version == 1) {
        ar >> m_iPixelLen >> m_iBlock >> m_iPage >> m_strBmpName;
        // These records counted two bytes that follow the pixels.
        if (m_iPixelLen > 2)
            m_iPixelLen -= 2;
        m_byAlphaMode = m_byFlag2 = 0;
        m_iBgMode = 0;
    } else {
        // A version other than 1 or 2 is read in this layout and noted as 0. The item's fields
        // stand before the picture's, so they must be read first.
        auto legacy = std::make_unique<CBmpLegacyItemFields>();
        legacy->version = 0;
        int packedA = 0, packedB = 0;
        ar >> legacy->wSeqTag >> legacy->iPageBgIndex >> legacy->strPageName >> legacy->bShow >>
            legacy->strName >> legacy->cPageIndex;
        ar >> m_iPixelLen >> packedA >> packedB >> m_strBmpName;
        // Unsigned copies keep the shifts from dragging a sign bit along. With a = 0x000C0803 the
        // block is 3, the alpha mode 2 and iFieldAfterTag 3; with b = 0x00010007 the page is 7 and
        // bCtrl 1.
        const DWORD a = static_cast<DWORD>(packedA), b = static_cast<DWORD>(packedB);
        m_iBlock = static_cast<int>(a & 0x1FF);
        m_byAlphaMode = static_cast<BYTE>((a >> 10) & 0x0F);
        legacy->iFieldAfterTag = static_cast<int>((a >> 18) & 0x0F);
        m_iPage = static_cast<int>(b & 0xFFFF);
        legacy->bCtrl = (b >> 16) != 0 ? 1 : 0;
        m_byFlag2 = 0;
        m_iBgMode = 0;
        m_pLegacyItem = std::move(legacy);
    }
    LoadRecordPixels(ar, header);
    // Both alpha settings count only for a PNG record, so other records lose whatever their fields
    // held; m_iBgMode is kept.
    if (!m_bPng) {
        m_byAlphaMode = 0;
        m_byFlag2 = 0;
    }
    // The two bytes taken off the length above are still in the archive here. A stored length of
    // 102 reads 100 pixel bytes, then these two, and only then does the name begin.
    if (version == 1) {
        BYTE dropped[2];
        ar >> dropped[0] >> dropped[1];
        auto legacy = std::make_unique<CBmpLegacyItemFields>();
        legacy->version = 1;
        ar >> legacy->strName;
        m_pLegacyItem = std::move(legacy);
    }
}
