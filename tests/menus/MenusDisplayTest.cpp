// The real program under an Xvfb of the test's own: from the start through the main menu and the
// play menu into the game, by scripted clicks, in the landscape and the portrait form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "MenuDisplaySupport.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int playMenuX, playMenuY;  // the way into the main game on the play menu
    int treeX, treeY;          // the first episode's tile on the episode tree
    bool reachesGame;          // the form's game screen exists to arrive at
};
using Case = FormCase<Places>;

class MenusDisplay : public DisplayTest<Places> {};

// The script and the screenshots count frames drawn from the end of the splash. Frames come as fast
// as the screen allows (a few milliseconds each, more under the sanitizers), so the steps are
// hundreds of frames apart: every slide and switch ends before the next click.
TEST_P(MenusDisplay, FromTheStartThroughTheMenusIntoTheFirstEpisode) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const int centre = f.width / 2;
    // The front planet ("Play"), then the main game's entry of the play menu, then the tree's button.
    program.writeScript(click(610, centre, 340) + click(820, f.playMenuX, f.playMenuY) + click(1030, f.treeX, f.treeY));
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "1250", "--test-input", program.scriptFile(), "--test-screenshot",
                              "600:" + program.file("main.png"), "--test-screenshot", "810:" + program.file("play.png"),
                              "--test-screenshot", "1020:" + program.file("tree.png"), "--test-screenshot",
                              "1230:" + program.file("game.png")}),
              0)
        << program.output();
    for (const char* shot : {"main", "play", "tree", "game"})
        keepScreenshot(program.file(std::string(shot) + ".png"), std::string("menus-") + f.name + "-" + shot + ".png");
    EXPECT_EQ(program.report()["width"], f.width);
    const ofColor title{255, 244, 216}, orange{235, 150, 60}, blue{90, 160, 230}, tile{36, 52, 120};

    Screenshot main;
    ASSERT_TRUE(main.load(program.file("main.png")));
    ASSERT_EQ(main.width(), f.width);
    EXPECT_TRUE(skyInTopLeft(main)) << "the night sky at the top";
    EXPECT_TRUE(anyNear(main, centre - 150, 50, centre + 150, 95, title, 20)) << "the title";
    EXPECT_FALSE(anyNear(main, 0, 50, centre - 300, 95, title, 20)) << "the title is centred";
    EXPECT_GT(countNear(main, centre - 90, 275, centre + 90, 455, orange, 60), 5000) << "the orange Play planet in front";
    EXPECT_GT(countNear(main, centre - 40, 310, centre + 40, 390, {255, 255, 250}, 12), 1500) << "its white sign";
    EXPECT_TRUE(anyNear(main, centre - 60, 470, centre + 60, 505, {255, 255, 255}, 10)) << "its caption";
    EXPECT_GT(countNear(main, centre + 250, 290, centre + 400, 440, blue, 70), 2000)
        << "the blue Quests planet at the side";
    EXPECT_LT(countNear(main, centre + 250, 290, centre + 400, 440, blue, 70), 15000) << "smaller than the front one";
    EXPECT_TRUE(anyNear(main, dotLeft(centre, 0), 615, dotLeft(centre, 0) + 22, 642, {252, 225, 130}, 45))
        << "the first dot of the page control is lit";
    EXPECT_FALSE(anyNear(main, dotLeft(centre, 1), 615, dotLeft(centre, 1) + 22, 642, {252, 225, 130}, 45))
        << "the second is not";

    Screenshot play;
    ASSERT_TRUE(play.load(program.file("play.png")));
    EXPECT_TRUE(skyInTopLeft(play));
    EXPECT_GT(countNear(play, f.playMenuX - 100, f.playMenuY - 25, f.playMenuX + 100, f.playMenuY + 25, tile, 50), 2000)
        << "the main game's tile";
    EXPECT_TRUE(anyNear(play, f.playMenuX - 150, f.playMenuY - 40, f.playMenuX + 150, f.playMenuY, {255, 255, 255}, 10))
        << "its name";

    Screenshot tree;
    ASSERT_TRUE(tree.load(program.file("tree.png")));
    EXPECT_GT(countNear(tree, f.treeX - 150, f.treeY - 30, f.treeX + 150, f.treeY + 30, tile, 50), 5000)
        << "the first episode's tile on the episode tree";
    EXPECT_TRUE(anyNear(tree, f.treeX - 200, f.treeY - 40, f.treeX + 100, f.treeY, {255, 255, 255}, 10))
        << "its name";

    Screenshot game;
    ASSERT_TRUE(game.load(program.file("game.png")));
    if (f.reachesGame) {
        // The groups screen: a new player's one group pictured in the middle of each pane, standing
        // out of the pane around it.
        for (const int at : {centre - 320, centre + 320}) {
            const ofColor pane = game.at(at - 200, 364);
            EXPECT_LT(countNear(game, at - 15, 349, at + 15, 379, pane, 30), 100) << "the group picture at " << at;
            EXPECT_GT(countNear(game, at - 250, 314, at - 150, 414, pane, 30), 5000) << "the pane beside it at " << at;
        }
    }
    EXPECT_EQ(program.output().find("no class is registered"), std::string::npos) << program.output();
}

// Until the portrait game screen is built the portrait way ends at the episode tree.
INSTANTIATE_TEST_SUITE_P(BothForms, MenusDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 180, 838, 198, true}),
                                           formCase(kPortrait, Places{512, 198, 472, 198, false})),
                         FormName());

}  // namespace
