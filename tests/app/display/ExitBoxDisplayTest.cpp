// The real program under an Xvfb of the test's own: Escape on the main menu asks whether to leave
// in the default message box, and its right button ("No") closes it with the program running.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

TEST(ExitBoxDisplay, EscapeOnTheMainMenuAsksAndNoKeepsThePlaying) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::ProgramRun program;
    program.storeWindowed("1");
    // Frames count from the end of the splash and the load, the script's too: Escape, then the
    // right button of the box at (423 + 410, 214 + 286) once it has popped up.
    program.writeScript("60 key 27\n61 keyup 27\n180 press 833 500 0\n181 release 833 500 0\n");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "290", "--test-input",
                              program.scriptFile(), "--test-screenshot", "40:" + program.file("menu.png"),
                              "--test-screenshot", "160:" + program.file("box.png"), "--test-screenshot",
                              "280:" + program.file("after.png")}),
              0)
        << program.output();
    const auto report = program.report();
    EXPECT_EQ(report.at("frames"), report.at("splashFrames") + 290) << "\"No\" keeps the program running";

    Screenshot menu, box, after;
    ASSERT_TRUE(menu.load(program.file("menu.png")));
    ASSERT_TRUE(box.load(program.file("box.png")));
    ASSERT_TRUE(after.load(program.file("after.png")));
    // The main menu's night sky: at the top corner and between the title and the carousel.
    const ofColor sky{8, 12, 38}, skyBelowTitle{14, 18, 51};
    const ofColor frame{215, 207, 185};
    ASSERT_TRUE(menu.near(683, 140, skyBelowTitle, 12)) << "the main menu is up before Escape";
    EXPECT_TRUE(box.near(683, 330, frame, 30)) << "the box's frame in the middle";
    EXPECT_TRUE(box.near(833, 500, {90, 170, 90}, 60)) << "its right button";
    EXPECT_FALSE(box.near(5, 5, sky, 6)) << "the backdrop darkens the menu";
    EXPECT_TRUE(after.near(683, 140, skyBelowTitle, 12)) << "closed: the menu again";
    EXPECT_TRUE(after.near(5, 5, sky, 12));
}

}  // namespace
