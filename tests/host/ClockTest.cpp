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

TEST(Clock, LocalTimeOfExtremeWallTimesIsSafe) {
    // years beyond what an int holds: no overflow, a zeroed time of day
    const std::int64_t times[] = {INT64_MAX, INT64_MIN, 67767976233316800LL, 67768036191676799LL,
                                  -67768040609740800LL};
    for (std::int64_t t : times) {
        host::TimeOfDay tod = host::localTimeOf(t);
        EXPECT_GE(tod.month, 0) << t;
        EXPECT_LE(tod.month, 12) << t;
    }
    host::TimeOfDay epoch = host::localTimeOf(0);
    EXPECT_GE(epoch.year, 1969);
}
