#pragma once
// Options for tests only (no player passes them; --help does not list them):
//   --test-frames N            leave the main loop once frame N was drawn
//   --test-screenshot N:FILE   write the window as PNG after frame N is drawn (repeatable)
//   --test-input FILE          scripted input, see parseInputScript; its numbers count loop passes
//   --test-input-frames        the input script's numbers count drawn frames as --test-screenshot's
//                              do (so from the end of the splash with --test-after-splash): the
//                              events of N run once frame N is drawn
//   --test-pattern             draw the window's test pattern in place of the application
//   --test-after-splash        the frame numbers of --test-frames and --test-screenshot count the
//                              frames drawn after the splash screen ended (input passes do not)
//   --test-report FILE         at the end: frames, loop passes, updates, focus, mode, size, the last
//                              pointer position, the size hints, the ms from the program's start to
//                              its first frame and to the first frame after the splash; one
//                              "key=value" a line
//   --test-frame-rate N        at most N frames a second (the window's limiter; 60 without it), so
//                              that a script timed in frames leaves the same time to timed
//                              animations on an idle machine as on a busy one
//   --test-frame-clock         the program's clock (host::clock, wall and monotonic) moves by one
//                              frame's time (1000/rate ms) when a frame was drawn and by the pass's
//                              sleep when a pass after the first frame found the window hidden, so
//                              a script timed in frames sees the same game time on a busy machine
//                              as on an idle one; the frame limiter, the reports' ms and the
//                              network's timeouts keep the real clocks
//   --test-frame-times FILE    at the end: one line per drawn frame, "frame splash update draw swap",
//                              splash 1 while the splash showed, the rest main-thread ms (draw: the
//                              calls kept; swap: sending them to GL and the swap, 0 for a frame
//                              not shown because it equalled the last one)
//   --test-frame-cpu FILE      at the end: one line per drawn frame, "frame cpu", the main thread's
//                              CPU ms since the previous frame by its thread CPU clock (0 for the
//                              first), which other processes on a busy machine do not lengthen
//   --test-push-payload FILE   start as if opened from the push notification whose JSON the file
//                              holds (Linux has no push service)
//   --test-music-log FILE      every request of the music (a play list asked for, the current list
//                              resumed or held, a single track) appended, one a line
//   --test-seed N              every random sequence (the game's, decoration's, the C library's)
//                              starts from N, also where the game reseeds one from its clock
//   --test-draw-every-frame    a frame equal to the last one shown is drawn and shown all the same
//                              (benchmarks of the drawing)
//   --test-hold N:FILE         after frame N the frames drawn count for nothing (screenshots, input
//                              script, --test-frames) until FILE exists, so a test can send real X
//                              input from outside while the program waits at a known frame
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/FrameClock.h"
#include "platform/win/window/ofAppGlutWindow.h"

struct ScriptEvent {
    int pass = 0;         // the loop pass it runs at (1 for the first); passes go on without focus
    std::string command;  // move drag press release key keyup special specialup wheel iconify restore close fullscreen
    std::vector<int> args;
};

struct TestHookOptions {
    int frameLimit = 0;  // 0: none
    std::vector<std::pair<int, std::string>> screenshots;  // frame, file
    std::string inputFile;
    std::string reportFile;
    std::string frameTimesFile;
    std::string frameCpuFile;
    // Every address the program would open in the browser is appended here, one a line, instead.
    std::string openedLinksFile;
    std::string musicLogFile;  // "" for none
    std::string pushPayloadFile;  // "" for none
    int holdFrame = 0;            // 0: no hold
    std::string holdFile;         // the hold ends once it exists
    int frameRate = 0;  // 0: frames as fast as the loop turns
    bool testPattern = false;  // the window alone, without the application
    bool afterSplash = false;  // frame numbers count from the end of the splash
    bool inputByFrame = false;  // the input script's numbers are frame numbers
    bool drawEveryFrame = false;  // a frame equal to the last one shown is drawn all the same
    bool wholeFrames = false;     // every frame drawn whole, none patched over the last
    bool checkPatches = false;    // every patched frame compared with the same frame drawn whole
    bool frameClock = false;  // the program's clock moves by drawn frames
    bool fixedSeed = false;   // --test-seed given
    std::uint32_t seed = 0;
    std::string trustedCertificates;  // PEM file trusted for https besides the system's ("" none)
    std::string browserShot;          // PNG of the first page a login window shows ("" none)
    bool any() const {
        return frameLimit > 0 || frameRate > 0 || drawEveryFrame || wholeFrames || checkPatches || frameClock || !screenshots.empty() || !inputFile.empty() || !reportFile.empty() ||
               !frameTimesFile.empty() || !frameCpuFile.empty() ||
               !openedLinksFile.empty();
    }
};

// Takes the --test-* options out of the arguments; others are left as they are. A malformed
// option is logged and ignored.
TestHookOptions takeTestHookOptions(std::vector<std::string>& args);

// One event a line: "<pass> <command> <numbers...>"; "#" starts a comment. Key arguments are a
// decimal code or one character. Lines that cannot be read are logged with their number and skipped.
// The result is ordered by pass, lines of one pass in file order.
std::vector<ScriptEvent> parseInputScript(const std::string& text);

class TestHooks : public FrameHooks {
public:
    // With frameClock, installs its clock as host::clock until it goes.
    explicit TestHooks(TestHookOptions options);
    ~TestHooks() override;
    TestHooks(const TestHooks&) = delete;
    TestHooks& operator=(const TestHooks&) = delete;

    void beforePass(ofAppGlutWindow& window) override;
    void afterDraw(ofAppGlutWindow& window, int frame) override;
    void afterShow(ofAppGlutWindow& window) override;
    // Writes the report and frame-times files (once); the window's runner calls it when the loop ended.
    void writeReport(ofAppGlutWindow& window);

private:
    void run(ofAppGlutWindow& window, const ScriptEvent& event);

    TestHookOptions m_options;
    std::unique_ptr<host::FrameClock> m_clock;  // --test-frame-clock; null without it
    host::Clock* m_previousClock = nullptr;     // the one m_clock replaced
    std::vector<ScriptEvent> m_script;
    std::size_t m_next = 0;
    bool m_reported = false;
    int m_splashFrames = -1;  // frames drawn while the splash showed; -1 while it shows
    int m_lastFrame = 0;      // the last frame drawn, counted as the screenshots count; 0 before one
    int m_heldFrames = 0;     // frames drawn during the hold
    bool m_holdOver = false;
    int m_shotFrame = -1;     // the frame drawn and not yet shown, as the screenshots count; -1 for none
    SizingHints m_hints;  // read back at the first frame
    struct FrameSample {
        int frame;
        bool splash;
        ofAppGlutWindow::FrameWork work;
        double cpuMs;  // the main thread's CPU ms since the previous frame's hook (0 for the first)
    };
    std::vector<FrameSample> m_samples;  // kept only for --test-frame-times
    double m_lastCpuMs = -1;  // the main thread's CPU clock at the last sample; -1 before one
    double m_firstFrameMs = -1, m_interactiveMs = -1;  // since the program's start; -1 before
};
