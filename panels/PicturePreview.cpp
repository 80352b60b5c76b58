/*
 * Scales a picture to its preview box and draws it by one of two routes: GDI+ for a PNG, a
 * stretched blit through a memory DC for a BMP. A picture that is not loaded draws nothing and
 * leaves the box as it was.
 */
#include "panels/PicturePreview.h"

#include "app/ZarnApp.h"
#include "pictures/BaseObj.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"

namespace picturepreview {

void Draw(CDC* pDC, const CRect& rcBox, CBaseObj& obj, int w, int h,
          std::optional<COLORREF> clrPngBack) {
    if (pDC == nullptr || w <= 0 || h <= 0)
        return;
    const float fScale = CZarnApp::GetPreviewScale(rcBox, w, h);
    const int nWidth = static_cast<int>(static_cast<float>(w) * fScale);
    const int nHeight = static_cast<int>(static_cast<float>(h) * fScale);
    // The casts cut fractions, so a 300 x 1 picture at scale 0.5 gets height 0 and is skipped.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    if (obj.m_bPng) {
        if (obj.m_pPngBitmap == nullptr)
            return;
        if (clrPngBack)
            pDC->FillSolidRect(rcBox, *clrPngBack & 0xFFFFFF);
        Gdiplus::Graphics graphics(pDC->GetSafeHdc());
        graphics.DrawImage(obj.m_pPngBitmap, rcBox.left, rcBox.top, nWidth, nHeight);
        return;
    }
    if (obj.m_hBitmap == nullptr)
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(obj.m_hBitmap);
    const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
    pDC->StretchBlt(rcBox.left, rcBox.top, nWidth, nHeight, &memDC, 0, 0, obj.GetBmpWidth(),
                    obj.GetBmpHeight(), SRCCOPY);
    pDC->SetStretchBltMode(nOldMode);
    // The bitmap belongs to obj, so it is deselected before memDC is destroyed.
    memDC.SelectObject(pOld);
}

}  // namespace picturepreview
