#pragma once
// 32-bit coordinate arithmetic that wraps as the 32-bit machines the stored files come from do,
// instead of overflowing: a page read from a file may hold any coordinate, and points and
// rectangles are moved, widened and measured without looking at their range first.

#include "platform/core/WinTypes.h"

namespace wrapint {

constexpr LONG Add(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<unsigned int>(a) + static_cast<unsigned int>(b));
}
constexpr LONG Sub(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<unsigned int>(a) - static_cast<unsigned int>(b));
}
constexpr LONG Neg(LONG a) {
    return static_cast<LONG>(0u - static_cast<unsigned int>(a));
}
constexpr LONG Mul(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<unsigned int>(a) * static_cast<unsigned int>(b));
}
// The halfway point of a and b, rounded toward zero, without overflow.
constexpr LONG Mid(LONG a, LONG b) {
    return static_cast<LONG>((static_cast<long long>(a) + b) / 2);
}

// v held to the 32-bit range: where a coordinate computed from far corners is drawn or hit,
// the far side stays far instead of wrapping round onto the page.
constexpr LONG Sat(long long v) {
    return v < -2147483647LL - 1 ? -2147483647 - 1
           : v > 2147483647LL    ? 2147483647
                                 : static_cast<LONG>(v);
}

}  // namespace wrapint
