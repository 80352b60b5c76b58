/*
 * Runs the creation, editing, storage and command output of shapes given by a centre and two rim
 * points. During creation, presses fix a point and advance m_iPhase, moves drag the point being
 * placed, and the release after the last press ends creation. Later, a press stores the hit handle
 * in m_iHandle and moves pass it to MoveHandleTo. The three points are the source of truth: radius
 * and angles are derived just before output, and the hit region and squares are rebuilt from the
 * points by CalcHandles.
 */
#include "items/ItemArcBase.h"

#include <cmath>

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ShapeDrawing.h"

IMPLEMENT_DYNAMIC(CItemArcBase, CItemBase)

namespace {

// The constant is slightly above pi, so an exact diagonal comes to 44.9999993 and truncates to 44.
// A more precise constant would change the angles sent.
int TruncDegrees(double v) {
    return static_cast<int>(std::atan(v) * 180.0 / 3.1415927);
}

}  // namespace

CItemArcBase::CItemArcBase() = default;

CItemArcBase::CItemArcBase(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, int nKind) {
    m_ptCenter = m_ptTopLeft = m_ptBottomRight = CPoint(x, y);
    m_nItemType = nKind;
    m_clrColor = clr;
    m_cColorRow = cRow;
    m_cColorCol = cCol;
    m_bSelected = 0;
    m_bDragging = 0;
    m_iHandle = -1;
    m_iPhase = kPhaseStart;
    m_bCreating = 1;
    m_iPenWidth = 1;
    m_bAntiAlias = 0;
}

CItemArcBase::~CItemArcBase() = default;

// With the centre at (0,0), (10,10) gives 44, (-10,10) gives 180 - 44 = 136, (-10,-10) gives 44 +
// 180 = 224 and (10,-10) gives 360 - 44 = 316.
int CItemArcBase::CalcAngle(CPoint center, int x, int y) {
    const double dx = static_cast<double>(x) - center.x;
    const double dy = static_cast<double>(y) - center.y;
    // Handled first to avoid dividing by zero. A point on the centre itself counts as 180.
    if (dx == 0) {
        if (dy > 0)
            return 90;
        if (dy < 0)
            return 270;
        return 180;
    }
    const double t = dy / dx;
    if (dx * dy > 0)
        return dx > 0 ? TruncDegrees(t) : TruncDegrees(t) + 180;
    if (dx > 0) {
        const int a = 360 - TruncDegrees(-t);
        // A slope of less than one degree upward truncates to 0, as for (100,-1), and so does a
        // point exactly to the right. The resulting 360 folds to 0 to stay within range.
        return a == 360 ? 0 : a;
    }
    return 180 - TruncDegrees(-t);
}

void CItemArcBase::UpdateAnglesFromPoints() {
    m_wStartAngle = static_cast<WORD>(CalcAngle(m_ptCenter, m_ptTopLeft.x, m_ptTopLeft.y));
    m_wEndAngle = static_cast<WORD>(CalcAngle(m_ptCenter, m_ptBottomRight.x, m_ptBottomRight.y));
    // The start point alone fixes the radius; the end point contributes only its direction.
    m_nRadius = static_cast<WORD>(TruncDistance(m_ptCenter, m_ptTopLeft));
}

void CItemArcBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // This order is the file format and must match the reading side below, where the column
        // also comes before the row.
        ar << m_nItemType << m_ptCenter << m_ptTopLeft << m_ptBottomRight << m_clrColor
           << m_cColorCol << m_cColorRow << m_iPenWidth << m_bAntiAlias;
        return;
    }
    ar >> m_nItemType >> m_ptCenter >> m_ptTopLeft >> m_ptBottomRight >> m_clrColor >>
        m_cColorCol >> m_cColorRow >> m_iPenWidth >> m_bAntiAlias;
    // Unlike the other shapes, the arc and the sector keep their pen width as stored.
    // On a page of another screen size the centre is scaled and the start point keeps its
    // offset from it; the end point stays as stored.
    ScaleLoadedCorners(&m_ptCenter, &m_ptTopLeft);
    // Only finished shapes are expected from a file. The old region belonged to earlier points, so
    // it is dropped until CalcHandles builds a new one.
    m_bCreating = 0;
    m_pRgn.reset();
    m_iPhase = kPhaseComplete;
}

void CItemArcBase::BuildRegion() {
    const int r = TruncDistance(m_ptCenter, m_ptTopLeft);
    const CPoint c = m_ptCenter;
    CDC dc;  // no surface: it records the path only
    dc.BeginPath();
    dc.MoveTo(c);
    // The end point need not lie on the circle. ArcTo uses only its direction and first joins the
    // current position to the arc's start, roughly along the same radius.
    dc.LineTo(m_ptBottomRight);
    dc.ArcTo(CircleBox(c, r), m_ptBottomRight, m_ptTopLeft);
    dc.LineTo(c);
    dc.CloseFigure();
    dc.EndPath();
    if (!m_pRgn)
        m_pRgn = std::make_unique<CRgn>();
    // Releases the previous region so that the object can take the new one.
    m_pRgn->DeleteObject();
    if (!m_pRgn->CreateFromPath(&dc))
        m_pRgn.reset();  // a degenerate sector: only the squares hit
}

int CItemArcBase::CalcHandles() {
    BuildRegion();
    m_rcHandles[0] = HandleSquare(m_ptCenter);
    m_rcHandles[1] = HandleSquare(m_ptTopLeft);
    m_rcHandles[2] = HandleSquare(m_ptBottomRight);
    return 1;
}

int CItemArcBase::HitTest(int x, int y) {
    // Refreshes the squares and the region first, since a drag changes only the points.
    CalcHandles();
    const CPoint p(x, y);
    int h = -1;
    // The squares are tested before the region and the centre's comes first, so it wins where
    // squares overlap. The result is 1 to 3 for a square, 0 inside the sector and -1 for a miss.
    for (int i = 0; i < 3 && h < 0; ++i) {
        if (m_rcHandles[i].PtInRect(p))
            h = i + 1;
    }
    if (h < 0 && m_pRgn && m_pRgn->PtInRegion(p))
        h = 0;
    SetHandle(h);
    return h >= 0 ? 1 : 0;
}

void CItemArcBase::DrawTracker(CDC* pDC) {
    CalcHandles();
    DrawBlueSquares(pDC, m_rcHandles, 3);
}

int CItemArcBase::MoveHandleTo(int x0, int y0, int x1, int y1) {
    switch (m_iHandle) {
        case 1:
            // Moving all three points by the same offset keeps radius and angles. Handle 2 changes
            // both radius and start angle, handle 3 only the end angle.
            m_ptCenter.Offset(x1 - x0, y1 - y0);
            m_ptTopLeft.Offset(x1 - x0, y1 - y0);
            m_ptBottomRight.Offset(x1 - x0, y1 - y0);
            break;
        case 2:
            m_ptTopLeft = CPoint(x1, y1);
            break;
        case 3:
            m_ptBottomRight = CPoint(x1, y1);
            break;
        default:
            break;  // a drag inside the sector does not move it
    }
    return 0;
}

int CItemArcBase::OnLButtonDown(int x, int y) {
    // While creating, a press only fixes the current point and skips hit testing. The constructor
    // has already taken the centre, so two presses complete the shape.
    if (m_bCreating) {
        if (m_iPhase == kPhaseStart) {
            m_ptTopLeft = CPoint(x, y);
            m_iPhase = kPhaseEnd;
        } else if (m_iPhase == kPhaseEnd) {
            m_ptBottomRight = CPoint(x, y);
            m_iPhase = kPhaseComplete;
        }
        return 1;
    }
    HitTest(x, y);
    if (m_iHandle < 0) {
        // A miss returns 1 only if it deselected the item, and 0 if nothing changed.
        if (!m_bSelected)
            return 0;
        m_bSelected = 0;
        m_bDragging = 0;
        return 1;
    }
    m_bSelected = 1;
    m_bDragging = 1;
    return 1;
}

int CItemArcBase::OnLButtonUp(int, int) {
    m_bDragging = 0;
    // The releases after the centre and start clicks arrive before the phase is complete, so they
    // return 1 and creation goes on.
    if (!m_bCreating || m_iPhase != kPhaseComplete)
        return 1;
    m_bCreating = 0;
    // If any two points coincide the finished shape is degenerate and -1 is returned; otherwise 0.
    if (m_ptCenter == m_ptTopLeft || m_ptTopLeft == m_ptBottomRight ||
        m_ptBottomRight == m_ptCenter)
        return -1;
    return 0;
}

int CItemArcBase::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (m_bCreating) {
        if (m_iPhase == kPhaseStart)
            m_ptTopLeft = CPoint(x1, y1);
        else if (m_iPhase == kPhaseEnd)
            m_ptBottomRight = CPoint(x1, y1);
        return 1;
    }
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    // With no drag under way, a move only refreshes the handle under the mouse and, for a selected
    // item, the cursor.
    HitTest(x1, y1);
    if (m_bSelected && pCanvas)
        pCanvas->SetClassCursor(m_iHandle >= 1 && m_iHandle <= 3 ? cursor::Move : cursor::Cross);
    return 0;
}

void CItemArcBase::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    UpdateAnglesFromPoints();
    CString line(TreeName());
    line.AppendFormat(u8"：圆心坐标(%d,%d),半径 %d,起始角:%d 终止角:%d 颜色代码:%X%X", m_ptCenter.x,
                      m_ptCenter.y, m_nRadius, m_wStartAngle, m_wEndAngle, m_cColorRow,
                      m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

// Must agree with WriteCommand in both the test and the size: 2 bytes from Esc, 1 for colour, five
// words for 10, then pen width and anti-alias, 15 in all.
int CItemArcBase::GetCommandLength() {
    return m_ptTopLeft == m_ptBottomRight ? 0 : 15;
}

void CItemArcBase::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    // Dragging changes the points without touching the derived values, so they are recomputed
    // before being written.
    UpdateAnglesFromPoints();
    w.Esc(CommandByte());
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    w.Word(m_ptCenter.x);
    w.Word(m_ptCenter.y);
    w.Word(m_nRadius);
    w.Word(m_wStartAngle);
    w.Word(m_wEndAngle);
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}

// Radius and angles are left out because they are derived again from the copied points before each
// use.
void CItemArcBase::CopyArcTo(CItemArcBase& copy) const {
    copy.m_ptCenter = m_ptCenter;
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_clrColor = m_clrColor;
    copy.m_cColorCol = m_cColorCol;
    copy.m_cColorRow = m_cColorRow;
    copy.m_iPenWidth = m_iPenWidth;
    copy.m_bAntiAlias = m_bAntiAlias;
    copy.m_bDragging = m_bDragging;
    copy.m_iHandle = m_iHandle;
    copy.m_bCreating = m_bCreating;
    copy.m_bSelected = m_bSelected;
    copy.m_iStyle = m_iStyle;
    copy.m_nColorWord = m_nColorWord;
    copy.m_pDoc = m_pDoc;
    copy.m_nItemType = m_nItemType;
    copy.m_iPhase = kPhaseComplete;
}
