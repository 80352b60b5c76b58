#include "platform/core/Rect.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(out.IsRectNull());
    EXPECT_TRUE(out.UnionRect(CRect(), CRect(1, 1, 2, 2)));
    EXPECT_EQ(out, CRect(1, 1, 2, 2));
    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_EQ(out, CRect(0, 0, 6, 6));
    EXPECT_FALSE(out.UnionRect(CRect(), CRect(3, 3, 3, 9)));
}
