// The splash of both forms in the real program, full screen under an Xvfb of the test's own: the
// game's name over the planet, and the loading line filling while the data loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

// The full-screen window fills the form's Xvfb screen; the form's window size is the design's.
struct Places {
    int lineX, lineY, lineW;  // the loading line's groove in design units (its 14-unit height's middle)
};

// Frame number -> whether the splash showed in it, from --test-frame-times ("frame splash ...").
std::map<int, bool> splashFrames(const std::string& file) {
    std::map<int, bool> frames;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int frame = 0, splash = 0;
        if (fields >> frame >> splash) frames[frame] = splash != 0;
    }
    return frames;
}

class SplashLoadingDisplay : public DisplayTest<Places> {};

TEST_P(SplashLoadingDisplay, TheLineFillsWhileTheDataLoads) {
    const FormCase<Places>& form = GetParam();
    const float scale = std::min(static_cast<float>(form.screenW) / form.width, static_cast<float>(form.screenH) / form.height);
    const float ox = (form.screenW - form.width * scale) / 2, oy = (form.screenH - form.height * scale) / 2;
    const int y = static_cast<int>(oy + form.lineY * scale);
    const int x0 = static_cast<int>(ox + (form.lineX + 4) * scale), x1 = static_cast<int>(ox + (form.lineX + form.lineW - 4) * scale);

    program.storeWindowed("0");
    // The picture shows 1.5 s before the load starts: at 30 frames a second the load's frames come
    // after about 40, fewer while screenshots slow the frames down. Every frame is kept; those the
    // splash showed in count.
    std::vector<int> frames;
    for (int f = 1; f <= 90; ++f) frames.push_back(f);
    const ShotSeries shots(program.file("splash"), frames);
    std::vector<std::string> options = {"--test-frame-rate", "30", "--test-frames", "92", "--test-frame-times",
                                        program.file("times.txt")};
    shots.addOptions(options);
    ASSERT_EQ(run(options, 90'000), 0) << program.output();
    const std::map<int, bool> splash = splashFrames(program.file("times.txt"));
    ASSERT_FALSE(splash.empty()) << program.output();

    // The share of the line filled in gold, frame by frame while the splash showed.
    std::vector<std::pair<int, double>> filled;
    for (int f : frames) {
        const auto s = splash.find(f);
        if (s == splash.end() || !s->second) continue;
        Screenshot shot;
        if (!shot.load(shots.file(f))) continue;
        const int gold = shot.countNear(x0, y - 1, x1, y + 2, {253, 206, 100}, 40);
        filled.emplace_back(f, static_cast<double>(gold) / (3.0 * (x1 - x0)));
    }
    // The first splash frame, the first with the line partly filled and the last.
    std::vector<int> kept;
    if (!filled.empty()) kept = {filled.front().first, filled.back().first};
    for (const auto& [f, share] : filled)
        if (share > 0.05 && share < 0.95) {
            kept.push_back(f);
            break;
        }
    for (int f : kept) keepScreenshot(shots.file(f), keptName(std::to_string(f)));
    ASSERT_GE(filled.size(), 3u) << "splash frames shot";
    std::string trace;
    for (const auto& [f, share] : filled) trace += std::to_string(f) + ":" + std::to_string(share).substr(0, 4) + " ";
    SCOPED_TRACE(trace);
    EXPECT_LT(filled.front().second, 0.05) << "empty before the load";
    EXPECT_TRUE(std::any_of(filled.begin(), filled.end(), [](const auto& e) { return e.second > 0.05 && e.second < 0.95; }))
        << "part filled while the data loads";
    for (std::size_t i = 1; i < filled.size(); ++i)
        EXPECT_GE(filled[i].second + 0.02, filled[i - 1].second) << "never going back, frame " << filled[i].first;
    // The game's name in gold under the planet, above the line.
    Screenshot firstShot;
    ASSERT_TRUE(firstShot.load(shots.file(filled.front().first)));
    EXPECT_GT(firstShot.countNear(0, form.screenH * 6 / 10, form.screenW, y - static_cast<int>(30 * scale), {250, 200, 100}, 50),
              2000)
        << "the game's name";
}

INSTANTIATE_TEST_SUITE_P(Forms, SplashLoadingDisplay,
                         ::testing::Values(formCase(kLandscape, Places{423, 687, 520}), formCase(kPortrait, Places{252, 687, 520})),
                         FormName());

}  // namespace
