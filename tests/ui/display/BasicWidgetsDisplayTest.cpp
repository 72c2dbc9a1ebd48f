// The sample layout of every standard widget drawn for real in a window under an Xvfb of the
// test's own; a scripted click switches the check button on and moves the radio group's choice.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

TEST(BasicWidgetsDisplay, SampleLayoutShowsEachWidgetAndAClickChangesTheSwitches) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_WIDGETS_DEMO);
    // the script counts drawn frames: frame 10 clicks the check button, frame 20 the second radio button
    demo.writeScript("10 press 39 315 0\n11 release 39 315 0\n20 press 176 316 0\n21 release 176 316 0\n");
    ASSERT_EQ(demo.run(x, {"--test-frames", "40", "--test-screenshot", "5:" + demo.file("before.png"),
                       "--test-screenshot", "39:" + demo.file("after.png")}),
              0)
        << demo.output();

    demo.expectPixels({
        {"before.png", 780, 10, {72, 122, 201}, "the background covers the window"},
        {"before.png", 22, 100, {120, 80, 40}, "the nine-slice frame's left edge keeps its border"},
        {"before.png", 250, 150, {210, 202, 181}, "the frame's stretched centre"},
        {"before.png", 454, 84, {230, 180, 40}, "the radial bar at 75 % covers three o'clock"},
        {"before.png", 384, 54, {82, 129, 204}, "and leaves the last quarter open"},
        {"before.png", 40, 244, {79, 149, 79}, "the push button"},
        {"before.png", 50, 410, {234, 168, 44}, "the bar's fill up to a quarter"},
        {"before.png", 200, 410, {75, 65, 57}, "its empty part beyond"},
        {"before.png", 60, 460, {234, 168, 44}, "the splash bar half slid in"},
        {"before.png", 200, 460, {170, 201, 238}, "and clipped to its bounds"},
        {"before.png", 330, 430, {32, 64, 192}, "the filled rectangle in its colour"},
        {"before.png", 39, 315, {215, 215, 206}, "the check button is off"},
        {"before.png", 116, 316, {40, 110, 200}, "the first radio button is on"},
        {"before.png", 176, 316, {245, 245, 235}, "the second is off"},
        {"after.png", 39, 315, {40, 150, 60}, "the click switched the check button on", 1},
        {"after.png", 116, 316, {245, 245, 235}, "the first radio button went off"},
        {"after.png", 176, 316, {40, 110, 200}, "the clicked one is on"},
    }, 14);
}

}  // namespace
