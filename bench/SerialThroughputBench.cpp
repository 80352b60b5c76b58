// Serial throughput of the immediate sender at 115200 baud with the default character
// interval, against a simulated display that takes bytes no faster than the line carries them
// (8N1: 11520 bytes a second). The baseline writes the same bytes to the same display in one
// go, without chunks or waits for the send event. Counters:
//   line_share   bytes per second over the line rate (1.0 = the line never idles)
//   vs_baseline  the sender's throughput over the baseline's
// A pseudo-terminal buffers some 20 KiB, so the transfer is several times that: the steady
// state decides the result.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "bench/DisplayThroughput.h"
#include "link/CmdFrame.h"
#include "link/CommEventRouting.h"
#include "link/ProjSettingDlg.h"
#include "tests/peers/PtyDisplay.h"

namespace {

constexpr int kRate = 115200;
constexpr double kLineBytesPerSecond = kRate / 10.0;
constexpr std::size_t kBytes = 96 * 1024;

double g_baseline = 0.0;  // bytes per second

std::vector<BYTE> Frames() {
    std::vector<BYTE> all;
    for (int k = 0; all.size() < kBytes; k = (k + 41) % 250) {
        CmdFrame frame(CMD_PARAM, CmdFrame::Form::Checksum);
        for (int i = 0; i <= k; ++i)
            frame.Add(static_cast<BYTE>(i * 3 + k));
        const std::vector<BYTE> bytes = frame.Bytes();
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}

void BM_Baseline(benchmark::State& state) {
    const std::vector<BYTE> bytes = Frames();
    for (auto _ : state) {
        g_baseline = RawWriteThroughput(bytes.data(), bytes.size(), kRate);
        if (g_baseline < 0) {
            state.SkipWithError("the pseudo-terminal does not open");
            return;
        }
        state.SetIterationTime(bytes.size() / g_baseline);
    }
    state.counters["line_share"] = g_baseline / kLineBytesPerSecond;
    state.counters["bytes_per_second"] = g_baseline;
}

void BM_ImmediateSender(benchmark::State& state) {
    const std::vector<BYTE> bytes = Frames();
    double throughput = 0.0;
    for (auto _ : state) {
        PtyDisplay display;
        display.SetPaced(true);
        setenv("ZARN_COM1", display.SlavePath().c_str(), 1);
        theApp.m_iLinkType = 0;
        theApp.m_iComPort = 1;
        theApp.m_iBaudRate = kRate;
        theApp.m_iParity = 0;
        theApp.m_iCharInterval = 2;
        theApp.m_bPortOpened = 0;
        CMainFrame frame;
        ConnectCommEvents(&frame);
        CByteArray arr;
        for (BYTE b : bytes)
            arr.Add(b);
        const auto start = std::chrono::steady_clock::now();
        CProjSettingDlg().SendToDisplay(arr);
        throughput = DisplayThroughput(display, bytes.size(), start);
        ConnectCommEvents(nullptr);
        if (display.BadSums() != 0 || display.Received().size() != bytes.size())
            state.SkipWithError("the display did not get every frame intact");
        state.SetIterationTime(bytes.size() / throughput);
    }
    state.counters["line_share"] = throughput / kLineBytesPerSecond;
    state.counters["bytes_per_second"] = throughput;
    if (g_baseline > 0)
        state.counters["vs_baseline"] = throughput / g_baseline;
}

}  // namespace

BENCHMARK(BM_Baseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImmediateSender)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
