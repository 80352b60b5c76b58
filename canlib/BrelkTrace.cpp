#include "canlib/BrelkTrace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& SinkMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

BrelkTraceSink& Sink() {
    static BrelkTraceSink s_sink;
    return s_sink;
}

}  // namespace

void BrelkTrace(const char* pszFormat, ...) {
    char text[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(text);
    } else {
        std::fprintf(stderr, "brelk: %s\n", text);
    }
}

void SetBrelkTraceSink(BrelkTraceSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}
