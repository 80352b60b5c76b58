/*
 * Parses display frames byte by byte in a state machine whose state outlives each Feed call, so a
 * frame may be split anywhere. The escape byte starts a fresh frame and sum, and the second sum
 * byte files the frame in m_frames, whether its sum is right or not.
 */
#include "tests/peers/SimulatedDisplay.h"

#include <algorithm>

void SimulatedDisplay::Feed(const std::uint8_t* pData, std::size_t n) {
    m_received.insert(m_received.end(), pData, pData + n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = pData[i];
        switch (m_state) {
            case State::Escape:
                if (b != 0x1B) {
                    ++m_nStray;
                    break;
                }
                m_frame = {};
                // The sum includes the escape byte: 1B 01 00 adds up to 0x1C, so that frame ends
                // in 00 1C.
                m_nSum = b;
                m_state = State::Command;
                break;
            case State::Command:
                m_frame.cmd = b;
                m_nSum += b;
                m_state = State::Count;
                break;
            case State::Count:
                m_nCount = b;
                m_nSum += b;
                // Without parameters the next byte is already the sum's high byte.
                m_state = m_nCount > 0 ? State::Params : State::SumHigh;
                break;
            case State::Params:
                m_frame.params.push_back(b);
                m_nSum += b;
                if (m_frame.params.size() == m_nCount) {
                    m_state = State::SumHigh;
                }
                break;
            case State::SumHigh:
                m_nSumGot = static_cast<unsigned>(b) << 8;
                m_state = State::SumLow;
                break;
            case State::SumLow:
                m_nSumGot |= b;
                // The running sum can pass 16 bits: 255 parameters of FF after 1B FF FF give
                // 65562, which is sent as 00 1A.
                m_frame.bSumOk = m_nSumGot == (m_nSum & 0xFFFF);
                m_frames.push_back(m_frame);
                m_state = State::Escape;
                break;
        }
    }
}

std::size_t SimulatedDisplay::BadSums() const {
    return static_cast<std::size_t>(std::count_if(m_frames.begin(), m_frames.end(),
                                                  [](const DisplayFrame& f) { return !f.bSumOk; }));
}
