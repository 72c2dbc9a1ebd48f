// The hint dialog over a sample screen in a real window under an Xvfb of the test's own, in the
// landscape and the portrait aspect folders: the recharging first hint shows both lamps, its
// countdown and a partly filled bar; the second hint's use button chooses hint 2; a press outside
// the dialog closes it. And the first-hint screen with its element, glow and sentence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

// A patch of the screenshot around (x, y) of the colour: its radius fits the thing it shows (a
// lamp is a few pixels across), share is the part of it that must be near the colour.
struct Patch {
    int x, y;
    ofColor color;
    const char* what;
    int radius = 6;
    double share = 0.75;
};

struct Places {
    int dialogX;  // the dialog's left edge in its layout
    int entryGap;
};

class HintDialogDisplay : public DisplayTest<Places> {};

TEST_P(HintDialogDisplay, AnEmptyHintShowsBothLampsItsCountdownAndItsBar) {
    const FormCase<Places>& form = GetParam();
    DemoRun demo(ZS_HINT_DIALOG_DEMO);
    // The second entry's use button, then a press outside the dialog.
    const int entry2 = form.dialogX + form.entryGap * 2 + 210;
    const std::string use = std::to_string(entry2 + 105) + " " + std::to_string(170 + 80 + 254);
    demo.writeScript("25 press " + use + " 0\n26 release " + use + " 0\n40 press 20 740 0\n41 release 20 740 0\n");
    const std::string shown = demo.file(std::string("shown_") + form.aspect + ".png");
    const std::string closed = demo.file(std::string("closed_") + form.aspect + ".png");
    const int code = demo.run(x(), {form.aspect, "--test-frames", "60", "--test-screenshot", "20:" + shown,
                                  "--test-screenshot", "58:" + closed});
    ASSERT_EQ(code, 0) << demo.output();
    EXPECT_NE(demo.output().find("hint 2 chosen"), std::string::npos) << demo.output();
    EXPECT_NE(demo.output().find("dialog closed"), std::string::npos) << demo.output();

    // Entry n's left edge on the screen; the dialog's top is at 170, its entries 80 lower.
    auto entry = [&](int n) { return form.dialogX + form.entryGap * n + 210 * (n - 1); };
    const Patch patches[] = {
        {entry(1) + 81, 284, {253, 230, 151}, "the first hint's lit lamp", 2, 0.5},
        {entry(1) + 133, 284, {178, 178, 184}, "and its grey lamp beside it: both while it recharges", 2},
        {entry(1) + 40, 461, {234, 168, 44}, "its bar filled on the left", 3},
        {entry(1) + 180, 461, {74, 64, 57}, "and empty on the right: 120 of 300 s left", 3},
        {entry(3) + 81, 284, {228, 218, 196}, "the third hint, empty and not recharging, has no lit lamp", 2},
        {entry(3) + 133, 284, {178, 178, 184}, "only its grey one", 2},
        {entry(2) + 145, 504, {79, 148, 79}, "the second hint's use button", 4},
    };
    Screenshot shot;
    ASSERT_TRUE(shot.load(shown));
    for (const Patch& p : patches) {
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.patchAround(p.x, p.y, p.color, 14, p.radius, p.share))
            << form.aspect << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " "
            << int(got.g) << " " << int(got.b);
    }
    // The countdown is written in blue over the first hint's bar.
    int countdown = 0;
    for (int y = 425; y < 452; ++y)
        for (int xx = entry(1); xx < entry(1) + 210; ++xx) {
            const ofColor c = shot.at(xx, y);
            countdown += c.b > 140 && c.r < 80 ? 1 : 0;
        }
    EXPECT_GT(countdown, 100) << "the countdown's text";

    Screenshot after;
    ASSERT_TRUE(after.load(closed));
    EXPECT_TRUE(after.patchAround(entry(1) + 105, 410, {138, 175, 226}, 14)) << "the sky where the dialog stood";

    keepScreenshot(shown, keptName("shown"));
    keepScreenshot(closed, keptName("closed"));
}

TEST_P(HintDialogDisplay, TheFirstHintScreenShowsItsElementInTheGlowAndItsSentence) {
    const FormCase<Places>& form = GetParam();
    DemoRun demo(ZS_HINT_DIALOG_DEMO);
    const std::string shown = demo.file(std::string("hint1_") + form.aspect + ".png");
    const int code = demo.run(x(), {form.aspect, "hint1", "--test-frames", "30", "--test-screenshot", "25:" + shown});
    ASSERT_EQ(code, 0) << demo.output();
    Screenshot shot;
    ASSERT_TRUE(shot.load(shown));
    const int cx = form.width / 2;
    EXPECT_TRUE(shot.patchAround(cx - 43, 330, {120, 86, 52}, 14, 2, 0.5)) << "the element's frame, centred in the glow";
    EXPECT_TRUE(shot.patchAround(20, 20, {16, 28, 56}, 8)) << "the night sky behind it";
    // The glow lights a ring around the element whatever its turn.
    int light = 0;
    for (int i = 0; i < 20; ++i) {
        const double angle = i * 6.2831853 / 20;
        const ofColor c = shot.at(cx + static_cast<int>(100 * std::cos(angle)), 330 + static_cast<int>(100 * std::sin(angle)));
        light += c.b;
    }
    EXPECT_GT(light / 20, 80) << "the glow around the element";
    int sentence = 0;
    for (int y = 545; y < 570; ++y)
        for (int xx = cx - 200; xx < cx + 200; ++xx) {
            const ofColor c = shot.at(xx, y);
            sentence += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    EXPECT_GT(sentence, 500) << "the sentence under it";
    keepScreenshot(shown, keptName("hint1"));
}

INSTANTIATE_TEST_SUITE_P(BothForms, HintDialogDisplay,
                         ::testing::Values(formCase(onScreen(kLandscape, 1366, 1024), Places{323, 22}),
                                           formCase(onScreen(kPortrait, 1366, 1024), Places{157, 20})),
                         FormName());

}  // namespace
