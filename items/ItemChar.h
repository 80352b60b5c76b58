#pragma once
// A glyph cell: one character of a text, drawn from the dot-matrix font files the way the
// display draws it, every glyph dot enlarged to a block of m_nZoomX x m_nZoomY pixels.
//
// Not a canvas item and not stored by itself: the text item stores its cells' fields in its own
// record. The glyph is read from its font file on the first draw and kept, so that repaints do
// not reopen the files; clearing m_bLoaded makes the next draw read it again.

#include "items/FontFiles.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CDC;

class CItemChar {
public:
    // Position (0, 0), not selected, not loaded; the loader and the copy fill the rest.
    CItemChar();
    // Both code bytes are taken from pCode.
    CItemChar(int x, int y, const BYTE* pCode, COLORREF clrColor, int bDoubleByte, UINT nZoomX,
              UINT nZoomY, BYTE cSizeIndex);
    CItemChar(const CItemChar&) = default;
    CItemChar& operator=(const CItemChar&) = default;
    virtual ~CItemChar();

    // w, h: nominal character width and height in canvas pixels for this cell's font size.
    // Draws the glyph and, for a selected cell, inverts the cell with the current brush
    // (PATINVERT). 0 when the font file is missing.
    int DrawCell(CDC* pDC, int w, int h);
    // The double-byte glyph at (x, y) in the cell colour; 0 when the file cannot be opened.
    int DrawHzkGlyph(CDC* pDC, int x, int y);
    // w / 2 dot columns and h dot rows of the single-byte glyph at (x, y). Dots beyond the
    // record's own geometry (a canvas scale other than 1:1) show nothing.
    int DrawAscGlyph(CDC* pDC, int x, int y, int w, int h);
    // Places the cell at the pen position held in m_ptPos: wraps it to the next line when it
    // does not fit the frame, grows the frame downwards when needed, stores its position and
    // draws it. *pLineZoomY is the running vertical zoom of the line. Returns the pen position
    // for the next cell, or (-1, -1) when drawing failed (m_ptPos and the cell size are set
    // even then).
    CPoint PlaceCell(CDC* pDC, CRect* pFrame, int w, int h, UINT* pLineZoomY);

    // The font file record of this cell (for tests and the tree): the buffer for its kind and
    // size, and whether it has been read.
    const BYTE* GlyphBuffer() const;

    BYTE m_code[2] = {0, 0};  // single-byte code or GB2312 row byte; GB2312 column byte or 0
    COLORREF m_clrColor = 0;
    CPoint m_ptPos;
    UINT m_nZoomX = 1;
    UINT m_nZoomY = 1;
    int m_nCellW = 0;
    int m_nCellH = 0;
    int m_bSelected = 0;
    int m_bDoubleByte = 0;
    BYTE m_cColorCol = 0;
    BYTE m_cColorRow = 0;
    // Glyph buffers by font file: 16-, 24- and 32-pixel fonts, single-byte then double-byte.
    BYTE m_byAsc16[16] = {};
    BYTE m_byHzk16[32] = {};
    BYTE m_byAsc24[64] = {};   // 48 used
    BYTE m_byHzk24[128] = {};  // 72 used
    BYTE m_byAsc32[64] = {};
    BYTE m_byHzk32[128] = {};
    int m_bLoaded = 0;
    BYTE m_cSizeIndex = 0;  // 0 = 16, 1 = 24, 2 = 32 pixels; other values count as 0

private:
    BYTE* MutableGlyphBuffer();
    // Reads the glyph once; false when the font file is missing.
    bool LoadGlyph();
    // Sets the zoom block of every set dot (x < nCols, y < nRows) of the record; blocks are
    // clipped to the drawing surface.
    void Plot(CDC* pDC, const fontfiles::Layout& layout, int x, int y, int nCols, int nRows);
};
