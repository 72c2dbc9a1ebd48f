// The shipped games played headless with the real condition kinds: the main package from its first
// episode to its last, each unlocked by the goal of the one before, and every episode's goal
// reached by playing it.

#include <gtest/gtest.h>

#include <string>

#include "ShippedGameSupport.h"
#include "game/LogicEpisode.h"

namespace {

using zs::test::ShippedGameFixture;

class PlayThrough : public ShippedGameFixture {};

TEST_F(PlayThrough, MainPackageToItsLastEpisodeEachUnlockedByItsGoal) {
    GameFlow flow;
    load(flow);
    const std::string first = flow.getGameToPlay();
    ASSERT_EQ(first, "main_game_1");
    EXPECT_FALSE(flow.findGame("main_game_2")->isUnlocked());
    EXPECT_FALSE(flow.findGame("quest_1")->isUnlocked());
    flow.leaveCurrentGame(first);
    frame(flow);
    EXPECT_EQ(flow.findGame(first)->getPropertyOr("game_status", ""), "playing");  // its "initial" goal

    // A few reactions: a quarter of the episode is not reached yet, nothing unlocks.
    play(flow, 3);
    EXPECT_FALSE(flow.findGame("quest_1")->isUnlocked());
    EXPECT_FALSE(flow.findGame("main_game_2")->isUnlocked());

    play(flow);
    // A quarter of the first episode unlocked the first quest on the way; all its elements
    // unlocked the second episode and moved on to it.
    EXPECT_TRUE(flow.findGame("quest_1")->isUnlocked());
    ASSERT_EQ(flow.getCurrentGameName(), "main_game_2");
    EXPECT_TRUE(flow.findGame("main_game_2")->isUnlocked());
    Game* first_game = flow.findGame(first);
    EXPECT_EQ(first_game->getOpenedElements().size(), first_game->getElements().size());
    EXPECT_TRUE(flow.findGame("main_game_2")->isElementOpen("Time"));  // its own "initial" goal

    EXPECT_FALSE(flow.findGame("puzzle_1")->isUnlocked());
    play(flow);
    frame(flow);
    // Coins saved over the package unlocked the puzzle (the bank spends them again later); every
    // element finished the package.
    EXPECT_TRUE(flow.findGame("puzzle_1")->isUnlocked());
    Game* last = flow.findGame("main_game_2");
    EXPECT_EQ(last->getOpenedElements().size(), last->getElements().size());
    ASSERT_FALSE(shownLayouts.empty());
    EXPECT_EQ(shownLayouts.back(), "MainMenu");  // "finish" of the last episode
    EXPECT_EQ(flow.getPendingCommand(), nullptr);
}

TEST_F(PlayThrough, EveryEpisodesGoalIsReachedByPlayingIt) {
    GameFlow flow;
    load(flow);
    int goals = 0;
    for (const auto& [name, owned] : flow.getGames()) {
        SCOPED_TRACE(name);
        Game* game = owned.get();
        if (!game || !game->getEpisode()) continue;
        flow.leaveCurrentGame(name);
        frame(flow);
        play(flow);
        flow.setCurrentGameName(name);  // its last goal may have moved the flow to the next game
        for (const auto& [id, condition] : game->getEpisode()->getActions()) {
            if (isConditionOfClass(*condition, "initial")) continue;
            SCOPED_TRACE(id);
            EXPECT_TRUE(condition->isDone()) << "it held at some frame and its commands ran";
            // Goals over found elements stay reached; a property total may fall again.
            if (!isConditionOfClass(*condition, "check_rection_property")) {
                EXPECT_TRUE(condition->isMet());
            }
            ++goals;
        }
    }
    EXPECT_GE(goals, 9);
}

}  // namespace
