// The page document: construction, new page, closing, the page-file name and the lookups.

#include "document/ZarnDoc.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ChildFrame.h"
#include "document/PagePictures.h"
#include "platform/core/DataFolder.h"

// Sets up a page from the main frame's panel settings, takes it apart again, and answers questions
// about its title, range, buttons and command state. The constructor and OnNewDocument copy the
// frame's values, so a later panel change reaches the page only through calls such as
// UpdatePageArea. Closing and destruction both take the page off the application's open-page list,
// whose two maintenance methods stand at the end. Lookups and range work use the current list of
// the undo ring, not its other snapshots.
BYTE CZarnDoc::s_bFirstPageLoad = 1;

CMainFrame& CZarnDoc::MainFrame() {
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        return *pFrame;
    // Built once, on the first call without a main frame, then shared by later calls; anything
    // written to it stays for them.
    static CMainFrame fresh;
    return fresh;
}

CZarnDoc::CZarnDoc() {
    // BuildRecord compares against this exact text to tell that the page has no successor.
    m_strNextPage = u8"无";
    const CMainFrame& frame = MainFrame();
    m_nPageNo = frame.m_nNextPageNo;
    m_strDeviceName = frame.m_strDeviceName;
    m_nColorNum = frame.m_nColorNum;
    m_bBmpSupport = frame.m_bBmpSupport;
    m_dPhyWidth = frame.m_dPhyWidth;
    m_dPhyHeight = frame.m_dPhyHeight;
    m_nWidth = frame.m_nLcdWidth;
    m_nHeight = frame.m_nLcdHeight;
    // With true the call cannot fail: a count without a pen code gives row 0, column 0.
    SetPenCodeFromColors(true);
}

CZarnDoc::~CZarnDoc() {
    theApp.RemoveDocument(this);
    CMainFrame& frame = MainFrame();
    if (frame.m_pSerialDoc == this)
        frame.m_pSerialDoc = nullptr;
    if (theApp.m_pDownDoc == this)
        theApp.m_pDownDoc = nullptr;

    // The page's pictures stay in the pool without owner: nothing downloads or draws them now.
    // With the picture library the owners were unlinked here and the items leave the pictures
    // alone (an item of another page may hold one too); without it each item clears its own.
    UnlinkPictureOwners();
    // The earlier value is put back afterwards, so a page destroyed while the flag is already set
    // leaves it set.
    const BYTE bWasFreeing = theApp.m_bFreeingPool;
    if (GetPagePictures() != nullptr)
        theApp.m_bFreeingPool = 1;
    for (CItemArray& list : m_arrItems)
        list.RemoveAll();
    theApp.m_bFreeingPool = bWasFreeing;
    m_arrBgBmp.RemoveAll();
}

BOOL CZarnDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    const CMainFrame& frame = MainFrame();
    SetTitle(paths::Join(frame.m_strProjDir, frame.m_strPageName));
    // Both corners are inclusive, hence the minus one: a 480 x 272 panel gives (0, 0, 479, 271).
    m_rcPage = CRect(0, 0, frame.m_nLcdWidth - 1, frame.m_nLcdHeight - 1);
    m_clrBack = 0;
    m_cBackRow = 0;
    m_cBackCol = 0;
    m_strBgBmpName = "";
    return TRUE;
}

void CZarnDoc::OnCloseDocument() {
    // Has to run while the page still has its items, since copies on other pages go on showing
    // their pictures.
    KeepClosedSources();
    // The navigation bar lists the project's pages, open or not: the row stays.
    theApp.RemoveDocument(this);
    CDocument::OnCloseDocument();
}

CString CZarnDoc::GetPageFileName() const {
    CString name = GetTitle();
    name.Trim();
    // Only these two spellings count as an ending: "A.Pgs" becomes "A.Pgs.pgs".
    const CString tail = name.Right(4);
    if (tail != ".pgs" && tail != ".PGS")
        name += ".pgs";
    return name;
}

void CZarnDoc::UpdatePageArea() {
    CRect& rc = m_rcPage;
    // A popup page without automatic range enters neither branch and keeps its range.
    if (m_iPageType == 1 && m_cAutoRange) {
        // The box of the items wholly on the screen; -1 throughout when there is none.
        short l = -1, t = -1, r = -1, b = -1;
        bool bFirst = true;
        const CItemArray& list = GetCurrentList();
        for (int i = 0; i < list.GetSize(); ++i) {
            const CItemBase* pItem = list[i];
            if (pItem == nullptr)
                continue;
            CRect box(pItem->m_ptTopLeft, pItem->m_ptBottomRight);
            box.NormalizeRect();
            // The far edges may equal the screen size: at width 480 a right edge of 480 counts,
            // 481 does not.
            if (box.left < 0 || box.top < 0 || box.right > theApp.m_iScreenWidth ||
                box.bottom > theApp.m_iScreenHeight)
                continue;
            const auto L = static_cast<short>(box.left), T = static_cast<short>(box.top),
                       R = static_cast<short>(box.right), B = static_cast<short>(box.bottom);
            // The first box replaces the -1 start values, which std::min would otherwise keep.
            // Boxes (10, 20, 50, 60) and (30, 5, 90, 40) give (10, 5, 90, 60).
            l = bFirst ? L : std::min(l, L);
            t = bFirst ? T : std::min(t, T);
            r = bFirst ? R : std::max(r, R);
            b = bFirst ? B : std::max(b, B);
            bFirst = false;
        }
        const CRect area(l, t, r, b);
        if (area != rc) {
            rc = area;
            SetModifiedFlag();
        }
    } else if (m_iPageType != 1) {
        // Asks the application directly instead of MainFrame(), so without a frame the range stays
        // instead of taking the fallback's defaults.
        CMainFrame* pFrame = theApp.GetMainFrame();
        if (pFrame != nullptr)
            rc = CRect(0, 0, pFrame->m_nLcdWidth - 1, pFrame->m_nLcdHeight - 1);
    }
}

short CZarnDoc::FindButtonByKeyCode(WORD wSeq, WORD* pListIndex) {
    const CItemArray& list = GetCurrentList();
    const CObArray& pool = theApp.m_bmpObjArray;
    for (int i = 0; i < list.GetSize(); ++i) {
        const CItemBase* pItem = list[i];
        if (pItem == nullptr || pItem->m_nItemType != kind::Button)
            continue;
        const int idx = pItem->m_iBmpIndex;
        if (idx < 0 || idx >= pool.GetSize() || pool[idx] == nullptr)
            continue;
        if (pItem->m_SeqTag < 0x2000 && pItem->m_SeqTag == wSeq) {
            *pListIndex = static_cast<WORD>(i);
            return static_cast<short>(idx);
        }
    }
    return -1;
}

BOOL CZarnDoc::SetPenCodeFromColors(bool bAllCounts) {
    BYTE row = 0;
    BYTE col = 0;
    switch (m_nColorNum) {
        case 8:
            col = 7;
            break;
        case 16:
            col = 15;
            break;
        case 64:
            row = 7;
            col = 7;
            break;
        case 256:
            row = 15;
            col = 15;
            break;
        case 65535:
        case 65536:
        case 262143:
        case 262144:
        case 16777215:
        case 16777216:
            // The high colour counts share the 256-colour code, but only for a caller that accepts
            // all counts.
            if (!bAllCounts)
                return FALSE;
            row = 15;
            col = 15;
            break;
        default:
            if (!bAllCounts)
                return FALSE;
            break;
    }
    m_cPenRow = row;
    m_cPenCol = col;
    return TRUE;
}

BOOL CZarnDoc::OnUpdateDeleteSelected() const {
    // The multi-select tool enables the command even when nothing is selected.
    return theApp.m_iToolKind == kind::ToolMultiSelect || HasItemSelection();
}

void CZarnDoc::OnAllSameKind() {
    theApp.m_bAllSameKind = theApp.m_bAllSameKind ? 0 : 1;
}

void CZarnDoc::OnCommSettings() {
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->DoCommuSetDlg();
}

BOOL CZarnDoc::OnUpdateAllSameKind() const {
    return theApp.m_bAllSameKind != 0;
}

void CZarnApp::AddDocument(CZarnDoc* pDoc) {
    if (pDoc && std::find(m_arrOpenDocs.begin(), m_arrOpenDocs.end(), pDoc) == m_arrOpenDocs.end())
        m_arrOpenDocs.push_back(pDoc);
}

void CZarnApp::RemoveDocument(CZarnDoc* pDoc) {
    // Does nothing for a page not in the list, so the destructor may repeat the removal made by
    // OnCloseDocument.
    std::erase(m_arrOpenDocs, pDoc);
}
