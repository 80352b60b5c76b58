/*
 * Models a map of one block of 256 flash pages, and the choosing, moving and dragging of the
 * pictures placed on it. The pictures live in theApp's pool; m_nameToPool ties each name row to a
 * pool index, so ReloadNames has to run again after the pool has changed. Choosing a row or
 * clicking the map fills the fields through ShowPicture, while ChangePlace and OnMouseMove write a
 * new place back into the picture. PaintPartBmpMap works out occupancy and overlap; the mouse and
 * combo handlers do not call it, so m_bOverlap describes the last paint.
 */
#include "project/PartBmpManageModel.h"

#include <algorithm>
#include <string>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"

namespace {

// The picture's item, when the picture still has one.
CItemBase* ItemOf(const CBaseObj* pObj) {
    // m_pItem is tested before GetOwnerItem is called, so a null picture and one whose item is
    // gone both give null.
    return pObj && pObj->m_pItem ? pObj->GetOwnerItem() : nullptr;
}

// The open page that holds the item; null when it is not open.
CZarnDoc* PageOf(const CItemBase* pItem) {
    if (pItem == nullptr)
        return nullptr;
    const std::vector<CZarnDoc*> docs = theApp.GetProjectPages();
    // The item's page pointer is only compared with the open pages and handed out on a match, so a
    // pointer to a closed page is not followed.
    return std::find(docs.begin(), docs.end(), pItem->m_pDoc) != docs.end() ? pItem->m_pDoc
                                                                            : nullptr;
}

CBaseObj* PoolPicture(int nIndex) {
    if (nIndex < 0 || nIndex >= theApp.m_bmpObjArray.GetSize())
        return nullptr;
    // The cast gives null for an entry of another type, so callers have to test the result even
    // for a valid index.
    return dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[nIndex]);
}

// The name behind the last folder separator.
CString ShortName(const CString& strName) {
    // ReverseFind gives -1 for a separator that does not occur, so the larger result is the last
    // separator of either kind; -1 from both means the name has no folder and is returned whole.
    const int n = std::max(strName.ReverseFind('\\'), strName.ReverseFind('/'));
    return n >= 0 ? strName.Mid(n + 1) : strName;
}

}  // namespace

BOOL CPartBmpManageModel::OnInitDialog() {
    // PaintPartBmpMap only ever raises this count, so it has to start from 0 here.
    m_nUsedBlocks = 0;
    ReloadNames();
    if (const CBaseObj* pFirst = PoolPicture(0))
        m_cShownBlock = static_cast<BYTE>(pFirst->m_iBlock);
    return TRUE;
}

void CPartBmpManageModel::ReloadNames() {
    // The choice is remembered as a pool index because row numbers shift when pictures drop out.
    // It must be read before m_nameToPool is cleared.
    const int nChosenPool = m_iNameSel >= 0 && m_iNameSel < static_cast<int>(m_nameToPool.size())
                                ? m_nameToPool[m_iNameSel]
                                : -1;
    m_arrNames.RemoveAll();
    m_nameToPool.clear();
    m_iNameSel = -1;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        const CBaseObj* pObj = PoolPicture(i);
        if (ItemOf(pObj) == nullptr)
            continue;
        // m_nameToPool has not grown yet, so its size is the number of the row about to be added.
        if (i == nChosenPool)
            m_iNameSel = static_cast<int>(m_nameToPool.size());
        m_arrNames.Add(ShortName(pObj->m_strBmpName));
        m_nameToPool.push_back(i);
    }
    // No row is chosen any more, so the fields that described the chosen picture are emptied with
    // it.
    if (m_iNameSel < 0) {
        m_iBlockSel = m_iStartPageSel = -1;
        m_nLength = 0;
        m_strSizeText.Empty();
        m_strPageText.Empty();
    }
}

CBaseObj* CPartBmpManageModel::PictureOfRow(int nRow) const {
    if (nRow < 0 || nRow >= static_cast<int>(m_nameToPool.size()))
        return nullptr;
    return PoolPicture(m_nameToPool[nRow]);
}

void CPartBmpManageModel::PaintPartBmpMap(CDC* pDC) {
    // All pictures of one paint share m_used, so what the previous paint left there must go first.
    std::fill(std::begin(m_used), std::end(m_used), 0);
    m_strMapCaption.Format(u8"局部位图区 第%d块存储结构", m_cShownBlock);
    int nCounted = 0;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        CBaseObj* pObj = PoolPicture(i);
        if (pObj == nullptr || pObj->m_pItem == nullptr)
            continue;
        BOOL bFlag = FALSE;
        const long long n = pObj->GetPageCount();
        long long nSpan = 0;
        // A picture may run past the end of its block. With m_iPage 200 and 100 pages in block 3,
        // the sum is 300, nRest is 44 and nBlocks is 1, so it also shows in block 4, with nSpan 1.
        // An nSpan of 0 means the shown block is not a continuation.
        if (pObj->m_iPage + n > kPages) {
            const long long nRest = pObj->m_iPage + n - kPages;
            const long long nBlocks = (nRest + kPages - 1) / kPages;
            if (m_cShownBlock >= pObj->m_iBlock + 1 && m_cShownBlock <= pObj->m_iBlock + nBlocks)
                nSpan = m_cShownBlock - pObj->m_iBlock;
        }
        if (m_cShownBlock == pObj->m_iBlock || nSpan != 0) {
            pObj->DrawBlockPages(pDC, m_rcMap, m_used, &bFlag, static_cast<BYTE>(nSpan),
                                 m_cShownBlock);
            if (bFlag)
                ++nCounted;
            if (pObj->m_bSelected)
                pObj->DrawSelection(pDC, m_rcMap, m_used);
        }
        // The number of blocks needed from block 0 to the picture's end, rounded up: page 200 with
        // 100 pages in block 3 gives 555 / 256 = 2, plus 3, so 5.
        const long long nReach = (pObj->m_iPage + n + kPages - 1) / kPages + pObj->m_iBlock;
        m_nUsedBlocks = static_cast<int>(std::max<long long>(m_nUsedBlocks, nReach));
    }
    m_bOverlap = nCounted > 0 ? 1 : 0;
}

// Borrows m_cShownBlock and the painting code to test one block after another. The closing paint
// with the old block is what restores m_used, the caption and m_bOverlap for the caller.
int CPartBmpManageModel::OverlapBlock() {
    const BYTE cShown = m_cShownBlock;
    int nOverlap = -1;
    // The counter is an int because a BYTE would wrap from 255 to 0 and never reach the limit.
    for (int nBlock = 0; nBlock < 256 && nOverlap < 0; ++nBlock) {
        m_cShownBlock = static_cast<BYTE>(nBlock);
        PaintPartBmpMap(nullptr);
        if (m_bOverlap)
            nOverlap = nBlock;
    }
    m_cShownBlock = cShown;
    PaintPartBmpMap(nullptr);
    return nOverlap;
}

// The picture must not be null; its item may be, which gives a size of 0 * 0 and an empty page
// name.
void CPartBmpManageModel::ShowPicture(CBaseObj* pObj) {
    const CItemBase* pItem = ItemOf(pObj);
    m_iBlockSel = pObj->m_iBlock;
    m_iStartPageSel = pObj->m_iPage;
    m_nLength = pObj->GetPageCount();
    const CZarnDoc* pDoc = PageOf(pItem);
    m_strPageText = pDoc ? pDoc->GetPageFileName() : CString();
    m_strSizeText.Format("%d * %d", pItem ? pItem->m_rcDraw.Width() : 0,
                         pItem ? pItem->m_rcDraw.Height() : 0);
}

void CPartBmpManageModel::OnSelchangeName() {
    CBaseObj* pObj = PictureOfRow(m_iNameSel);
    if (m_iNameSel < 0 || pObj == nullptr)
        return;
    if (ItemOf(pObj) == nullptr) {
        AfxMessageBox(u8"该位图已经被删除");
        return;
    }
    // The flags of all listed pictures are cleared before one is set, so a choice by name leaves a
    // single picture selected.
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
        if (CBaseObj* pOther = PoolPicture(i); ItemOf(pOther))
            pOther->m_bSelected = FALSE;
    pObj->m_bSelected = TRUE;
    m_cShownBlock = static_cast<BYTE>(pObj->m_iBlock);
    ShowPicture(pObj);
}

void CPartBmpManageModel::MarkModified(CBaseObj* pObj) {
    // PageOf gives null for a page that is not open, and then there is no document to mark.
    if (CZarnDoc* pDoc = PageOf(ItemOf(pObj)))
        pDoc->SetModifiedFlag(TRUE);
}

// Works on the picture of the chosen row and asks only when that picture is selected. The combo
// already holds the new value on entry, so every path that does not apply it has to put the old
// one back.
BOOL CPartBmpManageModel::ChangePlace(bool bBlock, int nValue) {
    CBaseObj* pObj = PictureOfRow(m_iNameSel);
    if (pObj == nullptr)
        return FALSE;
    if (pObj->m_bSelected) {
        const std::string text = std::string("确认要修改") + m_arrNames[m_iNameSel].ToUtf8() +
                                 (bBlock ? "的起始块吗" : "的起始页吗");
        if (MessageBoxCaption(text, "提示", MB_YESNO) == IDYES) {
            if (bBlock) {
                pObj->m_iBlock = nValue;
                // The map follows the picture to its new block.
                m_cShownBlock = static_cast<BYTE>(nValue);
            } else {
                pObj->m_iPage = nValue;
            }
            MarkModified(pObj);
            return TRUE;
        }
    }
    // Declined, or not the selected picture: the combo shows the picture's place again.
    if (bBlock)
        m_iBlockSel = pObj->m_iBlock;
    else
        m_iStartPageSel = pObj->m_iPage;
    return FALSE;
}

void CPartBmpManageModel::OnSelchangeBlock() {
    if (m_iBlockSel < 0)
        return;
    // Without a chosen picture the combo just turns the map to another block; with one, the same
    // choice is a request to move it.
    if (m_iNameSel < 0) {
        m_cShownBlock = static_cast<BYTE>(m_iBlockSel);
        return;
    }
    ChangePlace(true, m_iBlockSel);
}

void CPartBmpManageModel::OnSelchangeStartPage() {
    if (m_iNameSel < 0) {
        m_iStartPageSel = -1;
        return;
    }
    if (m_iStartPageSel >= 0)
        ChangePlace(false, m_iStartPageSel);
}

BOOL CPartBmpManageModel::OnLButtonDown(CPoint point) {
    if (!m_rcMap.PtInRect(point))
        return FALSE;
    m_bDragging = 1;
    m_nLength = 0;
    const CPoint origin = m_rcMap.TopLeft();
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
        if (CBaseObj* pObj = PoolPicture(i); ItemOf(pObj))
            pObj->SelectAtPoint(origin, point.x, point.y, m_cShownBlock);
    bool bAny = false;
    // SelectAtPoint has updated the m_bSelected flags, and this loop carries them over to the name
    // row and the fields. If several pictures are selected, the last row stands.
    for (int nRow = 0; nRow < static_cast<int>(m_nameToPool.size()); ++nRow) {
        CBaseObj* pObj = PictureOfRow(nRow);
        if (ItemOf(pObj) && pObj->m_bSelected) {
            m_iNameSel = nRow;
            ShowPicture(pObj);
            bAny = true;
        }
    }
    if (!bAny) {
        m_iNameSel = m_iBlockSel = m_iStartPageSel = -1;
        m_nLength = 0;
        m_strSizeText.Empty();
        m_strPageText.Empty();
    }
    return TRUE;
}

BOOL CPartBmpManageModel::OnRButtonDown(CPoint point) {
    if (!m_rcMap.PtInRect(point))
        return FALSE;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
        if (CBaseObj* pObj = PoolPicture(i); ItemOf(pObj))
            pObj->m_bSelected = FALSE;
    m_iNameSel = -1;
    return TRUE;
}

BOOL CPartBmpManageModel::OnMouseMove(CPoint point) {
    if (!m_bDragging)
        return FALSE;
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        CBaseObj* pObj = PoolPicture(i);
        if (ItemOf(pObj) == nullptr || !pObj->m_bSelected)
            continue;
        // The pointer is held inside the map, so the start stays one of the block's pages.
        const int x = std::clamp<int>(point.x, m_rcMap.left, m_rcMap.left + kMapPixels - 1);
        // The map is 16 cells of 20 pixels, 320 in all, so the last offset allowed is 319, which
        // is still in cell 15; 320 would already be cell 16.
        const int y = std::clamp<int>(point.y, m_rcMap.top, m_rcMap.top + kMapPixels - 1);
        pObj->SetPageFromPoint(m_rcMap.TopLeft(), x, y);
        m_iStartPageSel = pObj->m_iPage;
        MarkModified(pObj);
        return TRUE;
    }
    return FALSE;
}

void CPartBmpManageModel::OnLButtonUp() {
    m_bDragging = 0;
}

// Changes the view only: ChangePlace is not called, so a chosen picture keeps its block. With
// nothing in the block combo (-1), stepping starts from the block on the map.
void CPartBmpManageModel::OnPrevBlock() {
    const int nSel = m_iBlockSel >= 0 ? m_iBlockSel : m_cShownBlock;
    m_cShownBlock = static_cast<BYTE>(nSel == 0 ? m_nUsedBlocks : nSel - 1);
    m_iBlockSel = m_cShownBlock;
}

void CPartBmpManageModel::OnNextBlock() {
    const int nSel = m_iBlockSel >= 0 ? m_iBlockSel : m_cShownBlock;
    m_cShownBlock = static_cast<BYTE>(nSel < m_nUsedBlocks ? nSel + 1 : 0);
    m_iBlockSel = m_cShownBlock;
}

void CPartBmpManageModel::OnDefragment() {
    theApp.DefragmentPartBmps();
    // Taken from the application after packing, since a paint could raise this count but not lower
    // it.
    m_nUsedBlocks = theApp.m_iNextBlock;
}
