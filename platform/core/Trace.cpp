/*
 * Converts each line to UTF-8 before taking the lock, then hands it to the installed sink or to
 * stdout.
 */
#include "platform/core/Trace.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/Gbk.h"

namespace trace {
namespace {

std::atomic<bool> g_open{false};
std::mutex g_mutex;
std::function<void(std::string_view)> g_sink;

}  // namespace

void SetConsoleOpen(bool open) {
    g_open = open;
}
bool IsConsoleOpen() {
    return g_open;
}

void SetSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Write(const CString& strLineGbk) {
    if (!g_open)
        return;
    const std::string line = gbk::ToUtf8(strLineGbk.str());
    // Held while the sink runs, so lines do not interleave; a sink must not call SetSink or Write,
    // as std::mutex is not recursive.
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace trace
