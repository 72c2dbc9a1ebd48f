// Zozeride played in the real program under an Xvfb of the test's own, in both forms, over three
// starts that share one save folder:
//  1. a first start: the menus into Zozeride, the start-up text on the tutorial's scroll in place of
//     the tool bar while its hint rocks a pair, then back;
//  2. a prepared save (29 elements opened, the level's goal 30, the start-up text already seen):
//     the help page and back, the help page again left by the back key (the board, not the menu),
//     a failed drag (its text), a tap-tap move that reacts into an old element (its text), then
//     one drag of Rain onto Sun, which opens Rainbow: the level-complete sweep and the level-up
//     box, Continue, back to the menu, which shows the saved score;
//  3. the next start resumes the board the second start left.
// The win is certain by the save alone: the failed and the tap-tap move happen in the top row,
// whose refills cannot move the bottom row, the tap-tap result (Fog) reacts with no opened element,
// and every other cell holds such an element. No log line is an error.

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
    int playX, playY;            // Zozeride's Play button on the mini-games menu
    int boardX;                  // the board's left edge (design units = pixels: the window is 768 high)
    int barX;                    // the tool bar's and the tutorial scroll's left edge
};
using Case = FormCase<Places>;

constexpr float kScale = 1.7f;
constexpr int kBoardY = 40;
constexpr int kBarY = 500;
constexpr int kColumns = 6, kRows = 7;
const ofColor kParchment{240, 224, 184};
const ofColor kHintButton{215, 160, 45};
const ofColor kScoreText{255, 244, 216};
// Shots 60 frames apart while a move's text stands, and of the level won from kWonFrom frames after
// the winning drag, one of which must show it.
constexpr int kTextShots = 3, kWonFrom = 420, kWonShots = 5;
// The frame after the splash of a start's first tap: the main menu takes taps from its first frames.
constexpr int kMenuReady = 60;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ZozeridePlayDisplay : public DisplayTest<Places> {
protected:
    static int cellX(const Case& f, int column) { return f.boardX + static_cast<int>(kScale * static_cast<float>(30 + 52 * column)); }
    static int cellY(int row) { return kBoardY + static_cast<int>(kScale * static_cast<float>(61 + 52 * row)); }
    // A press and its release two frames later on the cell: a tap.
    static void tap(ScriptSteps& steps, const Case& f, int column, int row, int wait) {
        steps.click(cellX(f, column), cellY(row), wait);
    }
    // A press on one cell, eight drag steps to the other, the release there.
    static std::string drag(int frame, int x0, int y0, int x1, int y1) {
        std::string script = std::to_string(frame) + " press " + std::to_string(x0) + " " + std::to_string(y0) + " 0\n";
        for (int i = 1; i <= 8; ++i)
            script += std::to_string(frame + i) + " drag " + std::to_string(x0 + (x1 - x0) * i / 8) + " " +
                      std::to_string(y0 + (y1 - y0) * i / 8) + "\n";
        script += std::to_string(frame + 10) + " release " + std::to_string(x1) + " " + std::to_string(y1) + " 0\n";
        return script;
    }
    // The mean colour of the middle of a cell, for comparing boards.
    static ofColor cellColour(const Screenshot& shot, const Case& f, int column, int row) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = cellY(row) - 20; y < cellY(row) + 20; ++y)
            for (int x = cellX(f, column) - 20; x < cellX(f, column) + 20; ++x) {
                const ofColor c = shot.at(x, y);
                r += c.r, g += c.g, b += c.b, ++n;
            }
        return ofColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
    }
    static int scrollParchment(const Screenshot& shot, const Case& f) {
        return countNear(shot, f.barX, kBarY, f.barX + 280, kBarY + 220, kParchment, 28);
    }
    static int hintButton(const Screenshot& shot, const Case& f) {
        return countNear(shot, f.barX + 44, kBarY + 18, f.barX + 108, kBarY + 82, kHintButton, 55);
    }
    // The best-score text of Zozeride's panel on the mini-games menu.
    static int scorePixels(const Screenshot& shot, const Case& f) {
        return countNear(shot, f.playX - 150, 340, f.playX + 150, 392, kScoreText, 40);
    }
    // Through the one copy that makes the folder and leaves a missing shot to the checks.
    static void keep(const ProgramRun& program, const Case& f, const std::vector<std::string>& shots) {
        for (const std::string& shot : shots)
            keepScreenshot(program.file(shot + ".png"), "zozeride-play-" + std::string(f.name) + "-" + shot + ".png");
    }
};

TEST_P(ZozeridePlayDisplay, APreparedSaveIsWonByOneDragAndTheNextStartResumesIt) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    mirrorFolder(fs::absolute(fs::path(std::getenv("ZS_SOURCE_DIR") ? std::getenv("ZS_SOURCE_DIR") : ".") / "data").string(),
                 (work / "data").string(), {});
    program.setStartFolder(work.string());
    const int centre = f.width / 2;
    auto intoZozeride = [&](ScriptSteps& steps, std::vector<std::string>& options, const std::string& menuShot) {
        steps.click(centre, 340, 210).click(f.miniGamesX, f.miniGamesY, 210);
        steps.shot(options, program.file(menuShot + ".png"), 10);
        steps.click(f.playX, f.playY, 12);
    };
    auto run = [&](ScriptSteps& steps, std::vector<std::string>& options, const std::string& extra = "") {
        program.writeScript(steps.text() + extra);
        options.insert(options.end(), {"--test-frames", std::to_string(steps.frame()), "--test-input", program.scriptFile()});
        return program.run(x(), options, 90'000);
    };

    // 1. The first start: the start-up text and its hint, then back.
    {
        // The board falls in for about 340 frames first.
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoZozeride(steps, options, "menu_first");
        steps.shot(options, program.file("settling.png"), 380);
        // The hint nudges its pair for a second and rests for one: four shots half a second apart.
        for (const char* shot : {"startup", "startup_1", "startup_2", "startup_3"})
            steps.shot(options, program.file(std::string(shot) + ".png"), 30);
        steps.click(56, 56, 120);
        ASSERT_EQ(run(steps, options), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    keep(program, f, {"menu_first", "startup", "startup_1", "startup_2", "startup_3"});
    Screenshot menuFirst, startup, startupShots[3];
    ASSERT_TRUE(menuFirst.load(program.file("menu_first.png")));
    ASSERT_TRUE(startup.load(program.file("startup.png")));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(startupShots[i].load(program.file("startup_" + std::to_string(i + 1) + ".png")));
    EXPECT_GT(scrollParchment(startup, f), 25000) << "the start-up text's scroll";
    EXPECT_LT(hintButton(startup, f), 100) << "the tool bar made way for it";
    int rocking = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            bool moved = false;
            for (int i = 0; i < 3 && !moved; ++i) {
                const Screenshot& before = i == 0 ? startup : startupShots[i - 1];
                int changed = 0;
                for (int py = cellY(r) - 30; py < cellY(r) + 30; ++py)
                    for (int px = cellX(f, c) - 30; px < cellX(f, c) + 30; ++px)
                        if (!before.near(px, py, startupShots[i].at(px, py), 30)) ++changed;
                moved = changed > 100;
            }
            if (moved) ++rocking;
        }
    EXPECT_GE(rocking, 1) << "the start-up hint rocks its pair";
    EXPECT_LE(rocking, 6) << "and only that";

    // 2. The prepared save replaces the board the first start left.
    const std::string saveFile = (work / "temp/default/zozeride_save.xml").string();
    // The save file is the Base64 of its XML.
    std::string saved = base64Decode(readFile(saveFile));
    ASSERT_NE(saved.find("fieldContents"), std::string::npos) << "the first start saved the game on leaving: " << saved;
    ASSERT_TRUE(replaceUserData(saved, "fieldContents = ", "version = 1.0;", zozerideOneMoveFromTheGoal())) << saved;
    std::ofstream(saveFile, std::ios::trunc) << base64Encode(saved);

    {
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoZozeride(steps, options, "menu_before");
        steps.shot(options, program.file("loaded.png"), 60);
        // The help page and back to the board.
        steps.click(f.barX + 204, kBarY + 50, 40).shot(options, program.file("help.png"), 10);
        steps.click(f.barX + 140, kBarY + 50, 60).shot(options, program.file("board.png"), 10);
        // The help page again, left by the back key: the board, not the menu.
        steps.click(f.barX + 204, kBarY + 50, 40).shot(options, program.file("help_again.png"), 10);
        steps.escape(60).shot(options, program.file("escaped.png"), 10);
        // A failed drag between two inert elements in the top row; its text stays about four seconds.
        // The board's time is the frames' (the frame clock): a few shots while the text stands.
        std::string drags = drag(steps.frame(), cellX(f, 0), cellY(0), cellX(f, 1), cellY(0));
        for (int i = 0; i < kTextShots; ++i) steps.shot(options, program.file("nomatch_" + std::to_string(i) + ".png"), 60);
        steps.wait(400 - 60 * kTextShots).shot(options, program.file("nomatch_later.png"), 60);
        // Cloud tapped, then Earth beside it: Fog, which is not new.
        tap(steps, f, 3, 0, 30);
        tap(steps, f, 4, 0, 40);
        for (int i = 0; i < kTextShots; ++i) steps.shot(options, program.file("match_" + std::to_string(i) + ".png"), 60);
        steps.wait(400 - 60 * kTextShots).shot(options, program.file("match_later.png"), 60);
        // The drag of Rain onto Sun opens Rainbow, the level's 30th element.
        drags += drag(steps.frame(), cellX(f, 2), cellY(6), cellX(f, 3), cellY(6));
        // Its text slows the board while it shows; then the sweep and the box, which waits.
        steps.wait(kWonFrom);
        for (int i = 0; i < kWonShots; ++i) steps.shot(options, program.file("won_" + std::to_string(i) + ".png"), 60);
        steps.click(centre, 526, 420).shot(options, program.file("continued.png"), 10);
        steps.click(56, 56, 150).shot(options, program.file("menu_after.png"), 10);
        ASSERT_EQ(run(steps, options, drags), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    std::vector<std::string> shots = {"loaded", "help", "board", "help_again", "escaped", "nomatch_later", "match_later", "continued", "menu_after"};
    auto series = [&](const std::string& prefix, int count, auto&& shows) {
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + "_" + std::to_string(i);
            Screenshot shot;
            if (shot.load(program.file(name + ".png")) && shows(shot)) {
                shots.push_back(name);
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(series("nomatch", kTextShots, [&](const Screenshot& shot) { return scrollParchment(shot, f) > 25000; }))
        << "the failed move's text";
    EXPECT_TRUE(series("match", kTextShots, [&](const Screenshot& shot) { return scrollParchment(shot, f) > 25000; }))
        << "the reaction's text";
    // The level-up box: its frame hides the middle of the board, its sun spirit sits on its top.
    EXPECT_TRUE(series("won", kWonShots, [&](const Screenshot& shot) {
        return countNear(shot, centre - 200, 300, centre + 200, 460, {54, 66, 140}, 10) < 2000 &&
               countNear(shot, centre - 40, 140, centre + 40, 220, {250, 190, 60}, 50) > 1000;
    })) << "the level-up box";
    keep(program, f, shots);
    Screenshot loaded, help, board, helpAgain, escaped, nomatchLater, matchLater, continued, menuAfter;
    ASSERT_TRUE(loaded.load(program.file("loaded.png")));
    ASSERT_TRUE(help.load(program.file("help.png")));
    ASSERT_TRUE(board.load(program.file("board.png")));
    ASSERT_TRUE(helpAgain.load(program.file("help_again.png")));
    ASSERT_TRUE(escaped.load(program.file("escaped.png")));
    ASSERT_TRUE(nomatchLater.load(program.file("nomatch_later.png")));
    ASSERT_TRUE(matchLater.load(program.file("match_later.png")));
    ASSERT_TRUE(continued.load(program.file("continued.png")));
    ASSERT_TRUE(menuAfter.load(program.file("menu_after.png")));
    EXPECT_GT(hintButton(loaded, f), 600) << "the tool bar: the start-up text was seen before";
    EXPECT_LT(scrollParchment(loaded, f), 2000);
    const int boardRight = f.boardX + static_cast<int>(kScale * 320);
    EXPECT_GT(countNear(help, f.boardX, 120, boardRight, 700, kParchment, 28), 150000) << "the help page";
    EXPECT_LT(countNear(board, f.boardX, 120, boardRight, 700, kParchment, 28), 5000) << "back on the board";
    EXPECT_GT(countNear(helpAgain, f.boardX, 120, boardRight, 700, kParchment, 28), 150000) << "the help page again";
    EXPECT_LT(countNear(escaped, f.boardX, 120, boardRight, 700, kParchment, 28), 5000) << "the back key closed it";
    EXPECT_GT(countNear(escaped, f.boardX, 200, boardRight, 700, {54, 66, 140}, 12), 5000) << "on the board, not the menu";
    EXPECT_GT(hintButton(escaped, f), 600) << "the tool bar's hint again";
    EXPECT_GT(countNear(continued, f.boardX, 200, boardRight, 700, {54, 66, 140}, 12), 5000) << "the board again";
    EXPECT_GT(scorePixels(menuAfter, f), scorePixels(menuFirst, f) * 2) << "the saved score instead of 0";
    const std::string afterWin = base64Decode(readFile(saveFile));
    EXPECT_NE(afterWin.find("Rainbow"), std::string::npos) << afterWin;
    EXPECT_NE(afterWin.find("level = 1;"), std::string::npos) << afterWin;

    // 3. The next start resumes the board the second one left.
    {
        ScriptSteps steps(kMenuReady);
        std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
        intoZozeride(steps, options, "menu_again");
        steps.shot(options, program.file("resumed.png"), 60);
        steps.click(56, 56, 60);
        ASSERT_EQ(run(steps, options), 0) << program.output();
        EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    }
    keep(program, f, {"resumed"});
    Screenshot resumed;
    ASSERT_TRUE(resumed.load(program.file("resumed.png")));
    int same = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const ofColor a = cellColour(continued, f, c, r), b = cellColour(resumed, f, c, r);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) ++same;
        }
    EXPECT_GE(same, kColumns * kRows - 4) << "the board as it was left (a hint may rock a pair)";
}

INSTANTIATE_TEST_SUITE_P(BothForms, ZozeridePlayDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 526, 1098, 474, 411, 1010}),
                                           formCase(kPortrait, Places{512, 582, 732, 474, 400, 60})),
                         FormName());

}  // namespace
