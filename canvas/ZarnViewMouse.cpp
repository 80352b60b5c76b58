// Mouse editing: selection, drags of items and handles, the multi-select band, the end of a
// creation, the right-button and double-click menus, the move-window tool.

#include <memory>

#include "app/ItemKinds.h"
#include "app/PictureFileDlg.h"
#include "app/ZarnApp.h"
#include "canvas/CanvasPeers.h"
#include "canvas/ViewKeys.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemFont.h"
#include "items/ItemMenu.h"
#include "pictures/BmpObj.h"

// Press point of a window move, stored in phase 0 of MovePageWindow and read in phase 2.
CPoint CZarnView::s_ptMoveStart;

namespace {

bool IsMoveWindowMode(int nTool) {
    // Either the view's own tool or the application-wide one switches the mode on, so a view that
    // still holds another tool obeys as well.
    return nTool == kind::ToolMoveWindow || theApp.m_iToolKind == kind::ToolMoveWindow;
}

// Drops an item's selection (handle, tracker, text editing).
void Release(CItemBase* pItem) {
    // A handle of -1 is what ChooseItemsAtPoint reads as not hit.
    pItem->SetHandle(-1);
    pItem->m_bSelected = 0;
    pItem->m_bTextEdit = 0;
}

}  // namespace

void CZarnView::OnLButtonDown(UINT, CPoint point) {
    const int x = point.x;
    const int y = point.y;
    // Moving the window comes before the document test and before the drag state is set, so such a
    // press starts no item drag.
    if (IsMoveWindowMode(m_nTooType)) {
        MovePageWindow(x, y, nullptr, 0);
        return;
    }
    if (m_pDocument == nullptr)
        return;
    m_bLBDown = 1;
    // Cleared on each press so that the first move of the new drag empties the redo steps once.
    m_bDragStarted = 0;
    m_ptDrag = point;
    // Must run before the click is evaluated, because removing items shifts the list indexes that
    // the selection uses.
    CheckItem();
    switch (m_nTooType) {
        case kind::ToolSelect:
            ChooseItemsAtPoint(x, y);
            break;
        case kind::ToolMultiSelect:
            // A new press drops the earlier multi-selection; the band that starts here builds it
            // up anew.
            for (CItemBase* pItem : m_pDocument->GetCurrentList()) {
                if (pItem == nullptr)
                    continue;
                pItem->m_bSelected = 0;
                pItem->SetHandle(-1);
            }
            theApp.m_bRubberBand = 1;
            Invalidate();
            break;
        default:
            // In create mode the click makes a new item. Otherwise it goes to the selected one,
            // which is how a polyline gets its further points.
            if (m_bCreateMode)
                CreateItemAtPoint(x, y);
            else if (CItemBase* pItem = GetSelectedItem())
                pItem->OnLButtonDown(x, y);  // a point of a polyline, a handle of the item
            break;
    }
}

// Removes text items that hold no characters. The loop runs from the end, so a removal does not
// shift the entries still to be visited. The caller must have tested the document.
void CZarnView::CheckItem() {
    CZarnDoc* pDoc = m_pDocument;
    CItemArray& list = pDoc->GetCurrentList();
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        const auto* pText = dynamic_cast<const CItemFont*>(list[i]);
        if (pText == nullptr || pText->m_nItemType != kind::Text || !pText->m_arrChars.empty())
            continue;
        list.RemoveAt(i);
        // Removing the selected text clears the selection. Removing one below it moves the index
        // down: with item 5 selected and item 2 removed, the selection becomes 4.
        if (pDoc->m_iSelIndex == i && pDoc->m_iSelKind == kind::Text) {
            pDoc->m_iSelIndex = -1;
            pDoc->m_iSelKind = -1;
        } else if (pDoc->m_iSelIndex > i) {
            // The selection stays on its item.
            --pDoc->m_iSelIndex;
        }
    }
}

// Offers the click to the items from the top of the list to the bottom. All that are hit go into
// the control list, but one alone keeps its handle and becomes the selection.
void CZarnView::ChooseItemsAtPoint(int x, int y) {
    CZarnDoc* pDoc = m_pDocument;
    ICanvasPeers& peers = GetCanvasPeers();
    peers.ClearControlList();
    const CItemArray& list = pDoc->GetCurrentList();
    int nChosen = -1;
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        CItemBase* pItem = list[i];
        if (pItem == nullptr)
            continue;
        // The item decides for itself whether it is hit and leaves the answer in its handle, which
        // is negative for a miss.
        pItem->OnLButtonDown(x, y);
        if (pItem->m_iHandle < 0)
            continue;
        CString entry = pItem->m_strName;
        entry.AppendFormat(",%d", i);
        peers.AddControlListEntry(entry);
        // This must precede the test below, which would release the picked item. With hits at 7, 5
        // and 2 and 5 picked, 7 is chosen first, then gives way to 5, and 2 is released. If the
        // picked item is not hit, 7 stays chosen.
        if (i == pDoc->m_iPickedIndex && nChosen >= 0) {
            // The item picked in the navigation bar wins over the items above it.
            Release(list[nChosen]);
            nChosen = -1;
        }
        if (nChosen >= 0) {
            Release(pItem);
            continue;
        }
        nChosen = i;
        pDoc->m_iSelIndex = i;
        pDoc->m_iSelKind = pItem->m_nItemType;
        m_nHitKind = pItem->m_nItemType;
    }
    // A click that hits nothing clears the selection, and the negative index makes ShowPropertyBar
    // turn to the page.
    if (nChosen < 0) {
        pDoc->m_iSelIndex = -1;
        pDoc->m_iSelKind = -1;
    }
    ShowPropertyBar(pDoc->m_iSelKind, pDoc->m_iSelIndex);
    Invalidate();
}

void CZarnView::OnMouseMove(UINT nFlags, CPoint point) {
    if (nFlags == static_cast<UINT>(-1))
        return;
    // Done before the early returns, so the status line follows the pointer in the move-window
    // tool and without a document too.
    UpdateStatusLine(nFlags, point);
    const int x = point.x;
    const int y = point.y;
    if (IsMoveWindowMode(m_nTooType)) {
        MovePageWindow(x, y, nullptr, 1);
        return;
    }
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    SetClassCursor(cursor::Cross);
    // Only a move that changes an item marks the page modified (below): a pointer passing
    // over the canvas changes nothing, and closing the page then asks nothing.

    if (m_nTooType == kind::ToolMultiSelect && theApp.m_bRubberBand) {
        // Only a band dragged to the right and downwards selects; nothing is released.
        if (nFlags & MK_LBUTTON) {
            for (CItemBase* pItem : pDoc->GetCurrentList()) {
                if (pItem == nullptr)
                    continue;
                const CPoint tl = pItem->m_ptTopLeft;
                const CPoint br = pItem->m_ptBottomRight;
                // Both corners must lie strictly inside the band. A band from (10,10) to (100,60)
                // leaves out an item that ends at y 60. The drag point is still the press point,
                // as this branch returns before it is updated.
                if (m_ptDrag.x < tl.x && tl.x < x && m_ptDrag.x < br.x && br.x < x &&
                    m_ptDrag.y < tl.y && tl.y < y && m_ptDrag.y < br.y && br.y < y) {
                    pItem->m_bSelected = 1;
                    pItem->SetHandle(1);
                }
            }
            Invalidate();
        }
        return;
    }

    if (pDoc->m_iSelIndex < 0)
        return;
    // The first move after a press discards the redo steps, which would no longer fit once the
    // item is changed. The flag keeps this to once per drag.
    if (m_nTooType == kind::ToolSelect && m_bLBDown && !m_bDragStarted) {
        pDoc->m_nRedoCount = 0;
        m_bDragStarted = 1;
    }
    CItemBase* pItem = GetSelectedItem();
    if (pItem == nullptr)
        return;
    // The item gets the previous and the current point and reports whether it needs a repaint.
    if (pItem->OnMouseMove(this, m_ptDrag.x, m_ptDrag.y, x, y)) {
        // A drag moved or reshaped the item.
        if (nFlags & MK_LBUTTON)
            pDoc->SetModifiedFlag();
        RepaintNow();
    }
    // Moved on after the item has used the old point, so the next call covers just the distance
    // from here.
    m_ptDrag = point;
    pItem = GetSelectedItem();
    // Showing the panel again during the drag keeps its values in step with the item.
    if (pItem != nullptr && pItem->m_bDragging)
        ShowPropertyBar(pItem->m_nItemType, pDoc->m_iSelIndex);
}

void CZarnView::OnLButtonUp(UINT, CPoint point) {
    const int x = point.x;
    const int y = point.y;
    // Cleared before the early returns, so that none of them leaves the button marked as down.
    m_bLBDown = 0;
    if (IsMoveWindowMode(m_nTooType)) {
        MovePageWindow(x, y, nullptr, 2);
        return;
    }
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    if (m_nTooType == kind::ToolMultiSelect)
        theApp.m_bRubberBand = 0;
    pDoc->UpdateAllViews(this);
    if (m_nTooType == kind::ToolMultiSelect)
        return;

    CItemBase* pItem = GetSelectedItem();
    if (pItem == nullptr) {
        // Without an item the remembered click is dropped too; it would otherwise be applied to a
        // later release.
        ClearPending();
        return;
    }
    // Index and kind are taken before the item handles the release, since the removals below need
    // them.
    const int nIndex = pDoc->m_iSelIndex;
    const int nKind = pItem->m_nItemType;
    const int r = pItem->OnLButtonUp(x, y);
    if (r == -1) {
        // Created without extent.
        RemoveItemAt(nIndex);
        m_bCreateMode = 1;
        Invalidate();
    } else {
        // A result of 0 keeps create mode on, so the next click makes another item; other results
        // except -1 turn it off.
        m_bCreateMode = r == 0 ? 1 : 0;
        // A box created by a click that was not dragged out to the right and downwards by
        // at least 3 pixels goes again.
        const PendingCreation* pPending = FindPending(nKind);
        if (pPending != nullptr && pPending->bPending) {
            const CPoint p0 = pPending->pt;
            // With a click at (50,50), a release at (52,52) removes the box, since neither side
            // reaches 3. (54,51) keeps it, as one side is enough, but (54,50) removes it because y
            // did not grow.
            if ((x - p0.x < 3 && y - p0.y < 3) || x <= p0.x || y <= p0.y) {
                RemoveItemAt(nIndex);
                m_bCreateMode = 1;
                Invalidate();
            }
        }
    }
    ClearPending();
}

void CZarnView::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_nTooType == kind::ToolMoveWindow)
        return;
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    if (theApp.m_iToolKind == kind::ToolMultiSelect) {
        m_ptLastMouse = point;
        // Greyed while the selected buttons have no file format.
        const bool bExport = CanExportMenuTarget();
        ShowItemMenu({{ID_ITEM_EXPORT, "导出CZarnView", bExport, !bExport}});
    }
    if (CItemBase* pItem = GetSelectedItem()) {
        // A right click ends a running creation: with this flag set, the next left click of a
        // drawing tool starts a new item instead of adding a point.
        m_bCreateMode = 1;
        pItem->OnRButtonDown(nFlags, point.x, point.y);
        // A polyline or polygon ended with too few points takes itself off the page.
        pItem = GetSelectedItem();
        if (pItem != nullptr && pItem->NeedsRemoval())
            RemoveItemAt(pDoc->m_iSelIndex);
    } else {
        m_ptLastMouse = point;
        ShowItemMenu({{ID_ITEM_PASTE, "粘贴", true}, {ID_ITEM_IMPORT, "导入", false}});
    }
    Invalidate();
}

// The cases exclude each other in this order: a page of type 1 picks its corners, a selected
// bitmap opens a menu, and an empty spot asks for a background picture.
void CZarnView::OnLButtonDblClk(UINT, CPoint point) {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    const int x = point.x;
    const int y = point.y;
    if (pDoc->m_iPageType == 1) {
        // The page panel armed the next double click to set a corner of the popup.
        bool bPicked = false;
        // One double click sets one corner and disarms it. With both armed, the first sets left
        // and top and the next sets right and bottom.
        if (theApp.m_bPickPageRange && theApp.m_bPickRangeStart) {
            pDoc->m_rcPage.left = x;
            pDoc->m_rcPage.top = y;
            theApp.m_bPickRangeStart = 0;
            bPicked = true;
        } else if (theApp.m_bPickPageRange && theApp.m_bPickRangeEnd) {
            pDoc->m_rcPage.right = x;
            pDoc->m_rcPage.bottom = y;
            theApp.m_bPickRangeEnd = 0;
            bPicked = true;
        }
        if (bPicked) {
            pDoc->UpdateAllViews(nullptr);
            pDoc->SetModifiedFlag();
            Invalidate();
        }
        // A page of type 1 ends here even if no corner was picked, so it gets neither the menu nor
        // a background.
        return;
    }
    if (pDoc->m_iSelKind == kind::Bitmap && GetSelectedItem() != nullptr) {
        m_ptLastMouse = point;
        ShowItemMenu({{ID_ITEM_COPY, "复制"},
                      {ID_ITEM_PASTE, "粘贴"},
                      {ID_ITEM_IMPORT, "导入"},
                      {ID_ITEM_EXPORT, "导出"}});
        return;
    }
    if (pDoc->m_iPageType == 3 || GetSelectedItem() != nullptr ||
        m_nTooType == kind::ToolMultiSelect)
        return;

    // The page's background picture.
    CPictureFileDlg dlg(CString("T_BMP"));
    const CString strPath = dlg.OpenPicture();
    if (strPath.IsEmpty())
        return;
    const CString strName = CZarnApp::GetFileTitleFromPath(strPath);
    // The comparison uses the file title and not the path. A page of type 0 alone can become a
    // reference; the picture is not loaded into it.
    if (pDoc->m_iPageType == 0 && theApp.FindPageBackground(strName) != nullptr) {
        // Another open page shows that picture already: this page refers to it.
        pDoc->m_iPageType = 3;
        pDoc->m_strBgBmpName = strName;
    } else {
        BYTE bAccepted = 0;
        auto pBg = std::make_unique<CBmpObj>(strPath, &bAccepted);
        // A refused picture leaves the page as it was, because the old background is removed after
        // this test.
        if (!bAccepted)
            return;
        pDoc->m_arrBgBmp.RemoveAll();
        // The name must be read before the next line moves the pointer away and leaves it null.
        pDoc->m_strBgBmpName = pBg->m_strBmpName;
        pDoc->m_arrBgBmp.InsertAt(0, std::move(pBg));
        pDoc->m_iPageType = 2;
    }
    pDoc->SetModifiedFlag();
    Invalidate();
}

// Handles press, move and release of a window move as phases 0, 1 and 2. Setting the view's tool
// keeps the view in this mode even if the application-wide tool started it.
int CZarnView::MovePageWindow(int x, int y, CDC*, int nPhase) {
    m_nTooType = kind::ToolMoveWindow;
    // The low 16 bits alone select the phase, so 0x10002 counts as 2.
    switch (nPhase & 0xFFFF) {
        case 0:
            SetClassCursor(kMoveWindowCursor);
            s_ptMoveStart = CPoint(x, y);
            m_bMovingWindow = 1;
            break;
        case 1:
            SetClassCursor(kMoveWindowCursor);
            break;
        case 2:
            // The window moves on release, and only after a press was seen. A press at (100,80)
            // and a release at (130,70) shift it by 30 and -10.
            if (m_bMovingWindow && m_pDocument != nullptr) {
                m_pDocument->m_ptWindowPos.Offset(x - s_ptMoveStart.x, y - s_ptMoveStart.y);
                MoveFrameWindow(m_pDocument->m_ptWindowPos,
                                CSize(theApp.m_cxPageWindow, theApp.m_cyPageWindow));
            }
            // Reset even without a document, so that a later release without its own press moves
            // nothing.
            m_bMovingWindow = 0;
            break;
        default:
            break;
    }
    return 1;
}
