// Border and surface flood fill: 4-connected, inside the surface only.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "tests/gdi/Canvas.h"

namespace {

// A closed diamond of 1-pixel diagonal lines around (cx, cy): its pixels are those at
// |x - cx| + |y - cy| == r, joined only at corners.
void Diamond(CDC& dc, int cx, int cy, int r) {
    // LineTo leaves out its end pixel, so each stroke begins on the corner the previous one
    // stopped short of. Four strokes back to the start therefore close the outline without a gap.
    dc.MoveTo(cx, cy - r);
    dc.LineTo(cx + r, cy);
    dc.LineTo(cx, cy + r);
    dc.LineTo(cx - r, cy);
    dc.LineTo(cx, cy - r);
}

}  // namespace

// The parameter is the radius r of the diamond.
class DiamondFill : public ::testing::TestWithParam<int> {};

TEST_P(DiamondFill, StopsAtTheDiagonalBorderAndFillsExactlyTheInside) {
    const int r = GetParam();
    Canvas cv(40, 40);
    Diamond(cv.dc, 20, 20, r);
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    // The outline's pixels touch only at corners. A fill that also stepped diagonally would slip
    // between them and turn the outside red.
    ASSERT_TRUE(cv.dc.FloodFill(20, 20, kBlack));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int d = std::abs(x - 20) + std::abs(y - 20);
            // With r = 5, pixel (22, 21) has d = 3 and must be red, (25, 20) has d = 5 and stays
            // black, and (25, 21) has d = 6 and stays white.
            const COLORREF want = d < r ? kRed : d == r ? kBlack : kWhite;
            ASSERT_EQ(cv.dc.GetPixel(x, y), want) << x << "," << y;
        }
    }
}

// Radius 1 encloses just the centre pixel; 17 spans 3 to 37, still inside the 40-pixel canvas.
INSTANTIATE_TEST_SUITE_P(Radii, DiamondFill, ::testing::Values(1, 2, 5, 17));

TEST(FloodFill, FillsWhatTheEllipseBrushWouldInsideItsOutline) {
    Canvas outline(30, 24), brushed(30, 24);
    // Without a brush the ellipse is only an outline, which leaves its inside for the flood fill.
    outline.dc.SelectStockObject(NULL_BRUSH);
    outline.dc.Ellipse(2, 3, 27, 21);
    CBrush red(kRed);
    outline.dc.SelectObject(&red);
    ASSERT_TRUE(outline.dc.FloodFill(14, 12, kBlack));
    brushed.dc.SelectObject(&red);
    brushed.dc.Ellipse(2, 3, 27, 21);
    EXPECT_EQ(outline.image, brushed.image);
}

TEST(FloodFill, StaysInsideTheImage) {
    Canvas cv(20, 10);
    cv.dc.MoveTo(10, 0);
    cv.dc.LineTo(10, 10);  // a wall from the top edge to the bottom edge
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    ASSERT_TRUE(cv.dc.FloodFill(0, 0, kBlack));
    // Box has exclusive right and bottom edges: columns 0 to 9 and rows 0 to 9 give 100 pixels.
    EXPECT_EQ(cv.Box(kRed), CRect(0, 0, 10, 10));
    EXPECT_EQ(cv.Count(kRed), 100);
    ASSERT_TRUE(cv.dc.FloodFill(19, 9, kBlack));  // seed in a corner
    // The right side adds columns 11 to 19, 9 x 10 = 90 pixels, to the 100 already red.
    EXPECT_EQ(cv.Count(kRed), 190);
}

TEST(FloodFill, RefusesSeedsOutsideOrOnTheBorder) {
    Canvas cv(10, 10);
    cv.dc.SetPixel(5, 5, kBlack);
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    EXPECT_FALSE(cv.dc.FloodFill(5, 5, kBlack));
    EXPECT_FALSE(cv.dc.FloodFill(-1, 5, kBlack));
    EXPECT_FALSE(cv.dc.FloodFill(5, 10, kBlack));
    // The seed is valid here, so the refusal comes from the unknown fill type.
    EXPECT_FALSE(cv.dc.ExtFloodFill(1, 1, kBlack, 7));
    EXPECT_EQ(cv.Count(kRed), 0);
}

TEST(FloodFill, BorderColourIsMatchedExactly) {
    Canvas cv(10, 3);
    cv.dc.SetPixel(5, 0, RGB(1, 0, 0));  // almost black: no border
    cv.dc.SetPixel(5, 1, kBlack);
    cv.dc.SetPixel(5, 2, kBlack);
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    ASSERT_TRUE(cv.dc.FloodFill(0, 0, kBlack | 0xFF000000));  // the high byte is ignored
    // The fill passes through (5, 0) to the right half and repaints that pixel too: 30 pixels less
    // the two black ones.
    EXPECT_EQ(cv.Count(kRed), 28);
}

TEST(FloodFill, SurfaceModeFillsTheConnectedAreaOfOneColour) {
    Canvas cv(12, 6);
    cv.dc.FillSolidRect(CRect(2, 1, 6, 5), kBlue);
    cv.dc.FillSolidRect(CRect(7, 1, 10, 5), kBlue);  // separate
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    ASSERT_TRUE(cv.dc.ExtFloodFill(3, 2, kBlue, FLOODFILLSURFACE));
    EXPECT_EQ(cv.Box(kRed), CRect(2, 1, 6, 5));
    // The second rectangle, 3 x 4, stays blue because column 6 separates it from the first.
    EXPECT_EQ(cv.Count(kBlue), 12);
    // The seed is white, not the colour asked for.
    EXPECT_FALSE(cv.dc.ExtFloodFill(0, 0, kBlue, FLOODFILLSURFACE));
}

TEST(FloodFill, FillInTheBorderColourAndHatchedFillsTerminate) {
    Canvas cv(30, 30);
    Diamond(cv.dc, 15, 15, 10);
    CBrush black(kBlack);
    cv.dc.SelectObject(&black);
    ASSERT_TRUE(cv.dc.FloodFill(15, 15, kBlack));
    // A filled diamond has 2r² + 2r + 1 pixels, 221 for r = 10.
    EXPECT_EQ(cv.Count(kBlack), 2 * 10 * 10 + 2 * 10 + 1);

    Canvas hatched(30, 30);
    Diamond(hatched.dc, 15, 15, 10);
    CBrush hatch(HS_DIAGCROSS, kBlack);  // the hatch lines have the border colour
    hatched.dc.SelectObject(&hatch);
    // Pixels between the hatch lines still differ from the border after painting, so a fill that
    // judged only by the surface could visit them again without end.
    ASSERT_TRUE(hatched.dc.FloodFill(15, 15, kBlack));
    EXPECT_EQ(hatched.Box(kBlack), CRect(5, 5, 26, 26));
}

TEST(FloodFill, NullBrushPaintsNothing) {
    Canvas cv(10, 10);
    cv.dc.SelectStockObject(NULL_BRUSH);
    // Painting nothing still counts as success.
    EXPECT_TRUE(cv.dc.FloodFill(5, 5, kBlack));
    EXPECT_EQ(cv.Count(kWhite), 100);
}
