/*
 * Checks how CDibPicture turns picture files into pixels in memory. BMP bytes go through ReadBmp,
 * which keeps them as 8, 24 or 32 bits with a DIB section; files go through ReadPng, which gives
 * 32-bit blue, green, red, alpha rows whatever format the file holds. Test files are built byte by
 * byte or by Qt's writers, and each is paired with the colours or the status expected. Refusals
 * are checked as closely as successes: a failed read must leave the picture null.
 */
#include "platform/gdi/DibPicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/pictures/PictureTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/ui/GifWriter.h"

namespace {

using Status = CDibPicture::Status;

// One BMP to load. expected gives the colour at (x, y) with y counted from the top, also for a
// bottom-up file, and heldBits is the depth after loading, which can differ from the file's: 1 and
// 4 bits become 8, 16 bits become 24.
struct LoadCase {
    const char* name;
    BmpFixture bmp;
    std::function<COLORREF(int, int)> expected;
    int heldBits;
};

// A PNG file of 8-bit samples made byte by byte, for forms Qt's writer does not make (a grey
// picture with a transparent grey, sizes beyond Qt's own allocation limit). nColourType 0 is
// grey (one sample a pixel), 2 RGB (three); the pixel rows are unfiltered; tRNS is written
// when not empty.
std::vector<BYTE> PngFile(int w, int h, int nColourType, const std::vector<BYTE>& trns,
                          const std::function<std::vector<BYTE>(int y)>& row) {
    // The CRC-32 that PNG chunks carry, one table entry per byte value; being static, the table is
    // built on the first call only.
    static const auto crcTable = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::vector<BYTE> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores its integers with the highest byte first, unlike BMP.
    auto put32 = [&file](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            file.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    auto chunk = [&](const char* type, const std::vector<BYTE>& data) {
        put32(static_cast<std::uint32_t>(data.size()));
        // The checksum covers the type and the data but not the length, so its start is taken
        // after the length has been written.
        const std::size_t start = file.size();
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), data.begin(), data.end());
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = start; i < file.size(); ++i)
            c = crcTable[(c ^ file[i]) & 0xFF] ^ (c >> 8);
        put32(c ^ 0xFFFFFFFFu);
    };
    std::vector<BYTE> ihdr;
    for (const std::uint32_t v : {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
        for (int i = 3; i >= 0; --i)
            ihdr.push_back(static_cast<BYTE>(v >> (8 * i)));
    // Eight bits a sample, the colour type, then deflate, the standard filter set and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, static_cast<BYTE>(nColourType), 0, 0, 0});
    chunk("IHDR", ihdr);
    // The tRNS chunk has to stand before the pixel data, so it is written ahead of IDAT.
    if (!trns.empty())
        chunk("tRNS", trns);
    QByteArray raw;
    for (int y = 0; y < h; ++y) {
        // Each row begins with its filter type; 0 means that the samples follow as they are.
        raw.append('\0');
        const std::vector<BYTE> r = row(y);
        raw.append(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
    }
    const QByteArray packed = qCompress(raw).mid(4);  // the zlib stream without Qt's length
    chunk("IDAT", std::vector<BYTE>(packed.begin(), packed.end()));
    chunk("IEND", {});
    return file;
}

// Widens a sample of 0..max to 0..255, rounded to the nearest: adding max / 2 before the division
// does the rounding. Scale(16, 31) is (4080 + 15) / 31 = 132, and Scale(31, 31) is 255.
int Scale(int v, int max) {
    return (v * 255 + max / 2) / max;
}

// Every case is 4 x 3 pixels, which LoadsEveryDepthIntoTheHeldForm relies on for its sizes and
// strides.
std::vector<LoadCase> LoadCases() {
    std::vector<LoadCase> cases;
    {
        BmpFixture b;
        b.bitCount = 1;
        // Table entries are in file order, blue first, so {30, 20, 10, 0} is RGB(10, 20, 30).
        b.colours = {{30, 20, 10, 0}, {50, 100, 200, 0}};
        // The leftmost pixel is the highest bit: 0xA0 is 1010 0000, giving pixels 1, 0, 1, 0. The
        // low four bits lie beyond the width of 4.
        b.rows = {{0xA0}, {0x50}, {0xC0}};
        const int bits[3][4] = {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}};
        cases.push_back(
            {"1 bit", b,
             [bits](int x, int y) { return bits[y][x] ? RGB(200, 100, 50) : RGB(10, 20, 30); }, 8});
    }
    {
        BmpFixture b;
        b.bitCount = 4;
        for (int i = 0; i < 16; ++i)
            b.colours.push_back({static_cast<BYTE>(255 - i * 10), static_cast<BYTE>(i * 5),
                                 static_cast<BYTE>(i * 10), 0});
        for (int y = 0; y < 3; ++y) {
            // The left pixel of a pair goes into the high half of the byte: row 1 has the indices
            // 4, 5, 6, 7 and so the bytes 0x45 and 0x67.
            auto idx = [y](int x) { return (x + 4 * y) % 16; };
            b.rows.push_back(
                {static_cast<BYTE>(idx(0) << 4 | idx(1)), static_cast<BYTE>(idx(2) << 4 | idx(3))});
        }
        cases.push_back({"4 bit", b,
                         [](int x, int y) {
                             const int i = (x + 4 * y) % 16;
                             return RGB(i * 10, i * 5, 255 - i * 10);
                         },
                         8});
    }
    {
        BmpFixture b;
        b.bitCount = 8;
        // Only five colours are stored, while the pixel at (3, 2) has index 200. The index must
        // survive loading and find a black entry in the table filled up to 256.
        b.clrUsed = 5;
        for (int i = 0; i < 5; ++i)
            b.colours.push_back(
                {static_cast<BYTE>(i), static_cast<BYTE>(40 * i), static_cast<BYTE>(250 - i), 0});
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x)
                row.push_back(static_cast<BYTE>(x == 3 && y == 2 ? 200 : (x + y) % 5));
            b.rows.push_back(row);
        }
        cases.push_back({"8 bit, short table", b,
                         [](int x, int y) -> COLORREF {
                             if (x == 3 && y == 2)
                                 return 0;  // beyond the table: black
                             const int i = (x + y) % 5;
                             return RGB(250 - i, 40 * i, i);
                         },
                         8});
    }
    // Stays within 0..255 for the whole 4 x 3 picture: the last pixel, (3, 2), is RGB(187, 203,
    // 65). A larger picture would overflow the channels.
    auto rgbAt = [](int x, int y) { return RGB(x * 60 + 7, y * 100 + 3, 255 - x * 50 - y * 20); };
    {
        BmpFixture b;
        b.bitCount = 16;
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x) {
                const COLORREF c = rgbAt(x, y);
                // Keeps the top five bits of each channel, red in bits 10 to 14. For (0, 0),
                // RGB(7, 3, 255), only blue is left: 0x001F.
                const WORD w = static_cast<WORD>((GetRValue(c) >> 3) << 10 |
                                                 (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3);
                // BMP words are stored with the low byte first.
                row.push_back(static_cast<BYTE>(w));
                row.push_back(static_cast<BYTE>(w >> 8));
            }
            b.rows.push_back(row);
        }
        cases.push_back({"16 bit 5-5-5", b,
                         [rgbAt](int x, int y) {
                             const COLORREF c = rgbAt(x, y);
                             // The low bits dropped in packing cannot come back, so the expected
                             // colour is the widened five-bit one: red 187 becomes 23 and reads as
                             // 189.
                             return RGB(Scale(GetRValue(c) >> 3, 31), Scale(GetGValue(c) >> 3, 31),
                                        Scale(GetBValue(c) >> 3, 31));
                         },
                         24});
        // The fixture is used again for the next case; the case already added holds its own copy.
        // The rows must be cleared, as the loop below appends to them.
        b.compression = BI_BITFIELDS;
        b.masks = {0xF800, 0x07E0, 0x001F};
        b.rows.clear();
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x) {
                const COLORREF c = rgbAt(x, y);
                // Green has six bits here, hence the shift by 2 and the maximum of 63: 203 becomes
                // 50 and reads as 202.
                const WORD w = static_cast<WORD>((GetRValue(c) >> 3) << 11 |
                                                 (GetGValue(c) >> 2) << 5 | GetBValue(c) >> 3);
                row.push_back(static_cast<BYTE>(w));
                row.push_back(static_cast<BYTE>(w >> 8));
            }
            b.rows.push_back(row);
        }
        cases.push_back({"16 bit masks 5-6-5", b,
                         [rgbAt](int x, int y) {
                             const COLORREF c = rgbAt(x, y);
                             return RGB(Scale(GetRValue(c) >> 3, 31), Scale(GetGValue(c) >> 2, 63),
                                        Scale(GetBValue(c) >> 3, 31));
                         },
                         24});
    }
    {
        // One picture in four layouts. Row order, header length and spare bytes after the pixels
        // must not change the colours; each change but the last is undone before the next case.
        BmpFixture b = Bmp24(4, 3, rgbAt);
        cases.push_back({"24 bit bottom-up", b, rgbAt, 24});
        b.topDown = true;
        cases.push_back({"24 bit top-down", b, rgbAt, 24});
        b.topDown = false;
        b.headerSize = 124;
        cases.push_back({"24 bit, 124-byte header", b, rgbAt, 24});
        b.headerSize = 40;
        b.trailingBytes = 2;
        cases.push_back({"24 bit, trailing bytes", b, rgbAt, 24});
    }
    {
        BmpFixture b;
        b.bitCount = 32;
        for (int y = 0; y < 3; ++y) {
            std::vector<BYTE> row;
            for (int x = 0; x < 4; ++x) {
                const COLORREF c = rgbAt(x, y);
                // The fourth byte is filled with 0x5A so that a reader letting it into the colour
                // would be caught: the expected COLORREF has 0 in its top byte.
                row.insert(row.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0x5A});
            }
            b.rows.push_back(row);
        }
        cases.push_back({"32 bit", b, rgbAt, 32});
        // The masks name the same layout as plain 32 bits, in the order red, green, blue, yet a
        // picture with masks is held at 24 bits.
        b.compression = BI_BITFIELDS;
        b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        b.topDown = true;
        cases.push_back({"32 bit masks, top-down", b, rgbAt, 24});
    }
    return cases;
}

}  // namespace

TEST(DibPicture, LoadsEveryDepthIntoTheHeldForm) {
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> file = c.bmp.Bytes();
        CDibPicture pic;
        // Filled by ReadBmp to describe the picture as held, not as stored: the offset and size
        // checked below follow from the held depth.
        BITMAPFILEHEADER fh;
        ASSERT_EQ(pic.ReadBmp(file.data(), file.size(), &fh), Status::Ok);
        EXPECT_FALSE(pic.IsPng());
        EXPECT_EQ(pic.Width(), 4);
        EXPECT_EQ(pic.Height(), 3);
        EXPECT_EQ(pic.IsTopDown(), c.bmp.topDown);
        EXPECT_EQ(pic.Header()->biBitCount, c.heldBits);
        // Also 40 for the case with a 124-byte header: the longer form is not kept.
        EXPECT_EQ(pic.Header()->biSize, 40u);
        EXPECT_EQ(pic.Header()->biCompression, BI_RGB);
        // The row order of the file is kept, and a negative height marks top-down rows.
        EXPECT_EQ(pic.Header()->biHeight, c.bmp.topDown ? -3 : 3);
        // A held 8-bit picture has a full table even when the file brought 2, 16 or 5 colours.
        EXPECT_EQ(pic.ColourTable().size(), c.heldBits == 8 ? 256u : 0u);
        // Rows are padded to whole 32-bit units. Four pixels give 4 bytes at 8 bits, 12 at 24 and
        // 16 at 32: for 24 bits, (96 + 31) / 32 = 3 units.
        const int stride = ((4 * c.heldBits + 31) / 32) * 4;
        EXPECT_EQ(pic.Stride(), stride);
        EXPECT_EQ(pic.BitsSize(), stride * 3);
        EXPECT_EQ(fh.bfType, 0x4D42);
        EXPECT_EQ(fh.bfReserved2, 0);
        // 54 is the 14-byte file header plus the 40-byte info header; 256 entries of 4 bytes bring
        // it to 1078.
        EXPECT_EQ(fh.bfOffBits, c.heldBits == 8 ? 1078u : 54u);
        EXPECT_EQ(fh.bfSize, fh.bfOffBits + static_cast<DWORD>(stride * 3));
        ASSERT_NE(pic.Dib(), nullptr);
        EXPECT_EQ(pic.PngBitmap(), nullptr);
        std::vector<COLORREF> row(4);
        for (int y = 0; y < 3; ++y) {
            // ReadRow and GetColour are two ways to the same pixels, so both are held against the
            // same expected colour.
            pic.ReadRow(y, row.data());
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(pic.GetColour(x, y), c.expected(x, y)) << x << "," << y;
                EXPECT_EQ(row[x], c.expected(x, y)) << x << "," << y;
            }
        }
        // The DIB section draws the same colours.
        const QImage image = pic.Dib()->ToImage();
        ASSERT_FALSE(image.isNull());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // Qt keeps red above blue in a QRgb while COLORREF has red lowest, so the channels
                // are put together again before comparing.
                const QRgb p = image.pixel(x, y);
                EXPECT_EQ(RGB(qRed(p), qGreen(p), qBlue(p)), c.expected(x, y));
            }
    }
}

TEST(DibPicture, KeepsA24BitFileByteForByte) {
    // Five pixels take 15 bytes, so each row has one byte of padding, and the comparison below
    // covers it too.
    const BmpFixture b = Bmp24(5, 2, [](int x, int y) { return RGB(x, y, x + y); });
    const std::vector<BYTE> file = b.Bytes();
    CDibPicture pic;
    BITMAPFILEHEADER fh;
    ASSERT_EQ(pic.ReadBmp(file.data(), file.size(), &fh), Status::Ok);
    BYTE header[40];
    // Writes the header out in its file form, so that it can be compared with the bytes at offset
    // 14.
    gdi::PackInfoHeader(*pic.Header(), header);
    EXPECT_TRUE(std::equal(header, header + 40, file.begin() + 14));
    // Stops the test on a size mismatch, since the comparison below would otherwise read beyond
    // the end of file.
    ASSERT_EQ(static_cast<size_t>(pic.BitsSize()), file.size() - 54);
    EXPECT_TRUE(std::equal(pic.Bits(), pic.Bits() + pic.BitsSize(), file.begin() + 54));
}

TEST(DibPicture, KeepsAn8BitColourTableEntryForEntry) {
    BmpFixture b;
    b.bitCount = 8;
    // Each of the four bytes follows its own pattern, so swapped channels or a dropped reserved
    // byte would show.
    for (int i = 0; i < 256; ++i)
        b.colours.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                             static_cast<BYTE>(i / 2), static_cast<BYTE>(i & 1)});
    b.rows.assign(3, {1, 2, 3, 4});
    const std::vector<BYTE> file = b.Bytes();
    CDibPicture pic;
    ASSERT_EQ(pic.ReadBmp(file.data(), file.size(), nullptr), Status::Ok);
    ASSERT_EQ(pic.ColourTable().size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = pic.ColourTable()[i];
        EXPECT_EQ(q.rgbBlue, i);
        EXPECT_EQ(q.rgbGreen, 255 - i);
        EXPECT_EQ(q.rgbRed, i / 2);
        EXPECT_EQ(q.rgbReserved, i & 1);
    }
}

TEST(DibPicture, RefusesDamagedAndUnsupportedFiles) {
    const std::vector<BYTE> good = Bmp24(4, 3, [](int x, int y) { return RGB(x, y, 0); }).Bytes();
    // The bytes are taken by value, so each call changes a copy and good stays whole for the next
    // case. Values go in low byte first, as BMP stores them.
    auto set32 = [](std::vector<BYTE> f, size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<BYTE>(v >> (8 * i));
        return f;
    };
    auto set16 = [](std::vector<BYTE> f, size_t at, WORD v) {
        f[at] = static_cast<BYTE>(v);
        f[at + 1] = static_cast<BYTE>(v >> 8);
        return f;
    };
    // One pixel byte is cut off and the size field set to match, 89 instead of 90. Otherwise the
    // answer would be SizeMismatch and the pixel count would not be tested.
    std::vector<BYTE> shortPixels = good;
    shortPixels.resize(good.size() - 1);
    shortPixels = set32(shortPixels, 2, static_cast<DWORD>(shortPixels.size()));
    BmpFixture masksMissing;
    masksMissing.bitCount = 16;
    masksMissing.compression = BI_BITFIELDS;
    masksMissing.rows.assign(3, std::vector<BYTE>(8, 0));
    BmpFixture tooManyColours;
    tooManyColours.bitCount = 4;
    // Four bits can name 16 colours, so 17 is one too many.
    tooManyColours.clrUsed = 17;
    tooManyColours.rows.assign(3, {0, 0});
    BmpFixture rle;
    rle.bitCount = 8;
    rle.compression = BI_RLE8;
    rle.rows.assign(3, {0, 0, 0, 0});
    std::vector<BYTE> core = good;
    // 12 is the size of the old core header, a known form answered with Unsupported; 16, in the
    // table below, is answered with Damaged.
    core = set32(core, 14, 12);
    struct Bad {
        const char* name;
        std::vector<BYTE> file;
        Status status;
    };
    // Each case differs from a readable file in one respect, so the status can be traced to it.
    // The 30000 x 30000 case would need 2.7 billion bytes at 24 bits, more than a signed 32-bit
    // count can hold.
    const Bad bad[] = {
        {"empty", {}, Status::NotBmp},
        {"cut in the file header", std::vector<BYTE>(good.begin(), good.begin() + 10),
         Status::NotBmp},
        {"not BM", set16(good, 0, 0x4D43), Status::NotBmp},
        {"size differs from the file", set32(good, 2, static_cast<DWORD>(good.size() + 1)),
         Status::SizeMismatch},
        {"pixel offset past the end", set32(good, 10, static_cast<DWORD>(good.size() + 1)),
         Status::Damaged},
        {"pixel offset inside the file header", set32(good, 10, 4), Status::Damaged},
        {"header larger than the block", set32(good, 14, 41), Status::Damaged},
        {"header size 16", set32(good, 14, 16), Status::Damaged},
        {"width 0", set32(good, 18, 0), Status::Damaged},
        {"negative width", set32(good, 18, static_cast<DWORD>(-4)), Status::Damaged},
        {"height 0", set32(good, 22, 0), Status::Damaged},
        {"width beyond the limit", set32(good, 18, 40000), Status::Damaged},
        {"pixels beyond the limit", set32(set32(good, 18, 30000), 22, 30000), Status::Damaged},
        {"fewer pixel bytes than the image", shortPixels, Status::Damaged},
        {"masks missing", masksMissing.Bytes(), Status::Damaged},
        {"more colours than the depth has", tooManyColours.Bytes(), Status::Damaged},
        {"run-length coded", rle.Bytes(), Status::Unsupported},
        {"core header", core, Status::Unsupported},
        {"2 bits per pixel", set16(good, 28, 2), Status::Unsupported},
        {"two planes", set16(good, 26, 2), Status::Unsupported},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        CDibPicture pic;
        EXPECT_EQ(pic.ReadBmp(b.file.data(), b.file.size(), nullptr), b.status);
        // Beyond the status, nothing of a refused file may stay behind in the picture.
        EXPECT_TRUE(pic.IsNull());
        EXPECT_EQ(pic.Bits(), nullptr);
        EXPECT_EQ(pic.Dib(), nullptr);
    }
}

TEST(DibPicture, ReadsPngPicturesAsUnpremultipliedBgra) {
    TempDir dir;
    struct PngCase {
        const char* name;
        QImage image;
        std::function<QRgb(int, int)> expected;  // unpremultiplied ARGB
    };
    // The first column has alpha 0 but a red of 100 and a blue of 200. Those colours have to come
    // through, while premultiplied storage would turn them to 0.
    QImage alpha(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            alpha.setPixel(x, y, qRgba(10 * x + 100, 50 * y, 200, x == 0 ? 0 : 60 * x + y));
    QImage grey(3, 2, QImage::Format_Grayscale8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            grey.scanLine(y)[x] = static_cast<uchar>(40 * x + 100 * y);
    QImage palette(3, 2, QImage::Format_Indexed8);
    // The middle entry is half transparent, so alpha has to come from the palette as well as the
    // colour.
    palette.setColorTable({qRgb(1, 2, 3), qRgba(250, 128, 7, 128), qRgb(0, 255, 0)});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            palette.setPixel(x, y, static_cast<uint>((x + y) % 3));
    const QRgb table[3] = {qRgb(1, 2, 3), qRgba(250, 128, 7, 128), qRgb(0, 255, 0)};
    const PngCase cases[] = {
        {"alpha", alpha,
         [](int x, int y) { return qRgba(10 * x + 100, 50 * y, 200, x == 0 ? 0 : 60 * x + y); }},
        {"grey", grey,
         [](int x, int y) {
             const int v = 40 * x + 100 * y;
             return qRgba(v, v, v, 255);
         }},
        {"palette", palette, [table](int x, int y) { return table[(x + y) % 3]; }},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        ASSERT_TRUE(c.image.save(QString::fromStdString(path), "PNG"));
        CDibPicture pic;
        ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
        EXPECT_TRUE(pic.IsPng());
        // Rows run from the top although biHeight is positive here; a top-down BMP has a negative
        // height instead. Code that needs the row order should ask IsTopDown.
        EXPECT_TRUE(pic.IsTopDown());
        EXPECT_EQ(pic.Width(), 3);
        EXPECT_EQ(pic.Height(), 2);
        EXPECT_EQ(pic.Header()->biBitCount, 32);
        // This is the size of one row, 3 pixels of 4 bytes, not of the whole picture, which
        // BitsSize gives as 24.
        EXPECT_EQ(pic.Header()->biSizeImage, 12u);
        EXPECT_EQ(pic.Header()->biHeight, 2);
        EXPECT_EQ(pic.BitsSize(), 24);
        // A picture from ReadPng has a PngBitmap and no Dib; one from ReadBmp has it the other way
        // round.
        EXPECT_EQ(pic.Dib(), nullptr);
        ASSERT_NE(pic.PngBitmap(), nullptr);
        EXPECT_EQ(pic.PngBitmap()->GetWidth(), 3u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Rows have no padding at 4 bytes a pixel: the pixel (2, 1) starts at 4 * (3 + 2)
                // = 20.
                const BYTE* p = pic.Bits() + 4 * (3 * y + x);
                const QRgb e = c.expected(x, y);
                EXPECT_EQ(p[0], qBlue(e)) << x << "," << y;
                EXPECT_EQ(p[1], qGreen(e)) << x << "," << y;
                EXPECT_EQ(p[2], qRed(e)) << x << "," << y;
                EXPECT_EQ(p[3], qAlpha(e)) << x << "," << y;
            }
    }
}

TEST(DibPicture, ReadsWhatAFileHoldsWhateverItsName) {
    TempDir dir;
    const std::string path = dir.file("really-a-bmp.PNG");
    ASSERT_TRUE(WriteFileBytes(
        path, Bmp24(2, 2, [](int x, int y) { return RGB(100 * x, 100 * y, 7); }).Bytes()));
    CDibPicture pic;
    ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    // Tells how the picture was read, not what format the file had.
    EXPECT_TRUE(pic.IsPng());
    // The pixel (1, 1), made as RGB(100, 100, 7), is stored blue first; a BMP without alpha comes
    // out opaque.
    const BYTE* p = pic.Bits() + 4 * (2 * 1 + 1);
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 100);
    EXPECT_EQ(p[3], 255);
}

TEST(DibPicture, ReportsAPngItCannotRead) {
    TempDir dir;
    const std::string garbage = dir.file("garbage.png");
    // The first four bytes are those of a PNG, but the signature breaks off into other values.
    ASSERT_TRUE(WriteFileBytes(garbage, {0x89, 'P', 'N', 'G', 1, 2, 3}));
    CDibPicture pic;
    EXPECT_EQ(pic.ReadPng(garbage.c_str()), Status::Damaged);
    EXPECT_TRUE(pic.IsNull());
    // A missing file and an empty path get the same status as broken contents, so a caller cannot
    // tell them apart by it.
    EXPECT_EQ(pic.ReadPng(dir.file("missing.png").c_str()), Status::Damaged);
    EXPECT_EQ(pic.ReadPng(""), Status::Damaged);
}

namespace {

// A picture as the format's writer makes it; a GIF through the tests' own writer.
std::vector<BYTE> PictureFile(const QImage& image, const char* pszFormat) {
    // Compared as a string_view because == on two char pointers would compare addresses, not text.
    if (std::string_view(pszFormat) == "gif") {
        GifWriter gif;
        gif.AddFrame(image, 0);
        return gif.Bytes();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is
    // recorded and whatever was written is still returned.
    EXPECT_TRUE(image.save(&buffer, pszFormat)) << pszFormat;
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The grey of a pixel read into the held 32-bit form (blue, green, red, alpha).
int GreyAt(const CDibPicture& pic, int x, int y) {
    const BYTE* p = pic.Row(y) + 4 * x;
    // A pixel that is coloured or not fully opaque gives -1, which no expected grey equals, so one
    // number checks all four bytes.
    return p[0] == p[1] && p[1] == p[2] && p[3] == 255 ? p[0] : -1;
}

}  // namespace

// Whatever its format, a picture whose data runs out before the picture it declares is damaged,
// under a PNG name as under any other; whole, the same file reads.
TEST(DibPicture, EveryFormatIsDamagedWhereItsDataRunsOut) {
    TempDir dir;
    // Pixels different enough for a GIF's code table to fill and start again.
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            image.setPixel(x, y, qRgb(2 * x, (x * y) & 0xFF, (7 * x + 13 * y) & 0xFF));
    const std::string path = dir.file("picture.png");
    for (const char* pszFormat :
         {"png", "jpg", "bmp", "gif", "xbm", "xpm", "ppm", "pgm", "pbm", "ico"}) {
        SCOPED_TRACE(pszFormat);
        const std::vector<BYTE> whole = PictureFile(image, pszFormat);
        ASSERT_TRUE(WriteFileBytes(path, whole));
        CDibPicture pic;
        // The whole file has to read first; otherwise the Damaged expected for the cut copies
        // would prove nothing about the cut.
        ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
        EXPECT_EQ(pic.Width(), 120);
        EXPECT_EQ(pic.Height(), 90);
        // Cut once in the middle and once near the end, where the headers are whole and only late
        // data is lost.
        for (const size_t nKept : {whole.size() / 2, whole.size() * 6 / 7}) {
            SCOPED_TRACE(nKept);
            ASSERT_TRUE(WriteFileBytes(path, {whole.begin(), whole.begin() + nKept}));
            EXPECT_EQ(pic.ReadPng(path.c_str()), Status::Damaged);
            // The same object held the whole picture before the first cut copy, so this also shows
            // that a failed read drops the earlier picture.
            EXPECT_TRUE(pic.IsNull());
        }
    }
}

// Runs, codes and scans that end before the picture they declare make it damaged, also where
// the file itself is whole; the same forms holding their whole picture read.
TEST(DibPicture, PixelDataThatEndsBeforeThePictureIsDamaged) {
    TempDir dir;
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(qRgb(200, 30, 40));
    const std::vector<BYTE> jpeg = PictureFile(red, "jpg");
    // The same scan under a frame header declaring 8192 x 8192.
    std::vector<BYTE> hugeJpeg = jpeg;
    // The marker of a baseline JPEG frame header.
    const BYTE sof[] = {0xFF, 0xC0};
    const auto at = std::search(hugeJpeg.begin(), hugeJpeg.end(), std::begin(sof), std::end(sof));
    ASSERT_NE(at, hugeJpeg.end());
    // Each side is two bytes, high byte first: 0x2000 is 8192.
    const BYTE heightAndWidth[] = {0x20, 0, 0x20, 0};
    // Past the marker (2 bytes), the length (2) and the sample precision (1) come the height and
    // then the width.
    std::copy(std::begin(heightAndWidth), std::end(heightAndWidth), at + 5);
    // The first entry has a run of four 7s, a row end and a run of two 9s, so two pixels of the
    // last row are missing. The second announces six literal pixels, which need three bytes, and
    // has two. For the GIF, the first 2 is the length of the data block and the closing 0 ends the
    // blocks.
    const struct {
        const char* pszWhat;
        std::vector<BYTE> bytes;
    } damaged[] = {
        {"8-bit runs that stop inside the last row", RleBmp(4, 2, 8, {4, 7, 0, 0, 2, 9})},
        {"4-bit pixels as they are, cut short", RleBmp(8, 1, 4, {0, 6, 0x12, 0x34})},
        // 3-bit codes: clear (4), pixel 0, end (5).
        {"GIF codes that end after one pixel of four", GifFile(2, 2, {2, 0x44, 0x01, 0})},
        {"a JPEG scan under a frame declaring 8192 x 8192", hugeJpeg},
    };
    const std::string path = dir.file("picture.png");
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.pszWhat);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        CDibPicture pic;
        EXPECT_EQ(pic.ReadPng(path.c_str()), Status::Damaged);
        EXPECT_TRUE(pic.IsNull());
    }

    CDibPicture pic;
    // Rows from the bottom: four of grey 7 ending with the row's end; then one of 9, three as
    // they are (padded to an even count of bytes) and the end of the picture.
    ASSERT_TRUE(WriteFileBytes(path, RleBmp(4, 2, 8, {4, 7, 0, 0, 1, 9, 0, 3, 1, 2, 3, 0, 0, 1})));
    ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    // BMP rows are coded from the bottom, so the first four 7s show at y = 1 and the row 9, 1, 2,
    // 3 at y = 0.
    EXPECT_EQ((std::vector<int>{GreyAt(pic, 0, 0), GreyAt(pic, 1, 0), GreyAt(pic, 3, 0),
                                GreyAt(pic, 0, 1), GreyAt(pic, 3, 1)}),
              (std::vector<int>{9, 1, 3, 7, 7}));
    // Ended early by its end mark: what no run reached is part of the picture as it is.
    ASSERT_TRUE(WriteFileBytes(path, RleBmp(4, 2, 8, {2, 5, 0, 1})));
    // Only the status is checked: the two 5s do not fill the picture, but the explicit end mark
    // makes it complete.
    EXPECT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    // Six 4-bit pixels as they are (three bytes, padded to four), a run of two, the end.
    ASSERT_TRUE(WriteFileBytes(path, RleBmp(8, 1, 4, {0, 6, 0x12, 0x34, 0x56, 0, 2, 0x77, 0, 1})));
    ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    // The 16 greys are spread over 0..255 in steps of 17. The pixel 0 is the high half of 0x12,
    // the pixel 5 the low half of 0x56, and the pixel 7 comes from the run of 0x77.
    EXPECT_EQ(GreyAt(pic, 0, 0), 17);
    EXPECT_EQ(GreyAt(pic, 5, 0), 6 * 17);
    EXPECT_EQ(GreyAt(pic, 7, 0), 7 * 17);
    // 3-bit codes: clear, pixels 0, 1, 2, then 4-bit codes once the table reaches 8: pixel 3,
    // end.
    ASSERT_TRUE(WriteFileBytes(path, GifFile(2, 2, {3, 0x44, 0x34, 0x05, 0})));
    // Codes are packed from the lowest bit up: 0x44 holds 4, 0 and two bits of the 1; 0x34 holds
    // its last bit, then 2 and the four-bit 3; 0x05 holds the end code 5.
    ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    EXPECT_EQ(pic.Width(), 2);
    // The unchanged JPEG still reads, so the copy was refused for its declared size alone.
    ASSERT_TRUE(WriteFileBytes(path, jpeg));
    ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
    EXPECT_EQ(pic.Width(), 64);
}

TEST(DibPicture, PngTransparentColourKeepsItsColourWithAlphaZero) {
    TempDir dir;
    // trns names the transparent colour as 16-bit samples, high byte first: {0, 0x80} is grey
    // 0x80, and {0, 9, 0, 8, 0, 7} is RGB(9, 8, 7). Both pixels of that colour get alpha 0, and
    // the one between them stays opaque.
    struct Case {
        const char* name;
        int nColourType;
        std::vector<BYTE> trns;
        std::vector<BYTE> row;  // one row of three pixels
        QRgb expected[3];
    };
    const Case cases[] = {
        {"grey",
         0,
         {0, 0x80},
         {0x80, 0x40, 0x80},
         {qRgba(0x80, 0x80, 0x80, 0), qRgb(0x40, 0x40, 0x40), qRgba(0x80, 0x80, 0x80, 0)}},
        {"rgb",
         2,
         {0, 9, 0, 8, 0, 7},
         {9, 8, 7, 1, 2, 3, 9, 8, 7},
         {qRgba(9, 8, 7, 0), qRgb(1, 2, 3), qRgba(9, 8, 7, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        ASSERT_TRUE(WriteFileBytes(
            path, PngFile(3, 1, c.nColourType, c.trns, [&c](int) { return c.row; })));
        CDibPicture pic;
        ASSERT_EQ(pic.ReadPng(path.c_str()), Status::Ok);
        for (int x = 0; x < 3; ++x) {
            const BYTE* p = pic.Bits() + 4 * x;
            // All four bytes are compared as one vector, so a failure prints the whole pixel.
            EXPECT_EQ((std::vector<BYTE>{p[0], p[1], p[2], p[3]}),
                      (std::vector<BYTE>{static_cast<BYTE>(qBlue(c.expected[x])),
                                         static_cast<BYTE>(qGreen(c.expected[x])),
                                         static_cast<BYTE>(qRed(c.expected[x])),
                                         static_cast<BYTE>(qAlpha(c.expected[x]))}))
                << x;
        }
    }
}

TEST(DibPicture, PngSizeIsLimitedByOurLimitOnly) {
    TempDir dir;
    // 6000 x 6000 is within our limit, though beyond Qt's default allocation limit.
    const std::string big = dir.file("big.png");
    ASSERT_TRUE(WriteFileBytes(
        big, PngFile(6000, 6000, 0, {}, [](int y) { return std::vector<BYTE>(6000, BYTE(y)); })));
    CDibPicture pic;
    ASSERT_EQ(pic.ReadPng(big.c_str()), Status::Ok);
    EXPECT_EQ(pic.Width(), 6000);
    EXPECT_EQ(pic.Height(), 6000);
    // The second pixel of the last row: each row is filled with its number modulo 256, here 111,
    // so reaching it shows that the rows were read to the end.
    EXPECT_EQ(pic.Bits()[4 * (6000 * 5999 + 1)], static_cast<BYTE>(5999 % 256));

    // Beyond our limit: refused as too large, not as damaged.
    const std::string wide = dir.file("wide.png");
    // One pixel too wide but only one row high, with all its data present, so the side limit is
    // the only thing it exceeds.
    ASSERT_TRUE(WriteFileBytes(wide, PngFile(gdi::kMaxBitmapSide + 1, 1, 0, {}, [](int) {
                                   return std::vector<BYTE>(gdi::kMaxBitmapSide + 1, 7);
                               })));
    CDibPicture wider;
    // ReadPng has its own status for this, while ReadBmp answers Damaged for a width beyond the
    // limit.
    EXPECT_EQ(wider.ReadPng(wide.c_str()), Status::TooLarge);
    EXPECT_TRUE(wider.IsNull());
}
