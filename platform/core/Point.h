#pragma once

#include "platform/core/WinTypes.h"

class CSize;

// A point in page pixels.
class CPoint {
public:
    LONG x = 0;
    LONG y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int initX, int initY) : x(initX), y(initY) {}

    constexpr void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    constexpr void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(const CPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    constexpr CPoint& operator-=(const CPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
};
