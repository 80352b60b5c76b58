// A context over part of a page: with the window origin at the part's top-left point, every
// drawing call gives the pixels of that part of a context over the whole page, and reads and
// clips in page coordinates.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusBitmap.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "platform/gdi/Pen.h"

namespace {

// Checks that painting a part of a page on a small surface gives the same pixels as cutting that
// part out of the whole page. Painted runs one Step on a fresh white image whose window origin is
// the part's corner, with a new Source for the blits. ExpectPartsOfThePage does this for the full
// page and then for each rectangle in kParts, and compares through FirstDifference. Steps holds
// the drawing that must match exactly, SmoothStep the drawing that may differ by a small rounding.
// The last test sets an origin by hand and checks pixel access, the clip box and flood fills.
constexpr int kPageW = 90;
constexpr int kPageH = 70;

// A picture of 7 x 5 pixels, each its own colour, for the blits.
struct Source {
    QImage image{7, 5, QImage::Format_RGB32};
    // Declared before dc and so destroyed after it: the context that has it selected goes first.
    CBitmap bitmap;
    CDC dc;
    Source() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 7, 5);
        dc.SelectObject(&bitmap);
        // Red and blue follow x and green follows y, so no two pixels are alike and a shifted or
        // mirrored blit shows. The last pixel, (6, 4), is RGB(180, 160, 80), so no channel leaves
        // 0 to 255.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                dc.SetPixel(x, y, RGB(30 * x, 40 * y, 200 - 20 * x));
    }
};

// The name appears in the trace of a failure. The draw function uses page coordinates throughout
// and must not depend on the size of the surface it gets.
struct Step {
    const char* name;
    std::function<void(CDC&, Source&)> draw;
};

// Pens and brushes are selected for the call and taken out again.
void WithPenAndBrush(CDC& dc, CPen& pen, CBrush& brush, const std::function<void()>& draw) {
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    draw();
    // The caller's pen and brush are locals, so the old objects go back in before those are
    // destroyed.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"shapes with a thin pen and a hatch",
         [](CDC& dc, Source&) {
             CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
             // The hatch has to be anchored to the page. If it started at the surface's corner,
             // the part at (23, 17) would show it shifted against the page.
             CBrush brush(HS_DIAGCROSS, RGB(0, 0, 200));
             WithPenAndBrush(dc, pen, brush, [&] {
                 dc.Rectangle(3, 4, 61, 39);
                 dc.Ellipse(20, 15, 85, 66);
                 dc.Pie(-10, 30, 50, 69, 50, 40, 0, 30);
                 const CPoint poly[] = {{44, 2}, {88, 20}, {60, 68}, {30, 50}, {70, 30}};
                 dc.Polygon(poly, 5);
             });
         }},
        {"wide and dashed pens",
         [](CDC& dc, Source&) {
             CPen wide(PS_SOLID, 5, RGB(0, 150, 0));
             CBrush hollow;
             CPen* pOld = dc.SelectObject(&wide);
             // Both ends lie off the page, which is 90 wide, so the line is clipped on the whole
             // page as well as on the parts.
             dc.MoveTo(-4, 60);
             dc.LineTo(95, 3);
             const CPoint line[] = {{5, 5}, {40, 66}, {80, 10}};
             dc.Polyline(line, 3);
             CPen dashed(PS_DASHDOT, 1, RGB(90, 0, 90));
             // The pen returned here is the wide one and is dropped; pOld still holds the pen from
             // before both, which is the one to restore at the end.
             dc.SelectObject(&dashed);
             // The dashes count from the start of the arc, even where that start lies outside the
             // part being painted.
             dc.Arc(8, 6, 82, 64, 82, 35, 8, 35);
             dc.ArcTo(30, 20, 60, 50, 45, 20, 30, 35);
             dc.SelectObject(pOld);
         }},
        {"fills, patterns and inversion",
         [](CDC& dc, Source&) {
             dc.FillSolidRect(CRect(-5, 10, 70, 33), RGB(250, 200, 0));
             CBrush hatch(HS_BDIAGONAL, RGB(0, 90, 90));
             dc.FillRect(CRect(12, 25, 88, 60), &hatch);
             dc.FrameRect(CRect(1, 1, 89, 69), &hatch);
             CBrush* pOld = dc.SelectObject(&hatch);
             // A negative width reaches left from x = 50. PATINVERT combines the brush with what
             // is already there, so the result also depends on the fills before it.
             dc.PatBlt(50, 5, -30, 60, PATINVERT);
             dc.SelectObject(pOld);
             dc.InvertRect(CRect(33, 0, 47, 70));
             dc.SetPixel(44, 44, RGB(1, 2, 3));
         }},
        {"blits, stretched, mirrored and averaged",
         [](CDC& dc, Source& src) {
             // Starts off the page: the first two columns and the first row of the source are cut
             // away.
             dc.BitBlt(-2, -1, 7, 5, &src.dc, 0, 0, SRCCOPY);
             dc.StretchBlt(10, 8, 71, 53, &src.dc, 0, 0, 7, 5, SRCCOPY);
             // Negative width and height mirror the picture both ways, reaching from (80, 60) back
             // towards (40, 27).
             dc.StretchBlt(80, 60, -40, -33, &src.dc, 1, 1, 5, 4, SRCINVERT);
             // Set only for the last blit, which shrinks 7 x 5 pixels to 3 x 2 and so has to
             // average. Each painting has its own context, so the mode does not carry over.
             dc.SetStretchBltMode(HALFTONE);
             dc.StretchBlt(5, 40, 3, 2, &src.dc, 0, 0, 7, 5, SRCCOPY);
         }},
    };
    return steps;
}

// Qt's anti-aliasing and smooth picture scaling compute their blends from surface coordinates:
// moved by the window origin, a blend may round the other way.
const Step& SmoothStep() {
    static const Step step = {"GDI+ lines and turned pictures", [](CDC& dc, Source&) {
                                  Gdiplus::Graphics g(dc.GetSafeHdc());
                                  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
                                  Gdiplus::Pen pen(Gdiplus::Color(255, 20, 120, 220), 3.0f);
                                  g.DrawLine(&pen, 3, 66, 87, 9);
                                  std::vector<BYTE> pixels(6 * 4 * 4);
                                  // Every fourth byte is the alpha, 200. The others wrap around at
                                  // 256: byte 94 gives 846, stored as 78.
                                  for (size_t i = 0; i < pixels.size(); ++i)
                                      pixels[i] = static_cast<BYTE>(i % 4 == 3 ? 200 : i * 9);
                                  Gdiplus::Bitmap picture(6, 4, 24, Gdiplus::PixelFormat32bppARGB,
                                                          pixels.data());
                                  // The corners are upper left, upper right and lower left; the
                                  // fourth follows from them, which gives a slanted parallelogram.
                                  const Gdiplus::Point corners[] = {{40, 10}, {75, 30}, {25, 40}};
                                  g.DrawImage(&picture, corners, 3);
                                  g.DrawImage(&picture, 50, 45, 30, 20);
                              }};
    return step;
}

QImage Painted(const Step& step, const CRect& part) {
    QImage image(part.Width(), part.Height(), QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so without the fill the comparison
    // would read garbage wherever the step draws nothing.
    image.fill(0xFFFFFFFFu);
    CDC dc(&image);
    // The part's top-left page point now falls on pixel (0, 0): for the part at (23, 17), page
    // point (25, 20) lands on pixel (2, 3).
    dc.SetWindowOrg(part.TopLeft());
    Source source;
    step.draw(dc, source);
    return image;
}

// The first pixel where two images of one size differ by more than `tolerance` in a channel,
// as "x,y", or "" when none does.
std::string FirstDifference(const QImage& a, const QImage& b, int tolerance = 0) {
    // Compares red, green and blue separately and leaves alpha out; with tolerance 0 they must be
    // equal.
    const auto near = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance &&
               std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance;
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y)))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// In turn: a part at the page's own origin, one a single pixel in from each edge, one in the
// middle, one in the lower right corner, and a column one pixel wide.
constexpr CRect kParts[] = {CRect(0, 0, 40, 30), CRect(1, 1, 89, 69), CRect(23, 17, 71, 52),
                            CRect(50, 40, 90, 70), CRect(44, 0, 45, 70)};

// Paints the step over the page and over each part; the parts must show the page's pixels.
void ExpectPartsOfThePage(const Step& step, int tolerance) {
    SCOPED_TRACE(step.name);
    const QImage page = Painted(step, CRect(0, 0, kPageW, kPageH));
    for (const CRect& part : kParts) {
        SCOPED_TRACE(testing::Message() << "part at " << part.left << "," << part.top);
        const QImage expected = page.copy(part.left, part.top, part.Width(), part.Height());
        // The point reported counts from the part's corner: "2,3" in the part at 23,17 is page
        // pixel 25,20.
        EXPECT_EQ(FirstDifference(Painted(step, part), expected, tolerance), "");
    }
}

}  // namespace

TEST(WindowOrigin, EveryCallDrawsThePixelsOfThePagesPart) {
    for (const Step& step : Steps())
        ExpectPartsOfThePage(step, 0);
}

TEST(WindowOrigin, SmoothedLinesAndPicturesKeepTheirPlaceUpToTheRoundingOfTheirBlends) {
    ExpectPartsOfThePage(SmoothStep(), 2);
}

TEST(WindowOrigin, ReadsAndTheClipBoxAreInPageCoordinates) {
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    CDC dc(&image);
    EXPECT_EQ(dc.SetWindowOrg(100, 200), CPoint(0, 0));
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(100, 200, 110, 208));
    EXPECT_EQ(dc.SetPixel(105, 203, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(image.pixel(5, 3), qRgb(9, 8, 7));
    EXPECT_EQ(dc.GetPixel(105, 203), RGB(9, 8, 7));
    // (5, 3) would be a valid pixel of the image, but as a page point it lies left of and above
    // the origin.
    EXPECT_EQ(dc.GetPixel(5, 3), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(110, 203, 0), CLR_INVALID);
    // A flood fill seeded off the surface paints nothing.
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    EXPECT_FALSE(dc.ExtFloodFill(99, 203, RGB(0, 0, 0), FLOODFILLBORDER));
    // The border colour is on a single pixel, so the fill flows around it to the far corner and
    // leaves that pixel as it was.
    EXPECT_TRUE(dc.ExtFloodFill(101, 201, RGB(9, 8, 7), FLOODFILLBORDER));
    EXPECT_EQ(dc.GetPixel(109, 207), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(105, 203), RGB(9, 8, 7));

    CDC empty;
    EXPECT_EQ(empty.GetClipBox(&box), NULLREGION);
    // The box still held the rectangle from above, so an empty one shows that the call cleared it.
    EXPECT_TRUE(box.IsRectEmpty());
}
