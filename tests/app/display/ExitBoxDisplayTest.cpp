// The real program under an Xvfb of the test's own: Escape on the main menu asks whether to leave
// in the default message box, and its right button ("No") closes it with the program running.
#include <gtest/gtest.h>

#include <string>

#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

class ExitBoxDisplay : public DisplayTest<> {};

TEST_P(ExitBoxDisplay, EscapeOnTheMainMenuAsksAndNoKeepsThePlaying) {
    // Frames count from the end of the splash and the load, the script's too: Escape, then the
    // right button of the box at (423 + 410, 214 + 286) once it has popped up.
    program.writeScript("60 key 27\n61 keyup 27\n180 press 833 500 0\n181 release 833 500 0\n");
    program.storeWindowed("1");
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "290", "--test-input",
                   program.scriptFile(), "--test-screenshot", shotOption(40, "menu"), "--test-screenshot",
                   shotOption(160, "box"), "--test-screenshot", shotOption(280, "after")}),
              0)
        << program.output();
    const auto report = program.report();
    EXPECT_EQ(report.at("frames"), report.at("splashFrames") + 290) << "\"No\" keeps the program running";

    const Screenshot &menu = shot("menu"), &box = shot("box"), &after = shot("after");
    // The main menu's night sky: at the top corner and between the title and the carousel, patches
    // larger than a drifting star.
    const ofColor sky{8, 12, 38}, skyBelowTitle{14, 18, 51};
    const ofColor frame{215, 207, 185};
    ASSERT_TRUE(menu.patchAround(683, 140, skyBelowTitle, 12, 20)) << "the main menu is up before Escape";
    EXPECT_TRUE(box.patchAround(683, 330, frame, 30)) << "the box's frame in the middle";
    EXPECT_TRUE(box.patchAround(790, 500, {90, 170, 90}, 60)) << "its right button, left of its label";
    EXPECT_FALSE(box.patchNear(0, 0, 40, 40, sky, 6, 0.25)) << "the backdrop darkens the menu";
    EXPECT_TRUE(after.patchAround(683, 140, skyBelowTitle, 12, 20)) << "closed: the menu again";
    EXPECT_TRUE(skyInTopLeft(after));
}

INSTANTIATE_TEST_SUITE_P(Landscape, ExitBoxDisplay, ::testing::Values(formCase(kLandscape)), FormName());

}  // namespace
