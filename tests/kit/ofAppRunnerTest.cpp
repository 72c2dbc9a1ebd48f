#include "kit/ofAppRunner.h"

#include "kit/ofAppBaseWindow.h"
#include "kit/ofBaseApp.h"
#include "kit/ofGraphics.h"
#include "kit/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_trace;

struct TracingApp : ofBaseApp {
    void setup() override { g_trace += "setup "; }
    void exit() override { g_trace += "exit "; }
    ~TracingApp() override { g_trace += "deleted "; }
};

struct TracingWindow : ofAppBaseWindow {
    void setupOpenGL(int w, int h, int mode) override { g_trace += "gl " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(mode) + " "; }
    void initializeWindow() override { g_trace += "init "; }
    void runAppViaInfiniteLoop(ofBaseApp* app) override {
        g_trace += "loop ";
        app->setup();
    }
    ofPoint getWindowSize() override { return {640, 480}; }
};

}  // namespace

TEST(ofAppRunner, RunsTheWindowInOrderAndTheExitStepRunsHooksBeforeDeletingTheAppOnce) {
    g_trace.clear();
    TracingWindow window;
    ofSetupOpenGL(&window, 1366, 768, OF_WINDOW);
    auto* app = new TracingApp;
    app->mouseX = 5;
    ofRunApp(app);
    EXPECT_EQ(app->mouseX, 0);
    EXPECT_EQ(ofGetAppPtr(), app);
    EXPECT_EQ(ofGetWidth(), 640);  // the window's size, not the backend's
    ofAddExitHook([] { g_trace += "hook1 "; });
    ofAddExitHook([] { g_trace += "hook2 "; });
    ofExitApp();
    ofExitApp();
    EXPECT_EQ(g_trace, "gl 1366x768 0 init loop setup hook2 hook1 exit deleted ");
    EXPECT_EQ(ofGetAppPtr(), nullptr);
    ofSetWindowPtr(nullptr);
    RecordingGraphics g(300, 200);
    ScopedGraphics scope(&g);
    EXPECT_EQ(ofGetWidth(), 300);
}
