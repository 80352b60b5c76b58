// The MCU firmware image: the 1B 3D frame of a binary file or of an Intel HEX file's image,
// on the fixture board behind the image header and filled to whole flash pages.

#include <algorithm>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "download/DownloadBuilder.h"
#include "download/HexConverter.h"
#include "download/JobFile.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"

namespace {

// 1B 3D, the 32-bit length and the Sum16.
constexpr int kFirmwareFrame = 8;

}  // namespace

bool CDownloadBuilder::IsHexFilePath(const CString& strPath) {
    CString strExt = strPath.Right(4);
    strExt.MakeLower();
    return strExt == ".hex";
}

int CDownloadBuilder::ConvertHexToBin(const std::vector<BYTE>& text, std::vector<BYTE>* pImage) {
    std::string error;
    // The length is passed along, so the text needs no terminating zero. A result of 0 is the
    // failure signal, and the converter's own error text is then shown.
    const int nLength = CHexConverter::Convert(reinterpret_cast<const char*>(text.data()),
                                               text.size(), pImage, &error);
    if (nLength == 0)
        AfxMessageBox(error);
    return nLength;
}

BOOL CDownloadBuilder::ReadFirmwareImage(std::vector<BYTE>* pImage) {
    std::vector<BYTE> bytes;
    // A path kept from Windows ("D:\\fw.hex") is read where it stands for here.
    if (!CJobFile::ReadOrReport(paths::MapWindowsPath(theApp.m_strCpuBytesDir), &bytes,
                                CJobFile::kPlainFileReport))
        return FALSE;
    // The extension alone decides the format; the content is not inspected, and any other
    // extension is taken as a raw binary image.
    if (!IsHexFilePath(theApp.m_strCpuBytesDir)) {
        *pImage = std::move(bytes);
        return TRUE;
    }
    return ConvertHexToBin(bytes, pImage) > 0 ? TRUE : FALSE;
}

BOOL CDownloadBuilder::CheckFirmwareFile() {
    std::vector<BYTE> image;
    if (!ReadFirmwareImage(&image))
        return FALSE;
    // For a HEX file this counts the converted bytes, not the text. The image is then dropped, and
    // LoadCpuFirmware reads and converts the file again.
    allSizeCount += static_cast<int>(image.size()) + kFirmwareFrame;
    return TRUE;
}

BOOL CDownloadBuilder::LoadCpuFirmware(CByteArray* pOut) {
    std::vector<BYTE> image;
    if (!ReadFirmwareImage(&image))
        return FALSE;
    // The frame must fit where the measure left room for it.
    if (allSizeIndex + static_cast<int>(image.size()) + kFirmwareFrame > pOut->GetSize()) {
        // Reached when the file has grown beyond the array since it was measured; no byte of the
        // frame has been written yet.
        AfxMessageBox(u8"文件未读取完毕");
        return FALSE;
    }
    // In fixture mode the image header already lies in front, so the checksum has to start here
    // and not at 0.
    const int nStart = allSizeIndex;
    const DWORD L = static_cast<DWORD>(image.size());
    // The length goes high byte first and counts the image without the frame's 8 bytes: 70000 is
    // sent as 00 01 11 70. The local vector named image does not hide the namespace, since a name
    // before :: is looked up only among namespaces and types.
    for (BYTE b : {BYTE{CMD_ESC}, BYTE{0x3D}, static_cast<BYTE>(L >> 24),
                   static_cast<BYTE>(L >> 16), static_cast<BYTE>(L >> 8), static_cast<BYTE>(L)})
        image::Put(pOut, b);
    std::copy(image.begin(), image.end(), pOut->GetData() + allSizeIndex);
    allSizeIndex += static_cast<int>(image.size());
    // The sum covers the two command bytes, the length and the image, so it must be taken before
    // its own two bytes are appended.
    const WORD wSum = Sum16(pOut->GetData() + nStart, static_cast<size_t>(allSizeIndex - nStart));
    image::Put(pOut, static_cast<BYTE>(wSum >> 8));
    image::Put(pOut, static_cast<BYTE>(wSum));
    return TRUE;
}

int CDownloadBuilder::BuildCpuData(CByteArray* pOut) {
    if (!CheckFirmwareFile())
        return 0;
    pOut->RemoveAll();
    // This is the frame's length only if allSizeCount was 0 on entry, as BuildDownloadData leaves
    // it.
    const int nLength = allSizeCount;
    const bool bFixture = theApp.m_iDownMode == DOWN_MODE_FIXTURE;
    int nFill = 0;
    if (bFixture) {
        const int P = std::max(theApp.m_iPageBytes, 1);
        // With 2048-byte pages, a 4992-byte image makes a 5000-byte frame: the rest is 904, so 3
        // pages and 1144 fill bytes.
        const int nRest = nLength % P;
        const int nPages = nLength / P + (nRest > 0 ? 1 : 0);
        nFill = nRest > 0 ? P - nRest : 0;
        // The image header carries the page count in 16 bits, so a larger count would be cut off.
        if (nPages > 0xFFFF) {
            AfxMessageBox(u8"工程数据超过工装板的65535页！");
            return 0;
        }
        // The 8 bytes are the image header, which stays outside the page count; the example totals
        // 5000 + 1144 + 8 = 6152.
        allSizeCount = nLength + nFill + 8;
        pOut->SetSize(allSizeCount);
        CmdFrame(CMD_IMAGE_HEADER, CmdFrame::Form::Checksum, {0x03})
            .AddWord(static_cast<WORD>(nPages))
            .PutAt(pOut);
    } else {
        pOut->SetSize(allSizeCount);
    }
    if (!LoadCpuFirmware(pOut)) {
        pOut->RemoveAll();
        return 0;
    }
    // The fill follows the finished frame and is not part of its checksum. Outside fixture mode
    // nFill is 0 and nothing is added.
    for (int i = 0; i < nFill; ++i)
        image::Put(pOut, 0xFF);
    return 1;
}
