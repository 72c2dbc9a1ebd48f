// The episode artifacts box over a sample screen in a real window under an Xvfb of the test's
// own, in the landscape and the portrait aspect folders, in and out of the free-to-play mode: the
// three needed artifacts in their columns (the crafted one in colour with its check mark, the
// others closed), the two buttons, the skip row with its mana icon only in the free-to-play mode,
// and a press on "find artifacts" answering the box with 1.
#include <gtest/gtest.h>

#include <string>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int boxX;  // the box's left edge in its layout; its top is at 164
    bool freeToPlay;
};

// Pixels in the rectangle whose colour the test accepts.
template <class Accept>
int count(const Screenshot& shot, int x0, int y0, int x1, int y1, Accept accept) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += accept(shot.at(x, y)) ? 1 : 0;
    return n;
}

class ArtifactBoxDisplay : public DisplayTest<Places> {};

TEST_P(ArtifactBoxDisplay, TheNeededArtifactsTheirChecksAndTheButtonsOfTheMode) {
    const FormCase<Places>& form = GetParam();
    DemoRun demo(ZS_ARTIFACT_BOX_DEMO);
    const std::string find = std::to_string(form.boxX + 190) + " 545";
    demo.writeScript("25 press " + find + " 0\n26 release " + find + " 0\n");
    const std::string name = std::string("artifact_box_") + form.aspect + (form.freeToPlay ? "_f2p" : "") + ".png";
    const std::string shown = demo.file(name);
    const int code = demo.run(x(), {form.aspect, form.freeToPlay ? "f2p" : "paid", "--test-frames", "40",
                                  "--test-screenshot", "20:" + shown});
    ASSERT_EQ(code, 0) << demo.output();
    EXPECT_NE(demo.output().find("box result 1"), std::string::npos) << "the left button finds the artifacts\n"
                                                                       << demo.output();

    Screenshot shot;
    ASSERT_TRUE(shot.load(shown));
    const int bx = form.boxX;
    // Patches around the points: their radius fits the thing shown (a check mark's stroke is a few
    // pixels wide), share is the part of them near the colour (a button's label covers part of it).
    const struct {
        int x, y;
        ofColor color;
        const char* what;
        int radius;
        double share;
    } patches[] = {
        {bx + 208, 200, {228, 219, 196}, "the box's frame", 3, 0.75},
        {bx + 120, 324, {70, 66, 88}, "the first artifact, not crafted: its closed picture", 4, 0.75},
        {bx + 320, 324, {70, 66, 88}, "the second, closed too", 4, 0.75},
        {bx + 520, 324, {78, 224, 154}, "the third, crafted: in colour", 4, 0.75},
        {bx + 572, 380, {40, 170, 60}, "and its check mark", 2, 0.6},
        {bx + 190, 545, {78, 147, 78}, "the find-artifacts button", 6, 0.4},
        {bx + 390, 526, {87, 164, 87}, "the skip button (its lighter top)", 3, 0.75},
    };
    for (const auto& p : patches) {
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.patchAround(p.x, p.y, p.color, 14, p.radius, p.share))
            << name << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " " << int(got.g)
            << " " << int(got.b);
    }
    // No check mark on the two closed artifacts.
    for (int slot : {0, 1})
        EXPECT_EQ(count(shot, bx + 152 + slot * 200, 360, bx + 184 + slot * 200, 392,
                        [](ofColor c) { return c.g > 150 && c.r < 80 && c.b < 90; }),
                  0)
            << "check mark on artifact " << slot + 1;
    // The skip row's mana icon (yellow) inside the right button, only in the free-to-play mode; the
    // note under the texts only outside it.
    const int yellow = count(shot, bx + 372, 522, bx + 528, 566,
                             [](ofColor c) { return c.r > 200 && c.g > 170 && c.b < 90; });
    const int note = count(shot, bx + 330, 486, bx + 610, 506, [](ofColor c) { return c.r < 150 && c.b < 110; });
    if (form.freeToPlay) {
        EXPECT_GT(yellow, 30) << "the mana icon";
        EXPECT_EQ(note, 0);
    } else {
        EXPECT_EQ(yellow, 0);
        EXPECT_GT(note, 50) << "the skip note";
    }

    keepScreenshot(shown, keptName("box"));
}

INSTANTIATE_TEST_SUITE_P(BothForms, ArtifactBoxDisplay,
                         ::testing::Values(formCase(onScreen(kLandscape, 1366, 1024), Places{363, false}),
                                           formCase(onScreen(named(kLandscape, "landscapeFreeToPlay"), 1366, 1024),
                                                    Places{363, true}),
                                           formCase(onScreen(kPortrait, 1366, 1024), Places{192, false}),
                                           formCase(onScreen(named(kPortrait, "portraitFreeToPlay"), 1366, 1024),
                                                    Places{192, true})),
                         FormName());

}  // namespace
