// Two sample layouts cross-fade and a dialog opens over them and closes by a click, drawn for real
// in a window under an Xvfb of the test's own, on the demo's fixed 40 ms clock.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

TEST(LayoutSwitchDisplay, CrossFadeThenADialogClosedByAClick) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_SWITCH_DEMO);
    // the dialog's close button lies at (350, 350) to (450, 410)
    demo.writeScript("42 press 400 380 0\n43 release 400 380 0\n");
    ASSERT_EQ(demo.run(x, {"--test-frames", "56", "--test-screenshot", "5:" + demo.file("red.png"),
                       "--test-screenshot", "16:" + demo.file("mid.png"), "--test-screenshot",
                       "28:" + demo.file("blue.png"), "--test-screenshot", "38:" + demo.file("dialog.png"),
                       "--test-screenshot", "55:" + demo.file("closed.png")}),
              0)
        << demo.output();

    // mid-switch, 240 ms of 500: red at alpha 0.52 under blue at alpha 0.48
    demo.expectPixels({
        {"red.png", 100, 100, {255, 0, 0}, "the first layout"},
        {"mid.png", 100, 100, {69, 0, 122}, "both layouts, the outgoing one fading out"},
        {"mid.png", 700, 500, {69, 0, 122}, "the whole screen fades"},
        {"blue.png", 100, 100, {0, 0, 255}, "the switch is over: the second layout alone"},
        {"dialog.png", 400, 250, {255, 255, 255}, "the dialog's panel over the layout"},
        {"dialog.png", 400, 380, {0, 255, 0}, "its close button"},
        {"dialog.png", 100, 100, {0, 0, 255}, "the layout around it"},
        {"closed.png", 400, 250, {0, 0, 255}, "the click closed the dialog"},
        {"closed.png", 400, 380, {0, 0, 255}, "button and all"},
    }, 24);
}

}  // namespace
