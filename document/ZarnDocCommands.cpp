// The page's display commands (plain form: ESC 0x1B, command byte, parameters).
//
// Show commands (BuildPageCommands): the clear-screen command, the background picture inline,
// every item with its pictures inline (picture form 0).
//
// Page record (BuildPageData), as the display's page flash keeps it:
//   head     mode 0: 1B 56 pg bl | mode 1: 1B 56 02 pg bl sh sl (Sum16 of the five bytes before,
//            high byte first) | mode 2: 1B 56 0A A0 0A pg bl
//   body     page type 0: clear screen, 1B 42 c (c = row << 4 | column) or, without palette
//            code, 1B 32 b2 b1 b0 b3 (bytes of the colour value); none on a video page
//            page type 2, 3: 1B 19 n (background picture n = m_cPageSerial)
//            page type 1: the background rectangle over m_rcPage unless transparent
//            every item, pictures by flash number (picture form 1)
//            1B 53 d (display time) in a display mode other than 0 and on the logo page
//            1B 50 p (next page, 0xFF none)
//   padding  0xFF up to whole units of CZarnApp::m_iPageAlign bytes (of the body alone)
// pg is the page number, bl the body's unit count (at most 255).

#include <algorithm>
#include <memory>

#include "app/DownloadJob.h"
#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DownloadImageBuilder.h"
#include "document/PagePictures.h"
#include "document/ZarnDoc.h"
#include "items/ByteImage.h"
#include "items/ItemRectangle.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr BYTE ESC = 0x1B;
constexpr int kMaxPageBlocks = 255;

int PageAlign() {
    return theApp.m_iPageAlign > 0 ? theApp.m_iPageAlign : 512;
}

// Writes either at allSizeIndex or from a position of its own; both store by index, so a
// write past the array's end throws.
class CRecordWriter {
public:
    CRecordWriter(CByteArray* pOut, bool bAtIndex, int nPos)
        : m_pOut(pOut), m_bAtIndex(bAtIndex), m_nPos(nPos) {}

    int Position() const { return m_bAtIndex ? allSizeIndex : m_nPos; }

    void Put(BYTE b) {
        if (m_bAtIndex) {
            image::Put(m_pOut, b);
        } else {
            m_pOut->SetAt(m_nPos, b);
            ++m_nPos;
        }
    }
    void Put(const BYTE* p, int n) {
        for (int i = 0; i < n; ++i)
            Put(p[i]);
    }
    // Writes the item's commands (picture form 1); returns the bytes written.
    int PutItem(CItemBase* pItem) {
        if (m_bAtIndex) {
            const int before = allSizeIndex;
            pItem->BuildCommand(1, m_pOut);
            return allSizeIndex - before;
        }
        const int before = m_nPos;
        m_nPos = pItem->BuildCommandVector(1, m_pOut, m_nPos).second;
        return m_nPos - before;
    }

private:
    CByteArray* m_pOut;
    bool m_bAtIndex;
    int m_nPos;
};

}  // namespace

int CZarnDoc::GetClearScreenLength() const {
    if (m_iPageType != 0 || m_cVideoPage == 1)
        return 0;
    return m_cBackCol < 0x7F ? 3 : 6;
}

void CZarnDoc::WriteClearScreen(BYTE* pBytes) const {
    pBytes[0] = ESC;
    if (m_cBackCol < 0x7F) {
        pBytes[1] = 0x42;
        pBytes[2] = static_cast<BYTE>(m_cBackRow << 4 | m_cBackCol);
    } else {
        pBytes[1] = 0x32;
        pBytes[2] = static_cast<BYTE>(m_clrBack >> 16);
        pBytes[3] = static_cast<BYTE>(m_clrBack >> 8);
        pBytes[4] = static_cast<BYTE>(m_clrBack);
        pBytes[5] = static_cast<BYTE>(m_clrBack >> 24);
    }
}

bool CZarnDoc::IsDelayDue() const {
    if (theApp.m_iShowMode != 0)
        return true;
    CString title = GetTitle();
    title.MakeUpper();
    return title == "LOGO.PGS" || title == "LOGO";
}

std::unique_ptr<CItemBase> CZarnDoc::MakePopupRectangle() const {
    if (m_iPageType != 1 || m_bBgTransparent)
        return nullptr;
    // A filled rectangle in the page's background colour: with its palette code, or in the
    // 24-bit form when the colour has none.
    const bool bPalette = m_cBackCol < 0x7F;
    auto pRect = std::make_unique<CItemRectangle>(m_rcPage.left, m_rcPage.top, m_rcPage.right,
                                                  m_rcPage.bottom, m_clrBack, m_clrBack,
                                                  bPalette ? 1 : 0x8001);
    if (bPalette) {
        pRect->m_cColorRow = m_cBackRow;
        pRect->m_cColorCol = m_cBackCol;
    }
    return pRect;
}

int CZarnDoc::GetBodyLength() {
    int n = 0;
    switch (m_iPageType) {
        case 0:
            n = GetClearScreenLength();
            break;
        case 1:
            if (std::unique_ptr<CItemBase> pRect = MakePopupRectangle())
                n = pRect->GetCommandLength();
            break;
        case 2:
        case 3:
            n = 3;
            break;
        default:
            break;
    }
    for (CItemBase* pItem : GetCurrentList())
        if (pItem != nullptr)
            n += pItem->GetCommandLength();
    if (IsDelayDue())
        n += 3;
    return n + 3;
}

int CZarnDoc::MeasurePageBlocks() {
    const int align = PageAlign();
    const int body = GetBodyLength();
    m_nPageBlocks = (body + align - 1) / align;
    return m_nPageBlocks;
}

int CZarnDoc::GetPageDataSize() {
    const int align = PageAlign();
    const int body = GetBodyLength();
    const int head = (theApp.m_bLongCmd == 1 || theApp.m_bLongCmd == 2) ? 7 : 4;
    int padding = align - body % align;
    if (padding == align)
        padding = 0;
    return head + body + padding;
}

int CZarnDoc::BuildRecord(CByteArray* pOut, int nPos, bool bAtIndex) {
    const int align = PageAlign();
    const int bl = MeasurePageBlocks();
    if (bl > kMaxPageBlocks) {
        // The head holds the unit count in one byte; a larger page would be announced wrongly.
        CString text;
        text.Format(u8"页面 %s 的命令数据需要 %d 个存储单元，超过 255，无法生成",
                    GetPageFileName().GetString(), bl);
        AfxMessageBox(text);
        return -1;
    }

    CRecordWriter w(pOut, bAtIndex, nPos);
    const BYTE pg = static_cast<BYTE>(m_nPageNo);
    const BYTE units = static_cast<BYTE>(bl);
    if (theApp.m_bLongCmd == 2) {
        const BYTE head[7] = {ESC, 0x56, 0x0A, 0xA0, 0x0A, pg, units};
        w.Put(head, 7);
    } else if (theApp.m_bLongCmd == 1) {
        BYTE head[7] = {ESC, 0x56, 0x02, pg, units, 0, 0};
        const WORD sum = Sum16(head, 5);
        head[5] = static_cast<BYTE>(sum >> 8);
        head[6] = static_cast<BYTE>(sum);
        w.Put(head, 7);
    } else {
        const BYTE head[4] = {ESC, 0x56, pg, units};
        w.Put(head, 4);
    }

    const int bodyStart = w.Position();
    int count = 0;
    if (m_iPageType == 0) {
        BYTE clear[6];
        const int n = GetClearScreenLength();
        if (n > 0) {
            WriteClearScreen(clear);
            w.Put(clear, n);
        }
        count += n;
    } else if (m_iPageType == 2 || m_iPageType == 3) {
        const BYTE bg[3] = {ESC, 0x19, m_cPageSerial};
        w.Put(bg, 3);
        count += 3;
    } else if (m_iPageType == 1) {
        if (std::unique_ptr<CItemBase> pRect = MakePopupRectangle()) {
            w.PutItem(pRect.get());
            count += pRect->GetCommandLength();
        }
    }

    for (CItemBase* pItem : GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        const int written = w.PutItem(pItem);
        const int length = pItem->GetCommandLength();
        count += length;
        if (written != length) {
            CString text;
            text.Format(u8"控件编号[%d]命令参数不一致,%d,%d", pItem->m_nItemType, written, length);
            AfxMessageBox(text);
        }
    }

    if (IsDelayDue()) {
        const BYTE delay[3] = {ESC, 0x53, static_cast<BYTE>(m_nShowDelay)};
        w.Put(delay, 3);
        count += 3;
    }
    const BYTE next[3] = {ESC, 0x50, m_cNextPageNo};
    w.Put(next, 3);
    count += 3;

    const int written = w.Position() - bodyStart;
    if (count != written) {
        // Names the page before the successor, as the display's page list shows it; a page
        // without successor is named itself.
        CString numbers;
        numbers.Format(u8"有错误 (%d,%d)", count, written);
        const CString name = m_strNextPage == CString(u8"无")
                                 ? GetPageFileName()
                                 : m_strNextPage + CString(u8"的前一页面");
        AfxMessageBox(name + numbers);
    }

    // The record fills exactly the units its head announces.
    for (int i = written; i < bl * align; ++i)
        w.Put(0xFF);
    return bAtIndex ? 0 : w.Position();
}

int CZarnDoc::BuildPageData(CByteArray* pOut) {
    return BuildRecord(pOut, 0, true);
}

int CZarnDoc::BuildPageDataAt(CByteArray* pOut, int nPos) {
    return BuildRecord(pOut, nPos, false);
}

int CZarnDoc::BuildPageCommands(CByteArray* pOut) {
    BYTE clear[6];
    const int n = GetClearScreenLength();
    if (n > 0) {
        WriteClearScreen(clear);
        for (int i = 0; i < n; ++i)
            image::Put(pOut, clear[i]);
    }
    IPagePictures* pPictures = GetPagePictures();
    if ((m_iPageType == 2 || m_iPageType == 3) && !m_arrBgBmp.IsEmpty() && m_arrBgBmp[0] &&
        pPictures)
        pPictures->BuildFullScreenFrame(m_arrBgBmp[0], this, pOut);
    for (CItemBase* pItem : GetCurrentList())
        if (pItem != nullptr)
            pItem->BuildCommand(0, pOut);
    return 0;
}

int CZarnDoc::GetPageCommandsSize() {
    int n = GetClearScreenLength();
    IPagePictures* pPictures = GetPagePictures();
    // The same condition as the builder's, so that the measure always equals what it writes.
    if ((m_iPageType == 2 || m_iPageType == 3) && !m_arrBgBmp.IsEmpty() && m_arrBgBmp[0] &&
        pPictures)
        n += pPictures->GetFullScreenFrameSize(m_arrBgBmp[0], this);
    for (CItemBase* pItem : GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        // A video's show command carries its list inline as well.
        const bool bInline = CZarnApp::IsPictureKind(pItem) || pItem->m_nItemType == kind::Video;
        n += bInline ? pItem->GetCommandLengthEx(0) : pItem->GetCommandLength();
    }
    return n;
}

void CZarnDoc::OnExportBin() {
    CString path;
    if (!MainFrame().AskSaveAsPath(&path))
        return;
    ExportBin(path);
}

BOOL CZarnDoc::ExportBin(const CString& strPath) {
    if (!WriteBinFile(strPath, nullptr))
        return FALSE;
    AfxMessageBox(u8"导出bin完成");
    return TRUE;
}

BOOL CZarnDoc::WriteBinFile(const CString& strPath, CString* pWrittenPath) {
    CString path(strPath);
    const CString tail = path.Right(4);
    if (tail != ".bin" && tail != ".BIN")
        path += ".bin";

    // The image first: a file is made only for an image that could be built.
    theApp.m_iDownKind = DOWN_PROJECT;
    CByteArray image;
    IDownloadImageBuilder* pBuilder = GetDownloadImageBuilder();
    if (pBuilder == nullptr || !pBuilder->BuildDownloadData(&image)) {
        AfxMessageBox(u8"导出bin失败");
        return FALSE;
    }

    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        trace::Printf("%s: %s\n", path.GetString(), error.what());
        CFileFailure(path, error).Report("创建文件失败");
        return FALSE;
    }
    try {
        WriteBytes(&file, image);
        file.Close();
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", path.GetString(), e.what());
        file.Abort();
        CFileFailure(path, e).Report("写文件失败");
        return FALSE;
    }
    if (pWrittenPath)
        *pWrittenPath = path;
    return TRUE;
}

int CZarnDoc::WriteBytes(CFile* pFile, const CByteArray& arr) {
    int n = allSizeIndex < 4 ? arr.GetSize() : allSizeIndex;
    if (n > arr.GetSize())
        n = arr.GetSize();
    if (n > 0)
        pFile->Write(arr.GetData(), static_cast<UINT>(n));
    return 1;
}
