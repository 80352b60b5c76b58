#pragma once
// The drawing-instruction tree of a page without its window: the page's device profile at the
// root, the clear-screen line of a main page, and one line per item of the current list in
// drawing order (a text item adds a line per glyph cell below its own). Every line remembers
// the list index of the item that made it, so a click selects that item even where items add
// no line of their own. The window mirrors the nodes and passes clicks and keys on.

#include <vector>

#include "document/Document.h"
#include "platform/core/String.h"
#include "platform/core/TreeCtrl.h"
#include "platform/core/WinTypes.h"

class CZarnDoc;

class COrderTreeView : public CTreeCtrl, public IDocumentView {
public:
    struct Node {
        CString strText;  // GBK
        HTREEITEM hParent = TVI_ROOT;
        std::vector<HTREEITEM> children;
        BOOL bCheck = FALSE;
        BOOL bExpanded = FALSE;
        int nItemIndex = -1;  // list index of the item the line describes; -1 for none
    };

    COrderTreeView() = default;
    ~COrderTreeView() override;
    COrderTreeView(const COrderTreeView&) = delete;
    COrderTreeView& operator=(const COrderTreeView&) = delete;

    // The page shown (not owned); the tree registers as one of its views.
    void SetDocument(CZarnDoc* pDoc);
    CZarnDoc* GetDocument() const { return m_pDocument; }

    void OnInitialUpdate() { FillInstructionTree(); }
    // Rebuilds the tree from the page.
    void FillInstructionTree();

    // ---- CTreeCtrl: what the items call while the tree fills ----
    HTREEITEM InsertItem(const CString& text, HTREEITEM hParent) override;
    BOOL SetCheck(HTREEITEM hItem, BOOL bCheck) override;
    BOOL Expand(HTREEITEM hItem, UINT nCode) override;

    // ---- The nodes ----
    HTREEITEM GetRoot() const { return m_nodes.empty() ? TVI_ROOT : Handle(0); }
    const Node& GetNode(HTREEITEM hItem) const { return m_nodes.at(Index(hItem)); }
    size_t GetNodeCount() const { return m_nodes.size(); }
    // Ancestors of the node: 0 for the root, 1 for a line under it.
    int GetDepth(HTREEITEM hItem) const;
    // The node's position among its parent's children.
    int GetSiblingPos(HTREEITEM hItem) const;
    HTREEITEM GetSelectedNode() const { return m_hSelected; }

    // ---- Input ----
    // A click on a node's label or check box (null: on no node): the item of that line
    // becomes the page's only selection; a glyph line puts its text item into editing with
    // that glyph selected. A click on the root or the clear-screen line leaves nothing
    // selected.
    void OnClickNode(HTREEITEM hItem);
    // Delete removes the page's selected item (nothing when none is selected).
    void OnKeyDown(UINT nChar);

    // ---- IDocumentView ----
    void OnUpdate(CDocument* pDoc, long lHint) override;
    void OnDocumentClosing(CDocument* pDoc) override;

    // ---- Window hooks ----
    // The nodes were rebuilt.
    virtual void OnTreeFilled() {}
    // Only check marks and the selected node changed.
    virtual void OnChecksChanged() {}
    // The page goes: the window closes.
    virtual void OnPageClosing() {}

private:
    static HTREEITEM Handle(size_t i) { return reinterpret_cast<HTREEITEM>(i + 1); }
    static size_t Index(HTREEITEM h) { return reinterpret_cast<size_t>(h) - 1; }
    // Deselects every item of the page and clears every check mark.
    void ClearChecks();

    CZarnDoc* m_pDocument = nullptr;
    std::vector<Node> m_nodes;
    HTREEITEM m_hSelected = TVI_ROOT;
    // List index of the item whose lines are being inserted.
    int m_nFillIndex = -1;
};
