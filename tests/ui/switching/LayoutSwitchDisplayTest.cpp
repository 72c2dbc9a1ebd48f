// Two sample layouts cross-fade and a dialog opens over them and closes by a click, drawn for real
// in a window under an Xvfb of the test's own, on the demo's fixed 40 ms clock.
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

TEST(LayoutSwitchDisplay, CrossFadeThenADialogClosedByAClick) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
    // the dialog's close button lies at (350, 350) to (450, 410)
    dir.write("input.txt", "42 press 400 380 0\n43 release 400 380 0\n");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit
    const int code = zs::test::runProgram(
        {ZS_SWITCH_DEMO, "--test-input-frames", "--test-frames", "56", "--test-input", dir.file("input.txt"),
         "--test-screenshot", "5:" + dir.file("red.png"), "--test-screenshot", "16:" + dir.file("mid.png"),
         "--test-screenshot", "28:" + dir.file("blue.png"), "--test-screenshot", "38:" + dir.file("dialog.png"),
         "--test-screenshot", "55:" + dir.file("closed.png")},
        {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"}, 90'000,
        &output);
    ASSERT_EQ(code, 0) << output;

    // mid-switch, 240 ms of 500: red at alpha 0.52 under blue at alpha 0.48
    const Pixel pixels[] = {
        {"red.png", 100, 100, {255, 0, 0}, "the first layout"},
        {"mid.png", 100, 100, {69, 0, 122}, "both layouts, the outgoing one fading out"},
        {"mid.png", 700, 500, {69, 0, 122}, "the whole screen fades"},
        {"blue.png", 100, 100, {0, 0, 255}, "the switch is over: the second layout alone"},
        {"dialog.png", 400, 250, {255, 255, 255}, "the dialog's panel over the layout"},
        {"dialog.png", 400, 380, {0, 255, 0}, "its close button"},
        {"dialog.png", 100, 100, {0, 0, 255}, "the layout around it"},
        {"closed.png", 400, 250, {0, 0, 255}, "the click closed the dialog"},
        {"closed.png", 400, 380, {0, 0, 255}, "button and all"},
    };
    for (const Pixel& p : pixels) {
        Screenshot shot;
        ASSERT_TRUE(shot.load(dir.file(p.file))) << p.file;
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.near(p.x, p.y, p.color, 24))
            << p.file << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " "
            << int(got.g) << " " << int(got.b);
    }
}

}  // namespace
