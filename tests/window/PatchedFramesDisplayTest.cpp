// The real program's frames patched over the last one shown, under an Xvfb of the test's own: on the
// main menu, where the stars drift and little else moves, every patched frame is drawn once more
// whole offscreen by the program (--test-check-patches) and the two must not differ in a pixel; a
// patch shown by copying only its areas to the window leaves the window, read back from the X
// server, equal to the kept frame; the screenshots, taken of the frames as shown, hold the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

class PatchedFramesDisplay : public DisplayTest<> {};

TEST_P(PatchedFramesDisplay, TheMainMenuPatchedHoldsThePixelsOfWholeFrames) {
    const auto& f = form();
    program.storeWindowed("1");
    struct Run {
        const char* name;
        std::vector<std::string> extra;
        bool patches;
    };
    const Run runs[] = {{"patched", {"--test-check-patches"}, true},
                        {"whole", {"--test-check-patches", "--test-whole-frames"}, false}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> options = {"--test-after-splash", "--test-frames", "180"};
        options.insert(options.end(), r.extra.begin(), r.extra.end());
        addShot(options, 170, r.name);
        ASSERT_EQ(run(options), 0) << program.output();
        auto report = program.report();
        if (r.patches) {
            // frames where only a few stars moved are patched, not drawn whole
            EXPECT_GT(report["patchedFrames"], 8);
            // and shown by copying only their areas to the window (Mesa's drivers can)
            EXPECT_GT(report["partPresents"], 8);
            EXPECT_EQ(report["presentChecks"], report["partPresents"]);
        } else {
            EXPECT_EQ(report["patchedFrames"], 0);
            EXPECT_EQ(report["partPresents"], 0);
        }
        EXPECT_EQ(report["patchMismatches"], 0) << program.output();
        // what the X server shows after each partly shown frame is the whole kept frame
        EXPECT_EQ(report["presentMismatches"], 0) << program.output();
        const Screenshot& menu = shot(r.name);
        EXPECT_TRUE(skyInTopLeft(menu));
        // violet at the bottom corner, the night sky's end
        EXPECT_TRUE(menu.patchNear(f.width - 20, 748, f.width, 768, {61, 42, 102}, 14));
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, PatchedFramesDisplay,
                         ::testing::Values(formCase(kLandscape), formCase(kPortrait)), FormName());

}  // namespace
