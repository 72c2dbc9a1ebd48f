// The episode tree in the real program under an Xvfb of the test's own, in both forms: the shipped
// main episodes, a completed one that asks before it is replayed, and a start-over by dragging
// the slide's handle onto its target, after which the episode's save is no longer completed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "MenuDisplaySupport.h"
#include "core/Base64.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

// Falls back to the working directory when the variable is not set, so a run by hand works from
// the source folder.
std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string rather than an
// error, and the callers below rely on that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before the program is started again.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A game save as XML: the device may keep it encoded.
std::string saveText(const std::string& path) {
    // Plain XML is recognised by its first character, "<", which base64 never contains. Anything
    // else is decoded.
    const std::string stored = readFile(path);
    return !stored.empty() && stored[0] == '<' ? stored : base64Decode(stored);
}

void writeSave(const std::string& path, const std::string& xml) {
    // The form is taken from the file as it stands, so this read has to come before the write.
    // rfind with position 0 looks at the very start only; a missing or empty file counts as
    // encoded.
    const bool encoded = readFile(path).rfind('<', 0) != 0;
    writeFile(path, encoded ? base64Encode(xml) : xml);
}

// What differs between landscape and portrait. The values are given by position where the suite is
// instantiated, so the order of the fields matters.
struct Places {
    int left;              // where the tree's page starts in the window
    int playMenuX, playMenuY;  // the main game's entry of the play menu
    int boxLeft;           // the message box's left edge
};
using Case = FormCase<Places>;

class TreeDisplay : public DisplayTest<Places> {};

TEST_P(TreeDisplay, ACompletedEpisodeAsksBeforeAReplayAndADraggedSlideStartsItOver) {
    const Case& f = GetParam();
    TempDir start;
    // The program runs on a copy of the data whose splash list is empty, so the saves and changes
    // of this test stay in the temporary folder.
    mirrorFolder(sourceDir() + "/data", start.file("data"), {{"splash.xml", "<Splashes/>\n"}});
    program.setStartFolder(start.path());
    program.storeWindowed("1");
    // A first run makes the player's profile and the first episode's save, which is then made a
    // completed one.
    ASSERT_EQ(run({"--test-after-splash", "--test-frames", "300"}), 0) << program.output();
    std::string savePath;
    // Searches the whole temp tree, because the folders above the save are not fixed here.
    for (const auto& entry : fs::recursive_directory_iterator(start.file("temp")))
        if (entry.path().filename() == "main_game_1_save.xml") savePath = entry.path().string();
    ASSERT_FALSE(savePath.empty()) << "no save of the first episode after the first run";
    std::string save = saveText(savePath);
    const auto flag = save.find("completed=\"0\"");
    // Must stop the test on failure: replace() at npos would throw.
    ASSERT_NE(flag, std::string::npos) << save.substr(0, 300);
    // 13 is the length of completed="0" with its quotes, and the new text is just as long, so the
    // rest of the save stays as it was.
    save.replace(flag, 13, "completed=\"1\"");
    writeSave(savePath, save);

    // The tree's parts in window pixels (the page's own units plus its place).
    const int cx = f.left + (f.width - f.left) / 2;
    // The tree is centred in the page, not in the window: a left edge of 390 moves cx 195 pixels
    // right of the window's middle, a left edge of 0 not at all.
    const int tileX = cx - 260 + 220, tileY = 198;  // the first episode's tile
    const int startOverY = 608;
    const int slideLeft = cx - 220;
    // The handle rests 32 pixels into the slide and its target lies at 378, so the drag covers 346
    // pixels.
    const int handleX = slideLeft + 32, handleY = 442, goalX = slideLeft + 378;
    const int yesX = f.boxLeft + 110, noX = f.boxLeft + 410, buttonY = 500;
    // Script lines begin with a frame number. The clicks lie far enough apart for the screens to
    // settle, and the screenshots are taken shortly before the next input.
    std::string script = click(610, f.width / 2, 340) + click(820, f.playMenuX, f.playMenuY);
    script += click(1200, tileX, tileY);   // the completed episode: a question
    script += click(1400, noX, buttonY);   // no: it stays
    script += click(1600, cx, startOverY);  // the slides come in
    script += "1900 press " + std::to_string(handleX) + " " + std::to_string(handleY) + " 0\n";
    // Six drags, three frames apart, move the handle gradually. Multiplying before dividing gives
    // offsets 57, 115, 173, 230, 288 and 346, so the last lands exactly on the target; six steps
    // of 346 / 6 = 57 would end 4 pixels short.
    for (int step = 1; step <= 6; ++step)
        script += std::to_string(1900 + 3 * step) + " drag " + std::to_string(handleX + (goalX - handleX) * step / 6) +
                  " " + std::to_string(handleY) + "\n";
    script += "1925 release " + std::to_string(goalX) + " " + std::to_string(handleY) + " 0\n";
    script += click(2100, yesX, buttonY);  // yes: wiped and started
    program.writeScript(script);
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "2400", "--test-input", program.scriptFile(), "--test-screenshot",
                              "1150:" + program.file("tree.png"), "--test-screenshot", "1350:" + program.file("asks.png"),
                              "--test-screenshot", "1550:" + program.file("stays.png"), "--test-screenshot",
                              "1850:" + program.file("slides.png"), "--test-screenshot", "2050:" + program.file("confirm.png"),
                              "--test-screenshot", "2380:" + program.file("game.png")}),
              0)
        << program.output();
    // The pictures are kept before any pixel is checked, so a failed expectation below still
    // leaves them to look at.
    for (const char* shot : {"tree", "asks", "stays", "slides", "confirm", "game"})
        keepScreenshot(program.file(std::string(shot) + ".png"), std::string("tree-") + f.name + "-" + shot + ".png");
    EXPECT_EQ(program.report()["width"], f.width);
    // Colours are matched with a tolerance and counted against rough limits, so smoothed edges and
    // a few similar pixels elsewhere do not decide the result.
    const ofColor gold{255, 210, 100}, green{70, 170, 90}, lockGold{230, 185, 85}, boxText{64, 32, 16},
        handleRed{150, 70, 60}, paper{235, 225, 200};

    Screenshot tree;
    ASSERT_TRUE(tree.load(program.file("tree.png")));
    EXPECT_GT(countNear(tree, tileX - 220, tileY - 48, tileX + 220, tileY + 48, gold, 40), 300)
        << "the completed episode's tile in its ready look";
    EXPECT_GT(countNear(tree, tileX + 164, tileY - 36, tileX + 204, tileY + 4, green, 30), 300) << "its tick";
    EXPECT_GT(countNear(tree, tileX + 160, tileY + 96, tileX + 200, tileY + 150, lockGold, 45), 200)
        << "the second episode is locked";
    EXPECT_LT(countNear(tree, slideLeft, 410, slideLeft + 440, 474, handleRed, 30), 50) << "no slide before the button";

    Screenshot asks;
    ASSERT_TRUE(asks.load(program.file("asks.png")));
    // The area is 460 x 200 = 92000 pixels; less than half must be paper, which leaves room for
    // the text and the frame.
    EXPECT_GT(countNear(asks, f.boxLeft + 30, 254, f.boxLeft + 490, 454, paper, 25), 40000) << "the replay question's box";
    EXPECT_TRUE(anyNear(asks, f.boxLeft + 30, 254, f.boxLeft + 490, 454, boxText, 30)) << "its text";
    Screenshot stays;
    ASSERT_TRUE(stays.load(program.file("stays.png")));
    EXPECT_LT(countNear(stays, f.boxLeft + 30, 254, f.boxLeft + 490, 454, paper, 25), 3000) << "no: the box is gone";
    EXPECT_GT(countNear(stays, tileX - 220, tileY - 48, tileX + 220, tileY + 48, gold, 40), 300) << "the tree stays";

    Screenshot slides;
    ASSERT_TRUE(slides.load(program.file("slides.png")));
    EXPECT_GT(countNear(slides, handleX - 28, handleY - 28, handleX + 28, handleY + 28, handleRed, 30), 500)
        << "the open episode's slide with its handle at home";
    // The same 56-pixel square as above, moved 80 pixels down to the second episode's row.
    EXPECT_LT(countNear(slides, handleX - 28, handleY + 52, handleX + 28, handleY + 108, handleRed, 30), 50)
        << "the locked episode has none";

    Screenshot confirm;
    ASSERT_TRUE(confirm.load(program.file("confirm.png")));
    EXPECT_GT(countNear(confirm, f.boxLeft + 30, 254, f.boxLeft + 490, 454, paper, 25), 40000) << "the start-over question";

    Screenshot game;
    ASSERT_TRUE(game.load(program.file("game.png")));
    EXPECT_LT(countNear(game, tileX - 220, tileY - 48, tileX + 220, tileY + 48, gold, 40), 50)
        << "the tree has given way to the episode";
    EXPECT_LT(countNear(game, f.boxLeft + 30, 254, f.boxLeft + 490, 454, paper, 25), 3000) << "no box is left";

    // Read again from disk, in whichever form the program left it. The test itself had set the
    // flag to 1.
    const std::string after = saveText(savePath);
    EXPECT_NE(after.find("completed=\"0\""), std::string::npos) << "the save is wiped: " << after.substr(0, 200);
    // A layout that names a widget class the program does not know would otherwise show up only in
    // the log.
    EXPECT_EQ(program.output().find("no class is registered"), std::string::npos) << program.output();
}

// The test runs once per form. The four numbers are the page's left edge, the play menu entry's x
// and y, and the box's left edge.
INSTANTIATE_TEST_SUITE_P(BothForms, TreeDisplay,
                         ::testing::Values(formCase(kLandscape, Places{390, 200, 180, 423}),
                                           formCase(kPortrait, Places{0, 512, 198, 252})),
                         FormName());

}  // namespace
