// The whole game in the real program under an Xvfb of the test's own, on a 1280 x 1024 screen
// (the portrait form, its window 1024 x 768): a new player from the main menu through the play
// menu and the episode tree into the first episode, the first tutorial's taps (Earth and Fire
// make Lava), a reaction by a drop (Water onto Fire: Steam) and one by two taps (Earth, then
// Water: Mud), each result left by its button, the window closed; a next start in the same
// folder finds every element on the groups screen. The logs hold no error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "screens/main/PortraitGeometry.h"

namespace {

using zs::test::countNear;
using zs::test::PlayRun;
using zs::test::Screenshot;

// The portrait groups screen (game/groups.xml): its play field, the one group of a new player in
// the full grid (a tap on its left half opens it on the left) and narrowed against the right edge
// once the left column is open (a tap opens it on the right as well).
const ofRectangle kField(80, 72, 864, 600);
constexpr int kGroupX = 505, kGroupY = 371, kNarrowGroupX = 910;
constexpr int kCellW = 88, kCellH = 104;  // an element's card
constexpr int kContinueX = 512, kContinueY = 705;  // the result screen's button

ofPoint centre(const ofRectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }

// The card of the index-th of count elements (in name order) in the left or the right column.
ofPoint card(int count, int index, bool left) {
    return centre(portrait::columnLayout(count, left, kCellW, kCellH, kField).entries.at(static_cast<size_t>(index)));
}

void tap(PlayRun& run, int frame, const ofPoint& p) { run.click(frame, static_cast<int>(p.x), static_cast<int>(p.y)); }
void drop(PlayRun& run, int frame, const ofPoint& from, const ofPoint& to) {
    run.drag(frame, static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
}

// The main menu's front planet ("Play"), the main game's tile of the play menu, the first
// episode's tile on the tree; frames count from the end of the splash and the load.
void intoTheFirstEpisode(PlayRun& run) {
    run.click(60, 512, 340);
    run.click(180, 512, 198);
    run.click(300, 472, 198);
}

// Both columns of the one group open: its left half, then its narrowed picture.
void openBothColumns(PlayRun& run, int frame) {
    run.click(frame, kGroupX, kGroupY);
    run.click(frame + 80, kNarrowGroupX, kGroupY);
}

const ofColor kCard{252, 246, 230};         // an element card's cream
const ofColor kArrowYellow{255, 225, 80};   // the tutorial arrows' middle
const ofColor kContinueGreen{70, 150, 70};  // the result screen's button

// Cream pixels of the card around p: a card shows more than a thousand, the sky around none.
int cream(const Screenshot& shot, const ofPoint& p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return countNear(shot, x - 40, y - 48, x + 40, y + 48, kCard, 25);
}

// A result screen: the new element's card in the middle and the Continue button below.
void expectResult(const Screenshot& shot, const char* what) {
    EXPECT_EQ(shot.width(), 1024) << what;
    EXPECT_GT(countNear(shot, 470, 325, 555, 425, kCard, 25), 2000) << what << ": the new element's card";
    EXPECT_GT(countNear(shot, 436, 688, 588, 724, kContinueGreen, 50), 2000) << what << ": the Continue button";
}

TEST(PlayThroughPortraitDisplay, ANewPlayersTutorialDropAndTapReactionsAreKeptForTheNextStart) {
    zs::test::XvfbServer x(1280, 1024);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::PlayerFolder player;

    // A fresh profile: Air, Earth, Fire and Water in the one group.
    PlayRun first(player);
    intoTheFirstEpisode(first);
    first.shot(290, "p_tree.png");
    first.shot(410, "p_tutorial.png");
    first.click(420, kGroupX, kGroupY);  // the tutorial leads: the group on the left,
    first.click(480, kNarrowGroupX, kGroupY);  // on the right too,
    first.shot(560, "p_pick.png");
    tap(first, 600, card(4, 2, true));  // Fire, then Earth
    tap(first, 660, card(4, 1, true));
    first.shot(700, "p_reaction.png");
    first.shot(990, "p_lava.png");
    first.click(1000, kContinueX, kContinueY);
    // Five elements: Water dropped onto the right column's Fire.
    openBothColumns(first, 1100);
    drop(first, 1260, card(5, 4, true), card(5, 2, false));
    first.shot(1268, "p_drop.png");
    first.shot(1550, "p_steam.png");
    first.click(1560, kContinueX, kContinueY);
    // Six: Earth tapped on the left, then Water on the right.
    openBothColumns(first, 1650);
    first.shot(1790, "p_open.png");
    tap(first, 1800, card(6, 1, true));
    tap(first, 1840, card(6, 5, false));
    first.shot(2140, "p_mud.png");
    first.click(2150, kContinueX, kContinueY);
    first.shot(2240, "p_back.png");
    first.close(2300);
    ASSERT_EQ(first.run(x, 2500), 0) << first.output();
    const auto report = first.report();
    EXPECT_EQ(report.at("width"), 1024);
    EXPECT_EQ(report.at("height"), 768);
    EXPECT_LT(report.at("frames"), report.at("splashFrames") + 2500) << "the window's close ended the run";
    EXPECT_EQ(first.unexpectedErrors(), std::vector<std::string>{}) << first.output();

    const std::string saved = player.savedText();
    for (const char* element : {"\"Lava\"", "\"Steam\"", "\"Mud\""})
        EXPECT_NE(saved.find(element), std::string::npos) << element << " is saved";

    Screenshot tutorial, pick, dropShot, lava, steam, mud, open, back;
    ASSERT_TRUE(first.load("p_tutorial.png", tutorial));
    ASSERT_TRUE(first.load("p_pick.png", pick));
    ASSERT_TRUE(first.load("p_drop.png", dropShot));
    ASSERT_TRUE(first.load("p_lava.png", lava));
    ASSERT_TRUE(first.load("p_steam.png", steam));
    ASSERT_TRUE(first.load("p_mud.png", mud));
    ASSERT_TRUE(first.load("p_open.png", open));
    ASSERT_TRUE(first.load("p_back.png", back));
    // The tutorial's arrow right of the group, pointing at it; then below Fire.
    EXPECT_GT(countNear(tutorial, kGroupX + 40, kGroupY - 40, kGroupX + 130, kGroupY + 40, kArrowYellow, 45), 1000)
        << "the arrow at the group";
    const ofPoint fire = card(4, 2, true);
    EXPECT_GT(countNear(pick, static_cast<int>(fire.x) - 40, static_cast<int>(fire.y) + 52, static_cast<int>(fire.x) + 40,
                        static_cast<int>(fire.y) + 140, kArrowYellow, 45),
              1000)
        << "the arrow at Fire";
    for (const Screenshot* result : {&lava, &steam, &mud}) expectResult(*result, "a result");
    // The dropped card follows the pointer between the columns.
    EXPECT_GT(countNear(dropShot, 300, 300, 720, 600, kCard, 25), 2000) << "the dragged card on its way";
    // Both columns of six cards before the tap reaction; nothing between them.
    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(cream(open, card(6, i, true)), 1000) << "left card " << i;
        EXPECT_GT(cream(open, card(6, i, false)), 1000) << "right card " << i;
    }
    EXPECT_LT(cream(open, {512, 372, 0}), 50) << "the sky between the columns";
    // Back on the groups screen: the closed group in the full grid, no column.
    EXPECT_LT(cream(back, card(6, 1, true)), 50) << "the columns are closed";

    // The next start: into the episode again, the group opened on the left holds all seven.
    PlayRun second(player);
    intoTheFirstEpisode(second);
    second.click(420, kGroupX, kGroupY);
    second.shot(520, "p_restored.png");
    second.close(560);
    ASSERT_EQ(second.run(x, 700), 0) << second.output();
    EXPECT_EQ(second.unexpectedErrors(), std::vector<std::string>{}) << second.output();
    Screenshot restored;
    ASSERT_TRUE(second.load("p_restored.png", restored));
    // Air, Earth, Fire, Lava, Mud, Steam, Water.
    for (int i = 0; i < 7; ++i) EXPECT_GT(cream(restored, card(7, i, true)), 1000) << "card " << i << " after the restart";
}

}  // namespace
