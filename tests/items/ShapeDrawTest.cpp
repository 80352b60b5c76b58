// Pixels the shape items draw through the device context: edge conventions, pens, the arc's
// direction by quadrant and the full circle, and the fill inside a closed 1-pixel border.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "ShapeTestSupport.h"
#include "items/ItemArc.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemLine.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "items/ShapeDrawing.h"
#include "platform/gdi/DC.h"

using namespace shapetest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
    QImage image = WhiteImage(120, 120);
    CDC dc{&image};
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    int CountIn(int l, int t, int r, int b, COLORREF c) const {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += At(x, y) == c;
        return n;
    }
    // Whether any pixel of the 5 x 5 square around (x, y) has the colour.
    bool Near(int x, int y, COLORREF c) const { return CountIn(x - 2, y - 2, x + 3, y + 3, c) > 0; }
};

}  // namespace

TEST(ShapeDrawing, RectangleOutlineCoversLeftToRightMinusOne) {
    Canvas canvas;
    CItemRectangle rect = ClickRect(10, 20, kRed, 0, 0, 0, 0);
    rect.m_ptBottomRight = CPoint(30, 25);
    rect.Draw(&canvas.dc, nullptr);
    for (int x = 10; x < 30; ++x) {
        EXPECT_EQ(canvas.At(x, 20), kRed) << x;
        EXPECT_EQ(canvas.At(x, 24), kRed) << x;
    }
    EXPECT_EQ(canvas.At(30, 20), kWhite);
    EXPECT_EQ(canvas.At(10, 25), kWhite);
    EXPECT_EQ(canvas.At(29, 22), kRed);
    EXPECT_EQ(canvas.At(15, 22), kWhite);  // hollow

    Canvas filled;
    CItemRectangle solid = ClickRect(30, 25, kRed, 0, 0, 0, 1);  // corners drawn in either order
    solid.m_ptBottomRight = CPoint(10, 20);
    solid.Draw(&filled.dc, nullptr);
    EXPECT_EQ(filled.CountIn(0, 0, 120, 120, kRed), 20 * 5);
}

TEST(ShapeDrawing, WidePenIsCentredOnTheOutline) {
    Canvas canvas;
    CItemRectangle rect = ClickRect(20, 20, kRed, 0, 0, 0, 0);
    rect.m_ptBottomRight = CPoint(60, 60);
    rect.m_iPenWidth = 3;
    rect.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(19, 40), kRed);
    EXPECT_EQ(canvas.At(21, 40), kRed);
    EXPECT_EQ(canvas.At(22, 40), kWhite);
    EXPECT_EQ(canvas.At(17, 40), kWhite);
}

TEST(ShapeDrawing, EllipseAndCircleStayInsideTheirBoxes) {
    Canvas canvas;
    CItemEllipse ellipse(10, 10, kRed, 0, 0, 0, 0);
    ellipse.m_ptBottomRight = CPoint(50, 30);
    ellipse.Draw(&canvas.dc, nullptr);
    EXPECT_GT(canvas.CountIn(10, 10, 11, 30, kRed), 0);  // touches its left column
    EXPECT_GT(canvas.CountIn(49, 10, 50, 30, kRed), 0);  // and column r - 1
    EXPECT_EQ(canvas.CountIn(50, 0, 120, 120, kRed), 0);
    EXPECT_EQ(canvas.CountIn(0, 30, 120, 120, kRed), 0);
    EXPECT_EQ(canvas.At(30, 20), kWhite);  // hollow

    Canvas round;
    CItemRound circle(60, 60, kRed, 0, 0, 0, 1);
    circle.m_ptBottomRight = CPoint(66, 68);  // radius 10
    circle.m_bDragging = 0;
    circle.Draw(&round.dc, nullptr);
    EXPECT_EQ(circle.m_iRadius, 10);
    EXPECT_EQ(round.At(60, 60), kRed);  // filled
    EXPECT_GT(round.CountIn(50, 50, 51, 70, kRed), 0);
    EXPECT_EQ(round.CountIn(70, 0, 120, 120, kRed), 0);
    EXPECT_EQ(round.CountIn(0, 0, 50, 120, kRed), 0);
}

TEST(ShapeDrawing, CircleShowsItsRadiusWhileTheRimIsDragged) {
    Canvas canvas;
    CItemRound circle(60, 60, kRed, 0, 0, 0, 0);  // created dragging handle 2
    circle.m_ptBottomRight = CPoint(80, 60);
    circle.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(70, 60), kBlue);
    circle.m_bDragging = 0;
    Canvas after;
    circle.Draw(&after.dc, nullptr);
    EXPECT_EQ(after.At(70, 60), kWhite);
}

TEST(ShapeDrawing, LineLeavesOutItsLastPixel) {
    Canvas canvas;
    CItemLine line(5, 5, 15, 5, kRed, 0, 0, 1);
    line.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.CountIn(0, 0, 120, 120, kRed), 10);
    EXPECT_EQ(canvas.At(15, 5), kWhite);
}

TEST(ShapeDrawing, AntiAliasedLineBlendsOnlyWhenAsked) {
    auto blended = [](const Canvas& c) {
        int n = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                n += c.At(x, y) != kWhite && c.At(x, y) != kRed;
        return n;
    };
    Canvas plain;
    CItemLine line(10, 10, 90, 37, kRed, 0, 0, 2);
    line.Draw(&plain.dc, nullptr);
    EXPECT_EQ(blended(plain), 0);
    EXPECT_GT(plain.CountIn(0, 0, 120, 120, kRed), 0);

    Canvas smooth;
    line.m_bAntiAlias = 1;
    line.Draw(&smooth.dc, nullptr);
    EXPECT_GT(blended(smooth), 0);
    // Along the line, not somewhere else: the middle of the line is painted.
    int painted = 0;
    for (int y = 20; y <= 27; ++y)
        painted += smooth.At(50, y) != kWhite;
    EXPECT_GT(painted, 0);
}

TEST(ShapeDrawing, PolylineAndPolygonSegments) {
    auto make = [](CItemPolyBase& item) {
        item.m_clrColor = kRed;
        item.AddPoint(10, 10);
        item.AddPoint(50, 10);
        item.AddPoint(50, 50);
    };
    Canvas open;
    CItemPoly poly;
    make(poly);
    poly.Draw(&open.dc, nullptr);
    EXPECT_EQ(open.At(30, 10), kRed);
    EXPECT_EQ(open.At(50, 30), kRed);
    EXPECT_EQ(open.At(30, 30), kWhite);  // no closing edge

    Canvas closed;
    CItemMultiLine polygon;
    make(polygon);
    polygon.Draw(&closed.dc, nullptr);
    EXPECT_EQ(closed.At(30, 30), kRed);  // the diagonal back to the first point

    // During point entry the rubber segment follows the mouse instead of the closing edge.
    Canvas entry;
    CItemMultiLine entering(10, 10, kRed, 0, 0);
    entering.AddPoint(50, 10);
    entering.m_ptRubber = CPoint(50, 60);
    entering.Draw(&entry.dc, nullptr);
    EXPECT_EQ(entry.At(50, 40), kRed);
    EXPECT_EQ(entry.At(30, 35), kWhite);

    Canvas nothing;
    CItemPoly empty;
    empty.Draw(&nothing.dc, nullptr);
    EXPECT_EQ(nothing.CountIn(0, 0, 120, 120, kWhite), 120 * 120);
}

// The arc runs clockwise on the screen from the start point's direction to the end point's: a
// quarter from each of the four axis directions covers exactly its quadrant.
TEST(ShapeDrawing, ArcQuadrants) {
    const int cx = 60, cy = 60, r = 30;
    auto rim = [&](double degrees) {
        const double a = degrees * 3.14159265358979 / 180.0;
        return CPoint(cx + static_cast<int>(std::lround(r * std::cos(a))),
                      cy + static_cast<int>(std::lround(r * std::sin(a))));
    };
    for (int start = 0; start < 360; start += 90) {
        Canvas canvas;
        CItemArc arc(cx, cy, kRed, 0, 0);
        arc.m_ptTopLeft = rim(start);
        arc.m_ptBottomRight = rim(start + 90);
        arc.m_iPhase = CItemArcBase::kPhaseComplete;
        arc.m_iPenWidth = 4;  // the canvas draws arcs 1 pixel wide whatever the width
        arc.Draw(&canvas.dc, nullptr);
        for (int middle = 45; middle < 360; middle += 90) {
            const CPoint p = rim(middle);
            const bool inSweep = middle == start + 45;
            EXPECT_EQ(canvas.Near(p.x, p.y, kRed), inSweep)
                << "arc from " << start << ", point at " << middle;
        }
        // One pixel wide, on the rim.
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (canvas.At(x, y) == kRed) {
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                    ASSERT_LT(std::abs(d - r), 1.6) << x << "," << y;
                }
            }
        }
    }
}

TEST(ShapeDrawing, ArcWithCoincidingRadialsIsTheWholeCircle) {
    Canvas canvas;
    CItemArc arc(60, 60, kRed, 0, 0);
    arc.m_ptTopLeft = CPoint(80, 60);
    arc.m_ptBottomRight = CPoint(100, 60);  // same direction, farther out
    arc.m_iPhase = CItemArcBase::kPhaseComplete;
    arc.Draw(&canvas.dc, nullptr);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * 3.14159265358979 / 180.0;
        const int x = 60 + static_cast<int>(std::lround(20 * std::cos(a)));
        const int y = 60 + static_cast<int>(std::lround(20 * std::sin(a)));
        EXPECT_TRUE(canvas.Near(x, y, kRed)) << degrees;
    }
}

// The circle box around a centre: a far side stays at the end of the 32-bit range.
TEST(ShapeDrawing, CircleBoxHoldsFarSidesAtTheRange) {
    struct Case {
        CPoint centre;
        long long r;
        CRect box;
    };
    const Case cases[] = {
        {{100, 200}, 30, {70, 170, 130, 230}},
        {{INT_MAX, INT_MIN}, 10, {INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10}},
        {{0x535F4E54, 0}, INT_MAX, {0x535F4E54 - INT_MAX, -INT_MAX, INT_MAX, INT_MAX}},
        {{-5, 5}, 6074001000LL, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleBox(c.centre, c.r), c.box) << c.centre.x << "," << c.centre.y;
}

// An arc or a sector whose centre lies far from its start point (a damaged or crafted page):
// drawing, trackers and hit tests run without overflow, and nothing of the far circle lands on
// the page.
TEST(ShapeDrawing, ArcsWhoseCentreLiesFarFromTheStartPointDrawNothingOnThePage) {
    struct Case {
        const char* what;
        CPoint centre, start, end;
    };
    const Case cases[] = {
        {"the reproducer's arc", {0x535F4E54, 0x50555445}, {10, 0}, {0, 0}},
        {"opposite corners", {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {0, 0}},
        {"radius beyond the range", {-2000000000, 0}, {2000000000, 0}, {0, 5}},
    };
    for (const Case& c : cases) {
        for (bool bSector : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bSector ? ", sector" : ", arc"));
            std::unique_ptr<CItemArcBase> pItem;
            if (bSector)
                pItem = std::make_unique<CItemPie>(0, 0, kRed, 0, 0);
            else
                pItem = std::make_unique<CItemArc>(0, 0, kRed, 0, 0);
            pItem->m_ptCenter = c.centre;
            pItem->m_ptTopLeft = c.start;
            pItem->m_ptBottomRight = c.end;
            pItem->m_iPhase = CItemArcBase::kPhaseComplete;
            Canvas canvas;
            pItem->Draw(&canvas.dc, nullptr);
            EXPECT_EQ(canvas.CountIn(0, 0, 120, 120, kRed), 0);
            pItem->CalcHandles();
            pItem->HitTest(5, 5);
            pItem->DrawTracker(&canvas.dc);
        }
    }
}

TEST(ShapeDrawing, ArcCreationPhases) {
    Canvas first;
    CItemArc arc(60, 60, kRed, 0, 0);
    arc.m_ptTopLeft = CPoint(90, 60);
    arc.Draw(&first.dc, nullptr);  // phase 1: only the dotted radius
    EXPECT_GT(first.CountIn(60, 60, 90, 61, kRed), 5);
    EXPECT_EQ(first.CountIn(0, 0, 120, 59, kRed), 0);

    // Phase 2: both dotted radii and the arc of the rounded radius.
    arc.m_iPhase = CItemArcBase::kPhaseEnd;
    arc.m_ptBottomRight = CPoint(60, 90);
    Canvas second;
    arc.Draw(&second.dc, nullptr);
    EXPECT_GT(second.CountIn(60, 62, 61, 89, kRed), 5);
    EXPECT_TRUE(second.Near(81, 81, kRed));
    EXPECT_FALSE(second.Near(39, 39, kRed));
}

TEST(ShapeDrawing, SectorOutlineIsUnfilled) {
    Canvas canvas;
    CItemPie pie(60, 60, kRed, 0, 0);
    pie.m_ptTopLeft = CPoint(90, 60);      // 0 degrees
    pie.m_ptBottomRight = CPoint(60, 90);  // 90 degrees
    pie.m_iPhase = CItemArcBase::kPhaseComplete;
    pie.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(75, 60), kRed);    // the radius to the start point
    EXPECT_EQ(canvas.At(60, 75), kRed);    // the radius to the end point
    EXPECT_EQ(canvas.At(70, 70), kWhite);  // inside: no fill
    EXPECT_TRUE(canvas.Near(81, 81, kRed));
    EXPECT_FALSE(canvas.Near(39, 39, kRed));
    EXPECT_EQ(canvas.At(45, 60), kWhite);  // no radius on the other side
}

// A closed 1-pixel diamond drawn by a polygon, then a fill inside it: the fill stops at the
// diagonal border and paints exactly the inside.
TEST(ShapeDrawing, FillStopsAtAClosedDiagonalBorder) {
    const COLORREF border = RGB(0, 0, 0);
    const COLORREF fillColour = RGB(0, 200, 0);
    const int cx = 60, cy = 60, R = 25;
    Canvas canvas;
    CItemMultiLine diamond(cx, cy - R, border, 0, 0);
    diamond.AddPoint(cx + R, cy);
    diamond.AddPoint(cx, cy + R);
    diamond.AddPoint(cx - R, cy);
    diamond.m_bAdding = 0;
    diamond.Draw(&canvas.dc, nullptr);

    CItemFill fill;
    fill.m_ptSeed = CPoint(cx + 3, cy - 5);
    fill.m_clrFill = fillColour;
    fill.m_clrBorder = border;
    fill.Draw(&canvas.dc, nullptr);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const int d = std::abs(x - cx) + std::abs(y - cy);
            const COLORREF expected = d < R ? fillColour : d == R ? border : kWhite;
            ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(ShapeDrawing, FillSeedOnTheBorderOrOffTheImagePaintsNothing) {
    for (CPoint seed : {CPoint(30, 30), CPoint(-5, 10), CPoint(500, 500)}) {
        Canvas canvas;
        CItemLine line(0, 30, 119, 30, RGB(0, 0, 0), 0, 0, 1);
        line.Draw(&canvas.dc, nullptr);
        const QImage before = canvas.image.copy();
        CItemFill fill;
        fill.m_ptSeed = seed;
        fill.m_clrFill = kRed;
        fill.m_clrBorder = RGB(0, 0, 0);
        fill.Draw(&canvas.dc, nullptr);
        EXPECT_EQ(canvas.image, before) << seed.x << "," << seed.y;
        // The command is written all the same.
        EXPECT_EQ(fill.GetCommandLength(), 8);
    }
}

TEST(ShapeDrawing, TrackersOfPointShapes) {
    CItemPoly poly;
    poly.AddPoint(20, 20);
    poly.AddPoint(80, 60);
    Canvas all;
    poly.SetHandle(-1);
    poly.DrawTracker(&all.dc);
    EXPECT_EQ(all.At(20, 20), kBlue);
    EXPECT_EQ(all.At(80, 60), kBlue);
    EXPECT_EQ(all.At(50, 20), kBlue);  // box handle 2

    // While a point is dragged only its square shows.
    Canvas one;
    poly.SetHandle(CItemPolyBase::kFirstPointHandle + 1);
    poly.DrawTracker(&one.dc);
    EXPECT_EQ(one.At(80, 60), kBlue);
    EXPECT_EQ(one.At(20, 20), kWhite);
    EXPECT_EQ(one.CountIn(0, 0, 120, 120, kBlue), 64);
}
