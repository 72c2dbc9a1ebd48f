/*
 * Supplies the time through an atomic pointer that starts at the system clock and can be swapped
 * while other threads read it. Only the pointer is atomic: an installed clock must outlive its
 * use.
 */
#include "platform/host/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace host {
namespace {

class SystemClock final : public Clock {
public:
    std::int64_t wallSeconds() override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    std::int64_t wallMillis() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::uint64_t monotonicMillis() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Whole seconds and the truncated rest are added: 12 s and 345678901 ns give 12345.
        return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
    }
};

SystemClock g_system;
std::atomic<Clock*> g_clock{&g_system};

}  // namespace

Clock& clock() { return *g_clock.load(); }

// The result is never null, so passing it back later restores the earlier clock.
Clock* setClock(Clock* c) { return g_clock.exchange(c ? c : &g_system); }

TimeOfDay localTimeOf(std::int64_t wallSeconds) {
    std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm tm{};
    // A year that an int cannot hold gives the zeroed time of day.
    if (!localtime_r(&t, &tm) || tm.tm_year > std::numeric_limits<int>::max() - 1900) return {};
    // tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace host
