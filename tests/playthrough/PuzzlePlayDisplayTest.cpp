// The first puzzle in the wide form of the real program, under an Xvfb of the test's own on a
// 1920 x 1080 screen (the window 1366 x 768): from the main menu through the play menu and its
// puzzles page into the first puzzle; reactions by dragging a card of the left pane onto one of
// the right; a wrong one (Water onto Fire) undone on the way (the spiral, then the result screen
// with its banner); the four reactions to the storm; the win box with its picture, Continue, the
// left pane on the log; back to the puzzles page, the tile ticked. The goal page on the first
// visit with the target's picture. The sixth puzzle led into a dead end, its box's Undo out of it.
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

using namespace zs::test::wide_puzzle;

const ofColor kUndoBanner{184, 208, 255};
const ofColor kSwirl{74, 89, 126};

// A new player's run on a 1920 x 1080 screen, led from the main menu through the play menu to its
// puzzles page, where the tile at (x, y) is tapped at frame 300.
class PuzzlePlayDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.running()) GTEST_SKIP() << x.error();
    }
    void openPuzzle(int tileX, int tileY) {
        run.click(60, 683, 340);    // the main menu's Play
        run.click(180, 200, 410);   // the play menu's puzzles
        run.click(300, tileX, tileY);
    }

    zs::test::XvfbServer x{1920, 1080};
    zs::test::PlayerFolder player;
    PlayRun run{player};
};

TEST_F(PuzzlePlayDisplay, TheFirstPuzzleIsPlayedByDragsWithAnUndoToItsWin) {
    openPuzzle(548, 154);  // the first puzzle's tile
    zs::test::wide_puzzle::solve(run, 450);
    run.click(5800, kMenuX, 724);  // all groups
    run.click(5900, kMenuX, 724);  // the puzzles
    const std::vector<std::pair<int, std::string>> shots = {
        {50, "menu.png"},   {170, "play.png"},     {290, "puzzles.png"}, {420, "puzzle.png"},
        {1420, "spiral.png"}, {1700, "undone.png"}, {4840, "last.png"},  {5500, "win.png"},
        {5750, "log.png"},  {6050, "ticked.png"}};
    for (const auto& [frame, name] : shots) run.shot(frame, "pl_" + name);
    run.close(6100);
    ASSERT_EQ(run.run(x, 6300, "puzzle-landscape-"), 0) << run.output();
    EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();

    Screenshot puzzles, puzzle, spiral, undone, last, win, log, ticked;
    ASSERT_TRUE(run.load("pl_puzzles.png", puzzles));
    ASSERT_TRUE(run.load("pl_puzzle.png", puzzle));
    ASSERT_TRUE(run.load("pl_spiral.png", spiral));
    ASSERT_TRUE(run.load("pl_undone.png", undone));
    ASSERT_TRUE(run.load("pl_last.png", last));
    ASSERT_TRUE(run.load("pl_win.png", win));
    ASSERT_TRUE(run.load("pl_log.png", log));
    ASSERT_TRUE(run.load("pl_ticked.png", ticked));
    ASSERT_EQ(puzzle.width(), 1366);
    // The puzzles page: twelve tiles of the tile's blue, three a row.
    const ofColor tile = puzzles.at(548, 185);
    for (int i = 0; i < 12; ++i) {
        const int cx = 398 + (i % 3) * 322 + 150, cy = 112 + (i / 3) * 102 + 74;
        EXPECT_GT(countNear(puzzles, cx - 100, cy - 4, cx + 100, cy + 4, tile, 30), 800) << "tile " << i;
    }
    // The puzzle screen: the undo button greyed before the first reaction, the goal button's orange.
    EXPECT_GT(countNear(puzzle, kUndoX - 20, kUndoY - 20, kUndoX + 20, kUndoY + 20, {90, 96, 112}, 40), 150);
    EXPECT_GT(countNear(puzzle, kGoalX - 28, 700, kGoalX + 28, 748, {230, 160, 60}, 60), 300);
    // The undo: the swirl, then the elements given back under their banner.
    EXPECT_GT(countNear(spiral, 523, 264, 843, 584, kSwirl, 30), 100) << "the swirl";
    EXPECT_GT(countNear(undone, 400, 64, 966, 114, kUndoBanner, 40), 200) << "the undo's banner";
    // Before the last reaction: Wind alone in the right pane.
    EXPECT_GT(countNear(last, cardX(0, false) - 30, cardY(0) - 30, cardX(0, false) + 30, cardY(0) + 30,
                        {252, 246, 230}, 25), 400) << "Wind";
    // The win box: its cream frame and the golden burst of the storm's picture.
    EXPECT_GT(countNear(win, 470, 200, 896, 580, {236, 226, 200}, 40), 20000) << "the win box";
    // The left pane shows the reaction log once won: its green.
    const ofColor logGreen = log.at(363, 640);
    EXPECT_GT(countNear(log, 70, 600, 650, 660, logGreen, 20), 10000) << "the log page";
    // Back on the puzzles page: the first tile ticked (its selected look), the last as it was.
    EXPECT_NE(ticked.at(420, 185), puzzles.at(420, 185)) << "the first tile's look changed";
    EXPECT_EQ(ticked.at(1250, 495), puzzles.at(1250, 495)) << "the last tile is as it was";
    EXPECT_NE(player.savedText().find("gameWin"), std::string::npos) << "the win is saved";
}

// The goal button on a puzzle's first visit opens the goal page with the target's picture on its
// card.
TEST_F(PuzzlePlayDisplay, TheGoalPageShowsTheTargetOnTheFirstVisit) {
    openPuzzle(548, 154);
    run.click(450, kGoalX, 724);
    run.shot(600, "pg_goal.png");
    run.close(650);
    ASSERT_EQ(run.run(x, 850, "puzzle-goal-"), 0) << run.output();
    EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
    Screenshot goal;
    ASSERT_TRUE(run.load("pg_goal.png", goal));
    // The target's card under the page's title, and on it the Storm's grey cloud (an empty card
    // without the target's name shows its cream face alone).
    EXPECT_GT(countNear(goal, 322, 163, 404, 262, {252, 246, 230}, 25), 3000) << "the card";
    EXPECT_GT(countNear(goal, 330, 172, 396, 232, {208, 207, 206}, 20), 600) << "the Storm's cloud";
}

// Keeper of Time (Time from three Stone, two Wind, two Fire and one Sky: the Sky must make the
// Sun): the Sky spent on the Moon instead leaves the goal out of reach; back on the puzzle's screen
// a box says so, and its Undo takes the Moon back (the swirl, the undo's banner), after which the
// way is open again and no box comes back.
TEST_F(PuzzlePlayDisplay, KeeperOfTimeToldOfItsDeadEndIsUndoneOutOfIt) {
    openPuzzle(1192, 256);      // the sixth puzzle's tile
    run.click(450, 411, 315);   // the left pane's Heavens: the one Sky
    run.click(570, 955, 411);   // the right pane's Minerals: three Stone
    pair(run, 700, 0, 0);       // Sky onto Stone: the Moon
    run.click(1200, kContinueX, kContinueY);
    run.click(1360, 533, 501);  // the box's Undo
    run.click(1760, kContinueX, kContinueY);
    const std::vector<std::pair<int, std::string>> shots = {
        {1340, "box.png"}, {1430, "spiral.png"}, {1710, "undone.png"}, {1900, "after.png"}};
    for (const auto& [frame, name] : shots) run.shot(frame, "dead_" + name);
    run.close(1950);
    ASSERT_EQ(run.run(x, 2100, "puzzle-dead-end-"), 0) << run.output();
    EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();

    Screenshot box, spiral, undone, after;
    ASSERT_TRUE(run.load("dead_box.png", box));
    ASSERT_TRUE(run.load("dead_spiral.png", spiral));
    ASSERT_TRUE(run.load("dead_undone.png", undone));
    ASSERT_TRUE(run.load("dead_after.png", after));
    const ofColor paper{236, 226, 200};
    EXPECT_GT(countNear(box, 470, 200, 896, 580, paper, 40), 20000) << "the dead end's box";
    EXPECT_GT(countNear(box, 533 - 60, 501 - 16, 533 + 60, 501 + 16, {70, 150, 70}, 50), 1000) << "its Undo";
    EXPECT_GT(countNear(spiral, 523, 264, 843, 584, kSwirl, 30), 100) << "the undo's swirl";
    EXPECT_GT(countNear(undone, 400, 64, 966, 114, kUndoBanner, 40), 200) << "the undo's banner";
    EXPECT_LT(countNear(after, 470, 200, 896, 580, paper, 40), 2000) << "no box once the way is open";
}

}  // namespace
