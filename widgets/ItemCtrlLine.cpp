/*
 * Runs the curve chart: a background picture from the shared pool, a table of up to kLineMax curve
 * settings, and a rectangle that the mouse can move and resize. The two corner points are the
 * item's position, and m_rcDraw repeats them for hit tests and picture drawing, so it must be
 * refreshed when the corners change. Draw lays down the background chosen by iBgChoose and puts
 * the curves' colour keys over it. Serialize stores the fields, then the picture object, and loads
 * them in the same order.
 */
#include "widgets/ItemCtrlLine.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "items/ShapeDrawing.h"
#include "pictures/CtrlLineObj.h"
#include "platform/core/WrapInt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemCtrlLine, CItemBase, 1)

namespace pi = pictureitem;

CItemCtrlLine::CItemCtrlLine() {
    m_nItemType = kind::CurveChart;
    m_bSelected = 0;
    m_bDragging = 0;
}

CItemCtrlLine::CItemCtrlLine(int x, int y, const CString& strPicturePath) {
    m_nItemType = kind::CurveChart;
    m_ptTopLeft = CPoint(x, y);
    m_rcDraw.left = x;
    m_rcDraw.top = y;
    // The object loads the picture and takes the next free flash place.
    auto* pObj = new CCtrlLineObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // The index the object gets from pool.Add below, which appends at the end; nothing may enter
    // the pool before that.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    m_iCurLine = -1;
    m_strID = NextItemName("ID_CtrlLine_");
    m_strDrawFunc = CZarnApp::GetFileTitleFromPath(strPicturePath) + "_draw(void)";
    pool.Add(pObj);
    // Uses the object's item size, not its bitmap size; DrawBackground stretches the bitmap to
    // fit.
    m_ptBottomRight = CPoint(x + pObj->GetItemWidth(), y + pObj->GetItemHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    m_bDragging = 0;
    // The running number must go on after a restart.
    theApp.SaveConf();
}

CItemCtrlLine::~CItemCtrlLine() {
    pi::ReleasePicture(*this);
    if (pCurItemCtrlLine == this)
        pCurItemCtrlLine = nullptr;
}

std::unique_ptr<CItemBase> CItemCtrlLine::Clone() {
    // The copy constructor brings the class's fields over, the curve arrays included, so a new
    // field needs no line here. Both items then name the same pool entry, which is why the back
    // pointers move to the copy below.
    auto copy = std::make_unique<CItemCtrlLine>(*this);
    // The copy is a fresh item as far as the base's bookkeeping goes.
    copy->m_nItemType = kind::CurveChart;
    copy->CalcHandles();
    pi::MoveBackPointers(*this, *copy);
    return copy;
}

// ---- Record ----

void CItemCtrlLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // More curves than the arrays hold cannot be stored.
        const WORD count = std::min<WORD>(cLineCount, kLineMax);
        // Writes the limited count and not cLineCount, so that the number in the record equals the
        // number of entries after it and loading accepts it.
        ar << m_ptTopLeft << m_ptBottomRight << m_iBmpIndex << m_iCurLine << m_useStat << m_strID
           << static_cast<DWORD>(cBgClr) << cBgClrRow << cBgClrCol << iBgChoose
           << static_cast<DWORD>(cLineColor) << cLineColorRow << cLineColorCol << cLineW
           << cLineType << iJoinType << iJoinBianLen << cLineInterval << count;
        for (int i = 0; i < count; ++i) {
            // The eight values of one curve stand together, curve after curve, and the loading
            // loop reads them in the same grouping.
            ar << ctrlLineWArr[i] << ctrlLineTypeArr[i] << ctrlLineJoinTypeArr[i]
               << ctrlLineJoinBianArr[i] << ctrlLineInterArr[i]
               << static_cast<DWORD>(ctrlLineRgbArr[i]) << ctrlLineClrRowArr[i]
               << ctrlLineClrColArr[i];
        }
        ar << iRefBmpIndex << m_iAddrBytes << m_iSeqByte << m_strDrawFunc << areaMaxValue
           << m_iOriginX << m_iOriginY << areaLogicHigh << m_wLineReserved;
        // The curve never shares its picture: the record always carries it.
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        return;
    }

    m_nItemType = kind::CurveChart;
    CPoint first;
    CPoint second;
    ar >> first >> second >> m_iBmpIndex;
    ScaleLoadedCorners(&first, &second);
    ar >> m_iCurLine >> m_useStat >> m_strID >> cBgClr >> cBgClrRow >> cBgClrCol >> iBgChoose >>
        cLineColor >> cLineColorRow >> cLineColorCol >> cLineW >> cLineType >> iJoinType >>
        iJoinBianLen >> cLineInterval >> cLineCount;
    // Checked before the loop, because a larger count would write past the end of the arrays.
    if (cLineCount > kLineMax)
        throw CArchiveException(CArchiveException::genericException, "too many curves");
    for (int i = 0; i < cLineCount; ++i) {
        ar >> ctrlLineWArr[i] >> ctrlLineTypeArr[i] >> ctrlLineJoinTypeArr[i] >>
            ctrlLineJoinBianArr[i] >> ctrlLineInterArr[i] >> ctrlLineRgbArr[i] >>
            ctrlLineClrRowArr[i] >> ctrlLineClrColArr[i];
    }
    WORD wStoredRef = 0;
    ar >> wStoredRef >> m_iAddrBytes >> m_iSeqByte >> m_strDrawFunc >> areaMaxValue >> m_iOriginX >>
        m_iOriginY >> areaLogicHigh >> m_wLineReserved;
    // Before the object: its flash page count is measured at the item's size on its page.
    pi::FinishLoad(*this, first, second);
    // The stored reference is not used: the item owns the object its record carries
    // (iRefBmpIndex becomes the stored pool index, as the picture items keep it).
    iRefBmpIndex = 0;
    // The nullptr takes the place of the callback that CItemCartoon passes for legacy fields: this
    // item has read its fields itself.
    pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CCtrlLineObj), nullptr);
}

// ---- Mouse ----

int CItemCtrlLine::HitTest(int x, int y) {
    // The corners may have changed since the last call, so the handle rectangles are brought up to
    // date before they are tested.
    CalcHandles();
    const CPoint p(x, y);
    int h = -1;
    // Handles 1 to 9 come before the body, and the lowest number wins where they overlap. The
    // result is 0 for the rest of the rectangle and -1 outside it.
    for (int i = 1; i <= 9 && h < 0; ++i)
        if (m_rcHandles[i].PtInRect(p))
            h = i;
    if (h < 0 && m_rcDraw.PtInRect(p))
        h = 0;
    // MoveHandleTo is given no handle number, so the hit has to be kept in the item.
    SetHandle(h);
    return h;
}

int CItemCtrlLine::MoveHandleTo(int x0, int y0, int x1, int y1) {
    CItemBase::MoveHandleTo(x0, y0, x1, y1);
    // The base moves the corners but this rectangle is the item's own; left stale, the picture
    // would be drawn at the old place.
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    return 0;
}

// Returns 1 when the click changed the selection and 0 otherwise. A miss on an unselected chart
// leaves m_bDragging at 1, but nothing moves, because OnMouseMove asks for the selection too.
int CItemCtrlLine::OnLButtonDown(int x, int y) {
    m_bDragging = 1;
    const int h = HitTest(x, y);
    if (h < 0 && m_bSelected) {
        m_bSelected = 0;
        m_bDragging = 0;
        return 1;
    }
    // m_bDragging stays 1, so the press that selects the chart can go straight on into a drag.
    if (h >= 0 && !m_bSelected) {
        m_bSelected = 1;
        return 1;
    }
    return 0;
}

int CItemCtrlLine::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CItemCtrlLine::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // The handle is looked up again at the new point on each move, and this happens even for an
    // unselected chart.
    const int h = HitTest(x1, y1);
    if (!m_bSelected)
        return 0;
    if (pCanvas != nullptr)
        pCanvas->SetClassCursor(TrackerCursor(h, h == 9 ? cursor::Move : cursor::Cross));
    // Both 0 (inside, but on no handle) and -1 (outside) are excluded: a drag works through a
    // handle, and number 9 is the one shown with the move cursor.
    if (m_bDragging && h > 0) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    return 0;
}

void CItemCtrlLine::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemCtrlLine::Draw(CDC* pDC, CZarnDoc*) {
    CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pDC == nullptr)
        return;
    // Links an object that has no owner yet to this item at its first drawing. An owner already
    // set is left as it is.
    if (pObj->GetOwnerItem() == nullptr)
        pObj->LinkOwnerItem(this);
    DrawBackground(pDC, *pObj);
    DrawColourKeys(pDC);
}

void CItemCtrlLine::DrawBackground(CDC* pDC, CBaseObj& obj) {
    // A PNG is drawn at the object's item size and pays no regard to iBgChoose. The return stands
    // outside the inner test, so a PNG object without a loaded bitmap draws nothing and does not
    // fall through to the code for plain bitmaps.
    if (obj.m_bPng) {
        if (obj.m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(obj.m_pPngBitmap, m_rcDraw.left, m_rcDraw.top, obj.GetItemWidth(),
                               obj.GetItemHeight());
        }
        return;
    }
    if (obj.m_hBitmap == nullptr)
        return;
    // Mode 0 copies the picture over the canvas. Mode 1 combines them with AND: white parts of the
    // picture let the canvas show through, and black parts stay black.
    if (iBgChoose == 0 || iBgChoose == 1) {
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        CBitmap* pOld = memDC.SelectObject(obj.m_hBitmap);
        pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), &memDC, 0,
                        0, obj.GetBmpWidth(), obj.GetBmpHeight(),
                        iBgChoose == 0 ? SRCCOPY : SRCAND);
        // The bitmap belongs to the picture object, so it is taken out of the memory DC before
        // that DC is destroyed.
        memDC.SelectObject(pOld);
        return;
    }
    // Any other mode fills the rectangle with cBgClr in place of the picture.
    CShapePenBrush tools(pDC, 1, cBgClr, true);
    pDC->Rectangle(m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x, m_ptBottomRight.y);
}

void CItemCtrlLine::DrawColourKeys(CDC* pDC) {
    // In 64 bits, held to the 32-bit range where drawn: the corner may lie anywhere.
    const long long x0 = m_ptTopLeft.x + 10LL;
    const long long y0 = m_ptTopLeft.y + 10LL;
    // Limited as in Serialize, since cLineCount may exceed what the arrays hold.
    const int count = std::min<int>(cLineCount, kLineMax);
    for (int i = 0; i < count; ++i) {
        const int w = ctrlLineWArr[i];
        if (w == 0)
            continue;
        // With the corner at (100, 50), curve 2 of width 3 gives a bar from (110, 80) to (130,
        // 83). A curve of width 0 is skipped but keeps its row, so a key's height on the chart
        // still tells its curve number.
        CShapePenBrush tools(pDC, 1, ctrlLineRgbArr[i], true);
        pDC->Rectangle(wrapint::Sat(x0), wrapint::Sat(y0 + 10LL * i), wrapint::Sat(x0 + 20),
                       wrapint::Sat(y0 + 10LL * i + w));
    }
}

void CItemCtrlLine::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"曲线底图：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strID.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemCtrlLine::GetCaption() {
    // Matches AddToTree, which adds no line for a chart without a pool entry.
    if (pi::PoolObject(m_iBmpIndex) == nullptr)
        return CString();
    return CString(u8"曲线图_") + m_strID;
}

// ---- Display commands ----

void CItemCtrlLine::WriteFlashPictureCmd(CCommandWriter& w) {
    pi::WriteChartFlashCmd(*this, iBgChoose, w);
}

// Passes the same item and mode as WriteFlashPictureCmd; the two calls must stay alike for the
// length to fit the bytes.
int CItemCtrlLine::GetFlashPictureCmdLength() {
    return pi::GetChartFlashCmdLength(*this, iBgChoose);
}

// ---- Popup menu ----

int CItemCtrlLine::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出", false, true}});
    return 0;
}

// Needs no ownership test like the one in CItemCartoon, because a chart does not share its
// picture.
void CItemCtrlLine::SetMenuTarget() {
    theApp.m_iMenuItemKind = kind::CurveChart;
    pCurItemCtrlLine = this;
}
