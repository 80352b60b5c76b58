#pragma once

#include <chrono>
#include <mutex>
#include <vector>

#include "platform/comm/SteadyWait.h"

// The link's clock in tests: records every wait. On virtual time it returns at once; on real
// time (for waits on a real peer) it also waits. Thread-safe.
class VirtualWait : public SteadyWait {
public:
    using us = std::chrono::microseconds;

    explicit VirtualWait(bool bReal = false) : m_bReal(bReal) {}

    void Wait(us duration) override {
        if (duration <= us::zero()) {
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_waits.push_back(duration);
        }
        if (m_bReal) {
            SteadyWait::System().Wait(duration);
        }
    }

    void SetReal(bool bReal) { m_bReal = bReal; }

    std::vector<us> Waits() const {
        std::lock_guard lock(m_mutex);
        return m_waits;
    }
    // How many waits lasted exactly d.
    int Count(us d) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const us& w : m_waits) {
            n += w == d ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_waits.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<us> m_waits;
    bool m_bReal;
};
