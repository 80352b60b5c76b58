/*
 * Supplies the local time through one process-wide function object, which SetLocalTimeSource swaps
 * and GetLocalTime calls. While it is empty, the system clock is read instead.
 */
#include "platform/core/LocalTime.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

SYSTEMTIME SystemLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    SYSTEMTIME st;
    // tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    // A leap second reads as the 59th.
    st.wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    // Before 1970 the remainder is negative, and is stored as 0.
    st.wMilliseconds = static_cast<WORD>(ms < 0 ? 0 : ms);
    return st;
}

LocalTimeSource& Source() {
    static LocalTimeSource source;
    return source;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* pTime) {
    const LocalTimeSource& source = Source();
    *pTime = source ? source() : SystemLocalTime();
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource source) {
    // A moved-from std::function has an unspecified value, so the assignment below must follow.
    LocalTimeSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}
