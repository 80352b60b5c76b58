#pragma once
// The panel's pixel formats and the quantisers of single colours.
//
// Colour values are COLORREF words: red in bits 0-7, green in bits 8-15, blue in bits 16-23; the
// high byte is ignored. All divisions here are integer divisions.

#include "platform/core/Colour.h"
#include "platform/core/WinTypes.h"

namespace pixfmt {

// What one converted pixel becomes. The colour flags of the application are exclusive and are
// tested 24-bit first, then 18-bit, then 16-bit; the page's colour count counts only when none is
// set.
enum class Mode {
    None,         // a colour count without a format: nothing is written
    Bgr24,        // 3 bytes blue, green, red (4 with alpha kept)
    Bgr18,        // 3 bytes of 6-bit values shifted left by 2, dithered (4 with alpha kept)
    Rgb565,       // 2 bytes RGB565 low byte first, dithered (alpha plane after all words)
    Rgb565Plain,  // colour count 14: RGB565 without dithering, byte order by m_iColorDepth
    Pal256,       // 1 byte ColorTo256
    Pal64,        // 1 byte ColorTo64
    Pal8,         // two pixels per byte: even column in bits 0-2, odd column in bits 4-6
};

constexpr Mode ModeFor(int b24Bit, int b18Bit, int b16Bit, int nColors) {
    if (b24Bit)
        return Mode::Bgr24;
    if (b18Bit)
        return Mode::Bgr18;
    if (b16Bit)
        return Mode::Rgb565;
    switch (nColors) {
        case 14:
            return Mode::Rgb565Plain;
        case 256:
            return Mode::Pal256;
        case 64:
            return Mode::Pal64;
        case 8:
            return Mode::Pal8;
        default:
            return Mode::None;
    }
}

constexpr bool IsDithered(Mode m) {
    return m == Mode::Bgr18 || m == Mode::Rgb565;
}

// RGB565 by dropping the low bits.
constexpr WORD ColorTo565Fast(COLORREF c) {
    return static_cast<WORD>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) |
                             (GetBValue(c) >> 3));
}

// RGB565 by scaling each channel (x * 31 / 255, x * 63 / 255).
constexpr WORD ColorTo565(COLORREF c) {
    return static_cast<WORD>(((GetRValue(c) * 31 / 255) << 11) | ((GetGValue(c) * 63 / 255) << 5) |
                             (GetBValue(c) * 31 / 255));
}

// 3-3-2 code: red in bits 5-7, green in bits 2-4, blue in bits 0-1, each channel rounded to the
// nearest of its levels (ties rounded down).
constexpr BYTE ColorTo256(COLORREF c) {
    const int R = GetRValue(c), G = GetGValue(c), B = GetBValue(c);
    const int r = R / 36 + (R % 36 > 18 ? 1 : 0);
    const int g = G / 36 + (G % 36 > 18 ? 1 : 0);
    const int b = B / 85 + (B % 85 > 42 ? 1 : 0);
    return static_cast<BYTE>((r << 5) | (g << 2) | b);
}

// Two bits per channel: the low bit in bit 0 (red), 1 (green) or 2 (blue), the high bit four
// places higher. The display's thresholds are not symmetric (red 36, blue 212).
constexpr BYTE ColorTo64(COLORREF c) {
    const int R = GetRValue(c), G = GetGValue(c), B = GetBValue(c);
    BYTE code = 0;
    code |= R <= 36 ? 0x00 : R <= 127 ? 0x01 : R <= 218 ? 0x10 : 0x11;
    code |= G <= 42 ? 0x00 : G <= 127 ? 0x02 : G <= 218 ? 0x20 : 0x22;
    code |= B <= 42 ? 0x00 : B <= 127 ? 0x04 : B <= 212 ? 0x40 : 0x44;
    return code;
}

// One bit per channel: red bit 0, green bit 1, blue bit 2, set from 127 on.
constexpr BYTE ColorTo8(COLORREF c) {
    return static_cast<BYTE>((GetRValue(c) >= 127 ? 1 : 0) | (GetGValue(c) >= 127 ? 2 : 0) |
                             (GetBValue(c) >= 127 ? 4 : 0));
}

// Bytes that a conversion in mode m writes for a w x h picture (w and h not negative; the caller
// keeps w * h within the picture limits so that the result fits an int). bAlpha: alpha kept
// (24-bit and 18-bit: a fourth byte per pixel; 16-bit: one alpha byte per pixel after the words).
constexpr long long DataSize(Mode m, int w, int h, bool bAlpha) {
    const long long n = static_cast<long long>(w) * h;
    switch (m) {
        case Mode::Bgr24:
        case Mode::Bgr18:
            return n * (bAlpha ? 4 : 3);
        case Mode::Rgb565:
            return n * (bAlpha ? 3 : 2);
        case Mode::Rgb565Plain:
            return n * 2;
        case Mode::Pal256:
        case Mode::Pal64:
            return n;
        case Mode::Pal8:
            return static_cast<long long>(w / 2) * h;
        case Mode::None:
            break;
    }
    return 0;
}

}  // namespace pixfmt
