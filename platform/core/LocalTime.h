#pragma once
// The local date and time of the system, read through one replaceable source so that tests can
// fix the clock.

#include <functional>

#include "platform/core/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1 to 12
    WORD wDayOfWeek = 0;  // 0 Sunday to 6 Saturday
    WORD wDay = 0;        // 1 to 31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

using LocalTimeSource = std::function<SYSTEMTIME()>;

// The local time now, from the installed source (the system clock by default).
void GetLocalTime(SYSTEMTIME* pTime);
// Installs a source (empty: the system clock) and returns the previous one.
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
