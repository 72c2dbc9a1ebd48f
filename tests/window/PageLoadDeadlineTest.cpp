#include "platform/win/browser/PageLoadDeadline.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct SettingCase {
    std::int64_t setting;
    int seconds;
    bool adjusted;
};

// A player's or a broken settings file's value never leaves a login that waits forever, nor one
// that gives up before a slow network could answer.
TEST(PageLoadDeadline, TheSettingIsBoundedToWhatALoginCanWait) {
    const SettingCase cases[] = {
        {0, 60, true},       {-3, 60, true},   {1, 5, true},     {4, 5, true},
        {5, 5, false},       {60, 60, false},  {600, 600, false}, {601, 600, true},
        {4294967295LL, 600, true},
    };
    for (const SettingCase& c : cases) {
        bool adjusted = !c.adjusted;
        EXPECT_EQ(PageLoadDeadline::boundedSeconds(c.setting, &adjusted), c.seconds) << c.setting;
        EXPECT_EQ(adjusted, c.adjusted) << c.setting;
    }
    EXPECT_EQ(PageLoadDeadline::boundedSeconds(60), 60);  // no flag asked for
}

// On a fixed clock: a page that never finishes is given up at its limit and not a millisecond
// before; the timer that waits the remaining time finds it due.
TEST(PageLoadDeadline, APageThatNeverFinishesIsGivenUpAtItsLimit) {
    PageLoadDeadline d(60'000);
    EXPECT_FALSE(d.running());
    EXPECT_FALSE(d.expired(1'000'000));  // nothing loads: nothing to give up
    EXPECT_EQ(d.remainingMs(1'000'000), 0);

    d.started(10'000);
    EXPECT_TRUE(d.running());
    EXPECT_EQ(d.remainingMs(10'000), 60'000);
    EXPECT_FALSE(d.expired(69'999));
    EXPECT_EQ(d.remainingMs(69'999), 1);
    EXPECT_TRUE(d.expired(70'000));
    EXPECT_EQ(d.remainingMs(70'000), 0);
    EXPECT_TRUE(d.expired(500'000));
    EXPECT_EQ(d.remainingMs(500'000), 0);  // a late timer waits no more

    const std::int64_t wake = 10'000 + d.remainingMs(10'000);
    EXPECT_TRUE(d.expired(wake));
}

struct Step {
    enum Kind { Start, Finish } kind;
    std::int64_t atMs;
};

struct LoadCase {
    const char* name;
    Step steps[3];
    int count;
    std::int64_t checkMs;
    bool expired;
};

// A page that finishes, even late in its time, is never given up afterwards (the player may sit on
// it for long); each new load gets its full time.
TEST(PageLoadDeadline, OnlyALoadStillUnderWayExpires) {
    const LoadCase cases[] = {
        {"finished just in time", {{Step::Start, 0}, {Step::Finish, 4'999}}, 2, 1'000'000, false},
        {"a second load after a finished one", {{Step::Start, 0}, {Step::Finish, 100}, {Step::Start, 3'000}}, 3, 7'999,
         false},
        {"the second load stuck", {{Step::Start, 0}, {Step::Finish, 100}, {Step::Start, 3'000}}, 3, 8'000, true},
        {"a load replacing one under way", {{Step::Start, 0}, {Step::Start, 4'000}}, 2, 8'999, false},
        {"the replacing load stuck", {{Step::Start, 0}, {Step::Start, 4'000}}, 2, 9'000, true},
    };
    for (const LoadCase& c : cases) {
        PageLoadDeadline d(5'000);
        for (int i = 0; i < c.count; ++i) {
            if (c.steps[i].kind == Step::Start)
                d.started(c.steps[i].atMs);
            else
                d.finished();
        }
        EXPECT_EQ(d.expired(c.checkMs), c.expired) << c.name;
    }
}

}  // namespace
