// The falling-blocks board in a real window under an Xvfb of the test's own, in both forms: a
// placed board of the shipped elements, a landing that blasts the two bottom rows (all of them
// flying off to the right) and one that fuses into the piece below; mid-way the pieces are still
// there, then the rows are empty and the fused result stands in the replaced look, and at last
// the row above has come down and reacted on the floor; the floating scores; and the help bubbles
// of the four directions in their cream frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

const ofColor kPanel{40, 50, 112};

// The board's bare panel over the most of a patch in the middle of a cell: no piece there.
bool panel(const Screenshot& shot, int x, int y) { return shot.patchAround(x, y, kPanel, 10, 4); }

class FallingBlocksDisplay : public DisplayTest<> {};

TEST_P(FallingBlocksDisplay, BlastAndFuseClearTheirCellsAndTheBubblesPoint) {
    const FormCase<NoPlaces>& form = GetParam();
    DemoRun demo(ZS_FALLING_BLOCKS_DEMO);
    const std::string mid = demo.file("mid.png"), flight = demo.file("flight.png"), cleared = demo.file("cleared.png"),
                      after = demo.file("after.png");
    ASSERT_EQ(demo.run(x(), {form.aspect, "--test-frames", "104", "--test-screenshot", "25:" + mid,
                            "--test-screenshot", "33:" + flight, "--test-screenshot", "38:" + cleared,
                            "--test-screenshot", "100:" + after}),
              0)
        << demo.output();
    for (const char* shot : {"mid", "flight", "cleared", "after"})
        keepScreenshot(demo.file(std::string(shot) + ".png"), keptName(shot));
    const std::string& out = demo.output();
    EXPECT_NE(out.find("blast 1 score 180"), std::string::npos) << out;
    EXPECT_NE(out.find("fuse 0 score 190"), std::string::npos) << out;

    float left = 0, top = 0, scale = 0;
    struct Bubble {
        int direction;
        float x, y, w, h;
    };
    std::vector<Bubble> bubbles;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "board") in >> left >> top >> scale;
        if (word == "bubble") {
            Bubble b{};
            in >> b.direction >> b.x >> b.y >> b.w >> b.h;
            bubbles.push_back(b);
        }
    }
    ASSERT_GT(scale, 0) << out;
    ASSERT_EQ(bubbles.size(), 4u) << out;
    auto cellX = [&](int column) { return static_cast<int>(left + scale * static_cast<float>(-2 + 52 * column + 32)); };
    auto cellY = [&](int row) { return static_cast<int>(top + scale * static_cast<float>(42 + 52 * row + 32)); };

    Screenshot m, f, c, a;
    ASSERT_TRUE(m.load(mid));
    ASSERT_TRUE(f.load(flight));
    ASSERT_TRUE(c.load(cleared));
    ASSERT_TRUE(a.load(after));
    // Mid-way the blasted rows still hold their (growing) pieces and the landed piece slides down;
    // once they have flown the rows are empty and the fused result stands in the replaced look.
    for (int column = 0; column < 6; ++column) {
        EXPECT_FALSE(panel(m, cellX(column), cellY(6))) << "bottom row, column " << column << " mid-blast";
        EXPECT_TRUE(panel(c, cellX(column), cellY(6))) << "bottom row, column " << column << " blasted";
        EXPECT_TRUE(panel(c, cellX(column), cellY(5))) << "row 5, column " << column << " blasted";
    }
    // The landed piece slides 40 units down into its neighbour: this point stays under it all the way.
    EXPECT_FALSE(panel(m, cellX(4), cellY(3) + static_cast<int>(scale * 30))) << "the landed piece mid-fuse";
    EXPECT_TRUE(panel(c, cellX(4), cellY(3))) << "the landed piece fused away";
    EXPECT_FALSE(panel(c, cellX(4), cellY(4))) << "its result in the replaced look";
    EXPECT_FALSE(panel(c, cellX(2), cellY(4))) << "the row above the blast, not yet come down";
    int ocean = 0;
    for (int yy = cellY(4) - 20; yy < cellY(4) + 20; ++yy)
        for (int xx = cellX(3) - 20; xx < cellX(3) + 20; ++xx) {
            const ofColor px = c.at(xx, yy);
            ocean += px.b > px.r + 60 ? 1 : 0;
        }
    EXPECT_GT(ocean, 100) << "the Earth's picture on its tile, not a bare tile";

    // Then the row comes down into the freed cells and reacts on the floor: Air with Earth, Air with
    // the Steam; what is left stands on the bottom row.
    for (int column = 0; column < 6; ++column) {
        EXPECT_TRUE(panel(a, cellX(column), cellY(4))) << "row 4, column " << column << " came down";
        const bool standing = column == 2 || column == 5;
        EXPECT_NE(panel(a, cellX(column), cellY(6)), standing) << "bottom row, column " << column;
    }

    // A little later the rows fly off to the right; the scores float up over the board.
    int gone = 0;
    for (int column = 0; column < 6; ++column) gone += panel(f, cellX(column), cellY(6)) ? 1 : 0;
    EXPECT_GE(gone, 1) << "the bottom row flying off";
    int bright = 0;
    const int tx = cellX(4), ty = cellY(4) - static_cast<int>(scale * 20);
    for (int yy = ty - 25; yy < ty + 25; ++yy)
        for (int xx = tx - 40; xx < tx + 40; ++xx) {
            const ofColor px = f.at(xx, yy);
            bright += px.r > 225 && px.g > 200 && px.b > 80 && px.b < 150 ? 1 : 0;
        }
    EXPECT_GT(bright, 20) << "the fuse's \"+10\" in gold";

    // Each bubble: its rim on top, cream inside.
    for (const Bubble& b : bubbles) {
        SCOPED_TRACE("bubble " + std::to_string(b.direction) + " at " + std::to_string(b.x) + ", " + std::to_string(b.y) +
                     ", " + std::to_string(b.w) + " x " + std::to_string(b.h));
        // the rim a line of three pixels: a row of them
        EXPECT_TRUE(a.patchNear(static_cast<int>(b.x + b.w / 2) - 6, static_cast<int>(b.y + 1.5f),
                                static_cast<int>(b.x + b.w / 2) + 7, static_cast<int>(b.y + 1.5f) + 1, {150, 90, 30}, 30))
            << "the rim";
        // the cream inside the border, left or right of the text (a bubble's arrow may lie over either side)
        const int inLeft = static_cast<int>(b.x + 7), inRight = static_cast<int>(b.x + b.w - 14), middle = static_cast<int>(b.y + b.h / 2);
        EXPECT_TRUE(a.patchNear(inLeft, middle - 3, inLeft + 7, middle + 4, {250, 238, 208}, 16) ||
                    a.patchNear(inRight, middle - 3, inRight + 7, middle + 4, {250, 238, 208}, 16))
            << "the cream inside";
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, FallingBlocksDisplay,
                         ::testing::Values(formCase(onScreen(kLandscape, 1366, 768)),
                                           formCase(onScreen(kPortrait, 1024, 768))),
                         FormName());

}  // namespace
