/*
 * Checks how an outline item turns its two corner points into nine handles, hit tests and mouse
 * actions. A button press hit-tests the point and keeps the result in m_iHandle; later mouse moves
 * use that handle to shift a corner, an edge or the whole item, and the button release ends the
 * drag or the creation. Most tests work with plain corner coordinates and need no window, while
 * the tracker test paints into an image. The screen size and the trace switch are read from
 * theApp, which all tests of the process share.
 */
#include "items/ItemBase.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "platform/core/Trace.h"
#include "platform/gdi/DC.h"

namespace {

// Sets the corners just as given, without ordering them, so tests can also build items with
// negative or extreme coordinates.
CItemBase MakeItem(int l, int t, int r, int b) {
    CItemBase item;
    item.m_ptTopLeft = CPoint(l, t);
    item.m_ptBottomRight = CPoint(r, b);
    return item;
}

// Stands in for the canvas and keeps each cursor id in call order, so a test sees both which
// cursor was chosen and how often it was set.
class RecordingCanvas : public ICursorHost {
public:
    void SetClassCursor(int id) override { cursors.push_back(id); }
    std::vector<int> cursors;
};

}  // namespace

TEST(ItemBase, NeutralStartingValues) {
    CItemBase item;
    EXPECT_EQ(item.m_iHandle, -1);
    EXPECT_EQ(item.m_iBmpIndex, -1);
    EXPECT_EQ(item.m_iPenWidth, 1);
    EXPECT_EQ(item.m_bAntiAlias, 0);
    EXPECT_TRUE(item.m_rcDraw.IsRectNull());
    EXPECT_EQ(item.GetCaption(), "NONE");
    EXPECT_EQ(item.Clone(), nullptr);
    EXPECT_EQ(item.GetCommandLength(), 0);
    CByteArray out;
    // The base item adds no command bytes and hands back the 7 it was given, paired with a length
    // of 0.
    EXPECT_EQ(item.BuildCommandVector(0, &out, 7), std::make_pair(0, 7));
}

TEST(ItemBase, TrackerGeometry) {
    CItemBase item = MakeItem(10, 20, 31, 41);
    item.CalcHandles();
    // Slot 0 is the outline, the corners widened by 1 on each side; the handles follow in slots 1
    // to 9. That is why centres[i] is compared with slot i + 1.
    EXPECT_EQ(item.m_rcHandles[0], CRect(9, 19, 32, 42));
    // Handles run clockwise from the top-left corner, with 9 in the middle. The middle of 10 and
    // 31 is 20, as the fraction is dropped.
    const CPoint centres[9] = {{10, 20}, {20, 20}, {31, 20}, {31, 30}, {31, 41},
                               {20, 41}, {10, 41}, {10, 30}, {20, 30}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(item.m_rcHandles[i + 1],
                  CRect(centres[i].x - 4, centres[i].y - 4, centres[i].x + 4, centres[i].y + 4))
            << "handle " << i + 1;
    }
    // Halves truncate toward zero for negative coordinates too.
    CItemBase neg = MakeItem(-11, -11, 0, 0);
    neg.CalcHandles();
    // -11 / 2 is -5 and not -6, so the centre is (-5, -5) and the square runs from -9 to -1.
    EXPECT_EQ(neg.m_rcHandles[9], CRect(-9, -9, -1, -1));
    // Extreme corners from a damaged file do not overflow the halves.
    CItemBase huge = MakeItem(2147483000, 0, 2147483600, 10);
    huge.CalcHandles();
    // The sum of both x values would not fit in 32 bits, but 1073741500 + 1073741800 = 2147483300
    // does.
    EXPECT_EQ(huge.m_rcHandles[9].left, 2147483300 - 4);
}

TEST(ItemBase, HitTestTable) {
    CItemBase item = MakeItem(100, 100, 200, 160);
    struct Case {
        int x, y, handle;
    };
    // Handles are tested before the outline. Handle 1 covers 96 to 103, so (96, 96) hits it
    // although the outline starts at 99, while (104, 104) is past it and gives 0 for inside. A
    // point outside everything gives -1.
    const Case cases[] = {
        {96, 96, 1},    {103, 103, 1}, {104, 104, 0}, {150, 97, 2}, {203, 100, 3},
        {200, 130, 4},  {200, 160, 5}, {150, 163, 6}, {96, 160, 7}, {100, 130, 8},
        {150, 130, 9},  {120, 140, 0}, {99, 120, 0},  // left edge of the outline is inside
        {201, 120, -1},                               // right edge of the outline is outside
        {120, 161, -1},                               // bottom edge of the outline is outside
        {50, 50, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(item.HitTest(c.x, c.y), c.handle) << c.x << "," << c.y;
        // The hit test also stores its result, which a later drag relies on.
        EXPECT_EQ(item.m_iHandle, c.handle);
    }
}

TEST(ItemBase, HandleDragTable) {
    struct Case {
        int handle;
        CPoint tl, br;
    };
    // From (100,100)-(200,160), the mouse moves from (0,0) to (10,-5)...
    const Case cases[] = {
        {1, {10, -5}, {200, 160}},   {2, {100, 95}, {200, 160}},  {3, {100, 95}, {210, 160}},
        {4, {100, 100}, {210, 160}}, {5, {100, 100}, {10, -5}},   {6, {100, 100}, {200, 155}},
        {7, {110, 100}, {200, 155}}, {8, {110, 100}, {200, 160}}, {-1, {100, 100}, {200, 160}},
    };
    for (const auto& c : cases) {
        CItemBase item = MakeItem(100, 100, 200, 160);
        item.SetHandle(c.handle);
        item.MoveHandleTo(0, 0, 10, -5);
        EXPECT_EQ(item.m_ptTopLeft, c.tl) << "handle " << c.handle;
        EXPECT_EQ(item.m_ptBottomRight, c.br) << "handle " << c.handle;
    }
}

TEST(ItemBase, MovesStayOnTheScreen) {
    theApp.m_iScreenWidth = 800;
    theApp.m_iScreenHeight = 480;
    struct Case {
        int dx, dy;
        bool moves;
    };
    // A move that would leave the screen is refused as a whole and not cut short. Left may reach 0
    // but not -1; right may reach 200 + 599 = 799 but not 800, and bottom 160 + 319 = 479 but not
    // 480.
    const Case cases[] = {
        {10, 10, true}, {-100, 0, true}, {-101, 0, false}, {0, -101, false},
        {599, 0, true}, {600, 0, false},  // right edge would reach the screen width
        {0, 319, true}, {0, 320, false},
    };
    // Handle 0, the inside of the outline, and handle 9, the middle square, both move the whole
    // item.
    for (int handle : {0, 9}) {
        for (const auto& c : cases) {
            CItemBase item = MakeItem(100, 100, 200, 160);
            item.SetHandle(handle);
            item.MoveHandleTo(0, 0, c.dx, c.dy);
            CPoint expected = c.moves ? CPoint(100 + c.dx, 100 + c.dy) : CPoint(100, 100);
            EXPECT_EQ(item.m_ptTopLeft, expected) << c.dx << "," << c.dy;
        }
    }
    // The delta is a 16-bit signed value: 65536 + 5 moves by 5.
    CItemBase item = MakeItem(100, 100, 200, 160);
    item.MoveWithinScreen(0, 0, 65541, 0);
    EXPECT_EQ(item.m_ptTopLeft, CPoint(105, 100));
}

TEST(ItemBase, CornerDraggedPastTheOtherLeavesAnEmptyOutline) {
    CItemBase item = MakeItem(100, 100, 200, 160);
    item.m_bSelected = 1;
    item.OnLButtonDown(200, 160);  // handle 5
    EXPECT_EQ(item.m_iHandle, 5);
    EXPECT_EQ(item.m_bDragging, 1);
    EXPECT_EQ(item.OnMouseMove(nullptr, 200, 160, 50, 60), 1);
    item.OnLButtonUp(50, 60);
    EXPECT_EQ(item.m_ptBottomRight, CPoint(50, 60));
    // The corners are not swapped: right is now 50 and left still 100, so the outline holds no
    // point. Handle 5 has followed its corner and covers 46 to 53 by 56 to 63.
    EXPECT_EQ(item.HitTest(65, 90), -1);  // inside the shown area, but the outline is empty
    EXPECT_EQ(item.HitTest(50, 60), 5);   // the handles still hit
}

TEST(ItemBase, SelectionByButtonDown) {
    CItemBase item = MakeItem(10, 10, 50, 50);
    // The result tells whether the selection changed, not whether the item was hit: 1 for
    // selecting and for deselecting, 0 when the state stays as it was.
    EXPECT_EQ(item.OnLButtonDown(30, 30), 1);  // newly selected
    EXPECT_EQ(item.m_bSelected, 1);
    EXPECT_EQ(item.m_bDragging, 1);
    item.OnLButtonUp(30, 30);
    EXPECT_EQ(item.OnLButtonDown(30, 30), 0);  // already selected: a drag starts
    EXPECT_EQ(item.m_bDragging, 1);
    EXPECT_EQ(item.OnLButtonDown(200, 200), 1);  // beside it: deselected
    EXPECT_EQ(item.m_bSelected, 0);
    EXPECT_EQ(item.m_bDragging, 0);
    EXPECT_EQ(item.OnLButtonDown(200, 200), 0);
}

TEST(ItemBase, CreationEndsAtButtonUp) {
    CItemBase item = MakeItem(10, 10, 10, 10);
    item.m_bCreating = 1;
    // The release point becomes the bottom-right corner. Here it equals the top-left one, so the
    // item has no size.
    EXPECT_EQ(item.OnLButtonUp(10, 10), -1);  // no extent: the canvas deletes it
    item.m_bCreating = 1;
    EXPECT_EQ(item.OnLButtonUp(30, 40), 0);
    EXPECT_EQ(item.m_ptBottomRight, CPoint(30, 40));
    EXPECT_EQ(item.m_bCreating, 0);
    EXPECT_EQ(item.OnLButtonUp(99, 99), 0);  // not creating: the corner stays
    EXPECT_EQ(item.m_ptBottomRight, CPoint(30, 40));
}

TEST(ItemBase, CursorFollowsTheHandleUnderTheMouse) {
    CItemBase item = MakeItem(100, 100, 200, 160);
    RecordingCanvas canvas;
    item.OnMouseMove(&canvas, 0, 0, 150, 130);
    EXPECT_TRUE(canvas.cursors.empty());  // not selected: no cursor change
    item.m_bSelected = 1;
    // Opposite handles share a cursor: 1 with 5, 2 with 6, 3 with 7 and 4 with 8. The middle
    // handle shares its cursor with the rest of the inside.
    const std::pair<CPoint, int> cases[] = {
        {{100, 100}, cursor::DiagonalNwSe}, {{200, 160}, cursor::DiagonalNwSe},
        {{150, 100}, cursor::Vertical},     {{150, 160}, cursor::Vertical},
        {{200, 100}, cursor::DiagonalNeSw}, {{100, 160}, cursor::DiagonalNeSw},
        {{200, 130}, cursor::Horizontal},   {{100, 130}, cursor::Horizontal},
        {{150, 130}, cursor::Move},         {{120, 140}, cursor::Move},
        {{300, 300}, cursor::Cross},
    };
    for (const auto& [p, id] : cases) {
        canvas.cursors.clear();
        EXPECT_EQ(item.OnMouseMove(&canvas, 0, 0, p.x, p.y), 0);
        ASSERT_EQ(canvas.cursors.size(), 1u);
        EXPECT_EQ(canvas.cursors[0], id) << p.x << "," << p.y;
    }
}

TEST(ItemBase, MouseMovesAreTracedOnlyWhenAsked) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be replaced before the test
    // returns, or a later trace line would write to a dead object.
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::SetConsoleOpen(true);
    CItemBase item = MakeItem(1, 2, 3, 4);
    item.OnMouseMove(nullptr, 0, 0, 50, 50);
    EXPECT_TRUE(lines.empty());
    theApp.m_bTraceItems = 1;
    item.OnMouseMove(nullptr, 0, 0, 50, 50);
    trace::SetConsoleOpen(false);
    trace::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    // The line gives the four corner values first and ends in -1, the handle for (50, 50), which
    // lies outside the item.
    EXPECT_EQ(lines[0], "CItemBase 1,2,3,4,0 ;-1");
}

TEST(ItemBase, TrackerDrawing) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    CItemBase item = MakeItem(20, 20, 80, 80);
    item.DrawTracker(&dc);
    // Drawing the tracker also marks the item as selected; no button press is needed before.
    EXPECT_EQ(item.m_bSelected, 1);
    const COLORREF blue = RGB(0, 0, 255);
    // Handle squares: 8 x 8, right and bottom edges left out.
    EXPECT_EQ(dc.GetPixel(16, 16), blue);
    EXPECT_EQ(dc.GetPixel(23, 23), blue);
    EXPECT_EQ(dc.GetPixel(24, 24), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(50, 50), blue);  // handle 9 in the middle
    // The dotted outline runs along (19,19)-(81,81), between the handles partly yellow.
    int yellow = 0;
    // Columns 24 to 45 are the 22 pixels between handle 1, which ends at 23, and handle 2, which
    // starts at 46. A solid yellow line would give 22 and a missing one 0, so a count between the
    // limits shows a dotted one.
    for (int x = 24; x < 46; ++x)
        yellow += dc.GetPixel(x, 19) == RGB(255, 255, 0);
    EXPECT_GT(yellow, 5);
    EXPECT_LT(yellow, 22);
    // No fill inside the outline.
    EXPECT_EQ(dc.GetPixel(35, 65), RGB(255, 255, 255));
    // The previous pen and brush are back.
    EXPECT_NE(dc.GetCurrentPen(), nullptr);
}
