#include "pictures/Dither.h"

#include <cfloat>
#include <vector>

#include "platform/core/Colour.h"

// Excess precision would change the rounding of the error terms.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

namespace dither {
namespace {

struct ErrorCell {
    float b = 0.0f;
    float g = 0.0f;
    float r = 0.0f;
};

// One channel's quantiser and its error step, with the constants formed in double.
template <int Max>
struct Channel {
    static constexpr double kScale = static_cast<double>(Max) / 255.0;
    static constexpr double kStep = 255.0 / static_cast<double>(Max);

    // Quantises v with the accumulated error and spreads the new error; returns the level.
    static int Step(int v, float& carry, float cur, float* next, int x) {
        const int acc = static_cast<int>(carry + cur);
        const int t = v + (acc >> 4);
        const float s = static_cast<float>(static_cast<double>(t) * kScale);
        const int q = s <= 0.0f ? 0 : s >= static_cast<float>(Max) ? Max : static_cast<int>(s);
        const float e = static_cast<float>(static_cast<double>(t) - q * kStep);
        next[x + 1] = e;
        next[x - 1] = next[x - 1] + 3.0f * e;
        next[x] = next[x] + 5.0f * e;
        carry = 7.0f * e;
        return q;
    }
};

// The error rows hold the three channels in separate arrays so that the channel step above
// can index them like a plain float row.
struct ErrorRows {
    explicit ErrorRows(int w)
        : m_store(6 * static_cast<size_t>(w + 2), 0.0f), m_w(w) {}
    float* Row(int which, int channel) {
        return m_store.data() + (static_cast<size_t>(which) * 3 + channel) * (m_w + 2) + 1;
    }
    std::vector<float> m_store;
    int m_w;
};

template <int MaxR, int MaxG, int MaxB, typename Emit>
void Run(const COLORREF* src, int w, int h, Emit emit) {
    if (w <= 0 || h <= 0)
        return;
    ErrorRows rows(w);
    int cur = 0;
    for (int y = 0; y < h; ++y) {
        const int nxt = 1 - cur;
        float* curB = rows.Row(cur, 0);
        float* curG = rows.Row(cur, 1);
        float* curR = rows.Row(cur, 2);
        float* nextB = rows.Row(nxt, 0);
        float* nextG = rows.Row(nxt, 1);
        float* nextR = rows.Row(nxt, 2);
        nextB[-1] = nextB[0] = 0.0f;
        nextG[-1] = nextG[0] = 0.0f;
        nextR[-1] = nextR[0] = 0.0f;
        float carryB = 0.0f, carryG = 0.0f, carryR = 0.0f;
        const COLORREF* row = src + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = row[x];
            const int qb = Channel<MaxB>::Step(GetBValue(c), carryB, curB[x], nextB, x);
            const int qg = Channel<MaxG>::Step(GetGValue(c), carryG, curG[x], nextG, x);
            const int qr = Channel<MaxR>::Step(GetRValue(c), carryR, curR[x], nextR, x);
            emit(static_cast<size_t>(y) * w + x, qr, qg, qb);
        }
        cur = nxt;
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
