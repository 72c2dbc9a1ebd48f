// The groups screens with their status bar in a real window under an Xvfb of the test's own, in
// the landscape and the portrait aspect folder: the light button, bar and label of the light type
// that spends nothing, and the counters' and the sale timer's texts.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int barY;  // the bar's top on the screen
    int clearFrom, clearTo;  // a stretch of the bar between its widgets, where the screen's title once showed through
};

class StatusBarDisplay : public DisplayTest<Places> {};

int countBright(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ofColor c = shot.at(x, y);
            if (c.r > 180 && c.g > 180 && c.b > 150) ++n;
        }
    return n;
}

TEST_P(StatusBarDisplay, TheBarShowsTheLightItsCountersAndTheSale) {
    const FormCase<Places>& form = GetParam();
    DemoRun demo(ZS_STATUS_BAR_DEMO);
    const std::string shot = demo.file(std::string("bar_") + form.aspect + ".png");
    const int code = demo.run(x(), {form.aspect, demo.file("saves"), "--test-frames", "40", "--test-screenshot",
                                  "35:" + shot});
    ASSERT_EQ(code, 0) << demo.output();
    EXPECT_EQ(demo.output().find("no class is registered"), std::string::npos) << demo.output();
    keepScreenshot(shot, keptName("bar"));
    Screenshot s;
    ASSERT_TRUE(s.load(shot));
    ASSERT_EQ(s.width(), form.width);
    const int light = form.width - 360;  // the meter's left edge
    const int y = form.barY;
    // This edition spends no light: the button shows its loop, the bar is full, "Endless light".
    EXPECT_GT(countBright(s, light + 4, y + 12, light + 40, y + 44), 10) << "the loop on the light button";
    const ofColor start = s.at(light + 48 + 20, y + 15), end = s.at(light + 48 + 150, y + 15);
    EXPECT_GT(start.r, 200) << "the bar is filled at its start";
    EXPECT_GT(end.r, 200) << "and at its end";
    EXPECT_GT(countBright(s, 24, y + 12, 284, y + 44), 60) << "the element counter's text";
    EXPECT_GT(countBright(s, light + 48, y + 30, light + 340, y + 50), 20) << "the endless light's label, under the bar";
    // Through the bar's tint only the sky's few stars may show, not a text of the screen under it.
    int lit = 0;
    for (int yy = y + 4; yy < y + 52; ++yy)
        for (int xx = form.clearFrom; xx < form.clearTo; ++xx) {
            const ofColor c = s.at(xx, yy);
            if (c.r + c.g + c.b > 230) ++lit;
        }
    EXPECT_LT(lit, 30) << "the screen's title shows through the bar";
    int gold = 0;
    for (int yy = y + 14; yy < y + 42; ++yy)
        for (int xx = form.width - 560; xx < form.width - 380; ++xx) {
            const ofColor c = s.at(xx, yy);
            if (c.r > 200 && c.g > 150 && c.b < 140) ++gold;
        }
    EXPECT_GT(gold, 20) << "the sale timer's golden text";
}

INSTANTIATE_TEST_SUITE_P(BothForms, StatusBarDisplay,
                         ::testing::Values(formCase(onScreen(kLandscape, 1366, 1024), Places{0, 650, 716}),
                                           formCase(onScreen(kPortrait, 1366, 1024), Places{0, 505, 535})),
                         FormName());

}  // namespace
