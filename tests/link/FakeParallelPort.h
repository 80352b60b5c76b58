#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/comm/ParallelPort.h"

// A printer port that plays a script: ReadStatus gives the scripted values in turn and then
// the ready status for ever; every call is recorded.
class FakeParallelPort : public ParallelPort {
public:
    enum class Op { Start, Shutdown, Status, Data, Control };
    struct Call {
        Op op;
        std::uint8_t value;
        bool operator==(const Call&) const = default;
    };

    bool Start() override {
        m_calls.push_back({Op::Start, 0});
        m_bStarted = !m_bStartFails;
        return m_bStarted;
    }
    void Shutdown() override {
        m_calls.push_back({Op::Shutdown, 0});
        m_bStarted = false;
    }
    std::uint8_t ReadStatus() override {
        std::uint8_t value = m_nDefaultStatus;
        if (!m_status.empty()) {
            value = m_status.front();
            m_status.pop_front();
        }
        m_calls.push_back({Op::Status, value});
        return value;
    }
    void WriteData(std::uint8_t value) override { m_calls.push_back({Op::Data, value}); }
    void WriteControl(std::uint8_t value) override { m_calls.push_back({Op::Control, value}); }

    // The strobe handshake of one byte on a ready port.
    static std::vector<Call> ByteCalls(std::uint8_t b) {
        return {{Op::Status, kStatusReady}, {Op::Data, b}, {Op::Control, 1}, {Op::Control, 0}};
    }

    std::deque<std::uint8_t> m_status;
    std::uint8_t m_nDefaultStatus = kStatusReady;
    bool m_bStartFails = false;
    bool m_bStarted = false;
    std::vector<Call> m_calls;
};
