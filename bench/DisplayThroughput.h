#pragma once
// Bytes per second that reached a simulated display.

#include <chrono>
#include <cstddef>

#include "platform/comm/SerialDevice.h"
#include "platform/core/WinTypes.h"
#include "tests/peers/PtyDisplay.h"

// From start until the display had all n bytes; 0 when they did not arrive within two minutes.
inline double DisplayThroughput(PtyDisplay& display, std::size_t n,
                                std::chrono::steady_clock::time_point start) {
    if (!display.WaitReceived(n, std::chrono::minutes(2)))
        return 0.0;
    return static_cast<double>(n) /
           std::chrono::duration<double>(display.LastArrival() - start).count();
}

// The baseline of the serial benches: the bytes written to a paced display at nRate in one raw
// write. Bytes per second that arrived, or a negative value when the pseudo-terminal does not open.
inline double RawWriteThroughput(const BYTE* pBytes, std::size_t n, int nRate) {
    PtyDisplay display;
    display.SetPaced(true);
    SerialDevice port;
    SerialSettings settings;
    settings.nBaudRate = nRate;
    if (!port.Open(display.SlavePath()) || !port.Configure(settings))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    port.Write(pBytes, n, std::chrono::minutes(2));
    const double throughput = DisplayThroughput(display, n, start);
    port.Close(false);
    return throughput;
}
