/*
 * Checks the kinds of shop goods through the manager that holds them: how counts are kept in
 * settings, what the shop is told about buying, and how hints, timed frames, lights and surprise
 * packs behave. The first fixture builds the goods from a generated list and drives them with a
 * fake clock and scripted random draws, while events, sounds, notifications and boxes are
 * recorded. Several goods share settings, so a step on one can change another and the order of
 * steps within a test matters. A second fixture loads the shipped shop data and checks its names
 * and text keys.
 */
#include "shop/model/CommodityClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/INotificationManager.h"
#include "core/SharedConstants.h"
#include "core/XmlUtils.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/CommodityHint.h"
#include "shop/model/CommodityManager.h"

namespace {

using zs::test::EventRecorder;
using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;
using zs::test::sourceDir;

// Joins the four arguments of a click notification with "|", so one string comparison covers them
// all. An empty command and parameter show up as a trailing "||". Unlock notifications are
// accepted and dropped.
class RecordedLog : public INotificationManager {
public:
    void addUnlockNotification(const std::string&, const std::string&, const std::string&) override {}
    void addClickNotification(const std::string& message, const std::string& icon, const std::string& command,
                              const std::string& parameter) override {
        added.push_back(message + "|" + icon + "|" + command + "|" + parameter);
    }
    std::vector<std::string> added;
};

// Every kind, made by the factory under its name, in a manager of their own.
class CommodityKinds : public ::testing::Test {
protected:
    CommodityKinds() {
        app.commodities = &manager;
        app.notifications = &log;
        manager.setFace(&app);
        manager.setNotifications([this] { return &log; });
        // The kinds must be registered and the generated file placed on the device before
        // loadCommodities runs, because loading looks up the file by its path and makes the goods
        // through this registry.
        registerCommodityClasses(registry);
        std::string xml = "<Commodities>";
        for (const char* name : kNames) xml += std::string("<Commodity name=\"") + name + "\"/>";
        device.dataFiles["shop/commodities.xml"] = xml + "</Commodities>";
        // EXPECT and not ASSERT, since a fatal GoogleTest assertion returns from the function and
        // so cannot be used in a constructor.
        EXPECT_TRUE(manager.loadCommodities("shop/commodities.xml", registry));
        // With no scripted draws left the source answers 0 and records no bound, so a test that
        // checks bounds has to fill draws first.
        manager.setRandomSource([this](std::uint32_t bound) { return draws.empty() ? 0 : takeDraw(bound); });
    }
    // Notes the bound that was asked for and hands out the scripted draws first in, first out. The
    // value is not reduced to the bound, so a test must script a draw below it. The list must not
    // be empty here, which the random source checks before calling.
    std::uint32_t takeDraw(std::uint32_t bound) {
        bounds.push_back(bound);
        const std::uint32_t value = draws.front();
        draws.erase(draws.begin());
        return value;
    }
    // Returns a reference, so the name has to be one of kNames; the expectation prints a name that
    // was not found.
    Commodity& good(const char* name) {
        Commodity* found = manager.getCommodity(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::uint32_t setting(const char* key) { return app.config().getUInt(key); }
    void set(const char* key, std::uint32_t value) { app.config().setUInt(key, value); }

    static constexpr const char* kNames[] = {
        "mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele", "key", "undo1",
        "dotted", "gray", "disable_repetitions_frame", "disable_repetitions", "luck", "light1", "light2",
        "light3", "pentagram_power", "bonuspack", "noads_com"};

    // 10:00 UTC on 2023-11-14 (a Tuesday).
    static constexpr std::int64_t kTen = 1699956000;
    // The constructor takes milliseconds, while setWallSeconds in the tests takes seconds, hence
    // the factor of 1000. Members are destroyed in reverse order, so the manager goes before the
    // log and the application it was given pointers to.
    FakeClock clock{kTen * 1000};
    MemoryDevice device;
    ScopedDevice scoped{&device};
    HeadlessApplication app;
    RecordedLog log;
    Factory registry;
    CommodityManager manager;
    std::vector<std::uint32_t> draws, bounds;
};

TEST_F(CommodityKinds, EveryKindIsMadeWithItsKeysAndDefaults) {
    EXPECT_EQ(manager.size(), std::size(kNames));
    // The keys are spelled out because they do not all follow from the name: "undo1" counts in
    // initgame_params_undo, "dotted" in initgame_params_nonpaired and "gray" in
    // initgame_params_final. The two disable_repetitions kinds share one pair of keys, so a write
    // by one is seen by the other.
    const struct {
        const char* name;
        const char* earnedKey;
        const char* boughtKey;
        std::uint32_t earned, bought;  // the built-in defaults
    } rows[] = {
        {"mana", "initgame_params_mana", "initgame_params_mana_buy", 1000, 0},
        {"hint1", "initgame_params_hint1", "initgame_params_hint1_buy", 5, 0},
        {"hint2", "initgame_params_hint2", "initgame_params_hint2_buy", 3, 0},
        {"hint3", "initgame_params_hint3", "initgame_params_hint3_buy", 1, 0},
        {"ha_fifty_fifty", "initgame_params_ha_fifty_fifty", "initgame_params_ha_fifty_fifty_buy", 1, 0},
        {"ha_show_group", "initgame_params_ha_show_group", "initgame_params_ha_show_group_buy", 1, 0},
        {"ha_show_ele", "initgame_params_ha_show_ele", "initgame_params_ha_show_ele_buy", 1, 3},
        {"key", "initgame_params_key", "initgame_params_key_buy", 0, 0},
        {"undo1", "initgame_params_undo", "initgame_params_undo_buy", 10, 0},
        {"dotted", "initgame_params_nonpaired", "initgame_params_nonpaired_buy", 0, 0},
        {"gray", "initgame_params_final", "initgame_params_final_buy", 0, 0},
        {"disable_repetitions_frame", "initgame_params_disable_repetitions", "initgame_params_disable_repetitions_buy", 0, 0},
        {"disable_repetitions", "initgame_params_disable_repetitions", "initgame_params_disable_repetitions_buy", 0, 0},
        {"luck", "initgame_params_luck", "initgame_params_luck_buy", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* counted = dynamic_cast<CommodityInConfig*>(&good(row.name));
        ASSERT_NE(counted, nullptr);
        EXPECT_EQ(counted->getName(), row.name);
        EXPECT_EQ(counted->earnedKey(), row.earnedKey);
        EXPECT_EQ(counted->boughtKey(), row.boughtKey);
        EXPECT_EQ(counted->getEarnedCount(), row.earned);
        EXPECT_EQ(counted->getBoughtCount(), row.bought);
    }
    // A bought count of 0 can stand for an absent setting: neither making these goods nor reading
    // their counts above has written the key.
    EXPECT_FALSE(app.config().has("initgame_params_key_buy"));
    EXPECT_FALSE(app.config().has("initgame_params_luck_buy"));
    EXPECT_EQ(setting(cfg::kInitgameParamsLightType), 1u);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 80u);
    EXPECT_EQ(setting("commodity_hint1_reload_time"), 120u);
    EXPECT_EQ(setting("commodity_hint1_reload_time_freeorzorvan"), 60u);
    EXPECT_EQ(setting("commodity_hint2_reload_time"), 120u);
    EXPECT_EQ(setting("commodity_hint3_reload_time"), 86400u);
    EXPECT_EQ(setting("social_net_mana_depleted_threshold"), 50u);
    for (const char* name : {"hint1", "hint2", "hint3"})
        EXPECT_EQ(dynamic_cast<CommodityHint&>(good(name)).rechargeTimeKey(), std::string(name) + "_timeout");
    EXPECT_EQ(dynamic_cast<CommodityHint&>(good("ha_show_ele")).rechargeTimeKey(), "ele_timeout");

    // The starting mana of the other editions.
    device.gameType = 16;
    // A fresh config is needed because the application's was filled before gameType changed.
    // Defaults follow the edition at the time of setDefaults, giving 500 mana here against the
    // 1000 in the table.
    Config other;
    other.setDefaults();
    EXPECT_EQ(other.getUInt(cfg::kInitgameParamsMana), 500u);
}

TEST_F(CommodityKinds, CountedKindsSpendTheEarnedPartFirst) {
    EventRecorder changes({kCommodityCgfChanged});
    for (const char* name : {"mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele",
                             "key", "undo1"}) {
        auto& counted = dynamic_cast<CommodityInConfig&>(good(name));
        // The loop restarts from 3 earned and 5 bought. Spending 4 takes all 3 earned and 1
        // bought, leaving 0 and 4; spending 2 leaves 1 and 5; spending 10, more than the 8 there
        // are, stops at 0 and 0. Spending 0 moves nothing but still sends its change event.
        const struct {
            std::int64_t amount;
            std::uint32_t earned, bought;
        } cases[] = {{4, 0, 4}, {8, 0, 0}, {10, 0, 0}, {2, 1, 5}, {0, 3, 5}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " spend " + std::to_string(c.amount));
            counted.setValue(3, false);
            counted.setValue(5, true);
            // Drops the events sent by the two setValue calls, so the count below covers the spend
            // alone.
            changes.take();
            counted.spend(c.amount);
            EXPECT_EQ(counted.getEarnedCount(), c.earned);
            EXPECT_EQ(counted.getBoughtCount(), c.bought);
            EXPECT_EQ(counted.getCount(), c.earned + c.bought);
            EXPECT_EQ(changes.count(), 1) << "one change, whatever the amount";
            if (changes.count() == 1) {
                // Both parameters are addresses, not copies: the good itself and its own info. The
                // good travels as a const Commodity pointer, so the derived reference is cast to
                // that base before comparing.
                EXPECT_EQ(changes.records[0].param1, toEventParam(static_cast<const Commodity*>(&counted)));
                EXPECT_EQ(eventParamAs<const CommodityInfo>(changes.records[0].param2), &counted.getInfo());
            }
        }
        changes.take();
        counted.add(0, true);
        EXPECT_EQ(changes.count(), 0) << name << ": adding 0 changes nothing";
        // The last case left 3 earned and 5 bought, so this add already passes the limit and the
        // next one has no room. The total is capped as well, although the 3 earned units come on
        // top of a full bought part.
        counted.add(Commodity::kMaxCount, true);
        counted.add(7, true);
        EXPECT_EQ(counted.getBoughtCount(), Commodity::kMaxCount) << name << ": counts saturate";
        EXPECT_EQ(counted.getCount(), Commodity::kMaxCount);
        counted.add(-3, false);
        EXPECT_EQ(counted.getEarnedCount(), 3u) << name << ": a negative add takes nothing";
    }
}

TEST_F(CommodityKinds, ManaBlinksOnEveryAddAndReportsSpendsAndDepletion) {
    // The spent amount arrives as a pointer to a 32-bit number in param2, so the formatter reads
    // it into the text; other events are recorded by name alone.
    EventRecorder events({kBlinkMana, kManaSubtracted, kEventManaDepleted, kCommodityCgfChanged}, [](Event& e) {
        if (e.name == kManaSubtracted) return e.name + " " + std::to_string(*eventParamAs<const std::uint32_t>(e.param2));
        return e.name;
    });
    Commodity& mana = good("mana");
    set(cfg::kInitgameParamsMana, 100);
    set(cfg::kInitgameParamsManaBuy, 0);
    mana.add(0, false);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"blink_mana"})) << "adding 0 changes nothing but blinks";
    mana.add(5, true);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"commodity_cgf_changed", "blink_mana"}));
    // From 100 earned and 5 bought, spending 40 leaves 65, above the threshold of 50, so no
    // depletion is reported. The next 15 bring it to exactly 50, which counts as depleted. The
    // order is fixed too: the subtraction comes first, then the change, then the depletion.
    mana.spend(40);
    EXPECT_EQ(mana.getCount(), 65);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"mana_subtracted 40", "commodity_cgf_changed"}));
    mana.spend(15);
    EXPECT_EQ(events.take(),
              (std::vector<std::string>{"mana_subtracted 15", "commodity_cgf_changed", "event_mana_depleted"}))
        << "50 is at the threshold";

    app.config().setString(cfg::kManaUnlimitedPurchased, "1");
    // With the unlimited flag the requested amount is still reported, but no change event follows
    // because the count stays put. Depletion is judged on the count that remains, so 50 reports it
    // and the larger stock set next does not.
    mana.spend(30);
    EXPECT_EQ(mana.getCount(), 50) << "unlimited mana spends nothing";
    EXPECT_EQ(events.take(), (std::vector<std::string>{"mana_subtracted 30", "event_mana_depleted"}));
    set(cfg::kInitgameParamsMana, 500);
    mana.spend(30);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"mana_subtracted 30"}));
    // The earned part was set to 500 and 5 bought units are still there, so a real spend of 30
    // gives 505 - 30 = 475.
    app.config().setString(cfg::kManaUnlimitedPurchased, "true");
    mana.spend(30);
    EXPECT_EQ(mana.getCount(), 475) << "\"true\" is no numeric flag";
}

TEST_F(CommodityKinds, WhatTheShopIsToldOfEveryKind) {
    set(cfg::kInitgameParamsLightPower, 30);
    // The factor scales the price and the quantity says how much is sold. The current light is
    // kind 1 at 30 of 100, so light1 sells the missing 70 points at 0.7 of the price, while light2
    // and light3 would replace it and are sold whole. Frames are sold by 24 hours, luck by 2.
    const struct {
        const char* name;
        CommodityAvailability state;
        float factor;
        std::uint32_t quantity;
    } rows[] = {
        {"mana", kCommodityNothingToBuy, 1.0f, 1},
        {"hint1", kCommodityCanBuy, 1.0f, 1},
        {"hint2", kCommodityCanBuy, 1.0f, 1},
        {"hint3", kCommodityCanBuy, 1.0f, 1},
        {"ha_fifty_fifty", kCommodityCanBuy, 1.0f, 1},
        {"ha_show_group", kCommodityCanBuy, 1.0f, 1},
        {"ha_show_ele", kCommodityCanBuy, 1.0f, 1},
        {"key", kCommodityCanBuy, 1.0f, 1},
        {"undo1", kCommodityCanBuy, 1.0f, 1},
        {"dotted", kCommodityCanBuy, 1.0f, 24},
        {"gray", kCommodityCanBuy, 1.0f, 24},
        {"disable_repetitions_frame", kCommodityCanBuy, 1.0f, 24},
        {"disable_repetitions", kCommodityCanBuy, 1.0f, 2147483647u},
        {"luck", kCommodityCanBuy, 1.0f, 2},
        {"light1", kCommodityCanBuy, 0.7f, 70},
        {"light2", kCommodityCanBuy, 1.0f, 100},
        {"light3", kCommodityCanBuy, 1.0f, 100},
        {"pentagram_power", kCommodityNothingToBuy, 1.0f, 0},  // the paid edition's pentagram is full
        {"bonuspack", kCommodityCanBuy, 1.0f, 0},
        {"noads_com", kCommodityNotOffered, -1.0f, 99},  // the outputs are left as they were
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Neither start value is a result expected from a good that is offered, so an output left
        // untouched can be told from one that was written. Both are reset for each row.
        float factor = -1.0f;
        std::uint32_t quantity = 99;
        EXPECT_EQ(good(row.name).getAvailability(&factor, &quantity), row.state);
        EXPECT_NEAR(factor, row.factor, 1e-6);
        EXPECT_EQ(quantity, row.quantity);
        EXPECT_EQ(good(row.name).getAvailability(nullptr, nullptr), row.state) << "the outputs may be null";
    }
    EXPECT_EQ(good("noads_com").getCount(), 1);
    EXPECT_EQ(good("bonuspack").getCount(), 0);
}

TEST_F(CommodityKinds, AnEmptyHintRechargesOverTheClockWithSoundAndNotification) {
    set(cfg::kInitgameParamsHint1, 0);
    set(cfg::kInitgameParamsHint1Buy, 0);
    // The interval of 60 matches the default of commodity_hint1_reload_time_freeorzorvan, not the
    // 120 of commodity_hint1_reload_time. The first update below therefore writes kTen + 60, one
    // second before that brings nothing, and the update at the end time itself delivers the unit.
    auto& hint = dynamic_cast<CommodityHint&>(good("hint1"));
    EXPECT_EQ(hint.getRechargeInterval(), 60);
    manager.update(kTen);
    EXPECT_EQ(setting("hint1_timeout"), kTen + 60);
    EXPECT_TRUE(hint.isRecharging());
    manager.update(kTen + 59);
    EXPECT_EQ(hint.getCount(), 0);
    manager.update(kTen + 60);
    EXPECT_EQ(hint.getEarnedCount(), 1u);
    EXPECT_EQ(setting("hint1_timeout"), 0u);
    EXPECT_EQ(app.sounds, (std::vector<std::string>{"hint_recharged"}));
    EXPECT_EQ(log.added, (std::vector<std::string>{"HINT_RECHARGED|/hint/hint_1_recharged.png||"}));
    manager.update(kTen + 200);
    EXPECT_EQ(setting("hint1_timeout"), 0u) << "a hint with a unit starts no timer";

    // Buying while the timer runs ends the timer; a clock set back restarts it from now.
    hint.spend(1);
    // The spend emptied the hint again, so this update starts a timer that ends at kTen + 360.
    // After the clock goes back to kTen - 1000 that end is 1360 seconds ahead, more than one
    // interval, so it is replaced by kTen - 1000 + 60 = kTen - 940.
    manager.update(kTen + 300);
    EXPECT_EQ(setting("hint1_timeout"), kTen + 360);
    manager.update(kTen - 1000);
    EXPECT_EQ(setting("hint1_timeout"), kTen - 940);
    hint.add(1, true);
    EXPECT_EQ(setting("hint1_timeout"), 0u);

    // The artifact hints never recharge; hint2 and hint3 by their own rules and intervals.
    set(cfg::kInitgameParamsHaFiftyFifty, 0);
    EXPECT_FALSE(good("ha_fifty_fifty").isRecharging());
    EXPECT_EQ(dynamic_cast<CommodityHint&>(good("ha_fifty_fifty")).getRechargeInterval(), 0);
    set(cfg::kInitgameParamsHint2, 0);
    set(cfg::kInitgameParamsHint3, 0);
    EXPECT_TRUE(good("hint2").isRecharging());
    EXPECT_FALSE(good("hint3").isRecharging()) << "\"hint3_isreloaded\" is off";
    EXPECT_EQ(dynamic_cast<CommodityHint&>(good("hint3")).getRechargeInterval(), 86400);
    // Hint2 takes 120 seconds, so the update at 1000 starts its timer and the one at 1120 ends it.
    // Hint1 still holds the unit added above and hint3 is switched off, which leaves hint2's
    // notification as the last one in the log.
    manager.update(kTen + 1000);
    manager.update(kTen + 1120);
    EXPECT_EQ(good("hint2").getCount(), 1);
    EXPECT_EQ(log.added.back(), "HINT_RECHARGED|/hint/hint_2_recharged.png||");
}

TEST_F(CommodityKinds, FramesRunByTheHourOnTheWallClock) {
    auto& frame = dynamic_cast<CommodityFrame&>(good("dotted"));
    EXPECT_EQ(frame.getCount(), 0);
    frame.add(24, true);
    clock.setWallSeconds(kTen + 2 * 3600);
    // A running frame is extended from its end, not from now. Added at 12:00, the second 24 hours
    // follow the first end at 10:00 tomorrow; counted from now, they would end at 12:00 tomorrow
    // and the overlap would be lost.
    frame.add(24, true);
    EXPECT_EQ(frame.getEndTime(), kTen + 2 * 86400) << "24 h at 10:00 and 12:00 end at 10:00 two days on";
    EXPECT_EQ(frame.getCount(), 1);
    float factor = 0;
    std::uint32_t quantity = 0;
    EXPECT_EQ(frame.getAvailability(&factor, &quantity), kCommodityOwned);
    EXPECT_FLOAT_EQ(factor, 0.5f) << "a full day left or more: half the price back";
    EXPECT_EQ(quantity, 1u);
    // Six hours are left, a quarter of a day, so the factor is 0.5 * 21600 / 86400 = 0.125. Below
    // one day the refund shrinks in proportion to the time left; with a day or more it stays at
    // one half.
    clock.setWallSeconds(kTen + 2 * 86400 - 21600);
    frame.getAvailability(&factor, &quantity);
    EXPECT_FLOAT_EQ(factor, 21600 * 0.5f / 86400);
    clock.setWallSeconds(kTen + 2 * 86400);
    EXPECT_EQ(frame.getCount(), 1) << "active through its last second";
    clock.setWallSeconds(kTen + 3 * 86400);
    EXPECT_EQ(frame.getCount(), 0);
    // The old end lies a day in the past, so the 24 hours count from kTen + 3 days and end at kTen
    // + 4 days. The setting holds that end as epoch seconds, not as a number of hours, while
    // getCount turns it into 1 or 0.
    frame.add(24, false);
    EXPECT_EQ(frame.getEndTime(), kTen + 4 * 86400) << "an expired frame starts again from now";
    EXPECT_EQ(setting(cfg::kInitgameParamsNonpaired), kTen + 4 * 86400);

    EventRecorder changes({kCommodityCgfChanged});
    // Spending 0 leaves the frame running. Spending 1 ends it at once, although a whole day was
    // left, so the amount is not a number of hours. The change count below covers both calls.
    frame.spend(0);
    EXPECT_EQ(frame.getCount(), 1);
    frame.spend(1);
    EXPECT_EQ(frame.getCount(), 0);
    EXPECT_EQ(changes.count(), 2) << "each setting with its change";

    // Luck: sold by two hours, not sold back.
    Commodity& luck = good("luck");
    // Two hours are one sale of luck. While it runs the answer is "nothing to buy", where a dotted
    // frame in the same state answers "owned" and offers part of the price.
    luck.add(2, true);
    EXPECT_EQ(luck.getAvailability(&factor, &quantity), kCommodityNothingToBuy);
    EXPECT_EQ(quantity, 1u);
}

TEST_F(CommodityKinds, TheNoRepeatsRightIsOwnedAcrossStartsAndAfter2038) {
    using Right = CommodityDisableRepetitions;
    // The two settings can hold the kOwned mark or the end time of a timed frame, and making the
    // good settles which it is. Whatever the start, the earned setting ends at 0 and the bought
    // one at kOwned or 0. The second row's time is past 2147483647, the last second a signed
    // 32-bit count can hold, reached in January 2038.
    const struct {
        const char* what;
        std::int64_t now;
        std::uint32_t earned, bought;
        bool owned;
    } starts[] = {
        {"owned stays owned", kTen, 0, Right::kOwned, true},
        {"owned stays owned after 2038", 2240000000, 0, Right::kOwned, true},
        {"an old end time ahead becomes owned", kTen, static_cast<std::uint32_t>(kTen + 3600), 0, true},
        {"an old end time past is cleared", kTen, 0, static_cast<std::uint32_t>(kTen - 3600), false},
        {"nothing stays nothing", kTen, 0, 0, false},
    };
    for (const auto& c : starts) {
        SCOPED_TRACE(c.what);
        // The clock and both settings must be in place before the good is made, because its
        // constructor converts them by the current time. An end at kTen + 3600 is still ahead and
        // becomes kOwned; one at kTen - 3600 has passed and becomes 0.
        clock.setWallSeconds(c.now);
        set(cfg::kInitgameParamsDisableRepetitions, c.earned);
        set(cfg::kInitgameParamsDisableRepetitionsBuy, c.bought);
        Right right;  // made as a commodities file lists it at start
        EXPECT_EQ(right.getCount(), c.owned ? 1 : 0);
        EXPECT_EQ(setting(cfg::kInitgameParamsDisableRepetitionsBuy), c.owned ? Right::kOwned : 0u);
        EXPECT_EQ(setting(cfg::kInitgameParamsDisableRepetitions), 0u);
        CommodityDisableRepetitionsFrame frame;
        EXPECT_EQ(frame.getCount(), c.owned ? 1 : 0) << "an owned right is an active frame too";
    }
    clock.setWallSeconds(kTen);
    // This good was made with the fixture, before the loop, yet it sees the state the loop left,
    // since the count is read from the settings. The last row left both at 0, so the right starts
    // out unowned.
    Commodity& right = good("disable_repetitions");
    right.add(1, false);
    EXPECT_EQ(setting(cfg::kInitgameParamsDisableRepetitionsBuy), Right::kOwned) << "the flag does not matter";
    right.add(0, false);
    EXPECT_EQ(right.getCount(), 1) << "adding 0 keeps the right";
    float factor = 0;
    std::uint32_t quantity = 0;
    EXPECT_EQ(right.getAvailability(&factor, &quantity), kCommodityOwned);
    EXPECT_FLOAT_EQ(factor, 0.5f);
    EXPECT_EQ(quantity, 1u);
    good("disable_repetitions_frame").add(24, true);
    EXPECT_EQ(right.getCount(), 1) << "a frame never extends an owned right";
    right.spend(1);
    EXPECT_EQ(right.getCount(), 0);
    // The frame writes an end time into the settings it shares with the right. The right's
    // getCount does not take that for ownership; the conversion seen in the loop belongs to the
    // constructor, and this right was made earlier.
    good("disable_repetitions_frame").add(24, true);
    EXPECT_EQ(good("disable_repetitions_frame").getCount(), 1);
    EXPECT_EQ(right.getCount(), 0) << "a running frame is not the owned right";
}

TEST_F(CommodityKinds, LightsFillTheMeterOfTheirKind) {
    set(cfg::kInitgameParamsLightType, 1);
    set(cfg::kInitgameParamsLightPower, 30);
    // The lights share one meter, made of a kind and a power from 0 to 100. A light counts the
    // power if the kind is its own and 0 otherwise, and reports all of it as bought.
    Commodity& light1 = good("light1");
    Commodity& light2 = good("light2");
    auto& light3 = dynamic_cast<CommodityLight3&>(good("light3"));
    EXPECT_EQ(light1.getCount(), 30);
    EXPECT_EQ(light2.getCount(), 0);
    EXPECT_EQ(light1.getEarnedCount(), 0u);
    EXPECT_EQ(light1.getBoughtCount(), 30u);
    light1.add(70, true);
    EXPECT_EQ(light1.getCount(), 100);
    EXPECT_EQ(light1.getAvailability(nullptr, nullptr), kCommodityNothingToBuy);
    light1.spend(120);
    EXPECT_EQ(light1.getCount(), 0) << "never below 0";

    // Buying another kind replaces the current one.
    set(cfg::kInitgameParamsLightPower, 30);
    // The 30 points of kind 1 are dropped, not carried over: the meter becomes kind 2 with 60, not
    // 90.
    light2.add(60, true);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightType), 2u);
    EXPECT_EQ(light2.getCount(), 60);
    EXPECT_EQ(light1.getCount(), 0);
    light1.spend(5);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 0u) << "spending a kind that is not current empties the meter";

    // The unlimited light, filled and sold back.
    light3.fillUnlimited();
    EXPECT_EQ(light3.getCount(), 100);
    float factor = 0;
    std::uint32_t quantity = 0;
    EXPECT_EQ(light3.getAvailability(&factor, &quantity), kCommodityOwned);
    EXPECT_FLOAT_EQ(factor, 0.5f);
    EXPECT_EQ(quantity, 100u);
    EXPECT_EQ(light1.getAvailability(nullptr, nullptr), kCommodityNotOffered);
    light3.spend(50);
    EXPECT_EQ(light3.getCount(), 100) << "only all of it is sold back";
    EventRecorder changes({kCommodityCgfChanged});
    // Selling back all 100 points returns the meter to kind 1 with no power. Two settings change,
    // yet a single change event is sent.
    light3.spend(100);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightType), 1u);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 0u);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(CommodityKinds, PentagramPowerCountsUnitsOfOneNewElement) {
    // In the table of availabilities, made with the fixture's first gameType, this good has
    // nothing to buy; its units can be bought in this edition.
    device.gameType = 16;  // the light's edition
    set(cfg::kInitgameParamsLightType, 1);
    set(cfg::kInitgameParamsLightPower, 35);
    set("lightpower_inc_by_regular_new", 10);
    // A unit is 10 points, rounded down on both sides: 35 points count as 3 units, and the 65
    // points of room allow 6 more. Adding works in units, so 2 of them raise the power by 20 to
    // 55, but spending 7 takes 7 points and leaves 48.
    Commodity& power = good("pentagram_power");
    EXPECT_EQ(power.getCount(), 3);
    float factor = 0;
    std::uint32_t quantity = 0;
    EXPECT_EQ(power.getAvailability(&factor, &quantity), kCommodityCanBuy);
    EXPECT_EQ(quantity, 6u);
    power.add(2, true);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 55u);
    power.spend(7);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 48u) << "spend counts points, not units";
    power.spend(500);
    EXPECT_EQ(setting(cfg::kInitgameParamsLightPower), 0u);
    set("lightpower_inc_by_regular_new", 0);
    EXPECT_EQ(power.getCount(), 0) << "a unit of 0 counts 0";
    EXPECT_EQ(power.getAvailability(&factor, &quantity), kCommodityNothingToBuy);
    EXPECT_EQ(quantity, 0u);
}

TEST_F(CommodityKinds, TheNoAdsRightIsGrantedButNeverSold) {
    EventRecorder events({kKeyNoAdsBought});
    // Granting the right stores "1" in its setting and sends one event. Spending does not take it
    // away, so the count is still 1 afterwards.
    Commodity& noAds = good("noads_com");
    noAds.add(1, true);
    EXPECT_EQ(app.config().getString(cfg::kAdInappBought), "1");
    EXPECT_EQ(events.count(), 1);
    noAds.spend(1);
    EXPECT_EQ(noAds.getCount(), 1);
}

TEST_F(CommodityKinds, TheSurprisePackOpensAChestByChance) {
    BonusChecker checker;
    checker.setFace(&app);
    manager.setBonusChecker([&checker] { return &checker; });
    Commodity& surprise = good("bonuspack");
    // Builds a pack holding a single key. An empty stat lets the test see the default name being
    // filled in, and a given one shows that it is kept.
    const auto packText = [](const char* name, int chance, const char* stat) {
        return std::string(R"({"name": ")") + name + R"(", "stat": ")" + stat + R"(", "chance": )" +
               std::to_string(chance) + R"(, "items": [{"name": "key", "amount": 1}]})";
    };
    set(cfg::kInitgameParamsKey, 0);
    // No chest and no day-5 pack: nothing opens, no box.
    surprise.add(1, true);
    EXPECT_TRUE(app.boxes.empty());

    // Without chests a day-5 pack without "mana" in its name is drawn.
    manager.addBonusPackFromJson(R"({"name": "day5_x", "day": 5, "chance": 1, "items": [{"name": "key", "amount": 2}]})");
    manager.addBonusPackFromJson(R"({"name": "day5_mana", "day": 5, "chance": 9, "items": [{"name": "mana", "amount": 2}]})");
    // The chance of 9 does not help day5_mana, since its name rules it out before the draw. That
    // leaves day5_x with its 2 keys, and the key count goes from 0 to 2.
    surprise.add(1, true);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(setting(cfg::kInitgameParamsKey), 2u) << "granted as earned by the box";
    EXPECT_EQ(manager.getBonusPack("day5_x")->stat, "commodity_random_bonuspack");

    // The chests are added out of order but drawn in name order: a with chance 0, b with 1, c with
    // 2, a total of 3. Draw 0 passes over a and falls to b; draws 1 and 2 fall to c. Once chests
    // exist they are used instead of the day-5 packs.
    manager.addBonusPackFromJson(packText("surprise_chest_c", 2, "kept"));
    manager.addBonusPackFromJson(packText("surprise_chest_a", 0, ""));
    manager.addBonusPackFromJson(packText("surprise_chest_b", 1, ""));
    const struct {
        std::uint32_t draw;
        const char* expect;
    } cases[] = {{0, "surprise_chest_b"}, {1, "surprise_chest_c"}, {2, "surprise_chest_c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        draws = {c.draw};
        bounds.clear();
        // An amount of 0 still opens a pack: the call itself triggers the draw, whatever the
        // amount or the flag.
        surprise.add(0, false);
        EXPECT_EQ(dynamic_cast<CommodityBonuspack&>(surprise).lastPackName(), c.expect) << "a chance-0 first never wins";
        EXPECT_EQ(bounds, (std::vector<std::uint32_t>{3})) << "r in [0, total)";
    }
    EXPECT_EQ(manager.getBonusPack("surprise_chest_b")->stat, "commodity_random_bonuspack");
    EXPECT_EQ(manager.getBonusPack("surprise_chest_c")->stat, "kept");

    // Every chance 0: any chest, by index.
    manager.addBonusPackFromJson(packText("surprise_chest_b", 0, ""));
    // Adding a pack under a name already in use replaces the earlier one, so all three chests now
    // have chance 0. The bound of 3 is then the number of chests and no longer the sum of chances,
    // and index 2 in name order is surprise_chest_c.
    manager.addBonusPackFromJson(packText("surprise_chest_c", 0, ""));
    draws = {2};
    bounds.clear();
    surprise.add(1, true);
    EXPECT_EQ(dynamic_cast<CommodityBonuspack&>(surprise).lastPackName(), "surprise_chest_c");
    EXPECT_EQ(bounds, (std::vector<std::uint32_t>{3}));
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test; the key may carry an ending.
    EXPECT_EQ(app.boxes.back().textKey.rfind("SHOP_INAPP_SUCCESS_MESSAGE", 0), 0u) << app.boxes.back().textKey;
    // The checker is a local of this test while the manager belongs to the fixture and outlives
    // it, so the function that refers to the checker is removed before the checker goes away.
    manager.setBonusChecker({});
}

TEST_F(CommodityKinds, TheManagerUpdatesAndCountsEveryGoodInNameOrder) {
    set(cfg::kInitgameParamsMana, 0);
    set(cfg::kInitgameParamsManaBuy, 12);
    // The text starts with "bonuspack" although "mana" comes first in the list, which shows the
    // sorting by name. Mana's 12 is the sum of 0 earned and 12 bought.
    const std::string json = manager.countsToJson();
    EXPECT_EQ(json.rfind(R"({ "bonuspack" : 0, "disable_repetitions" : 0, "disable_repetitions_frame" : 0, "dotted" : 0,)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("mana" : 12,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("noads_com" : 1,)"), std::string::npos) << json;
    // Touching the goods must leave their counts alone, so the text has to come out identical.
    manager.touchConfigCommodities();
    EXPECT_EQ(manager.countsToJson(), json);
}

// --- The shipped data ---

struct Shipped : public ::testing::Test {
    // Puts the shop folder of the source tree on the memory device under "shop", so the manager
    // finds the real files by the same kind of path as the generated one. The files are loaded in
    // the test body, where a failed load can stop the test.
    Shipped() {
        device.addDataTree(sourceDir() + "/data/shop", "shop");
        registerCommodityClasses(registry);
        app.commodities = &manager;
    }
    MemoryDevice device;
    ScopedDevice scoped{&device};
    HeadlessApplication app;
    Factory registry;
    CommodityManager manager;
};

TEST_F(Shipped, TheShopFilesListEveryKindAndThePacksTheGameNames) {
    ASSERT_TRUE(manager.loadCommodities("shop/commodities.xml", registry));
    // Both files go into the same manager, so the size below is the number of goods after the two
    // loads together.
    ASSERT_TRUE(manager.loadCommodities("shop/rewards_commodities.xml", registry));
    // Every kind; the marks "dotted" and "gray" are sold in the shop.
    EXPECT_EQ(manager.size(), 20u);
    for (const char* name : {"mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele", "key",
                             "undo1", "dotted", "gray", "disable_repetitions_frame", "disable_repetitions", "luck",
                             "light1", "light2", "light3", "pentagram_power", "bonuspack", "noads_com"}) {
        Commodity* good = manager.getCommodity(name);
        ASSERT_NE(good, nullptr) << name;
        EXPECT_FALSE(good->getInfo().icon.empty()) << name;
        EXPECT_FALSE(good->getInfo().title.empty()) << name;
    }
    for (const char* name : {"mana200", "mana450", "mana1000", "mana3000", "mana10000", "mana30000", "mana_unlimited",
                             "starterKit", "starterKitBonus", "noads", "bonus_mana1000_plus", "bonus_mana3000_plus",
                             "inapp_pentagram", "inapp_hint3", "inappHint3", "fortumo", "facebook_login",
                             "googleplus_login", "action_pack3", "free_bonus_smallest"}) {
        // Packs are looked up by exact spelling, so "inapp_hint3" and "inappHint3" are two
        // entries, and renaming one in the data fails here. A pack without items fails as well.
        const BonusPack* pack = manager.getBonusPack(name);
        ASSERT_NE(pack, nullptr) << name;
        EXPECT_FALSE(pack->items.empty()) << name;
    }
    std::vector<BonusPack*> chests;
    EXPECT_TRUE(manager.collectBonusPacksByPrefix(chests, "surprise_chest_"));
    EXPECT_GE(chests.size(), 2u);
    bool manaDay = false;
    // The day comes from the pack's own field and not from its name, so both have to be present in
    // the data. Days 1 to 5 each need at least one of the listed packs, and at least one pack
    // among them must have "mana" in its name.
    for (int day = 1; day <= 5; ++day) {
        bool any = false;
        for (const char* name : {"day1_hints", "day2_undo", "day3_mana", "day4_hints", "day5_hints", "day5_frames",
                                 "day5_mana_chest"}) {
            const BonusPack* pack = manager.getBonusPack(name);
            ASSERT_NE(pack, nullptr) << name;
            if (pack->day != day) continue;
            any = true;
            manaDay = manaDay || std::string(name).find("mana") != std::string::npos;
        }
        EXPECT_TRUE(any) << "day " << day;
    }
    EXPECT_TRUE(manaDay);
    EXPECT_NE(manager.getBonusPack("bonuspack"), nullptr) << "a day-5 pack without mana can be drawn";
}

// Every text key the shop files name has its text in both languages.
TEST_F(Shipped, EveryTextKeyHasItsTextInEnglishAndRussian) {
    std::set<std::string> keys;
    for (const char* file : {"data/shop/commodities.xml", "data/shop/rewards_commodities.xml"}) {
        TiXmlDocument document;
        const std::string path = sourceDir() + "/" + file;
        // TinyXML opens the file on disk by its full path, whereas the manager in this fixture
        // reads through the memory device.
        ASSERT_TRUE(document.LoadFile(path.c_str())) << path;
        const TiXmlElement* root = document.FirstChildElement("Commodities");
        ASSERT_NE(root, nullptr);
        // Attribute returns null when an element lacks it, so a good or pack without, say, a
        // header simply adds no key. The set keeps a key used by several elements once.
        for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
            for (const char* attribute : {"title", "short_desc", "long_desc", "header", "text"})
                if (const char* key = e->Attribute(attribute)) keys.insert(key);
    }
    // These two keys come from the code and not from the shop files: one is the text of the box
    // that opens a surprise pack, the other the message of a recharged hint.
    keys.insert("SHOP_INAPP_SUCCESS_MESSAGE");
    keys.insert("HINT_RECHARGED");
    for (const char* language : {"EN", "RU"}) {
        // The names from both files of a language are pooled, so a key may be in either one. They
        // are collected anew for each language, so an English entry cannot stand in for a missing
        // Russian one.
        std::set<std::string> texts;
        for (const char* file : {"shop.xml", "interface.xml"}) {
            TiXmlDocument document;
            const std::string path = sourceDir() + "/data/localization/" + language + "/" + file;
            ASSERT_TRUE(document.LoadFile(path.c_str())) << path;
            for (const TiXmlElement* e = document.RootElement()->FirstChildElement("String"); e;
                 e = e->NextSiblingElement("String"))
                texts.insert(e->Attribute("name") ? e->Attribute("name") : "");
        }
        for (const std::string& key : keys) EXPECT_TRUE(texts.count(key)) << language << ": " << key;
    }
}

}  // namespace
