/*
 * Keeps three views of the project's pages in step: the flash map, the order list and the links
 * from page to page. The lists hold text, so a handler cuts an order entry to its page name and
 * looks for the open page of that name. The selection on the map lives in the pages themselves, in
 * m_bMapSelected, and dragging, painting and the mode change read it from there. Painting also
 * rebuilds the occupancy and the overlap flag, so that flag is only as recent as the last paint.
 */
#include "project/PageManageModel.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/ZarnDoc.h"
#include "download/ShowFlgModel.h"
#include "platform/core/Prompt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"

namespace {

// The last cell is the display's own; no page may take it.
constexpr int kReservedCell = 255;
// Stored as the next page's number when a page has no successor, together with the name from
// NoPageName.
constexpr BYTE kNoPage = 0xFF;

CString NoPageName() {
    return CString(u8"无");
}

}  // namespace

CPageManageModel::CPageManageModel() = default;

BOOL CPageManageModel::OnInitDialog() {
    m_iDisplayMode = MODE_INDEPENDENT;
    m_bNextPageEnabled = FALSE;
    m_strRelation = theApp.m_strPageRela;
    FillLists();
    return TRUE;
}

// Refilling drops the selected row, so callers that need one must set it again afterwards. The
// page table is rebuilt before the pages are walked.
void CPageManageModel::FillLists() {
    m_arrOrder.RemoveAll();
    m_arrNextPages.RemoveAll();
    m_iOrderSel = -1;
    theApp.BuildPageTable();
    int nLargestBlock = -1;
    int n = 0;
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        CString prefix;
        // For this page type the picture index is looked up again from the bitmap name, because
        // the prefix and the size below both use it.
        if (pDoc->m_iPageType == 3)
            pDoc->m_cBgPicIndex =
                static_cast<BYTE>(theApp.FindBackgroundPictureIndex(pDoc->m_strBgBmpName));
        if (pDoc->m_iPageType == 2 || pDoc->m_iPageType == 3) {
            // The first page with picture 3 gets "0_3. " and a page of another type in second
            // place gets "1__. ". StripOrderPrefix depends on the ". " at the end.
            prefix.Format("%d_%d. ", n, pDoc->m_cBgPicIndex);
            nLargestBlock = std::max<int>(nLargestBlock, pDoc->m_cBgPicIndex);
        } else {
            prefix.Format("%d__. ", n);
        }
        m_arrOrder.Add(prefix + pDoc->GetPageFileName());
        m_arrNextPages.Add(pDoc->GetPageFileName());
        ++n;
    }
    // Indexes count from 0, hence the plus one; with no picture page, -1 + 1 gives size 0. A
    // largest index of 1 at 800 x 480 and 2 bytes per pixel makes 2 x 768000 = 1536000 bytes,
    // shown as "1,476 Kb": one whole megabyte and 476 KB. The long long keeps the product from
    // overflowing an int.
    const long long nBytes = static_cast<long long>(nLargestBlock + 1) * theApp.m_iScreenWidth *
                             theApp.m_iScreenHeight * (theApp.m_b16Bit ? 2 : 3);
    m_strFullSize.Format("%lld,%lld Kb", nBytes / 1048576, nBytes % 1048576 / 1024);
    m_arrNextPages.Add(NoPageName());
    // The combo is sorted.
    std::sort(m_arrNextPages.begin(), m_arrNextPages.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

void CPageManageModel::PaintFlashMap(CDC* pDC) {
    const int w = m_rcMap.Width();
    const int h = m_rcMap.Height();
    if (pDC) {
        // Sixteen cells need seventeen lines each way, the last one closing the grid.
        for (int i = 0; i <= 16; ++i) {
            pDC->MoveTo(20, 20 + 20 * i);
            pDC->LineTo(w + 20, 20 + 20 * i);
            pDC->MoveTo(20 + 20 * i, 20);
            pDC->LineTo(20 + 20 * i, h + 20);
        }
        // This greys the reserved cell 255, in row 15 and column 15: 20 + 15 * 20 = 320.
        pDC->FillSolidRect(CRect(320, 320, 340, 340), RGB(0x7D, 0x7D, 0x7D));
    }
    // The occupancy starts afresh on each paint, with the reserved cell taken before any page is
    // drawn. The same array then goes to each page in turn, so a later page meets the cells of the
    // earlier ones.
    std::fill(std::begin(m_used), std::end(m_used), 0);
    m_used[kReservedCell] = 1;
    // Painting without a surface still works out the occupancy: draw into a scratch image.
    CDC scratch;
    CBitmap bitmap;
    CDC* pTarget = pDC;
    if (pTarget == nullptr) {
        scratch.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&scratch, w + 40, h + 40);
        scratch.SelectObject(&bitmap);
        pTarget = &scratch;
    }
    int nCounted = 0;
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        int bFlag = 0;
        pDoc->DrawFlashMap(pTarget, m_rcMap, m_used, &bFlag);
        if (bFlag)
            ++nCounted;
        if (pDoc->m_bMapSelected)
            pDoc->DrawFlashMapSelection(pTarget, m_rcMap);
    }
    m_bOverlap = nCounted > 0 ? 1 : 0;
}

BOOL CPageManageModel::AreaOverlaps() {
    PaintFlashMap(nullptr);
    return m_bOverlap ? TRUE : FALSE;
}

void CPageManageModel::ClearFields() {
    m_nStartPage = 0;
    m_strPageName.Empty();
    m_nLength = 0;
}

void CPageManageModel::ShowPage(const CZarnDoc* pDoc) {
    m_nStartPage = pDoc->m_nPageNo;
    m_strPageName = pDoc->GetPageFileName();
    m_nLength = pDoc->m_nPageBlocks;
    m_strNextPage = pDoc->m_strNextPage;
}

// A press inside the map starts a drag even when it hits no page; OnMouseMove then finds no
// selected page and does nothing. The fields are cleared first, so they stay empty in that case.
BOOL CPageManageModel::OnLButtonDown(CPoint point) {
    if (!m_rcMap.PtInRect(point))
        return FALSE;
    m_bDragging = 1;
    m_iOrderSel = -1;
    m_strNextPage.Empty();
    ClearFields();
    BOOL bRepaint = FALSE;
    // The loop doesn't stop at the first hit: each page must see the click to update its own
    // selection.
    for (CZarnDoc* pDoc : theApp.GetProjectPages())
        if (pDoc->OnLButtonDownCZarnDoc(m_rcMap, point.x, point.y))
            bRepaint = TRUE;
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        if (!pDoc->m_bMapSelected)
            continue;
        for (int i = 0; i < m_arrOrder.GetSize(); ++i) {
            CString name = m_arrOrder[i];
            StripOrderPrefix(name);
            if (CZarnApp::IsSamePageName(name, pDoc->GetPageFileName()))
                m_iOrderSel = i;
        }
        ShowPage(pDoc);
    }
    return bRepaint;
}

CZarnDoc* CPageManageModel::SelectedMapPage() const {
    for (CZarnDoc* pDoc : theApp.GetProjectPages())
        if (pDoc->m_bMapSelected)
            return pDoc;
    return nullptr;
}

BOOL CPageManageModel::OnMouseMove(CPoint point) {
    CZarnDoc* pDoc = m_bDragging ? SelectedMapPage() : nullptr;
    if (pDoc == nullptr)
        return FALSE;
    // The pointer is held inside the map, so the start stays one of its 256 cells.
    const int x = std::clamp<int>(point.x, m_rcMap.left, m_rcMap.left + kMapPixels - 1);
    const int y = std::clamp<int>(point.y, m_rcMap.top, m_rcMap.top + kMapPixels - 1);
    pDoc->SetPageNoFromPoint(m_rcMap, x, y);
    const int nBlocks = pDoc->MeasurePageBlocks();
    // The frame keeps its own entry for the page; start and length are copied there so that both
    // agree while the page is dragged.
    if (CMainFrame* pFrame = theApp.GetMainFrame()) {
        for (int i = 0; i < pFrame->m_arrPages.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CDocObj*>(pFrame->m_arrPages[i]);
            if (pEntry &&
                CZarnApp::IsSamePageName(pEntry->m_strFileName, pDoc->GetPageFileName())) {
                pEntry->m_nPageNo = pDoc->m_nPageNo;
                pEntry->m_nPageBlocks = nBlocks;
                break;
            }
        }
    }
    ShowPage(pDoc);
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

void CPageManageModel::OnLButtonUp() {
    m_bDragging = 0;
}

void CPageManageModel::OnSelchangePageOrder() {
    if (m_iOrderSel < 0 || m_iOrderSel >= m_arrOrder.GetSize())
        return;
    // The display is sent the row number in the order list, not the page's start cell.
    CShowFlgModel::SendShowPage(static_cast<BYTE>(m_iOrderSel));
    CString name = m_arrOrder[m_iOrderSel];
    StripOrderPrefix(name);
    for (CZarnDoc* pDoc : theApp.GetProjectPages()) {
        if (pDoc->GetPageFileName() == name) {
            pDoc->m_bMapSelected = 1;
            ShowPage(pDoc);
        } else {
            // Deselecting the others leaves a single page for SelectedMapPage to find.
            pDoc->m_bMapSelected = 0;
        }
    }
}

// For entries A, B, C with bWrap the links are A to B, B to C and C to A, as (2 + 1) % 3 = 0;
// without it C gets no successor. A single page with bWrap links to itself. Entries whose page
// isn't open are skipped.
void CPageManageModel::LinkPages(bool bWrap) {
    const int n = m_arrOrder.GetSize();
    for (int i = 0; i < n; ++i) {
        CString name = m_arrOrder[i];
        StripOrderPrefix(name);
        CZarnDoc* pDoc = FindOpenPage(name);
        if (pDoc == nullptr)
            continue;
        if (!bWrap && i == n - 1) {
            pDoc->m_strNextPage = NoPageName();
            pDoc->m_cNextPageNo = kNoPage;
            continue;
        }
        CString next = m_arrOrder[(i + 1) % n];
        StripOrderPrefix(next);
        // A link is set only to a page that is open.
        if (CZarnDoc* pNext = FindOpenPage(next)) {
            pDoc->m_strNextPage = pNext->GetPageFileName();
            pDoc->m_cNextPageNo = static_cast<BYTE>(pNext->m_nPageNo);
        }
    }
}

// The radio order differs from the values kept in m_iShowMode: cycle is 1, sequential 2,
// independent 0 and manual 3. Manual mode leaves the existing links alone, so the user can edit
// them one at a time.
void CPageManageModel::OnDisplayMode(int nMode) {
    m_iDisplayMode = nMode;
    m_bNextPageEnabled = nMode == MODE_MANUAL;
    CZarnDoc* pSelected = SelectedMapPage();
    switch (nMode) {
        case MODE_CYCLE:
            if (theApp.m_b16Bit && theApp.m_bBigPage == 1)
                AfxMessageBox(u8"提醒：显示屏在正常使用时只能选“独立显示”下载画面。");
            theApp.m_iShowMode = 1;
            LinkPages(true);
            break;
        case MODE_SEQUENTIAL:
            theApp.m_iShowMode = 2;
            LinkPages(false);
            break;
        case MODE_INDEPENDENT:
            theApp.m_iShowMode = 0;
            for (const CString& entry : m_arrOrder) {
                CString name = entry;
                StripOrderPrefix(name);
                if (CZarnDoc* pDoc = FindOpenPage(name)) {
                    pDoc->m_strNextPage = NoPageName();
                    pDoc->m_cNextPageNo = kNoPage;
                }
            }
            if (pSelected) {
                for (int i = 0; i < m_arrOrder.GetSize(); ++i) {
                    CString name = m_arrOrder[i];
                    StripOrderPrefix(name);
                    if (CZarnApp::IsSamePageName(name, pSelected->GetPageFileName()))
                        m_iOrderSel = i;
                }
            }
            break;
        case MODE_MANUAL:
            theApp.m_iShowMode = 3;
            break;
        default:
            return;
    }
    // The mode may have rewritten the selected page's link, so the shown entry is read again.
    if (pSelected)
        m_strNextPage = pSelected->m_strNextPage;
}

// The change applies to the page named in the fields, so one must have been shown first. If the
// chosen page isn't open its name is still stored, but with the number for no page.
void CPageManageModel::OnSelchangeNextPage(const CString& strName) {
    if (m_strPageName.IsEmpty()) {
        AfxMessageBox(u8"请选择你要修改的页面");
        return;
    }
    CZarnDoc* pDoc = FindOpenPage(m_strPageName);
    if (pDoc == nullptr)
        return;
    pDoc->m_strNextPage = strName;
    const CZarnDoc* pNext = strName == NoPageName() ? nullptr : FindOpenPage(strName);
    pDoc->m_cNextPageNo = pNext ? static_cast<BYTE>(pNext->m_nPageNo) : kNoPage;
    m_strNextPage = strName;
}

void CPageManageModel::MoveEntry(BOOL bUp, BOOL bToTop) {
    if (m_iOrderSel < 0)
        return;
    if (!theApp.MovePageEntry(bUp, bToTop, m_iOrderSel))
        return;
    // After a move the lists are built again, which resets the selection to -1, so the fields are
    // emptied to match. A refused move leaves both as they were.
    FillLists();
    ClearFields();
}

void CPageManageModel::OnMoveTop() {
    MoveEntry(TRUE, TRUE);
}

void CPageManageModel::OnMoveUp() {
    MoveEntry(TRUE, FALSE);
}

void CPageManageModel::OnMoveDown() {
    MoveEntry(FALSE, FALSE);
}

void CPageManageModel::OnRelationChanged() {
    theApp.m_strPageRela = m_strRelation;
    theApp.SetConfigValue("m_strPageRela", m_strRelation);
}

// In "3_12. main" the separator is at 4, so the text from 6 on, "main", remains. Taking the first
// ". " keeps a name that contains one itself whole, and text without it is left unchanged.
void CPageManageModel::StripOrderPrefix(CString& strEntry) {
    const int n = strEntry.Find(". ");
    if (n >= 0)
        strEntry = strEntry.Mid(n + 2);
}

CZarnDoc* CPageManageModel::FindOpenPage(const CString& strName) {
    for (CZarnDoc* pDoc : theApp.GetProjectPages())
        if (CZarnApp::IsSamePageName(pDoc->GetPageFileName(), strName))
            return pDoc;
    return nullptr;
}

// Inserting before removing shifts the source by one when the target lies above it. In A B C D,
// moving 3 to 1 gives A D B C D, then index 4 is removed; moving 0 to 2 inserts at 3, then index 0
// is removed, giving B C A D. An index out of range changes nothing and returns nSource.
int CPageManageModel::DragOrderEntry(CStringArray& arrEntries, int nSource, int nTarget) {
    const int n = arrEntries.GetSize();
    if (nSource < 0 || nSource >= n || nTarget < 0 || nTarget >= n)
        return nSource;
    const CString text = arrEntries[nSource];
    if (nTarget < nSource) {
        arrEntries.InsertAt(nTarget, text);
        arrEntries.RemoveAt(nSource + 1);
    } else {
        arrEntries.InsertAt(nTarget + 1, text);
        arrEntries.RemoveAt(nSource);
    }
    return nTarget;
}

// Names are appended without clearing arrNames, so the caller should pass an empty array.
void CPageManageModel::GetOrderPageNames(CStringArray& arrNames) const {
    for (const CString& entry : m_arrOrder) {
        CString name = entry;
        StripOrderPrefix(name);
        arrNames.Add(name);
    }
}
