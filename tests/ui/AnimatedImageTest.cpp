/*
 * Drives frame animations loaded from small XML layouts and checks which frame shows, for how
 * long, and whether play goes on. The fixture writes three pictures, loads each layout under a
 * file name of its own and starts its appearance; the tests then pass time in by hand through
 * update, in milliseconds. Commands arrive as events, and the use counts of the pictures are read
 * from the fixture's image manager.
 */
#include "ui/AnimatedImage.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"

using namespace zs::test;

namespace {

class AnimatedFixture : public BasicWidgetFixture {
protected:
    AnimatedFixture() {
        for (const char* name : {"f0.png", "f1.png", "f2.png"}) picture(name, 8, 8);
    }
    // Wraps the XML in a root widget, loads it and starts its appearance, but leaves didAppear to
    // the test, as events are heard only until then. The cast gives null when the first child is
    // of another class than T.
    template <class T = AnimatedImage>
    T* shown(const std::string& xml) {
        top = load("<W width=\"400\" height=\"300\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<T*>(top->getChildren().at(0));
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST(AnimatedImageDuration, ParsesMillisecondsSecondsAndFallsBack) {
    struct Case {
        const char* text;
        double ms;
    };
    // A bare number counts as seconds, so "2" is 2000 ms; an unknown unit or no number at all
    // gives 100 ms.
    const Case cases[] = {{"250ms", 250}, {"0.25s", 250}, {"0.25", 250}, {"2", 2000}, {"3min", 100}, {"x", 100}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(AnimatedImage::parseDuration(c.text), c.ms) << c.text;
}

TEST_F(AnimatedFixture, FramesAdvanceByTheirOwnDurations) {
    AnimatedImage* a = shown(R"(<Animation loop="0"><Frame image="f0.png" duration="100ms"/>
        <Frame image="f1.png" duration="200ms"/><Frame image="f2.png" duration="300ms"/></Animation>)");
    ASSERT_EQ(a->frames().size(), 3u);
    struct Step {
        double dt;
        std::size_t frame;
        double time;
        bool playing;
    };
    // After 100 ms, 350 more make 450: less 100 and 200, that is 150 into frame 2. Another 400
    // make 550, less 300 leaves 250, and with no loop the last frame stays and play stops.
    const Step steps[] = {
        {50, 0, 50, true}, {50, 0, 100, true},  // exactly the duration: not yet past it
        {350, 2, 150, true}, {400, 2, 250, false},
    };
    for (const Step& s : steps) {
        a->update(s.dt);
        EXPECT_EQ(a->currentFrame(), s.frame) << s.dt;
        EXPECT_DOUBLE_EQ(a->frameTime(), s.time) << s.dt;
        EXPECT_EQ(a->isPlaying(), s.playing) << s.dt;
    }
    EXPECT_EQ(a->getImage(), a->frames()[2].image);
}

TEST_F(AnimatedFixture, DefaultDurationComesFromFpsOverDuration) {
    // 20 frames a second make 50 ms a frame, which wins over the 1s of the animation; a duration
    // on the frame itself wins over both.
    AnimatedImage* a = shown(R"(<Animation fps="20" duration="1s"><Frame image="f0.png"/><Frame image="f1.png" duration="7ms"/></Animation>)");
    EXPECT_DOUBLE_EQ(a->frameDescriptions()[0].durationMs, 50);
    EXPECT_DOUBLE_EQ(a->frameDescriptions()[1].durationMs, 7);
}

TEST_F(AnimatedFixture, FramesWithoutTimeCannotSpinTheUpdate) {
    AnimatedImage* a = shown(R"(<Animation><Frame image="f0.png" duration="0"/><Frame image="f1.png" duration="0"/></Animation>)");
    a->update(1000);  // would never return if zero durations were caught up
    EXPECT_EQ(a->currentFrame(), 1u);
    a->update(1000);
    EXPECT_EQ(a->currentFrame(), 0u);
}

TEST_F(AnimatedFixture, EventsPlayRestartAndStopWhileAppearing) {
    AnimatedImage* a = shown(R"(<Animation events="anim_cmd, ,other" stopped="1" duration="100ms">
        <Frame image="f0.png"/><Frame image="f1.png"/><Frame image="f2.png"/></Animation>)");
    EXPECT_EQ(a->eventNames(), (std::vector<std::string>{"anim_cmd", "other"}));
    a->update(500);
    EXPECT_EQ(a->currentFrame(), 0u);  // stopped until told

    sendTextListEvent("anim_cmd", 0, {});
    a->update(150);
    EXPECT_EQ(a->currentFrame(), 1u);
    sendTextListEvent("anim_cmd", 0, {"stop"});
    a->update(500);
    EXPECT_EQ(a->currentFrame(), 1u);
    // With "force" the play starts over at frame 0 rather than going on from frame 1, where it
    // stopped.
    sendTextListEvent("anim_cmd", 0, {"play", "force"});
    EXPECT_EQ(a->currentFrame(), 0u);
    EXPECT_TRUE(a->isPlaying());
    // The same command can come as JSON text, here under the second name of the list.
    KEvent stop("other", 0, R"({"cmd":"stop"})");
    EventManager::instance().sendEvent(&stop);
    EXPECT_FALSE(a->isPlaying());

    // Once its appearance completed it hears nothing more.
    top->didAppear();
    sendTextListEvent("anim_cmd", 0, {"play"});
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimatedFixture, FramesHoldOneReferenceEachUntilReleased) {
    AnimatedImage* a = shown(R"(<Animation><Frame image="f0.png"/><Frame image="f0.png"/><Frame/></Animation>)");
    EXPECT_EQ(a->frames().size(), 2u);  // a frame without image is skipped
    // Two frames share the picture, so it is counted twice; both counts must go once the widget
    // has disappeared.
    EXPECT_EQ(images->useCount("f0.png"), 2u);
    top->willDisappear();
    top->didDisappear();
    EXPECT_TRUE(a->frames().empty());
    EXPECT_EQ(images->useCount("f0.png"), 0u);
}

TEST_F(AnimatedFixture, PeriodicAnimationPlaysOnceAfterEachRandomPause) {
    // A period of "3,1" means 3 seconds give or take 1, hence the bounds of 2000 and 4000 ms.
    auto* p = shown<PeriodicAnimatedImage>(R"(<PeriodicAnimation period="3,1" duration="100ms">
        <Frame image="f0.png"/><Frame image="f1.png"/></PeriodicAnimation>)");
    for (int round = 0; round < 3; ++round) {
        const double pause = p->countdown();
        EXPECT_GE(pause, 2000) << round;
        EXPECT_LT(pause, 4000) << round;
        EXPECT_FALSE(p->isPlaying());
        double waited = 0;
        while (!p->isPlaying() && waited < 5000) {
            p->update(10);
            waited += 10;
        }
        EXPECT_NEAR(waited, pause, 10) << round;
        p->update(150);
        EXPECT_EQ(p->currentFrame(), 1u);
        p->update(100);  // past the last frame: the play ends
        EXPECT_FALSE(p->isPlaying());
        p->update(0);  // a new pause is drawn
    }
}

}  // namespace
