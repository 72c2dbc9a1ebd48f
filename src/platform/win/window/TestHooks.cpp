/*
 * Reads the test options and drives the game window from them through the frame hooks. beforePass
 * plays the input script's due events; afterDraw moves the frame clock, takes timing samples and
 * turns the window's frame number into the counted one, without splash and held frames where the
 * options ask for that. That count is shared: m_lastFrame times scripted input, and m_shotFrame
 * tells afterShow which screenshots are due, so afterDraw has to come before afterShow for the
 * same frame. writeReport comes last, when the loop has ended, and writes what was gathered.
 */
#include "platform/win/window/TestHooks.h"

#include "kit/TypedText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <time.h>

#include "core/StringUtils.h"
#include "kit/ofBaseApp.h"
#include "platform/win/window/WinSplash.h"
#include "kit/ofImage.h"
#include "kit/ofLog.h"
#include "platform/host/Files.h"

namespace {

// Taken while the program loads, before main: its start but for the exec and the dynamic linking.
const auto kProgramStart = std::chrono::steady_clock::now();

double millisSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

// A decimal number, sign allowed.
bool readNumber(const std::string& text, int& out) {
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. Empty text needs its own test, since end would then stand on the terminator as
    // after a good number. The range also refuses overflow, which strtol clamps to the limits of
    // long, and keeps the cast to int exact. On failure out is left alone.
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

// The counts leave out the pass and the command itself: "5 press 100 200 2" has three arguments.
// run() reads a[0] and a[1] without a check and relies on these minimums, so a command that reads
// more needs its row changed too.
struct CommandShape {
    const char* name;
    std::size_t minArgs, maxArgs;
};
constexpr CommandShape kCommands[] = {
    {"move", 2, 2},    {"drag", 2, 2},      {"press", 2, 3},   {"release", 2, 3}, {"key", 1, 1},
    {"keyup", 1, 1},   {"special", 1, 1},   {"specialup", 1, 1}, {"wheel", 3, 3}, {"iconify", 0, 0},
    {"restore", 0, 0}, {"close", 0, 0},     {"fullscreen", 0, 0},
};

}  // namespace

TestHookOptions takeTestHookOptions(std::vector<std::string>& args) {
    TestHookOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A search that may only start at position 0 is a prefix test; words without the prefix go
        // back to the caller.
        if (a.rfind("--test-", 0) != 0) {
            rest.push_back(a);
            continue;
        }
        if (a == "--test-pattern") {
            options.testPattern = true;
            continue;
        }
        if (a == "--test-after-splash") {
            options.afterSplash = true;
            continue;
        }
        if (a == "--test-input-frames") {
            options.inputByFrame = true;
            continue;
        }
        if (a == "--test-draw-every-frame") {
            options.drawEveryFrame = true;
            continue;
        }
        if (a == "--test-whole-frames") {
            options.wholeFrames = true;
            continue;
        }
        if (a == "--test-check-patches") {
            options.checkPatches = true;
            continue;
        }
        if (a == "--test-frame-clock") {
            options.frameClock = true;
            continue;
        }
        // Switches without a value must be handled above this point. From here on the next word is
        // consumed as the value, even for an unknown name: "--test-other x" loses both words and
        // is logged as ignored.
        if (i + 1 >= args.size()) {
            ofLogError("TestHooks") << a << " needs a value";
            continue;
        }
        const std::string& value = args[++i];
        int n = 0;
        // The value checks are part of each condition, so a bad value matches no branch and ends
        // in the last one. "--test-frames 0" is logged there and frameLimit keeps its 0, which
        // means no limit.
        if (a == "--test-frames" && readNumber(value, n) && n > 0) {
            options.frameLimit = n;
        } else if (a == "--test-seed" && readNumber(value, n) && n >= 0) {
            options.fixedSeed = true;
            options.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--test-frame-rate" && readNumber(value, n) && n > 0) {
            options.frameRate = n;
        } else if (a == "--test-screenshot" && value.find(':') != std::string::npos &&
                   readNumber(value.substr(0, value.find(':')), n) && n > 0) {
            // The first colon splits the value, so "30:shots/a:b.png" gives frame 30 and the file
            // "shots/a:b.png". Each use adds an entry.
            options.screenshots.emplace_back(n, value.substr(value.find(':') + 1));
        } else if (a == "--test-hold" && value.find(':') != std::string::npos &&
                   readNumber(value.substr(0, value.find(':')), n) && n > 0) {
            options.holdFrame = n;
            // Unlike screenshots there is one hold: a later --test-hold replaces both the frame
            // and the file.
            options.holdFile = value.substr(value.find(':') + 1);
        } else if (a == "--test-input") {
            options.inputFile = value;
        } else if (a == "--test-report") {
            options.reportFile = value;
        } else if (a == "--test-push-payload") {
            options.pushPayloadFile = value;
        } else if (a == "--test-frame-times") {
            options.frameTimesFile = value;
        } else if (a == "--test-frame-cpu") {
            options.frameCpuFile = value;
        } else if (a == "--test-trusted-certificates") {
            options.trustedCertificates = value;
        } else if (a == "--test-browser-shot") {
            options.browserShot = value;
        } else if (a == "--test-opened-links") {
            options.openedLinksFile = value;
        } else if (a == "--test-music-log") {
            options.musicLogFile = value;
        } else {
            ofLogError("TestHooks") << "ignored " << a << " " << value;
        }
    }
    args = rest;
    return options;
}

std::vector<ScriptEvent> parseInputScript(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut is made before the line is split, so "#" cannot be given as a key character: "12
        // key #" becomes "12 key" and fails the argument count. Its code works: "12 key 35".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        // Blank and comment-only lines are passed over without a log line, but still count towards
        // the line number.
        if (parts.empty()) continue;
        ScriptEvent event;
        bool ok = parts.size() >= 2 && readNumber(parts[0], event.pass) && event.pass > 0;
        const CommandShape* shape = nullptr;
        if (ok) {
            event.command = parts[1];
            for (const CommandShape& c : kCommands) {
                if (event.command == c.name) shape = &c;
            }
            // The subtraction is unsigned; it cannot wrap because ok already means at least two
            // parts.
            ok = shape && parts.size() - 2 >= shape->minArgs && parts.size() - 2 <= shape->maxArgs;
        }
        bool keyArgument = event.command == "key" || event.command == "keyup";
        for (std::size_t i = 2; ok && i < parts.size(); ++i) {
            int v = 0;
            const std::string& word = parts[i];
            // A single digit is read as a code, not as a character: "key a" gives 97, "key 5"
            // gives 5, and the 5 key itself is "key 53".
            if (keyArgument && word.size() == 1 && !std::isdigit(static_cast<unsigned char>(word[0]))) {
                v = static_cast<unsigned char>(word[0]);
            } else {
                ok = readNumber(word, v);
            }
            event.args.push_back(v);
        }
        if (!ok) {
            ofLogError("TestHooks") << "input script line " << number << " skipped: " << line;
            continue;
        }
        events.push_back(event);
    }
    // beforePass walks the list with one index and stops at the first event not yet due, so a late
    // event placed early would hold back those behind it. The stable sort keeps a press before its
    // release when both name the same pass.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; });
    return events;
}

// The clock is installed here and not at the first pass, so code that runs between construction
// and the loop reads it as well. An unreadable script is logged and leaves the run without
// scripted input.
TestHooks::TestHooks(TestHookOptions options) : m_options(std::move(options)) {
    if (m_options.frameClock) {
        m_clock = std::make_unique<host::FrameClock>();
        m_previousClock = host::setClock(m_clock.get());
    }
    if (!m_options.inputFile.empty()) {
        std::string text;
        if (host::readFileAppend(m_options.inputFile, text)) {
            m_script = parseInputScript(text);
        } else {
            ofLogError("TestHooks") << "cannot read input script " << m_options.inputFile;
        }
    }
}

TestHooks::~TestHooks() {
    // Put back before the members go, so the host does not keep a pointer to the freed clock.
    if (m_clock) host::setClock(m_previousClock);
}

// Runs all events that are due, not just those of the exact number, so a count that moves on by
// more than one loses none. When frames are counted, m_lastFrame is 0 until the first counted
// frame and event numbers start at 1, so nothing plays early; an event for frame 3 plays in the
// pass after frame 3 was drawn.
void TestHooks::beforePass(ofAppGlutWindow& window) {
    // A hidden pass sleeps instead of drawing; the time before the first frame is the window's
    // mapping, which depends on the machine, and counts for nothing.
    if (m_clock && !window.hasFocus() && m_firstFrameMs >= 0) m_clock->advance(window.hiddenSleepMs());
    // The window's settings are made in the first pass because the constructor is given no window.
    // Later passes leave them as they are.
    if (m_options.frameRate > 0 && window.passCount() <= 1) window.setFrameRate(static_cast<float>(m_options.frameRate));
    if (m_options.drawEveryFrame && window.passCount() <= 1) window.setDropUnchangedFrames(false);
    if (m_options.wholeFrames && window.passCount() <= 1) window.setKeepFrames(false);
    if (m_options.checkPatches && window.passCount() <= 1) window.setCheckPatches(true);
    // Frames are what the screens show, passes only how often the loop turned.
    const int now = m_options.inputByFrame ? m_lastFrame : window.passCount();
    while (m_next < m_script.size() && m_script[m_next].pass <= now) run(window, m_script[m_next++]);
}

// Pointer and key events enter through the window's static input handlers and not through the
// application. The argument counts were checked by parseInputScript; events from elsewhere would
// have to keep to kCommands too.
void TestHooks::run(ofAppGlutWindow& window, const ScriptEvent& e) {
    const auto& a = e.args;
    // Serves the optional button of press and release: without it the button is 0, GLUT's left
    // one, so "press 100 200 2" is needed for the right one.
    auto arg = [&](std::size_t i, int fallback) { return i < a.size() ? a[i] : fallback; };
    if (e.command == "move") {
        ofAppGlutWindow::onPassiveMotion(a[0], a[1]);
    } else if (e.command == "drag") {
        ofAppGlutWindow::onMotion(a[0], a[1]);
    } else if (e.command == "press") {
        ofAppGlutWindow::onMouse(arg(2, 0), 0 /*GLUT_DOWN*/, a[0], a[1]);
    } else if (e.command == "release") {
        ofAppGlutWindow::onMouse(arg(2, 0), 1 /*GLUT_UP*/, a[0], a[1]);
    } else if (e.command == "key") {
        ofAppGlutWindow::onKeyboard(static_cast<unsigned char>(a[0]), 0, 0);
        // a character key also types its character, as the input method would
        if (kit::hasTypedTextSource() && kit::isCharacterKey(static_cast<unsigned char>(a[0])))
            ofAppGlutWindow::onTypedText(static_cast<unsigned char>(a[0]));
    } else if (e.command == "keyup") {
        ofAppGlutWindow::onKeyboardUp(static_cast<unsigned char>(a[0]), 0, 0);
    } else if (e.command == "special") {
        ofAppGlutWindow::onSpecial(a[0], 0, 0);
    } else if (e.command == "specialup") {
        ofAppGlutWindow::onSpecialUp(a[0], 0, 0);
    } else if (e.command == "wheel") {
        ofAppGlutWindow::onMouseWheel(0, a[0], a[1], a[2]);
    } else if (e.command == "iconify") {
        window.iconify();
    } else if (e.command == "restore") {
        window.restore();
    } else if (e.command == "close") {
        window.requestClose();
    } else if (e.command == "fullscreen") {
        window.toggleFullscreen();
    }
}

// The order matters: the timing samples use the window's own frame number and come before the
// early returns, so splash and held frames are sampled too. After that, frame is reduced step by
// step to the counted number.
void TestHooks::afterDraw(ofAppGlutWindow& window, int frame) {
    // the next update sees this frame's time gone
    if (m_clock) m_clock->advance(1000.0 / (m_options.frameRate > 0 ? m_options.frameRate : 60));
    // the window is gone once the loop ended: read what the report needs of it now
    if (frame == 1) {
        m_hints = window.serverSizingHints();
        m_firstFrameMs = millisSinceStart();
    }
    const bool splash = isSplashShowing();
    // This is the first frame without the splash, so the ones before it are the splash's: if that
    // is frame 41, m_splashFrames becomes 40 and frame 41 counts as 1 below. The value is set
    // once; a splash showing again later would not restart the count.
    if (m_splashFrames < 0 && !splash) {
        m_splashFrames = frame - 1;
        m_interactiveMs = millisSinceStart();
    }
    if (!m_options.frameTimesFile.empty() || !m_options.frameCpuFile.empty()) {
        // the previous frame's swap came after its hook; this frame's comes after this one
        if (!m_samples.empty()) m_samples.back().work.swapMs = window.lastFrameWork().swapMs;
        // the main thread's own CPU time, which other processes on a busy machine do not lengthen
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        const double cpuMs = static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
        m_samples.push_back({frame, splash, window.lastFrameWork(), m_lastCpuMs < 0 ? 0.0 : cpuMs - m_lastCpuMs});
        // At this point the window still reports the swap of an earlier frame. The 0 stands until
        // the next afterDraw, or writeReport for the last frame, fills in the real time.
        m_samples.back().work.swapMs = 0;
        m_lastCpuMs = cpuMs;
    }
    if (m_options.afterSplash) {
        // Returning here leaves m_lastFrame at 0 and m_shotFrame at -1, so splash frames trigger
        // neither frame-timed input, screenshots nor the frame limit.
        if (m_splashFrames < 0) return;
        frame -= m_splashFrames;
    }
    frame -= m_heldFrames;
    // Held frames are taken off, so the count goes on without a gap. With 40 splash frames and a
    // hold at 10, frame 51 counts as 11 and is held; if 51 to 55 are held, frame 56 gives 56 - 40
    // - 5 = 11 and is the first to count again.
    if (m_options.holdFrame > 0 && !m_holdOver && frame > m_options.holdFrame) {
        std::error_code error;
        // With an error code the check does not throw on a file system error; it answers false and
        // the hold goes on.
        if (!std::filesystem::exists(m_options.holdFile, error)) {
            ++m_heldFrames;
            return;
        }
        // The file is not looked for again, so it may be deleted once the hold has ended.
        m_holdOver = true;
    }
    m_lastFrame = frame;
    m_shotFrame = frame;
    if (m_options.frameLimit > 0 && frame >= m_options.frameLimit) window.leaveMainLoop();
}

void TestHooks::afterShow(ofAppGlutWindow& window) {
    // the frame as the window shows it, patched or whole
    const int frame = m_shotFrame;
    // The number is used up by one show. A show after a splash or held frame finds -1 and takes no
    // picture, and no frame is taken twice.
    m_shotFrame = -1;
    if (frame < 0) return;
    for (const auto& [at, file] : m_options.screenshots) {
        // The list is searched to its end, since several files may ask for the same frame.
        if (at != frame) continue;
        ofImage shot;
        ofPoint size = window.getWindowSize();
        if (!shot.grabScreen(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)) || !shot.saveImage(file)) {
            ofLogError("TestHooks") << "no screenshot of frame " << frame << " to " << file;
        }
    }
}

void TestHooks::writeReport(ofAppGlutWindow& window) {
    if (m_reported) return;
    // Set before any writing, so a file that could not be written is logged and not tried again.
    m_reported = true;
    if (!m_options.frameTimesFile.empty()) {
        // The last frame has no later afterDraw to fetch its swap time, so it is read here.
        if (!m_samples.empty()) m_samples.back().work.swapMs = window.lastFrameWork().swapMs;
        std::ostringstream times;
        for (const FrameSample& s : m_samples) {
            char line[128];
            std::snprintf(line, sizeof line, "%d %d %.4f %.4f %.4f\n", s.frame, s.splash ? 1 : 0, s.work.updateMs,
                          s.work.drawMs, s.work.swapMs);
            times << line;
        }
        if (!host::writeFileAtomic(m_options.frameTimesFile, times.str()))
            ofLogError("TestHooks") << "cannot write " << m_options.frameTimesFile;
    }
    if (!m_options.frameCpuFile.empty()) {
        std::ostringstream cpu;
        for (const FrameSample& s : m_samples) {
            char line[64];
            std::snprintf(line, sizeof line, "%d %.4f\n", s.frame, s.cpuMs);
            cpu << line;
        }
        if (!host::writeFileAtomic(m_options.frameCpuFile, cpu.str()))
            ofLogError("TestHooks") << "cannot write " << m_options.frameCpuFile;
    }
    // The two timing files above do not depend on the report and are written without it as well.
    if (m_options.reportFile.empty()) return;
    std::ostringstream out;
    // Times are cut to whole milliseconds. A run that ends while the splash still shows reports -1
    // for both splashFrames and interactiveMs.
    out << "frames=" << window.getFrameNum() << "\n"
        << "passes=" << window.passCount() << "\n"
        << "updates=" << window.updateCount() << "\n"
        << "focus=" << (window.hasFocus() ? 1 : 0) << "\n"
        << "mode=" << window.getWindowMode() << "\n"
        << "splashFrames=" << m_splashFrames << "\n"
        << "firstFrameMs=" << static_cast<long>(m_firstFrameMs) << "\n"
        << "interactiveMs=" << static_cast<long>(m_interactiveMs) << "\n"
        << "droppedFrames=" << window.droppedFrames() << "\n"
        << "patchedFrames=" << window.patchedFrames() << "\n"
        << "patchMismatches=" << window.patchMismatches() << "\n"
        << "partPresents=" << window.partPresents() << "\n"
        << "presentMismatches=" << window.presentMismatches() << "\n"
        << "presentChecks=" << window.presentChecks() << "\n";
    ofPoint size = window.getWindowSize();
    out << "width=" << size.x << "\nheight=" << size.y << "\n";
    // The pointer lines are left out when the window has no application, so a reader of the report
    // cannot count on them.
    if (ofBaseApp* app = window.app()) out << "mouseX=" << app->mouseX << "\nmouseY=" << app->mouseY << "\n";
    const SizingHints& hints = m_hints;
    out << "minWidth=" << hints.minWidth << "\nminHeight=" << hints.minHeight << "\naspectWidth=" << hints.aspectWidth
        << "\naspectHeight=" << hints.aspectHeight << "\n";
    if (!host::writeFileAtomic(m_options.reportFile, out.str()))
        ofLogError("TestHooks") << "cannot write " << m_options.reportFile;
}
