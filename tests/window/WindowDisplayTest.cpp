// The real program under an Xvfb of the test's own, through its test options.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/Screenshot.h"
#include "support/ProgramRun.h"
#include "support/XvfbServer.h"

namespace {

using zs::test::Screenshot;

// Each test starts an X server of its own, stores a window mode and writes an input script where
// it needs them, and runs the program to its end. Only then does it check what the run left: exit
// code, printed output, report, settings text or screenshot. The helpers share one ProgramRun, so
// settings and script stay in place for a later run in the same test, and must be written before
// the run they are meant for.
class WindowDisplayTest : public ::testing::Test {
protected:
    void storeWindowed(const std::string& value) { program.storeWindowed(value); }
    void writeScript(const std::string& text) { program.writeScript(text); }
    // The window alone: its test pattern in place of the application.
    int run(const zs::test::XvfbServer& x, std::vector<std::string> options) {
        options.push_back("--test-pattern");
        int code = program.run(x, options);
        output = program.output();
        return code;
    }
    // The tests read this copy with [], where a name the report lacks gives 0; a check for another
    // value therefore also proves that the entry is there.
    std::map<std::string, int> report() const { return program.report(); }
    std::string file(const std::string& name) const { return program.file(name); }

    zs::test::ProgramRun program;
    std::string output;
};

// A macro, since GTEST_SKIP returns from the function it stands in: inside a helper it would leave
// only the helper and the test would go on. The server is a local of the test, so it lives through
// all its runs.
#define START_XVFB(name, w, h)                                  \
    zs::test::XvfbServer name(w, h);                           \
    if (!name.running()) GTEST_SKIP() << name.error()

}  // namespace

TEST_F(WindowDisplayTest, FrameTimesListEveryDrawnFrameAndTheReportTheTimeToTheFirstFrame) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    ASSERT_EQ(run(x, {"--test-frames", "12", "--test-frame-times", file("times.txt")}), 0) << output;
    auto r = report();
    EXPECT_GT(r["firstFrameMs"], 0);
    EXPECT_LT(r["firstFrameMs"], 60000);
    EXPECT_GE(r["interactiveMs"], r["firstFrameMs"]) << "no splash: the first frame takes input";
    std::ifstream in(file("times.txt"));
    std::vector<int> frames;
    int frame = 0, splash = 0;
    double update = 0, draw = 0, swap = 0;
    // Stops at the first entry that does not give all five values, so a broken line shows up below
    // as too few frames.
    while (in >> frame >> splash >> update >> draw >> swap) {
        frames.push_back(frame);
        EXPECT_EQ(splash, 0);
        for (double ms : {update, draw, swap}) {
            EXPECT_GE(ms, 0.0) << "frame " << frame;
            EXPECT_LT(ms, 10000.0) << "frame " << frame;
        }
        EXPECT_GT(draw, 0.0) << "the pattern is drawn in frame " << frame;
    }
    ASSERT_EQ(frames.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frames[i], i + 1);
}

TEST_F(WindowDisplayTest, OpensA1366By768WindowOnAFullHdScreenAndDrawsThePatternThroughTheKit) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    ASSERT_EQ(run(x, {"--test-frames", "5", "--test-screenshot", "3:" + file("shot.png")}), 0) << output;
    auto r = report();
    EXPECT_EQ(r["width"], 1366);
    EXPECT_EQ(r["height"], 768);
    EXPECT_EQ(r["frames"], 5);
    EXPECT_EQ(r["mode"], 0);
    // what keeps the aspect while the user drags the border: the window manager's size hints
    EXPECT_EQ(r["minWidth"], 640);
    // 640 x 768 / 1366 is 359.8, cut to 359.
    EXPECT_EQ(r["minHeight"], 359);
    EXPECT_EQ(r["aspectWidth"], 1366);
    EXPECT_EQ(r["aspectHeight"], 768);

    Screenshot shot;
    ASSERT_TRUE(shot.load(file("shot.png")));
    ASSERT_EQ(shot.width(), 1366);
    ASSERT_EQ(shot.height(), 768);
    // The window's middle is at 683,384. The clip covers 587 to 778 across and 288 to 479 down,
    // 192 pixels each way with both ends, so the quarter samples at x 560 and 800 lie outside it
    // and the last two miss it by one pixel.
    const struct {
        int x, y;
        ofColor color;
        const char* what;
    } pixels[] = {
        {0, 0, {255, 0, 0}, "top-left corner: the texture's first texel at the origin (y down)"},
        {560, 300, {255, 0, 0}, "top-left quarter"},
        {800, 300, {0, 255, 0}, "top-right quarter"},
        {560, 470, {0, 0, 255}, "bottom-left quarter"},
        {800, 470, {255, 255, 255}, "bottom-right quarter"},
        {1365, 767, {255, 255, 255}, "bottom-right corner"},
        {682, 383, {255, 255, 0}, "inside the clip"},
        {587, 288, {255, 255, 0}, "the clip's top-left pixel"},
        {778, 479, {255, 255, 0}, "the clip's bottom-right pixel"},
        {586, 300, {255, 0, 0}, "just left of the clip"},
        {700, 480, {255, 255, 255}, "just below the clip"},
    };
    for (const auto& p : pixels) {
        EXPECT_TRUE(shot.near(p.x, p.y, p.color)) << p.what << " at " << p.x << "," << p.y << ": " << shot.at(p.x, p.y).r
                                                  << " " << shot.at(p.x, p.y).g << " " << shot.at(p.x, p.y).b;
    }
}

TEST_F(WindowDisplayTest, WithoutAStoredModeTheFirstStartIsFullScreen) {
    START_XVFB(x, 1600, 1200);
    ASSERT_EQ(run(x, {"--test-frames", "5"}), 0) << output;
    auto r = report();
    EXPECT_EQ(r["mode"], 1);
    EXPECT_EQ(r["width"], 1600);
    EXPECT_EQ(r["height"], 1200);
}

TEST_F(WindowDisplayTest, ASmallScreenGetsAShrunkWindow) {
    START_XVFB(x, 1024, 600);
    storeWindowed("1");
    ASSERT_EQ(run(x, {"--test-frames", "3"}), 0) << output;
    auto r = report();
    // 0.9 of the screen's width is 921.6, and 921.6 x 768 / 1366 gives a height of 518.1; both are
    // cut to whole pixels.
    EXPECT_EQ(r["width"], 921);
    EXPECT_EQ(r["height"], 518);
}

TEST_F(WindowDisplayTest, UpdatesStopWhileIconifiedAndResumeAfter) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    writeScript("10 iconify\n30 restore\n");
    // The script's numbers go on while the window is hidden, or the restore at 30 could not come.
    // The run still has to draw all 40 frames, and the picture at 35 falls after the restore.
    ASSERT_EQ(run(x, {"--test-frames", "40", "--test-input", program.scriptFile(), "--test-screenshot",
                      "35:" + file("after.png")}),
              0)
        << output;
    auto r = report();
    EXPECT_EQ(r["frames"], 40);
    // one update before the loop, then about one per frame (an exposure may draw without one,
    // the pass that hides the window updates before the news arrives): none while hidden
    EXPECT_NEAR(r["updates"], r["frames"] + 1, 2);
    // about twenty passes of the loop went by without focus, updating and drawing nothing
    EXPECT_GE(r["passes"] - r["updates"], 15);
    auto lost = output.find("focus: lost [1]");
    auto back = output.find("focus: visible [2]");
    // npos is the largest value, so without these two checks a missing second line would pass the
    // comparison of the order.
    ASSERT_NE(lost, std::string::npos) << output;
    ASSERT_NE(back, std::string::npos) << output;
    EXPECT_LT(lost, back);
    Screenshot shot;
    ASSERT_TRUE(shot.load(file("after.png")));
    EXPECT_TRUE(shot.near(800, 300, {0, 255, 0}));
}

TEST_F(WindowDisplayTest, ScriptedPointerEventsReachTheApplication) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    writeScript("3 move 100 200\n4 press 300 400 2\n");
    // The events start at 3 because the window drops pointer events before its first frame. The
    // report holds the last position: the press at 300,400 replaces the move to 100,200.
    ASSERT_EQ(run(x, {"--test-frames", "6", "--test-input", program.scriptFile()}), 0) << output;
    auto r = report();
    EXPECT_EQ(r["mouseX"], 300);
    EXPECT_EQ(r["mouseY"], 400);
}

// The only client of its X server: the screen-size check before the window must not close the
// server's last connection (the server then resets and refuses the window's own for a moment).
TEST_F(WindowDisplayTest, TwentyStartsOnAServerWithNoOtherClientAllOpenTheirWindow) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    for (int start = 1; start <= 20; ++start) {
        // One server serves all twenty runs, and each program has ended before the next one
        // starts.
        ASSERT_EQ(run(x, {"--test-frames", "1"}), 0) << "start " << start << ":\n" << output;
        EXPECT_EQ(report()["frames"], 1) << "start " << start;
    }
}

TEST_F(WindowDisplayTest, ClosingTheWindowEndsTheProgramNormally) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    writeScript("5 close\n");
    // The frame limit is far out of reach, so a count below 100 shows that the close at 5 ended
    // the run and not the limit.
    ASSERT_EQ(run(x, {"--test-frames", "100000", "--test-input", program.scriptFile()}), 0) << output;
    EXPECT_LT(report()["frames"], 100);
    EXPECT_NE(output.find("focus: lost"), std::string::npos) << output;
}

TEST_F(WindowDisplayTest, LeftAltF4LeavesThroughTheDevice) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    // GLUT's left Alt and F4 special keys
    writeScript("5 special 116\n6 special 4\n");
    // The script never releases Alt, so it is still down when F4 arrives one step later.
    ASSERT_EQ(run(x, {"--test-frames", "100000", "--test-input", program.scriptFile()}), 0) << output;
    EXPECT_LT(report()["frames"], 100);
}

TEST_F(WindowDisplayTest, RightAltEnterSwitchesToFullScreenAndBack) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    // GLUT's right Alt, then Enter: full screen; Enter again: back to the window
    writeScript("5 special 117\n6 key 13\n7 keyup 13\n");
    ASSERT_EQ(run(x, {"--test-frames", "15", "--test-input", program.scriptFile()}), 0) << output;
    auto r = report();
    EXPECT_EQ(r["width"], 1920);
    EXPECT_EQ(r["height"], 1080);
    EXPECT_EQ(r["mode"], 0);  // the window's own mode and the stored one are not touched
    EXPECT_NE(program.settingsText().find("Windowed=1"), std::string::npos);
    writeScript("5 special 117\n6 key 13\n7 keyup 13\n15 key 13\n");
    // The stored mode is still 1, so this run opens a window again. Enter at 6 fills the screen,
    // and after its release at 7 the Enter at 15 switches back; right Alt is not released in
    // between.
    ASSERT_EQ(run(x, {"--test-frames", "25", "--test-input", program.scriptFile()}), 0) << output;
    r = report();
    EXPECT_EQ(r["width"], 1366);
    EXPECT_EQ(r["height"], 768);
}

TEST_F(WindowDisplayTest, TogglingTheModeStoresItForTheNextStart) {
    START_XVFB(x, 1920, 1080);
    storeWindowed("1");
    writeScript("5 fullscreen\n");
    // The script is written but not passed to this run, which therefore shows the state before the
    // switch.
    ASSERT_EQ(run(x, {"--test-frames", "15"}), 0) << output;
    EXPECT_EQ(report()["mode"], 0);
    ASSERT_EQ(run(x, {"--test-frames", "15", "--test-input", program.scriptFile()}), 0) << output;
    auto r = report();
    EXPECT_EQ(r["mode"], 1);
    EXPECT_EQ(r["width"], 1920);
    EXPECT_NE(program.settingsText().find("Windowed=0"), std::string::npos);
    // With no script and no new storeWindowed, full screen can only come from what the run before
    // stored.
    ASSERT_EQ(run(x, {"--test-frames", "5"}), 0) << output;
    EXPECT_EQ(report()["mode"], 1);
}
