// Main-thread steps worked off within a budget of a fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "core/SetupQueue.h"

namespace {

using zs::test::FakeClock;

// Each step takes the time the test gives it on the fixed clock.
struct Owner : SetupQueue<Owner> {
    FakeClock* clock = nullptr;
    std::vector<int> durations;
    int ran = 0;
    bool emptyWhileRunning = true;
    void work() {
        emptyWhileRunning = isEmpty();
        clock->advanceMillis(durations[static_cast<std::size_t>(ran++)]);
    }
};

TEST(SetupQueue, EachCallRunsStepsUntilTheBudgetIsSpentCheckedBeforeEachStep) {
    struct Case {
        std::uint32_t budget;
        std::vector<int> durations;
        std::vector<int> ranPerCall;  // steps run by each call until the queue is empty
    };
    const Case cases[] = {
        {0, {10, 30, 50}, {3}},         // no limit
        {14, {10, 10}, {2}},            // 10 < 14 before the second
        {14, {20, 20}, {1, 1}},         // the first always runs
        {14, {10, 10, 10}, {2, 1}},     // 20 >= 14 before the third
        {14, {14, 0}, {1, 1}},          // the budget reached exactly stops
        {5, {0, 0, 0, 0}, {4}},         // steps that take no time
    };
    for (const Case& c : cases) {
        FakeClock clock;
        Owner owner;
        owner.clock = &clock;
        owner.durations = c.durations;
        for (std::size_t i = 0; i < c.durations.size(); ++i) owner.push(&Owner::work);
        std::vector<int> ranPerCall;
        for (int before = 0; !owner.isEmpty() && ranPerCall.size() < 10; before = owner.ran) {
            const bool remain = owner.step(c.budget);
            ranPerCall.push_back(owner.ran - before);
            EXPECT_EQ(remain, !owner.isEmpty());
        }
        EXPECT_EQ(ranPerCall, c.ranPerCall) << "budget " << c.budget;
        EXPECT_FALSE(owner.emptyWhileRunning) << "a running step still counts as queued";
    }
}

TEST(SetupQueue, WhileRunImmediatelyIsOnAPushRunsTheStepAtOnce) {
    FakeClock clock;
    Owner owner;
    owner.clock = &clock;
    owner.durations = {0, 0};
    owner.setRunImmediately(true);
    owner.push(&Owner::work);
    EXPECT_EQ(owner.ran, 1);
    EXPECT_TRUE(owner.isEmpty());
    owner.setRunImmediately(false);
    owner.push(&Owner::work);
    EXPECT_EQ(owner.ran, 1);
    EXPECT_FALSE(owner.step(0));
    EXPECT_EQ(owner.ran, 2);
    EXPECT_FALSE(owner.step(14));  // an empty queue runs nothing
}

}  // namespace
