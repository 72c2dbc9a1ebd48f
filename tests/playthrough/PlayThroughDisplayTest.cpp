// A new player's first minutes in the real program under an Xvfb of the test's own, on a
// 1920 x 1080 screen (the wide form): from the main menu through the play menu and the episode
// tree into the first episode, the first tutorial's taps and its reaction (Earth and Fire make
// Lava), a second reaction of the player's own (Water and Fire make Steam), each result left by
// its button, and the window closed. A second start in the same folder finds both elements in
// the save and on the groups screen. The logs of both runs hold no error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayThroughSupport.h"

namespace {

using zs::test::click;
using zs::test::countNear;
using zs::test::drag;
using zs::test::Screenshot;

// The way from the main menu into the first episode: the front planet ("Play"), the main game's
// entry of the play menu, the first episode's tile on the tree. Frames count from the end of the
// splash and the load.
std::string intoTheFirstEpisode() { return click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 198); }

// The element cards of an open group, left to right, 96 apart, in the first row of the left pane.
constexpr int kFirstCardX = 115, kCardStep = 96, kCardY = 208;
int cardX(int index) { return kFirstCardX + kCardStep * index; }
// The same cards in the right pane.
int rightCardX(int index) { return cardX(index) + 640; }

const ofColor kCard{252, 246, 230};  // an element card's cream

// Cream pixels of the name strip of the card at x in the first row (an empty slot shows the pane).
int cardCream(const Screenshot& shot, int x) { return countNear(shot, x - 30, kCardY + 7, x + 30, kCardY + 42, kCard, 25); }

TEST(PlayThroughDisplay, ANewPlayersFirstReactionsAreKeptForTheNextStart) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::PlayerFolder player;

    // The first start: a fresh profile.
    zs::test::PlayRun first(player);
    first.line(intoTheFirstEpisode());
    first.click(560, 363, 364);                                 // the tutorial: the left pane's group
    first.click(720, 1003, 364);                                // then the right pane's
    first.drag(900, cardX(2), kCardY, rightCardX(1), kCardY);   // Fire onto Earth
    first.click(1400, 683, 706);                                // the result's Continue
    first.click(1580, 363, 364);                                // both groups open again
    first.click(1700, 1003, 364);
    first.drag(1850, cardX(4), kCardY, rightCardX(2), kCardY);  // Water onto Fire
    first.click(2350, 683, 706);
    first.close(2550);
    first.shot(290, "tree.png");
    first.shot(550, "tutorial.png");
    first.shot(960, "reaction.png");
    first.shot(1390, "lava.png");
    first.shot(1840, "open.png");
    first.shot(2340, "steam.png");
    first.shot(2500, "back.png");
    ASSERT_EQ(first.run(x, 2700), 0) << first.output();
    const auto report = first.report();
    EXPECT_LT(report.at("frames"), report.at("splashFrames") + 2700) << "the window's close ended the run";
    EXPECT_EQ(first.unexpectedErrors(), std::vector<std::string>{}) << first.output();

    const std::string saved = player.savedText();
    EXPECT_NE(saved.find("\"Lava\""), std::string::npos) << "the tutorial's reaction is saved";
    EXPECT_NE(saved.find("\"Steam\""), std::string::npos) << "the player's own reaction is saved";

    Screenshot tutorial, lava, open, steam, back;
    ASSERT_TRUE(first.load("tutorial.png", tutorial));
    ASSERT_TRUE(first.load("lava.png", lava));
    ASSERT_TRUE(first.load("open.png", open));
    ASSERT_TRUE(first.load("steam.png", steam));
    ASSERT_TRUE(first.load("back.png", back));
    ASSERT_EQ(tutorial.width(), 1366);
    // The tutorial's yellow arrow beside the left pane's group.
    EXPECT_GT(countNear(tutorial, 420, 330, 500, 400, {250, 210, 60}, 60), 800) << "the tutorial's arrow";
    // The results: the new element's card in the middle of the result screen, the Continue button.
    for (const Screenshot* result : {&lava, &steam}) {
        EXPECT_GT(countNear(*result, 625, 305, 745, 445, kCard, 25), 2000) << "the new element's card";
        EXPECT_GT(countNear(*result, 610, 690, 756, 720, {70, 150, 70}, 50), 1000) << "the Continue button";
    }
    // Both groups open after the first reaction: five cards in each pane, the sixth slot empty.
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(cardCream(open, cardX(i)), 600) << "left card " << i;
        EXPECT_GT(cardCream(open, rightCardX(i)), 600) << "right card " << i;
    }
    EXPECT_LT(cardCream(open, cardX(5)), 50) << "the sixth slot is empty";
    // Back on the groups screen after the second: the panes' pane colour around their group pictures.
    const ofColor pane = back.at(163, 364);
    EXPECT_GT(countNear(back, 113, 314, 213, 414, pane, 30), 5000) << "the groups screen again";

    // The second start in the same folder: into the episode again, the left group opened.
    zs::test::PlayRun second(player);
    second.line(intoTheFirstEpisode());
    second.click(560, 363, 364);
    second.close(800);
    second.shot(700, "restored.png");
    ASSERT_EQ(second.run(x, 900, "playthrough-second-"), 0) << second.output();
    EXPECT_EQ(second.unexpectedErrors(), std::vector<std::string>{}) << second.output();
    Screenshot restored;
    ASSERT_TRUE(second.load("restored.png", restored));
    // Air, Earth, Fire, Lava, Steam, Water: six cards in the group's first row.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(cardCream(restored, cardX(i)), 600) << "card " << i << " after the restart";
    const std::string savedAgain = player.savedText();
    EXPECT_NE(savedAgain.find("\"Lava\""), std::string::npos);
    EXPECT_NE(savedAgain.find("\"Steam\""), std::string::npos);
}

}  // namespace
