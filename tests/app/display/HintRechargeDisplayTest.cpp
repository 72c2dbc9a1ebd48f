// The real program under an Xvfb of the test's own, in both forms, started with the first hint
// used up and a short recharge: the groups screen's hints show the first hint's countdown (the
// landscape pane, the portrait dialog); once the interval has passed the hint is back, and the log
// shows the "HINT_RECHARGED" notification with its icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/DisplayFixture.h"

namespace {

using namespace zs::test;

namespace fs = std::filesystem;
using zs::test::Screenshot;

// Seconds one recharge takes in the run: longer than the way to the hints on a busy machine,
// short enough for the run to see it end.
constexpr int kInterval = 30;

struct Point {
    int x, y;
};

struct Places {
    Point hints, log;      // the toolbar's hint and log buttons
    bool dialog;           // the hints are a dialog (a press outside closes it)
    // Where the first hint's countdown is written (its blue text): left, top, right, bottom.
    int timeLeft, timeTop, timeRight, timeBottom;
    // Where the log shows its first record's icon.
    int iconLeft, iconTop, iconRight, iconBottom;
};
using Case = FormCase<Places>;

std::string click(int frame, Point p) {
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return std::to_string(frame) + " press " + at + " 0\n" + std::to_string(frame + 1) + " release " + at + " 0\n";
}

// Pixels of the countdown's blue text (FF2050A0) in the box.
int blueText(const Screenshot& shot, const Case& f) {
    int count = 0;
    for (int y = f.timeTop; y < f.timeBottom; ++y)
        for (int x = f.timeLeft; x < f.timeRight; ++x) {
            const ofColor c = shot.at(x, y);
            count += c.b > 130 && c.r < 90 && c.g > 50 && c.g < 120 ? 1 : 0;
        }
    return count;
}

// Pixels of the recharged icon's green tick disc (60, 170, 70) in the box.
int greenTick(const Screenshot& shot, const Case& f) {
    int count = 0;
    for (int y = f.iconTop; y < f.iconBottom; ++y)
        for (int x = f.iconLeft; x < f.iconRight; ++x) count += shot.near(x, y, {60, 170, 70}, 30) ? 1 : 0;
    return count;
}

class HintRechargeDisplay : public DisplayTest<Places> {};

TEST_P(HintRechargeDisplay, TheEmptyHintCountsDownThenComesBackWithItsNotification) {
    const Case& f = GetParam();
    const fs::path work = program.file("work");
    fs::create_directories(work);
    const Point play{f.name[0] == 'l' ? 683 : 512, 384};
    // The data folder's settings file, written in the mirror in place of the shipped one's link:
    // the first hint used up, a short recharge.
    const std::string interval = std::to_string(kInterval);
    zs::test::mirrorDataWithStartScreen(work.string(), f.aspect, play.x, play.y,
                                        {{"config.txt", "initgame_params_hint1 0\ninitgame_params_hint1_buy 0\n"
                                                        "commodity_hint1_reload_time " + interval +
                                                            "\ncommodity_hint1_reload_time_freeorzorvan " + interval +
                                                            "\n"}});
    program.setStartFolder(work.string());
    program.storeWindowed("1");
    // At 60 frames a second at most: the hints are open from frame 260 (4 s or more after the
    // recharge began at the load), the interval is over by frame 1900 (31 s or more). The hints'
    // tutorial says the empty hint comes back; its Continue closes it. In portrait the first press
    // on the log button closes the hint dialog.
    const int last = 2100;
    std::string script = click(150, play) + click(260, f.hints) + click(300, {play.x, 501});
    if (f.dialog) script += click(1920, f.log);
    program.writeScript(script + click(1960, f.log));
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", std::to_string(last),
                              "--test-input", program.scriptFile(), "--test-screenshot",
                              "340:" + program.file("countdown.png"), "--test-screenshot",
                              "1900:" + program.file("recharged.png"), "--test-screenshot",
                              std::to_string(last - 20) + ":" + program.file("log.png")},
                          90'000),
              0)
        << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        for (const char* shot : {"countdown", "recharged", "log"})
            fs::copy_file(program.file(std::string(shot) + ".png"),
                          fs::path(keep) / (std::string("hint-recharge-") + f.name + "-" + shot + ".png"),
                          fs::copy_options::overwrite_existing);
    const auto report = program.report();
    EXPECT_EQ(report.at("frames"), report.at("splashFrames") + last) << "the program ran to its last frame";

    Screenshot countdown, recharged, log;
    ASSERT_TRUE(countdown.load(program.file("countdown.png")));
    ASSERT_TRUE(recharged.load(program.file("recharged.png")));
    ASSERT_TRUE(log.load(program.file("log.png")));
    EXPECT_GT(blueText(countdown, f), 60) << "the first hint's countdown";
    EXPECT_LT(blueText(recharged, f), 10) << "no countdown once the hint is back";
    EXPECT_GT(greenTick(log, f), 20) << "the recharged hint's icon in the log";
}

// Landscape: the hints and the log are the right pane; the countdown is 96 below the first entry's
// top. Portrait: the hint dialog above the toolbar's button, its countdown over the first entry's
// bar; the Log screen. The log's only record sits on its bottom edge, its icon first in its row.
INSTANTIATE_TEST_SUITE_P(
    BothForms, HintRechargeDisplay,
    ::testing::Values(formCase(kLandscape, Places{{574, 724}, {1227, 724}, false, 745, 243, 1085, 273, 730, 585, 795, 650}),
                      formCase(kPortrait, Places{{512, 726}, {920, 726}, true, 178, 530, 388, 568, 238, 592, 303, 657})),
    FormName());

}  // namespace
