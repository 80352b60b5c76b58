#pragma once

#include "platform/core/WinTypes.h"

// An extent in page pixels.
class CSize {
public:
    LONG cx = 0;
    LONG cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int initCX, int initCY) : cx(initCX), cy(initCY) {}

    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(const CSize& s) const { return {cx + s.cx, cy + s.cy}; }
    constexpr CSize operator-(const CSize& s) const { return {cx - s.cx, cy - s.cy}; }
};
