/*
 * Loads, stores and places the picture of an animation item. Serialize passes old records to
 * LoadLegacy, which collects the item's properties and runs their tag through FixLoadedTag. That
 * fix-up rests on one static tag shared by all objects of the class, so its result depends on the
 * order in which items are loaded.
 */
#include "pictures/CartoonObj.h"

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/ButtonObj.h"

IMPLEMENT_SERIAL(CCartoonObj, CBaseObj, 1)

WORD CCartoonObj::s_wRememberedTag = 0;

CCartoonObj::CCartoonObj() = default;

CCartoonObj::CCartoonObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    theApp.m_bLastPicPng = m_bPng;
    TakeFlashPlace();
}

BOOL CCartoonObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

// After 0x2005 has been remembered, 0x3001 returns 0x0005. A tag below 0x2000 passes through and
// leaves the remembered one alone.
WORD CCartoonObj::FixLoadedTag(WORD wTag) {
    if (wTag >= 0x2000 && wTag <= 0x2FFF)
        s_wRememberedTag = wTag;
    else if (wTag > 0x2FFF)
        wTag = s_wRememberedTag & 0x1FFF;
    return wTag;
}

CPoint CCartoonObj::GetPictureOrigin() {
    return OffPageOrigin(m_pItem, FindReferringItem(false), " ERROR cartoonKey ########## ");
}

void CCartoonObj::FindBackground(Background* pBg) {
    if (m_byAlphaMode == 0) {
        CBaseObj::FindBackground(pBg);
        return;
    }
    FindPageColour(pBg);
}

void CCartoonObj::Serialize(CArchive& ar) {
    if (!ar.IsStoring())
        m_pLegacyItem.reset();
    SerializeVersion2(ar, true, [&](WORD wVersion, const BITMAPINFOHEADER& header) {
        LoadLegacy(ar, wVersion, header);
    });
}

void CCartoonObj::LoadLegacy(CArchive& ar, WORD version, const BITMAPINFOHEADER& header) {
    auto legacy = std::make_unique<CLegacyItemFields>(version);
    CLegacyItemFields& f = *legacy;
    const bool v1 = version == 1;
    if (v1) {
        int first = 0;
        ar >> first;
        f.Add(static_cast<WORD>(first));
    } else {
        f.ReadWord(ar);
        f.ReadInt(ar);     // page background index
        f.ReadString(ar);  // page name
        f.ReadInt(ar);     // shown
    }
    // The tag is field 0 in both layouts, so one fix-up serves them.
    f.SetInt(0, FixLoadedTag(static_cast<WORD>(f.Int(0))));
    f.ReadString(ar);  // name
    // Count() is the index of the first of the eight ints, so adding 3 picks the fourth; a stored
    // 120 is kept as 12.
    const int fIndex = f.Count() + 3;
    for (int i = 0; i < 8; ++i)
        f.ReadInt(ar);
    f.SetInt(fIndex, f.Int(fIndex) / 10);
    f.ReadString(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadString(ar);
    if (!v1) {
        f.ReadString(ar);
        f.ReadByte(ar);  // page index
        f.ReadString(ar);
    }
    int a = 0;
    ar >> m_iPixelLen >> a >> m_iPage >> m_strBmpName;
    f.ReadWord(ar);  // the item's record version
    // The alpha mode has four bits here, and the page has a field of its own: a = 0x0807 gives
    // mode 2 and block 7.
    m_byAlphaMode = static_cast<BYTE>((static_cast<DWORD>(a) >> 10) & 0x0F);
    m_iBlock = a & 0x1FF;
    m_byFlag2 = 0;
    // Version 1 counted two bytes that follow the pixels.
    if (v1 && m_iPixelLen > 2)
        m_iPixelLen -= 2;
    LoadRecordPixels(ar, header);
    if (v1) {
        BYTE dropped[2];
        ar >> dropped[0] >> dropped[1];
    }
    // Set only after every read has succeeded, so a failed load leaves no partial properties.
    m_pLegacyItem = std::move(legacy);
}
