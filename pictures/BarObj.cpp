/*
 * Loads the background picture of a bar chart from a file or an archive. The constructor reads a
 * picture file, sizes the item to it and takes a flash place. Serialize writes the current record
 * and, on reading, chooses between that layout and LoadLegacy by the load context.
 */
#include "pictures/BarObj.h"

#include "items/ItemLoadContext.h"

IMPLEMENT_SERIAL(CBarObj, CBaseObj, 1)

CBarObj::CBarObj() = default;

CBarObj::CBarObj(const CString& strPath, CItemBase* pItem) {
    LoadAtPath(strPath, pItem);
    if (pItem)
        FitItemToPicture();
    TakeFlashPlace();
}

BOOL CBarObj::LoadBmp(CFile* pFile) {
    return ReadBmpFromFile(pFile);
}

void CBarObj::GetSourceSize(int* pw, int* ph) {
    *pw = GetBmpWidth();
    *ph = GetBmpHeight();
}

void CBarObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreCurrentRecord(ar, 2, nullptr);
        return;
    }
    m_pLegacyItem.reset();
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    if (!CurrentLoadContext().bNewFormat) {
        LoadLegacy(ar, header);
        return;
    }
    LoadCurrentMiddle(ar, nullptr);
    LoadRecordPixels(ar, header);
}

// Fields must be read in stored order, since each read moves the archive on. m_pLegacyItem is set
// last, so it stays null if a read throws.
void CBarObj::LoadLegacy(CArchive& ar, const BITMAPINFOHEADER& header) {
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
    f.ReadByte(ar);
    int block = 0, page = 0;
    ar >> m_iPixelLen >> block >> page >> m_strBmpName;
    // Unsigned copies make the shifts fill with zeros: a block word of 0x0305 gives m_iBlock 5 and
    // the extra field 3.
    const DWORD b = static_cast<DWORD>(block), p = static_cast<DWORD>(page);
    m_iBlock = static_cast<int>(b & 0xFF);
    m_iPage = static_cast<int>(p & 0xFF);
    f.Add(b >> 8);
    f.Add((p >> 9) & 0xFF);
    f.Add((p >> 17) & 0xFF);
    f.Add((p >> 25) & 0x3F);
    const BYTE series = f.ReadByte(ar);
    // Checked before the loop, so a damaged count cannot drive it through unrelated data.
    if (series > kMaxSeries)
        throw CArchiveException(CArchiveException::genericException, "too many bar series");
    for (int i = 0; i < series; ++i) {
        for (int k = 0; k < 4; ++k)
            f.ReadWord(ar);
        f.ReadInt(ar);
        f.ReadByte(ar);
        f.ReadByte(ar);
    }
    f.ReadWord(ar);
    // These records counted two bytes that follow the pixels.
    if (m_iPixelLen > 2)
        m_iPixelLen -= 2;
    LoadRecordPixels(ar, header);
    // Reading these two leaves the archive just past the record.
    BYTE dropped[2];
    ar >> dropped[0] >> dropped[1];
    m_pLegacyItem = std::move(legacy);
}
