#pragma once
// What the rectangle and the ellipse share: both are drawn in the box of their two corners,
// made by dragging the second corner from a click, and stored in one record form.
//
// Record (after the class name): int kind, point first corner, point second corner, DWORD
// colour, DWORD colour word, int style, BYTE column, BYTE row, then in the current page format
// int pen width, int anti-alias. 8 bytes per point (x, y).

#include "items/ItemBase.h"

class CItemBoxShape : public CItemBase {
protected:
    CItemBoxShape() = default;
    // Created by the canvas at a click: both corners on the click, the drag moves the second
    // corner (handle 5). nKind is the item's kind for nFill (filled or hollow).
    CItemBoxShape(int x, int y, COLORREF clr, BYTE cRow, BYTE cCol, DWORD nColorWord, int nFill,
                  int nKind);

    // Writes or reads the record; a read scales the corners to the screen and ends creation.
    void SerializeBox(CArchive& ar);
    // Fills a new copy: the shared item fields, the drag state, and the kind of the copy's
    // fill (nFilledKind when the style is non-zero, else nHollowKind).
    void CopyBoxTo(CItemBoxShape& copy, int nFilledKind, int nHollowKind) const;
};
