// The main menu's new-artifacts badge in the real program, under an Xvfb of the test's own, in both
// forms. The program starts in a folder whose data/ mirrors the shipped one, but for an artifact
// whose recipe is empty (so it is new from the first start): the menu's artifacts button carries a
// count; once the artifacts menu has been opened the count is gone on the next start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/DisplayFixture.h"
#include "support/GameTestSupport.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

struct Places {
    int buttonX, buttonY;  // the artifacts button's top left
};

// The badge's disc: red, the button beneath it a dull gold.
const ofColor kBadgeRed{200, 40, 36};

class ArtifactsBadgeDisplay : public DisplayTest<Places> {};

TEST_P(ArtifactsBadgeDisplay, TheArtifactsButtonCountsANewArtifactUntilItIsSeen) {
    const FormCase<Places>& form = GetParam();
    std::string artifacts = readSourceFile("data/artifacts.xml");
    const std::string recipe = "<Elements>Water, Fire, Steam</Elements>";
    const auto at = artifacts.find(recipe);
    ASSERT_NE(at, std::string::npos) << "the first artifact's recipe moved";
    artifacts.replace(at, recipe.size(), "<Elements></Elements>");
    TempDir start;
    mirrorFolder(sourceDir() + "/data", start.file("data"),
                           {{"artifacts.xml", artifacts}, {"splash.xml", "<Splashes/>\n"}});

    program.setStartFolder(start.path());
    program.storeWindowed("1");
    // the badge's disc, right of the button's top right corner
    const int bx = form.buttonX + 136, by = form.buttonY - 14;
    auto badgeShows = [&](const Screenshot& shot) { return shot.countNear(bx + 6, by + 6, bx + 30, by + 30, kBadgeRed, 40) > 40; };

    // the menu with the badge, then a tap on the button opens the artifacts menu, which marks it seen
    const std::string newShot = program.file(std::string("new_") + form.name + ".png");
    const std::string menuShot = program.file(std::string("menu_") + form.name + ".png");
    const int tapX = form.buttonX + 60, tapY = form.buttonY + 24;
    program.writeScript("330 press " + std::to_string(tapX) + " " + std::to_string(tapY) + " 0\n331 release " +
                        std::to_string(tapX) + " " + std::to_string(tapY) + " 0\n");
    ASSERT_EQ(program.run(x(), {"--test-frames", "460", "--test-input-frames", "--test-input", program.scriptFile(),
                                 "--test-screenshot", "320:" + newShot, "--test-screenshot", "450:" + menuShot}),
              0)
        << program.output();
    keepScreenshot(newShot, std::string("artifacts-badge-new-") + form.name + ".png");
    keepScreenshot(menuShot, std::string("artifacts-badge-menu-") + form.name + ".png");
    Screenshot shot;
    ASSERT_TRUE(shot.load(newShot));
    ASSERT_EQ(shot.width(), form.width);
    EXPECT_TRUE(badgeShows(shot)) << "a new artifact: the count shows";
    Screenshot menu;
    ASSERT_TRUE(menu.load(menuShot));
    EXPECT_FALSE(badgeShows(menu)) << "the artifacts menu is on screen, not the main menu";

    // the next start: nothing new
    const std::string seenShot = program.file(std::string("seen_") + form.name + ".png");
    ASSERT_EQ(program.run(x(), {"--test-frames", "330", "--test-screenshot", "320:" + seenShot}), 0) << program.output();
    keepScreenshot(seenShot, std::string("artifacts-badge-seen-") + form.name + ".png");
    Screenshot seen;
    ASSERT_TRUE(seen.load(seenShot));
    EXPECT_FALSE(badgeShows(seen)) << "seen: no count";
    EXPECT_TRUE(seen.anyNear(form.buttonX + 10, form.buttonY + 10, form.buttonX + 150, form.buttonY + 38,
                             shot.at(form.buttonX + 20, form.buttonY + 24), 20))
        << "the main menu with its artifacts button";
}

INSTANTIATE_TEST_SUITE_P(Forms, ArtifactsBadgeDisplay,
                         ::testing::Values(formCase(kLandscape, Places{1002, 696}), formCase(kPortrait, Places{660, 696})),
                         FormName());

}  // namespace
