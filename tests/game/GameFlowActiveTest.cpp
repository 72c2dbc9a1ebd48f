/*
 * Destroys two game flows oldest first: the newer one has to stay the active flow, and after it
 * none is active.
 */
#include "GameFlow/GameFlow.h"

#include <gtest/gtest.h>

#include <memory>

#include "HeadlessApplication.h"

TEST(GameFlowActive, FlowsDestroyedOutOfOrderLeaveNoneActive) {
    zs::test::HeadlessApplication app;
    auto first = std::make_unique<GameFlow>();
    auto second = std::make_unique<GameFlow>();
    first.reset();
    EXPECT_EQ(GameFlow::active(), second.get());
    second.reset();
    EXPECT_EQ(GameFlow::active(), nullptr);
}
