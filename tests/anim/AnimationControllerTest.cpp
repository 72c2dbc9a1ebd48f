/*
 * Drives an AnimationController that hangs under the stage's box through its inputs: the appear
 * and disappear calls on the root, commands dispatched under its handler name, and the events on
 * its list. The tests load it from element text, let the tree appear, advance time by hand and
 * read the box's alpha or the controller's state. The command registry and the event manager are
 * shared by the whole process, so a controller must leave them by disappearing or by being
 * deleted, or later tests would find it.
 */
#include "anim/AnimationController.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "core/EventPayload.h"
#include "core/KEvent.h"

using namespace zs::test;

namespace {

// Each test gets a fresh stage, and the stage owns the controller through the box. The pointer
// from load is only borrowed and dies with the box.
class ControllerFixture : public ::testing::Test {
protected:
    // Loads a controller from the element text into the box of the stage (not yet shown).
    AnimationController* load(const std::string& xml) {
        // The tags have to be in the factory before loadFromXml looks through the children for an
        // action.
        registerEffectorClasses();
        // The document goes away when load returns, so the controller may keep no pointer to its
        // elements.
        TiXmlDocument document;
        auto controller = std::make_unique<AnimationController>();
        controller->loadFromXml("layouts/test.xml", parseElement(document, xml));
        return static_cast<AnimationController*>(stage.box->addOwnedChild(std::move(controller)));
    }
    // Frames of 10 ms until the controller stops (0: still running after the limit).
    static int framesUntilStopped(AnimationController& c, int limit = 500) {
        // The state is read after each update, so the result includes the frame that stopped it.
        // Counting from 1 keeps 0 free for "never stopped".
        for (int frame = 1; frame <= limit; ++frame) {
            c.update(10);
            if (c.getState() == AnimationController::kStopped) return frame;
        }
        return 0;
    }
    WidgetStage stage;
};

// A fade of 100 ms from 0 to 1, so alpha reads as time: 60 ms give 0.6. The unknown tag in front,
// the second action behind and the blank event name are there for the loading test; autoPlay is
// off so that each test picks its own start.
constexpr const char* kFade = R"(<AnimController handler="fader" autoPlay="0" events="go_fade, ,other">
    <NotAnAction/>
    <EfxAlpha from="0" to="1" duration="0.1"/>
    <EfxWait/>
</AnimController>)";

TEST_F(ControllerFixture, ReadsItsAttributesAndTheFirstUsableChild) {
    AnimationController* c = load(kFade);
    EXPECT_EQ(c->getHandlerName(), "fader");
    EXPECT_FALSE(c->isAutoPlay());
    EXPECT_TRUE(c->isEnabled());
    // The list has three entries, but the one holding just a space is dropped.
    EXPECT_EQ(c->getEventNames(), (std::vector<std::string>{"go_fade", "other"}));
    // The unknown tag is passed over, and the EfxWait after the fade does not replace it.
    EXPECT_NE(dynamic_cast<EffectorWidgetAlpha*>(c->getAction()), nullptr);
}

TEST_F(ControllerFixture, AutoPlayRunsTheActionOnTheContainingWidget) {
    AnimationController* c = load(R"(<AnimController><EfxAlpha from="0" to="1" duration="0.1"/></AnimController>)");
    // Appearing starts the action; loading alone does not.
    stage.root.willAppear();
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
    c->update(50);
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    // 50 of the 100 ms are already spent, so five frames of 10 ms remain.
    EXPECT_EQ(framesUntilStopped(*c), 5);
    EXPECT_FLOAT_EQ(stage.box->getAlpha(), 1.0f);
}

TEST_F(ControllerFixture, WithoutAutoPlayNothingMovesUntilPlayed) {
    AnimationController* c = load(kFade);
    // A value at neither end of the fade, so that a single write by the action would show.
    stage.box->setAlpha(0.25f);
    stage.root.willAppear();
    c->update(50);
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
    EXPECT_NEAR(stage.box->getAlpha(), 0.25f, 0.01f);
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("play", {}, "fader")));
    // The 50 ms that passed while stopped do not count: the fade starts at 0 here and reaches 0.5,
    // not 1.
    c->update(50);
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, PauseResumesAndForceRestarts) {
    AnimationController* c = load(kFade);
    stage.root.willAppear();
    auto& registry = CommandRegistry::instance();
    registry.dispatch(Command("play", {}, "fader"));
    c->update(60);
    registry.dispatch(Command("pause", {}, "fader"));
    // Paused time is lost to the action, so alpha stays at 0.6. The play below then goes on from
    // 60 ms to 70 ms, and only "force" takes it back to 0, giving 0.1 after 10 ms.
    c->update(30);
    EXPECT_NEAR(stage.box->getAlpha(), 0.6f, 0.01f);
    registry.dispatch(Command("play", {}, "fader"));
    c->update(10);
    EXPECT_NEAR(stage.box->getAlpha(), 0.7f, 0.01f);
    registry.dispatch(Command("play", {"force"}, "fader"));
    c->update(10);
    EXPECT_NEAR(stage.box->getAlpha(), 0.1f, 0.01f);
    // The handler is registered, but dispatch still gives false for a command the controller does
    // not know.
    EXPECT_FALSE(registry.dispatch(Command("rewind", {}, "fader")));
    registry.dispatch(Command("stop", {}, "fader"));
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, AFinishedActionStopsAndAPlainPlayRestartsIt) {
    AnimationController* c = load(kFade);
    stage.root.willAppear();
    c->play(false);
    EXPECT_EQ(framesUntilStopped(*c), 10);
    // No force is needed once the action has finished: it begins at 0 again, hence 0.1 after one
    // frame.
    c->play(false);
    c->update(10);
    EXPECT_NEAR(stage.box->getAlpha(), 0.1f, 0.01f);
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, StartConditionHoldsThePlay) {
    stage.box->setProperty("ready", "0");
    AnimationController* c =
        load(R"(<AnimController start_if="$property.ready == 1"><EfxWait duration="1"/></AnimController>)");
    // The automatic play is refused here, because the condition compares 0 with 1.
    stage.root.willAppear();
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
    stage.box->setProperty("ready", "1");
    // The condition is evaluated again at this play and sees the new property value.
    c->play(false);
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
}

// One event and its result. Alpha tells the cases apart: 0.6 means time stood still, 0.7 that the
// action ran on, 0.1 that it started over.
struct EventCase {
    std::vector<std::string> list;  // sent as a text list
    int state;                      // after the event, from playing at 60 ms
    float alphaAfter10ms;
};

TEST_F(ControllerFixture, TextListEventsAreCommands) {
    AnimationController* c = load(kFade);
    stage.root.willAppear();
    // The first text is the command and the second its argument. An empty list acts as a plain
    // play, which leaves a playing action alone.
    const EventCase cases[] = {
        {{"stop"}, AnimationController::kStopped, 0.6f},
        {{"play", "force"}, AnimationController::kPlaying, 0.1f},
        {{"pause"}, AnimationController::kPaused, 0.6f},
        {{}, AnimationController::kPlaying, 0.7f},            // plays on
        {{"", "force"}, AnimationController::kPlaying, 0.7f},  // "play" with ("", "force"): not forced
        {{"jump"}, AnimationController::kPlaying, 0.7f},       // unknown: nothing changes
    };
    for (const EventCase& e : cases) {
        // Forced, because the case before may have left the controller stopped, paused or further
        // on.
        c->play(true);
        c->update(60);
        sendTextListEvent("go_fade", 0, e.list);
        // The empty list has no first text, so the message must not index it.
        EXPECT_EQ(c->getState(), e.state) << (e.list.empty() ? "" : e.list[0]);
        c->update(10);
        EXPECT_NEAR(stage.box->getAlpha(), e.alphaAfter10ms, 0.01f) << (e.list.empty() ? "" : e.list[0]);
    }
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, DocumentEventsGiveCmdAndForce) {
    AnimationController* c = load(kFade);
    stage.root.willAppear();
    c->play(true);
    c->update(60);
    {
        KEvent event("go_fade", 0, R"({"cmd": "play", "force": true})");
        // The result is false although the event takes effect, as the restart to 0.1 below shows.
        EXPECT_FALSE(EventManager::instance().sendEvent(&event));
    }
    c->update(10);
    EXPECT_NEAR(stage.box->getAlpha(), 0.1f, 0.01f);
    {
        KEvent event("go_fade", 0, R"({"cmd": "play", "force": 1})");  // not the boolean true
        EventManager::instance().sendEvent(&event);
        KEvent empty("go_fade", 0, "{}");
        EventManager::instance().sendEvent(&empty);
    }
    // Both events count as plain plays, so the fade moves from 10 to 20 ms. Had the number 1
    // counted as force, alpha would be 0.1 again.
    c->update(10);
    EXPECT_NEAR(stage.box->getAlpha(), 0.2f, 0.01f);
    // A plain event with a number where a list would be is not read: it plays.
    sendNamedEvent("go_fade", 0, 12345);
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, DisabledControllerIgnoresEventsButObeysCommands) {
    AnimationController* c = load(R"(<AnimController handler="h" enabled="0" autoPlay="0" events="ev">
        <EfxWait duration="1"/></AnimController>)");
    stage.root.willAppear();
    // With autoPlay off nothing else could start it, so the stopped state shows that the event was
    // ignored.
    sendTextListEvent("ev", 0, {"play"});
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
    CommandRegistry::instance().dispatch(Command("play", {}, "h"));
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
    stage.root.willDisappear();
}

TEST_F(ControllerFixture, RegisteredOnlyWhileShownAndStoppedWhenGone) {
    AnimationController* c = load(kFade);
    auto& registry = CommandRegistry::instance();
    EXPECT_EQ(registry.find("fader"), nullptr);
    stage.root.willAppear();
    EXPECT_EQ(registry.find("fader"), c);
    // Exactly one listener, which also relies on the other tests having left the shared event
    // manager.
    EXPECT_EQ(EventManager::instance().listeners("go_fade").size(), 1u);
    c->play(true);
    c->update(50);
    stage.root.willDisappear();
    stage.root.didDisappear();
    EXPECT_EQ(registry.find("fader"), nullptr);
    EXPECT_TRUE(EventManager::instance().listeners("go_fade").empty());
    EXPECT_EQ(c->getState(), AnimationController::kStopped);
}

TEST_F(ControllerFixture, KeptRunningWhenStopOnDisappearIsCleared) {
    AnimationController* c = load(kFade);
    // By default the controller stops when its widget is gone, as the test above shows.
    c->stopOnDisappear = false;
    stage.root.willAppear();
    c->play(true);
    stage.root.willDisappear();
    stage.root.didDisappear();
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
}

TEST_F(ControllerFixture, DestroyedWhileRegisteredLeavesTheRegistry) {
    AnimationController* c = load(kFade);
    stage.root.willAppear();
    ASSERT_EQ(CommandRegistry::instance().find("fader"), c);
    // The tree never disappears in this test, so the deletion itself must undo the registration.
    // From here on c dangles and only the name may be used.
    stage.box->removeChild(c);  // owned: deleted
    EXPECT_EQ(CommandRegistry::instance().find("fader"), nullptr);
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("play", {}, "fader")));
    EXPECT_FALSE(sendTextListEvent("go_fade", 0, {"play"}));
}

TEST_F(ControllerFixture, EmptyContainerStopsInTheFirstUpdate) {
    AnimationController* c = load("<AnimController><ActionChain/></AnimController>");
    stage.root.willAppear();
    // A chain without steps is finished at once, but it takes an update to notice.
    EXPECT_EQ(framesUntilStopped(*c), 1);
}

TEST_F(ControllerFixture, WithoutActionOnlyTheStateChanges) {
    AnimationController* c = load("<AnimController><Nothing/></AnimController>");
    stage.root.willAppear();
    EXPECT_EQ(c->getAction(), nullptr);
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
    // There is no action to report an end, so passing time does not stop the controller.
    c->update(10);
    EXPECT_EQ(c->getState(), AnimationController::kPlaying);
}

TEST_F(ControllerFixture, RepeatOfThreeStopsTheControllerInTheSameFrame) {
    AnimationController* c =
        load(R"(<AnimController><ActionRepeat repeat="3"><EfxWait duration="0.05"/></ActionRepeat></AnimController>)");
    stage.root.willAppear();
    // A repeat that needed one more frame to see its own end would give 16.
    EXPECT_EQ(framesUntilStopped(*c), 15);  // 5 frames per iteration, the next starting in the frame after
}

TEST_F(ControllerFixture, MarkedForDeleteWithoutPathRemovesTheContainingWidget) {
    load("<AnimController><EfxMarkedForDelete/></AnimController>");
    stage.root.willAppear();
    // Afterwards stage.box dangles, and the controller is gone with it; only the root may be
    // asked.
    stage.root.update(10);  // the box marks itself, the root removes it after the walk
    EXPECT_EQ(stage.root.findChild("box", false), nullptr);
}

}  // namespace
