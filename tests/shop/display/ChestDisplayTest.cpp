// The chest drawn for real under an Xvfb of the test's own, in both forms, with a scripted
// advertising service: the offered chest with its countdown, the chest box after a press, and
// after "continue" the success box with the first chest's 100 mana.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

// The one measure that differs between the two forms. Places inside the boxes are written as
// offsets from it, so the same checks serve both.
struct Places {
    int boxX;  // the boxes' left edge; their top is at 164
};

// Two script lines, press and then release a frame later at the same point: click(10, 648, 338)
// gives "10 press 648 338 0" and "11 release 648 338 0".
std::string click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(frame) + " press" + at + std::to_string(frame + 1) + " release" + at;
}

class ChestDisplay : public DisplayTest<Places> {};

TEST_P(ChestDisplay, TheOfferedChestOpensAfterTheAdvertisementIntoItsMana) {
    const FormCase<Places>& f = GetParam();
    DemoRun demo(ZS_CHEST_DEMO);
    // The first click hits the chest button, the second the continue button of the box it opened:
    // x is 383 + 188 = 571 in landscape and 212 + 188 = 400 in portrait.
    demo.writeScript(click(10, 648, 338) + click(35, f.boxX + 188, 540));
    const std::string prefix = std::string("chest_") + f.aspect + "_";
    const std::string button = demo.file(prefix + "button.png"), box = demo.file(prefix + "box.png"),
                      success = demo.file(prefix + "success.png");
    // The pictures fall between the steps: frame 6 before the first press, 30 with the box open
    // and before the press at 35, 75 after the advertisement. Moving a click means moving these
    // too.
    ASSERT_EQ(demo.run(x(), {f.aspect, "--test-frames", "80", "--test-screenshot", "6:" + button,
                           "--test-screenshot", "30:" + box, "--test-screenshot", "75:" + success}),
              0)
        << demo.output();
    EXPECT_NE(demo.output().find("mana 100"), std::string::npos) << "the first chest's mana\n" << demo.output();

    keepScreenshot(button, keptName("button"));
    keepScreenshot(box, keptName("box"));
    keepScreenshot(success, keptName("success"));
    Screenshot shot;
    ASSERT_TRUE(shot.load(button));
    EXPECT_TRUE(shot.anyNear(610, 300, 690, 380, {150, 92, 44}, 35)) << "the chest's wood";
    EXPECT_TRUE(shot.anyNear(610, 300, 690, 380, {240, 196, 90}, 35)) << "its gold bands";
    EXPECT_TRUE(shot.anyNear(590, 388, 706, 410, {255, 244, 216}, 30)) << "the countdown under it";

    ASSERT_TRUE(shot.load(box));
    EXPECT_TRUE(shot.patchAround(f.boxX + 20, 164 + 300, {228, 218, 196}, 25)) << "the chest box's frame";
    EXPECT_TRUE(shot.anyNear(f.boxX + 250, 210, f.boxX + 350, 330, {150, 92, 44}, 35)) << "the closed chest";
    EXPECT_TRUE(shot.anyNear(f.boxX + 130, 520, f.boxX + 250, 560, {90, 170, 75}, 40)) << "the green continue";

    ASSERT_TRUE(shot.load(success));
    EXPECT_TRUE(shot.anyNear(f.boxX + 262, 254, f.boxX + 338, 330, {60, 90, 210}, 40)) << "the mana picture";
    EXPECT_TRUE(shot.anyNear(f.boxX + 250, 350, f.boxX + 350, 386, {32, 58, 144}, 30)) << "the amount";
    EXPECT_TRUE(shot.anyNear(f.boxX + 66, 250, f.boxX + 174, 360, {150, 92, 44}, 35)) << "the open chest";
    // The area where the green continue stood in the earlier picture must hold no such colour now.
    EXPECT_FALSE(shot.anyNear(f.boxX + 125, 520, f.boxX + 215, 560, {90, 170, 75}, 40)) << "the chest box is gone";
}

// The left edges fit a box 600 wide, centred: (1366 - 600) / 2 = 383 and (1024 - 600) / 2 = 212.
INSTANTIATE_TEST_SUITE_P(BothForms, ChestDisplay,
                         ::testing::Values(formCase(onScreen(kLandscape, 1366, 1024), Places{383}),
                                           formCase(onScreen(kPortrait, 1366, 1024), Places{212})),
                         FormName());

}  // namespace
