// A message box from the pool over the sample screen, drawn for real in a window under an Xvfb of
// the test's own: the backdrop darkens the screen behind the box, a scripted click on the left
// button closes it with result 1, and the screen shows undarkened again.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

TEST(MessageBoxDisplay, BoxOverTheScreenDarkensItAndTheLeftButtonClosesIt) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_MESSAGE_BOX_DEMO);
    // the script counts drawn frames: frame 20 clicks the left ("Yes") button at its centre
    demo.writeScript("20 press 362 500 0\n21 release 362 500 0\n");
    ASSERT_EQ(demo.run(x, {"--test-frames", "40", "--test-screenshot", "15:" + demo.file("shown.png"),
                       "--test-screenshot", "39:" + demo.file("closed.png")}),
              0)
        << demo.output();
    EXPECT_NE(demo.output().find("box 1 closed with result 1"), std::string::npos) << demo.output();

    demo.expectPixels({
        {"shown.png", 900, 40, {32, 52, 84}, "the backdrop darkens the screen"},
        {"shown.png", 512, 440, {215, 207, 185}, "the box's frame in the middle of the window"},
        {"shown.png", 300, 500, {79, 148, 79}, "the left button"},
        {"shown.png", 760, 240, {120, 30, 20}, "the close button's rim in the top-right corner", 1, 0.6},
        {"closed.png", 900, 40, {77, 126, 203}, "the backdrop has faded and left the screen"},
        {"closed.png", 512, 440, {145, 180, 229}, "the box is gone"},
    }, 14);
}

}  // namespace
