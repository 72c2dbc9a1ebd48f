// The reset panel's controller and the slide-to-reset handle.

#include "screens/main/ResetControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EpisodeTreeTestSupport.h"
#include "EventRecorder.h"
#include "core/EventPayload.h"
#include "ui/Dialog.h"

using namespace zs::test;

namespace {

using Strings = std::vector<std::string>;

// "event sender-is-control payload" of an event.
EventRecorder::Describer heardFrom(const void* control) {
    // The control's address is only compared with the event's first parameter, which tells its own
    // events from those of another sender. A payload counts as text only when it holds exactly one
    // string: "e_show self play" is e_show from this control with "play", while none or several
    // strings end the line in "?".
    return [control](Event& event) {
        const Strings* texts = eventTexts(&event);
        return event.name + (event.param1 == toEventParam(control) ? " self" : " other") +
               (texts && texts->size() == 1 ? " " + (*texts)[0] : " ?");
    };
}

class ResetControlTest : public EpisodeTreeFixture {};

TEST_F(ResetControlTest, ShowAndHideAnnounceOnceEachAndWaitForRunningEffects) {
    appear(R"(<Widget><ResetControl name="ctl" handler="resets" show="e_show" hide="e_hide"/></Widget>)");
    auto* ctl = find<ResetControl>("ctl");
    ASSERT_NE(ctl, nullptr);
    // Set up after the tree has appeared, so only what the commands below announce is recorded.
    EventRecorder heard({"e_show", "e_hide"}, heardFrom(ctl));
    struct Step {
        const char* command;
        bool answer;
        const char* event;  // "" for none
        bool shownAfter;
    } steps[] = {
        {"show", true, "e_show self play", true},
        {"show", true, "", true},  // twice: once
        {"toggle", true, "e_hide self play", false},
        {"eff_start", false, "", false},
        {"toggle", true, "", false},  // an effect runs: taken, nothing changes
        {"eff_finished", false, "", false},
        {"eff_finished", false, "", false},  // never below 0
        {"toggle", true, "e_show self play", true},
        {"fly", false, "", true},
    };
    // One control goes through all the rows, so each row starts from the state the row before left
    // and their order matters. With one effect running, toggle answers true but leaves the control
    // hidden and silent. The first eff_finished ends that effect and the second finds none left;
    // the toggle after them must work again, which shows the extra one left no debt.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        EXPECT_EQ(CommandRegistry::instance().find("resets"), ctl);
        EXPECT_EQ(ctl->handleCommand(s.command, {}), s.answer);
        // The whole list is compared, so a second announcement for one command fails as surely as
        // a missing one. That is why the list is emptied after every step.
        EXPECT_EQ(heard.lines, *s.event ? Strings{s.event} : Strings{});
        heard.lines.clear();
        EXPECT_EQ(ctl->isShown(), s.shownAfter);
        EXPECT_GE(ctl->getEffectCount(), 0);
    }
    // The handler name is bound to the control only while its tree is on the screen; after this
    // the registry must no longer hand out the pointer.
    root->willDisappear();
    EXPECT_EQ(CommandRegistry::instance().find("resets"), nullptr);
}

TEST_F(ResetControlTest, TheResetWidgetsUnderTheContainersChildrenTakeTheStartState) {
    // Three widgets are named "reset": one two levels below a, one directly in the panel and one
    // in c; b has none. The search goes through the container's children and looks below each of
    // them.
    const std::string panel =
        R"(<Widget name="panel"><Widget name="a"><Widget name="x"><Widget name="reset"/></Widget></Widget>)"
        R"(<Widget name="b"/><Widget name="reset"/><Widget name="c"><Widget name="reset"/></Widget></Widget>)";
    appear("<Widget>" + panel + R"(<ResetControl name="ctl" container="panel" showStartup="1"/></Widget>)");
    auto* ctl = find<ResetControl>("ctl");
    // a's (any depth) and c's; the container's own direct "reset" has no "reset" under it.
    ASSERT_EQ(ctl->getControlled().size(), 2u);
    for (Widget* w : ctl->getControlled()) EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ctl->isShown());

    // A container name that matches nothing does not fall back to the top of the tree, unlike a
    // missing attribute.
    appear("<Widget>" + panel + R"(<ResetControl name="ctl" container="nowhere"/></Widget>)");
    EXPECT_TRUE(find<ResetControl>("ctl")->getControlled().empty()) << "no container, nothing collected";

    // Without a container the top of the tree is one.
    appear("<Widget>" + panel + R"(<ResetControl name="ctl"/></Widget>)");
    // Looked up again, since the old pointer belongs to the first tree. Each child of the
    // container gives at most one widget: the panel is now a single child, so its three resets
    // count as one.
    ctl = find<ResetControl>("ctl");
    ASSERT_EQ(ctl->getControlled().size(), 1u) << "the panel's first reset found under it";
    // Without showStartup the collected widgets start hidden.
    EXPECT_FALSE(ctl->getControlled()[0]->isVisible());
}

TEST_F(ResetControlTest, UnlockGoesOnToTheGameFlow) {
    appear(R"(<Widget><ResetControl name="ctl"/></Widget>)");
    flow->leaveCurrentGame("e1");
    EXPECT_FALSE(flow->findGame("e2")->isUnlocked());
    // The answer is false although the command has done its work, so callers cannot read it as a
    // failure to unlock.
    EXPECT_FALSE(find<ResetControl>("ctl")->handleCommand("unlock", {"e2"}));
    EXPECT_TRUE(flow->findGame("e2")->isUnlocked());
}

// --- The slide ------------------------------------------------------------------------------------

class DragResetTest : public EpisodeTreeFixture {
protected:
    // A 400-wide strip: the handle (40 wide) at 0, the target (200 wide, centre 300) and the fade.
    DragResetWidget* slider(const std::string& threshold) {
        // The threshold argument is a whole attribute, or nothing, set into the open tag. Since
        // the strip stands at x 50, y 10, mouse points in the parent's units are the strip's own
        // plus that offset.
        appear(R"(<Widget><DragResetWidget name="slide" x="50" y="10" width="400" height="60" drag="handle" target="goal" alpha="fade" reset="e1" )" +
               threshold +
               R"(><Widget name="handle" x="0" y="10" width="40" height="40"/>)"
               R"(<Widget name="goal" x="200" y="0" width="200" height="60"/>)"
               R"(<Widget name="fade" x="0" y="0" width="40" height="60"/></DragResetWidget></Widget>)");
        return find<DragResetWidget>("slide");
    }
    // Drags the handle from its centre so that its centre ends at x (the strip's own units).
    void dragTo(DragResetWidget* s, float x) {
        // The point is fixed, so the handle must be at home before each drag. Grabbing the exact
        // centre makes the handle's centre follow the pointer with no offset.
        const ofPoint grab(50 + 20, 40);  // the handle's centre in the parent's units
        ASSERT_TRUE(s->mousePressed(grab));
        s->mouseDragged(ofPoint(50 + x, 40));
        s->mouseReleased(ofPoint(50 + x, 40));
    }
    // This is the left edge; the centre lies 20 further right.
    float handleX(DragResetWidget* s) { return s->getHandle()->getPosition().x; }
};

struct ThresholdCase {
    const char* label;
    const char* attribute;
    float threshold;
    float releaseAt;  // the handle's centre
    int state;
};

// Distances run from the handle's centre to the goal's at 300. Released at 241 it is 59 away,
// inside 60; at 250 it is 50 away, outside 40; at 261 it is 39 away, inside. A threshold of 1 is
// expected to give 60, just as no attribute does, whereas 40 is taken as it stands.
const ThresholdCase kThresholdCases[] = {
    {"absent: 0.3 of the target's width", "", 60, 241, DragResetWidget::kConfirming},
    {"absent, just outside", "", 60, 240, DragResetWidget::kReturning},  // exactly 60 apart: strict
    {"1 is still a share", R"(threshold="1")", 60, 250, DragResetWidget::kConfirming},
    {"40 is a distance", R"(threshold="40")", 40, 250, DragResetWidget::kReturning},
    {"40, inside", R"(threshold="40")", 40, 261, DragResetWidget::kConfirming},
};

TEST_F(DragResetTest, AReleaseCloserThanTheThresholdAsksOtherwiseTheHandleReturns) {
    for (const ThresholdCase& c : kThresholdCases) {
        SCOPED_TRACE(c.label);
        app.boxes.clear();
        // A new strip for each case, because one left waiting for its answer takes no further
        // press.
        DragResetWidget* s = slider(c.attribute);
        EXPECT_FLOAT_EQ(s->getThreshold(), c.threshold);
        dragTo(s, c.releaseAt);
        EXPECT_FLOAT_EQ(handleX(s), c.releaseAt - 20) << "moved sideways only";
        EXPECT_FLOAT_EQ(s->getHandle()->getPosition().y, 10);
        EXPECT_EQ(s->getDragState(), c.state);
        EXPECT_EQ(app.boxes.size(), c.state == DragResetWidget::kConfirming ? 1u : 0u);
        if (!app.boxes.empty()) {
            EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_RESET_CONFIRM");
            EXPECT_EQ(app.boxes[0].caption1 + "/" + app.boxes[0].caption2, "MESSAGEBOX_YES/MESSAGEBOX_NO");
            EXPECT_EQ(app.boxes[0].delegate, s);
        }
    }
}

TEST_F(DragResetTest, APressOffTheHandleOrWhileTheBoxAsksGrabsNothing) {
    DragResetWidget* s = slider("");
    EXPECT_FALSE(s->mousePressed(ofPoint(50 + 150, 40))) << "between handle and target";
    EXPECT_EQ(s->getDragState(), DragResetWidget::kIdle);
    EXPECT_FALSE(s->mousePressed(ofPoint(50 + 40, 40))) << "the handle's border is outside";
    dragTo(s, 300);
    ASSERT_EQ(s->getDragState(), DragResetWidget::kConfirming);
    // The pointer is on the handle here, which now covers 280 to 320, so the refusal comes from
    // the open question and not from a miss.
    EXPECT_FALSE(s->mousePressed(ofPoint(50 + 300, 40)));
    s->mouseReleased(ofPoint(50 + 300, 40));
    EXPECT_EQ(app.boxes.size(), 1u) << "one question at a time";
    EXPECT_FLOAT_EQ(handleX(s), 280) << "stays where it was released";
}

TEST_F(DragResetTest, TheHandleGlidesHomeAtTenPerSecondAndStopsExactlyThere) {
    DragResetWidget* s = slider("");
    // The centre at 120 is 180 from the goal, far outside the threshold of 60, so the handle
    // returns without a question.
    dragTo(s, 120);  // 100 from home
    ASSERT_EQ(s->getDragState(), DragResetWidget::kReturning);
    s->update(1000.0 / 60);
    // A frame takes ten times its length in seconds as a share of the gap: 10/60 of 100 is 16.7,
    // leaving 83.3.
    EXPECT_NEAR(handleX(s), 100 - 100 * 10.0 / 60, 1e-3) << "about 16.7 in the first frame";
    EXPECT_NE(s->getDragState(), DragResetWidget::kIdle);
    int frames = 1;
    // Taking a share of what remains would only come ever closer to 0, so the glide has to settle
    // on home itself. The limit of 1000 keeps a handle that never settles from hanging the test.
    while (s->getDragState() != DragResetWidget::kIdle && frames < 1000) {
        s->update(1000.0 / 60);
        ++frames;
    }
    EXPECT_FLOAT_EQ(handleX(s), 0);
    EXPECT_LT(frames, 60);
}

TEST_F(DragResetTest, ALongFrameNeverThrowsTheHandlePastHome) {
    DragResetWidget* s = slider("");
    dragTo(s, 120);
    // Unbounded, the step would be 0.5 x 10 x 100 = 500 and put the handle at -400.
    s->update(500);  // half a second: five times the gap at ten per second
    EXPECT_GE(handleX(s), 0.0f);
    EXPECT_LE(handleX(s), 100.0f);
    for (int i = 0; i < 3 && s->getDragState() != DragResetWidget::kIdle; ++i) s->update(500);
    EXPECT_EQ(s->getDragState(), DragResetWidget::kIdle);
    EXPECT_FLOAT_EQ(handleX(s), 0);
}

TEST_F(DragResetTest, TheFadeShowsAsTheHandleLeavesIt) {
    DragResetWidget* s = slider("");
    struct {
        float centre;
        float alpha;
    } cases[] = {{30, 0.25f}, {40, 0.5f}, {60, 1.0f}, {120, 1.0f}};
    // The expected alpha is the handle's left edge over 40, held at 1: centre 30 puts the edge at
    // 10 and gives 0.25, centre 120 puts it at 100 and still gives 1.
    for (const auto& c : cases) {
        ASSERT_TRUE(s->mousePressed(ofPoint(50 + 20, 40)));
        s->mouseDragged(ofPoint(50 + c.centre, 40));
        // The fade is read after an update of no length, with the handle still held, so no glide
        // disturbs the position.
        s->update(0);
        EXPECT_NEAR(find<Widget>("fade")->getAlpha(), c.alpha, 0.01) << c.centre;
        // Every centre here is at least 180 from the goal, so the release never asks. A question
        // would keep the strip from going idle and the wait below would not end.
        s->mouseReleased(ofPoint(50 + c.centre, 40));
        while (s->getDragState() != DragResetWidget::kIdle) s->update(100);
    }
}

TEST_F(DragResetTest, YesResetsAndPlaysTheGameAnythingElseLetsTheHandleGoHome) {
    flow->leaveCurrentGame("e1");
    flow->findGame("e1")->openElement("Steam", 0, false);
    // Clearing the current name lets the later check prove that the confirmed reset itself makes
    // e1 current.
    flow->setCurrentGameName("");
    DragResetWidget* s = slider("");
    FakeBoxes boxes;

    // The refusing answers come first, because a yes wipes the progress they must leave untouched.
    for (int result : {kMessageBoxRight, kMessageBoxClosed}) {
        dragTo(s, 300);
        s->dialogDidClose(boxes.box(result), 0);
        EXPECT_EQ(s->getDragState(), DragResetWidget::kReturning) << result;
        while (s->getDragState() != DragResetWidget::kIdle) s->update(100);
    }
    EXPECT_TRUE(flow->findGame("e1")->isElementOpen("Steam"));
    EXPECT_TRUE(application.lines.empty());

    dragTo(s, 300);
    Dialog notABox("plain");
    s->dialogDidClose(&notABox, 0);
    EXPECT_EQ(s->getDragState(), DragResetWidget::kConfirming) << "only a message box answers";
    s->dialogDidClose(boxes.box(kMessageBoxLeft), 0);
    // A yes puts the handle home at once, with no glide and no update needed.
    EXPECT_EQ(s->getDragState(), DragResetWidget::kIdle);
    EXPECT_FLOAT_EQ(handleX(s), 0);
    EXPECT_FALSE(flow->findGame("e1")->isElementOpen("Steam")) << "wiped";
    EXPECT_EQ(flow->getCurrentGameName(), "e1");
    EXPECT_EQ(application.lines, Strings{"play_episode e1  1"});
}

TEST_F(DragResetTest, WithoutHandleOrTargetNothingMovesOrAsks) {
    // No child is called "nothing", so the strip has a target but no handle. The press lands where
    // the handle would be and the release on the goal's centre, a drag that would otherwise ask.
    appear(R"(<Widget><DragResetWidget name="slide" width="400" height="60" drag="nothing" target="goal" reset="e1">)"
           R"(<Widget name="goal" x="200" width="200" height="60"/></DragResetWidget></Widget>)");
    auto* s = find<DragResetWidget>("slide");
    EXPECT_FALSE(s->mousePressed(ofPoint(20, 20)));
    s->mouseReleased(ofPoint(300, 20));
    s->update(16);
    EXPECT_EQ(s->getDragState(), DragResetWidget::kIdle);
    EXPECT_TRUE(app.boxes.empty());
}

}  // namespace
