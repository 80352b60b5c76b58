/*
 * Builds the small application in which the canvas tests run and feeds it input. The application's
 * globals are set first, then the page, view and frame are joined, so that commands sent to the
 * frame can reach the canvas. Mouse and key helpers call the view's handlers directly, without a
 * window or message queue.
 */
#include "tests/canvas/ViewTestSupport.h"

#include "app/CommandIds.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "canvas/DrawColour.h"
#include "canvas/ViewKeys.h"
#include "items/ItemMenu.h"
#include "platform/gdi/DC.h"

BOOL CCanvasTestFrame::OnCommand(UINT nID) {
    m_commands.push_back(nID);
    return CMainFrame::OnCommand(nID);
}

void CCanvasTestFrame::ShowControlBar(UINT nBarId, BOOL bShow) {
    if (bShow)
        m_visible.insert(nBarId);
    else
        m_visible.erase(nBarId);
}

CBoxItem::CBoxItem(int nKind, int l, int t, int r, int b, COLORREF clr) {
    m_nItemType = nKind;
    m_ptTopLeft = CPoint(l, t);
    m_ptBottomRight = CPoint(r, b);
    m_clrColor = clr;
}

// Copies the name, text flag and picture indices by hand after the base's own copy. The copy's
// m_nSyncs starts again at 0.
std::unique_ptr<CItemBase> CBoxItem::Clone() {
    auto p = std::make_unique<CBoxItem>(m_nItemType, m_ptTopLeft.x, m_ptTopLeft.y,
                                        m_ptBottomRight.x, m_ptBottomRight.y, m_clrColor);
    CopyBaseTo(*p);
    p->m_strName = m_strName;
    p->m_bTextEdit = m_bTextEdit;
    p->m_iBmpIndex = m_iBmpIndex;
    p->iRefBmpIndex = iRefBmpIndex;
    return p;
}

void CBoxItem::Draw(CDC* pDC, CZarnDoc*) {
    pDC->FillSolidRect(CRect(m_ptTopLeft, m_ptBottomRight), m_clrColor);
}

// Runs as a member initialiser, after m_frame and before m_doc and m_view, so the page and view
// are built on these values.
CCanvasAppState::CCanvasAppState(CMainFrame& frame) {
    RegisterItemClasses();
    theApp.m_pMainWnd = &frame;
    theApp.m_iScreenWidth = 320;
    theApp.m_iScreenHeight = 234;
    theApp.m_strLastDir.Empty();
    CZarnView::s_iTabIndex = 0;
    clrCurDraw = 0xFFFFFF;
    cCurDrawRow = 15;
    cCurDrawCol = 15;
}

CanvasTest::CanvasTest() {
    m_doc.OnNewDocument();
    m_view.SetDocument(&m_doc);
    m_frame.m_pView = &m_view;
    m_frame.m_pDocTarget = &m_docTarget;
    theApp.AddDocument(&m_doc);
}

CanvasTest::~CanvasTest() {
    // The view is declared after the frame and so destroyed before it; clearing the pointers keeps
    // the frame from holding a dead view.
    m_frame.m_pView = nullptr;
    m_frame.m_pDocTarget = nullptr;
}

CItemBase* CanvasTest::Add(std::unique_ptr<CItemBase> pItem) {
    pItem->m_pDoc = &m_doc;
    // Taken before the move empties pItem. The list owns the item, so the result is valid only
    // while the list keeps it.
    CItemBase* p = pItem.get();
    List().Add(std::move(pItem));
    return p;
}

void CanvasTest::Drag(CPoint a, CPoint b) {
    m_view.OnLButtonDown(MK_LBUTTON, a);
    m_view.OnMouseMove(MK_LBUTTON, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
    m_view.OnMouseMove(MK_LBUTTON, b);
    m_view.OnLButtonUp(0, b);
}

void CanvasTest::Click(CPoint p) {
    m_view.OnLButtonDown(MK_LBUTTON, p);
    m_view.OnLButtonUp(0, p);
}

void CanvasTest::RightClick(CPoint p) {
    m_view.OnRButtonDown(MK_RBUTTON, p);
}

void CanvasTest::Key(UINT nChar, bool bShift) {
    // Shift is down for this one key only; later mouse and key calls find it up again.
    m_shift.m_bDown = bShift;
    m_view.OnKeyDown(nChar, 1, 0);
    m_shift.m_bDown = false;
}
