// Item creation: a left click with a drawing tool builds the item of the tool's kind at the
// click point (ItemCreation.h holds the factories), inserts it into the page under an undo step
// and selects it.

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/PictureFileDlg.h"
#include "app/ZarnApp.h"
#include "canvas/DrawColour.h"
#include "canvas/ItemCreation.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemFill.h"

CZarnView::PendingCreation CZarnView::s_pending[3] = {
    {kind::EditBox, CPoint(), 0},
    {kind::Marquee, CPoint(), 0},
    {kind::Camera, CPoint(), 0},
};

CZarnView::PendingCreation* CZarnView::FindPending(int nKind) {
    for (PendingCreation& p : s_pending)
        if (p.nKind == nKind)
            return &p;
    return nullptr;
}

void CZarnView::ClearPending() {
    for (PendingCreation& p : s_pending)
        p.bPending = 0;
}

namespace {

// The path up to and including its last separator; empty without one.
CString FolderWithSeparator(const CString& strPath) {
    const int n = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return n < 0 ? CString() : strPath.Left(n + 1);
}

}  // namespace

std::unique_ptr<CItemBase> CZarnView::CreatePictureItem(int x, int y) {
    const int nKind = m_nTooType;
    const PictureToolRow* pRow = FindPictureToolRow(nKind);
    const ItemFactory* pFactory = FindItemFactory(nKind);
    // Without the kind's items there is nothing to ask a picture for.
    if (pRow == nullptr || pFactory == nullptr)
        return nullptr;

    CPictureFileDlg dlg =
        pRow->pszTypes[0] ? CPictureFileDlg(CString(pRow->pszTypes)) : CPictureFileDlg();
    dlg.SetTitle(CString::FromUtf8(pRow->pszTitleUtf8));
    dlg.SetInitialDir(pRow->bControlsFolder ? theApp.m_strExeDir + CString(u8"/控件/")
                                            : theApp.m_strLastDir);
    const CString strPath = dlg.OpenPicture();
    if (!pRow->bControlsFolder)
        theApp.m_strLastDir = FolderWithSeparator(strPath);
    if (strPath.IsEmpty())
        return nullptr;

    ItemCreateArgs args;
    args.x = x;
    args.y = y;
    args.strPicturePath = strPath;
    std::unique_ptr<CItemBase> pItem = (*pFactory)(args);
    if (pItem == nullptr)
        return nullptr;

    // A picture that reaches beyond the screen is pulled back onto it.
    int dx = 0;
    int dy = 0;
    if (pItem->m_ptBottomRight.x > theApp.m_iScreenWidth)
        dx = theApp.m_iScreenWidth - pItem->m_ptBottomRight.x - 1;
    if (pItem->m_ptBottomRight.y > theApp.m_iScreenHeight)
        dy = theApp.m_iScreenHeight - pItem->m_ptBottomRight.y - 1;
    pItem->m_ptTopLeft.Offset(dx, dy);
    pItem->m_ptBottomRight.Offset(dx, dy);
    pItem->SyncDrawRect();
    m_bCreateMode = 1;
    Invalidate();
    return pItem;
}

void CZarnView::CreateItemAtPoint(int x, int y) {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    const int nCur = pDoc->m_iCurrIndex;
    const int n = pDoc->GetCurrentList().GetSize();
    for (CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        pItem->m_bSelected = 0;
        pItem->m_bTextEdit = 0;
    }
    Invalidate();

    const int nTool = m_nTooType;
    std::unique_ptr<CItemBase> pNew;
    if (FindPictureToolRow(nTool) != nullptr) {
        pNew = CreatePictureItem(x, y);
    } else if (const ItemFactory* pFactory = FindItemFactory(nTool)) {
        if (PendingCreation* pPending = FindPending(nTool)) {
            pPending->pt = CPoint(x, y);
            pPending->bPending = 1;
        }
        ItemCreateArgs args;
        args.x = x;
        args.y = y;
        args.clr = clrCurDraw;
        args.cRow = cCurDrawRow;
        args.cCol = cCurDrawCol;
        args.clrPagePen = m_clrPagePen;
        args.clrPageBack = m_clrPageBack;
        args.nLinePenWidth = m_nLinePenWidth;
        pNew = (*pFactory)(args);
        if (nTool == kind::Fill && pNew != nullptr) {
            const auto* pFill = dynamic_cast<const CItemFill*>(pNew.get());
            if (pFill == nullptr || !pFill->m_bValid) {
                // The colour choice was cancelled.
                pDoc->m_iSelIndex = -1;
                return;
            }
            m_bLBDown = 0;
            Invalidate();
        }
        // The following clicks add points to the new polyline or polygon.
        if (nTool == kind::Polyline || nTool == kind::Polygon)
            m_bCreateMode = 0;
    }
    if (pNew == nullptr)
        return;

    pDoc->PushUndoState(nCur);
    pNew->m_pDoc = pDoc;
    CItemArray& list = pDoc->GetCurrentList();
    // A bitmap dropped on empty canvas goes under every other item.
    if (nTool != kind::Bitmap || CZarnApp::HitAnyItem(pDoc, x, y)) {
        pDoc->m_iSelIndex = n;
        list.Add(std::move(pNew));
    } else {
        pDoc->m_iSelIndex = 0;
        list.InsertAt(0, std::move(pNew));
    }
    pDoc->m_iSelKind = nTool;
    // The display plays a video over the page as it is: the page sends no clear-screen command.
    if (nTool == kind::Video)
        pDoc->m_cVideoPage = 1;
    pDoc->SetModifiedFlag();
}
