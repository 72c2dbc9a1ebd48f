// The credits in the real program under an Xvfb of the test's own, in both forms: from the options,
// the first entry's two elements meet in the stage, then its names show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "MenuDisplaySupport.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace {

using namespace zs::test;

struct Form {
    const char* name;
    int screenW, screenH;
    int width;
    int creditsX, creditsY;  // the options screen's credits button
};

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class CreditsDisplay : public ::testing::TestWithParam<Form> {};

TEST_P(CreditsDisplay, TheFirstEntrysElementsMeetThenItsNamesShow) {
    const Form& f = GetParam();
    XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();
    ProgramRun program;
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
                                        "--test-screenshot", std::to_string(opened) + ":" + program.file("reaction.png")};
    for (int frame : nameFrames) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(frame) + ":" + program.file("names" + std::to_string(frame) + ".png"));
    }
    ASSERT_EQ(program.run(x, options), 0) << program.output();
    if (const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS"); folder && *folder) {
        std::error_code error;
        std::filesystem::copy_file(program.file("reaction.png"), std::filesystem::path(folder) / (std::string(f.name) + "_credits_reaction.png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        for (int frame : nameFrames) {
            const std::string name = "names" + std::to_string(frame) + ".png";
            std::filesystem::copy_file(program.file(name), std::filesystem::path(folder) / (std::string(f.name) + "_credits_" + name),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    Screenshot reaction;
    ASSERT_TRUE(reaction.load(program.file("reaction.png")));
    const int centre = f.width / 2;
    const ofColor title{255, 244, 216};
    EXPECT_TRUE(anyNear(reaction, centre - 100, 40, centre + 100, 90, title, 30)) << "the credits title";
    bool nameWithRole = false;
    for (int frame : nameFrames) {
        Screenshot names;
        ASSERT_TRUE(names.load(program.file("names" + std::to_string(frame) + ".png")));
        nameWithRole = nameWithRole || (anyNear(names, centre - 200, 290, centre + 200, 350, {255, 255, 255}, 10) &&
                                        anyNear(names, centre - 150, 240, centre + 150, 280, {255, 216, 144}, 30) &&
                                        anyNear(names, centre - 220, 560, centre + 220, 620, {255, 255, 255}, 10));
    }
    EXPECT_TRUE(nameWithRole) << "a name in the stage with its role above it and the feedback button below";
}

INSTANTIATE_TEST_SUITE_P(BothForms, CreditsDisplay,
                         ::testing::Values(Form{"landscape", 1920, 1080, 1366, 986, 494}, Form{"portrait", 1280, 1024, 1024, 756, 342}),
                         [](const ::testing::TestParamInfo<Form>& form) { return std::string(form.param.name); });

}  // namespace
