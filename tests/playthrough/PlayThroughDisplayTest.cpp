// A new player's first minutes in the real program under an Xvfb of the test's own, on a
// 1920 x 1080 screen (the wide form): from the main menu through the play menu and the episode
// tree into the first episode, the first tutorial's taps and its reaction (Earth and Fire make
// Lava), a second reaction of the player's own (Water and Fire make Steam), each result left by
// its button, and the window closed. A second start in the same folder finds both elements in
// the save and on the groups screen. The logs of both runs hold no error lines. The groups screen's
// reward of a hint for every tenth new element, its count started at 8, counts the two new
// elements and grants one hint, its count back at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "support/MemoryDevice.h"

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
constexpr int kFirstCardX = 115, kCardStep = 96, kCardY = 208, kRowStep = 112;
int cardX(int index) { return kFirstCardX + kCardStep * index; }
// The same cards in the right pane.
int rightCardX(int index) { return cardX(index) + 640; }

// A new player's first minutes: into the first episode, the first tutorial's taps and its
// reaction (Fire onto Earth: Lava), the result left, both groups opened again, Water onto Fire
// (Steam) and its result left; back on the groups screen by frame 2500.
void playTheFirstTutorial(zs::test::PlayRun& run) {
    run.line(intoTheFirstEpisode());
    run.click(560, 363, 364);                                 // the tutorial: the left pane's group
    run.click(720, 1003, 364);                                // then the right pane's
    run.drag(900, cardX(2), kCardY, rightCardX(1), kCardY);   // Fire onto Earth
    run.click(1400, 683, 706);                                // the result's Continue
    run.click(1580, 363, 364);                                // both groups open again
    run.click(1700, 1003, 364);
    run.drag(1850, cardX(4), kCardY, rightCardX(2), kCardY);  // Water onto Fire
    run.click(2350, 683, 706);
}

const ofColor kCard{252, 246, 230};  // an element card's cream

// Cream pixels of the name strip of the card at x in the first row (an empty slot shows the pane).
int cardCream(const Screenshot& shot, int x) { return countNear(shot, x - 30, kCardY + 7, x + 30, kCardY + 42, kCard, 25); }

TEST(PlayThroughDisplay, ANewPlayersFirstReactionsAreKeptForTheNextStart) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::PlayerFolder player(std::map<std::string, std::string>{{"config.txt",
                                    "steam_show_final_enable_after 0\nsteam_dotted_enable_after 0\n"
                                    "initgame_params_hint1 2\nreward_hint1_event_element_discovered_count 8\n"}});

    // The first start: a fresh profile.
    zs::test::PlayRun first(player);
    playTheFirstTutorial(first);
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
    EXPECT_EQ(player.setting("initgame_params_hint1"), 3) << "the tenth new element brought a hint";
    EXPECT_EQ(player.setting("reward_hint1_event_element_discovered_count"), 0) << "the count starts again";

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
    // The achievement the reactions earned is announced there: the pop-up's gold rim.
    EXPECT_GT(countNear(back, 425, 584, 941, 664, {216, 176, 96}, 30), 800) << "the achievement's pop-up";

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

namespace {

using zs::test::PlayerFolder;
using zs::test::PlayRun;

// Lines the shipped build writes at the error level while it plays as a player does: none.
const std::vector<std::string> kExpectedErrors = {};

// The first episode's elements, from the shipped list.
std::vector<std::string> firstEpisodesElements() {
    std::ifstream in(std::string(zs::test::sourceDir()) + "/data/episodes/main_game_1/elements.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::string all = text.str();
    for (std::size_t at = all.find("<Element "); at != std::string::npos; at = all.find("<Element ", at + 1)) {
        const std::size_t open = all.find('>', at);
        const std::size_t close = all.find("</Element>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        names.push_back(all.substr(open + 1, close - open - 1));
    }
    return names;
}

// A returning player's progress: every element of the first episode found but the two that the
// last reactions make (Lava onto Water makes Obsidian, Lava onto Lava Volcano), written into the
// save the last run left, as a player who played for hours would have it. Making all 110 by hand
// would take the run far past its time.
void bringTheFirstEpisodeNearItsGoal(const PlayerFolder& player) {
    std::string save = player.saveText("main_game_1_save.xml");
    const std::size_t end = save.find("</ElementList>");
    ASSERT_NE(end, std::string::npos) << save;
    std::string added;
    for (const std::string& name : firstEpisodesElements()) {
        if (name == "Obsidian" || name == "Volcano") continue;
        if (save.find("name=\"" + name + "\"") != std::string::npos) continue;
        added += "\t\t<Element count=\"1\" initial=\"0\" discovered=\"1\" name=\"" + name + "\"/>\n";
    }
    save.insert(end, added);
    player.writeSave("main_game_1_save.xml", save);
}

// Pixels near an element card's cream in the square of the given half size around (x, y).
int creamNear(const Screenshot& shot, int x, int y, int half) {
    return countNear(shot, x - half, y - half, x + half, y + half, kCard, 25);
}

const ofColor kButtonGreen{70, 150, 70};

// Green of a button of the green kind ("Continue", "Use", "Menu") around (x, y).
int buttonGreen(const Screenshot& shot, int x, int y) {
    return countNear(shot, x - 70, y - 16, x + 70, y + 16, kButtonGreen, 50);
}

// Columns of the band with a pixel near the colour: how wide a text is drawn.
int inkWidth(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    int left = x1, right = x0 - 1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (shot.near(x, y, color, tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
                break;
            }
    return right < left ? 0 : right - left + 1;
}

// The front planet's caption on the main menu: "Play", "Играть".
int playCaptionWidth(const Screenshot& menu) { return inkWidth(menu, 533, 472, 833, 504, {255, 255, 255}, 6); }

// The gold of the lock on the second episode's tile of the tree.
int lockGold(const Screenshot& tree) { return countNear(tree, 996, 298, 1040, 342, {230, 180, 60}, 45); }

// Pixels of the band that are golden, redder than blue by more than 30: the glow round an
// episode's tile over the tree's blue panel, at half its light or more.
int glowAbove(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ofColor c = shot.at(x, y);
            n += c.r > c.b + 30 ? 1 : 0;
        }
    return n;
}

void typeKeys(PlayRun& run, int frame, const std::string& keys) {
    for (char c : keys) {
        run.line(std::to_string(frame) + " key " + c);
        run.line(std::to_string(frame + 1) + " keyup " + c);
        frame += 4;
    }
    run.line(std::to_string(frame) + " key 13");
    run.line(std::to_string(frame + 1) + " keyup 13");
}

void load(const PlayRun& run, const std::string& name, Screenshot& shot) {
    ASSERT_TRUE(run.load(name, shot)) << name;
    ASSERT_EQ(shot.width(), 1366) << name;
}

// The whole game as a player meets it, one start after another in one player's folder: the
// player named; the first tutorial and an artifact crafted from what it gave; the first episode's
// last reactions reach its goal, which opens the second episode; the second episode from the tree
// with a reaction and a hint; a quest through its scene and back, the encyclopedia and the
// achievements; the language switched to Russian; and a last start that finds all of it again.
// Each start closes soon after its last screenshot or tap: its frames are most of the test's time.
TEST(PlayThroughDisplay, TheWholeGameIsPlayedAndEverythingIsKeptForTheNextStart) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    PlayerFolder player({{"episodes/main_game_1/episode.xml", zs::test::firstEpisodeWithoutTheQuestPromotion()}});

    {   // The options at once: the first player's name.
        PlayRun run(player);
        run.click(60, 56, 712);
        typeKeys(run, 260, "Anna");
        run.click(450, 56, 56);                     // back to the menu
        run.close(510);
        ASSERT_EQ(run.run(x, 700, "whole-0-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        EXPECT_EQ(player.activeProfile(), "Anna");
    }

    {   // The first tutorial, then the log's notice of a new artifact into the artifacts menu, the
        // steam whistle's crafting screen, its recipe brought into the slots (two taps, the list
        // scrolled, a drag), crafted, the completion box and the description page.
        PlayRun run(player);
        playTheFirstTutorial(run);
        run.click(2500, 1227, 724);                 // the log
        run.click(2740, 1017, 617);                 // "New artifacts can be crafted!", the log's last row
        run.click(3040, 223, 245);                  // the steam whistle
        run.click(3340, 96, 466);                   // Fire into the first slot
        run.click(3400, 96, 712);                   // Steam into the second
        run.drag(3460, 300, 650, 300, 250);         // the list scrolled to the W
        run.drag(3540, 96, 676, 1112, 385);         // Water dragged onto the third slot
        run.click(3620, 1062, 495);                 // craft
        run.click(3740, 683, 548);                  // the completion's Continue
        run.close(3950);
        run.shot(2700, "log.png");
        run.shot(3300, "crafting.png");
        run.shot(3610, "filled.png");
        run.shot(3720, "crafted.png");
        run.shot(3940, "description.png");
        ASSERT_EQ(run.run(x, 4100, "whole-1-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        const std::string artifacts = player.saveText("artifacts_save.xml");
        EXPECT_NE(artifacts.find("<Artifact id=\"steam_whistle\">\n\t\t<Opened>1</Opened>"), std::string::npos)
            << artifacts;

        Screenshot filled, crafted, description;
        load(run, "filled.png", filled);
        load(run, "crafted.png", crafted);
        load(run, "description.png", description);
        for (int slot : {812, 962, 1112}) EXPECT_GT(creamNear(filled, slot, 400, 35), 1200) << "slot at " << slot;
        EXPECT_GT(buttonGreen(filled, 1062, 495), 1000) << "the craft button is on";
        EXPECT_GT(countNear(crafted, 650, 290, 716, 334, {224, 148, 78}, 30), 300) << "the crafted whistle";
        EXPECT_GT(buttonGreen(crafted, 683, 548), 1000) << "the completion's Continue";
        for (int card : {883, 1028, 1173})
            EXPECT_GT(creamNear(description, card, 470, 35), 1200) << "the recipe's card at " << card;
    }

    bringTheFirstEpisodeNearItsGoal(player);
    {   // The first episode's last two reactions: its goal opens the second episode, whose first
        // element is shown next, then its groups.
        PlayRun run(player);
        run.line(intoTheFirstEpisode());
        run.click(560, 411, 266);                   // the left pane's Elements
        run.click(720, 1051, 266);                  // the right pane's
        run.drag(900, cardX(0), kCardY + kRowStep, rightCardX(0), kCardY + 2 * kRowStep);  // Lava onto Water
        run.click(1400, 683, 535);                  // the box of a feature earned: Close
        run.click(1520, 683, 706);                  // the result's Continue
        run.click(1700, 411, 266);
        run.click(1820, 1051, 266);
        run.drag(1970, cardX(0), kCardY + kRowStep, rightCardX(0), kCardY + kRowStep);  // Lava onto Lava
        run.click(2470, 683, 706);                  // Continue: the goal is reached
        run.click(2800, 683, 706);                  // Continue after the second episode's first element
        run.click(2960, 683, 501);                  // the "Episode complete" box's Continue
        run.close(3060);
        run.shot(890, "near-goal.png");
        run.shot(2460, "volcano.png");
        run.shot(2790, "next.png");
        run.shot(2950, "episode-done.png");
        run.shot(3050, "second.png");
        ASSERT_EQ(run.run(x, 3200, "whole-2-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        const std::string first = player.saveText("main_game_1_save.xml");
        EXPECT_NE(first.find("name=\"Volcano\""), std::string::npos);
        EXPECT_NE(first.find("name=\"Obsidian\""), std::string::npos);
        EXPECT_NE(player.saveText("main_game_2_save.xml").find("<Unlocked value=\"1\" />"), std::string::npos)
            << "the goal unlocked the second episode";

        Screenshot volcano, next, episodeDone, second;
        load(run, "volcano.png", volcano);
        load(run, "next.png", next);
        load(run, "episode-done.png", episodeDone);
        load(run, "second.png", second);
        for (const Screenshot* result : {&volcano, &next}) {
            EXPECT_GT(countNear(*result, 625, 305, 745, 445, kCard, 25), 2000) << "the new element's card";
            EXPECT_GT(buttonGreen(*result, 683, 706), 1000) << "the result's Continue";
        }
        EXPECT_GT(buttonGreen(episodeDone, 683, 501), 1000) << "the \"Episode complete\" box over the groups";
        EXPECT_LT(countNear(second, 625, 305, 745, 445, kCard, 25), 500) << "the result left for the groups";
        EXPECT_GT(buttonGreen(second, 139, 724), 1000) << "the groups screen's Menu";
    }

    {   // The second episode from the tree, a reaction there (Fire onto Water: Steam), the hints
        // page and a hint of the first kind used.
        PlayRun run(player);
        run.click(60, 683, 340);
        run.click(180, 200, 180);
        run.click(300, 838, 318);                   // the second episode's tile
        run.click(560, 267, 315);                   // Elements in both panes
        run.click(720, 907, 315);
        run.drag(900, cardX(3), kCardY, rightCardX(4), kCardY);  // Fire onto Water
        run.click(1400, 683, 706);
        run.click(1580, 574, 724);                  // Hints
        run.click(1800, 1179, 252);                 // use the first kind
        run.close(2000);
        for (int frame : {218, 242, 266}) run.shot(frame, "tree" + std::to_string(frame) + ".png");
        run.shot(290, "tree.png");
        run.shot(1390, "steam.png");
        run.shot(1780, "hints.png");
        run.shot(1990, "hint.png");
        ASSERT_EQ(run.run(x, 2200, "whole-3-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        EXPECT_NE(player.saveText("main_game_2_save.xml").find("name=\"Steam\""), std::string::npos)
            << "the second episode's reaction is saved";
        EXPECT_NE(player.decodedSave("config.txt").find("initgame_params_hint1 4\n"), std::string::npos)
            << "one of the five first hints used\n" << player.decodedSave("config.txt");

        Screenshot tree, steam, hints, hint;
        load(run, "tree.png", tree);
        load(run, "steam.png", steam);
        load(run, "hints.png", hints);
        load(run, "hint.png", hint);
        EXPECT_LT(lockGold(tree), 40) << "the second episode's tile has no lock";
        // The finished episode ticked; the one its goal opened glows on and off round its tile
        // (0.7 s each way), so it is looked for in four shots 24 frames apart.
        EXPECT_GT(countNear(tree, 1004, 165, 1038, 199, {60, 170, 90}, 60), 150) << "the first episode's tick";
        int glow = glowAbove(tree, 630, 263, 1040, 269);
        for (int frame : {218, 242, 266}) {
            Screenshot earlier;
            load(run, "tree" + std::to_string(frame) + ".png", earlier);
            glow = std::max(glow, glowAbove(earlier, 630, 263, 1040, 269));
        }
        EXPECT_GT(glow, 1000) << "the second episode's tile glows: the one to play next";
        EXPECT_GT(countNear(steam, 625, 305, 745, 445, kCard, 25), 2000) << "Steam's card";
        for (int y : {253, 419, 585}) EXPECT_GT(buttonGreen(hints, 1179, y), 1000) << "a Use button at " << y;
        EXPECT_GT(creamNear(hint, 1015, 375, 40), 1500) << "the hinted element on the hint page";
    }

    {   // The first quest through its scene, hurried by taps, into its game and back to the menu;
        // the encyclopedia; the achievements through the carousel.
        PlayRun run(player);
        run.click(60, 683, 340);
        run.click(180, 200, 296);                   // Quests
        run.click(300, 840, 150);                   // the first quest
        for (int frame = 600; frame <= 1200; frame += 150) run.click(frame, 683, 400);
        run.click(1500, 139, 724);                  // the menu
        run.click(1800, 1261, 721);                 // the encyclopedia
        run.click(2150, 56, 56);                    // back
        for (int frame = 2350; frame <= 2650; frame += 100) run.click(frame, 803, 628);  // the carousel on
        run.click(2800, 683, 340);                  // the achievements' planet
        run.click(3150, 109, 731);                  // back
        run.close(3360);
        run.shot(500, "scene.png");
        run.shot(1400, "quest.png");
        run.shot(1700, "menu.png");
        run.shot(2100, "encyclopedia.png");
        run.shot(3100, "achievements.png");
        run.shot(3350, "back.png");
        ASSERT_EQ(run.run(x, 3500, "whole-4-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();

        Screenshot scene, quest, menu, encyclopedia, achievements, back;
        load(run, "scene.png", scene);
        load(run, "quest.png", quest);
        load(run, "menu.png", menu);
        load(run, "encyclopedia.png", encyclopedia);
        load(run, "achievements.png", achievements);
        load(run, "back.png", back);
        EXPECT_GT(countNear(scene, 40, 620, 1326, 700, {255, 244, 216}, 30), 150) << "the scene's caption";
        EXPECT_GT(buttonGreen(quest, 139, 724), 1000) << "the quest's groups screen";
        EXPECT_LT(countNear(quest, 40, 620, 1326, 700, {255, 244, 216}, 10), 100) << "the scene is gone";
        for (const Screenshot* shot : {&menu, &back}) {
            const int play = playCaptionWidth(*shot);
            EXPECT_GT(play, 40) << "the main menu's Play";
            EXPECT_LT(play, 100) << "in English";
        }
        EXPECT_GT(creamNear(encyclopedia, 76, 240, 40), 1500) << "the encyclopedia's first element";
        EXPECT_GT(countNear(achievements, 130, 116, 180, 150, {180, 30, 40}, 60), 150) << "an earned medal's ribbon";
    }

    {   // The options: Russian, yes; the wait screen, the menu in Russian.
        PlayRun run(player);
        run.click(60, 56, 712);
        run.click(260, 1106, 240);                  // Русский
        run.click(410, 533, 500);                   // yes
        run.close(810);
        run.shot(400, "confirm.png");
        run.shot(420, "wait.png");
        run.shot(800, "russian.png");
        ASSERT_EQ(run.run(x, 1000, "whole-5-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        Screenshot confirm, russian;
        load(run, "confirm.png", confirm);
        load(run, "russian.png", russian);
        EXPECT_GT(buttonGreen(confirm, 533, 500), 1000) << "the confirmation's yes";
        EXPECT_GT(playCaptionWidth(russian), 100) << "\"Играть\" on the main menu";
    }

    {   // The last start: the menu in Russian, the tree with both episodes, the saves as left.
        PlayRun run(player);
        run.click(60, 683, 340);
        run.click(180, 200, 180);
        run.close(410);
        run.shot(40, "restored-menu.png");
        run.shot(400, "restored-tree.png");
        ASSERT_EQ(run.run(x, 600, "whole-6-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        EXPECT_EQ(player.activeProfile(), "Anna");
        EXPECT_NE(player.decodedSave("config.txt").find("options_language RU\n"), std::string::npos)
            << player.decodedSave("config.txt");
        EXPECT_NE(player.saveText("artifacts_save.xml").find("<Artifact id=\"steam_whistle\">\n\t\t<Opened>1</Opened>"),
                  std::string::npos);
        EXPECT_NE(player.saveText("main_game_1_save.xml").find("name=\"Volcano\""), std::string::npos);
        Screenshot menu, tree;
        load(run, "restored-menu.png", menu);
        load(run, "restored-tree.png", tree);
        EXPECT_GT(playCaptionWidth(menu), 100) << "the menu in Russian again";
        EXPECT_LT(lockGold(tree), 40) << "the second episode still open";
    }
}

}  // namespace
