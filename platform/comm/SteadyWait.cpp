#include "platform/comm/SteadyWait.h"

#include <thread>

void SteadyWait::Wait(std::chrono::microseconds duration) {
    using Clock = std::chrono::steady_clock;
    if (duration <= std::chrono::microseconds::zero()) {
        return;
    }
    const Clock::time_point end = Clock::now() + duration;
    if (duration >= std::chrono::milliseconds(1)) {
        // sleep_until may wake early on a signal; go back to sleep until the end.
        while (Clock::now() < end) {
            std::this_thread::sleep_until(end);
        }
        return;
    }
    while (Clock::now() < end) {
    }
}

SteadyWait& SteadyWait::System() {
    static SteadyWait s_system;
    return s_system;
}
