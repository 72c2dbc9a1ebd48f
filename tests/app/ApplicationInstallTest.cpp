#include "app/Application.h"

#include <gtest/gtest.h>

#include <memory>

// Two applications made and destroyed out of order, as a test fixture and a test body may do:
// neither the application nor its game flow stays reachable once destroyed.
TEST(ApplicationInstall, TwoApplicationsDestroyedOutOfOrderLeaveNoDanglingGlobal) {
    auto first = std::make_unique<Application>();
    auto second = std::make_unique<Application>();
    EXPECT_EQ(IApplication::instance(), second.get());
    EXPECT_EQ(GameFlow::active(), &second->getGameFlow());

    first.reset();
    EXPECT_EQ(IApplication::instance(), second.get());
    EXPECT_EQ(GameFlow::active(), &second->getGameFlow());

    second.reset();
    EXPECT_EQ(IApplication::instance(), nullptr);
    EXPECT_EQ(GameFlow::active(), nullptr);
}

TEST(ApplicationInstall, TheOlderApplicationIsCurrentAgainWhenTheNewerGoes) {
    Application first;
    {
        Application second;
        EXPECT_EQ(IApplication::instance(), &second);
    }
    EXPECT_EQ(IApplication::instance(), &first);
    EXPECT_EQ(GameFlow::active(), &first.getGameFlow());
}
