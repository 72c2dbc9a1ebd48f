#include "shop/CommodityManager.h"

#include <gtest/gtest.h>

#include "HeadlessApplication.h"
#include "core/ConfigKeys.h"

namespace {

using zs::test::HeadlessApplication;

struct SpendCase {
    const char* what;
    unsigned earned, bought;
    std::int64_t amount;
    unsigned expectEarned, expectBought;
};

TEST(Commodity, SpendTakesEarnedFirstThenBoughtNeverBelowZero) {
    HeadlessApplication app;
    Commodity mana("mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy);
    const SpendCase cases[] = {
        {"from earned", 10, 5, 4, 6, 5},
        {"earned then bought", 10, 5, 12, 0, 3},
        {"more than all", 10, 5, 100, 0, 0},
        {"nothing", 10, 5, 0, 10, 5},
        {"negative changes nothing", 10, 5, -3, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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

TEST(Commodity, WithoutSettingsStoreCountsNothing) {
    Commodity mana("mana", cfg::kInitgameParamsMana, cfg::kInitgameParamsManaBuy);
    mana.add(5, false);
    mana.spend(2);
    EXPECT_EQ(mana.getCount(), 0);
}

}  // namespace
