// The common parts of the stored picture record.
//
// Head (little-endian): bfType 2, bfSize 4, bfReserved1 2 (record version), bfReserved2 2 (80 for
// a PNG picture), bfOffBits 4, then the information header's members in alphabetical order:
// biBitCount 2, biClrImportant 4, biClrUsed 4, biCompression 4, biHeight 4, biPlanes 2, biSize 4,
// biSizeImage 4, biWidth 4, biXPelsPerMeter 4, biYPelsPerMeter 4. The class writes its middle
// part (pixel length, place, flags, name) after the head; then follow the 1024-byte colour table
// of an 8-bit picture and the pixel bytes.

#include <vector>

#include "pictures/BaseObj.h"

namespace {

// Bytes of the information header and colour table as the record's sizes count them.
DWORD HeaderBytes(const BITMAPINFOHEADER& h) {
    return h.biBitCount <= 8 ? 40 + 4 * (1u << h.biBitCount) : 40;
}

void SkipBytes(CArchive& ar, ULONGLONG n) {
    BYTE buffer[4096];
    while (n > 0) {
        const UINT chunk = static_cast<UINT>(std::min<ULONGLONG>(n, sizeof buffer));
        if (ar.Read(buffer, chunk) != chunk)
            throw CArchiveException(CArchiveException::endOfFile);
        n -= chunk;
    }
}

}  // namespace

void CBaseObj::StoreRecordHead(CArchive& ar, WORD wVersion) {
    // An object whose picture could not be read stores an empty header and no pixels.
    const BITMAPINFOHEADER h =
        m_pBmpInfo ? *m_pBmpInfo : BITMAPINFOHEADER{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const bool png = m_pPicture && m_pPicture->IsPng();
    const DWORD headerBytes = m_pBmpInfo ? HeaderBytes(h) : 40;
    const DWORD pixelBytes = m_pPicture && !png ? static_cast<DWORD>(m_pPicture->BitsSize()) : 0;
    m_bmfHeader.bfType = 0x4D42;
    m_bmfHeader.bfSize = headerBytes + pixelBytes + 14;
    m_bmfHeader.bfReserved1 = wVersion;
    m_bmfHeader.bfOffBits = headerBytes + 14;
    ar << m_bmfHeader.bfType << m_bmfHeader.bfSize << m_bmfHeader.bfReserved1
       << m_bmfHeader.bfReserved2 << m_bmfHeader.bfOffBits;
    ar << h.biBitCount << h.biClrImportant << h.biClrUsed << h.biCompression
       << static_cast<int>(h.biHeight) << h.biPlanes << h.biSize << h.biSizeImage
       << static_cast<int>(h.biWidth) << static_cast<int>(h.biXPelsPerMeter)
       << static_cast<int>(h.biYPelsPerMeter);
}

void CBaseObj::StoreRecordPixels(CArchive& ar) {
    if (!m_pPicture) {
        return;  // m_iPixelLen is 0
    }
    if (m_pBmpInfo->biBitCount == 8) {
        BYTE table[1024] = {};
        const std::vector<RGBQUAD>& colours = m_pPicture->ColourTable();
        for (size_t i = 0; i < colours.size() && i < 256; ++i) {
            table[4 * i] = colours[i].rgbBlue;
            table[4 * i + 1] = colours[i].rgbGreen;
            table[4 * i + 2] = colours[i].rgbRed;
            table[4 * i + 3] = colours[i].rgbReserved;
        }
        ar.Write(table, sizeof table);
    }
    ar.Write(m_pPicture->Bits(), static_cast<UINT>(m_pPicture->BitsSize()));
}

void CBaseObj::LoadRecordHead(CArchive& ar, BITMAPINFOHEADER* pHeader) {
    ReleasePicture();
    ar >> m_bmfHeader.bfType >> m_bmfHeader.bfSize >> m_bmfHeader.bfReserved1 >>
        m_bmfHeader.bfReserved2 >> m_bmfHeader.bfOffBits;
    m_bPng = m_bmfHeader.bfReserved2 == 80 ? 1 : 0;
    BITMAPINFOHEADER& h = *pHeader;
    int height = 0, width = 0, xPels = 0, yPels = 0;
    ar >> h.biBitCount >> h.biClrImportant >> h.biClrUsed >> h.biCompression >> height >>
        h.biPlanes >> h.biSize >> h.biSizeImage >> width >> xPels >> yPels;
    h.biHeight = height;
    h.biWidth = width;
    h.biXPelsPerMeter = xPels;
    h.biYPelsPerMeter = yPels;
}

void CBaseObj::LoadRecordPixels(CArchive& ar, const BITMAPINFOHEADER& header) {
    BYTE table[1024];
    const bool hasTable = header.biBitCount == 8;
    if (hasTable && ar.Read(table, sizeof table) != sizeof table)
        throw CArchiveException(CArchiveException::endOfFile);
    if (m_iPixelLen < 0)
        throw CArchiveException(CArchiveException::genericException, "negative pixel length");
    ar.CheckCount(static_cast<ULONGLONG>(m_iPixelLen), 1);

    // Honest records carry the whole image (a bitmap record may fall short by its row padding,
    // as old writers counted width x 3 bytes a row); a record announcing far more pixels than it
    // holds is damaged, and must not make us allocate them.
    const long long width = header.biWidth;
    const long long height =
        header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (width > 0 && height > 0 && width <= gdi::kMaxBitmapSide && height <= gdi::kMaxBitmapSide &&
        (m_bPng || (header.biBitCount >= 1 && header.biBitCount <= 32))) {
        const long long stride =
            m_bPng ? width * 4 : gdi::DibStride(static_cast<int>(width), header.biBitCount);
        const long long slack = m_bPng ? 0 : 4 * height;
        if (stride * height > m_iPixelLen + slack)
            throw CArchiveException(CArchiveException::genericException, "picture cut short");
    }

    auto picture = std::make_unique<CDibPicture>();
    const CDibPicture::Status made = m_bPng
                                         ? picture->CreatePng(header.biWidth, header.biHeight)
                                         : picture->CreateBmp(header, hasTable ? table : nullptr);
    if (made != CDibPicture::Status::Ok) {
        // A picture no bitmap can hold: the object goes on without it, the archive in step.
        SkipBytes(ar, static_cast<ULONGLONG>(m_iPixelLen));
        m_iPixelLen = 0;
        return;
    }
    // A record may carry fewer bytes than the image (the rest stays zero) or more (dropped).
    const int nRead = std::min(m_iPixelLen, picture->BitsSize());
    if (ar.Read(picture->Bits(), static_cast<UINT>(nRead)) != static_cast<UINT>(nRead))
        throw CArchiveException(CArchiveException::endOfFile);
    SkipBytes(ar, static_cast<ULONGLONG>(m_iPixelLen - nRead));
    if (picture->Normalise() != CDibPicture::Status::Ok) {
        m_iPixelLen = 0;
        return;
    }
    AttachPicture(std::move(picture));
}

void CBaseObj::StoreCurrentRecord(CArchive& ar, WORD wVersion, const BYTE* pFlag) {
    StoreRecordHead(ar, wVersion);
    ar << m_iPixelLen << m_iBlock << m_iPage;
    if (pFlag)
        ar << *pFlag;
    ar << m_strBmpName;
    StoreRecordPixels(ar);
}

BYTE CBaseObj::AlphaFlagByte() const {
    return static_cast<BYTE>((m_byAlphaMode & 0x0F) | (m_byFlag2 << 4));
}

void CBaseObj::SetAlphaFlagByte(BYTE byFlags) {
    m_byAlphaMode = byFlags & 0x0F;
    m_byFlag2 = byFlags >> 4;
}

void CBaseObj::SerializeCurrentRecord(CArchive& ar, WORD wVersion, BYTE* pFlag) {
    if (ar.IsStoring()) {
        StoreCurrentRecord(ar, wVersion, pFlag);
        return;
    }
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    LoadCurrentMiddle(ar, pFlag);
    LoadRecordPixels(ar, header);
}

void CBaseObj::LoadCurrentMiddle(CArchive& ar, BYTE* pFlag) {
    ar >> m_iPixelLen >> m_iBlock >> m_iPage;
    if (pFlag)
        ar >> *pFlag;
    ar >> m_strBmpName;
}

void CBaseObj::SerializeVersion2(
    CArchive& ar, bool bFlagByte,
    const std::function<void(WORD wVersion, const BITMAPINFOHEADER& header)>& loadLegacy) {
    if (ar.IsStoring()) {
        const BYTE flags = AlphaFlagByte();
        StoreCurrentRecord(ar, 2, bFlagByte ? &flags : nullptr);
        return;
    }
    BITMAPINFOHEADER header;
    LoadRecordHead(ar, &header);
    const WORD version = m_bmfHeader.bfReserved1;
    if (version != 2) {
        loadLegacy(version, header);
        return;
    }
    BYTE flags = 0;
    LoadCurrentMiddle(ar, bFlagByte ? &flags : nullptr);
    if (bFlagByte)
        SetAlphaFlagByte(flags);
    LoadRecordPixels(ar, header);
}
