// The whole-project image: its parts, their measures, and the assembly in the display's order.

#include <algorithm>
#include <exception>
#include <unordered_set>
#include <vector>

#include "app/DownloadJob.h"
#include "app/PageProps.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "download/PageBgStore.h"
#include "generator/GenerateSourceFile.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "link/CmdFrame.h"
#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kKindButton = 70;
constexpr int kKindAnimation = 106;
constexpr int kKindMovingPicture = 107;
constexpr int kKindSlider = 126;
constexpr int kKindVideo = 205;
// A video object writes a header of its own in front of its pictures.
constexpr int kVideoHeader = 10;
// Items whose stored pool index is this or above share another item's picture.
constexpr WORD kSharedPicture = 0x2FFF;

int PageBytes() {
    return std::max(theApp.m_iPageBytes, 1);
}

int FillTo(int nBytes, int nUnit) {
    const int rest = nBytes % nUnit;
    return rest ? nUnit - rest : 0;
}

bool CountHighByte() {
    return theApp.m_iBootVer > 10;
}

// The page background picture of an open page, when it has one.
CBmpObj* PageBackground(CZarnDoc* pDoc) {
    if (pDoc == nullptr || pDoc->m_arrBgBmp.IsEmpty())
        return nullptr;
    return dynamic_cast<CBmpObj*>(pDoc->m_arrBgBmp[0]);
}

// Page type by the page table entry at the page's position (CZarnApp::GetProjectPages, the
// order the table is built in).
int TablePageType(int i) {
    return i < theApp.m_arrPageProps.GetSize() ? theApp.m_arrPageProps[i].m_iPageType : -1;
}

bool LoadedInAdvance(const CZarnDoc* pDoc) {
    return static_cast<signed char>(pDoc->m_cLoadMode) < 2;
}

void ShowPartMismatch(const char8_t* pszPart, int nBuilt, int nMeasured) {
    CString text;
    text.Format("%d>%d", nBuilt, nMeasured);
    AfxMessageBox(CString(pszPart) + CString(u8"：") + text + CString(u8"，申请的空间不够！"));
}

void PutFrame(CByteArray* pOut, const CmdFrame& frame) {
    for (BYTE b : frame.Bytes())
        image::Put(pOut, b);
}

}  // namespace

bool IsPartPictureSelected(CBaseObj* pObj) {
    if (pObj == nullptr || pObj->m_pItem == nullptr)
        return false;
    CItemBase* pItem = pObj->m_pItem;
    // The pictures of a page opened from another folder are not the project's.
    if (!theApp.IsProjectPage(pItem->m_pDoc))
        return false;
    if (pItem->iRefBmpIndex >= kSharedPicture && pItem->m_nItemType != kKindSlider)
        return false;
    if (pItem->m_nItemType == kKindMovingPicture)
        return false;
    return pItem->IsPictureDownloaded() != FALSE;
}

namespace {

// The partial pictures in the order the project's opening reads them: page by page in the
// project's order, each page's in its item list's order, then any whose item is on no such list.
// Which frames were closed and read again (their pictures taking new entries at the pool's end)
// does not change it.
std::vector<CBaseObj*> PartPicturesInPageOrder() {
    std::vector<CBaseObj*> pictures;
    std::unordered_set<const CBaseObj*> taken;
    const auto take = [&](CBaseObj* pObj) {
        if (IsPartPictureSelected(pObj) && taken.insert(pObj).second)
            pictures.push_back(pObj);
    };
    const CObArray& pool = theApp.m_bmpObjArray;
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        for (const CItemBase* pItem : pDoc->GetCurrentList()) {
            if (pItem == nullptr || pItem->m_iBmpIndex < 0 || pItem->m_iBmpIndex >= pool.GetSize())
                continue;
            // The item's own picture; a copy's is its source's, taken with the source.
            auto* pObj = dynamic_cast<CBaseObj*>(pool[pItem->m_iBmpIndex]);
            if (pObj != nullptr && pObj->m_pItem == pItem)
                take(pObj);
        }
    }
    for (CObject* pEntry : pool)
        take(dynamic_cast<CBaseObj*>(pEntry));
    return pictures;
}

}  // namespace

int CDownloadBuilder::PartHeaderLength() {
    const int nCount = CountHighByte() ? 2 : 1;
    switch (theApp.m_bLongCmd) {
        case CMD_MODE_LONG:
            return 2 + 5 + nCount;
        case CMD_MODE_CHECKSUM:
            return 2 + 3 + nCount + 2;
        default:
            return 2 + 2 + nCount;
    }
}

int CDownloadBuilder::PartRecordSize(CBaseObj* pObj) {
    const int nData = pObj->GetDataSizeForDoc();
    if (pObj->m_pItem->m_nItemType == kKindVideo)
        return nData > 0 ? kVideoHeader + nData + FillTo(nData, PageBytes()) : 0;
    return PartHeaderLength() + nData + FillTo(nData, PageBytes());
}

bool CDownloadBuilder::WritePartRecord(CBaseObj* pObj, CByteArray* pPart) {
    int nData = 0;
    if (pObj->m_pItem->m_nItemType == kKindVideo) {
        if (pObj->GetDataSizeForDoc() <= 0)
            return true;
        nData = pObj->WriteToFile(pPart) - kVideoHeader;
    } else {
        const BYTE block = LOBYTE(pObj->m_iBlock);
        const BYTE page = LOBYTE(pObj->m_iPage);
        const WORD count = static_cast<WORD>(pObj->GetPageCount());
        CmdFrame frame(CMD_PART_BMP, CmdFrame::Form::Plain);
        if (theApp.m_bLongCmd == CMD_MODE_LONG)
            frame = CmdFrame(CMD_PART_BMP, CmdFrame::Form::LongAddress);
        else if (theApp.m_bLongCmd == CMD_MODE_CHECKSUM)
            frame = CmdFrame(CMD_PART_BMP, CmdFrame::Form::Checksum);
        frame.Add({block, page, LOBYTE(count)});
        if (CountHighByte())
            frame.Add(HIBYTE(count));
        PutFrame(pPart, frame);
        nData = pObj->WriteToFile(pPart);
    }
    const int nFill = FillTo(std::max(nData, 0), PageBytes());
    if (allSizeIndex + nFill > pPart->GetSize()) {
        CString text;
        text.Format(u8"%d>%d，申请的空间不够！", allSizeIndex + nFill, pPart->GetSize());
        AfxMessageBox(text);
        return false;
    }
    for (int i = 0; i < nFill; ++i)
        image::Put(pPart, 0xFF);
    return true;
}

int CDownloadBuilder::MeasureDocData() {
    for (const CString& name : theApp.m_arrPageOrder)
        if (CZarnDoc* pDoc = FindDocByPageName(name))
            allSizeCount += pDoc->GetPageDataSize();
    return 1;
}

int CDownloadBuilder::MeasureFullBmpData() {
    m_nFullBmpTotal = 0;
    const std::vector<CZarnDoc*> pages = theApp.GetProjectPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        CZarnDoc* pDoc = pages[i];
        CBmpObj* pBg = PageBackground(pDoc);
        if (TablePageType(i) != 2 || pBg == nullptr)
            continue;
        const int n = pBg->GetFullBmpSize(pDoc);
        allSizeCount += n;
        if (LoadedInAdvance(pDoc))
            m_nFullBmpTotal += n;
    }
    return 1;
}

int CDownloadBuilder::MeasurePartBmpData() {
    for (CBaseObj* pObj : PartPicturesInPageOrder())
        allSizeCount += PartRecordSize(pObj);
    return 1;
}

int CDownloadBuilder::GetAllDocDataAndSize(CByteArray* pPart) {
    int nPos = 0;
    for (const CString& name : theApp.m_arrPageOrder) {
        CZarnDoc* pDoc = FindDocByPageName(name);
        if (pDoc == nullptr)
            continue;
        nPos = pDoc->BuildPageDataAt(pPart, nPos);
        if (nPos < 0)
            return -1;  // the page said why
    }
    return nPos;
}

int CDownloadBuilder::GetFullBmpData(CByteArray* pPart) {
    m_nFullBmpTotal = 0;
    int nSum = 0;
    const std::vector<CZarnDoc*> pages = theApp.GetProjectPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        CZarnDoc* pDoc = pages[i];
        CBmpObj* pBg = PageBackground(pDoc);
        if (TablePageType(i) != 2 || pBg == nullptr)
            continue;
        const int n = pBg->WriteFullBmpFrame(pPart, pDoc);
        if (LoadedInAdvance(pDoc))
            m_nFullBmpTotal += n;
        nSum += n;
    }
    return nSum;
}

int CDownloadBuilder::PrepareFullBmps(CByteArray* pScratch) {
    const std::vector<CZarnDoc*> pages = theApp.GetProjectPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        CZarnDoc* pDoc = pages[i];
        CBmpObj* pBg = PageBackground(pDoc);
        if (TablePageType(i) == 2 && pBg)
            pBg->WriteFullBmp(pScratch, pDoc);
    }
    return 1;
}

int CDownloadBuilder::GetPartBmpData(CByteArray* pPart) {
    allSizeIndex = 0;
    theApp.m_mapPixelCache.clear();
    struct CacheGuard {
        ~CacheGuard() { theApp.FreePixelCache(); }
    } cacheGuard;
    for (CBaseObj* pObj : PartPicturesInPageOrder())
        if (!WritePartRecord(pObj, pPart))
            return -1;
    return allSizeIndex;
}

int CDownloadBuilder::GetFullProjData(CByteArray* pOut) {
    if (CGenerateSourceFile().ReportOutOfScreen())
        return 0;
    theApp.BuildPageTable();
    CPageBgStore store;
    if (trace::IsConsoleOpen())
        trace::Printf("GetFullProjData start totalFullBmpCnt %d\n", theApp.m_nBgPicCount);

    const bool bLogoOnly = theApp.GetLogoMode() == 17;
    const bool bPagePart = !bLogoOnly && theApp.m_bFullBmp && theApp.m_bPartBmp;

    // Measures: each part's array is sized from them and must come out exactly so.
    allSizeCount = 0;
    if (bPagePart)
        MeasureDocData();
    const int D = allSizeCount;
    if (theApp.m_bFullBmp)
        MeasureFullBmpData();
    const int F = allSizeCount - D;
    if (theApp.m_bPartBmp)
        MeasurePartBmpData();
    const int P = allSizeCount - D - F;

    // The configuration bytes: the generator's run for this project (not for a logo alone)
    // rebuilds m_arrConfigData from the sizes measured above before the parts are built.
    if (!bLogoOnly) {
        CGenerateSourceFile gen;
        gen.GenerateSourceFiles(0, P, m_nFullBmpTotal, F);
        // Stopped (more pages than a page ordinal numbers): the configuration is not whole,
        // nothing is sent. Names that C cannot use only leave things out of the C sources.
        if (gen.WasStopped())
            return 0;
    }
    const int C = bPagePart ? theApp.m_arrConfigData.GetSize() : 0;

    CByteArray docPart, fullPart, partPart;
    try {
        if (bPagePart) {
            docPart.SetSize(D);
            const int n = GetAllDocDataAndSize(&docPart);
            if (n < 0)
                return 0;
            if (n != D) {
                ShowPartMismatch(u8"页面数据", n, D);
                return 0;
            }
        }
        if (theApp.m_bFullBmp) {
            allSizeIndex = 0;
            fullPart.SetSize(F);
            const int n = GetFullBmpData(&fullPart);
            if (n != F || fullPart.GetSize() != F) {
                ShowPartMismatch(u8"全屏位图", n, F);
                return 0;
            }
        } else if (theApp.m_bPartBmp) {
            // The partial pictures blend over their page's background: fill the store.
            CByteArray scratch;
            allSizeIndex = 0;
            PrepareFullBmps(&scratch);
        }
        if (theApp.m_bPartBmp) {
            allSizeIndex = 0;
            partPart.SetSize(P);
            const int n = GetPartBmpData(&partPart);
            if (n < 0)
                return 0;
            if (n != P || partPart.GetSize() != P) {
                ShowPartMismatch(u8"局部位图", n, P);
                return 0;
            }
        }
    } catch (const std::exception& e) {
        trace::Printf("project image: %s\n", e.what());
        AfxMessageBox(u8"生成下载数据失败");
        return 0;
    }

    // L: items 2 to 9 without the fill.
    const int nParam = bPagePart ? 7 : 0;
    const int nShowMode = bPagePart ? CZarnApp::EscZFrameLength() : 0;
    const int L = nParam + D + F + P + C + nShowMode + 7;
    const bool bFixture = theApp.m_iDownMode == DOWN_MODE_FIXTURE;
    int nPages = 0;
    int nFill = 0;
    if (bFixture) {
        nPages = L / PageBytes() + (L % PageBytes() ? 1 : 0);
        if (nPages > 0xFFFF) {
            AfxMessageBox(u8"工程数据超过工装板的65535页！");
            return 0;
        }
        nFill = nPages * PageBytes() - L;
    }

    allSizeIndex = 0;
    pOut->SetSize((bFixture ? 8 : 0) + L + nFill);
    if (bFixture)
        PutFrame(pOut, CmdFrame(CMD_IMAGE_HEADER, CmdFrame::Form::Checksum)
                           .Add(0x00)
                           .AddWord(static_cast<WORD>(nPages)));
    if (bPagePart) {
        PutFrame(pOut,
                 CmdFrame(CMD_PARAM, CmdFrame::Form::Checksum, {0x08, theApp.GetScreenTypeCode()}));
        for (BYTE b : docPart)
            image::Put(pOut, b);
    }
    for (BYTE b : fullPart)
        image::Put(pOut, b);
    for (BYTE b : partPart)
        image::Put(pOut, b);
    if (bPagePart) {
        for (int i = 0; i < C; ++i)
            image::Put(pOut, theApp.m_arrConfigData[i]);
        theApp.AppendEscZFrame(pOut);
    }
    for (int i = 0; i < nFill; ++i)
        image::Put(pOut, 0xFF);
    PutFrame(pOut, CmdFrame(CMD_PARAM, CmdFrame::Form::Checksum,
                            {0x0A, static_cast<BYTE>(theApp.m_bVertScreen)}));
    return 1;
}
