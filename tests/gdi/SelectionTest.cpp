// Selecting objects into contexts, stock objects and memory contexts.

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "tests/gdi/Canvas.h"

// Checks how a context holds its selected pen, brush and bitmap. SelectObject hands back the
// object it replaces, and the tests keep that pointer to put the old object back; a refused
// selection gives null and leaves the current object in place. A bitmap can only be selected after
// CreateCompatibleDC has made the context a memory context, and from then on pixel calls reach
// that bitmap. The last test does the same for a context laid directly over a QImage.
TEST(Selection, ReturnsWhatItReplacesStartingWithTheStockDefaults) {
    CDC dc;
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    CPen* oldPen = dc.SelectObject(&red);
    EXPECT_EQ(oldPen, CGdiObject::GetStockObject(BLACK_PEN));
    CBrush* oldBrush = dc.SelectObject(&blue);
    EXPECT_EQ(oldBrush, CGdiObject::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.SelectObject(oldPen), &red);
    // The cast picks the overload for CGdiObject, which has to find out by itself that the object
    // is a brush.
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(oldBrush)), &blue);
    EXPECT_EQ(dc.GetCurrentBrush(), oldBrush);
}

TEST(Selection, StockObjectsComeBackThroughTheGenericSelect) {
    Canvas cv;
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    CGdiObject* previous = cv.dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(previous, &red);
    cv.dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(cv.Count(kRed), 0);
    cv.dc.SelectObject(previous);
    cv.dc.Rectangle(10, 2, 16, 8);
    // The rectangle covers 6 x 6 pixels; the default black pen takes the one-pixel border, which
    // leaves 4 x 4 = 16 for the brush.
    EXPECT_EQ(cv.Count(kRed), 16);
    EXPECT_EQ(cv.dc.SelectStockObject(12345), nullptr);
}

TEST(Selection, EmptyObjectsAreRefusedAndChangeNothing) {
    CDC dc;
    CPen empty;
    CBrush emptyBrush;
    CBitmap emptyBitmap;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.SelectObject(&emptyBrush), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), CGdiObject::GetStockObject(BLACK_PEN));
    // Made a memory context first, so that the refusal below is due to the empty bitmap and not to
    // the kind of context.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.SelectObject(&emptyBitmap), nullptr);
    CPen badStyle(17, 1, kRed);
    EXPECT_EQ(badStyle.GetSafeHandle(), nullptr);
}

TEST(Selection, ObjectsDestroyedWhileSelectedDoNotDangle) {
    Canvas cv;
    {
        CPen pen(PS_SOLID, 3, kRed);
        CBrush brush(kBlue);
        cv.dc.SelectObject(&pen);
        cv.dc.SelectObject(&brush);
    }
    cv.dc.Rectangle(2, 2, 12, 12);  // draws with what the context kept
    EXPECT_GT(cv.Count(kRed), 0);
    EXPECT_GT(cv.Count(kBlue), 0);

    CDC mem;
    mem.CreateCompatibleDC(&cv.dc);
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&cv.dc, 4, 4));
        mem.SelectObject(&bitmap);
    }
    // The CBitmap is gone, yet its pixels must still be there to write and read through the
    // context.
    EXPECT_EQ(mem.SetPixel(1, 1, kRed), kRed);
    EXPECT_EQ(mem.GetPixel(1, 1), kRed);
}

TEST(Selection, StockObjectsCannotBeDeleted) {
    EXPECT_FALSE(CGdiObject::GetStockObject(BLACK_PEN)->DeleteObject());
    EXPECT_NE(CGdiObject::GetStockObject(BLACK_PEN)->GetSafeHandle(), nullptr);
    CPen pen(PS_SOLID, 1, kRed);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_TRUE(pen.CreatePen(PS_DOT, 1, kBlue));
}

TEST(MemoryDC, DrawsIntoTheSelectedBitmap) {
    CDC mem;
    EXPECT_EQ(mem.GetPixel(0, 0), CLR_INVALID);  // no surface yet
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&mem, 10, 6));
    EXPECT_EQ(bitmap.GetWidth(), 10);
    EXPECT_EQ(bitmap.GetHeight(), 6);
    CBitmap* old = mem.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(mem.GetPixel(9, 5), kBlack);  // new bitmaps start black
    EXPECT_EQ(mem.GetPixel(10, 5), CLR_INVALID);
    mem.FillSolidRect(CRect(0, 0, 10, 6), kWhite);
    mem.Rectangle(1, 1, 5, 5);
    mem.SelectObject(old);  // back to the empty stock bitmap
    EXPECT_EQ(mem.GetSurface(), nullptr);
    EXPECT_EQ(mem.GetPixel(1, 1), CLR_INVALID);
    const QImage pixels = bitmap.ToImage();
    // The pen drew (1, 1), the corner of the rectangle; (2, 2) lies inside and has the white of
    // the default brush.
    EXPECT_EQ(pixels.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(pixels.pixel(2, 2), 0xFFFFFFFFu);
    BITMAP bm;
    EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmBitsPixel, 32);
}

TEST(MemoryDC, BitmapsNeedAMemoryContextAndASaneSize) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 2, 2));
    Canvas cv;
    EXPECT_EQ(cv.dc.SelectObject(&bitmap), nullptr);
    // 40000 x 1 has few pixels, so its side alone must rule it out; 20000 x 20000 would be 400
    // million pixels.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {40000, 1}, {20000, 20000}}) {
        CBitmap b;
        EXPECT_FALSE(b.CreateCompatibleBitmap(nullptr, w, h)) << w << "x" << h;
    }
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 3, 3));  // already holds one
}

TEST(ImageDC, ConvertsTheImageItDrawsInto) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    CDC dc(&image);
    // The constructor converts the caller's own image in place, so the pointer stays the surface.
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    dc.SetPixel(1, 2, kRed);
    EXPECT_EQ(image.pixel(1, 2), 0xFFFF0000u);
    EXPECT_EQ(dc.GetSurface(), &image);
}
