#pragma once
// The colour code: beside every colour the system keeps the palette row and column it was
// picked from. It reads "0X%X%X" (row first), goes to the display as one byte row * 16 + column,
// and row = column = 127 marks a colour typed as red, green and blue (no palette entry).
//
// The pickers draw the palette of a colour count (8, 64 or 256) as squares from (15, 15) and
// turn a click into a code by its cell. A pick's colour is computed from its code.

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CDC;

namespace colorcode {

inline constexpr BYTE kTyped = 127;
inline constexpr int kPaletteOrigin = 15;

// "0X%X%X" of row and column.
CString Format(BYTE cRow, BYTE cCol);
// The byte the display commands carry.
BYTE ToByte(BYTE cRow, BYTE cCol);

// The palette a colour count is shown with: counts above 256 use the 256-colour palette.
int PaletteCount(int nColorNum);
// Whether a palette is drawn for the count (8, 64 or 256).
bool HasPalette(int nCount);
// Pixels per cell when turning a point into a code: 16 for 8, 16 and 64 colours, 8 for 256, 0
// for counts that have none.
int CellSize(int nCount);
// The area that answers the mouse: x 15..142, y 15..30 for 8 colours, y 15..142 otherwise.
CRect PickArea(int nCount);
// The cell under a point of the pick area; false outside it or when the count has no cells.
bool PointToCode(int nCount, CPoint pt, BYTE* pRow, BYTE* pCol);

// Which variant of the 256-colour palette: the palette bar shows code 0xE5 as R 255, G 37,
// B 82, the modal pickers as the formula gives it.
enum class Variant { Picker, Bar };
// The colour of a palette entry; black for a code outside the palette.
COLORREF PaletteColor(int nCount, BYTE cRow, BYTE cCol, Variant variant = Variant::Picker);
// The code text under the pointer: "0X%X%X" of its cell, empty outside the pick area. True
// inside (the window shows the pick cursor).
bool HoverCode(int nCount, CPoint pt, CString* pText);
// The palette of the active page's colour count; nFallback without an active page.
int ActivePagePaletteCount(int nFallback);

// A click: the code of the cell and the colour of that entry. False (nothing set) outside the
// area or when the count draws no palette.
bool Pick(int nCount, CPoint pt, COLORREF* pClr, BYTE* pRow, BYTE* pCol,
          Variant variant = Variant::Picker);
// Draws the palette's squares (white one-pixel outlines) into pDC; nothing for other counts.
void DrawPalette(CDC* pDC, int nCount, Variant variant = Variant::Picker);

// A colour typed as decimal red, green and blue texts: leading digits count (none: 0) and only
// the lowest 8 bits of each. False when all three texts are empty (no colour was typed).
bool ParseTyped(const CString& strR, const CString& strG, const CString& strB, COLORREF* pClr);

// The colour with every channel inverted (text drawn over a swatch).
COLORREF Inverted(COLORREF clr);

}  // namespace colorcode
