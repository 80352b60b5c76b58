#pragma once
// What the polyline (CItemPoly) and the polygon (CItemMultiLine) share: the point list, point
// entry by left clicks ended with a right click, the bounding box with its nine handles, one
// handle square per point (handle 10 + index), rescaling the points by the box handles, and
// drawing the segments. The two corners of the item hold the bounding box of the points,
// recomputed by every CalcHandles.

#include <vector>

#include "items/ItemBase.h"

class CItemPolyBase : public CItemBase {
    DECLARE_DYNAMIC(CItemPolyBase)

public:
    ~CItemPolyBase() override;

    // Handle numbers of the point squares start here (10 + point index).
    static constexpr int kFirstPointHandle = 10;

    int CalcHandles() override;
    // Point squares first (10 + index), then the box handles 9 down to 0 (0 the box itself).
    // Returns 1 on a hit and 0 otherwise; the handle goes to m_iHandle.
    int HitTest(int x, int y) override;
    void DrawTracker(CDC* pDC) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    // Ends point entry. With fewer points than the shape needs, the item empties itself and
    // asks to be removed from its page (NeedsRemoval). Returns the point count.
    int OnRButtonDown(UINT nFlags, int x, int y) override;

    void AddPoint(int x, int y);

    std::vector<CPoint> m_arrPoints;
    int m_bAdding = 0;  // point entry in progress
    std::vector<CRect> m_pPointHandles;
    CPoint m_ptRubber;  // the last mouse point during point entry

protected:
    CItemPolyBase();
    // Starts point entry at a click, with the colour and kind given.
    CItemPolyBase(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, int nKind);

    // The polygon closes its outline with an edge from the last point to the first.
    virtual bool IsClosed() const = 0;
    // Fewer points than this make no shape; the right click then removes the item.
    virtual int MinPoints() const = 0;
    virtual int DrawPenWidth() const = 0;
    // "折线" or "多边形", the start of the tree line.
    virtual const char8_t* TreeName() const = 0;

    // Copies what both clones share (not m_pDoc, which the caller sets).
    void CopyPolyTo(CItemPolyBase& copy) const;
    void WritePoints(CArchive& ar) const;
    // Reads nCount points (checked against what the archive still holds) and ends point entry.
    // The points stay as stored, also on a page made for another screen size.
    void ReadPoints(CArchive& ar, int nCount);
};
