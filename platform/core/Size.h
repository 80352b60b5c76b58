#pragma once

#include "platform/core/WinTypes.h"
#include "platform/core/WrapInt.h"

// An extent in page pixels; its arithmetic wraps at 32 bits, as a point's does.
class CSize {
public:
    LONG cx = 0;
    LONG cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int initCX, int initCY) : cx(initCX), cy(initCY) {}

    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(const CSize& s) const {
        return {wrapint::Add(cx, s.cx), wrapint::Add(cy, s.cy)};
    }
    constexpr CSize operator-(const CSize& s) const {
        return {wrapint::Sub(cx, s.cx), wrapint::Sub(cy, s.cy)};
    }
};
