/*
 * Fits the common picture code of CBaseObj to the parts of a slider by asking the owning item for
 * its picture role. The role and m_byAlphaMode together settle whether alpha is kept, and that one
 * answer feeds the item's keep-alpha byte, the appended alpha plane and the page-count size. The
 * role also picks the picture's position and where its background comes from. Without an item the
 * role is 0.
 */
#include "pictures/SliderObj.h"

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/PictureOwnerItem.h"

IMPLEMENT_SERIAL(CSliderObj, CBaseObj, 1)

CSliderObj::CSliderObj() = default;

CSliderObj::CSliderObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    TakeActivePageIndex(pItem);
    TakeFlashPlace();
}

BOOL CSliderObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

int CSliderObj::Role() const {
    return OwnerItemProps(m_pItem).GetPictureRole();
}

bool CSliderObj::IsAlphaKept() {
    const int role = Role();
    return m_byAlphaMode == 1 || role == 1 || role == 2;
}

// The flag reaches the item before the base class converts; a picture that is not a PNG leaves the
// item's flag as it was.
int CSliderObj::ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) {
    if (m_pPicture && m_pPicture->IsPng())
        if (IPictureOwnerItem* pProps = OwnerItemPropsForWrite(m_pItem))
            pProps->SetKeepAlpha(IsAlphaKept() ? 1 : 0);
    return CBaseObj::ConvertPixels(pOut, nColors, w, h, pDC);
}

// With alpha kept, 100 pixels in 16-bit mode count 300 bytes: 200 for the words and 100 for the
// alpha plane.
int CSliderObj::GetPageCountBytesPerPixel(pixfmt::Mode mode) {
    // The role alone decides here, for BMP pictures too.
    const bool keep = IsAlphaKept();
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

CPoint CSliderObj::GetPictureOrigin() {
    switch (Role()) {
        case 0:
            return m_pItem ? CPoint(static_cast<short>(m_pItem->m_ptTopLeft.x),
                                    static_cast<short>(m_pItem->m_ptTopLeft.y))
                           : CPoint(0, 0);
        case 3:
            // The position comes from the referring item, not from this picture's own; with none
            // found it is the origin.
            if (CItemBase* pReferring = FindReferringItem(true))
                return CPoint(static_cast<short>(pReferring->m_ptTopLeft.x),
                              static_cast<short>(pReferring->m_ptTopLeft.y));
            return CPoint(0, 0);
        default:
            return CPoint(0, 0);
    }
}

void CSliderObj::FindBackground(Background* pBg) {
    const int role = Role();
    // Both knob roles take the page colour whatever the alpha mode; roles 0 and 3 look for a real
    // background only in mode 0.
    if (m_byAlphaMode == 0 && (role == 0 || role == 3)) {
        CBaseObj::FindBackground(pBg);
        return;
    }
    FindPageColour(pBg);
}

void CSliderObj::Serialize(CArchive& ar) {
    // Loading first drops the fields of an earlier record, so that a version 2 record cannot leave
    // stale ones behind.
    if (!ar.IsStoring())
        m_pLegacyItem.reset();
    SerializeVersion2(ar, true, [&](WORD wVersion, const BITMAPINFOHEADER& header) {
        LoadLegacy(ar, wVersion, header);
    });
}

void CSliderObj::LoadLegacy(CArchive& ar, WORD version, const BITMAPINFOHEADER& header) {
    // The reads below must keep the record's order, since each one starts where the last ended.
    // The fields collect in a local object and reach m_pLegacyItem only at the end, so an
    // exception on the way leaves it null.
    auto legacy = std::make_unique<CLegacyItemFields>(version);
    CLegacyItemFields& f = *legacy;
    f.ReadWord(ar);    // tag
    f.ReadInt(ar);     // page background index
    f.ReadString(ar);  // page name
    f.ReadInt(ar);     // shown
    f.ReadString(ar);  // name
    f.ReadInt(ar);
    f.ReadWord(ar);  // picture role
    f.ReadInt(ar);
    f.ReadInt(ar);
    f.ReadString(ar);
    f.ReadString(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);  // page index
    ar >> m_iPixelLen >> m_iBlock >> m_iPage >> m_strBmpName;
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadInt(ar);
    ar >> m_byAlphaMode;
    f.ReadWord(ar);  // the item's record version
    m_byFlag2 = 0;
    LoadRecordPixels(ar, header);
    m_pLegacyItem = std::move(legacy);
}
