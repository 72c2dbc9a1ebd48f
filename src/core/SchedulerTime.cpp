#include "core/SchedulerTime.h"

TimerListener::~TimerListener() {
    if (m_scheduler) m_scheduler->cancel(this);
}

SchedulerTime::~SchedulerTime() {
    for (auto& entry : m_timers) entry.first->m_scheduler = nullptr;
}

void SchedulerTime::schedule(TimerListener* listener, float delaySeconds, int repeat) {
    if (!listener || listener->m_scheduler) return;
    Timer timer;
    timer.interval = static_cast<double>(delaySeconds) * 1000.0;
    timer.repeat = repeat < 0 ? -1 : repeat;
    m_timers[listener] = timer;
    listener->m_scheduler = this;
}

void SchedulerTime::cancel(TimerListener* listener) {
    if (listener && m_timers.count(listener)) forget(listener);
}

bool SchedulerTime::isScheduled(const TimerListener* listener) const {
    return listener && m_timers.count(const_cast<TimerListener*>(listener));
}

void SchedulerTime::forget(TimerListener* listener) {
    m_timers.erase(listener);
    listener->m_scheduler = nullptr;
}

void SchedulerTime::tick(const double& dtMs) {
    const double dt = dtMs;  // the caller's value may change during callbacks
    // Walk by key: after each callback the next timer is looked up afresh, so timers that the
    // callback cancelled are never reached and those it scheduled behind the current key are.
    auto it = m_timers.begin();
    while (it != m_timers.end()) {
        TimerListener* listener = it->first;
        Timer& timer = it->second;
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval) {
            ++it;
            continue;
        }
        const double firedAfter = timer.elapsed;
        timer.elapsed -= timer.interval;
        if (timer.repeat > 0) --timer.repeat;
        // The last firing removes the timer first, so the callback may schedule again.
        if (timer.repeat == 0) forget(listener);
        listener->onTimer(firedAfter);
        it = m_timers.upper_bound(listener);
    }
}
