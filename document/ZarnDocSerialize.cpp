// The page file (layout in ZarnDoc.h).
//
// Reading happens in two steps. The whole file is first read into a page of its own (the
// staging page), which item records see as the page being read; only when the last item has
// been read does this page take it over and the application, the main frame and the page's
// frame learn what the page changes for them. A damaged or foreign file therefore leaves this
// page and that state as they were: what item records changed while they were read (the load
// scale, the flash maxima, the pool entries they appended, the menu targets) is put back.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/LoadRollback.h"
#include "document/PagePictures.h"
#include "document/ZarnDoc.h"
#include "items/ItemLoadContext.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Prompt.h"

namespace {

constexpr int kCurrentFormatMark = 0x40000000;
constexpr int kColorMask = 0x1FFFFFF;

// The grids of a page just read that were left without cells: their buttons fit no layout.
void ReportDroppedGrids(CArchive& ar, const std::vector<CString>& names) {
    CString strGrids;
    for (const CString& strName : names)
        strGrids += (strGrids.IsEmpty() ? CString() : CString(u8"、")) + strName;
    const CString strPage = ar.GetFile() ? ar.GetFile()->GetFileName() : CString();
    CString text;
    text.Format(
        u8"页面 %s 中表格 %s 的单元格无法从按钮的位置确定（页面文件不保存单元格和边距），"
        u8"请在表格属性中检查边距并重新添加按钮。",
        strPage.GetString(), strGrids.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

}  // namespace

void CZarnDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StorePage(ar);
    else
        LoadPage(ar);
}

void CZarnDoc::CopyPageFields(const CZarnDoc& from) {
    m_strDeviceName = from.m_strDeviceName;
    m_nColorNum = from.m_nColorNum;
    m_dPhyWidth = from.m_dPhyWidth;
    m_dPhyHeight = from.m_dPhyHeight;
    m_nWidth = from.m_nWidth;
    m_nHeight = from.m_nHeight;
    m_cTransparency = from.m_cTransparency;
    m_cVideoPage = from.m_cVideoPage;
    m_cAutoRange = from.m_cAutoRange;
    m_iPageType = from.m_iPageType;
    m_clrBack = from.m_clrBack;
    m_cBackCol = from.m_cBackCol;
    m_cBackRow = from.m_cBackRow;
    m_rcPage = from.m_rcPage;
    m_bBgTransparent = from.m_bBgTransparent;
    m_nPageIndex = from.m_nPageIndex;
    m_bDynamicData = from.m_bDynamicData;
    m_iSwitchKey = from.m_iSwitchKey;
    m_strReserved = from.m_strReserved;
    m_strProjDesc = from.m_strProjDesc;
    m_cLoadMode = from.m_cLoadMode;
    m_cSwitchEffect = from.m_cSwitchEffect;
    m_nShowDelay = from.m_nShowDelay;
    m_strBgBmpName = from.m_strBgBmpName;
    m_bNewFormat = from.m_bNewFormat;
    m_cPenRow = from.m_cPenRow;
    m_cPenCol = from.m_cPenCol;
}

void CZarnDoc::StorePage(CArchive& ar) {
    MainFrame().m_pSerialDoc = this;

    // The reader reads a picture record for every page of type 2, so such a page without its
    // picture object is stored as a main page.
    IPagePictures* pPictures = GetPagePictures();
    CObject* pBg = (m_iPageType == 2 && !m_arrBgBmp.IsEmpty()) ? m_arrBgBmp[0] : nullptr;
    const bool bWithBg = pBg != nullptr && pPictures != nullptr;
    const int nPageType = (m_iPageType == 2 && !bWithBg) ? 0 : m_iPageType;

    ar << m_strDeviceName << (m_nColorNum | kCurrentFormatMark) << m_dPhyWidth << m_dPhyHeight
       << m_nWidth << m_nHeight;
    const int packed = static_cast<int>(static_cast<DWORD>(m_cTransparency) << 24 |
                                        static_cast<DWORD>(m_cVideoPage) << 20 |
                                        static_cast<DWORD>(m_cAutoRange) << 16);
    ar << packed << nPageType << static_cast<DWORD>(m_clrBack) << m_cBackCol << m_cBackRow;
    ar << static_cast<int>(m_rcPage.left) << static_cast<int>(m_rcPage.top)
       << static_cast<int>(m_rcPage.right) << static_cast<int>(m_rcPage.bottom);
    ar << m_bBgTransparent << m_nPageIndex << m_bDynamicData << m_iSwitchKey << m_strReserved
       << m_strProjDesc << theApp.m_iPageFileFlag << m_cLoadMode << m_cSwitchEffect << m_nShowDelay
       << m_strBgBmpName;

    if (bWithBg) {
        pCurItemBmp = nullptr;
        pPictures->StoreBackground(pBg, ar);
    }
    GetCurrentList().Serialize(ar);
}

void CZarnDoc::LoadPage(CArchive& ar) {
    CMainFrame& frame = MainFrame();
    CLoadRollback rollback(&frame);
    // A page read without a frame adapts to the panel a new frame would show.
    std::unique_ptr<CChildFrame> pOwnFrame;
    if (m_pFrame == nullptr)
        pOwnFrame = std::make_unique<CChildFrame>(frame);
    const CChildFrame& child = m_pFrame ? *m_pFrame : *pOwnFrame;

    auto pStaging = std::make_unique<CZarnDoc>();
    CZarnDoc& page = *pStaging;
    page.CopyPageFields(*this);
    page.m_pFrame = m_pFrame;
    frame.m_pSerialDoc = &page;
    void* const pArchiveDoc = ar.m_pDocument;
    ar.m_pDocument = &page;

    // Fields 1 to 6.
    int nColorWord = 0;
    ar >> page.m_strDeviceName >> nColorWord >> page.m_dPhyWidth >> page.m_dPhyHeight >>
        page.m_nWidth >> page.m_nHeight;
    page.m_nColorNum = nColorWord;
    const bool bCurrent = nColorWord >= 0xFFFFFF;

    int left = 0, top = 0, right = 0, bottom = 0;
    if (bCurrent) {
        page.m_bNewFormat = 1;
        int packed = 0;
        int nFileFlag = 0;  // always 1 after a read: step 6 below
        DWORD clrBack = 0;
        ar >> packed >> page.m_iPageType >> clrBack >> page.m_cBackCol >> page.m_cBackRow;
        ar >> left >> top >> right >> bottom;
        ar >> page.m_bBgTransparent >> page.m_nPageIndex >> page.m_bDynamicData >>
            page.m_iSwitchKey >> page.m_strReserved >> page.m_strProjDesc >> nFileFlag >>
            page.m_cLoadMode >> page.m_cSwitchEffect >> page.m_nShowDelay >> page.m_strBgBmpName;
        page.m_clrBack = clrBack;
        page.m_cAutoRange = static_cast<BYTE>((packed >> 16) & 0x3);
        page.m_cTransparency = static_cast<BYTE>((packed >> 24) & 0xFF);
        page.m_cVideoPage = static_cast<BYTE>((packed >> 20) & 0x3);
    } else {
        // An old page file would otherwise be read with the current record layouts.
        page.m_bNewFormat = 0;
        int packed = 0;
        int typeAndCount = 0;
        DWORD clrBack = 0;
        ar >> packed >> typeAndCount >> clrBack >> page.m_cBackCol >> page.m_cBackRow;
        ar >> left >> top >> right >> bottom >> page.m_bBgTransparent;
        page.m_clrBack = clrBack;
        page.m_iPageType = typeAndCount & 0xFF;
        page.m_cLoadMode = static_cast<BYTE>((packed >> 10) & 0xF);
        page.m_nShowDelay = packed & 0x1FF;
        page.m_cVideoPage = 0;
        page.m_cTransparency = 0;
        if ((typeAndCount >> 8) > 1)
            ar >> page.m_nPageIndex >> page.m_strProjDesc;
    }
    page.m_rcPage = CRect(left, top, right, bottom);
    page.m_nColorNum &= kColorMask;

    // Items rescale their corners while they are read when the page was made for another
    // screen width. The first page read since the start sets the screen size itself.
    const int nFileWidth = page.m_nWidth;
    const int nFileHeight = page.m_nHeight;
    const int nScreenWidth = s_bFirstPageLoad ? nFileWidth : theApp.m_iScreenWidth;
    theApp.m_fLoadScale = 0.0f;
    if (theApp.m_bScaleOnLoad && nScreenWidth > 0 && nFileWidth > 0 && nScreenWidth != nFileWidth)
        theApp.m_fLoadScale = static_cast<float>(nScreenWidth) / static_cast<float>(nFileWidth);

    if (!bCurrent && page.m_iPageType > 2)
        page.m_iPageType = 2;

    if (page.m_iPageType == 2) {
        IPagePictures* pPictures = GetPagePictures();
        if (pPictures == nullptr)
            throw CArchiveException(CArchiveException::badClass,
                                    "background pictures cannot be read here");
        pCurItemBmp = nullptr;
        std::unique_ptr<CObject> pBg = pPictures->LoadBackground(ar);
        // A picture made for another panel size does not fit this project's pages.
        if (frame.m_bNoPageLoaded ||
            (nFileWidth == child.m_nLcdWidth && nFileHeight == child.m_nLcdHeight)) {
            if (page.m_strBgBmpName == "")
                page.m_strBgBmpName = pPictures->GetBackgroundName(pBg.get());
            page.m_arrBgBmp.InsertAt(0, std::move(pBg));
        } else {
            page.m_iPageType = 0;
        }
    }

    // The page takes the project's panel unless it is the first page read.
    const bool bFrameTakesPage = frame.m_bNoPageLoaded != 0;
    const bool bResized = !bFrameTakesPage && (child.m_nLcdWidth != page.m_nWidth ||
                                               child.m_nLcdHeight != page.m_nHeight);
    if (bResized) {
        page.m_dPhyWidth = child.m_dPhyWidth;
        page.m_dPhyHeight = child.m_dPhyHeight;
        page.m_nWidth = child.m_nLcdWidth;
        page.m_nHeight = child.m_nLcdHeight;
    }

    page.SetPenCodeFromColors(false);
    {
        CItemLoadScope scope(&page, page.m_bNewFormat);
        page.GetCurrentList().Serialize(ar);
    }

    // ---- The whole file has been read. ----
    ar.m_pDocument = pArchiveDoc;
    CopyPageFields(page);
    GetCurrentList() = std::move(page.GetCurrentList());
    m_arrBgBmp = std::move(page.m_arrBgBmp);
    for (CItemBase* pItem : GetCurrentList())
        if (pItem != nullptr)
            pItem->m_pDoc = this;
    m_bResizedOnRead = bResized ? 1 : 0;
    const std::vector<CString> droppedGrids = RelinkTableGrids();
    RelinkSharedCopies(ar);
    frame.m_pSerialDoc = this;
    pStaging.reset();
    rollback.Commit();

    if (bCurrent && theApp.m_iColorDepth == 255)
        theApp.SetPixelFormatFromColors(nColorWord);
    frame.ShowProjectDesc(m_strProjDesc);
    theApp.m_iPageFileFlag = 1;
    if (s_bFirstPageLoad) {
        theApp.m_iScreenWidth = nFileWidth;
        theApp.m_iScreenHeight = nFileHeight;
        s_bFirstPageLoad = 0;
    }
    if (m_pFrame) {
        m_pFrame->m_strDeviceName = m_strDeviceName;
        m_pFrame->m_nColorNum = m_nColorNum;
        if (bFrameTakesPage) {
            // The main frame's panel is the first page's too, as a project's first page sets
            // it: a page read again later (closed and reopened outside a project) is not cut
            // down to the panel the program started with.
            frame.m_dPhyWidth = m_dPhyWidth;
            frame.m_dPhyHeight = m_dPhyHeight;
            frame.m_nLcdWidth = m_nWidth;
            frame.m_nLcdHeight = m_nHeight;
            m_pFrame->m_dPhyWidth = m_dPhyWidth;
            m_pFrame->m_dPhyHeight = m_dPhyHeight;
            m_pFrame->m_nLcdWidth = m_nWidth;
            m_pFrame->m_nLcdHeight = m_nHeight;
        }
        m_pFrame->RecalcPanelSize();
    }
    frame.m_nColorNum = m_nColorNum;
    theApp.m_b16Bit = 1;
    // The next free flash place lies behind the highest picture read, and never moves back:
    // the pictures placed since an earlier read lie before it too.
    const int nMaxPos = theApp.m_iMaxFlashPos;
    theApp.KeepNextFlashPosBehind(static_cast<long long>((nMaxPos >> 10) & 0x3FF) * 256 +
                                  (nMaxPos & 0x3FF) + std::max(theApp.m_iMaxFlashPages, 0));
    frame.m_bNoPageLoaded = 0;
    if (!droppedGrids.empty())
        ReportDroppedGrids(ar, droppedGrids);
}
