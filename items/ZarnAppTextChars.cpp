// CZarnApp::AddTextChars: the application's text drawing with throw-away glyph cells. It lives
// with the glyph cells so that the application model does not depend on the drawing layer.

#include "app/ZarnApp.h"
#include "items/ItemChar.h"

void CZarnApp::AddTextChars(CDC* pDC, const CString& strText, int x, int y, COLORREF clrColor,
                            int nSizeCode, int nZoomX, int nZoomY) {
    const int cell = nSizeCode == 1 ? 24 : nSizeCode == 2 ? 32 : 16;
    const long long advanceWide = static_cast<long long>(cell) * nZoomX;
    long long penX = x;
    const int n = strText.GetLength();
    for (int i = 0; i < n; ++i) {
        BYTE code[2] = {static_cast<BYTE>(strText[i]), 0};
        const bool bDouble = code[0] > 0x80;
        if (bDouble) {
            // A first byte without its second byte ends the text.
            if (i + 1 >= n)
                break;
            code[1] = static_cast<BYTE>(strText[++i]);
        }
        if (penX < -(1LL << 28) || penX > (1LL << 28))
            break;
        CItemChar glyph(static_cast<int>(penX), y, code, clrColor, bDouble ? 1 : 0,
                        static_cast<UINT>(nZoomX), static_cast<UINT>(nZoomY),
                        static_cast<BYTE>(nSizeCode));
        const int ok = bDouble ? glyph.DrawHzkGlyph(pDC, glyph.m_ptPos.x, y)
                               : glyph.DrawAscGlyph(pDC, glyph.m_ptPos.x, y, cell, cell);
        if (!ok)
            break;
        penX += bDouble ? advanceWide : advanceWide / 2;
    }
}
