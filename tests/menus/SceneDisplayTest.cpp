// The real program under an Xvfb of the test's own, in the landscape and the portrait form, over
// the shipped data with the quests open to a new player: the encyclopedia from the main menu with
// the elements found so far and a search by letter, and the first quest's opening scene, which
// plays, is hurried on by taps and goes on into the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "MenuDisplaySupport.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

struct Places {
    int paneLeft, paneWidth;  // the encyclopedia's list
    int infoLeft, infoWidth;  // and its page
    int indexButton;          // the width of a letter button
    int indexButtons;         // and their number in the first of the two rows
    int questX;               // the first quest's tile on the quests page
};
using Case = FormCase<Places>;

std::string sourceData() {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return fs::absolute(fs::path(root ? root : ".") / "data").string();
}

// The shipped game list with the first quest and the second main episode open from the start
// (their start elements count as found, under ten initials: A E F G H L M S T W).
std::string openQuestList() {
    std::ifstream in(sourceData() + "/zibble_sky.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string list = text.str();
    for (const char* name : {"quest_1", "main_game_2"}) {
        const std::string quest = std::string("<Package name=\"") + name + "\" file=\"episodes/" + name + "/episode.xml\"";
        const std::size_t at = list.find(quest);
        if (at != std::string::npos) list.replace(at, quest.size(), quest + " unlocked=\"1\"");
    }
    return list;
}

// Pixels of the box that differ between two screenshots.
int changed(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ofColor c = a.at(x, y);
            n += b.near(x, y, c, 12) ? 0 : 1;
        }
    return n;
}

class SceneDisplay : public DisplayTest<Places> {
protected:
    // With ZS_SHOT_DIR set, the screenshots are kept there ("<form>_<name>") to be looked at.
    void keep(const std::string& name) {
        const char* dir = std::getenv("ZS_SHOT_DIR");
        if (!dir) return;
        std::error_code error;
        fs::copy_file(program.file(name), fs::path(dir) / (std::string(GetParam().name) + "_" + name),
                      fs::copy_options::overwrite_existing, error);
    }
    void SetUp() override {
        DisplayTest<Places>::SetUp();
        if (IsSkipped()) return;
        mirrorFolder(sourceData(), work.file("start/data"), {{"zibble_sky.xml", openQuestList()}});
        program.setStartFolder(work.file("start"));
        program.storeWindowed("1");
    }
    TempDir work;
};

TEST_P(SceneDisplay, TheEncyclopediaShowsTheFoundElementsAndSearchesByLetter) {
    const Case& f = GetParam();
    // The main menu's button (bottom right), then the last letter of the index, then the middle of the
    // first whole card of the list (its top edge lies on a header's foot).
    const int lettered = std::min(10, f.indexButtons);  // ten initials, or as many buttons as there are
    const int lastLetter = f.paneLeft + 8 + (lettered - 1) * f.indexButton + f.indexButton / 2;
    program.writeScript(click(600, f.width - 104, 720) + click(900, lastLetter, 124) + click(1100, f.paneLeft + 60, 320));
    // The picked element's page comes by the clock while the frames count on: it is looked for in
    // a few frames after the tap.
    // The page's pictures come from the loader thread; at the large folders' sizes that takes a while.
    // On a busy machine the loader can lag by seconds, so the series runs on well past the tap.
    const ShotSeries pages(program.file("page"), {1180, 1280, 1480, 1880, 2380});
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "2400", "--test-input",
                                        program.scriptFile(), "--test-screenshot", "880:" + program.file("encyclopedia.png"),
                                        "--test-screenshot", "1080:" + program.file("letter.png")};
    pages.addOptions(options);
    ASSERT_EQ(run(options), 0) << program.output();
    keep("encyclopedia.png");
    keep("letter.png");
    for (int frame : pages.frames()) keep("page" + std::to_string(frame) + ".png");
    Screenshot shown, letter;
    ASSERT_TRUE(shown.load(program.file("encyclopedia.png")));
    ASSERT_TRUE(letter.load(program.file("letter.png")));
    const ofColor title{255, 244, 216}, letters{255, 232, 160}, index{42, 52, 120};
    EXPECT_GT(countNear(shown, f.width / 2 - 120, 30, f.width / 2 + 120, 76, title, 20), 100) << "the title"
                                                                                            << program.output();
    const int indexRight = f.paneLeft + 8 + lettered * f.indexButton;
    EXPECT_GT(countNear(shown, f.paneLeft + 8, 104, indexRight, 144, index, 12), lettered * 900) << "a button per initial";
    EXPECT_GT(countNear(shown, f.paneLeft + 8, 104, indexRight, 144, letters, 40), lettered * 10) << "their letters";
    if (lettered < f.indexButtons) {
        EXPECT_LT(countNear(shown, indexRight + 4, 104, f.paneLeft + f.paneWidth - 8, 144, index, 12), 50)
            << "no button without a letter";
    }
    EXPECT_GT(countNear(shown, f.paneLeft + 4, 196, f.paneLeft + 60, 240, letters, 40), 20)
        << "the first letter's header, at the list's left";
    EXPECT_LT(countNear(shown, f.paneLeft + f.paneWidth - 60, 196, f.paneLeft + f.paneWidth - 8, 240, letters, 40), 5)
        << "and nothing of it at the right edge";
    EXPECT_GT(changed(shown, letter, f.paneLeft + 8, 196, f.paneLeft + f.paneWidth - 8, 740), 3000)
        << "the list glided to the last letter";
    EXPECT_TRUE(pages.oneShows({{"the picked element's page replaced the first one", [&](const Screenshot& page) {
                                     return changed(letter, page, f.infoLeft, 100, f.infoLeft + f.infoWidth, 300) > 1000;
                                 }}}));
}

TEST_P(SceneDisplay, AQuestsSceneStartsPlaysIsHurriedOnAndGoesOnIntoTheGame) {
    const Case& f = GetParam();
    const int centre = f.width / 2;
    // To the quests page, the first quest, then taps that hurry the scene to its end.
    std::string script = click(600, nextButtonX(centre), 628) + click(800, centre, 340) + click(1010, f.questX, 150);
    script += click(1300, centre, 400);
    for (int frame = 1500; frame <= 2100; frame += 150) script += click(frame, centre, 400);
    program.writeScript(script);
    // The scene's stages follow its own clock while the frames count on: a stage with its caption is
    // looked for in several frames before the first tap.
    const ShotSeries scenes(program.file("scene"), {1130, 1170, 1210, 1250, 1290});
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "2500", "--test-input",
                                        program.scriptFile(), "--test-screenshot", "1420:" + program.file("hurried.png"),
                                        "--test-screenshot", "2480:" + program.file("game.png")};
    scenes.addOptions(options);
    ASSERT_EQ(run(options), 0) << program.output();
    for (int frame : scenes.frames()) keep("scene" + std::to_string(frame) + ".png");
    for (const char* name : {"hurried.png", "game.png"}) keep(name);
    const ofColor caption{255, 244, 216}, hint{184, 196, 240};
    std::string misses;
    const int playing = scenes.firstShowing(
        {{"a caption over the sky", [&](const Screenshot& shot) { return countNear(shot, 40, 620, f.width - 40, 700, caption, 30) > 150; }},
         {"the hint that a tap hurries",
          [&](const Screenshot& shot) { return countNear(shot, f.width - 260, 730, f.width - 20, 754, hint, 40) > 40; }}},
        &misses);
    ASSERT_GE(playing, 0) << "no frame of the scene shows a caption and the hint:" << misses;
    Screenshot scene, hurried, game;
    ASSERT_TRUE(scene.load(scenes.file(playing)));
    ASSERT_TRUE(hurried.load(program.file("hurried.png")));
    ASSERT_TRUE(game.load(program.file("game.png")));
    EXPECT_GT(changed(scene, hurried, 40, 620, f.width - 40, 700), 300) << "a tap brought the next caption";
    EXPECT_LT(countNear(game, f.width - 260, 730, f.width - 20, 754, hint, 40), 10) << "the scene is gone";
    EXPECT_LT(countNear(game, 40, 620, f.width - 40, 700, caption, 10), 100);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SceneDisplay,
                         ::testing::Values(formCase(kLandscape, Places{24, 560, 610, 732, 42, 13, 390 + 488 - 40}),
                                           formCase(kPortrait, Places{16, 440, 472, 536, 42, 10, 512 - 40})),
                         FormName());

}  // namespace
