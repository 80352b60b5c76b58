#pragma once
// Pixel arithmetic of the text layouts. Zooms and positions come from page files and can be
// any 32-bit value; the layouts compute in 64 bits and keep every coordinate within
// +-kCoordLimit, so that no sum overflows and absurd zooms only push cells off the page.

#include <algorithm>

namespace textmath {

inline constexpr long long kCoordLimit = 1LL << 28;

constexpr int Clamp(long long v) {
    return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

}  // namespace textmath
