/*
 * Checks two status-bar widgets against a game flow: one writes a game's progress as a percentage
 * into a child label, the other shows one of two children by completion and answers commands sent
 * to next_episode. Each test sets the game state first and then calls appear, since visibility and
 * text are checked as they stand after the widget has appeared. Tests that need other packages
 * replace the package list, build a new flow, hand it to the host and only then load the games.
 */
#include "screens/main/GameProgressWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "StatusBarTestSupport.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

struct PercentCase {
    int done;
    int total;
    int percent;
};

TEST(GameProgressWidget, PercentIsTheFloatProductTruncated) {
    // 2/3 is 66.67 and must give 66, so nothing is rounded up. 7/10 depends on float arithmetic:
    // 0.7f is slightly below 0.7, yet its float product with 100 rounds to 70, where a double
    // product would truncate to 69. A total of zero gives 0.
    const PercentCase cases[] = {{1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {0, 5, 0}, {5, 0, 0}, {7, 10, 70}, {1, 7, 14}};
    for (const PercentCase& c : cases)
        EXPECT_EQ(GameProgressWidget::floatPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

class GameProgressWidgetTest : public StatusBarFixture {
protected:
    void appearFor(const std::string& attributes) {
        appear("<Widget><GameProgressWidget name=\"w\" " + attributes + "><Text name=\"value\"/></GameProgressWidget></Widget>");
    }
    Widget* widget() { return find<Widget>("w"); }
    std::string text() { return find<Label>("value")->getText(); }
};

TEST_F(GameProgressWidgetTest, ShowsTheGamesPercentAndHidesCompletedOrLockedGames) {
    Game* game = flow->findGame("q1");
    // The expected text comes from the game's own progress pair, so the test holds no fixed
    // percentage for q1.
    const auto progress = game->getProgress(false, false, false);
    const std::string percent = std::to_string(GameProgressWidget::floatPercent(progress.first, progress.second)) + "%";
    appearFor(R"(game="q1")");
    EXPECT_TRUE(widget()->isVisible());
    EXPECT_EQ(text(), percent);

    game->setCompleted(true);
    // Read again after completion, because the progress pair may differ from the one taken above.
    const auto completed = game->getProgress(false, false, false);
    appearFor(R"(game="q1")");
    EXPECT_FALSE(widget()->isVisible());
    // Written even when hidden.
    EXPECT_EQ(text(), std::to_string(GameProgressWidget::floatPercent(completed.first, completed.second)) + "%");
    // With hide="0" a completed game stays visible.
    appearFor(R"(game="q1" hide="0")");
    EXPECT_TRUE(widget()->isVisible());

    // An unknown game name leaves the label empty and does not hide the widget.
    appearFor(R"(game="nothing")");
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(widget()->isVisible());
}

TEST_F(GameProgressWidgetTest, ALockedGameIsHidden) {
    // Only m1 carries the unlocked attribute, so q1 starts locked.
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game><Package name=\"m1\" file=\"ep/m1/episode.xml\" unlocked=\"1\" main=\"1\"/>"
        "<Package name=\"q1\" file=\"ep/q1/episode.xml\"/></Game>";
    // The assignment destroys the previous flow, so the host's plain pointer must be renewed
    // before anything uses it.
    flow = std::make_unique<GameFlow>();
    host.flow = flow.get();
    flow->loadGames();
    ASSERT_FALSE(flow->findGame("q1")->isUnlockedOrByEpisode());
    // hide="0" keeps completed games on screen but does not reveal a locked one.
    appearFor(R"(game="q1" hide="0")");
    EXPECT_FALSE(widget()->isVisible());
    appearFor(R"(game="m1")");
    EXPECT_TRUE(widget()->isVisible());
}

class NextEpisodeWidgetTest : public StatusBarFixture {
protected:
    void appearWidget() {
        appear(R"(<Widget><NextEpisodeWidget name="n"><Widget name="hints"/><Widget name="next_episode"/></NextEpisodeWidget></Widget>)");
    }
};

TEST_F(NextEpisodeWidgetTest, ChildrenFollowTheCurrentGamesCompletion) {
    appearWidget();
    EXPECT_TRUE(find<Widget>("hints")->isVisible());
    EXPECT_FALSE(find<Widget>("next_episode")->isVisible());
    flow->getCurrentGame()->setCompleted(true);
    appearWidget();
    EXPECT_FALSE(find<Widget>("hints")->isVisible());
    EXPECT_TRUE(find<Widget>("next_episode")->isVisible());
}

TEST_F(NextEpisodeWidgetTest, NextStartsTheFollowingGameOrEndsTheMainGameOrGoesBack) {
    CommandRecorder layout{" ", "cur_layout"};
    appearWidget();
    // The last main game: the end screen.
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("next", {}, "next_episode")));
    ASSERT_FALSE(app.layouts.empty());
    EXPECT_EQ(app.layouts.back(), "GameOver");
    // A command other than next is reported as not handled, even for this target.
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("other", {}, "next_episode")));
    // The last game of another package: the layout goes back.
    flow->leaveCurrentGame("q1");
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("next", {}, "next_episode")));
    // The trailing space is the separator before an empty parameter; a bare "back" would mean no
    // parameter at all.
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"back "})) << "one parameter, empty";
    CommandRegistry::instance().unregisterHandler("cur_layout", &layout);
    root->willDisappear();
    root->didDisappear();
    // The handler must be gone once the widget has left the screen, or commands would still find
    // it.
    EXPECT_EQ(CommandRegistry::instance().find("next_episode"), nullptr);
}

TEST_F(NextEpisodeWidgetTest, AGameWithANextGameStartsItWithACrossfade) {
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game><Package name=\"m1\" file=\"ep/m1/episode.xml\" unlocked=\"1\" main=\"1\" next=\"q1\"/>"
        "<Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
    flow = std::make_unique<GameFlow>();
    host.flow = flow.get();
    flow->loadGames();
    flow->leaveCurrentGame("m1");
    appearWidget();
    // The check below compares the whole list, so lines recorded while the widget appeared must go
    // first.
    appCommands.lines.clear();
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("next", {}, "next_episode")));
    EXPECT_EQ(appCommands.lines, (std::vector<std::string>{"play_episode q1 crossfade 1"}));
    // The empty test comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(app.layouts.empty() || app.layouts.back() != "GameOver");
}

TEST_F(NextEpisodeWidgetTest, TheEventIsAlwaysFollowedByItsAfterEvent) {
    // The recorder has to exist before the event is sent in order to count what follows it.
    EventRecorder after{"e_next_episode_after"};
    appearWidget();
    sendNamedEvent("e_next_episode", 0, 0);
    EXPECT_EQ(after.count(), 1);
}

}  // namespace
