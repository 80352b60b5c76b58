#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/peers/PtyLineSettings.h"
#include "tests/peers/SimulatedDisplay.h"

// A simulated display at the far end of a pseudo-terminal: the code under test opens
// SlavePath() as its serial port; a thread of the display reads the other side and feeds the
// frame parser. The display keeps the port's side open for its whole life, so the terminal
// survives the port being opened and closed again.
//
// It can stop reading (a display that hangs), read no faster than the port's line rate (a
// display behind a real line), send bytes to the port, and answer frames as they arrive.
class PtyDisplay {
public:
    using Clock = std::chrono::steady_clock;
    // What the display sends back for a frame it took (nothing when empty). Runs on the
    // display's thread.
    using Answer = std::function<std::vector<std::uint8_t>(const DisplayFrame&)>;

    PtyDisplay();
    ~PtyDisplay();
    PtyDisplay(const PtyDisplay&) = delete;
    PtyDisplay& operator=(const PtyDisplay&) = delete;

    const std::string& SlavePath() const { return m_strSlavePath; }

    // Waits until at least n bytes have arrived.
    bool WaitReceived(std::uint64_t n, std::chrono::milliseconds timeout);
    std::uint64_t BytesReceived() const;
    std::vector<std::uint8_t> Received() const;
    std::vector<DisplayFrame> Frames() const;
    std::size_t BadSums() const;
    std::size_t StrayBytes() const;
    // The port's line settings when bytes last arrived.
    std::optional<PtyLineSettings> LineAtLastReceive() const;
    // When the first and the last byte arrived.
    Clock::time_point FirstArrival() const;
    Clock::time_point LastArrival() const;
    void Clear();

    void SetReading(bool bReading);
    void SetPaced(bool bPaced);
    // Writes bytes towards the port.
    void Send(const std::vector<std::uint8_t>& bytes);
    // Answers every frame that arrives from now on (an empty function: none).
    void SetAnswer(Answer answer);
    // Waits until the port side holds at least n bytes not read yet.
    bool WaitAtPort(long n, std::chrono::milliseconds timeout);

private:
    void Run();
    void Wake();

    int m_master = -1;
    int m_slave = -1;
    int m_wakePipe[2] = {-1, -1};
    std::string m_strSlavePath;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    SimulatedDisplay m_display;
    std::optional<PtyLineSettings> m_line;
    Clock::time_point m_first{};
    Clock::time_point m_last{};
    bool m_bReading = true;
    bool m_bPaced = false;
    bool m_bStop = false;
    Answer m_answer;
    std::thread m_thread;
};
