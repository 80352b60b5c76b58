#include "pictures/OrderedTaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Task i waits until task i - 1 has finished, then marks itself: the tasks of a dithering job
// depend on each other this way.
struct Chain {
    std::vector<std::atomic<int>> done;
    std::atomic<int> runs{0};
    explicit Chain(int n) : done(n) {}
    static void Task(void* context, int i) {
        auto* chain = static_cast<Chain*>(context);
        if (i > 0)
            while (chain->done[i - 1].load() == 0)
                std::this_thread::yield();
        chain->runs.fetch_add(1);
        chain->done[i].store(1);
    }
};

}  // namespace

TEST(OrderedTaskPool, TasksThatWaitForTheirPredecessorAllRunOnce) {
    for (int threads : {0, 1, 3}) {
        COrderedTaskPool pool(threads);
        for (int count : {0, 1, 2, 57}) {
            Chain chain(count);
            pool.Run(count, &Chain::Task, &chain);
            EXPECT_EQ(chain.runs.load(), count) << threads << " threads, " << count << " tasks";
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(chain.done[i].load(), 1);
        }
    }
}

// A second job arriving while the threads are taken runs on its own thread, to the end.
TEST(OrderedTaskPool, JobsFromSeveralThreadsAtOnce) {
    COrderedTaskPool pool(2);
    std::vector<std::thread> callers;
    std::atomic<int> total{0};
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                Chain chain(25);
                pool.Run(25, &Chain::Task, &chain);
                total.fetch_add(chain.runs.load());
            }
        });
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(total.load(), 4 * 20 * 25);
}

// Set serial, a job's tasks all run on the calling thread, in order; set back, the threads help
// again and every task still runs once.
TEST(OrderedTaskPool, SerialRunsEveryTaskOnTheCallingThread) {
    struct Record {
        std::vector<std::thread::id> ids;
        std::vector<int> order;
        std::mutex mutex;
        static void Task(void* context, int i) {
            auto* r = static_cast<Record*>(context);
            std::lock_guard<std::mutex> lock(r->mutex);
            r->ids.push_back(std::this_thread::get_id());
            r->order.push_back(i);
        }
    };
    COrderedTaskPool pool(3);
    pool.SetSerial(true);
    Record serial;
    pool.Run(40, &Record::Task, &serial);
    ASSERT_EQ(serial.ids.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(serial.ids[i], std::this_thread::get_id());
        EXPECT_EQ(serial.order[i], i);
    }
    pool.SetSerial(false);
    for (int round = 0; round < 50; ++round) {
        Chain chain(30);
        pool.Run(30, &Chain::Task, &chain);
        EXPECT_EQ(chain.runs.load(), 30);
    }
}
