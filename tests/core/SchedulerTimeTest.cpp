/*
 * Feeds SchedulerTime hand-picked frame times and checks on which tick a timer fires, with what
 * elapsed value, and whether it is still scheduled afterwards. Probe listeners log their firings
 * against a tick counter owned by the test, which `run` advances before it calls the scheduler, so
 * the logs compare with plain numbers. The later tests change or destroy timers, listeners and the
 * scheduler itself, during a tick or between ticks. Table rows each build a new scheduler and new
 * probes, so no row depends on the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <memory>
#include <vector>

#include "core/SchedulerTime.h"

namespace {

// Records the tick number and elapsed value of each firing; may run an action from the callback.
class Probe : public TimerListener {
public:
    struct Fire {
        int tick;
        double elapsed;
        bool operator==(const Fire&) const = default;
    };
    void onTimer(double elapsedMs) override {
        // The firing is logged before the action runs, so an action that cancels or reschedules
        // the timer does not change this entry. The counter is read at the moment of the call, so
        // it must already hold the running tick's number.
        fires.push_back({*currentTick, elapsedMs});
        if (action) action();
    }
    std::vector<Fire> fires;
    std::function<void()> action;
    // Points at a shared zero by default, so a probe without a counter can still fire and records
    // tick 0. A test that sets it must keep its counter alive while the probe can fire.
    const int* currentTick = &s_noTick;

private:
    static inline int s_noTick = 0;
};


// Ticks the scheduler once per dt, numbering the ticks from 1.
void run(SchedulerTime& scheduler, int& tick, const std::vector<double>& dts) {
    for (double dt : dts) {
        // Counted up before the call so that a callback sees the number of the tick it runs in.
        // The counter belongs to the caller, so a second `run` continues the numbering.
        ++tick;
        scheduler.tick(dt);
    }
}

std::vector<double> frames(int count, double dt) { return std::vector<double>(static_cast<std::size_t>(count), dt); }

TEST(SchedulerTime, FiresOnTheTickTheArithmeticGives) {
    struct Case {
        const char* what;
        float delaySeconds;
        // 0 and 1 both mean a single firing, n > 1 means n firings, and a negative number repeats
        // until cancelled.
        int repeat;
        std::vector<double> dts;
        // A firing takes one delay off the elapsed time and carries the rest. With 50 ms and ticks
        // of 60: 60 fires and keeps 10, 10 + 60 = 70 keeps 20, 20 + 60 = 80.
        std::vector<Probe::Fire> fires;
        bool stillScheduled;
    };
    // 313 frames reach the first firing and 312 more the second; the last frame must add none.
    std::vector<double> fiveSecondsAt16 = frames(313 + 312 + 1, 16.0);
    const Case cases[] = {
        // 313 * 16 = 5008: fires with 5008 and keeps 8; 8 + 312 * 16 = 5000 fires again with 5000
        {"5 s for ever at 16 ms frames", 5.0f, -1, fiveSecondsAt16, {{313, 5008.0}, {625, 5000.0}}, true},
        // 250 - 100 = 150 carried; 150 + 16 = 166 fires again and keeps 66, which is not due at 82
        {"repeating 100 ms caught up one fire per tick", 0.1f, -1, {250.0, 16.0, 16.0}, {{1, 250.0}, {2, 166.0}}, true},
        {"one-shot 100 ms ticked with 250 fires once", 0.1f, 0, {250.0, 250.0, 250.0}, {{1, 250.0}}, false},
        {"repeat 1 fires once", 0.05f, 1, {60.0, 60.0, 60.0}, {{1, 60.0}}, false},
        {"repeat 3 fires three times", 0.05f, 3, {60.0, 60.0, 60.0, 60.0, 60.0}, {{1, 60.0}, {2, 70.0}, {3, 80.0}},
         false},
        {"repeat -5 repeats until cancelled", 1.0f, -5, frames(4, 1000.0),
         {{1, 1000.0}, {2, 1000.0}, {3, 1000.0}, {4, 1000.0}}, true},
        {"zero delay fires at the first tick whatever dt", 0.0f, 0, {0.0, 16.0}, {{1, 0.0}}, false},
        {"not yet due", 1.0f, 0, {999.0}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchedulerTime scheduler;
        Probe probe;
        int tick = 0;
        probe.currentTick = &tick;
        scheduler.schedule(&probe, c.delaySeconds, c.repeat);
        run(scheduler, tick, c.dts);
        // Must be an ASSERT: the loop below indexes both lists by the same i. A failure here
        // leaves the whole test, so later rows do not run.
        ASSERT_EQ(probe.fires.size(), c.fires.size());
        for (std::size_t i = 0; i < c.fires.size(); ++i) {
            EXPECT_EQ(probe.fires[i].tick, c.fires[i].tick) << "fire " << i;
            // delays are single-precision seconds: 0.1 s is 100.0000015 ms
            EXPECT_NEAR(probe.fires[i].elapsed, c.fires[i].elapsed, 1e-4) << "fire " << i;
        }
        EXPECT_EQ(scheduler.isScheduled(&probe), c.stillScheduled);
    }
}

TEST(SchedulerTime, SchedulingAgainKeepsThePendingTimer) {
    SchedulerTime scheduler;
    Probe probe;
    int tick = 0;
    probe.currentTick = &tick;
    scheduler.schedule(&probe, 0.1f, 0);
    run(scheduler, tick, {60.0});
    // Had the new delay been taken, nothing would fire within 180 ms; had the elapsed time
    // restarted, the firing would come on tick 3. It comes on tick 2, as 60 + 60 = 120 passes the
    // first delay of 100.
    scheduler.schedule(&probe, 10.0f, -1);  // neither delay, count nor elapsed time change
    run(scheduler, tick, {60.0, 60.0});
    ASSERT_EQ(probe.fires.size(), 1u);
    EXPECT_EQ(probe.fires[0].tick, 2);
    EXPECT_NEAR(probe.fires[0].elapsed, 120.0, 1e-9);
    EXPECT_FALSE(scheduler.isScheduled(&probe));
}

TEST(SchedulerTime, NullAndUnknownListeners) {
    SchedulerTime scheduler;
    Probe probe;
    EXPECT_FALSE(scheduler.isScheduled(nullptr));
    // With delay 0 a stored null listener would be due on the tick below and would be called
    // there.
    scheduler.schedule(nullptr, 0.0f, 0);
    scheduler.cancel(nullptr);
    scheduler.cancel(&probe);
    EXPECT_FALSE(scheduler.isScheduled(&probe));
    scheduler.tick(16.0);
    EXPECT_TRUE(probe.fires.empty());
}

// What a callback does to timers during a tick. Two listeners, `self` (the one firing) and `other`.
TEST(SchedulerTime, ChangesFromInsideACallback) {
    struct Case {
        const char* what;
        int selfRepeat;
        std::function<void(SchedulerTime&, Probe& self, Probe& other)> duringFirstFire;
        // A one-shot rescheduled with 200 ms in tick 1 is due again in tick 2 and then ends, hence
        // 2. A repeating timer that took over the 10 s delay would stop at 1, so 3 shows that the
        // call had no effect.
        std::size_t selfFires;   // after three ticks of 250 ms, the timers being 250 ms
        std::size_t otherFires;
        bool selfScheduled;
    };
    const Case cases[] = {
        {"cancelling its own repeating timer ends it", -1,
         [](SchedulerTime& s, Probe& self, Probe&) { s.cancel(&self); }, 1, 3, false},
        {"a repeating timer cannot reschedule itself during its callback", -1,
         [](SchedulerTime& s, Probe& self, Probe&) { s.schedule(&self, 10.0f, 0); }, 3, 3, true},
        {"a one-shot timer reschedules itself from elapsed 0", 0,
         [](SchedulerTime& s, Probe& self, Probe&) { s.schedule(&self, 0.2f, 0); }, 2, 3, false},
        {"cancelling the other timer in the same tick: it never fires again", -1,
         [](SchedulerTime& s, Probe&, Probe& other) { s.cancel(&other); }, 3, 0, true},
    };
    for (const auto& c : cases) {
        for (bool selfFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (selfFirst ? ", firing one first" : ", firing one second"));
            SchedulerTime scheduler;
            // Timers fall due in the order of the listeners' addresses: try both orders.
            Probe probes[2];
            // Array elements have rising addresses, so the choice of element decides which of the
            // two fires first.
            Probe& self = selfFirst ? probes[0] : probes[1];
            Probe& other = selfFirst ? probes[1] : probes[0];
            // 0.25 is exact in single precision, so both timers are due at exactly 250 ms, on each
            // of the three ticks.
            scheduler.schedule(&self, 0.25f, c.selfRepeat);
            scheduler.schedule(&other, 0.25f, -1);
            bool first = true;
            // The action is called at each firing; the flag limits the change to the first one.
            self.action = [&] {
                if (!first) return;
                first = false;
                c.duringFirstFire(scheduler, self, other);
            };
            for (int i = 0; i < 3; ++i) scheduler.tick(250.0);
            EXPECT_EQ(self.fires.size(), c.selfFires);
            // The other timer, when it comes before, has already fired in the first tick.
            std::size_t otherExpected = c.otherFires;
            // Only the cancelling row expects fewer than 3. There the other timer fires once
            // before it is cancelled, so 0 becomes 1.
            if (!selfFirst && c.otherFires < 3) otherExpected += 1;
            EXPECT_EQ(other.fires.size(), otherExpected);
            EXPECT_EQ(scheduler.isScheduled(&self), c.selfScheduled);
        }
    }
}

TEST(SchedulerTime, ListenerDestroyedWhileScheduledIsNeverCalled) {
    SchedulerTime scheduler;
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 3; ++i) probes.push_back(std::make_unique<Probe>());
    // Timers fall due in address order: the first one destroys the last before it is reached.
    std::sort(probes.begin(), probes.end());
    for (auto& p : probes) scheduler.schedule(p.get(), 0.0f, -1);
    // Runs again on each later tick, when resetting the already empty pointer does nothing.
    probes[0]->action = [&] { probes[2].reset(); };
    scheduler.tick(16.0);
    scheduler.tick(16.0);
    // The destroyed probe has no log left to check; calling it would be a use after free. The
    // counts show that its neighbours still fire on both ticks.
    EXPECT_EQ(probes[0]->fires.size(), 2u);
    EXPECT_EQ(probes[1]->fires.size(), 2u);

    probes[1].reset();  // destroyed between ticks
    scheduler.tick(16.0);
    EXPECT_EQ(probes[0]->fires.size(), 3u);
}

TEST(SchedulerTime, DestroyingTheSchedulerDropsTimersSilently) {
    Probe probe;
    {
        SchedulerTime scheduler;
        scheduler.schedule(&probe, 0.0f, -1);
    }
    SchedulerTime next;
    next.schedule(&probe, 0.0f, 0);
    next.tick(16.0);
    // One firing in all: the first scheduler's end did not call the probe, and the probe can be
    // scheduled again elsewhere.
    EXPECT_EQ(probe.fires.size(), 1u);
}

}  // namespace
