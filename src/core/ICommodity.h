#pragma once
// Goods of the economy (mana, hints ...) as the game model sees them. The shop layer's Commodity
// and CommodityManager implement these and the application hands the manager out
// (IApplication::getCommodityManager). Main thread only.

#include <cstdint>
#include <string>

class ICommodity {
public:
    virtual ~ICommodity() = default;
    virtual std::int64_t getCount() const = 0;
    // bought: whether the amount was paid for (the game model passes false: earned).
    virtual void add(std::int64_t amount, bool bought) = 0;
    // The commodity decides what spending more than the count (or unlimited mana) means.
    virtual void spend(std::int64_t amount) = 0;
};

// A good that refills one unit at a time once it is empty (the hint commodities). The shop's
// CommodityHint implements it beside ICommodity; callers find it with a cast.
class IRechargingCommodity {
public:
    virtual ~IRechargingCommodity() = default;
    // True while the commodity is empty and waits for its next unit.
    virtual bool isRecharging() const = 0;
    // Seconds since 1970 at which the running recharge ends.
    virtual std::int64_t getRechargeEndTime() const = 0;
    // Seconds one recharge takes; 0 when the commodity has no interval.
    virtual std::int64_t getRechargeInterval() const = 0;
};

class ICommodityManager {
public:
    virtual ~ICommodityManager() = default;
    // The commodity registered under the name ("mana", "hint1" ...); null when there is none.
    virtual ICommodity* getCommodity(const std::string& name) = 0;
};
