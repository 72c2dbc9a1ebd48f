#include "platform/host/Clock.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"

TEST(Clock, FakeClockReplacesAndRestoresTheSystemClock) {
    host::Clock* system = &host::clock();
    {
        zs::test::FakeClock fake(5'000, 10);
        EXPECT_EQ(host::clock().wallSeconds(), 5);
        fake.advanceMillis(1'500);
        EXPECT_EQ(host::clock().wallMillis(), 6'500);
        EXPECT_EQ(host::clock().monotonicMillis(), 1'510u);
    }
    EXPECT_EQ(&host::clock(), system);
    EXPECT_GT(host::clock().wallSeconds(), 1'600'000'000);
}
