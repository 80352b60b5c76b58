#pragma once
// Bytes per second that reached a simulated display.

#include <chrono>
#include <cstddef>

#include "tests/peers/PtyDisplay.h"

// From start until the display had all n bytes; 0 when they did not arrive within two minutes.
inline double DisplayThroughput(PtyDisplay& display, std::size_t n,
                                std::chrono::steady_clock::time_point start) {
    if (!display.WaitReceived(n, std::chrono::minutes(2)))
        return 0.0;
    return static_cast<double>(n) /
           std::chrono::duration<double>(display.LastArrival() - start).count();
}
