// The dial's geometry tables: the table sine and cosine over every range, the polygon pointer at
// the mid angle and the needle picture's parallelogram.

#include <gtest/gtest.h>

#include <climits>

#include "widgets/DialGeometry.h"

namespace {

TEST(DialGeometryTest, TableSineAndCosineFoldEveryAngleIntoTheTable) {
    struct Case {
        int deg;
        float sin, cos;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f},
        {30, 0.5f, 0.866025f},
        {90, 1.0f, 0.0f},
        {120, 0.866025f, -0.5f},
        {200, -0.342020f, -0.939693f},
        {300, -0.866025f, 0.5f},
        {360, 0.0f, 1.0f},
        {450, 1.0f, 0.0f},
        {-30, -0.5f, 0.866025f},
        {-90, -1.0f, 0.0f},
        // 180 - 65535 as a 16-bit turn: folds to -195 degrees.
        {-65355, 0.258819f, -0.965926f},
        {-2147483647 - 1, -0.788011f, -0.615661f},
        {2147483647, 0.798636f, -0.601815f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        EXPECT_FLOAT_EQ(CDialGeometry::Sin(c.deg), c.sin);
        EXPECT_FLOAT_EQ(CDialGeometry::Cos(c.deg), c.cos);
    }
}

TEST(DialGeometryTest, ThePointerPolygonTurnsToTheMidAngle) {
    // The new dial's pointer about the centre (200, 197).
    const short xs[] = {-3, -3, 0, 3, 3};
    const short ys[] = {-1, 91, 106, 91, -1};
    struct Case {
        int angle;
        std::vector<CPoint> points;
        CPoint fill;
    };
    const Case cases[] = {
        // Straight up (the range 90..270).
        {180, {{197, 198}, {197, 106}, {200, 91}, {203, 106}, {203, 198}}, {200, 139}},
        // Right (0..180): the tip falls a pixel short, as the truncated turn puts it.
        {90, {{198, 194}, {290, 193}, {305, 196}, {291, 199}, {199, 200}}, {257, 196}},
        {270, {{200, 200}, {108, 199}, {94, 196}, {109, 193}, {201, 194}}, {142, 196}},
        {135, {{197, 195}, {262, 130}, {274, 122}, {266, 134}, {201, 199}}, {240, 156}},
        {0, {{202, 195}, {203, 287}, {200, 302}, {197, 288}, {196, 196}}, {200, 254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CPoint fill;
        EXPECT_EQ(CDialGeometry::PointerPolygon(c.angle, 200, 197, xs, ys, 5, &fill), c.points);
        EXPECT_EQ(fill, c.fill);
    }
    // A count beyond the twenty vertices reads no further than them.
    short many[40] = {};
    EXPECT_EQ(CDialGeometry::PointerPolygon(180, 0, 0, many, many + 20, 300, nullptr).size(), 20u);
    EXPECT_TRUE(CDialGeometry::PointerPolygon(180, 0, 0, many, many, -4, nullptr).empty());
}

TEST(DialGeometryTest, TheNeedleTurnsAboutThePointBelowItsBottomCentre) {
    // A 4 x 10 needle standing at (50, 20), its turning point 30 below its bottom.
    struct Case {
        int turn;
        std::array<CPoint, 3> corners;  // upper left, upper right, lower left
    };
    const Case cases[] = {
        {0, {CPoint(50, 20), CPoint(54, 20), CPoint(50, 30)}},
        {90, {CPoint(92, 58), CPoint(92, 62), CPoint(82, 58)}},
        {-90, {CPoint(12, 62), CPoint(12, 58), CPoint(22, 62)}},
        {180, {CPoint(54, 100), CPoint(50, 100), CPoint(54, 90)}},
        {45, {CPoint(79, 30), CPoint(81, 32), CPoint(72, 37)}},
        {-30, {CPoint(30, 26), CPoint(34, 24), CPoint(35, 35)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        EXPECT_EQ(CDialGeometry::NeedleCorners(c.turn, 4, 10, 50, 20, 30), c.corners);
    }
    // A needle standing far out: its corners wrap at 32 bits as its stored corner does.
    EXPECT_EQ(CDialGeometry::NeedleCorners(0, 4, 10, INT_MAX - 2, INT_MIN, 30),
              (std::array<CPoint, 3>{CPoint(INT_MAX - 2, INT_MIN), CPoint(INT_MIN + 1, INT_MIN),
                                     CPoint(INT_MAX - 2, INT_MIN + 10)}));
}

}  // namespace
