/*
 * Handles a background picture that carries a traced track for another item to move along. The
 * item reaches its picture through a pool index and keeps the track in a fixed array, whose used
 * length is bounded by kMaxTrackPoints wherever points are drawn, stored or copied. Most mouse
 * handling is passed to the shared picture helpers. Draw shows the picture and lays the track over
 * it in red. FlashCommandLength alone decides whether the display gets a command; the length
 * queries and WriteCommand all ask it, so that the announced size and the bytes written agree.
 */
#include "widgets/ItemMvCt.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMenu.h"
#include "items/ItemNames.h"
#include "pictures/MvCtObj.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "platform/gdi/Pen.h"
#include "widgets/PictureItem.h"

IMPLEMENT_SERIAL(CItemMvCt, CItemBase, 1)

namespace pi = pictureitem;

CItemMvCt::CItemMvCt() {
    m_nItemType = kind::MovingPicture;
    m_bDragging = 0;
    m_bSelected = 0;
}

CItemMvCt::CItemMvCt(CPoint pt, const CString& strPicturePath) : CItemMvCt() {
    m_ptTopLeft = pt;
    m_rcDraw.left = pt.x;
    m_rcDraw.top = pt.y;
    auto* pObj = new CMvCtObj(strPicturePath, this);
    CObArray& pool = theApp.m_bmpObjArray;
    // Equals the object's coming place in the pool, provided nothing else is added before the Add
    // below.
    m_iBmpIndex = pool.GetSize();
    iRefBmpIndex = static_cast<WORD>(m_iBmpIndex);
    m_strID = NextItemName("ID_MV_CT_");
    pool.Add(pObj);
    // The size is known only from the object, so this corner follows its creation: a 120 x 80
    // picture placed at (30, 40) ends at (150, 120).
    m_ptBottomRight = CPoint(pt.x + pObj->GetBmpWidth(), pt.y + pObj->GetBmpHeight());
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
    // The running number must go on after a restart.
    theApp.SaveConf();
    m_wRecordVersion = 2;
}

CItemMvCt::~CItemMvCt() {
    // The record always carries the object: the item owns it whatever iRefBmpIndex says.
    pi::ReleaseNamedPicture(*this);
    // Compared first, because the menu target may by now be another moving picture, which has to
    // stay set.
    if (pCurItemMvCt == this)
        pCurItemMvCt = nullptr;
}

// ---- Copies ----

void CItemMvCt::CopyTo(CItemMvCt& copy) const {
    // Settings are carried over one by one, so a new field must be added here too or clones lose
    // it. m_iBackTrack is not copied and keeps the new item's -1.
    CopyBaseTo(copy);
    copy.m_bDragging = m_bDragging;
    copy.m_bCreating = m_bCreating;
    copy.m_iHandle = m_iHandle;
    copy.m_iBmpIndex = m_iBmpIndex;
    // Not a field the item copies in its own right: the clone holds the same object.
    copy.iRefBmpIndex = iRefBmpIndex;
    copy.m_rcDraw = m_rcDraw;
    copy.m_cPageIndex = m_cPageIndex;
    copy.m_wRecordVersion = m_wRecordVersion;
    copy.m_iSpareFlag = m_iSpareFlag;
    copy.m_bAutoRotate = m_bAutoRotate;
    copy.m_bShowMv = m_bShowMv;
    copy.m_bRunMv = m_bRunMv;
    copy.m_strID = m_strID;
    copy.m_strSpare = m_strSpare;
    copy.m_iSpare = m_iSpare;
    copy.m_clrSpare1 = m_clrSpare1;
    copy.m_cSpare1Row = m_cSpare1Row;
    copy.m_cSpare1Col = m_cSpare1Col;
    copy.m_clrSpare2 = m_clrSpare2;
    copy.m_cSpare2Row = m_cSpare2Row;
    copy.m_cSpare2Col = m_cSpare2Col;
    copy.m_clrSpare3 = m_clrSpare3;
    copy.m_cSpare3Row = m_cSpare3Row;
    copy.m_cSpare3Col = m_cSpare3Col;
    copy.m_iRefCtrlType = m_iRefCtrlType;
    copy.m_strRefName = m_strRefName;
    copy.m_iMvTime = m_iMvTime;
    copy.m_iPointDist = m_iPointDist;
    copy.m_iMvOri = m_iMvOri;
    copy.m_iMvPath = m_iMvPath;
    copy.m_iMvShowType = m_iMvShowType;
    copy.iRectLen = iRectLen;
    copy.m_strMaskName = m_strMaskName;
    copy.m_wSpare1 = m_wSpare1;
    copy.m_wSpare2 = m_wSpare2;
    copy.m_wFirst = m_wFirst;
    copy.m_useStat = m_useStat;
    copy.m_wSpare3 = m_wSpare3;
    copy.m_cSpare = m_cSpare;
    copy.m_strTriggerFunc = m_strTriggerFunc;
    copy.m_ptTraceStart = m_ptTraceStart;
    copy.m_iRefPx = m_iRefPx;
    copy.m_iRefPy = m_iRefPy;
    copy.pointsLen = pointsLen;
    // Copies just the used part of the array. The clamp keeps a negative or oversized pointsLen
    // from reaching outside either array.
    std::copy(m_ptTrack, m_ptTrack + std::clamp(pointsLen, 0, kMaxTrackPoints), copy.m_ptTrack);
    copy.m_iAddrBytes = m_iAddrBytes;
    copy.m_iSeqByte = m_iSeqByte;
}

std::unique_ptr<CItemBase> CItemMvCt::Clone() {
    auto copy = std::make_unique<CItemMvCt>();
    CopyTo(*copy);
    // No second picture is made: both items hold the same pool index, and the object's owner link
    // goes to the clone.
    if (CBaseObj* pObj = pi::PoolObject(m_iBmpIndex))
        pObj->LinkOwnerItem(copy.get());
    return copy;
}

// ---- Record ----

void CItemMvCt::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The count written and the number of points written both come from this clamped value, so
        // the record stays consistent and passes the range check on loading even if pointsLen is
        // out of range.
        const int nPoints = std::clamp(pointsLen, 0, kMaxTrackPoints);
        ar << m_ptTopLeft << m_ptBottomRight << m_iBmpIndex << m_wFirst << m_strSpare << m_strID
           << m_clrSpare1 << m_cSpare1Row << m_cSpare1Col << m_clrSpare2 << m_cSpare2Row
           << m_cSpare2Col << m_clrSpare3 << m_cSpare3Row << m_cSpare3Col << m_iMvTime
           << m_iPointDist << m_iMvOri << m_iMvPath << iRectLen << m_iMvShowType << m_ptTraceStart
           << m_iRefPx << m_iRefPy << m_bAutoRotate << m_bShowMv << m_bRunMv << m_strTriggerFunc
           << m_iRefCtrlType << m_strRefName << m_strMaskName << m_useStat << m_cPageIndex
           << m_wSpare3 << iRefBmpIndex << m_iAddrBytes << m_iSeqByte << m_wRecordVersion
           << nPoints;
        for (int i = 0; i < nPoints; ++i)
            ar << m_ptTrack[i];
        // The object closes the record, after the points. The loading branch reads in the same
        // order, and any change to one branch has to be made in the other.
        ar.WriteObject(pi::PoolObject(m_iBmpIndex));
        m_iSpareFlag = 1;
        return;
    }

    CPoint first;
    CPoint second;
    // The corners stay in locals, scaled, until FinishLoad receives them at the end of the loading
    // branch.
    ar >> first >> second;
    ScaleLoadedCorners(&first, &second);
    ar >> m_iBmpIndex >> m_wFirst >> m_strSpare >> m_strID >> m_clrSpare1 >> m_cSpare1Row >>
        m_cSpare1Col >> m_clrSpare2 >> m_cSpare2Row >> m_cSpare2Col >> m_clrSpare3 >>
        m_cSpare3Row >> m_cSpare3Col >> m_iMvTime >> m_iPointDist >> m_iMvOri >> m_iMvPath >>
        iRectLen >> m_iMvShowType >> m_ptTraceStart >> m_iRefPx >> m_iRefPy >> m_bAutoRotate >>
        m_bShowMv >> m_bRunMv >> m_strTriggerFunc >> m_iRefCtrlType >> m_strRefName >>
        m_strMaskName >> m_useStat >> m_cPageIndex >> m_wSpare3 >> iRefBmpIndex >> m_iAddrBytes >>
        m_iSeqByte >> m_wRecordVersion;
    int nPoints = 0;
    ar >> nPoints;
    // The list holds kMaxTrackPoints; a longer (or negative) count is a damaged record.
    if (nPoints < 0 || nPoints > kMaxTrackPoints)
        throw CArchiveException(CArchiveException::genericException,
                                "moving-picture track longer than its list");
    // A stored point takes 8 bytes, two 4-byte ints, so a full track of 6000 points is 48000
    // bytes.
    ar.CheckCount(static_cast<ULONGLONG>(nPoints), 8);
    for (int i = 0; i < nPoints; ++i) {
        ar >> m_ptTrack[i];
    }
    // Set only when all points have been read: if the archive throws midway, the item does not
    // claim points it never received.
    pointsLen = nPoints;
    // Here iRefBmpIndex precedes the object in the record, unlike in the list's. It is kept aside
    // and put back, so that the stored value stands whatever loading the object does to the field.
    const WORD wStoredRef = iRefBmpIndex;
    // The record always carries the object (or a null reference).
    pi::LoadOwnedObject(ar, *this, RUNTIME_CLASS(CMvCtObj), nullptr);
    iRefBmpIndex = wStoredRef;
    pi::FinishLoad(*this, first, second);
    m_iSpareFlag = 1;
}

// ---- Mouse (as the animation: the item moves, it is not resized) ----

int CItemMvCt::HitTest(int x, int y) {
    return pi::HitTest(*this, x, y);
}

void CItemMvCt::DrawTracker(CDC* pDC) {
    // The outline below is drawn from m_rcHandles[0], so the handles must first be brought up to
    // date with the item's corners.
    CalcHandles();
    CPen outline(PS_DOT, 1, RGB(0, 0, 255));
    CPen* pOldPen = pDC->SelectObject(&outline);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(m_rcHandles[0]);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    // Drawing the tracker also marks the item as selected, which AddToTree shows as the check
    // mark.
    m_bSelected = 1;
}

int CItemMvCt::MoveHandleTo(int x0, int y0, int x1, int y1) {
    return pi::MoveHandleTo(*this, x0, y0, x1, y1);
}

int CItemMvCt::OnLButtonDown(int x, int y) {
    return pi::OnLButtonDownAtOnce(*this, x, y);
}

int CItemMvCt::OnLButtonUp(int, int) {
    // The release position is ignored; letting go of the button just ends the drag.
    m_bDragging = 0;
    return 0;
}

int CItemMvCt::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    return pi::OnMouseMoveWhole(*this, pCanvas, x0, y0, x1, y1);
}

void CItemMvCt::SyncDrawRect() {
    // Draw places the picture by m_rcDraw and not by the corners, so this has to run after the
    // corners change or the picture stays at its old place.
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

// ---- Drawing, tree line, caption ----

void CItemMvCt::Draw(CDC* pDC, CZarnDoc*) {
    // Without a usable picture nothing is drawn, the track included.
    CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pDC == nullptr)
        return;
    // An object that names no owner yet is linked to the item that first draws it; an existing
    // link is left alone.
    if (pObj->GetOwnerItem() == nullptr)
        pObj->LinkOwnerItem(this);
    const int w = pObj->GetItemWidth();
    const int h = pObj->GetItemHeight();
    // A PNG is drawn at the object's own item size, while a bitmap is stretched to m_rcDraw. The
    // AND with the background applies to the bitmap branch alone.
    if (pObj->m_bPng) {
        if (pObj->m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(pObj->m_pPngBitmap, m_rcDraw.left, m_rcDraw.top, w, h);
        }
    } else {
        if (pObj->m_hBitmap == nullptr)
            return;
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        CBitmap* pOld = memDC.SelectObject(pObj->m_hBitmap);
        // Once traced, the picture is ANDed so that the red track stays readable over it.
        pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), &memDC, 0,
                        0, w, h, pointsLen > 0 ? SRCAND : SRCCOPY);
        // The bitmap belongs to the picture object and must be out of memDC before that context is
        // destroyed.
        memDC.SelectObject(pOld);
    }
    // Only the upper bound is needed here, since a negative length fails the next test along with
    // 0 and 1: a line takes two points.
    const int nPoints = std::min(pointsLen, kMaxTrackPoints);
    if (nPoints < 2)
        return;
    CPen track(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&track);
    // Each pass joins a point to its successor, so 5 points give 4 lines. The points are used as
    // stored, with no offset for the item's corner.
    for (int i = 0; i + 1 < nPoints; ++i) {
        pDC->MoveTo(m_ptTrack[i]);
        pDC->LineTo(m_ptTrack[i + 1]);
    }
    pDC->SelectObject(pOldPen);
}

void CItemMvCt::AddToTree(CTreeCtrl* pTree, int, HTREEITEM hParent) {
    const CBaseObj* pObj = pi::PoolObject(m_iBmpIndex);
    // The line shows the picture's block and page, so an item whose pool entry is missing is left
    // out of the tree.
    if (pObj == nullptr)
        return;
    CString line;
    line.Format(u8"移动图片底图：ID=%s，seq:=%x, 左上角(%d,%d)，右下角(%d,%d)，块：%d，页：%d",
                m_strID.GetString(), m_SeqTag, m_ptTopLeft.x, m_ptTopLeft.y, m_ptBottomRight.x,
                m_ptBottomRight.y, pObj->m_iBlock, pObj->m_iPage);
    HTREEITEM hItem = pTree->InsertItem(line, hParent);
    pTree->SetCheck(hItem, m_bSelected);
}

CString CItemMvCt::GetCaption() {
    return CString(u8"移动图_") + m_strID;
}

// ---- Display commands ----

int CItemMvCt::FlashCommandLength() {
    // The 10 bytes are ESC, the command letter, block and page (4), x and y at 2 bytes each (4),
    // then half the width and the height (2). This number must match what WriteCommand emits.
    return (pi::UsableObject(*this) != nullptr && pi::IsEightColourSmallPage(m_pDoc)) ? 10 : 0;
}

void CItemMvCt::WriteCommand(int nPicForm, CCommandWriter& w) {
    // A length other than 0 also proves that UsableObject returned an object, which is why the
    // call below can dereference it without another test. Form 0 writes nothing, in line with
    // GetCommandLengthEx.
    if (nPicForm == 0 || FlashCommandLength() == 0)
        return;
    pi::WriteSmallPageFlashCmd(*this, *pi::UsableObject(*this), w, ')');
}

int CItemMvCt::GetCommandLength() {
    // Takes no picture form, so it gives the flash length even where GetCommandLengthEx(0) gives
    // 0.
    return FlashCommandLength();
}

int CItemMvCt::GetCommandLengthEx(int nPicForm) {
    return nPicForm == 0 ? 0 : FlashCommandLength();
}

// ---- Popup menu ----

int CItemMvCt::OnRButtonDown(UINT, int, int) {
    // Set before the menu opens, so that a command chosen from it finds this item as its target.
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出", false, true}});
    return 0;
}

void CItemMvCt::SetMenuTarget() {
    // The kind and the pointer belong together: the kind tells which of the current-item pointers
    // is meant, so both are set in one place.
    theApp.m_iMenuItemKind = kind::MovingPicture;
    pCurItemMvCt = this;
}
