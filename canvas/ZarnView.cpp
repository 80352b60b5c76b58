// The page canvas: construction, the page it shows, painting and the status line.

#include "canvas/ZarnView.h"

#include <algorithm>
#include <cstdio>

#include "app/ItemKinds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "canvas/CanvasPeers.h"
#include "document/ChildFrame.h"
#include "document/ZarnDoc.h"
#include "items/ItemArcBase.h"
#include "items/ItemFill.h"
#include "items/ItemPolyBase.h"
#include "items/ItemRound.h"
#include "pictures/BaseObj.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Surface.h"

int CZarnView::s_iTabIndex = 0;

namespace {

// Whether the pool entry at nIndex is a picture object with an owning item, or the picture of
// a source whose page was closed (its copies still show it).
bool PoolEntryHasOwner(int nIndex) {
    // The range test comes first because an item's pool index may lie outside the pool; such an
    // index simply has no owner.
    const CObArray& pool = theApp.m_bmpObjArray;
    if (nIndex < 0 || nIndex >= pool.GetSize())
        return false;
    const CBaseObj* pObj = dynamic_cast<const CBaseObj*>(pool[nIndex]);
    return pObj != nullptr && (pObj->m_pItem != nullptr || theApp.m_sharedKeys.IsClosed(nIndex));
}

// A client area up to this size is painted whole, as the page image a print takes would show
// it (a flood fill spreads over the whole page), when one picture can hold it; a larger one, or
// one with a side longer than a picture's, only where the window shows it.
constexpr long long kWholeClientPixels = 2048LL * 2048;

}  // namespace

CZarnView::CZarnView() {
    theApp.m_bRubberBand = 0;
}

CZarnView::~CZarnView() {
    // Runs first, while the view is still registered and its members are intact, because the
    // instruction window is closed with a pointer to this view. Leaving the document's list
    // afterwards keeps the page from notifying a destroyed view.
    OnDestroy();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// Setting the same page again returns at once, so the view is not registered twice. Otherwise it
// leaves the old page before joining the new one. A null page is allowed and leaves the view
// empty, with the stored page size unchanged.
void CZarnView::SetDocument(CZarnDoc* pDoc) {
    if (m_pDocument == pDoc)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = pDoc;
    if (m_pDocument) {
        m_pDocument->AddView(this);
        const CSize page = GetPageSize();
        m_nPageWidth = page.cx;
        m_nPageHeight = page.cy;
    }
}

// The frame's size wins over the document's own, so the two may differ while a frame exists.
// Without a page the size is (0, 0), which the painting functions treat as nothing to paint.
CSize CZarnView::GetPageSize() const {
    if (m_pDocument == nullptr)
        return CSize(0, 0);
    if (const CChildFrame* pFrame = m_pDocument->GetFrame())
        return CSize(pFrame->m_nLcdWidth, pFrame->m_nLcdHeight);
    return CSize(m_pDocument->m_nWidth, m_pDocument->m_nHeight);
}

CSize CZarnView::GetClientSize() const {
    return GetPageSize();
}

CRect CZarnView::GetVisibleRect() const {
    const CSize client = GetClientSize();
    return CRect(0, 0, client.cx, client.cy);
}

void CZarnView::Invalidate() {
    ++m_nInvalidated;
}

void CZarnView::RepaintNow() {
    PaintWindow();
}

void CZarnView::SetClassCursor(int nCursorId) {
    m_nClassCursor = nCursorId;
}

void CZarnView::OnUpdate(CDocument*, long) {
    Invalidate();
}

// The pointer is dropped here so that neither a later paint nor the destructor reaches the closed
// page. Notices about other documents are ignored.
void CZarnView::OnDocumentClosing(CDocument* pDoc) {
    if (pDoc != m_pDocument)
        return;
    m_pDocument->RemoveView(this);
    m_pDocument = nullptr;
}

void CZarnView::OnSetFocus() {
    if (m_pDocument == nullptr)
        return;
    ICanvasPeers& peers = GetCanvasPeers();
    peers.ShowPageType(m_pDocument->m_iPageType);
    peers.SelectPageInList(m_pDocument->GetPageFileName());
}

void CZarnView::OnDestroy() {
    // Only state 1 has a window to close. Resetting the state makes a second call harmless, which
    // matters because the destructor calls this again after the window's own destruction.
    if (m_nOrderState == 1) {
        GetCanvasPeers().CloseInstructionWindow(this);
        m_nOrderState = 0;
    }
}

CItemBase* CZarnView::GetSelectedItem() const {
    if (m_pDocument == nullptr)
        return nullptr;
    const CItemArray& list = m_pDocument->GetCurrentList();
    const int i = m_pDocument->m_iSelIndex;
    // The stored index may be -1 or stale after the list has changed, so it is checked against the
    // list at each call.
    return (i >= 0 && i < list.GetSize()) ? list[i] : nullptr;
}

// The selection is cleared even when nIndex is out of range. A page must be set; it is not tested
// here.
void CZarnView::RemoveItemAt(int nIndex) {
    CItemArray& list = m_pDocument->GetCurrentList();
    if (nIndex >= 0 && nIndex < list.GetSize())
        list.RemoveAt(nIndex);
    m_pDocument->m_iSelIndex = -1;
    m_pDocument->m_iSelKind = -1;
}

void CZarnView::OffsetItem(CItemBase* pItem, int dx, int dy) {
    // A fill is placed by its seed alone; its corners stay at (0, 0).
    if (auto* pFill = dynamic_cast<CItemFill*>(pItem)) {
        pFill->m_ptSeed.Offset(dx, dy);
        return;
    }
    // Both corners move by the same amount, so the size stays: (10, 10)-(50, 40) moved by (5, -3)
    // becomes (15, 7)-(55, 37). Polygons, arcs and rounds also store points or a centre of their
    // own, which would stay behind if only the corners moved.
    pItem->m_ptTopLeft.Offset(dx, dy);
    pItem->m_ptBottomRight.Offset(dx, dy);
    if (auto* pPoly = dynamic_cast<CItemPolyBase*>(pItem)) {
        for (CPoint& p : pPoly->m_arrPoints)
            p.Offset(dx, dy);
        pPoly->m_ptRubber.Offset(dx, dy);
    } else if (auto* pArc = dynamic_cast<CItemArcBase*>(pItem)) {
        pArc->m_ptCenter.Offset(dx, dy);
    } else if (auto* pRound = dynamic_cast<CItemRound*>(pItem)) {
        pRound->m_ptCenter.Offset(dx, dy);
    }
}

// ---- Painting ----

CRect CZarnView::GetWindowArea() const {
    const CSize client = GetClientSize();
    const CRect rcClient(0, 0, client.cx, client.cy);
    // The product is taken in 64 bits, as two large sides could overflow an int. The limit is
    // 4,194,304 pixels: a 2000 x 2000 page (4,000,000) is painted whole, a 4000 x 2000 page
    // (8,000,000) only where it is visible.
    if (static_cast<long long>(client.cx) * client.cy <= kWholeClientPixels &&
        gdi::BitmapSizeAllowed(client.cx, client.cy))
        return rcClient;
    CRect rc;
    rc.IntersectRect(rcClient, GetVisibleRect());
    return rc;
}

void CZarnView::PaintWindow() {
    const CRect rc = GetWindowArea();
    if (rc.IsRectEmpty())
        return;
    // The image is kept between paints and replaced only when its size changes. If a new one
    // cannot be had, the old image and its origin stay as they are.
    const bool bNewSize = m_imgWindow.width() != rc.Width() || m_imgWindow.height() != rc.Height();
    if (bNewSize) {
        QImage image = gdi::NewSurface(rc.Width(), rc.Height());
        if (image.isNull())
            return;
        m_imgWindow = std::move(image);
    }
    // What a paint leaves alone stays as it was only where it is the same part of the page.
    if (bNewSize || m_ptWindowOrg != rc.TopLeft()) {
        m_imgWindow.fill(0xFFFFFFFFu);
        m_ptWindowOrg = rc.TopLeft();
    }
    CDC dc(&m_imgWindow);
    // Drawing uses client coordinates; the origin shifts them into the image. With origin (100,
    // 50), client point (120, 80) lands on pixel (20, 30).
    dc.SetWindowOrg(m_ptWindowOrg);
    OnDraw(&dc);
}

bool CZarnView::PaintArea(const CRect& rc, QImage* pImage) {
    QImage image = gdi::NewSurface(rc.Width(), rc.Height());
    if (image.isNull()) {
        const CSize page = GetPageSize();
        CString strName = m_pDocument ? m_pDocument->GetPathName() : CString();
        if (strName.IsEmpty() && m_pDocument)
            strName = m_pDocument->GetTitle();
        CString text;
        text.Format(u8"页面太大，无法生成整页的图片：%s\n页面大小 %d x %d 像素",
                    strName.GetString(), page.cx, page.cy);
        AfxMessageBox(text);
        return false;
    }
    // OnDraw may leave the surface untouched, for instance when a background picture is missing,
    // so the image starts white instead of undefined.
    image.fill(0xFFFFFFFFu);
    CDC dc(&image);
    dc.SetWindowOrg(rc.left, rc.top);
    OnDraw(&dc);
    *pImage = std::move(image);
    return true;
}

bool CZarnView::CopyClientImage(QImage* pImage) {
    const CSize client = GetClientSize();
    if (m_pDocument == nullptr || client.cx <= 0 || client.cy <= 0)
        return false;
    // The whole client area is asked for whatever its size, unlike PaintWindow, so a very large
    // page can fail here with PaintArea's message.
    return PaintArea(CRect(0, 0, client.cx, client.cy), pImage);
}

bool CZarnView::CopyPageImage(QImage* pImage) {
    const CSize page = GetPageSize();
    QImage client;
    // The client area is at least the page's size; a window larger than the page shows more,
    // which is not the page.
    if (page.cx <= 0 || page.cy <= 0 || !CopyClientImage(&client))
        return false;
    *pImage = client.copy(0, 0, page.cx, page.cy);
    return true;
}

// Reads the page without a test; OnDraw calls it only once it knows there is one.
void CZarnView::CopyPageColours() {
    m_clrPagePen = m_pDocument->m_clrPen;
    m_clrPageBack = m_pDocument->m_clrBack;
    m_cPenCol = m_pDocument->m_cPenCol;
    m_cPenRow = m_pDocument->m_cPenRow;
    m_cBackCol = m_pDocument->m_cBackCol;
    m_cBackRow = m_pDocument->m_cBackRow;
}

void CZarnView::OnDraw(CDC* pDC) {
    if (theApp.m_bTraceItems)
        trace::Printf("OnDraw ");
    if (m_pDocument == nullptr)
        return;
    const CSize page = GetPageSize();
    m_nPageWidth = page.cx;
    m_nPageHeight = page.cy;
    const CSize client = GetClientSize();
    m_nClientWidth = client.cx;
    m_nClientHeight = client.cy;
    if (client.cx <= 0 || client.cy <= 0)
        return;
    const CRect rcClient(0, 0, client.cx, client.cy);
    CRect rcPaint = rcClient;
    CRect rcSurface;
    // A context without a surface reports NULLREGION and is painted whole. Otherwise only the
    // overlap is painted: an 800 x 600 client area and a surface covering (700, 500)-(900, 700)
    // need a bitmap of just 100 x 100. No overlap means no work.
    if (pDC->GetClipBox(&rcSurface) != NULLREGION && !rcPaint.IntersectRect(rcClient, rcSurface))
        return;

    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, rcPaint.Width(), rcPaint.Height())) {
        AfxMessageBox(u8"创建兼容位图失败");
        return;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    // Gives the small bitmap the same coordinates as the page, so items draw at their own
    // positions and the copy below can use one rectangle corner for source and target.
    memDC.SetWindowOrg(rcPaint.TopLeft());
    CopyPageColours();
    // When the background cannot be painted, nothing is copied and the target keeps its former
    // content, so items never appear without their page.
    if (DrawBackground(&memDC, rcClient)) {
        DrawItems(&memDC);
        DrawTrackers(&memDC);
        pDC->BitBlt(rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), &memDC,
                    rcPaint.left, rcPaint.top, SRCCOPY);
    }
    // The local bitmap is destroyed before memDC, being declared later, so it must be deselected
    // first.
    memDC.SelectObject(pOldBitmap);
}

// Type 0 is one flat colour, type 1 a coloured page rectangle on black, type 2 the page's own
// picture, and type 3 a picture borrowed by name from an open page of type 2. Types 2 and 3 meet
// below the switch, where a missing object or bitmap returns false; for type 3 this also happens
// while the page that owns the picture is not open.
bool CZarnView::DrawBackground(CDC* pDC, const CRect& rcClient) {
    CZarnDoc* pDoc = m_pDocument;
    CObject* pBg = nullptr;
    switch (pDoc->m_iPageType) {
        case 0:
            pDC->FillSolidRect(rcClient, pDoc->m_clrBack);
            return true;
        case 1: {
            pDC->FillSolidRect(rcClient, RGB(0, 0, 0));
            const CRect& rc = pDoc->m_rcPage;
            pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.bottom), pDoc->m_clrBack);
            return true;
        }
        case 2:
            pBg = pDoc->m_arrBgBmp.IsEmpty() ? nullptr : pDoc->m_arrBgBmp[0];
            break;
        case 3:
            pBg = theApp.FindPageBackground(pDoc->m_strBgBmpName);
            break;
        default:
            // Other types paint no background; the items are drawn over what was there.
            return true;
    }
    CBaseObj* pObj = dynamic_cast<CBaseObj*>(pBg);
    if (pObj == nullptr || pObj->m_hBitmap == nullptr)
        return false;
    CDC bgDC;
    bgDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = bgDC.SelectObject(pObj->m_hBitmap);
    // The picture is stretched to the whole client area, not to the part being painted; clipping
    // to the bitmap does the rest.
    pDC->StretchBlt(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), &bgDC, 0, 0,
                    pObj->GetItemWidth(), pObj->GetItemHeight(), SRCCOPY);
    bgDC.SelectObject(pOld);
    return true;
}

// List order is stacking order, later items covering earlier ones. The picked item is left out of
// the loop and drawn at the end, so it lies on top without changing its place in the list.
void CZarnView::DrawItems(CDC* pDC) {
    CZarnDoc* pDoc = m_pDocument;
    const CItemArray& list = pDoc->GetCurrentList();
    const int nPicked = pDoc->m_iPickedIndex;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (i == nPicked)
            continue;
        CItemBase* pItem = list[i];
        if (pItem == nullptr)
            continue;
        // An item whose left or top edge is at 2000 or beyond is not drawn; 1999 still is. Only
        // the top-left corner counts, not the size.
        if (pItem->m_ptTopLeft.x >= 2000 || pItem->m_ptTopLeft.y >= 2000)
            continue;
        // A shared copy whose picture lost its item has nothing left to show (but the picture
        // of a source whose page was closed).
        if (CZarnApp::IsPictureKind(pItem) && pItem->iRefBmpIndex >= 0x2FFF &&
            !PoolEntryHasOwner(pItem->m_iBmpIndex))
            continue;
        if (theApp.m_bTraceItems)
            trace::Printf("OnDraw %d", pItem->m_nItemType);
        pItem->Draw(pDC, pDoc);
    }
    // The picked index may be stale or -1, so it is checked here as well. The position and
    // shared-picture tests of the loop do not apply to this item.
    if (nPicked >= 0 && nPicked < list.GetSize() && list[nPicked] != nullptr)
        list[nPicked]->Draw(pDC, pDoc);
}

// Painting has a side effect here: with any tool but the two selecting ones, the selected flags of
// all items are cleared. Code that relies on m_bSelected must therefore run before a repaint with
// another tool.
void CZarnView::DrawTrackers(CDC* pDC) {
    const bool bSelecting = m_nTooType == kind::ToolSelect || m_nTooType == kind::ToolMultiSelect;
    for (CItemBase* pItem : m_pDocument->GetCurrentList()) {
        if (pItem == nullptr)
            continue;
        if (!bSelecting)
            pItem->m_bSelected = 0;
        else if (pItem->m_bSelected)
            pItem->DrawTracker(pDC);
    }
}

void CZarnView::UpdateStatusLine(UINT nFlags, CPoint point) {
    COLORREF clr = CLR_INVALID;
    // The colour comes from the last painted image, trackers included, not from the page data. The
    // mouse point is first made relative to the image's origin; a point outside the image leaves
    // the colour at CLR_INVALID.
    const CPoint at = point - m_ptWindowOrg;
    if (at.x >= 0 && at.y >= 0 && at.x < m_imgWindow.width() && at.y < m_imgWindow.height()) {
        const QRgb p = m_imgWindow.pixel(at.x, at.y);
        clr = RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                  static_cast<BYTE>(qBlue(p)));
    }
    // Stored before the frame is looked up, because paste and import place items at this point
    // even when there is no status line to update.
    m_ptLastMouse = point;
    CMainFrame* pFrame = theApp.GetMainFrame();
    if (pFrame == nullptr)
        return;
    const int nSelIndex = m_pDocument ? m_pDocument->m_iSelIndex : -1;
    const int nSelKind = m_pDocument ? m_pDocument->m_iSelKind : -1;
    char text[160];
    // The colour is printed as one signed number followed by its red, green and blue parts: pure
    // red shows as 255|255,0,0.
    std::snprintf(text, sizeof text, "uint:%d,选中:%d,类型:%d 坐标X=%d,Y=%d Color=(%d|%d,%d,%d)",
                  static_cast<int>(nFlags), nSelIndex, nSelKind, point.x, point.y,
                  static_cast<int>(clr), GetRValue(clr), GetGValue(clr), GetBValue(clr));
    pFrame->SetPaneText(1, text);
}
