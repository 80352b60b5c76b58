/*
 * Pins down the edge rules of rectangles and the 32-bit arithmetic of points, sizes and
 * rectangles. Left and top edges belong to a rectangle, right and bottom edges do not, and an
 * empty rectangle adds nothing to a union. The wrapping test carries p and r from one step to the
 * next, so its expected values depend on the order of the statements.
 */
#include "platform/core/Rect.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CRect, EdgesAndEmptiness) {
    CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_FALSE(r.PtInRect({30, 25}));  // right edge is outside
    EXPECT_FALSE(r.PtInRect({15, 40}));  // bottom edge is outside
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    CRect flipped(30, 40, 10, 20);
    EXPECT_TRUE(flipped.IsRectEmpty());
    EXPECT_EQ(flipped.Width(), -20);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, r);
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRect, IntersectAndUnion) {
    CRect out;
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    // The two share only the edge x = 10, which is outside the first, so out is reset to null.
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(out.IsRectNull());
    EXPECT_TRUE(out.UnionRect(CRect(), CRect(1, 1, 2, 2)));
    EXPECT_EQ(out, CRect(1, 1, 2, 2));
    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_EQ(out, CRect(0, 0, 6, 6));
    // The second rectangle has height 6 but width 0, which is enough to make it empty.
    EXPECT_FALSE(out.UnionRect(CRect(), CRect(3, 3, 3, 9)));
}

// Points, sizes and rectangles read from a file may hold any coordinate: their arithmetic gives
// the bits of 32-bit wrapping arithmetic, without overflow.
TEST(CRect, ArithmeticWrapsAt32Bits) {
    EXPECT_EQ(CPoint(INT_MAX, 5) + CPoint(1, 1), CPoint(INT_MIN, 6));
    EXPECT_EQ(CPoint(INT_MIN, 0) - CPoint(1, INT_MAX), CPoint(INT_MAX, -INT_MAX));
    EXPECT_EQ(-CPoint(INT_MIN, 3), CPoint(INT_MIN, -3));
    CPoint p(INT_MAX, INT_MIN);
    p += CPoint(2, -1);
    EXPECT_EQ(p, CPoint(INT_MIN + 1, INT_MAX));
    p -= CPoint(2, -1);
    EXPECT_EQ(p, CPoint(INT_MAX, INT_MIN));
    p.Offset(INT_MAX, INT_MAX);
    EXPECT_EQ(p, CPoint(-2, -1));
    EXPECT_EQ(CSize(INT_MAX, 0) + CSize(1, 0), CSize(INT_MIN, 0));
    EXPECT_EQ(CSize(INT_MIN, 0) - CSize(1, 0), CSize(INT_MAX, 0));

    EXPECT_EQ(CRect(CPoint(INT_MAX - 1, 0), CSize(3, 2)), CRect(INT_MAX - 1, 0, INT_MIN + 1, 2));
    CRect r(INT_MIN, 0, INT_MAX, 10);
    EXPECT_EQ(r.Width(), -1);
    // The edges are added before halving: INT_MIN + INT_MAX is -1, and halving toward zero gives
    // 0.
    EXPECT_EQ(r.CenterPoint(), CPoint(0, 5));
    EXPECT_EQ(CRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX).CenterPoint(), CPoint(-1, -1));
    r.OffsetRect(-1, 0);
    EXPECT_EQ(r, CRect(INT_MAX, 0, INT_MAX - 1, 10));
    r.InflateRect(1, 1);
    EXPECT_EQ(r, CRect(INT_MAX - 1, -1, INT_MAX, 11));
    r.InflateRect(0, 0, 1, 0);
    EXPECT_EQ(r.right, INT_MIN);
    r.DeflateRect(0, 1);
    EXPECT_EQ(r, CRect(INT_MAX - 1, 0, INT_MIN, 10));
    // From INT_MAX - 1 to INT_MIN is a wrapped width of 2, which the move keeps.
    r.MoveToXY(INT_MIN, 0);
    EXPECT_EQ(r, CRect(INT_MIN, 0, INT_MIN + 2, 10));
    r -= CPoint(1, 0);
    EXPECT_EQ(r.left, INT_MAX);
    r += CPoint(1, 0);
    EXPECT_EQ(r.left, INT_MIN);

    EXPECT_EQ(wrapint::Mul(0x10000, 0x10000), 0);
    EXPECT_EQ(wrapint::Mul(INT_MAX, 2), -2);
    EXPECT_EQ(wrapint::Mul(-7, 6), -42);
}
