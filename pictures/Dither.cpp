#include "pictures/Dither.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "pictures/OrderedTaskPool.h"

// Excess precision would change the rounding of the error terms.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

// How the work is laid out
//
// Each row's error chain runs through its carries from left to right, so the pixels of one row
// can only be worked on one after the other. Rows, however, can run side by side: pixel x of row
// y + 1 reads the errors that row y spread at x - 1..x + 1, and the last of them arrives when
// row y does pixel x + 1. A group of rows therefore runs as the lanes of a few vectors, lane k
// kLag pixels behind lane k - 1: at step j lane k works on pixel j - kLag * k.
//
// The errors travel through a small ring of slots, one float per lane: slot m lane k holds the
// error that lane k reads at step m. A lane's new errors belong to the lane below, so they are
// stored one lane on (one float further): slot j + kLag + 1 takes e, slot j + kLag gets 5e added
// and slot j + kLag - 1 gets 3e added, the assignments and sums, in the same order, that a row
// makes on the next row's errors. Lane 0 reads the errors that the previous group's last row
// leaves, spread into a plain row (an Edge) as that group goes. Lanes outside the picture at a
// step (before their first pixel, after their last, or below the last row) spread no error and
// keep no carry.
//
// Groups run on several threads at once: a group follows the one above it at a distance,
// waiting before each block of steps for the edge columns that block reads.
//
// Every value goes through the same operations in the same order as the row-by-row definition
// in Dither.h, so the bytes depend neither on how rows are grouped nor on the vector width.

namespace dither {
namespace {

constexpr int kLag = 3;
constexpr int kRingSlots = 8;  // a power of two above kLag + 1
static_assert(kRingSlots > kLag + 1 && (kRingSlots & (kRingSlots - 1)) == 0);

#define DITHER_INLINE [[gnu::always_inline]] inline

// Vectors of W lanes, the processor's own width.
template <int W>
struct Vec {
    typedef float F __attribute__((vector_size(4 * W)));
    typedef int32_t I __attribute__((vector_size(4 * W)));
};

template <typename V>
DITHER_INLINE V Load(const void* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
DITHER_INLINE void Store(void* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// Lanes W - 1 of `before` and 0..W - 2 of `v`: the vector moved one lane on.
template <int W, size_t... Is>
DITHER_INLINE typename Vec<W>::F OneLaneOn(typename Vec<W>::F before, typename Vec<W>::F v,
                                           std::index_sequence<Is...>) {
    return __builtin_shufflevector(before, v, (Is + W - 1)...);
}

// The quantiser: a channel value t with its share of the errors becomes level q and error e,
//   s = (float)(t * (Max / 255.0));  q = s <= 0 ? 0 : s >= Max ? Max : (int)s;
//   e = (float)(t - q * (255.0 / Max))                    (products and differences in double)
// Since q = floor(t * Max / 255) clamped and t - q * 255 / Max = n / Max with n the whole number
// t * Max - 255 * q, the same q and e come from integers and one float division, except at
// t = 255, where the double arithmetic leaves a tiny remainder for some Max. Checked below, at
// compile time, for every t from -1024 to 1279. The errors never leave [-9, 9] (a step is at
// most 255 / 31 < 9, the spread weights add up to 16 and the sum is shifted right by 4), so t
// stays within [-9, 264].
template <int Max>
struct Quantiser {
    static constexpr double kScale = static_cast<double>(Max) / 255.0;
    static constexpr double kStep = 255.0 / static_cast<double>(Max);
    static constexpr int kReciprocal = 0x8081;  // x / 255 == (x * 0x8081) >> 23 for x <= 255 * 63
    static constexpr int kShift = 23;

    static constexpr void Defined(int t, int* q, float* e) {
        const float s = static_cast<float>(static_cast<double>(t) * kScale);
        *q = s <= 0.0f ? 0 : s >= static_cast<float>(Max) ? Max : static_cast<int>(s);
        *e = static_cast<float>(static_cast<double>(t) - *q * kStep);
    }
    static constexpr float kAt255 = static_cast<float>(255.0 - Max * kStep);

    static constexpr void Fast(int t, int* q, float* e) {
        const int clamped = t < 0 ? 0 : t > 255 ? 255 : t;
        *q = (clamped * Max * kReciprocal) >> kShift;
        const int n = t * Max - 255 * *q;
        *e = t == 255 ? kAt255 : static_cast<float>(n) / static_cast<float>(Max);
    }

    static constexpr bool FastIsDefined() {
        for (int t = -1024; t <= 1279; ++t) {
            int q1 = 0, q2 = 0;
            float e1 = 0.0f, e2 = 0.0f;
            Defined(t, &q1, &e1);
            Fast(t, &q2, &e2);
            if (q1 != q2 || e1 != e2)
                return false;
        }
        return true;
    }
};
static_assert(Quantiser<31>::FastIsDefined() && Quantiser<63>::FastIsDefined());

// One channel's step over W lanes: reads the errors at `read`, quantises, spreads the new errors
// one lane on and returns the levels. `error` holds the errors of the lanes before these (the
// last of them moves into lane 0) and receives the new ones.
template <int W, int Max, bool FirstLanes>
DITHER_INLINE typename Vec<W>::I ChannelStep(const float* read, float* assign, float* add5,
                                             float* add3, float lane0, typename Vec<W>::F& carry,
                                             typename Vec<W>::I v, typename Vec<W>::I valid,
                                             typename Vec<W>::F& error) {
    using F = typename Vec<W>::F;
    using I = typename Vec<W>::I;
    using Qz = Quantiser<Max>;

    F cur = Load<F>(read);
    if constexpr (FirstLanes)
        cur[0] = lane0;
    const I t = v + (__builtin_convertvector(carry + cur, I) >> 4);
    I clamped = t < 0 ? I{} : t;
    clamped = clamped > 255 ? I{} + 255 : clamped;
    const I q = (clamped * (Max * Qz::kReciprocal)) >> Qz::kShift;
    const I n = t * Max - q * 255;
    F e = __builtin_convertvector(n, F) / static_cast<float>(Max);
    if constexpr (Qz::kAt255 != 0.0f)
        e = t == 255 ? F{} + Qz::kAt255 : e;
    e = reinterpret_cast<F>(reinterpret_cast<I>(e) & valid);
    carry = 7.0f * e;
    const F on = OneLaneOn<W>(error, e, std::make_index_sequence<W>());
    error = e;
    Store(assign, on);
    Store(add3, Load<F>(add3) + 3.0f * on);
    Store(add5, Load<F>(add5) + 5.0f * on);
    return q;
}

enum class Pack { Rgb565, Bgr666 };

constexpr int kBlock = 32;  // steps whose colours and levels are staged together

// The buffers one thread needs for a group of n rows of w pixels. Each thread keeps its own from
// one conversion to the next: a download converts picture after picture, and fresh buffers
// (page faults and clearing) would cost about as much as the work done in them.
struct Work {
    static Work& For(int w, int n) {
        thread_local Work work;
        work.Prepare(w, n);
        return work;
    }

    void Prepare(int w, int n) {
        steps = w + kLag * (n - 1);
        colours.resize(static_cast<size_t>(kBlock) * n);
        words.resize(static_cast<size_t>(kBlock) * n);
        ring.resize(3 * static_cast<size_t>(kRingSlots) * n);
        last.resize(3 * static_cast<size_t>(steps));
    }

    int steps = 0;
    std::vector<uint32_t> colours;  // a block's source colours: lane k of step j0 + i at i * n + k
    std::vector<uint32_t> words;    // a block's packed levels, laid out the same way
    std::vector<float> ring;        // per channel kRingSlots slots of n lanes
    std::vector<float> last;        // per channel, the last lane's error at each step
};

// The errors that the last row of a group leaves for the first row of the next group, per
// channel columns -1..w, with the number of leading columns that are final. The group below
// waits for the columns it is about to read.
class Edge {
public:
    Edge(float* errors, int w) : m_errors(errors), m_w(w) {}

    float* Channel(int ch) const { return m_errors + static_cast<size_t>(ch) * (m_w + 2) + 1; }

    void Publish(int columns) { m_final.store(columns, std::memory_order_release); }

    // The group above is running and a block ahead at most, so the wait is short: it spins, and
    // lets other threads run while it lasts longer.
    void WaitFor(int columns) const {
        for (int spins = 0; m_final.load(std::memory_order_acquire) < columns; ++spins) {
            if (spins < 4096)
                CpuRelax();
            else
                std::this_thread::yield();
        }
    }

private:
    float* m_errors;
    int m_w;
    std::atomic<int> m_final{0};
};

// The edge errors spread so far by a group's last row, from the errors of its pixels in order:
// what a row does to the next row's errors.
class Spreader {
public:
    explicit Spreader(Edge* edge) : m_edge(edge) {
        if (m_edge)
            for (int ch = 0; ch < 3; ++ch)
                m_edge->Channel(ch)[-1] = m_edge->Channel(ch)[0] = 0.0f;
    }

    // Spreads the errors of pixels m_done..upTo - 1; errors[ch][x] is pixel x's error.
    void Spread(const float* const* errors, int upTo) {
        if (!m_edge || upTo <= m_done)
            return;
        for (int ch = 0; ch < 3; ++ch) {
            float* next = m_edge->Channel(ch);
            const float* e = errors[ch];
            for (int x = m_done; x < upTo; ++x) {
                next[x + 1] = e[x];
                next[x - 1] = next[x - 1] + 3.0f * e[x];
                next[x] = next[x] + 5.0f * e[x];
            }
        }
        m_done = upTo;
        // Column x - 1 takes its last share from pixel x.
        m_edge->Publish(m_done - 1);
    }

    void Finish(int w) {
        if (m_edge)
            m_edge->Publish(w);
    }

private:
    Edge* m_edge;
    int m_done = 0;
};

// Where one step reads and writes, shared by the vectors of a group.
struct Lanes {
    float* const* rings;
    float* const* lasts;
    float lane0[3];
    size_t read, assign, add5, add3;
    int j;
    int w;
};

// Vector g of a group at one step: the three channels and the packed levels.
template <int W, int MaxR, int MaxG, int MaxB, Pack P, bool FirstLanes>
DITHER_INLINE void StepLanes(const Lanes& at, int g, const uint32_t* colours, uint32_t* words,
                             typename Vec<W>::I lag, typename Vec<W>::I rowValid,
                             typename Vec<W>::F& carryR, typename Vec<W>::F& carryG,
                             typename Vec<W>::F& carryB, typename Vec<W>::F* errors,
                             bool lastLanes) {
    using I = typename Vec<W>::I;
    const size_t o = static_cast<size_t>(g) * W;
    const I x = at.j - lag;
    const I valid = (x >= 0) & (x < at.w) & rowValid;
    const I c = Load<I>(colours + o);
    const I qr = ChannelStep<W, MaxR, FirstLanes>(
        at.rings[0] + at.read + o, at.rings[0] + at.assign + o, at.rings[0] + at.add5 + o,
        at.rings[0] + at.add3 + o, at.lane0[0], carryR, c & 0xFF, valid, errors[0]);
    const I qg = ChannelStep<W, MaxG, FirstLanes>(
        at.rings[1] + at.read + o, at.rings[1] + at.assign + o, at.rings[1] + at.add5 + o,
        at.rings[1] + at.add3 + o, at.lane0[1], carryG, (c >> 8) & 0xFF, valid, errors[1]);
    const I qb = ChannelStep<W, MaxB, FirstLanes>(
        at.rings[2] + at.read + o, at.rings[2] + at.assign + o, at.rings[2] + at.add5 + o,
        at.rings[2] + at.add3 + o, at.lane0[2], carryB, (c >> 16) & 0xFF, valid, errors[2]);
    if (lastLanes)
        for (int ch = 0; ch < 3; ++ch)
            at.lasts[ch][at.j] = errors[ch][W - 1];
    I word;
    if constexpr (P == Pack::Rgb565)
        word = (qr << 11) | (qg << 5) | qb;
    else
        word = (qb << 2) | (qg << 10) | (qr << 18);
    Store(words + o, word);
}

struct Picture {
    const COLORREF* src;
    int w;
    int h;
    const BYTE* alpha;
    BYTE* out;
};

// Group `group` of N rows: reads the errors the group above left at `above` (none for the first
// group) and leaves its own at `below` (none for the last).
template <int W, int G, int MaxR, int MaxG, int MaxB, Pack P>
DITHER_INLINE void RunGroup(const Picture& pic, int group, const Edge* above, Edge* below) {
    using F = typename Vec<W>::F;
    using I = typename Vec<W>::I;
    constexpr int N = W * G;
    constexpr int kSlotMask = kRingSlots - 1;
    const int w = pic.w;
    const int y0 = group * N;
    const int rows = std::min(N, pic.h - y0);
    Work& work = Work::For(w, N);
    const int steps = work.steps;
    float* rings[3];
    float* lasts[3];
    const float* aboveErrors[3] = {};
    for (int ch = 0; ch < 3; ++ch) {
        rings[ch] = work.ring.data() + static_cast<size_t>(ch) * kRingSlots * N;
        lasts[ch] = work.last.data() + static_cast<size_t>(ch) * steps;
        if (above)
            aboveErrors[ch] = above->Channel(ch);
    }
    // The last row's error of pixel x was taken at step x + kLag * (N - 1).
    const float* lastRowErrors[3] = {lasts[0] + kLag * (N - 1), lasts[1] + kLag * (N - 1),
                                     lasts[2] + kLag * (N - 1)};
    Spreader spreader(below);  // only the last group can have fewer rows, and none below
    I lag[G] = {};
    I rowValid[G] = {};
    for (int g = 0; g < G; ++g)
        for (int k = 0; k < W; ++k) {
            lag[g][k] = kLag * (g * W + k);
            rowValid[g][k] = g * W + k < rows ? -1 : 0;
        }
    std::fill(work.ring.begin(), work.ring.end(), 0.0f);
    F carry[3][G] = {};

    for (int j0 = 0; j0 < steps; j0 += kBlock) {
        const int j1 = std::min(j0 + kBlock, steps);
        if (above)
            above->WaitFor(std::min(j1, w));
        // Row k's pixels x0..x1 - 1 fall into this block; the first of them is at the result.
        auto columns = [&](int k, int* x0, int* x1) {
            *x0 = std::max(0, j0 - kLag * k);
            *x1 = std::min(w, j1 - kLag * k);
            return static_cast<size_t>(*x0 + kLag * k - j0) * N + k;
        };
        for (int k = 0; k < rows; ++k) {
            int x0, x1;
            uint32_t* cell = work.colours.data() + columns(k, &x0, &x1);
            const COLORREF* row = pic.src + static_cast<size_t>(y0 + k) * w;
            for (int x = x0; x < x1; ++x, cell += N)
                *cell = row[x];
        }

        for (int j = j0; j < j1; ++j) {
            Lanes lanes{rings,
                        lasts,
                        {},
                        static_cast<size_t>(j & kSlotMask) * N,
                        static_cast<size_t>((j + kLag + 1) & kSlotMask) * N,
                        static_cast<size_t>((j + kLag) & kSlotMask) * N,
                        static_cast<size_t>((j + kLag - 1) & kSlotMask) * N,
                        j,
                        w};
            if (above && j < w)
                for (int ch = 0; ch < 3; ++ch)
                    lanes.lane0[ch] = aboveErrors[ch][j];
            F errors[3] = {};
            const uint32_t* colours = work.colours.data() + static_cast<size_t>(j - j0) * N;
            uint32_t* words = work.words.data() + static_cast<size_t>(j - j0) * N;
            StepLanes<W, MaxR, MaxG, MaxB, P, true>(lanes, 0, colours, words, lag[0], rowValid[0],
                                                    carry[0][0], carry[1][0], carry[2][0], errors,
                                                    G == 1);
#pragma GCC unroll 8
            for (int g = 1; g < G; ++g)
                StepLanes<W, MaxR, MaxG, MaxB, P, false>(lanes, g, colours, words, lag[g],
                                                         rowValid[g], carry[0][g], carry[1][g],
                                                         carry[2][g], errors, g == G - 1);
        }

        for (int k = 0; k < rows; ++k) {
            int x0, x1;
            const uint32_t* cell = work.words.data() + columns(k, &x0, &x1);
            const size_t i0 = static_cast<size_t>(y0 + k) * w;
            for (int x = x0; x < x1; ++x, cell += N) {
                const uint32_t word = *cell;
                if constexpr (P == Pack::Rgb565) {
                    BYTE* p = pic.out + 2 * (i0 + x);
                    p[0] = static_cast<BYTE>(word);
                    p[1] = static_cast<BYTE>(word >> 8);
                } else if (pic.alpha) {
                    BYTE* p = pic.out + 4 * (i0 + x);
                    p[0] = static_cast<BYTE>(word);
                    p[1] = static_cast<BYTE>(word >> 8);
                    p[2] = static_cast<BYTE>(word >> 16);
                    p[3] = pic.alpha[i0 + x];
                } else {
                    BYTE* p = pic.out + 3 * (i0 + x);
                    p[0] = static_cast<BYTE>(word);
                    p[1] = static_cast<BYTE>(word >> 8);
                    p[2] = static_cast<BYTE>(word >> 16);
                }
            }
        }
        // The last row has finished its pixels up to step j1 - 1.
        spreader.Spread(lastRowErrors, std::min(w, j1 - kLag * (N - 1)));
    }
    spreader.Finish(w);
}

// A picture's groups of rows with the edges between them: edges[g] lies below group g.
struct Job {
    Picture pic;
    std::vector<std::unique_ptr<Edge>> edges;
};

template <int W, int G, int MaxR, int MaxG, int MaxB, Pack P>
DITHER_INLINE void RunGroupOf(void* context, int group) {
    auto* job = static_cast<Job*>(context);
    const int groups = static_cast<int>(job->edges.size()) + 1;
    RunGroup<W, G, MaxR, MaxG, MaxB, P>(job->pic, group,
                                        group > 0 ? job->edges[group - 1].get() : nullptr,
                                        group + 1 < groups ? job->edges[group].get() : nullptr);
}

// Pictures smaller than this are converted on the calling thread alone.
constexpr long long kPixelsWorthThreads = 64 * 1024;

// Runs the groups of a picture on the shared pool: group g + 1 follows group g at a distance,
// reading its edge errors as they become final.
void RunGroups(const Picture& pic, int rowsPerGroup, COrderedTaskPool::Task task) {
    if (pic.w <= 0 || pic.h <= 0)
        return;
    // Kept from one conversion to the next, as the threads keep their buffers.
    thread_local std::vector<float> edgeErrors;
    Job job{pic, {}};
    const int groups = (pic.h + rowsPerGroup - 1) / rowsPerGroup;
    const size_t edgeSize = 3 * (static_cast<size_t>(pic.w) + 2);
    if (edgeErrors.size() < static_cast<size_t>(groups - 1) * edgeSize)
        edgeErrors.resize(static_cast<size_t>(groups - 1) * edgeSize);
    for (int g = 0; g + 1 < groups; ++g)
        job.edges.push_back(std::make_unique<Edge>(edgeErrors.data() + g * edgeSize, pic.w));
    if (static_cast<long long>(pic.w) * pic.h < kPixelsWorthThreads) {
        for (int g = 0; g < groups; ++g)
            task(&job, g);
        return;
    }
    COrderedTaskPool::Shared().Run(groups, task, &job);
}

// The conversions for one instruction set: W lanes a vector, G vectors a group.
#define DITHER_CONVERSIONS(Name, Attributes, W, G)                                      \
    Attributes void Group565##Name(void* context, int group) {                          \
        RunGroupOf<W, G, 31, 63, 31, Pack::Rgb565>(context, group);                     \
    }                                                                                   \
    Attributes void Group666##Name(void* context, int group) {                          \
        RunGroupOf<W, G, 63, 63, 63, Pack::Bgr666>(context, group);                     \
    }                                                                                   \
    void To565##Name(const COLORREF* src, int w, int h, BYTE* out) {                    \
        RunGroups({src, w, h, nullptr, out}, W* G, &Group565##Name);                    \
    }                                                                                   \
    void To666##Name(const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out) { \
        RunGroups({src, w, h, alpha, out}, W* G, &Group666##Name);                      \
    }

DITHER_CONVERSIONS(Baseline, , 4, 8)

#if defined(__x86_64__)
#define DITHER_HAVE_AVX2 1
DITHER_CONVERSIONS(Avx2, __attribute__((target("avx2"))), 8, 4)
#else
#define DITHER_HAVE_AVX2 0
#endif

Isa BestIsa() {
#if DITHER_HAVE_AVX2
    if (__builtin_cpu_supports("avx2"))
        return Isa::Avx2;
#endif
    return Isa::Baseline;
}

}  // namespace

bool IsaAvailable(Isa isa) {
    return isa == Isa::Baseline || (isa == Isa::Avx2 && BestIsa() == Isa::Avx2);
}

void To565With(Isa isa, const COLORREF* src, int w, int h, BYTE* out) {
#if DITHER_HAVE_AVX2
    if (isa == Isa::Avx2 && IsaAvailable(isa))
        return To565Avx2(src, w, h, out);
#endif
    (void)isa;
    To565Baseline(src, w, h, out);
}

void To666With(Isa isa, const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out) {
#if DITHER_HAVE_AVX2
    if (isa == Isa::Avx2 && IsaAvailable(isa))
        return To666Avx2(src, w, h, alpha, out);
#endif
    (void)isa;
    To666Baseline(src, w, h, alpha, out);
}

void To565(const COLORREF* src, int w, int h, BYTE* out) {
    static const Isa isa = BestIsa();
    To565With(isa, src, w, h, out);
}

void To666(const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out) {
    static const Isa isa = BestIsa();
    To666With(isa, src, w, h, alpha, out);
}

}  // namespace dither
