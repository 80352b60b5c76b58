/*
 * Draws CBmpObj pictures through a CDC onto a small white QImage and reads single pixels back. A
 * BMP is copied pixel for pixel and cut off at the rectangle, a PNG is stretched to it and blended
 * by its alpha, and an object without a picture leaves the page white. The 0xFFFFFF mask leaves
 * the top byte out of the comparison.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "pictures/BmpObj.h"
#include "platform/gdi/DC.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {
class DrawPicture : public PictureTest {};
}  // namespace

TEST_F(DrawPicture, BmpPicturesAreCopiedUnscaled) {
    const std::string path = WriteFixture(
        "d.bmp", Bmp24(4, 3, [](int x, int y) { return RGB(50 * x, 60 * y, 7); }).Bytes());
    CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    // Right and bottom are exclusive, so only 2 x 2 of the 4 x 3 picture fits; scaling would
    // change pixel (2, 2).
    obj.DrawPicture(&dc, CRect(1, 1, 3, 3));
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, qRgb(0, 0, 7) & 0xFFFFFFu);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, qRgb(50, 60, 7) & 0xFFFFFFu);
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);  // outside the rectangle
}

TEST_F(DrawPicture, PngPicturesAreScaledAndBlended) {
    const std::string path = WritePng("d.png", 2, 2, [](int x, int) {
        return x == 0 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 0);
    });
    CBmpObj obj(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    obj.DrawPicture(&dc, CRect(0, 0, 8, 8));
    // Columns 0 and 7 are farthest from the seam, where smoothing could mix the two colours.
    EXPECT_EQ(image.pixel(0, 4) & 0xFFFFFF, 0xFF0000u);  // opaque red, scaled over the left
    EXPECT_EQ(image.pixel(7, 4) & 0xFFFFFF, 0xFFFFFFu);  // transparent: the page shows
}

TEST_F(DrawPicture, NothingWithoutAPicture) {
    CBmpObj obj;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    obj.DrawPicture(&dc, CRect(0, 0, 2, 2));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}
