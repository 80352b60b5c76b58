/*
 * Keeps a circle as two points, the centre in m_ptTopLeft and a rim point in m_ptBottomRight, and
 * derives the radius from them. Mouse moves go to MoveHandleTo while a drag runs and to HitTest
 * otherwise. Draw and HitTest store the radius in m_iRadius, which the handle squares and the tree
 * text then read.
 */
#include "items/ItemRound.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ShapeDrawing.h"
#include "platform/core/WrapInt.h"

IMPLEMENT_SERIAL(CItemRound, CItemBase, 1)

CItemRound::CItemRound() = default;

CItemRound::CItemRound(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord,
                       int nFill) {
    // All points start at the click, so the radius is 0 and the command empty until the drag pulls
    // the rim point away.
    m_ptCenter = m_ptTopLeft = m_ptBottomRight = CPoint(x, y);
    m_clrColor = clr;
    m_cColorRow = cRow;
    m_cColorCol = cCol;
    m_nColorWord = nColorWord;
    m_iStyle = nFill;
    m_nItemType = nFill ? kind::CircleFilled : kind::CircleHollow;
    m_bAntiAlias = 0;
    m_bDragging = 1;
    m_bSelected = 1;
    m_bCreating = 1;
    m_iPenWidth = 1;
    m_iRadius = 0;
    // Handle 2 is taken at once, so the mouse moves that follow go to the rim point.
    m_iHandle = 2;
}

CItemRound::~CItemRound() {
    if (pCurItemRound == this)
        pCurItemRound = nullptr;
}

int CItemRound::Radius() const {
    // The fraction is dropped: centre (10,10) and rim (12,12) are 2.83 apart and give 2.
    return TruncDistance(m_ptTopLeft, m_ptBottomRight);
}

void CItemRound::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The loading branch must read in this same order, column before row. The radius is not
        // stored, since the two points give it.
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << m_ptCenter << m_clrColor
           << m_cColorCol << m_cColorRow << m_iStyle << m_iPenWidth << m_bAntiAlias;
        return;
    }
    const ItemLoadContext& context = CurrentLoadContext();
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> m_ptCenter >> m_clrColor >>
        m_cColorCol >> m_cColorRow >> m_iStyle;
    // Records in the older format end at the style; reading on would take bytes that belong to
    // what follows.
    if (context.bNewFormat)
        ar >> m_iPenWidth >> m_bAntiAlias;
    m_iPenWidth = LoadedPenWidth(m_iPenWidth);
    ScaleLoadedCorners(&m_ptTopLeft, &m_ptBottomRight);
    m_bCreating = 0;
    m_pRgn.reset();
    m_pDoc = context.pDoc;
}

std::unique_ptr<CItemBase> CItemRound::Clone() {
    auto copy = std::make_unique<CItemRound>();
    CopyBaseTo(*copy);
    copy->m_bDragging = m_bDragging;
    copy->m_iHandle = m_iHandle;
    copy->m_bCreating = m_bCreating;
    // The kind is worked out from the style. The hit region is not copied; the clone builds its
    // own at its first hit test.
    copy->m_nItemType = m_iStyle ? kind::CircleFilled : kind::CircleHollow;
    copy->CalcHandles();
    return copy;
}

int CItemRound::CalcHandles() {
    const CPoint centre = m_ptTopLeft;
    m_rcHandles[1] = HandleSquare(centre);
    // During a rim drag the square follows the mouse at any angle. Otherwise it sits level with
    // the centre: centre (100,100) and radius 30 put it around (130,100).
    if (m_bDragging && m_iHandle == 2)
        m_rcHandles[2] = HandleSquare(m_ptBottomRight);
    else
        m_rcHandles[2] = HandleSquare(
            CPoint(wrapint::Sat(static_cast<long long>(centre.x) + m_iRadius), centre.y));
    return 0;
}

int CItemRound::HitTest(int x, int y) {
    CalcHandles();
    const CPoint p(x, y);
    // The squares are tried before the circle's area, because the centre square lies inside it and
    // would otherwise be hidden.
    for (int i = 1; i <= 2; ++i) {
        if (m_rcHandles[i].PtInRect(p)) {
            SetHandle(i);
            return i;
        }
    }
    m_iRadius = Radius();
    const CPoint c = m_ptTopLeft;
    m_pRgn = std::make_unique<CRgn>();
    const CRect box = CircleBox(c, m_iRadius);
    // A region that cannot be created counts as a miss. The result is 0 inside the circle and -1
    // outside.
    const bool inside = m_pRgn->CreateEllipticRgn(box.left, box.top, box.right, box.bottom) &&
                        m_pRgn->PtInRegion(p);
    SetHandle(inside ? 0 : -1);
    return m_iHandle;
}

void CItemRound::DrawTracker(CDC* pDC) {
    CalcHandles();
    DrawBlueSquares(pDC, &m_rcHandles[1], 2);
    m_bSelected = 1;
}

void CItemRound::SetBounds(int x1, int y1, int x2, int y2) {
    m_ptTopLeft = CPoint(std::min(x1, x2), std::min(y1, y2));
    m_ptBottomRight = CPoint(std::max(x1, x2), std::max(y1, y2));
}

int CItemRound::MoveHandleTo(int x0, int y0, int x1, int y1) {
    switch (m_iHandle) {
        case 1:
            // The rim point shifts by the mouse step, which keeps the radius when the step starts
            // at the old centre: centre (50,50), rim (80,50) and a step to (60,55) give rim
            // (90,55).
            m_ptCenter = m_ptTopLeft = CPoint(x1, y1);
            m_ptBottomRight.Offset(x1 - x0, y1 - y0);
            break;
        case 2:
            m_ptBottomRight = CPoint(x1, y1);
            break;
        default:
            break;  // a drag inside the circle does not move it
    }
    return 0;
}

int CItemRound::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // HitTest chooses the handle anew, so it must not run during a drag, where MoveHandleTo
    // depends on the handle taken at the start.
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(x1, y1);
    if (!m_bSelected)
        return 0;
    const int id = h == 1 ? cursor::Move : h == 2 ? cursor::Horizontal : cursor::Cross;
    if (pCanvas)
        pCanvas->SetClassCursor(id);
    return 0;
}

void CItemRound::Draw(CDC* pDC, CZarnDoc*) {
    {
        // The inner block ends the life of tools, so the earlier pen and brush are back before
        // DrawPenLine selects its own pen.
        CShapePenBrush tools(pDC, m_iPenWidth, m_clrColor, m_iStyle != 0);
        m_iRadius = Radius();
        const CPoint c = m_ptTopLeft;
        const CRect box = CircleBox(c, m_iRadius);
        pDC->Ellipse(box.left, box.top, box.right, box.bottom);
    }
    // While the rim is dragged, a blue line shows the radius from the centre to the mouse.
    if (m_bDragging && m_iHandle == 2)
        DrawPenLine(pDC, PS_SOLID, m_iPenWidth, RGB(0, 0, 255), m_ptTopLeft, m_ptBottomRight);
}

void CItemRound::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"%s圆：圆心(%d,%d),半径:%d,颜色代码 %X%X",
                static_cast<const char*>(CString(m_iStyle == 1 ? u8"实心" : u8"空心")),
                m_ptTopLeft.x, m_ptTopLeft.y, m_iRadius, m_cColorRow, m_cColorCol);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

int CItemRound::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_COPY, "复制"}});
    return 0;
}

void CItemRound::SetMenuTarget() {
    pCurItemRound = this;
    theApp.m_iMenuItemKind = kind::CircleFilled;
}

int CItemRound::GetCommandLength() {
    // The ratio command takes 4 bytes; the circle command takes 2 for escape and command, 1 for
    // colour, 6 for centre and radius, 2 for pen width and anti-alias.
    return m_ptTopLeft == m_ptBottomRight ? 0 : 15;
}

void CItemRound::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    w.Esc('N');
    w.Byte(100);
    w.Byte(100);
    w.Esc(m_iStyle ? 0x13 : 'Y');
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    w.Word(m_ptTopLeft.x);
    w.Word(m_ptTopLeft.y);
    // Computed from the points and not taken from m_iRadius, so the command is right even if the
    // circle was never drawn.
    w.Word(Radius());
    w.Byte(static_cast<BYTE>(m_iPenWidth));
    w.Byte(static_cast<BYTE>(m_bAntiAlias));
}
