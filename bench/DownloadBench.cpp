// The download worker's serial transport and the project image builder.
//
// Serial: a 256 KiB image goes through the download worker to a simulated display that takes
// bytes no faster than the line carries them (8N1, ten bits a byte), at 115200 and at 1062500
// baud. The baseline writes the same bytes to the same display in one go. Counters:
//   line_share   bytes per second over the line rate (1.0 = the line never idles)
//   vs_baseline  the worker's throughput over the baseline's
// Build: the whole-project image of 100 pages (shapes and a 64 x 64 picture each, 16-bit
// colour) is built; the counter build_share is the build time over the time the image takes on
// the line at 115200 baud.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/DownloadJob.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "bench/BenchProject.h"
#include "bench/DisplayThroughput.h"
#include "download/DownloadBuilder.h"
#include "download/DownloadWorker.h"
#include "link/CmdFrame.h"
#include "link/CommEventRouting.h"
#include "platform/core/Prompt.h"
#include "tests/peers/PtyDisplay.h"

namespace {

constexpr std::size_t kImageBytes = 256 * 1024;
std::map<int, double> g_baseline;  // bytes per second by rate

CByteArray Frames() {
    CByteArray all;
    for (int k = 0; static_cast<std::size_t>(all.GetSize()) < kImageBytes; k = (k + 41) % 250) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i * 3 + k));
        for (BYTE b : frame.Bytes())
            all.Add(b);
    }
    all.SetSize(static_cast<int>(kImageBytes));
    return all;
}

void BM_SerialBaseline(benchmark::State& state) {
    const int nRate = static_cast<int>(state.range(0));
    const CByteArray bytes = Frames();
    double throughput = 0.0;
    for (auto _ : state) {
        throughput = RawWriteThroughput(bytes.GetData(), bytes.GetSize(), nRate);
        if (throughput < 0) {
            state.SkipWithError("the pseudo-terminal does not open");
            return;
        }
        state.SetIterationTime(bytes.GetSize() / throughput);
    }
    g_baseline[nRate] = throughput;
    state.counters["line_share"] = throughput / (nRate / 10.0);
}

class SilentProgress : public IDownloadProgress {
public:
    void Report(int, int) override {}
    void ReportMessage(const std::string& text) override { m_messages.push_back(text); }
    std::vector<std::string> m_messages;
};

void BM_SerialWorker(benchmark::State& state) {
    const int nRate = static_cast<int>(state.range(0));
    const CByteArray bytes = Frames();
    double throughput = 0.0;
    for (auto _ : state) {
        PtyDisplay display;
        display.SetPaced(true);
        setenv("ZARN_COM1", display.SlavePath().c_str(), 1);
        theApp.m_iLinkType = 0;
        theApp.m_iComPort = 1;
        theApp.m_iBaudRate = nRate;
        theApp.m_iParity = 0;
        // The default interval of 2 (2 ms after each chunk) at 115200; none at 1 Mbaud, where
        // one chunk is 10 ms of line time.
        theApp.m_iCharInterval = nRate > 115200 ? 0 : 2;
        CMainFrame frame;
        ConnectCommEvents(&frame);
        if (!theApp.OpenSerialPort()) {
            state.SkipWithError("the serial port does not open");
            return;
        }
        nStop = 1;
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        CDownloadWorker(progress, bytes).DownloadThreadProc();
        throughput = DisplayThroughput(display, bytes.GetSize(), start);
        ConnectCommEvents(nullptr);
        if (!progress.m_messages.empty() || display.BadSums() != 0 ||
            display.Received().size() != kImageBytes)
            state.SkipWithError("the display did not get the image intact");
        state.SetIterationTime(bytes.GetSize() / throughput);
    }
    state.counters["line_share"] = throughput / (nRate / 10.0);
    if (g_baseline[nRate] > 0)
        state.counters["vs_baseline"] = throughput / g_baseline[nRate];
}

void BM_ProjectImage(benchmark::State& state) {
    CScriptedPrompt prompt;
    BenchProject project;
    CDownloadBuilder builder;
    theApp.m_iDownKind = DOWN_PROJECT;
    std::size_t nBytes = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        CByteArray image;
        const auto start = std::chrono::steady_clock::now();
        if (!builder.BuildDownloadData(&image)) {
            state.SkipWithError("the image was not built");
            return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nBytes = image.GetSize();
        state.SetIterationTime(seconds);
    }
    const double lineSeconds = nBytes / (115200 / 10.0);
    state.counters["image_bytes"] = static_cast<double>(nBytes);
    state.counters["build_share"] = seconds / lineSeconds;
}

}  // namespace

BENCHMARK(BM_SerialBaseline)
    ->Arg(115200)
    ->Arg(1062500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialWorker)
    ->Arg(115200)
    ->Arg(1062500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectImage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
