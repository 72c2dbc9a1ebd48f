#pragma once
// A test window program (a demo) run under an Xvfb of the display test's own:
//
//   zs::test::XvfbServer x(1024, 768);
//   zs::test::DemoRun demo(ZS_WIDGETS_DEMO);
//   demo.writeScript("10 press 39 315 0\n11 release 39 315 0\n");
//   ASSERT_EQ(demo.run(x, {"--test-frames", "40", "--test-screenshot", "5:" + demo.file("before.png")}), 0)
//       << demo.output();
//   demo.expectPixels({{"before.png", 780, 10, {72, 122, 201}, "the background"}}, 14);
//
// The demo runs windowed, with a settings folder of the run's own and without the leak check
// (Mesa's drivers keep allocations at exit). A script written is passed with --test-input-frames:
// its numbers count drawn frames, as the screenshots' do, never loop passes (those also turn
// while the window is not shown yet, so under load a script timed by them runs ahead).

#include <string>
#include <vector>

#include "TempDir.h"
#include "XvfbServer.h"
#include "kit/ofTypes.h"

namespace zs::test {

// A patch of a screenshot of the run (by its name) around (x, y) and the colour share of it should
// be near: the square of 2 * radius + 1 pixels a side, small by default for the thin things demos
// draw (a frame's border, a bar's end).
struct PixelCheck {
    std::string file;
    int x, y;
    ofColor color;
    std::string what;
    int radius = 2;
    double share = 0.75;
};

class DemoRun {
public:
    explicit DemoRun(std::string program);
    // See parseInputScript; the numbers are drawn frames.
    void writeScript(const std::string& text);
    // A file in the run's own folder (screenshots).
    std::string file(const std::string& name) const { return m_dir.file(name); }
    // The demo's own arguments, then test hooks: the exit code, -1 when it could not start or was
    // killed at timeoutMs.
    int run(const XvfbServer& x, std::vector<std::string> args, int timeoutMs = 90'000);
    // Standard output and error of the last run.
    const std::string& output() const { return m_output; }
    // Each patch near its colour; a miss is reported with the colour found at its centre. The
    // screenshots checked are kept under $ZS_KEEP_SCREENSHOTS as <suite>-<test>-<file>.
    void expectPixels(const std::vector<PixelCheck>& pixels, int tolerance) const;

private:
    TempDir m_dir;
    std::string m_program;
    std::string m_output;
    bool m_scripted = false;
};

}  // namespace zs::test
