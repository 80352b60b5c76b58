/*
 * Computes screen points for a dial's pointer in two ways: a polygon turned about a centre, and
 * three corners of a turned needle picture. Both take their rotation from the C++ library in
 * double precision; the sine table serves Sin and Cos, through which NeedleCorners finds its extra
 * shift.
 */
#include "widgets/DialGeometry.h"

#include <cmath>

#include "platform/core/WrapInt.h"

namespace {

// sin of 0..90 whole degrees, as the display's firmware tables it.
constexpr float kSine[91] = {
    0.000000f, 0.017452f, 0.034899f, 0.052336f, 0.069756f, 0.087156f, 0.104528f, 0.121869f,
    0.139173f, 0.156434f, 0.173648f, 0.190809f, 0.207912f, 0.224951f, 0.241922f, 0.258819f,
    0.275637f, 0.292372f, 0.309017f, 0.325568f, 0.342020f, 0.358368f, 0.374607f, 0.390731f,
    0.406737f, 0.422618f, 0.438371f, 0.453990f, 0.469472f, 0.484810f, 0.500000f, 0.515038f,
    0.529919f, 0.544639f, 0.559193f, 0.573576f, 0.587785f, 0.601815f, 0.615661f, 0.629320f,
    0.642788f, 0.656059f, 0.669131f, 0.681998f, 0.694658f, 0.707107f, 0.719340f, 0.731354f,
    0.743145f, 0.754710f, 0.766044f, 0.777146f, 0.788011f, 0.798636f, 0.809017f, 0.819152f,
    0.829038f, 0.838671f, 0.848048f, 0.857167f, 0.866025f, 0.874620f, 0.882948f, 0.891007f,
    0.898794f, 0.906308f, 0.913545f, 0.920505f, 0.927184f, 0.933580f, 0.939693f, 0.945519f,
    0.951057f, 0.956305f, 0.961262f, 0.965926f, 0.970296f, 0.974370f, 0.978148f, 0.981627f,
    0.984808f, 0.987688f, 0.990268f, 0.992546f, 0.994522f, 0.996195f, 0.997564f, 0.998630f,
    0.999391f, 0.999848f, 1.000000f,
};

// 0..359 for any non-negative angle.
int Fold(long long nDegrees) {
    // 450 gives 90 and 720 gives 0. A negative input would give a negative remainder and index
    // outside the table, so callers remove the sign first.
    return static_cast<int>(nDegrees % 360);
}

// Mirrors the angle into the table's 0..90 and sets the sign by quadrant: 210 reads entry 30 and
// gives -0.5.
float SinFolded(int a) {
    if (a <= 90)
        return kSine[a];
    if (a <= 180)
        return kSine[180 - a];
    if (a <= 270)
        return -kSine[a - 180];
    return -kSine[360 - a];
}

float CosFolded(int a) {
    if (a <= 90)
        return kSine[90 - a];
    if (a <= 180)
        return -kSine[a - 90];
    if (a <= 270)
        return -kSine[270 - a];
    return kSine[a - 270];
}

}  // namespace

float CDialGeometry::Sin(int nDegrees) {
    // Widened before negation, because the lowest int has no positive counterpart in 32 bits. Sine
    // changes sign with its angle, so -30 gives -0.5; Cos just drops the sign.
    const long long a = nDegrees;
    return a < 0 ? -SinFolded(Fold(-a)) : SinFolded(Fold(a));
}

float CDialGeometry::Cos(int nDegrees) {
    const long long a = nDegrees;
    return CosFolded(Fold(a < 0 ? -a : a));
}

std::vector<CPoint> CDialGeometry::PointerPolygon(int nAngle, int cx, int cy, const short* xs,
                                                  const short* ys, int nCount, CPoint* pFillStart) {
    std::vector<CPoint> points;
    if (nCount < 0)
        nCount = 0;
    if (nCount > kMaxVertices)
        nCount = kMaxVertices;
    // At 180 the turn is zero: vertex (0, 50) about (100, 100) lands at (100, 50), straight up.
    const double h = (nAngle - 180) * 3.14159 / 180;
    const double c = std::cos(h);
    const double s = std::sin(h);
    double sumX = 0;
    double sumY = 0;
    for (int i = 0; i < nCount; ++i) {
        const double x = xs[i] * c - ys[i] * s;
        const double y = xs[i] * s + ys[i] * c;
        sumX += x;
        sumY += y;
        points.emplace_back(static_cast<int>(cx + x), static_cast<int>(cy - y));
    }
    // The mean uses the unrounded vertices. With no vertices *pFillStart is left untouched, which
    // also avoids dividing by zero.
    if (pFillStart != nullptr && nCount > 0)
        *pFillStart =
            CPoint(static_cast<int>(sumX / nCount + cx), static_cast<int>(cy - sumY / nCount));
    return points;
}

std::array<CPoint, 3> CDialGeometry::NeedleCorners(int nTurn, int w, int h, int left, int top,
                                                   int nDrop) {
    // The turn about the bottom centre, as the picture library turns a picture.
    const double r = nTurn * 3.14159265358979323846 / 180;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // Integer division: a width of 15 turns about x = 7.
    const double px = w / 2;
    const double py = h;
    const double corners[3][2] = {{0, 0}, {static_cast<double>(w), 0}, {0, static_cast<double>(h)}};
    // The move that turns it about the point nDrop further down instead, by the dial's table.
    const float d = static_cast<float>(nDrop);
    // Sideways and downward shift of the bottom centre: a turn of 90 with nDrop 10 gives dx = 10
    // and dy = 10.
    const int dx = static_cast<int>(d * Sin(nTurn));
    const int dy = static_cast<int>(d - d * Cos(nTurn));
    std::array<CPoint, 3> out;
    for (int i = 0; i < 3; ++i) {
        const double x = corners[i][0] - px;
        const double y = corners[i][1] - py;
        const long tx = std::lround(px + x * c - y * s) + left;
        const long ty = std::lround(py + x * s + y * c) + top;
        // A far needle wraps at 32 bits, as its stored corner does.
        out[static_cast<size_t>(i)] = CPoint(wrapint::Add(static_cast<LONG>(tx), dx),
                                             wrapint::Add(static_cast<LONG>(ty), dy));
    }
    return out;
}
