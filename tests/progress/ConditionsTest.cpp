#include "progress/Conditions.h"

#include <gtest/gtest.h>

TEST(Conditions, InitialIsRegisteredOnceAndAlwaysHolds) {
    registerConditions();
    FactoryCreator first = Factory::instance().find("initial");
    ASSERT_NE(first, nullptr);
    registerConditions();
    EXPECT_EQ(Factory::instance().find("Initial"), first);
    auto condition = createLogicCondition("INITIAL");
    ASSERT_NE(condition, nullptr);
    EXPECT_TRUE(condition->isMet());
    EXPECT_TRUE(isConditionOfClass(*condition, "initial"));
}

TEST(Conditions, RegisteringIntoATestRegistryFirstStillFillsTheProcessRegistry) {
    Factory mine;
    registerConditions(mine);
    registerConditions();
    EXPECT_NE(mine.find("initial"), nullptr);
    EXPECT_NE(Factory::instance().find("initial"), nullptr);
}
