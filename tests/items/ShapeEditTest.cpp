// Editing the shape items: hit regions, handle drags, creation by drag and by clicks, Shift
// snapping, box rescaling, right clicks, clones, tree lines and angles.

#include <gtest/gtest.h>

#include "ShapeTestSupport.h"
#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "items/ItemArc.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemLine.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "items/KeyState.h"

using namespace shapetest;

namespace {

// Holds Shift down (or not) for one test.
class ShiftKey {
public:
    // The query captures this, so the object has to stay at one address and outlive every call
    // made through it. Declaring it as a named local at the top of a test does both.
    explicit ShiftKey(bool down) : m_down(down) {
        // SetShiftQuery hands back the query that was in force, which is kept so that the
        // destructor can put it back.
        m_previous = keys::SetShiftQuery([this] { return m_down; });
    }
    // Restoring the earlier query matters because the query is global: left in place, it would
    // read m_down from a destroyed object in the next test that drags a line.
    ~ShiftKey() { keys::SetShiftQuery(std::move(m_previous)); }

private:
    // Read at the time of the query through the captured pointer, not copied into the lambda.
    bool m_down;
    keys::Query m_previous;
};

// Collects the cursor ids in call order, so that one vector comparison checks both which cursor a
// position gives and that each move sets exactly one. Tests that don't look at cursors pass
// nullptr as the host instead.
class RecordingCanvas : public ICursorHost {
public:
    void SetClassCursor(int id) override { cursors.push_back(id); }
    std::vector<int> cursors;
};

}  // namespace

// ---- Box shapes ----

TEST(ShapeEditing, RectangleIsDrawnByDragging) {
    // A rectangle under creation holds handle 5, the bottom right corner, so creation is a drag of
    // that corner. Moves return 1 while it goes on.
    CItemRectangle rect = ClickRect(10, 10, 0, 0, 0, 0, 1);
    EXPECT_EQ(rect.m_iHandle, 5);
    EXPECT_EQ(rect.OnMouseMove(nullptr, 10, 10, 40, 30), 1);
    EXPECT_EQ(rect.m_ptBottomRight, CPoint(40, 30));
    // The button-up takes its own position: the corner ends at (50, 35), not at the (40, 30) of
    // the last move. It returns 0 for a shape that is kept and -1 for one without extent.
    EXPECT_EQ(rect.OnLButtonUp(50, 35), 0);
    EXPECT_EQ(rect.m_ptBottomRight, CPoint(50, 35));
    EXPECT_EQ(rect.m_bCreating, 0);

    // A click without a drag leaves no shape.
    CItemEllipse ellipse(10, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(ellipse.OnLButtonUp(10, 10), -1);
    CItemRound circle(10, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(circle.OnLButtonUp(10, 10), -1);
}

// With centre (150, 130) and half axes 50 and 30, the point (190, 140) gives (40/50)² + (10/30)² =
// 0.75 and is inside, while (106, 106) gives (44/50)² + (24/30)² = 1.41 and is outside. The handle
// squares are tried before this.
TEST(ShapeEditing, EllipseHitsItsHandlesThenItsInside) {
    CItemEllipse ellipse;
    ellipse.m_ptTopLeft = CPoint(100, 100);
    ellipse.m_ptBottomRight = CPoint(200, 160);
    struct Case {
        int x, y, handle;
    };
    const Case cases[] = {
        {100, 100, 1},  {150, 130, 9},  {200, 130, 4},
        {120, 130, 0},  {190, 140, 0},  {106, 106, -1},  // inside the box, outside the ellipse
        {195, 155, -1}, {250, 130, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ellipse.HitTest(c.x, c.y), c.handle) << c.x << "," << c.y;
        // HitTest also leaves its result in m_iHandle, including -1 for a miss, so a hit test
        // changes the item's state.
        EXPECT_EQ(ellipse.m_iHandle, c.handle);
    }
}

// A circle uses the two box corners differently: m_ptTopLeft is the centre and m_ptBottomRight a
// point on the rim. The radius is their distance, here the root of 30² + 40² = 50.
TEST(ShapeEditing, CircleHandlesAndDrags) {
    CItemRound circle;
    circle.m_ptTopLeft = CPoint(100, 100);
    circle.m_ptBottomRight = CPoint(130, 140);  // radius 50
    EXPECT_EQ(circle.HitTest(102, 98), 1);
    EXPECT_EQ(circle.HitTest(130, 130), 0);  // inside the circle
    // The distance to the centre is about 56.6, beyond the radius of 50, although 40 is within 50
    // on either axis alone.
    EXPECT_EQ(circle.HitTest(140, 140), -1);
    // The test never sets the radius: HitTest works it out from the two points.
    EXPECT_EQ(circle.m_iRadius, 50);
    // Square 2 sits at (cx + radius, cy) unless the rim point is being dragged.
    EXPECT_EQ(circle.HitTest(150, 100), 2);
    EXPECT_EQ(circle.HitTest(160, 160), -1);

    circle.SetHandle(1);
    // Handle 1 moves by the difference of the two positions, (10, -10), and takes the rim point
    // along, so the radius is kept: (130, 140) becomes (140, 130).
    circle.MoveHandleTo(100, 100, 110, 90);
    EXPECT_EQ(circle.m_ptTopLeft, CPoint(110, 90));
    EXPECT_EQ(circle.m_ptCenter, CPoint(110, 90));
    EXPECT_EQ(circle.m_ptBottomRight, CPoint(140, 130));
    circle.SetHandle(2);
    // Handle 2 puts the rim point at the target position. The start position (0, 0) plays no part,
    // or the result would be offset by (120, 90) instead.
    circle.MoveHandleTo(0, 0, 120, 90);
    EXPECT_EQ(circle.m_ptBottomRight, CPoint(120, 90));
    circle.SetHandle(0);  // a drag inside does not move the circle
    circle.MoveHandleTo(0, 0, 50, 50);
    EXPECT_EQ(circle.m_ptTopLeft, CPoint(110, 90));

    // SetBounds sorts its coordinates: the corners come in reversed and are stored with the
    // smaller values first.
    circle.SetBounds(30, 40, 10, 20);
    EXPECT_EQ(circle.m_ptTopLeft, CPoint(10, 20));
    EXPECT_EQ(circle.m_ptBottomRight, CPoint(30, 40));

    RecordingCanvas canvas;
    CItemRound selected;
    selected.m_ptTopLeft = CPoint(50, 50);
    selected.m_ptBottomRight = CPoint(60, 50);
    // With centre (50, 50) and radius 10, the rim square is at (60, 50). The three moves below go
    // over the centre, over that square and then outside the circle.
    selected.m_iRadius = 10;
    selected.m_bSelected = 1;
    selected.OnMouseMove(&canvas, 0, 0, 50, 50);
    selected.OnMouseMove(&canvas, 0, 0, 60, 50);
    selected.OnMouseMove(&canvas, 0, 0, 90, 90);
    EXPECT_EQ(canvas.cursors, (std::vector<int>{cursor::Move, cursor::Horizontal, cursor::Cross}));
}

// ---- Line ----

TEST(ShapeEditing, LineHitRegionFollowsThinDiagonals) {
    // The inside points lie on the line or within a pixel or so of it, and away from the three
    // handle squares, which would otherwise answer first. The diagonal outside points are still
    // within the line's bounding box, so a plain box test would fail here.
    struct Case {
        CPoint a, b, inside, outside;
    };
    const Case cases[] = {
        {{0, 100}, {100, 0}, {30, 70}, {50, 30}},      // one end lower left of the other
        {{100, 0}, {0, 100}, {70, 31}, {70, 70}},      // the same, ends swapped
        {{0, 0}, {100, 100}, {30, 31}, {60, 40}},      // one end upper left of the other
        {{100, 100}, {0, 0}, {70, 71}, {30, 10}},      //
        {{50, 0}, {50, 100}, {53, 60}, {54, 60}},      // vertical: 4 pixels either side
        {{0, 50}, {100, 50}, {60, 53}, {60, 54}},      // horizontal
        {{200, 10}, {300, 11}, {230, 11}, {250, 30}},  // nearly horizontal
    };
    for (const Case& c : cases) {
        CItemLine line(c.a.x, c.a.y, c.b.x, c.b.y, 0, 0, 0, 1);
        EXPECT_EQ(line.HitTest(c.inside.x, c.inside.y), 0) << c.a.x << "," << c.a.y;
        EXPECT_EQ(line.HitTest(c.outside.x, c.outside.y), -1) << c.a.x << "," << c.a.y;
        // Handle 1 is the start, 2 the middle and 3 the end. The start is tested one pixel off to
        // show that the handle is a square and not a single point.
        EXPECT_EQ(line.HitTest(c.a.x + 1, c.a.y - 1), 1);
        EXPECT_EQ(line.HitTest((c.a.x + c.b.x) / 2, (c.a.y + c.b.y) / 2), 2);
        EXPECT_EQ(line.HitTest(c.b.x, c.b.y), 3);
    }
    // A wider pen widens the region.
    CItemLine wide(0, 50, 100, 50, 0, 0, 0, 6);
    // With pen width 6 a point 8 pixels below the line still hits and one 10 pixels below misses.
    // With width 1, a distance of 4 already misses.
    EXPECT_EQ(wide.HitTest(30, 58), 0);
    EXPECT_EQ(wide.HitTest(30, 60), -1);
}

TEST(ShapeEditing, LineHandleDrags) {
    struct Case {
        int handle;
        CPoint start, end;
    };
    // Handles 1 and 3 set their end to the target (40, 45). Handle 2 shifts both ends by the
    // difference (10, 5), so (10, 10) becomes (20, 15). Handles 0 and -1 change nothing.
    const Case cases[] = {
        {1, {40, 45}, {100, 50}}, {2, {20, 15}, {110, 55}},  {3, {10, 10}, {40, 45}},
        {0, {10, 10}, {100, 50}}, {-1, {10, 10}, {100, 50}},
    };
    for (const Case& c : cases) {
        CItemLine line(10, 10, 100, 50, 0, 0, 0, 1);
        line.SetHandle(c.handle);
        line.MoveHandleTo(30, 40, 40, 45);
        EXPECT_EQ(line.m_ptTopLeft, c.start) << c.handle;
        EXPECT_EQ(line.m_ptBottomRight, c.end) << c.handle;
    }
}

TEST(ShapeEditing, ShiftSnapsTheLineToAnAxis) {
    ShiftKey shift(true);
    struct Case {
        CPoint to, snapped;
    };
    // The snap compares the absolute distances from the fixed end (100, 100). Horizontal needs the
    // x distance to be strictly larger, so a tie goes to vertical; (60, 95) has distances 40 and 5
    // and keeps its x.
    const Case cases[] = {
        {{150, 110}, {150, 100}},  // 50 right, 10 below: horizontal
        {{110, 150}, {100, 150}},  // 10 right, 50 below: vertical
        {{130, 130}, {100, 130}},  // exactly diagonal: vertical
        {{60, 95}, {60, 100}},     // to the left
    };
    for (const Case& c : cases) {
        CItemLine line(100, 100, 100, 100, 0, 0, 0, 1);
        line.SetHandle(3);
        line.MoveHandleTo(100, 100, c.to.x, c.to.y);
        EXPECT_EQ(line.m_ptBottomRight, c.snapped) << c.to.x << "," << c.to.y;
    }
    // Creation snaps too, on every move and at the button-up.
    CItemLine line(100, 100, 100, 100, 0, 0, 0, 1);
    EXPECT_EQ(line.OnMouseMove(nullptr, 100, 100, 150, 110), 1);
    EXPECT_EQ(line.m_ptBottomRight, CPoint(150, 100));
    // The axis is chosen afresh from the raw mouse position, not kept from the last move: (110,
    // 150) is 10 right and 50 below, so the line that was horizontal a moment ago ends up
    // vertical.
    EXPECT_EQ(line.OnLButtonUp(110, 150), 0);
    EXPECT_EQ(line.m_ptBottomRight, CPoint(100, 150));
}

TEST(ShapeEditing, LineCreationWithoutShift) {
    ShiftKey shift(false);
    CItemLine line(100, 100, 100, 100, 0, 0, 0, 2);
    // A new line starts with handle 3, its end point, so creation runs through the same drag as
    // moving that end later.
    EXPECT_EQ(line.m_iHandle, 3);
    line.OnMouseMove(nullptr, 100, 100, 150, 110);
    EXPECT_EQ(line.m_ptBottomRight, CPoint(150, 110));
    EXPECT_EQ(line.OnLButtonUp(151, 111), 0);
    EXPECT_EQ(line.m_ptBottomRight, CPoint(151, 111));
    EXPECT_EQ(line.m_bCreating, 0);
    EXPECT_EQ(line.m_bDragging, 0);

    // Start and end coincide at the button-up, and the -1 tells the caller not to keep the item.
    CItemLine dot(5, 5, 5, 5, 0, 0, 0, 1);
    EXPECT_EQ(dot.OnLButtonUp(5, 5), -1);
}

// ---- Polyline and polygon ----

TEST(ShapeEditing, PointEntryEndsWithARightClick) {
    // The constructor already stores the first point, so a single further click makes a polyline
    // of two.
    CItemPoly poly(10, 10, 0, 0, 0);
    EXPECT_EQ(poly.OnLButtonUp(10, 10), 1);  // the canvas keeps sending clicks here
    EXPECT_EQ(poly.OnMouseMove(nullptr, 10, 10, 30, 40), 1);
    // A move changes only the rubber point. It enters m_arrPoints with the next button-down, so
    // moves between clicks leave no trace in the list.
    EXPECT_EQ(poly.m_ptRubber, CPoint(30, 40));
    EXPECT_EQ(poly.OnLButtonDown(30, 40), 1);
    EXPECT_EQ(poly.OnLButtonUp(30, 40), 1);
    EXPECT_EQ(poly.OnLButtonDown(50, 10), 1);
    // The right click returns the number of points collected and ends the entry. Its own position
    // (60, 60) is not added, as the list below shows.
    EXPECT_EQ(poly.OnRButtonDown(0, 60, 60), 3);
    EXPECT_EQ(poly.m_bAdding, 0);
    EXPECT_EQ(poly.m_bDragging, 0);
    EXPECT_FALSE(poly.NeedsRemoval());
    EXPECT_EQ(poly.m_arrPoints, (std::vector<CPoint>{{10, 10}, {30, 40}, {50, 10}}));
    EXPECT_EQ(poly.OnLButtonUp(50, 10), 0);  // afterwards like any item
}

// A polyline needs 2 points and a polygon 3; with fewer, the right click empties the item and
// asks its holder to take it off the page, leaving it unselected.
TEST(ShapeEditing, TooFewPointsRemoveTheItemOnce) {
    CItemPoly two(10, 10, 0, 0, 0);
    two.OnLButtonDown(20, 20);
    EXPECT_EQ(two.OnRButtonDown(0, 0, 0), 2);
    EXPECT_FALSE(two.NeedsRemoval());

    CItemPoly one(10, 10, 0, 0, 0);
    // The count is taken before the list is emptied: the result is 1 although m_arrPoints is empty
    // afterwards. Callers have to ask NeedsRemoval() and not judge by the return value.
    EXPECT_EQ(one.OnRButtonDown(0, 0, 0), 1);
    EXPECT_TRUE(one.NeedsRemoval());
    EXPECT_TRUE(one.m_arrPoints.empty());

    CItemMultiLine polygon(10, 10, 0, 0, 0);
    polygon.OnLButtonDown(20, 20);
    // Selected by hand, so that the check below sees the removal clear the flag.
    polygon.m_bSelected = 1;
    EXPECT_EQ(polygon.OnRButtonDown(0, 0, 0), 2);
    EXPECT_TRUE(polygon.NeedsRemoval());
    EXPECT_EQ(polygon.m_bSelected, 0);
    EXPECT_EQ(polygon.m_iHandle, -1);
    // An item without points produces no command bytes.
    EXPECT_EQ(polygon.GetCommandLength(), 0);

    // The polyline and polygon record no menu target: nothing can point at a removed one.
    pCurItemLine = nullptr;
    theApp.m_iMenuItemKind = 0;
    RecordingMenuHost menus;
    CItemPoly again(1, 1, 0, 0, 0);
    again.OnRButtonDown(0, 0, 0);
    EXPECT_TRUE(menus.menus.empty());
    EXPECT_EQ(theApp.m_iMenuItemKind, 0);
}

// Handle numbers: 10 plus the index for a point, 1 to 8 clockwise round the box from the top left
// corner, 9 for its centre, 0 for the rest of the inside and -1 for a miss. Points win over box
// handles, so the third point gives 12 and not 2. Unlike the line, HitTest here returns just 1 or
// 0 and leaves the handle in m_iHandle.
TEST(ShapeEditing, PointHandlesComeFirst) {
    CItemPoly poly;
    poly.AddPoint(0, 0);
    poly.AddPoint(100, 100);
    poly.AddPoint(50, 0);  // its square overlaps box handle 2 at (50, 0)
    EXPECT_EQ(poly.HitTest(50, 0), 1);
    EXPECT_EQ(poly.m_iHandle, 12);
    EXPECT_EQ(poly.HitTest(1, 1), 1);
    EXPECT_EQ(poly.m_iHandle, 10);
    EXPECT_EQ(poly.HitTest(100, 50), 1);
    EXPECT_EQ(poly.m_iHandle, 4);
    EXPECT_EQ(poly.HitTest(50, 50), 1);  // box handle 9
    EXPECT_EQ(poly.m_iHandle, 9);
    EXPECT_EQ(poly.HitTest(20, 70), 1);  // inside the box: the box itself
    EXPECT_EQ(poly.m_iHandle, 0);
    EXPECT_EQ(poly.HitTest(100, 30), 0);  // the box's right edge is outside
    EXPECT_EQ(poly.m_iHandle, -1);
    EXPECT_EQ(poly.m_ptTopLeft, CPoint(0, 0));
    EXPECT_EQ(poly.m_ptBottomRight, CPoint(100, 100));
    EXPECT_EQ(poly.m_rcHandles[0], CRect(0, 0, 100, 100));
}

// The polygon's hit area is its box: inside a concave polygon and in the notch alike.
TEST(ShapeEditing, PolygonInsideHitsTheBox) {
    // The edges of the notch run from (50, 30) down to both lower corners, so at y = 90 it spans
    // roughly x = 7 to 93 and (40, 90) is outside the outline proper.
    CItemMultiLine notch;
    for (CPoint p :
         {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(50, 30), CPoint(0, 100)})
        notch.AddPoint(p.x, p.y);
    EXPECT_EQ(notch.HitTest(20, 20), 1);
    EXPECT_EQ(notch.m_iHandle, 0);
    EXPECT_EQ(notch.HitTest(40, 90), 1);  // in the notch
    EXPECT_EQ(notch.m_iHandle, 0);
    EXPECT_EQ(notch.HitTest(120, 50), 0);
}

TEST(ShapeEditing, BoxHandlesRescaleThePoints) {
    struct Case {
        int handle;
        CPoint from, to;
        CPoint point;  // where (50, 50) of the box (0, 0)-(100, 100) goes
    };
    // The side opposite the handle stays fixed, and a point moves by the mouse distance times its
    // share of the box. For handle 5 the point gains 10 × 50 / 100 = 5 and 20 × 50 / 100 = 10,
    // giving (55, 60). For handle 1 the fixed corner is (100, 100): it gains 20 × 50 / 100 = 10
    // and 10 × 50 / 100 = 5, giving (60, 55). Handles 2, 4, 6 and 8 change one axis; 0 and -1 move
    // nothing.
    const Case cases[] = {
        {5, {100, 100}, {110, 120}, {55, 60}}, {1, {0, 0}, {20, 10}, {60, 55}},
        {2, {50, 0}, {50, 20}, {50, 60}},      {3, {100, 0}, {120, 20}, {60, 60}},
        {4, {100, 50}, {80, 50}, {40, 50}},    {6, {50, 100}, {50, 50}, {50, 25}},
        {7, {0, 100}, {-20, 120}, {40, 60}},   {8, {0, 50}, {10, 50}, {55, 50}},
        {0, {10, 10}, {30, 30}, {50, 50}},     {-1, {10, 10}, {30, 30}, {50, 50}},
    };
    for (const Case& c : cases) {
        CItemPoly poly;
        poly.AddPoint(0, 0);
        poly.AddPoint(50, 50);
        poly.AddPoint(100, 100);
        poly.CalcHandles();
        poly.SetHandle(c.handle);
        poly.MoveHandleTo(c.from.x, c.from.y, c.to.x, c.to.y);
        EXPECT_EQ(poly.m_arrPoints[1], c.point) << "handle " << c.handle;
    }
    // Truncation toward zero after the product: 3 × 33 / 100 = 0 (not 3 × 0.33 rounded).
    CItemPoly poly;
    poly.AddPoint(0, 0);
    poly.AddPoint(33, 0);
    poly.AddPoint(100, 10);
    poly.CalcHandles();
    poly.SetHandle(4);
    // The last point sits on the dragged side and takes the full distance, 3 × 100 / 100 = 3,
    // while the middle one loses its 0.99 to truncation. Small drags may therefore leave inner
    // points where they were.
    poly.MoveHandleTo(100, 5, 103, 5);
    EXPECT_EQ(poly.m_arrPoints[1], CPoint(33, 0));
    EXPECT_EQ(poly.m_arrPoints[2], CPoint(103, 10));
    // The mouse on the fixed side (a box without width): the points stay.
    CItemPoly flat;
    flat.AddPoint(10, 0);
    flat.AddPoint(10, 50);
    flat.CalcHandles();
    flat.SetHandle(4);
    // The share is taken over the distance from the fixed side to the mouse, here 10 - 10 = 0, so
    // this case has to be caught before the division.
    flat.MoveHandleTo(10, 20, 30, 20);
    EXPECT_EQ(flat.m_arrPoints[1], CPoint(10, 50));
}

TEST(ShapeEditing, PointAndMoveHandles) {
    // The screen size limits how far a whole shape can be moved. It is a global, so the test sets
    // it itself.
    theApp.m_iScreenWidth = 200;
    theApp.m_iScreenHeight = 200;
    CItemMultiLine polygon;
    polygon.AddPoint(10, 10);
    polygon.AddPoint(50, 10);
    polygon.AddPoint(30, 40);
    polygon.CalcHandles();
    // Handle 12 is the point with index 2. The box follows within MoveHandleTo, without a call to
    // CalcHandles.
    polygon.SetHandle(12);
    polygon.MoveHandleTo(30, 40, 60, 70);
    EXPECT_EQ(polygon.m_arrPoints[2], CPoint(60, 70));
    EXPECT_EQ(polygon.m_ptBottomRight, CPoint(60, 70));

    polygon.CalcHandles();
    polygon.SetHandle(9);
    // Handle 9 shifts all points by the difference (5, -3).
    polygon.MoveHandleTo(0, 0, 5, -3);
    EXPECT_EQ(polygon.m_arrPoints, (std::vector<CPoint>{{15, 7}, {55, 7}, {65, 67}}));
    // A move that would leave the screen moves neither the box nor the points.
    polygon.MoveHandleTo(0, 0, 0, -8);
    EXPECT_EQ(polygon.m_arrPoints, (std::vector<CPoint>{{15, 7}, {55, 7}, {65, 67}}));
    polygon.CalcHandles();
    EXPECT_EQ(polygon.m_ptTopLeft, CPoint(15, 7));
}

TEST(ShapeEditing, PointShapeSelectionAndCursors) {
    CItemPoly poly;
    poly.AddPoint(10, 10);
    poly.AddPoint(60, 40);
    // The return value says whether the click concerned the item: a miss gives 0 if it was not
    // selected, but 1 if it was, since the deselection is a change too.
    EXPECT_EQ(poly.OnLButtonDown(200, 200), 0);  // unselected miss
    EXPECT_EQ(poly.m_bDragging, 0);
    EXPECT_EQ(poly.OnLButtonDown(30, 20), 1);
    EXPECT_EQ(poly.m_bSelected, 1);
    EXPECT_EQ(poly.m_bDragging, 1);
    EXPECT_EQ(poly.OnLButtonUp(30, 20), 0);
    RecordingCanvas canvas;
    // With the box (10, 10)-(60, 40) the positions are, in order, the first point, the middle of
    // the top side, the middle of the right side, the box centre, the inside of the box and the
    // outside. The inside gives the same cross as a miss.
    for (CPoint p : {CPoint(10, 10), CPoint(35, 10), CPoint(60, 25), CPoint(35, 25), CPoint(20, 30),
                     CPoint(90, 90)})
        poly.OnMouseMove(&canvas, 0, 0, p.x, p.y);
    EXPECT_EQ(canvas.cursors, (std::vector<int>{cursor::Move, cursor::Vertical, cursor::Horizontal,
                                                cursor::Move, cursor::Cross, cursor::Cross}));
    EXPECT_EQ(poly.OnLButtonDown(200, 200), 1);  // selected miss: deselected
    EXPECT_EQ(poly.m_bSelected, 0);
}

// ---- Arc and sector ----

TEST(ShapeEditing, AnglesAroundTheCentre) {
    struct Case {
        int x, y, angle;
    };
    const CPoint c(100, 100);
    // Y grows downwards, so angles run clockwise on the screen and 90 is below the centre. The
    // angle is cut to whole degrees within a quarter and then mirrored: the diagonal gives 44, and
    // the others 180 - 44 = 136, 180 + 44 = 224 and 360 - 44 = 316. (199, 99) is less than one
    // degree above the axis and gives 0, not 360. The centre itself gives 180.
    const Case cases[] = {
        {150, 100, 0},   {100, 150, 90}, {100, 40, 270}, {40, 100, 180},
        {100, 100, 180}, {150, 150, 44}, {150, 50, 316}, {50, 150, 136},
        {50, 50, 224},   {103, 104, 53}, {101, 99, 316}, {199, 99, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CItemArcBase::CalcAngle(c, k.x, k.y), k.angle) << k.x << "," << k.y;

    CItemArc arc;
    arc.m_ptCenter = c;
    arc.m_ptTopLeft = CPoint(103, 104);
    arc.m_ptBottomRight = CPoint(100, 40);
    arc.UpdateAnglesFromPoints();
    // The radius comes from the start point alone: (3, 4) away from the centre makes 5. The end
    // point is 60 away and supplies only its angle.
    EXPECT_EQ(arc.m_nRadius, 5);
    EXPECT_EQ(arc.m_wStartAngle, 53);
    EXPECT_EQ(arc.m_wEndAngle, 270);
}

TEST(ShapeEditing, ArcIsCreatedWithThreeClicks) {
    // The constructor takes the centre. m_ptTopLeft then serves as the start point and
    // m_ptBottomRight as the end point; a move drags the one whose turn it is, and a button-down
    // fixes it and advances the phase.
    CItemArc arc(100, 100, 0, 0, 0);
    EXPECT_EQ(arc.OnLButtonUp(100, 100), 1);  // after the centre click
    EXPECT_EQ(arc.OnMouseMove(nullptr, 100, 100, 140, 100), 1);
    EXPECT_EQ(arc.m_ptTopLeft, CPoint(140, 100));
    EXPECT_EQ(arc.OnLButtonDown(150, 100), 1);
    EXPECT_EQ(arc.m_iPhase, CItemArcBase::kPhaseEnd);
    EXPECT_EQ(arc.OnLButtonUp(150, 100), 1);
    arc.OnMouseMove(nullptr, 150, 100, 100, 140);
    EXPECT_EQ(arc.m_ptBottomRight, CPoint(100, 140));
    EXPECT_EQ(arc.OnLButtonDown(100, 150), 1);
    // The button-up returns 1 while clicks are still expected and 0 once the end point is set.
    EXPECT_EQ(arc.OnLButtonUp(100, 150), 0);
    EXPECT_EQ(arc.m_bCreating, 0);
    EXPECT_EQ(arc.m_ptBottomRight, CPoint(100, 150));

    // Three clicks on one point: the canvas deletes the item at the third button-up.
    CItemPie pie(50, 50, 0, 0, 0);
    EXPECT_EQ(pie.OnLButtonUp(50, 50), 1);
    pie.OnLButtonDown(50, 50);
    EXPECT_EQ(pie.OnLButtonUp(50, 50), 1);
    pie.OnLButtonDown(50, 50);
    EXPECT_EQ(pie.OnLButtonUp(50, 50), -1);
}

TEST(ShapeEditing, SectorHitRegionAndHandles) {
    CItemPie pie;
    pie.m_ptCenter = CPoint(100, 100);
    pie.m_ptTopLeft = CPoint(150, 100);      // 0 degrees
    pie.m_ptBottomRight = CPoint(100, 150);  // 90 degrees: the lower right quarter
    struct Case {
        int x, y, result, handle;
    };
    // Handles are 1 for the centre, 2 for the start, 3 for the end and 0 for the inside. HitTest
    // returns 1 or 0, so the handle has to be read from m_iHandle. (140, 140) has the right angle
    // but lies about 56.6 from the centre, with a radius of 50.
    const Case cases[] = {
        {100, 100, 1, 1}, {150, 100, 1, 2}, {100, 150, 1, 3}, {120, 120, 1, 0},  {130, 110, 1, 0},
        {80, 80, 0, -1},  {120, 80, 0, -1}, {80, 120, 0, -1}, {140, 140, 0, -1},  // beyond the rim
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pie.HitTest(c.x, c.y), c.result) << c.x << "," << c.y;
        EXPECT_EQ(pie.m_iHandle, c.handle) << c.x << "," << c.y;
    }
    // The other three quarters.
    CItemArc arc;
    arc.m_ptCenter = CPoint(100, 100);
    arc.m_ptTopLeft = CPoint(50, 100);      // 180
    arc.m_ptBottomRight = CPoint(100, 50);  // 270: the upper left quarter
    arc.HitTest(80, 80);
    EXPECT_EQ(arc.m_iHandle, 0);
    arc.HitTest(120, 120);
    EXPECT_EQ(arc.m_iHandle, -1);
    // The start angle 180 is now larger than the end angle 90, so the range passes through 0:
    // about 225 and 315 degrees are inside, and about 135 is not.
    arc.m_ptBottomRight = CPoint(100, 150);  // 90: clockwise from 180 round to 90
    arc.HitTest(80, 80);
    EXPECT_EQ(arc.m_iHandle, 0);
    arc.HitTest(120, 80);
    EXPECT_EQ(arc.m_iHandle, 0);
    arc.HitTest(80, 120);
    EXPECT_EQ(arc.m_iHandle, -1);

    // Centre and start point in one place: no region, only the squares hit.
    CItemPie flat;
    flat.m_ptCenter = flat.m_ptTopLeft = CPoint(10, 10);
    flat.m_ptBottomRight = CPoint(40, 10);
    EXPECT_EQ(flat.HitTest(25, 12), 0);
    EXPECT_EQ(flat.HitTest(40, 10), 1);
}

TEST(ShapeEditing, ArcHandleDrags) {
    CItemArc arc;
    arc.m_ptCenter = CPoint(100, 100);
    arc.m_ptTopLeft = CPoint(150, 100);
    arc.m_ptBottomRight = CPoint(100, 150);
    arc.m_bSelected = 1;
    EXPECT_EQ(arc.OnLButtonDown(100, 100), 1);
    EXPECT_EQ(arc.m_iHandle, 1);
    EXPECT_EQ(arc.m_bDragging, 1);
    // Handle 1 moves the centre by (10, -5) and both end points with it, so radius and angles are
    // unchanged.
    arc.OnMouseMove(nullptr, 100, 100, 110, 95);
    EXPECT_EQ(arc.m_ptCenter, CPoint(110, 95));
    EXPECT_EQ(arc.m_ptTopLeft, CPoint(160, 95));
    EXPECT_EQ(arc.m_ptBottomRight, CPoint(110, 145));
    arc.OnLButtonUp(110, 95);
    arc.SetHandle(2);
    // Handles 2 and 3 put their point at the target position; the start position (0, 0) is not
    // used.
    arc.MoveHandleTo(0, 0, 110, 55);
    EXPECT_EQ(arc.m_ptTopLeft, CPoint(110, 55));
    arc.SetHandle(3);
    arc.MoveHandleTo(0, 0, 70, 95);
    EXPECT_EQ(arc.m_ptBottomRight, CPoint(70, 95));
    arc.SetHandle(0);
    // A drag that began inside the sector leaves it in place, even with a far target.
    arc.MoveHandleTo(0, 0, 500, 500);
    EXPECT_EQ(arc.m_ptCenter, CPoint(110, 95));
}

// ---- Clones ----

TEST(ShapeEditing, ClonesKeepGeometryAndTakeTheirKindFromTheStyle) {
    CItemEllipse ellipse(1, 2, 0x123, 4, 5, 0x77, 0);
    ellipse.m_ptBottomRight = CPoint(30, 40);
    // Set to contradict the style 0 given to the constructor, so that copying the field and
    // deriving it from the style give different results.
    ellipse.m_nItemType = kind::EllipseFilled;  // the clone takes the kind from the style
    auto e = ellipse.Clone();
    EXPECT_EQ(e->m_nItemType, kind::EllipseHollow);
    EXPECT_EQ(StoreRecord(*e).size(), StoreRecord(ellipse).size());
    EXPECT_EQ(e->m_ptBottomRight, CPoint(30, 40));
    EXPECT_EQ(e->m_nColorWord, 0x77u);
    EXPECT_EQ(e->m_iHandle, 5);
    // The state of an unfinished creation is copied too: the clone still has handle 5 and
    // m_bCreating set.
    EXPECT_EQ(e->m_bCreating, 1);

    CItemRound circle(10, 10, 0, 0, 0, 0, 0);
    circle.m_ptBottomRight = CPoint(20, 10);
    auto c = circle.Clone();
    EXPECT_EQ(c->m_nItemType, kind::CircleHollow);
    // The copy has m_ptCenter at (0, 0) although the source was built at (10, 10), so don't count
    // on this field right after cloning.
    EXPECT_EQ(static_cast<CItemRound&>(*c).m_ptCenter, CPoint(0, 0));

    CItemRectangle rect = ClickRect(1, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(rect.Clone()->m_nItemType, kind::RectFilled);

    CItemLine line(1, 2, 3, 4, 5, 6, 7, 3);
    // Just a non-null marker, which must never be dereferenced. The equal records below also show
    // that the document pointer is not part of what is stored.
    line.m_pDoc = reinterpret_cast<CZarnDoc*>(0x10);
    auto l = line.Clone();
    EXPECT_EQ(StoreRecord(*l), StoreRecord(line));
    EXPECT_EQ(l->m_pDoc, nullptr);  // the caller places the copy

    CItemPoly poly(5, 5, 1, 2, 3);
    poly.AddPoint(9, 9);
    poly.m_iPenWidth = 4;
    auto p = poly.Clone();
    EXPECT_EQ(static_cast<CItemPoly&>(*p).m_arrPoints, poly.m_arrPoints);
    EXPECT_EQ(static_cast<CItemPoly&>(*p).m_bAdding, 1);
    EXPECT_EQ(p->m_iPenWidth, 4);
    EXPECT_EQ(p->m_ptBottomRight, CPoint(9, 9));  // CalcHandles ran on the copy

    CItemMultiLine polygon(5, 5, 1, 2, 3);
    EXPECT_EQ(polygon.Clone()->m_nItemType, kind::Polygon);

    CItemArc arc(100, 100, 0, 0, 0);  // still being created
    auto a = arc.Clone();
    EXPECT_EQ(a->m_nItemType, kind::Arc);
    // Here the clone differs from the source on purpose of the checks above: the arc waits for
    // more clicks, its copy is complete. A polyline's copy, by contrast, keeps m_bAdding.
    EXPECT_EQ(static_cast<CItemArc&>(*a).m_iPhase, CItemArcBase::kPhaseComplete);
    CItemPie pie(100, 100, 0, 0, 0);
    EXPECT_EQ(pie.Clone()->m_nItemType, kind::Sector);

    CItemFill fill;
    fill.m_ptSeed = CPoint(3, 4);
    fill.m_cBorderRow = 9;
    fill.m_bValid = 1;
    auto f = fill.Clone();
    EXPECT_EQ(f->m_nItemType, kind::Fill);
    // Storing the clone, loading that record and storing it again has to give the same bytes.
    EXPECT_EQ(StoreRecord(*f), StoreRecord(*LoadRecord<CItemFill>(StoreRecord(*f))));
    EXPECT_EQ(static_cast<CItemFill&>(*f).m_ptSeed, CPoint(3, 4));
    EXPECT_EQ(static_cast<CItemFill&>(*f).m_bValid, 1);
}

// ---- Fill creation ----

TEST(ShapeEditing, FillAsksForItsColours) {
    FillColorChoice chosen;
    chosen.clrFill = 0x00FF00;
    chosen.cFillRow = 1;
    chosen.cFillCol = 2;
    chosen.clrBorder = 0xFFFFFF;
    chosen.cBorderRow = 15;
    chosen.cBorderCol = 15;
    bool confirm = true;
    // The picker refers to chosen and confirm by reference: changing confirm later changes its
    // answer, and it has to be replaced before these locals go. It fills in the colours even when
    // it returns false, so a cancelled choice must be recognised by the result.
    auto previous = CItemFill::SetColorPicker([&](FillColorChoice* out) {
        *out = chosen;
        return confirm;
    });
    CItemFill fill(320, 240);
    EXPECT_EQ(fill.m_bValid, 1);
    EXPECT_EQ(fill.m_nItemType, kind::Fill);
    EXPECT_EQ(fill.m_ptSeed, CPoint(320, 240));
    // The seed follows the two leading bytes, low byte first: 320 = 0x0140 gives 40 01 and 240 =
    // 0x00F0 gives F0 00. Row and column share a byte each for fill and border: 1 and 2 give 0x12,
    // 15 and 15 give 0xFF.
    EXPECT_EQ(CommandBytes(fill), (Bytes{0x1B, 0x2A, 0x40, 0x01, 0xF0, 0x00, 0x12, 0xFF}));

    confirm = false;
    CItemFill cancelled(1, 1);
    EXPECT_EQ(cancelled.m_bValid, 0);
    // Put back before the last item is built, which then finds no picker and stays invalid.
    CItemFill::SetColorPicker(std::move(previous));
    CItemFill noPicker(1, 1);
    EXPECT_EQ(noPicker.m_bValid, 0);
}

// ---- Tree lines and menus ----

TEST(ShapeEditing, TreeLines) {
    RecordingTree tree;
    CItemRectangle rect = ClickRect(10, 20, 0, 3, 5, 0, 1);
    rect.m_ptBottomRight = CPoint(300, 200);
    rect.m_bSelected = 1;
    rect.AddToTree(&tree, 0, TVI_ROOT);
    CItemRectangle page(0, 0, 5, 5, COLORREF{0}, DWORD{0}, 0x8001);
    page.AddToTree(&tree, 1, TVI_ROOT);
    CItemEllipse ellipse(1, 2, 0, 10, 11, 0, 0);
    ellipse.m_bSelected = 0;
    ellipse.AddToTree(&tree, 2, TVI_ROOT);
    CItemRound circle(100, 100, 0, 0, 15, 0, 1);
    circle.m_ptBottomRight = CPoint(103, 104);
    circle.m_iRadius = 5;
    circle.AddToTree(&tree, 3, TVI_ROOT);
    CItemLine line(10, 10, 100, 10, 0, 15, 0, 3);
    line.AddToTree(&tree, 4, TVI_ROOT);
    CItemFill fill;
    fill.m_ptSeed = CPoint(320, 240);
    fill.m_cFillRow = 1;
    fill.m_cFillCol = 2;
    fill.m_cBorderRow = 15;
    fill.m_cBorderCol = 15;
    fill.AddToTree(&tree, 5, TVI_ROOT);
    CItemArc arc(100, 100, 0, 1, 4);
    arc.m_ptTopLeft = CPoint(150, 100);
    arc.m_ptBottomRight = CPoint(100, 150);
    arc.AddToTree(&tree, 6, TVI_ROOT);
    CItemPie pie(100, 100, 0, 1, 4);
    // Start and end are set after construction and no angles are computed here, so AddToTree
    // derives them from the points: straight up is 270, to the left is 180, and the radius is 60.
    pie.m_ptTopLeft = CPoint(100, 40);
    pie.m_ptBottomRight = CPoint(40, 100);
    pie.AddToTree(&tree, 7, TVI_ROOT);

    // Text and check state per item. The colour code is row and column as one hex digit each, so
    // 10 and 11 print as AB. The circle's check is 1 without the test selecting it, and the fill
    // has -1 where the others have 0 or 1.
    const std::vector<std::pair<std::string, int>> expected = {
        {"实心矩形：左上角(10,20),右下角(300,200),颜色代码 35", 1},
        {"实心矩形：左上角(0,0),右下角(5,5),颜色代码 00", 0},
        {"空心椭圆：左上角(1,2),右下角(1,2),颜色代码 AB", 0},
        {"实心圆：圆心(100,100),半径:5,颜色代码 0F", 1},
        {"直线：起点(10,10),终点(100,10) 颜色代码 F0", 0},
        {"填充：填充点(320,240)填充色代码 12 ,边界颜色代码 FF", -1},
        {"圆弧：圆心坐标(100,100),半径 50,起始角:0 终止角:90 颜色代码:14", 0},
        {"扇形：圆心坐标(100,100),半径 60,起始角:270 终止角:180 颜色代码:14", 0},
    };
    // Has to be an ASSERT: with fewer lines than expected, the loop would index past the end.
    ASSERT_EQ(tree.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tree.lines[i].text, expected[i].first);
        EXPECT_EQ(tree.lines[i].check, expected[i].second) << expected[i].first;
        EXPECT_EQ(tree.lines[i].parent, -1);
    }
}

TEST(ShapeEditing, PointShapeTreeLines) {
    RecordingTree tree;
    CItemPoly poly(5, 6, 0, 10, 1);
    // The negative x widens the box to the left: its corners come from the smallest and largest
    // coordinates, (-7, 6) and (5, 8), not from the order of the points.
    poly.AddPoint(-7, 8);
    poly.CalcHandles();
    poly.m_bSelected = 1;
    poly.AddToTree(&tree, 0, TVI_ROOT);
    CItemMultiLine polygon(1, 1, 0, 0, 2);
    polygon.AddPoint(4, 1);
    polygon.AddPoint(2, 3);
    polygon.CalcHandles();
    polygon.AddToTree(&tree, 1, reinterpret_cast<HTREEITEM>(2));  // under the point line
    ASSERT_EQ(tree.lines.size(), 4u);
    EXPECT_EQ(tree.lines[0].text, "折线 左上角(-7,6),右下角(5,8) 颜色代码:A1");
    // A point shape adds two lines: a title without a check state and, below it, the list of
    // points that carries the selection.
    EXPECT_EQ(tree.lines[0].check, -1);
    EXPECT_EQ(tree.lines[1].text, "点队列:(5,6) (-7,8) ");
    EXPECT_EQ(tree.lines[1].parent, 0);
    EXPECT_EQ(tree.lines[1].check, 1);
    EXPECT_EQ(tree.lines[2].text, "多边形 左上角(1,1),右下角(4,3) 颜色代码:02");
    EXPECT_EQ(tree.lines[2].parent, 1);
    EXPECT_EQ(tree.lines[3].text, "点队列:(1,1) (4,1) (2,3) ");
    EXPECT_EQ(tree.lines[3].check, 0);
}

TEST(ShapeEditing, RightButtonMenusRecordTheirTarget) {
    RecordingMenuHost host;
    CItemRectangle rect = ClickRect(1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(rect.OnRButtonDown(0, 1, 1), 0);
    EXPECT_EQ(pCurItemRectangle, &rect);
    // The recorded kind is the filled one although the rectangle was built with style 0, and the
    // same holds for the circle. Code that reads m_iMenuItemKind can't tell hollow from filled by
    // it.
    EXPECT_EQ(theApp.m_iMenuItemKind, kind::RectFilled);
    CItemRound circle(1, 1, 0, 0, 0, 0, 0);
    circle.OnRButtonDown(0, 1, 1);
    EXPECT_EQ(pCurItemRound, &circle);
    EXPECT_EQ(theApp.m_iMenuItemKind, kind::CircleFilled);
    CItemLine line(1, 1, 5, 5, 0, 0, 0, 1);
    line.OnRButtonDown(0, 1, 1);
    EXPECT_EQ(pCurItemLine, &line);
    EXPECT_EQ(theApp.m_iMenuItemKind, kind::Line);
    ASSERT_EQ(host.menus.size(), 3u);
    for (const auto& menu : host.menus) {
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_EQ(menu[0].nId, 32858u);
        EXPECT_EQ(menu[0].textUtf8, "复制");
    }
    // The ellipse, the fill, the arc and the sector offer no menu.
    CItemEllipse ellipse(1, 1, 0, 0, 0, 0, 0);
    CItemFill fill;
    CItemArc arc(1, 1, 0, 0, 0);
    CItemPie pie(1, 1, 0, 0, 0);
    // The list needs its type spelled out, since four different pointer types give no common one
    // to deduce.
    for (CItemBase* item : std::initializer_list<CItemBase*>{&ellipse, &fill, &arc, &pie})
        EXPECT_EQ(item->OnRButtonDown(0, 1, 1), 0);
    EXPECT_EQ(host.menus.size(), 3u);
    ClearMenuTargets();
    EXPECT_EQ(pCurItemRectangle, nullptr);
    EXPECT_EQ(pCurItemRound, nullptr);
    EXPECT_EQ(pCurItemLine, nullptr);
}

// ---- Rescaling a loaded rectangle ----

TEST(ShapeEditing, ScaleRectToScreen) {
    theApp.m_fLoadScale = 0.5f;
    CPoint a(100, 50), b(140, 80);
    // Only the top left corner is scaled; the size is kept. (100, 50) becomes (50, 25), and the
    // size 40 by 30 puts the other corner at (90, 55).
    theApp.ScaleRectToScreen(&a, &b);
    EXPECT_EQ(a, CPoint(50, 25));
    EXPECT_EQ(b, CPoint(90, 55));
    // Sizes and positions are 16-bit values.
    CPoint c(0, 0), d(40000, 10);
    theApp.ScaleRectToScreen(&c, &d);
    EXPECT_EQ(d, CPoint(40000 - 65536, 10));
    theApp.m_fLoadScale = 20.0f;
    CPoint e(1999, -3), f(2000, -1);
    // 1999 × 20 = 39980 doesn't fit into 16 signed bits and wraps to -25556. The size of 1 by 2 is
    // added to the scaled corner, which gives the second point.
    theApp.ScaleRectToScreen(&e, &f);
    EXPECT_EQ(e, CPoint(39980 - 65536, -60));
    EXPECT_EQ(f, CPoint(39981 - 65536, -58));
    theApp.m_fLoadScale = 1.5f;
    CPoint g(-3, 3), h(-3, 3);
    theApp.ScaleRectToScreen(&g, &h);
    EXPECT_EQ(g, CPoint(-4, 4));  // truncated toward zero
    EXPECT_EQ(h, CPoint(-4, 4));

    // Items kept off the page (x or y at 2000 or beyond) stay there; the last place before
    // that is scaled.
    theApp.m_fLoadScale = 0.4f;
    // One coordinate at 2000 is enough to leave both unscaled, as (2000, 10) shows. The limit
    // applies on the positive side only: -2000 is scaled to -800. 1999 × 0.4 = 799.6 is cut to
    // 799.
    const struct {
        CPoint topLeft, scaled;
    } cases[] = {
        {{2000, 2000}, {2000, 2000}}, {{2000, 10}, {2000, 10}},   {{10, 2000}, {10, 2000}},
        {{2500, 3000}, {2500, 3000}}, {{1999, 1999}, {799, 799}}, {{-2000, 20}, {-800, 8}},
    };
    for (const auto& c : cases) {
        CPoint topLeft = c.topLeft, bottomRight = c.topLeft + CPoint(20, 10);
        theApp.ScaleRectToScreen(&topLeft, &bottomRight);
        EXPECT_EQ(topLeft, c.scaled) << c.topLeft.x << "," << c.topLeft.y;
        // The size of 20 by 10 survives in both cases, scaled or not.
        EXPECT_EQ(bottomRight, c.scaled + CPoint(20, 10)) << c.topLeft.x << "," << c.topLeft.y;
    }
}

TEST(ShapeEditing, AMenuTargetThatGoesAwayLeavesNoPointer) {
    {
        // The menu target is a plain address, so it is recorded only after the item has reached
        // its final place on the heap.
        auto rect = std::make_unique<CItemRectangle>(ClickRect(1, 1, 0, 0, 0, 0, 0));
        auto circle = std::make_unique<CItemRound>(1, 1, 0, 0, 0, 0, 0);
        auto line = std::make_unique<CItemLine>(1, 1, 5, 5, 0, 0, 0, 1);
        rect->SetMenuTarget();
        circle->SetMenuTarget();
        line->SetMenuTarget();
        { CItemLine other(1, 1, 2, 2, 0, 0, 0, 1); }  // not the target: leaves it alone
        // An item being destroyed may clear the pointer only if it points at that very item;
        // clearing it regardless would lose the target whenever some other line goes away.
        EXPECT_EQ(pCurItemLine, line.get());
    }
    // The three items were destroyed at the end of the block, without a call to ClearMenuTargets.
    EXPECT_EQ(pCurItemRectangle, nullptr);
    EXPECT_EQ(pCurItemRound, nullptr);
    EXPECT_EQ(pCurItemLine, nullptr);
}
