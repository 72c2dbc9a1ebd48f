/*
 * Adds one driven elapsed time to two start readings taken at construction, so wall and monotonic
 * time move together; advance() goes through setElapsed().
 */
#include "platform/host/FrameClock.h"

#include <cmath>

namespace host {

FrameClock::FrameClock() : m_wallStart(clock().wallMillis()), m_monotonicStart(clock().monotonicMillis()) {}

std::int64_t FrameClock::wallSeconds() { return wallMillis() / 1000; }

std::int64_t FrameClock::wallMillis() { return m_wallStart + static_cast<std::int64_t>(m_elapsedMs.load()); }

std::uint64_t FrameClock::monotonicMillis() { return m_monotonicStart + m_elapsedMs.load(); }

void FrameClock::advance(double ms) {
    if (ms > 0) setElapsed(m_exactMs + ms);
}

void FrameClock::setElapsed(double ms) {
    // Written as a negation so that not-a-number is turned away too, besides equal or earlier
    // times.
    if (!(ms > m_exactMs)) return;
    m_exactMs = ms;
    // a hair over the whole number: 50 frames of 1000/60 ms make 833.33.., three make 50
    m_elapsedMs = static_cast<std::uint64_t>(std::floor(ms + 1e-6));
}

}  // namespace host
