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

class ICommodityManager {
public:
    virtual ~ICommodityManager() = default;
    // The commodity registered under the name ("mana", "hint1" ...); null when there is none.
    virtual ICommodity* getCommodity(const std::string& name) = 0;
};
