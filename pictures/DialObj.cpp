/*
 * Loads, stores and converts the background picture of a dial gauge. ConvertPixels first asks the
 * owning item whether the picture belongs in the display image at all. On loading, Serialize
 * passes old records to LoadLegacy, which collects the item's properties and keeps the picture
 * fields here.
 */
#include "pictures/DialObj.h"

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/PictureOwnerItem.h"
#include "platform/core/Trace.h"

IMPLEMENT_SERIAL(CDialObj, CBaseObj, 1)

CDialObj::CDialObj() = default;

CDialObj::CDialObj(const CString& strPath, CItemBase* pItem) {
    TakeActivePageIndex(pItem);
    LoadAtPath(strPath, pItem);
    TakeFlashPlace();
}

BOOL CDialObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

bool CDialObj::HasAlphaPicture() const {
    return OwnerItemProps(m_pItem).HasAlphaPicture();
}

bool CDialObj::IsPictureLeftOut() {
    return !HasAlphaPicture();
}

int CDialObj::ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) {
    // Returns 0 with pOut untouched, so a picture that is left out adds no bytes.
    if (IsPictureLeftOut())
        return 0;
    if (m_pPicture && m_pPicture->IsPng() && theApp.m_bTraceItems)
        trace::Printf(" #### %s%s", " Write Dial Bg Bmp ! ", " ");
    return CBaseObj::ConvertPixels(pOut, nColors, w, h, pDC);
}

void CDialObj::Serialize(CArchive& ar) {
    if (!ar.IsStoring())
        m_pLegacyItem.reset();
    SerializeVersion2(ar, false,
                      [&](WORD, const BITMAPINFOHEADER& header) { LoadLegacy(ar, header); });
}

void CDialObj::LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header) {
    auto legacy = std::make_unique<CLegacyItemFields>(m_bmfHeader.bfReserved1);
    CLegacyItemFields& f = *legacy;
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadString(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    for (int i = 0; i < 4; ++i)
        f.ReadWord(ar);
    f.ReadByte(ar);  // page index
    int block = 0, page = 0;
    ar >> m_iPixelLen >> block >> page >> m_strBmpName;
    // Each word carries two values: a block word of 0x0C12 gives block 18 from the low nine bits
    // and the property 3 from bits 10-13.
    const DWORD b = static_cast<DWORD>(block), p = static_cast<DWORD>(page);
    m_iBlock = static_cast<int>(b & 0x1FF);
    m_iPage = static_cast<int>(p & 0x1FF);
    f.Add((b >> 10) & 0x0F);
    f.Add((p >> 10) & 0x0F);
    const WORD entries = f.ReadWord(ar);
    // The count is checked before the loop trusts it: 21 ends the load with an exception, and
    // m_pLegacyItem stays empty because Serialize has reset it.
    if (entries > kMaxEntries)
        throw CArchiveException(CArchiveException::genericException, "too many dial entries");
    for (int i = 0; i < entries; ++i) {
        f.ReadWord(ar);
        f.ReadWord(ar);
    }
    f.ReadString(ar);
    for (int i = 0; i < 7; ++i)
        f.ReadWord(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadWord(ar);
    f.ReadWord(ar);
    f.ReadInt(ar);
    f.ReadByte(ar);
    f.ReadByte(ar);
    f.ReadWord(ar);
    f.ReadWord(ar);  // the item's record version
    // All item properties precede the pixels in this record, so each read above must keep its
    // width and order for the pixels to start at the right byte.
    LoadRecordPixels(ar, header);
    m_pLegacyItem = std::move(legacy);
}
