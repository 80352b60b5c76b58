// The GDI+ subset: anti-aliased lines and pictures with alpha.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi/GdiPlusBitmap.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/TempDir.h"

using namespace Gdiplus;

namespace {

// Pixels that are neither white nor the given colour: the blends of anti-aliasing.
int Blended(const Canvas& cv, COLORREF ink) {
    // The ink must not be white, or the white pixels would be subtracted twice.
    return cv.image.width() * cv.image.height() - cv.Count(kWhite) - cv.Count(ink);
}

// Whether two colours differ by at most `tolerance` in every channel (bilinear sampling
// rounds).
bool Near(COLORREF a, COLORREF b, int tolerance = 2) {
    // The channels are promoted to int before the subtraction, so a negative difference reaches
    // abs intact.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Premultiplication is not used: bytes blue, green, red, alpha.
std::vector<BYTE> Argb(const std::vector<ARGB>& pixels) {
    // Each value is split from its low byte upwards: 0x800000FF becomes FF 00 00 80, a blue pixel
    // with alpha 0x80.
    std::vector<BYTE> bytes;
    for (ARGB p : pixels) {
        bytes.push_back(static_cast<BYTE>(p));
        bytes.push_back(static_cast<BYTE>(p >> 8));
        bytes.push_back(static_cast<BYTE>(p >> 16));
        bytes.push_back(static_cast<BYTE>(p >> 24));
    }
    return bytes;
}

}  // namespace

TEST(GdiPlusLine, SmoothingBlendsTheEdgesOfASlantedLine) {
    Canvas smooth(30, 30), plain(30, 30);
    Pen pen(Color(255, 255, 0, 0), 2.0f);
    Graphics g(smooth.dc.GetSafeHdc());
    ASSERT_EQ(g.SetSmoothingMode(SmoothingModeAntiAlias), Ok);
    ASSERT_EQ(g.DrawLine(&pen, 2, 3, 27, 20), Ok);
    // Pixels partly covered by the slanted edges take shades between red and white.
    EXPECT_GT(Blended(smooth, kRed), 10);

    // This Graphics keeps its default mode, since smoothing was set only on the other one; every
    // pixel is then either pen colour or background.
    Graphics h(plain.dc.GetSafeHdc());
    ASSERT_EQ(h.DrawLine(&pen, 2, 3, 27, 20), Ok);
    EXPECT_EQ(Blended(plain, kRed), 0);
    EXPECT_GT(plain.Count(kRed), 25);
}

TEST(GdiPlusLine, IntegerCoordinatesAreCentresOfPixels) {
    Canvas cv(30, 10);
    Pen pen(Color(0, 0, 255), 1.0f);
    Graphics g(cv.dc.GetSafeHdc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // If integers meant pixel corners, this line would cover half of row 4 and half of row 5 and
    // blend both.
    g.DrawLine(&pen, 2, 5, 25, 5);
    // The end pixels 2 and 25 are left out, as the line may cover them only in part.
    for (int x = 3; x < 25; ++x) {
        EXPECT_EQ(cv.dc.GetPixel(x, 5), kBlue) << x;
        EXPECT_EQ(cv.dc.GetPixel(x, 4), kWhite) << x;
        EXPECT_EQ(cv.dc.GetPixel(x, 6), kWhite) << x;
    }
}

TEST(GdiPlusLine, PenAlphaBlends) {
    Canvas cv(10, 10);
    Pen pen(Color(128, 255, 0, 0), 3.0f);
    Graphics g(cv.dc.GetSafeHdc());
    g.DrawLine(&pen, 1, 5, 8, 5);
    // The pen is 3 pixels wide, so this pixel on its middle row is fully covered and shows the
    // alpha alone: over white, green becomes 255 * (255 - 128) / 255 = 127, while red stays 255.
    const COLORREF c = cv.dc.GetPixel(4, 5);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_NEAR(GetGValue(c), 127, 2);
    EXPECT_NEAR(GetBValue(c), 127, 2);
}

TEST(GdiPlusLine, ContextWithoutSurfaceAndNullPen) {
    CDC none;
    Graphics g(none.GetSafeHdc());
    Pen pen(Color(0, 0, 0));
    // The constructor returns no status, so the lack of a surface shows up in the result of the
    // draw call.
    EXPECT_EQ(g.DrawLine(&pen, 0, 0, 5, 5), WrongState);
    Canvas cv;
    Graphics h(cv.dc.GetSafeHdc());
    // The surface is valid here, so the status is about the missing pen.
    EXPECT_EQ(h.DrawLine(nullptr, 0, 0, 5, 5), InvalidParameter);
    EXPECT_EQ(h.SetSmoothingMode(static_cast<SmoothingMode>(9)), InvalidParameter);
}

TEST(GdiPlusImage, DrawsCallerPixelsWithAlphaAtTheirOwnSize) {
    // Rows run from the top: red and transparent, then half-transparent blue and green.
    std::vector<BYTE> bytes = Argb({0xFFFF0000, 0x00000000, 0x800000FF, 0xFF00FF00});
    // The stride is 2 pixels of 4 bytes. The bitmap refers to the vector's storage, so the vector
    // must outlive it and must not be reallocated while it is in use.
    Bitmap picture(2, 2, 8, PixelFormat32bppARGB, bytes.data());
    ASSERT_EQ(picture.GetLastStatus(), Ok);
    EXPECT_EQ(picture.GetWidth(), 2u);
    Canvas cv(8, 8);
    Graphics g(cv.dc.GetSafeHdc());
    ASSERT_EQ(g.DrawImage(&picture, 3, 4), Ok);
    EXPECT_EQ(cv.dc.GetPixel(3, 4), kRed);
    EXPECT_EQ(cv.dc.GetPixel(4, 4), kWhite);  // fully transparent
    // Blue at alpha 0x80 over white keeps the blue channel at 255 and lowers red to about 127.
    const COLORREF half = cv.dc.GetPixel(3, 5);
    EXPECT_NEAR(GetRValue(half), 127, 2);
    EXPECT_EQ(GetBValue(half), 255);
    EXPECT_EQ(cv.dc.GetPixel(4, 5), RGB(0, 255, 0));
    // Three of the four pixels leave a mark; the transparent one does not.
    EXPECT_EQ(cv.Count(kWhite), 64 - 3);
    // The bitmap reads the caller's memory as it is when drawn.
    bytes[2] = 0x00;
    bytes[0] = 0xFF;  // pixel 0 becomes blue
    // Bytes 2 and 0 are the red and blue of pixel 0, and its alpha in byte 3 is still 0xFF, so the
    // new colour is opaque.
    g.DrawImage(&picture, 0, 0);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), kBlue);
}

TEST(GdiPlusImage, ScalesIntoTheDestinationRectangle) {
    std::vector<BYTE> bytes = Argb({0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    Bitmap picture(2, 2, 8, PixelFormat32bppARGB, bytes.data());
    Canvas cv(12, 10);
    Graphics g(cv.dc.GetSafeHdc());
    ASSERT_EQ(g.DrawImage(&picture, 1, 2, 6, 4), Ok);
    // Six columns from 1 and four rows from 2 give exclusive edges 7 and 6. All 24 pixels must be
    // pure red, so the scaled edges may not blend with the background.
    EXPECT_EQ(cv.Box(kRed), CRect(1, 2, 7, 6));
    EXPECT_EQ(cv.Count(kRed), 24);
}

TEST(GdiPlusImage, SourceRectangleSelectsAPart) {
    std::vector<BYTE> bytes = Argb({0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF});
    Bitmap picture(2, 2, 8, PixelFormat32bppARGB, bytes.data());
    Canvas cv(6, 6);
    Graphics g(cv.dc.GetSafeHdc());
    // The Rect is the destination, 1 x 2 at (1, 1); the four numbers after it are the source:
    // column 1, rows 0 and 1. The red column beside it must not bleed in through sampling.
    ASSERT_EQ(g.DrawImage(&picture, Rect(1, 1, 1, 2), 1, 0, 1, 2, UnitPixel), Ok);
    EXPECT_EQ(cv.Count(kBlue), 2);
    EXPECT_EQ(cv.Count(kRed), 0);
}

TEST(GdiPlusImage, ParallelogramTurnsThePicture) {
    // 4 x 2: top row red, bottom row blue. Turned a quarter clockwise: the top row becomes the
    // right column.
    std::vector<BYTE> bytes = Argb({0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF,
                                    0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    Bitmap picture(4, 2, 16, PixelFormat32bppARGB, bytes.data());
    Canvas cv(12, 12);
    Graphics g(cv.dc.GetSafeHdc());
    // The points are where the picture's top left, top right and bottom left corners go. Its x
    // axis thus runs down from y = 2 to 6 and its y axis runs left from x = 10 to 8, which puts
    // the top row in column 9 and the bottom row in column 8.
    const Point corners[3] = {Point(10, 2), Point(10, 6), Point(8, 2)};
    ASSERT_EQ(g.DrawImage(&picture, corners, 3), Ok);
    for (int y = 2; y < 6; ++y) {
        EXPECT_TRUE(Near(cv.dc.GetPixel(9, y), kRed)) << y;
        EXPECT_TRUE(Near(cv.dc.GetPixel(8, y), kBlue)) << y;
    }
    EXPECT_EQ(cv.Count(kWhite), 144 - 8);
    // A parallelogram needs three points.
    EXPECT_EQ(g.DrawImage(&picture, corners, 2), InvalidParameter);
}

TEST(GdiPlusBitmap, RefusesPixelsItCannotRead) {
    // 64 bytes are exactly 4 rows of 16, the smallest stride for 4 pixels of 4 bytes.
    std::vector<BYTE> bytes(64);
    EXPECT_EQ(Bitmap(4, 4, 12, PixelFormat32bppARGB, bytes.data()).GetLastStatus(),
              InvalidParameter);  // stride too short
    EXPECT_EQ(Bitmap(4, 4, -16, PixelFormat32bppARGB, bytes.data()).GetLastStatus(),
              InvalidParameter);
    // Size, stride and memory are as they should be; only the format value is refused.
    EXPECT_EQ(Bitmap(4, 4, 16, 0x21808, bytes.data()).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(Bitmap(4, 4, 16, PixelFormat32bppARGB, nullptr).GetLastStatus(), InvalidParameter);
    Bitmap bad(0, 4, 16, PixelFormat32bppARGB, bytes.data());
    Canvas cv(4, 4);
    Graphics g(cv.dc.GetSafeHdc());
    EXPECT_EQ(g.DrawImage(&bad, 0, 0), Ok);  // nothing to draw
    EXPECT_EQ(cv.Count(kWhite), 16);
}

TEST(GdiPlusBitmap, LoadsAPictureFileAndLocksItsPixels) {
    TempDir dir;
    QImage png(3, 2, QImage::Format_ARGB32);
    png.fill(0x80FF0000u);
    // The last pixel differs from the rest, so reading it back checks the row step as well as the
    // byte order.
    png.setPixel(2, 1, 0xFF00FF00u);
    const std::string path = dir.file("needle.png");
    ASSERT_TRUE(png.save(QString::fromStdString(path)));

    Bitmap picture(path.c_str());
    ASSERT_EQ(picture.GetLastStatus(), Ok);
    EXPECT_EQ(picture.GetWidth(), 3u);
    EXPECT_EQ(picture.GetHeight(), 2u);
    BitmapData data;
    Rect all(0, 0, 3, 2);
    ASSERT_EQ(picture.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 3u);
    // Three pixels need 12 bytes, but rows may be padded, so the code below steps by Stride.
    EXPECT_GE(data.Stride, 12);
    const BYTE* p = static_cast<const BYTE*>(data.Scan0);
    EXPECT_EQ(p[0], 0x00);  // blue, green, red, alpha
    EXPECT_EQ(p[2], 0xFF);
    EXPECT_EQ(p[3], 0x80);
    // Second row, third pixel: one stride plus 2 x 4 bytes.
    const BYTE* last = p + data.Stride + 8;
    EXPECT_EQ(last[1], 0xFF);
    EXPECT_EQ(last[3], 0xFF);
    // Only one lock can be held at a time, and each unlock needs a lock before it.
    EXPECT_EQ(picture.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data), WrongState);
    EXPECT_EQ(picture.UnlockBits(&data), Ok);
    EXPECT_EQ(picture.UnlockBits(&data), WrongState);
    // Columns 2 and 3 are asked for, but the picture ends at column 2. The lock was released
    // above, so the status concerns the rectangle and not the lock.
    Rect outside(2, 1, 2, 2);
    EXPECT_EQ(picture.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data),
              InvalidParameter);
    EXPECT_EQ(picture.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data),
              InvalidParameter);
}

TEST(GdiPlusBitmap, MissingOrUnreadableFilesGiveAnEmptyPicture) {
    TempDir dir;
    // The path string dies with this statement, so the constructor must be done with it when it
    // returns.
    Bitmap missing(dir.file("none.png").c_str());
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
    EXPECT_EQ(missing.GetWidth(), 0u);
    const std::string junk = dir.file("junk.png");
    FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    // Closing flushes the text to disk before the bitmap opens the file.
    std::fclose(f);
    Bitmap unreadable(junk.c_str());
    // A file that exists but cannot be decoded has its own status, distinct from a missing one.
    EXPECT_EQ(unreadable.GetLastStatus(), UnknownImageFormat);
    EXPECT_EQ(unreadable.GetHeight(), 0u);
    // A null path is reported like a missing file.
    Bitmap none(nullptr);
    EXPECT_EQ(none.GetLastStatus(), FileNotFound);
}

TEST(GdiPlusColor, ConvertsColourValues) {
    Color c;
    c.SetFromCOLORREF(RGB(1, 2, 3));
    // COLORREF keeps red in the low byte, ARGB keeps it above green and blue: 0x00030201 becomes
    // 0xFF010203, with alpha set to opaque.
    EXPECT_EQ(c.GetValue(), 0xFF010203u);
    EXPECT_EQ(c.ToCOLORREF(), RGB(1, 2, 3));
    // With four arguments, alpha comes first.
    EXPECT_EQ(Color(10, 20, 30, 40).GetA(), 10);
}
