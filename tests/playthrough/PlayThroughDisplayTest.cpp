// A new player's first minutes in the real program under an Xvfb of the test's own, on a
// 1920 x 1080 screen (the wide form): from the main menu through the play menu and the episode
// tree into the first episode, the first tutorial's taps and its reaction (Earth and Fire make
// Lava), a second reaction of the player's own (Water and Fire make Steam), each result left by
// its button, and the window closed. A second start in the same folder finds both elements in
// the save and on the groups screen. The logs of both runs hold no error lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/MemoryDevice.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using zs::test::Screenshot;

int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.near(x, y, color, tolerance) ? 1 : 0;
    return n;
}

// A press at the frame and its release two frames later.
std::string click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(frame) + " press" + at + std::to_string(frame + 2) + " release" + at;
}

// A press, six moves on the way and the release, two frames apart.
std::string drag(int frame, int x0, int y0, int x1, int y1) {
    std::string s = std::to_string(frame) + " press " + std::to_string(x0) + " " + std::to_string(y0) + " 0\n";
    for (int i = 1; i <= 6; ++i)
        s += std::to_string(frame + 2 * i) + " drag " + std::to_string(x0 + (x1 - x0) * i / 6) + " " +
             std::to_string(y0 + (y1 - y0) * i / 6) + "\n";
    return s + std::to_string(frame + 14) + " release " + std::to_string(x1) + " " + std::to_string(y1) + " 0\n";
}

// The way from the main menu into the first episode: the front planet ("Play"), the main game's
// entry of the play menu, the first episode's tile on the tree. Frames count from the end of the
// splash and the load.
std::string intoTheFirstEpisode() { return click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 198); }

// The element cards of an open group, left to right, 96 apart, in the first row of the left pane.
constexpr int kFirstCardX = 115, kCardStep = 96, kCardY = 208;
int cardX(int index) { return kFirstCardX + kCardStep * index; }
// The same cards in the right pane.
int rightCardX(int index) { return cardX(index) + 640; }

std::string allText(const fs::path& folder) {
    std::string all;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path());
        std::stringstream content;
        content << in.rdbuf();
        all += content.str();
    }
    return all;
}

// Lines of the program's log at the error level.
std::vector<std::string> errorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("OF_ERROR") != std::string::npos || line.find("OF_FATAL") != std::string::npos)
            lines.push_back(line);
    return lines;
}

void keep(const zs::test::ProgramRun& program, const std::vector<std::string>& shots) {
    const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS");
    if (!folder) return;
    for (const std::string& shot : shots)
        if (fs::exists(program.file(shot)))
            fs::copy_file(program.file(shot), fs::path(folder) / ("playthrough-" + shot),
                          fs::copy_options::overwrite_existing);
}

const ofColor kCard{252, 246, 230};  // an element card's cream

// Cream pixels of the name strip of the card at x in the first row (an empty slot shows the pane).
int cardCream(const Screenshot& shot, int x) { return countNear(shot, x - 30, kCardY + 7, x + 30, kCardY + 42, kCard, 25); }

TEST(PlayThroughDisplay, ANewPlayersFirstReactionsAreKeptForTheNextStart) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    const fs::path start = dir.file("start");
    fs::create_directories(start);
    fs::create_directory_symlink(fs::absolute(fs::path(zs::test::sourceDir()) / "data"), start / "data");

    // The first start: a fresh profile.
    zs::test::ProgramRun first;
    first.setStartFolder(start.string());
    first.storeWindowed("1");
    std::string script = intoTheFirstEpisode();
    script += click(560, 363, 364);                             // the tutorial: the left pane's group
    script += click(720, 1003, 364);                            // then the right pane's
    script += drag(900, cardX(2), kCardY, rightCardX(1), kCardY);  // Fire onto Earth
    script += click(1400, 683, 706);                            // the result's Continue
    script += click(1580, 363, 364) + click(1700, 1003, 364);   // both groups open again
    script += drag(1850, cardX(4), kCardY, rightCardX(2), kCardY);  // Water onto Fire
    script += click(2350, 683, 706);
    script += "2550 close\n";
    first.writeScript(script);
    const std::vector<std::string> firstShots = {"tree.png", "tutorial.png", "reaction.png", "lava.png",
                                                 "open.png", "steam.png", "back.png"};
    ASSERT_EQ(first.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "2700", "--test-input",
                            first.scriptFile(), "--test-screenshot", "290:" + first.file("tree.png"),
                            "--test-screenshot", "550:" + first.file("tutorial.png"), "--test-screenshot",
                            "960:" + first.file("reaction.png"), "--test-screenshot", "1390:" + first.file("lava.png"),
                            "--test-screenshot", "1840:" + first.file("open.png"), "--test-screenshot",
                            "2340:" + first.file("steam.png"), "--test-screenshot", "2500:" + first.file("back.png")}),
              0)
        << first.output();
    keep(first, firstShots);
    const auto report = first.report();
    EXPECT_LT(report.at("frames"), report.at("splashFrames") + 2700) << "the window's close ended the run";
    EXPECT_EQ(errorLines(first.output()), std::vector<std::string>{}) << first.output();

    const std::string saved = allText(start / "temp");
    EXPECT_NE(saved.find("\"Lava\""), std::string::npos) << "the tutorial's reaction is saved";
    EXPECT_NE(saved.find("\"Steam\""), std::string::npos) << "the player's own reaction is saved";

    Screenshot tutorial, lava, open, steam, back;
    ASSERT_TRUE(tutorial.load(first.file("tutorial.png")));
    ASSERT_TRUE(lava.load(first.file("lava.png")));
    ASSERT_TRUE(open.load(first.file("open.png")));
    ASSERT_TRUE(steam.load(first.file("steam.png")));
    ASSERT_TRUE(back.load(first.file("back.png")));
    ASSERT_EQ(tutorial.width(), 1366);
    // The tutorial's yellow arrow beside the left pane's group.
    EXPECT_GT(countNear(tutorial, 420, 330, 500, 400, {250, 210, 60}, 60), 800) << "the tutorial's arrow";
    // The results: the new element's card in the middle of the result screen, the Continue button.
    for (const Screenshot* result : {&lava, &steam}) {
        EXPECT_GT(countNear(*result, 625, 305, 745, 445, kCard, 25), 2000) << "the new element's card";
        EXPECT_GT(countNear(*result, 610, 690, 756, 720, {70, 150, 70}, 50), 1000) << "the Continue button";
    }
    // Both groups open after the first reaction: five cards in each pane, the sixth slot empty.
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(cardCream(open, cardX(i)), 600) << "left card " << i;
        EXPECT_GT(cardCream(open, rightCardX(i)), 600) << "right card " << i;
    }
    EXPECT_LT(cardCream(open, cardX(5)), 50) << "the sixth slot is empty";
    // Back on the groups screen after the second: the panes' pane colour around their group pictures.
    const ofColor pane = back.at(163, 364);
    EXPECT_GT(countNear(back, 113, 314, 213, 414, pane, 30), 5000) << "the groups screen again";

    // The second start in the same folder: into the episode again, the left group opened.
    zs::test::ProgramRun second;
    second.setStartFolder(start.string());
    second.storeWindowed("1");
    second.writeScript(intoTheFirstEpisode() + click(560, 363, 364) + "800 close\n");
    ASSERT_EQ(second.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "900", "--test-input",
                             second.scriptFile(), "--test-screenshot", "700:" + second.file("restored.png")}),
              0)
        << second.output();
    keep(second, {"restored.png"});
    EXPECT_EQ(errorLines(second.output()), std::vector<std::string>{}) << second.output();
    Screenshot restored;
    ASSERT_TRUE(restored.load(second.file("restored.png")));
    // Air, Earth, Fire, Lava, Steam, Water: six cards in the group's first row.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(cardCream(restored, cardX(i)), 600) << "card " << i << " after the restart";
    const std::string savedAgain = allText(start / "temp");
    EXPECT_NE(savedAgain.find("\"Lava\""), std::string::npos);
    EXPECT_NE(savedAgain.find("\"Steam\""), std::string::npos);
}

}  // namespace
