#pragma once
// A hint commodity ("hint1" to "hint3"): counted like any good, and, while empty, refilled one
// unit at a time. A recharge starts at the first frame the hint is empty and ends after the
// commodity's interval; its end is kept in the setting "<hint>_timeout" (0: none running), so it
// survives a restart. Main thread only.

#include <cstdint>
#include <string>

#include "core/ICommodity.h"
#include "shop/Commodity.h"

class CommodityHint : public Commodity, public IRechargingCommodity {
public:
    // The name chooses the recharge rules ("hint1" always recharges, "hint2" outside the
    // free-to-play mode, "hint3" while the setting "hint3_isreloaded" is on).
    CommodityHint(std::string name, std::string earnedKey, std::string boughtKey);
    ~CommodityHint() override;

    // A unit that arrives while a recharge runs ends the recharge.
    void add(std::int64_t amount, bool bought) override;

    bool isRecharging() const override;
    // The end of the running recharge (seconds since 1970); 0 when none runs.
    std::int64_t getRechargeEndTime() const override;
    // Seconds; from the settings "commodity_<hint>_reload_time", 60 when unset.
    std::int64_t getRechargeInterval() const override;
    const std::string& rechargeTimeKey() const { return m_timeKey; }

    // Once per frame; now: the frame's clock in seconds since 1970. Starts a recharge, or adds the
    // unit of one that has ended. A recharge end beyond now + interval (the clock was set back)
    // starts again from now.
    void update(std::int64_t now);

    static constexpr std::int64_t kDefaultInterval = 60;

private:
    void setRechargeEndTime(std::int64_t time);

    bool m_rechargeFlag = true;   // false in the free-to-play mode, taken when made
    bool m_hint3Reloads = false;  // "hint3_isreloaded", taken when made
    std::string m_timeKey;        // "hint1_timeout" ...
};
