/*
 * Plays the reaction screen against a layout held in memory and a clock the tests move by hand. A
 * posted text goes into flow->reactionResults(), willAppear() takes it up, and update(ms) runs the
 * flight and then the burst. At the end the screen asks for the "ReactionResult" layout and leaves
 * its outcome in that same reactionResults(), where the tests take it out again. A text therefore
 * has to be posted before willAppear(), and a second show needs willDisappear() and didDisappear()
 * first.
 */
#include "ReactionPlayText.h"
#include "screens/main/BaseLayoutReaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EventRecorder.h"
#include "ReactionTestSupport.h"
#include "core/ConfigKeys.h"
#include "game/Pentagram.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/KImage.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// The timeline alone: no icons.
class TimelineReaction : public BaseLayoutReaction {
public:
    // Counts the calls in place of building icons, so a test can see that one willAppear() reaches
    // this hook exactly once.
    void setupElements() override { ++elementSetups; }
    int elementSetups = 0;
};

// The tests find widgets by these names. "ps_center" is not among them, because the screen adds
// that burst itself. The "%s" of "power" is replaced by the number shown, so the label reads "7"
// and not a fixed text.
const char* kReactionXml = R"(<Layout>
    <Properties><Property key="particleSystemName">particles/none.ps</Property></Properties>
    <Widget name="reaction" width="1024" height="768">
      <Widget name="elements" width="1024" height="600"/>
      <Widget name="center" x="512" y="300"/>
      <Particles name="ps_left_element"/>
      <Particles name="ps_right_element"/>
      <Image name="reaction_pentagram" width="64" height="64"/>
      <Text name="power" width="100" height="20" text="%s"/>
      <PaneController name="status_bar"><Widget name="main"/><Widget name="quest"/></PaneController>
    </Widget></Layout>)";

class BaseLayoutReactionTest : public ReactionFixture {
protected:
    // The layout has to be registered under its name before loadFromFile() asks for that name.
    BaseLayoutReactionTest() {
        addLayout("reaction.xml", kReactionXml);
        screen = std::make_unique<TimelineReaction>();
        screen->setHost(&host);
        screen->loadFromFile("reaction.xml");
    }
    void post(const std::string& text) { playReactionText(flow->reactionResults(), text); }
    // Counting also empties the queue, so a second call sees only what was handed over since the
    // first.
    int resultMessages() { return takeAllResults(flow->reactionResults()); }
    // Frames of 16 ms until the screen hands over (at most 10 s).
    int runToHandOver() {
        // The cap keeps a screen that does not finish from hanging the test. A return of 625 can
        // mean either case, so callers check isFinished() as well.
        int frames = 0;
        while (!screen->isFinished() && frames < 625) {
            screen->update(16);
            ++frames;
        }
        return frames;
    }
    // Without the light game type the pentagram counts as full and the power set here would not
    // lengthen the flight. Call it before willAppear(), which fixes the flight time and the
    // counter.
    void lightOn(unsigned power, unsigned type = 1) {
        device.gameType = Pentagram::kLightGameType;
        app.config().setUInt(cfg::kInitgameParamsLightType, type);
        app.config().setUInt(cfg::kInitgameParamsLightPower, power);
    }

    std::unique_ptr<TimelineReaction> screen;
};

TEST_F(BaseLayoutReactionTest, FlightTimeFollowsTheLightLeftWithSettingsClampedToEightBits) {
    struct Case {
        unsigned max, power;
        double ms;
    };
    // The flight takes 1000 ms plus 20 ms for each unit of light missing from the maximum: 100 -
    // 50 = 50 missing gives 2000. A maximum of 300 is held to 255, so 1000 + 20 x 255 = 6100.
    // Power above the maximum counts as nothing missing, hence 1000 for 150 of 100.
    const Case cases[] = {{100, 100, 1000}, {100, 0, 3000}, {100, 50, 2000}, {300, 0, 6100}, {100, 150, 1000}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BaseLayoutReaction::flightTimeFor(c.max, c.power), c.ms) << c.max << " " << c.power;
}

TEST_F(BaseLayoutReactionTest, AClickDuringTheFlightHandsOverExactlyOnce) {
    const std::string text = handOver("m1", "Water", "Fire", {{"Steam", true}});
    post(text);
    screen->willAppear();
    EXPECT_EQ(screen->elementSetups, 1);
    EXPECT_EQ(app.sounds, std::vector<std::string>{"flight"});
    EXPECT_DOUBLE_EQ(screen->getFlightTime(), 1000);  // the paid edition's pentagram is always full
    EXPECT_EQ(screen->getGameName(), "m1");
    ASSERT_EQ(screen->getResults().size(), 1u);
    EXPECT_TRUE(screen->getResults()[0].isNew);
    screen->update(100);
    // The release comes 100 ms into a flight of 1000 ms and ends the show. The back press and the
    // "skip" after it must add nothing.
    EXPECT_TRUE(screen->mouseReleased(ofPoint(10, 10)));
    screen->onBackPressed();
    EXPECT_FALSE(screen->handleCommand("skip", {}));
    // 200 frames of 16 ms are 3200 ms, well past the flight, so a timeline still running would
    // hand over a second time here.
    for (int i = 0; i < 200; ++i) screen->update(16);  // the effects end meanwhile
    EXPECT_EQ(app.layouts, std::vector<std::string>{"ReactionResult"});
    const std::optional<ReactionOutcome> result = flow->reactionResults().takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->game, "m1");
    ASSERT_EQ(result->results.size(), 1u);
    EXPECT_EQ(result->results[0].name, "Steam");
    EXPECT_TRUE(result->results[0].isNew);
    EXPECT_EQ(result->sources, (std::vector<std::string>{"Water", "Fire"}));
    // takeResult() has already removed the one outcome, so anything counted here would be a
    // duplicate.
    EXPECT_EQ(resultMessages(), 0);
}

TEST_F(BaseLayoutReactionTest, WithoutAClickTheTimelineEndsAfterTheFlightAndTheBurst) {
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen->willAppear();
    ASSERT_NE(screen->findChild("ps_center", true), nullptr);
    EXPECT_FALSE(screen->findChild("ps_center", true)->isVisible());
    screen->update(500);
    EXPECT_EQ(app.sounds, std::vector<std::string>{"flight"});
    // 500 + 501 = 1001 ms, just past the flight of 1000 ms: the flash sounds and the hidden burst
    // becomes visible in the same update.
    screen->update(501);
    EXPECT_EQ(app.sounds, (std::vector<std::string>{"flight", "flash"}));
    Widget* burst = screen->findChild("ps_center", true);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isVisible());
    // The burst shares the parent of the flying particles, so both are placed in the same
    // coordinates.
    EXPECT_EQ(burst->getParent(), screen->findChild("ps_left_element", true)->getParent());
    EXPECT_FALSE(screen->isFinished());
    screen->update(16);  // the burst is removed at its parent's next update, and the screen hands over
    EXPECT_EQ(screen->findChild("ps_center", true), nullptr);
    EXPECT_TRUE(screen->isFinished());
    // This also empties the queue, so the next show can only find the text posted for it.
    EXPECT_EQ(resultMessages(), 1);
    EXPECT_EQ(app.layouts, std::vector<std::string>{"ReactionResult"});
    // The next show starts afresh.
    screen->willDisappear();
    screen->didDisappear();
    post(handOver("m1", "Water", "Earth", {{"Mud", false}}));
    screen->willAppear();
    EXPECT_FALSE(screen->isFinished());
    EXPECT_EQ(screen->getResults()[0].name, "Mud");
}

TEST_F(BaseLayoutReactionTest, WithoutAMessageTheScreenStillEndsAndHandsOverAnEmptyText) {
    screen->willAppear();
    EXPECT_TRUE(screen->getResults().empty());
    EXPECT_EQ(screen->getGameName(), "");
    // The frame count is dropped; isFinished() below tells a real ending from the cap.
    runToHandOver();
    EXPECT_TRUE(screen->isFinished());
    EXPECT_EQ(flow->reactionResults().hasResult(), true);
}

TEST_F(BaseLayoutReactionTest, CommandsSkipOrLeaveAndAnswerFalse) {
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen->willAppear();
    EXPECT_FALSE(screen->handleCommand("initialize", {}));
    EXPECT_FALSE(screen->handleCommand("unknown", {}));
    // Both commands answered false although a layout was opened, so the answer does not tell
    // whether a command had an effect.
    EXPECT_EQ(app.layouts, std::vector<std::string>{"Groups"});
    // Leaving for another layout is not the end of the reaction: the screen stays unfinished and
    // offers "Groups" as its resume target.
    EXPECT_FALSE(screen->isFinished());
    std::string target;
    screen->takeResumeTarget(target);
    EXPECT_EQ(target, "Groups");
}

TEST_F(BaseLayoutReactionTest, TheCounterCountsTheSpentLightDownInTheLastThirdOfTheFlight) {
    lightOn(50);  // light type 1: 10 light per new element
    EventRecorder drained{"pentagram_power_changed_d"};
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}, 20));
    screen->willAppear();
    // 50 of 100 light is left, so 1000 + 20 x 50 = 2000 ms.
    EXPECT_DOUBLE_EQ(screen->getFlightTime(), 2000);
    auto* power = dynamic_cast<Label*>(screen->findChild("power", true));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->getText(), "7");  // (50 + 20) / 10
    EXPECT_TRUE(power->isVisible());
    // The last third starts at about 1333 ms, so at 1300 the count has not moved and no event has
    // gone out.
    screen->update(1300);
    EXPECT_EQ(drained.count(), 0);
    screen->update(200);  // 1500 of 2000: a quarter of the last third, 65
    // The count runs from 70 down to 50, so a quarter of the way is 65; divided by 10 and cut to a
    // whole number it shows 6.
    EXPECT_EQ(power->getText(), "6");
    EXPECT_EQ(drained.count(), 1);
    screen->update(600);
    EXPECT_EQ(power->getText(), "5");
    EXPECT_EQ(screen->powerCounter().lastShown(), 50);
    EXPECT_EQ(power->getTextColor(), 0xffffffffu);
}

TEST_F(BaseLayoutReactionTest, TheCounterTurnsToTheAlarmColourAndHidesWithoutLight) {
    lightOn(3);
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}, 1));
    screen->willAppear();
    auto* power = dynamic_cast<Label*>(screen->findChild("power", true));
    // Only 3 light is left after the spending, and the colour is already opaque red when the
    // screen appears, before any update.
    EXPECT_EQ(power->getTextColor(), 0xffff0000u);
    screen->willDisappear();
    screen->didDisappear();
    // With light type 3 the counter is hidden even at a power of 100.
    lightOn(100, 3);
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}, 300));
    screen->willAppear();
    EXPECT_FALSE(power->isVisible());
    EXPECT_EQ(screen->cost(), 255);  // held to 8 bits by clamping
}

TEST_F(BaseLayoutReactionTest, PentagramPictureShowsTheLightTypeAndTheLevelOfThePower) {
    struct Case {
        unsigned power;
        const char* picture;
    };
    // The picture changes at 20 and at 40, and both sides of each step are tried. The last digit
    // falls as the power rises: 19 gives 3, 20 and 39 give 2, 40 gives 1.
    const Case cases[] = {{19, "interface/pentagram_01_3.png"}, {20, "interface/pentagram_01_2.png"},
                          {39, "interface/pentagram_01_2.png"}, {40, "interface/pentagram_01_1.png"}};
    for (const Case& c : cases) picture(c.picture, 4, 4);
    auto* image = dynamic_cast<KImage*>(screen->findChild("reaction_pentagram", true));
    for (const Case& c : cases) {
        lightOn(c.power);
        post(handOver("m1", "Water", "Fire", {{"Steam", true}}));
        screen->willAppear();
        EXPECT_EQ(image->getImage(), images->getImageOrNull(c.picture)) << c.power;
        // Each power gets a show of its own, since the picture is checked right after
        // willAppear().
        screen->willDisappear();
        screen->didDisappear();
    }
}

TEST_F(BaseLayoutReactionTest, StatusBarShowsTheEpisodeTypeUnlessTheGameHidesIt) {
    auto* bar = dynamic_cast<PaneControllerWidget*>(screen->findChild("status_bar", true));
    flow->findGame("q1")->setProperty("showStatusBar", "0");
    post(handOver("q1", "Water", "Fire", {{"Steam", true}}));
    screen->willAppear();
    for (int i = 0; i < 5; ++i) screen->update(16);
    // The page is chosen even while the bar is hidden.
    EXPECT_EQ(bar->getCurrentPage(), "quest");
    EXPECT_FALSE(bar->isVisible());
    screen->willDisappear();
    screen->didDisappear();
    post(handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen->willAppear();
    // Hiding belongs to the game shown, so the next game without the property gets its bar back.
    EXPECT_TRUE(bar->isVisible());
}

}  // namespace
