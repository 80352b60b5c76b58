#include "platform/core/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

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

void Printf(const char* fmt, ...) {
    if (!g_open)
        return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(n > 0 ? n + 1 : 1, '\0');
    if (n > 0)
        std::vsnprintf(line.data(), line.size(), fmt, args);
    va_end(args);
    line.resize(n > 0 ? n : 0);
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace trace
