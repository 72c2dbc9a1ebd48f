/*
 * Checks how an empty hint refills itself over time. One update notes an end time in the hint's
 * setting, and a later update that reaches it adds a unit, plays a sound and clears the setting.
 * Times are plain second counts passed to update, so no test waits. Counts, intervals and end
 * times live in the application's config, which the tests change directly to set up a case.
 */
#include "shop/model/CommodityHint.h"

#include <gtest/gtest.h>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "shop/model/CommodityManager.h"

namespace {

using zs::test::HeadlessApplication;

class CommodityHintFixture : public ::testing::Test {
protected:
    CommodityHintFixture() {
        // A hint recharges when its count is 0, so both the earned and the bought part of the
        // three hints are cleared here.
        for (const char* key : {cfg::kInitgameParamsHint1, cfg::kInitgameParamsHint1Buy, cfg::kInitgameParamsHint2,
                                cfg::kInitgameParamsHint2Buy, cfg::kInitgameParamsHint3, cfg::kInitgameParamsHint3Buy})
            app.config().setUInt(key, 0);
        goods.setFace(&app);  // the recharge's sound goes through its manager's face
    }
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    HeadlessApplication app;
    CommodityManager goods;
};

TEST_F(CommodityHintFixture, AnEmptyHintRechargesOneUnitAfterItsInterval) {
    CommodityHint1 hint;
    hint.attachTo(goods);
    EXPECT_EQ(hint.rechargeTimeKey(), "hint1_timeout");
    EXPECT_EQ(hint.getRechargeInterval(), 60);
    ASSERT_TRUE(hint.isRecharging());
    EXPECT_EQ(hint.getRechargeEndTime(), 0);
    hint.update(1000);
    EXPECT_EQ(hint.getRechargeEndTime(), 1060);
    hint.update(1059);
    EXPECT_EQ(hint.getCount(), 0);
    EXPECT_TRUE(app.sounds.empty());
    hint.update(1060);
    EXPECT_EQ(hint.getCount(), 1);
    EXPECT_EQ(app.sounds, (std::vector<std::string>{"hint_recharged"}));
    EXPECT_EQ(hint.getRechargeEndTime(), 0);
    EXPECT_FALSE(hint.isRecharging());
    hint.update(5000);
    EXPECT_EQ(hint.getCount(), 1) << "a hint that is not empty does not recharge";
}

TEST_F(CommodityHintFixture, IntervalsComeFromTheSettingsAndZeroNeitherDividesNorStalls) {
    CommodityHint1 hint;
    // The hint already exists when the setting changes, which shows that the interval is read when
    // asked for and not kept from construction.
    app.config().setUInt("commodity_hint1_reload_time_freeorzorvan", 300);
    EXPECT_EQ(hint.getRechargeInterval(), 300);
    app.config().setUInt("commodity_hint1_reload_time_freeorzorvan", 0);
    hint.update(1000);
    hint.update(1000);
    EXPECT_EQ(hint.getCount(), 1);
}

TEST_F(CommodityHintFixture, ARechargeEndBeyondOneIntervalStartsAgainFromNow) {
    CommodityHint1 hint;
    // The stored end is far more than one interval of 60 ahead of 1000, so it is replaced by 1000
    // + 60 = 1060.
    app.config().setUInt("hint1_timeout", 4000000000u);  // left by a clock that ran far ahead
    hint.update(1000);
    EXPECT_EQ(hint.getRechargeEndTime(), 1060);
}

TEST_F(CommodityHintFixture, AUnitArrivingDuringARechargeEndsIt) {
    CommodityHint1 hint;
    hint.update(1000);
    hint.add(2, true);
    EXPECT_EQ(hint.getRechargeEndTime(), 0);
    EXPECT_EQ(hint.getCount(), 2);
}

TEST_F(CommodityHintFixture, WhichHintsRecharge) {
    device.gameType = 16;  // free to play
    CommodityHint2 freeHint2;
    CommodityHint1 freeHint1;
    EXPECT_FALSE(freeHint2.isRecharging());
    EXPECT_TRUE(freeHint1.isRecharging());
    device.gameType = 4;
    CommodityHint2 hint2;
    EXPECT_TRUE(hint2.isRecharging());
    CommodityHint3 hint3;
    EXPECT_FALSE(hint3.isRecharging());
    app.config().setString(cfg::kHint3Isreloaded, "1");
    CommodityHint3 reloading;
    EXPECT_TRUE(reloading.isRecharging());
}

TEST_F(CommodityHintFixture, TheManagerMakesTheHintsRechargingAndRefillsThemEachFrame) {
    CommodityManager goods;
    goods.loadDefaultCommodities();
    auto* hint = dynamic_cast<IRechargingCommodity*>(goods.getCommodity("hint1"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(dynamic_cast<IRechargingCommodity*>(goods.getCommodity("mana")), nullptr);
    // This manager hides the fixture's but reads the same config, where hint1 is 0. The update at
    // 100 sets the end to 160, and the one at 160 adds the unit.
    goods.update(100);
    goods.update(160);
    EXPECT_EQ(goods.getCommodity("hint1")->getCount(), 1);
}

}  // namespace
