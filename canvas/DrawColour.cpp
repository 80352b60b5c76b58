/*
 * Defines the shared drawing colour, white until something writes it.
 */
#include "canvas/DrawColour.h"

COLORREF clrCurDraw = 0xFFFFFF;
BYTE cCurDrawRow = 15;
BYTE cCurDrawCol = 15;
