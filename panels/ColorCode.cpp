/*
 * Turns mouse points into palette codes, codes into colours and typed texts into colours for the
 * pickers. Pick chains these steps: PointToCode finds the cell by dividing the offset from the
 * palette origin by the cell size, and PaletteColor computes the colour from row and column.
 * DrawPalette uses the same cell size and colour formula, so a square shows the colour that a
 * click on it yields for the same variant. No colour table is stored.
 */
#include "panels/ColorCode.h"

#include <cctype>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "platform/core/Colour.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"

namespace colorcode {

namespace {

// Squares per row and column of each palette.
int Columns(int nCount) {
    // 16 gives 0 here although CellSize knows it, so such a count has cells to hover over but no
    // palette to draw or pick from.
    return nCount == 8 ? 8 : nCount == 64 ? 8 : nCount == 256 ? 16 : 0;
}

int Rows(int nCount) {
    return nCount == 8 ? 1 : nCount == 64 ? 8 : nCount == 256 ? 16 : 0;
}

// The low 8 bits of what the C library's decimal conversion gives for the text.
BYTE TypedByte(const CString& str) {
    const char* p = str.GetString();
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    unsigned value = 0;
    // Masking after every digit keeps the low 8 bits right and the value small however long the
    // text is: "300" runs 3, 30, 44.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        value = (value * 10 + static_cast<unsigned>(*p - '0')) & 0xFF;
    // A minus sign wraps modulo 256, so "-1" gives 255.
    return static_cast<BYTE>(bNegative ? (0x100 - value) & 0xFF : value);
}

}  // namespace

CString Format(BYTE cRow, BYTE cCol) {
    CString str;
    // Both parts are hexadecimal without padding: row 14, column 5 reads 0XE5, and the typed mark
    // 127/127 reads 0X7F7F.
    str.Format("0X%X%X", cRow, cCol);
    return str;
}

BYTE ToByte(BYTE cRow, BYTE cCol) {
    // The factor is 16 even for palettes of 8 columns. The cast keeps the low byte, so 127/127
    // becomes 0x6F.
    return static_cast<BYTE>(cRow * 16 + cCol);
}

int PaletteCount(int nColorNum) {
    return nColorNum > 256 ? 256 : nColorNum;
}

bool HasPalette(int nCount) {
    return Columns(nCount) != 0;
}

int CellSize(int nCount) {
    switch (nCount) {
        case 8:
        case 16:
        case 64:
            return 16;
        case 256:
            return 8;
        default:
            return 0;
    }
}

CRect PickArea(int nCount) {
    const int nBottom = nCount == 8 ? 31 : 143;
    // PtInRect leaves out the right and bottom edges, so the 128 pixels from 15 to 142 hold
    // exactly 16 cells of 8 or 8 cells of 16.
    return CRect(kPaletteOrigin, kPaletteOrigin, 143, nBottom);
}

bool PointToCode(int nCount, CPoint pt, BYTE* pRow, BYTE* pCol) {
    const int nCell = CellSize(nCount);
    // The area test also keeps the offsets below from going negative. With 256 colours, point (55,
    // 100) gives column 40 / 8 = 5 and row 85 / 8 = 10.
    if (nCell == 0 || !PickArea(nCount).PtInRect(pt))
        return false;
    *pCol = static_cast<BYTE>((pt.x - kPaletteOrigin) / nCell);
    *pRow = static_cast<BYTE>((pt.y - kPaletteOrigin) / nCell);
    return true;
}

bool HoverCode(int nCount, CPoint pt, CString* pText) {
    BYTE cRow = 0;
    BYTE cCol = 0;
    if (!PointToCode(nCount, pt, &cRow, &cCol)) {
        pText->Empty();
        return false;
    }
    *pText = Format(cRow, cCol);
    return true;
}

int ActivePagePaletteCount(int nFallback) {
    CMainFrame* pFrame = theApp.GetMainFrame();
    const CZarnDoc* pDoc = pFrame ? pFrame->GetActivePage() : nullptr;
    return pDoc ? PaletteCount(pDoc->m_nColorNum) : nFallback;
}

COLORREF PaletteColor(int nCount, BYTE cRow, BYTE cCol, Variant variant) {
    // This also catches the typed mark 127/127 and counts without a palette, whose row and column
    // counts are 0.
    if (cRow >= Rows(nCount) || cCol >= Columns(nCount))
        return 0;
    // The column's bits are red, green and blue from high to low: column 5 is RGB(255, 0, 255).
    if (nCount == 8)
        return RGB(cCol & 4 ? 255 : 0, cCol & 2 ? 255 : 0, cCol & 1 ? 255 : 0);
    if (nCount == 64) {
        // Column bits add the weak step of each channel and row bits the strong one; both together
        // reach 255. Row 1, column 2 gives RGB(182, 73, 0).
        const int r = (cCol & 1 ? 73 : 0) + (cRow & 1 ? 182 : 0);
        const int g = (cCol & 2 ? 73 : 0) + (cRow & 2 ? 182 : 0);
        const int b = (cCol & 4 ? 85 : 0) + (cRow & 4 ? 170 : 0);
        return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
    }
    const int n = cRow * 16 + cCol;
    if (variant == Variant::Bar && n == 0xE5)
        return RGB(255, 37, 82);
    // The code splits into 3 bits red, 3 green and 2 blue, each spread over 0 to 255. 0xE5 has 7,
    // 1 and 1, which gives RGB(255, 36, 85).
    const int r3 = n >> 5;
    const int g3 = (n >> 2) & 7;
    const int b2 = n & 3;
    return RGB(static_cast<BYTE>(r3 * 36 + r3 / 2), static_cast<BYTE>(g3 * 36 + g3 / 2),
               static_cast<BYTE>(b2 * 85));
}

bool Pick(int nCount, CPoint pt, COLORREF* pClr, BYTE* pRow, BYTE* pCol, Variant variant) {
    BYTE cRow = 0;
    BYTE cCol = 0;
    // A count without a palette shows no squares: a click there picks nothing.
    if (!HasPalette(nCount) || !PointToCode(nCount, pt, &cRow, &cCol))
        return false;
    *pClr = PaletteColor(nCount, cRow, cCol, variant);
    *pRow = cRow;
    *pCol = cCol;
    return true;
}

void DrawPalette(CDC* pDC, int nCount, Variant variant) {
    const int nCell = CellSize(nCount);
    if (!HasPalette(nCount))
        return;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    for (int r = 0; r < Rows(nCount); ++r)
        for (int c = 0; c < Columns(nCount); ++c) {
            CBrush brush(PaletteColor(nCount, static_cast<BYTE>(r), static_cast<BYTE>(c), variant));
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            const int x = kPaletteOrigin + c * nCell;
            const int y = kPaletteOrigin + r * nCell;
            pDC->Rectangle(x, y, x + nCell, y + nCell);
            // The brush lives for one pass of the loop, so it must be deselected before the pass
            // ends.
            pDC->SelectObject(pOldBrush);
        }
    pDC->SelectObject(pOldPen);
}

bool ParseTyped(const CString& strR, const CString& strG, const CString& strB, COLORREF* pClr) {
    // One filled text is enough; the empty ones then count as 0.
    if (strR.IsEmpty() && strG.IsEmpty() && strB.IsEmpty())
        return false;
    *pClr = RGB(TypedByte(strR), TypedByte(strG), TypedByte(strB));
    return true;
}

COLORREF Inverted(COLORREF clr) {
    return RGB(static_cast<BYTE>(255 - GetRValue(clr)), static_cast<BYTE>(255 - GetGValue(clr)),
               static_cast<BYTE>(255 - GetBValue(clr)));
}

}  // namespace colorcode
