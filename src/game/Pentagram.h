#pragma once
// The light meter: light is spent by making elements and comes back by itself over time. All of
// its state lives in the settings store ("initgame_params_light_power", "light_timer"), so it
// survives restarts; the object itself only runs the refill timer. The game flow owns the one
// pentagram. Main thread only.
//
// The light system is on only while the device answers the free-to-play game type; otherwise the
// power reads as the maximum, the light type as 3 (nothing spent) and nothing changes it.

#include <cstdint>
#include <functional>
#include <utility>

#include "core/SchedulerTime.h"

class Pentagram : public TimerListener {
public:
    // (opened, total) elements of the main package, without a last game and without start
    // elements; asked for the refill speed below four elements' worth of light.
    using ElementCounts = std::function<std::pair<unsigned, unsigned>()>;

    static constexpr int kLightGameType = 16;       // the free-to-play game type
    static constexpr unsigned kNoLightType = 3;      // nothing is spent
    static constexpr float kRefillSeconds = 5.0f;    // the refill timer's interval

    explicit Pentagram(ElementCounts counts = {});
    ~Pentagram() override;

    static bool isLightSystemOn();
    static unsigned getLightType();
    static unsigned getPower();
    static unsigned getMaxPower();
    // Light of one new element; four of them are the refill threshold.
    static unsigned getPowerPerNewElement();
    // 0..100 for a maximum of 1..255; 0 while the maximum is 0.
    static unsigned getPowerPercent();
    // Wall-clock second at which the current refill period began; 0 while full.
    static std::uint64_t getLightTimer();
    // Caps at the maximum, keeps or starts the refill period and sends "pentagram_power_changed"
    // (0, 0). Does nothing while the light system is off or when the value is the current power.
    // While "glow_tutorial_enable" is on, each running out of the light (less than one new
    // element's worth left after a lowering, or the power set to 0) adds 1 to "glow_end_count",
    // the glow tutorials' count of empty pentagrams.
    static void setPower(unsigned power);


    // Schedules the 5-second refill timer on the application's scheduler unless it runs already.
    void start();
    void onTimer(double elapsedMs) override;
    // Adds the light points due since "light_timer" and moves the timer on by whole periods.
    virtual void refill();
    // Seconds per light point; 0 means "refill to the maximum at once". Renews the cache.
    virtual std::uint64_t getReloadPeriod();
    // Seconds until the power reaches its next multiple of one element's worth; uses the period
    // of the last computation.
    virtual std::int64_t getTimeToNextPoint();

    void setElementCounts(ElementCounts counts) { m_counts = std::move(counts); }

    // The last period computed by any pentagram; -1 before the first.
    static std::int64_t cachedReloadPeriod();
    static void resetReloadPeriodCache();

private:
    ElementCounts m_counts;
};
