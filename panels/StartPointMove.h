#pragma once
// The start-point fields of the picture panels: typing a new left (or top) moves the item and
// keeps its width (or height), taken as a signed 16-bit value as the page file keeps it.

#include "platform/core/WinTypes.h"

class CItemBase;

namespace startpoint {

// Sets the left (bX) or top edge to n and the opposite edge to n plus the former size; returns
// the new right (or bottom) edge. The caller syncs the draw rectangle.
LONG Move(CItemBase& item, bool bX, int n);

}  // namespace startpoint
