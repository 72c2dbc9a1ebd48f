#include "app/Application.h"

#include <gtest/gtest.h>

#include <memory>

// Two applications made and destroyed out of order, as a test fixture and a test body may do:
// each one's widget tree plays through its own game flow, and no application stays reachable
// once destroyed.
TEST(ApplicationInstall, TwoApplicationsDestroyedOutOfOrderLeaveNoDanglingGlobal) {
    auto first = std::make_unique<Application>();
    auto second = std::make_unique<Application>();
    EXPECT_EQ(IApplication::instance(), second.get());
    EXPECT_EQ(IAppInterface::instance(), second.get());
    EXPECT_EQ(first->getRootWidget().widgetGameFlow(), &first->getGameFlow());
    EXPECT_EQ(second->getRootWidget().widgetGameFlow(), &second->getGameFlow());

    first.reset();
    EXPECT_EQ(IApplication::instance(), second.get());
    EXPECT_EQ(IAppInterface::instance(), second.get());
    EXPECT_EQ(second->getRootWidget().widgetGameFlow(), &second->getGameFlow());

    second.reset();
    EXPECT_EQ(IApplication::instance(), nullptr);
    EXPECT_EQ(IAppInterface::instance(), nullptr);
}

TEST(ApplicationInstall, TheOlderApplicationIsCurrentAgainWhenTheNewerGoes) {
    Application first;
    {
        Application second;
        EXPECT_EQ(IApplication::instance(), &second);
        EXPECT_EQ(second.getRootWidget().widgetGameFlow(), &second.getGameFlow());
    }
    EXPECT_EQ(IApplication::instance(), &first);
    EXPECT_EQ(IAppInterface::instance(), &first);
    EXPECT_EQ(first.getRootWidget().widgetGameFlow(), &first.getGameFlow());
}
