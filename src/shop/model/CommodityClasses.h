#pragma once
// Every kind of good, registered with the class factory under the name a commodities file gives
// it (registerCommodityClasses): "mana", "hint1" to "hint3" and the artifact hints (CommodityHint.h),
// "key", "undo1", the timed frames "dotted", "gray", "disable_repetitions_frame" and "luck", the
// owned "disable_repetitions", the lights "light1" to "light3", "pentagram_power", the surprise
// pack "bonuspack" and the no-ads right "noads_com". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Factory.h"
#include "shop/model/Commodity.h"

class CommodityManager;

void registerCommodityClasses(Factory& registry = Factory::instance());

// The kind's good, made without a registry (the stand-ins when the commodities file is missing);
// null for a name no kind has.
std::unique_ptr<Commodity> makeCommodityKind(std::string_view name);

class CommodityKey : public CommodityInConfig {
public:
    CommodityKey();
};

class CommodityUndo : public CommodityInConfig {
public:
    CommodityUndo();
};

// The currency. Spending sends "mana_subtracted" (mana, pointer to the uint32 amount) first; while
// "mana_unlimited_purchased" is on nothing is taken; then, at or below
// "social_net_mana_depleted_threshold", "event_mana_depleted" (mana, 0). Every add, of 0 too,
// sends "blink_mana" (mana, 0).
class CommodityMana : public CommodityInConfig {
public:
    CommodityMana();
    void add(std::int64_t amount, bool bought) override;
    void spend(std::int64_t amount) override;
    // (1.0, 1): nothing to buy (mana is bought as products).
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
};

// A right that lasts until an end time: the two settings hold end times (seconds since 1970) and
// the good's end is the later of them. Bought by the hour; a running frame is extended, an expired
// one starts again from now. Reads the wall clock (host::clock()) when asked.
class CommodityFrame : public CommodityInConfig {
public:
    using CommodityInConfig::CommodityInConfig;
    // 1 while the end time is now or later, else 0.
    std::int64_t getCount() const override;
    // amount: hours.
    void add(std::int64_t amount, bool bought) override;
    // Any amount but 0 ends the frame: both settings 0, each with "commodity_cgf_changed".
    void spend(std::int64_t amount) override;
    // Active: (min(end - now, 86400) x 0.5 / 86400, 1), owned (sold back for up to half the
    // price); inactive: (1.0, 24), can be bought.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    // The later of the two settings, seconds since 1970.
    virtual std::int64_t getEndTime() const;
    bool isActive(std::int64_t now) const { return getEndTime() >= now; }
};

class CommodityFrameDotted : public CommodityFrame {  // marks of elements without a pair left
public:
    CommodityFrameDotted();
};

class CommodityFrameGray : public CommodityFrame {  // marks of final elements
public:
    CommodityFrameGray();
};

// The timed view of the no-repetitions right. The owned value 2147483647 is an end for ever (also
// after 2038); a frame never extends an owned right.
class CommodityDisableRepetitionsFrame : public CommodityFrame {
public:
    CommodityDisableRepetitionsFrame();
    void add(std::int64_t amount, bool bought) override;
    std::int64_t getEndTime() const override;
};

// Luck: a frame the shop sells by two hours and does not sell back.
class CommodityLuck : public CommodityFrame {
public:
    CommodityLuck();
    // Inactive: (1.0, 2), can be bought; active: (1.0, 1), nothing to buy.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
};

// The owned view of the no-repetitions right: owned when the two settings sum to 2147483647.
// When made it converts older saves: a value later than now (read as an end time), or the owned
// value itself, makes the right owned; anything else clears it.
class CommodityDisableRepetitions : public CommodityInConfig {
public:
    static constexpr std::uint32_t kOwned = 2147483647u;

    CommodityDisableRepetitions();
    // 1 when owned, else 0.
    std::int64_t getCount() const override;
    // Any amount but 0 makes the right owned (the bought flag does not matter); 0 changes nothing.
    void add(std::int64_t amount, bool bought) override;
    // Any amount but 0 ends the right.
    void spend(std::int64_t amount) override;
    // Not owned: (1.0, 2147483647), can be bought; owned: (0.5, 1), sold back for half.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
};

// The pentagram's light of kind 1, 2 or 3 ("initgame_params_light_type"), its power
// ("initgame_params_light_power", 0 to 100). Buying a kind that is not current replaces the
// current one.
class CommodityLight : public Commodity {
public:
    CommodityLight(std::string name, unsigned kind);
    // The power while this kind is current, else 0.
    std::int64_t getCount() const override;
    // This kind becomes current, its power min(count + amount, 100).
    void add(std::int64_t amount, bool bought) override;
    // The power falls by the amount (to 0 when the amount is larger); computed from this kind's
    // count, so spending a kind that is not current empties the meter.
    void spend(std::int64_t amount) override;
    // Kind 3 current: not offered; full: nothing to buy; else ((100 - count) / 100, 100 - count).
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    std::uint32_t getEarnedCount() const override { return 0; }
    std::uint32_t getBoughtCount() const override { return static_cast<std::uint32_t>(getCount()); }

    unsigned kind() const { return m_kind; }
    static constexpr unsigned kFullPower = 100;

protected:
    static unsigned currentKind();
    static unsigned storedPower();
    static void store(unsigned kind, unsigned power);

private:
    unsigned m_kind;
};

class CommodityLight1 : public CommodityLight {
public:
    CommodityLight1() : CommodityLight("light1", 1) {}
};

class CommodityLight2 : public CommodityLight {
public:
    CommodityLight2() : CommodityLight("light2", 2) {}
};

// The unlimited light: counts 100 while current. Sold back (spend of exactly 100 while current) it
// leaves an empty light of kind 1.
class CommodityLight3 : public CommodityLight {
public:
    CommodityLight3() : CommodityLight("light3", 3) {}
    std::int64_t getCount() const override;
    void spend(std::int64_t amount) override;
    // Below 100: (1.0, 100), can be bought; else (0.5, 100), sold back for half.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    // Kind 3, power 100.
    virtual void fillUnlimited();
};

// Units of the pentagram's power, one unit being one new element's worth
// (Pentagram::getPowerPerNewElement). A unit of 0 counts 0 and offers nothing.
class CommodityPentagramPower : public Commodity {
public:
    CommodityPentagramPower();
    std::int64_t getCount() const override;
    // amount units of power.
    void add(std::int64_t amount, bool bought) override;
    // amount power points (not units), never below 0.
    void spend(std::int64_t amount) override;
    // Power 100 or more (or a unit of 0): (1.0, 0), nothing to buy; else (1.0, (100 - power) / unit).
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    std::uint32_t getEarnedCount() const override { return 0; }
    std::uint32_t getBoughtCount() const override { return static_cast<std::uint32_t>(getCount()); }
};

// The surprise pack: each add opens one pack drawn among the manager's "surprise_chest" packs by
// their chances (uniformly when every chance is 0), or, without such packs, a random day-5 pack
// without "mana" in its name, and shows it in the bonus checker's reward box, which grants it.
class CommodityBonuspack : public Commodity {
public:
    CommodityBonuspack();
    std::int64_t getCount() const override { return 0; }
    // Both arguments are ignored; nothing happens without a pack to open.
    void add(std::int64_t amount, bool bought) override;
    void spend(std::int64_t /*amount*/) override {}
    // (1.0, 0): can be bought.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    std::uint32_t getEarnedCount() const override { return 0; }
    std::uint32_t getBoughtCount() const override { return 0; }
    void attachTo(CommodityManager& manager) override { m_manager = &manager; }

    // The pack the last add opened; "" before.
    const std::string& lastPackName() const { return m_lastPack; }

private:
    CommodityManager* m_manager = nullptr;  // not owned; the owner, set when attached
    std::string m_lastPack;  // by name: a pack may be replaced by the remote configuration
};

// The no-ads right ("ad_inapp_bought"): always counts 1 and is never offered by the shop; a grant
// sets the flag and sends "no_ads_bought" (0, 0).
class CommodityNoAds : public Commodity {
public:
    CommodityNoAds();
    std::int64_t getCount() const override { return 1; }
    void add(std::int64_t amount, bool bought) override;
    void spend(std::int64_t /*amount*/) override {}
    // Not offered; the outputs are left as they were.
    CommodityAvailability getAvailability(float* priceFactor, std::uint32_t* quantity) const override;
    std::uint32_t getEarnedCount() const override { return 0; }
    std::uint32_t getBoughtCount() const override { return 1; }
};
