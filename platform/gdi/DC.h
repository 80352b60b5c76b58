#pragma once

#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Raster.h"

class CGdiObject;
class CPen;
class CBrush;
class CBitmap;
class CRgn;

// A device context: draws into a 32-bit image (its surface) with the selected pen and brush.
// The surface is either an image handed to the constructor (a window's paint image) or, in a
// memory context, the selected bitmap. A context without a surface draws nothing, reads
// CLR_INVALID and can still record paths (for regions).
//
// Pixel conventions, which items rely on:
// - A rectangle (l, t, r, b) covers columns l..r-1 and rows t..b-1. Rectangle, Ellipse, Arc and
//   Pie order their corners first; the fills (FillRect, FillSolidRect, InvertRect, PatBlt) draw
//   nothing for an empty rectangle.
// - The 1-pixel outline of Rectangle and Ellipse lies on the outermost pixels of that box; the
//   brush fills the pixels inside the outline (all of the box with the null pen).
// - LineTo and Polyline leave out the last pixel of a 1-pixel pen. Wider pens are centred on the
//   1-pixel path with round ends and joins (see gdi::detail::PenTip), the end pixel included.
// - Arc and Pie run counter-clockwise on the screen from the radial through the start point to
//   the radial through the end point; radials that coincide give the whole ellipse.
// - Pens of width 1 with a dash style draw their gaps in the background colour while the
//   background mode is OPAQUE (the default, with white); hatch gaps likewise.
// - Flood fill is 4-connected and stays inside the surface.
// - Stretching picks the nearest source pixel (HALFTONE averages).
// - Coordinates beyond +-65536 are not drawn (gdi::detail::kCoordLimit).
//
// Coordinates are logical: the window origin (SetWindowOrg) is the logical point at the surface's
// top-left pixel. A context whose surface holds only part of a page, with the origin at that
// part's top-left point, draws every pixel of the part as a context over the whole page would
// (hatch patterns included), except that a flood fill stops at the surface's edge and the blends
// of GDI+ smoothing (GdiPlusGraphics.h) may round the other way.
class CDC {
public:
    // A context without a surface; CreateCompatibleDC turns it into a memory context.
    CDC();
    // A context that draws into `target` (not owned; it must outlive the context). An image of
    // another format is converted to Format_RGB32 first.
    explicit CDC(QImage* target);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() { return this; }
    // The image drawn into, or null.
    QImage* GetSurface() const;

    // A memory context: no surface until a bitmap is selected. pDC may be null.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selection. Each returns the object it replaces (the stock defaults at first: BLACK_PEN,
    // WHITE_BRUSH and an empty bitmap), or null when the object is empty and nothing changed.
    // Selecting a bitmap needs a memory context.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }

    // The window origin; returns the previous one.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const { return m_ptOrg; }
    // The logical rectangle the surface covers: SIMPLEREGION, or NULLREGION with an empty
    // rectangle when there is no surface.
    int GetClipBox(CRect* pRect) const;

    // Attributes; each setter returns the previous value.
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_crBk; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_nBkMode; }
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const { return m_nStretchMode; }
    int SetPolyFillMode(int nPolyFillMode);
    int GetPolyFillMode() const { return m_nPolyFillMode; }

    // Pixels. GetPixel gives CLR_INVALID outside the surface; SetPixel returns the colour set,
    // or CLR_INVALID when the point is outside.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(CPoint point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(CPoint point, COLORREF crColor) {
        return SetPixel(point.x, point.y, crColor);
    }

    // Lines with the current pen, from the current position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_ptCurrent; }
    // Joined segments through nCount points; the current position is not used or moved.
    BOOL Polyline(const CPoint* lpPoints, int nCount);
    // The arc of the ellipse in the box from the start radial to the end radial.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const CRect& rect, CPoint ptStart, CPoint ptEnd);
    // Like Arc, with a line from the current position to the arc's start; the current position
    // moves to the arc's end.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL ArcTo(const CRect& rect, CPoint ptStart, CPoint ptEnd);

    // Closed figures: outline with the pen, inside with the brush.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const CRect& rect) {
        return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const CRect& rect) {
        return Ellipse(rect.left, rect.top, rect.right, rect.bottom);
    }
    // The arc as above, closed by two radii to the centre of the box.
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(const CRect& rect, CPoint ptStart, CPoint ptEnd);
    // The brush fills the pixels whose centres lie inside (poly fill mode), then the pen draws
    // the closed outline through the vertices.
    BOOL Polygon(const CPoint* lpPoints, int nCount);

    // Fills that do not use the pen.
    void FillRect(const CRect& rect, CBrush* pBrush);
    // Also makes crColor the background colour, as the class library's version does.
    void FillSolidRect(const CRect& rect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    // A 1-pixel frame on the outermost pixels of the rectangle, painted with the brush.
    void FrameRect(const CRect& rect, CBrush* pBrush);
    void InvertRect(const CRect& rect);
    // The raster operation with the current brush as pattern (PATCOPY, PATINVERT, DSTINVERT,
    // BLACKNESS, WHITENESS, ...). A negative width or height extends left or up from (x, y).
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // Paints with the current brush the 4-connected area around (x, y): FLOODFILLBORDER up to
    // pixels of crColor, FLOODFILLSURFACE over pixels of crColor. FALSE when the point is
    // outside the surface or its pixel stops the fill.
    BOOL FloodFill(int x, int y, COLORREF crColor) {
        return ExtFloodFill(x, y, crColor, FLOODFILLBORDER);
    }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType);

    // Copies with a raster operation (the current brush is the pattern). Source pixels outside
    // the source surface leave their destination pixels alone. StretchBlt mirrors when the
    // signs of the widths (or heights) differ.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);

    // Paths: between BeginPath and EndPath, MoveTo, LineTo, Polyline, Polygon, Arc, ArcTo,
    // Rectangle, Ellipse and Pie add figures instead of drawing. CRgn::CreateFromPath turns the
    // ended path into a region.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();

private:
    void CopyUnscaled(QImage& dest, const QImage& source, long long x, long long y, long long xSrc,
                      long long ySrc, long long i0, long long i1, long long k0, long long k1,
                      DWORD dwRop) const;
    friend class CRgn;

    struct PenSpec {
        int style = PS_SOLID;
        int width = 1;
        QRgb color = 0xFF000000u;
    };
    struct BrushSpec {
        UINT style = BS_SOLID;
        int hatch = 0;
        QRgb color = 0xFFFFFFFFu;
    };
    struct Path {
        bool active = false;  // between BeginPath and EndPath
        bool ended = false;   // EndPath done, ready for a region
        std::vector<gdi::detail::Figure> figures;
        bool figureOpen = false;  // the last figure takes further lines
    };

    QImage* Surface() const;
    // The surface's rectangle in logical coordinates (empty without a surface).
    CRect LogicalBounds() const;
    // The surface pixel of a logical point; false when the point is off the surface.
    bool ToSurface(const QImage& image, long long x, long long y, int* px, int* py) const;
    // Pixel writes and spans take logical coordinates.
    void Put(QImage& image, int x, int y, QRgb c);
    // Draws the pen along pixels in path order (dash pattern runs along them).
    void StrokePixels(const std::vector<QPoint>& pixels);
    void FillSpan(QImage& image, int y, int x0, int x1, const BrushSpec& brush);
    void FillBox(int l, int t, int r, int b, const BrushSpec& brush);
    BrushSpec SpecOf(const CBrush* pBrush) const;
    // Ellipse pixels of the box that lie in the sweep from the start to the end radial.
    struct ArcPixels {
        // Outline pixels in the sweep: the first and last along the arc at the ends, the rest in
        // order along the arc only when `ordered` was asked for.
        std::vector<QPoint> outline;
        std::vector<gdi::detail::EllipseRow> rows;
        double cx = 0, cy = 0, start = 0, sweep = 0;
        int l = 0, t = 0, r = 0, b = 0;
        bool InSweep(double x, double y) const;
    };
    bool ComputeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool ordered,
                    ArcPixels* out) const;
    // Whether the pen's pattern needs pixels in path order.
    bool PenNeedsOrder() const;
    // Path recording.
    void PathMoveTo(double x, double y);
    void PathLineTo(double fromX, double fromY, double x, double y);
    void PathArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool connect,
                 bool closeToCentre);
    void PathClosedFigure(gdi::detail::Figure figure);

    QImage* m_pTarget = nullptr;              // external surface
    std::shared_ptr<QImage> m_selectedImage;  // surface of the selected bitmap
    bool m_bMemory = false;

    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    CBitmap* m_pBitmap = nullptr;
    PenSpec m_pen;
    BrushSpec m_brush;

    COLORREF m_crBk = 0x00FFFFFF;
    int m_nBkMode = OPAQUE;
    int m_nStretchMode = BLACKONWHITE;
    int m_nPolyFillMode = ALTERNATE;
    CPoint m_ptCurrent;
    CPoint m_ptOrg;
    Path m_path;
};
