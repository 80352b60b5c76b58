#pragma once
// The picture boxes of the button and animation panels: a picture drawn at the box's top-left
// corner, shrunk to fit the box (CZarnApp::GetPreviewScale) and never enlarged. A PNG picture is
// blended over the box (after it was cleared with a colour, when one is given); a BMP picture
// is stretched with averaging.

#include <optional>

#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CBaseObj;
class CDC;

namespace picturepreview {

// Draws obj's picture at w x h pixels before scaling. clrPngBack (RGB in the low 24 bits) is
// filled over the box before a PNG picture is drawn.
void Draw(CDC* pDC, const CRect& rcBox, CBaseObj& obj, int w, int h,
          std::optional<COLORREF> clrPngBack = std::nullopt);

}  // namespace picturepreview
