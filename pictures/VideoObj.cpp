/*
 * Keeps a video item's picture as JPEG bytes beside a decoded image. The bytes in m_jpeg are what
 * is stored and counted in flash pages, while m_pImage serves drawing and the item's size.
 * SetJpegBytes ties m_jpeg, m_pBits and m_iPixelLen together, so the bytes should change only
 * through it. A picture from a file is decoded and encoded again, whereas one from an archive
 * keeps its stored bytes.
 */
#include "pictures/VideoObj.h"

#include <string>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

IMPLEMENT_SERIAL(CVideoObj, CBaseObj, 1)

namespace {

constexpr WORD kVideoType = 0x4A50;
constexpr WORD kJpegLoaded = 74;

}  // namespace

CVideoObj::CVideoObj() = default;

CVideoObj::CVideoObj(const CString& strPath, CItemBase* pItem) {
    SetOwnerItem(pItem);
    CString tail = strPath.Right(4);
    tail.MakeUpper();
    // Any other ending leaves an object with its owner set but no image, no name and no flash
    // place taken; .jpg in small letters passes, as the tail is in capitals by now.
    if (tail != ".JPG")
        return;
    LoadJpeg(strPath);
    m_strBmpName = CZarnApp::GetFileTitleFromPath(strPath);
    TakeFlashPlace();
}

CVideoObj::~CVideoObj() {
    // Runs before m_jpeg and the base class are destroyed, so the base destructor never sees a
    // pointer into the vector.
    m_pBits = nullptr;  // m_jpeg's
}

void CVideoObj::SetJpegBytes(std::vector<BYTE> bytes) {
    m_jpeg = std::move(bytes);
    // Moving in new bytes can change the buffer's address, so the pointer is taken again each
    // time; empty bytes give null.
    m_pBits = m_jpeg.empty() ? nullptr : m_jpeg.data();
    m_iPixelLen = static_cast<int>(m_jpeg.size());
}

BOOL CVideoObj::LoadJpeg(const CString& strPath) {
    m_pImage = std::make_unique<CJpegImage>();
    // Clears the old bytes first, so a failure below leaves length 0 and no pointer to the
    // previous picture.
    SetJpegBytes({});
    // An image that decodes but has no width or height is reported as damaged too.
    if (m_pImage->DecodeFile(strPath.ToUtf8().c_str()) != CJpegImage::Status::Ok ||
        m_pImage->GetWidth() == 0 || m_pImage->GetHeight() == 0) {
        CFileFailure(strPath, std::string("不是JPEG图片，或图片数据不完整")).Report("文件已经损坏");
        return FALSE;
    }
    std::vector<BYTE> bytes;
    if (!m_pImage->Encode(&bytes))
        return FALSE;
    m_bmfHeader.bfReserved2 = kJpegLoaded;
    SetJpegBytes(std::move(bytes));
    return TRUE;
}

BOOL CVideoObj::LoadBmp(CFile* /*pFile*/) {
    return TRUE;
}

int CVideoObj::GetPageCount() {
    if (!m_pImage || theApp.m_iPageBytes <= 0)
        return 0;
    // Rounds up to whole pages: 1000 bytes in pages of 256 give (1000 + 255) / 256 = 4. The sum is
    // 64-bit so that a large length cannot overflow.
    return static_cast<int>((static_cast<long long>(m_iPixelLen) + theApp.m_iPageBytes - 1) /
                            theApp.m_iPageBytes);
}

int CVideoObj::ConvertPixels(CByteArray* /*pOut*/, int /*nColors*/, int /*w*/, int /*h*/,
                             CDC* /*pDC*/) {
    // No pixels are produced for any colour mode, and GetDataSize agrees by returning 0.
    return 0;
}

int CVideoObj::GetDataSize(int /*nColors*/, int /*w*/, int /*h*/) {
    return 0;
}

int CVideoObj::GetItemWidth() {
    return m_pImage ? m_pImage->GetWidth() : 0;
}

int CVideoObj::GetItemHeight() {
    return m_pImage ? m_pImage->GetHeight() : 0;
}

void CVideoObj::DrawPicture(CDC* pDC, CPoint ptFirst, CPoint ptSecond) {
    if (m_pImage)
        m_pImage->Draw(pDC, CRect(ptFirst.x, ptFirst.y, ptSecond.x, ptSecond.y));
}

// The top left corner stays and the other corner moves; without an image the item shrinks to
// nothing.
void CVideoObj::FitItemToPicture() {
    if (m_pItem == nullptr)
        return;
    m_pItem->m_ptBottomRight.x = m_pItem->m_ptTopLeft.x + GetItemWidth();
    m_pItem->m_ptBottomRight.y = m_pItem->m_ptTopLeft.y + GetItemHeight();
}

void CVideoObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_bmfHeader.bfType = kVideoType;
        m_bmfHeader.bfSize = 14;
        m_bmfHeader.bfReserved1 = 2;
        m_bmfHeader.bfOffBits = 14;
        ar << m_bmfHeader.bfType << m_bmfHeader.bfSize << m_bmfHeader.bfReserved1
           << m_bmfHeader.bfReserved2 << m_bmfHeader.bfOffBits;
        ar << m_iPixelLen << m_iBlock << m_iPage << m_byAlphaMode << m_strBmpName << m_wVideoFlag
           << m_iVideoSize;
        if (!m_jpeg.empty())
            ar.Write(m_jpeg.data(), static_cast<UINT>(m_jpeg.size()));
        return;
    }
    ar >> m_bmfHeader.bfType >> m_bmfHeader.bfSize >> m_bmfHeader.bfReserved1 >>
        m_bmfHeader.bfReserved2 >> m_bmfHeader.bfOffBits;
    // Another record version reads none of the fields below, so the length stays 0 and the object
    // ends up with an empty image.
    int nLength = 0;
    if (m_bmfHeader.bfReserved1 == 2)
        ar >> nLength >> m_iBlock >> m_iPage >> m_byAlphaMode >> m_strBmpName >> m_wVideoFlag >>
            m_iVideoSize;
    if (nLength < 0)
        throw CArchiveException(CArchiveException::genericException, "negative JPEG length");
    // The length is checked before it sizes the buffer.
    ar.CheckCount(static_cast<ULONGLONG>(nLength), 1);
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    if (nLength > 0 &&
        ar.Read(bytes.data(), static_cast<UINT>(nLength)) != static_cast<UINT>(nLength))
        throw CArchiveException(CArchiveException::endOfFile);
    m_pImage = std::make_unique<CJpegImage>();
    // A failed decode is traced and loading goes on, with the archive already past this record's
    // bytes.
    if (!bytes.empty() && m_pImage->Decode(bytes.data(), bytes.size()) != CJpegImage::Status::Ok)
        trace::Printf("video picture %s: %s", static_cast<const char*>(m_strBmpName),
                      m_pImage->LastError().c_str());
    // The bytes stay as stored, so that the record is written back unchanged.
    SetJpegBytes(std::move(bytes));
}
