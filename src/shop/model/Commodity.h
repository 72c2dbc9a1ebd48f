#pragma once
// A good of the economy: mana, hints, keys, lights, frames ... Every kind derives from Commodity
// and is made by the class factory under the name a commodities file gives it
// (registerCommodityClasses); the CommodityManager owns them. Counts are not kept in the objects:
// they live in settings (decimal texts), so they are saved with the settings file and the remote
// configuration can change them. Every change of a count sends "commodity_cgf_changed"
// (the commodity as Commodity*, its CommodityInfo*). Main thread only.

#include <cstdint>
#include <string>

#include "core/Factory.h"
#include "core/ICommodity.h"

class Config;
class CommodityManager;
class TiXmlElement;

// What a commodities file says of a good: its texts, pictures and price. price names the setting
// that holds the price in mana; amount is how many units the price buys.
struct CommodityInfo {
    std::string name;
    std::string icon;
    std::string shortDesc;
    std::string longDesc;
    std::string title;
    std::string price;
    int amount = 0;
    std::string iconBig;

    // The setting named by price, read as a whole unsigned number; 0 when missing or no number.
    std::uint32_t getPrice() const;
};

// What the shop reads to show and sell a good.
enum CommodityAvailability : int {
    kCommodityCanBuy = 0,       // the shop charges price x factor and grants the quantity
    kCommodityOwned = 1,        // active or owned: can be sold back (quantity, price x factor)
    kCommodityNothingToBuy = 2, // full or active already
    kCommodityNotOffered = 3,   // the shop hides it
};

class Commodity : public im::FactoryObject, public ICommodity {
public:
    // The largest count a setting holds; adds saturate there.
    static constexpr std::uint32_t kMaxCount = 0xFFFFFFFFu;

    explicit Commodity(std::string name);
    ~Commodity() override;

    // The kind's name ("mana", "hint1" ...), the manager's key.
    const std::string& getName() const { return m_name; }
    const CommodityInfo& getInfo() const { return m_info; }
    // Reads the attributes of the good's "Commodity" element (absent ones empty, amount 0).
    void loadInfo(const TiXmlElement* element);

    // 0 .. kMaxCount. Timed and owned kinds: 1 while active or owned, else 0.
    std::int64_t getCount() const override = 0;
    // Grants; bought chooses the paid part where a kind keeps two. A negative amount changes
    // nothing; one above kMaxCount counts as kMaxCount.
    void add(std::int64_t amount, bool bought) override = 0;
    // Takes away; never fails, never goes below 0. A negative amount takes nothing.
    void spend(std::int64_t amount) override = 0;
    // The shop's answer for this good; writes the price factor and the quantity through the
    // pointers (either may be null) where the kind gives them.
    virtual CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const = 0;
    // Once per frame from CommodityManager::update. now: the frame's clock, seconds since 1970.
    virtual void update(std::int64_t now);
    virtual bool isRecharging() const;
    // The free and the paid part of the count.
    virtual std::uint32_t getEarnedCount() const = 0;
    virtual std::uint32_t getBoughtCount() const = 0;
    // The manager that now owns the good (the surprise pack draws from its packs); called once
    // when the good enters it.
    virtual void attachTo(CommodityManager& /*manager*/) {}

protected:
    // "commodity_cgf_changed" for this good.
    void sendChanged() const;

private:
    std::string m_name;
    CommodityInfo m_info;
};

// A good counted in two settings, the earned and the bought part; the earned part is spent first.
// A setting whose text is not all decimal digits counts 0 (readCommodityCount).
class CommodityInConfig : public Commodity {
public:
    CommodityInConfig(std::string name, std::string earnedKey, std::string boughtKey);
    ~CommodityInConfig() override;

    // Earned plus bought, saturated at kMaxCount; 0 without a settings store.
    std::int64_t getCount() const override;
    // The chosen part grows by the amount (saturating); an amount of 0 changes nothing and sends
    // nothing.
    void add(std::int64_t amount, bool bought) override;
    // The earned part first, then the bought part, never below 0; "commodity_cgf_changed" once,
    // whatever the amount.
    void spend(std::int64_t amount) override;
    // (1.0, 1): can be bought.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    std::uint32_t getEarnedCount() const override;
    std::uint32_t getBoughtCount() const override;
    // Writes the value into the bought or earned setting and sends "commodity_cgf_changed".
    void setValue(std::uint32_t value, bool bought);

    const std::string& earnedKey() const { return m_earnedKey; }
    const std::string& boughtKey() const { return m_boughtKey; }

protected:
    // The common add and spend, for kinds that put their own rules around them.
    void addToConfig(std::int64_t amount, bool bought);
    void spendFromConfig(std::int64_t amount);

private:
    std::string m_earnedKey;
    std::string m_boughtKey;
};

// A count (or end time) of a good as its setting's text holds it: decimal digits only, saturating
// at kMaxCount; any other text ("-3", "+3", " 3", "3a", "") reads 0, so a minus sign from a save or
// a remote setting never wraps into four billion.
std::uint32_t readCommodityCount(const std::string& text);
// The same for a setting; 0 without a settings store.
std::uint32_t readCommodityCount(const Config* config, const std::string& key);
// For kinds that take an amount: 0 for a negative one, kMaxCount above it.
std::uint32_t commodityAmount(std::int64_t amount);
// The Commodity behind the game model's view of it; null for another kind of good.
Commodity* asCommodity(ICommodity* good);
