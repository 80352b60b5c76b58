#pragma once

#include <cstdint>
#include <map>

#include "platform/core/WndTimers.h"

// Window timers on virtual time: Advance moves the clock on and fires every tick that falls
// due, in time order (ties by timer id). A handler may start and stop timers.
class ManualTimers : public CWndTimers {
public:
    void SetTimer(UINT nIDEvent, UINT nElapseMs) override {
        m_timers[nIDEvent] = {nElapseMs, m_nNow + nElapseMs};
    }
    void KillTimer(UINT nIDEvent) override { m_timers.erase(nIDEvent); }

    bool IsRunning(UINT nIDEvent) const { return m_timers.count(nIDEvent) != 0; }
    // The period of a running timer, 0 when it does not run.
    UINT Period(UINT nIDEvent) const {
        const auto it = m_timers.find(nIDEvent);
        return it == m_timers.end() ? 0 : it->second.nPeriod;
    }
    std::uint64_t Now() const { return m_nNow; }

    void Advance(std::uint64_t nMs) {
        const std::uint64_t nEnd = m_nNow + nMs;
        for (;;) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (it->second.nDue <= nEnd &&
                    (next == m_timers.end() || it->second.nDue < next->second.nDue))
                    next = it;
            if (next == m_timers.end())
                break;
            m_nNow = next->second.nDue;
            // A period of 0 fires once per step, as a message loop would.
            next->second.nDue += next->second.nPeriod ? next->second.nPeriod : 1;
            Fire(next->first);
        }
        m_nNow = nEnd;
    }

private:
    struct Timer {
        UINT nPeriod = 0;
        std::uint64_t nDue = 0;
    };
    std::map<UINT, Timer> m_timers;
    std::uint64_t m_nNow = 0;
};
