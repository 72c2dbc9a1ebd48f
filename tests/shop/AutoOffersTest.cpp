#include "shop/AutoOffers.h"

#include <gtest/gtest.h>

#include "FakeClock.h"
#include "HeadlessApplication.h"

namespace {

TEST(AutoOffers, TheSoonestEndingRunningOfferCountsAndTheBonusIsItsOwn) {
    zs::test::FakeClock clock(1'000'000'000);  // second 1'000'000
    zs::test::HeadlessApplication app;
    AutoOffers offers;
    EXPECT_EQ(offers.getOfferTimeLeft(), 0);
    offers.addOffer({"later", 1'000'100, 1'000'900});    // not begun
    offers.addOffer({"long", 999'000, 1'000'500});
    offers.addOffer({"short", 999'000, 1'000'090});
    offers.addOffer({"over", 999'000, 1'000'000});
    EXPECT_EQ(offers.getOfferTimeLeft(), 90);
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 0);
    offers.setInAppBonusEnd(1'000'030);
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 30);
    clock.advanceMillis(100'000);
    EXPECT_EQ(offers.getOfferTimeLeft(), 400);  // "later" runs now and ends after "long"
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 0);
    std::int64_t actionLeft = 250;  // the timed action's bonus
    offers.setInAppBonusSource([&] { return actionLeft; });
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 250);
    offers.setInAppBonusEnd(1'000'400);  // the longer of the two counts
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 300);
    actionLeft = -5;
    offers.setInAppBonusEnd(0);
    EXPECT_EQ(offers.getInAppBonusTimeLeft(), 0);
}

}  // namespace
