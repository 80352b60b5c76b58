#pragma once
// Diagnostic lines. They are written only while the trace console is open; the console (or a
// test) installs the sink that receives them. The default sink is the standard output.

#include <functional>
#include <string_view>

namespace trace {

void SetConsoleOpen(bool open);
bool IsConsoleOpen();
// Replaces the sink; an empty function restores the standard output.
void SetSink(std::function<void(std::string_view)> sink);
// printf-style; safe from any thread.
void Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace trace
