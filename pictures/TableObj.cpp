/*
 * Supplies what a table's background picture needs beyond CBaseObj: the switch that leaves it out,
 * asked of the owning item, and the reading of old records. Serialize passes LoadLegacy as the
 * reader for records older than the current layout, and that reader keeps the item's values in
 * stored order in m_pLegacyItem.
 */
#include "pictures/TableObj.h"

#include "items/ItemBase.h"
#include "pictures/PictureOwnerItem.h"

IMPLEMENT_SERIAL(CTableObj, CBaseObj, 1)

CTableObj::CTableObj() = default;

CTableObj::CTableObj(const CString& strPath, CItemBase* pItem) {
    TakeActivePageIndex(pItem);
    LoadAtPath(strPath, pItem);
    TakeFlashPlace();
}

BOOL CTableObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

bool CTableObj::IsPictureLeftOut() {
    return OwnerItemProps(m_pItem).GetPictureOff() != 0;
}

void CTableObj::Serialize(CArchive& ar) {
    if (!ar.IsStoring())
        m_pLegacyItem.reset();
    SerializeVersion2(ar, false,
                      [&](WORD, const BITMAPINFOHEADER& header) { LoadLegacy(ar, header); });
}

void CTableObj::LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header) {
    auto legacy = std::make_unique<CLegacyItemFields>(m_bmfHeader.bfReserved1);
    CLegacyItemFields& f = *legacy;
    f.ReadWord(ar);  // picture-off switch
    f.ReadString(ar);
    f.ReadString(ar);  // name
    for (int i = 0; i < 3; ++i) {
        f.ReadInt(ar);
        f.ReadByte(ar);
        f.ReadByte(ar);
    }
    for (int i = 0; i < 4; ++i)
        f.ReadWord(ar);
    f.ReadByte(ar);  // page index
    WORD packed = 0;
    ar >> packed;
    // One word carries three values, stored as separate fields: 0x0205 gives 5, then 0 from bit 8
    // and 1 from bit 9.
    f.Add(packed & 0xFF);
    f.Add((packed >> 8) & 1);
    f.Add((packed >> 9) & 1);
    f.ReadWord(ar);  // the item's record version
    ar >> m_iPixelLen >> m_iBlock >> m_iPage >> m_strBmpName;
    const WORD fields = f.ReadWord(ar);
    // The count comes from the record, so it is bounded before it drives the loop; exactly
    // kMaxFields still passes.
    if (fields > kMaxFields)
        throw CArchiveException(CArchiveException::genericException, "too many table fields");
    for (int i = 0; i < fields; ++i) {
        f.ReadString(ar);
        f.ReadWord(ar);
        f.ReadWord(ar);
        // The record holds no third value, so a 0 is added to keep four entries for each field.
        f.Add(0);
    }
    LoadRecordPixels(ar, header);
    // Handed over last, so a read that throws leaves m_pLegacyItem null.
    m_pLegacyItem = std::move(legacy);
}
