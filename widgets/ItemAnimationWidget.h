#pragma once
// The animation widget (kind 13): a bare rectangle that only page files bring in. It is drawn
// with the pen and brush the canvas selected, moved and resized like any item, and sent as the
// short line command from its top-left to its bottom-right corner:
//   ESC 'F', colour code (row << 4 | column), left, top, right, bottom (2 bytes each, low first);
// nothing when the corners coincide. No picture, no name, no menu.
//
// Record (after the class tag "CitemAnimationWidget", 20 bytes): left, top, right, bottom and
// m_iReserved, each a 4-byte int.

#include <memory>

#include "items/ItemBase.h"

class CitemAnimationWidget : public CItemBase {
    DECLARE_SERIAL(CitemAnimationWidget)

public:
    // Kind 13, not selected; the archive's constructor, the only one.
    CitemAnimationWidget();

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void DrawTracker(CDC* pDC) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int GetCommandLength() override;

    int m_iReserved = 0;  // stored and copied only

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
};
