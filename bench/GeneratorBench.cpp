// The generator run over a 100-page project against reading the same project's page files.
//
// The pages are those of BenchProject (ten rectangles and a 64 x 64 bitmap each).
// BM_ReadPageFiles opens the 100 saved page files; BM_GenerateSources runs the
// generator over the 100 open pages (configuration text, download frames and the C sources
// written to a temporary folder). Counter:
//   vs_read  the generator's time over the time the page files take to read

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "bench/BenchProject.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/Prompt.h"

namespace {

double g_readSeconds = 0.0;

void BM_ReadPageFiles(benchmark::State& state) {
    CScriptedPrompt prompt;
    BenchProject project(true);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<CZarnDoc>> read;
        for (const std::string& file : project.Files()) {
            auto pDoc = std::make_unique<CZarnDoc>();
            if (!pDoc->OnOpenDocument(file.c_str())) {
                state.SkipWithError("a page file did not read");
                return;
            }
            read.push_back(std::move(pDoc));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    g_readSeconds = seconds;
}

void BM_GenerateSources(benchmark::State& state) {
    CScriptedPrompt prompt;
    BenchProject project;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CGenerateSourceFile gen;
        gen.GenerateSourceFiles(0, 100000, 0, 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (gen.WasStopped() || !prompt.m_asked.empty()) {
            state.SkipWithError("the run did not finish");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["text_bytes"] = static_cast<double>(theApp.m_arrConfigData.GetSize());
    if (g_readSeconds > 0)
        state.counters["vs_read"] = seconds / g_readSeconds;
}

}  // namespace

BENCHMARK(BM_ReadPageFiles)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSources)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
