// Doors of the player's progress played in the real program under an Xvfb of the test's own, in
// both forms (the wide 1920 x 1080 screen, its window 1366 x 768, and the 4:3 1280 x 1024 screen,
// its window 1024 x 768), each run ending as a player ends it (the window closed) and the next
// start checked for what the run left:
//  - a quest from its tile on the quests menu through its opening scene into its game; the locked
//    third quest's tile offers it for mana and does not start it; brought one reaction short of its
//    goal, the last reaction completes it: the completion box, the achievements announced on the
//    quests menu, the tile ticked; the next start finds the tick and the quest's medal on the
//    achievements screen (the carousel's achievements planet);
//  - the options: music switched off, on and off again, each heard by the program's music as a
//    request (--test-music-log), the language switched to Russian; the next start is in Russian
//    with the music held, and switches both back.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "screens/main/PortraitGeometry.h"
#include "support/DisplayFixture.h"
#include "support/MemoryDevice.h"

namespace {

namespace fs = std::filesystem;
using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

struct Point {
    int x, y;
};

// Where a form's widgets stand in its window (pixels; the layouts' units are the window's).
struct Places {
    Point play;            // the main menu's front planet
    Point quests;          // the play menu's quests entry
    Point firstQuest, thirdQuest;  // the quests menu's tiles
    Point lock;            // the third tile's lock
    Point boxLeft, boxMiddle, boxRight;  // a message box's buttons
    Point options;         // the main menu's options button
    Point music;           // the options' music switch
    Point carouselNext;    // the main menu carousel's next button
    // The quest's last reaction from its groups screen: Bee brought onto Tree (Beehive), from frame on.
    std::function<void(PlayRun&, int frame)> lastReaction;
    Point resultContinue;  // the result screen's button
    Point goalBar;         // the middle of the status bar's goal
    Point popup;           // the middle of the quests menu's pop-up, over its title
    Point medal;           // the first quest's medal on the achievements screen
    // The language switched to the one of the code ("RU", "EN"), confirmed, from frame on.
    std::function<void(PlayRun&, int frame, const std::string& code)> switchLanguage;
};

// A form and its places.
using Case = zs::test::FormCase<Places>;

void tap(PlayRun& run, int frame, const Point& p) { run.click(frame, p.x, p.y); }

// Letters typed and the return key.
void type(PlayRun& run, int frame, const std::string& text) {
    for (const char c : text + "\r") {
        const std::string key = c == '\r' ? "13" : std::string(1, c);
        run.line(std::to_string(frame) + " key " + key);
        run.line(std::to_string(frame + 1) + " keyup " + key);
        frame += 8;
    }
}

const Case kWide = zs::test::formCase(zs::test::named(zs::test::kLandscape, "wide"), Places{
    {683, 340}, {200, 296}, {840, 150}, {840, 322}, {1054, 322},
    {533, 501}, {683, 501}, {833, 501}, {56, 712}, {528, 266}, {803, 628},
    [](PlayRun& run, int frame) {
        run.click(frame, 267, 267);                      // the left pane's Animals
        run.click(frame + 120, 1099, 363);               // the right pane's Plants
        run.drag(frame + 260, 115, 200, 1043, 312);      // Bee onto Tree
    },
    {683, 706}, {810, 32}, {878, 44}, {419, 345},
    [](PlayRun& run, int frame, const std::string& code) {
        run.click(frame, code == "RU" ? 1106 : 866, 240);  // the language's button on the options
        run.click(frame + 150, 533, 500);                  // yes
    }});

const Case kFourThree = zs::test::formCase(zs::test::named(zs::test::kPortrait, "four_three"), Places{
    {512, 340}, {512, 326}, {474, 150}, {474, 322}, {688, 322},
    {362, 501}, {512, 501}, {662, 501}, {56, 712}, {416, 266}, {632, 627},
    [](PlayRun& run, int frame) {
        run.click(frame, 470, 286);                      // Animals' left half: its column on the left
        run.click(frame + 120, 915, 371);                // Plants in the narrowed grid: on the right
        const ofRectangle field(80, 72, 864, 600);       // game/groups.xml's play field, cards 88 x 104
        const ofRectangle bee = portrait::columnLayout(2, true, 88, 104, field).entries.at(0);
        const ofRectangle tree = portrait::columnLayout(11, false, 88, 104, field).entries.at(9);  // Flower ... Tree, Wheat
        run.drag(frame + 260, static_cast<int>(bee.x + bee.width / 2), static_cast<int>(bee.y + bee.height / 2),
                 static_cast<int>(tree.x + tree.width / 2), static_cast<int>(tree.y + tree.height / 2));
    },
    {512, 705}, {512, 32}, {512, 44}, {636, 300},
    [](PlayRun& run, int frame, const std::string& code) {
        run.click(frame, 756, 190);                        // the language screen
        run.click(frame + 120, code == "RU" ? 632 : 392, 250);
        run.click(frame + 190, 512, 450);                  // apply
        run.click(frame + 290, 362, 500);                  // yes
    }});

const ofColor kCard{252, 246, 230};        // an element card's cream
const ofColor kButtonGreen{70, 150, 70};   // a green button
const ofColor kBoxPaper{228, 218, 196};    // a message box's paper
const ofColor kLockGold{200, 170, 90};

int near(const Screenshot& shot, const Point& p, int half, const ofColor& color, int tolerance) {
    return countNear(shot, p.x - half, p.y - half, p.x + half, p.y + half, color, tolerance);
}

int buttonGreen(const Screenshot& shot, const Point& p) {
    return countNear(shot, p.x - 70, p.y - 16, p.x + 70, p.y + 16, kButtonGreen, 50);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quest's elements from the shipped list, but the one its last reaction makes.
std::vector<std::string> questElementsBut(const std::string& last) {
    TiXmlDocument list;
    std::vector<std::string> names;
    if (!list.LoadFile((fs::path(zs::test::sourceDir()) / "data/episodes/quest_1/elements.xml").string().c_str())) return names;
    for (const TiXmlElement* e = list.RootElement()->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element"))
        if (e->GetText() && e->GetText() != last) names.push_back(e->GetText());
    return names;
}

// A player who played the first quest for a while: everything found but Beehive (Bee onto Tree).
void bringTheFirstQuestNearItsGoal(const PlayerFolder& player) {
    std::string save = player.saveText("quest_1_save.xml");
    const std::size_t end = save.find("</ElementList>");
    ASSERT_NE(end, std::string::npos) << save;
    std::string added;
    for (const std::string& name : questElementsBut("Beehive")) {
        if (save.find("name=\"" + name + "\"") != std::string::npos) continue;
        added += "\t\t<Element count=\"1\" initial=\"0\" discovered=\"1\" name=\"" + name + "\"/>\n";
    }
    save.insert(end, added);
    player.writeSave("quest_1_save.xml", save);
}

// The frames the quest's opening scene is shot at, from its start to the first tap that hurries it.
const std::vector<int> kSceneFrames{620, 640, 660, 680, 700, 720, 740, 760, 780, 800, 820, 840};

class DoorsProgressDisplay : public zs::test::DisplayTest<Places> {
protected:
    void load(const PlayRun& run, const std::string& name, Screenshot& shot) const {
        ASSERT_TRUE(run.load(name, shot)) << name;
        ASSERT_EQ(shot.width(), GetParam().width) << name;
    }
    std::string prefix(const std::string& run) const { return std::string("doors-") + GetParam().name + "-" + run + "-"; }
};

TEST_P(DoorsProgressDisplay, AQuestFromItsTileToItsTickAndMedalKeptForTheNextStart) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    // The first quest open from the start (a player has it at a quarter of the first episode).
    PlayerFolder player({{"zibble_sky.xml", zs::test::gameListWithOpen({"quest_1"})}});

    {   // A new player: the quests menu, the locked third quest offered and declined, the first
        // quest's scene hurried on by taps into its game.
        PlayRun run(player);
        tap(run, 60, f.play);
        tap(run, 180, f.quests);
        tap(run, 320, f.thirdQuest);
        tap(run, 460, f.boxRight);                  // no
        tap(run, 560, f.firstQuest);
        for (int frame = 860; frame <= 1460; frame += 150) run.click(frame, f.width / 2, 150);
        run.close(1900);
        run.shot(300, "quests.png");
        run.shot(440, "offer.png");
        run.shot(540, "declined.png");
        // The scene's stages and their blinks run by the clock, so a busy machine's slow frames reach
        // a stage change sooner: its caption is looked for over the frames before the taps.
        for (int frame : kSceneFrames) run.shot(frame, "scene" + std::to_string(frame) + ".png");
        run.shot(1800, "game.png");
        ASSERT_EQ(run.run(x, 2000, prefix("0")), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
        EXPECT_EQ(player.saveText("quest_3_save.xml").find("<Unlocked value=\"1\""), std::string::npos)
            << "the third quest stays locked";
        EXPECT_NE(player.saveText("quest_1_save.xml"), "") << "the first quest was played";

        Screenshot quests, offer, declined, game;
        load(run, "quests.png", quests);
        load(run, "offer.png", offer);
        load(run, "declined.png", declined);
        load(run, "game.png", game);
        EXPECT_GT(near(quests, f.lock, 30, kLockGold, 60), 100) << "the third quest's lock";
        EXPECT_GT(countNear(offer, f.boxLeft.x - 80, 230, f.boxRight.x + 80, 540, kBoxPaper, 25), 20000)
            << "the third quest offered for mana";
        EXPECT_GT(buttonGreen(offer, f.boxLeft), 1000) << "its yes";
        EXPECT_LT(countNear(declined, f.boxLeft.x - 80, 230, f.boxRight.x + 80, 540, kBoxPaper, 25), 2000) << "no: closed";
        EXPECT_GT(near(declined, f.lock, 30, kLockGold, 60), 100) << "still locked";
        int caption = 0;
        std::string captions;
        for (int frame : kSceneFrames) {
            Screenshot scene;
            load(run, "scene" + std::to_string(frame) + ".png", scene);
            const int cream = countNear(scene, 40, 620, f.width - 40, 700, {255, 244, 216}, 30);
            caption = std::max(caption, cream);
            captions += " " + std::to_string(frame) + ":" + std::to_string(cream);
        }
        EXPECT_GT(caption, 150) << "the scene's caption; its cream pixels by frame:" << captions;
        EXPECT_GT(near(game, f.goalBar, 14, {255, 244, 216}, 40), 40) << "the quest's goal in the status bar";
    }

    bringTheFirstQuestNearItsGoal(player);
    {   // The last reaction: its result, the completion box on the quests menu with the quest's
        // achievement announced, the tile ticked.
        PlayRun run(player);
        tap(run, 60, f.play);
        tap(run, 180, f.quests);
        tap(run, 300, f.firstQuest);
        run.shot(590, "groups.png");
        f.lastReaction(run, 600);
        run.shot(1320, "beehive.png");
        tap(run, 1340, f.resultContinue);
        for (int frame = 1500; frame <= 1780; frame += 40) run.shot(frame, "done" + std::to_string(frame) + ".png");
        tap(run, 1800, f.boxMiddle);                // the completion box's Continue
        for (int frame = 1860; frame <= 1940; frame += 40) run.shot(frame, "announced" + std::to_string(frame) + ".png");
        run.shot(1950, "ticked.png");
        run.close(2000);
        ASSERT_EQ(run.run(x, 2100, prefix("1")), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
        const std::string save = player.saveText("quest_1_save.xml");
        EXPECT_NE(save.find("name=\"Beehive\""), std::string::npos) << "the last element is kept";

        Screenshot beehive, done, ticked;
        load(run, "beehive.png", beehive);
        load(run, "done1780.png", done);
        load(run, "ticked.png", ticked);
        EXPECT_GT(countNear(beehive, f.width / 2 - 60, 305, f.width / 2 + 60, 445, kCard, 25), 2000) << "Beehive's card";
        EXPECT_GT(buttonGreen(done, f.boxMiddle), 1000) << "the completion box's Continue";
        EXPECT_LT(buttonGreen(ticked, f.boxMiddle), 100) << "the box closed";
        // Once the box is gone the achievements not seen yet are announced one after another on the
        // quests menu's pop-up (its gold rim; the six elements' of the first run first), the first
        // quest's among them.
        int rim = 0;
        for (int frame = 1860; frame <= 1940; frame += 40) {
            Screenshot announced;
            load(run, "announced" + std::to_string(frame) + ".png", announced);
            rim = std::max(rim, countNear(announced, f.popup.x - 250, f.popup.y - 34, f.popup.x + 250, f.popup.y + 34, {216, 176, 96}, 30));
        }
        EXPECT_GT(rim, 800) << "the achievement's pop-up";
        const std::string achievements = player.decodedSave("achievements_save.xml");
        EXPECT_NE(achievements.find("done=\"1\" animationComplete=\"1\" openfeintid=\"740512\""), std::string::npos)
            << "the first quest's achievement earned\n" << achievements;
        EXPECT_GT(near(ticked, {f.lock.x, f.firstQuest.y}, 17, {60, 170, 90}, 60), 150) << "the first quest's tick";
    }

    {   // The next start: the tick on the quests menu, the quest's medal on the achievements screen.
        PlayRun run(player);
        tap(run, 60, f.play);
        tap(run, 180, f.quests);
        run.shot(300, "ticked-again.png");
        run.click(320, 56, 56);                     // back: the play menu
        run.click(440, 56, 56);                     // back: the main menu
        for (int frame = 560; frame <= 740; frame += 60) tap(run, frame, f.carouselNext);
        tap(run, 860, f.play);                      // the achievements' planet
        run.shot(1100, "achievements.png");
        run.close(1150);
        ASSERT_EQ(run.run(x, 1250, prefix("2")), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
        Screenshot ticked, achievements;
        load(run, "ticked-again.png", ticked);
        load(run, "achievements.png", achievements);
        EXPECT_GT(near(ticked, {f.lock.x, f.firstQuest.y}, 17, {60, 170, 90}, 60), 150) << "the tick is kept";
        EXPECT_GT(near(achievements, f.medal, 40, {223, 67, 187}, 50), 1000) << "the first quest's medal earned";
    }
}

// The music log's lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const ofColor kSwitchGreen{61, 157, 79};  // a switch that is on

// Green of the options' music switch: a thousand pixels and more while it is on, none while off.
int musicGreen(const Case& f, const Screenshot& shot) { return countNear(shot, f.music.x - 46, f.music.y - 22, f.music.x + 46, f.music.y + 22, kSwitchGreen, 30); }

// White of the main menu's planet captions ("Play", "Quests" ...): the Russian words are longer.
int captionWhite(const Case& f, const Screenshot& menu) { return countNear(menu, 0, 465, f.width, 510, {255, 255, 255}, 40); }

TEST_P(DoorsProgressDisplay, MusicOffAndOnAndTheLanguageSwitchedAreHeardAndKept) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    Screenshot menuEn;

    {   // The options: the player named, music off, on and off, Russian chosen.
        PlayRun run(player);
        run.option("--test-music-log");
        run.option(run.file("music.txt"));
        tap(run, 60, f.options);
        type(run, 260, "Anna");
        run.shot(40, "menu-en.png");
        run.shot(400, "music-on.png");
        tap(run, 420, f.music);
        run.shot(500, "music-off.png");
        tap(run, 520, f.music);
        tap(run, 620, f.music);
        f.switchLanguage(run, 720, "RU");
        run.shot(1250, "after-language.png");
        run.click(1270, 56, 56);                    // back where the options stay (4:3); nothing on the menu
        run.shot(1400, "menu-ru.png");
        run.close(1450);
        ASSERT_EQ(run.run(x, 1550, prefix("options-0")), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
        EXPECT_EQ(player.activeProfile(), "Anna");
        const std::string settings = player.decodedSave("config.txt");
        EXPECT_NE(settings.find("options_music 0\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("options_language RU\n"), std::string::npos) << settings;
        // The menu's list asked for and playing, then held, resumed and held by the three taps.
        const std::string music = readFile(run.file("music.txt"));
        EXPECT_NE(music.find("list menu\n"), std::string::npos) << music;
        EXPECT_NE(music.find("pause menu\nplay menu\npause menu\n"), std::string::npos) << music;

        Screenshot on, off, russian;
        load(run, "menu-en.png", menuEn);
        load(run, "music-on.png", on);
        load(run, "music-off.png", off);
        load(run, "menu-ru.png", russian);
        EXPECT_GT(musicGreen(f, on), 1000) << "the music switch on";
        EXPECT_LT(musicGreen(f, off), 50) << "and off";
        const int en = captionWhite(f, menuEn);
        EXPECT_GT(captionWhite(f, russian), en + en / 5) << "the menu in Russian";
    }

    {   // The next start: the menu in Russian and the music held; switched on, English again.
        PlayRun run(player);
        run.option("--test-music-log");
        run.option(run.file("music.txt"));
        run.shot(40, "menu-kept.png");
        tap(run, 60, f.options);
        run.shot(250, "options-kept.png");
        tap(run, 270, f.music);
        run.shot(380, "music-on-again.png");
        f.switchLanguage(run, 400, "EN");
        run.shot(900, "after-english.png");
        run.click(920, 56, 56);                     // back where the options stay (4:3); nothing on the menu
        run.shot(1050, "menu-en-again.png");
        run.close(1100);
        ASSERT_EQ(run.run(x, 1200, prefix("options-1")), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(), std::vector<std::string>{}) << run.output();
        const std::string settings = player.decodedSave("config.txt");
        EXPECT_NE(settings.find("options_music 1\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("options_language EN\n"), std::string::npos) << settings;
        // The first list asked for is held at once (the setting kept off), until the switch.
        const std::string music = readFile(run.file("music.txt"));
        const std::vector<std::string> requests = lines(music);
        ASSERT_GE(requests.size(), 3u) << music;
        EXPECT_EQ(requests[0].rfind("list ", 0), 0u) << music;
        EXPECT_EQ(requests[1], "pause " + requests[0].substr(5)) << "held: the music stayed off\n" << music;
        EXPECT_NE(music.find("play menu\n"), std::string::npos) << "switched on\n" << music;
        EXPECT_LT(music.find("pause "), music.find("play ")) << music;

        Screenshot kept, optionsKept, onAgain, english;
        load(run, "menu-kept.png", kept);
        load(run, "options-kept.png", optionsKept);
        load(run, "music-on-again.png", onAgain);
        load(run, "menu-en-again.png", english);
        const int en = captionWhite(f, menuEn);
        EXPECT_GT(captionWhite(f, kept), en + en / 5) << "the menu in Russian after the restart";
        EXPECT_LT(musicGreen(f, optionsKept), 50) << "the music switch still off";
        EXPECT_GT(musicGreen(f, onAgain), 1000) << "and on";
        EXPECT_LT(captionWhite(f, english), en + en / 10) << "the menu in English again";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DoorsProgressDisplay, ::testing::Values(kWide, kFourThree),
                         zs::test::FormName());

}  // namespace
