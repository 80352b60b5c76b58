#pragma once

#include "platform/core/WinTypes.h"
#include "platform/core/WrapInt.h"

class CSize;

// A point in page pixels. Its arithmetic wraps at 32 bits (WrapInt.h): a point read from a
// file may hold any coordinate.
class CPoint {
public:
    LONG x = 0;
    LONG y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int initX, int initY) : x(initX), y(initY) {}

    constexpr void Offset(int dx, int dy) {
        x = wrapint::Add(x, dx);
        y = wrapint::Add(y, dy);
    }
    constexpr void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(const CPoint& p) const {
        return {wrapint::Add(x, p.x), wrapint::Add(y, p.y)};
    }
    constexpr CPoint operator-(const CPoint& p) const {
        return {wrapint::Sub(x, p.x), wrapint::Sub(y, p.y)};
    }
    constexpr CPoint operator-() const { return {wrapint::Neg(x), wrapint::Neg(y)}; }
    constexpr CPoint& operator+=(const CPoint& p) { return *this = *this + p; }
    constexpr CPoint& operator-=(const CPoint& p) { return *this = *this - p; }
};
