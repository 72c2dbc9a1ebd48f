// The match-three tutorial's traces over the event bus: what it asks of the layout, in order,
// as the layout reports its panel and tool bar, and how it holds and slows the board.

#include <gtest/gtest.h>

#include "DirectMatchSupport.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;
using Lines = std::vector<std::string>;

// The current layout, with or without the Label "tutorial".
class LayoutHost : public WidgetHost {
public:
    std::string getLayoutPath(const std::string& fileName) override { return fileName; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
    Widget* getCurrentLayout() override { return &layout; }
    // The label is declared before the layout that holds it, so the layout is destroyed first,
    // while its child still exists.
    Label label{"tutorial"};
    Widget layout;
};

// Plays the layout's part by hand: a test triggers a step, sends the reports a layout would send,
// and reads the requests from the recorder. No frames are run.
class DirectMatchTutorial : public BoardFixture {
protected:
    void SetUp() override {
        host.layout.addChild(&host.label, 0, false);
        board->setHost(&host);
        tutorial().reset(&host);
    }
    Tutorial& tutorial() { return board->tutorial; }
    // The layout's report of an animation that ended.
    static void report(const char* name) {
        // The event lives on the stack and the tests look at the outcome right after the call, so
        // delivery has to be finished when sendEvent returns.
        Event event(name, 0, 0);
        EventManager::instance().sendEvent(&event);
    }
    LayoutHost host;
    // The reports are not in this list, so sending one adds no line by itself, and the lines hold
    // just the tutorial's requests, in one order across the five kinds.
    EventRecorder requests{Tutorial::kHideToolBar, Tutorial::kShowToolBar, Tutorial::kShowTutorial,
                           Tutorial::kAutoHideTutorial, Tutorial::kHideTutorial};
};

TEST_F(DirectMatchTutorial, OneCycleAsksInOrderAndHoldsTheBoardUntilTheToolBarIsBack) {
    tutorial().trigger("match");
    EXPECT_EQ(requests.lines, (Lines{"e_bj_hide_tool_bar"}));
    EXPECT_TRUE(tutorial().isBlocking());
    EXPECT_EQ(requests.records[0].param1, toEventParam(&tutorial()));
    report(Tutorial::kHudHidden);
    EXPECT_EQ(host.label.getText(), "BEJ_TUT_MATCH");
    EXPECT_EQ(tutorial().currentStep, "match");
    EXPECT_TRUE(tutorial().wasShown("match"));
    EXPECT_TRUE(tutorial().isSlowMotion()) << "a self-hiding step slows the board";
    report(Tutorial::kTutorialShowed);
    report(Tutorial::kTutorialHidden);  // the layout's own timing
    report(Tutorial::kHudShowed);
    EXPECT_EQ(requests.lines, (Lines{"e_bj_hide_tool_bar", "e_bj_show_tutorial", "e_bj_auto_hide_tutorial",
                                     "e_bj_show_tool_bar"}));
    EXPECT_FALSE(tutorial().isBlocking());
    EXPECT_EQ(tutorial().activeStep(), "");
    tutorial().trigger("match");
    EXPECT_EQ(requests.lines.size(), 4u) << "a shown step never comes again";
}

TEST_F(DirectMatchTutorial, AStepTriggeredTwiceIsShownOnce) {
    tutorial().trigger("match");
    tutorial().trigger("match");
    // Both entries are queued, since the step is not marked as shown yet. The second is dropped
    // when the queue moves on after kTutorialHidden, which is why one show request is seen.
    EXPECT_EQ(tutorial().queue.size(), 2u);
    report(Tutorial::kHudHidden);
    report(Tutorial::kTutorialShowed);
    report(Tutorial::kTutorialHidden);
    EXPECT_EQ(requests.lines, (Lines{"e_bj_hide_tool_bar", "e_bj_show_tutorial", "e_bj_auto_hide_tutorial",
                                     "e_bj_show_tool_bar"}));
    EXPECT_TRUE(tutorial().queue.empty());
}

TEST_F(DirectMatchTutorial, AStepTriggeredWhileTheToolBarReturnsStaysQueued) {
    tutorial().trigger("match");
    report(Tutorial::kHudHidden);
    report(Tutorial::kTutorialShowed);
    report(Tutorial::kTutorialHidden);
    ASSERT_EQ(requests.lines.back(), "e_bj_show_tool_bar");
    tutorial().trigger("nomatch");
    report(Tutorial::kHudShowed);
    // The report of the tool bar does not start the queued step; the step waits, and while it
    // waits the board stays held, unlike after an empty queue.
    EXPECT_EQ(tutorial().queue, (std::deque<std::string>{"nomatch"}));
    EXPECT_EQ(requests.lines.size(), 4u);
    EXPECT_TRUE(tutorial().isBlocking());
    tutorial().trigger("chain");
    EXPECT_EQ(requests.lines.back(), "e_bj_hide_tool_bar") << "the next trigger moves the queue again";
}

TEST_F(DirectMatchTutorial, HideStepActsOnlyOnTheStepShown) {
    tutorial().trigger("startup");
    report(Tutorial::kHudHidden);
    report(Tutorial::kTutorialShowed);
    EXPECT_EQ(tutorial().activeStep(), "startup");
    // Startup does not hide itself: kTutorialShowed brings no auto-hide request, so the board
    // keeps its normal speed and the step stays up until hideStep names it.
    EXPECT_FALSE(tutorial().isSlowMotion());
    tutorial().trigger("match");
    tutorial().hideStep("match");
    EXPECT_EQ(requests.lines.back(), "e_bj_show_tutorial") << "match waits; startup shows";
    tutorial().hideStep("startup");
    EXPECT_EQ(requests.lines.back(), "e_bj_hide_tutorial");
    report(Tutorial::kTutorialHidden);
    EXPECT_EQ(host.label.getText(), "BEJ_TUT_MATCH") << "the queued step follows";
    report(Tutorial::kTutorialShowed);
    const std::size_t before = requests.lines.size();
    tutorial().hideStep("startup");
    EXPECT_EQ(requests.lines.size(), before) << "hiding startup over match does nothing";
}

TEST_F(DirectMatchTutorial, HudButtonsWaitWhileTheTutorialHoldsTheBoard) {
    tutorial().trigger("startup");
    // The hold begins with the trigger, before the layout has reported the tool bar hidden, and
    // the refused press is silent.
    board->hudButtonPressed("help");
    EXPECT_EQ(board->gameState, 3);
    EXPECT_TRUE(application.sounds.empty());
    report(Tutorial::kHudHidden);
    report(Tutorial::kTutorialShowed);
    board->hudButtonPressed("help");
    EXPECT_EQ(board->gameState, 3) << "the tool bar is hidden";
    tutorial().hideStep("startup");
    report(Tutorial::kTutorialHidden);
    report(Tutorial::kHudShowed);
    board->hudButtonPressed("help");
    EXPECT_EQ(board->gameState, 1);
}

TEST_F(DirectMatchTutorial, TheMarksSurviveASaveAndANewGameClearsThem) {
    tutorial().setShown("nomatch", true);
    fill({"Water"});
    board->saveState();
    // The reset wipes the marks and the next fill changes the board, so what is found after
    // loadState has come from the save and not from memory.
    tutorial().reset(&host);
    EXPECT_FALSE(tutorial().wasShown("nomatch"));
    fill({"."});
    ASSERT_TRUE(board->loadState());
    EXPECT_TRUE(tutorial().wasShown("nomatch"));
    tutorial().trigger("nomatch");
    EXPECT_TRUE(requests.lines.empty());
    board->newGame();
    EXPECT_FALSE(tutorial().wasShown("nomatch"));
}

class DirectMatchTutorialWithoutLabel : public BoardFixture {
protected:
    // Seconds until a failed move between the two top-left cells is over.
    double failedMoveSeconds() {
        // Swapping two equal elements changes nothing, and two make no row of three, so the move
        // fails each time and both runs time the same actions.
        fill({"Water Water"});
        board->tryMove({0, 0}, {1, 0});
        double t = 0;
        // The limit of 30 simulated seconds ends the loop if an action never finishes. The slowed
        // run, nearly seven times as long, has to stay below it too.
        while (!board->noActionsRunning() && t < 30) {
            frames(1);
            t += kFrameMs / 1000;
        }
        return t;
    }
};

TEST_F(DirectMatchTutorialWithoutLabel, StepsStayQueuedAndTheBoardRunsSlowWhileOneSelfHides) {
    const double normal = failedMoveSeconds();
    EventRecorder requests{Tutorial::kShowToolBar, Tutorial::kShowTutorial};
    board->tutorial.reset();
    board->tutorial.trigger("match");
    Event hidden(Tutorial::kHudHidden, 0, 0);
    EventManager::instance().sendEvent(&hidden);
    EXPECT_EQ(requests.lines, (Lines{"e_bj_show_tool_bar"})) << "nothing to show in: the tool bar comes back";
    EXPECT_EQ(board->tutorial.queue, (std::deque<std::string>{"match"}));
    ASSERT_TRUE(board->tutorial.isSlowMotion());
    const double slowed = failedMoveSeconds();
    // In slow motion the board runs at 0.15 of its speed, so a move of 0.6 s would take 4 s. The
    // tolerance covers whole frames: rounding by one frame in the normal run is divided by 0.15 as
    // well.
    EXPECT_NEAR(slowed, normal / 0.15, 0.2) << normal;
}

}  // namespace
