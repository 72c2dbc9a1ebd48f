// The crafting screen in a real window under an Xvfb of the test's own, in both forms: the
// elements of the recipe brought into the slots (landscape: two taps on the alphabet and a drag
// onto the last slot; portrait: a tap on each slot, then on its element), the submit crafting the
// artifact, the completion box with its picture and, once answered, the description page with
// the recipe in its slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/DemoRun.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Point {
    int x, y;
};

struct Places {
    const char* input;   // the scripted presses
    Point slots[3];      // slot centres of the crafting screen
    Point submit;        // the submit button
    Point boxIcon;       // the completion box's picture
    Point descSlots[3];  // the description page's recipe slots
};

const ofColor kEmptySlot{111, 113, 143};

bool differs(const ofColor& a, const ofColor& b, int by) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
}

class CraftingDisplay : public DisplayTest<Places> {};

TEST_P(CraftingDisplay, TheRecipeCraftsTheArtifactAndLeadsToItsDescription) {
    const FormCase<Places>& form = GetParam();
    DemoRun demo(ZS_CRAFTING_DEMO);
    demo.writeScript(form.input);
    const std::string prefix = std::string("crafting_") + form.aspect;
    const std::string filled = demo.file(prefix + "_filled.png");
    const std::string complete = demo.file(prefix + "_complete.png");
    const std::string desc = demo.file(prefix + "_desc.png");
    const int code = demo.run(x(), {form.aspect, "--test-frames", "90", "--test-screenshot", "44:" + filled,
                                  "--test-screenshot", "62:" + complete, "--test-screenshot", "85:" + desc}, 120'000);
    ASSERT_EQ(code, 0) << demo.output();
    for (const char* line : {"crafted steam_whistle", "box 3 shown", "box 3 answered 2", "switch back",
                             "description of steam_whistle"})
        EXPECT_NE(demo.output().find(line), std::string::npos) << line << "\n" << demo.output();

    Screenshot shot;
    ASSERT_TRUE(shot.load(filled));
    for (const Point& p : form.slots) {
        const ofColor c = shot.at(p.x, p.y);
        EXPECT_TRUE(differs(c, kEmptySlot, 60)) << "slot at " << p.x << " holds an element; got " << int(c.r) << " "
                                                << int(c.g) << " " << int(c.b);
    }
    // (its label covers part of the patch)
    EXPECT_TRUE(shot.patchAround(form.submit.x, form.submit.y, {78, 147, 78}, 14, 6, 0.4)) << "the submit button is on";

    Screenshot box;
    ASSERT_TRUE(box.load(complete));
    EXPECT_TRUE(box.patchAround(form.boxIcon.x, form.boxIcon.y, {224, 148, 78}, 16, 4)) << "the crafted artifact's picture";
    EXPECT_TRUE(box.patchAround(form.boxIcon.x - 163, form.boxIcon.y - 112, {228, 219, 196}, 14)) << "the box's frame";

    Screenshot page;
    ASSERT_TRUE(page.load(desc));
    int shown = 0;
    for (const Point& p : form.descSlots) shown += differs(page.at(p.x, p.y), {226, 217, 194}, 60) ? 1 : 0;
    EXPECT_EQ(shown, 3) << "the recipe in the description's slots";

    keepScreenshot(filled, keptName("filled"));
    keepScreenshot(complete, keptName("complete"));
    keepScreenshot(desc, keptName("desc"));
}

// Landscape: Fire and Steam tapped into the first empty slots, Water dragged onto the third; the
// submit, then the completion's continue button.
constexpr const char* kLandscapeInput =
    "20 press 96 466 0\n21 release 96 466 0\n24 press 96 600 0\n25 release 96 600 0\n"
    "28 press 96 712 0\n30 drag 200 650\n32 drag 800 400\n34 drag 1112 385\n36 release 1112 385 0\n"
    "46 press 1062 495 0\n47 release 1062 495 0\n66 press 683 548 0\n67 release 683 548 0\n";
// Portrait: each slot tapped, then its element in the alphabet that it shows.
constexpr const char* kPortraitInput =
    "20 press 362 371 0\n21 release 362 371 0\n24 press 96 486 0\n25 release 96 486 0\n"
    "28 press 512 371 0\n29 release 512 371 0\n32 press 96 620 0\n33 release 96 620 0\n"
    "36 press 662 371 0\n37 release 662 371 0\n40 press 96 735 0\n41 release 96 735 0\n"
    "46 press 611 481 0\n47 release 611 481 0\n66 press 512 548 0\n67 release 512 548 0\n";

INSTANTIATE_TEST_SUITE_P(
    BothForms, CraftingDisplay,
    ::testing::Values(formCase(onScreen(kLandscape, 1366, 1024),
                               Places{kLandscapeInput, {{812, 385}, {962, 385}, {1112, 385}}, {1062, 495}, {683, 312},
                                      {{200, 480}, {345, 480}, {490, 480}}}),
                      formCase(onScreen(kPortrait, 1366, 1024),
                               Places{kPortraitInput, {{362, 371}, {512, 371}, {662, 371}}, {611, 481}, {512, 312},
                                      {{367, 480}, {512, 480}, {657, 480}}})),
    FormName());

}  // namespace
