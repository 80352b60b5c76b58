#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/comm/SteadyWait.h"

// A clock for the code under test that never sleeps: it records every wait and moves a virtual
// time on by it. After each wait it runs `onWait`, which lets a peer catch up (a serial adapter
// answers "while" the library waits). Thread-safe.
class RecordingWait : public SteadyWait {
public:
    using us = std::chrono::microseconds;

    // A wait of nothing is not recorded, and lets no one catch up.
    void Wait(us duration) override {
        if (duration <= us::zero()) {
            return;
        }
        std::function<void()> onWait;
        {
            std::lock_guard lock(m_mutex);
            m_waits.push_back(duration);
            m_now += duration;
            onWait = m_onWait;
        }
        if (onWait) {
            onWait();
        }
    }

    us Now() const {
        std::lock_guard lock(m_mutex);
        return m_now;
    }

    // The waits so far, in milliseconds (every wait of the adapter protocol is whole ones).
    std::vector<long> WaitsMs() const {
        std::lock_guard lock(m_mutex);
        std::vector<long> waits;
        for (const us& d : m_waits) {
            waits.push_back(static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
        }
        return waits;
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_waits.clear();
    }

    void SetOnWait(std::function<void()> onWait) {
        std::lock_guard lock(m_mutex);
        m_onWait = std::move(onWait);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<us> m_waits;
    us m_now{0};
    std::function<void()> m_onWait;
};
