#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "tests/peers/SimulatedCanAdapter.h"

// A simulated CAN adapter at the far end of a pseudo-terminal: the code under test opens
// SlavePath() as its serial port, and a thread of the adapter reads the master side, cuts the
// bytes into frames and writes the answers back.
//
// A pseudo-terminal passes bytes on asynchronously, so a test that waits on virtual time needs
// to know when an exchange has settled: WaitHandled(n) returns once the adapter has taken and
// answered the first n bytes written to the port and its answers are readable at the port.
class PtyCanAdapter {
public:
    PtyCanAdapter();
    ~PtyCanAdapter();
    PtyCanAdapter(const PtyCanAdapter&) = delete;
    PtyCanAdapter& operator=(const PtyCanAdapter&) = delete;

    const std::string& SlavePath() const { return m_strSlavePath; }
    // A descriptor of the port's own side, for looking at the terminal's state.
    int SlaveFd() const { return m_slave; }
    SimulatedCanAdapter& Adapter() { return m_adapter; }

    bool WaitHandled(std::uint64_t nBytes, std::chrono::milliseconds timeout);
    std::uint64_t BytesHandled() const;

private:
    void Run();
    // Waits until the port has at least nBytes waiting to be read.
    void WaitReadable(long nBytes);

    SimulatedCanAdapter m_adapter;
    int m_master = -1;
    int m_slave = -1;
    int m_stopPipe[2] = {-1, -1};
    std::string m_strSlavePath;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::uint64_t m_nHandled = 0;
    std::thread m_thread;
};
