/*
 * Supplies the default behaviour of an item held as two corners: handles, hit testing, selection,
 * dragging and the entry points for building its command. A press runs HitTest, which stores the
 * handle in m_iHandle and sets m_bDragging; later moves hand the mouse positions to MoveHandleTo,
 * which acts on that handle, and the release ends the drag. Drawing, tree and command hooks do
 * nothing here and are left to derived classes.
 */
#include "items/ItemBase.h"

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ShapeDrawing.h"
#include "platform/core/Trace.h"

IMPLEMENT_SERIAL(CItemBase, CObject, 1)

CItemBase::CItemBase() = default;

CItemBase::~CItemBase() = default;

void CItemBase::Serialize(CArchive&) {}

// A class that does not override this yields null, so callers must be ready for it.
std::unique_ptr<CItemBase> CItemBase::Clone() {
    return nullptr;
}

int CItemBase::CalcHandles() {
    const int left = m_ptTopLeft.x;
    const int top = m_ptTopLeft.y;
    const int right = m_ptBottomRight.x;
    const int bottom = m_ptBottomRight.y;
    // In 64 bits: corners read from a damaged file may be anywhere in the int range.
    const int midX = static_cast<int>((static_cast<long long>(left) + right) / 2);
    const int midY = static_cast<int>((static_cast<long long>(top) + bottom) / 2);
    // Handles run clockwise from the top left as 1 to 8, with 9 in the middle; MoveHandleTo and
    // TrackerCursor rely on these numbers. For corners (10,10) and (50,30), handle 4 is centred at
    // (50,20) and handle 9 at (30,20).
    const CPoint centres[9] = {{left, top},    {midX, top},     {right, top},
                               {right, midY},  {right, bottom}, {midX, bottom},
                               {left, bottom}, {left, midY},    {midX, midY}};
    // Entry 0 is the whole box, one pixel larger on each side. The sums are made in 64 bits so
    // that a corner at the int limit does not overflow.
    m_rcHandles[0] = CRect(wrapint::Sat(left - 1LL), wrapint::Sat(top - 1LL),
                           wrapint::Sat(right + 1LL), wrapint::Sat(bottom + 1LL));
    for (int i = 0; i < 9; ++i)
        m_rcHandles[i + 1] = HandleSquare(centres[i]);
    return 0;
}

int CItemBase::HitTest(int x, int y) {
    CalcHandles();
    const CPoint p(x, y);
    int h = -1;
    // Squares go before the box, and the lowest number wins where a small item makes them overlap.
    // The box alone gives 0, a miss -1.
    for (int i = 1; i <= 9 && h < 0; ++i) {
        if (m_rcHandles[i].PtInRect(p))
            h = i;
    }
    if (h < 0 && m_rcHandles[0].PtInRect(p))
        h = 0;
    SetHandle(h);
    return h;
}

void CItemBase::SetBounds(int, int, int, int) {}

int CItemBase::MoveHandleTo(int x0, int y0, int x1, int y1) {
    // The corners move with 32-bit wrap (CPoint::Offset): the far one may lie anywhere.
    const int dx = wrapint::Sub(x1, x0);
    const int dy = wrapint::Sub(y1, y0);
    // Handles 1 and 5 put their corner at the mouse, while the others shift only the coordinates
    // of the sides they touch: 3, the top right, changes the top's y and the right's x. Nothing
    // reorders the corners when one is dragged past the other.
    switch (m_iHandle) {
        case 1:
            m_ptTopLeft = CPoint(x1, y1);
            break;
        case 2:
            m_ptTopLeft.Offset(0, dy);
            break;
        case 3:
            m_ptTopLeft.Offset(0, dy);
            m_ptBottomRight.Offset(dx, 0);
            break;
        case 4:
            m_ptBottomRight.Offset(dx, 0);
            break;
        case 5:
            m_ptBottomRight = CPoint(x1, y1);
            break;
        case 6:
            m_ptBottomRight.Offset(0, dy);
            break;
        case 7:
            m_ptTopLeft.Offset(dx, 0);
            m_ptBottomRight.Offset(0, dy);
            break;
        case 8:
            m_ptTopLeft.Offset(dx, 0);
            break;
        case 0:
        case 9:
            MoveWithinScreen(x0, y0, x1, y1);
            break;
        default:
            break;
    }
    return 0;
}

void CItemBase::MoveWithinScreen(int x0, int y0, int x1, int y1) {
    // Cutting the step to 16 bits keeps it within -32768 to 32767, so negating it for the undo
    // below cannot overflow.
    const int dx = static_cast<short>(wrapint::Sub(x1, x0));
    const int dy = static_cast<short>(wrapint::Sub(y1, y0));
    m_ptTopLeft.Offset(dx, dy);
    m_ptBottomRight.Offset(dx, dy);
    const bool inside = m_ptTopLeft.x >= 0 && m_ptTopLeft.y >= 0 &&
                        m_ptBottomRight.x < theApp.m_iScreenWidth &&
                        m_ptBottomRight.y < theApp.m_iScreenHeight;
    // The step is taken back as a whole, not clipped. On a screen 800 wide, a right edge at 795
    // moved by (10,5) would reach 805, so the 5 downward is lost too.
    if (!inside) {
        m_ptTopLeft.Offset(-dx, -dy);
        m_ptBottomRight.Offset(-dx, -dy);
    }
}

CItemBase* CItemBase::SetHandle(int nHandle) {
    m_iHandle = nHandle;
    return this;
}

// Returns 1 when the selection changed and 0 otherwise, so pressing on an already selected item
// starts a drag but still returns 0.
int CItemBase::OnLButtonDown(int x, int y) {
    const int h = HitTest(x, y);
    if (h < 0) {
        if (m_bSelected) {
            m_bSelected = 0;
            m_bDragging = 0;
            return 1;
        }
        return 0;
    }
    m_bDragging = 1;
    if (!m_bSelected) {
        m_bSelected = 1;
        return 1;
    }
    return 0;
}

int CItemBase::OnLButtonUp(int x, int y) {
    m_bDragging = 0;
    if (!m_bCreating)
        return 0;
    m_bCreating = 0;
    // Creation is a single drag here: the release point becomes the second corner, and -1 reports
    // a drag that ended where it began.
    m_ptBottomRight = CPoint(x, y);
    return m_ptBottomRight == m_ptTopLeft ? -1 : 0;
}

int CItemBase::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (theApp.m_bTraceItems) {
        trace::Printf("CItemBase %d,%d,%d,%d,%d ;%d", m_ptTopLeft.x, m_ptTopLeft.y,
                      m_ptBottomRight.x, m_ptBottomRight.y, m_bDragging, m_iHandle);
    }
    if (m_bDragging == 1) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    // Runs even for an unselected item, so m_iHandle follows the mouse; only the cursor change
    // depends on selection.
    const int h = HitTest(x1, y1);
    if (!m_bSelected)
        return 0;
    // A miss (-1) matches no resize handle and therefore gets the cross.
    int id = TrackerCursor(h, (h == 0 || h == 9) ? cursor::Move : cursor::Cross);
    if (pCanvas)
        pCanvas->SetClassCursor(id);
    return 0;
}

int CItemBase::TrackerCursor(int h, int other) {
    // Opposite handles resize along the same axis and share a cursor.
    switch (h) {
        case 1:
        case 5:
            return cursor::DiagonalNwSe;
        case 2:
        case 6:
            return cursor::Vertical;
        case 3:
        case 7:
            return cursor::DiagonalNeSw;
        case 4:
        case 8:
            return cursor::Horizontal;
        default:
            return other;
    }
}

void CItemBase::Draw(CDC*, CZarnDoc*) {}

void CItemBase::AddToTree(CTreeCtrl*, int, HTREEITEM) {}

CString CItemBase::GetCaption() {
    return "NONE";
}

// Both build functions run the same virtual WriteCommand and differ only in how the writer is set
// up, so a derived class overrides WriteCommand alone.
std::pair<int, int> CItemBase::BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) {
    CCommandWriter w(pOut, nPos);
    WriteCommand(nPicForm, w);
    return {w.Count(), w.End()};
}

int CItemBase::BuildCommand(int nPicForm, CByteArray* pOut) {
    CCommandWriter w(pOut);
    WriteCommand(nPicForm, w);
    return w.Count();
}

void CItemBase::WriteCommand(int, CCommandWriter&) {}

int CItemBase::OnRButtonDown(UINT, int, int) {
    return 0;
}

int CItemBase::GetCommandLength() {
    return 0;
}

void CItemBase::SyncDrawRect() {}

int CItemBase::GetCommandLengthEx(int) {
    return 0;
}

void CItemBase::SetMenuTarget() {}

// Drag state, creation state and current handle are not copied, so the copy keeps its own.
void CItemBase::CopyBaseTo(CItemBase& copy) const {
    copy.m_nItemType = m_nItemType;
    copy.m_ptTopLeft = m_ptTopLeft;
    copy.m_ptBottomRight = m_ptBottomRight;
    copy.m_clrColor = m_clrColor;
    copy.m_nColorWord = m_nColorWord;
    copy.m_cColorCol = m_cColorCol;
    copy.m_cColorRow = m_cColorRow;
    copy.m_bSelected = m_bSelected;
    copy.m_iPenWidth = m_iPenWidth;
    copy.m_iStyle = m_iStyle;
    copy.m_pDoc = m_pDoc;
    copy.m_iSharedKey = m_iSharedKey;
    copy.m_bAntiAlias = m_bAntiAlias;
    // Must come last, because the handles are computed from the corners copied above.
    copy.CalcHandles();
}
