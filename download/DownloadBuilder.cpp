// The job dispatcher and the small job images: a file as it is, a page's show commands, the
// page records for the page display modes, the configuration bytes and the Unicode font.

#include "download/DownloadBuilder.h"

#include <algorithm>

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/JobFile.h"
#include "items/ByteImage.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

// Reads the whole file into out (from 0). False after the message.
bool ReadWholeFile(const CString& strPath, CByteArray* pOut) {
    std::vector<BYTE> bytes;
    // The file goes into a local buffer first, so a failed read leaves pOut as the caller passed
    // it.
    if (!CJobFile::ReadOrReport(strPath, &bytes, CJobFile::kPlainFileReport))
        return false;
    pOut->SetSize(static_cast<int>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), pOut->GetData());
    return true;
}

}  // namespace

int CDownloadBuilder::BuildDownloadData(CByteArray* pOut) {
    // Both counters are shared by all the builders and outlive a job. CheckFontFile and
    // CheckFirmwareFile add to allSizeCount instead of setting it, so a total left from the
    // previous job would oversize the next image.
    allSizeIndex = 0;
    allSizeCount = 0;
    pOut->RemoveAll();
    if (trace::IsConsoleOpen())
        trace::Printf(" allSizeIndex =%d allSizeCount = %d\n", allSizeIndex, allSizeCount);
    switch (theApp.m_iDownKind) {
        case DOWN_FILE:
            return LoadDataFile(pOut) ? 1 : 0;
        case DOWN_PAGE:
            return LoadPageCommands(pOut) ? 1 : 0;
        case DOWN_PROJECT:
            return GetFullProjData(pOut);
        case DOWN_CONFIG:
            return BuildConfigData(pOut);
        case DOWN_UNICODE:
            return BuildUnicodeData(pOut);
        case DOWN_PAGE_SHOW:
            return BuildPageShowData(pOut) ? 1 : 0;
        case DOWN_SELECTION:
            // With the preview flag set, a selection job builds the whole project image instead of
            // the current page's data.
            return theApp.m_bPreview ? GetFullProjData(pOut) : DownCurrPageData(pOut);
        case DOWN_FONT_LIST:
            return BuildFontListData(pOut) ? 1 : 0;
        case DOWN_USER_FONT:
            // The order matters: && skips the load when the check has failed, so the user sees one
            // message rather than two.
            return CheckFontFile() && LoadUserFontFile(pOut) ? 1 : 0;
        case DOWN_CPU:
            return BuildCpuData(pOut);
        case DOWN_SOUND:
            return LoadSoundFiles(pOut) ? 1 : 0;
        default:
            // A code without a builder ends the request without a message.
            return 0;
    }
}

CZarnDoc* CDownloadBuilder::DownPage() {
    // A document set explicitly for the download wins over the active page. The result is null
    // when there is neither such a document nor a main frame, so callers have to test it.
    if (theApp.m_pDownDoc)
        return theApp.m_pDownDoc;
    return theApp.m_pMainWnd ? theApp.m_pMainWnd->GetActivePage() : nullptr;
}

BOOL CDownloadBuilder::LoadDataFile(CByteArray* pOut) {
    pOut->RemoveAll();
    // The bytes go as they are; the write index stays 0, so the whole array is the image.
    return ReadWholeFile(theApp.m_strDownFile, pOut) ? TRUE : FALSE;
}

BOOL CDownloadBuilder::LoadPageCommands(CByteArray* pOut) {
    CZarnDoc* pDoc = DownPage();
    if (pDoc == nullptr)
        return FALSE;
    allSizeCount = pDoc->GetPageCommandsSize();
    pOut->SetSize(allSizeCount);
    // BuildPageCommands reports its length only through the movement of allSizeIndex, so the start
    // is kept to compare with the measure. A difference in either direction discards the image:
    // 118 bytes written against 120 measured shows "118>120".
    const int nStart = allSizeIndex;
    pDoc->BuildPageCommands(pOut);
    if (allSizeIndex - nStart != allSizeCount) {
        CString text;
        text.Format("%d>%d", allSizeIndex - nStart, allSizeCount);
        AfxMessageBox(text + CString(u8"，页面命令的大小与计算的不符！"));
        pOut->RemoveAll();
        return FALSE;
    }
    return TRUE;
}

int CDownloadBuilder::GetAllDocData(CByteArray* pOut) {
    for (const CString& name : theApp.m_arrPageOrder) {
        CZarnDoc* pDoc = FindDocByPageName(name);
        // A name without an open page is skipped, not treated as an error. BuildPageShowData skips
        // the same names when it measures, which keeps size and content in step. After a failure
        // the records already written stay in pOut for the caller to clear.
        if (pDoc && pDoc->BuildPageData(pOut) < 0)
            return 0;
    }
    return 1;
}

BOOL CDownloadBuilder::BuildPageShowData(CByteArray* pOut) {
    allSizeCount = 0;
    for (const CString& name : theApp.m_arrPageOrder)
        if (CZarnDoc* pDoc = FindDocByPageName(name))
            allSizeCount += pDoc->GetPageDataSize();
    // The closing frame gets its room on top of the page records, because allSizeCount covers the
    // records alone.
    pOut->SetSize(allSizeCount + CZarnApp::EscZFrameLength());
    if (!GetAllDocData(pOut)) {
        pOut->RemoveAll();
        return FALSE;
    }
    theApp.AppendEscZFrame(pOut);
    return TRUE;
}

CZarnDoc* CDownloadBuilder::FindDocByPageName(const CString& strName) {
    // Null entries are passed over, and the first match wins if two pages share a name.
    for (CZarnDoc* pDoc : theApp.GetProjectPages())
        if (pDoc && CZarnApp::IsSamePageName(pDoc->GetPageFileName(), strName))
            return pDoc;
    return nullptr;
}

int CDownloadBuilder::BuildConfigData(CByteArray* pOut) {
    const CByteArray& config = theApp.m_arrConfigData;
    // Put writes at allSizeIndex without being given a position, so the array needs its full size
    // before the loop. An empty configuration gives an empty image and still counts as built.
    pOut->SetSize(config.GetSize());
    for (BYTE b : config)
        image::Put(pOut, b);
    return 1;
}

int CDownloadBuilder::BuildUnicodeData(CByteArray* pOut) {
    // This changes the application-wide flash page size, which the firmware and font builders also
    // round to. Any flag value other than 0 or 1 keeps the current size.
    if (theApp.m_bBigPage == 0)
        theApp.m_iPageBytes = 512;
    else if (theApp.m_bBigPage == 1)
        theApp.m_iPageBytes = 2048;
    const std::string caption = theApp.m_strUnicodeFile.ToUtf8();

    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(theApp.m_strUnicodeFile.GetString(), CFile::modeRead, &error)) {
        MessageBoxCaption(CFileFailure(theApp.m_strUnicodeFile, error).Text("读取Unicode文件失败"),
                          caption, MB_OK);
        return 0;
    }
    const ULONGLONG nLength = file.GetLength();
    // The lower bound of 1 keeps the rounding below from dividing by zero.
    const int P = std::max(theApp.m_iPageBytes, 1);
    // Two pages of headroom keep the rounding within a signed int.
    if (nLength > 0x7FFFFFFFull - 2 * static_cast<ULONGLONG>(P)) {
        MessageBoxCaption("读取Unicode文件失败", caption, MB_OK);
        return 0;
    }
    const int L = static_cast<int>(nLength);
    // Rounds the length up to whole pages: 1000 bytes with 512-byte pages give 1511 / 512 = 2
    // pages, so F is 1024. An empty file gives 0.
    const int F = (L + P - 1) / P * P;
    allSizeCount = F;
    pOut->SetSize(F + 5);
    for (BYTE b : {0x1B, 0x78, 0x00, 0x00, 0x93})
        image::Put(pOut, b);
    UINT nRead = 0;
    try {
        // Read may deliver less than asked for, so it repeats until L bytes are in or the file
        // ends. An exception is swallowed on purpose: it leaves nRead short, and the check below
        // reports it just like an early end.
        while (nRead < static_cast<UINT>(L)) {
            const UINT n = file.Read(pOut->GetData() + allSizeIndex + nRead, L - nRead);
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (const CFileException&) {
    }
    if (nRead < static_cast<UINT>(L)) {
        pOut->RemoveAll();
        MessageBoxCaption("读取Unicode文件失败", caption, MB_OK);
        return 0;
    }
    // The file was read straight into the array, past Put, so the index has to be moved by hand
    // before the fill. In the example above, 24 bytes of 0xFF follow.
    allSizeIndex += L;
    for (int i = L; i < F; ++i)
        image::Put(pOut, 0xFF);
    return 1;
}
