// The credits in the real program under an Xvfb of the test's own, in both forms: from the options,
// the first entry's two elements meet in the stage, then its names show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuDisplaySupport.h"
#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

struct Places {
    int creditsX, creditsY;  // the options screen's credits button
};

class CreditsDisplay : public DisplayTest<Places> {};

TEST_P(CreditsDisplay, TheFirstEntrysElementsMeetThenItsNamesShow) {
    const auto& f = GetParam();
    program.storeWindowed("1");
    // The options (a first name asked and given), then the credits.
    ScriptSteps script(600);
    script.click(56, 712, 200).type("Anna", 0).enter(100);
    const int switched = script.frame();
    script.click(f.creditsX, f.creditsY);
    // Soon after the switch the first reaction flies (how far it got depends on the frame rate).
    const int opened = switched + 50, shown = switched + 200;
    program.writeScript(script.text());
    // The names' slide lasts a few seconds of the clock while the frames count on: on a busy machine
    // it may come early or late, so the names are looked for in several frames.
    const int nameFrames[] = {shown, shown + 100, shown + 200, shown + 300, shown + 400};
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", std::to_string(shown + 420), "--test-input", program.scriptFile(),
                                        "--test-screenshot", shotOption(opened, "reaction")};
    for (int frame : nameFrames) addShot(options, frame, "names" + std::to_string(frame));
    ASSERT_EQ(run(options), 0) << program.output();
    const Screenshot& reaction = shot("reaction");
    const int centre = f.width / 2;
    const ofColor title{255, 244, 216};
    EXPECT_TRUE(anyNear(reaction, centre - 100, 40, centre + 100, 90, title, 30)) << "the credits title";
    bool nameWithRole = false;
    for (int frame : nameFrames) {
        const Screenshot& names = shot("names" + std::to_string(frame));
        nameWithRole = nameWithRole || (anyNear(names, centre - 200, 290, centre + 200, 350, {255, 255, 255}, 10) &&
                                        anyNear(names, centre - 150, 240, centre + 150, 280, {255, 216, 144}, 30) &&
                                        anyNear(names, centre - 220, 560, centre + 220, 620, {255, 255, 255}, 10));
    }
    EXPECT_TRUE(nameWithRole) << "a name in the stage with its role above it and the feedback button below";
}

INSTANTIATE_TEST_SUITE_P(BothForms, CreditsDisplay,
                         ::testing::Values(formCase(kLandscape, Places{986, 494}), formCase(kPortrait, Places{756, 342})),
                         FormName());

}  // namespace
