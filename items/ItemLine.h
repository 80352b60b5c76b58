#pragma once
// The straight line item (kind 11): the first point is the start, the second the end, never
// normalised. Created by pressing at the start and dragging the end (handle 3); Shift snaps the
// end to the start's row or column.
//
// Record: int kind, point start, point end, DWORD colour, BYTE column, BYTE row, int pen width,
// then in the current page format int anti-alias.
//
// Command, 13 bytes: 1B 'F', colour code, start x, start y, end x, end y (16-bit), pen width,
// anti-alias. Nothing when start and end coincide.

#include <memory>

#include "items/ItemBase.h"
#include "platform/gdi/Rgn.h"

class CItemLine : public CItemBase {
    DECLARE_SERIAL(CItemLine)

public:
    CItemLine();
    // The canvas passes the click point as both points and its current line width.
    CItemLine(int x1, int y1, int x2, int y2, COLORREF clr, BYTE cRow, BYTE cCol, int nPenWidth);
    // A menu target that goes away leaves no pointer behind.
    ~CItemLine() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    // The hit region around the line and squares around start (1), midpoint (2) and end (3)
    // in the first three entries of m_rcHandles.
    int CalcHandles() override;
    int HitTest(int x, int y) override;
    void DrawTracker(CDC* pDC) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;

private:
    // While Shift is held: the end moves onto the start's row when the line is wider than
    // tall, else onto its column.
    void SnapToAxis();

    std::unique_ptr<CRgn> m_pRgn;
};
