/*
 * Drives a task queue that other threads post to and one thread drains, checking that posted tasks
 * wait, keep their order and run on the thread that calls runPending. Tests with a worker join it
 * before reading the results, so their plain counters and vectors need no lock. The last test
 * nests installed scopes to see which queue is reached by a post that names no queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EventRecorder.h"
#include "core/Event.h"
#include "core/Installed.h"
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
    // The worker has already finished, so an empty vector shows that post stores the task instead
    // of running it on the worker.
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
    // The count is 1, not 2: the inner task is posted while this run is under way, so a task that
    // reposts itself cannot keep a single run going forever.
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

// The two texts each event carries, and whether every one came on the main thread.
class TextListener : public zs::test::EventRecorder {
public:
    // The lambda uses members that are initialised after the base class, so it may only be called
    // once construction is complete.
    explicit TextListener(const char* name)
        : EventRecorder({name}, [this](Event& event) {
              texts.emplace_back(eventParamAs<const char>(event.param1));
              texts.emplace_back(eventParamAs<const char>(event.param2));
              onMain = onMain && std::this_thread::get_id() == mainId;
              return event.name;
          }) {}
    std::vector<std::string> texts;
    std::thread::id mainId = std::this_thread::get_id();
    bool onMain = true;
};

TEST(MainThreadQueue, EventPostedFromAWorkerIsSentOnTheMainThreadWithItsTexts) {
    TextListener listener("test_posted_text");
    MainThreadQueue queue;
    std::thread worker([&queue] {
        std::string name = "STAT_ERROR", value = "from worker";
        postTextEvent(queue, "test_posted_text", name, value);
        name.assign(100, 'x');  // the worker's own texts change or die: the queue kept copies
    });
    worker.join();
    EXPECT_TRUE(listener.texts.empty());
    queue.runPending();
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"STAT_ERROR", "from worker"}));
    EXPECT_TRUE(listener.onMain);
}

// A worker with no queue of its own reaches the installed one; with none installed its task is
// dropped, never run on the worker.
TEST(MainThreadQueue, PostToMainThreadGoesToTheInstalledQueueOrNowhere) {
    int runs = 0;
    {
        Installed<MainThreadQueue>::Scope none(nullptr);
        std::thread worker([&] { EXPECT_FALSE(postToMainThread([&] { ++runs; })); });
        worker.join();
    }
    MainThreadQueue older, newer;
    Installed<MainThreadQueue>::Scope installedOlder(&older);
    {
        Installed<MainThreadQueue>::Scope installedNewer(&newer);
        std::thread worker([&] { EXPECT_TRUE(postToMainThread([&] { ++runs; })); });
        worker.join();
        EXPECT_EQ(older.pendingCount(), 0u);
        EXPECT_EQ(newer.runPending(), 1u);
    }
    EXPECT_TRUE(postToMainThread([&] { runs += 10; }));
    EXPECT_EQ(older.runPending(), 1u) << "the newer one left: the older one is current again";
    // 1 from the newer queue plus 10 from the older; had the refused task run after all, the sum
    // would be 12.
    EXPECT_EQ(runs, 11);
}

}  // namespace
