/*
 * Checks how chains, groups and repeats run their child actions: when each child starts, when the
 * container counts as finished, and what reset, finish and target resolution pass down to the
 * children. Actions are built from XML and driven by hand with fixed time steps, so the results
 * are exact frame counts. Times in the XML are in seconds, while update() takes milliseconds.
 * Where a child touches a widget, resolveTarget has to run before the first update.
 */
#include "anim/ActionContainers.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "RecordingEffector.h"
#include "anim/ActionKinds.h"

using namespace zs::test;

namespace {

// How many 16 ms frames the action takes until it reports finished (0: not within the limit).
int framesUntilFinished(Effector& action, int limit = 1000, double step = 16) {
    // Counting starts at 1 and the check follows the update, so an action that was finished from
    // the start still reports 1 and 0 is free to mean "not within the limit".
    for (int frame = 1; frame <= limit; ++frame) {
        action.update(step);
        if (action.isFinished()) return frame;
    }
    return 0;
}

// Six frames of 16 ms make 96 ms, so a 100 ms wait ends on the seventh, at 112 ms. The extra 12 ms
// are dropped; if they were carried over, the 300 ms would be done after 19 frames and not 21.
TEST(ActionChain, EachStepStartsFromZeroOnTheFrameAfterItsPredecessor) {
    auto chain = actionAs<ActionChain>(R"(<ActionChain>
        <EfxWait duration="0.1"/><EfxWait duration="0.1"/><EfxWait duration="0.1"/>
    </ActionChain>)");
    ASSERT_EQ(chain->getActions().size(), 3u);
    EXPECT_EQ(framesUntilFinished(*chain), 21);  // 7 frames each, no surplus carried
}

// The index may equal the number of steps: 2 here means both steps are done, so it must not be
// used to look up an action without a check.
TEST(ActionChain, StepIndexTrace) {
    auto chain = actionAs<ActionChain>(R"(<ActionChain><EfxWait duration="0.05"/><EfxWait/></ActionChain>)");
    std::vector<std::size_t> steps;
    for (int frame = 0; frame < 5; ++frame) {
        chain->update(20);
        steps.push_back(chain->getCurrentStep());
    }
    // 20, 40, 60 ms: the first ends on the third frame; the zero-length second on the fourth.
    EXPECT_EQ(steps, (std::vector<std::size_t>{0, 0, 1, 2, 2}));
}

// If the 5 second delay counted, alpha would not have moved after 50 ms. After 100 ms the fade is
// done but the wait has 100 ms left, so the group goes on until its longest child ends.
TEST(ActionGroup, ChildrenRunTogetherAndTheGroupsDelayHoldsNothingBack) {
    WidgetStage stage;
    auto group = actionAs<ActionGroup>(R"(<ActionGroup delay="5">
        <EfxAlpha from="0" to="1" duration="0.1"/>
        <EfxWait duration="0.2"/>
    </ActionGroup>)");
    group->resolveTarget(&stage.root, stage.box);
    group->update(50);
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    group->update(50);
    EXPECT_FALSE(group->isFinished());
    group->update(100);
    EXPECT_TRUE(group->isFinished());
}

// No update is needed before isFinished() is true. Child elements that name no action are left out
// of the list, not kept as null entries.
TEST(ActionContainers, EmptyContainersAreFinishedAtOnce) {
    EXPECT_TRUE(actionAs<ActionGroup>("<ActionGroup/>")->isFinished());
    EXPECT_TRUE(actionAs<ActionChain>("<ActionChain/>")->isFinished());
    EXPECT_TRUE(actionAs<ActionGroup>("<ActionGroup><Unknown/><Widget/></ActionGroup>")->getActions().empty());
}

// One resolveTarget call on the group settles the children's targets too, before any update.
TEST(ActionContainers, ChildrenWithoutPathTakeTheContainersTarget) {
    WidgetStage stage;
    auto* other = stage.root.addOwnedChild(std::make_unique<Widget>("other"));
    auto group = actionAs<ActionGroup>(R"(<ActionGroup path="other">
        <EfxWait/><EfxWait path="../box"/><EfxWait path="nowhere"/>
    </ActionGroup>)");
    EXPECT_EQ(group->resolveTarget(&stage.root, stage.box), other);
    EXPECT_EQ(group->getActions()[0]->getTarget(), other);
    EXPECT_EQ(group->getActions()[1]->getTarget(), stage.box);  // walked from the root: ".." stays there
    EXPECT_EQ(group->getActions()[2]->getTarget(), other);     // a path that leads nowhere falls back
}

// One row of the table below; iterations is the completed count at the moment the frame loop
// stopped, whether by finishing or at the 100 frame limit.
struct RepeatCase {
    const char* xml;
    int framesUntilFinished;  // 0: still running after 100 frames
    int iterations;
};

// An endless repeat fits 50 iterations of two frames into 100 frames. A false repeat_if still
// allows one iteration, because the condition takes effect after an iteration ends. With a
// duration of 0.5 the limit falls on frame 10, where the fifth iteration would also end, and that
// one is not counted: hence 4.
TEST(ActionRepeat, CountsIterations) {
    // The inner wait takes 100 ms; frames are 50 ms; a new iteration starts on the frame after.
    const RepeatCase cases[] = {
        {R"(<ActionRepeat repeat="3"><EfxWait duration="0.1"/></ActionRepeat>)", 6, 3},
        {R"(<ActionRepeat repeat="1"><EfxWait duration="0.1"/></ActionRepeat>)", 2, 1},
        {R"(<ActionRepeat><EfxWait duration="0.1"/></ActionRepeat>)", 0, 50},
        {R"(<ActionRepeat repeat="0"><EfxWait duration="0.1"/></ActionRepeat>)", 0, 50},
        {R"(<ActionRepeat repeat="-4"><EfxWait duration="0.1"/></ActionRepeat>)", 0, 50},
        {R"(<ActionRepeat repeat="3"/>)", 0, 0},  // nothing to repeat never counts
        {R"(<ActionRepeat repeat="2" repeat_if="1 == 0"><EfxWait duration="0.1"/></ActionRepeat>)", 2, 1},
        {R"(<ActionRepeat repeat="2" repeat_if="1 == 1"><EfxWait duration="0.1"/></ActionRepeat>)", 4, 2},
        // a duration limits an endless repeat
        {R"(<ActionRepeat duration="0.5"><EfxWait duration="0.1"/></ActionRepeat>)", 10, 4},
    };
    for (const RepeatCase& c : cases) {
        auto repeat = actionAs<ActionRepeat>(c.xml);
        ASSERT_NE(repeat, nullptr);
        EXPECT_EQ(framesUntilFinished(*repeat, 100, 50), c.framesUntilFinished) << c.xml;
        EXPECT_EQ(repeat->getCompletedIterations(), c.iterations) << c.xml;
    }
}

// The condition is evaluated anew as the repeat runs: three iterations pass while spin is 1, and
// changing the property later ends it. Without resolveTarget there would be no widget to read
// "$property.spin" from.
TEST(ActionRepeat, ConditionReadsTheTargetsProperties) {
    WidgetStage stage;
    stage.box->setProperty("spin", "1");
    auto repeat = actionAs<ActionRepeat>(
        R"(<ActionRepeat repeat_if="$property.spin == 1"><EfxWait duration="0.1"/></ActionRepeat>)");
    repeat->resolveTarget(&stage.root, stage.box);
    EXPECT_EQ(framesUntilFinished(*repeat, 6, 50), 0);
    stage.box->setProperty("spin", "0");
    EXPECT_GT(framesUntilFinished(*repeat, 6, 50), 0);
}

// The update after finish() must not complete the iteration that was under way, so the count stays
// 0. After reset the full 3 iterations of 2 frames are due again, which shows that finish() did
// not alter the configured count.
TEST(ActionRepeat, FinishEndsACountedRepeatEvenBeforeItsFirstIteration) {
    auto repeat = actionAs<ActionRepeat>(R"(<ActionRepeat repeat="3"><EfxWait duration="0.1"/></ActionRepeat>)");
    repeat->update(50);
    repeat->finish();
    EXPECT_TRUE(repeat->isFinished());
    repeat->update(50);
    EXPECT_EQ(repeat->getCompletedIterations(), 0);
    // A restart runs all three iterations again.
    repeat->reset();
    EXPECT_FALSE(repeat->isFinished());
    EXPECT_EQ(framesUntilFinished(*repeat, 100, 50), 6);
    EXPECT_EQ(repeat->getRepeatCount(), 3);
}

// Code that calls finish() and then waits for isFinished() would wait forever on a repeat without
// a count.
TEST(ActionRepeat, FinishLeavesAnEndlessRepeatRunning) {
    auto repeat = actionAs<ActionRepeat>(R"(<ActionRepeat><EfxWait duration="0.1"/></ActionRepeat>)");
    repeat->finish();
    EXPECT_FALSE(repeat->isFinished());
}

// The wait has no length, so the first update completes the single iteration and the repeat with
// it.
TEST(ActionRepeat, BuiltInCodeRunsOnceByDefaultCount) {
    auto repeat = ActionRepeat::create(std::make_unique<ActionWait>(), 1);
    EXPECT_EQ(framesUntilFinished(*repeat), 1);
}

// The inner repeat takes frames 1 and 2 and the last wait frame 3. The second run matches only if
// reset also clears the nested repeat's iteration count and the elapsed time of both waits.
TEST(ActionContainers, ResetRestartsTheWholeTree) {
    auto chain = actionAs<ActionChain>(R"(<ActionChain>
        <ActionRepeat repeat="2"><EfxWait duration="0.05"/></ActionRepeat>
        <EfxWait duration="0.05"/>
    </ActionChain>)");
    int first = framesUntilFinished(*chain, 100, 50);
    chain->reset();
    EXPECT_EQ(chain->getCurrentStep(), 0u);
    EXPECT_EQ(framesUntilFinished(*chain, 100, 50), first);
    EXPECT_EQ(first, 3);
}

// The chain is still on its first step, yet finish() also applies the second one: the box ends at
// alpha 0.5 and hidden, just as if the whole chain had played.
TEST(ActionContainers, FinishShowsEveryChildsEnd) {
    WidgetStage stage;
    auto chain = actionAs<ActionChain>(R"(<ActionChain>
        <EfxAlpha from="1" to="0.5" duration="1"/><EfxVisible visible="0"/>
    </ActionChain>)");
    chain->resolveTarget(&stage.root, stage.box);
    chain->finish();
    EXPECT_TRUE(chain->isFinished());
    EXPECT_NEAR(stage.box->getAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE(stage.box->isVisible());
}

}  // namespace
