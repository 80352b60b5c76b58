#pragma once
// What model code needs of the drawing-instruction tree: insert a line under a node and set its
// check box. The tree window implements it; tests record the lines.

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

using HTREEITEM = void*;
inline HTREEITEM const TVI_ROOT = nullptr;
inline constexpr UINT TVE_EXPAND = 0x0002;

class CTreeCtrl {
public:
    virtual ~CTreeCtrl() = default;
    // Inserts text (GBK) as the last child of hParent and returns the new node.
    virtual HTREEITEM InsertItem(const CString& text, HTREEITEM hParent) = 0;
    virtual BOOL SetCheck(HTREEITEM hItem, BOOL bCheck) = 0;
    // Shows (TVE_EXPAND) the node's children.
    virtual BOOL Expand(HTREEITEM /*hItem*/, UINT /*nCode*/) { return FALSE; }
};
