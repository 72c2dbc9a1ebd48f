// The shipped puzzles: every one is solved by following the solver's hints, in exactly its
// minimum of reactions, each reaction allowed by the puzzle's own rules; the menu lists them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "game/LogicEpisode.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"
#include "support/LogCapture.h"

namespace zs::test {
namespace {

constexpr int kShippedPuzzles = 12;

TEST(ShippedPuzzles, EachIsSolvedByItsHintsInItsMinimumOfReactions) {
    MemoryDevice device;
    ScopedDevice scoped{&device};
    loadShippedData(device);
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    LogCapture log;
    // Carries the highest minimum so far from one puzzle to the next, which lets the loop check
    // that no puzzle needs fewer reactions than an earlier one.
    int previousMinimum = 0;
    for (int n = 1; n <= kShippedPuzzles; ++n) {
        const std::string name = "puzzle_" + std::to_string(n);
        SCOPED_TRACE(name);
        const std::string list = device.dataFiles["data/zibble_sky.xml"];
        EXPECT_NE(list.find("\"" + name + "\""), std::string::npos) << "in the game list";
        LogicEpisode episode(name);
        episode.load("data/episodes/" + name + "/episode.xml");
        PuzzleGame game;
        game.init(&episode);
        game.reset(1);
        const std::string target = game.getTargetElement();
        ASSERT_FALSE(target.empty());
        ASSERT_NE(game.findElement(target), nullptr);
        std::string icon = target;
        // The cast is needed because tolower() is undefined for negative char values.
        for (char& c : icon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(episode.getPropertyOr("winIcon", ""), "icons/" + icon + ".png") << "the picture of the target";
        EXPECT_TRUE(device.dataFiles.count("data/resolution/1366x768/icons/" + icon + ".png")) << "drawn";
        EXPECT_EQ(episode.getPropertyOr("winMsg", ""), "PUZZLE_" + std::to_string(n) + "_WIN");
        const auto [done, total] = game.getProgress();
        EXPECT_EQ(done, 0) << "the progress starts empty";
        EXPECT_GE(total, 4);
        EXPECT_GE(total, previousMinimum) << "the puzzles rise in difficulty";
        previousMinimum = std::max(previousMinimum, total);
        // Bounded by the minimum, so hints that led in circles would end the loop with the puzzle
        // unsolved instead of hanging the test.
        for (int step = 0; step < total && !game.isCompleted(); ++step) {
            const LogicReactionInfo hint = game.pickRandomHint();
            ASSERT_FALSE(hint.source.empty()) << "a hint at step " << step;
            const auto& sources = hint.source.names();
            // Both rules are checked on the state before the reaction, since react() changes the
            // elements they look at.
            ASSERT_TRUE(game.hasEnoughSources(sources)) << hint.toString();
            ASSERT_TRUE(game.canPlaceResults(game.findReactionResult(hint.source).names(), sources, 10)) << hint.toString();
            game.react(hint.source);
            // Each hint has to raise the progress by exactly one. With a total of 4 it goes 1, 2,
            // 3, 4, so a wasted reaction is caught at its own step and not just at the end.
            EXPECT_EQ(game.getProgress().first, step + 1) << "one step nearer: " << hint.toString();
        }
        EXPECT_TRUE(game.isCompleted()) << "solved in " << total;
        EXPECT_EQ(game.getProperty("gameWin"), "1");
        EXPECT_EQ(game.getProgress(), std::make_pair(total, total));
    }
    // The capture spans all the puzzles, so an error logged while loading or playing any of them
    // fails here, outside the per-puzzle trace.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace zs::test
