#pragma once
// What the arc (CItemArc) and the sector (CItemPie) share. Both are drawn with three clicks:
// the centre, a first rim point (the start point, m_ptTopLeft) that fixes the radius and the
// start angle, and a second rim point (the end point, m_ptBottomRight) that fixes the end
// angle. The arc runs clockwise on the screen from the start angle to the end angle.
//
// Angles are in degrees, 0 to 359, growing clockwise on the screen from the direction to the
// right (y grows downward). The angles and the radius are derived: UpdateAnglesFromPoints
// recomputes them before every tree line and every command.
//
// Record: int kind, point centre, point start, point end, DWORD colour, BYTE column, BYTE row,
// int pen width, int anti-alias.
//
// Command, 15 bytes: 1B, the command byte, colour code, centre x, centre y, radius, start
// angle, end angle (16-bit), pen width, anti-alias. Nothing when start and end point coincide.

#include <memory>

#include "items/ItemBase.h"
#include "platform/gdi/Rgn.h"

class CItemArcBase : public CItemBase {
    DECLARE_DYNAMIC(CItemArcBase)

public:
    ~CItemArcBase() override;

    // Creation phases.
    static constexpr int kPhaseStart = 1;     // the start point follows the mouse
    static constexpr int kPhaseEnd = 2;       // the end point follows the mouse
    static constexpr int kPhaseComplete = 3;  // all three points are set

    // The angle of (x, y) around the centre: trunc(atan(dy / dx) × 180 / 3.1415927) by
    // quadrant, 0..359.
    static int CalcAngle(CPoint center, int x, int y);
    void UpdateAnglesFromPoints();

    void Serialize(CArchive& ar) override;
    // The hit region (the sector between the two radii) and squares around the centre (1),
    // the start point (2) and the end point (3) in the first three entries of m_rcHandles.
    int CalcHandles() override;
    // Returns 1 on a hit and 0 otherwise; the handle goes to m_iHandle.
    int HitTest(int x, int y) override;
    void DrawTracker(CDC* pDC) override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    int GetCommandLength() override;

    CPoint m_ptCenter;
    WORD m_wStartAngle = 0;
    WORD m_wEndAngle = 0;
    int m_iPhase = kPhaseComplete;
    int m_nRadius = 0;  // 16 bits used

protected:
    CItemArcBase();
    // Starts creation at the centre click.
    CItemArcBase(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, int nKind);

    // 0x16 for the arc, 0x17 for the sector.
    virtual BYTE CommandByte() const = 0;
    // "圆弧" or "扇形", the start of the tree line.
    virtual const char8_t* TreeName() const = 0;

    void WriteCommand(int nPicForm, CCommandWriter& w) override;
    // Copies what both clones share; the copy is complete and has no hit region.
    void CopyArcTo(CItemArcBase& copy) const;

private:
    void BuildRegion();

    std::unique_ptr<CRgn> m_pRgn;
};
