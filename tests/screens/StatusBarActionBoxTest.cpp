/*
 * Checks a countdown box of the status bar with a clock moved by hand and a fake source of times.
 * The fixture lends the fake to the host, and a test sets its values before the box appears. Clock
 * and frames move separately, so a test can tell a passed second from a mere redraw. Time values
 * are in seconds, while the clock advances in milliseconds.
 */
#include "screens/main/StatusBarActionBox.h"

#include <gtest/gtest.h>

#include <string>

#include "StatusBarTestSupport.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

class FakeOfferTimes : public OfferTimes {
public:
    std::int64_t getOfferTimeLeft() override {
        // Counts the queries, so a test can prove that an event led to a fresh one.
        ++asked;
        return offer;
    }
    std::int64_t getInAppBonusTimeLeft() override { return bonus; }
    std::int64_t offer = 0;
    std::int64_t bonus = 0;
    int asked = 0;
};

class StatusBarActionBoxTest : public StatusBarFixture {
protected:
    void appearBox() {
        appear(R"(<Widget><StatusBarActionBox name="box"><Properties><Property key="alias">Sale: %s</Property></Properties>
                    <Text name="timer"/></StatusBarActionBox></Widget>)");
        box = find<StatusBarActionBox>("box");
    }
    std::string text() { return find<Label>("timer")->getText(); }
    void second(int frameCount = 1) {
        clock.advanceMillis(1000);
        frames(frameCount);
    }

    StatusBarActionBoxTest() { host.offerTimes = &times; }
    // The fake is a member and dies before the base fixture with its host, so the host's pointer
    // is cleared first.
    ~StatusBarActionBoxTest() override { host.offerTimes = nullptr; }

    FakeOfferTimes times;
    StatusBarActionBox* box = nullptr;
};

TEST_F(StatusBarActionBoxTest, CountsDownOncePerClockSecondAndHidesAtTheEnd) {
    times.offer = 3;
    appearBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getTimeLeft(), 3);
    EXPECT_EQ(text().rfind("Sale: ", 0), 0u);
    frames(5);  // the same second: nothing
    EXPECT_EQ(box->getTimeLeft(), 3);
    const std::int64_t steps[] = {2, 1, 0};
    for (std::int64_t left : steps) {
        // Three frames within one second must take off 1, not 3.
        second(3);
        EXPECT_EQ(box->getTimeLeft(), left);
    }
    EXPECT_FALSE(box->isVisible());
}

TEST_F(StatusBarActionBoxTest, BelowZeroTheSourcesAreAskedAgainAndThePurchaseBonusTakesOver) {
    times.offer = 1;
    appearBox();
    times.offer = 0;
    times.bonus = 90;
    clock.advanceMillis(2000);  // 1 - 2 < 0
    frames(1);
    EXPECT_EQ(box->getTimeLeft(), 90);
    EXPECT_TRUE(box->isVisible());
    times.offer = 40;
    const int before = times.asked;
    sendNamedEvent("commodity_cgf_changed", 0, 0);
    EXPECT_GT(times.asked, before);
    // Offer and bonus both run now, and the offer's 40 is shown, not the bonus's 90.
    EXPECT_EQ(box->getTimeLeft(), 40);
}

TEST_F(StatusBarActionBoxTest, NothingRunningOrNoTimerLabelHidesOrLeavesTheBoxAlone) {
    appearBox();
    EXPECT_FALSE(box->isVisible());
    root.reset();
    times.offer = 50;
    appear(R"(<Widget><StatusBarActionBox name="box"/></Widget>)");
    EXPECT_TRUE(find<StatusBarActionBox>("box")->isVisible());  // inert, not hidden
}

}  // namespace
