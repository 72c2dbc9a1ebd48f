/*
 * Checks that goods keep their counts in the application's settings and not in themselves: a case
 * writes settings, calls the good, then reads the settings back. Mana and the hints have an earned
 * and a bought part, each under its own key, and getCount() gives their capped sum.
 * CommodityManager hands out the goods by name, after loadDefaultCommodities() or after loading
 * XML through a Factory that registerCommodityClasses() has filled. The goods are never handed the
 * settings store, so a HeadlessApplication has to exist before a count can be held.
 */
#include "shop/model/CommodityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "shop/model/CommodityClasses.h"

namespace {

using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// earned and bought are the two settings before the call, the expect fields the same two after it.
// amount is signed so that a negative spend can be tried.
struct SpendCase {
    const char* what;
    unsigned earned, bought;
    std::int64_t amount;
    unsigned expectEarned, expectBought;
};

// Spending 12 out of 10 earned and 5 bought takes the 10 first and then 2 of the 5, which leaves 0
// and 3. Spending 100 empties both parts and must not wrap the unsigned settings below zero.
TEST(Commodity, SpendTakesEarnedFirstThenBoughtNeverBelowZero) {
    HeadlessApplication app;
    CommodityInConfig mana("mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy);
    const SpendCase cases[] = {
        {"from earned", 10, 5, 4, 6, 5},
        {"earned then bought", 10, 5, 12, 0, 3},
        {"more than all", 10, 5, 100, 0, 0},
        {"nothing", 10, 5, 0, 10, 5},
        {"negative changes nothing", 10, 5, -3, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both parts are written anew for each row, since the one mana object and the store carry
        // over from the row before.
        app.config().setUInt(cfg::kInitgameParamsMana, c.earned);
        app.config().setUInt(cfg::kInitgameParamsManaBuy, c.bought);
        mana.spend(c.amount);
        EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), c.expectEarned);
        EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsManaBuy), c.expectBought);
        EXPECT_EQ(mana.getCount(), c.expectEarned + c.expectBought);
    }
}

TEST(Commodity, AddCountsEarnedOrBoughtInItsSettings) {
    HeadlessApplication app;
    CommodityManager manager;
    manager.loadDefaultCommodities();
    Commodity* mana = manager.getCommodity("mana");
    ASSERT_NE(mana, nullptr);
    app.config().setUInt(cfg::kInitgameParamsMana, 0);
    app.config().setUInt(cfg::kInitgameParamsHint2, 0);
    // The flag picks the part: false adds to earned, true to bought. Of mana's two settings only
    // the earned one was zeroed above, so the expected 3 also relies on bought starting at 0.
    mana->add(7, false);
    mana->add(3, true);
    mana->add(0, false);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), 7u);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsManaBuy), 3u);
    EXPECT_EQ(mana->getCount(), 10);
    ASSERT_NE(manager.getCommodity("hint2"), nullptr);
    manager.getCommodity("hint2")->add(2, false);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsHint2), 2u);
    EXPECT_EQ(manager.getCommodity("gold"), nullptr);
}

// A count is read by the goods' own rule: a text that is not all decimal digits counts 0, so a
// "-3" in a save never becomes 4,294,967,293 hints; grants and spends then start from 0.
TEST(Commodity, ACountThatIsNotAllDigitsReadsZero) {
    struct Case {
        const char* what;
        const char* stored;
        unsigned read;
    };
    const Case cases[] = {
        {"digits", "12", 12},
        {"a minus sign", "-3", 0},
        {"a plus sign", "+3", 0},
        {"trailing text", "3a", 0},
        {"a fraction", "3.5", 0},
        {"the largest", "4294967295", Commodity::kMaxCount},
        {"over 32 bits, saturated", "99999999999", Commodity::kMaxCount},
    };
    HeadlessApplication app;
    CommodityManager manager;
    manager.loadDefaultCommodities();
    Commodity* hint1 = manager.getCommodity("hint1");
    // This good is made directly and not taken from the manager, so lightKind owns it and has to
    // live as long as the raw pointer is used.
    const std::unique_ptr<Commodity> lightKind = makeCommodityKind("light1");
    Commodity* light = lightKind.get();
    ASSERT_NE(hint1, nullptr);
    ASSERT_NE(light, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readCommodityCount(c.stored), c.read);
        // as a save file holds it
        Config::parse(std::string(cfg::kInitgameParamsHint1) + " " + c.stored + "\n" + cfg::kInitgameParamsHint1Buy +
                          " 2\n" + cfg::kInitgameParamsLightType + " 1\n" + cfg::kInitgameParamsLightPower + " " +
                          c.stored + "\n",
                      app.config(), true);
        EXPECT_EQ(hint1->getEarnedCount(), c.read);
        // The sum is taken in 64 bits and then capped. With 12 stored it is 12 + 2 = 14; with
        // 4294967295 stored a 32-bit sum would wrap to 1, where the test wants kMaxCount.
        EXPECT_EQ(hint1->getCount(), std::min<std::int64_t>(std::int64_t{c.read} + 2, Commodity::kMaxCount));
        // The light's count is its power setting alone, with no bought part added, and it follows
        // the same digit rule.
        EXPECT_EQ(light->getCount(), c.read);
        hint1->spend(1);
        // From 12 the spend leaves 11 + 2 = 13. From a text read as 0 there is nothing earned to
        // take, so the 1 comes out of the bought 2. From the largest count, 4294967294 + 2 is
        // still over the cap and the total does not move.
        EXPECT_EQ(hint1->getCount(), std::min<std::int64_t>(std::int64_t{c.read} + 1, Commodity::kMaxCount))
            << "the earned part first";
    }
    app.config().setString(cfg::kInitgameParamsHint1, "-3");
    app.config().setString(cfg::kInitgameParamsHint1Buy, "0");
    hint1->add(1, false);
    // Read as a string to show that the stored text itself was replaced, not just read
    // differently.
    EXPECT_EQ(app.config().getString(cfg::kInitgameParamsHint1), "1") << "a grant starts from 0";
}

// No HeadlessApplication is created here, so there is no store to count in: add() and spend() must
// do nothing and the count is 0.
TEST(Commodity, WithoutSettingsStoreCountsNothing) {
    CommodityInConfig mana("mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy);
    mana.add(5, false);
    mana.spend(2);
    EXPECT_EQ(mana.getCount(), 0);
}

TEST(CommodityManager, TheFilesListTheGoodsAndTheFirstOfANameIsKept) {
    HeadlessApplication app;
    MemoryDevice device;
    // Declared after device, so it is destroyed before the device it points to.
    ScopedDevice scoped{&device};
    Factory registry;
    registerCommodityClasses(registry);
    device.dataFiles["shop/commodities.xml"] =
        R"(<Commodities>
             <Commodity name="mana" icon="mana.png" icon_big="mana_big.png" short_desc="MANA_SHORT"
                        long_desc="MANA_LONG" title="MANA" price="price_mana" amount="100"/>
             <Commodity name="hint1"/>
             <Commodity name="gold"/>
             <Commodity icon="nameless.png"/>
             <Commodity name="ha_show_ele"/>
           </Commodities>)";
    device.dataFiles["shop/more_commodities.xml"] =
        R"(<Commodities><Commodity name="mana" icon="other.png"/><Commodity name="key"/></Commodities>)";
    CommodityManager manager;
    // Skipped entries do not fail a load: the result is true although two of these five are
    // dropped.
    EXPECT_TRUE(manager.loadCommodities("shop/commodities.xml", registry));
    EXPECT_TRUE(manager.loadCommodities("shop/more_commodities.xml", registry));
    EXPECT_EQ(manager.size(), 4u) << "mana, hint1, ha_show_ele and key; the unknown and the nameless are skipped";
    EXPECT_EQ(manager.getCommodity("gold"), nullptr);

    // The pointer is kept to the end of the test, where comparing it shows that loading the
    // defaults did not replace the object.
    Commodity* mana = manager.getCommodity("mana");
    ASSERT_NE(mana, nullptr);
    const CommodityInfo& info = mana->getInfo();
    EXPECT_EQ(info.icon, "mana.png") << "the first file's mana stays";
    EXPECT_EQ(info.iconBig, "mana_big.png");
    EXPECT_EQ(info.shortDesc, "MANA_SHORT");
    EXPECT_EQ(info.longDesc, "MANA_LONG");
    EXPECT_EQ(info.title, "MANA");
    EXPECT_EQ(info.price, "price_mana");
    EXPECT_EQ(info.amount, 100);
    EXPECT_EQ(manager.getCommodity("hint1")->getInfo().amount, 0);

    // The kinds count in their own settings; hints recharge, artifact hints do not.
    app.config().setUInt(cfg::kInitgameParamsKey, 2);
    EXPECT_EQ(manager.getCommodity("key")->getCount(), 2);
    EXPECT_NE(dynamic_cast<IRechargingCommodity*>(manager.getCommodity("hint1")), nullptr);
    EXPECT_FALSE(manager.getCommodity("ha_show_ele")->isRecharging());
    app.config().setUInt(cfg::kInitgameParamsHaShowEleBuy, 1);
    manager.getCommodity("ha_show_ele")->add(4, true);
    // The 1 already bought plus the 4 added; the earned part is not involved.
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsHaShowEleBuy), 5u);

    // What the files lack, the defaults add; what they hold stays.
    manager.loadDefaultCommodities();
    EXPECT_EQ(manager.getCommodity("mana"), mana);
    EXPECT_NE(manager.getCommodity("hint3"), nullptr);
}

TEST(CommodityManager, AFileThatCannotServeLoadsNothing) {
    HeadlessApplication app;
    MemoryDevice device;
    ScopedDevice scoped{&device};
    Factory registry;
    registerCommodityClasses(registry);
    const struct {
        const char* what;
        const char* text;  // null: no such file
    } cases[] = {
        {"missing", nullptr},
        {"not XML", "<Commodities><Commodity name=\"mana\""},
        {"another root", "<Goods><Commodity name=\"mana\"/></Goods>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device.dataFiles.clear();
        if (c.text) device.dataFiles["shop/commodities.xml"] = c.text;
        // A new manager for each row, so that a size of 0 speaks for this row's file alone.
        CommodityManager manager;
        EXPECT_FALSE(manager.loadCommodities("shop/commodities.xml", registry));
        EXPECT_EQ(manager.size(), 0u);
    }
}

}  // namespace

namespace {

TEST(Commodity, TheArtifactHintsAreCountedInTheirSettings) {
    HeadlessApplication app;
    CommodityManager manager;
    manager.loadDefaultCommodities();
    const struct {
        const char* name;
        const char* earnedKey;
        const char* boughtKey;
    } rows[] = {
        {"ha_fifty_fifty", cfg::kInitgameParamsHaFiftyFifty, cfg::kInitgameParamsHaFiftyFiftyBuy},
        {"ha_show_group", cfg::kInitgameParamsHaShowGroup, cfg::kInitgameParamsHaShowGroupBuy},
        {"ha_show_ele", cfg::kInitgameParamsHaShowEle, cfg::kInitgameParamsHaShowEleBuy},
    };
    for (const auto& row : rows) {
        Commodity* hint = manager.getCommodity(row.name);
        ASSERT_NE(hint, nullptr) << row.name;
        // 2 earned and 1 bought must read 3. A good counting in the previous row's keys would find
        // what its spend left there, 2 in all, and fail.
        app.config().setUInt(row.earnedKey, 2);
        app.config().setUInt(row.boughtKey, 1);
        EXPECT_EQ(hint->getCount(), 3) << row.name;
        hint->spend(1);
        EXPECT_EQ(hint->getCount(), 2) << row.name;
    }
}

}  // namespace
