// The real program under an Xvfb of the test's own: the quests, puzzles and mini-games menus
// reached through the main menu's carousel and its page control, in the landscape and the
// portrait form.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MenuDisplaySupport.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

struct Places {
    int pageLeft;      // where the pages' content starts: the right side in landscape
    int pageWidth;
};
using Case = FormCase<Places>;

class MenusPagesDisplay : public DisplayTest<Places> {};

// The script and the screenshots count frames drawn from the end of the splash; frames come as
// fast as the screen allows, so the steps are hundreds of frames apart.
TEST_P(MenusPagesDisplay, QuestsPuzzlesAndMiniGamesOpenFromTheCarousel) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const int centre = f.width / 2;
    const bool landscape = f.pageLeft > 0;
    const int mid = f.pageLeft + f.pageWidth / 2;
    // The carousel glides to its first planet whenever the main menu shows; the page control's
    // next button brings the wanted planet to the front, a tap opens it and the back button returns.
    // A new player's quests are all locked (the first opens at a quarter of the first episode):
    // each tile shows its lock; a quest's opening scene is the scenes' display test (SceneDisplay),
    // so this walk taps none.
    const int nextX = nextButtonX(centre), nextY = 628;
    // "Start over" on the quests page: a locked quest's button does not come.
    const std::string script = click(600, nextX, nextY) + click(800, centre, 340) + click(900, mid, 628) +
                               click(1220, 56, 56) + click(1420, 56, 56) + click(1620, nextX, nextY) +
                               click(1720, nextX, nextY) + click(1920, centre, 340) + click(2130, 56, 56) +
                               click(2330, nextX, nextY) + click(2430, nextX, nextY) + click(2530, nextX, nextY) +
                               click(2730, centre, 340);
    program.writeScript(script);
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "2950", "--test-input", program.scriptFile(), "--test-screenshot",
                              "1000:" + program.file("quests.png"),
                              "--test-screenshot", "2120:" + program.file("puzzles.png"), "--test-screenshot",
                              "2930:" + program.file("minigames.png")}),
              0)
        << program.output();

    const ofColor title{255, 244, 216}, tile{36, 52, 120}, reset{150, 70, 60};
    Screenshot quests;
    ASSERT_TRUE(quests.load(program.file("quests.png")));
    EXPECT_GT(countNear(quests, mid - 80, 50, mid + 80, 90, title, 20), 100) << "the title over the page";
    for (int row = 0; row < 6; ++row) {
        const int y = 150 + row * 86;
        EXPECT_GT(countNear(quests, mid - 200, y - 20, mid + 100, y + 20, tile, 40), 3000) << "quest tile " << row;
        EXPECT_GT(countNear(quests, mid + 156, y - 24, mid + 196, y + 24, {200, 170, 90}, 60), 100) << "quest " << row << "'s lock";
        EXPECT_LT(countNear(quests, mid + 210, y - 15, mid + 250, y + 15, reset, 50), 50)
            << "a new player's quest is locked: no start-over button comes, even on \"Start over\"";
    }
    if (landscape) {
        EXPECT_GT(countNear(quests, 40, 260, 360, 330, {70, 60, 140}, 30), 3000) << "the Quests entry is selected";
    }

    Screenshot puzzles;
    ASSERT_TRUE(puzzles.load(program.file("puzzles.png")));
    EXPECT_GT(countNear(puzzles, mid - 200, 178, mid + 150, 218, tile, 40), 3000) << "the puzzle's tile";
    EXPECT_GT(countNear(puzzles, mid - 200, 450, mid + 150, 490, tile, 40), 3000)
        << "twelve puzzles: the grid's fourth row of tiles";
    // The grid in the middle of its page: the first row's tiles as far from either edge.
    int gridLeft = -1, gridRight = -1;
    for (int px = f.pageLeft; px < f.pageLeft + f.pageWidth; ++px)
        if (countNear(puzzles, px, 170, px + 1, 200, tile, 40) > 0) {
            if (gridLeft < 0) gridLeft = px;
            gridRight = px;
        }
    ASSERT_GE(gridLeft, 0) << "the first row of tiles";
    EXPECT_NEAR(gridLeft - f.pageLeft, f.pageLeft + f.pageWidth - 1 - gridRight, 3)
        << "the grid from " << gridLeft << " to " << gridRight;

    Screenshot minigames;
    ASSERT_TRUE(minigames.load(program.file("minigames.png")));
    for (int side : {-1, 1}) {
        const int panel = mid + side * 220;
        EXPECT_GT(countNear(minigames, panel - 60, 455, panel + 60, 495, {90, 170, 90}, 45), 1000)
            << "a green Play button on the panel " << side;
        EXPECT_GT(countNear(minigames, panel - 20, 345, panel + 20, 390, title, 25), 30) << "its score";
    }
}

// With a store the match-three game is locked in the paid edition (its mana-free opening is for
// copies without one): a tap on its lock offers it for mana, and yes opens it, Play in the lock's
// place, while the falling-blocks game stays open.
TEST_P(MenusPagesDisplay, WithAStoreTheLockedMatchThreeGameIsOfferedForManaAndYesOpensIt) {
    const Case& f = GetParam();
    const bool landscape = f.pageLeft > 0;
    const int centre = f.width / 2, mid = f.pageLeft + f.pageWidth / 2;
    const std::string start = std::string("<Layout name=\"MainMenu\"><Button name=\"go\" image=\"/ui/button.png\" x=\"") +
                              std::to_string(centre - 80) + "\" y=\"276\" width=\"160\" height=\"48\"><Click cmd=\"layout\" param=\"" +
                              (landscape ? "PlayMenu" : "MiniGamesMenu") + "\"/></Button></Layout>\n";
    zs::test::TempDir work;
    zs::test::mirrorShippedDataWithMainMenu(work.path(), f.aspect, start);
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    // The landscape play menu opens on its first page: its Mini-games entry brings the page.
    const int lockX = mid + 220, lockY = 470;
    const int yesX = centre - 150, yesY = 500;
    std::string script = click(60, centre, 300);
    if (landscape) script += click(120, 200, 526);
    script += click(220, lockX, lockY) + click(320, yesX, yesY);
    program.writeScript(script);
    ASSERT_EQ(run({"--store", "emulated", "--test-after-splash", "--test-input-frames", "--test-frames", "440",
                              "--test-input", program.scriptFile(), "--test-screenshot", "200:" + program.file("locked.png"),
                              "--test-screenshot", "300:" + program.file("offer.png"), "--test-screenshot",
                              "430:" + program.file("open.png")}),
              0)
        << program.output();
    const ofColor green{90, 170, 90}, cream{0xF0, 0xE8, 0xD0};
    Screenshot locked, offer, open;
    ASSERT_TRUE(locked.load(program.file("locked.png")) && offer.load(program.file("offer.png")) && open.load(program.file("open.png")));
    const auto playAt = [&](const Screenshot& shot, int panel) {
        return countNear(shot, panel - 60, 455, panel + 60, 495, green, 45) > 1000;
    };
    EXPECT_TRUE(playAt(locked, mid - 220)) << "the falling-blocks game is open";
    EXPECT_FALSE(playAt(locked, lockX)) << "the match-three game is locked";
    EXPECT_GT(countNear(offer, centre - 150, 330, centre + 150, 440, cream, 40), 10000) << "the offer's box";
    EXPECT_TRUE(playAt(open, lockX)) << "bought: Play in the lock's place";
    EXPECT_TRUE(playAt(open, mid - 220));
}

INSTANTIATE_TEST_SUITE_P(BothForms, MenusPagesDisplay,
                         ::testing::Values(formCase(kLandscape, Places{390, 976}),
                                           formCase(kPortrait, Places{0, 1024})),
                         FormName());

}  // namespace
