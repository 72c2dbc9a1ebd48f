// The artifact screens in the real program under an Xvfb of the test's own. In both forms: the
// main menu's artifacts button, the artifacts menu, the crafting screen with the recipe brought
// into the slots (dragged from the side pane's alphabet in the wide form; a tap on a slot, then on
// its element in the alphabet that opens over the screen, in the 4:3 form), the submit, the
// completion box and the description page (on the menu's other half in the wide form, a page of
// its own in the 4:3 form), and the crafted artifact in the save. In the wide form: a used-up hint
// bought for mana, and the box of an episode locked by artifacts over the episode tree. The
// shipped data with Steam among the first episode's start elements, so that a new player can
// craft the steam whistle at once. The logs hold no error lines.
#include <gtest/gtest.h>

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

std::string sourceData() {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return fs::absolute(fs::path(root ? root : ".") / "data").string();
}

std::string shipped(const std::string& name) {
    std::ifstream in(sourceData() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with the addition after the first occurrence of the mark (unchanged without one).
std::string insertedAfter(std::string text, const std::string& mark, const std::string& addition) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.insert(at + mark.size(), addition);
    return text;
}

// The first main episode with Steam found from the start.
std::string episodeWithSteam() {
    return insertedAfter(shipped("episodes/main_game_1/episode.xml"), "<Element>Air</Element>", "<Element>Steam</Element>");
}

// A press, six moves on the way and the release, two frames apart.
std::string drag(int frame, int x0, int y0, int x1, int y1) {
    std::string s = std::to_string(frame) + " press " + std::to_string(x0) + " " + std::to_string(y0) + " 0\n";
    for (int i = 1; i <= 6; ++i)
        s += std::to_string(frame + 2 * i) + " drag " + std::to_string(x0 + (x1 - x0) * i / 6) + " " +
             std::to_string(y0 + (y1 - y0) * i / 6) + "\n";
    return s + std::to_string(frame + 14) + " release " + std::to_string(x1) + " " + std::to_string(y1) + " 0\n";
}

// Where things are in the window of a form.
struct Places {
    int artifactsX;        // the main menu's artifacts button (at y 720)
    int tileX, tileY;      // the steam whistle's tile in the artifacts menu
    int slotX, slotY;      // the first slot's centre; the others 150 to the right
    int submitX, submitY;  // the craft button
    bool drag;             // elements dragged from the pane (else a slot tap, then an element tap)
    int cardX;             // the first recipe card's centre on the description page; 145 apart
};
using Case = FormCase<Places>;

// The alphabet's icons (both forms list Air, Earth, Fire, Steam, Water down the left edge).
constexpr int kIconX = 96;
struct Icon {
    const char* name;
    int y;  // in the wide form; 10 lower in the 4:3 form
};
constexpr Icon kRecipe[] = {{"Fire", 467}, {"Steam", 603}, {"Water", 712}};

const ofColor kCard{252, 246, 230};          // an element card's cream
const ofColor kClosedPicture{107, 110, 139};  // the available artifact's grey picture
const ofColor kOpenPicture{224, 148, 78};     // the crafted one's orange
const ofColor kGreen{85, 161, 85}, kGrey{161, 161, 166};  // an enabled and a disabled button
const ofColor kBoxPaper{228, 218, 196}, kPagePaper{209, 201, 180};

// Lines of the program's log at the error level, and the sanitizers' reports.
class ArtifactsDisplay : public DisplayTest<Places> {
protected:
    // With ZS_SHOT_DIR set, the screenshots are kept there ("<form>_artifacts_<name>") to be looked at.
    void keep(const std::string& name) {
        const char* dir = std::getenv("ZS_SHOT_DIR");
        if (!dir) return;
        std::error_code error;
        fs::copy_file(program.file(name), fs::path(dir) / (std::string(GetParam().name) + "_artifacts_" + name),
                      fs::copy_options::overwrite_existing, error);
    }
    void SetUp() override {
        DisplayTest<Places>::SetUp();
        if (IsSkipped()) return;
        mirrorFolder(sourceData(), work.file("start/data"), {{"episodes/main_game_1/episode.xml", episodeWithSteam()}});
        program.setStartFolder(work.file("start"));
        program.storeWindowed("1");
    }
    TempDir work;
};

TEST_P(ArtifactsDisplay, TheSteamWhistleIsCraftedFromTheMainMenuOnToItsDescription) {
    const Case& f = GetParam();
    const int centre = f.width / 2;
    // Frames count from the end of the splash; the taps of the 4:3 form wait for the alphabet.
    std::string script = click(60, f.artifactsX, 720) + click(220, f.tileX, f.tileY);
    int frame = 420;
    for (int i = 0; i < 3; ++i) {
        const int slotX = f.slotX + 150 * i, iconY = kRecipe[i].y + (f.drag ? 0 : 10);
        if (f.drag) {
            script += drag(frame, kIconX, iconY, slotX, f.slotY);
            frame += 60;
        } else {
            script += click(frame, slotX, f.slotY) + click(frame + 120, kIconX, iconY);
            frame += 240;
        }
    }
    const int filled = frame - 10, submit = frame + 40, done = submit + 200, desc = done + 300;
    script += click(submit, f.submitX, f.submitY) + click(done + 20, centre, 549);  // craft, then the box's Continue
    program.writeScript(script);
    const char* shots[] = {"menu.png", "craft.png", "filled.png", "done.png", "desc.png"};
    const int at[] = {200, 400, filled, done, desc};
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames",
                                        std::to_string(desc + 10), "--test-input", program.scriptFile()};
    for (int i = 0; i < 5; ++i) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(at[i]) + ":" + program.file(shots[i]));
    }
    ASSERT_EQ(run(options), 0) << program.output();
    for (const char* name : shots) keep(name);
    EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();

    Screenshot menu, craft, full, box, page;
    ASSERT_TRUE(menu.load(program.file("menu.png")));
    ASSERT_TRUE(craft.load(program.file("craft.png")));
    ASSERT_TRUE(full.load(program.file("filled.png")));
    ASSERT_TRUE(box.load(program.file("done.png")));
    ASSERT_TRUE(page.load(program.file("desc.png")));
    ASSERT_EQ(menu.width(), f.width);
    const auto picture = [&](const Screenshot& shot, const ofColor& colour) {
        return countNear(shot, f.tileX - 40, f.tileY - 60, f.tileX + 40, f.tileY + 20, colour, 20);
    };
    EXPECT_GT(picture(menu, kClosedPicture), 2000) << "the menu shows the available whistle's picture";
    EXPECT_EQ(picture(menu, kOpenPicture), 0);
    // A card's cream name strip in each slot once the recipe is in, none before.
    const auto cards = [&](const Screenshot& shot, int i) {
        const int slotX = f.slotX + 150 * i;
        return countNear(shot, slotX - 30, f.slotY + 20, slotX + 30, f.slotY + 50, kCard, 25);
    };
    const auto button = [&](const Screenshot& shot, const ofColor& colour) {
        return countNear(shot, f.submitX - 75, f.submitY - 20, f.submitX + 75, f.submitY + 20, colour, 25);
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cards(craft, i), 0) << "slot " << i << " starts empty";
        EXPECT_GT(cards(full, i), 500) << kRecipe[i].name << " in slot " << i;
    }
    EXPECT_GT(button(craft, kGrey), 3000) << "craft disabled while a slot is empty";
    EXPECT_GT(button(full, kGreen), 3000) << "and enabled with all three filled";
    // The completion box: the crafted picture, its paper and the green Continue.
    EXPECT_GT(countNear(box, centre - 50, 270, centre + 50, 350, kOpenPicture, 30), 1000) << "the crafted picture";
    EXPECT_GT(countNear(box, centre - 150, 380, centre + 150, 420, kBoxPaper, 20), 8000) << "the completion box";
    EXPECT_GT(countNear(box, centre - 70, 530, centre + 70, 570, {70, 150, 70}, 50), 3000) << "its Continue";
    // The description page: the recipe's three cards on its paper.
    for (int i = 0; i < 3; ++i) {
        const int cardX = f.cardX + 145 * i;
        EXPECT_GT(countNear(page, cardX - 30, 460, cardX + 30, 500, kCard, 25), 400) << "recipe card " << i;
    }
    EXPECT_GT(countNear(page, f.cardX + 45, 620, f.cardX + 245, 700, kPagePaper, 15), 12000) << "the page's paper";
    if (f.drag) {
        // The wide form keeps the menu on the left half, its tile now showing the crafted picture.
        EXPECT_GT(picture(page, kOpenPicture), 500) << "the menu's tile shows the crafted whistle";
    }

    std::string saved;
    for (const auto& entry : fs::recursive_directory_iterator(work.file("start/temp")))
        if (entry.path().filename() == "artifacts_save.xml") {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            saved = text.str();
        }
    const std::size_t whistle = saved.find("\"steam_whistle\"");
    ASSERT_NE(whistle, std::string::npos) << saved;
    EXPECT_EQ(saved.find("<Opened>1</Opened>", whistle), saved.find("<Opened>", whistle)) << "crafted and saved";
}

// The wide form's hints page: the last "fewer elements" hint used, its entry offers more, whose
// press asks to buy three for the price of the settings (a new player's mana covers it) and a yes
// brings the entry's use button back.
TEST(ArtifactsHintsDisplay, AUsedUpHintIsBoughtForManaOnTheCraftingScreen) {
    XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    TempDir work;
    mirrorFolder(sourceData(), work.file("start/data"), {{"episodes/main_game_1/episode.xml", episodeWithSteam()}});
    ProgramRun program;
    program.setStartFolder(work.file("start"));
    program.storeWindowed("1");
    constexpr int kHintsX = 480, kHintsY = 65, kEntryX = 430, kEntryY = 262;  // the pane's button, the first entry's
    std::string script = click(60, 1082, 720) + click(220, 223, 245);
    script += click(420, kHintsX, kHintsY) + click(560, kEntryX, kEntryY);  // the one hint used
    script += click(700, kHintsX, kHintsY) + click(840, kEntryX, kEntryY);  // then "get more"
    script += click(1010, 533, 501);                                       // the box's yes
    program.writeScript(script);
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "1200", "--test-input",
                              program.scriptFile(), "--test-screenshot", "830:" + program.file("used.png"),
                              "--test-screenshot", "1000:" + program.file("buy.png"), "--test-screenshot",
                              "1190:" + program.file("bought.png")}),
              0)
        << program.output();
    if (const char* dir = std::getenv("ZS_SHOT_DIR"))
        for (const char* name : {"used.png", "buy.png", "bought.png"}) {
            std::error_code error;
            fs::copy_file(program.file(name), fs::path(dir) / (std::string("hints_artifacts_") + name),
                          fs::copy_options::overwrite_existing, error);
        }
    Screenshot used, buy, bought;
    ASSERT_TRUE(used.load(program.file("used.png")));
    ASSERT_TRUE(buy.load(program.file("buy.png")));
    ASSERT_TRUE(bought.load(program.file("bought.png")));
    // The entry's button: "get more" in yellow letters, its use button in white ones.
    const ofColor getMore{255, 224, 128}, white{255, 255, 255};
    const auto letters = [&](const Screenshot& shot, const ofColor& colour, int tolerance) {
        return countNear(shot, kEntryX - 78, kEntryY - 22, kEntryX + 78, kEntryY + 22, colour, tolerance);
    };
    EXPECT_GT(letters(used, getMore, 40), 60) << "none left: the entry offers more";
    EXPECT_LT(letters(used, white, 30), 20);
    EXPECT_GT(countNear(buy, 450, 300, 910, 460, kBoxPaper, 20), 30000) << "the buy box";
    EXPECT_LT(countNear(bought, 450, 300, 910, 460, kBoxPaper, 20), 100) << "closed by the yes";
    EXPECT_GT(letters(bought, white, 30), 100) << "bought: the entry's use button again";
    EXPECT_LT(letters(bought, getMore, 40), 20);
    EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
}

// The second main episode open to a new player but locked by two artifacts, the steam whistle
// among them: its tile on the episode tree asks with the artifacts box, whose left button leads to
// the artifacts menu.
TEST(ArtifactsTreeDisplay, ALockedEpisodesBoxOverTheTreeListsItsArtifactsAndLeadsToTheMenu) {
    XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    TempDir work;
    const std::string list = insertedAfter(shipped("zibble_sky.xml"), "inherit_progress=\"main_game_1\"",
                                           " unlocked=\"1\" canopened=\"0\"");
    const std::string locked =
        insertedAfter(shipped("episodes/main_game_2/episode.xml"), "</Start>",
                      "<NeedArtifacts><Artifact>steam_whistle</Artifact><Artifact>tide_amulet</Artifact></NeedArtifacts>");
    ASSERT_NE(list, shipped("zibble_sky.xml"));
    ASSERT_NE(locked, shipped("episodes/main_game_2/episode.xml"));
    mirrorFolder(sourceData(), work.file("start/data"),
                 {{"episodes/main_game_1/episode.xml", episodeWithSteam()},
                  {"zibble_sky.xml", list},
                  {"episodes/main_game_2/episode.xml", locked}});
    ProgramRun program;
    program.setStartFolder(work.file("start"));
    program.storeWindowed("1");
    // Play, the play menu's main game, the second episode's tile, the box's left button.
    program.writeScript(click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 318) + click(460, 553, 545));
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "630", "--test-input",
                              program.scriptFile(), "--test-screenshot", "290:" + program.file("tree.png"),
                              "--test-screenshot", "450:" + program.file("box.png"), "--test-screenshot",
                              "620:" + program.file("menu.png")}),
              0)
        << program.output();
    if (const char* dir = std::getenv("ZS_SHOT_DIR"))
        for (const char* name : {"tree.png", "box.png", "menu.png"}) {
            std::error_code error;
            fs::copy_file(program.file(name), fs::path(dir) / (std::string("tree_artifacts_") + name),
                          fs::copy_options::overwrite_existing, error);
        }
    EXPECT_EQ(zs::test::errorLines(program.output()), std::vector<std::string>{}) << program.output();
    Screenshot tree, box, menu;
    ASSERT_TRUE(tree.load(program.file("tree.png")));
    ASSERT_TRUE(box.load(program.file("box.png")));
    ASSERT_TRUE(menu.load(program.file("menu.png")));
    EXPECT_LT(countNear(tree, 368, 170, 998, 600, kBoxPaper, 20), 100) << "no box before the pick";
    EXPECT_GT(countNear(box, 400, 420, 960, 510, kBoxPaper, 20), 20000) << "the artifacts box over the tree";
    // Its two artifacts, the whistle on the left and the amulet on the right, each a grey picture.
    for (const int pictureX : {533, 833}) {
        EXPECT_GT(countNear(box, pictureX - 50, 280, pictureX + 50, 370, {190, 190, 200}, 40), 1500)
            << "the picture at " << pictureX;
    }
    EXPECT_GT(countNear(box, 483, 530, 623, 560, kGreen, 40), 2000) << "the left button";
    // The artifacts menu: the whistle's tile with its available picture, no box left.
    EXPECT_GT(countNear(menu, 183, 185, 263, 265, kClosedPicture, 20), 2000) << "the artifacts menu";
    EXPECT_LT(countNear(menu, 400, 420, 960, 510, kBoxPaper, 20), 100) << "the box is gone";
}

INSTANTIATE_TEST_SUITE_P(BothForms, ArtifactsDisplay,
                         ::testing::Values(formCase(kLandscape, Places{1082, 223, 245, 813, 385, 1063, 494, true, 883}),
                                           formCase(kPortrait, Places{740, 182, 205, 362, 371, 612, 480, false, 371})),
                         FormName());

}  // namespace
