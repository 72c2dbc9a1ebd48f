// A chained animation drawn for real in a window under an Xvfb of the test's own, captured at
// three frames of its fixed 40 ms clock.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

TEST(ChainedAnimationDisplay, EachStepShowsInTurnOnScreen) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_ANIM_DEMO);
    const int code = demo.run(x, {"--test-frames", "52", "--test-screenshot", "13:" + demo.file("move.png"),
                                  "--test-screenshot", "32:" + demo.file("colour.png"), "--test-screenshot",
                                  "51:" + demo.file("down.png")});
    ASSERT_EQ(code, 0) << demo.output();

    const struct {
        const char* file;
        int x, y;
        ofColor color;
        const char* what;
    } pixels[] = {
        // frame 13: 520 ms into the first move, x = 50 + 400 * 0.52
        {"move.png", 308, 100, {255, 255, 255}, "the block on its way right"},
        {"move.png", 100, 100, {0, 0, 0}, "where it started is empty"},
        {"move.png", 500, 100, {0, 0, 0}, "not yet at the end of the move"},
        // frame 32: the colour step 280 ms in (the first move ended at frame 25, the colour
        // started on the frame after)
        {"colour.png", 500, 100, {255, 112, 112}, "at the end of the first move, part red"},
        {"colour.png", 308, 100, {0, 0, 0}, "the move is over"},
        // frame 51: 520 ms into the move down, y = 50 + 300 * 0.52
        {"down.png", 500, 256, {255, 0, 0}, "red, on its way down"},
        {"down.png", 500, 100, {0, 0, 0}, "gone from the top"},
    };
    for (const auto& p : pixels) {
        Screenshot shot;
        ASSERT_TRUE(shot.load(demo.file(p.file))) << p.file;
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.near(p.x, p.y, p.color, 10))
            << p.file << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << got.r << " " << got.g << " "
            << got.b;
    }
}

}  // namespace
