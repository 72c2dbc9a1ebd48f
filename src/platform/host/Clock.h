#pragma once
// Wall and monotonic clocks behind one replaceable source, so tests can fix the time.

#include <cstdint>

namespace host {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t wallSeconds() = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t wallMillis() = 0;
    // Milliseconds of a steady counter (since boot on Linux); never goes back.
    virtual std::uint64_t monotonicMillis() = 0;
};

// The clock in use: the system's unless a test installed another.
Clock& clock();
// Installs a clock (not owned); null restores the system clock. Returns the previous one.
Clock* setClock(Clock* clock);

// Local time of day of a wall time, for log lines; all fields 0 when the year does not fit an int.
struct TimeOfDay {
    int year, month, day, hour, minute, second;
};
TimeOfDay localTimeOf(std::int64_t wallSeconds);

}  // namespace host
