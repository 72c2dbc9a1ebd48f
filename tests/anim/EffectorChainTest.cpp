/*
 * Runs an EffectorChain on recording effectors, which log the progress values they receive, their
 * draws and their deletion. The chain updates its front step, deletes it once finished and moves
 * on within the same update, so the order in the journal is what the tests check.
 */
#include "anim/base/EffectorChain.h"

#include <gtest/gtest.h>

#include "RecordingEffector.h"

using zs::test::RecordingEffector;

namespace {

TEST(EffectorChain, ZeroLengthStepsAllCompleteInOneUpdate) {
    // Declared before the chain, because steps deleted by the chain still write to it.
    std::vector<std::string> journal;
    EffectorChain chain;
    chain.add(new RecordingEffector(0, 0, false, &journal, "a"));
    chain.add(new RecordingEffector(0, 0, false, &journal, "b"));
    chain.add(new RecordingEffector(0, 0, false, &journal, "c"));
    chain.update(16);
    EXPECT_TRUE(chain.isFinished());
    EXPECT_EQ(chain.size(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 1.00", "a deleted", "b 1.00", "b deleted", "c 1.00",
                                                 "c deleted"}));
}

TEST(EffectorChain, NextStepGetsZeroMillisecondsNotTheSurplus) {
    auto* first = new RecordingEffector(0, 60);
    auto* second = new RecordingEffector(0, 100);
    EffectorChain chain;
    chain.add(first);
    chain.add(second);
    chain.update(50);
    // The first step needs 60 ms and has had 50, so 10 ms finish it. The second is updated in the
    // same call but with 0 ms, which gives progress 0 instead of 0.4.
    chain.update(50);  // the first completes with 40 ms to spare
    ASSERT_EQ(chain.size(), 1u);
    ASSERT_EQ(second->applied.size(), 1u);
    EXPECT_FLOAT_EQ(second->applied[0], 0.0f);
    EXPECT_DOUBLE_EQ(second->getTime(), 0);
    chain.update(50);
    EXPECT_FLOAT_EQ(second->applied.back(), 0.5f);
    EXPECT_FALSE(chain.isFinished());
}

TEST(EffectorChain, NullEntryCountsAsFinishedAndDrawShowsOnlyTheFirst) {
    std::vector<std::string> journal;
    EffectorChain chain;
    chain.add(nullptr);
    chain.add(new RecordingEffector(0, 100, false, &journal, "a"));
    chain.add(new RecordingEffector(0, 100, false, &journal, "b"));
    chain.update(10);
    // The null entry went without holding up "a", which stays in front with "b" waiting.
    ASSERT_EQ(chain.size(), 2u);
    journal.clear();
    chain.draw();
    EXPECT_EQ(journal, std::vector<std::string>{"a draw"});
}

TEST(EffectorChain, EmptyChainIsFinishedAndClearDeletesOwnedSteps) {
    std::vector<std::string> journal;
    EffectorChain chain;
    EXPECT_TRUE(chain.isFinished());
    chain.add(new RecordingEffector(0, 100, false, &journal, "a"));
    EXPECT_FALSE(chain.isFinished());
    chain.clear();
    EXPECT_EQ(journal, std::vector<std::string>{"a deleted"});
    EXPECT_TRUE(chain.isFinished());
}

}  // namespace
