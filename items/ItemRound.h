#pragma once
// The circle item: kinds 14 (filled) and 104 (hollow). The first point is the centre, the
// second a point on the rim; the radius is trunc of their distance. The drag at creation moves
// the rim point (handle 2); handle 1 on the centre moves the whole circle.
//
// Record: int kind, point centre, point rim, point centre copy, DWORD colour, BYTE column,
// BYTE row, int style, then in the current page format int pen width, int anti-alias.
//
// Command, 15 bytes: 1B 'N' 64 64 (ratios 100 and 100), 1B, 0x13 filled / 'Y' hollow, colour
// code, centre x, centre y, radius (16-bit), pen width, anti-alias. Nothing when the two points
// coincide.

#include <memory>

#include "items/ItemBase.h"
#include "platform/gdi/Rgn.h"

class CItemRound : public CItemBase {
    DECLARE_SERIAL(CItemRound)

public:
    CItemRound();
    CItemRound(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord, int nFill);
    // A menu target that goes away leaves no pointer behind.
    ~CItemRound() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    // Handle squares 1 (centre) and 2 (rim point while it is dragged, else (cx + radius, cy)).
    int CalcHandles() override;
    int HitTest(int x, int y) override;
    void DrawTracker(CDC* pDC) override;
    void SetBounds(int x1, int y1, int x2, int y2) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    CPoint m_ptCenter;  // the centre copy the record stores
    int m_iRadius = 0;  // the radius last computed by drawing or hit testing

protected:
    void WriteCommand(int nPicForm, CCommandWriter& w) override;

private:
    int Radius() const;

    std::unique_ptr<CRgn> m_pRgn;  // hit region, rebuilt by every hit test
};
