// The real program drawing its screen through full-screen effects, under an Xvfb of the test's own.
// The program starts in a folder whose data/ mirrors the shipped one, but for a main menu of a
// known frame that runs effects as soon as it appears.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using zs::test::Screenshot;
using zs::test::keepScreenshot;

std::string sourceDir() {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return root ? root : ".";
}

// A main menu of a known frame, left half red and right half blue, with an effect controller
// playing as it appears.
std::string menuWith(const std::string& controller) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout name="MainMenu">
  <RectWidget name="left" x="0" y="0" width="683" height="768" color="FFFF0000" z="0"/>
  <RectWidget name="right" x="683" y="0" width="683" height="768" color="FF0000FF" z="0"/>
)" + controller + "\n</Layout>\n";
}

TEST(PostProcessProgramDisplay, TheFrameIsDrawnBlurredThenInvertedAndABrokenEffectBetweenThemChangesNothing) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir start;
    // three effects for as long as the menu shows, in this order: blur, a shader that does not
    // compile, the negative; no splash pictures, so the menu comes soon
    zs::test::mirrorFolder(sourceDir() + "/data", start.file("data"),
           {{"aspect/1366x768/menus/main_menu.xml",
             menuWith(R"(  <AnimController autoPlay="1"><ActionGroup>
    <EfxPostProcess shader="data/shaders/Blur" consts='{"radius": 0.004}'/>
    <EfxPostProcess shader="data/shaders/Broken"/>
    <EfxPostProcess shader="data/shaders/InvertNow"/>
  </ActionGroup></AnimController>)")},
            {"shaders/Broken.glsl", "void main() { gl_FragColor = notDeclaredHere; }\n"},
            {"splash.xml", "<Splashes/>\n"}});

    zs::test::ProgramRun program;
    program.setStartFolder(start.path());
    program.storeWindowed("1");
    ASSERT_EQ(program.run(x, {"--test-frames", "400", "--test-screenshot", "390:" + program.file("effects.png")}), 0)
        << program.output();
    EXPECT_NE(program.output().find("notDeclaredHere"), std::string::npos) << "the compiler's log is shown\n"
                                                                             << program.output();
    keepScreenshot(program.file("effects.png"), "postprocess-program-effects.png");

    Screenshot shot;
    ASSERT_TRUE(shot.load(program.file("effects.png")));
    ASSERT_EQ(shot.width(), 1366);
    const struct {
        const char* what;
        int x, y;
        ofColor colour;
    } checks[] = {
        {"red far from the edge becomes cyan", 100, 384, {0, 255, 255}},
        {"in the corner too", 2, 2, {0, 255, 255}},
        {"blue far from the edge becomes yellow", 1266, 384, {255, 255, 0}},
        {"in the corner too", 1363, 765, {255, 255, 0}},
        {"at the edge two fifths red, three blue, then inverted", 683, 384, {153, 255, 102}},
        {"and a pixel left of it three fifths red", 682, 384, {102, 255, 153}},
    };
    for (const auto& c : checks) {
        const ofColor seen = shot.at(c.x, c.y);
        EXPECT_TRUE(shot.near(c.x, c.y, c.colour, 16))
            << c.what << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
    EXPECT_FALSE(shot.anyNear(0, 0, 1366, 768, {255, 0, 0}, 16)) << "no pixel keeps the plain red";
    EXPECT_FALSE(shot.anyNear(0, 0, 1366, 768, {0, 0, 255}, 16)) << "nor the plain blue";
}

}  // namespace
