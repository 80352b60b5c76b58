#pragma once
// Runs the tasks 0..count - 1 of one job on the calling thread and a few threads kept for the
// purpose, handing the tasks out in order. A task may wait for the task before it: that task
// has been handed out earlier and is being run, so the waiting ends.
//
// Jobs tend to come one after another (a download converts picture after picture), so a thread
// that has finished keeps looking for the next job for a short while before it sleeps: waking
// sleeping threads costs more than a small job. The caller never waits for a thread that has
// not taken a task. A job takes only as many threads as there are processors not running
// anything else at its start: on a busy machine a helper is soon put aside by the scheduler,
// and every task after its own then waits for it, so the job runs on its caller alone.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Tells the processor that the thread is waiting in a loop.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

class COrderedTaskPool {
public:
    using Task = void (*)(void* context, int index);

    // The pool shared by the program: one thread fewer than the processor has (at most 7).
    static COrderedTaskPool& Shared();

    explicit COrderedTaskPool(int threads);
    ~COrderedTaskPool();
    COrderedTaskPool(const COrderedTaskPool&) = delete;
    COrderedTaskPool& operator=(const COrderedTaskPool&) = delete;

    // Runs task(context, i) for every i in [0, count) and returns when all have returned. While
    // another job uses the threads, the calling thread runs the tasks alone, in order.
    void Run(int count, Task task, void* context);

    // While set, every job runs on its calling thread alone (the one-thread baseline that the
    // benchmarks measure the pool against).
    void SetSerial(bool bSerial) { m_bSerial.store(bSerial); }

    int Threads() const { return static_cast<int>(m_threads.size()); }

private:
    void Serve();
    // The threads that may help with a job starting now: processors with nothing to run, not
    // counting this pool's threads that are only looking for work.
    int HelpersNow() const;
    // Runs tasks of the current job while any are left to hand out.
    void TakeTasks();

    std::mutex m_busy;  // held by the job that has the threads
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<std::thread> m_threads;
    std::atomic<uint64_t> m_generation{0};  // raised, under m_mutex, for every job
    // The current job's task count (high 32 bits) and next task to hand out (low 32 bits): a
    // task is taken by raising the low half while it is below the high half, so that a thread
    // that comes late to a finished job can take nothing.
    std::atomic<uint64_t> m_tasks{0};
    std::atomic<int> m_active{0};   // threads that may be running a task of the current job
    std::atomic<int> m_helpers{0};  // threads that may still join the current job
    std::atomic<int> m_looking{0};  // threads spinning while they look for the next job
    std::atomic<bool> m_bSerial{false};
    bool m_stop = false;
    Task m_task = nullptr;
    void* m_context = nullptr;
};
