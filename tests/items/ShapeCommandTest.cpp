// Display commands of the shape items: the bytes of the documented examples, the same bytes in
// every instruction mode and from BuildCommandVector, and lengths that always equal the bytes
// written.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>

#include "ShapeTestSupport.h"
#include "app/ItemKinds.h"
#include "items/ItemArc.h"
#include "items/ItemCommand.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemLine.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"

using namespace shapetest;

namespace {

// Builds shape items with known geometry and compares their display commands byte for byte. The
// helpers here create items by setting fields directly, the example table pairs each item with its
// expected bytes, and later tests cover zero extents, short buffers, random geometry and the
// writer itself. Each command can be measured with GetCommandLength, written by BuildCommand at
// the shared allSizeIndex, or written by BuildCommandVector at a given position, and these have to
// agree. Tests that set allSizeIndex put it back to 0, since later writes start from it.
template <typename T>
std::unique_ptr<T> Box(int l, int t, int r, int b, int style = 0) {
    auto item = std::make_unique<T>();
    item->m_ptTopLeft = CPoint(l, t);
    item->m_ptBottomRight = CPoint(r, b);
    item->m_iStyle = style;
    return item;
}

// The colour indexes 3 and 5 travel as the two halves of one byte, 0x35. The resulting command is
// 13 bytes long, which the short buffer test depends on.
std::unique_ptr<CItemRectangle> FilledRectangle() {
    auto rect = std::make_unique<CItemRectangle>(ClickRect(10, 20, RGB(1, 2, 3), 3, 5, 0, 1));
    rect->m_ptBottomRight = CPoint(300, 200);
    rect->m_iPenWidth = 2;
    return rect;
}

// The colour pair 15 and 0 becomes 0xF0; the pen width 3 and the anti-alias flag 1 are the last
// two bytes of the command.
std::unique_ptr<CItemLine> ExampleLine() {
    auto line = std::make_unique<CItemLine>(10, 10, 100, 10, 0, 15, 0, 3);
    line->m_bAntiAlias = 1;
    return line;
}

// Colours 0xA and 0xB pack into 0xAB. The pen width and anti-alias flag show up only in polyline
// commands; a polygon writes neither.
template <typename T>
std::unique_ptr<T> PointShape(std::initializer_list<CPoint> points, int pen = 2, int aa = 1) {
    auto item = std::make_unique<T>();
    item->m_arrPoints = points;
    item->m_cColorRow = 0xA;
    item->m_cColorCol = 0xB;
    item->m_iPenWidth = pen;
    item->m_bAntiAlias = aa;
    return item;
}

// Arcs and sectors reuse the two corner fields: m_ptTopLeft holds the start point and
// m_ptBottomRight the end point.
template <typename T>
std::unique_ptr<T> ArcShape(CPoint c, CPoint start, CPoint end) {
    auto item = std::make_unique<T>();
    item->m_ptCenter = c;
    item->m_ptTopLeft = start;
    item->m_ptBottomRight = end;
    item->m_cColorRow = 1;
    item->m_cColorCol = 4;
    item->m_iPenWidth = 2;
    return item;
}

struct Example {
    const char* name;
    // A factory rather than an item, so that each instruction mode gets a freshly built one.
    std::function<std::unique_ptr<CItemBase>()> make;
    Bytes expected;
};

// Coordinates are 16-bit with the low byte first, so 300 is 0x2C, 0x01. For rectangles, style bit
// 0x8000 selects the 24-bit colour form and bit 0 the filled one, which gives four different
// command codes.
std::vector<Example> Examples() {
    return {
        {"filled rectangle",
         [] { return FilledRectangle(); },
         {0x1B, 0x41, 0x35, 0x0A, 0x00, 0x14, 0x00, 0x2C, 0x01, 0xC8, 0x00, 0x02, 0x00}},
        {"hollow 24-bit rectangle",
         [] {
             // The colour value is 0x00336699. Its three low bytes go out from high to low, and
             // the top byte follows them: 33 66 99 00.
             return std::make_unique<CItemRectangle>(1, 2, 3, 4, RGB(0x99, 0x66, 0x33), 0, 0x8000);
         },
         {0x1B, 0x35, 0x33, 0x66, 0x99, 0x00, 1, 0, 2, 0, 3, 0, 4, 0, 0x01, 0x01}},
        {"filled 24-bit rectangle",
         [] { return std::make_unique<CItemRectangle>(0, 0, 5, 6, 0xAB112233u, 0, 0x8001); },
         {0x1B, 0x34, 0x11, 0x22, 0x33, 0xAB, 0, 0, 0, 0, 5, 0, 6, 0, 0x01, 0x00}},
        {"wide ellipse",
         [] {
             // The longer axis gets ratio 100 and the other its percentage: 100 x 100 / 200 = 50.
             // The filled style selects code 0x13 in the second part, where a hollow ellipse has
             // 0x59.
             auto e = Box<CItemEllipse>(0, 0, 200, 100, 1);
             e->m_cColorRow = 2;
             e->m_cColorCol = 7;
             return e;
         },
         {0x1B, 0x4E, 0x64, 0x32, 0x1B, 0x13, 0x27, 0x64, 0, 0x32, 0, 0x32, 0, 0x01, 0x00}},
        {"tall hollow ellipse",
         [] { return Box<CItemEllipse>(0, 0, 50, 100, 0); },
         {0x1B, 0x4E, 0x32, 0x64, 0x1B, 0x59, 0x00, 0x19, 0, 0x32, 0, 0x32, 0, 0x01, 0x00}},
        {"circle",
         [] {
             // The second corner is a point on the rim: an offset of (3,4) from the centre gives
             // radius 5. Both ratios are 100.
             auto c = std::make_unique<CItemRound>(100, 100, 0, 15, 15, 0, 0);
             c->m_ptBottomRight = CPoint(103, 104);
             return c;
         },
         {0x1B, 0x4E, 0x64, 0x64, 0x1B, 0x59, 0xFF, 0x64, 0, 0x64, 0, 0x05, 0, 0x01, 0x00}},
        {"fill",
         [] {
             auto f = std::make_unique<CItemFill>();
             f->m_ptSeed = CPoint(320, 240);
             f->m_cFillRow = 1;
             f->m_cFillCol = 2;
             f->m_cBorderRow = 15;
             f->m_cBorderCol = 15;
             return f;
         },
         {0x1B, 0x2A, 0x40, 0x01, 0xF0, 0x00, 0x12, 0xFF}},
        {"line",
         [] { return ExampleLine(); },
         {0x1B, 0x46, 0xF0, 0x0A, 0x00, 0x0A, 0x00, 0x64, 0x00, 0x0A, 0x00, 0x03, 0x01}},
        {"polyline of three points",
         [] {
             // Three points make two segments of 13 bytes, and the width and anti-alias bytes are
             // then repeated once at the end.
             return PointShape<CItemPoly>({{1, 2}, {3, 4}, {5, 6}});
         },
         {0x1B, 0x46, 0xAB, 1, 0, 2, 0, 3, 0, 4, 0, 2, 1,  //
          0x1B, 0x46, 0xAB, 3, 0, 4, 0, 5, 0, 6, 0, 2, 1,  //
          2,    1}},
        {"polyline of one point",
         [] {
             // One point has no segment, so just the closing pair remains.
             return PointShape<CItemPoly>({{1, 2}});
         },
         {2, 1}},
        {"polygon of three points",
         [] {
             // The third segment closes the shape from (5,6) back to (1,2).
             return PointShape<CItemMultiLine>({{1, 2}, {3, 4}, {5, 6}});
         },
         {0x1B, 0x46, 0xAB, 1, 0, 2, 0, 3, 0, 4, 0,  //
          0x1B, 0x46, 0xAB, 3, 0, 4, 0, 5, 0, 6, 0,  //
          0x1B, 0x46, 0xAB, 5, 0, 6, 0, 1, 0, 2, 0}},
        {"polygon of one point",
         [] {
             // The closing segment is still written for a single point, running from the point to
             // itself.
             return PointShape<CItemMultiLine>({{7, 8}});
         },
         {0x1B, 0x46, 0xAB, 7, 0, 8, 0, 7, 0, 8, 0}},
        {"arc",
         [] {
             // Angles are whole degrees clockwise from the right, as y grows downward: the start
             // point is at 0 and the end point, straight below the centre, at 90 (0x5A).
             return ArcShape<CItemArc>({100, 100}, {150, 100}, {100, 150});
         },
         {0x1B, 0x16, 0x14, 0x64, 0, 0x64, 0, 0x32, 0, 0x00, 0, 0x5A, 0, 0x02, 0x00}},
        {"sector",
         [] {
             // The radius comes from the start point, offset (3,4), and not from the end point 60
             // pixels away. The start angle of 53.13 degrees is written as 53 (0x35).
             return ArcShape<CItemPie>({100, 100}, {103, 104}, {40, 100});
         },
         {0x1B, 0x17, 0x14, 0x64, 0, 0x64, 0, 0x05, 0, 0x35, 0, 0xB4, 0, 0x02, 0x00}},
        // Negative coordinates (an item pulled back over the left or top edge) go out as 16-bit
        // two's complement.
        {"rectangle over the top left edge",
         [] { return Box<CItemRectangle>(-5, -1, 10, 300); },
         {0x1B, 0x5A, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0x0A, 0x00, 0x2C, 0x01, 0x01, 0x00}},
        {"line beyond 16 bits",
         [] {
             // Only the low 16 bits are kept: 65537 becomes 1, and 40000 goes out as 0x9C40
             // without being clamped.
             auto line = std::make_unique<CItemLine>(-2, 65537, -32768, 40000, 0, 0, 1, 1);
             return line;
         },
         {0x1B, 0x46, 0x01, 0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80, 0x40, 0x9C, 0x01, 0x00}},
        {"fill with a negative seed",
         [] {
             auto f = std::make_unique<CItemFill>();
             f->m_ptSeed = CPoint(-1, -256);
             return f;
         },
         {0x1B, 0x2A, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x00}},
    };
}

}  // namespace

TEST(ShapeCommands, ExamplesInEveryInstructionMode) {
    // Item commands are always the plain form; the instruction mode only changes what the page
    // wraps around them.
    for (int mode : {0, 1, 2}) {
        theApp.m_bLongCmd = mode;
        for (const Example& example : Examples()) {
            auto item = example.make();
            EXPECT_EQ(CommandBytes(*item), example.expected) << example.name << ", mode " << mode;
            EXPECT_EQ(item->GetCommandLength(), static_cast<int>(example.expected.size()))
                << example.name;
            std::pair<int, int> result;
            EXPECT_EQ(VectorBytes(*item, &result), example.expected) << example.name;
            // The pair is the byte count and that count plus 5; the 8-byte fill gives (8, 13).
            EXPECT_EQ(result, std::make_pair(static_cast<int>(example.expected.size()),
                                             5 + static_cast<int>(example.expected.size())))
                << example.name;
        }
    }
}

TEST(ShapeCommands, ShapesWithoutExtentWriteNothing) {
    std::vector<std::unique_ptr<CItemBase>> items;
    // Having no extent means something different per shape: equal corners for a rectangle, either
    // axis being zero for an ellipse, zero radius for a circle, no points at all for the point
    // shapes, and identical start and end points for arcs and sectors.
    items.push_back(Box<CItemRectangle>(7, 7, 7, 7));
    items.push_back(Box<CItemRectangle>(7, 7, 7, 7, 0x8000));
    items.push_back(Box<CItemEllipse>(10, 10, 10, 90));  // no width
    items.push_back(Box<CItemEllipse>(10, 10, 90, 10));  // no height
    items.push_back(Box<CItemEllipse>(3, 3, 3, 3));
    items.push_back(Box<CItemRound>(50, 50, 50, 50));
    items.push_back(std::make_unique<CItemLine>(4, 4, 4, 4, 0, 0, 0, 1));
    items.push_back(PointShape<CItemPoly>({}));
    items.push_back(PointShape<CItemMultiLine>({}));
    items.push_back(ArcShape<CItemArc>({0, 0}, {5, 5}, {5, 5}));
    items.push_back(ArcShape<CItemPie>({0, 0}, {5, 5}, {5, 5}));
    for (auto& item : items) {
        EXPECT_EQ(item->GetCommandLength(), 0) << item->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(CommandBytes(*item), Bytes{}) << item->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(VectorBytes(*item), Bytes{});
    }
}

TEST(ShapeCommands, WritingPastTheMeasuredEndThrows) {
    auto rect = FilledRectangle();
    CByteArray out;
    out.SetSize(12);  // one byte short
    // BuildCommand starts at this shared index, so a value left by another test would change where
    // it runs out of room. The vector form takes its start position as the last argument instead.
    allSizeIndex = 0;
    EXPECT_THROW(rect->BuildCommand(0, &out), std::out_of_range);
    EXPECT_THROW(rect->BuildCommandVector(0, &out, 0), std::out_of_range);
    // A write that throws part way can leave the index advanced.
    allSizeIndex = 0;
}

// Every shape kind over randomised geometry, negative and beyond 16 bits included: the measured
// length is exactly what the builders write, and both builders write the same bytes.
TEST(ShapeCommands, MeasuredLengthEqualsBytesWritten) {
    // The fixed seed repeats the same rounds on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(20240611);
    // The range goes past the signed 16-bit limits of -32768 and 32767, so truncated coordinates
    // occur too.
    std::uniform_int_distribution<int> coord(-40000, 40000);
    std::uniform_int_distribution<int> small(-3, 3);
    std::uniform_int_distribution<int> count(0, 7);
    std::uniform_int_distribution<int> style(0, 3);
    auto pick = [&] {
        // Often near the last point, so that coinciding points and zero extents come up.
        return CPoint(coord(rng), coord(rng));
    };
    for (int round = 0; round < 400; ++round) {
        const CPoint a = pick();
        // In one round of three b lies within 3 pixels of a, and in one of five c equals b. The
        // arc below then has identical start and end points and must measure 0.
        const CPoint b = (round % 3 == 0) ? a + CPoint(small(rng), small(rng)) : pick();
        const CPoint c = (round % 5 == 0) ? b : pick();
        std::vector<std::unique_ptr<CItemBase>> items;
        const int styles[] = {0, 1, 0x8000, 0x8001};
        items.push_back(Box<CItemRectangle>(a.x, a.y, b.x, b.y, styles[style(rng)]));
        items.push_back(Box<CItemEllipse>(a.x, a.y, b.x, b.y, style(rng) & 1));
        items.push_back(Box<CItemRound>(a.x, a.y, b.x, b.y, style(rng) & 1));
        items.push_back(std::make_unique<CItemLine>(a.x, a.y, b.x, b.y, 0, 1, 2, 3));
        auto fill = std::make_unique<CItemFill>();
        fill->m_ptSeed = a;
        items.push_back(std::move(fill));
        auto poly = std::make_unique<CItemPoly>();
        auto polygon = std::make_unique<CItemMultiLine>();
        const int n = count(rng);
        for (int i = 0; i < n; ++i) {
            // Every second point is a again, so a polygon with an odd count ends where it began.
            // With three points a, p, a the closing segment has no length but still counts.
            const CPoint p = (i % 2) ? pick() : a;
            poly->AddPoint(p.x, p.y);
            polygon->AddPoint(p.x, p.y);
        }
        items.push_back(std::move(poly));
        items.push_back(std::move(polygon));
        items.push_back(ArcShape<CItemArc>(a, b, c));
        // The points are passed in another order than for the arc, so rounds with c equal to b put
        // the sector's end point on its centre.
        items.push_back(ArcShape<CItemPie>(c, a, b));
        for (auto& item : items) {
            const Bytes bytes = CommandBytes(*item);
            ASSERT_EQ(static_cast<int>(bytes.size()), item->GetCommandLength())
                << item->GetRuntimeClass()->m_lpszClassName << " round " << round;
            ASSERT_EQ(VectorBytes(*item), bytes) << item->GetRuntimeClass()->m_lpszClassName;
        }
    }
}

TEST(ShapeCommands, PointShapeLengths) {
    for (int n = 0; n <= 5; ++n) {
        CItemPoly poly;
        CItemMultiLine polygon;
        for (int i = 0; i < n; ++i) {
            poly.AddPoint(i, 2 * i);
            polygon.AddPoint(i, 2 * i);
        }
        // n points give n - 1 segments of 13 bytes plus the closing pair, 13(n - 1) + 2 = 13n -
        // 11: 2 for one point and 28 for three. Zero points need their own branch, as the formula
        // would go negative.
        EXPECT_EQ(poly.GetCommandLength(), n == 0 ? 0 : 13 * n - 11);
        // The closing segment makes the number of segments equal to the number of points, down to
        // zero.
        EXPECT_EQ(polygon.GetCommandLength(), 11 * n);
    }
}

// The ellipse keeps what the display reads: the radius is half the height even when the width
// is the longer axis, and the ratios truncate.
TEST(ShapeCommands, EllipseRatiosAndRadius) {
    struct Case {
        int l, t, r, b;
        BYTE ratioX, ratioY;
        int cx, cy, radius;
    };
    // In the 300 x 7 case the short ratio is 700 / 300 = 2, and the centre row and the radius are
    // both 7 / 2 = 3. The fourth case gives the corners in reverse order and must match the first.
    const Case cases[] = {
        {0, 0, 200, 100, 100, 50, 100, 50, 50}, {0, 0, 50, 100, 50, 100, 25, 50, 50},
        {0, 0, 300, 7, 100, 2, 150, 3, 3},      {200, 100, 0, 0, 100, 50, 100, 50, 50},
        {-10, -10, 20, 50, 50, 100, 5, 20, 30}, {5, 5, 8, 8, 100, 100, 6, 6, 1},
    };
    for (const Case& c : cases) {
        auto e = Box<CItemEllipse>(c.l, c.t, c.r, c.b);
        const Bytes bytes = CommandBytes(*e);
        // This has to stop the test on a mismatch, because the checks below index up to byte 12.
        ASSERT_EQ(bytes.size(), 15u);
        EXPECT_EQ(bytes[2], c.ratioX) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(bytes[3], c.ratioY);
        // The cast restores the sign of a centre coordinate, which is sent as 16-bit two's
        // complement; the radius is read as unsigned.
        EXPECT_EQ(static_cast<short>(bytes[7] | bytes[8] << 8), c.cx);
        EXPECT_EQ(static_cast<short>(bytes[9] | bytes[10] << 8), c.cy);
        EXPECT_EQ(bytes[11] | bytes[12] << 8, c.radius);
    }
}

TEST(ShapeCommands, WriterStores) {
    CByteArray out;
    out.SetSize(2);
    allSizeIndex = 1;
    // Without a position the writer starts at allSizeIndex, so the first byte lands at 1 and fills
    // the array of two. The next byte throws and leaves the index at 2.
    CCommandWriter atIndex(&out);
    atIndex.Byte(0x1B);
    EXPECT_THROW(atIndex.Byte(0), std::out_of_range);
    // In Grow mode the array is extended instead: the word -2 is stored as FE FF at positions 2
    // and 3.
    CCommandWriter growing(&out, CCommandWriter::Store::Grow);
    growing.Word(-2);
    EXPECT_EQ(allSizeIndex, 4);
    EXPECT_EQ(out.vec(), (Bytes{0x00, 0x1B, 0xFE, 0xFF}));
    // A writer given a position counts on its own and leaves allSizeIndex at 4. Starting at 3 it
    // overwrites FF with the escape byte and appends the letter, so it ends at 5.
    CCommandWriter fromPos(&out, 3, CCommandWriter::Store::Grow);
    fromPos.Esc('F');
    EXPECT_EQ(fromPos.Count(), 2);
    EXPECT_EQ(fromPos.End(), 5);
    EXPECT_EQ(allSizeIndex, 4);
    EXPECT_EQ(out.vec(), (Bytes{0x00, 0x1B, 0xFE, 0x1B, 0x46}));
    allSizeIndex = 0;
}
