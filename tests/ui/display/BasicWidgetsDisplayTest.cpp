// The sample layout of every standard widget drawn for real in a window under an Xvfb of the
// test's own; a scripted click switches the check button on and moves the radio group's choice.
#include <gtest/gtest.h>

#include <string>

#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

struct Pixel {
    const char* file;
    int x, y;
    ofColor color;
    const char* what;
};

TEST(BasicWidgetsDisplay, SampleLayoutShowsEachWidgetAndAClickChangesTheSwitches) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
    // the script counts drawn frames: frame 10 clicks the check button, frame 20 the second radio button
    dir.write("input.txt", "10 press 39 315 0\n11 release 39 315 0\n20 press 176 316 0\n21 release 176 316 0\n");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit
    const int code = zs::test::runProgram(
        {ZS_WIDGETS_DEMO, "--test-input-frames", "--test-frames", "40", "--test-input", dir.file("input.txt"), "--test-screenshot",
         "5:" + dir.file("before.png"), "--test-screenshot", "39:" + dir.file("after.png")},
        {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"}, 90'000,
        &output);
    ASSERT_EQ(code, 0) << output;

    const Pixel pixels[] = {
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
        {"after.png", 39, 315, {40, 150, 60}, "the click switched the check button on"},
        {"after.png", 116, 316, {245, 245, 235}, "the first radio button went off"},
        {"after.png", 176, 316, {40, 110, 200}, "the clicked one is on"},
    };
    for (const Pixel& p : pixels) {
        Screenshot shot;
        ASSERT_TRUE(shot.load(dir.file(p.file))) << p.file;
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.near(p.x, p.y, p.color, 14))
            << p.file << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " "
            << int(got.g) << " " << int(got.b);
    }
}

}  // namespace
