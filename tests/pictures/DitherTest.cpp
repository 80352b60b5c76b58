/*
 * Runs pictures through the To565 and To666 conversions and compares every output byte with
 * written-out vectors, computed words, checksums or a plain reference. The reference is RowByRow,
 * which diffuses the rounding error of one channel at a time; Reference565 and Reference666 call
 * it once per channel and pack the levels into bytes. The last test makes that comparison for each
 * instruction set that IsaAvailable accepts. Equality is exact, so the order and precision of the
 * float steps in RowByRow matter. The caller sizes the output: 2 bytes a pixel for 565, 3 for 666
 * without alpha and 4 with it.
 */
#include "pictures/Dither.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Colour.h"

namespace {

// The 6 x 4 test picture of the golden vectors below.
std::vector<COLORREF> Gradient() {
    // Pixels go in row by row, x fastest, the layout the conversions take. Red and green may pass
    // 255 and wrap: at x = 5, y = 3 red is 274 % 256 = 18. Blue stays between 22 and 255, so its
    // remainder never meets a negative number.
    std::vector<COLORREF> c;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            c.push_back(RGB((x * 47 + y * 13) % 256, (x * 29 + y * 71 + 5) % 256,
                            (255 - x * 40 - y * 11) % 256));
    return c;
}

}  // namespace

// The golden bytes were computed by an independent implementation of the arithmetic with every
// float operation rounded to single precision.
TEST(Dither, GoldenVectors) {
    {
        // Grey 128 lies between two levels, so both neighbours must appear. In 565, 128 * 31 / 255
        // = 15.56 gives 15 and green 31.6 gives 31, which makes the word 0x7BEF, stored low byte
        // first as EF 7B. Where enough error has gathered, all three channels step up to 0x8410.
        const std::vector<COLORREF> grey(15, RGB(128, 128, 128));
        std::vector<BYTE> out(30);
        dither::To565(grey.data(), 5, 3, out.data());
        const std::vector<BYTE> expected = {0xEF, 0x7B, 0xEF, 0x7B, 0xEF, 0x7B, 0xEF, 0x7B,
                                            0xEF, 0x7B, 0xEF, 0x7B, 0x10, 0x84, 0x10, 0x84,
                                            0x0F, 0x7C, 0xF0, 0x83, 0xEF, 0x7B, 0x10, 0x84,
                                            0xEF, 0x7B, 0xF0, 0x83, 0x0F, 0x7C};
        EXPECT_EQ(out, expected);
        // Three bytes for each of the 15 pixels. A level occupies the upper six bits of its byte,
        // so levels 31 and 32 appear as 0x7C and 0x80.
        std::vector<BYTE> out666(45);
        dither::To666(grey.data(), 5, 3, nullptr, out666.data());
        const std::vector<BYTE> expected666 = {
            0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C,
            0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
            0x80, 0x80, 0x80, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x80, 0x80, 0x80,
            0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x80, 0x80, 0x80};
        EXPECT_EQ(out666, expected666);
    }
    {
        // The first pixel, RGB(0, 5, 255), can be checked by hand: green 5 * 63 / 255 = 1.2 gives
        // level 1 and blue is full, so the 565 word is 1 << 5 | 31 = 0x003F and the 666 bytes are
        // FC 04 00.
        const std::vector<COLORREF> c = Gradient();
        std::vector<BYTE> out(48);
        dither::To565(c.data(), 6, 4, out.data());
        const std::vector<BYTE> expected = {
            0x3F, 0x00, 0x1A, 0x29, 0xF5, 0x59, 0xD0, 0x8A, 0xCB, 0xB3, 0xA6, 0xE4,
            0x5D, 0x0A, 0x59, 0x3B, 0x34, 0x6C, 0x0F, 0x9D, 0xEA, 0xCD, 0xC5, 0xF6,
            0x9C, 0x1C, 0x77, 0x4D, 0x72, 0x7E, 0x4E, 0xA7, 0x49, 0xD0, 0x24, 0x01,
            0xDB, 0x26, 0xB6, 0x5F, 0xB1, 0x80, 0x8D, 0xB1, 0x67, 0xDA, 0x43, 0x13};
        EXPECT_EQ(out, expected);
        // Alpha must come out unchanged as every fourth byte. The values differ from pixel to
        // pixel (0x00, 0x25, 0x4A and so on), so a misplaced one shows up.
        std::vector<BYTE> alpha;
        for (int i = 0; i < 24; ++i)
            alpha.push_back(static_cast<BYTE>((i * 37) % 256));
        std::vector<BYTE> out666(96);
        dither::To666(c.data(), 6, 4, alpha.data(), out666.data());
        const std::vector<BYTE> expected666 = {
            0xFC, 0x04, 0x00, 0x00, 0xD4, 0x20, 0x2C, 0x25, 0xAC, 0x3C, 0x5C, 0x4A, 0x84, 0x58,
            0x88, 0x6F, 0x5C, 0x78, 0xB8, 0x94, 0x34, 0x94, 0xE8, 0xB9, 0xF0, 0x48, 0x0C, 0xDE,
            0xC8, 0x68, 0x3C, 0x03, 0xA0, 0x84, 0x68, 0x28, 0x7C, 0xA0, 0x98, 0x4D, 0x54, 0xBC,
            0xC8, 0x72, 0x28, 0xD8, 0xF4, 0x97, 0xE4, 0x90, 0x18, 0xBC, 0xC0, 0xAC, 0x48, 0xE1,
            0x98, 0xCC, 0x74, 0x06, 0x6C, 0xE8, 0xA4, 0x2B, 0x48, 0x08, 0xD4, 0x50, 0x20, 0x24,
            0x04, 0x75, 0xD8, 0xD8, 0x24, 0x9A, 0xB4, 0xF4, 0x54, 0xBF, 0x8C, 0x14, 0x84, 0xE4,
            0x64, 0x30, 0xB0, 0x09, 0x3C, 0x4C, 0xE0, 0x2E, 0x14, 0x68, 0x10, 0x53};
        EXPECT_EQ(out666, expected666);
    }
}

TEST(Dither, ExtremesStayAtTheirLevels) {
    // Pure colours carry no error: every pixel quantises exactly.
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                RGB(0, 0, 255)};
    // Each channel is 0 or 255 here, so a non-zero test is enough to choose between level 0 and
    // the top level.
    for (COLORREF c : colours) {
        const std::vector<COLORREF> src(7 * 3, c);
        std::vector<BYTE> out(2 * src.size());
        dither::To565(src.data(), 7, 3, out.data());
        const WORD word = static_cast<WORD>((GetRValue(c) ? 31 << 11 : 0) |
                                            (GetGValue(c) ? 63 << 5 : 0) | (GetBValue(c) ? 31 : 0));
        for (size_t i = 0; i < src.size(); ++i) {
            EXPECT_EQ(out[2 * i], static_cast<BYTE>(word));
            EXPECT_EQ(out[2 * i + 1], static_cast<BYTE>(word >> 8));
        }
        std::vector<BYTE> out666(3 * src.size());
        dither::To666(src.data(), 7, 3, nullptr, out666.data());
        for (size_t i = 0; i < src.size(); ++i) {
            // The top level is 63, and 63 << 2 = 0xFC, not 0xFF. Blue comes first and red last.
            EXPECT_EQ(out666[3 * i], GetBValue(c) ? 0xFC : 0);
            EXPECT_EQ(out666[3 * i + 1], GetGValue(c) ? 0xFC : 0);
            EXPECT_EQ(out666[3 * i + 2], GetRValue(c) ? 0xFC : 0);
        }
    }
}

TEST(Dither, OneColumnAndOneRow) {
    // Width 1 uses the border entries -1 and w of the error rows only.
    const std::vector<COLORREF> column(9, RGB(100, 150, 200));
    // Nine pixels of two bytes each, whichever way the picture lies.
    std::vector<BYTE> out(18);
    dither::To565(column.data(), 1, 9, out.data());
    const std::vector<COLORREF> row(9, RGB(100, 150, 200));
    std::vector<BYTE> outRow(18);
    dither::To565(row.data(), 9, 1, outRow.data());
    // The first pixel of either has no error to take yet.
    const WORD first =
        static_cast<WORD>((100 * 31 / 255) << 11 | (150 * 63 / 255) << 5 | (200 * 31 / 255));
    EXPECT_EQ(out[0] | out[1] << 8, first);
    EXPECT_EQ(outRow[0] | outRow[1] << 8, first);
}

namespace {

// Folds the bytes into 32 bits, xor before multiply, with the product wrapping in the unsigned
// DWORD. The order of the bytes affects the result, so swapped pixels are noticed as well as
// changed ones.
DWORD Fnv1a(const std::vector<BYTE>& bytes) {
    DWORD h = 0x811C9DC5u;
    for (BYTE b : bytes)
        h = (h ^ b) * 0x01000193u;
    return h;
}

}  // namespace

// A picture wide and tall enough for rows to be worked on side by side; the golden checksums of
// the bytes come from the independent implementation too.
TEST(Dither, GoldenChecksumsOfALargerPicture) {
    const int w = 37, h = 23;
    std::vector<COLORREF> c;
    std::vector<BYTE> alpha;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            c.push_back(RGB(((x * 7919 + y * 104729) >> 3) & 0xFF,
                            ((x * x + 3 * y * y + x * y) >> 1) & 0xFF,
                            ((x * 13) ^ (y * 29)) & 0xFF));
            // The size is read before the push, so it is the index of the current pixel: pixel 24
            // gets 264 & 0xFF = 8.
            alpha.push_back(static_cast<BYTE>((alpha.size() * 11) & 0xFF));
        }
    std::vector<BYTE> out565(2 * w * h);
    dither::To565(c.data(), w, h, out565.data());
    EXPECT_EQ(Fnv1a(out565), 0xFA03D96Cu);
    std::vector<BYTE> out666(4 * w * h);
    dither::To666(c.data(), w, h, alpha.data(), out666.data());
    EXPECT_EQ(Fnv1a(out666), 0xF00AA74Eu);
}

namespace {

// The arithmetic of Dither.h written out row by row, one channel value at a time.
class RowByRow {
public:
    // `max` is the highest level of the channel: 31 for five bits, 63 for six.
    RowByRow(int max) : m_max(max) {}

    // Levels of channel `shift` (0 red, 8 green, 16 blue) for every pixel, in order.
    std::vector<int> Levels(const std::vector<COLORREF>& src, int w, int h, int shift) const {
        // Both error rows have a border entry at each end, so pixel x lives at index x + 1 and
        // writes to its lower left and lower right need no bounds test. The borders are written
        // but never read.
        std::vector<int> levels;
        std::vector<float> cur(w + 2, 0.0f), next(w + 2, 0.0f);
        for (int y = 0; y < h; ++y) {
            // Nothing runs over from the end of one row to the start of the next; only the error
            // row `cur` links them.
            float carry = 0.0f;
            // After the swap `next` still holds the errors of an older row. Clearing two entries
            // is enough, because every later one is assigned through next[x + 2] before anything
            // is added to it.
            next[0] = next[1] = 0.0f;  // columns -1 and 0
            for (int x = 0; x < w; ++x) {
                const int v = (src[static_cast<size_t>(y) * w + x] >> shift) & 0xFF;
                // The sum is cut towards zero first and then shifted, which rounds negative values
                // down: -20.5 becomes -20 and then -2, not -1. Dividing by 16 would give other
                // bytes. For grey 128 at 31 levels the first error is 4.61, so the carry is 32.3,
                // the shift gives 2 and the second pixel counts as 130.
                const int t = v + (static_cast<int>(carry + cur[x + 1]) >> 4);
                // The product is formed in double and only then narrowed to float; doing all of it
                // in float could tip a value over a level boundary.
                const float s = static_cast<float>(t * (m_max / 255.0));
                // The added error can push t below 0 or above 255, so the level is held within
                // 0..m_max.
                const int q = s <= 0 ? 0 : s >= m_max ? m_max : static_cast<int>(s);
                // The error is measured from the clamped level, so an overshoot is passed on too:
                // t = 258 at the top level leaves 3.
                const float e = static_cast<float>(t - q * (255.0 / m_max));
                // The shares are 1 for the lower right, 3 for the lower left, 5 for below and 7
                // for the right, 16 together, which the shift by 4 divides out. The lower right
                // entry is assigned, not added to, because this pixel is the first to reach it.
                next[x + 2] = e;
                next[x] += 3.0f * e;
                next[x + 1] += 5.0f * e;
                carry = 7.0f * e;
                levels.push_back(q);
            }
            std::swap(cur, next);
        }
        return levels;
    }

private:
    int m_max;
};

// The channels are dithered independently, so no error passes between them. Only the number of
// levels differs: 63 is the top for green, 31 for red and blue.
std::vector<BYTE> Reference565(const std::vector<COLORREF>& src, int w, int h) {
    const auto r = RowByRow(31).Levels(src, w, h, 0);
    const auto g = RowByRow(63).Levels(src, w, h, 8);
    const auto b = RowByRow(31).Levels(src, w, h, 16);
    std::vector<BYTE> out;
    for (size_t i = 0; i < r.size(); ++i) {
        const unsigned word = r[i] << 11 | g[i] << 5 | b[i];
        out.push_back(static_cast<BYTE>(word));
        out.push_back(static_cast<BYTE>(word >> 8));
    }
    return out;
}

// Without `alpha` a pixel takes three bytes, with it four. Alpha is copied undithered and needs an
// entry for every pixel.
std::vector<BYTE> Reference666(const std::vector<COLORREF>& src, int w, int h,
                               const std::vector<BYTE>* alpha) {
    const auto r = RowByRow(63).Levels(src, w, h, 0);
    const auto g = RowByRow(63).Levels(src, w, h, 8);
    const auto b = RowByRow(63).Levels(src, w, h, 16);
    std::vector<BYTE> out;
    for (size_t i = 0; i < r.size(); ++i) {
        out.push_back(static_cast<BYTE>(b[i] << 2));
        out.push_back(static_cast<BYTE>(g[i] << 2));
        out.push_back(static_cast<BYTE>(r[i] << 2));
        if (alpha)
            out.push_back((*alpha)[i]);
    }
    return out;
}

}  // namespace

// Rows are worked on in staggered groups, many to a vector, and groups on several threads;
// whatever the picture's size, the bytes must be those of the plain row-by-row arithmetic, on
// every instruction set this processor has. Colours near 0 and 255 push the errors to their
// limits.
TEST(Dither, EveryInstructionSetGivesTheRowByRowBytes) {
    struct Size {
        int w, h;
    };
    // The last two are large enough to be worked on by several threads at once.
    const Size sizes[] = {{1, 1},   {1, 70},  {70, 1},   {2, 33},   {5, 3},     {31, 32},  {33, 65},
                          {97, 70}, {64, 64}, {200, 33}, {129, 97}, {300, 250}, {257, 301}};
    // The fixed seed makes every run use the same pictures, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed] {
        // The multiplication wraps in unsigned arithmetic. The low eight bits are dropped because
        // they repeat after short periods in such a generator; 24 bits remain, one byte per
        // channel.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (const Size& size : sizes) {
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<COLORREF> src;
            std::vector<BYTE> alpha;
            for (int i = 0; i < size.w * size.h; ++i) {
                unsigned c = next();
                // The product makes each channel 0 or 0xFE and the xor may flip its lowest bit, so
                // the channels are 0, 1, 0xFE or 0xFF.
                if (kind == 1)  // channels at or next to their ends
                    c = (c & 0x010101) * 0xFE ^ (c >> 3 & 0x010101);
                else if (kind == 2)  // smooth ramps, as photographs have
                    c = RGB(i % 256, (i / 3) % 256, 255 - i % 200);
                src.push_back(c & 0xFFFFFF);
                alpha.push_back(static_cast<BYTE>(next()));
            }
            const auto expected565 = Reference565(src, size.w, size.h);
            const auto expected666 = Reference666(src, size.w, size.h, nullptr);
            const auto expected666a = Reference666(src, size.w, size.h, &alpha);
            for (dither::Isa isa : {dither::Isa::Baseline, dither::Isa::Avx2}) {
                // An instruction set the processor lacks is passed over, not counted as a failure.
                if (!dither::IsaAvailable(isa))
                    continue;
                SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << ", kind " << kind
                                                << ", set " << static_cast<int>(isa));
                std::vector<BYTE> out(expected565.size());
                dither::To565With(isa, src.data(), size.w, size.h, out.data());
                EXPECT_EQ(out, expected565);
                // Zeroing the buffer keeps bytes of the previous conversion from standing in for
                // ones this call failed to write.
                out.assign(expected666.size(), 0);
                dither::To666With(isa, src.data(), size.w, size.h, nullptr, out.data());
                EXPECT_EQ(out, expected666);
                out.assign(expected666a.size(), 0);
                dither::To666With(isa, src.data(), size.w, size.h, alpha.data(), out.data());
                EXPECT_EQ(out, expected666a);
            }
        }
    }
}
