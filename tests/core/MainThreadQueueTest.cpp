#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/MainThreadQueue.h"

namespace {

TEST(MainThreadQueue, RunsPostedTasksInOrderOnTheCallingThread) {
    MainThreadQueue queue;
    std::vector<int> order;
    const auto mainId = std::this_thread::get_id();
    bool onMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.post([&, i] {
                order.push_back(i);
                onMain = onMain && std::this_thread::get_id() == mainId;
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.pendingCount(), 3u);
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
}

TEST(MainThreadQueue, TaskPostedByATaskWaitsForTheNextRun) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
