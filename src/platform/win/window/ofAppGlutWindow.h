#pragma once
// The one GLUT window of the process. It makes the GL context (a compatibility context: fixed
// function and client arrays) and installs the GL graphics backend, registers the GLUT callbacks
// and drives the application: set-up once, then update and draw every frame while the window is
// active, input as it comes. The focus gate: nothing is updated or drawn while the window is
// hidden or fully covered; the loop then sleeps 100 ms a pass. Closing the window leaves the main
// loop, so the runner's exit step runs before the process ends. Main thread only.

#include <chrono>
#include <memory>
#include <string>

#include "kit/ofAppBaseWindow.h"
#include "platform/win/window/WindowRules.h"

class GlGraphics;
class ScopedGraphics;
class FrameHooks;
class XTextInput;

class ofAppGlutWindow : public ofAppBaseWindow {
public:
    ofAppGlutWindow();
    ~ofAppGlutWindow() override;
    ofAppGlutWindow(const ofAppGlutWindow&) = delete;
    ofAppGlutWindow& operator=(const ofAppGlutWindow&) = delete;

    void setupOpenGL(int w, int h, int screenMode) override;
    void initializeWindow() override;
    void runAppViaInfiniteLoop(ofBaseApp* app) override;

    void hideCursor() override;
    void showCursor() override;
    void setWindowPosition(int x, int y) override;
    void setWindowShape(int w, int h) override;

    int getFrameNum() override { return m_frameCount; }
    float getFrameRate() override { return m_frameRate; }
    double getLastFrameTime() override { return m_lastFrameTime; }
    ofPoint getWindowPosition() override;
    ofPoint getWindowSize() override;
    ofPoint getScreenSize() override;

    void setFrameRate(float rate) override;
    void setWindowTitle(const char* title) override;
    int getWindowMode() override { return m_windowMode; }
    void setFullscreen(bool on) override;
    void toggleFullscreen() override;
    void enableSetupScreen() override { m_setupScreen = true; }
    void disableSetupScreen() override { m_setupScreen = false; }
    void iconify() override;
    // Shows the window again after iconify (where no window manager iconifies, it was hidden).
    void restore();
    // Asks the window to close as the window manager's close button does.
    void requestClose();
    // Ends the main loop after the current pass.
    void leaveMainLoop();
    // Ends the main loop at the start of the next pass, before its input and update: for requests
    // made inside the application's frame (the exit box's Yes), whose focus loss would otherwise
    // free what the frame's callers still hold.
    void leaveMainLoopSoon() { m_leaveRequested = true; }

    // The size hints the X server holds for the window (what a window manager obeys while the
    // user drags the border); all 0 without a window.
    SizingHints serverSizingHints();

    // GLUT display string; empty for the default mode (set before setupOpenGL).
    void setDisplayString(const std::string& text) { m_displayString = text; }
    // How long a pass sleeps while the window is hidden or covered: 100 ms, shorter while another
    // window of the program (the login browser) needs the loop's GLib events.
    void setHiddenSleepMs(int ms) { m_hiddenSleepMs = ms > 0 ? ms : 1; }
    int hiddenSleepMs() const { return m_hiddenSleepMs; }
    // While set, a hidden or covered window still draws its last state (not updated) ten times a
    // second, so what shows of it beside the login browser is the game, not black.
    void setDrawWhileHidden(bool on) { m_drawWhileHidden = on; }
    // Called around every frame for the test options; not owned, may be null.
    void setFrameHooks(FrameHooks* hooks) { m_hooks = hooks; }
    bool hasFocus() const { return m_focus; }
    int updateCount() const { return m_updateCount; }
    // Main-thread time of the last frame's parts, in ms: the application's update, its draw (the
    // GL calls submitted, not their execution) and the buffer swap (or flush) after it.
    struct FrameWork {
        double updateMs = 0, drawMs = 0, swapMs = 0;
    };
    const FrameWork& lastFrameWork() const { return m_work; }
    // Whether a frame equal to the last one shown is dropped (the default) or drawn again.
    void setDropUnchangedFrames(bool on) { m_dropUnchanged = on; }
    // Whether frames are kept offscreen so that the next one redraws only what changed (the
    // default) or every frame is drawn whole.
    void setKeepFrames(bool on) { m_keepFrames = on; }
    // Frames drawn but not shown because they equalled the last one shown.
    int droppedFrames() const { return m_droppedFrames; }
    // Frames shown by redrawing only what changed since the last one.
    int patchedFrames() const { return m_patchedFrames; }
    // Whether each patched frame is also drawn whole offscreen and compared (a test's check), and
    // the pixels that differed so far.
    void setCheckPatches(bool on) { m_checkPatches = on; }
    long patchMismatches() const { return m_patchMismatches; }
    // Frames shown by copying only their patched areas to the window, not swapping; with the check
    // of patches on, the window's pixels unlike the kept frame after each (read back from X).
    int partPresents() const { return m_partPresents; }
    long presentMismatches() const { return m_presentMismatches; }
    int presentChecks() const { return m_presentChecks; }  // of those, the windows read back
    // Whether the driver took the request to swap on the display's refresh.
    bool swapsOnRefresh() const { return m_swapOnRefresh; }
    // Passes of the main loop, with or without focus.
    int passCount() const { return m_passCount; }
    ofBaseApp* app() const { return m_app; }
    // The loop sets it; a test of the callbacks sets it without one (not owned).
    void setApp(ofBaseApp* app) { m_app = app; }

    // The GLUT callbacks; scripted input enters through them too.
    static void onMouse(int button, int state, int x, int y);
    static void onMouseWheel(int wheel, int direction, int x, int y);
    static void onMotion(int x, int y);
    static void onPassiveMotion(int x, int y);
    static void onIdle();
    static void onDisplay();
    static void onKeyboard(unsigned char key, int x, int y);
    // A character typed through the input method (also a script's typed key while one is open).
    static void onTypedText(char32_t codePoint);
    static void onKeyboardUp(unsigned char key, int x, int y);
    static void onSpecial(int key, int x, int y);
    static void onSpecialUp(int key, int x, int y);
    static void onReshape(int w, int h);
    static void onWindowStatus(int state);
    static void onClose();

    // state 1: has focus, 0: lost. Prints one line per change and tells the application.
    void notifyFocus(int state);

private:
    void applyScreenMode();
    std::unique_ptr<XTextInput> m_textInput;  // typed text through the X input method
    void applySizingHints();

    int m_windowMode = OF_WINDOW;
    bool m_newScreenMode = true;
    int m_requestedWidth = 0, m_requestedHeight = 0;
    int m_savedX = -1, m_savedY = -1;
    int m_windowWidth = 0, m_windowHeight = 0;
    float m_aspect = 0;
    int m_frameCount = 0;
    int m_framesSinceResize = 0;
    // frames are paced at 60 a second unless setFrameRate says otherwise; where the driver swaps
    // on the display's refresh the swap already waits and the limiter rarely sleeps
    bool m_limiterOn = true;
    double m_millisPerFrame = 1000.0 / 60.0;
    bool m_swapOnRefresh = false;
    std::chrono::steady_clock::time_point m_lastShown{};
    int m_droppedFrames = 0;
    bool m_dropUnchanged = true;
    bool m_keepFrames = true;
    int m_patchedFrames = 0;
    bool m_checkPatches = false;
    long m_patchMismatches = 0;
    void (*m_copySubBuffer)() = nullptr;  // glXCopySubBufferMESA, when the driver has it
    std::chrono::steady_clock::time_point m_lastShownWhole{};
    int m_partPresents = 0;
    long m_presentMismatches = 0;
    int m_presentChecks = 0;
    std::chrono::steady_clock::time_point m_previousFrame{};  // the last frame's start
    const std::chrono::steady_clock::time_point m_loopStart = std::chrono::steady_clock::now();
    double m_timeNow = 0, m_timeThen = 0;  // s since m_loopStart
    double m_lastFrameTime = 0;
    float m_frameRate = 60;
    float m_instantFps = 60;
    bool m_setupScreen = true;
    std::string m_displayString;
    int m_buttonInUse = 0;
    bool m_focus = false;
    int m_focusCounter = 0;
    bool m_wasFullScreen = false;
    bool m_leaving = false;  // the main loop is being left
    bool m_leaveRequested = false;  // leaveMainLoopSoon: left at the next pass's start
    int m_updateCount = 0;
    int m_passCount = 0;
    int m_hiddenSleepMs = 100;
    bool m_drawWhileHidden = false;
    std::chrono::steady_clock::time_point m_lastHiddenDraw{};
    FrameWork m_work;
    ofBaseApp* m_app = nullptr;  // not owned: the runner's
    FrameHooks* m_hooks = nullptr;  // not owned
    std::unique_ptr<GlGraphics> m_graphics;
    std::unique_ptr<ScopedGraphics> m_graphicsScope;
};

// What the test options do around the frames; the window calls it on the main thread.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // At the start of every loop pass, with or without focus.
    virtual void beforePass(ofAppGlutWindow& /*window*/) {}
    // After the application drew frame number `frame` (1 for the first), before the buffers swap.
    virtual void afterDraw(ofAppGlutWindow& /*window*/, int /*frame*/) {}
    // After that frame was ended (drawn, patched or dropped), before the buffers swap.
    virtual void afterShow(ofAppGlutWindow& /*window*/) {}
};
