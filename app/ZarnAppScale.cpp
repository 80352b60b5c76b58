#include <cmath>

#include "app/ZarnApp.h"

namespace {

// trunc(v × scale) in single precision, as a sign-extended 16-bit value. A product beyond the
// 32-bit range gives the processor's "integer indefinite" (INT_MIN), whose low 16 bits are 0.
LONG ScaleCoordinate(LONG v, float scale) {
    const float product = static_cast<float>(v) * scale;
    const float t = std::trunc(product);
    const LONG whole = (t >= -2147483648.0f && t < 2147483648.0f) ? static_cast<LONG>(t)
                                                                  : static_cast<LONG>(0x80000000u);
    return static_cast<short>(whole);
}

// Items whose top-left corner lies at 2000 or beyond are kept off the page on purpose (the
// members of a group: a button's pressed picture, an animation's frames, a slider's parts);
// every reader of a page tells them from the items it shows by that place.
constexpr LONG kParked = 2000;

}  // namespace

void CZarnApp::ScaleRectToScreen(CPoint* topLeft, CPoint* bottomRight) {
    if (topLeft->x >= kParked || topLeft->y >= kParked)
        return;
    // The low 16 bits of the differences, taken without overflow whatever the corners hold.
    const short w = static_cast<short>(static_cast<unsigned int>(bottomRight->x) -
                                       static_cast<unsigned int>(topLeft->x));
    const short h = static_cast<short>(static_cast<unsigned int>(bottomRight->y) -
                                       static_cast<unsigned int>(topLeft->y));
    topLeft->x = ScaleCoordinate(topLeft->x, m_fLoadScale);
    topLeft->y = ScaleCoordinate(topLeft->y, m_fLoadScale);
    bottomRight->x = topLeft->x + w;
    bottomRight->y = topLeft->y + h;
}
