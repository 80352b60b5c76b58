/*
 * Rectangle arithmetic on four edges. Sizes, moves and inflation go through wrapint, because plain
 * signed overflow would be undefined behaviour in C++. The tests and set operations compare the
 * edges directly and treat reversed edges as empty, so a rectangle whose corners may come in
 * either order needs NormalizeRect before PtInRect, IntersectRect or UnionRect.
 */
#pragma once

#include <algorithm>

#include "platform/core/Point.h"
#include "platform/core/Size.h"
#include "platform/core/WinTypes.h"
#include "platform/core/WrapInt.h"

// A rectangle whose right and bottom edges lie outside it (a point on them is not inside).
// Width and height may be negative until NormalizeRect.
class CRect {
public:
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x),
          top(topLeft.y),
          right(wrapint::Add(topLeft.x, size.cx)),
          bottom(wrapint::Add(topLeft.y, size.cy)) {}

    // The arithmetic wraps at 32 bits, as on the machines the stored files come from: a
    // rectangle read from a file may have its corners more than 2^31 apart.
    constexpr int Width() const { return wrapint::Sub(right, left); }
    constexpr int Height() const { return wrapint::Sub(bottom, top); }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Halving truncates toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const {
        return {wrapint::Add(left, right) / 2, wrapint::Add(top, bottom) / 2};
    }

    // Compares edges instead of testing Width(), which can wrap: left -2000000000 and right
    // 2000000000 are not empty, although Width() gives -294967296.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Rectangles that share an edge never both contain a point: of 0..10 and 10..20, only the
    // second holds x = 10.
    constexpr bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(const CRect& r) { *this = r; }
    constexpr bool EqualRect(const CRect& r) const { return *this == r; }

    constexpr void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    constexpr void OffsetRect(int dx, int dy) {
        left = wrapint::Add(left, dx);
        top = wrapint::Add(top, dy);
        right = wrapint::Add(right, dx);
        bottom = wrapint::Add(bottom, dy);
    }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    // The amounts apply to both sides, so the width grows by twice dx: 10..20 inflated by 3
    // becomes 7..23, from 10 wide to 16.
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(int l, int t, int r, int b) {
        left = wrapint::Sub(left, l);
        top = wrapint::Sub(top, t);
        right = wrapint::Add(right, r);
        bottom = wrapint::Add(bottom, b);
    }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(wrapint::Neg(dx), wrapint::Neg(dy)); }
    // Moves by the difference to the present corner, so the size is kept; even when the difference
    // wraps, adding it back to left gives exactly x.
    constexpr void MoveToXY(int x, int y) {
        OffsetRect(wrapint::Sub(x, left), wrapint::Sub(y, top));
    }
    constexpr void MoveToXY(CPoint p) { MoveToXY(p.x, p.y); }

    // Empty inputs give an empty result and FALSE, as does an empty overlap.
    constexpr BOOL IntersectRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty() || b.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        // Edges 0..10 and 5..20 overlap as 5..10. Edges 0..10 and 10..20 give 10..10, which counts
        // as empty. The result is built apart from *this, so a or b may be this rectangle.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // An empty input is ignored; the result is FALSE when both are empty.
    constexpr BOOL UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty()) {
            *this = b;
        } else if (b.IsRectEmpty()) {
            *this = a;
        } else {
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        }
        // Still empty here only when both inputs were, since b is copied above without a test; its
        // leftover edges are zeroed.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }

    // Compares the edges as they stand, so two empty rectangles with different edges are unequal.
    constexpr bool operator==(const CRect&) const = default;
    constexpr CRect& operator+=(CPoint p) {
        OffsetRect(p);
        return *this;
    }
    constexpr CRect& operator-=(CPoint p) {
        OffsetRect(wrapint::Neg(p.x), wrapint::Neg(p.y));
        return *this;
    }
};
