/*
 * Pins down how light power is stored, spent, shown as a percentage and given back over time. The
 * power and the second at which the current refill period began live in the config, so the tests
 * write both there, call the static functions or an object built over an (opened, total) callback,
 * and read the config back. A fake clock supplies the time and a recorder counts the power-changed
 * events. The refill period is also cached statically, outside the fixture, so it is cleared for
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "game/Pentagram.h"

namespace {

using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

constexpr std::int64_t kNow = 1'700'000'000;

// Member order matters: `scoped` takes the address of `device`, and the application is built once
// the device and the clock are in place.
class PentagramTest : public ::testing::Test {
protected:
    // The clock takes milliseconds while the light timer holds seconds, hence the factor of 1000.
    PentagramTest() : device(), scoped(&device), clock(kNow * 1000) {
        device.gameType = Pentagram::kLightGameType;
        Pentagram::resetReloadPeriodCache();
    }

    // Writes both settings directly, bypassing setPower(), so arranging a state sends no event and
    // starts or ends no period.
    void setState(unsigned power, std::uint32_t timer) {
        app.config().setUInt(cfg::kInitgameParamsLightPower, power);
        app.config().setUInt(cfg::kLightTimer, timer);
    }
    unsigned power() { return app.config().getUInt(cfg::kInitgameParamsLightPower); }
    std::uint32_t timer() { return app.config().getUInt(cfg::kLightTimer); }
    // The glow tutorials' count of empty pentagrams.
    int emptied() { return static_cast<int>(app.config().getUInt(cfg::kGlowEndCount)); }

    MemoryDevice device;
    ScopedDevice scoped;
    FakeClock clock;
    HeadlessApplication app;
    zs::test::EventRecorder events{kPentagramPowerChanged};
};

TEST_F(PentagramTest, LightSystemOffReportsMaximumAndChangesNothing) {
    device.gameType = 4;
    setState(30, 5);
    EXPECT_FALSE(Pentagram::isLightSystemOn());
    EXPECT_EQ(Pentagram::getPower(), 100u);
    EXPECT_EQ(Pentagram::getLightType(), 3u);
    EXPECT_EQ(Pentagram::getPowerPerNewElement(), 5u);  // the advanced rate outside the light system
    // With the light system off both writers of the power must hold back: setPower(10) is ignored,
    // and onTimer() adds nothing although a timer of 5 lies far in the past.
    Pentagram::setPower(10);
    Pentagram pentagram([] { return std::make_pair(0u, 10u); });
    pentagram.onTimer(5000);
    EXPECT_EQ(power(), 30u);
    EXPECT_EQ(timer(), 5u);
    EXPECT_EQ(events.count(), 0);
}

TEST_F(PentagramTest, LightSystemOnReadsTheSettings) {
    setState(30, 0);
    app.config().setUInt(cfg::kInitgameParamsLightType, 2);
    EXPECT_TRUE(Pentagram::isLightSystemOn());
    EXPECT_EQ(Pentagram::getPower(), 30u);
    EXPECT_EQ(Pentagram::getLightType(), 2u);
    EXPECT_EQ(Pentagram::getPowerPerNewElement(), 5u);
    app.config().setUInt(cfg::kInitgameParamsLightType, 1);
    EXPECT_EQ(Pentagram::getPowerPerNewElement(), 10u);
}

struct SetPowerCase {
    const char* what;
    unsigned power;
    std::uint32_t timer;
    unsigned newPower;
    unsigned expectPower;
    std::uint32_t expectTimer;
    int expectEvents;
};

TEST_F(PentagramTest, SetPowerKeepsOrStartsTheRefillPeriod) {
    const std::uint32_t now = static_cast<std::uint32_t>(kNow);
    const std::uint32_t started = now - 100;
    // The equality test looks at the requested value, before the cap: 100 to 100 stops at once,
    // but 100 to 150 is capped to 100 and still sends its event. The timer follows the capped
    // result: at the maximum it becomes 0, below it a running period is kept and a missing one
    // starts now. Restarting a running period would lose the 100 seconds already waited.
    const SetPowerCase cases[] = {
        {"same value does nothing", 100, 0, 100, 100, 0, 0},
        {"above the maximum when full stores it again", 100, 0, 150, 100, 0, 1},
        {"spending from full starts a period now", 100, 0, 90, 90, now, 1},
        {"spending while refilling keeps the period", 90, started, 80, 80, started, 1},
        {"below the maximum without a timer starts one", 50, 0, 40, 40, now, 1},
        {"reaching the maximum ends the period", 80, started, 100, 100, 0, 1},
        {"above the maximum while refilling caps and ends it", 80, started, 120, 100, 0, 1},
        {"a gain below the maximum keeps the period", 20, started, 30, 30, started, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setState(c.power, c.timer);
        events.take();
        Pentagram::setPower(c.newPower);
        EXPECT_EQ(power(), c.expectPower);
        EXPECT_EQ(timer(), c.expectTimer);
        EXPECT_EQ(events.count(), c.expectEvents);
    }
}

// A new element costs 10 of the 100; the refill gives light back one point at a time, so the
// spending that leaves too little for another element often ends above 0.
TEST_F(PentagramTest, RunningOutOfLightForAnElementIsCountedOnce) {
    // The table's boundary between 9 and 10 holds only at this cost, so the test stops here if the
    // cost differs.
    ASSERT_EQ(Pentagram::getPowerPerNewElement(), 10u);
    const struct {
        unsigned from, to;
        int calls;
    } cases[] = {
        {10, 0, 1},  {13, 3, 1}, {19, 9, 1},  // the last element's worth spent
        {5, 0, 1},                            // emptied from below an element's worth
        {20, 10, 0}, {11, 10, 0},             // an element's worth is left
        {9, 4, 0},   {3, 7, 0},  {0, 5, 0},   // already out; refills
    };
    // The count rises when power goes from 10 or more to under 10, or from below 10 to 0. So 13 to
    // 3 counts, while 9 to 4 does not, because the crossing came earlier.
    for (const auto& c : cases) {
        setState(c.from, 5);
        app.config().setUInt(cfg::kGlowEndCount, 0);
        Pentagram::setPower(c.to);
        EXPECT_EQ(emptied(), c.calls) << c.from << " -> " << c.to;
    }
}

TEST_F(PentagramTest, EmptyingIsCountedWhileTheTutorialIsOn) {
    setState(10, 0);
    Pentagram::setPower(0);
    EXPECT_EQ(emptied(), 1);
    // The second emptying repeats the first with only this switch changed, so a count that stays
    // at 1 shows that the switch gates it.
    app.config().setBool(cfg::kGlowTutorialEnable, false);
    setState(10, 0);
    Pentagram::setPower(0);
    EXPECT_EQ(emptied(), 1);
}

struct PercentCase {
    unsigned power;
    unsigned maximum;
    unsigned percent;
};

TEST_F(PentagramTest, PowerPercentTable) {
    // The division drops the fraction: 2 of 3 is 200 / 3 = 66. For 100 of 256 the held maximum
    // gives 10000 / 255 = 39, and a maximum of 0 yields 0 instead of a division by zero.
    const PercentCase cases[] = {
        {80, 100, 80}, {1, 3, 33}, {0, 100, 0}, {100, 100, 100}, {255, 255, 100}, {2, 3, 66},
        // A maximum beyond 8 bits is held at 255 instead of wrapping to a tiny or zero divisor.
        {100, 256, 39}, {5, 0, 0},
        // Stored power above the maximum shows a full meter, never more.
        {336, 100, 100}, {101, 100, 100}, {255, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + " of " + std::to_string(c.maximum));
        app.config().setUInt(cfg::kLightpowerMaxPower, c.maximum);
        app.config().setUInt(cfg::kInitgameParamsLightPower, c.power);
        EXPECT_EQ(Pentagram::getPowerPercent(), c.percent);
    }
}

struct PeriodCase {
    const char* what;
    const char* glowConfig;  // null: the built-in default
    unsigned power;
    unsigned opened, total;
    std::uint64_t period;
};

TEST_F(PentagramTest, ReloadPeriodTable) {
    // Below 40 power the period grows with the opened share: the divisor slides from 15000 with
    // nothing opened to 4000 with everything opened, so 1080000 gives 72 and 270. From 40 on, the
    // after-threshold time is split over the 10 light of an element: 1800.5 is cut to 1800, giving
    // 180.
    const PeriodCase cases[] = {
        {"nothing opened", nullptr, 0, 0, 100, 72},
        {"everything opened", nullptr, 0, 100, 100, 270},
        {"half opened", nullptr, 39, 50, 100, 113},  // 1080000 / 9500 = 113, x10 / 10
        {"four elements' worth", nullptr, 40, 0, 100, 360},
        {"text that is not JSON, below", "not json", 0, 0, 100, 573},
        {"text that is not JSON, above", "not json", 50, 0, 100, 360},
        {"float members truncated", R"({"reload_time": 1000.9, "reload_speed_start": 10.7})", 0, 0, 10, 100},
        {"later member wins", R"({"reload_time": 100, "reload_time": 1000, "reload_speed_start": 10})", 0, 0, 10, 100},
        {"string member reads 0: no speed", R"({"reload_speed_start": "150"})", 0, 0, 10, 0},
        {"no elements", nullptr, 0, 0, 0, 0},
        {"after-threshold value", R"({"reload_time_after_updatable": 1800.5})", 40, 0, 10, 180},
        {"after-threshold zero falls back", R"({"reload_time_after_updatable": 0})", 40, 0, 10, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous row's glow configuration, since rows with a null text rely on the
        // built-in one.
        app.config().setDefaults();
        if (c.glowConfig) app.config().setString(cfg::kDivineGlowConfig, c.glowConfig);
        app.config().setUInt(cfg::kInitgameParamsLightPower, c.power);
        Pentagram pentagram([&] { return std::make_pair(c.opened, c.total); });
        EXPECT_EQ(pentagram.getReloadPeriod(), c.period);
        // getReloadPeriod() also leaves its result in the static cache, a period of 0 included.
        EXPECT_EQ(Pentagram::cachedReloadPeriod(), static_cast<std::int64_t>(c.period));
    }
}

TEST_F(PentagramTest, ZeroLightPerElementGivesPeriodZero) {
    // An element worth 0 light leaves nothing to divide by, so both calls answer 0.
    app.config().setUInt(cfg::kLightpowerIncByRegularNew, 0);
    Pentagram pentagram([] { return std::make_pair(0u, 100u); });
    EXPECT_EQ(pentagram.getReloadPeriod(), 0u);
    EXPECT_EQ(pentagram.getTimeToNextPoint(), 0);
}

struct RefillCase {
    const char* what;
    unsigned power;
    std::int64_t elapsed;  // seconds since the light timer; negative: timer in the future
    unsigned expectPower;
    std::int64_t expectTimerMove;  // new timer minus old timer; ignored when the power ends full
    int expectEvents;
};

TEST_F(PentagramTest, RefillAddsWholePeriodsAndKeepsTheRest) {
    // Time is paid out in stages split at 40 power, with one event per stage that adds points. 250
    // s at 72 s is 3 points, moves the timer 216 s and leaves 34 s towards the next. The long
    // absence needs 20 x 72 = 1440 s up to 40 and 60 x 360 = 21600 s up to 100, well under 100000,
    // hence two events.
    const RefillCase cases[] = {
        {"250 s at 72 s per point", 20, 250, 23, 216, 1},
        {"less than one period", 20, 71, 20, 0, 0},
        {"exactly one period", 20, 72, 21, 72, 1},
        // 760 s: 5 points of 72 s reach 40, the remaining 400 s give 1 point of 360 s.
        {"crossing four elements' worth", 35, 760, 41, 720, 2},
        {"above the threshold at 360 s", 50, 1000, 52, 720, 1},
        {"timer later than the clock", 20, -30, 20, 0, 0},
        {"long absence fills up", 20, 100000, 100, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto started = static_cast<std::uint32_t>(kNow - c.elapsed);
        setState(c.power, started);
        events.take();
        Pentagram pentagram([] { return std::make_pair(0u, 100u); });
        pentagram.refill();
        EXPECT_EQ(power(), c.expectPower);
        if (c.expectPower == 100) {
            EXPECT_EQ(timer(), 0u);
        } else {
            EXPECT_EQ(static_cast<std::int64_t>(timer()) - started, c.expectTimerMove);
        }
        EXPECT_EQ(events.count(), c.expectEvents);
    }
}

TEST_F(PentagramTest, FullAndAtRestRefillWritesAndAnnouncesNothing) {
    setState(100, 0);
    // Arranging the state may mark the config as changed; taking the mark first leaves only what
    // refill() does.
    app.config().takeDirty();
    Pentagram pentagram([] { return std::make_pair(0u, 100u); });
    pentagram.refill();
    EXPECT_EQ(events.count(), 0);
    EXPECT_FALSE(app.config().isDirty());
}

TEST_F(PentagramTest, FreshSettingsFillUpAtTheFirstTickAfterStart) {
    EXPECT_EQ(power(), 80u);
    EXPECT_EQ(timer(), 0u);
    Pentagram pentagram([] { return std::make_pair(0u, 100u); });
    pentagram.start();
    pentagram.start();  // a second load keeps the one timer
    // The fake clock stands still here, so the fill comes from the stored timer of 0: it puts the
    // start 1'700'000'000 s back, while the missing 20 points need just 20 x 360 = 7200 s.
    app.tick(4999);
    EXPECT_EQ(power(), 80u);
    app.tick(1);
    EXPECT_EQ(power(), 100u);
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(events.count(), 1);
}

TEST_F(PentagramTest, RefillTimerRepeatsEveryFiveSeconds) {
    Pentagram pentagram([] { return std::make_pair(0u, 100u); });
    setState(20, static_cast<std::uint32_t>(kNow));
    pentagram.start();
    // Fifteen rounds of 5 s make 75 s. The clock moves before the tick because the refill run by
    // the tick reads it.
    for (int second = 0; second < 72; second += 5) {
        clock.advanceMillis(5000);
        app.tick(5000);
    }
    EXPECT_EQ(power(), 21u);  // 75 s passed: one point, 3 s of the next period kept
    EXPECT_EQ(timer(), static_cast<std::uint32_t>(kNow + 72));
}

TEST_F(PentagramTest, TimeToNextElementsWorth) {
    Pentagram pentagram([] { return std::make_pair(0u, 100u); });
    setState(23, static_cast<std::uint32_t>(kNow - 34));
    // 7 points of 72 s to reach 30, 34 s of the first already passed.
    EXPECT_EQ(pentagram.getTimeToNextPoint(), 470);
    EXPECT_EQ(Pentagram::cachedReloadPeriod(), 72);
    setState(23, static_cast<std::uint32_t>(kNow - 600));
    // After 600 s the 504 s up to 30 are over, so the target moves on by ten more points, 10 x 72
    // = 720, which leaves 624 s.
    EXPECT_EQ(pentagram.getTimeToNextPoint(), 504 - 600 + 720);
}

}  // namespace
