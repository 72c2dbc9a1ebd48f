#pragma once
// The application the game model asks for settings, timers and the frame's clock, without a
// window: a settings store with the built-in defaults, a scheduler ticked by the test, and the
// wall clock of host::clock() (fix it with zs::test::FakeClock). Installed for its lifetime.
// Header only: a suite that uses it links zs_game.

#include <cstdint>

#include "core/Config.h"
#include "core/SchedulerTime.h"
#include "game/IApplication.h"
#include "platform/host/Clock.h"

namespace zs::test {

class HeadlessApplication : public IApplication {
public:
    HeadlessApplication() {
        m_config.setDefaults();
        m_previous = IApplication::install(this);
    }
    ~HeadlessApplication() override { IApplication::install(m_previous); }

    Config* getConfig() override { return &m_config; }
    SchedulerTime* getScheduler() override { return &m_scheduler; }
    std::int64_t clock() override { return host::clock().wallSeconds(); }

    Config& config() { return m_config; }
    SchedulerTime& scheduler() { return m_scheduler; }
    // One frame of dtMs milliseconds: ticks the scheduler.
    void tick(double dtMs) { m_scheduler.tick(dtMs); }

private:
    Config m_config;
    SchedulerTime m_scheduler;
    IApplication* m_previous = nullptr;
};

}  // namespace zs::test
