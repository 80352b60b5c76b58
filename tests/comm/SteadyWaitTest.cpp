#include <gtest/gtest.h>

#include <chrono>

#include "platform/comm/SteadyWait.h"

using namespace std::chrono_literals;

// These measure the real clock, so they wait a few milliseconds in all.
TEST(SteadyWait, WaitsAtLeastTheDuration) {
    for (const std::chrono::microseconds d : {200us, 1000us, 3000us}) {
        const auto start = std::chrono::steady_clock::now();
        SteadyWait::System().Wait(d);
        EXPECT_GE(std::chrono::steady_clock::now() - start, d) << d.count() << " us";
    }
}

TEST(SteadyWait, NothingToWaitForReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    SteadyWait::System().Wait(0us);
    SteadyWait::System().Wait(-5ms);
    // A negative wait taken as a huge unsigned one would never return; the bound is loose so
    // that a busy machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}
