// Conversion of pictures to the panel formats: golden bytes, scaling, backgrounds, and the
// agreement of every measure with what its converter appends.

#include <gtest/gtest.h>

#include <QImage>

#include "pictures/BmpObj.h"
#include "pictures/Dither.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Run ties each conversion to its measure, so a test that compares bytes also checks the returned
// count, the write position, the array size and GetDataSize.
class Convert : public PictureTest {
protected:
    // Converts at allSizeIndex 0 into a fresh array and returns the bytes.
    std::vector<BYTE> Run(CBaseObj& obj, int nColors, int w, int h) {
        CByteArray out;
        // The array is empty, so writing has to start at 0. Only then can the returned count equal
        // both the final position and the array size.
        allSizeIndex = 0;
        const int n = obj.ConvertPixels(&out, nColors, w, h, nullptr);
        EXPECT_EQ(n, allSizeIndex);
        EXPECT_EQ(n, out.GetSize());
        // A refused conversion returns -1 and would fail here, as the measure is then 0. Run
        // therefore suits formats that give bytes or a plain 0.
        EXPECT_EQ(n, obj.GetDataSize(nColors, w, h));
        return std::vector<BYTE>(out.begin(), out.end());
    }

    std::unique_ptr<CBmpObj> Load(const std::string& path, CItemBase* item = nullptr) {
        return std::make_unique<CBmpObj>(CString(path.c_str()), item);
    }

    // The 3 x 2 picture of the golden bytes.
    std::string SmallBmp() {
        // White, grey, red and blue show the channel order. The pairs (36, 42, 42) and (37, 43,
        // 43) lie one step apart, so they show where a format keeps or loses that step.
        const COLORREF colours[2][3] = {{RGB(255, 255, 255), RGB(36, 42, 42), RGB(128, 128, 128)},
                                        {RGB(255, 0, 0), RGB(37, 43, 43), RGB(0, 0, 255)}};
        return WriteFixture("small.bmp",
                            Bmp24(3, 2, [&](int x, int y) { return colours[y][x]; }).Bytes());
    }
};

}  // namespace

// One object is converted again and again, so a conversion must not alter the picture for the next
// one.
TEST_F(Convert, GoldenBytesPerMode) {
    auto obj = Load(SmallBmp());
    struct Case {
        const char* name;
        int bits;
        int nColors;
        int colorDepth;
        std::vector<BYTE> bytes;
    };
    // Rows go from the top without padding. The 24 and 18-bit modes store blue, green, red, the
    // latter with the low two bits clear. At 16 bits, (36, 42, 42) becomes 4, 10, 5 in 5-6-5 bits,
    // or 0x2145, stored as 45 21. With 256 colours red is in the top three bits (E0) and blue in
    // the low two (03). A count of 16 gives no bytes and returns 0.
    const Case cases[] = {
        {"24 bit",
         24,
         0,
         3,
         {0xFF, 0xFF, 0xFF, 0x2A, 0x2A, 0x24, 0x80, 0x80, 0x80, 0x00, 0x00, 0xFF, 0x2B, 0x2B, 0x25,
          0xFF, 0x00, 0x00}},
        {"18 bit",
         18,
         0,
         2,
         {0xFC, 0xFC, 0xFC, 0x28, 0x28, 0x20, 0x7C, 0x7C, 0x7C, 0x00, 0x00, 0xFC, 0x28, 0x28, 0x24,
          0xFC, 0x00, 0x00}},
        {"16 bit",
         16,
         0,
         1,
         {0xFF, 0xFF, 0x45, 0x21, 0xEF, 0x7B, 0x00, 0xF8, 0x45, 0x21, 0x1F, 0x00}},
        {"14, low byte first",
         0,
         14,
         1,
         {0xFF, 0xFF, 0x45, 0x21, 0xEF, 0x7B, 0x00, 0xF8, 0x45, 0x21, 0x1F, 0x00}},
        {"14, high byte first",
         0,
         14,
         0,
         {0xFF, 0xFF, 0x21, 0x45, 0x7B, 0xEF, 0xF8, 0x00, 0x21, 0x45, 0x00, 0x1F}},
        {"256 colours", 0, 256, 0, {0xFF, 0x24, 0x92, 0xE0, 0x25, 0x03}},
        {"64 colours", 0, 64, 0, {0x77, 0x00, 0x70, 0x11, 0x07, 0x44}},
        // Three columns: the third of each row is dropped.
        {"8 colours", 0, 8, 0, {0x07, 0x01}},
        {"16 colours: no format", 0, 16, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetColourBits(c.bits);
        // The two cases with a count of 14 differ only in this value: 1 stores the low byte of
        // each word first, 0 the high byte.
        theApp.m_iColorDepth = c.colorDepth;
        EXPECT_EQ(Run(*obj, c.nColors, -1, -1), c.bytes);
    }
}

// Alpha mode 0 mixes each pixel with what lies beneath it and stores colour only; mode 1 stores
// the picture's colours unmixed together with their alpha.
TEST_F(Convert, PngPicturesBlendOverThePageColourOrKeepTheirAlpha) {
    const std::string path = WritePng("p.png", 2, 2, [](int x, int y) {
        const QRgb px[2][2] = {{qRgba(200, 100, 50, 255), qRgba(10, 20, 30, 0)},
                               {qRgba(100, 100, 100, 128), qRgba(0, 0, 0, 64)}};
        return px[y][x];
    });
    CPageProps page;
    page.m_clrBack = RGB(40, 80, 120);
    // With -1 the page has no background picture, so blending uses its colour.
    page.m_iPageBgIndex = -1;
    theApp.m_arrPageProps.Add(page);
    CItemBase* item = NewItem(0, 0);
    auto obj = Load(path, item);
    item->m_rcDraw = CRect(0, 0, 2, 2);
    struct Case {
        const char* name;
        int bits;
        BYTE alphaMode;
        int nColors;
        std::vector<BYTE> bytes;
    };
    // Pixel (0, 1) is 100 at alpha 128. Over red 40 it gives (100 * 128 + 40 * 127) / 255 = 70, or
    // 0x46; green gives 0x5A and blue 0x6D. With alpha kept, the fully transparent pixel still
    // stores its colour, 1E 14 0A, before the 00. At 24 and 18 bits the alpha follows each pixel.
    const Case cases[] = {
        {"24 bit blended",
         24,
         0,
         0,
         {0x32, 0x64, 0xC8, 0x78, 0x50, 0x28, 0x6D, 0x5A, 0x46, 0x59, 0x3B, 0x1D}},
        {"24 bit, alpha kept",
         24,
         1,
         0,
         {0x32, 0x64, 0xC8, 0xFF, 0x1E, 0x14, 0x0A, 0x00, 0x64, 0x64, 0x64, 0x80, 0x00, 0x00, 0x00,
          0x40}},
        {"16 bit blended", 16, 0, 0, {0x06, 0xC3, 0x8E, 0x22, 0xCD, 0x42, 0xCB, 0x21}},
        // All colour words first, then the alpha bytes.
        {"16 bit, alpha kept",
         16,
         1,
         0,
         {0x06, 0xC3, 0xA3, 0x08, 0x0C, 0x63, 0x00, 0x00, 0xFF, 0x00, 0x80, 0x40}},
        {"18 bit, alpha kept",
         18,
         1,
         0,
         {0x30, 0x60, 0xC4, 0xFF, 0x1C, 0x14, 0x08, 0x00, 0x60, 0x60, 0x60, 0x80, 0x00, 0x00, 0x00,
          0x40}},
        {"palette modes: nothing", 0, 0, 256, {}},
        {"colour count 14: nothing", 0, 0, 14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetColourBits(c.bits);
        obj->m_byAlphaMode = c.alphaMode;
        EXPECT_EQ(Run(*obj, c.nColors, 2, 2), c.bytes);
    }
}

// Stretching picks existing pixels and does not mix them, so only the four original reds can
// appear.
TEST_F(Convert, BmpPicturesAreStretchedToTheSizeAsked) {
    const COLORREF c[2][2] = {{RGB(10, 0, 0), RGB(20, 0, 0)}, {RGB(30, 0, 0), RGB(40, 0, 0)}};
    auto obj =
        Load(WriteFixture("s.bmp", Bmp24(2, 2, [&](int x, int y) { return c[y][x]; }).Bytes()));
    SetColourBits(24);
    // Red is the third byte of each pixel, hence the start at 2.
    auto reds = [](const std::vector<BYTE>& bytes) {
        std::vector<int> r;
        for (size_t i = 2; i < bytes.size(); i += 3)
            r.push_back(bytes[i]);
        return r;
    };
    EXPECT_EQ(reds(Run(*obj, 0, 4, 2)), (std::vector<int>{10, 10, 20, 20, 30, 30, 40, 40}));
    EXPECT_EQ(reds(Run(*obj, 0, 1, 1)), (std::vector<int>{40}));  // the pixel under the centre
    // Each target pixel takes the source pixel under its centre. The centres of the three columns
    // fall at 0.33, 1 and 1.67 of the two source columns, giving columns 0, 1, 1; the single row
    // falls at 1, the lower row.
    EXPECT_EQ(reds(Run(*obj, 0, 3, 1)), (std::vector<int>{30, 40, 40}));
}

TEST_F(Convert, BackgroundsBeneathPngPictures) {
    // A page of 40 x 30 pixels whose background picture is in the store, and a bitmap marked as
    // covering background at (10, 10)-(30, 25).
    theApp.m_iScreenWidth = 40;
    theApp.m_iScreenHeight = 30;
    // Room for two backgrounds of 1200 pixels each. Slice 0 stays zero, so reading the wrong slice
    // would give black instead of the colours filled in below.
    std::vector<COLORREF> store(2 * 40 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            store[40 * 30 + 40 * y + x] = RGB(x, y, 200);  // slice 1
    // The application gets a bare pointer into this vector, which therefore must not be resized or
    // destroyed while conversions use it.
    theApp.m_pPageBgPixels = store.data();
    theApp.m_nBgPicCount = 2;
    CPageProps page;
    page.m_clrBack = RGB(1, 2, 3);
    page.m_iPageBgIndex = -1;
    theApp.m_arrPageProps.Add(page);
    // The same variable is changed and added again: page 0 has only its colour, while page 1
    // refers to slice 1.
    page.m_iPageBgIndex = 1;
    theApp.m_arrPageProps.Add(page);
    CZarnDoc* doc = m_host.AddPage({});

    // The left pixel is transparent and shows the background alone; the right one is opaque and
    // must never change.
    const std::string png = WritePng("t.png", 2, 1, [](int x, int) {
        return x == 0 ? qRgba(0, 0, 0, 0) : qRgba(90, 91, 92, 255);
    });
    SetColourBits(24);
    // Two pixels at three bytes make the 6 expected. The opaque pixel is checked on each call, and
    // the colour returned is the background found under the transparent one.
    auto firstPixel = [&](CBmpObj& obj) {
        CByteArray out;
        allSizeIndex = 0;
        EXPECT_EQ(obj.WriteToFile(&out), 6);
        EXPECT_EQ(obj.GetDataSizeForDoc(), 6);
        EXPECT_EQ(RGB(out[5], out[4], out[3]), RGB(90, 91, 92));  // opaque: its own colour
        return RGB(out[2], out[1], out[0]);
    };

    CItemBase* item = NewItem(12, 14, 2, 1);
    item->m_pDoc = doc;
    auto obj = Load(png, item);
    item->m_rcDraw = CRect(12, 14, 14, 15);

    // c. Page 0 has neither cover nor picture: its background colour.
    item->m_cPageTableIndex = 0;
    EXPECT_EQ(firstPixel(*obj), RGB(1, 2, 3));
    // b. Page 1 has a background picture: the store at the picture's place.
    item->m_cPageTableIndex = 1;
    // The store is read at the item's place on the page: (12, 14) holds RGB(12, 14, 200).
    EXPECT_EQ(firstPixel(*obj), RGB(12, 14, 200));
    // ... and the page colour where the picture lies off the screen.
    item->m_ptTopLeft = CPoint(45, 14);
    // Column 45 lies outside the 40-pixel screen, so there is no store pixel to read.
    EXPECT_EQ(firstPixel(*obj), RGB(1, 2, 3));
    item->m_ptTopLeft = CPoint(12, 14);

    // a. A covering bitmap beneath takes precedence.
    const std::string coverFile = WriteFixture(
        "cover.bmp", Bmp24(20, 15, [](int x, int y) { return RGB(100 + x, 100 + y, 7); }).Bytes());
    CItemBase* cover = NewItem(10, 10);
    cover->m_pDoc = doc;
    auto* coverObj = new CBmpObj(CString(coverFile.c_str()), cover);
    // The item refers to its picture by its index in this array, so the object must be added
    // before the page is searched for covers.
    cover->m_iBmpIndex = theApp.m_bmpObjArray.Add(coverObj);
    m_host.PageOf(doc).items = {cover, item};
    EXPECT_EQ(firstPixel(*obj), RGB(12, 14, 200));  // not a cover yet: background mode 0
    coverObj->m_iBgMode = 1;
    // The picture at (12, 14) lies 2 right of and 4 below the cover's corner at (10, 10), where
    // the cover has RGB(102, 104, 7).
    EXPECT_EQ(firstPixel(*obj), RGB(102, 104, 7));
    // The cover's colours are cached by object and size; a resized cover reads afresh.
    cover->m_ptBottomRight = CPoint(40, 30);
    EXPECT_EQ(firstPixel(*obj), RGB(102, 104, 7));
    // The colour is the same before and after the resize, so it cannot show a fresh read. The
    // cache does: one entry for 20 x 15 and one for 30 x 20.
    EXPECT_EQ(theApp.m_mapPixelCache.size(), 2u);
}

// GetDataSize has to predict the converter's output exactly. Three pictures, two alpha modes, four
// depths, five colour counts and ten sizes make 1200 combinations.
TEST_F(Convert, EveryMeasureEqualsWhatItsConverterAppends) {
    std::vector<std::unique_ptr<CBmpObj>> objects;
    objects.push_back(Load(WriteFixture(
        "a.bmp", Bmp24(5, 3, [](int x, int y) { return RGB(x * 50, y * 80, 255 - x); }).Bytes())));
    {
        BmpFixture b;
        b.bitCount = 8;
        b.topDown = true;
        for (int i = 0; i < 4; ++i)
            b.colours.push_back({static_cast<BYTE>(i * 60), 7, 9, 0});
        // Five indices a row are padded to eight bytes in the file, so padding taken for pixels
        // would show in the count.
        b.rows = {{0, 1, 2, 3, 0}, {3, 2, 1, 0, 1}};
        b.width = 5;
        b.height = 2;
        objects.push_back(Load(WriteFixture("b.bmp", b.Bytes())));
    }
    objects.push_back(Load(WritePng(
        "c.png", 4, 3, [](int x, int y) { return qRgba(x * 60, y * 70, 100, (x + y) * 40); })));
    const int bitsList[] = {24, 18, 16, 0};
    const int colourCounts[] = {8, 14, 16, 64, 256};
    // The pair of -1 asks for the picture's own size. The others cover larger and smaller sizes,
    // zero and negative ones, and two that are too large: one by its width, one by its 81000000
    // pixels.
    const std::pair<int, int> sizes[] = {{-1, -1}, {5, 3}, {7, 2},  {2, 5},     {1, 1},
                                         {0, 0},   {3, 0}, {-3, 4}, {40000, 1}, {9000, 9000}};
    for (auto& obj : objects) {
        for (int alphaMode : {0, 1}) {
            obj->m_byAlphaMode = static_cast<BYTE>(alphaMode);
            for (int bits : bitsList) {
                SetColourBits(bits);
                for (int nColors : colourCounts) {
                    for (auto [w, h] : sizes) {
                        SCOPED_TRACE(testing::Message()
                                     << obj->m_strBmpName << " alpha " << alphaMode << " bits "
                                     << bits << " colours " << nColors << " " << w << "x" << h);
                        // Start inside an array that holds bytes already: they stay.
                        CByteArray out;
                        out.SetSize(12);
                        for (int i = 0; i < 12; ++i)
                            out[i] = static_cast<BYTE>(0xA0 + i);
                        // Writing starts two bytes before the array's end, so it has to overwrite
                        // those two before the array grows.
                        allSizeIndex = 10;
                        const int n = obj->ConvertPixels(&out, nColors, w, h, nullptr);
                        const int appended = allSizeIndex - 10;
                        // A refusal returns -1 but must leave the position unmoved, so it counts
                        // as 0 bytes here and in the measure.
                        EXPECT_EQ(appended, std::max(n, 0));
                        EXPECT_EQ(obj->GetDataSize(nColors, w, h), std::max(n, 0));
                        // The array grows as needed but does not shrink: one byte appended leaves
                        // 12, three make 13.
                        EXPECT_EQ(out.GetSize(), std::max(12, 10 + appended));
                        for (int i = 0; i < 10; ++i)
                            EXPECT_EQ(out[i], 0xA0 + i);
                        if (w == 40000 || w == 9000) {
                            // This holds in each mode, even for the count of 16 that has no format
                            // and otherwise returns 0.
                            EXPECT_EQ(n, -1);  // beyond the limits: nothing
                        }
                    }
                }
            }
        }
    }
}

// Two pixels share a byte, so a row of 5 gives 5 / 2 = 2 bytes, and two rows give 4.
TEST_F(Convert, OddWidthEightColourRowsDropTheirLastPixel) {
    auto obj = Load(WriteFixture("o.bmp", Bmp24(5, 2, [](int x, int) {
                                              return x % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
                                          }).Bytes()));
    SetColourBits(0);
    EXPECT_EQ(obj->GetDataSize(8, 5, 2), 4);
    // The first pixel of a pair is in the low half: blue is 4 and red is 1, which makes 0x14.
    EXPECT_EQ(Run(*obj, 8, 5, 2), (std::vector<BYTE>{0x14, 0x14, 0x14, 0x14}));
}

// Unlike a BMP, a PNG is not stretched to the size asked: it keeps its size in the top left
// corner, and the rest is filled with zeros.
TEST_F(Convert, PngPixelsBeyondThePictureAreTransparent) {
    auto obj =
        Load(WritePng("small.png", 2, 2, [](int, int) { return qRgba(255, 255, 255, 255); }));
    SetColourBits(24);
    obj->m_byAlphaMode = 1;
    const std::vector<BYTE> bytes = Run(*obj, 0, 3, 3);
    // Three by three pixels at four bytes each. The ranges below rely on this size, so the test
    // stops here if it is wrong.
    ASSERT_EQ(bytes.size(), 36u);
    // Row 0: two white pixels, then a transparent one; row 2 all transparent.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 12),
              (std::vector<BYTE>{255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0}));
    // Row 2 starts at byte 2 * 3 * 4 = 24.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 24, bytes.end()), std::vector<BYTE>(12, 0));
}

// A PNG picture tall enough to be gathered in several bands of rows (on several threads) gives
// the dithering of its blended colours, row after row, with the alpha plane in pixel order.
TEST_F(Convert, TallPngPicturesGatherEveryRowInOrder) {
    const int w = 37, h = 70;
    auto colourAt = [](int x, int y) {
        return qRgba((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x * y) & 0xFF, (x + 2 * y) & 0xFF);
    };
    CPageProps page;
    page.m_clrBack = RGB(40, 80, 120);
    page.m_iPageBgIndex = -1;
    theApp.m_arrPageProps.Add(page);
    CItemBase* item = NewItem(0, 0);
    auto obj = Load(WritePng("tall.png", w, h, colourAt), item);
    item->m_rcDraw = CRect(0, 0, w, h);
    std::vector<COLORREF> blended, unblended;
    std::vector<BYTE> alpha;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = colourAt(x, y);
            const int a = qAlpha(c);
            // The background values passed in are the page colour's channels. The division drops
            // the fraction, and the converter must round the same way for the bytes to match.
            auto blend = [a](int v, int bg) { return (v * a + bg * (255 - a)) / 255; };
            blended.push_back(RGB(blend(qRed(c), 40), blend(qGreen(c), 80), blend(qBlue(c), 120)));
            unblended.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
            alpha.push_back(static_cast<BYTE>(a));
        }
    SetColourBits(16);
    std::vector<BYTE> expected(2 * w * h);
    obj->m_byAlphaMode = 0;
    // The expected bytes come from a single pass over the whole picture. A band that is misplaced,
    // or dithered on its own, would therefore differ from them.
    dither::To565(blended.data(), w, h, expected.data());
    EXPECT_EQ(Run(*obj, 0, w, h), expected);
    obj->m_byAlphaMode = 1;
    // With alpha kept, the colours are dithered unblended. This pass overwrites all 2 * 37 * 70 =
    // 5180 bytes of the first expectation.
    dither::To565(unblended.data(), w, h, expected.data());
    // The alpha plane follows the colour words with one byte a pixel, 2590 in all, for a total of
    // 7770 bytes.
    expected.insert(expected.end(), alpha.begin(), alpha.end());
    EXPECT_EQ(Run(*obj, 0, w, h), expected);
}
