// A message box from the pool over the sample screen, drawn for real in a window under an Xvfb of
// the test's own: the backdrop darkens the screen behind the box, a scripted click on the left
// button closes it with result 1, and the screen shows undarkened again.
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

TEST(MessageBoxDisplay, BoxOverTheScreenDarkensItAndTheLeftButtonClosesIt) {
    zs::test::XvfbServer x(1024, 768);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
    // the script counts drawn frames: frame 20 clicks the left ("Yes") button at its centre
    dir.write("input.txt", "20 press 362 500 0\n21 release 362 500 0\n");
    std::string output;
    // Mesa's drivers keep allocations the leak checker would report at exit
    const int code = zs::test::runProgram(
        {ZS_MESSAGE_BOX_DEMO, "--test-input-frames", "--test-frames", "40", "--test-input", dir.file("input.txt"), "--test-screenshot",
         "15:" + dir.file("shown.png"), "--test-screenshot", "39:" + dir.file("closed.png")},
        {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"}, 90'000,
        &output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("box 1 closed with result 1"), std::string::npos) << output;

    const Pixel pixels[] = {
        {"shown.png", 900, 40, {32, 52, 84}, "the backdrop darkens the screen"},
        {"shown.png", 512, 440, {215, 207, 185}, "the box's frame in the middle of the window"},
        {"shown.png", 300, 500, {79, 148, 79}, "the left button"},
        {"shown.png", 760, 240, {120, 30, 20}, "the close button's rim in the top-right corner"},
        {"closed.png", 900, 40, {77, 126, 203}, "the backdrop has faded and left the screen"},
        {"closed.png", 512, 440, {145, 180, 229}, "the box is gone"},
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
