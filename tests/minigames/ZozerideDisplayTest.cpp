// The real program under an Xvfb of the test's own, in both forms: from the main menu through the
// play menu and the mini-games menu into Zozeride, whose board falls in column by column and
// settles full of element pictures; its back button returns to the menu. The log holds no error
// lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    int playX, playY;            // Zozeride's Play button on the mini-games menu
    int boardX;                  // the board's left edge (design units = pixels: the window is 768 high)
};
using Case = FormCase<Places>;

constexpr float kScale = 1.7f;
constexpr int kBoardY = 40;
// The two tones of the board's cells.
const ofColor kLightCell{54, 66, 140}, kDarkCell{40, 50, 112};

class ZozerideDisplay : public DisplayTest<Places> {
protected:
    // Pixels of the cell's middle that are not the board's own cell colours: an element's picture.
    static int pictured(const Screenshot& shot, const Case& f, int column, int row) {
        const int cx = f.boardX + static_cast<int>(kScale * static_cast<float>(30 + 52 * column));
        const int cy = kBoardY + static_cast<int>(kScale * static_cast<float>(61 + 52 * row));
        const int half = 30;
        int total = 0, board = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) {
                ++total;
                if (shot.near(x, y, kLightCell, 12) || shot.near(x, y, kDarkCell, 12)) ++board;
            }
        return total - board;
    }
    static int picturedCells(const Screenshot& shot, const Case& f) {
        int cells = 0;
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 7; ++r)
                if (pictured(shot, f, c, r) > 900) ++cells;
        return cells;
    }
};

TEST_P(ZozerideDisplay, TheBoardFallsInSettlesFullAndBackReturnsToTheMenu) {
    const Case& f = GetParam();
    program.storeWindowed("1");
    const int centre = f.width / 2;
    // The front planet (Play), the play menu's mini-games entry, Zozeride's Play, later its back.
    ScriptSteps steps(610);
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames"};
    steps.click(centre, 340, 210).click(f.miniGamesX, f.miniGamesY, 210).shot(options, program.file("menu.png"), 10);
    steps.click(f.playX, f.playY, 12).shot(options, program.file("falling.png"), 28);
    steps.shot(options, program.file("filling.png"), 300).shot(options, program.file("settled.png"), 20);
    steps.click(56, 56, 200).shot(options, program.file("back.png"), 10);
    program.writeScript(steps.text());
    options.insert(options.end(), {"--test-frames", std::to_string(steps.frame()), "--test-input", program.scriptFile()});
    ASSERT_EQ(run(options), 0) << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        for (const char* shot : {"menu", "falling", "filling", "settled", "back"})
            std::filesystem::copy_file(program.file(std::string(shot) + ".png"),
                                       std::string(keep) + "/zozeride-" + f.name + "-" + shot + ".png",
                                       std::filesystem::copy_options::overwrite_existing);

    Screenshot menu, falling, filling, settled, back;
    ASSERT_TRUE(menu.load(program.file("menu.png")));
    ASSERT_TRUE(falling.load(program.file("falling.png")));
    ASSERT_TRUE(filling.load(program.file("filling.png")));
    ASSERT_TRUE(settled.load(program.file("settled.png")));
    ASSERT_TRUE(back.load(program.file("back.png")));
    const ofColor green{90, 170, 90};
    EXPECT_GT(countNear(menu, f.playX - 60, f.playY - 18, f.playX + 60, f.playY + 18, green, 45), 1000)
        << "the mini-games menu with Zozeride's Play button";

    // The board's picture is there from the start; the elements come in column by column.
    const int boardRight = f.boardX + static_cast<int>(kScale * 320);
    EXPECT_GT(countNear(falling, f.boardX, 200, boardRight, 700, kLightCell, 12), 20000) << "the board's cells";
    const int early = picturedCells(falling, f), later = picturedCells(filling, f), full = picturedCells(settled, f);
    EXPECT_LT(early, 42) << "not yet full just after the start";
    EXPECT_LE(early, later);
    EXPECT_EQ(full, 42) << "settled full: an element in every cell";
    EXPECT_LT(pictured(falling, f, 5, 0), 900) << "the top right cell fills last";

    // Back on the mini-games menu.
    EXPECT_GT(countNear(back, f.playX - 60, f.playY - 18, f.playX + 60, f.playY + 18, green, 45), 1000);
    EXPECT_LT(countNear(back, f.boardX, 200, boardRight, 700, kLightCell, 6), 2000) << "the board is gone";
    EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
}

INSTANTIATE_TEST_SUITE_P(BothForms, ZozerideDisplay,
                         ::testing::Values(formCase(kLandscape, Places{200, 526, 1098, 474, 411}),
                                           formCase(kPortrait, Places{512, 582, 732, 474, 400})),
                         FormName());

}  // namespace
