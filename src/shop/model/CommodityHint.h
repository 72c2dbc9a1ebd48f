#pragma once
// The hint goods: "hint1" to "hint3", which, while empty, refill one earned unit at a time, and the
// artifact hints "ha_fifty_fifty", "ha_show_group" and "ha_show_ele", which never do. A recharge
// starts at the first frame a recharging hint is empty and ends after the hint's interval; its end
// is kept in the setting "<hint>_timeout" (0: none running), so it survives a restart, and one that
// came due while the program was closed is granted on the first frame. Main thread only.

#include <cstdint>
#include <string>

#include "core/ICommodity.h"
#include "shop/model/Commodity.h"

class CommodityHint : public CommodityInConfig, public IRechargingCommodity {
public:
    // The recharge-time key is the earned key's part after its last "_" and "_timeout"
    // ("initgame_params_hint1" gives "hint1_timeout").
    CommodityHint(std::string name, std::string earnedKey, std::string boughtKey);
    ~CommodityHint() override;

    // A unit that arrives while a recharge runs ends the recharge.
    void add(std::int64_t amount, bool bought) override;
    // Every hint: (1.0, 1), can be bought.
    bool isRecharging() const override = 0;
    // Seconds since 1970 at which the running recharge ends; 0 when none runs.
    virtual std::uint64_t getRechargeTime() const;
    // Seconds one recharge takes.
    std::int64_t getRechargeInterval() const override = 0;
    // IRechargingCommodity: getRechargeTime.
    std::int64_t getRechargeEndTime() const override { return static_cast<std::int64_t>(getRechargeTime()); }

    // Starts a recharge, or adds the unit of one that has ended (with the sound "hint_recharged"
    // and, for the three hints, the notification "HINT_RECHARGED"). A recharge end more than one
    // interval ahead (the clock was set back) starts again from now.
    void update(std::int64_t now) override;

    const std::string& rechargeTimeKey() const { return m_timeKey; }
    // The manager whose face and log tell of a recharge.
    void attachTo(CommodityManager& manager) override { m_manager = &manager; }

protected:
    // False in the free-to-play game types (16, 32, 48), taken when the hint is made.
    bool rechargeFlag() const { return m_rechargeFlag; }
    // The notification's icon when a unit arrives; "" for none.
    virtual std::string rechargedIcon() const { return ""; }
    // Reads the interval setting; 0 without a settings store.
    static std::int64_t intervalSetting(const char* key);

private:
    void setRechargeTime(std::uint64_t time);

    bool m_rechargeFlag = true;
    std::string m_timeKey;  // "hint1_timeout" ...
    CommodityManager* m_manager = nullptr;  // not owned; the one that owns the hint
};

// "hint1": recharges whenever it is empty, in "commodity_hint1_reload_time_freeorzorvan" seconds
// (in the free-to-play types "commodity_hint1_reload_time").
class CommodityHint1 : public CommodityHint {
public:
    CommodityHint1();
    bool isRecharging() const override;
    std::int64_t getRechargeInterval() const override;

protected:
    std::string rechargedIcon() const override { return "/hint/hint_1_recharged.png"; }
};

// "hint2": recharges when empty outside the free-to-play types, in "commodity_hint2_reload_time".
class CommodityHint2 : public CommodityHint {
public:
    CommodityHint2();
    bool isRecharging() const override;
    std::int64_t getRechargeInterval() const override;

protected:
    std::string rechargedIcon() const override { return "/hint/hint_2_recharged.png"; }
};

// "hint3": recharges when empty while "hint3_isreloaded" was on when it was made, in
// "commodity_hint3_reload_time".
class CommodityHint3 : public CommodityHint {
public:
    CommodityHint3();
    bool isRecharging() const override;
    std::int64_t getRechargeInterval() const override;

protected:
    std::string rechargedIcon() const override { return "/hint/hint_3_recharged.png"; }

private:
    bool m_reloads = false;  // "hint3_isreloaded" as a numeric flag
};

// The artifact hints: counted like any hint, never recharging (time and interval 0).
class CommodityArtHintBase : public CommodityHint {
public:
    using CommodityHint::CommodityHint;
    bool isRecharging() const override { return false; }
    std::uint64_t getRechargeTime() const override { return 0; }
    std::int64_t getRechargeInterval() const override { return 0; }
};

class CommodityArtHint1 : public CommodityArtHintBase {  // "ha_fifty_fifty"
public:
    CommodityArtHint1();
};

class CommodityArtHint2 : public CommodityArtHintBase {  // "ha_show_group"
public:
    CommodityArtHint2();
};

class CommodityArtHint3 : public CommodityArtHintBase {  // "ha_show_ele"
public:
    CommodityArtHint3();
};
