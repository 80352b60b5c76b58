/*
 * Draws, stores, clones and sends a bare rectangle given by two corners. Loading and releasing the
 * button both clear the creating flag; while it is set, mouse moves are swallowed instead of
 * reaching the base class. The length reported for the display command and the bytes written for
 * it rest on the same corner test, so those two methods must change together.
 */
#include "widgets/ItemAnimationWidget.h"

#include "app/ItemKinds.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

IMPLEMENT_SERIAL(CitemAnimationWidget, CItemBase, 1)

CitemAnimationWidget::CitemAnimationWidget() {
    m_nItemType = kind::AnimationWidget;
    m_bSelected = 0;
}

void CitemAnimationWidget::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_ptTopLeft << m_ptBottomRight << m_iReserved;
        return;
    }
    CPoint first;
    CPoint second;
    int nReserved = 0;
    ar >> first >> second >> nReserved;
    m_ptTopLeft = first;
    m_ptBottomRight = second;
    m_iReserved = nReserved;
    // A loaded item is complete, so OnMouseMove must pass its moves on to the base class.
    m_bCreating = 0;
}

std::unique_ptr<CItemBase> CitemAnimationWidget::Clone() {
    auto copy = std::make_unique<CitemAnimationWidget>();
    CopyBaseTo(*copy);
    copy->m_nItemType = kind::AnimationWidget;
    copy->m_bDragging = m_bDragging;
    copy->m_bCreating = m_bCreating;
    copy->m_iHandle = m_iHandle;
    copy->m_iReserved = m_iReserved;
    copy->CalcHandles();
    return copy;
}

// Paints handles 1 to 9, leaving out entry 0 of m_rcHandles. CalcHandles runs first so that they
// follow the current corners.
void CitemAnimationWidget::DrawTracker(CDC* pDC) {
    CalcHandles();
    CBrush handleBrush(RGB(0, 0, 255));
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* oldBrush = pDC->SelectObject(&handleBrush);
    for (int i = 1; i <= 9; ++i)
        pDC->Rectangle(m_rcHandles[i]);
    // Both old objects go back before handleBrush is destroyed, as a brush must not be deleted
    // while a DC holds it.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

int CitemAnimationWidget::OnLButtonUp(int, int) {
    m_bDragging = 0;
    m_bCreating = 0;
    return 0;
}

int CitemAnimationWidget::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (m_bCreating)
        return 1;
    return CItemBase::OnMouseMove(pCanvas, x0, y0, x1, y1);
}

void CitemAnimationWidget::Draw(CDC* pDC, CZarnDoc*) {
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
}

void CitemAnimationWidget::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    CString line;
    line.Format(u8"直线：起点(%d,%d),终点(%d,%d)", m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

// Must equal what WriteCommand sends: 2 bytes for ESC 'F', 1 for the colour and 4 x 2 for the
// corners make 11.
int CitemAnimationWidget::GetCommandLength() {
    return m_ptTopLeft == m_ptBottomRight ? 0 : 11;
}

void CitemAnimationWidget::WriteCommand(int, CCommandWriter& w) {
    if (m_ptTopLeft == m_ptBottomRight)
        return;
    w.Esc('F');
    w.Byte(ColorCode(m_cColorRow, m_cColorCol));
    w.Word(m_ptTopLeft.x);
    w.Word(m_ptTopLeft.y);
    w.Word(m_ptBottomRight.x);
    w.Word(m_ptBottomRight.y);
}
