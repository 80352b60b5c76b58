/*
 * Keeps a list of points that is the real shape and derives the bounding box and the handle
 * squares from it. The constructor with a position starts point entry; left clicks then append
 * points, mouse moves update the rubber point, and a right click ends entry or empties the item.
 * Afterwards a click picks a handle through HitTest and drags go to MoveHandleTo, which edits the
 * points; CalcHandles must follow so that box and squares agree with them again. The mouse
 * handlers test m_bAdding before m_bDragging, because a left click during entry sets the drag flag
 * as well.
 */
#include "items/ItemPolyBase.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ShapeDrawing.h"

IMPLEMENT_DYNAMIC(CItemPolyBase, CItemBase)

namespace {

// p + d × (p - fixed) / (from - fixed), the product formed first, truncated toward zero; a zero
// divisor (the mouse on the fixed side) leaves p alone.
LONG Rescale(LONG p, long long d, LONG fixed, LONG from) {
    const long long divisor = static_cast<long long>(from) - fixed;
    if (divisor == 0)
        return p;
    // With the left side dragged from 0 to 20 and the right side fixed at 100, a point at 50 moves
    // by 20 * (50 - 100) / (0 - 100) = 10 to 60, while a point at 100 stays.
    return static_cast<LONG>(p + d * (static_cast<long long>(p) - fixed) / divisor);
}

}  // namespace

CItemPolyBase::CItemPolyBase() = default;

CItemPolyBase::CItemPolyBase(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, int nKind) {
    m_arrPoints.push_back(CPoint(x, y));
    // The box starts as the clicked point, and so does the rubber point, so a Draw before the
    // first mouse move shows no stray segment.
    m_ptTopLeft = m_ptBottomRight = m_ptRubber = CPoint(x, y);
    m_clrColor = clr;
    m_cColorRow = cRow;
    m_cColorCol = cCol;
    m_nItemType = nKind;
    m_bAdding = 1;
    m_bSelected = 0;
    m_bDragging = 0;
    m_iHandle = -1;
}

CItemPolyBase::~CItemPolyBase() = default;

void CItemPolyBase::AddPoint(int x, int y) {
    m_arrPoints.push_back(CPoint(x, y));
}

int CItemPolyBase::CalcHandles() {
    // With no points there is no box to compute, and front() would be undefined; the corners keep
    // their values.
    if (!m_arrPoints.empty()) {
        CPoint lo = m_arrPoints.front();
        CPoint hi = lo;
        for (const CPoint& p : m_arrPoints) {
            lo = CPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = CPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        m_ptTopLeft = lo;
        m_ptBottomRight = hi;
    }
    m_pPointHandles.clear();
    for (const CPoint& p : m_arrPoints)
        m_pPointHandles.push_back(HandleSquare(p));
    CItemBase::CalcHandles();
    m_rcHandles[0] = CRect(m_ptTopLeft, m_ptBottomRight);
    return 0;
}

int CItemPolyBase::HitTest(int x, int y) {
    CalcHandles();
    const CPoint p(x, y);
    // A point at a corner of the box can share its place with a box handle; testing the points
    // first lets it be dragged alone. Of points lying on each other, the lowest index wins.
    for (size_t i = 0; i < m_pPointHandles.size(); ++i) {
        if (m_pPointHandles[i].PtInRect(p)) {
            SetHandle(kFirstPointHandle + static_cast<int>(i));
            return 1;
        }
    }
    // Entry 0 is the whole box, so it comes last; tested earlier it would hide the handles that
    // lie within it.
    for (int k = 9; k >= 0; --k) {
        if (m_rcHandles[k].PtInRect(p)) {
            SetHandle(k);
            return 1;
        }
    }
    SetHandle(-1);
    return 0;
}

void CItemPolyBase::DrawTracker(CDC* pDC) {
    CalcHandles();
    if (m_iHandle < kFirstPointHandle) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
        CPen* oldPen = pDC->SelectObject(&dotted);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(m_rcHandles[0]);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
        DrawBlueSquares(pDC, &m_rcHandles[1], 9);
        DrawBlueSquares(pDC, m_pPointHandles.data(), static_cast<int>(m_pPointHandles.size()));
        return;
    }
    const size_t index = static_cast<size_t>(m_iHandle - kFirstPointHandle);
    if (index < m_pPointHandles.size())
        DrawBlueSquares(pDC, &m_pPointHandles[index], 1);
}

int CItemPolyBase::MoveHandleTo(int x0, int y0, int x1, int y1) {
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const LONG left = m_ptTopLeft.x;
    const LONG top = m_ptTopLeft.y;
    const LONG right = m_ptBottomRight.x;
    const LONG bottom = m_ptBottomRight.y;
    // Which side stays put for x and for y: -1 the left/top, 1 the right/bottom, 0 no change.
    int fixX = 0;
    int fixY = 0;
    // x0 and y0 stand for the old position of the dragged side, so a point on that side moves by
    // the full mouse distance. The corners set here hold until CalcHandles derives them again from
    // the points.
    switch (m_iHandle) {
        case 1:
            fixX = 1;
            fixY = 1;
            m_ptTopLeft = CPoint(x1, y1);
            break;
        case 2:
            fixY = 1;
            m_ptTopLeft.y += static_cast<LONG>(dy);
            break;
        case 3:
            fixX = -1;
            fixY = 1;
            m_ptTopLeft.y += static_cast<LONG>(dy);
            m_ptBottomRight.x += static_cast<LONG>(dx);
            break;
        case 4:
            fixX = -1;
            m_ptBottomRight.x += static_cast<LONG>(dx);
            break;
        case 5:
            fixX = -1;
            fixY = -1;
            m_ptBottomRight = CPoint(x1, y1);
            break;
        case 6:
            fixY = -1;
            m_ptBottomRight.y += static_cast<LONG>(dy);
            break;
        case 7:
            fixX = 1;
            fixY = -1;
            m_ptTopLeft.x += static_cast<LONG>(dx);
            m_ptBottomRight.y += static_cast<LONG>(dy);
            break;
        case 8:
            fixX = 1;
            m_ptTopLeft.x += static_cast<LONG>(dx);
            break;
        case 9: {
            // The points go where the box goes, and stay when the box may not leave the
            // screen.
            const CPoint before = m_ptTopLeft;
            MoveWithinScreen(x0, y0, x1, y1);
            const CPoint delta = m_ptTopLeft - before;
            for (CPoint& p : m_arrPoints)
                p += delta;
            return 0;
        }
        default: {
            if (m_iHandle < kFirstPointHandle)
                return 0;  // 0 and -1: nothing
            const size_t index = static_cast<size_t>(m_iHandle - kFirstPointHandle);
            if (index >= m_arrPoints.size())
                return 0;
            m_arrPoints[index] = CPoint(x1, y1);
            // The box can only grow here; when an outer point moves inward, the next CalcHandles
            // shrinks it.
            m_ptTopLeft = CPoint(std::min(m_ptTopLeft.x, x1), std::min(m_ptTopLeft.y, y1));
            m_ptBottomRight =
                CPoint(std::max(m_ptBottomRight.x, x1), std::max(m_ptBottomRight.y, y1));
            return 0;
        }
    }
    for (CPoint& p : m_arrPoints) {
        if (fixX != 0)
            p.x = Rescale(p.x, dx, fixX < 0 ? left : right, x0);
        if (fixY != 0)
            p.y = Rescale(p.y, dy, fixY < 0 ? top : bottom, y0);
    }
    return 0;
}

int CItemPolyBase::OnLButtonDown(int x, int y) {
    m_bDragging = 1;
    if (m_bAdding) {
        AddPoint(x, y);
        return 1;
    }
    HitTest(x, y);
    // A miss takes the drag flag back. The result is 1 when the miss ended a selection and 0 when
    // the item was not selected.
    if (m_iHandle < 0) {
        m_bDragging = 0;
        if (m_bSelected) {
            m_bSelected = 0;
            return 1;
        }
        return 0;
    }
    m_bSelected = 1;
    return 1;
}

int CItemPolyBase::OnLButtonUp(int, int) {
    if (m_bAdding)
        return 1;  // further clicks add points
    m_bDragging = 0;
    return 0;
}

int CItemPolyBase::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (m_bAdding) {
        m_ptRubber = CPoint(x1, y1);
        return 1;
    }
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        CalcHandles();
        return 1;
    }
    if (!m_bSelected)
        return 0;
    HitTest(x1, y1);
    int id = TrackerCursor(m_iHandle, (m_iHandle == 9 || m_iHandle >= kFirstPointHandle)
                                          ? cursor::Move
                                          : cursor::Cross);
    if (pCanvas)
        pCanvas->SetClassCursor(id);
    return 0;
}

void CItemPolyBase::Draw(CDC* pDC, CZarnDoc*) {
    if (m_arrPoints.empty())
        return;
    CPen pen(PS_SOLID, DrawPenWidth(), m_clrColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(m_arrPoints.front());
    for (size_t i = 1; i < m_arrPoints.size(); ++i)
        pDC->LineTo(m_arrPoints[i]);
    // During entry the line to the mouse takes the place of the closing edge, so a polygon stays
    // open until the right click.
    if (m_bAdding)
        pDC->LineTo(m_ptRubber);
    else if (IsClosed())
        pDC->LineTo(m_arrPoints.front());
    pDC->SelectObject(oldPen);
}

void CItemPolyBase::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line(TreeName());
    // Row and column are written as hexadecimal digits: row 15 and column 10 give FA.
    line.AppendFormat(u8" 左上角(%d,%d),右下角(%d,%d) 颜色代码:%X%X", m_ptTopLeft.x, m_ptTopLeft.y,
                      m_ptBottomRight.x, m_ptBottomRight.y, m_cColorRow, m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    CString points(u8"点队列:");
    for (const CPoint& p : m_arrPoints)
        points.AppendFormat("(%d,%d) ", p.x, p.y);
    HTREEITEM hPoints = pTree->InsertItem(points, hItem);
    pTree->SetCheck(hPoints, m_bSelected);
}

int CItemPolyBase::OnRButtonDown(UINT, int, int) {
    m_bAdding = 0;
    m_bDragging = 0;
    // The count is taken before the list is cleared, so the caller learns how many points there
    // were: a polyline with one point asks for its removal and returns 1.
    const int nCount = static_cast<int>(m_arrPoints.size());
    if (nCount >= MinPoints())
        return nCount;
    m_arrPoints.clear();
    m_pPointHandles.clear();
    m_bSelected = 0;
    m_iHandle = -1;
    RequestRemoval();
    return nCount;
}

void CItemPolyBase::CopyPolyTo(CItemPolyBase& copy) const {
    // The item kind, the pen width and the handle squares are not copied here; CItemPoly::Clone
    // sees to them afterwards, the squares through CalcHandles.
    copy.m_clrColor = m_clrColor;
    copy.m_cColorCol = m_cColorCol;
    copy.m_cColorRow = m_cColorRow;
    copy.m_iHandle = m_iHandle;
    copy.m_bSelected = m_bSelected;
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_bDragging = m_bDragging;
    copy.m_bAdding = m_bAdding;
    copy.m_iStyle = m_iStyle;
    copy.m_nColorWord = m_nColorWord;
    copy.m_arrPoints = m_arrPoints;
}

void CItemPolyBase::WritePoints(CArchive& ar) const {
    // No count is written here; the caller must store it ahead of the points, because ReadPoints
    // takes it as an argument.
    for (const CPoint& p : m_arrPoints)
        ar << p;
}

void CItemPolyBase::ReadPoints(CArchive& ar, int nCount) {
    // This check must precede reserve, so that a damaged count is tested before memory is
    // requested for it. A point takes 8 bytes, and a negative count turns into a huge DWORD: -1
    // becomes 4294967295.
    ar.CheckCount(static_cast<DWORD>(nCount), 8);
    m_arrPoints.clear();
    m_arrPoints.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CPoint p;
        ar >> p;
        m_arrPoints.push_back(p);
    }
    m_bAdding = 0;
}
