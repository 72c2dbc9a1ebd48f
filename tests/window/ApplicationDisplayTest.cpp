// The real program with its application, under an Xvfb of the test's own.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

// Whether some pixel of the box is near the colour (text is thin: a few pixels of it suffice).
bool anyNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.near(x, y, color)) return true;
    return false;
}

// The debug build the tests run aborts on a drawing call off the main thread, so a normal end
// also says that every GL call of the start-up, the load and the frames ran there.
TEST(ApplicationDisplay, FromStartTheSplashRunsTheLoadAndHandsOverToTheMainMenu) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::ProgramRun program;
    program.storeWindowed("1");
    // The splash first: Escape and a click while it shows reach the application without harm.
    program.writeScript("4 press 300 400 0\n5 release 300 400 0\n6 key 27\n7 keyup 27\n");
    ASSERT_EQ(program.run(x, {"--test-frames", "12", "--test-input", program.scriptFile(), "--test-screenshot",
                              "10:" + program.file("splash.png")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["frames"], 12);
    Screenshot splash;
    ASSERT_TRUE(splash.load(program.file("splash.png")));
    EXPECT_TRUE(splash.near(683, 768 * 45 / 100, {90, 150, 82}, 50)) << "the planet in the middle";
    EXPECT_TRUE(splash.near(5, 3, {20, 24, 70}, 20)) << "the evening sky at the top";
    EXPECT_TRUE(splash.near(5, 764, {250, 150, 70}, 20)) << "and at the bottom";
    EXPECT_EQ(program.output().find("worker threads still run"), std::string::npos) << program.output();

    // Then the menu, frames counted from the end of the splash (the picture's 1.5 s, at least 1 s
    // more and the load).
    program.writeScript("");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-frames", "14", "--test-screenshot",
                              "10:" + program.file("menu.png")}),
              0)
        << program.output();
    auto r = program.report();
    EXPECT_GT(r["splashFrames"], 20) << "the splash showed its picture first";
    EXPECT_EQ(r["frames"], r["splashFrames"] + 14);
    EXPECT_EQ(r["width"], 1366);
    EXPECT_EQ(program.output().find("worker threads still run"), std::string::npos) << program.output();

    Screenshot shot;
    ASSERT_TRUE(shot.load(program.file("menu.png")));
    ASSERT_EQ(shot.width(), 1366);
    // The night sky runs from dark blue at the top to violet at the bottom.
    EXPECT_TRUE(shot.near(5, 5, {8, 12, 38}, 12)) << "the background fills the window";
    EXPECT_TRUE(shot.near(1360, 760, {61, 42, 102}, 12));
    EXPECT_TRUE(shot.near(683, 140, {14, 18, 51}, 12)) << "between the title and the carousel";
    EXPECT_TRUE(anyNear(shot, 483, 50, 883, 96, {255, 244, 216})) << "the title's letters";
    EXPECT_FALSE(anyNear(shot, 100, 50, 400, 96, {255, 244, 216})) << "the title is centred";
    EXPECT_TRUE(anyNear(shot, 483, 100, 883, 126, {184, 196, 240})) << "the line below it";
}

}  // namespace
