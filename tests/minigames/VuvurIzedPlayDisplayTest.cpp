// VuvurIzed played in the real program under an Xvfb of the test's own, in both forms, over three
// starts that share one save folder:
//  1. a first start: the menus into VuvurIzed, whose new game opens with its help frame, then back
//     (leaving saves the game);
//  2. a prepared save (nine elements found, the level's goal ten, the help not yet seen): the
//     three help frames tapped away, the first piece dropped by a stroke onto the Water at the foot
//     of its column, which makes Steam, the tenth find: the level-up box, Continue, back to the
//     menu, which shows the saved score;
//  3. the next start continues that game: ten found, not a new game's four.
// The win is certain by the save alone: Fire is the only found element that reacts with anything,
// so every queued piece is Fire; the first column is the only deepest one and another column has
// two free cells, so the piece enters the first column; every other piece on the board reacts with
// nothing. No log line is an error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "menus/MenuDisplaySupport.h"
#include "minigames/PreparedMiniGameSaves.h"
#include "support/DisplayFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

struct Places {
    int miniGamesX, miniGamesY;  // the mini-games entry of the play menu
    int playX, playY;            // VuvurIzed's Play button on the mini-games menu
    float boardX, boardY;        // the board's top-left on the screen (design units = pixels)
    float scale;
    int sideX;                   // the left edge of the right-hand panels
};
using Case = FormCase<Places>;

const ofColor kParchment{244, 233, 206};
const ofColor kScoreText{255, 244, 216};
const ofColor kSpirit{250, 190, 60};
// The frame after the splash of a start's first tap: the main menu takes taps from its first frames.
constexpr int kMenuReady = 60;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where a colour lies on a shot: its pixel count and their mean point.
struct Spot {
    int count = 0;
    float x = 0, y = 0;
};
Spot spotOf(const Screenshot& shot, const ofColor& colour, int tolerance) {
    Spot spot;
    double sumX = 0, sumY = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.near(x, y, colour, tolerance)) {
                ++spot.count;
                sumX += x;
                sumY += y;
            }
    if (spot.count) {
        spot.x = static_cast<float>(sumX / spot.count);
        spot.y = static_cast<float>(sumY / spot.count);
    }
    return spot;
}

class VuvurIzedPlayDisplay : public DisplayTest<Places> {
protected:
    static int sx(const Case& f, float x) { return static_cast<int>(f.boardX + f.scale * x); }
    static int sy(const Case& f, float y) { return static_cast<int>(f.boardY + f.scale * y); }
    // The best-score text of VuvurIzed's panel on the mini-games menu.
    static int scorePixels(const Screenshot& shot, const Case& f) {
        return countNear(shot, f.playX - 150, 340, f.playX + 150, 392, kScoreText, 40);
    }
    // The found count's text on the right-hand panel, as pixels that differ between two shots.
    static int foundTextChanged(const Screenshot& a, const Screenshot& b, const Case& f) {
        int count = 0;
        for (int y = 330 + 64; y < 330 + 114; ++y)
            for (int x = f.sideX; x < f.sideX + 232; ++x)
                if (!a.near(x, y, b.at(x, y), 60)) ++count;
        return count;
    }
    // Through the one copy that makes the folder and leaves a missing shot to the checks.
    static void keep(const ProgramRun& program, const Case& f, const std::vector<std::string>& shots) {
        for (const std::string& shot : shots)
            keepScreenshot(program.file(shot + ".png"), "vuvurized-play-" + std::string(f.name) + "-" + shot + ".png");
    }
};

TEST_P(VuvurIzedPlayDisplay, APreparedSaveIsWonByOneDropAndTheNextStartContinuesIt) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    mirrorFolder(fs::absolute(fs::path(std::getenv("ZS_SOURCE_DIR") ? std::getenv("ZS_SOURCE_DIR") : ".") / "data").string(),
                 (work / "data").string(), {});
    program.setStartFolder(work.string());
    const int centre = f.width / 2;
    const int boardTapX = sx(f, 160), boardTapY = sy(f, 150);
    auto intoVuvurIzed = [&](ScriptSteps& steps, std::vector<std::string>& options, const std::string& menuShot) {
        steps.click(centre, 340, 210).click(f.miniGamesX, f.miniGamesY, 210);
        steps.shot(options, program.file(menuShot + ".png"), 10);
        steps.click(f.playX, f.playY, 90);
    };
    auto run = [&](ScriptSteps& steps, std::vector<std::string>& options, const std::string& extra = "") {
        program.writeScript(steps.text() + extra);
        options.insert(options.end(), {"--test-frames", std::to_string(steps.frame()), "--test-input", program.scriptFile()});
        return program.run(x(), options, 90'000);
    };

    // 1. The first start: a new game's first help frame, then back.
    {
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoVuvurIzed(steps, options, "menu_first");
        steps.shot(options, program.file("first_help.png"), 10);
        steps.click(56, 56, 120);
        ASSERT_EQ(run(steps, options), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    keep(program, f, {"menu_first", "first_help"});
    Screenshot menuFirst, firstHelp;
    ASSERT_TRUE(menuFirst.load(program.file("menu_first.png")));
    ASSERT_TRUE(firstHelp.load(program.file("first_help.png")));
    EXPECT_GT(spotOf(firstHelp, kParchment, 8).count, 4000) << "a new game opens with its help frame";

    // 2. The prepared save replaces the game the first start left.
    const std::string saveFile = (work / "temp/default/vuvurized_save.xml").string();
    std::string saved = base64Decode(readFile(saveFile));
    const std::size_t from = saved.find("contents = ");
    ASSERT_NE(from, std::string::npos) << "the first start saved the game on leaving: " << saved;
    EXPECT_EQ(saved.find("tutorial = ", from), std::string::npos) << "left before the help was seen: " << saved;
    ASSERT_TRUE(replaceUserData(saved, "contents = ", "version = 1.6;", vuvurIzedOneDropFromTheGoal(false))) << saved;
    std::ofstream(saveFile, std::ios::trunc) << base64Encode(saved);

    {
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoVuvurIzed(steps, options, "menu_before");
        // The three help frames, each taken away by a tap on the board; the last brings Fire.
        for (const char* shot : {"help1", "help2", "help3"})
            steps.shot(options, program.file(std::string(shot) + ".png"), 4)
                .click(boardTapX, boardTapY, std::string(shot) == "help3" ? 60 : 30);
        steps.shot(options, program.file("spawned.png"), 30);
        // A stroke down the board drops it onto the Water.
        const int at = steps.frame();
        const std::string stroke = std::to_string(at) + " press " + std::to_string(boardTapX) + " " + std::to_string(boardTapY) +
                                   " 0\n" + std::to_string(at + 3) + " drag " + std::to_string(boardTapX) + " " +
                                   std::to_string(boardTapY + 120) + "\n" + std::to_string(at + 5) + " release " +
                                   std::to_string(boardTapX) + " " + std::to_string(boardTapY + 120) + " 0\n";
        ScriptSteps rest(at + 12);
        rest.shot(options, program.file("dropped.png"), 40);
        // The fuse, the board spinning away and the box, which waits: one of these shows it.
        for (int i = 0; i < 8; ++i) rest.shot(options, program.file("won_" + std::to_string(i) + ".png"), 60);
        rest.click(centre, 526, 120).shot(options, program.file("continued.png"), 10);
        rest.click(56, 56, 150).shot(options, program.file("menu_after.png"), 10);
        program.writeScript(steps.text() + stroke + rest.text());
        options.insert(options.end(), {"--test-frames", std::to_string(rest.frame()), "--test-input", program.scriptFile()});
        ASSERT_EQ(program.run(x(), options, 90'000), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    std::vector<std::string> shots = {"menu_before", "help1", "help2", "help3", "spawned", "dropped", "continued", "menu_after"};
    Screenshot help[3], spawned, dropped, continued, menuAfter;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(help[i].load(program.file("help" + std::to_string(i + 1) + ".png")));
    ASSERT_TRUE(spawned.load(program.file("spawned.png")));
    ASSERT_TRUE(dropped.load(program.file("dropped.png")));
    ASSERT_TRUE(continued.load(program.file("continued.png")));
    ASSERT_TRUE(menuAfter.load(program.file("menu_after.png")));

    // The bubbles: under the queue on the left, under the bonus element on the right, over the board.
    const Spot queueHelp = spotOf(help[0], kParchment, 8), bonusHelp = spotOf(help[1], kParchment, 8),
               boardHelp = spotOf(help[2], kParchment, 8);
    for (const Spot& spot : {queueHelp, bonusHelp, boardHelp}) EXPECT_GT(spot.count, 4000) << "a help bubble";
    EXPECT_LT(queueHelp.x, static_cast<float>(centre)) << "the first points at the queue, on the left";
    EXPECT_GT(bonusHelp.x, static_cast<float>(centre)) << "the second at the bonus element, on the right";
    EXPECT_LT(bonusHelp.y, queueHelp.y) << "which is higher up";
    EXPECT_GT(boardHelp.y, bonusHelp.y + 50) << "the third over the board";
    EXPECT_LT(spotOf(spawned, kParchment, 8).count, 500) << "all three taken away";

    // Fire in the first column's top cell, then dropped onto the Water.
    auto bright = [&](const Screenshot& shot, int column, int row) {
        const int cx = sx(f, 30.0f + 52.0f * static_cast<float>(column)), cy = sy(f, 74.0f + 52.0f * static_cast<float>(row));
        const int half = static_cast<int>(f.scale * 18);
        int count = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int px = cx - half; px < cx + half; ++px) count += shot.at(px, y).r > 150 ? 1 : 0;
        return count;
    };
    // Fire's flame by its hue: a dropped piece lands at once, and the level's box may already be
    // fading in over the cell, bright but no flame.
    auto fiery = [&](const Screenshot& shot, int column, int row) {
        const int cx = sx(f, 30.0f + 52.0f * static_cast<float>(column)), cy = sy(f, 74.0f + 52.0f * static_cast<float>(row));
        const int half = static_cast<int>(f.scale * 18);
        int count = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int px = cx - half; px < cx + half; ++px) {
                const ofColor c = shot.at(px, y);
                count += c.r > 180 && c.b < 100 && c.r - c.b > 120 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(bright(spawned, 0, 0), 300) << "the spawn takes the deepest column";
    EXPECT_GT(fiery(spawned, 0, 0), 50) << "Fire in it";
    EXPECT_LT(fiery(dropped, 0, 0), fiery(spawned, 0, 0) / 4) << "the stroke dropped it";

    bool boxShown = false;
    for (int i = 0; i < 8 && !boxShown; ++i) {
        Screenshot shot;
        const std::string name = "won_" + std::to_string(i);
        if (!shot.load(program.file(name + ".png"))) continue;
        // The level-up box's sun spirit sits on its top.
        if (countNear(shot, centre - 40, 140, centre + 40, 220, kSpirit, 50) > 1000) {
            boxShown = true;
            shots.push_back(name);
        }
    }
    EXPECT_TRUE(boxShown) << "the level-up box";
    EXPECT_LT(countNear(continued, centre - 40, 140, centre + 40, 220, kSpirit, 50), 300) << "Continue closed it";
    EXPECT_GT(scorePixels(menuAfter, f), scorePixels(menuFirst, f) * 2) << "the saved score instead of 0";
    const std::string afterWin = base64Decode(readFile(saveFile));
    EXPECT_NE(afterWin.find("Steam"), std::string::npos) << afterWin;
    EXPECT_NE(afterWin.find("level = 2;"), std::string::npos) << afterWin;
    EXPECT_NE(afterWin.find("tutorial = startup;"), std::string::npos) << afterWin;

    // 3. The next start continues: ten found, no help frame.
    {
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoVuvurIzed(steps, options, "menu_again");
        steps.shot(options, program.file("resumed.png"), 10);
        steps.click(56, 56, 60);
        ASSERT_EQ(run(steps, options), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    shots.push_back("resumed");
    keep(program, f, shots);
    Screenshot resumed;
    ASSERT_TRUE(resumed.load(program.file("resumed.png")));
    EXPECT_LT(spotOf(resumed, kParchment, 8).count, 500) << "the help was seen";
    EXPECT_LT(foundTextChanged(resumed, continued, f), 80) << "the found count as it was left";
    EXPECT_GT(foundTextChanged(resumed, firstHelp, f), 150) << "not a new game's";
}

INSTANTIATE_TEST_SUITE_P(BothForms, VuvurIzedPlayDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 526, 658, 474, 427, 60, 1.6f, 1006}),
                                           formCase(kPortrait, Places{512, 582, 292, 474, 272, 89.5f, 1.5f, 772})),
                         FormName());

}  // namespace
