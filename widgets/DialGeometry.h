#pragma once
// The dial gauge's geometry: where its polygon pointer lies at an angle, and the parallelogram
// into which its needle picture is drawn. Angles are whole degrees, counted from straight down
// (0 down, 90 right, 180 up, 270 left).

#include <array>
#include <vector>

#include "platform/core/Point.h"

class CDialGeometry {
public:
    // The polygon holds at most this many vertices.
    static constexpr int kMaxVertices = 20;

    // Sine and cosine of a whole degree from the dial's own single-precision table of 0..90
    // degrees; any angle (negative, or above 360) folds into the table.
    static float Sin(int nDegrees);
    static float Cos(int nDegrees);

    // The pointer polygon turned to the angle nAngle about (cx, cy): vertex i is (xs[i], ys[i])
    // with the y axis up and the origin at the centre; the screen points are truncated. The
    // flood fill starts at the vertices' mean (*pFillStart).
    static std::vector<CPoint> PointerPolygon(int nAngle, int cx, int cy, const short* xs,
                                              const short* ys, int nCount, CPoint* pFillStart);

    // The upper-left, upper-right and lower-left corners of a w x h needle picture whose item
    // stands at (left, top), turned by nTurn degrees (positive clockwise on screen) about the
    // point nDrop pixels below its bottom centre.
    static std::array<CPoint, 3> NeedleCorners(int nTurn, int w, int h, int left, int top,
                                               int nDrop);
};
