#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/LocalTime.h"

namespace {

// Puts the previous source back when the test ends.
class SourceScope {
public:
    explicit SourceScope(LocalTimeSource source) : m_previous(SetLocalTimeSource(source)) {}
    ~SourceScope() { SetLocalTimeSource(m_previous); }

private:
    LocalTimeSource m_previous;
};

}  // namespace

TEST(LocalTime, AnInstalledSourceIsTheClockUntilItIsRemoved) {
    std::time_t before = std::time(nullptr);
    std::tm expected{};
    localtime_r(&before, &expected);

    SYSTEMTIME fixed;
    fixed.wYear = 1999;
    fixed.wMonth = 12;
    fixed.wDayOfWeek = 5;
    fixed.wDay = 31;
    fixed.wHour = 23;
    fixed.wMinute = 59;
    fixed.wSecond = 58;
    {
        SourceScope scope([&] { return fixed; });
        SYSTEMTIME st;
        GetLocalTime(&st);
        EXPECT_EQ(st.wYear, 1999);
        EXPECT_EQ(st.wDayOfWeek, 5);
        EXPECT_EQ(st.wSecond, 58);
        {
            // An empty source is the system clock again.
            SourceScope system({});
            GetLocalTime(&st);
            // The year of a moment ago, or the next one when New Year passed since.
            EXPECT_TRUE(st.wYear == expected.tm_year + 1900 || st.wYear == expected.tm_year + 1901);
        }
        GetLocalTime(&st);
        EXPECT_EQ(st.wYear, 1999);
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    // The system clock in local time: the same day as a moment ago, unless midnight passed.
    std::time_t after = std::time(nullptr);
    std::tm later{};
    localtime_r(&after, &later);
    EXPECT_TRUE(st.wDay == expected.tm_mday || st.wDay == later.tm_mday);
    EXPECT_TRUE(st.wDayOfWeek == expected.tm_wday || st.wDayOfWeek == later.tm_wday);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    EXPECT_LE(st.wHour, 23);
}
