// Pixel conventions of the device context: what each drawing call covers, pixel by pixel.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "tests/gdi/Canvas.h"

using Art = std::vector<std::string>;

// ---- rectangles ------------------------------------------------------------------------------

struct RectCase {
    // Opposite corners as passed to the call; the tests give them in any order.
    int x1, y1, x2, y2;
    CRect covered;  // pixels of the outline's extent on the image
    int count;      // outline pixels on the image
};

class RectangleOutline : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectangleOutline, CoversLeftToRightMinusOne) {
    const RectCase& c = GetParam();
    Canvas cv;
    cv.dc.Rectangle(c.x1, c.y1, c.x2, c.y2);
    // Box reports right and bottom one past the last pixel, so for ordered corners on the image it
    // equals the arguments themselves.
    EXPECT_EQ(cv.Box(kBlack), c.covered);
    EXPECT_EQ(cv.Count(kBlack), c.count);
}

// The counts are 2 * width + 2 * height - 4, since each corner belongs to two sides: 8 x 6 gives
// 16 + 12 - 4 = 24. The clipped case keeps just its right and bottom sides, 4 + 4 - 1 = 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleOutline,
    ::testing::Values(RectCase{2, 3, 10, 9, CRect(2, 3, 10, 9), 24},
                      RectCase{10, 9, 2, 3, CRect(2, 3, 10, 9), 24},  // corners in any order
                      RectCase{10, 3, 2, 9, CRect(2, 3, 10, 9), 24},
                      RectCase{5, 5, 6, 12, CRect(5, 5, 6, 12), 7},   // one pixel wide
                      RectCase{5, 5, 15, 6, CRect(5, 5, 15, 6), 10},  // one pixel high
                      RectCase{0, 0, 24, 16, CRect(0, 0, 24, 16), 76},
                      RectCase{-3, -3, 4, 4, CRect(0, 0, 4, 4), 7}));  // clipped at the image

TEST(Rectangle, BrushFillsInsideTheOutlineAndNullPenFillsTheWholeBox) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    cv.dc.Rectangle(1, 1, 7, 5);
    // The brush stays selected. Without a pen the fill takes the outline's pixels too, columns 9
    // to 14, whereas the first box leaves red columns 2 to 5 inside its black frame.
    cv.dc.SelectStockObject(NULL_PEN);
    cv.dc.Rectangle(9, 1, 15, 5);
    EXPECT_EQ(cv.Art(kRed, 0, 0, 16, 6), (Art{
                                             "................",
                                             ".........######.",
                                             "..####...######.",
                                             "..####...######.",
                                             ".........######.",
                                             "................",
                                         }));
    EXPECT_EQ(cv.Art(kBlack, 0, 0, 8, 6), (Art{
                                              "........",
                                              ".######.",
                                              ".#....#.",
                                              ".#....#.",
                                              ".######.",
                                              "........",
                                          }));
}

TEST(Rectangle, EmptyBoxDrawsNothing) {
    Canvas cv;
    // A box without width or height counts as success, unlike one beyond the coordinate limit, and
    // touches none of the 384 pixels.
    EXPECT_TRUE(cv.dc.Rectangle(4, 4, 4, 10));
    EXPECT_TRUE(cv.dc.Rectangle(4, 4, 10, 4));
    EXPECT_EQ(cv.Count(kWhite), 24 * 16);
}

TEST(Rectangle, HollowBrushLeavesTheInsideAlone) {
    Canvas cv;
    cv.image.fill(0xFFFF0000u);  // red
    cv.dc.SelectStockObject(HOLLOW_BRUSH);
    cv.dc.Rectangle(2, 2, 8, 8);
    // A 6 x 6 outline has 4 * 6 - 4 = 20 pixels; the 16 inside must keep the red.
    EXPECT_EQ(cv.Count(kBlack), 20);
    EXPECT_EQ(cv.Count(kRed), 24 * 16 - 20);
}

// ---- lines -----------------------------------------------------------------------------------

struct LineCase {
    int x0, y0, x1, y1;
};

class LineToLastPixel : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineToLastPixel, IsLeftOut) {
    const LineCase& c = GetParam();
    Canvas cv(40, 40);
    cv.dc.MoveTo(c.x0, c.y0);
    cv.dc.LineTo(c.x1, c.y1);
    EXPECT_EQ(cv.dc.GetPixel(c.x0, c.y0), kBlack);
    EXPECT_EQ(cv.dc.GetPixel(c.x1, c.y1), kWhite);
    // A line advances one pixel per step along its longer axis. From (3, 4) to (33, 11) the spans
    // are 30 and 7, so 30 pixels are drawn, start included and end excluded.
    EXPECT_EQ(cv.Count(kBlack), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
    // The position moves to the end point although that pixel was not drawn, so a following LineTo
    // starts by drawing it.
    EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(c.x1, c.y1));
}

// Horizontal, vertical and diagonal lines run in opposing directions, followed by one shallow and
// one steep slope, so that both choices of longer axis are covered.
INSTANTIATE_TEST_SUITE_P(Cases, LineToLastPixel,
                         ::testing::Values(LineCase{2, 5, 30, 5}, LineCase{30, 5, 2, 5},
                                           LineCase{5, 2, 5, 30}, LineCase{5, 30, 5, 2},
                                           LineCase{2, 2, 30, 30}, LineCase{30, 2, 2, 30},
                                           LineCase{3, 4, 33, 11}, LineCase{3, 4, 9, 37}));

TEST(LineTo, ToTheCurrentPointDrawsNothing) {
    Canvas cv;
    cv.dc.MoveTo(5, 5);
    cv.dc.LineTo(5, 5);
    EXPECT_EQ(cv.Count(kBlack), 0);
}

TEST(LineTo, ClosedChainOfSegmentsLeavesNoGap) {
    Canvas cv;
    cv.dc.MoveTo(2, 2);
    cv.dc.LineTo(12, 2);
    cv.dc.LineTo(12, 8);
    cv.dc.LineTo(2, 8);
    cv.dc.LineTo(2, 2);
    EXPECT_EQ(cv.Box(kBlack), CRect(2, 2, 13, 9));
    // The outline is 11 x 7 with four shared corners, 32 pixels. Each segment leaves out its end
    // and the next one draws it, so the sum 10 + 6 + 10 + 6 also gives 32.
    EXPECT_EQ(cv.Count(kBlack), 2 * 11 + 2 * 7 - 4);
}

TEST(Polyline, LeavesOutOnlyTheFinalPoint) {
    Canvas cv;
    const CPoint pts[] = {{2, 2}, {10, 2}, {10, 8}};
    cv.dc.Polyline(pts, 3);
    // The first segment draws x 2 to 9 and the second y 2 to 7. The joint (10, 2) comes from the
    // second segment, and just (10, 8) stays undrawn.
    EXPECT_EQ(cv.Count(kBlack), 8 + 6);
    EXPECT_EQ(cv.dc.GetPixel(10, 2), kBlack);
    EXPECT_EQ(cv.dc.GetPixel(10, 8), kWhite);
    // Polyline takes its points from the array and leaves the current position where it was,
    // unlike a chain of LineTo calls.
    EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(0, 0));
    // One point makes no segment, so the call is refused.
    EXPECT_FALSE(cv.dc.Polyline(pts, 1));
}

TEST(Lines, CoordinatesBeyondTheLimitAreNotDrawn) {
    Canvas cv;
    cv.dc.MoveTo(0, 5);
    // A coordinate over the limit makes the call fail as a whole; the part that would fall on the
    // image is not drawn either.
    EXPECT_FALSE(cv.dc.LineTo(100000, 5));
    EXPECT_FALSE(cv.dc.Rectangle(-100000, 0, 5, 5));
    EXPECT_FALSE(cv.dc.Ellipse(0, 0, 5, 200000));
    EXPECT_EQ(cv.Count(kBlack), 0);
    // A figure partly off the image is drawn where it falls on it.
    cv.dc.MoveTo(-500, 5);
    EXPECT_TRUE(cv.dc.LineTo(500, 5));
    // The line passes through the image at y 5 and so covers its full width of 24.
    EXPECT_EQ(cv.Count(kBlack), 24);
}

TEST(Lines, FiguresFarLargerThanTheImageAreClippedQuickly) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    CPen wide(PS_SOLID, 6, kBlack);
    cv.dc.SelectObject(&wide);
    const int big = 30000;  // far off the image, yet within the coordinate limit
    // The pie's centre lies at the image's corner (0, 0), where the wide pen can leave black. Each
    // later figure covers the whole image with its red fill, so the order of the calls matters to
    // the final count.
    EXPECT_TRUE(cv.dc.Pie(-big, -big, big, big, big, 0, 0, -big));
    EXPECT_TRUE(cv.dc.Ellipse(-big, -big, big, big));
    const CPoint triangle[] = {{-big, -big}, {big, -big}, {0, big}};
    EXPECT_TRUE(cv.dc.Polygon(triangle, 3));
    EXPECT_TRUE(cv.dc.Rectangle(-big, -big, big, big));
    EXPECT_EQ(cv.Count(kRed), 24 * 16);  // every outline lies far off the image
}

// ---- wide pens -------------------------------------------------------------------------------

class WidePen : public ::testing::TestWithParam<int> {};

TEST_P(WidePen, IsCentredWithRoundEnds) {
    const int w = GetParam();
    Canvas cv(40, 30);
    CPen pen(PS_SOLID, w, kBlack);
    cv.dc.SelectObject(&pen);
    cv.dc.MoveTo(10, 15);
    cv.dc.LineTo(30, 15);
    // Width 3 gives one row on either side of the path; width 4 gives one before and two after.
    // The two always add up to w - 1.
    const int before = (w - 1) / 2;  // rows or columns before the path pixel
    const int after = w / 2;         // and after it; even widths lean right and down
    // A one-pixel pen leaves out the end point, so its box stops at x 30. Wider pens have round
    // ends that reach past both end points and need the other formula.
    if (w == 1) {
        EXPECT_EQ(cv.Box(kBlack), CRect(10, 15, 30, 16));
        return;
    }
    // For width 4 this is CRect(9, 14, 33, 18): one pixel before the path, two after it, and one
    // more because the box's right and bottom lie outside.
    EXPECT_EQ(cv.Box(kBlack), CRect(10 - before, 15 - before, 30 + after + 1, 15 + after + 1));
    // Thickness w along the line.
    int thick = 0;
    // Column 20 is halfway along the line, away from the round ends, so the count is the plain
    // thickness.
    for (int y = 0; y < 30; ++y) {
        thick += cv.dc.GetPixel(20, y) == kBlack ? 1 : 0;
    }
    EXPECT_EQ(thick, w);
    // Narrower pens are left out of this check, as their ends are too small to require white
    // corners.
    if (w >= 4) {  // round ends: the corners of the box stay white
        EXPECT_EQ(cv.dc.GetPixel(10 - before, 15 - before), kWhite);
        EXPECT_EQ(cv.dc.GetPixel(30 + after, 15 + after), kWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WidePen, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST(WidePen, RectangleOutlineIsCentredOnTheOnePixelOutline) {
    Canvas cv(30, 30);
    CPen pen(PS_SOLID, 3, kBlack);
    cv.dc.SelectObject(&pen);
    cv.dc.SelectStockObject(NULL_BRUSH);
    cv.dc.Rectangle(5, 5, 20, 15);
    // The one-pixel outline would cover x 5 to 19 and y 5 to 14. A pen of 3 adds one pixel on each
    // side, giving 4 to 20 and 4 to 15.
    EXPECT_EQ(cv.Box(kBlack), CRect(4, 4, 21, 16));
    EXPECT_EQ(cv.dc.GetPixel(6, 6), kBlack);  // inner edge of the pen
    EXPECT_EQ(cv.dc.GetPixel(7, 7), kWhite);
}

TEST(Pen, WidthIsClampedAndWideStylesDrawSolid) {
    // Width 0 is raised to 1, and an oversized width is cut to the class's limit instead of being
    // refused.
    CPen thin(PS_SOLID, 0, kBlack);
    EXPECT_EQ(thin.GetWidth(), 1);
    CPen huge(PS_SOLID, 100000, kBlack);
    EXPECT_EQ(huge.GetWidth(), CPen::kMaxWidth);

    Canvas cv(40, 10);
    CPen dotted(PS_DOT, 2, kBlack);
    cv.dc.SelectObject(&dotted);
    cv.dc.MoveTo(2, 4);
    cv.dc.LineTo(30, 4);
    // Counts x 30 as well: a pen of width 2 covers the end point, unlike a one-pixel pen. A dotted
    // pattern would show white gaps along this row.
    for (int x = 2; x <= 30; ++x) {
        EXPECT_EQ(cv.dc.GetPixel(x, 4), kBlack) << x;
    }
}

// ---- pen styles ------------------------------------------------------------------------------

struct StyleCase {
    int style;
    // A '#' is a pen pixel and a '.' a gap; the line ends before x 24, so it fills the row
    // exactly.
    const char* row;  // 24 pixels of a line from x 0 to 24
};

class PenStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PenStyle, DrawsItsPattern) {
    Canvas cv(24, 3);
    CPen pen(GetParam().style, 1, kBlack);
    cv.dc.SelectObject(&pen);
    cv.dc.MoveTo(0, 1);
    cv.dc.LineTo(24, 1);
    EXPECT_EQ(cv.Art(kBlack, 0, 1, 24, 1), Art{GetParam().row});
}

// Dashes and gaps are multiples of three pixels. PS_DASH is 18 on and 6 off, PS_DASHDOT 9, 6, 3,
// 6; each of these sums to 24, so a row holds one full period. PS_DOT repeats after 6.
INSTANTIATE_TEST_SUITE_P(Styles, PenStyle,
                         ::testing::Values(StyleCase{PS_SOLID, "########################"},
                                           StyleCase{PS_DOT, "###...###...###...###..."},
                                           StyleCase{PS_DASH, "##################......"},
                                           StyleCase{PS_DASHDOT, "#########......###......"},
                                           StyleCase{PS_DASHDOTDOT, "#########...###...###..."},
                                           StyleCase{PS_NULL, "........................"}));

TEST(PenStyle, GapsTakeTheBackgroundColourUnlessTransparent) {
    Canvas cv(12, 3);
    cv.image.fill(0xFFFF0000u);  // red
    CPen pen(PS_DOT, 1, kBlack);
    cv.dc.SelectObject(&pen);
    // In opaque mode, the default, the gaps are painted in this colour, so the red image must not
    // show through them.
    cv.dc.SetBkColor(kBlue);
    cv.dc.MoveTo(0, 0);
    cv.dc.LineTo(12, 0);
    EXPECT_EQ(cv.Art(kBlue, 0, 0, 12, 1), Art{"...###...###"});
    // The setter returns the mode it replaces. From here on gaps leave the image's pixels as they
    // are, which the red gaps of the second line show.
    EXPECT_EQ(cv.dc.SetBkMode(TRANSPARENT), OPAQUE);
    cv.dc.MoveTo(0, 2);
    cv.dc.LineTo(12, 2);
    EXPECT_EQ(cv.Art(kRed, 0, 2, 12, 1), Art{"...###...###"});
}

TEST(PenStyle, PatternRunsOnAroundARectangle) {
    Canvas cv(12, 6);
    CPen pen(PS_DOT, 1, kBlack);
    cv.dc.SelectObject(&pen);
    cv.dc.SelectStockObject(NULL_BRUSH);
    // The pattern runs clockwise from the top left corner without starting anew at corners. The
    // top takes steps 0 to 9, ending in a gap; the right side goes on with gap steps 10 and 11,
    // then ink at 12 and 13, and the bottom continues from step 14.
    cv.dc.Rectangle(0, 0, 10, 5);
    EXPECT_EQ(cv.Art(kBlack, 0, 0, 10, 5), (Art{
                                               "###...###.",
                                               "#.........",
                                               "#.........",
                                               ".........#",
                                               "..###...##",
                                           }));
}

// ---- hatched brushes -------------------------------------------------------------------------

struct HatchCase {
    int style;
    // Rows from top to bottom, with '#' for the brush colour.
    Art cell;  // the 8 x 8 pattern at the surface origin
};

class Hatch : public ::testing::TestWithParam<HatchCase> {};

TEST_P(Hatch, IsAlignedToTheSurfaceAndRepeatsEveryEightPixels) {
    Canvas cv(20, 20);
    CBrush brush(GetParam().style, kBlue);
    cv.dc.FillRect(CRect(0, 0, 20, 20), &brush);
    // The first cell checks the alignment to the surface's origin, the second, one period further
    // along both axes, the repetition.
    EXPECT_EQ(cv.Art(kBlue, 0, 0, 8, 8), GetParam().cell);
    EXPECT_EQ(cv.Art(kBlue, 8, 8, 8, 8), GetParam().cell);
    // Ink and white together make 20 * 20 pixels, so no third colour may appear.
    EXPECT_EQ(cv.Count(kBlue) + cv.Count(kWhite), 400);  // gaps in the background colour
}

// The cells fix the phase as well as the shape: the horizontal line is row 3, the vertical one
// column 4. HS_CROSS is the union of those two, and HS_DIAGCROSS the union of both diagonals.
INSTANTIATE_TEST_SUITE_P(
    Styles, Hatch,
    ::testing::Values(HatchCase{HS_HORIZONTAL,
                                {"........", "........", "........", "########", "........",
                                 "........", "........", "........"}},
                      HatchCase{HS_VERTICAL,
                                {"....#...", "....#...", "....#...", "....#...", "....#...",
                                 "....#...", "....#...", "....#..."}},
                      HatchCase{HS_FDIAGONAL,
                                {"#.......", ".#......", "..#.....", "...#....", "....#...",
                                 ".....#..", "......#.", ".......#"}},
                      HatchCase{HS_BDIAGONAL,
                                {".......#", "......#.", ".....#..", "....#...", "...#....",
                                 "..#.....", ".#......", "#......."}},
                      HatchCase{HS_CROSS,
                                {"....#...", "....#...", "....#...", "########", "....#...",
                                 "....#...", "....#...", "....#..."}},
                      HatchCase{HS_DIAGCROSS,
                                {"#......#", ".#....#.", "..#..#..", "...##...", "...##...",
                                 "..#..#..", ".#....#.", "#......#"}}));

TEST(Hatch, TransparentModeLeavesTheGapsAlone) {
    Canvas cv(8, 8);
    cv.image.fill(0xFFFF0000u);
    cv.dc.SetBkMode(TRANSPARENT);
    CBrush brush(HS_HORIZONTAL, kBlue);
    cv.dc.FillRect(CRect(0, 0, 8, 8), &brush);
    // One row of eight is inked in the 8 x 8 cell; the other 56 pixels keep the red that was there
    // before.
    EXPECT_EQ(cv.Count(kBlue), 8);
    EXPECT_EQ(cv.Count(kRed), 56);
}

TEST(Brush, UnknownHatchLeavesTheBrushEmpty) {
    // The style 9 is none of the hatches, so no brush is made. The object stays usable, and a
    // later create call can fill it once; a second one is refused until the first brush is
    // released.
    CBrush brush(9, kBlue);
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_TRUE(brush.CreateSolidBrush(kBlue));
    EXPECT_FALSE(brush.CreateSolidBrush(kRed));  // already holds one
}

// ---- ellipses --------------------------------------------------------------------------------

TEST(Ellipse, SmallEllipseShape) {
    Canvas cv;
    // The box covers x 1 to 10 and y 1 to 8, so the curve touches each of its sides without
    // reaching column 11 or row 9.
    cv.dc.Ellipse(1, 1, 11, 9);
    EXPECT_EQ(cv.Art(kBlack, 0, 0, 12, 10), (Art{
                                                "............",
                                                "....####....",
                                                "..##....##..",
                                                ".#........#.",
                                                ".#........#.",
                                                ".#........#.",
                                                ".#........#.",
                                                "..##....##..",
                                                "....####....",
                                                "............",
                                            }));
}

// Every box from 1 x 1 to 14 x 14: the outline touches all four sides of the box and nothing
// outside it, is symmetric both ways, and the brush fills exactly the rows between its sides.
TEST(Ellipse, OutlineFitsTheBoxAndIsSymmetricForEverySize) {
    for (int w = 1; w <= 14; ++w) {
        for (int h = 1; h <= 14; ++h) {
            Canvas cv(20, 20);
            CBrush red(kRed);
            cv.dc.SelectObject(&red);
            // The offset from the image's corner leaves white around the box on all sides, so ink
            // outside the box would be caught.
            const int l = 3, t = 2, r = l + w, b = t + h;
            cv.dc.Ellipse(l, t, r, b);
            ASSERT_EQ(cv.Box(kBlack), CRect(l, t, r, b)) << w << "x" << h;
            for (int y = 0; y < 20; ++y) {
                int firstInk = -1, lastInk = -1;
                for (int x = 0; x < 20; ++x) {
                    const COLORREF c = cv.dc.GetPixel(x, y);
                    if (x >= l && x < r) {
                        // Column x is compared with its mirror l + r - 1 - x. For l 3 and r 8,
                        // column 3 pairs with 7 and column 5 with itself. The rows below use the
                        // same sum with t and b.
                        ASSERT_EQ(c, cv.dc.GetPixel(l + r - 1 - x, y)) << w << "x" << h;
                    }
                    if (y >= t && y < b) {
                        ASSERT_EQ(c, cv.dc.GetPixel(x, t + b - 1 - y)) << w << "x" << h;
                    }
                    // Outline and fill both count as ink here, since the next loop looks for white
                    // holes and not for a given colour.
                    if (c != kWhite) {
                        firstInk = firstInk < 0 ? x : firstInk;
                        lastInk = x;
                    }
                }
                // No white holes between the outline's sides.
                for (int x = firstInk; firstInk >= 0 && x <= lastInk; ++x) {
                    // Rows without ink keep firstInk at -1 and skip the loop; in the others a
                    // white pixel means that the fill missed part of the span.
                    ASSERT_NE(cv.dc.GetPixel(x, y), kWhite) << w << "x" << h << " row " << y;
                }
            }
        }
    }
}

TEST(Ellipse, NullPenFillsTheOutlinePixelsToo) {
    Canvas a, b;
    a.dc.Ellipse(2, 2, 20, 13);
    CBrush red(kRed);
    b.dc.SelectObject(&red);
    b.dc.SelectStockObject(NULL_PEN);
    b.dc.Ellipse(2, 2, 20, 13);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The first ellipse serves as a mask: where it has an outline, the penless one must
            // have fill, or dropping the pen would shrink the shape.
            if (a.dc.GetPixel(x, y) == kBlack) {
                EXPECT_EQ(b.dc.GetPixel(x, y), kRed) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(b.Box(kRed), CRect(2, 2, 20, 13));
}

// ---- arcs and pies ---------------------------------------------------------------------------

// Pixels of colour c in each screen quadrant around the centre (8, 8) of the box (1, 1, 16, 16):
// upper right, upper left, lower left, lower right.
std::vector<int> Quadrants(const Canvas& cv, COLORREF c) {
    std::vector<int> q(4, 0);
    for (int y = 0; y < cv.image.height(); ++y) {
        for (int x = 0; x < cv.image.width(); ++x) {
            // The centre row and column are skipped. The radials of these tests lie on them, and
            // such pixels belong to no quadrant.
            if (cv.dc.GetPixel(x, y) != c || x == 8 || y == 8) {
                continue;
            }
            // Screen y grows downwards, so y below 8 is the upper half. The indices run
            // counter-clockwise from the upper right: (12, 3) adds to q[0], (12, 12) to q[3].
            q[x > 8 ? (y < 8 ? 0 : 3) : (y < 8 ? 1 : 2)]++;
        }
    }
    return q;
}

TEST(Arc, RunsCounterClockwiseFromTheStartRadial) {
    Canvas rightToTop;
    // The last four numbers are two points that give the directions of the start and end radials
    // from the centre (8, 8). They lie outside the ellipse: (30, 8) points right and (8, -20)
    // points up.
    rightToTop.dc.Arc(1, 1, 16, 16, 30, 8, 8, -20);
    auto q = Quadrants(rightToTop, kBlack);
    EXPECT_GT(q[0], 0);
    EXPECT_EQ(q[1] + q[2] + q[3], 0);

    Canvas topToRight;  // the other three quarters
    // The same two radials in swapped order must give the complement, which shows that the
    // direction of travel is fixed and the shorter way is not chosen.
    topToRight.dc.Arc(1, 1, 16, 16, 8, -20, 30, 8);
    q = Quadrants(topToRight, kBlack);
    EXPECT_EQ(q[0], 0);
    EXPECT_GT(q[1], 0);
    EXPECT_GT(q[2], 0);
    EXPECT_GT(q[3], 0);

    Canvas rightToLeft;  // the upper half
    // Both radials lie on one horizontal line, so the direction of travel alone decides between
    // the upper and the lower half.
    rightToLeft.dc.Arc(1, 1, 16, 16, 30, 8, -30, 8);
    q = Quadrants(rightToLeft, kBlack);
    EXPECT_GT(q[0], 0);
    EXPECT_GT(q[1], 0);
    EXPECT_EQ(q[2] + q[3], 0);
}

TEST(Arc, CoincidingRadialsDrawTheWholeEllipse) {
    Canvas ellipse;
    ellipse.dc.SelectStockObject(NULL_BRUSH);
    ellipse.dc.Ellipse(1, 1, 16, 12);
    // The box's centre is (8, 6). The slanted pair has the offsets (2, -3) and (4, -6), which
    // share a direction, so an equality test on the points themselves would miss it.
    for (auto [sx, sy, ex, ey] :
         std::vector<std::array<int, 4>>{{20, 6, 20, 6},     // the same point
                                         {20, 6, 40, 6},     // the same direction, farther out
                                         {10, 3, 12, 0}}) {  // a slanted radial, twice as far
        Canvas arc;
        arc.dc.Arc(1, 1, 16, 12, sx, sy, ex, ey);
        EXPECT_EQ(arc.Art(kBlack), ellipse.Art(kBlack)) << sx << "," << sy;
    }
}

TEST(Arc, ArcToConnectsFromAndMovesTheCurrentPosition) {
    Canvas cv;
    cv.dc.MoveTo(8, 8);
    // ArcTo first draws a line from the current position to the arc's start on the right rim, then
    // the arc up to the top.
    cv.dc.ArcTo(1, 1, 16, 16, 30, 8, 8, -20);
    EXPECT_EQ(cv.dc.GetPixel(8, 8), kBlack);  // the connecting line starts at the old position
    const CPoint end = cv.dc.GetCurrentPosition();
    EXPECT_EQ(cv.dc.GetPixel(end.x, end.y), kBlack);
    // The end is the point on the rim, not the given (8, -20); the top row of the box is y 1.
    EXPECT_LT(end.y, 3);  // on the rim at the top
}

TEST(Pie, FillsTheSectorAndClosesItThroughTheCentre) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    cv.dc.Pie(1, 1, 16, 16, 30, 8, 8, -20);
    auto inked = Quadrants(cv, kBlack);
    auto filled = Quadrants(cv, kRed);
    EXPECT_GT(filled[0], 10);
    EXPECT_EQ(filled[1] + filled[2] + filled[3], 0);
    // The radii run along row 8 and column 8, which Quadrants skips, so the outline adds nothing
    // to the other three quadrants.
    EXPECT_EQ(inked[1] + inked[2] + inked[3], 0);
    EXPECT_EQ(cv.dc.GetPixel(8, 8), kBlack);  // the radii meet at the centre
    // The outline closes the sector: no red pixel touches white directly.
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 23; ++x) {
            if (cv.dc.GetPixel(x, y) != kRed) {
                continue;
            }
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                EXPECT_NE(cv.dc.GetPixel(x + dx, y + dy), kWhite) << x << "," << y;
            }
        }
    }
}

TEST(Pie, CoincidingRadialsFillTheWholeEllipse) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    cv.dc.SelectStockObject(NULL_PEN);
    // Start and end point coincide, which must mean the full turn and not an empty sector. Without
    // a pen no radius is drawn, so the fill can be compared directly with an ellipse's.
    cv.dc.Pie(1, 1, 16, 16, 30, 8, 30, 8);
    Canvas ellipse;
    ellipse.dc.SelectObject(&red);
    ellipse.dc.SelectStockObject(NULL_PEN);
    ellipse.dc.Ellipse(1, 1, 16, 16);
    EXPECT_EQ(cv.Art(kRed), ellipse.Art(kRed));
}

// ---- polygons --------------------------------------------------------------------------------

TEST(Polygon, FillsPixelCentresInsideThenOutlinesThroughTheVertices) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    const CPoint square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    cv.dc.Polygon(square, 4);
    // The outline passes through the vertices, so column 8 and row 6 are inked and the box ends at
    // 9 and 7. The fill that stays visible is what lies inside the pen: x 3 to 7, y 3 to 5.
    EXPECT_EQ(cv.Box(kBlack), CRect(2, 2, 9, 7));
    EXPECT_EQ(cv.Box(kRed), CRect(3, 3, 8, 6));

    Canvas noPen;
    noPen.dc.SelectObject(&red);
    noPen.dc.SelectStockObject(NULL_PEN);
    noPen.dc.Polygon(square, 4);
    // Without the pen the fill stops before the right and bottom vertices: x 2 to 7 by y 2 to 5,
    // or 6 * 4 = 24 pixels.
    EXPECT_EQ(noPen.Box(kRed), CRect(2, 2, 8, 6));
    EXPECT_EQ(noPen.Count(kRed), 24);
}

TEST(Polygon, FillModeDecidesOverlaps) {
    // A five-pointed star: its middle is wound twice.
    const CPoint star[] = {{12, 1}, {18, 15}, {3, 6}, {21, 6}, {6, 15}};
    Canvas alternate;
    CBrush red(kRed);
    alternate.dc.SelectObject(&red);
    alternate.dc.SelectStockObject(NULL_PEN);
    alternate.dc.Polygon(star, 5);
    // Alternate mode fills where the number of edges crossed is odd. The middle is two crossings
    // deep, so it stays white.
    EXPECT_EQ(alternate.dc.GetPixel(12, 8), kWhite);
    Canvas winding;
    winding.dc.SelectObject(&red);
    winding.dc.SelectStockObject(NULL_PEN);
    // The returned ALTERNATE confirms the mode the first star was drawn with. Winding mode fills
    // wherever the winding number is not zero, so the middle turns red.
    EXPECT_EQ(winding.dc.SetPolyFillMode(WINDING), ALTERNATE);
    winding.dc.Polygon(star, 5);
    EXPECT_EQ(winding.dc.GetPixel(12, 8), kRed);
}

// ---- fills without the pen -------------------------------------------------------------------

TEST(Fills, FillRectAndFillSolidRectCoverLeftToRightMinusOne) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.FillRect(CRect(2, 3, 7, 5), &red);
    EXPECT_EQ(cv.Box(kRed), CRect(2, 3, 7, 5));
    cv.dc.FillSolidRect(CRect(10, 3, 14, 9), kBlue);
    EXPECT_EQ(cv.Box(kBlue), CRect(10, 3, 14, 9));
    // This overload takes a width and a height instead of the far corner: 16 + 3 = 19 and 1 + 2 =
    // 3.
    cv.dc.FillSolidRect(16, 1, 3, 2, kBlack);
    EXPECT_EQ(cv.Box(kBlack), CRect(16, 1, 19, 3));
    // Empty or inverted rectangles fill nothing.
    cv.dc.FillRect(CRect(5, 12, 2, 14), &red);
    cv.dc.FillSolidRect(CRect(5, 12, 5, 14), kRed);
    EXPECT_EQ(cv.Box(kRed), CRect(2, 3, 7, 5));
}

TEST(Fills, FillSolidRectLeavesItsColourAsTheBackgroundColour) {
    Canvas cv;
    cv.dc.FillSolidRect(CRect(0, 0, 4, 4), kRed);
    // The background colour is changed as a side effect, so callers that go on to draw opaque gaps
    // or hatches get this colour until they set another.
    EXPECT_EQ(cv.dc.GetBkColor(), kRed);
}

TEST(Fills, FrameRectPaintsTheOutermostPixels) {
    Canvas cv;
    CBrush blue(kBlue);
    // The frame is one pixel thick and lies inside the rectangle: x 1 to 5, y 1 to 4. Where the
    // rectangle is a single pixel wide, both sides fall on the same column.
    cv.dc.FrameRect(CRect(1, 1, 6, 5), &blue);
    cv.dc.FrameRect(CRect(8, 1, 9, 5), &blue);  // one pixel wide
    EXPECT_EQ(cv.Art(kBlue, 0, 0, 10, 6), (Art{
                                              "..........",
                                              ".#####..#.",
                                              ".#...#..#.",
                                              ".#...#..#.",
                                              ".#####..#.",
                                              "..........",
                                          }));
}

TEST(Fills, InvertRectInvertsExactlyTheRectangleAndUndoesItself) {
    Canvas cv;
    cv.dc.SetPixel(3, 3, RGB(10, 20, 30));
    cv.dc.InvertRect(CRect(2, 2, 6, 5));
    // Each channel becomes 255 minus its value: 10 turns into 245.
    EXPECT_EQ(cv.dc.GetPixel(3, 3), RGB(245, 235, 225));
    EXPECT_EQ(cv.Box(kBlack), CRect(2, 2, 6, 5));
    // The rectangle has 4 * 3 = 12 pixels. One was not white and so does not turn black, but it
    // lies inside, so the box keeps its full extent.
    EXPECT_EQ(cv.Count(kBlack), 11);
    cv.dc.InvertRect(CRect(2, 2, 6, 5));
    // The second call restores the colours; the pixel set by hand is the one that is not white.
    EXPECT_EQ(cv.Count(kWhite), 24 * 16 - 1);
}

TEST(Fills, PatBltCombinesTheBrushWithTheImage) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    cv.dc.PatBlt(2, 2, 4, 3, PATCOPY);
    EXPECT_EQ(cv.Box(kRed), CRect(2, 2, 6, 5));
    // Negative sizes run from x 6 back to 2 and from y 5 back to 2, so the range is again x 2 to 5
    // and y 2 to 4.
    cv.dc.PatBlt(6, 5, -4, -3, PATINVERT);  // extends left and up: the same pixels
    EXPECT_EQ(cv.Count(kBlack), 12);        // red ^ red
    // Inverting swaps black and white over the whole image: the 12 black pixels turn white and the
    // others black.
    cv.dc.PatBlt(0, 0, 24, 16, DSTINVERT);
    EXPECT_EQ(cv.Count(kWhite), 12);
    // WHITENESS and BLACKNESS ignore the red brush that is still selected. The second call
    // overwrites just the corner pixel of the first.
    cv.dc.PatBlt(0, 0, 2, 2, WHITENESS);
    cv.dc.PatBlt(0, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kBlack);
    EXPECT_EQ(cv.dc.GetPixel(1, 1), kWhite);
}

// ---- pixels ----------------------------------------------------------------------------------

TEST(Pixels, SetAndGetInsideAndOutside) {
    Canvas cv;
    // The top byte of the colour is dropped, and the return value is the colour as stored, not as
    // passed.
    EXPECT_EQ(cv.dc.SetPixel(3, 4, 0x12345678), 0x00345678u);
    EXPECT_EQ(cv.dc.GetPixel(3, 4), 0x00345678u);
    EXPECT_EQ(cv.dc.GetPixel(CPoint(23, 15)), kWhite);
    // One point just past each side of the 24 x 16 image. Reading and writing there must both
    // report CLR_INVALID, which no stored colour can equal since its top byte is zero.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {24, 0}, {0, 16}}) {
        EXPECT_EQ(cv.dc.GetPixel(x, y), CLR_INVALID);
        EXPECT_EQ(cv.dc.SetPixel(x, y, kRed), CLR_INVALID);
    }
}
