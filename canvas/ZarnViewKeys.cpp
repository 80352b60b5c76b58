// Keyboard editing: Tab through the items, arrow nudges (with the caret of a text item),
// Delete, typing into a text item, and the Ctrl+C / Ctrl+V hand-over to the copy and paste
// commands.

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/PanelTable.h"
#include "app/ZarnApp.h"
#include "canvas/CanvasPeers.h"
#include "canvas/ViewKeys.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemMenu.h"
#include "items/KeyState.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"

namespace {

// The canvas's panel of an item kind: the page panel for -2; none for -1, the fill and the two
// widgets that only page files bring (12, 13).
UINT CanvasPanelForKind(int nKind) {
    // The page test comes first, because -2 would otherwise fall under the negative kinds below
    // and get no panel.
    if (nKind == -2)
        return IDD_PAGE_PROPERTY;
    if (nKind < 0 || nKind == kind::Number || nKind == kind::AnimationWidget)
        return 0;
    const UINT nPanel = PanelForKind(nKind);
    // A kind that the table maps to the page panel gets no panel here, so the page panel opens for
    // -2 alone and not for an item.
    return nPanel == IDD_PAGE_PROPERTY ? 0 : nPanel;
}

// Runs a command as the menus and keys do: through the main frame's routing.
void RouteCommand(CZarnView* pView, UINT nID) {
    // The frame gets the command first when there is one. Without a frame the view takes it
    // directly, so the key still has its effect.
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->OnCmdMsg(nID);
    else
        pView->OnCommand(nID);
}

// (a + b) / 2 as a 16-bit value, the sum wrapped at 32 bits; coordinates read from a file may
// be anything.
short Half(LONG a, LONG b) {
    // The division rounds towards zero and the cast keeps the low 16 bits. 10 and 31 give 20,
    // while 40000 and 40000 give 40000, which becomes -25536.
    return static_cast<short>(wrapint::Add(a, b) / 2);
}

}  // namespace

// Replaces the visible panel. The shown value is -1 with the bar switched off, -2 without a
// selected index and the item's kind otherwise, so a negative index leads to the page panel
// whatever kind is passed.
void CZarnView::ShowPropertyBar(int nKind, int nSelIndex) {
    const int nShown = !m_bShowPropertyBar ? -1 : nSelIndex < 0 ? -2 : nKind;
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pFrame)
        pFrame->HidePropertyBar();
    // A panel number of 0 means that nothing is opened or loaded; the old panel stays hidden.
    if (const UINT nPanel = CanvasPanelForKind(nShown)) {
        if (pFrame)
            pFrame->ShowControlBar(nPanel, TRUE);
        if (nShown == -2)
            GetCanvasPeers().LoadFromPage(m_pDocument);
        else
            GetCanvasPeers().LoadFromItem(nPanel, m_pDocument, nSelIndex);
    }
    // Recorded even when no panel was opened, because FollowSelection compares against this value
    // to decide whether the bar must change.
    if (pFrame)
        pFrame->m_iPropBarKind = nShown;
}

// Brings the document's selection kind and the bar into line with the item that is really
// selected. The bar is rebuilt when the shown value changes; going from one item to another of the
// same kind does not reload the panel here.
void CZarnView::FollowSelection() {
    CZarnDoc* pDoc = m_pDocument;
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pDoc == nullptr || pFrame == nullptr)
        return;
    const CItemBase* pItem = GetSelectedItem();
    if (pItem == nullptr) {
        // An index that leads to no item is reset, so the call below passes a negative index and
        // ends at the page panel.
        pDoc->m_iSelIndex = -1;
        pDoc->m_iSelKind = -1;
    } else {
        pDoc->m_iSelKind = pItem->m_nItemType;
    }
    // This is the rule of ShowPropertyBar and must stay equal to it. If the two differed, the
    // recorded value would not match and the panel would be rebuilt on repeated calls.
    const int nShown = !m_bShowPropertyBar ? -1 : pItem == nullptr ? -2 : pItem->m_nItemType;
    if (nShown != pFrame->m_iPropBarKind)
        ShowPropertyBar(pDoc->m_iSelKind, pDoc->m_iSelIndex);
}

// Refills the values of the item's panel in place, without the hiding and showing that
// ShowPropertyBar does.
void CZarnView::ReloadPropertyBar() {
    if (m_pDocument == nullptr || m_pDocument->m_iSelIndex < 0)
        return;
    const int nKind = m_pDocument->m_iSelKind;
    // The kind test keeps out -2, for which CanvasPanelForKind returns the page panel, although
    // the load below is for an item.
    if (const UINT nPanel = CanvasPanelForKind(nKind); nPanel != 0 && nKind >= 0)
        GetCanvasPeers().LoadFromItem(nPanel, m_pDocument, m_pDocument->m_iSelIndex);
}

// Letter keys arrive as virtual key codes, which equal the capital letters, so Shift makes no
// difference. Copying needs a selected item; pasting does not.
void CZarnView::PreTranslateKeyDown(UINT nChar, BOOL bCtrlDown) {
    if (!bCtrlDown)
        return;
    if (nChar == 'C') {
        if (CItemBase* pItem = GetSelectedItem()) {
            // The command ID names no item, so the target has to be set before the command is
            // routed.
            pItem->SetMenuTarget();
            RouteCommand(this, ID_ITEM_COPY);
        }
    } else if (nChar == 'V') {
        RouteCommand(this, ID_ITEM_PASTE);
    }
}

void CZarnView::OnKeyDown(UINT nChar, UINT, UINT) {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    const bool bMultiSelect = m_nTooType == kind::ToolMultiSelect;
    // VK_DECIMAL is the decimal key of the numeric keypad and deletes like Delete. In multi-select
    // this must come before the switch, whose delete case handles the single selected item.
    if (bMultiSelect && (nChar == VK_DELETE || nChar == VK_DECIMAL)) {
        DeleteSelectedItems();
        return;
    }
    // Tab passes without a selection because it looks for an item itself. In multi-select the
    // arrow keys pass too, as they work on the items' selection flags and not on the selected
    // index.
    if (!bMultiSelect && nChar != VK_TAB && GetSelectedItem() == nullptr)
        return;

    switch (nChar) {
        case VK_TAB: {
            m_nTooType = kind::ToolSelect;
            const CItemArray& list = pDoc->GetCurrentList();
            const int n = list.GetSize();
            if (n == 0)
                break;
            // The index outlives the key press, and the list may have shrunk or changed since. It
            // may also stand at n after the last item: with 3 items it is 3 after item 2, and this
            // line starts again at 0.
            if (s_iTabIndex < 0 || s_iTabIndex >= n)
                s_iTabIndex = 0;
            // Items that start beyond the screen and empty entries are passed over; item 0
            // stops unless it is empty. One round at most: a list of holes stops nowhere.
            CItemBase* pItem = nullptr;
            for (int nLooked = 0; nLooked < n && pItem == nullptr; ++nLooked) {
                CItemBase* pAt = list[s_iTabIndex];
                // The sums are made in 64 bits, so a coordinate of 2147483647 fails the test
                // instead of overflowing. A match leaves the index on the item found; a miss moves
                // it on.
                if (pAt != nullptr &&
                    (s_iTabIndex == 0 || (pAt->m_ptTopLeft.x + 1LL < theApp.m_iScreenWidth &&
                                          pAt->m_ptTopLeft.y + 1LL < theApp.m_iScreenHeight)))
                    pItem = pAt;
                else if (++s_iTabIndex >= n)
                    s_iTabIndex = 0;
            }
            if (pItem == nullptr)
                break;
            // A press one pixel inside the top left corner makes the item react as it would to a
            // real click there.
            pItem->OnLButtonDown(wrapint::Add(pItem->m_ptTopLeft.x, 1),
                                 wrapint::Add(pItem->m_ptTopLeft.y, 1));
            // Index and kind are set for the panel, which is loaded from the document by index;
            // the index is withdrawn again below.
            pDoc->m_iSelIndex = s_iTabIndex;
            pDoc->m_iSelKind = pItem->m_nItemType;
            ShowPropertyBar(pItem->m_nItemType, s_iTabIndex);
            ++s_iTabIndex;
            // The item shows its tracker and its panel; the arrow keys leave it alone.
            pDoc->m_iSelIndex = -1;
            Invalidate();
            break;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            OnArrowKey(nChar);
            break;
        case VK_DELETE:
        case VK_DECIMAL:
            theApp.DeleteSelectedObjects(pDoc, pDoc->m_iSelKind, pDoc->m_iSelIndex);
            pDoc->SetModifiedFlag();
            Invalidate();
            break;
        default:
            break;
    }
    pDoc->SetModifiedFlag();
    // OnArrowKey sets this flag unless a text caret used up the key. The panel is then reloaded
    // once, after the move, so that it shows the new position.
    if (m_bArrowMove) {
        m_bArrowMove = 0;
        ReloadPropertyBar();
    }
}

// Returns true when the key is used up; false lets OnArrowKey move the item. Outside editing, Left
// and Right change nothing here, while Up and Down may still shift the caret and then return
// false, so the item moves as well.
bool CZarnView::MoveTextCaret(CItemBase* pItem, UINT nChar) {
    auto* pText = dynamic_cast<CItemFont*>(pItem);
    if (pText == nullptr)
        return false;
    const bool bEdit = pText->m_bTextEdit != 0;
    const int nCount = static_cast<int>(pText->m_arrChars.size());
    if (nChar == VK_LEFT || nChar == VK_RIGHT) {
        if (!bEdit)
            return false;
        if (nChar == VK_LEFT) {
            if (pText->m_iCaretIndex > 0)
                --pText->m_iCaretIndex;
        } else {
            // The caret index runs from 0 to nCount, where nCount is the place behind the last
            // character.
            if (pText->m_iCaretIndex < nCount)
                ++pText->m_iCaretIndex;
            if (pText->m_iCaretIndex == nCount && nCount > 0) {
                // Behind the last cell: 16 dots per zoom step for a double-byte character, 8
                // for a single-byte one.
                const CItemChar& last = *pText->m_arrChars.back();
                // For example, a last cell at x 100 with zoom 2 puts the caret at 132 for a
                // double-byte character and at 116 for a single-byte one.
                const int nDots = last.m_bDoubleByte ? 16 : 8;
                const int nWidth = wrapint::Mul(static_cast<LONG>(last.m_nZoomX), nDots);
                pText->m_ptCaret = CPoint(wrapint::Add(last.m_ptPos.x, nWidth), last.m_ptPos.y);
            }
        }
        Invalidate();
        return true;
    }
    // Up and Down go to the nearest cell before or after the caret that starts within the
    // caret's column.
    const CPoint caret = pText->m_ptCaret;
    const int nStep = nChar == VK_UP ? -1 : 1;
    // From the place behind the text, Up starts at the last cell, and Down starts beyond the end
    // and finds nothing. Without a match the caret stays where it is.
    for (int i = pText->m_iCaretIndex + nStep; i >= 0 && i < nCount; i += nStep) {
        const CItemChar& cell = *pText->m_arrChars[static_cast<size_t>(i)];
        // The width is that of the cell being examined. With the caret at x 40 and a cell 16 wide,
        // starts from 40 to 55 match. The sum is made in 64 bits so that it cannot overflow.
        if (cell.m_ptPos.x >= caret.x &&
            cell.m_ptPos.x < static_cast<long long>(caret.x) + cell.m_nCellW) {
            pText->m_iCaretIndex = i;
            pText->m_ptCaret = cell.m_ptPos;
            break;
        }
    }
    Invalidate();
    return bEdit;
}

// Offers the key to a text caret first, then moves either the multi-selection or the selected
// item. The document must exist; OnKeyDown has tested that.
void CZarnView::OnArrowKey(UINT nChar) {
    CZarnDoc* pDoc = m_pDocument;
    CItemBase* pItem = GetSelectedItem();
    if (pItem != nullptr && pDoc->m_iSelKind == kind::Text && pItem->m_nItemType == kind::Text &&
        MoveTextCaret(pItem, nChar))
        return;  // the key moved the caret of a text in editing

    // Set even if the border then refuses the step; the panel is merely loaded again with the same
    // values.
    m_bArrowMove = 1;
    const bool bVertical = nChar == VK_UP || nChar == VK_DOWN;
    const int nSign = (nChar == VK_LEFT || nChar == VK_UP) ? -1 : 1;
    if (m_nTooType == kind::ToolMultiSelect) {
        MoveSelectedItems(bVertical, nSign);
    } else if (pItem != nullptr) {
        const int nStep = keys::IsShiftDown() ? 6 : 1;
        // Shift+Left gives -1 * 6 = -6. An item whose left edge is at 4 would reach -2, so it
        // stays at 4 and is not moved part of the way.
        const int d = nSign * nStep;
        const CPoint tl = pItem->m_ptTopLeft;
        const CPoint br = pItem->m_ptBottomRight;
        const long long d64 = d;
        bool bMove = false;
        // Each direction tests the edge that leads the move, so an item that already lies beyond
        // one border can still be brought back from it.
        switch (nChar) {
            case VK_LEFT:
                bMove = tl.x + d64 >= 0;
                break;
            case VK_UP:
                bMove = tl.y + d64 >= 0;
                break;
            case VK_RIGHT:
                bMove = br.x + d64 <= theApp.m_iScreenWidth;
                break;
            default:
                bMove = br.y + d64 <= theApp.m_iScreenHeight;
                break;
        }
        if (bMove) {
            // One of the two offsets is zero, as a key moves along one axis.
            const int dx = bVertical ? 0 : d;
            const int dy = bVertical ? d : 0;
            // A shape carries the text and the fill that lie inside it.
            if (pItem->m_nItemType != kind::Text && pItem->m_nItemType != kind::Button)
                MoveInnerItems(pDoc, static_cast<short>(tl.x), static_cast<short>(tl.y),
                               static_cast<short>(br.x), static_cast<short>(br.y), dx, dy);
            // The contents were looked up with the corners copied above, that is, with the
            // rectangle from before this step.
            OffsetItem(pItem, dx, dy);
            pItem->SyncDrawRect();
        }
    }
    Invalidate();
    pDoc->SetModifiedFlag();
}

// Takes the direction as -1 or 1 and applies the Shift factor itself. Each item is tested on its
// own: with a screen width of 128 and a step of 6, a right edge at 120 moves to 126 while one at
// 124 stays.
void CZarnView::MoveSelectedItems(BOOL bVertical, int nStep) {
    if (m_pDocument == nullptr)
        return;
    const int d = nStep * (keys::IsShiftDown() ? 6 : 1);
    for (CItemBase* pItem : m_pDocument->GetCurrentList()) {
        if (pItem == nullptr || !pItem->m_bSelected)
            continue;
        // Only the far side is checked: moving left or up is not limited at 0.
        if (!bVertical) {
            if (pItem->m_ptBottomRight.x + static_cast<long long>(d) <= theApp.m_iScreenWidth)
                OffsetItem(pItem, d, 0);
        } else {
            if (pItem->m_ptBottomRight.y + static_cast<long long>(d) <= theApp.m_iScreenHeight)
                OffsetItem(pItem, 0, d);
        }
        pItem->SyncDrawRect();
    }
}

void CZarnView::DeleteSelectedItems() {
    if (m_pDocument == nullptr)
        return;
    m_pDocument->DeleteMultiSelection();
    m_pDocument->SetModifiedFlag();
    Invalidate();
}

// Moves at most one text and one fill, the first of each in list order that lies inside the given
// rectangle.
void CZarnView::MoveInnerItems(CZarnDoc* pDoc, short left, short top, short right, short bottom,
                               int dx, int dy) {
    if (pDoc == nullptr)
        return;
    bool bTextMoved = false;
    bool bFillMoved = false;
    for (CItemBase* pItem : pDoc->GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        if (!bTextMoved && pItem->m_nItemType == kind::Text) {
            // The text counts as inside by its centre, so a text that overhangs the shape is still
            // carried along.
            const short cx = Half(pItem->m_ptTopLeft.x, pItem->m_ptBottomRight.x);
            const short cy = Half(pItem->m_ptTopLeft.y, pItem->m_ptBottomRight.y);
            if (left < cx && cx < right && top < cy && cy < bottom) {
                OffsetItem(pItem, dx, dy);
                pItem->SyncDrawRect();
                bTextMoved = true;
            }
        } else if (!bFillMoved && pItem->m_nItemType == kind::Fill) {
            if (auto* pFill = dynamic_cast<CItemFill*>(pItem)) {
                const CPoint seed = pFill->m_ptSeed;
                // A fill is located by its seed point. The comparisons are strict: with left at
                // 10, a seed at x 10 lies on the outline and stays.
                if (left < seed.x && seed.x < right && top < seed.y && seed.y < bottom) {
                    OffsetItem(pFill, dx, dy);
                    bFillMoved = true;
                }
            }
        }
        if (bTextMoved && bFillMoved)
            break;
    }
}

// The class alone is not enough: the item must also be of the text kind and have a caret index of
// 0 or more. Otherwise there is no target and the input is dropped.
CItemFont* CZarnView::GetTextInputTarget() const {
    auto* pText = dynamic_cast<CItemFont*>(GetSelectedItem());
    if (pText == nullptr || pText->m_nItemType != kind::Text || pText->m_iCaretIndex < 0)
        return nullptr;
    return pText;
}

void CZarnView::OnInputText(std::string_view utf8) {
    CItemFont* pText = GetTextInputTarget();
    if (pText == nullptr || utf8.empty())
        return;
    // On failure the user is told and the canvas is not repainted.
    if (!pText->InputUtf8(utf8)) {
        AfxMessageBox(u8"输入的文字中有无法保存的字符", MB_OK | MB_ICONWARNING);
        return;
    }
    Invalidate();
}

void CZarnView::OnChar(UINT nChar, UINT, UINT) {
    auto* pText = dynamic_cast<CItemFont*>(GetSelectedItem());
    if (pText == nullptr || pText->m_nItemType != kind::Text)
        return;
    // The typed character takes the colour, scale and font size that the item holds at this
    // moment. The colour column is passed before the row.
    pText->OnCharInput(nChar, pText->m_cColorCol, pText->m_cColorRow, pText->m_nScaleX,
                       pText->m_nScaleY, pText->m_cFontSize);
    Invalidate();
}
