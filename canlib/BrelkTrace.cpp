#include "canlib/BrelkTrace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Never destroyed: the application object closes the adapter, and may trace, while the process
// tears its statics down.
std::mutex& SinkMutex() {
    static auto* s_pMutex = new std::mutex;
    return *s_pMutex;
}

BrelkTraceSink& Sink() {
    static auto* s_pSink = new BrelkTraceSink;
    return *s_pSink;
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
