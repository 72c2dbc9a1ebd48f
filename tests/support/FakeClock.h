#pragma once
// A clock a test sets and advances; installed for the fixture's lifetime. Worker threads of the
// code under test may read it while the test advances it.

#include <atomic>

#include "platform/host/Clock.h"

namespace zs::test {

class FakeClock final : public host::Clock {
public:
    explicit FakeClock(std::int64_t wallMillis = 1'700'000'000'000, std::uint64_t monotonicMillis = 1'000'000)
        : m_wall(wallMillis), m_mono(monotonicMillis) {
        m_previous = host::setClock(this);
    }
    ~FakeClock() override { host::setClock(m_previous); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t wallSeconds() override { return m_wall / 1000; }
    std::int64_t wallMillis() override { return m_wall.load(); }
    std::uint64_t monotonicMillis() override { return m_mono; }

    void advanceMillis(std::int64_t ms) {
        m_wall += ms;
        m_mono += static_cast<std::uint64_t>(ms);
    }
    void setWallSeconds(std::int64_t s) { m_wall = s * 1000; }
    void setMonotonicMillis(std::uint64_t ms) { m_mono = ms; }

private:
    std::atomic<std::int64_t> m_wall;
    std::atomic<std::uint64_t> m_mono;
    host::Clock* m_previous;
};

}  // namespace zs::test
