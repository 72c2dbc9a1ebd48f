#pragma once
// A clock that moves only when told: it starts at the present time of the clock in use and then
// advances by the time the drawn frames stand for, so that a run timed in frames reaches the same
// game time on an idle or a busy machine. Any thread may read it; one thread advances it.

#include <atomic>
#include <cstdint>

#include "platform/host/Clock.h"

namespace host {

class FrameClock final : public Clock {
public:
    FrameClock();

    std::int64_t wallSeconds() override;
    std::int64_t wallMillis() override;
    std::uint64_t monotonicMillis() override;

    // Moves both clocks on by ms (negative or not-a-number: not at all); the fractions add up, the
    // clocks read whole milliseconds.
    void advance(double ms);
    // ms since the start; it never goes back.
    void setElapsed(double ms);
    double elapsedMs() const { return m_exactMs; }

private:
    const std::int64_t m_wallStart;
    const std::uint64_t m_monotonicStart;
    double m_exactMs = 0;  // the advancing thread's own
    std::atomic<std::uint64_t> m_elapsedMs{0};
};

}  // namespace host
