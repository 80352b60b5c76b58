#pragma once

#include <memory>
#include <vector>

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/gdi/GdiObject.h"

class CDC;

// A region as geometry, for hit tests: a rectangle, an ellipse, polygons or a combination of
// regions. It answers whether a pixel lies inside; it is never drawn.
// - A rectangle (l, t, r, b) holds the pixels l..r-1, t..b-1.
// - An ellipse holds exactly the pixels CDC::Ellipse covers for the same box (outline
//   included), so a hit test agrees with what the canvas shows.
// - Polygons and paths have their vertices on pixel corners and hold the pixels whose centres
//   lie inside (ALTERNATE or WINDING).
class CRgn : public CGdiObject {
public:
    CRgn();
    ~CRgn() override;

    // Each Create fails (FALSE) on a region that already holds one.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const CRect& rect) {
        return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    // FALSE when a coordinate lies beyond the drawing layer's limit (gdi::detail::kCoordLimit).
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(const CRect& rect) {
        return CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    // FALSE for fewer than 2 points or an unknown fill mode.
    BOOL CreatePolygonRgn(const CPoint* lpPoints, int nCount, int nPolyFillMode);
    // Takes the ended path of the context (CDC::BeginPath ... EndPath) with its poly fill mode,
    // and clears the path. FALSE, leaving the region empty, when the path is not ended or has no
    // figure of three points or more.
    BOOL CreateFromPath(CDC* pDC);

    // this := pRgn1 <mode> pRgn2 (RGN_COPY takes pRgn1 alone). The region must already be
    // created (an empty rectangle will do), as must the operands. Returns NULLREGION when the
    // result's bounding box is empty, SIMPLEREGION for a plain rectangle, COMPLEXREGION
    // otherwise, RGN_ERROR on failure.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
    // Makes this a copy of pRgnSrc (creating it if needed).
    int CopyRgn(CRgn* pRgnSrc);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(const CRect& rect) { SetRectRgn(rect.left, rect.top, rect.right, rect.bottom); }
    int OffsetRgn(int x, int y);
    int OffsetRgn(CPoint point) { return OffsetRgn(point.x, point.y); }

    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }
    // The smallest rectangle holding every pixel of the region (possibly larger for
    // combinations); returns the region kind as CombineRgn does.
    int GetRgnBox(CRect* pRect) const;

    struct Shape;  // internal geometry

private:
    void Release() override;
    int RegionKind() const;

    std::shared_ptr<const Shape> m_shape;
};
