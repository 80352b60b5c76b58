#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame as the display took it.
struct DisplayFrame {
    std::uint8_t cmd = 0;
    std::vector<std::uint8_t> params;
    bool bSumOk = false;

    bool operator==(const DisplayFrame&) const = default;
};

// The display's command parser for the checksum form: 1B cmd n p1..pn s1 s2, where s1 s2 is
// the 16-bit sum of every byte before, high byte first. Bytes arrive in any pieces; every
// frame is kept with the result of its sum check, and bytes outside frames are counted.
// Not thread-safe.
class SimulatedDisplay {
public:
    void Feed(const std::uint8_t* pData, std::size_t n);

    const std::vector<DisplayFrame>& Frames() const { return m_frames; }
    std::size_t BadSums() const;
    // Bytes that came where a frame should start, without its escape byte.
    std::size_t StrayBytes() const { return m_nStray; }
    // Everything received, in order.
    const std::vector<std::uint8_t>& Received() const { return m_received; }

private:
    enum class State { Escape, Command, Count, Params, SumHigh, SumLow };

    State m_state = State::Escape;
    DisplayFrame m_frame;
    std::size_t m_nCount = 0;
    unsigned m_nSum = 0;
    unsigned m_nSumGot = 0;
    std::size_t m_nStray = 0;
    std::vector<DisplayFrame> m_frames;
    std::vector<std::uint8_t> m_received;
};
