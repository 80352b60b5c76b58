/*
 * Checks the colour quantisers and the helpers that choose a pixel mode and work out its data
 * size. One table of colours runs through five conversions, with neighbouring values placed on
 * both sides of the rounding thresholds. The second test fixes the order in which mode flags win
 * and the bytes an image needs.
 */
#include "pictures/PixelFormats.h"

#include <gtest/gtest.h>

using namespace pixfmt;

TEST(PixelFormats, Quantisers) {
    struct Case {
        COLORREF c;
        WORD fast565, exact565;
        BYTE c256, c64, c8;
    };
    // The two 565 columns differ where dropping low bits and scaling disagree: for 128, red is 128
    // >> 3 = 16 in the fast form but 128 * 31 / 255 = 15 in the exact one.
    const Case cases[] = {
        {RGB(255, 255, 255), 0xFFFF, 0xFFFF, 0xFF, 0x77, 7},
        {RGB(0, 0, 0), 0, 0, 0, 0, 0},
        {RGB(36, 42, 42), 0x2145, 0x2145, 0x24, 0x00, 0},
        {RGB(37, 43, 43), 0x2145, 0x2145, 0x25, 0x07, 0},
        // 127 and 128: the 8-colour threshold, the 64-colour level and the two 565 forms part.
        {RGB(127, 127, 127), 0x7BEF, 0x7BEF, 0x91, 0x07, 7},
        {RGB(128, 128, 128), 0x8410, 0x7BEF, 0x92, 0x70, 7},
        {RGB(126, 0, 0), 0x7800, 0x7800, 0x60, 0x01, 0},
        // The asymmetric thresholds: red 218/219, blue 212/213.
        {RGB(218, 0, 212), 0xD81A, 0xD019, 0xC2, 0x50, 5},
        {RGB(219, 0, 213), 0xD81A, 0xD019, 0xC3, 0x55, 5},
        // ColorTo256 rounding: a remainder of 18 (blue 42) stays, 19 (blue 43) rounds up.
        {RGB(18, 18, 42), 0x1085, 0x1085, 0x00, 0x00, 0},
        {RGB(19, 19, 43), 0x1085, 0x1085, 0x25, 0x04, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.c);
        EXPECT_EQ(ColorTo565Fast(k.c), k.fast565);
        EXPECT_EQ(ColorTo565(k.c), k.exact565);
        EXPECT_EQ(ColorTo256(k.c), k.c256);
        EXPECT_EQ(ColorTo64(k.c), k.c64);
        EXPECT_EQ(ColorTo8(k.c), k.c8);
    }
    // The high byte of a colour value is ignored.
    EXPECT_EQ(ColorTo565(0xFF000000 | RGB(1, 2, 3)), ColorTo565(RGB(1, 2, 3)));
}

TEST(PixelFormats, ModesAndSizes) {
    // The first flag set wins; the colour count matters once all three are 0.
    EXPECT_EQ(ModeFor(1, 1, 1, 8), Mode::Bgr24);
    EXPECT_EQ(ModeFor(0, 1, 1, 8), Mode::Bgr18);
    EXPECT_EQ(ModeFor(0, 0, 1, 8), Mode::Rgb565);
    EXPECT_EQ(ModeFor(0, 0, 0, 14), Mode::Rgb565Plain);
    EXPECT_EQ(ModeFor(0, 0, 0, 256), Mode::Pal256);
    EXPECT_EQ(ModeFor(0, 0, 0, 64), Mode::Pal64);
    EXPECT_EQ(ModeFor(0, 0, 0, 8), Mode::Pal8);
    EXPECT_EQ(ModeFor(0, 0, 0, 16), Mode::None);
    EXPECT_EQ(DataSize(Mode::Pal8, 5, 3, false), 6);
    // The last argument adds one byte a pixel: 15 pixels * (3 + 1) = 60.
    EXPECT_EQ(DataSize(Mode::Bgr18, 5, 3, true), 60);
    EXPECT_EQ(DataSize(Mode::Rgb565, 5, 3, true), 45);
    EXPECT_EQ(DataSize(Mode::None, 5, 3, false), 0);
}
