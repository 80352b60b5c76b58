#pragma once
// The 32-bit images that contexts draw into (compatible bitmaps, DIB sections, a canvas's paint
// images) are made here, within the bitmap limits of Dib.h. The largest one asked for is kept,
// so that a test can check that painting asks for images of the window's size, not the page's.

#include <QImage>

namespace gdi {

// A Format_RGB32 image of w x h pixels, not filled; null when the size is beyond the bitmap
// limits or memory runs out.
QImage NewSurface(int w, int h);

// The largest surface asked for since the last reset, in pixels (refused ones included).
long long LargestSurfaceAsked();
void ResetLargestSurfaceAsked();

}  // namespace gdi
