/*
 * Gives picture items that resize by their handles their mouse handling, background drawing and
 * flash command. A press stores the handle it hit and starts a drag; later moves pass through
 * MoveHandleTo, which changes the item by that stored handle and rebuilds m_rcDraw, until the
 * button is released. Drawing and the flash command both start from the item's usable pool object
 * and do nothing without one.
 */
#include "widgets/ResizablePictureItem.h"

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemCommand.h"
#include "items/ItemMenu.h"
#include "pictures/BaseObj.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "widgets/PictureItem.h"

namespace pi = pictureitem;

// Handle squares are tested before the interior, so a point in both counts as the handle, and the
// lowest number wins where squares overlap.
int CResizablePictureItem::HitTest(int x, int y) {
    CalcHandles();
    const CPoint p(x, y);
    for (int i = 1; i <= 9; ++i) {
        if (m_rcHandles[i].PtInRect(p)) {
            SetHandle(i);
            return i;
        }
    }
    const int h = m_rcDraw.PtInRect(p) ? 0 : -1;
    SetHandle(h);
    return h;
}

int CResizablePictureItem::MoveHandleTo(int x0, int y0, int x1, int y1) {
    // Inside the rectangle the item stays: only the centre handle moves it.
    if (m_iHandle <= 0)
        return 0;
    CItemBase::MoveHandleTo(x0, y0, x1, y1);
    SyncDrawRect();
    return 0;
}

int CResizablePictureItem::OnLButtonDown(int x, int y) {
    m_bDragging = 1;
    const int h = HitTest(x, y);
    if (h < 0 && m_bSelected) {
        m_bSelected = 0;
        m_bDragging = 0;
        return 1;
    }
    if (h >= 0 && !m_bSelected) {
        // Runs while m_bSelected is still 0, so an override sees the item as not yet selected.
        OnSelectedByClick();
        m_bSelected = 1;
        return 1;
    }
    return 0;
}

int CResizablePictureItem::OnLButtonUp(int, int) {
    m_bDragging = 0;
    return 0;
}

int CResizablePictureItem::OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    // No hit test during a drag: the handle chosen at the press stays in force even when the
    // pointer leaves its square.
    if (m_bDragging) {
        MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(x1, y1);
    if (m_bSelected && pCanvas != nullptr)
        pCanvas->SetClassCursor(TrackerCursor(h, h == 9 ? cursor::Move : cursor::Cross));
    return 0;
}

void CResizablePictureItem::SyncDrawRect() {
    m_rcDraw = CRect(m_ptTopLeft, m_ptBottomRight);
}

bool CResizablePictureItem::DrawBackground(CDC* pDC, WORD wChoice) {
    CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr || pDC == nullptr)
        return false;
    if (pObj->GetOwnerItem() == nullptr)
        pObj->LinkOwnerItem(this);
    const int w = pObj->GetItemWidth();
    const int h = pObj->GetItemHeight();
    if (pObj->m_bPng) {
        if (pObj->m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(pObj->m_pPngBitmap, m_rcDraw.left, m_rcDraw.top, w, h);
        }
        return true;
    }
    if (pObj->m_hBitmap == nullptr)
        return false;
    // For a bitmap, any other choice draws nothing but still returns true; the PNG branch above
    // ignores wChoice.
    if (wChoice != kBgPartPicture && wChoice != kBgFullScreen)
        return true;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pObj->m_hBitmap);
    const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    // SRCCOPY replaces what is on the canvas, while SRCAND combines with the pixels already there,
    // so the full-screen result depends on what was drawn before.
    pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), &memDC, 0, 0,
                    w, h, wChoice == kBgPartPicture ? SRCCOPY : SRCAND);
    pDC->SetStretchBltMode(nOldMode);
    // The bitmap must be deselected before memDC is destroyed, since GDI allows it in only one DC
    // at a time.
    memDC.SelectObject(pOld);
    return true;
}

int CResizablePictureItem::OnRButtonDown(UINT, int, int) {
    SetMenuTarget();
    ShowItemMenu({{ID_ITEM_REPLACE, "替换", true, false}, {ID_ITEM_EXPORT, "导出", false, true}});
    return 0;
}

void CResizablePictureItem::WriteFlashPictureCmd(CCommandWriter& w) {
    const CBaseObj* pObj = pi::UsableObject(*this);
    if (pObj == nullptr)
        return;
    if (pi::IsEightColourSmallPage(m_pDoc)) {
        pi::WriteSmallPageFlashCmd(*this, *pObj, w);
    } else if (GetBackgroundChoice() == kBgPartPicture) {
        w.Esc(GetFlashCommandByte());
        w.Word(m_iCmdIndex);
    }
}

// Must branch exactly as WriteFlashPictureCmd does. The 4 bytes are ESC, the command byte and the
// two-byte m_iCmdIndex.
int CResizablePictureItem::GetFlashPictureCmdLength() {
    if (pi::UsableObject(*this) == nullptr)
        return 0;
    if (pi::IsEightColourSmallPage(m_pDoc))
        return 10;
    return GetBackgroundChoice() == kBgPartPicture ? 4 : 0;
}
