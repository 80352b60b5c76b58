#include "pictures/OrderedTaskPool.h"

#include <algorithm>
#include <chrono>

namespace {

// How long a thread keeps looking for work (or for the end of a job) before it sleeps.
constexpr std::chrono::microseconds kLookout{300};

// Spins until done() or the look-out time has passed; returns done().
template <typename Done>
bool SpinUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + kLookout;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= until)
            return done();
    }
}

}  // namespace

COrderedTaskPool& COrderedTaskPool::Shared() {
    static COrderedTaskPool pool(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8) - 1);
    return pool;
}

COrderedTaskPool::COrderedTaskPool(int threads) {
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Serve(); });
}

COrderedTaskPool::~COrderedTaskPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_generation.fetch_add(1);
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void COrderedTaskPool::Run(int count, Task task, void* context) {
    std::unique_lock<std::mutex> busy(m_busy, std::try_to_lock);
    if (!busy.owns_lock() || m_threads.empty() || count < 2) {
        for (int i = 0; i < count; ++i)
            task(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = task;
        m_context = context;
        m_count = count;
        m_next.store(0);
        m_working.store(static_cast<int>(m_threads.size()));
        m_generation.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    TakeTasks();
    // The job's context belongs to the caller: wait until every thread is done with it.
    if (SpinUntil([this] { return m_working.load(std::memory_order_acquire) == 0; }))
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_working.load(std::memory_order_acquire) == 0; });
}

void COrderedTaskPool::TakeTasks() {
    for (int i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1))
        m_task(m_context, i);
}

void COrderedTaskPool::Serve() {
    uint64_t seen = 0;
    for (;;) {
        auto newJob = [&] { return m_generation.load(std::memory_order_acquire) != seen; };
        if (!SpinUntil(newJob)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, newJob);
        }
        {
            // The job's fields were written under the mutex before the generation was raised.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            seen = m_generation.load(std::memory_order_relaxed);
        }
        TakeTasks();
        if (m_working.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_idle.notify_one();
        }
    }
}
