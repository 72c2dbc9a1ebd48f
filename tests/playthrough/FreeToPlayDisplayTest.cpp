// The free-to-play edition (--edition f2p) played by a new player in the real program under an
// Xvfb of the test's own, on a 1920 x 1080 screen (a 1366 x 768 window). The first start: the
// first tutorial's reaction and eight more of the Elements group, each new element taking a tenth
// of the light meter, until the meter is spent and the pentagram power box shows. The next start
// finds the meter still spent: the box shows at once, its endless light costs more mana than the
// player has and leads to the bank, where the glow tutorial points at the light. The start after:
// the box again, its light for mana fills four elements' worth of the meter for 200 mana. A start
// in the paid edition on the same save shows endless light.
// The crafting screen's submit attempts: a wrong submit spends one, on the screen and in the save;
// with the last one spent the button offers more, whose box sells a refill; a right submit crafts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlayThroughSupport.h"
#include "core/Base64.h"
#include "support/MemoryDevice.h"

namespace fs = std::filesystem;

namespace {

using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

using zs::test::mirrorFolder;

struct Point {
    int x, y;
};

// Main menu, Play, the main game's entry of the play menu, the first episode's tile on the tree.
// Frames count from the end of the splash.
void intoTheFirstEpisode(PlayRun& run) {
    run.click(60, 683, 340);
    run.click(180, 200, 180);
    run.click(300, 838, 198);
}

// The group pictures of the two panes while no group is open (only the Elements group is found).
constexpr Point kLeftGroup{363, 364}, kRightGroup{1003, 364};
// An open group's cards in alphabetical order, six a row, 96 apart and rows 112 apart.
Point leftCard(int index) { return {115 + 96 * (index % 6), 208 + 112 * (index / 6)}; }
Point rightCard(int index) { return {leftCard(index).x + 640, leftCard(index).y}; }
// The reaction screen's "Tap to see the result", the result screen's Continue.
constexpr Point kReactionScreen{683, 400}, kContinue{683, 706};
// The pentagram power box's light for mana ("button_2") and endless light ("button_3"), half a
// tile to the left of their places while no advertisement's tile shows beside them; the shop's Back.
constexpr Point kLightForMana{533, 481}, kEndlessLight{683, 481}, kShopBack{683, 716};
// The Close of the shop's first-visit gift box.
constexpr Point kGiftClose{683, 194 + 314 + 24};  // the reward box from y 194, its Close 314 below

// The cream of box frames; the dusk blue of the box's offers.
const ofColor kFrame{216, 207, 186};
const ofColor kTile{40, 50, 90};
// The gold rim of the shop's goods.
const ofColor kShopRim{214, 176, 96};
// The glow tutorial's arrow.
const ofColor kArrow{255, 226, 81};

// The meter of the status bar: filled pixels of the bar's middle row (160 when full).
const ofColor kMeterFill{250, 221, 134};
int meterFill(const Screenshot& shot) { return countNear(shot, 1040, 19, 1230, 20, kMeterFill, 30); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A number of the player's settings; -1 when absent.
int setting(const PlayerFolder& player, const std::string& key) { return player.setting(key); }

// The crafting screen (wide form): the alphabet's icons at x 96 (Fire, Steam, Water of the five
// found elements), the three slots, reset and craft; the attempt count under them.
constexpr int kIconX = 96, kFireY = 467, kSteamY = 603, kWaterY = 712;
constexpr Point kSlots[] = {{813, 385}, {963, 385}, {1113, 385}};
constexpr Point kArtifactsButton{1082, 720}, kWhistleTile{223, 245}, kReset{863, 494}, kCraft{1063, 494};
// A message box's yes.
constexpr Point kYes{533, 501};
const ofColor kCount{255, 244, 216}, kTimer{255, 192, 128}, kMoreTries{255, 224, 128};
const ofColor kBoxPaper{228, 218, 196}, kCraftedPicture{224, 148, 78};

// The first and last columns of the count's letters (-1, -1 without any): a shorter count is
// narrower, centred under the slots.
std::pair<int, int> countColumns(const Screenshot& shot) {
    int first = -1, last = -1;
    for (int x = 813; x < 1113; ++x)
        if (countNear(shot, x, 530, x + 1, 562, kCount, 30) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// The number the artifacts save keeps under the key; -1 when absent.
int savedProperty(const std::string& save, const std::string& key) {
    const std::size_t at = save.find("key=\"" + key + "\"");
    if (at == std::string::npos) return -1;
    const std::size_t value = save.find('>', at);
    return value == std::string::npos ? -1 : std::atoi(save.c_str() + value + 1);
}

// The main menu's artifacts button, the steam whistle's tile, then the three icons into the slots.
int craftingWith(PlayRun& run, const std::vector<int>& iconYs, int frame) {
    run.click(60, kArtifactsButton.x, kArtifactsButton.y);
    run.click(220, kWhistleTile.x, kWhistleTile.y);
    for (int i = 0; i < 3; ++i, frame += 60) run.drag(frame, kIconX, iconYs[i], kSlots[i].x, kSlots[i].y);
    return frame;
}

std::string shippedText(const std::string& name) { return readFile(fs::path(zs::test::sourceDir()) / "data" / name); }

// The screenshot (empty when it is missing: the checks on it then fail).
std::unique_ptr<Screenshot> load(const PlayRun& run, const std::string& name) {
    auto shot = std::make_unique<Screenshot>();
    EXPECT_TRUE(run.load(name, *shot)) << name;
    return shot;
}

TEST(FreeToPlayDisplay, NewElementsSpendTheLightUntilItRunsOutThenTheShopPointsAtTheLight) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    PlayerFolder player;

    // The first start, a fresh profile: the tutorial's reaction (Fire onto Earth), then eight of
    // the player's own, each from the left pane onto the right one. The cards by their place in
    // the group after the reactions before: Lava; Dust; Ash and Spark; Energy; Pressure; Mud;
    // Steam; Sea; Obsidian (and Steam again, which costs nothing).
    const std::vector<std::pair<int, int>> moves = {{2, 1}, {1, 0}, {1, 3}, {4, 0}, {0, 0},
                                                    {3, 9}, {5, 10}, {11, 11}, {6, 12}};
    PlayRun first(player);
    first.option("--edition");
    first.option("f2p");
    intoTheFirstEpisode(first);
    first.click(560, kLeftGroup.x, kLeftGroup.y);
    first.click(720, kRightGroup.x, kRightGroup.y);
    first.shot(550, "tutorial.png");
    first.shot(1020, "result.png");
    int frame = 900;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Point from = leftCard(moves[i].first), to = rightCard(moves[i].second);
        first.drag(frame, from.x, from.y, to.x, to.y);
        first.click(frame + 60, kReactionScreen.x, kReactionScreen.y);
        first.click(frame + 160, kContinue.x, kContinue.y);
        if (i + 1 < moves.size()) {
            first.click(frame + 260, kLeftGroup.x, kLeftGroup.y);
            first.click(frame + 320, kRightGroup.x, kRightGroup.y);
        }
        first.shot(frame + 390, "open" + std::to_string(i + 1) + ".png");
        frame += 400;
    }
    first.close(frame + 100);
    ASSERT_EQ(first.run(x, frame + 200, "f2p-"), 0) << first.output();
    EXPECT_EQ(first.unexpectedErrors(), std::vector<std::string>{}) << first.output();

    // The meter: full at the start, a tenth less for each new element (two for Ash and Spark).
    // The light comes back by a tenth of an element's worth every minute or so, which a busy
    // machine's slower run may show.
    const int full = meterFill(*load(first, "tutorial.png"));
    EXPECT_GE(full, 155) << "the meter starts full";
    const std::vector<int> spent = {1, 2, 4, 5, 6, 7, 8, 9};  // elements' worth after reactions 1 to 8
    for (std::size_t i = 0; i < spent.size(); ++i) {
        const int left = full * (10 - spent[i]) / 10;
        const int shown = meterFill(*load(first, "open" + std::to_string(i + 1) + ".png"));
        EXPECT_GE(shown, left - 3) << "after reaction " << i + 1;
        EXPECT_LE(shown, left + 6) << "after reaction " << i + 1;
    }
    // The result screen tells what a full meter makes (a line the paid edition does not show).
    EXPECT_GT(countNear(*load(first, "result.png"), 440, 472, 930, 502, {255, 255, 255}, 40), 600)
        << "the light line under the new element";
    // Spent: the last reaction left less than an element's worth, so the box asks for light.
    const auto box = load(first, "open9.png");
    EXPECT_LT(meterFill(*box), 8);
    EXPECT_GT(countNear(*box, 380, 160, 990, 320, kFrame, 40), 40000) << "the pentagram power box";
    EXPECT_GT(countNear(*box, 400, 330, 960, 510, kTile, 30), 30000) << "its offers";
    EXPECT_LT(setting(player, "initgame_params_light_power"), 10) << "the spending is saved";
    EXPECT_EQ(setting(player, "glow_end_count"), 1) << "the running out is counted once";
    const std::string saved = readFile(player.start() / "temp" / "default" / "main_game_1_save.xml");
    for (const char* element : {"Lava", "Dust", "Ash", "Spark", "Energy", "Pressure", "Mud", "Steam", "Sea", "Obsidian"})
        EXPECT_NE(saved.find(std::string("\"") + element + "\""), std::string::npos) << element;

    // The next start: the light is still spent, the box shows on entering the episode; endless
    // light (3500 mana) is more than the player's 500 and leads to the bank, whose glow tutorial
    // points at the light once its first-visit gift is closed; Back leaves it.
    PlayRun second(player);
    second.option("--edition");
    second.option("f2p");
    intoTheFirstEpisode(second);
    second.click(500, kEndlessLight.x, kEndlessLight.y);
    second.click(570, kGiftClose.x, kGiftClose.y);
    second.click(700, kShopBack.x, kShopBack.y);
    second.shot(450, "box.png");
    second.shot(620, "shop.png");
    second.shot(800, "left.png");
    second.close(850);
    ASSERT_EQ(second.run(x, 900, "f2p-"), 0) << second.output();
    EXPECT_EQ(second.unexpectedErrors(), std::vector<std::string>{}) << second.output();
    EXPECT_GT(countNear(*load(second, "box.png"), 380, 160, 990, 320, kFrame, 40), 40000) << "the box again at once";
    const auto shop = load(second, "shop.png");
    EXPECT_GT(countNear(*shop, 992, 115, 1350, 400, kShopRim, 40), 1500) << "the bank's lights";
    EXPECT_GT(countNear(*shop, 1100, 150, 1240, 650, kShopRim, 40), 500) << "the right end of its rows";
    EXPECT_GT(countNear(*shop, 915, 115, 1012, 205, kArrow, 40), 1500) << "the arrow at the light";
    EXPECT_EQ(setting(player, "glow_end_count"), 2) << "the arrow shows once";
    const auto left = load(second, "left.png");
    // The right end of the shop's rows, which the box that shows again does not cover.
    EXPECT_LT(countNear(*left, 1100, 150, 1240, 650, kShopRim, 40), 100) << "Back left the shop";
    EXPECT_LT(countNear(*left, 915, 115, 1012, 205, kArrow, 40), 100) << "and its arrow";

    const int mana = setting(player, "initgame_params_mana");

    // The start after: the box again; light for mana buys four elements' worth for 200 mana, the
    // box closes and the meter shows the light.
    PlayRun third(player);
    third.option("--edition");
    third.option("f2p");
    intoTheFirstEpisode(third);
    third.click(500, kLightForMana.x, kLightForMana.y);
    third.shot(450, "box3.png");
    third.shot(850, "glow.png");
    third.close(900);
    ASSERT_EQ(third.run(x, 950, "f2p-"), 0) << third.output();
    EXPECT_EQ(third.unexpectedErrors(), std::vector<std::string>{}) << third.output();
    EXPECT_GT(countNear(*load(third, "box3.png"), 380, 160, 990, 320, kFrame, 40), 40000) << "the box";
    const auto glow = load(third, "glow.png");
    EXPECT_LT(countNear(*glow, 380, 160, 990, 320, kFrame, 40), 1000) << "the box closed";
    EXPECT_GE(meterFill(*glow), full * 4 / 10 - 3) << "four elements' worth";
    EXPECT_LE(meterFill(*glow), full * 5 / 10 + 6);
    EXPECT_EQ(setting(player, "initgame_params_mana"), mana - 200);
    EXPECT_GE(setting(player, "initgame_params_light_power"), 40);

    // The paid edition on the same save: no box, the meter full.
    PlayRun paid(player);
    paid.option("--edition");
    paid.option("paid");
    intoTheFirstEpisode(paid);
    paid.shot(450, "paid.png");
    paid.close(650);
    ASSERT_EQ(paid.run(x, 700, "f2p-"), 0) << paid.output();
    EXPECT_EQ(paid.unexpectedErrors(), std::vector<std::string>{}) << paid.output();
    const auto groups = load(paid, "paid.png");
    EXPECT_LT(countNear(*groups, 380, 160, 990, 320, kFrame, 40), 1000) << "no box";
    EXPECT_GE(meterFill(*groups), 155) << "endless light, whatever the save holds";
}

TEST(FreeToPlayDisplay, AWrongSubmitSpendsAnAttemptTheLastOneSpentOffersARefillAndARightSubmitCrafts) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    PlayerFolder player;
    // The shipped data with Steam among the first episode's start elements, so that a new player
    // has the steam whistle's recipe (Water, Fire, Steam) at hand.
    std::string episode = shippedText("episodes/main_game_1/episode.xml");
    const std::size_t air = episode.find("<Element>Air</Element>");
    ASSERT_NE(air, std::string::npos);
    episode.insert(air, "<Element>Steam</Element>");
    // The player folder's data is a mirror of its own (with the frame marks' rewards off): made anew
    // with the episode changed.
    const std::string rewardsOff = readFile(player.start() / "data" / "config.txt");
    fs::remove_all(player.start() / "data");
    mirrorFolder(fs::absolute(fs::path(zs::test::sourceDir()) / "data").string(), (player.start() / "data").string(),
                 {{"episodes/main_game_1/episode.xml", episode}, {"config.txt", rewardsOff}});
    const std::vector<int> wrong = {kFireY, kFireY, kWaterY};  // no artifact's recipe

    // The first start: a new player's full count, then a wrong submit.
    PlayRun first(player);
    first.option("--edition");
    first.option("f2p");
    int frame = craftingWith(first, wrong, 420);
    first.shot(400, "craft.png");
    first.click(frame + 20, kCraft.x, kCraft.y);
    first.shot(frame + 200, "spent.png");
    first.close(frame + 240);
    ASSERT_EQ(first.run(x, frame + 300, "f2p-"), 0) << first.output();
    EXPECT_EQ(first.unexpectedErrors(), std::vector<std::string>{}) << first.output();
    const auto [fullFrom, fullTo] = countColumns(*load(first, "craft.png"));
    const auto [spentFrom, spentTo] = countColumns(*load(first, "spent.png"));
    EXPECT_GT(fullTo - fullFrom, 40) << "the count shows";
    EXPECT_GT(spentTo - spentFrom, 30) << "the count shows after the submit";
    EXPECT_LT(spentTo - spentFrom, fullTo - fullFrom - 3) << "one digit less: 99 of 100";
    EXPECT_EQ(savedProperty(player.saveText("artifacts_save.xml"), "submitAttempts"), 99) << "and saved";

    // The next start with one attempt left: the wrong submit spends it, the count gives way to
    // the time until the refill and the craft button offers more tries; its box sells a refill,
    // whose yes brings the count back; then the recipe crafts the whistle.
    std::string save = player.saveText("artifacts_save.xml");
    const std::size_t count = save.find(">99<", save.find("key=\"submitAttempts\""));
    ASSERT_NE(count, std::string::npos) << save;
    player.writeSave("artifacts_save.xml", save.replace(count, 4, ">1<"));
    PlayRun second(player);
    second.option("--edition");
    second.option("f2p");
    frame = craftingWith(second, wrong, 420);
    second.shot(400, "one.png");
    second.click(frame + 20, kCraft.x, kCraft.y);
    const int none = frame + 200, offer = none + 160, refilled = offer + 200;
    second.shot(none, "none.png");
    second.click(none + 10, kCraft.x, kCraft.y);
    second.shot(offer, "offer.png");
    second.click(offer + 10, kYes.x, kYes.y);
    second.shot(refilled, "refilled.png");
    second.click(refilled + 10, kReset.x, kReset.y);
    frame = refilled + 60;
    const int recipe[] = {kFireY, kSteamY, kWaterY};
    for (int i = 0; i < 3; ++i, frame += 60) second.drag(frame, kIconX, recipe[i], kSlots[i].x, kSlots[i].y);
    second.click(frame + 20, kCraft.x, kCraft.y);
    second.shot(frame + 220, "crafted.png");
    second.close(frame + 260);
    ASSERT_EQ(second.run(x, frame + 320, "f2p-"), 0) << second.output();
    EXPECT_EQ(second.unexpectedErrors(), std::vector<std::string>{}) << second.output();
    const auto [oneFrom, oneTo] = countColumns(*load(second, "one.png"));
    EXPECT_GT(oneTo - oneFrom, 20) << "the stored count shows";
    EXPECT_LT(oneTo - oneFrom, spentTo - spentFrom - 3) << "1 of 100";
    const auto spentAll = load(second, "none.png");
    EXPECT_EQ(countColumns(*spentAll).first, -1) << "no count once none is left";
    EXPECT_GT(countNear(*spentAll, 813, 530, 1113, 562, kTimer, 30), 100) << "the time until the refill";
    EXPECT_GT(countNear(*spentAll, kCraft.x - 78, kCraft.y - 22, kCraft.x + 78, kCraft.y + 22, kMoreTries, 40), 60)
        << "the craft button offers more tries";
    EXPECT_GT(countNear(*load(second, "offer.png"), 450, 300, 910, 460, kBoxPaper, 20), 30000) << "the refill's box";
    const auto back = load(second, "refilled.png");
    EXPECT_LT(countNear(*back, 450, 300, 910, 460, kBoxPaper, 20), 100) << "closed by the yes";
    const auto [backFrom, backTo] = countColumns(*back);
    EXPECT_GE(backTo - backFrom, fullTo - fullFrom - 1) << "a full count again";
    EXPECT_GT(countNear(*load(second, "crafted.png"), 633, 270, 733, 350, kCraftedPicture, 30), 1000)
        << "the completion box with the crafted whistle";
    save = player.saveText("artifacts_save.xml");
    EXPECT_EQ(savedProperty(save, "submitAttempts"), 100) << "refilled, and the right submit cost nothing";
    const std::size_t whistle = save.find("\"steam_whistle\"");
    ASSERT_NE(whistle, std::string::npos) << save;
    EXPECT_EQ(save.find("<Opened>1</Opened>", whistle), save.find("<Opened>", whistle)) << "crafted and saved";
}

}  // namespace
