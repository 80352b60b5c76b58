#pragma once
// The colour that the canvas gives the next item it creates: the last colour picked in a
// colour picker or the palette bar, with its palette row and column. The pickers write it.

#include "platform/core/WinTypes.h"

extern COLORREF clrCurDraw;  // 0xFFFFFF at start
extern BYTE cCurDrawRow;     // 15 at start
extern BYTE cCurDrawCol;     // 15 at start
