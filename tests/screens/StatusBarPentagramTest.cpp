/*
 * Checks the light meter and the goal display of the status bar on small layouts written in the
 * tests. The meter tests write the power, light type and timer to the settings, then send the
 * power event or run frames, and read the result from the child widgets. The bar has a second
 * source, the flow's animated percentage, which trails the setting. The goal tests set the
 * episode's target before the layout appears, because the text and icon are checked right after
 * that.
 */
#include "screens/main/StatusBarPentagram.h"

#include <gtest/gtest.h>

#include <string>

#include "StatusBarTestSupport.h"
#include "anim/AnimationController.h"
#include "core/Event.h"
#include "screens/main/StatusBarGoal.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

using namespace zs::test;

namespace {

class StatusBarPentagramTest : public StatusBarFixture {
protected:
    StatusBarPentagramTest() {
        // A maximum of 100 at 5 per element makes a full meter worth 20 elements. Both element
        // settings get the same value, so the tests do not depend on which of them is read.
        settings().setUInt(cfg::kLightpowerMaxPower, 100);
        settings().setUInt(cfg::kLightpowerIncByAdvancedNew, 5);
        settings().setUInt(cfg::kLightpowerIncByRegularNew, 5);
        settings().setUInt(cfg::kInitgameParamsLightType, 2);
    }
    void appearMeter() {
        appear(R"(<Widget><StatusBarPentagram name="meter">
            <ProgressBarWidget name="pentagram_progress" width="100" height="10"/>
            <Text name="pentagram_more"/><Text name="pentagram_stat"/>
            <Widget><Button name="pentagram_btn"/><Text name="label_infinity"/>
              <AnimController name="flash_on" autoPlay="0"><EfxWait duration="100"/></AnimController>
              <AnimController name="flash_off" autoPlay="0"><EfxWait duration="100"/></AnimController></Widget>
          </StatusBarPentagram></Widget>)");
    }
    void setPower(unsigned power) {
        // The setting is written before the event goes out, so a listener that reads it on the
        // event finds the new power.
        settings().setUInt(cfg::kInitgameParamsLightPower, power);
        sendNamedEvent("pentagram_power_changed", 0, 0);
    }
    int flashOn() { return find<AnimationController>("flash_on")->getState(); }
    int flashOff() { return find<AnimationController>("flash_off")->getState(); }
};

// One row for statText: the two settings, the shown percentage and the text it must give.
struct StatCase {
    unsigned maxPower;
    unsigned perElement;
    double shown;
    const char* text;
};

// The shown percentage is turned into elements and cut to a whole number unless its fraction is
// above 0.95. With 5 per element, 99.9 gives 19.98 and so 20, while 99.0 gives 19.8 and stays 19.
// In the last row the maximum of 300 is held at 255, and 255 / 5 is 51.
TEST_F(StatusBarPentagramTest, StatRoundsUpOnlyAboveNinetyFivePercentOfAPoint) {
    const StatCase cases[] = {
        {100, 5, 99.9, "20/20"}, {100, 5, 99.0, "19/20"}, {100, 5, 0.0, "0/20"},  {100, 5, 50.0, "10/20"},
        {100, 10, 99.6, "10/10"}, {100, 0, 50.0, "50/100"},  // a power of 0 per element counts as 1
        {300, 5, 100.0, "51/51"},                            // the maximum is held at a byte
    };
    for (const StatCase& c : cases) {
        settings().setUInt(cfg::kLightpowerMaxPower, c.maxPower);
        settings().setUInt(cfg::kLightpowerIncByAdvancedNew, c.perElement);
        settings().setUInt(cfg::kLightpowerIncByRegularNew, c.perElement);
        EXPECT_EQ(StatusBarPentagram::statText(c.shown), c.text) << c.maxPower << "/" << c.perElement << " at " << c.shown;
    }
}

TEST_F(StatusBarPentagramTest, FlashStartsAtFivePercentAndReversesOnceAbove) {
    // Starts well above the limit, so the later flash comes from the change to 5 and not from the
    // first appearance.
    setPower(80);
    appearMeter();
    EXPECT_EQ(flashOn(), AnimationController::kStopped);
    setPower(5);
    EXPECT_EQ(flashOn(), AnimationController::kPlaying);
    EXPECT_EQ(flashOff(), AnimationController::kStopped);
    setPower(6);
    EXPECT_EQ(flashOn(), AnimationController::kStopped);
    EXPECT_EQ(flashOff(), AnimationController::kPlaying);
    // Stopping it by hand puts it in the state of a finished animation. If a further rise started
    // it again, the next check would find it playing.
    find<AnimationController>("flash_off")->stop();
    setPower(40);  // flash_off is not started again
    EXPECT_EQ(flashOff(), AnimationController::kStopped);
    EXPECT_FALSE(find<AnimationController>("flash_on")->stopOnDisappear);
}

TEST_F(StatusBarPentagramTest, ButtonTakesTheLightTypeAndTypeThreeShowsOnlyInfinity) {
    setPower(50);
    appearMeter();
    EXPECT_EQ(find<KButton>("pentagram_btn")->getState(), "2");
    EXPECT_FALSE(find<Label>("label_infinity")->isVisible());
    // The type is changed before setPower, whose event makes the meter look at the settings again.
    settings().setUInt(cfg::kInitgameParamsLightType, 3);
    setPower(40);
    frames(1);
    EXPECT_EQ(find<KButton>("pentagram_btn")->getState(), "3");
    EXPECT_TRUE(find<Label>("label_infinity")->isVisible());
    EXPECT_FALSE(find<Label>("pentagram_stat")->isVisible());
    EXPECT_FALSE(find<Label>("pentagram_more")->isVisible());
}

TEST_F(StatusBarPentagramTest, BarFollowsTheShownPercentageNotThePower) {
    setPower(100);
    // Lets the flow take in the power of 100 before the meter appears, so the bar has a starting
    // value to fall from.
    flow->update(16);
    appearMeter();
    auto* bar = find<ProgressBarWidget>("pentagram_progress");
    const double before = bar->getValue();
    setPower(20);  // the flow animates the shown value toward 20
    flow->update(16);
    frames(1);
    // The bar runs from 0 to 1 and the flow counts in percent, so 20 percent is 0.2 on the bar.
    EXPECT_DOUBLE_EQ(bar->getValue(), flow->getShownPowerPercent() * 0.01);
    // Equality is allowed, because one frame of 16 ms need not move the shown value.
    EXPECT_LE(bar->getValue(), before);
    EXPECT_DOUBLE_EQ(find<StatusBarPentagram>("meter")->getLastShownPercent(), flow->getShownPowerPercent());
}

TEST_F(StatusBarPentagramTest, CountdownWritesOncePerSecondAndHidesAtZeroUntilThePowerChanges) {
    settings().setUInt(cfg::kInitgameParamsLightPower, 50);
    // The timer holds whole seconds of wall time. Setting it to the present starts the wait for
    // the next point now, so some time is left to show.
    settings().setUInt(cfg::kLightTimer, static_cast<unsigned>(clock.wallMillis() / 1000));
    appearMeter();
    frames(1);
    auto* more = find<Label>("pentagram_more");
    EXPECT_TRUE(more->isVisible());
    const std::int64_t first = find<StatusBarPentagram>("meter")->getLastTimeToNextPoint();
    EXPECT_GT(first, 0);
    EXPECT_NE(more->getText().find("MORE_LIGHT"), std::string::npos);
    clock.advanceMillis(1000);
    frames(1);
    EXPECT_EQ(find<StatusBarPentagram>("meter")->getLastTimeToNextPoint(), first - 1);
    settings().setUInt(cfg::kInitgameParamsLightPower, 100);  // full: nothing to wait for
    settings().setUInt(cfg::kLightTimer, 0);
    // A jump of 100,000 seconds, more than a day, so no wait can still be running when the next
    // frame comes.
    clock.advanceMillis(100'000'000);
    frames(1);
    EXPECT_FALSE(more->isVisible());
}

class StatusBarGoalTest : public StatusBarFixture {};

TEST_F(StatusBarGoalTest, PuzzleTargetShowsItsPictureAtTheIconHeightAndItsSentence) {
    loadElementPictures(64, 32);
    flow->getCurrentGame()->getEpisode()->getProperty("targetElement") = "Steam";
    appear(R"(<Widget><StatusBarGoal msg_alias="Make %s!" icon_height="40">
                <Image name="icon" width="10" height="10"/><Text name="text"/></StatusBarGoal></Widget>)");
    const ofRectangle rect = find<KImage>("icon")->getRect();
    const SubImage picture = elementPictures->getImageRect("Steam");
    // Guards the division below, which scales the width by the picture's own proportions. A
    // picture twice as wide as it is high becomes 80 by 40.
    ASSERT_GT(picture.rect.height, 0);
    EXPECT_FLOAT_EQ(rect.height, 40);
    EXPECT_FLOAT_EQ(rect.width, 40 * picture.rect.width / picture.rect.height);
    EXPECT_EQ(find<Label>("text")->getText(), "Make Steam!");
}

TEST_F(StatusBarGoalTest, WithoutATargetOrAPictureTheLayoutsSizeStays) {
    appear(R"(<Widget><StatusBarGoal><Image name="icon" width="10" height="12"/><Text name="text"/></StatusBarGoal></Widget>)");
    EXPECT_EQ(find<Label>("text")->getText(), "");
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().height, 12);
    // Drops the first tree before the target changes, so the next lookup by name finds the new
    // widgets.
    root.reset();
    flow->getCurrentGame()->getEpisode()->getProperty("targetElement") = "Unknown";
    appear(R"(<Widget><StatusBarGoal><Image name="icon" width="10" height="12"/><Text name="text"/></StatusBarGoal></Widget>)");
    // The target has no picture, so the icon keeps the size from the layout, while the text is
    // still written. Without a msg_alias the text comes from the key PUZ_TARGET_MSG.
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().width, 10);
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().height, 12);
    EXPECT_EQ(find<Label>("text")->getText(), "PUZ_TARGET_MSG");
    EXPECT_FLOAT_EQ(find<StatusBarGoal>("")->getIconHeight(), StatusBarGoal::kDefaultIconHeight);
}

}  // namespace
