#pragma once
// Delayed and repeating callbacks driven by the frame loop: the application owns one scheduler
// and ticks it once per frame with the frame time. Main thread only; no lock.

#include <map>

class SchedulerTime;

class TimerListener {
public:
    // A listener destroyed while scheduled cancels its timer, so it is never called afterwards.
    virtual ~TimerListener();
    // elapsedMs: the time accumulated when the timer fell due, overshoot included (ms).
    virtual void onTimer(double elapsedMs) = 0;

protected:
    TimerListener() = default;
    // A copy has no timer of its own.
    TimerListener(const TimerListener&) {}
    TimerListener& operator=(const TimerListener&) { return *this; }

private:
    friend class SchedulerTime;
    SchedulerTime* m_scheduler = nullptr;  // not owned; the scheduler holding this listener's timer
};

class SchedulerTime {
public:
    SchedulerTime() = default;
    // Drops every pending timer without calling anybody.
    virtual ~SchedulerTime();
    SchedulerTime(const SchedulerTime&) = delete;
    SchedulerTime& operator=(const SchedulerTime&) = delete;

    // delaySeconds: the interval; repeat: 0 (or 1) fires once, n > 1 fires n times, negative
    // repeats until cancelled. A listener that already has a timer (here or in another
    // scheduler) keeps it unchanged. A null listener does nothing.
    void schedule(TimerListener* listener, float delaySeconds, int repeat);
    // The timer is gone at once and never fires afterwards, also when cancelled during a tick.
    void cancel(TimerListener* listener);
    bool isScheduled(const TimerListener* listener) const;

    // dtMs: the frame time in milliseconds. Each timer gains dtMs and fires at most once; the
    // overshoot beyond its interval carries over into the next period. Callbacks may schedule
    // or cancel any timer, their own included.
    void tick(const double& dtMs);

private:
    struct Timer {
        double elapsed = 0.0;   // ms since scheduled or last fired
        double interval = 0.0;  // ms
        int repeat = 0;         // firings left: -1 for ever, 0 or 1 the last one
    };
    void forget(TimerListener* listener);

    std::map<TimerListener*, Timer> m_timers;  // keys not owned
};
