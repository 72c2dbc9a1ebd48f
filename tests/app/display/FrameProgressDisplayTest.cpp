// The frame-progress box drawn for real from the shipped layout and pictures under an Xvfb of the
// test's own: before the threshold the bar and the feature's own frame show; past it (a threshold
// of 0) the finish panel shows instead, here with the Russian texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

struct Pixel {
    int x, y;
    ofColor color;
    bool expected;  // whether the colour is there
    const char* what;
};

void shoot(zs::test::XvfbServer& x, const std::vector<std::string>& options, Screenshot& shot) {
    zs::test::DemoRun demo(ZS_FRAME_PROGRESS_DEMO);
    std::vector<std::string> args = {"--test-frames", "20", "--test-screenshot", "18:" + demo.file("box.png")};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(demo.run(x, args), 0) << demo.output();
    EXPECT_TRUE(shot.load(demo.file("box.png"))) << demo.output();
}

TEST(FrameProgressDisplay, TheBarShowsUntilTheFeatureIsReached) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    // The box sits at (423, 184); its panels at (453, 340), the feature pictures 64 wide at 198 in.
    Screenshot progress;
    shoot(x, {"--feature", "dotted"}, progress);
    ASSERT_EQ(progress.width(), 1366);
    EXPECT_TRUE(progress.near(683, 200, {215, 207, 185}, 20)) << "the box's frame";
    EXPECT_TRUE(progress.anyNear(563, 424, 803, 444, {75, 65, 57}, 20)) << "the empty bar (nothing is opened)";
    EXPECT_TRUE(progress.anyNear(651, 340, 715, 404, {120, 86, 52}, 20)) << "the dotted frame's picture";
    EXPECT_TRUE(progress.anyNear(453, 452, 913, 484, {64, 32, 16}, 40)) << "the count below the bar";
    EXPECT_FALSE(progress.anyNear(453, 424, 913, 472, {32, 96, 32}, 30)) << "no finish text";

    Screenshot reached;
    shoot(x, {"--feature", "gray", "--needed", "0", "--language", "RU"}, reached);
    EXPECT_FALSE(reached.anyNear(563, 424, 803, 444, {75, 65, 57}, 10)) << "no bar";
    EXPECT_TRUE(reached.anyNear(651, 340, 715, 404, {130, 130, 130}, 20)) << "the gray frame's picture";
    EXPECT_TRUE(reached.anyNear(453, 440, 913, 488, {32, 96, 32}, 40)) << "the finish text";
}

}  // namespace
