#pragma once
// Diagnostic lines. They are written only while the trace console is open; the console (or a
// test) installs the sink that receives them. The default sink is the standard output.
//
// A line is built like a message (CString::Format: a u8"" or ASCII format, %s taking GBK bytes
// such as page, file and item names) and reaches the sink as UTF-8.

#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/core/String.h"

namespace trace {

void SetConsoleOpen(bool open);
bool IsConsoleOpen();
// Replaces the sink; an empty function restores the standard output.
void SetSink(std::function<void(std::string_view utf8)> sink);
// Writes a GBK line as UTF-8; safe from any thread.
void Write(const CString& strLineGbk);

template <class... Args>
void Printf(CFormatString<std::type_identity_t<Args>...> fmt, Args... args) {
    if (!IsConsoleOpen())
        return;
    CString line;
    line.Format(fmt, args...);
    Write(line);
}

}  // namespace trace
