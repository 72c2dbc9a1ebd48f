// The real program with its application, under an Xvfb of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using namespace zs::test;

// The debug build the tests run aborts on a drawing call off the main thread, so a normal end
// also says that every GL call of the start-up, the load and the frames ran there.
TEST(ApplicationDisplay, FromStartTheSplashRunsTheLoadAndHandsOverToTheMainMenu) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::ProgramRun program;
    program.storeWindowed("1");
    // The splash first: Escape and a click while it shows reach the application without harm (the
    // script counts drawn frames: passes also turn while the window is not shown yet).
    program.writeScript("4 press 300 400 0\n5 release 300 400 0\n6 key 27\n7 keyup 27\n");
    ASSERT_EQ(program.run(x, {"--test-input-frames", "--test-frames", "12", "--test-input", program.scriptFile(),
                              "--test-screenshot", "10:" + program.file("splash.png")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["frames"], 12);
    Screenshot splash;
    ASSERT_TRUE(splash.load(program.file("splash.png")));
    EXPECT_TRUE(splash.patchAround(683, 768 * 45 / 100, {90, 150, 82}, 50)) << "the planet in the middle";
    EXPECT_TRUE(splash.patchNear(0, 0, 12, 8, {12, 16, 49}, 20)) << "the night sky at the top";
    EXPECT_TRUE(splash.patchNear(0, 760, 12, 768, {250, 150, 70}, 20)) << "and at the bottom";
    EXPECT_EQ(program.output().find("worker threads still run"), std::string::npos) << program.output();

    // Then the menu, frames counted from the end of the splash (the picture's 1.5 s, at least 1 s
    // more and the load). The menu fades in and its carousel glides, by the clock, while the frames
    // count on: the menu at rest is looked for in several frames.
    program.writeScript("");
    const ShotSeries menu(program.file("menu"), {10, 40, 100, 200});
    std::vector<std::string> options = {"--test-after-splash", "--test-frames", "214"};
    menu.addOptions(options);
    ASSERT_EQ(program.run(x, options), 0) << program.output();
    menu.keep("application_menu");
    auto r = program.report();
    EXPECT_GT(r["splashFrames"], 20) << "the splash showed its picture first";
    EXPECT_EQ(r["frames"], r["splashFrames"] + 214);
    EXPECT_EQ(r["width"], 1366);
    EXPECT_EQ(program.output().find("worker threads still run"), std::string::npos) << program.output();

    Screenshot first;
    ASSERT_TRUE(first.load(menu.file(10)));
    ASSERT_EQ(first.width(), 1366);
    // The night sky runs from dark blue at the top to violet at the bottom.
    EXPECT_TRUE(menu.oneShows({
        // Patches, not pixels: the sky's stars drift over any one pixel now and then.
        {"the background fills the window", [](const Screenshot& shot) { return skyInTopLeft(shot); }},
        {"violet at the bottom", [](const Screenshot& shot) { return shot.patchNear(1346, 748, 1366, 768, {61, 42, 102}, 12); }},
        {"sky between the title and the carousel",
         [](const Screenshot& shot) { return shot.patchAround(683, 140, {14, 18, 51}, 12, 20); }},
        {"the title's letters", [](const Screenshot& shot) { return shot.anyNear(483, 50, 883, 96, {255, 244, 216}); }},
        {"the title is centred", [](const Screenshot& shot) { return !shot.anyNear(100, 50, 400, 96, {255, 244, 216}); }},
        {"the line below it", [](const Screenshot& shot) { return shot.anyNear(483, 100, 883, 126, {184, 196, 240}); }},
    }));
}

}  // namespace
