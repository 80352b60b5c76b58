/*
 * Holds a straight line as a start and an end point and lets the user draw, reshape, paint, store
 * and send it. While m_bCreating is set, mouse moves drag the end and button-up fixes it; later
 * HitTest finds the handle and, with m_bDragging set, MoveHandleTo applies the drag. HitTest and
 * DrawTracker call CalcHandles first, so code that moves a point need not refresh the hit band or
 * squares. GetCommandLength and WriteCommand must agree on when a line yields bytes.
 */
#include "items/ItemLine.h"

#include <cstdlib>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/KeyState.h"
#include "items/ShapeDrawing.h"
#include "platform/gdi/GdiPlusGraphics.h"

IMPLEMENT_SERIAL(CItemLine, CItemBase, 1)

CItemLine::CItemLine() = default;

CItemLine::CItemLine(int x1, int y1, int x2, int y2, COLORREF clr, BYTE cRow, BYTE cCol,
                     int nPenWidth) {
    m_ptTopLeft = CPoint(x1, y1);
    m_ptBottomRight = CPoint(x2, y2);
    m_clrColor = clr;
    m_cColorRow = cRow;
    m_cColorCol = cCol;
    m_nItemType = kind::Line;
    m_iHandle = 3;
    m_iPenWidth = nPenWidth;
    m_bSelected = 0;
    m_bDragging = 1;
    m_bCreating = 1;
    m_bAntiAlias = 0;
}

CItemLine::~CItemLine() {
    if (pCurItemLine == this)
        pCurItemLine = nullptr;
}

void CItemLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_clrColor << m_cColorCol
           << m_cColorRow << m_iPenWidth << m_bAntiAlias;
        return;
    }
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> m_clrColor >> m_cColorCol >>
        m_cColorRow >> m_iPenWidth;
    // An older page has no anti-alias field, and reading one would eat into the data that follows;
    // m_bAntiAlias then keeps the value it had.
    if (CurrentLoadContext().bNewFormat)
        ar >> m_bAntiAlias;
    m_iPenWidth = LoadedPenWidth(m_iPenWidth);
    // The points stay as stored, also on a page made for another screen size.
    m_bCreating = 0;
    // The region was built from the points held before loading; CalcHandles makes a new one.
    m_pRgn.reset();
}

std::unique_ptr<CItemBase> CItemLine::Clone() {
    auto copy = std::make_unique<CItemLine>();
    copy->m_ptTopLeft = m_ptTopLeft;
    copy->m_ptBottomRight = m_ptBottomRight;
    copy->m_clrColor = m_clrColor;
    copy->m_cColorCol = m_cColorCol;
    copy->m_cColorRow = m_cColorRow;
    copy->m_iPenWidth = m_iPenWidth;
    copy->m_bDragging = m_bDragging;
    copy->m_iHandle = m_iHandle;
    copy->m_bCreating = m_bCreating;
    copy->m_bSelected = m_bSelected;
    copy->m_iStyle = m_iStyle;
    copy->m_bAntiAlias = m_bAntiAlias;
    copy->m_nItemType = kind::Line;
    // m_pRgn has a single owner and is not copied, so the copy works out its own region and
    // squares from the copied points.
    copy->CalcHandles();
    return copy;
}

int CItemLine::CalcHandles() {
    const int x1 = m_ptTopLeft.x;
    const int y1 = m_ptTopLeft.y;
    const int x2 = m_ptBottomRight.x;
    const int y2 = m_ptBottomRight.y;
    const long long w = m_iPenWidth;
    // Only the signs of the two differences matter (their product may not fit 64 bits).
    const int sx = (x1 > x2) - (x1 < x2);
    const int sy = (y1 > y2) - (y1 < y2);
    // With y growing downwards, (0,0) to (100,100) gives -1 * -1 = 1 and (0,100) to (100,0) gives
    // -1 * 1 = -1; zero means vertical, horizontal or a single point.
    const int product = sx * sy;
    // Corners of the hit band, far ones held to the 32-bit range.
    const auto at = [](long long x, long long y) {
        return CPoint(wrapint::Sat(x), wrapint::Sat(y));
    };
    CPoint corners[4];
    if (product < 0) {
        // One end lower left of the other.
        const CPoint p = x1 < x2 ? m_ptTopLeft : m_ptBottomRight;
        const CPoint q = x1 < x2 ? m_ptBottomRight : m_ptTopLeft;
        const long long p1x = p.x - (w + 4), p1y = p.y + (w + 4);
        const long long q1x = q.x + (w + 4), q1y = q.y + (w + 4);
        corners[0] = at(p1x - w - 3, p1y - w - 4);
        corners[1] = at(p1x + w + 3, p1y + w + 4);
        corners[2] = at(q1x + w + 3, q1y + w + 4);
        corners[3] = at(q1x - w - 3, q1y - w - 4);
    } else if (product > 0) {
        // One end upper left of the other.
        const CPoint p = x1 > x2 ? m_ptTopLeft : m_ptBottomRight;
        const CPoint q = x1 > x2 ? m_ptBottomRight : m_ptTopLeft;
        const long long p1x = p.x - (w + 4), p1y = p.y - (w + 4);
        const long long q1x = q.x + (w + 4), q1y = q.y + (w + 4);
        // Example with w = 1, from (0,0) to (100,100): p is the right end (100,100), p1 is (95,95)
        // and q1 is (5,5), so the corners are (99,90), (91,100), (1,10) and (9,0).
        corners[0] = at(p1x + w + 3, p1y - w - 4);
        corners[1] = at(p1x - w - 3, p1y + w + 4);
        corners[2] = at(q1x - w - 3, q1y + w + 4);
        corners[3] = at(q1x + w + 3, q1y - w - 4);
    } else if (x1 == x2) {
        corners[0] = at(x1 - w - 3, y1 - w - 4);
        corners[1] = at(x1 + w + 3, y1 - w - 4);
        corners[2] = at(x2 + w + 3, y2 + w + 4);
        corners[3] = at(x2 - w - 3, y2 + w + 4);
    } else {
        // Horizontal (also a single point, which the vertical case has taken already).
        corners[0] = at(x1 - w - 4, y1 - w - 3);
        corners[1] = at(x1 - w - 4, y1 + w + 3);
        corners[2] = at(x2 + w + 4, y2 + w + 3);
        corners[3] = at(x2 + w + 4, y2 - w - 3);
    }
    m_pRgn = std::make_unique<CRgn>();
    if (!m_pRgn->CreatePolygonRgn(corners, 4, ALTERNATE))
        m_pRgn.reset();

    // Added in 64 bits because two large coordinates of the same sign can exceed int; the halved
    // sum fits again.
    const CPoint mid(static_cast<int>((static_cast<long long>(x1) + x2) / 2),
                     static_cast<int>((static_cast<long long>(y1) + y2) / 2));
    m_rcHandles[0] = HandleSquare(m_ptTopLeft);
    m_rcHandles[1] = HandleSquare(mid);
    m_rcHandles[2] = HandleSquare(m_ptBottomRight);
    return 0;
}

int CItemLine::HitTest(int x, int y) {
    CalcHandles();
    const CPoint p(x, y);
    int h = -1;
    // Squares are tried before the band and the first match wins, so on a very short line the
    // start beats the midpoint and the end. The result is 1 to 3 for a square, 0 for the band, -1
    // for a miss.
    for (int i = 0; i < 3 && h < 0; ++i) {
        if (m_rcHandles[i].PtInRect(p))
            h = i + 1;
    }
    if (h < 0 && m_pRgn && m_pRgn->PtInRegion(p))
        h = 0;
    SetHandle(h);
    return h;
}

void CItemLine::DrawTracker(CDC* pDC) {
    CalcHandles();
    DrawBlueSquares(pDC, m_rcHandles, 3);
}

void CItemLine::SnapToAxis() {
    if (!keys::IsShiftDown())
        return;
    const long long dx = std::llabs(static_cast<long long>(m_ptBottomRight.x) - m_ptTopLeft.x);
    const long long dy = std::llabs(static_cast<long long>(m_ptBottomRight.y) - m_ptTopLeft.y);
    // From (10,10) to (50,30), dx is 40 and dy 20, so the end becomes (50,10); equal distances go
    // to the column. The longer distance is kept, so snapping cannot fold two different points
    // into one.
    if (dy < dx)
        m_ptBottomRight.y = m_ptTopLeft.y;
    else
        m_ptBottomRight.x = m_ptTopLeft.x;
}

// Handles 1 and 3 take the new mouse position itself, while handle 2 shifts both ends by the
// mouse's step. Other handle values change nothing. With Shift held, dragging the start can move
// the end too, since SnapToAxis adjusts that point alone.
int CItemLine::MoveHandleTo(int x0, int y0, int x1, int y1) {
    switch (m_iHandle) {
        case 1:
            m_ptTopLeft = CPoint(x1, y1);
            break;
        case 2:
            m_ptTopLeft.Offset(x1 - x0, y1 - y0);
            m_ptBottomRight.Offset(x1 - x0, y1 - y0);
            break;
        case 3:
            m_ptBottomRight = CPoint(x1, y1);
            break;
        default:
            return 0;
    }
    SnapToAxis();
    return 0;
}

int CItemLine::OnLButtonUp(int x, int y) {
    m_bDragging = 0;
    if (m_bCreating) {
        m_bCreating = 0;
        m_ptBottomRight = CPoint(x, y);
        SnapToAxis();
        // A press and release on one spot leaves no line, and -1 reports that to the caller.
        if (m_ptBottomRight == m_ptTopLeft)
            return -1;
    }
    return 0;
}

int CItemLine::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // Checked before m_bDragging, since a new line has both flags set and its end must follow the
    // mouse.
    if (m_bCreating) {
        m_ptBottomRight = CPoint(x1, y1);
        SnapToAxis();
        return 1;
    }
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(x1, y1);
    if (!m_bSelected)
        return 0;
    if (pCanvas)
        pCanvas->SetClassCursor(h >= 1 && h <= 3 ? cursor::Move : cursor::Cross);
    return 0;
}

void CItemLine::Draw(CDC* pDC, CZarnDoc*) {
    if (m_bAntiAlias) {
        Gdiplus::Graphics graphics(pDC->GetSafeHdc());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // COLORREF keeps red in its low byte, unlike a GDI+ colour value, so the channels are
        // passed one by one; 255 is opaque.
        Gdiplus::Pen pen(Gdiplus::Color(255, GetRValue(m_clrColor), GetGValue(m_clrColor),
                                        GetBValue(m_clrColor)),
                         static_cast<Gdiplus::REAL>(m_iPenWidth));
        graphics.DrawLine(&pen, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
        return;
    }
    DrawPenLine(pDC, PS_SOLID, m_iPenWidth, m_clrColor, m_ptTopLeft, m_ptBottomRight);
}

void CItemLine::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"直线：起点(%d,%d),终点(%d,%d) 颜色代码 %X%X", m_ptTopLeft.x, m_ptTopLeft.y,
                m_ptBottomRight.x, m_ptBottomRight.y, m_cColorRow, m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

int CItemLine::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制"}});
    return 0;
}

void CItemLine::SetMenuTarget() {
    pCurItemLine = this;
    theApp.m_iMenuItemKind = kind::Line;
}

int CItemLine::GetCommandLength() {
    // Must match WriteCommand: two bytes for ESC 'F', one colour code, four 16-bit words and two
    // single bytes make 2 + 1 + 8 + 2 = 13.
    return m_ptTopLeft == m_ptBottomRight ? 0 : 13;
}

void CItemLine::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    w.Esc('F');
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    w.Word(m_ptTopLeft.x);
    w.Word(m_ptTopLeft.y);
    w.Word(m_ptBottomRight.x);
    w.Word(m_ptBottomRight.y);
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}
