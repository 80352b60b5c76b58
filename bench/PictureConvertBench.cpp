// Converting pictures against a plain copy of the same pixels.
//
// A batch of 800 x 480 pictures (24-bit BMP, as most pages carry them, and one PNG with alpha)
// is converted to 16-bit with dithering and to 24-bit, and the same pixel bytes are copied into
// a byte image of the same size. The dithering conversions are also timed on one thread (the
// task pool set aside), in the same run. The report closes with each conversion's time over the
// copy's, the threaded dithering's time over its one-thread time, and the dithered conversions
// of the widget picture objects (the same files, loaded by each class) over the bitmap object's:
// they share its conversion, so those ratios stay near 1.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "app/ZarnApp.h"
#include "bench/TimedReporter.h"
#include "items/ByteImage.h"
#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/ListObj.h"
#include "pictures/OrderedTaskPool.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kBatch = 4;

std::vector<BYTE> MakeBmp(int seed) {
    const int stride = kWidth * 3;
    const DWORD pixels = static_cast<DWORD>(stride * kHeight);
    std::vector<BYTE> f(54 + pixels);
    auto put16 = [&](size_t at, WORD v) {
        f[at] = static_cast<BYTE>(v);
        f[at + 1] = static_cast<BYTE>(v >> 8);
    };
    auto put32 = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    put16(0, 0x4D42);
    put32(2, 54 + pixels);
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    put16(26, 1);
    put16(28, 24);
    put32(34, pixels);
    // A photo-like gradient with some texture, so that the dithering has errors to spread.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* p = f.data() + 54 + static_cast<size_t>(y) * stride + 3 * x;
            p[0] = static_cast<BYTE>((x * 255 / kWidth + seed * 17) ^ (y & 7));
            p[1] = static_cast<BYTE>(y * 255 / kHeight + ((x * y + seed) & 15));
            p[2] = static_cast<BYTE>((x + y + seed * 31) & 0xFF);
        }
    return f;
}

// The widget classes whose conversions dither, in the order of the benchmark's argument.
const char* const kWidgetClasses[] = {"CButtonObj",   "CCartoonObj", "CSliderObj", "CBarObj",
                                      "CCtrlLineObj", "CDialObj",    "CListObj",   "CTableObj"};

template <typename T>
std::unique_ptr<CBaseObj> Load(const std::string& path) {
    return std::make_unique<T>(CString(path.c_str()), static_cast<CItemBase*>(nullptr));
}

std::unique_ptr<CBaseObj> LoadAs(int nClass, const std::string& path) {
    switch (nClass) {
        case 0:
            return Load<CButtonObj>(path);
        case 1:
            return Load<CCartoonObj>(path);
        case 2:
            return Load<CSliderObj>(path);
        case 3:
            return Load<CBarObj>(path);
        case 4:
            return Load<CCtrlLineObj>(path);
        case 5:
            return Load<CDialObj>(path);
        case 6:
            return Load<CListObj>(path);
        default:
            return Load<CTableObj>(path);
    }
}

struct Batch {
    std::filesystem::path dir;
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<CBmpObj>> bmps;
    std::unique_ptr<CBmpObj> png;
    std::vector<const BYTE*> sources;  // the pixel bytes each picture holds
    std::vector<int> sizes;

    Batch() {
        dir = std::filesystem::temp_directory_path() / "zarn-bench-pictures";
        std::filesystem::create_directories(dir);
        for (int i = 0; i < kBatch; ++i) {
            const std::string path = (dir / ("p" + std::to_string(i) + ".bmp")).string();
            const std::vector<BYTE> bytes = MakeBmp(i);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            paths.push_back(path);
            bmps.push_back(
                std::make_unique<CBmpObj>(CString(path.c_str()), static_cast<CItemBase*>(nullptr)));
            sources.push_back(bmps.back()->m_pBits);
            sizes.push_back(bmps.back()->m_iPixelLen);
        }
        QImage image(kWidth, kHeight, QImage::Format_ARGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, qRgba(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, (x + y) & 0xFF));
        const std::string pngPath = (dir / "alpha.png").string();
        image.save(QString::fromStdString(pngPath), "PNG");
        png = std::make_unique<CBmpObj>(CString(pngPath.c_str()), static_cast<CItemBase*>(nullptr));
    }
    ~Batch() {
        bmps.clear();
        png.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Batch& TheBatch() {
    static Batch batch;
    return batch;
}

void SetBits(int bits) {
    theApp.m_b24Bit = bits == 24;
    theApp.m_b18Bit = bits == 18;
    theApp.m_b16Bit = bits == 16;
}

// The byte image is sized once, as the download builder sizes it from the measures.
void PlainCopy(benchmark::State& state) {
    Batch& batch = TheBatch();
    CByteArray out;
    long long total = 0;
    for (int s : batch.sizes)
        total += s;
    out.SetSize(static_cast<int>(total));
    for (auto _ : state) {
        allSizeIndex = 0;
        for (size_t i = 0; i < batch.sources.size(); ++i) {
            std::memcpy(out.GetData() + allSizeIndex, batch.sources[i], batch.sizes[i]);
            allSizeIndex += batch.sizes[i];
        }
        benchmark::DoNotOptimize(out.GetData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * total);
}

void ConvertBatch(benchmark::State& state, int bits) {
    Batch& batch = TheBatch();
    SetBits(bits);
    CByteArray out;
    long long total = 0;
    for (auto& obj : batch.bmps)
        total += obj->GetDataSize(0, -1, -1);
    out.SetSize(static_cast<int>(total));
    long long source = 0;
    for (int s : batch.sizes)
        source += s;
    for (auto _ : state) {
        allSizeIndex = 0;
        for (auto& obj : batch.bmps)
            obj->ConvertPixels(&out, 0, -1, -1, nullptr);
        benchmark::DoNotOptimize(out.GetData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source);
}

// The same batch loaded by one widget class, converted with dithering (16-bit, or 18-bit with
// the argument's second half).
void ConvertWidgetDither(benchmark::State& state) {
    Batch& batch = TheBatch();
    const int n = static_cast<int>(std::size(kWidgetClasses));
    const int nClass = static_cast<int>(state.range(0)) % n;
    SetBits(state.range(0) < n ? 16 : 18);
    std::vector<std::unique_ptr<CBaseObj>> objs;
    long long total = 0;
    for (const std::string& path : batch.paths) {
        objs.push_back(LoadAs(nClass, path));
        total += objs.back()->GetDataSize(0, -1, -1);
    }
    CByteArray out;
    out.SetSize(static_cast<int>(total));
    for (auto _ : state) {
        allSizeIndex = 0;
        for (auto& obj : objs)
            obj->ConvertPixels(&out, 0, -1, -1, nullptr);
        benchmark::DoNotOptimize(out.GetData());
        benchmark::ClobberMemory();
    }
    if (allSizeIndex != total)
        state.SkipWithError("the conversion did not append its measure");
}

void Convert24(benchmark::State& state) {
    ConvertBatch(state, 24);
}
void Convert16Dither(benchmark::State& state) {
    ConvertBatch(state, 16);
}
void Convert18Dither(benchmark::State& state) {
    ConvertBatch(state, 18);
}

// The same conversion with every job on the calling thread.
void ConvertOneThread(benchmark::State& state, int bits) {
    COrderedTaskPool& pool = COrderedTaskPool::Shared();
    pool.SetSerial(true);
    ConvertBatch(state, bits);
    pool.SetSerial(false);
}
void Convert16DitherOneThread(benchmark::State& state) {
    ConvertOneThread(state, 16);
}
void Convert18DitherOneThread(benchmark::State& state) {
    ConvertOneThread(state, 18);
}

void ConvertPng16Dither(benchmark::State& state) {
    Batch& batch = TheBatch();
    SetBits(16);
    batch.png->m_byAlphaMode = 1;
    CByteArray out;
    out.SetSize(batch.png->GetDataSize(0, -1, -1));
    for (auto _ : state) {
        allSizeIndex = 0;
        batch.png->ConvertPixels(&out, 0, -1, -1, nullptr);
        benchmark::DoNotOptimize(out.GetData());
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(Convert24)->Unit(benchmark::kMicrosecond);
BENCHMARK(Convert16Dither)->Unit(benchmark::kMicrosecond);
BENCHMARK(Convert18Dither)->Unit(benchmark::kMicrosecond);
BENCHMARK(Convert16DitherOneThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(Convert18DitherOneThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertPng16Dither)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertWidgetDither)
    ->DenseRange(0, 2 * static_cast<int>(std::size(kWidgetClasses)) - 1)
    ->Unit(benchmark::kMicrosecond);

void PrintRatios(const CTimedReporter& times) {
    const double copy = times.Time("PlainCopy");
    if (copy <= 0)
        return;
    std::printf(
        "\nTime per batch of %d pictures of %d x %d, over a plain copy of their "
        "pixels (%.1f us):\n",
        kBatch, kWidth, kHeight, copy);
    for (const char* name : {"Convert24", "Convert16Dither", "Convert18Dither"})
        if (const double t = times.Time(name); t > 0)
            std::printf("  %-16s %8.1f us  %6.2f x copy\n", name, t, t / copy);
    if (const double png = times.Time("ConvertPng16Dither"); png > 0)
        std::printf("  %-16s %8.1f us  %6.2f x copy (one picture, per picture)\n", "ConvertPng16",
                    png, png * kBatch / copy);
    std::printf(
        "\nThreaded dithering over the same on one thread (%d pool threads; below 1 is "
        "faster):\n",
        COrderedTaskPool::Shared().Threads());
    for (const char* name : {"Convert16Dither", "Convert18Dither"}) {
        const double threaded = times.Time(name);
        const double alone = times.Time(std::string(name) + "OneThread");
        if (threaded > 0 && alone > 0)
            std::printf("  %-16s %8.1f us  over %8.1f us  %6.2f x\n", name, threaded, alone,
                        threaded / alone);
    }

    // The widget classes against the bitmap object's dithering of the same pictures.
    const int n = static_cast<int>(std::size(kWidgetClasses));
    for (int half = 0; half < 2; ++half) {
        const double bmp = times.Time(half ? "Convert18Dither" : "Convert16Dither");
        if (bmp <= 0)
            continue;
        std::printf(
            "\n%s-bit dithering of the same batch by each class, over CBmpObj's (%.1f us):\n",
            half ? "18" : "16", bmp);
        for (int i = 0; i < n; ++i)
            if (const double t = times.Time("ConvertWidgetDither/" + std::to_string(half * n + i));
                t > 0)
                std::printf("  %-16s %8.1f us  %6.2f x CBmpObj\n", kWidgetClasses[i], t, t / bmp);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, PrintRatios);
}
