#include "pictures/Dither.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "platform/core/Colour.h"

// Excess precision would change the rounding of the error terms.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace dither {
namespace {

// One channel's quantiser and its error step, with the constants formed in double. The level
// and the error depend on t alone, so they are tabulated for the values t takes in practice (the
// error stays within a few levels); the table holds exactly what the formula gives.
template <int Max>
struct Channel {
    static constexpr double kScale = static_cast<double>(Max) / 255.0;
    static constexpr double kStep = 255.0 / static_cast<double>(Max);
    static constexpr int kLo = -1024;
    static constexpr int kHi = 1279;

    static void Quantise(int t, int* q, float* e) {
        const float s = static_cast<float>(static_cast<double>(t) * kScale);
        *q = s <= 0.0f ? 0 : s >= static_cast<float>(Max) ? Max : static_cast<int>(s);
        *e = static_cast<float>(static_cast<double>(t) - *q * kStep);
    }

    struct Table {
        BYTE level[kHi - kLo + 1];
        float error[kHi - kLo + 1];
        Table() {
            for (int t = kLo; t <= kHi; ++t) {
                int q = 0;
                Quantise(t, &q, &error[t - kLo]);
                level[t - kLo] = static_cast<BYTE>(q);
            }
        }
    };

    // Quantises v with the accumulated error and spreads the new error; returns the level.
    static int Step(const Table& table, int v, float& carry, float cur, float* next, int x) {
        const int acc = static_cast<int>(carry + cur);
        const int t = v + (acc >> 4);
        int q;
        float e;
        if (t >= kLo && t <= kHi) {
            q = table.level[t - kLo];
            e = table.error[t - kLo];
        } else {
            Quantise(t, &q, &e);
        }
        next[x + 1] = e;
        next[x - 1] = next[x - 1] + 3.0f * e;
        next[x] = next[x] + 5.0f * e;
        carry = 7.0f * e;
        return q;
    }
};

template <int Max>
const typename Channel<Max>::Table& TableOf() {
    static const typename Channel<Max>::Table table;
    return table;
}

// Error rows, one per row of the picture being worked on and one ahead, each with the three
// channels in separate arrays of w + 2 entries (columns -1..w).
class ErrorRows {
public:
    ErrorRows(int w, int nRows)
        : m_store(3 * static_cast<size_t>(nRows) * (w + 2), 0.0f), m_w(w), m_nRows(nRows) {}
    // Channel c (0 blue, 1 green, 2 red) of the errors that picture row y reads.
    float* Of(int y, int c) {
        return m_store.data() + (static_cast<size_t>(y % m_nRows) * 3 + c) * (m_w + 2) + 1;
    }

private:
    std::vector<float> m_store;
    int m_w;
    int m_nRows;
};

// Each row's error chain runs through its carries from left to right, so one row alone keeps the
// processor waiting on that chain. Rows are therefore worked on in groups, each row kLag pixels
// behind the one above: pixel x of row y + 1 reads the errors of row y at x - 1..x + 1, which
// are complete once row y has done pixel x + 1. Every value goes through the same operations in
// the same order as row by row, so the bytes are the same.
constexpr int kRowsAtOnce = 4;
constexpr int kLag = 2;

template <int MaxR, int MaxG, int MaxB>
struct Lane {
    float* cur[3];
    float* next[3];
    float carry[3];
    const COLORREF* src;
    size_t base;

    template <typename Emit>
    void Pixel(int x, const typename Channel<MaxR>::Table& tableR,
               const typename Channel<MaxG>::Table& tableG,
               const typename Channel<MaxB>::Table& tableB, Emit& emit) {
        if (x == 0) {
            for (int c = 0; c < 3; ++c) {
                next[c][-1] = next[c][0] = 0.0f;
                carry[c] = 0.0f;
            }
        }
        const COLORREF colour = src[x];
        const int qb =
            Channel<MaxB>::Step(tableB, GetBValue(colour), carry[0], cur[0][x], next[0], x);
        const int qg =
            Channel<MaxG>::Step(tableG, GetGValue(colour), carry[1], cur[1][x], next[1], x);
        const int qr =
            Channel<MaxR>::Step(tableR, GetRValue(colour), carry[2], cur[2][x], next[2], x);
        emit(base + x, qr, qg, qb);
    }
};

template <int MaxR, int MaxG, int MaxB, typename Emit>
void Run(const COLORREF* src, int w, int h, Emit emit) {
    if (w <= 0 || h <= 0)
        return;
    ErrorRows rows(w, kRowsAtOnce + 1);
    const auto& tableR = TableOf<MaxR>();
    const auto& tableG = TableOf<MaxG>();
    const auto& tableB = TableOf<MaxB>();
    for (int y0 = 0; y0 < h; y0 += kRowsAtOnce) {
        const int n = std::min(kRowsAtOnce, h - y0);
        Lane<MaxR, MaxG, MaxB> lanes[kRowsAtOnce];
        for (int k = 0; k < n; ++k) {
            const int y = y0 + k;
            for (int c = 0; c < 3; ++c) {
                lanes[k].cur[c] = rows.Of(y, c);
                lanes[k].next[c] = rows.Of(y + 1, c);
                lanes[k].carry[c] = 0.0f;
            }
            lanes[k].src = src + static_cast<size_t>(y) * w;
            lanes[k].base = static_cast<size_t>(y) * w;
        }
        const int steps = w + kLag * (n - 1);
        const int fullFrom = kLag * (n - 1);  // from here to w - 1 every row has a pixel
        int j = 0;
        auto partialStep = [&](int step) {
            for (int k = 0; k < n; ++k) {
                const int x = step - kLag * k;
                if (x >= 0 && x < w)
                    lanes[k].Pixel(x, tableR, tableG, tableB, emit);
            }
        };
        for (; j < std::min(fullFrom, steps); ++j)
            partialStep(j);
        if (n == kRowsAtOnce) {
            for (; j < w; ++j) {
#pragma GCC unroll 4
                for (int k = 0; k < kRowsAtOnce; ++k)
                    lanes[k].Pixel(j - kLag * k, tableR, tableG, tableB, emit);
            }
        }
        for (; j < steps; ++j)
            partialStep(j);
    }
}

}  // namespace

void To565(const COLORREF* src, int w, int h, BYTE* out) {
    Run<31, 63, 31>(src, w, h, [out](size_t i, int qr, int qg, int qb) {
        const unsigned word = (static_cast<unsigned>(qr) << 11) | (qg << 5) | qb;
        out[2 * i] = static_cast<BYTE>(word);
        out[2 * i + 1] = static_cast<BYTE>(word >> 8);
    });
}

void To666(const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out) {
    if (alpha) {
        Run<63, 63, 63>(src, w, h, [out, alpha](size_t i, int qr, int qg, int qb) {
            BYTE* p = out + 4 * i;
            p[0] = static_cast<BYTE>(qb << 2);
            p[1] = static_cast<BYTE>(qg << 2);
            p[2] = static_cast<BYTE>(qr << 2);
            p[3] = alpha[i];
        });
    } else {
        Run<63, 63, 63>(src, w, h, [out](size_t i, int qr, int qg, int qb) {
            BYTE* p = out + 3 * i;
            p[0] = static_cast<BYTE>(qb << 2);
            p[1] = static_cast<BYTE>(qg << 2);
            p[2] = static_cast<BYTE>(qr << 2);
        });
    }
}

}  // namespace dither
