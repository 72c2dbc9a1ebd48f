// The whole game in the real program under an Xvfb of the test's own, on a 1280 x 1024 screen
// (the portrait form, its window 1024 x 768): a new player from the main menu through the play
// menu and the episode tree into the first episode, the first tutorial's taps (Earth and Fire
// make Lava), a reaction by a drop (Water onto Fire: Steam) and one by two taps (Earth, then
// Water: Mud), each result left by its button, the window closed; a next start in the same
// folder finds every element on the groups screen. The logs hold no error lines. The groups
// screen's hint for every tenth new element, its count started at 8, is granted by the second new
// element and counts the third.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "support/MemoryDevice.h"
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
constexpr int kBoxContinueY = 501;                  // a message box's Continue
constexpr int kToolbarY = 726, kHintsX = 512, kLogX = 920, kMenuX = 104;  // the toolbar's buttons

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}


ofPoint centre(const ofRectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }

// The card of the index-th of count elements (in name order) in the left or the right column.
ofPoint card(int count, int index, bool left) {
    return centre(portrait::columnLayout(count, left, kCellW, kCellH, kField).entries.at(static_cast<size_t>(index)));
}

void tap(PlayRun& run, int frame, const ofPoint& p) { run.click(frame, static_cast<int>(p.x), static_cast<int>(p.y)); }
void drop(PlayRun& run, int frame, const ofPoint& from, const ofPoint& to) {
    run.drag(frame, static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
}

// The crafting screen's alphabet dragged up as far as it goes, the pointer held still before it
// lets go so that the list does not glide on.
void scrollTheAlphabetDown(PlayRun& run, int frame) {
    run.line(std::to_string(frame) + " press 500 700 0");
    for (int i = 1; i <= 8; ++i) run.line(std::to_string(frame + 2 * i) + " drag 500 " + std::to_string(std::max(400, 700 - 50 * i)));
    run.line(std::to_string(frame + 18) + " release 500 400 0");
}

// The main menu's front planet ("Play"), the main game's tile of the play menu, the first
// episode's tile on the tree; frames count from the end of the splash and the load.
void intoTheFirstEpisode(PlayRun& run, int after = 0) {
    run.click(after + 60, 512, 340);
    run.click(after + 180, 512, 198);
    run.click(after + 300, 472, 198);
}

// Letters typed and the return key, ten frames apart.
void type(PlayRun& run, int frame, const std::string& text) {
    for (const char c : text + "\r") {
        const std::string key = c == '\r' ? "13" : std::string(1, c);
        run.line(std::to_string(frame) + " key " + key);
        run.line(std::to_string(frame + 1) + " keyup " + key);
        frame += 10;
    }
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
    zs::test::PlayerFolder player(std::map<std::string, std::string>{{"config.txt",
                                    "steam_show_final_enable_after 0\nsteam_dotted_enable_after 0\n"
                                    "initgame_params_hint1 2\nreward_hint1_event_element_discovered_count 8\n"}});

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
    EXPECT_EQ(player.setting("initgame_params_hint1"), 3) << "the tenth new element brought one hint";
    EXPECT_EQ(player.setting("reward_hint1_event_element_discovered_count"), 1) << "the next counts again";

    Screenshot tutorial, pick, dropShot, lava, steam, mud, open, back;
    ASSERT_TRUE(first.load("p_tutorial.png", tutorial));
    ASSERT_TRUE(first.load("p_pick.png", pick));
    ASSERT_TRUE(first.load("p_drop.png", dropShot));
    ASSERT_TRUE(first.load("p_lava.png", lava));
    ASSERT_TRUE(first.load("p_steam.png", steam));
    ASSERT_TRUE(first.load("p_mud.png", mud));
    ASSERT_TRUE(first.load("p_open.png", open));
    ASSERT_TRUE(first.load("p_back.png", back));
    // The tutorial's arrow right of the group, pointing at it; then right of Fire, over the sky.
    EXPECT_GT(countNear(tutorial, kGroupX + 40, kGroupY - 40, kGroupX + 130, kGroupY + 40, kArrowYellow, 45), 1000)
        << "the arrow at the group";
    const ofPoint fire = card(4, 2, true);
    EXPECT_GT(countNear(pick, static_cast<int>(fire.x) + 40, static_cast<int>(fire.y) - 40, static_cast<int>(fire.x) + 140,
                        static_cast<int>(fire.y) + 40, kArrowYellow, 45),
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

// The player's name, and the folder of the player's saves.
constexpr const char* kPlayer = "Anna";

// The text of the player's save file of that name, "" when there is none.
std::string saveOf(const zs::test::PlayerFolder& player, const std::string& name) {
    return readFile(player.start() / "temp" / kPlayer / name);
}

// The first episode's save given every element but Pressure and Sea: 108 found, two reactions
// (Air with Air, Water with Water) short of its goal. Making 106 elements by hand takes far
// longer than a run may; the save is the game's own format, so the goal is then reached in play.
void bringTheFirstEpisodeNearItsGoal(const fs::path& saves) {
    fs::path file;
    for (const auto& entry : fs::recursive_directory_iterator(saves))
        if (entry.path().filename() == "main_game_1_save.xml") file = entry.path();
    ASSERT_FALSE(file.empty()) << "no save of the first episode";
    std::string save = readFile(file);
    const auto list = save.find("</ElementList>");
    ASSERT_NE(list, std::string::npos) << save.substr(0, 300);
    TiXmlDocument elements;
    ASSERT_TRUE(elements.LoadFile((fs::path(zs::test::sourceDir()) / "data/episodes/main_game_1/elements.xml").string().c_str()));
    std::string added;
    for (const TiXmlElement* e = elements.RootElement()->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element")) {
        const std::string name = e->GetText() ? e->GetText() : "";
        if (name == "Pressure" || name == "Sea" || save.find("name=\"" + name + "\"") != std::string::npos) continue;
        added += "<Element ghost_time=\"0\" count=\"1\" initial=\"0\" discovered=\"1\" name=\"" + name + "\"/>\n";
    }
    save.insert(list, added);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << save;
}

// The whole game for one player, one start after another: the tutorial, a reaction and the
// artifact it makes available crafted from the log's notification; the first episode brought
// near its goal, its last reactions made, the second episode opened by the goal and a reaction
// there, a hint dialog, a quest through its scene and back; the encyclopedia, the achievements,
// the language switched to Russian; a last start that finds it all.
TEST(PlayThroughPortraitDisplay, TheWholeGameIsPlayedThroughAndKeptFromStartToStart) {
    zs::test::XvfbServer x(1280, 1024);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::PlayerFolder player({{"episodes/main_game_1/episode.xml", zs::test::firstEpisodeWithoutTheQuestPromotion()}});

    // A fresh profile: the tutorial's Lava, Steam by a drop, then the log's artifact notification
    // leads to the artifacts menu, and Steam Whistle is crafted: tap a slot, then an element.
    PlayRun craft(player);
    // The options ask a new player's name first: the player is named before playing, so the
    // progress is the named player's from the start.
    craft.shot(40, "p_main_en.png");
    craft.click(60, 56, 712);
    type(craft, 200, "Anna");
    craft.shot(290, "p_named.png");
    craft.click(300, 56, 56);  // back to the main menu
    intoTheFirstEpisode(craft, 400);
    craft.click(820, kGroupX, kGroupY);
    craft.click(880, kNarrowGroupX, kGroupY);
    tap(craft, 1000, card(4, 2, true));
    tap(craft, 1060, card(4, 1, true));
    craft.click(1400, kContinueX, kContinueY);
    openBothColumns(craft, 1500);
    drop(craft, 1660, card(5, 4, true), card(5, 2, false));
    craft.click(1960, kContinueX, kContinueY);
    craft.click(2060, kLogX, kToolbarY);
    craft.shot(2150, "p_log.png");
    craft.click(2160, 456, 626);  // "New artifacts can be crafted!", the short log's last row
    craft.shot(2280, "p_artifacts.png");
    craft.click(2290, 181, 185);  // Steam Whistle, available
    craft.click(2430, 362, 371);  // the first slot: the alphabet of found elements
    craft.shot(2520, "p_alphabet.png");
    craft.click(2530, 96, 478);   // Fire
    craft.click(2610, 512, 371);  // the second slot
    scrollTheAlphabetDown(craft, 2700);
    craft.click(2770, 96, 550);   // Steam
    craft.click(2850, 662, 371);  // the third slot
    scrollTheAlphabetDown(craft, 2940);
    craft.click(3010, 96, 686);   // Water
    craft.shot(3090, "p_recipe.png");
    craft.click(3100, 611, 481);  // Craft
    craft.shot(3300, "p_crafted.png");
    craft.click(3310, 512, 548);  // Continue: the artifact's page
    craft.shot(3450, "p_description.png");
    craft.close(3500);
    ASSERT_EQ(craft.run(x, 3700), 0) << craft.output();
    EXPECT_EQ(craft.unexpectedErrors(), std::vector<std::string>{}) << craft.output();
    EXPECT_NE(player.savedText().find("steam_whistle"), std::string::npos) << "the crafted artifact is saved";
    Screenshot log, artifacts, recipe, crafted, description;
    ASSERT_TRUE(craft.load("p_log.png", log));
    ASSERT_TRUE(craft.load("p_artifacts.png", artifacts));
    ASSERT_TRUE(craft.load("p_recipe.png", recipe));
    ASSERT_TRUE(craft.load("p_crafted.png", crafted));
    ASSERT_TRUE(craft.load("p_description.png", description));
    // The log: the two reactions' cards at its top, the notification's lock below.
    EXPECT_GT(cream(log, {284, 376, 0}), 1000) << "the first reaction in the log";
    EXPECT_GT(cream(log, {476, 480, 0}), 1000) << "Steam in the log";
    // The recipe in the three slots (cards where the empty slots were grey), Craft lit green.
    for (const int slot : {362, 512, 662}) EXPECT_GT(cream(recipe, {static_cast<float>(slot), 376, 0}), 1000) << slot;
    EXPECT_GT(countNear(recipe, 540, 464, 684, 498, kContinueGreen, 50), 2000) << "Craft is on";
    // The completion box: its paper and the crafted picture's orange.
    EXPECT_GT(countNear(crafted, 290, 180, 740, 590, {228, 219, 196}, 20), 50000) << "the completion box";
    EXPECT_GT(countNear(crafted, 460, 260, 565, 365, {224, 148, 78}, 30), 1000) << "the crafted artifact";
    // The artifact's page: its recipe's three cards in a row under the description.
    for (const int cardX : {371, 516, 661}) EXPECT_GT(cream(description, {static_cast<float>(cardX), 480, 0}), 1000) << cardX;

    // Two reactions short of the first episode's goal: Air with Air by taps, Water onto Water by
    // a drop reach it; the goal opens the second episode and leads into it, where Water dropped
    // onto Fire makes Steam; then the hints button's dialog.
    bringTheFirstEpisodeNearItsGoal(player.start() / "temp" / kPlayer);
    PlayRun goal(player);
    intoTheFirstEpisode(goal);
    goal.click(420, 448, 400);  // Elements, first of the third column of twelve groups: on the left
    goal.click(500, 871, 343);  // and in the narrowed grid: on the right
    goal.shot(590, "p_elements.png");
    tap(goal, 600, card(11, 0, true));  // Air, then Air
    tap(goal, 640, card(11, 0, false));
    goal.shot(940, "p_pressure.png");
    goal.click(950, 512, 535);  // the box that the many reactions made earn
    goal.click(1010, kContinueX, kContinueY);
    goal.click(1110, 448, 400);
    goal.click(1190, 871, 343);
    drop(goal, 1280, card(12, 11, true), card(12, 11, false));  // Water onto Water
    goal.shot(1600, "p_sea.png");
    goal.click(1700, kContinueX, kContinueY);
    // The second episode may announce its first element here too: its result is left the same
    // way (a tap above the groups screen's toolbar buttons, where that screen has nothing).
    goal.click(1800, kContinueX, 690);
    // The finished episode is announced over the second episode's groups screen: its box is
    // closed by its Continue.
    goal.shot(1900, "p_episode_done.png");
    goal.click(1910, kContinueX, kBoxContinueY);
    goal.shot(2000, "p_second.png");
    goal.click(2050, 476, 314);  // the second episode's Elements, first of six groups
    goal.click(2130, 858, 314);
    drop(goal, 2230, card(5, 4, true), card(5, 3, false));  // Water onto Fire
    goal.shot(2520, "p_second_steam.png");
    goal.click(2530, kContinueX, kContinueY);
    goal.click(2630, kHintsX, kToolbarY);
    goal.shot(2710, "p_hints.png");
    goal.click(2720, 511, 617);  // "Two groups": a pair that reacts, its groups opened
    goal.shot(2910, "p_hint_used.png");
    goal.close(2950);
    ASSERT_EQ(goal.run(x, 3150), 0) << goal.output();
    EXPECT_EQ(goal.unexpectedErrors(), std::vector<std::string>{}) << goal.output();
    const std::string first = saveOf(player, "main_game_1_save.xml"), next = saveOf(player, "main_game_2_save.xml");
    EXPECT_NE(first.find("completed=\"1\""), std::string::npos) << "the first episode's goal is reached";
    EXPECT_NE(next.find("<Unlocked value=\"1\""), std::string::npos) << "the goal opened the second episode";
    EXPECT_NE(next.find("\"Steam\"", next.find("<LastReactions")), std::string::npos)
        << "a reaction made in the second episode";
    Screenshot pressure, sea, episodeDone, second, secondSteam, hints, hintUsed;
    ASSERT_TRUE(goal.load("p_pressure.png", pressure));
    ASSERT_TRUE(goal.load("p_sea.png", sea));
    ASSERT_TRUE(goal.load("p_episode_done.png", episodeDone));
    ASSERT_TRUE(goal.load("p_second.png", second));
    ASSERT_TRUE(goal.load("p_second_steam.png", secondSteam));
    ASSERT_TRUE(goal.load("p_hints.png", hints));
    ASSERT_TRUE(goal.load("p_hint_used.png", hintUsed));
    expectResult(sea, "Sea, the goal");
    EXPECT_GT(countNear(episodeDone, 436, 484, 588, 518, kContinueGreen, 50), 2000) << "the \"Episode complete\" box";
    expectResult(secondSteam, "Steam in the second episode");
    // The second episode's groups screen: its six group pictures in two columns, where the
    // first episode had twelve in three; no result's title.
    EXPECT_LT(countNear(second, 390, 75, 640, 110, {250, 225, 130}, 40), 100) << "the goal's result was left";
    EXPECT_GT(countNear(second, 458, 290, 566, 455, {246, 189, 190}, 40), 200) << "the Elements picture";
    EXPECT_LT(countNear(second, 428, 262, 452, 485, {238, 252, 228}, 30), 50) << "no third column";
    // The hint dialog stands above the hints button, whole on the screen.
    EXPECT_GT(countNear(hints, 170, 300, 850, 660, {228, 219, 196}, 25), 50000) << "the hint dialog above its button";
    // The hint used: the dialog gone, groups opened in both columns.
    EXPECT_LT(countNear(hintUsed, 170, 300, 850, 660, {228, 219, 196}, 25), 5000) << "the dialog closed";
    EXPECT_GT(countNear(hintUsed, 80, 60, 350, 680, kCard, 25), 5000) << "a column opened on the left";
    EXPECT_GT(countNear(hintUsed, 674, 60, 944, 680, kCard, 25), 5000) << "and on the right";

    // The first quest, opened at a quarter of the first episode, through its scene (hurried on by
    // taps) into its game and back to the quests menu; the encyclopedia; the achievements, the
    // fifth part of the main menu's carousel; the options: the player named, Russian chosen.
    PlayRun menus(player);
    menus.click(60, 512, 340);   // Play
    menus.click(180, 512, 326);  // the play menu's quests
    menus.shot(290, "p_quests.png");
    menus.click(300, 474, 150);  // the first quest
    menus.shot(450, "p_scene.png");
    // Taps hurry the scene on; they fall on the sky, so that one coming after the scene has gone
    // on into the game opens no group there.
    for (const int frame : {600, 700, 800}) menus.click(frame, 900, 150);
    menus.shot(990, "p_quest.png");
    menus.click(1000, kMenuX, kToolbarY);
    menus.shot(1150, "p_quests_again.png");
    menus.click(1160, 56, 56);  // back: the play menu
    menus.click(1280, 56, 56);  // back: the main menu
    menus.click(1420, 920, 720);  // the encyclopedia
    menus.shot(1640, "p_encyclopedia.png");
    menus.click(1650, 56, 56);
    for (const int frame : {1800, 1860, 1920, 1980}) menus.click(frame, 632, 627);  // the carousel's next
    menus.click(2080, 512, 340);
    menus.shot(2250, "p_achievements.png");
    menus.click(2260, 109, 731);  // back
    menus.click(2400, 56, 712);   // the options: the player is named already
    menus.click(2660, 756, 190);  // the language screen
    menus.click(2780, 632, 250);  // Russian
    menus.click(2850, 512, 450);  // apply
    menus.shot(2940, "p_confirm.png");
    menus.click(2950, 362, 500);  // yes
    menus.shot(3300, "p_options_ru.png");
    menus.click(3310, 56, 56);
    menus.shot(3450, "p_main_ru.png");
    menus.close(3500);
    ASSERT_EQ(menus.run(x, 3700), 0) << menus.output();
    EXPECT_EQ(menus.unexpectedErrors(), std::vector<std::string>{}) << menus.output();
    Screenshot quests, scene, quest, questsAgain, encyclopedia, achievements, mainRu;
    ASSERT_TRUE(menus.load("p_quests.png", quests));
    ASSERT_TRUE(menus.load("p_scene.png", scene));
    ASSERT_TRUE(menus.load("p_quest.png", quest));
    ASSERT_TRUE(menus.load("p_quests_again.png", questsAgain));
    ASSERT_TRUE(menus.load("p_encyclopedia.png", encyclopedia));
    ASSERT_TRUE(menus.load("p_achievements.png", achievements));
    ASSERT_TRUE(menus.load("p_main_ru.png", mainRu));
    const ofColor tileBorder{150, 180, 250};
    for (const Screenshot* list : {&quests, &questsAgain})
        EXPECT_GT(countNear(*list, 250, 148, 694, 248, tileBorder, 30), 1000) << "the first quest's tile";
    EXPECT_GT(countNear(scene, 300, 330, 730, 440, kCard, 25), 5000) << "the scene's row of elements";
    EXPECT_LT(countNear(quest, 250, 148, 694, 248, tileBorder, 30), 100) << "the quest's game, not the menu";
    EXPECT_GT(countNear(quest, 480, 308, 544, 370, {246, 189, 190}, 40), 200) << "the quest's Elements group";
    EXPECT_GT(countNear(encyclopedia, 24, 190, 380, 290, kCard, 25), 10000) << "the encyclopedia's first row";
    EXPECT_GT(countNear(achievements, 30, 115, 250, 240, {228, 219, 196}, 25), 10000) << "an achievement's card";
    // The quest's opening condition (its scene, then marking it shown) is done in its save.
    const std::string quest1 = saveOf(player, "quest_1_save.xml");
    const auto opening = quest1.find("id=\"start\"");
    ASSERT_NE(opening, std::string::npos) << quest1;
    const std::string commands = quest1.substr(opening, quest1.find("</Condition>", opening) - opening);
    EXPECT_EQ(commands.find("completed=\"0\""), std::string::npos) << commands;
    EXPECT_NE(commands.find("completed=\"1\""), std::string::npos) << commands;

    // The next start finds it all: the main menu in Russian, the first episode complete and the
    // second open on the tree, the artifact crafted on the artifacts menu's page.
    PlayRun again(player);
    again.shot(40, "p_main_restored.png");
    again.click(60, 512, 340);
    again.click(180, 512, 198);
    for (const int frame : {218, 242, 266}) again.shot(frame, "p_tree" + std::to_string(frame) + ".png");
    again.shot(290, "p_tree_restored.png");
    again.close(340);
    ASSERT_EQ(again.run(x, 500), 0) << again.output();
    EXPECT_EQ(again.unexpectedErrors(), std::vector<std::string>{}) << again.output();
    Screenshot mainEn, mainRestored, treeRestored;
    ASSERT_TRUE(craft.load("p_main_en.png", mainEn));
    ASSERT_TRUE(again.load("p_main_restored.png", mainRestored));
    ASSERT_TRUE(again.load("p_tree_restored.png", treeRestored));
    // The subtitle and the front planet's caption in other words: other white pixels than in English.
    const ofColor subtitle{184, 196, 240}, white{255, 255, 255};
    for (const Screenshot* ru : {&mainRu, &mainRestored}) {
        const int en = countNear(mainEn, 200, 100, 824, 130, subtitle, 40) + countNear(mainEn, 400, 465, 624, 510, white, 40);
        const int shown = countNear(*ru, 200, 100, 824, 130, subtitle, 40) + countNear(*ru, 400, 465, 624, 510, white, 40);
        EXPECT_GT(std::abs(en - shown), en / 10) << "the menu in Russian: " << shown << " against " << en;
    }
    EXPECT_LT(countNear(treeRestored, 630, 295, 672, 345, {230, 185, 85}, 45), 100) << "no lock on the second episode";
    EXPECT_GT(countNear(treeRestored, 250, 268, 694, 370, {150, 180, 250}, 30), 1000) << "its tile open";
    // The finished episode ticked; the second, the one to play next, glows on and off round its
    // tile (0.7 s each way): looked for in four shots 24 frames apart, golden over the blue panel.
    EXPECT_GT(countNear(treeRestored, 638, 165, 672, 199, {60, 170, 90}, 60), 150) << "the first episode's tick";
    int glow = 0;
    for (const int frame : {218, 242, 266, 290}) {
        Screenshot shot;
        ASSERT_TRUE(again.load(frame == 290 ? "p_tree_restored.png" : "p_tree" + std::to_string(frame) + ".png", shot));
        int n = 0;
        for (int y = 263; y < 269; ++y)
            for (int px = 264; px < 674; ++px) n += shot.at(px, y).r > shot.at(px, y).b + 30 ? 1 : 0;
        glow = std::max(glow, n);
    }
    EXPECT_GT(glow, 1000) << "the second episode's tile glows";
    EXPECT_NE(saveOf(player, "main_game_1_save.xml").find("completed=\"1\""), std::string::npos);
    EXPECT_NE(player.savedText().find("steam_whistle"), std::string::npos);
}

}  // namespace
