#pragma once
// Google Benchmark's console report, keeping each benchmark's time per iteration so that a
// benchmark program can print ratios between them once all have run.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CTimedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_time[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of benchmark `name` in its own unit, or 0 when it did not run.
    double Time(const std::string& name) const {
        const auto it = m_time.find(name);
        return it == m_time.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_time;
};

// Runs the benchmarks chosen on the command line, then prints the ratios from their times.
inline int RunBenchmarks(int argc, char** argv,
                         const std::function<void(const CTimedReporter&)>& printRatios) {
    benchmark::Initialize(&argc, argv);
    CTimedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
