// The JPEG layer: encode and decode round trips, refused files, drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "platform/gdi/JpegImage.h"
#include "tests/gdi/Canvas.h"
#include "tests/support/TempDir.h"

namespace {

// Left half red, right half blue, 16 x 8.
QImage TwoHalves() {
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, x < 8 ? 0xFFFF0000u : 0xFF0000FFu);
    return image;
}

std::vector<BYTE> Encoded(const QImage& image) {
    std::vector<BYTE> bytes;
    // ASSERT_TRUE works only in functions returning void, so a failure here is recorded and the
    // test goes on with whatever bytes there are.
    EXPECT_TRUE(CJpegImage(image).Encode(&bytes));
    return bytes;
}

// JPEG is lossy, so colours are compared within a tolerance; alpha is ignored.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

TEST(JpegImage, EncodedPicturesDecodeToTheirPixels) {
    const std::vector<BYTE> bytes = Encoded(TwoHalves());
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);  // start of image
    CJpegImage image;
    ASSERT_EQ(image.Decode(bytes.data(), bytes.size()), CJpegImage::Status::Ok);
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 8);
    // Columns 2 and 13 lie well away from the colour change between 7 and 8, where lossy coding
    // smears most.
    EXPECT_TRUE(Near(image.Image().pixel(2, 3), 0xFFFF0000u, 24));
    EXPECT_TRUE(Near(image.Image().pixel(13, 4), 0xFF0000FFu, 24));
    // Encoding the decoded picture again gives a picture of the same size.
    std::vector<BYTE> again;
    ASSERT_TRUE(image.Encode(&again));
    CJpegImage second;
    ASSERT_EQ(second.Decode(again.data(), again.size()), CJpegImage::Status::Ok);
    EXPECT_EQ(second.GetWidth(), 16);
}

TEST(JpegImage, RefusedFilesLeaveNoPicture) {
    const std::vector<BYTE> good = Encoded(TwoHalves());
    // The first half still begins with a valid marker, so this one can only be refused for ending
    // too early.
    const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const std::vector<BYTE> garbage(200, 0x5A);
    const std::vector<BYTE> noMarker = [&] {
        std::vector<BYTE> b = good;
        // A single wrong byte at the start is enough for refusal, even with all the rest intact.
        b[0] = 0;
        return b;
    }();
    for (const std::vector<BYTE>* bytes : {&cut, &garbage, &noMarker}) {
        CJpegImage image;
        // The three kinds of bad data share one status, and the object must then act as empty: it
        // gives a reason, does not encode and draws nothing.
        EXPECT_EQ(image.Decode(bytes->data(), bytes->size()), CJpegImage::Status::Damaged);
        EXPECT_FALSE(image.IsValid());
        EXPECT_FALSE(image.LastError().empty());
        std::vector<BYTE> out;
        EXPECT_FALSE(image.Encode(&out));
        Canvas canvas(4, 4);
        image.Draw(&canvas.dc, CRect(0, 0, 4, 4));
        EXPECT_EQ(canvas.Count(kWhite), 16);  // nothing drawn
    }
    CJpegImage empty;
    // Null with size 0 is refused as damaged data too.
    EXPECT_EQ(empty.Decode(nullptr, 0), CJpegImage::Status::Damaged);
}

TEST(JpegImage, FilesAreReadWhole) {
    TempDir dir;
    const std::string path = dir.file("a.jpg");
    const std::vector<BYTE> bytes = Encoded(TwoHalves());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // The file must be closed first, or buffered bytes might be missing when it is decoded.
    std::fclose(f);
    CJpegImage image;
    EXPECT_EQ(image.DecodeFile(path.c_str()), CJpegImage::Status::Ok);
    EXPECT_EQ(image.GetWidth(), 16);
    // The same object is used again on purpose: a failed load must also drop the picture it held
    // before.
    EXPECT_EQ(image.DecodeFile(dir.file("missing.jpg").c_str()), CJpegImage::Status::CannotOpen);
    EXPECT_FALSE(image.IsValid());
}

TEST(JpegImage, DrawStretchesToTheRectangle) {
    CJpegImage image(TwoHalves());
    std::vector<BYTE> bytes;
    ASSERT_TRUE(image.Encode(&bytes));
    // Decoding first means that the pixels drawn come from JPEG data, hence the loose colour
    // limits below.
    ASSERT_EQ(image.Decode(bytes.data(), bytes.size()), CJpegImage::Status::Ok);
    Canvas canvas(12, 6);
    // The 16 x 8 picture shrinks to 8 x 4, so red covers columns 2 to 5 and blue 6 to 9.
    image.Draw(&canvas.dc, CRect(2, 1, 10, 5));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), kWhite);
    // The right and bottom edges are exclusive, so this is the first pixel diagonally outside.
    EXPECT_EQ(canvas.dc.GetPixel(10, 5), kWhite);
    // Both samples keep clear of the boundary between columns 5 and 6, where scaling may mix the
    // halves.
    const COLORREF left = canvas.dc.GetPixel(3, 2);
    const COLORREF right = canvas.dc.GetPixel(8, 4);
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_LT(GetBValue(left), 60);
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_LT(GetRValue(right), 60);
}
