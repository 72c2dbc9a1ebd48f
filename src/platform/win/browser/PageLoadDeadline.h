#pragma once
// How long a login page may take to load before the login gives up: armed when a load of the main
// page starts, disarmed when it finishes (or fails). The clock is the caller's, in milliseconds, so
// the browser module runs it on GLib's monotonic clock and a test on a fixed one. Plain C++ only:
// the module and the program both build it.

#include <cstdint>

class PageLoadDeadline {
public:
    static constexpr int kDefaultSeconds = 60;
    static constexpr int kMinSeconds = 5;     // a slow network still gets a page in
    static constexpr int kMaxSeconds = 600;   // a stuck page never holds the game for long

    // The setting made sane: none or below zero is the default, else bounded to the range.
    // adjusted (may be null) is set when the setting was not used as it stands.
    static int boundedSeconds(std::int64_t setting, bool* adjusted = nullptr) {
        int seconds = static_cast<int>(setting);
        if (setting <= 0)
            seconds = kDefaultSeconds;
        else if (setting < kMinSeconds)
            seconds = kMinSeconds;
        else if (setting > kMaxSeconds)
            seconds = kMaxSeconds;
        if (adjusted) *adjusted = seconds != setting;
        return seconds;
    }

    explicit PageLoadDeadline(std::int64_t limitMs = kDefaultSeconds * 1000LL) : m_limitMs(limitMs) {}

    void setLimitMs(std::int64_t limitMs) { m_limitMs = limitMs; }
    std::int64_t limitMs() const { return m_limitMs; }

    // A load of the main page started; a new load replaces the one before and gets its full time.
    void started(std::int64_t nowMs) {
        m_running = true;
        m_startMs = nowMs;
    }
    // The load finished, failed or was given up.
    void finished() { m_running = false; }
    bool running() const { return m_running; }

    bool expired(std::int64_t nowMs) const { return m_running && nowMs - m_startMs >= m_limitMs; }
    // Until the load is given up; 0 once it should be, and while nothing loads.
    std::int64_t remainingMs(std::int64_t nowMs) const {
        if (!m_running) return 0;
        const std::int64_t left = m_startMs + m_limitMs - nowMs;
        return left > 0 ? left : 0;
    }

private:
    std::int64_t m_limitMs;
    std::int64_t m_startMs = 0;
    bool m_running = false;
};
