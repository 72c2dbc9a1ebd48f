// The real program under an Xvfb of the test's own, in both forms: from the main menu through the
// play menu and the mini-games menu into VuvurIzed. Three taps take the help frames of a new game
// away and the first piece comes in at the top; a press on the
// board and a drag far left take it into the first column, a fast stroke drops it to the floor
// with its trail; the next piece is swapped by a tap, dragged into the same column and dropped:
// the two start elements react where they meet. The queued elements' names stand in the
// interface's cream on the dark "Next" panel. The log holds no error lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "menus/MenuDisplaySupport.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int miniGamesX, miniGamesY;  // the mini-games entry of the play menu
    int playX, playY;            // VuvurIzed's Play button on the mini-games menu
    float boardX, boardY;        // the board's top-left on the screen (design units = pixels)
    float scale;
    int nextX;                   // the left edge of the "Next" panel (110 from the top)
    int swapX;                   // the middle of its Swap button; the bonus panel's as far from the right
};
using Case = FormCase<Places>;

class VuvurIzedDisplay : public DisplayTest<Places> {
protected:
    // The screen point of a point of the board's own space.
    static int sx(const Case& f, float x) { return static_cast<int>(f.boardX + f.scale * x); }
    static int sy(const Case& f, float y) { return static_cast<int>(f.boardY + f.scale * y); }
    // Bright pixels in the middle of the cell: a piece's light tile or the trail, not the board.
    static int pictured(const Screenshot& shot, const Case& f, int column, int row) {
        const int cx = sx(f, 30.0f + 52.0f * static_cast<float>(column));
        const int cy = sy(f, 74.0f + 52.0f * static_cast<float>(row));
        const int half = static_cast<int>(f.scale * 18);
        int count = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) {
                if (shot.at(x, y).r > 150) ++count;  // the board's cells and its trail-free floor stay darker
            }
        return count;
    }
    static int picturedInRow(const Screenshot& shot, const Case& f, int row) {
        int cells = 0;
        for (int c = 0; c < 6; ++c) cells += pictured(shot, f, c, row) > 300 ? 1 : 0;
        return cells;
    }
    static int bright(const Screenshot& shot, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += shot.at(x, y).r > 150 ? 1 : 0;
        return count;
    }
    // Pixels of the area at least 25 levels redder in a than in b.
    static int lighter(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += a.at(x, y).r >= b.at(x, y).r + 25 ? 1 : 0;
        return count;
    }
    static int differing(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const ofColor p = a.at(x, y), q = b.at(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++count;
            }
        return count;
    }
};

TEST_P(VuvurIzedDisplay, APieceIsDraggedDroppedSwappedAndReactsWhereItLands) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const int centre = f.width / 2;
    const int pressX = sx(f, 160), pressY = sy(f, 200), leftX = sx(f, -150);
    std::string script;
    auto line = [&](int frame, const char* what, int px, int py) {
        script += std::to_string(frame) + " " + what + " " + std::to_string(px) + " " + std::to_string(py) + (std::string(what) == "drag" ? "\n" : " 0\n");
    };
    // A press on the board, far left, then a stroke down of 100 pixels: the piece drops in column 0.
    // The drop's shot is two frames after the stroke: the trail fades out within 0.34 s, and a
    // loaded machine's frames are long.
    auto dragLeftAndDrop = [&](ScriptSteps& steps, std::vector<std::string>& options, const std::string& sideways,
                               const std::string& dropped) {
        const int at = steps.frame();
        line(at, "press", pressX, pressY);
        line(at + 3, "drag", leftX, pressY);
        line(at + 12, "drag", leftX, pressY + 100);
        line(at + 14, "release", leftX, pressY + 100);
        ScriptSteps rest(at + 8);
        rest.shot(options, program.file(sideways), 6).shot(options, program.file(dropped), 2);
        return at + 18;
    };
    ScriptSteps steps(610);
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
    steps.click(centre, 340, 210).click(f.miniGamesX, f.miniGamesY, 210).shot(options, program.file("menu.png"), 10);
    // A new game opens with the three help frames; each tap on the board takes one away and the
    // last brings the first piece.
    steps.click(f.playX, f.playY, 90).shot(options, program.file("help1.png"), 4);
    steps.click(pressX, pressY, 30).shot(options, program.file("help2.png"), 4);
    steps.click(pressX, pressY, 30).shot(options, program.file("help3.png"), 4);
    steps.click(pressX, pressY, 60).shot(options, program.file("spawned.png"), 10);
    int next = dragLeftAndDrop(steps, options, "sideways.png", "dropped.png");
    // The trail lights up within 0.07 s of the release and is gone by 0.34 s, and the frames are
    // 17 ms on an idle machine but several times that on a loaded one: shots two, four and six
    // frames after the release, the brightest of them taken.
    ScriptSteps trailShots(next);
    trailShots.shot(options, program.file("trail4.png"), 2).shot(options, program.file("trail6.png"), 2);
    // The landing (a step period at most), the next piece and its appearing.
    ScriptSteps swap(next + 260);
    swap.shot(options, program.file("second.png"), 4).click(pressX, pressY, 20).shot(options, program.file("swapped.png"), 10);
    ScriptSteps second(swap.frame());
    next = dragLeftAndDrop(second, options, "sideways2.png", "dropped2.png");
    ScriptSteps end(next + 170);
    end.shot(options, program.file("reacting.png"), 90).shot(options, program.file("reacted.png"), 10);
    end.click(56, 56, 200).shot(options, program.file("back.png"), 10);
    program.writeScript(steps.text() + script + swap.text() + end.text());
    options.insert(options.end(), {"--test-frames", std::to_string(end.frame()), "--test-input", program.scriptFile()});
    ASSERT_EQ(run(options), 0) << program.output();
    const char* names[] = {"menu", "help1", "help2", "help3", "spawned", "sideways", "dropped", "trail4", "trail6", "second", "swapped", "sideways2", "dropped2", "reacting", "reacted", "back"};
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        for (const char* shot : names)
            std::filesystem::copy_file(program.file(std::string(shot) + ".png"),
                                       std::string(keep) + "/vuvurized-" + f.name + "-" + shot + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    std::map<std::string, Screenshot> shots;
    for (const char* shot : names) ASSERT_TRUE(shots[shot].load(program.file(std::string(shot) + ".png"))) << shot;

    const ofColor green{90, 170, 90};
    EXPECT_GT(countNear(shots["menu"], f.playX - 60, f.playY - 18, f.playX + 60, f.playY + 18, green, 45), 1000)
        << "the mini-games menu with VuvurIzed's Play button";
    EXPECT_EQ(picturedInRow(shots["help1"], f, 0), 0) << "no piece under the help frames";
    // The help frames leave the Swap button (370 to 414 from the top) and the bonus element's
    // points (256 to 284) in view.
    for (const char* shot : {"help1", "help2", "help3"}) {
        EXPECT_GT(countNear(shots[shot], f.swapX - 70, 372, f.swapX + 70, 410, green, 45), 3000) << "Swap in " << shot;
        // The points' light ink on the panel's dark, with no bubble's cream over them.
        const int bonusX = f.width - f.swapX;
        EXPECT_GT(countNear(shots[shot], bonusX - 40, 256, bonusX + 40, 284, {255, 230, 168}, 20), 120)
            << "the bonus points in " << shot;
        EXPECT_GT(countNear(shots[shot], bonusX - 40, 256, bonusX + 40, 284, {17, 22, 57}, 12), 1500)
            << "the panel around them in " << shot;
    }
    for (const auto& [a, b] : {std::pair{"help1", "help2"}, {"help2", "help3"}, {"help3", "spawned"}})
        EXPECT_GT(differing(shots[a], shots[b], 0, 0, f.width, 768), 2000) << a << " then " << b;
    EXPECT_EQ(picturedInRow(shots["spawned"], f, 0), 1) << "one piece at the top";
    // The three queued pieces' names under their pictures, light on the dark panel (the ink of
    // the cream cards vanished there).
    EXPECT_GT(countNear(shots["spawned"], f.nextX, 168, f.nextX + 232, 350, {250, 240, 215}, 30), 12)
        << "the names of the next pieces";
    EXPECT_GT(pictured(shots["sideways"], f, 0, 0), 300) << "dragged into the first column";
    EXPECT_EQ(picturedInRow(shots["sideways"], f, 0), 1);
    EXPECT_GT(pictured(shots["dropped"], f, 0, 6), 300) << "dropped to the floor";
    EXPECT_EQ(picturedInRow(shots["dropped"], f, 0), 0);
    // The trail: light down the first column above the piece, brightest near its foot, where the
    // column was the board's dark cells just before the drop.
    int trail = 0;
    for (const char* shot : {"dropped", "trail4", "trail6"})
        trail = std::max(trail, lighter(shots[shot], shots["sideways"], sx(f, 10), sy(f, 150), sx(f, 50), sy(f, 362)));
    EXPECT_GT(trail, 150) << "its trail";
    EXPECT_GT(pictured(shots["second"], f, 0, 6), 300) << "the first piece stays";
    EXPECT_GT(differing(shots["second"], shots["swapped"], sx(f, 0), sy(f, 48), sx(f, 320), sy(f, 230)), 300)
        << "the tap swapped the piece's element";
    EXPECT_GT(pictured(shots["dropped2"], f, 0, 5), 300) << "dropped onto the first";
    // The reaction: the found count or the score moves, and the pair's cells change.
    EXPECT_GT(differing(shots["dropped2"], shots["reacted"], sx(f, 0), sy(f, 256), sx(f, 60), sy(f, 412)), 300)
        << "the pair reacted";
    EXPECT_GT(countNear(shots["back"], f.playX - 60, f.playY - 18, f.playX + 60, f.playY + 18, green, 45), 1000)
        << "back on the mini-games menu";
    EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
}

INSTANTIATE_TEST_SUITE_P(BothForms, VuvurIzedDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 526, 658, 474, 427, 60, 1.6f, 80, 220}),
                                           formCase(kPortrait, Places{512, 582, 292, 474, 272, 90, 1.5f, 20, 136})),
                         FormName());

}  // namespace
