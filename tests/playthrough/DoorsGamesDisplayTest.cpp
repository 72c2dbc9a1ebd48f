// The game's selling and playing doors played as a player meets them, in the real program under
// an Xvfb of the test's own, in the wide form (1920 x 1080, the window 1366 x 768) and the 4:3 form
// (1280 x 1024, the window 1024 x 768). Every run starts at the main menu, goes through the door by
// taps on what the player sees, and ends by the main menu's exit button and the question's Yes;
// the next start in the same player's folder finds what the run earned, bought or won.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "FirstPuzzleSteps.h"
#include "PlayThroughSupport.h"
#include "support/DisplayFixture.h"
#include "core/Base64.h"
#include "minigames/PreparedMiniGameSaves.h"

namespace {

using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

struct Point {
    int x, y;
};

// Where a form's widgets stand in its window (768 high).
struct Places {
    Point goodsBuy;        // the shop's first good's Buy (the next good 100 below)
    Point hintsButton;     // the groups screen's Hints
    Point shopButton;      // the groups screen's way to the bank
    Point bankFirstTile;   // the bank's first tile's buy ("mana200"), below the starter kit's sale
    Point zozeridePlay, vuvurIzedPlay;  // their Play buttons on the mini-games menu
    Point vuvurIzedBoardTap;            // a tap on VuvurIzed's board (it takes a help frame away)
    Point firstPuzzle;                  // the first puzzle's tile on the puzzles page
    Point groupsMenu;                   // the game screens' Menu (All groups while a group is open)
    Point mainGame, firstEpisode;       // the play menu's main game, the tree's first episode
    Point useHint2;                     // the "two groups" hint's Use on the hints page
    int zozerideBoardX;                 // the left edge of Zozeride's board
    int zozerideBarX;                   // the left edge of its tool bar and tutorial scroll
    int foundPanelX, foundPanelW;       // VuvurIzed's panel of the found elements, from y 330
};
// A form and its places.
using Case = zs::test::FormCase<Places>;

const Case kForms[] = {
    zs::test::formCase(zs::test::named(zs::test::kLandscape, "wide"),
                       Places{{380 + 860 - 84, 202}, {574, 724}, {1010, 724}, {892, 302}, {1098, 474}, {658, 474},
                              {427 + 256, 60 + 240}, {548, 154}, {138, 724}, {200, 180}, {838, 198}, {1179, 419}, 411,
                              1010, 1006, 280}),
    zs::test::formCase(zs::test::named(zs::test::kPortrait, "4x3"),
                       Places{{228 + 784 - 84, 202}, {512, 726}, {720, 726}, {570, 306}, {732, 474}, {292, 474},
                              {272 + 240, 90 + 225}, {172, 174}, {104, 726}, {512, 198}, {472, 198}, {511, 617}, 400,
                              60, 772, 232}),
};

// A script stepped along: each action some frames after the one before, frames counted from the
// end of the splash and the load.
class Steps {
public:
    Steps(PlayRun& run, std::string prefix, int start = 60) : m_run(run), m_prefix(std::move(prefix)), m_frame(start) {}
    Steps& click(Point p, int wait = 120) {
        m_run.click(m_frame, p.x, p.y);
        m_frame += wait;
        return *this;
    }
    Steps& wait(int frames) {
        m_frame += frames;
        return *this;
    }
    // A screenshot now, named <prefix><name>.png.
    Steps& shot(const std::string& name, int wait = 10) {
        m_run.shot(m_frame, m_prefix + name + ".png");
        m_frame += wait;
        return *this;
    }
    int frame() const { return m_frame; }

private:
    PlayRun& m_run;
    std::string m_prefix;
    int m_frame;
};

// The main menu's page control, centred under the carousel at y 628: the 48-wide previous button,
// 12 apart a dot of 18 for each of the six planets 30 apart, the next button.
Point nextPlanet(const Case& f) { return {f.width / 2 - (48 + 12 + 6 * 30 + 48) / 2 + 60 + 6 * 30 + 24, 628}; }
constexpr int kPuzzles = 2, kMiniGames = 3, kShop = 5;

Point front(const Case& f) { return {f.width / 2, 340}; }
// The exit button in the top right corner of the main menu; the question's Yes.
Point exitButton(const Case& f) { return {f.width - 60 + 18, 42}; }
Point yes(const Case& f) { return {f.width / 2 - 150, 500}; }

// From the main menu: the carousel turned by the next button until the planet is in front, which
// is tapped.
void throughPlanet(Steps& steps, const Case& f, int planet) {
    for (int i = 0; i < planet; ++i) steps.click(nextPlanet(f), 100);
    steps.wait(40).click(front(f), 180);
}
// The middle of a cell of Zozeride's board (6 x 7, drawn at 1.7 times its design size).
Point zozerideCell(const Case& f, int column, int row) {
    return {f.zozerideBoardX + static_cast<int>(1.7f * static_cast<float>(30 + 52 * column)),
            40 + static_cast<int>(1.7f * static_cast<float>(61 + 52 * row))};
}
// The player's way out from the main menu: its exit button, then the question's Yes.
void quit(Steps& steps, const Case& f) { steps.click(exitButton(f), 80).shot("exit", 20).click(yes(f), 60); }

// Runs the steps (at most 300 frames more) and checks the run: ended by the player's quit, not by
// its frame limit, with no error line.
::testing::AssertionResult playedAndQuit(PlayRun& run, const zs::test::XvfbServer& x, const Steps& steps,
                                         const std::string& keep) {
    const int limit = steps.frame() + 300;
    if (const int code = run.run(x, limit, keep); code != 0)
        return ::testing::AssertionFailure() << "exit code " << code << "\n" << run.output();
    const auto report = run.report();
    if (!report.count("frames") || !report.count("splashFrames") ||
        report.at("frames") >= report.at("splashFrames") + limit)
        return ::testing::AssertionFailure() << "the exit box's Yes did not end the run\n" << run.output();
    if (const auto errors = run.unexpectedErrors(); !errors.empty())
        return ::testing::AssertionFailure() << "error lines, the first: " << errors.front() << "\n" << run.output();
    return ::testing::AssertionSuccess();
}

// A run's screenshots by name, each read once; while the run lives (its folder holds them).
class Shots {
public:
    explicit Shots(const PlayRun& run) : m_run(run) {}
    const Screenshot& operator[](const std::string& name) {
        std::unique_ptr<Screenshot>& shot = m_shots[name];
        if (!shot) {
            shot = std::make_unique<Screenshot>();
            EXPECT_TRUE(m_run.load(name + ".png", *shot)) << name;
        }
        return *shot;
    }

private:
    const PlayRun& m_run;
    std::map<std::string, std::unique_ptr<Screenshot>> m_shots;
};

// Pixels of the square of the given half size around p that differ between two shots.
int changed(const Screenshot& a, const Screenshot& b, Point p, int half) {
    int n = 0;
    for (int y = p.y - half; y < p.y + half; ++y)
        for (int x = p.x - half; x < p.x + half; ++x) n += a.near(x, y, b.at(x, y), 40) ? 0 : 1;
    return n;
}

const ofColor kBoxCream{236, 226, 200};  // a message box's face
const ofColor kBuyGreen{75, 160, 65};
const ofColor kCard{252, 246, 230};      // an element card
const ofColor kSpirit{250, 190, 60};     // the level-up box's sun spirit
const ofColor kScoreText{255, 244, 216};

int boxCream(const Screenshot& shot, const Case& f) {
    return countNear(shot, f.width / 2 - 200, 220, f.width / 2 + 200, 520, kBoxCream, 40);
}

class DoorsGamesDisplay : public zs::test::DisplayTest<Places> {};

// The shop through the carousel: the first visit's gift, "Hint: two groups" bought for 500 of the
// 1050 mana, then in the first episode the bank through the groups screen's button, its first
// tile bought through the store's scripted answer (200 mana), and the bought hint used there: it
// opens the groups of a pair that reacts in both panes. The next start finds the gift given and
// 750 mana, too little for the 1000 of "Hint: a reaction", whose Buy stays grey.
TEST_P(DoorsGamesDisplay, TheShopSellsForManaAndThroughTheStoreAndTheBoughtHintIsUsedInTheGame) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    const std::string keep = std::string("doors-shop-") + f.name + "-";
    const int centre = f.width / 2;
    // The reward box stands 600 x 380 from y 194, its Close 314 below its top.
    const Point boxClose{centre, 194 + 314 + 24}, back{centre, 716};
    const Point thirdBuy{f.goodsBuy.x, f.goodsBuy.y + 200};
    auto buyGreen = [&](const Screenshot& shot, Point p) { return countNear(shot, p.x - 60, p.y - 20, p.x + 60, p.y + 20, kBuyGreen, 30); };
    {
        PlayRun run(player);
        run.option("--store");
        run.option("script:" + run.file("store.txt"));
        std::ofstream(run.file("store.txt")) << "mana200 ok\n";
        Steps steps(run, "s1_");
        throughPlanet(steps, f, kShop);
        steps.shot("gift", 20);
        steps.click(boxClose, 120).shot("shop");
        steps.click({f.goodsBuy.x, f.goodsBuy.y + 100}, 60).shot("confirm");
        steps.click(yes(f), 90).shot("bought");
        steps.click(back, 150);
        steps.click(front(f), 120).click(f.mainGame, 120).click(f.firstEpisode, 260).shot("groups");
        steps.click(f.shopButton, 200).shot("bank");
        steps.click(f.bankFirstTile, 60).shot("bank_confirm");
        steps.click(yes(f), 120).shot("reward");
        steps.click(boxClose, 100);
        steps.click(back, 150).shot("groups_after");
        steps.click(f.hintsButton, 100).shot("hints");
        steps.click(f.useHint2, 150).shot("hint_used");
        // All groups, the menu (4:3: the episode tree, then the play menu), the main menu.
        steps.click(f.groupsMenu, 100).click(f.groupsMenu, 150).click({56, 56}, 150).click({56, 56}, 150).shot("main");
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep));

        Shots shots(run);
        const Screenshot &gift = shots["s1_gift"], &shop = shots["s1_shop"], &bought = shots["s1_bought"],
                         &reward = shots["s1_reward"], &before = shots["s1_groups_after"], &used = shots["s1_hint_used"];
        EXPECT_GT(boxCream(gift, f), 20000) << "the first visit's gift";
        EXPECT_LT(boxCream(shop, f), 6000) << "closed";
        EXPECT_GT(buyGreen(shop, thirdBuy), 2000) << "1050 mana buy \"Hint: a reaction\"";
        EXPECT_LT(buyGreen(bought, thirdBuy), 100) << "550 left do not";
        EXPECT_GT(buyGreen(bought, {f.goodsBuy.x, f.goodsBuy.y + 100}), 2000) << "but another \"Hint: two groups\"";
        EXPECT_GT(boxCream(reward, f), 20000) << "the store's goods arrive in their box";
        const int half = f.width / 2;
        for (const auto& [shot, least, most] : {std::tuple{&before, 0, 2000}, std::tuple{&used, 8000, 1 << 30}}) {
            EXPECT_GE(countNear(*shot, 60, 64, half - 40, 660, kCard, 25), least) << "left";
            EXPECT_LE(countNear(*shot, 60, 64, half - 40, 660, kCard, 25), most) << "left";
            EXPECT_GE(countNear(*shot, half + 40, 64, f.width - 60, 660, kCard, 25), least) << "right";
            EXPECT_LE(countNear(*shot, half + 40, 64, f.width - 60, 660, kCard, 25), most) << "right";
        }
    }
    const std::string settings = player.decodedSave("config.txt");
    // 1000 + 50 - 500 of the game's mana, 200 bought; the free "two groups" hints used first.
    for (const char* kept : {"initgame_params_mana 550\n", "initgame_params_mana_buy 200\n", "initgame_params_hint2 2\n",
                             "initgame_params_hint2_buy 1\n"})
        EXPECT_NE(settings.find(kept), std::string::npos) << kept << settings;
    EXPECT_NE(settings.find("first_visit_bank_bonus 1\n"), std::string::npos) << settings;
    EXPECT_NE(player.saveText("purchases.xml").find("_mana200\" status=\"4\""), std::string::npos)
        << "the store's purchase consumed: " << player.saveText("purchases.xml");
    {
        PlayRun run(player);
        Steps steps(run, "s2_");
        throughPlanet(steps, f, kShop);
        steps.shot("shop", 20);
        steps.click(back, 150);
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep + "again-"));
        Shots shots(run);
        const Screenshot& shop = shots["s2_shop"];
        EXPECT_LT(boxCream(shop, f), 6000) << "the gift was given";
        EXPECT_GT(buyGreen(shop, {f.goodsBuy.x, f.goodsBuy.y + 100}), 2000) << "750 mana buy \"Hint: two groups\"";
        EXPECT_LT(buyGreen(shop, thirdBuy), 100) << "not \"Hint: a reaction\"";
    }
}

// Both mini-games through the carousel: a first start sees Zozeride's start-up text and
// VuvurIzed's three help frames, tapped away; both then a move short of their first level's goal,
// as a player who played on would have them. The next start wins each level (Rain onto Sun makes
// Rainbow, the 30th opened; Fire dropped onto Water makes Steam, the 10th found): the level-up
// box, Continue, back to the menu. The start after finds the scores and the levels kept, and no
// tutorial again.
TEST_P(DoorsGamesDisplay, BothMiniGamesShowTheirTutorialsFirstThenWinALevelAndKeepIt) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    const std::string keep = std::string("doors-minigames-") + f.name + "-";
    const Point back{56, 56}, boxContinue{f.width / 2, 526};
    const ofColor parchment{240, 224, 184}, helpParchment{244, 233, 206};
    // Zozeride's start-up text stands on the tutorial's scroll in place of the tool bar.
    auto scroll = [&](const Screenshot& shot) {
        return countNear(shot, f.zozerideBarX, 500, f.zozerideBarX + 280, 720, parchment, 28);
    };
    auto help = [&](const Screenshot& shot) { return countNear(shot, 0, 0, shot.width(), shot.height(), helpParchment, 8); };
    auto spirit = [&](const Screenshot& shot) {
        return countNear(shot, f.width / 2 - 40, 140, f.width / 2 + 40, 220, kSpirit, 50);
    };
    // The best scores on the mini-games menu.
    int firstScores = 0, wonScores = 0;
    auto scores = [&](const Screenshot& shot) {
        return countNear(shot, f.zozeridePlay.x - 150, 340, f.zozeridePlay.x + 150, 392, kScoreText, 40) +
               countNear(shot, f.vuvurIzedPlay.x - 150, 340, f.vuvurIzedPlay.x + 150, 392, kScoreText, 40);
    };
    {
        PlayRun run(player);
        Steps steps(run, "m1_");
        throughPlanet(steps, f, kMiniGames);
        steps.shot("menu");
        // The board falls in for about 340 frames first.
        steps.click(f.zozeridePlay, 380).shot("zozeride");
        steps.click(back, 150);
        steps.click(f.vuvurIzedPlay, 90).shot("help1", 20);
        for (int i = 2; i <= 4; ++i) steps.click(f.vuvurIzedBoardTap, 40).shot("help" + std::to_string(i), 20);
        steps.click(back, 150).click(back, 150);
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep));
        Shots shots(run);
        firstScores = scores(shots["m1_menu"]);
        EXPECT_GT(scroll(shots["m1_zozeride"]), 25000) << "Zozeride's start-up text";
        for (int i = 1; i <= 3; ++i) EXPECT_GT(help(shots["m1_help" + std::to_string(i)]), 4000) << "help frame " << i;
        // The bonus frame's bubble leaves the count of the found elements below it clear.
        EXPECT_LT(countNear(shots["m1_help2"], f.foundPanelX, 330, f.foundPanelX + f.foundPanelW, 450, helpParchment, 8), 100)
            << "the bonus frame covers the found elements";
        EXPECT_LT(help(shots["m1_help4"]), 500) << "all three tapped away";
    }
    std::string zozeride = player.decodedSave("zozeride_save.xml");
    ASSERT_TRUE(zs::test::replaceUserData(zozeride, "fieldContents = ", "version = 1.0;", zs::test::zozerideOneMoveFromTheGoal()))
        << zozeride;
    player.writeSave("zozeride_save.xml", base64Encode(zozeride));
    std::string vuvurIzed = player.decodedSave("vuvurized_save.xml");
    EXPECT_NE(vuvurIzed.find("tutorial = startup;"), std::string::npos) << "the help seen is kept: " << vuvurIzed;
    ASSERT_TRUE(zs::test::replaceUserData(vuvurIzed, "contents = ", "version = 1.6;", zs::test::vuvurIzedOneDropFromTheGoal(true)))
        << vuvurIzed;
    player.writeSave("vuvurized_save.xml", base64Encode(vuvurIzed));
    {
        PlayRun run(player);
        Steps steps(run, "m2_");
        throughPlanet(steps, f, kMiniGames);
        steps.click(f.zozeridePlay, 400).shot("zozeride");
        const Point rain = zozerideCell(f, 2, 6), sun = zozerideCell(f, 3, 6);
        run.drag(steps.frame(), rain.x, rain.y, sun.x, sun.y);
        // The new element's text, the sweep, then the box, which waits.
        steps.wait(30);
        // Under load the board's time runs behind the frames: watch as long as the game's own play test does.
        for (int i = 0; i < 16; ++i) steps.shot("zwon_" + std::to_string(i), 150);
        steps.click(boxContinue, 150).shot("zozeride_continued");
        // The tool bar's help page and back to the board (its buttons 64 wide, the bar at y 500).
        steps.click({f.zozerideBarX + 172 + 32, 500 + 18 + 32}, 60).shot("zozeride_rules");
        steps.click({f.zozerideBarX + 108 + 32, 500 + 18 + 32}, 60).shot("zozeride_board");
        steps.click(back, 150).shot("menu_z");
        steps.click(f.vuvurIzedPlay, 120).shot("vuvurized");
        // A stroke down the board drops the piece.
        const Point tap = f.vuvurIzedBoardTap;
        const std::string at = std::to_string(tap.x) + " ";
        run.line(std::to_string(steps.frame()) + " press " + at + std::to_string(tap.y) + " 0");
        run.line(std::to_string(steps.frame() + 3) + " drag " + at + std::to_string(tap.y + 120));
        run.line(std::to_string(steps.frame() + 5) + " release " + at + std::to_string(tap.y + 120) + " 0");
        steps.wait(50);
        for (int i = 0; i < 8; ++i) steps.shot("vwon_" + std::to_string(i), 60);
        steps.click(boxContinue, 120).shot("vuvurized_continued");
        steps.click(back, 150).shot("menu_after");
        steps.click(back, 150);
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep + "won-"));
        Shots shots(run);
        EXPECT_LT(scroll(shots["m2_zozeride"]), 2000) << "no start-up text the second time";
        EXPECT_LT(help(shots["m2_vuvurized"]), 500) << "no help frame the second time";
        // The game's name over the board: light on the board, in ink on the help page's parchment.
        const ofColor light{255, 244, 216}, ink{64, 32, 16};
        // (the light one's tolerance leaves out the parchment, 11 darker)
        const auto title = [&](const Screenshot& shot, const ofColor& colour) {
            return countNear(shot, f.zozerideBoardX, 46, f.zozerideBoardX + 544, 86, colour, colour == ink ? 24 : 6);
        };
        EXPECT_GT(title(shots["m2_zozeride_rules"], ink), 300) << "the name in ink on the help page";
        EXPECT_LT(title(shots["m2_zozeride_rules"], light), 50) << "not the light one on the parchment";
        EXPECT_GT(title(shots["m2_zozeride_board"], light), 300) << "the light name back over the board";
        for (const char* game : {"zwon_", "vwon_"}) {
            bool shown = false;
            const int count = std::string(game) == "zwon_" ? 16 : 8;
            for (int i = 0; i < count && !shown; ++i) {
                Screenshot shot;
                shown = run.load("m2_" + std::string(game) + std::to_string(i) + ".png", shot) && spirit(shot) > 1000;
            }
            EXPECT_TRUE(shown) << game << ": the level-up box";
        }
        const int boardLeft = f.zozerideBoardX, boardRight = boardLeft + static_cast<int>(1.7f * 320);
        EXPECT_GT(countNear(shots["m2_zozeride_continued"], boardLeft, 200, boardRight, 700, {54, 66, 140}, 12), 5000)
            << "Continue closed it: the board's own blue again";
        EXPECT_LT(spirit(shots["m2_vuvurized_continued"]), 300) << "Continue closed it";
        wonScores = scores(shots["m2_menu_after"]);
    }
    const std::string zozerideWon = player.decodedSave("zozeride_save.xml"), vuvurIzedWon = player.decodedSave("vuvurized_save.xml");
    EXPECT_NE(zozerideWon.find("Rainbow"), std::string::npos) << zozerideWon;
    EXPECT_NE(zozerideWon.find("level = 1;"), std::string::npos) << zozerideWon;
    EXPECT_NE(vuvurIzedWon.find("Steam"), std::string::npos) << vuvurIzedWon;
    EXPECT_NE(vuvurIzedWon.find("level = 2;"), std::string::npos) << vuvurIzedWon;
    {
        PlayRun run(player);
        Steps steps(run, "m3_");
        throughPlanet(steps, f, kMiniGames);
        steps.shot("menu");
        steps.click(f.zozeridePlay, 400).shot("zozeride");
        steps.click(back, 150);
        steps.click(f.vuvurIzedPlay, 120).shot("vuvurized");
        steps.click(back, 150).click(back, 150);
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep + "again-"));
        Shots shots(run);
        const int keptScores = scores(shots["m3_menu"]);
        EXPECT_GT(keptScores, 2 * firstScores) << "the won levels' scores instead of two 0";
        EXPECT_NEAR(keptScores, wonScores, wonScores / 10 + 20) << "as the last start left them";
        EXPECT_LT(scroll(shots["m3_zozeride"]), 2000) << "no start-up text";
        EXPECT_LT(help(shots["m3_vuvurized"]), 500) << "no help frame";
    }
}

// The first puzzle through the carousel's Puzzles planet to its win, a wrong reaction undone on
// the way; back to the puzzles page, its tile ticked, and out. The next start finds it ticked, and
// its tile asks whether to play the solved puzzle once more.
TEST_P(DoorsGamesDisplay, TheFirstPuzzleIsWonWithAnUndoAndStaysWon) {
    const Case& f = GetParam();
    const zs::test::XvfbServer& x = this->x();
    PlayerFolder player;
    const std::string keep = std::string("doors-puzzle-") + f.name + "-";
    const Point tick{f.firstPuzzle.x + 120, f.firstPuzzle.y};
    auto untouched = std::make_unique<Screenshot>();  // the puzzles page before the win
    {
        PlayRun run(player);
        Steps steps(run, "p1_");
        throughPlanet(steps, f, kPuzzles);
        steps.shot("puzzles", 100);
        steps.click(f.firstPuzzle, 150).shot("puzzle");
        const zs::test::FirstPuzzleMoments at = f.width == 1366 ? zs::test::wide_puzzle::solve(run, steps.frame())
                                                                : zs::test::four_three_puzzle::solve(run, steps.frame());
        run.shot(at.undone, "p1_undone.png");
        run.shot(at.win, "p1_win.png");
        Steps out(run, "p1_", at.done + 100);
        out.click(f.groupsMenu, 100).click(f.groupsMenu, 150).shot("ticked");
        out.click({56, 56}, 150);
        quit(out, f);
        ASSERT_TRUE(playedAndQuit(run, x, out, keep));
        Shots shots(run);
        ASSERT_TRUE(run.load("p1_puzzles.png", *untouched));
        EXPECT_GT(countNear(shots["p1_undone"], f.width / 2 - 280, 64, f.width / 2 + 280, 114, {184, 208, 255}, 40), 200)
            << "the undo's banner";
        EXPECT_GT(boxCream(shots["p1_win"], f), 20000) << "the win box";
        EXPECT_GT(changed(*untouched, shots["p1_ticked"], tick, 20), 300) << "the first tile ticked";
    }
    EXPECT_NE(player.savedText().find("gameWin"), std::string::npos) << "the win is saved";
    {
        PlayRun run(player);
        Steps steps(run, "p2_");
        throughPlanet(steps, f, kPuzzles);
        steps.shot("puzzles", 100);
        steps.click(f.firstPuzzle, 120).shot("again");
        steps.click({f.width / 2 + 150, 500}, 120);  // No
        steps.click({56, 56}, 150);
        quit(steps, f);
        ASSERT_TRUE(playedAndQuit(run, x, steps, keep + "again-"));
        Shots shots(run);
        EXPECT_GT(changed(*untouched, shots["p2_puzzles"], tick, 20), 300) << "still ticked";
        EXPECT_GT(boxCream(shots["p2_again"], f), 20000) << "\"You have solved this puzzle\"";
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, DoorsGamesDisplay, ::testing::ValuesIn(kForms),
                         zs::test::FormName());

}  // namespace
