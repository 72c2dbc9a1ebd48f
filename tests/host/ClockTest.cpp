/*
 * Checks the replaceable system clock, the conversion of wall time to local time, and a frame
 * clock moved by hand. A FakeClock is what host::clock() returns for as long as it lives, so no
 * test has to sleep. FrameClock takes its starting times from that clock when it is built and
 * afterwards moves only through advance() and setElapsed().
 */
#include "platform/host/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/FrameClock.h"
#include "support/FakeClock.h"

TEST(Clock, FakeClockReplacesAndRestoresTheSystemClock) {
    host::Clock* system = &host::clock();
    {
        zs::test::FakeClock fake(5'000, 10);
        EXPECT_EQ(host::clock().wallSeconds(), 5);
        fake.advanceMillis(1'500);
        EXPECT_EQ(host::clock().wallMillis(), 6'500);
        // The monotonic time has its own start: 10 + 1500.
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
        // Month 0 is allowed because a time that cannot be converted comes back zeroed.
        EXPECT_GE(tod.month, 0) << t;
        EXPECT_LE(tod.month, 12) << t;
    }
    host::TimeOfDay epoch = host::localTimeOf(0);
    // West of Greenwich the local date at second 0 is still in 1969.
    EXPECT_GE(epoch.year, 1969);
}

TEST(Clock, FrameClockMovesOnlyWhenAdvancedAndAddsUpTheFractions) {
    zs::test::FakeClock fake(5'000, 10);
    host::FrameClock frames;
    fake.advanceMillis(1'000);  // the system's time goes on; the frame clock does not see it
    EXPECT_EQ(frames.wallMillis(), 5'000);
    EXPECT_EQ(frames.monotonicMillis(), 10u);
    const struct {
        double advance;
        std::uint64_t monotonic;  // elapsed whole ms after it
    } steps[] = {
        {1000.0 / 60, 16}, {1000.0 / 60, 33}, {1000.0 / 60, 50},  // three frames make 50 ms exactly
        {-5, 50},          {std::nan(""), 50}, {0, 50},           // nothing moves it back
        {100, 150},        {0.4, 150},        {0.6, 151},
    };
    // Fractions are kept between steps: 16.67, 33.33 and 50 read as 16, 33 and 50. Likewise 0.4
    // shows nothing at 150.4, and 0.6 more makes 151.
    for (const auto& s : steps) {
        frames.advance(s.advance);
        EXPECT_EQ(frames.monotonicMillis(), 10 + s.monotonic) << s.advance;
        EXPECT_EQ(frames.wallMillis(), 5'000 + static_cast<std::int64_t>(s.monotonic)) << s.advance;
    }
    // This sets the total since the start instead of adding to it. 100 is less than the 151
    // already reached, so the clock stays at 10 + 151.
    frames.setElapsed(100);
    EXPECT_EQ(frames.monotonicMillis(), 161u) << "never back";
    frames.setElapsed(60 * 1000.0 / 60);
    EXPECT_EQ(frames.monotonicMillis(), 1'010u);
    EXPECT_EQ(frames.wallSeconds(), 6);
}
