// The first puzzle in the portrait form of the real program, under an Xvfb of the test's own on a
// 1280 x 1024 screen (the window 1024 x 768): from the main menu through the play menu and the
// puzzles menu into the first puzzle; reactions by two taps each; a wrong one (Water and Fire)
// undone on the way (the spiral, then the result screen with its banner); the four reactions to
// the storm; the win box with its picture, Continue; back to the puzzles menu, its tile ticked.
// The log holds no error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPuzzleSteps.h"
#include "PlayThroughSupport.h"

namespace {

using zs::test::countNear;
using zs::test::PlayRun;
using zs::test::Screenshot;

using namespace zs::test::four_three_puzzle;

const ofColor kCard{252, 246, 230};
const ofColor kUndoBanner{184, 208, 255};  // "You got these back"
const ofColor kSwirl{74, 89, 126};  // the swirl's arms over the sky

TEST(PuzzlePlayPortraitDisplay, TheFirstPuzzleIsPlayedByTapsWithAnUndoToItsWin) {
    zs::test::XvfbServer x(1280, 1024);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::PlayerFolder player;
    PlayRun run(player);
    run.click(60, 512, 340);   // the main menu's Play
    run.click(180, 512, 454);  // the play menu's puzzles
    run.click(300, 172, 174);  // the first puzzle's tile
    zs::test::four_three_puzzle::solve(run, 450);
    run.click(4350, kMenuX, kMenuY);
    run.click(4450, kMenuX, kMenuY);
    const std::vector<std::pair<int, std::string>> shots = {
        {50, "menu.png"},     {170, "play.png"},   {290, "puzzles.png"}, {420, "puzzle.png"},
        {1160, "spiral.png"}, {1460, "undone.png"}, {3640, "last.png"},  {4150, "win.png"},
        {4600, "ticked.png"}};
    for (const auto& [frame, name] : shots) run.shot(frame, "pp_" + name);
    run.close(4650);
    ASSERT_EQ(run.run(x, 4800, "puzzle-portrait-"), 0) << run.output();
    EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();

    Screenshot puzzles, puzzle, spiral, undone, last, win, ticked;
    ASSERT_TRUE(run.load("pp_puzzles.png", puzzles));
    ASSERT_TRUE(run.load("pp_puzzle.png", puzzle));
    ASSERT_TRUE(run.load("pp_spiral.png", spiral));
    ASSERT_TRUE(run.load("pp_undone.png", undone));
    ASSERT_TRUE(run.load("pp_last.png", last));
    ASSERT_TRUE(run.load("pp_win.png", win));
    ASSERT_TRUE(run.load("pp_ticked.png", ticked));
    ASSERT_EQ(puzzle.width(), 1024);
    // The puzzles menu: twelve tiles of the tile's blue, three a row.
    const ofColor tile = puzzles.at(172, 205);
    for (int i = 0; i < 12; ++i) {
        const int cx = 22 + (i % 3) * 322 + 150, cy = 132 + (i / 3) * 102 + 76;
        EXPECT_GT(countNear(puzzles, cx - 100, cy - 4, cx + 100, cy + 4, tile, 30), 800) << "tile " << i;
    }
    // The puzzle screen: the undo button greyed before the first reaction, the goal's picture.
    EXPECT_GT(countNear(puzzle, kUndoX - 20, kUndoY - 20, kUndoX + 20, kUndoY + 20, {90, 96, 112}, 40), 150);
    // The undo: the swirl, then the elements given back under their banner.
    EXPECT_GT(countNear(spiral, 352, 260, 672, 580, kSwirl, 30), 100) << "the swirl";
    EXPECT_GT(countNear(undone, 300, 64, 724, 114, kUndoBanner, 40), 200) << "the undo's banner";
    // Before the last reaction: Sea on the left, Wind alone on the right.
    EXPECT_GT(countNear(last, 80, 60, 260, 680, kCard, 25), 6000) << "seven cards on the left";
    // The win box: its cream frame and the golden burst of the storm's picture.
    EXPECT_GT(countNear(win, 300, 200, 724, 580, {236, 226, 200}, 40), 20000) << "the win box";
    EXPECT_GT(countNear(win, 432, 182, 592, 342, {255, 220, 140}, 50), 1500) << "the burst of the win picture";
    // Back on the puzzles menu: the first tile ticked (its selected look).
    EXPECT_NE(ticked.at(60, 205), tile) << "the first tile's look changed";
    EXPECT_EQ(ticked.at(822, 511), puzzles.at(822, 511)) << "the last tile is as it was";
    const std::string saved = player.savedText();
    EXPECT_NE(saved.find("gameWin"), std::string::npos) << "the win is saved";
}

}  // namespace
