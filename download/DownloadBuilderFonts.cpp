// The font list image in its two forms and the user font image.

#include <algorithm>

#include "app/ZarnApp.h"
#include "download/DownloadBuilder.h"
#include "download/JobFile.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"

namespace {

constexpr const char* kCaptionHint = "提示";
constexpr const char* kReadFontFailed = "读取字库文件失败";
// The directory of the fixed-font form has eight size slots.
constexpr int kFontSlots = 8;
// Header frame and directory of the fixed-font form.
constexpr int kFontHeaderFrame = 9;
constexpr int kFontDirectory = 40;

int PageBytes() {
    return std::max(theApp.m_iPageBytes, 1);
}

int RoundUp(long long n, int nStep) {
    return static_cast<int>((n + nStep - 1) / nStep * nStep);
}

void PutDword(CByteArray* pOut, DWORD dw) {
    for (int i = 0; i < 4; ++i)
        image::Put(pOut, static_cast<BYTE>(dw >> (8 * i)));
}

void PutBytes(CByteArray* pOut, const std::vector<BYTE>& bytes) {
    std::copy(bytes.begin(), bytes.end(), pOut->GetData() + allSizeIndex);
    allSizeIndex += static_cast<int>(bytes.size());
}

// A list file cannot be had: the file, the folder it was looked for in and the reason.
const CJobFile::Report kFontReport{"打开字库文件失败", kReadFontFailed, kCaptionHint};

// A list file's bytes, exactly nLength of them as measured; false after the message.
bool ReadFontFile(const CString& strPath, long long nLength, std::vector<BYTE>* pBytes) {
    if (!CJobFile::ReadOrReport(strPath, pBytes, kFontReport))
        return false;
    // A file that changed since it was measured would not fit its directory slot.
    if (static_cast<long long>(pBytes->size()) != nLength) {
        MessageBoxCaption(std::string(kReadFontFailed) + "：" + strPath.ToUtf8(), kCaptionHint,
                          MB_OK);
        return false;
    }
    return true;
}

}  // namespace

CString CDownloadBuilder::FontFilePath(const CString& strFile) {
    return paths::ResolveInFolder(theApp.m_strExeDir, strFile);
}

BOOL CDownloadBuilder::BuildFontListData(CByteArray* pOut) {
    // An empty list would send a directory without fonts: nothing is sent instead.
    if (theApp.m_arrSendParams.GetSize() == 0)
        return FALSE;
    return (theApp.m_iFontTypeDown & 0x80) ? BuildVectorFontList(pOut) : BuildFixedFontList(pOut);
}

BOOL CDownloadBuilder::BuildFixedFontList(CByteArray* pOut) {
    const int nFiles = theApp.m_arrSendParams.GetSize();
    if (nFiles > kFontSlots) {
        AfxMessageBox(u8"字库文件不能超过8个！");
        return FALSE;
    }
    // Measure: header frame, directory and the files, up to whole flash pages.
    DWORD arrSizes[kFontSlots] = {};
    long long nTotal = kFontHeaderFrame + kFontDirectory;
    for (int i = 0; i < nFiles; ++i) {
        long long nLength = 0;
        const CString strPath = FontFilePath(theApp.m_arrSendParams[i].m_strFile);
        if (!CJobFile::MeasureOrReport(strPath, &nLength, kFontReport))
            return FALSE;
        nTotal += nLength;
        if (nTotal > CJobFile::kMaxLength) {
            MessageBoxCaption(
                std::string(kReadFontFailed) + "：" + strPath.ToUtf8() + "\n字库文件太大",
                kCaptionHint, MB_OK);
            return FALSE;
        }
        arrSizes[i] = static_cast<DWORD>(nLength);
    }
    allSizeCount = RoundUp(nTotal, PageBytes());
    pOut->SetSize(allSizeCount);

    // T: the directory and the files that follow the header frame.
    const DWORD T = static_cast<DWORD>(nTotal - kFontHeaderFrame);
    CmdFrame header(0x20, CmdFrame::Form::Checksum);
    for (int i = 0; i < 4; ++i)
        header.Add(static_cast<BYTE>(T >> (8 * i)));
    header.PutAt(pOut);
    for (BYTE b : {0xAA, 0xBB, 0xCC})
        image::Put(pOut, b);
    image::Put(pOut, static_cast<BYTE>(theApp.m_iFontTypeDown));
    PutDword(pOut, T);
    for (DWORD dwSize : arrSizes)
        PutDword(pOut, dwSize);

    for (int i = 0; i < nFiles; ++i) {
        std::vector<BYTE> bytes;
        if (!ReadFontFile(FontFilePath(theApp.m_arrSendParams[i].m_strFile), arrSizes[i], &bytes)) {
            pOut->RemoveAll();
            return FALSE;
        }
        PutBytes(pOut, bytes);
    }
    while (allSizeIndex < allSizeCount)
        image::Put(pOut, 0xFF);
    return TRUE;
}

BOOL CDownloadBuilder::BuildVectorFontList(CByteArray* pOut) {
    // One frame carries one file: the image is the first entry's frame and file, sized for
    // that entry alone.
    const CSendDataParam& entry = theApp.m_arrSendParams[0];
    const CString strPath = FontFilePath(entry.m_strFile);
    long long nLength = 0;
    if (!CJobFile::MeasureOrReport(strPath, &nLength, kFontReport))
        return FALSE;
    // 1B cmd 00, with its Sum16 in the checksum mode (the 00 is then the parameter count).
    const std::vector<BYTE> head =
        theApp.m_bLongCmd == CMD_MODE_CHECKSUM
            ? CmdFrame(entry.m_byCmd, CmdFrame::Form::Checksum).Bytes()
            : CmdFrame(entry.m_byCmd, CmdFrame::Form::Plain, {0x00}).Bytes();
    allSizeCount = static_cast<int>(head.size() + nLength);
    pOut->SetSize(allSizeCount);
    PutBytes(pOut, head);
    std::vector<BYTE> bytes;
    if (!ReadFontFile(strPath, nLength, &bytes)) {
        pOut->RemoveAll();
        return FALSE;
    }
    PutBytes(pOut, bytes);
    return TRUE;
}

BOOL CDownloadBuilder::CheckFontFile() {
    long long nLength = 0;
    if (!CJobFile::MeasureOrReport(theApp.m_strDownFile, &nLength, kFontReport))
        return FALSE;
    allSizeCount += static_cast<int>(10 + nLength);
    return TRUE;
}

BOOL CDownloadBuilder::LoadUserFontFile(CByteArray* pOut) {
    std::vector<BYTE> bytes;
    if (!CJobFile::ReadOrReport(theApp.m_strDownFile, &bytes, kFontReport))
        return FALSE;
    pOut->RemoveAll();
    allSizeIndex = 0;
    allSizeCount = static_cast<int>(10 + bytes.size());
    pOut->SetSize(allSizeCount);
    const DWORD S = static_cast<DWORD>(bytes.size());
    CmdFrame header(0x35, CmdFrame::Form::Checksum);
    for (int i = 0; i < 4; ++i)
        header.Add(static_cast<BYTE>(S >> (8 * i)));
    header.Add(static_cast<BYTE>(theApp.m_nUserFontIndex));
    header.PutAt(pOut);
    PutBytes(pOut, bytes);
    return TRUE;
}
