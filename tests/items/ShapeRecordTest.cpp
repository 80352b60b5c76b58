// Stored records of the shape items: golden bytes, round trips, the old page format, pen widths
// read from files, pages of another screen size and reading items back by their class names.

#include <gtest/gtest.h>

#include <climits>

#include "ShapeTestSupport.h"
#include "app/ItemKinds.h"
#include "items/ItemArc.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemLine.h"
#include "items/ItemLoadContext.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"

using namespace shapetest;

// Checks the binary records that the shape items write and read through Serialize. Most cases
// build the expected bytes field by field with Record, then either compare them with what
// StoreRecord returns or feed them to LoadRecord, which gives back null when bytes are left over.
// Two settings outside the items steer a load: the CItemLoadScope in force, which selects the old
// or new page form, and theApp.m_fLoadScale, which rescales some points. Both are shared state, so
// a case that changes the scale has to put it back to zero. The last case goes through CObArray
// instead, where items are created from their class names.
class CZarnDoc;

namespace {

// A made-up non-null address that serves only for comparing pointers. No document lives there, so
// a load that dereferenced the page would crash.
CZarnDoc* const kPage = reinterpret_cast<CZarnDoc*>(0x1000);

// The page-file record tail of a box: colour, colour word, style, column, row.
Record RectangleRecord(int kind, int pen, int aa, bool newFormat) {
    Record r;
    // The column byte comes before the row byte, the reverse of the constructors' argument order:
    // ClickRect(..., 3, 5, ...) means row 3 and column 5 and is stored as 5, 3.
    r.I32(kind).Pt(10, 20).Pt(300, 200).I32(0x00336699).I32(0x00FFFFFF).I32(1).U8(5).U8(3);
    if (newFormat)
        r.I32(pen).I32(aa);
    return r;
}

}  // namespace

TEST(ShapeRecords, RectangleAndEllipseGoldenBytes) {
    CItemRectangle rect = ClickRect(10, 20, 0x00336699, 3, 5, 0x00FFFFFF, 1);
    // The constructor takes just the clicked corner, so the opposite corner is set by hand, as are
    // the pen width and anti-alias flag that end the record.
    rect.m_ptBottomRight = CPoint(300, 200);
    rect.m_iPenWidth = 4;
    rect.m_bAntiAlias = 1;
    EXPECT_EQ(StoreRecord(rect), RectangleRecord(kind::RectFilled, 4, 1, true).bytes());

    CItemEllipse ellipse(10, 20, 0x00336699, 3, 5, 0x00FFFFFF, 1);
    ellipse.m_ptBottomRight = CPoint(300, 200);
    ellipse.m_iPenWidth = 4;
    ellipse.m_bAntiAlias = 1;
    EXPECT_EQ(StoreRecord(ellipse), RectangleRecord(kind::EllipseFilled, 4, 1, true).bytes());
}

TEST(ShapeRecords, CircleGoldenBytes) {
    CItemRound circle(100, 90, 0x123456, 7, 8, 0, 0);
    // The second point lies on the rim, here 10 to the right of the centre, which gives a radius
    // of 10.
    circle.m_ptBottomRight = CPoint(110, 90);
    circle.m_iPenWidth = 2;
    Record r;
    // The circle stores a third point, its centre, which repeats the first one. It has no colour
    // word, and its style follows the palette bytes instead of preceding them as in the box
    // record.
    r.I32(kind::CircleHollow).Pt(100, 90).Pt(110, 90).Pt(100, 90).I32(0x123456).U8(8).U8(7);
    r.I32(0).I32(2).I32(0);
    EXPECT_EQ(StoreRecord(circle), r.bytes());
}

TEST(ShapeRecords, FillGoldenBytes) {
    CItemFill fill;
    fill.m_nItemType = kind::Fill;
    fill.m_clrFill = 0x0000FF;
    fill.m_clrBorder = 0xFFFFFF;
    // The -1 shows that the seed is stored as signed 32-bit numbers: its y goes out as four 0xFF
    // bytes.
    fill.m_ptSeed = CPoint(320, -1);
    fill.m_cFillRow = 1;
    fill.m_cFillCol = 2;
    fill.m_cBorderRow = 15;
    fill.m_cBorderCol = 14;
    Record r;
    // The two colours go out fill first, but the palette bytes go out border first, each pair
    // column before row. Four different values (14, 15, 2, 1) make any swap visible.
    r.I32(17).I32(0x0000FF).I32(0xFFFFFF).Pt(320, -1).U8(14).U8(15).U8(2).U8(1);
    EXPECT_EQ(StoreRecord(fill), r.bytes());
    // Three 4-byte numbers, an 8-byte point and four single bytes: 12 + 8 + 4 = 24.
    EXPECT_EQ(r.bytes().size(), 24u);
}

TEST(ShapeRecords, LineAndPointShapeGoldenBytes) {
    // The last four arguments are colour, row 6, column 9 and pen width 5; the record holds the
    // column first.
    CItemLine line(1, 2, 3, 4, 0xABCDEF, 6, 9, 5);
    line.m_bAntiAlias = 1;
    Record lr;
    lr.I32(11).Pt(1, 2).Pt(3, 4).I32(0xABCDEF).U8(9).U8(6).I32(5).I32(1);
    EXPECT_EQ(StoreRecord(line), lr.bytes());

    CItemPoly poly(5, 6, 0x010203, 2, 3);
    poly.AddPoint(-7, 8);
    // The record starts with the bounding box, so CalcHandles has to run after the last point is
    // added and before storing. Points (5, 6) and (-7, 8) give the box (-7, 6)-(5, 8), whose
    // corners are not points of the shape.
    poly.CalcHandles();
    poly.m_iPenWidth = 3;
    Record pr;
    // Pen width and anti-alias sit between the point count and the points.
    pr.I32(18).Pt(-7, 6).Pt(5, 8).I32(0x010203).U8(3).U8(2).I32(2).I32(3).I32(0);
    pr.Pt(5, 6).Pt(-7, 8);
    EXPECT_EQ(StoreRecord(poly), pr.bytes());

    CItemMultiLine polygon(5, 6, 0x010203, 2, 3);
    polygon.AddPoint(-7, 8);
    polygon.CalcHandles();
    Record gr;
    // The polygon's record carries neither pen width nor anti-alias: its points follow the count
    // at once.
    gr.I32(50).Pt(-7, 6).Pt(5, 8).I32(0x010203).U8(3).U8(2).I32(2).Pt(5, 6).Pt(-7, 8);
    EXPECT_EQ(StoreRecord(polygon), gr.bytes());
}

TEST(ShapeRecords, ArcAndSectorGoldenBytes) {
    CItemArc arc(100, 100, 0x00FF00, 4, 1);
    // An arc reuses the corner fields: m_ptTopLeft holds its start point and m_ptBottomRight its
    // end point, while the centre has a field of its own and is stored first.
    arc.m_ptTopLeft = CPoint(150, 100);
    arc.m_ptBottomRight = CPoint(100, 150);
    arc.m_iPenWidth = 2;
    Record r;
    r.I32(40).Pt(100, 100).Pt(150, 100).Pt(100, 150).I32(0x00FF00).U8(1).U8(4).I32(2).I32(0);
    EXPECT_EQ(StoreRecord(arc), r.bytes());

    CItemPie pie(100, 100, 0x00FF00, 4, 1);
    pie.m_ptTopLeft = CPoint(150, 100);
    pie.m_ptBottomRight = CPoint(100, 150);
    pie.m_iPenWidth = 2;
    Bytes expected = r.bytes();
    // The sector's record differs from the arc's in its kind alone. Numbers are little-endian and
    // both kinds are below 256, so changing the first byte turns 40 into 30.
    expected[0] = 30;
    EXPECT_EQ(StoreRecord(pie), expected);
}

// Storing then loading gives back every stored field of every class.
TEST(ShapeRecords, RoundTrips) {
    // The negative x, a colour that uses all four bytes and a style of 0x8001, too big for a
    // signed 16-bit number, would show a field being narrowed on the way.
    CItemRectangle rect = ClickRect(-3, 4, 0x11223344, 1, 2, 0x55, 0x8001);
    rect.m_ptBottomRight = CPoint(40, 50);
    // No load scope is active here, so this also shows that the new page form is the default: read
    // in the old form, the pen width and anti-alias bytes would be left over and LoadRecord would
    // return null.
    auto rect2 = LoadRecord<CItemRectangle>(StoreRecord(rect));
    ASSERT_TRUE(rect2);
    EXPECT_EQ(StoreRecord(*rect2), StoreRecord(rect));
    // A loaded item is finished and must not go on being dragged out as a newly clicked one would.
    EXPECT_EQ(rect2->m_bCreating, 0);
    EXPECT_EQ(rect2->m_nColorWord, 0x55u);

    CItemRound circle(1, 2, 3, 4, 5, 6, 1);
    circle.m_ptBottomRight = CPoint(9, 9);
    circle.m_iPenWidth = 6;
    circle.m_bAntiAlias = 1;
    {
        // TRUE selects the new page form. The scope also supplies the page pointer that the circle
        // picks up while it is read, and the inner block ends its effect before the polyline is
        // loaded.
        CItemLoadScope scope(kPage, TRUE);
        auto circle2 = LoadRecord<CItemRound>(StoreRecord(circle));
        ASSERT_TRUE(circle2);
        EXPECT_EQ(StoreRecord(*circle2), StoreRecord(circle));
        EXPECT_EQ(circle2->m_pDoc, kPage);  // the circle takes the page being read
        EXPECT_EQ(circle2->m_bCreating, 0);
    }

    CItemPoly poly(0, 0, 7, 1, 1);
    // Together with the constructor's point this makes 20 points, the last at (57, -19).
    for (int i = 1; i < 20; ++i)
        poly.AddPoint(i * 3, -i);
    poly.CalcHandles();
    auto poly2 = LoadRecord<CItemPoly>(StoreRecord(poly));
    ASSERT_TRUE(poly2);
    EXPECT_EQ(poly2->m_arrPoints, poly.m_arrPoints);
    // With the adding flag cleared, a loaded polyline is complete and does not wait for further
    // points.
    EXPECT_EQ(poly2->m_bAdding, 0);
    EXPECT_EQ(StoreRecord(*poly2), StoreRecord(poly));

    CItemMultiLine polygon(1, 1, 7, 1, 1);
    polygon.AddPoint(5, 1);
    polygon.AddPoint(3, 9);
    polygon.CalcHandles();
    auto polygon2 = LoadRecord<CItemMultiLine>(StoreRecord(polygon));
    ASSERT_TRUE(polygon2);
    EXPECT_EQ(polygon2->m_arrPoints, polygon.m_arrPoints);
    EXPECT_EQ(polygon2->m_bAdding, 0);

    CItemPie pie(10, 10, 1, 2, 3);
    pie.m_ptTopLeft = CPoint(20, 10);
    pie.m_ptBottomRight = CPoint(10, 0);
    auto pie2 = LoadRecord<CItemPie>(StoreRecord(pie));
    ASSERT_TRUE(pie2);
    EXPECT_EQ(StoreRecord(*pie2), StoreRecord(pie));
    // An arc or sector is drawn in phases, and a loaded one has to be in the last of them because
    // all three of its points are already known.
    EXPECT_EQ(pie2->m_iPhase, CItemArcBase::kPhaseComplete);
    EXPECT_EQ(pie2->m_bCreating, 0);

    CItemFill fill;
    fill.m_ptSeed = CPoint(5, 6);
    fill.m_clrBorder = 9;
    auto fill2 = LoadRecord<CItemFill>(StoreRecord(fill));
    ASSERT_TRUE(fill2);
    EXPECT_EQ(StoreRecord(*fill2), StoreRecord(fill));
}

// Old pages end the box and circle records before pen width and anti-alias, the line record
// before anti-alias, and the polyline's point list follows its count directly.
TEST(ShapeRecords, OldFormatRecords) {
    // FALSE selects the old page form for every load up to the end of this test.
    CItemLoadScope scope(kPage, FALSE);

    // The two zeros are ignored, since newFormat is false and the record ends after the palette
    // bytes.
    auto rect = LoadRecord<CItemRectangle>(RectangleRecord(kind::RectFilled, 0, 0, false).bytes());
    ASSERT_TRUE(rect);
    // Fields that the old record lacks get fixed values: pen width 1 and no anti-aliasing.
    EXPECT_EQ(rect->m_iPenWidth, 1);
    EXPECT_EQ(rect->m_bAntiAlias, 0);
    EXPECT_EQ(rect->m_ptBottomRight, CPoint(300, 200));
    EXPECT_EQ(rect->m_cColorRow, 3);

    auto ellipse =
        LoadRecord<CItemEllipse>(RectangleRecord(kind::EllipseHollow, 0, 0, false).bytes());
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(ellipse->m_nItemType, kind::EllipseHollow);

    Record circle;
    circle.I32(14).Pt(5, 5).Pt(9, 5).Pt(5, 5).I32(0xFF).U8(1).U8(2).I32(1);
    auto round = LoadRecord<CItemRound>(circle.bytes());
    ASSERT_TRUE(round);
    EXPECT_EQ(round->m_iStyle, 1);
    EXPECT_EQ(round->m_iPenWidth, 1);

    Record line;
    // The old line record does hold a pen width, so the 4 has to survive while anti-alias falls
    // back to 0.
    line.I32(11).Pt(1, 2).Pt(3, 4).I32(0).U8(0).U8(0).I32(4);
    auto l = LoadRecord<CItemLine>(line.bytes());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->m_iPenWidth, 4);
    EXPECT_EQ(l->m_bAntiAlias, 0);

    Record poly;
    // The form must be known before the points are read. Taken as a new record, the first point
    // (0, 0) would pass for pen width and anti-alias, (5, 5) would become the first point, and the
    // data would run out before the second.
    poly.I32(18).Pt(0, 0).Pt(5, 5).I32(0).U8(0).U8(0).I32(2).Pt(0, 0).Pt(5, 5);
    auto p = LoadRecord<CItemPoly>(poly.bytes());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_arrPoints, (std::vector<CPoint>{{0, 0}, {5, 5}}));
    EXPECT_EQ(p->m_iPenWidth, 1);

    // The arc and sector records have no old form: all fields are always read.
    Record arc;
    // Pen width 3 and anti-alias 1 are present although the old form is in force, and both have to
    // be read.
    arc.I32(40).Pt(0, 0).Pt(5, 0).Pt(0, 5).I32(0).U8(0).U8(0).I32(3).I32(1);
    auto a = LoadRecord<CItemArc>(arc.bytes());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_iPenWidth, 3);
    EXPECT_EQ(a->m_bAntiAlias, 1);
}

// A pen width read from a file outside 1..6 becomes 1, for every shape that stores one but the
// arc and the sector, which keep any width the shape panel set.
TEST(ShapeRecords, PenWidthFromAFileIsClamped) {
    struct Case {
        int stored, loaded;
    };
    // The cases sit on both sides of each limit: 0 and 7 become 1, while 1 and 6 stay. A width
    // that is too large also falls back to 1 and is not cut down to 6.
    const Case cases[] = {{7, 1}, {-1, 1}, {0, 1}, {1, 1}, {6, 6}, {1000000, 1}};
    for (const Case& c : cases) {
        auto rect = LoadRecord<CItemRectangle>(RectangleRecord(2, c.stored, 0, true).bytes());
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->m_iPenWidth, c.loaded) << c.stored;

        Record line;
        line.I32(11).Pt(1, 2).Pt(3, 4).I32(0).U8(0).U8(0).I32(c.stored).I32(0);
        EXPECT_EQ(LoadRecord<CItemLine>(line.bytes())->m_iPenWidth, c.loaded);

        Record poly;
        // A point count of 0 is accepted and gives a polyline without points, so the record ends
        // after the anti-alias number.
        poly.I32(18).Pt(0, 0).Pt(0, 0).I32(0).U8(0).U8(0).I32(0).I32(c.stored).I32(0);
        EXPECT_EQ(LoadRecord<CItemPoly>(poly.bytes())->m_iPenWidth, c.loaded);

        Record pie;
        pie.I32(30).Pt(0, 0).Pt(5, 0).Pt(0, 5).I32(0).U8(0).U8(0).I32(c.stored).I32(0);
        // The expected value is c.stored, not c.loaded: even -1 and 1000000 come back unchanged.
        EXPECT_EQ(LoadRecord<CItemPie>(pie.bytes())->m_iPenWidth, c.stored);
        Record arc;
        arc.I32(40).Pt(0, 0).Pt(5, 0).Pt(0, 5).I32(0).U8(0).U8(0).I32(c.stored).I32(0);
        EXPECT_EQ(LoadRecord<CItemArc>(arc.bytes())->m_iPenWidth, c.stored);
    }
}

// A page made for a screen twice as wide: the rectangle's and the circle's first point is scaled
// and the second keeps its offset from it; the arc's centre is scaled and its start point keeps
// its offset, its end point stays; lines, polylines, polygons and the fill's seed stay.
TEST(ShapeRecords, PageOfAnotherScreenSize) {
    // The factor lies in the application object, which all tests share, so it stays in force until
    // it is set back to zero near the end.
    theApp.m_fLoadScale = 0.5f;

    CItemRectangle rect = ClickRect(100, 50, 0, 0, 0, 0, 0);
    rect.m_ptBottomRight = CPoint(140, 80);
    auto rect2 = LoadRecord<CItemRectangle>(StoreRecord(rect));
    // The first corner (100, 50) is halved to (50, 25). The stored offset (40, 30) is added
    // unscaled, giving (90, 55), so the box moves but keeps its size.
    EXPECT_EQ(rect2->m_ptTopLeft, CPoint(50, 25));
    EXPECT_EQ(rect2->m_ptBottomRight, CPoint(90, 55));

    CItemRound circle(100, 50, 0, 0, 0, 0, 0);
    circle.m_ptBottomRight = CPoint(130, 50);
    auto circle2 = LoadRecord<CItemRound>(StoreRecord(circle));
    EXPECT_EQ(circle2->m_ptTopLeft, CPoint(50, 25));
    EXPECT_EQ(circle2->m_ptBottomRight, CPoint(80, 25));  // the radius stays 30
    EXPECT_EQ(circle2->m_ptCenter, CPoint(100, 50));      // the stored copy is not scaled

    CItemLine line(100, 50, 60, 90, 0, 0, 0, 1);
    auto line2 = LoadRecord<CItemLine>(StoreRecord(line));
    EXPECT_EQ(line2->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(line2->m_ptBottomRight, CPoint(60, 90));

    CItemPoly poly(100, 60, 0, 0, 0);
    poly.AddPoint(140, 50);
    poly.AddPoint(120, 90);
    // The first point (100, 60) differs from the box corner (100, 50), so a mix-up of points and
    // box would be noticed.
    poly.CalcHandles();  // box (100, 50)-(140, 90)
    auto poly2 = LoadRecord<CItemPoly>(StoreRecord(poly));
    EXPECT_EQ(poly2->m_arrPoints, (std::vector<CPoint>{{100, 60}, {140, 50}, {120, 90}}));
    EXPECT_EQ(poly2->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(poly2->m_ptBottomRight, CPoint(140, 90));

    CItemMultiLine polygon(100, 60, 0, 0, 0);
    polygon.AddPoint(140, 50);
    polygon.AddPoint(120, 90);
    polygon.CalcHandles();
    auto polygon2 = LoadRecord<CItemMultiLine>(StoreRecord(polygon));
    EXPECT_EQ(polygon2->m_arrPoints, (std::vector<CPoint>{{100, 60}, {140, 50}, {120, 90}}));

    CItemArc arc(100, 100, 0, 0, 0);
    arc.m_ptTopLeft = CPoint(150, 100);
    arc.m_ptBottomRight = CPoint(100, 150);
    auto arc2 = LoadRecord<CItemArc>(StoreRecord(arc));
    EXPECT_EQ(arc2->m_ptCenter, CPoint(50, 50));
    // The start point keeps its offset of (50, 0) from the centre: (50, 50) becomes (100, 50).
    EXPECT_EQ(arc2->m_ptTopLeft, CPoint(100, 50));
    EXPECT_EQ(arc2->m_ptBottomRight, CPoint(100, 150));
    // The angles and the radius are not in the record and have to be derived from the loaded
    // points. The start point lies level with the centre and to its right, hence angle 0. The
    // radius of 50 is measured to the start point; the unmoved end point is now about 112 away
    // from the centre.
    arc2->UpdateAnglesFromPoints();
    EXPECT_EQ(arc2->m_wStartAngle, 0);
    EXPECT_EQ(arc2->m_nRadius, 50);

    CItemFill fill;
    fill.m_ptSeed = CPoint(100, 100);
    EXPECT_EQ(LoadRecord<CItemFill>(StoreRecord(fill))->m_ptSeed, CPoint(100, 100));

    // Same screen size: nothing moves.
    theApp.m_fLoadScale = 0.0f;
    // A factor of 0 means no rescaling. Loading creates a new item, so arc still holds its
    // original points and can be stored again.
    EXPECT_EQ(LoadRecord<CItemArc>(StoreRecord(arc))->m_ptCenter, CPoint(100, 100));
}

// Far points on a page of another screen size: lines, polylines, polygons and the arc's end
// point come back with the 32-bit values they store (no 16-bit wrap, no overflow while they
// are read); the arc's centre and start point take the rescaling's 16-bit values, unless the
// centre lies at 2000 or beyond, off the page, where both stay.
TEST(ShapeRecords, FarPointsOfAPageOfAnotherScreenSizeKeepTheirStoredValues) {
    theApp.m_fLoadScale = 0.5f;
    // Every point has at least one coordinate beyond the signed 16-bit range. The two loops pair
    // each point with each, itself included, so differences between them can also exceed 32 bits.
    const CPoint far[] = {{7, 40000}, {-3, -40000}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const CPoint a : far) {
        for (const CPoint b : far) {
            SCOPED_TRACE(std::to_string(a.x) + "," + std::to_string(a.y) + " " +
                         std::to_string(b.x) + "," + std::to_string(b.y));
            Record line;
            line.I32(11).Pt(a.x, a.y).Pt(b.x, b.y).I32(0).U8(0).U8(0).I32(1).I32(0);
            auto pLine = LoadRecord<CItemLine>(line.bytes());
            EXPECT_EQ(pLine->m_ptTopLeft, a);
            EXPECT_EQ(pLine->m_ptBottomRight, b);

            Record poly;
            // The pair goes in as the box just as it is, even when the first point is not the
            // upper left one. It must come back in that order, so loading keeps the stored corners
            // and does not work them out from the points.
            poly.I32(18).Pt(a.x, a.y).Pt(b.x, b.y).I32(0).U8(0).U8(0).I32(2).I32(1).I32(0);
            poly.Pt(a.x, a.y).Pt(b.x, b.y);
            auto pPoly = LoadRecord<CItemPoly>(poly.bytes());
            EXPECT_EQ(pPoly->m_ptTopLeft, a);
            EXPECT_EQ(pPoly->m_ptBottomRight, b);
            EXPECT_EQ(pPoly->m_arrPoints, (std::vector<CPoint>{a, b}));

            Record polygon;
            polygon.I32(50).Pt(a.x, a.y).Pt(b.x, b.y).I32(0).U8(0).U8(0).I32(2);
            polygon.Pt(a.x, a.y).Pt(b.x, b.y);
            auto pPolygon = LoadRecord<CItemMultiLine>(polygon.bytes());
            EXPECT_EQ(pPolygon->m_ptTopLeft, a);
            EXPECT_EQ(pPolygon->m_arrPoints, (std::vector<CPoint>{a, b}));
        }
    }

    // There is no loaded value for the end point, because it is expected to come back as stored in
    // every case.
    struct ArcCase {
        CPoint centre, start, end;
        CPoint centreLoaded, startLoaded;
    };
    // The first two cases have a centre y of 40000, and that one coordinate is enough to leave
    // both points alone, even with x at INT_MIN. A y of -40000 is still rescaled, so the limit
    // applies to large positive values. In the last case x goes from -3 to -1.5 and arrives as -1;
    // the offset (5, 5) then puts the start point at (4, -19995).
    const ArcCase arcs[] = {
        // Off the page.
        {{100, 40000}, {INT_MIN, -40000}, {7, 40000}, {100, 40000}, {INT_MIN, -40000}},
        {{INT_MIN, 40000},
         {INT_MIN + 30, 40040},
         {INT_MAX, INT_MIN},
         {INT_MIN, 40000},
         {INT_MIN + 30, 40040}},
        // Sizes (-2^32 - 100, 80000) keep their low 16 bits: (-100, 14464).
        {{100, -40000}, {INT_MIN, 40000}, {7, 40000}, {50, -20000}, {-50, -5536}},
        // -2^30 has no low 16 bits; the start point is 30 right and 40 below.
        {{INT_MIN, -40000}, {INT_MIN + 30, -39960}, {INT_MAX, INT_MIN}, {0, -20000}, {30, -19960}},
        {{-3, -40000}, {2, -39995}, {-3, -40000}, {-1, -20000}, {4, -19995}},
    };
    for (const ArcCase& c : arcs) {
        // Both kinds share the record layout and the expected results. Inside this loop the name
        // kind is the number and hides the kind namespace, which is why 40 and 30 are written out.
        for (int kind : {40, 30}) {
            SCOPED_TRACE(std::to_string(kind) + ": " + std::to_string(c.centre.x));
            Record r;
            r.I32(kind).Pt(c.centre.x, c.centre.y).Pt(c.start.x, c.start.y).Pt(c.end.x, c.end.y);
            r.I32(0).U8(0).U8(0).I32(1).I32(0);
            std::unique_ptr<CItemArcBase> pArc;
            if (kind == 40)
                pArc = LoadRecord<CItemArc>(r.bytes());
            else
                pArc = LoadRecord<CItemPie>(r.bytes());
            EXPECT_EQ(pArc->m_ptCenter, c.centreLoaded);
            EXPECT_EQ(pArc->m_ptTopLeft, c.startLoaded);
            EXPECT_EQ(pArc->m_ptBottomRight, c.end);
        }
    }
    // Put back to no rescaling, since later tests load items through the same application object.
    theApp.m_fLoadScale = 0.0f;
}

TEST(ShapeRecords, DamagedPointCountsFail) {
    Record tooMany;
    // The count says 3 but only two points follow, so reading the third runs past the end and
    // throws.
    tooMany.I32(18).Pt(0, 0).Pt(0, 0).I32(0).U8(0).U8(0).I32(3).I32(1).I32(0).Pt(1, 1).Pt(2, 2);
    EXPECT_THROW(LoadRecord<CItemPoly>(tooMany.bytes()), CArchiveException);
    Record negative;
    // A negative count has to be refused before it is used as a size.
    negative.I32(50).Pt(0, 0).Pt(0, 0).I32(0).U8(0).U8(0).I32(-1);
    EXPECT_THROW(LoadRecord<CItemMultiLine>(negative.bytes()), CArchiveException);
    Record shortRecord;
    // Three of the four palette bytes are present, 23 bytes instead of 24, so the last read fails.
    shortRecord.I32(17).I32(0).I32(0).Pt(1, 1).U8(0).U8(0).U8(0);
    EXPECT_THROW(LoadRecord<CItemFill>(shortRecord.bytes()), CArchiveException);
}

// A page's item list is read by class name: every shape class is registered under its stored
// name with schema 1.
TEST(ShapeRecords, ItemsAreReadBackByClassName) {
    // Registration has to come before loading, because the archive can create an item only from a
    // class name it can look up.
    RegisterItemClasses();
    CMemFile file;
    {
        // The block closes the archive and ends the items' lifetime before the file is read. The
        // array holds plain pointers to these local objects and does not delete them.
        CArchive ar(&file, CArchive::store);
        CObArray items;
        CItemRectangle rect = ClickRect(1, 1, 0, 0, 0, 0, 1);
        rect.m_ptBottomRight = CPoint(5, 5);
        CItemEllipse ellipse(1, 1, 0, 0, 0, 0, 0);
        CItemRound round(1, 1, 0, 0, 0, 0, 0);
        CItemLine line(1, 1, 2, 2, 0, 0, 0, 1);
        CItemPoly poly(1, 1, 0, 0, 0);
        CItemMultiLine polygon(1, 1, 0, 0, 0);
        CItemArc arc(1, 1, 0, 0, 0);
        CItemPie pie(1, 1, 0, 0, 0);
        CItemFill fill;
        fill.m_nItemType = kind::Fill;
        // A second rectangle at the end checks that an object of a class already met earlier in
        // the same archive is read back as well.
        CItemRectangle rect2 = ClickRect(2, 2, 0, 0, 0, 0, 0);
        for (CObject* item : std::initializer_list<CObject*>{&rect, &ellipse, &round, &line, &poly,
                                                             &polygon, &arc, &pie, &fill, &rect2})
            items.Add(item);
        items.Serialize(ar);
        ar.Close();
    }
    // Built from a pair of iterators, so the zero bytes in the data do not cut the string short
    // before the search.
    const std::string data(file.Data().begin(), file.Data().end());
    for (const char* name : {"CItemRectangle", "CItemEllipse", "CItemRound", "CItemLine",
                             "CItemPoly", "CItemMultiLine", "CItemArc", "CItemPie", "CItemFill"})
        EXPECT_NE(data.find(name), std::string::npos) << name;

    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    CObArray items;
    items.Serialize(ar);
    ASSERT_EQ(items.GetSize(), 10);
    // The kinds stand in the order the items were added. The two rectangles differ by their fill
    // argument: 1 gives kind 2 and 0 gives kind 3.
    const int kinds[] = {2, 5, 104, 11, 18, 50, 40, 30, 17, 3};
    for (int i = 0; i < items.GetSize(); ++i) {
        // Loading allocates the items and the array does not free them, so each is handed to a
        // unique_ptr here.
        std::unique_ptr<CItemBase> item(static_cast<CItemBase*>(items[i]));
        EXPECT_EQ(item->m_nItemType, kinds[i]);
    }
}
