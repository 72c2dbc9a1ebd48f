// The landscape groups screen played for twenty new elements in a real window under an Xvfb of
// the test's own, on a 1920 x 1080 screen (the 16:9 aspect): groups opened by tapping their
// pictures, elements dragged from pane to pane and out of the search list, the results left by
// their button; the panes, the search list, the first result and the log checked at chosen
// pixels, and the save holding every element made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/MemoryDevice.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using zs::test::Screenshot;

std::string savedText(const fs::path& folder) {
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

struct Drag {
    bool fromSearch = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<Drag> drags(const std::string& output) {
    std::vector<Drag> out;
    const std::regex line(R"(drag( from the search list)? \S+ (\d+),(\d+) -> \S+ (\d+),(\d+))");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        out.push_back({(*it)[1].matched, std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]),
                       std::stoi((*it)[5])});
    return out;
}

TEST(LandscapePlayDisplay, TwentyNewElementsMadeByDraggingAcrossThePanesAndOutOfTheSearchList) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir dir;
    dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
    const fs::path start = dir.file("start");
    fs::create_directories(start);
    fs::create_directory_symlink(fs::absolute(fs::path(zs::test::sourceDir()) / "data"), start / "data");
    std::string output;
    // The demo leaves once it is done: the frame limit only stops one that hangs.
    const int code = zs::test::runProgram(
        {ZS_LANDSCAPE_PLAY_DEMO, "20", dir.file(""), "--test-frames", "200000"},
        {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"}, 280'000,
        &output, start.string());
    ASSERT_EQ(code, 0) << output;
    // ZS_KEEP_SCREENSHOTS names a folder to keep the screenshots and the run's output in, for a look at them.
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS")) {
        for (const char* name : {"open.png", "search.png", "result.png", "log.png"})
            if (fs::exists(dir.file(name)))
                fs::copy_file(dir.file(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
        std::ofstream(fs::path(keep) / "play.txt") << output;
    }
    std::smatch made;
    ASSERT_TRUE(std::regex_search(output, made, std::regex(R"(made (\d+) new elements)"))) << output;
    EXPECT_GE(std::stoi(made[1]), 20) << output;
    EXPECT_NE(output.find("open Elements in the left pane"), std::string::npos) << output;
    const std::vector<Drag> all = drags(output);
    ASSERT_GE(all.size(), 20u) << output;
    int searched = 0;
    for (const Drag& d : all) {
        searched += d.fromSearch;
        EXPECT_LT(d.x0, 683) << "from the left pane";
        EXPECT_GT(d.x1, 683) << "onto the right pane";
    }
    EXPECT_GE(searched, 2) << output;

    // Every element made is in the save.
    const std::string saved = savedText(start / "temp");
    const std::regex element(R"(new element (\S+))");
    int checked = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), element), end; it != end; ++it, ++checked)
        EXPECT_NE(saved.find("\"" + (*it)[1].str() + "\""), std::string::npos) << (*it)[1];
    EXPECT_GE(checked, 20);

    // Before the first drag: both icons stand out of their panes.
    Screenshot open;
    ASSERT_TRUE(open.load(dir.file("open.png")));
    ASSERT_EQ(open.width(), 1366);
    const Drag& first = all[0];
    ASSERT_FALSE(first.fromSearch);
    const ofColor leftPane = open.at(600, 640), rightPane = open.at(1240, 640);
    EXPECT_LT(open.countNear(first.x0 - 10, first.y0 - 10, first.x0 + 10, first.y0 + 10, leftPane, 25), 200)
        << "the first icon in the left pane";
    EXPECT_LT(open.countNear(first.x1 - 10, first.y1 - 10, first.x1 + 10, first.y1 + 10, rightPane, 25), 200)
        << "the second icon in the right pane";

    // The search list in the left pane, the dragged icon among its items.
    Screenshot search;
    ASSERT_TRUE(search.load(dir.file("search.png")));
    const Drag* fromList = nullptr;
    for (const Drag& d : all)
        if (d.fromSearch && !fromList) fromList = &d;
    ASSERT_NE(fromList, nullptr);
    const ofColor listPane = search.at(600, 640);
    EXPECT_LT(search.countNear(fromList->x0 - 10, fromList->y0 - 10, fromList->x0 + 10, fromList->y0 + 10, listPane, 25),
              200)
        << "the list's icon";

    // The first result: the new element's picture in the middle of the result screen.
    Screenshot result;
    ASSERT_TRUE(result.load(dir.file("result.png")));
    const ofColor sky = result.at(10, 740);
    EXPECT_LT(result.countNear(643, 320, 723, 400, sky, 30), 3000) << "the new element's picture";

    // The log: the newest entries at the bottom of the right pane's log page.
    Screenshot log;
    ASSERT_TRUE(log.load(dir.file("log.png")));
    const ofColor logPane = log.at(1290, 100);
    EXPECT_GT(6400 - log.countNear(731, 560, 811, 640, logPane, 30), 1500) << "the newest entry's first icon";
}

}  // namespace
