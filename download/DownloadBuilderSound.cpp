// The sound image: header frame, table header, each file with its 3-byte size, the WAV flags,
// 0xFF to whole flash pages.

#include <algorithm>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "download/DownloadBuilder.h"
#include "download/JobFile.h"
#include "download/Mp3Model.h"
#include "items/ByteImage.h"
#include "link/CmdFrame.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"

namespace {

// Four bytes of mark, the file count and the byte total, four bytes each.
constexpr int kTableHeader = 12;
// One bit for each file, so 30 bytes hold flags for 240 files.
constexpr int kWavFlagBytes = 30;

// 5 gives 8, while 8 stays 8.
int RoundUp4(long long n) {
    return static_cast<int>((n + 3) / 4 * 4);
}

void PutDword(CByteArray* pOut, DWORD dw) {
    for (int i = 0; i < 4; ++i)
        image::Put(pOut, static_cast<BYTE>(dw >> (8 * i)));
}

bool IsWavName(const CString& strName) {
    CString strExt = strName.Right(4);
    strExt.MakeUpper();
    return strExt == ".WAV";
}

}  // namespace

// Builds the image in two passes: the first fixes every size, so that the lengths in the headers
// can be written ahead of the data, the second reads the files. FALSE means that there is no image
// to send.
BOOL CDownloadBuilder::LoadSoundFiles(CByteArray* pOut) {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr || pFrame->m_nSoundCount == 0)
        return FALSE;

    // First pass: the files that open, their sizes and the bytes they take.
    struct SoundFile {
        CString strPath;
        CString strName;
        int nSize = 0;
    };
    std::vector<SoundFile> files;
    long long nSoundBytes = 0;
    for (const CString& strName : CMp3Model::SoundNames(pFrame->m_strSoundFiles)) {
        SoundFile file{paths::Join(pFrame->m_strSoundDir, strName), strName, 0};
        long long nLength = 0;
        // A file that cannot be measured is left out and the rest go on; one that CheckSoundFile
        // rejects stops the whole build.
        if (CJobFile::Measure(file.strPath, &nLength) != CJobFile::Result::Ok)
            continue;
        if (!CMp3Model::CheckSoundFile(strName, nLength))
            return FALSE;
        // Tested before the file is added, so exactly kMaxSoundFiles are accepted and the next one
        // stops the build.
        if (static_cast<int>(files.size()) == CMp3Model::kMaxSoundFiles) {
            AfxMessageBox(CMp3Model::kTooManyFiles);
            return FALSE;
        }
        file.nSize = static_cast<int>(nLength);
        // Three size bytes and a zero, then the data padded to four: a 5-byte file takes 4 + 8 =
        // 12.
        nSoundBytes += 4 + RoundUp4(nLength);
        files.push_back(file);
    }
    pFrame->m_nSoundCount = static_cast<int>(files.size());
    pFrame->m_nSoundBytes = static_cast<int>(nSoundBytes);

    const int P = std::max(theApp.m_iPageBytes, 1);
    const long long nRest = kTableHeader + nSoundBytes + kWavFlagBytes;
    // Whole pages, without the header frame. One 5-byte file gives 12 + 12 + 30 = 54, which
    // becomes 256 with pages of 256 bytes.
    const DWORD L = static_cast<DWORD>((nRest + P - 1) / P * P);
    pOut->RemoveAll();
    allSizeIndex = 0;
    // The header frame adds five bytes of its own and the four of L.
    allSizeCount = static_cast<int>(L) + 9;
    pOut->SetSize(allSizeCount);

    CmdFrame header(CMD_CLEAR_FILES, CmdFrame::Form::Checksum);
    for (int i = 0; i < 4; ++i)
        header.Add(static_cast<BYTE>(L >> (8 * i)));
    header.PutAt(pOut);
    image::Put(pOut, 'M');
    image::Put(pOut, 'P');
    image::Put(pOut, 0x00);
    image::Put(pOut, 0x00);
    PutDword(pOut, static_cast<DWORD>(files.size()));
    PutDword(pOut, static_cast<DWORD>(nSoundBytes));

    // Second pass: each file as measured; one that changed in between stops the build.
    BYTE arrWavFlags[kWavFlagBytes] = {};
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<BYTE> bytes;
        // The headers already hold the measured sizes, so a file of another length would shift
        // everything after it.
        if (CJobFile::ReadAll(files[i].strPath, &bytes) != CJobFile::Result::Ok ||
            static_cast<int>(bytes.size()) != files[i].nSize) {
            pOut->RemoveAll();
            AfxMessageBox(u8"文件未读取完毕");
            return FALSE;
        }
        if (IsWavName(files[i].strName))
            arrWavFlags[i / 8] |= static_cast<BYTE>(1 << (i % 8));
        const DWORD dwSize = static_cast<DWORD>(bytes.size());
        for (int k = 0; k < 3; ++k)
            image::Put(pOut, static_cast<BYTE>(dwSize >> (8 * k)));
        image::Put(pOut, 0x00);
        // The copy bypasses image::Put, so allSizeIndex is moved by hand afterwards; the room is
        // there because the size equals the measured one.
        std::copy(bytes.begin(), bytes.end(), pOut->GetData() + allSizeIndex);
        allSizeIndex += static_cast<int>(bytes.size());
        // This padding is not part of the size written in front of the data.
        for (int k = static_cast<int>(bytes.size()); k < RoundUp4(bytes.size()); ++k)
            image::Put(pOut, 0x00);
    }
    for (BYTE b : arrWavFlags)
        image::Put(pOut, b);
    while (allSizeIndex < allSizeCount)
        image::Put(pOut, 0xFF);
    return TRUE;
}
