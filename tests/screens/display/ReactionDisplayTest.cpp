// The game's start-up playing twenty reactions in a real window under an Xvfb of the test's own,
// portrait form: the reaction screen mid-flight and the first result screen with the new
// element's picture, name and banner, checked at chosen pixels.
#include <gtest/gtest.h>

#include <string>

#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

// Pixels of the box near the colour.
int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 30) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.near(x, y, color, tolerance);
    return n;
}

// Pixels of the box far from the colour.
int countAway(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color) {
    return (x1 - x0) * (y1 - y0) - countNear(shot, x0, y0, x1, y1, color, 40);
}

TEST(ReactionDisplay, TwentyReactionsPlayAndTheScreensShowTheNewElement) {
    zs::test::XvfbServer x(1600, 1200);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
    const std::string flight = dir.file("reaction.png");
    const std::string result = dir.file("result.png");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit.
    const int code = zs::test::runProgram(
        // the demo leaves once it played them: the frame limit only stops one that hangs
        {ZS_REACTION_DEMO, "20", "--test-after-splash", "--test-frames", "60000", "--test-screenshot",
         "20:" + flight, "--test-screenshot", "200:" + result},
        {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"}, 90'000,
        &output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("reaction 20:"), std::string::npos) << output;
    EXPECT_NE(output.find("played 20 reactions"), std::string::npos) << output;
    int discoveries = 0;
    for (std::size_t at = output.find("(new)"); at != std::string::npos; at = output.find("(new)", at + 1)) ++discoveries;
    EXPECT_GE(discoveries, 20) << output;

    Screenshot reaction;
    ASSERT_TRUE(reaction.load(flight));
    ASSERT_EQ(reaction.width(), 1024);
    const ofColor night{20, 32, 56};
    EXPECT_TRUE(reaction.near(10, 400, night, 12)) << "the reaction's night sky";
    EXPECT_TRUE(reaction.near(1014, 700, night, 12));
    EXPECT_GT(countNear(reaction, 312, 70, 712, 130, {255, 233, 160}, 40), 50) << "the caption";
    EXPECT_GT(countAway(reaction, 0, 160, 1024, 680, night), 2000) << "the two flying elements";

    Screenshot shot;
    ASSERT_TRUE(shot.load(result));
    const ofColor sky{27, 42, 74};
    EXPECT_TRUE(shot.near(10, 740, sky, 12)) << "the result's sky";
    EXPECT_GT(countNear(shot, 312, 64, 712, 114, {255, 224, 112}, 40), 50) << "the new-element banner";
    EXPECT_GT(countNear(shot, 312, 120, 712, 170, {255, 255, 255}, 40), 30) << "the new element's name";
    EXPECT_GT(countAway(shot, 452, 320, 572, 430, sky), 3000) << "the new element's picture at the strip's centre";
}

}  // namespace
