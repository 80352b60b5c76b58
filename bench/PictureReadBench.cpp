// Refusing picture files that declare far more than they hold, against reading a real picture.
//
// Files of a few bytes, as a fuzzer makes them, declare pictures of hundreds of megabytes: an
// 8-bit RLE BMP without image size (2816 x 16392 pixels, one run), a GIF of 29 bytes and an
// XBM of 79 bytes (8192 x 8192 each), and a JPEG whose 64 x 48 scan stands under a frame of
// 8192 x 8192. Each is read under a PNG name until it is refused as damaged. The baseline reads
// an 800 x 480 PNG, a whole screen of a common panel. The report closes with each refusal's time
// over the baseline's.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/TimedReporter.h"
#include "platform/gdi/DibPicture.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> Bytes(const QImage& image, const char* pszFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, pszFormat);
    return std::vector<char>(bytes.begin(), bytes.end());
}

void Put(std::vector<char>& v, unsigned value, int nBytes) {
    for (int i = 0; i < nBytes; ++i)
        v.push_back(static_cast<char>(value >> (8 * i)));
}

std::vector<char> RleBmp() {
    std::vector<char> f;
    const unsigned offBits = 14 + 40 + 1024;
    Put(f, 0x4D42, 2);
    Put(f, offBits + 4, 4);
    Put(f, 0, 4);
    Put(f, offBits, 4);
    for (const unsigned v : {40u, 2816u, 16392u})
        Put(f, v, 4);
    Put(f, 1, 2);
    Put(f, 8, 2);
    Put(f, 1, 4);  // BI_RLE8, no image size
    Put(f, 0, 20);
    for (unsigned i = 0; i < 256; ++i)
        Put(f, i * 0x010101u, 4);
    for (const char c : {4, 1, 0, 0})  // four pixels, the end of the row
        f.push_back(c);
    return f;
}

std::vector<char> CutGif() {
    std::vector<char> f = {'G', 'I', 'F', '8', '9', 'a'};
    Put(f, 8192, 2);
    Put(f, 8192, 2);
    Put(f, 0, 3);
    f.push_back(0x2C);
    Put(f, 0, 4);
    Put(f, 8192, 2);
    Put(f, 8192, 2);
    for (const char c : {0, 2, 4, 0x44, 0x01, 0, 0})
        f.push_back(c);
    return f;
}

std::vector<char> CutXbm() {
    const std::string text =
        "#define a_width 8192\n#define a_height 8192\nstatic char a_bits[] = {\n0xff,0x00,0";
    return std::vector<char>(text.begin(), text.end());
}

std::vector<char> HugeJpeg() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    std::vector<char> f = Bytes(image, "jpg");
    const char sof[] = {'\xFF', '\xC0'};
    const auto at = std::search(f.begin(), f.end(), std::begin(sof), std::end(sof));
    if (at + 9 <= f.end())
        std::copy_n("\x20\x00\x20\x00", 4, at + 5);
    return f;
}

std::vector<char> ScreenPng() {
    QImage image(800, 480, QImage::Format_ARGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            image.setPixel(x, y, qRgba(x & 0xFF, y & 0xFF, (x * y) & 0xFF, 255 - (x & 0x3F)));
    return Bytes(image, "png");
}

struct Files {
    fs::path dir;
    std::string screen, rle, gif, xbm, jpeg;

    Files() {
        char pattern[] = "/tmp/zarn-bench-XXXXXX";
        dir = mkdtemp(pattern);
        screen = Write("screen.png", ScreenPng());
        rle = Write("rle.png", RleBmp());
        gif = Write("gif.png", CutGif());
        xbm = Write("xbm.png", CutXbm());
        jpeg = Write("jpeg.png", HugeJpeg());
    }
    ~Files() { fs::remove_all(dir); }
    std::string Write(const char* pszName, const std::vector<char>& bytes) const {
        const fs::path path = dir / pszName;
        std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
        return path.string();
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void Read(benchmark::State& state, const std::string& path, CDibPicture::Status expected) {
    for (auto _ : state) {
        CDibPicture picture;
        if (picture.ReadPng(path.c_str()) != expected) {
            state.SkipWithError("unexpected result");
            break;
        }
        benchmark::DoNotOptimize(picture.Bits());
    }
}

void ReadScreenPng(benchmark::State& state) {
    Read(state, TheFiles().screen, CDibPicture::Status::Ok);
}
void RefuseRleBmp(benchmark::State& state) {
    Read(state, TheFiles().rle, CDibPicture::Status::Damaged);
}
void RefuseCutGif(benchmark::State& state) {
    Read(state, TheFiles().gif, CDibPicture::Status::Damaged);
}
void RefuseCutXbm(benchmark::State& state) {
    Read(state, TheFiles().xbm, CDibPicture::Status::Damaged);
}
void RefuseHugeJpeg(benchmark::State& state) {
    Read(state, TheFiles().jpeg, CDibPicture::Status::Damaged);
}

BENCHMARK(ReadScreenPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseRleBmp)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseCutGif)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseCutXbm)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseHugeJpeg)->Unit(benchmark::kMicrosecond);

void PrintRatios(const CTimedReporter& times) {
    const double screen = times.Time("ReadScreenPng");
    if (screen <= 0)
        return;
    std::printf(
        "\nRefusing a file of a few bytes that declares a huge picture, over reading an "
        "800 x 480 PNG (%.1f us):\n",
        screen);
    for (const char* pszName : {"RefuseRleBmp", "RefuseCutGif", "RefuseCutXbm", "RefuseHugeJpeg"}) {
        const double t = times.Time(pszName);
        if (t > 0)
            std::printf("  %-16s %10.1f us  %6.3f\n", pszName, t, t / screen);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's image readers are plugins: they need the application object.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv, PrintRatios);
}
