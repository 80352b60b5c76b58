/*
 * Loads, stores and places the picture of a button item. The picture comes from a file through the
 * constructor or from an archive through Serialize, which passes old records to LoadLegacy. That
 * method keeps the picture's own fields here and collects the item's properties in m_pLegacyItem.
 * The alpha mode, together with the item's keep-alpha flag, then settles how many bytes a pixel
 * takes.
 */
#include "pictures/ButtonObj.h"

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/PictureOwnerItem.h"
#include "platform/core/Trace.h"

IMPLEMENT_SERIAL(CButtonObj, CBaseObj, 1)

namespace {

constexpr int kOffPage = 2000;

}  // namespace

CPoint OffPageOrigin(CItemBase* pItem, CItemBase* pReferring, const char* pszKey) {
    if (pItem == nullptr)
        return CPoint(0, 0);
    // Coordinates are cut to signed 16 bits before the test, so a stored 65535 becomes -1 and
    // counts as on the page.
    CPoint pt(static_cast<short>(pItem->m_ptTopLeft.x), static_cast<short>(pItem->m_ptTopLeft.y));
    if (pt.x < kOffPage && pt.y < kOffPage)
        return pt;
    if (pReferring)
        pt = CPoint(static_cast<short>(pReferring->m_ptTopLeft.x),
                    static_cast<short>(pReferring->m_ptTopLeft.y));
    // The referring item may be absent or lie off the page itself, so the test is repeated: (2400,
    // 10) without a referring item ends at (0, 0).
    if (pt.x >= kOffPage || pt.y >= kOffPage) {
        pt = CPoint(0, 0);
        if (theApp.m_bTraceItems)
            trace::Printf("%s%s %d", pszKey, static_cast<const char*>(pItem->m_strName),
                          static_cast<int>(pItem->m_SeqTag));
    }
    return pt;
}

CButtonObj::CButtonObj() = default;

CButtonObj::CButtonObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (pItem)
        FitItemToPicture();
    TakeFlashPlace();
}

BOOL CButtonObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

void CButtonObj::GetSourceSize(int* pw, int* ph) {
    *pw = GetBmpWidth();
    *ph = GetBmpHeight();
}

bool CButtonObj::IsAlphaKept() {
    return m_byAlphaMode == 1 || OwnerItemProps(m_pItem).GetKeepAlpha() != 0;
}

bool CButtonObj::IsAlphaPlaneAppended() {
    // The keep-alpha flag alone keeps the colours unblended but appends no alpha bytes.
    return m_byAlphaMode == 1;
}

int CButtonObj::GetPageCountBytesPerPixel(pixfmt::Mode mode) {
    const bool keep = m_bPng && IsAlphaKept();
    switch (mode) {
        case pixfmt::Mode::Bgr24:
        case pixfmt::Mode::Bgr18:
            return keep ? 4 : 3;
        case pixfmt::Mode::Rgb565:
            return keep ? 3 : 2;
        default:
            return CBaseObj::GetPageCountBytesPerPixel(mode);
    }
}

CPoint CButtonObj::GetPictureOrigin() {
    return OffPageOrigin(m_pItem, FindReferringItem(false), " ERROR btnKey ########## ");
}

void CButtonObj::Serialize(CArchive& ar) {
    // Clearing first means that a non-null pointer after a load comes from this record, not from
    // an earlier one.
    if (!ar.IsStoring())
        m_pLegacyItem.reset();
    SerializeVersion2(ar, true, [&](WORD wVersion, const BITMAPINFOHEADER& header) {
        LoadLegacy(ar, wVersion, header);
    });
    if (!ar.IsStoring() && !m_bPng)
        m_byAlphaMode = 0;
}

void CButtonObj::LoadLegacy(CArchive& ar, WORD version, const BITMAPINFOHEADER& header) {
    auto legacy = std::make_unique<CLegacyItemFields>(version);
    CLegacyItemFields& f = *legacy;
    const bool v4 = version == 4;
    const WORD tag = f.ReadWord(ar);
    if (!v4) {
        f.ReadInt(ar);     // page background index
        f.ReadString(ar);  // page name
        f.ReadInt(ar);     // shown
    }
    f.ReadByte(ar);
    // Count() before a read is the index that the next field gets, which lets the link and W be
    // rewritten once the rest is known.
    const int linkIndex = f.Count();
    const CString link = f.ReadString(ar);
    f.ReadString(ar);
    f.ReadShort(ar);
    f.ReadShort(ar);
    const int wIndex = f.Count();
    const WORD w = f.ReadWord(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadString(ar);  // name
    f.ReadByte(ar);
    if (!v4) {
        f.ReadInt(ar);   // keep-alpha flag
        f.ReadByte(ar);  // page index
    }
    int a = 0, b = 0;
    ar >> m_iPixelLen >> a >> b >> m_strBmpName;

    // A stored 150 gives 15; outside version 4 a stored 250 gives 25 and is then replaced by 10.
    int divided = w / 10;
    if (!v4 && divided > 20)
        divided = 10;
    f.SetInt(wIndex, divided);
    // ".pgs" also contains ".pg", so the second test keeps a link that is already converted from
    // gaining another "s".
    if (link.Find(".pg") >= 0 && link.Find(".pgs") < 0)
        f.SetString(linkIndex, link + "s");
    // Both words are packed. A = 0x00640405 yields the property 100 from the upper half, alpha
    // mode 1 from bits 10-12 and block 5 from the low nine bits.
    const DWORD da = static_cast<DWORD>(a), db = static_cast<DWORD>(b);
    f.Add(static_cast<WORD>(da >> 16));
    f.Add(static_cast<WORD>(db >> 16));
    f.Add(v4 ? 0 : static_cast<int>((da >> 13) & 7));
    f.Add(tag < 0x2000 ? 1 : 0);
    m_byAlphaMode = static_cast<BYTE>((da >> 10) & 7);
    m_iBlock = static_cast<int>(da & 0x1FF);
    m_iPage = static_cast<int>(db & 0x1FF);
    m_byFlag2 = 0;
    // Version 4 counted two bytes that follow the pixels.
    if (v4 && m_iPixelLen > 2)
        m_iPixelLen -= 2;
    LoadRecordPixels(ar, header);
    if (v4) {
        // These bytes were taken off m_iPixelLen above, so they are consumed here; otherwise the
        // field and the strings after them would be read two bytes early.
        BYTE dropped[2];
        ar >> dropped[0] >> dropped[1];
        const int field = f.ReadInt(ar);
        if (field > 2)
            f.SetInt(f.Count() - 1, 0);
        f.ReadString(ar);
        // The arrays are read only to move the archive past them.
        CStringArray first, second;
        first.Serialize(ar);
        second.Serialize(ar);
    }
    // Handed over last, so an exception while reading leaves the pointer empty instead of half
    // filled.
    m_pLegacyItem = std::move(legacy);
}
