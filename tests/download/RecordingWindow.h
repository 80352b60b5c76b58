#pragma once
// A progress window for the download model's tests: it records what the model shows and runs
// what the worker posts on the test's thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "download/DownloadSession.h"

class RecordingWindow : public IProgressWindow {
public:
    void Post(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(fn));
        m_cv.notify_all();
    }
    void CloseWindow(int nDelayMs) override {
        m_bClosed = true;
        m_nCloseDelay = nDelayMs;
    }
    void SetUpBar() override { ++m_nBarSetUps; }
    void SetRange(int nLower, int nUpper) override { m_range = {nLower, nUpper}; }
    void SetPos(int nPos) override { m_positions.push_back(nPos); }

    // Runs what the worker posted, on this thread, until the window closes.
    bool RunUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!m_bClosed) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_mutex);
                if (!m_cv.wait_until(lock, deadline, [&] { return !m_queue.empty(); }))
                    return false;
                fn = std::move(m_queue.front());
                m_queue.pop_front();
            }
            fn();
        }
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_queue;
    bool m_bClosed = false;
    int m_nCloseDelay = -1;
    int m_nBarSetUps = 0;
    std::pair<int, int> m_range{-1, -1};
    std::vector<int> m_positions;
};
