/*
 * Reads a character's dot-matrix record on demand and paints it as zoomed blocks. PlaceCell is the
 * layout step: it sizes the cell, wraps it, stores the position and then calls DrawCell, which
 * picks the single- or double-byte path. Both paths load the glyph before Plot reads the buffer.
 * Layout sums wrap at 32 bits because they are kept, while drawing sums use 64 bits and are cut to
 * the surface.
 */
#include "items/ItemChar.h"

#include <algorithm>

#include "platform/core/WrapInt.h"
#include "platform/gdi/DC.h"

CItemChar::CItemChar() = default;

CItemChar::CItemChar(int x, int y, const BYTE* pCode, COLORREF clrColor, int bDoubleByte,
                     UINT nZoomX, UINT nZoomY, BYTE cSizeIndex)
    : m_clrColor(clrColor),
      m_ptPos(x, y),
      m_nZoomX(nZoomX),
      m_nZoomY(nZoomY),
      m_bDoubleByte(bDoubleByte),
      m_cSizeIndex(cSizeIndex) {
    m_code[0] = pCode[0];
    m_code[1] = pCode[1];
}

CItemChar::~CItemChar() = default;

const BYTE* CItemChar::GlyphBuffer() const {
    return const_cast<CItemChar*>(this)->MutableGlyphBuffer();
}

BYTE* CItemChar::MutableGlyphBuffer() {
    switch (m_cSizeIndex) {
        case 1:
            return m_bDoubleByte ? m_byHzk24 : m_byAsc24;
        case 2:
            return m_bDoubleByte ? m_byHzk32 : m_byAsc32;
        default:
            return m_bDoubleByte ? m_byHzk16 : m_byAsc16;
    }
}

// A failed read leaves m_bLoaded clear, so the next draw tries the file again.
bool CItemChar::LoadGlyph() {
    if (m_bLoaded)
        return true;
    bool ok;
    if (m_bDoubleByte) {
        ok = fontfiles::ReadRecord(fontfiles::HzkLayout(m_cSizeIndex),
                                   fontfiles::GbRecordIndex(m_code[0], m_code[1]),
                                   MutableGlyphBuffer(), fontfiles::kHzkMissingText);
    } else {
        ok = fontfiles::ReadRecord(fontfiles::AscLayout(m_cSizeIndex), m_code[0],
                                   MutableGlyphBuffer(), fontfiles::kAscMissingText);
    }
    if (ok)
        m_bLoaded = 1;
    return ok;
}

void CItemChar::Plot(CDC* pDC, const fontfiles::Layout& layout, int x, int y, int nCols,
                     int nRows) {
    CRect rcSurface;
    if (pDC->GetClipBox(&rcSurface) == NULLREGION)
        return;
    const long long zx = m_nZoomX;
    const long long zy = m_nZoomY;
    const BYTE* pRecord = GlyphBuffer();
    // A request larger than the font record is cut here, so RecordDot is not asked for dots
    // outside it.
    const int cols = std::min(nCols, layout.width);
    const int rows = std::min(nRows, layout.height);
    for (int r = 0; r < rows; ++r) {
        const long long top = y + r * zy;
        const long long y0 = std::max<long long>(top, rcSurface.top);
        const long long y1 = std::min<long long>(top + zy, rcSurface.bottom);
        if (y0 >= y1)
            continue;
        for (int c = 0; c < cols; ++c) {
            if (!fontfiles::RecordDot(layout, pRecord, c, r))
                continue;
            const long long left = x + c * zx;
            const long long x0 = std::max<long long>(left, rcSurface.left);
            const long long x1 = std::min<long long>(left + zx, rcSurface.right);
            for (long long py = y0; py < y1; ++py) {
                for (long long px = x0; px < x1; ++px)
                    pDC->SetPixel(static_cast<int>(px), static_cast<int>(py), m_clrColor);
            }
        }
    }
}

int CItemChar::DrawHzkGlyph(CDC* pDC, int x, int y) {
    if (!LoadGlyph())
        return 0;
    const fontfiles::Layout& layout = fontfiles::HzkLayout(m_cSizeIndex);
    Plot(pDC, layout, x, y, layout.width, layout.height);
    return 1;
}

int CItemChar::DrawAscGlyph(CDC* pDC, int x, int y, int w, int h) {
    if (!LoadGlyph())
        return 0;
    // Single-byte characters are half as wide as the nominal width: w = 16 gives 8 columns.
    Plot(pDC, fontfiles::AscLayout(m_cSizeIndex), x, y, w / 2, h);
    return 1;
}

int CItemChar::DrawCell(CDC* pDC, int w, int h) {
    const int x = m_ptPos.x;
    const int y = m_ptPos.y;
    const int ok = m_bDoubleByte ? DrawHzkGlyph(pDC, x, y) : DrawAscGlyph(pDC, x, y, w, h);
    if (!ok)
        return 0;
    if (m_bSelected) {
        // Only drawn: a far side stays far, and the fill is cut to the surface.
        const long long cellW = m_bDoubleByte ? w : w / 2;
        pDC->PatBlt(x, y, wrapint::Sat(cellW * m_nZoomX),
                    wrapint::Sat(static_cast<long long>(h) * m_nZoomY), PATINVERT);
    }
    return 1;
}

CPoint CItemChar::PlaceCell(CDC* pDC, CRect* pFrame, int w, int h, UINT* pLineZoomY) {
    // Cell sizes and positions are stored and sent to the display: 32-bit sums that wrap.
    m_nCellH = wrapint::Mul(h, static_cast<LONG>(m_nZoomY));
    m_nCellW = wrapint::Mul(m_bDoubleByte ? w : w / 2, static_cast<LONG>(m_nZoomX));

    CPoint p = m_ptPos;
    // A single-byte cell with w = 16 and zoom 2 is 16 pixels wide; at x = 90 in a frame from 0 to
    // 100 it would end at 106, so it moves to x = 1 on the next line. The line's zoom then
    // restarts from this cell.
    if (wrapint::Add(p.x, m_nCellW) > pFrame->right) {
        p.x = wrapint::Add(pFrame->left, 1);
        p.y = wrapint::Add(p.y, m_nCellH);
        *pLineZoomY = m_nZoomY;
    } else {
        *pLineZoomY = std::max(*pLineZoomY, m_nZoomY);
    }
    // The frame grows by one cell height: a cell of height 32 at y = 40 passes a bottom of 60,
    // which becomes 92.
    if (wrapint::Add(p.y, m_nCellH) > pFrame->bottom)
        pFrame->bottom = wrapint::Add(pFrame->bottom, m_nCellH);

    // Must come before DrawCell, which draws at m_ptPos.
    m_ptPos = p;
    if (!DrawCell(pDC, w, h))
        return CPoint(-1, -1);
    return CPoint(wrapint::Add(p.x, m_nCellW), p.y);
}
