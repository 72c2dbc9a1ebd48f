/*
 * Tests two widgets that are built from small inline layouts and driven through events. The score
 * half posts JSON documents under "e_score" and reads the text back from the child label "value",
 * while recorders on "e_play" count the requests for an animation. The synergy half changes the
 * light power through Pentagram and compares the widget's percentages with the value of its
 * "_mask" progress bar. In both halves the fixture owns the widget tree through root, so the raw
 * pointers handed to a test live only as long as that tree.
 */
#include "screens/main/ScoreWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EventRecorder.h"
#include "LogCapture.h"
#include "core/ConfigKeys.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"
#include "game/Pentagram.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

using namespace zs::test;

namespace {

class ScoreWidgetTest : public BasicWidgetFixture {
protected:
    // The layouts name their widgets by tag, so the factory has to know these classes before the
    // first load.
    ScoreWidgetTest() { registerReactionScreenClasses(Factory::instance()); }

    // Returns a widget that has already appeared. The pointer belongs to root, so the next call,
    // which replaces root, invalidates it.
    ScoreWidget* makeScore(const std::string& attributes) {
        // A file of its own per widget: parsed layouts are cached by name.
        root = load(R"(<Widget><ScoreWidget name="score" )" + attributes +
                        R"(><Widget name="box"><Text name="value" width="100" height="20"/></Widget></ScoreWidget></Widget>)",
                    "score" + std::to_string(++m_files) + ".xml");
        auto* score = dynamic_cast<ScoreWidget*>(root->findChild("score", true));
        EXPECT_NE(score, nullptr);
        root->willAppear();
        return score;
    }
    // Relies on a Text named "value" as in makeScore's layout; the test that puts an Image there
    // never calls this.
    std::string shown() { return dynamic_cast<Label*>(root->findChild("value", true))->getText(); }
    // The event is a local and the tests read the label straight afterwards, so the widget has to
    // handle it before sendEvent returns.
    void send(const std::string& json) {
        KEvent event("e_score", 0, json);
        EventManager::instance().sendEvent(&event);
    }

    std::unique_ptr<Widget> root;

private:
    int m_files = 0;
};

TEST_F(ScoreWidgetTest, ShowsTheCaughtNumbersAndAsksForTheAnimationUnlessTold) {
    EventRecorder played{"e_play"};
    std::vector<std::string> commands;
    // A second recorder on the same event keeps the texts it carries; each new event overwrites
    // the previous ones.
    EventRecorder described{{"e_play"}, [&commands](Event& e) {
                                const auto* texts = eventTexts(&e);
                                if (texts) commands = *texts;
                                return e.name;
                            }};
    ScoreWidget* score = makeScore(R"(two="1" catch="e_score" send="e_play")");
    EXPECT_EQ(score->getFormat(), "%d/%d");
    EXPECT_EQ(shown(), "0/0");
    EXPECT_EQ(played.count(), 0);  // the default document says playAni false

    send(R"({"value": [3, 10]})");
    EXPECT_EQ(shown(), "3/10");
    ASSERT_EQ(played.count(), 1);
    EXPECT_EQ(played.records[0].param1, toEventParam(score));
    EXPECT_EQ(commands, std::vector<std::string>{"play"});

    send(R"({"value": [4, 10], "playAni": false})");
    EXPECT_EQ(shown(), "4/10");
    EXPECT_EQ(played.count(), 1);
    // No "value" array: the text stays, the animation still follows "playAni".
    send(R"({"value": 7, "playAni": true})");
    EXPECT_EQ(shown(), "4/10");
    EXPECT_EQ(played.count(), 2);
    // An empty object asks for no animation, although the first document, which had a "value" but
    // no "playAni" either, did.
    send("{}");
    EXPECT_EQ(played.count(), 2);
}

TEST_F(ScoreWidgetTest, AOneNumberFormatShowsAPlainNumber) {
    makeScore(R"(catch="e_score")");
    EXPECT_EQ(shown(), "0");
    // With a single placeholder a bare number is accepted as well as an array; the two-placeholder
    // widget above kept its text when sent a bare 7.
    send(R"({"value": 750, "playAni": true})");
    EXPECT_EQ(shown(), "750");
}

TEST_F(ScoreWidgetTest, FormatsTableOfValueArrays) {
    struct Case {
        const char* attributes;
        const char* json;
        const char* text;
    };
    // Fractions are cut toward zero: 5.9 gives 5 and -2.7 gives -2, not -3. Surplus numbers such
    // as the 9 are dropped, an empty array still reads "0/0", and "alias" replaces the built-in
    // format.
    const Case cases[] = {
        {R"(catch="e_score")", R"({"value":[5]})", "5"},
        {R"(catch="e_score")", R"({"value":[5.9, 2]})", "5"},  // one placeholder takes the first; the extra one is logged
        {R"(two="1" catch="e_score")", R"({"value":[]})", "0/0"},
        {R"(two="1" catch="e_score")", R"({"value":[-2.7, 8, 9]})", "-2/8"},
        {R"(catch="e_score" alias="%d of %d")", R"({"value":[1, 2]})", "1 of 2"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A new widget for each case, so no text left by the previous one can satisfy the check.
        makeScore(c.attributes);
        send(c.json);
        EXPECT_EQ(shown(), c.text) << c.attributes << " " << c.json;
    }
}

TEST_F(ScoreWidgetTest, OneNumberForTwoPlaceholdersIsFilledSafelyAndLogged) {
    LogCapture log;
    makeScore(R"(two="1" catch="e_score")");
    send(R"({"value":[3]})");
    // The placeholder that got no number stays in the text as written.
    EXPECT_EQ(shown(), "3/%d");
    EXPECT_TRUE(log.contains("Format"));
}

TEST_F(ScoreWidgetTest, WithoutAValueLabelEveryDocumentIsIgnored) {
    root = load(R"(<Widget><ScoreWidget name="score" catch="e_score"><Image name="value"/></ScoreWidget></Widget>)");
    root->willAppear();
    send(R"({"value":[1]})");  // nothing to crash on
    SUCCEED();
}

// Maximum and starting power are both 100, so a power reads directly as a percentage: setPower(40)
// means 40 percent.
class SynergyWidgetTest : public BasicWidgetFixture {
protected:
    SynergyWidgetTest() {
        registerReactionScreenClasses(Factory::instance());
        device.gameType = Pentagram::kLightGameType;
        app.config().setUInt(cfg::kLightpowerMaxPower, 100);
        app.config().setUInt(cfg::kInitgameParamsLightPower, 100);
    }
    // Leaves willAppear to the test, unlike makeScore.
    SynergyWidget* make() {
        root = load(R"(<Widget><SynergyWidget name="syn"><ProgressBarWidget name="_mask" width="100" height="10"/></SynergyWidget></Widget>)");
        auto* w = dynamic_cast<SynergyWidget*>(root->findChild("syn", true));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The mask covers the missing share, 1 - displayed / 100: a display of 30 percent gives 0.7.
    double mask() { return dynamic_cast<ProgressBarWidget*>(root->findChild("_mask", true))->getValue(); }

    std::unique_ptr<Widget> root;
};

TEST_F(SynergyWidgetTest, DrainsByAFixedShareOfTheDifferenceEachUpdate) {
    SynergyWidget* w = make();
    root->willAppear();
    EXPECT_NEAR(mask(), 0.0, 1e-6);
    Pentagram::setPower(40);  // sends "pentagram_power_changed"
    EXPECT_EQ(w->targetPercent(), 40);
    root->update(16);
    EXPECT_FLOAT_EQ(w->displayedPercent(), 100.0f);  // no drain yet
    // The drop set the target at once, but the display starts to move only after this second
    // event.
    sendNamedEvent("pentagram_power_changed_d", 0, 0);
    root->update(1000);  // the step does not depend on the frame time
    // One step takes 2.6 percent of the remaining difference: (100 - 40) * 0.026 = 1.56, which
    // leaves 98.44 and a mask of 0.0156.
    EXPECT_NEAR(w->displayedPercent(), 98.44f, 1e-4);
    EXPECT_NEAR(mask(), 0.0156, 1e-5);
    for (int i = 0; i < 500; ++i) root->update(16);
    // Each step is a share of what is left, so the display approaches 40 without reaching it.
    EXPECT_GT(w->displayedPercent(), 40.0f);
    EXPECT_NEAR(w->displayedPercent(), 40.0f, 0.01f);
    // Disappearing ends the drain even though the display is not exactly on target, and the target
    // becomes the previous percentage.
    root->willDisappear();
    EXPECT_FALSE(w->isDraining());
    EXPECT_EQ(w->previousPercent(), 40);
}

TEST_F(SynergyWidgetTest, ARiseShowsAtTheNextAppearanceWithoutMovingTheMask) {
    app.config().setUInt(cfg::kInitgameParamsLightPower, 30);
    SynergyWidget* w = make();
    root->willAppear();
    EXPECT_NEAR(mask(), 0.7, 1e-6);
    Pentagram::setPower(80);
    root->update(16);
    EXPECT_NEAR(mask(), 0.7, 1e-6);
    // A rise is remembered at once while the mask keeps its 0.7; the next willAppear draws it as 1
    // - 0.8 = 0.2.
    EXPECT_EQ(w->previousPercent(), 80);
    root->willDisappear();
    root->didDisappear();
    root->willAppear();
    EXPECT_NEAR(mask(), 0.2, 1e-6);
}

}  // namespace
