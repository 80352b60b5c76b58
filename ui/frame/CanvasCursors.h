#pragma once
// The canvas's own cursors, drawn here: the five tracker cursors of the items (two diagonal,
// a vertical and a horizontal double arrow, the four-way move arrows) and the move-window
// tool's cursor, each 32 x 32 monochrome with its hot spot in the middle. Other ids give the
// system cross.

#include <QCursor>

QCursor CanvasCursor(int nCursorId);
