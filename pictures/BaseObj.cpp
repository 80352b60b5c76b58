/*
 * Reads a picture from a BMP or PNG file, keeps it, draws it and gives its size. LoadAtPath picks
 * the reader by the file ending; ReadBmpFromFile and LoadPng both drop the old picture first and
 * reach AttachPicture just on success, so a failed read ends with no picture. m_pPicture owns the
 * data, while the header, bits and bitmap pointers beside it are borrowed, set in AttachPicture
 * and cleared in ReleasePicture.
 */
#include "pictures/BaseObj.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/ImageAppender.h"
#include "pictures/PictureHost.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"

IMPLEMENT_SERIAL(CBaseObj, CObject, 1)

namespace {

constexpr const char* kDamaged = "文件已经损坏";
constexpr const char* kCannotOpen = "未能打开bmp文件！";
constexpr const char* kTooLarge = "图片太大：宽和高最多32767像素，共最多67108864像素";

// Files longer than this cannot hold a picture within the limits (2^26 pixels of at most 4
// bytes, a header and a colour table); they are not read into memory.
constexpr ULONGLONG kMaxPictureFileBytes = (1ull << 28) + (1ull << 20);

}  // namespace

CBaseObj::CBaseObj() = default;

CBaseObj::~CBaseObj() {
    ReleasePicture();
}

// Zero sizes pass. With the limits named in kTooLarge, 32767 by 2048 is 67106816 pixels and
// passes, while 32767 by 2049 is 67139583 and fails although each side is allowed.
bool CBaseObj::ConversionSizeAllowed(int w, int h) {
    return w >= 0 && h >= 0 && w <= gdi::kMaxBitmapSide && h <= gdi::kMaxBitmapSide &&
           static_cast<long long>(w) * h <= gdi::kMaxBitmapPixels;
}

pixfmt::Mode CBaseObj::CurrentMode(int nColors) {
    return pixfmt::ModeFor(theApp.m_b24Bit, theApp.m_b18Bit, theApp.m_b16Bit, nColors);
}

// Takes ownership; the raw members point into m_pPicture and are valid as long as it lives. A null
// picture leaves them cleared and m_iPixelLen unchanged.
void CBaseObj::AttachPicture(std::unique_ptr<CDibPicture> pPicture) {
    ReleasePicture();
    m_pPicture = std::move(pPicture);
    if (!m_pPicture)
        return;
    m_pBmpInfo = m_pPicture->Header();
    m_pBits = m_pPicture->Bits();
    m_hBitmap = m_pPicture->Dib();
    m_pPngBitmap = m_pPicture->PngBitmap();
    m_iPixelLen = m_pPicture->BitsSize();
}

// The borrowed pointers are cleared along with their owner, so none is left pointing into the
// freed picture.
void CBaseObj::ReleasePicture() {
    m_hBitmap = nullptr;
    m_pBmpInfo = nullptr;
    m_pBits = nullptr;
    m_pPngBitmap = nullptr;
    m_pPicture.reset();
}

int CBaseObj::QueryReserved() {
    return 0;
}

WORD CBaseObj::ColorTo565Fast(COLORREF c) {
    return pixfmt::ColorTo565Fast(c);
}
WORD CBaseObj::ColorTo565(COLORREF c) {
    return pixfmt::ColorTo565(c);
}
BYTE CBaseObj::ColorTo256(COLORREF c) {
    return pixfmt::ColorTo256(c);
}
BYTE CBaseObj::ColorTo64(COLORREF c) {
    return pixfmt::ColorTo64(c);
}
BYTE CBaseObj::ColorTo8(COLORREF c) {
    return pixfmt::ColorTo8(c);
}

// Without an item the width is 0; corners in reverse order give a negative one, for example 10 to
// 4 gives -6.
int CBaseObj::GetItemWidth() {
    return m_pItem ? wrapint::Sub(m_pItem->m_ptBottomRight.x, m_pItem->m_ptTopLeft.x) : 0;
}

int CBaseObj::GetItemHeight() {
    return m_pItem ? wrapint::Sub(m_pItem->m_ptBottomRight.y, m_pItem->m_ptTopLeft.y) : 0;
}

int CBaseObj::GetBmpWidth() {
    return m_pBmpInfo ? std::abs(m_pBmpInfo->biWidth) : 0;
}

// A bitmap stored top-down has a negative biHeight, so -240 is reported as 240.
int CBaseObj::GetBmpHeight() {
    return m_pBmpInfo ? std::abs(m_pBmpInfo->biHeight) : 0;
}

void CBaseObj::SetPixelFlags(int /*nIgnored*/, int /*nBgMode*/, BYTE byAlphaMode, BYTE byFlag2) {
    m_byAlphaMode = byAlphaMode;
    m_byFlag2 = byFlag2;
}

// Reads nothing here; a class that loads BMP files overrides it, as CBarObj does by calling
// ReadBmpFromFile.
BOOL CBaseObj::LoadBmp(CFile* /*pFile*/) {
    return FALSE;
}

BOOL CBaseObj::ReadBmpFromFile(CFile* pFile) {
    m_bmfHeader.bfReserved2 = 0;
    ReleasePicture();
    const CString& strPath = pFile->GetFilePath();
    const ULONGLONG length = pFile->GetLength();
    // Refused before the buffer is allocated; the cap also keeps the cast of the remaining length
    // to UINT below from losing bits.
    if (length > kMaxPictureFileBytes) {
        CFileFailure(strPath, std::string(kTooLarge)).Report(kDamaged);
        return FALSE;
    }
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    pFile->SeekToBegin();
    size_t got = 0;
    // Read may return fewer bytes than asked, so the loop goes on until the buffer is full; 0
    // means the file ended early, which the check after the loop reports.
    while (got < bytes.size()) {
        const UINT n = pFile->Read(bytes.data() + got, static_cast<UINT>(bytes.size() - got));
        if (n == 0)
            break;
        got += n;
    }
    if (got < bytes.size()) {
        CFileFailure(strPath, std::string("文件未读取完毕")).Report("读文件时发生错误！");
        return FALSE;
    }
    auto picture = std::make_unique<CDibPicture>();
    BITMAPFILEHEADER header;
    switch (picture->ReadBmp(bytes.data(), bytes.size(), &header)) {
        case CDibPicture::Status::Ok:
            break;
        case CDibPicture::Status::NotBmp:
        case CDibPicture::Status::Damaged:
            CFileFailure(strPath, std::string("不是能读的图片，或图片数据不完整")).Report(kDamaged);
            return FALSE;
        case CDibPicture::Status::SizeMismatch:
            CFileFailure(strPath, std::string("文件的大小与BMP文件头中记下的不符"))
                .Report("文件已经损坏！");
            return FALSE;
        // The Windows reader made no picture of these and said nothing; the user is told.
        case CDibPicture::Status::Unsupported:
            CFileFailure(strPath, std::string("这种BMP格式不受支持")).Report(kCannotOpen);
            return FALSE;
        case CDibPicture::Status::OutOfMemory:
            CFileFailure(strPath, std::string("内存不足")).Report(kCannotOpen);
            return FALSE;
        case CDibPicture::Status::TooLarge:
            CFileFailure(strPath, std::string(kTooLarge)).Report(kCannotOpen);
            return FALSE;
    }
    // Copied after the switch, so a refused file leaves m_bmfHeader as it was apart from
    // bfReserved2.
    m_bmfHeader = header;
    AttachPicture(std::move(picture));
    return TRUE;
}

BOOL CBaseObj::LoadBmpFile(const CString& strPath) {
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        CFileFailure(strPath, error).Report(kCannotOpen);
        return FALSE;
    }
    BOOL bOk = FALSE;
    try {
        bOk = LoadBmp(&file);
    } catch (const CFileException& e) {
        ReleasePicture();
        CFileFailure(strPath, e).Report("读文件时发生错误！");
        bOk = FALSE;
    }
    file.Abort();
    return bOk;
}

BOOL CBaseObj::LoadPng(const CString& strPath) {
    ReleasePicture();
    auto picture = std::make_unique<CDibPicture>();
    switch (picture->ReadPng(strPath.ToUtf8().c_str())) {
        case CDibPicture::Status::Ok:
            break;
        case CDibPicture::Status::TooLarge:
            AfxMessageBox(u8"图片太大：宽和高最多32767像素，共最多67108864像素");
            return FALSE;
        default:
            // Taking an unreadable file as a picture of no pixels would hide the failure.
            CFileFailure(strPath, std::string("不是PNG图片，或图片数据不完整")).Report(kDamaged);
            return FALSE;
    }
    m_bmfHeader.bfReserved2 = 80;
    AttachPicture(std::move(picture));
    return TRUE;
}

// Returns no result: after a failed load m_pPicture is empty, yet m_strBmpName is still set from
// the path. The ending is compared in capitals, so "a.Png" goes to LoadPng and anything else to
// LoadBmpFile.
void CBaseObj::LoadAtPath(const CString& strPath, CItemBase* pItem) {
    ReleasePicture();
    SetOwnerItem(pItem);
    m_bSelected = 0;
    m_byAlphaMode = 0;
    m_byFlag2 = 0;
    CString tail = strPath.Right(4);
    tail.MakeUpper();
    m_bPng = tail == ".PNG" ? 1 : 0;
    if (m_bPng)
        LoadPng(strPath);
    else
        LoadBmpFile(strPath);
    m_strBmpName = CZarnApp::GetFileTitleFromPath(strPath);
}

// Without an item no flash place is requested, and m_iBlock and m_iPage keep their values.
void CBaseObj::TakeFlashPlace() {
    if (m_pItem)
        theApp.TakeFlashPos(&m_iBlock, &m_iPage, GetPageCount());
}

// A negative index leaves the item's page as it was; cast to BYTE, -1 would become 255.
void CBaseObj::TakeActivePageIndex(CItemBase* pItem) {
    if (pItem == nullptr)
        return;
    const int nPageIndex = GetPictureHost().GetActivePageIndex();
    if (nPageIndex >= 0)
        pItem->m_cPageIndex = static_cast<BYTE>(nPageIndex);
}

// Bytes go out blue first: RGB(1, 2, 3) is appended as 3, 2, 1.
void CBaseObj::Write24(CByteArray* pOut, COLORREF c) {
    BYTE* p = CImageAppender(pOut).Take(3);
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

void CBaseObj::Write3Bytes(CByteArray* pOut, BYTE b0, BYTE b1, BYTE b2) {
    BYTE* p = CImageAppender(pOut).Take(3);
    p[0] = b0;
    p[1] = b1;
    p[2] = b2;
}

void CBaseObj::Write4Bytes(CByteArray* pOut, BYTE b0, BYTE b1, BYTE b2, BYTE b3) {
    BYTE* p = CImageAppender(pOut).Take(4);
    p[0] = b0;
    p[1] = b1;
    p[2] = b2;
    p[3] = b3;
}

void CBaseObj::DrawPicture(CDC* pDC, const CRect& rc) {
    if (pDC == nullptr || !m_pPicture)
        return;
    // A PNG picture is stretched to rc, whereas the BMP branch below copies pixels one to one from
    // the picture's top-left corner.
    if (m_pPngBitmap) {
        Gdiplus::Graphics graphics(pDC);
        graphics.DrawImage(m_pPngBitmap, rc.left, rc.top, rc.Width(), rc.Height());
        return;
    }
    if (m_hBitmap == nullptr)
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(m_hBitmap);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    // The old bitmap must be put back before memDC is destroyed, or m_hBitmap would still be
    // selected in it.
    memDC.SelectObject(pOld);
}

// Needs the picture loaded first: with none, width and height are 0 and the item shrinks to its
// top-left corner.
void CBaseObj::FitItemToPicture() {
    if (m_pItem == nullptr)
        return;
    m_pItem->m_ptBottomRight.x = m_pItem->m_ptTopLeft.x + GetBmpWidth();
    m_pItem->m_ptBottomRight.y = m_pItem->m_ptTopLeft.y + GetBmpHeight();
}
