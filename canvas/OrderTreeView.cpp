/*
 * Keeps the instruction tree as a flat vector of nodes and turns clicks and keys on it into
 * changes of the page's selection. A fill clears the vector and lets each item insert its own
 * lines through InsertItem, which stamps them with the item's list index; a click later follows
 * that index back to the item. The selection itself lives in the page and its items, so other
 * views learn of it through UpdateAllViews. Handles are positions in the vector and lose their
 * meaning at the next fill.
 */
#include "canvas/OrderTreeView.h"

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "canvas/ViewKeys.h"
#include "canvas/ZarnView.h"
#include "document/ZarnDoc.h"
#include "items/ItemChar.h"
#include "items/ItemFont.h"

// Unregisters so that the page keeps no pointer to a destroyed view.
COrderTreeView::~COrderTreeView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// Only changes the registration; the nodes still show the old page until OnInitialUpdate or an
// update refills them.
void COrderTreeView::SetDocument(CZarnDoc* pDoc) {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = pDoc;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

// ---- Nodes ----

HTREEITEM COrderTreeView::InsertItem(const CString& text, HTREEITEM hParent) {
    Node node;
    node.strText = text;
    node.hParent = hParent;
    node.nItemIndex = hParent == TVI_ROOT ? -1 : m_nFillIndex;
    m_nodes.push_back(std::move(node));
    // A handle is the vector index plus one, so the first node is 1 and no node has a null handle.
    // Index turns null into the largest size_t, which the range checks elsewhere reject.
    const HTREEITEM hItem = Handle(m_nodes.size() - 1);
    // The parent is looked up after push_back, which may move the nodes and would invalidate a
    // reference taken earlier.
    if (hParent != TVI_ROOT)
        m_nodes.at(Index(hParent)).children.push_back(hItem);
    return hItem;
}

BOOL COrderTreeView::SetCheck(HTREEITEM hItem, BOOL bCheck) {
    if (hItem == TVI_ROOT || Index(hItem) >= m_nodes.size())
        return FALSE;
    m_nodes[Index(hItem)].bCheck = bCheck ? TRUE : FALSE;
    return TRUE;
}

BOOL COrderTreeView::Expand(HTREEITEM hItem, UINT nCode) {
    if (hItem == TVI_ROOT || Index(hItem) >= m_nodes.size())
        return FALSE;
    // Other codes, such as a collapse, return TRUE but change nothing.
    if (nCode == TVE_EXPAND)
        m_nodes[Index(hItem)].bExpanded = TRUE;
    return TRUE;
}

// Counts the steps up to TVI_ROOT. GetNode throws for a handle outside the vector, so callers
// check it first.
int COrderTreeView::GetDepth(HTREEITEM hItem) const {
    int nDepth = 0;
    for (HTREEITEM h = GetNode(hItem).hParent; h != TVI_ROOT; h = GetNode(h).hParent)
        ++nDepth;
    return nDepth;
}

int COrderTreeView::GetSiblingPos(HTREEITEM hItem) const {
    const HTREEITEM hParent = GetNode(hItem).hParent;
    if (hParent == TVI_ROOT)
        return 0;
    const std::vector<HTREEITEM>& siblings = GetNode(hParent).children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == hItem)
            return static_cast<int>(i);
    return -1;
}

void COrderTreeView::FillInstructionTree() {
    m_nodes.clear();
    m_hSelected = TVI_ROOT;
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr) {
        OnTreeFilled();
        return;
    }
    CString line;
    line.Format(u8"设备类型:%s 颜色数:%d 物理尺寸(%.1f*%.1f) 逻辑尺寸(%d*%d)",
                pDoc->m_strDeviceName.GetString(), pDoc->m_nColorNum, pDoc->m_dPhyWidth,
                pDoc->m_dPhyHeight, pDoc->m_nWidth, pDoc->m_nHeight);
    m_nFillIndex = -1;
    const HTREEITEM hRoot = InsertItem(line, TVI_ROOT);
    if (pDoc->m_iPageType == 0) {
        line.Format(u8"清屏    颜色代码：%X%X", pDoc->m_cBackRow, pDoc->m_cBackCol);
        InsertItem(line, hRoot);
    }
    CItemArray& list = pDoc->GetCurrentList();
    for (int i = 0; i < list.GetSize(); ++i) {
        // Empty slots get no line but still count in i, so the stored indexes match the list.
        if (list[i] == nullptr)
            continue;
        // Must be set before AddToTree: the lines inserted during that call, glyph lines included,
        // take their item index from it.
        m_nFillIndex = i;
        list[i]->AddToTree(this, i, hRoot);
    }
    m_nFillIndex = -1;
    Expand(hRoot, TVE_EXPAND);
    OnTreeFilled();
}

// ---- Input ----

void COrderTreeView::ClearChecks() {
    // Needs a page; OnClickNode checks for one before calling.
    CItemArray& list = m_pDocument->GetCurrentList();
    for (int i = 0; i < list.GetSize(); ++i) {
        CItemBase* pItem = list[i];
        if (pItem == nullptr)
            continue;
        pItem->m_bSelected = 0;
        if (auto* pText = dynamic_cast<CItemFont*>(pItem)) {
            pText->m_bTextEdit = 0;
            for (auto& cell : pText->m_arrChars)
                cell->m_bSelected = 0;
        }
    }
    for (Node& node : m_nodes)
        node.bCheck = FALSE;
}

void COrderTreeView::OnClickNode(HTREEITEM hItem) {
    CZarnDoc* pDoc = m_pDocument;
    if (pDoc == nullptr)
        return;
    for (IDocumentView* pView : pDoc->GetViews())
        if (auto* pCanvas = dynamic_cast<CZarnView*>(pView)) {
            pCanvas->m_nTooType = 19;
            break;
        }
    ClearChecks();
    // Whatever the click hits, the selection starts empty: a line that names no item leaves
    // none, so Delete cannot take an item that no longer shows as selected.
    pDoc->m_iSelIndex = -1;
    pDoc->m_iSelKind = -1;
    m_hSelected = TVI_ROOT;

    const bool bNode = hItem != TVI_ROOT && Index(hItem) < m_nodes.size();
    // The root and a click on no node both give 0 and so skip the selection below.
    const int nDepth = bNode ? GetDepth(hItem) : 0;
    if (nDepth == 1 || nDepth == 2) {
        m_hSelected = hItem;
        const Node& node = m_nodes[Index(hItem)];
        const int nIndex = node.nItemIndex;
        CItemArray& list = pDoc->GetCurrentList();
        // The clear-screen line is at depth 1 too, but its index of -1 stops it here. The other
        // tests cover a list that has changed since the last fill.
        if (nIndex >= 0 && nIndex < list.GetSize() && list[nIndex] != nullptr) {
            CItemBase* pItem = list[nIndex];
            pItem->m_bSelected = 1;
            pDoc->m_iSelKind = pItem->m_nItemType;
            pDoc->m_iSelIndex = nIndex;
            SetCheck(hItem, TRUE);
            // A glyph line's position under its parent is the glyph's index: clicking the third
            // line below a text item gives 2 and selects m_arrChars[2]. The item then swaps its
            // own selected flag for text editing, while the page's selection still names it.
            if (nDepth == 2) {
                SetCheck(node.hParent, TRUE);
                auto* pText = dynamic_cast<CItemFont*>(pItem);
                const int nGlyph = GetSiblingPos(hItem);
                if (pText && pItem->m_nItemType == kind::Text && nGlyph >= 0 &&
                    nGlyph < static_cast<int>(pText->m_arrChars.size())) {
                    pItem->m_bSelected = 0;
                    pItem->m_bTextEdit = 1;
                    pText->m_arrChars[static_cast<size_t>(nGlyph)]->m_bSelected = 1;
                }
            }
        }
    }
    // Passing itself as sender follows the MFC convention of leaving the sender out of the update;
    // a refill would lose the check marks just set.
    pDoc->UpdateAllViews(this);
    OnChecksChanged();
}

void COrderTreeView::OnKeyDown(UINT nChar) {
    CZarnDoc* pDoc = m_pDocument;
    // Goes by the page's selection, not m_hSelected, so an item selected elsewhere can be deleted
    // here too.
    if (pDoc == nullptr || nChar != VK_DELETE || pDoc->m_iSelIndex < 0)
        return;
    theApp.DeleteSelectedObjects(pDoc, pDoc->m_iSelKind, pDoc->m_iSelIndex);
    pDoc->SetModifiedFlag();
    // With no sender, the tree is updated as well, which it needs because the deletion can shift
    // list indexes.
    pDoc->UpdateAllViews(nullptr);
}

// ---- IDocumentView ----

void COrderTreeView::OnUpdate(CDocument*, long) {
    FillInstructionTree();
}

void COrderTreeView::OnDocumentClosing(CDocument* pDoc) {
    if (pDoc != m_pDocument)
        return;
    // Clearing the pointer after unregistering keeps the destructor from calling a page that is
    // gone.
    m_pDocument->RemoveView(this);
    m_pDocument = nullptr;
    m_nodes.clear();
    OnPageClosing();
}
