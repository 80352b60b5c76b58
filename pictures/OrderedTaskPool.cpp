#include "pictures/OrderedTaskPool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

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

// The number of threads running on the machine now (the fourth field of /proc/loadavg,
// "running/total"), the reading thread included; -1 when it cannot be read.
int RunningThreads() {
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[128] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    // Three load averages, then the running count.
    const char* p = text;
    for (int field = 0; field < 3 && p; ++field) {
        p = std::strchr(p, ' ');
        if (p)
            ++p;
    }
    return p ? std::atoi(p) : -1;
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

int COrderedTaskPool::HelpersNow() const {
    const int nRunning = RunningThreads();
    if (nRunning < 0)
        return Threads();
    const int nProcessors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // The caller is one of the running threads and keeps its processor.
    const int nOthers = nRunning - m_looking.load(std::memory_order_relaxed) - 1;
    return std::clamp(nProcessors - 1 - nOthers, 0, Threads());
}

void COrderedTaskPool::Run(int count, Task task, void* context) {
    std::unique_lock<std::mutex> busy(m_busy, std::try_to_lock);
    const int nHelpers = (!busy.owns_lock() || m_threads.empty() || count < 2 || m_bSerial.load())
                             ? 0
                             : std::min(HelpersNow(), count - 1);
    if (nHelpers == 0) {
        for (int i = 0; i < count; ++i)
            task(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = task;
        m_context = context;
        m_helpers.store(nHelpers, std::memory_order_relaxed);
        // Threads still active belong to the last job and take nothing more from it.
        m_tasks.store(static_cast<uint64_t>(count) << 32, std::memory_order_release);
        m_generation.fetch_add(1, std::memory_order_release);
    }
    for (int i = 0; i < nHelpers; ++i)
        m_wake.notify_one();
    m_active.fetch_add(1, std::memory_order_acq_rel);
    TakeTasks();
    m_active.fetch_sub(1, std::memory_order_acq_rel);
    // Every task has been handed out; the job's context belongs to the caller, so wait for
    // the threads that are still running one of its tasks, and for those alone.
    auto done = [this] { return m_active.load(std::memory_order_acquire) == 0; };
    if (SpinUntil(done))
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, done);
}

void COrderedTaskPool::TakeTasks() {
    uint64_t tasks = m_tasks.load(std::memory_order_acquire);
    for (;;) {
        const uint32_t next = static_cast<uint32_t>(tasks);
        if (next >= static_cast<uint32_t>(tasks >> 32))
            return;
        if (m_tasks.compare_exchange_weak(tasks, tasks + 1, std::memory_order_acq_rel,
                                          std::memory_order_acquire))
            m_task(m_context, static_cast<int>(next));
    }
}

void COrderedTaskPool::Serve() {
    uint64_t seen = 0;
    for (;;) {
        auto newJob = [&] { return m_generation.load(std::memory_order_acquire) != seen; };
        m_looking.fetch_add(1, std::memory_order_relaxed);
        const bool bFound = SpinUntil(newJob);
        m_looking.fetch_sub(1, std::memory_order_relaxed);
        if (!bFound) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, newJob);
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            seen = m_generation.load(std::memory_order_relaxed);
        }
        // Only as many threads as the job was given join it.
        if (m_helpers.fetch_sub(1, std::memory_order_relaxed) <= 0)
            continue;
        // Counted before a task is taken, so that the caller waits for any task taken; a task
        // is taken only while the job is running, whose fields then stay as they are.
        m_active.fetch_add(1, std::memory_order_acq_rel);
        TakeTasks();
        if (m_active.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_idle.notify_one();
        }
    }
}
