/*
 * Keeps the process's window and application pointers and routes the free functions to the window.
 * ofSetupOpenGL comes first, then ofRunApp, which hands control to the window's loop; ofExitApp
 * ends the application's life.
 */
#include "kit/ofAppRunner.h"

#include "kit/ofAppBaseWindow.h"
#include "kit/ofBaseApp.h"
#include "kit/ofUtils.h"
#include "platform/host/CrtRand.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

ofAppBaseWindow* g_window = nullptr;  // not owned
ofBaseApp* g_app = nullptr;           // owned once ofRunApp took it
bool g_exited = false;

std::vector<void (*)()>& exitHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// Without a window, a base-class object takes the calls, so the forwarders need no null checks.
ofAppBaseWindow& window() {
    static ofAppBaseWindow none;
    return g_window ? *g_window : none;
}

}  // namespace

void ofSetupOpenGL(ofAppBaseWindow* window, int w, int h, int screenMode) {
    g_window = window;
    g_window->setupOpenGL(w, h, screenMode);
}

void ofRunApp(ofBaseApp* app) {
    g_app = app;
    g_exited = false;
    app->mouseX = 0;
    app->mouseY = 0;
    // Registered before the loop starts, so leaving through std::exit inside a callback still runs
    // the exit step.
    std::atexit(ofExitApp);
    window().initializeWindow();
    const auto now = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    ofSeedRandom(host::clockSeed(now));
    // The multiplied tick, wrapping at 32 bits, gives the second generator a different input from
    // the same clock reading.
    host::decorationSrand(host::clockSeed(now * 2654435761u));
    ofResetElapsedTimeCounter();
    window().runAppViaInfiniteLoop(app);
}

void ofExitApp() {
    if (g_exited) return;
    // Set before the hooks run, so a hook that calls ofExitApp returns at once instead of
    // recursing.
    g_exited = true;
    // Iterates over a copy: a hook may add another without invalidating the iterators, but the
    // added one doesn't run in this pass.
    auto hooks = exitHooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    if (g_app) {
        g_app->exit();
        delete g_app;
        // Cleared last, so ofGetAppPtr still answers the application during its exit().
        g_app = nullptr;
    }
}

void ofAddExitHook(void (*hook)()) { exitHooks().push_back(hook); }

ofAppBaseWindow* ofGetWindowPtr() { return g_window; }
ofBaseApp* ofGetAppPtr() { return g_app; }
void ofSetWindowPtr(ofAppBaseWindow* w) { g_window = w; }

int ofGetFrameNum() { return window().getFrameNum(); }
float ofGetFrameRate() { return window().getFrameRate(); }
double ofGetLastFrameTime() { return window().getLastFrameTime(); }
void ofSetFrameRate(float rate) { window().setFrameRate(rate); }
void ofSetWindowPosition(int x, int y) { window().setWindowPosition(x, y); }
void ofSetWindowShape(int w, int h) { window().setWindowShape(w, h); }
void ofSetWindowTitle(const char* title) { window().setWindowTitle(title); }
ofPoint ofGetWindowSize() { return window().getWindowSize(); }
int ofGetScreenWidth() { return static_cast<int>(window().getScreenSize().x); }
int ofGetScreenHeight() { return static_cast<int>(window().getScreenSize().y); }
int ofGetWindowMode() { return window().getWindowMode(); }
void ofSetFullscreen(bool on) { window().setFullscreen(on); }
void ofToggleFullscreen() { window().toggleFullscreen(); }
void ofHideCursor() { window().hideCursor(); }
void ofShowCursor() { window().showCursor(); }
