// BitBlt and StretchBlt: nearest-neighbour stretching, mirroring, raster operations.

#include <gtest/gtest.h>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Raster.h"
#include "tests/gdi/Canvas.h"

namespace {

// A memory context over a bitmap whose pixel (x, y) has red x * 10 and green y * 10.
struct Source {
    // The context comes first because the bitmap is made compatible with it, and the bitmap must
    // be selected before SetPixel can reach it. Coordinates up to 25 keep both products within a
    // colour byte (250).
    Source(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                dc.SetPixel(x, y, RGB(x * 10, y * 10, 0));
            }
        }
    }
    static COLORREF At(int x, int y) { return RGB(x * 10, y * 10, 0); }
    CDC dc;
    CBitmap bitmap;
};

}  // namespace

TEST(BitBlt, CopiesTheRectangleAtItsPlace) {
    Source src(8, 8);
    Canvas cv(20, 20);
    ASSERT_TRUE(cv.dc.BitBlt(5, 6, 3, 2, &src.dc, 4, 1, SRCCOPY));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 8 && y >= 6 && y < 8;
            // Destination (5, 6) takes source (4, 1), so the far corner (7, 7) takes At(7 - 5 + 4,
            // 7 - 6 + 1) = At(6, 2).
            EXPECT_EQ(cv.dc.GetPixel(x, y), inside ? Source::At(x - 5 + 4, y - 6 + 1) : kWhite);
        }
    }
}

TEST(BitBlt, SourcePixelsOutsideTheSourceLeaveTheDestinationAlone) {
    Source src(4, 4);
    Canvas cv(10, 10);
    // The source origin (-2, -2) puts source (0, 0) at destination (2, 2) and source (3, 3) at (5,
    // 5). The rest of the 10 x 10 rectangle has no source pixel and must keep its white.
    cv.dc.BitBlt(0, 0, 10, 10, &src.dc, -2, -2, SRCCOPY);
    EXPECT_EQ(cv.dc.GetPixel(1, 1), kWhite);
    EXPECT_EQ(cv.dc.GetPixel(2, 2), Source::At(0, 0));
    EXPECT_EQ(cv.dc.GetPixel(5, 5), Source::At(3, 3));
    EXPECT_EQ(cv.dc.GetPixel(6, 6), kWhite);
}

TEST(BitBlt, WithinOneSurfaceReadsThePixelsAsTheyWere) {
    Canvas cv(10, 1);
    for (int x = 0; x < 10; ++x) {
        cv.dc.SetPixel(x, 0, RGB(x, 0, 0));
    }
    // The rectangles overlap by one pixel's shift. A plain left-to-right copy would read pixels it
    // had just written and spread the value of pixel 0 along the whole row.
    cv.dc.BitBlt(1, 0, 9, 1, &cv.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 10; ++x) {
        EXPECT_EQ(cv.dc.GetPixel(x, 0), RGB(x - 1, 0, 0));
    }
}

// A hatched pattern stays anchored to the destination's pixels, wherever the copy lands.
TEST(BitBlt, HatchedPatternsFollowTheDestinationPixels) {
    Source src(6, 5);
    Canvas cv(12, 10);
    CBrush hatch(HS_DIAGCROSS, RGB(0xFF, 0xFF, 0xFF));
    cv.dc.SelectObject(&hatch);
    // The background colour fills the hatch gaps. Under AND, black gaps give black and white hatch
    // lines let the source through unchanged.
    cv.dc.SetBkColor(RGB(0, 0, 0));
    cv.dc.BitBlt(3, 2, 6, 5, &src.dc, 0, 0, MERGECOPY);  // pattern AND source
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // The bit is looked up at destination coordinates. The offset (3, 2) is no multiple of
            // the 8-pixel pattern, so a hatch anchored to the rectangle's corner would fail here.
            const bool inked = gdi::detail::HatchBit(HS_DIAGCROSS, x + 3, y + 2);
            EXPECT_EQ(cv.dc.GetPixel(x + 3, y + 2), inked ? Source::At(x, y) : RGB(0, 0, 0))
                << x << ", " << y;
        }
}

struct RopCase {
    DWORD rop;
    COLORREF result;  // source 0x0F0F0F (as RGB) over destination 0x3355FF
};

class RasterOp : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOp, CombinesSourcePatternAndDestination) {
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap b;
    b.CreateCompatibleBitmap(&src, 1, 1);
    src.SelectObject(&b);
    src.SetPixel(0, 0, RGB(0x0F, 0x0F, 0x0F));
    Canvas cv(1, 1);
    cv.dc.SetPixel(0, 0, RGB(0xFF, 0x55, 0x33));
    // The brush matters just to the operations that read a pattern; its three channels differ so
    // that a wrong channel order shows.
    CBrush pattern(RGB(0xF0, 0x00, 0xFF));
    cv.dc.SelectObject(&pattern);
    cv.dc.BitBlt(0, 0, 1, 1, &src, 0, 0, GetParam().rop);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), GetParam().result);
}

// Each result is worked out per channel. SRCERASE is source AND NOT destination: green 0x0F &
// ~0x55 = 0x0A. PATINVERT is pattern XOR destination: blue 0xFF ^ 0x33 = 0xCC.
INSTANTIATE_TEST_SUITE_P(Ops, RasterOp,
                         ::testing::Values(RopCase{SRCCOPY, RGB(0x0F, 0x0F, 0x0F)},
                                           RopCase{SRCAND, RGB(0x0F, 0x05, 0x03)},
                                           RopCase{SRCPAINT, RGB(0xFF, 0x5F, 0x3F)},
                                           RopCase{SRCINVERT, RGB(0xF0, 0x5A, 0x3C)},
                                           RopCase{NOTSRCCOPY, RGB(0xF0, 0xF0, 0xF0)},
                                           RopCase{SRCERASE, RGB(0x00, 0x0A, 0x0C)},
                                           RopCase{MERGECOPY, RGB(0x00, 0x00, 0x0F)},
                                           RopCase{PATCOPY, RGB(0xF0, 0x00, 0xFF)},
                                           RopCase{PATINVERT, RGB(0x0F, 0x55, 0xCC)},
                                           RopCase{DSTINVERT, RGB(0x00, 0xAA, 0xCC)}));

TEST(StretchBlt, EnlargesByRepeatingPixels) {
    Source src(3, 2);
    Canvas cv(12, 6);
    ASSERT_TRUE(cv.dc.StretchBlt(0, 0, 9, 4, &src.dc, 0, 0, 3, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Three columns and two rows repeat each source pixel, so destination x 5 shows source
            // column 5 / 3 = 1.
            EXPECT_EQ(cv.dc.GetPixel(x, y), Source::At(x / 3, y / 2)) << x << "," << y;
        }
    }
    EXPECT_EQ(cv.dc.GetPixel(9, 0), kWhite);
    EXPECT_EQ(cv.dc.GetPixel(0, 4), kWhite);
}

TEST(StretchBlt, ShrinksByPickingThePixelUnderEachCentre) {
    Source src(9, 1);
    Canvas cv(3, 1);
    // This mode picks one source pixel instead of averaging. Each destination pixel spans three
    // source columns, 0-2, 3-5 and 6-8, whose centres are 1, 4 and 7.
    cv.dc.SetStretchBltMode(COLORONCOLOR);
    cv.dc.StretchBlt(0, 0, 3, 1, &src.dc, 0, 0, 9, 1, SRCCOPY);
    EXPECT_EQ(cv.dc.GetPixel(0, 0), Source::At(1, 0));
    EXPECT_EQ(cv.dc.GetPixel(1, 0), Source::At(4, 0));
    EXPECT_EQ(cv.dc.GetPixel(2, 0), Source::At(7, 0));
}

TEST(StretchBlt, OppositeSignsMirror) {
    Source src(4, 1);
    Canvas cv(4, 1);
    // Width -4 from x 4 covers pixels 3 down to 0 while the source runs forwards, so pixel 0 shows
    // source 3.
    cv.dc.StretchBlt(4, 0, -4, 1, &src.dc, 0, 0, 4, 1, SRCCOPY);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(cv.dc.GetPixel(x, 0), Source::At(3 - x, 0));
    }
    Canvas same(4, 1);  // both negative: no mirror
    same.dc.StretchBlt(4, 0, -4, 1, &src.dc, 4, 0, -4, 1, SRCCOPY);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(same.dc.GetPixel(x, 0), Source::At(x, 0));
    }
}

TEST(StretchBlt, HalftoneAveragesWhatItShrinks) {
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap b;
    b.CreateCompatibleBitmap(&src, 2, 2);
    src.SelectObject(&b);
    src.FillSolidRect(CRect(0, 0, 1, 2), kWhite);  // left column white, right black
    Canvas cv(1, 1);
    // The setter returns the previous mode, which is BLACKONWHITE on a new context.
    EXPECT_EQ(cv.dc.SetStretchBltMode(HALFTONE), BLACKONWHITE);
    cv.dc.StretchBlt(0, 0, 1, 1, &src, 0, 0, 2, 2, SRCCOPY);
    // Two white and two black pixels average 2 * 255 / 4 = 127.5, which must round up to 128.
    EXPECT_EQ(cv.dc.GetPixel(0, 0), RGB(128, 128, 128));
}

TEST(StretchBlt, FarOffsetsAndSizesStayBounded) {
    Source src(4, 4);
    Canvas cv(8, 8);
    // The rectangle ends at 100000000 on both axes, so it covers the image. The work has to be
    // limited to the 8 x 8 visible pixels, as a loop over the full size would not finish.
    EXPECT_TRUE(cv.dc.StretchBlt(-2000000000, -2000000000, 2100000000, 2100000000, &src.dc, 0, 0, 4,
                                 4, SRCCOPY));
    EXPECT_TRUE(cv.dc.StretchBlt(0, 0, 8, 8, &src.dc, 0, 0, 2100000000, 2100000000, SRCCOPY));
    // SRCCOPY reads a source, so a null one must fail; BLACKNESS depends on neither source nor
    // brush.
    EXPECT_FALSE(cv.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(cv.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));  // no source needed
    EXPECT_EQ(cv.dc.GetPixel(3, 3), kBlack);
}
