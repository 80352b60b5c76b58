// Regions as geometry: the hit tests items use.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/Brush.h"
#include "platform/gdi/Rgn.h"
#include "tests/gdi/Canvas.h"

struct HitCase {
    int x, y;
    bool inside;
};

TEST(RectRgn, LeftAndTopEdgesAreInsideRightAndBottomOutside) {
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(10, 20, 30, 40));
    for (const HitCase& c : {HitCase{10, 20, true},
                             {29, 39, true},
                             {20, 30, true},
                             {30, 30, false},
                             {20, 40, false},
                             {9, 30, false},
                             {20, 19, false}}) {
        EXPECT_EQ(rgn.PtInRegion(c.x, c.y), c.inside ? TRUE : FALSE) << c.x << "," << c.y;
    }
    CRect box;
    EXPECT_EQ(rgn.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 20, 30, 40));
    EXPECT_FALSE(rgn.CreateRectRgn(0, 0, 1, 1));  // already holds one
}

TEST(RectRgn, CornersInAnyOrder) {
    CRgn rgn;
    rgn.CreateRectRgn(30, 40, 10, 20);
    EXPECT_TRUE(rgn.PtInRegion(10, 20));
    EXPECT_FALSE(rgn.PtInRegion(30, 40));
}

TEST(EllipticRgn, HoldsExactlyThePixelsTheEllipseCovers) {
    for (const CRect& box : {CRect(2, 2, 20, 13), CRect(3, 1, 4, 15), CRect(1, 5, 22, 6),
                             CRect(5, 5, 6, 6), CRect(0, 0, 24, 16), CRect(7, 3, 16, 12)}) {
        Canvas cv;
        CBrush red(kRed);
        cv.dc.SelectObject(&red);
        cv.dc.SelectStockObject(NULL_PEN);
        cv.dc.Ellipse(box);
        CRgn rgn;
        ASSERT_TRUE(rgn.CreateEllipticRgnIndirect(box));
        for (int y = -1; y <= 16; ++y) {
            for (int x = -1; x <= 24; ++x) {
                EXPECT_EQ(rgn.PtInRegion(x, y) != FALSE, cv.dc.GetPixel(x, y) == kRed)
                    << box.left << "," << box.top << " at " << x << "," << y;
            }
        }
    }
}

TEST(EllipticRgn, EmptyBoxHoldsNothingAndFarBoxesAreRefused) {
    CRgn empty;
    ASSERT_TRUE(empty.CreateEllipticRgn(5, 5, 5, 20));
    EXPECT_FALSE(empty.PtInRegion(5, 10));
    EXPECT_EQ(empty.GetRgnBox(nullptr), NULLREGION);
    CRgn far;
    EXPECT_FALSE(far.CreateEllipticRgn(0, 0, 10, 1000000));
    EXPECT_FALSE(far.PtInRegion(5, 5));
}

TEST(PolygonRgn, PixelCentresInsideCount) {
    const CPoint square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    CRgn poly, rect;
    ASSERT_TRUE(poly.CreatePolygonRgn(square, 4, ALTERNATE));
    rect.CreateRectRgn(2, 2, 8, 6);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(poly.PtInRegion(x, y), rect.PtInRegion(x, y)) << x << "," << y;
        }
    }
    // A triangle: the diagonal takes the pixels whose centres lie on its inner side.
    const CPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    CRgn tri;
    tri.CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(tri.PtInRegion(4, 4));   // centre (4.5, 4.5): x + y = 9 < 10
    EXPECT_FALSE(tri.PtInRegion(5, 5));  // centre (5.5, 5.5) outside
    EXPECT_FALSE(tri.PtInRegion(9, 0));  // centre (9.5, 0.5): x + y = 10, on the edge
}

TEST(PolygonRgn, FillModeDecidesTheOverlap) {
    const CPoint star[] = {{12, 1}, {18, 15}, {3, 6}, {21, 6}, {6, 15}};
    CRgn alternate, winding;
    alternate.CreatePolygonRgn(star, 5, ALTERNATE);
    winding.CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(alternate.PtInRegion(12, 8));
    EXPECT_TRUE(winding.PtInRegion(12, 8));
    EXPECT_TRUE(alternate.PtInRegion(12, 4));  // a point of the star
    CRgn bad;
    EXPECT_FALSE(bad.CreatePolygonRgn(star, 1, ALTERNATE));
    EXPECT_FALSE(bad.CreatePolygonRgn(star, 5, 3));
}

TEST(PolygonRgn, LineHitQuadrilateral) {
    // The four corners around a line from (10, 10) to (60, 40), pen width 1, as the line item
    // builds them: a band of about five pixels each side.
    const int w = 1;
    const CPoint p(60 - (w + 4), 40 - (w + 4)), q(10 + (w + 4), 10 + (w + 4));
    const CPoint corners[] = {{p.x + w + 3, p.y - w - 4},
                              {p.x - w - 3, p.y + w + 4},
                              {q.x - w - 3, q.y + w + 4},
                              {q.x + w + 3, q.y - w - 4}};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolygonRgn(corners, 4, ALTERNATE));
    EXPECT_TRUE(rgn.PtInRegion(35, 25));
    EXPECT_FALSE(rgn.PtInRegion(35, 5));
}

struct CombineCase {
    int mode;
    bool inOnlyA, inBoth, inOnlyB, inNeither;
    int kind;
};

class Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combine, AppliesTheOperation) {
    const CombineCase& c = GetParam();
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateEllipticRgn(5, 5, 15, 15);
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind);
    EXPECT_EQ(result.PtInRegion(2, 2) != FALSE, c.inOnlyA);
    EXPECT_EQ(result.PtInRegion(8, 8) != FALSE, c.inBoth);
    EXPECT_EQ(result.PtInRegion(12, 12) != FALSE, c.inOnlyB);
    EXPECT_EQ(result.PtInRegion(20, 2) != FALSE, c.inNeither);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Combine,
    ::testing::Values(CombineCase{RGN_AND, false, true, false, false, COMPLEXREGION},
                      CombineCase{RGN_OR, true, true, true, false, COMPLEXREGION},
                      CombineCase{RGN_XOR, true, false, true, false, COMPLEXREGION},
                      CombineCase{RGN_DIFF, true, false, false, false, COMPLEXREGION},
                      CombineCase{RGN_COPY, true, true, false, false, SIMPLEREGION}));

TEST(Combine, NeedsCreatedRegionsAndSurvivesItsOperands) {
    CRgn result, a;
    a.CreateRectRgn(0, 0, 4, 4);
    EXPECT_EQ(result.CombineRgn(&a, &a, RGN_OR), RGN_ERROR);  // result not created
    result.CreateRectRgn(0, 0, 0, 0);
    {
        CRgn b;
        b.CreateRectRgn(10, 10, 14, 14);
        EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), NULLREGION);  // disjoint
        EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    }
    EXPECT_TRUE(result.PtInRegion(12, 12));  // b is gone; the result keeps its geometry
    EXPECT_EQ(result.CombineRgn(&result, &a, RGN_DIFF), COMPLEXREGION);  // itself as operand
    EXPECT_FALSE(result.PtInRegion(1, 1));
    EXPECT_TRUE(result.PtInRegion(12, 12));
    CRgn empty;
    EXPECT_EQ(result.CombineRgn(&a, &empty, RGN_OR), RGN_ERROR);
}

TEST(Rgn, OffsetAndCopy) {
    CRgn a;
    a.CreateEllipticRgn(0, 0, 10, 10);
    CRgn copy;
    EXPECT_EQ(copy.CopyRgn(&a), COMPLEXREGION);
    EXPECT_EQ(a.OffsetRgn(100, 50), COMPLEXREGION);
    EXPECT_TRUE(a.PtInRegion(105, 55));
    EXPECT_FALSE(a.PtInRegion(5, 5));
    EXPECT_TRUE(copy.PtInRegion(5, 5));  // the copy stays where it was
    CRect box;
    a.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(100, 50, 110, 60));
    CRgn empty;
    EXPECT_FALSE(empty.PtInRegion(0, 0));
    EXPECT_EQ(empty.OffsetRgn(1, 1), RGN_ERROR);
}

// The sector hit region as the arc and sector items build it: from the centre to the end
// point, along the circle counter-clockwise to the start point's direction, back to the centre.
TEST(PathRgn, SectorFromAPath) {
    const CPoint centre(100, 100), start(150, 100), end(100, 50);  // 0 and 90 degrees
    const int r = 50;
    CDC dc;  // a context without a surface records paths all the same
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(centre);
    dc.LineTo(end);
    dc.ArcTo(CRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r), end, start);
    dc.LineTo(centre);
    dc.CloseFigure();
    ASSERT_TRUE(dc.EndPath());
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateFromPath(&dc));
    // The sector from the end point's direction (up) counter-clockwise to the start point's
    // direction (right): three quarters of the disc, all but the upper right quarter.
    for (const HitCase& c : {HitCase{80, 80, true},
                             {70, 120, true},
                             {120, 120, true},
                             {120, 80, false},
                             {100 + 40, 100 + 40, false},
                             {60, 100, true},
                             {100, 149, true},
                             {100, 152, false}}) {
        EXPECT_EQ(rgn.PtInRegion(c.x, c.y) != FALSE, c.inside) << c.x << "," << c.y;
    }
    CRgn again;
    EXPECT_FALSE(again.CreateFromPath(&dc));  // the path was used up
}

TEST(PathRgn, PieFigureAndEllipseFigure) {
    CDC dc;
    dc.BeginPath();
    dc.Pie(0, 0, 100, 100, 100, 50, 50, 0);  // the upper right quarter
    dc.EndPath();
    CRgn pie;
    ASSERT_TRUE(pie.CreateFromPath(&dc));
    EXPECT_TRUE(pie.PtInRegion(70, 30));
    EXPECT_FALSE(pie.PtInRegion(30, 30));
    EXPECT_FALSE(pie.PtInRegion(70, 70));

    dc.BeginPath();
    dc.Ellipse(0, 0, 100, 60);
    dc.EndPath();
    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateFromPath(&dc));
    EXPECT_TRUE(ellipse.PtInRegion(50, 30));
    EXPECT_TRUE(ellipse.PtInRegion(2, 30));
    EXPECT_FALSE(ellipse.PtInRegion(5, 5));
}

TEST(PathRgn, DegenerateOrUnfinishedPathsGiveNoRegion) {
    CDC dc;
    CRgn rgn;
    EXPECT_FALSE(rgn.CreateFromPath(&dc));  // no path at all
    dc.BeginPath();
    dc.MoveTo(10, 10);
    dc.LineTo(20, 20);
    dc.LineTo(30, 30);  // on one line: no area
    dc.LineTo(10, 10);
    EXPECT_FALSE(rgn.CreateFromPath(&dc));  // not ended
    dc.EndPath();
    EXPECT_FALSE(rgn.CreateFromPath(&dc));  // ended, but degenerate
    EXPECT_EQ(rgn.GetSafeHandle(), nullptr);
    // An arc of radius 0 (centre and rim point together) adds nothing.
    dc.BeginPath();
    dc.MoveTo(10, 10);
    dc.LineTo(40, 10);
    dc.ArcTo(10, 10, 10, 10, 40, 10, 10, 10);
    dc.LineTo(10, 10);
    dc.EndPath();
    EXPECT_FALSE(rgn.CreateFromPath(&dc));
    EXPECT_FALSE(dc.EndPath());
}

TEST(PathRgn, PathCallsDrawNothing) {
    Canvas cv;
    cv.dc.BeginPath();
    cv.dc.MoveTo(1, 1);
    cv.dc.LineTo(20, 10);
    cv.dc.Rectangle(2, 2, 10, 10);
    cv.dc.Arc(2, 2, 10, 10, 10, 6, 6, 2);
    cv.dc.EndPath();
    EXPECT_EQ(cv.Count(kWhite), 24 * 16);
    EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(20, 10));
}
