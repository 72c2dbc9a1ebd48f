// The game's start-up playing twenty reactions in a real window under an Xvfb of the test's own,
// portrait form: the reaction screen mid-flight and the first result screen with the new
// element's picture, name and banner, checked at chosen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;
using zs::test::ShotSeries;

// Pixels of the box far from the colour.
int countAway(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color) {
    return (x1 - x0) * (y1 - y0) - shot.countNear(x0, y0, x1, y1, color, 40);
}

// The reaction's flight and the first result last a while of the clock, the result also a fixed
// number of frames, while the frames come as fast as the machine draws them: each is looked for in
// several frames.
TEST(ReactionDisplay, TwentyReactionsPlayAndTheScreensShowTheNewElement) {
    zs::test::XvfbServer x(1600, 1200);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::DemoRun demo(ZS_REACTION_DEMO);
    const ShotSeries flight(demo.file("reaction"), {3, 6, 10, 15, 20, 30, 45});
    const ShotSeries result(demo.file("result"), {120, 160, 200, 240, 280});
    // The demo leaves once it played them; a run that hangs is ended by the time limit, so no frame
    // limit can cut a fast machine's run short.
    std::vector<std::string> args = {"20", "--test-after-splash"};
    flight.addOptions(args);
    result.addOptions(args);
    const int code = demo.run(x, args, 120'000);
    flight.keep("reaction_flight");
    result.keep("reaction_result");
    ASSERT_EQ(code, 0) << demo.output();
    EXPECT_NE(demo.output().find("reaction 20:"), std::string::npos) << demo.output();
    EXPECT_NE(demo.output().find("played 20 reactions"), std::string::npos) << demo.output();
    int discoveries = 0;
    const std::string& output = demo.output();
    for (std::size_t at = output.find("(new)"); at != std::string::npos; at = output.find("(new)", at + 1)) ++discoveries;
    EXPECT_GE(discoveries, 20) << demo.output();

    Screenshot first;
    ASSERT_TRUE(first.load(flight.file(flight.frames()[0])));
    ASSERT_EQ(first.width(), 1024);
    const ofColor night{20, 32, 56};
    EXPECT_TRUE(flight.oneShows({
        {"the reaction's night sky",
         [&](const Screenshot& shot) { return shot.patchAround(10, 400, night, 12) && shot.patchAround(1014, 700, night, 12); }},
        {"the caption",
         [](const Screenshot& shot) { return shot.countNear(312, 70, 712, 130, {255, 233, 160}, 40) > 50; }},
        {"the two flying elements",
         [&](const Screenshot& shot) { return countAway(shot, 0, 160, 1024, 680, night) > 2000; }},
    }));

    const ofColor sky{27, 42, 74};
    EXPECT_TRUE(result.oneShows({
        {"the result's sky", [&](const Screenshot& shot) { return shot.patchAround(10, 740, sky, 12); }},
        {"the new-element banner",
         [](const Screenshot& shot) { return shot.countNear(312, 64, 712, 114, {255, 224, 112}, 40) > 50; }},
        {"the new element's name",
         [](const Screenshot& shot) { return shot.countNear(312, 120, 712, 170, {255, 255, 255}, 40) > 30; }},
        {"the new element's picture at the strip's centre",
         [&](const Screenshot& shot) { return countAway(shot, 452, 320, 572, 430, sky) > 3000; }},
    }));
}

}  // namespace
