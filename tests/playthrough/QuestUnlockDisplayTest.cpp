// The real program under an Xvfb of the test's own, in the wide form (1920 x 1080), paid edition,
// a fresh profile (1000 mana): the second quest is locked on the quests menu; its tile offers it
// for 50 mana, yes buys it (the tile turns into its play button) and a press plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "PlayThroughSupport.h"
#include "core/Base64.h"

namespace {

using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

// The quests menu's second tile; a message box's yes.
constexpr int kTileX = 840, kTileY = 236, kYesX = 533, kYesY = 501;
const ofColor kBoxPaper{228, 218, 196};
const ofColor kTitleWhite{255, 255, 255};

// A number of the player's game settings ("key value" lines, kept Base64 on disk); -1 when absent.
int setting(const PlayerFolder& player, const std::string& key) {
    std::ifstream file(player.start() / "temp" / "default" / "config.txt", std::ios::binary);
    std::stringstream raw;
    raw << file.rdbuf();
    std::istringstream in(base64Decode(raw.str()));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " ", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
    return -1;
}

void load(const PlayRun& run, const std::string& name, Screenshot& shot) {
    ASSERT_TRUE(run.load(name, shot)) << name;
    ASSERT_EQ(shot.width(), 1366) << name;
}

TEST(QuestUnlockDisplay, TheLockedSecondQuestIsBoughtForManaFromTheQuestsMenuAndPlayed) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    PlayerFolder player;
    PlayRun run(player);
    run.click(60, 683, 340);          // Play
    run.click(180, 200, 296);         // Quests
    run.click(320, kTileX, kTileY);   // the locked tile: the buy box
    run.click(460, kYesX, kYesY);     // yes: bought
    run.click(600, kTileX, kTileY);   // now its play button
    for (int frame = 900; frame <= 1500; frame += 150) run.click(frame, 683, 400);  // through its scene
    run.shot(300, "locked.png");
    run.shot(440, "buy.png");
    run.shot(580, "bought.png");
    run.shot(1900, "playing.png");
    run.close(2000);
    ASSERT_EQ(run.run(x, 2100, "quest-unlock-"), 0) << run.output();
    EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();

    Screenshot locked, buy, bought, playing;
    load(run, "locked.png", locked);
    load(run, "buy.png", buy);
    load(run, "bought.png", bought);
    load(run, "playing.png", playing);
    // The lock at the tile's right end; gone once bought.
    EXPECT_GT(countNear(locked, 1024, 200, 1084, 272, {200, 170, 90}, 60), 100) << "the lock";
    EXPECT_GT(countNear(buy, 430, 250, 940, 520, kBoxPaper, 25), 20000) << "the buy box";
    EXPECT_LT(countNear(bought, 430, 250, 940, 520, kBoxPaper, 25), 2000) << "the box closed";
    EXPECT_LT(countNear(bought, 1024, 200, 1084, 272, {200, 170, 90}, 60), 40) << "no lock any more";
    EXPECT_EQ(setting(player, "initgame_params_mana"), 950) << "50 mana paid";
    EXPECT_NE(player.saveText("quest_2_save.xml"), "") << "the second quest was played";
    EXPECT_GT(countNear(playing, 590, 18, 1030, 46, {255, 244, 216}, 40), 200) << "its goal in the status bar";
}

}  // namespace
