/*
 * Runs the one GLUT window: creates it with its GL context, passes GLUT's callbacks on to the
 * application object, and paces and presents the frames. setupOpenGL comes first because it makes
 * the window and context that nearly everything else asks about; initializeWindow then hooks up
 * the callbacks, and runAppViaInfiniteLoop stays in GLUT's loop until the window closes. An idle
 * pass updates the application and posts a redisplay; the display callback draws, then swaps,
 * copies parts or shows nothing. The callbacks share the focus flag, the pending screen mode and
 * the frame counters, all on the main thread.
 */
#include "platform/win/window/ofAppGlutWindow.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "kit/GlGraphics.h"
#include "kit/GlibPump.h"
#include "kit/ofAppRunner.h"
#include "kit/ofBaseApp.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "kit/ofTexture.h"
#include "kit/ofUtils.h"
#include "platform/win/window/WindowRules.h"
#include "platform/win/window/XTextInput.h"
#include "kit/TypedText.h"

namespace {

// ms of GLib events an idle pass dispatches at most
constexpr int kGlibSliceMs = 5;

// The handlers registered with GLUT are static and get no object pointer, so they find the window
// here. They dereference it unchecked: the object has to live as long as GLUT can call back.
ofAppGlutWindow* g_window = nullptr;  // the one window; main thread only

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Both answers come from the GLX context current on this thread, so they are null and 0 before the
// window is made and after it is gone. That is why the callers test the display first.
Display* display() { return glXGetCurrentDisplay(); }
Window xWindow() { return static_cast<Window>(glXGetCurrentDrawable()); }

// A window manager owns the WM_S<screen> selection (ICCCM); without one nothing iconifies.
bool windowManagerRuns() {
    Display* d = display();
    if (!d) return false;
    std::string name = "WM_S" + std::to_string(DefaultScreen(d));
    Atom selection = XInternAtom(d, name.c_str(), False);
    return XGetSelectionOwner(d, selection) != None;
}

// No maximize button: the size follows the aspect lock and full screen only.
void removeMaximize() {
    Display* d = display();
    if (!d) return;
    // Xlib takes format 32 property data as an array of longs, even where a long has 64 bits, so
    // each field is long-sized and the element count passed below is 5. Flags 1 marks only the
    // functions field as valid. With the "all" bit set, the other bits name what is taken away: 17
    // leaves every function but maximize.
    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } hints = {1 /*functions*/, 1 /*all but*/ | 16 /*maximize*/, 0, 0, 0};
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, xWindow(), motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
}

void sleepMillis(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Asks the driver to swap on the display's refresh. Answers whether an extension took the request;
// whether the driver honours it (Mesa's software renderer under Xvfb does not) is not known.
bool requestSwapOnRefresh() {
    Display* d = display();
    if (!d) return false;
    const char* names = glXQueryExtensionsString(d, DefaultScreen(d));
    const std::string extensions = names ? names : "";
    // The spaces on both sides make this a whole-word match: GLX_EXT_swap_control is not found
    // inside GLX_EXT_swap_control_tear.
    auto has = [&](const char* name) { return (" " + extensions + " ").find(std::string(" ") + name + " ") != std::string::npos; };
    auto address = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
    if (has("GLX_EXT_swap_control")) {
        // The EXT call returns nothing, so making it counts as success, while the MESA and SGI
        // calls below answer 0 when they accept. An extension that is listed but has no address
        // falls through to the next one.
        if (auto set = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(address("glXSwapIntervalEXT"))) {
            set(d, glXGetCurrentDrawable(), 1);
            return true;
        }
    }
    if (has("GLX_MESA_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(unsigned)>(address("glXSwapIntervalMESA"))) return set(1) == 0;
    }
    if (has("GLX_SGI_swap_control")) {
        if (auto set = reinterpret_cast<int (*)(int)>(address("glXSwapIntervalSGI"))) return set(1) == 0;
    }
    return false;
}

// Copies a rectangle of the back buffer to the window (GL window pixels, rows from the bottom).
using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

// The driver's way to show part of the back buffer, or null: then every frame shown is swapped.
CopySubBuffer findCopySubBuffer() {
    Display* d = display();
    if (!d) return nullptr;
    const char* names = glXQueryExtensionsString(d, DefaultScreen(d));
    const std::string extensions = std::string(" ") + (names ? names : "") + " ";
    // The name has to be checked first: glXGetProcAddressARB may return a non-null pointer even
    // for a function the driver does not support.
    if (extensions.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return nullptr;
    return reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

// Xlib's default error handler ends the process. presentedMismatches puts this counting one in its
// place while it reads the window, so a failed read becomes a -1 answer.
int g_xErrors = 0;
int countXError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Pixels of the window as the X server holds them that differ from the frame kept offscreen
// (-1: the window could not be read). A check for tests: it reads the whole window back.
long presentedMismatches(GraphicsBackend& g, int width, int height) {
    Display* d = display();
    if (!d || width <= 0 || height <= 0) return -1;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, xWindow(), &attributes) || attributes.map_state != IsViewable) return -1;
    // only what lies on the screen can be read
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(d, xWindow(), attributes.root, 0, 0, &rootX, &rootY, &child);
    // Clips the window to the screen, in window coordinates. A window 30 pixels off the left edge
    // starts at x0 = 30; one 1366 wide placed at 1000 on a 1920 wide screen ends at x1 = 920.
    const int x0 = std::max(0, -rootX), y0 = std::max(0, -rootY);
    const int x1 = std::min(width, WidthOfScreen(attributes.screen) - rootX);
    const int y1 = std::min(height, HeightOfScreen(attributes.screen) - rootY);
    if (x1 <= x0 || y1 <= y0) return -1;
    std::vector<unsigned char> kept(static_cast<size_t>(width) * height * 4);
    if (!g.readPixels(0, 0, width, height, kept.data())) return -1;
    // X errors arrive asynchronously. This sync delivers those of earlier requests to the previous
    // handler; the one after XGetImage delivers its errors while the counting handler is still
    // installed.
    XSync(d, False);
    g_xErrors = 0;
    auto* previous = XSetErrorHandler(countXError);
    XImage* image = XGetImage(d, xWindow(), x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                              AllPlanes, ZPixmap);
    XSync(d, False);
    XSetErrorHandler(previous);
    if (!image || g_xErrors > 0) {
        if (image) XDestroyImage(image);
        return -1;
    }
    // Scales a colour channel of any width to 0..255 so it can be compared with the kept bytes: in
    // a 5-bit channel 31 becomes 255 and 16 becomes 131. An empty mask has to return early, as the
    // shift loop looks for a set bit.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long top = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
    };
    long differing = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned long p = XGetPixel(image, x - x0, y - y0);
            // The kept frame is indexed by window coordinates, while the image starts at the
            // clipped corner, hence the x0 and y0 offsets on that side only. Alpha is not
            // compared.
            const unsigned char* k = &kept[(static_cast<size_t>(y) * width + x) * 4];
            if (channel(p, image->red_mask) != k[0] || channel(p, image->green_mask) != k[1] ||
                channel(p, image->blue_mask) != k[2])
                ++differing;
        }
    }
    XDestroyImage(image);
    return differing;
}

}  // namespace

ofAppGlutWindow::ofAppGlutWindow() { g_window = this; }

ofAppGlutWindow::~ofAppGlutWindow() {
    // Text input goes first, which also joins its reader thread. The graphics scope was given a
    // raw pointer to m_graphics, so it has to go before the object does.
    if (m_textInput) kit::setTypedTextSource(false);
    m_textInput.reset();
    m_graphicsScope.reset();
    m_graphics.reset();
    if (g_window == this) g_window = nullptr;
}

void ofAppGlutWindow::setupOpenGL(int w, int h, int screenMode) {
    int argc = 1;
    char name[] = "openframeworks";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    // closing the window returns from the main loop, so the exit step runs on this thread
    // before anything is torn down
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitContextProfile(GLUT_COMPATIBILITY_PROFILE);
    if (!m_displayString.empty()) {
        glutInitDisplayString(m_displayString.c_str());
    } else {
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    }
    m_windowMode = screenMode;
    // Raising the flag here leaves the mode to the first display callback that draws, so a
    // full-screen start first creates an ordinary window of w by h.
    m_newScreenMode = true;

    if (m_windowMode == OF_GAME_MODE) {
        char mode[64];
        // GLUT's form is width x height : bits per pixel @ refresh rate, so 1024 by 768 asks for
        // "1024x768:32@60".
        std::snprintf(mode, sizeof mode, "%dx%d:%d@%d", w, h, 32, 60);
        glutGameModeString(mode);
        if (!glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
            ofLogf(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", mode);
        }
        glutEnterGameMode();
    } else {
        glutInitWindowSize(w, h);
        glutCreateWindow("");
        removeMaximize();
        // The size GLUT reports is the one applyScreenMode goes back to when full screen ends,
        // until setWindowShape replaces it.
        m_requestedWidth = glutGet(GLUT_WINDOW_WIDTH);
        m_requestedHeight = glutGet(GLUT_WINDOW_HEIGHT);
    }
    m_textInput = std::make_unique<XTextInput>();
    // The X window id is read from the current drawable, so this has to follow the window's
    // creation. If open fails, the flag passed on is false and the keyboard callback remains the
    // source of characters.
    kit::setTypedTextSource(m_textInput->open(xWindow()));
    m_swapOnRefresh = requestSwapOnRefresh();
    m_copySubBuffer = reinterpret_cast<void (*)()>(findCopySubBuffer());
    // Built only once a GL context is current, and before the scope that is handed its pointer.
    m_graphics = std::make_unique<GlGraphics>();
    m_graphicsScope = std::make_unique<ScopedGraphics>(m_graphics.get());
    // the kit's graphic defaults
    ofBackground(200, 200, 200);
    ofSetColor(255, 255, 255);
    ofChooseTextureSizes(m_graphics->extensions());

    m_windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    m_windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    m_aspect = m_windowHeight > 0 ? static_cast<float>(m_windowWidth) / static_cast<float>(m_windowHeight) : 0;
    if (m_windowMode != OF_GAME_MODE) applySizingHints();
}

void ofAppGlutWindow::applySizingHints() {
    Display* d = display();
    if (!d) return;
    SizingHints rule = sizingHints(m_windowWidth, m_windowHeight);
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    // The hints already on the window are read first and only added to, so those set by others,
    // such as a position, survive the write below. Equal minimum and maximum aspects leave a
    // window manager one ratio to allow.
    XGetWMNormalHints(d, xWindow(), hints, &supplied);
    hints->flags |= PMinSize | PAspect;
    hints->min_width = rule.minWidth;
    hints->min_height = rule.minHeight;
    hints->min_aspect.x = hints->max_aspect.x = rule.aspectWidth;
    hints->min_aspect.y = hints->max_aspect.y = rule.aspectHeight;
    XSetWMNormalHints(d, xWindow(), hints);
    XFree(hints);
}

SizingHints ofAppGlutWindow::serverSizingHints() {
    SizingHints out;
    Display* d = display();
    if (!d || !xWindow()) return out;
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    if (XGetWMNormalHints(d, xWindow(), hints, &supplied)) {
        if (hints->flags & PMinSize) {
            out.minWidth = hints->min_width;
            out.minHeight = hints->min_height;
        }
        // An aspect is reported only when its two limits agree, that is when the ratio is really
        // locked; otherwise those fields stay 0.
        if ((hints->flags & PAspect) && hints->min_aspect.x == hints->max_aspect.x &&
            hints->min_aspect.y == hints->max_aspect.y) {
            out.aspectWidth = hints->min_aspect.x;
            out.aspectHeight = hints->min_aspect.y;
        }
    }
    XFree(hints);
    return out;
}

void ofAppGlutWindow::initializeWindow() {
    // GLUT attaches these callbacks to the current window, so setupOpenGL must have run. The idle
    // callback is the exception, being global.
    glutMouseFunc(onMouse);
    glutMouseWheelFunc(onMouseWheel);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutIdleFunc(onIdle);
    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onKeyboardUp);
    glutSpecialFunc(onSpecial);
    glutSpecialUpFunc(onSpecialUp);
    glutReshapeFunc(onReshape);
    // freeglut reports visibility through the window status (GLUT's visibility callback is a
    // reduced form of it); it reports no focus changes
    glutWindowStatusFunc(onWindowStatus);
    glutCloseFunc(onClose);
    m_framesSinceResize = 0;
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* app) {
    // The application is not owned and must outlive the loop. One update runs before the loop so
    // that the first draw already has a state to show; callbacks that come while m_app is null are
    // ignored.
    m_app = app;
    m_app->setup();
    m_app->update();
    ++m_updateCount;
    glutMainLoop();
    // the window and its context are gone: textures released from here on need no GL
    m_graphicsScope.reset();
}

void ofAppGlutWindow::hideCursor() { glutSetCursor(GLUT_CURSOR_NONE); }
void ofAppGlutWindow::showCursor() { glutSetCursor(GLUT_CURSOR_LEFT_ARROW); }
void ofAppGlutWindow::setWindowPosition(int x, int y) { glutPositionWindow(x, y); }

void ofAppGlutWindow::setWindowShape(int w, int h) {
    glutReshapeWindow(w, h);
    // Remembered even while full screen, so the window takes this size when it comes back.
    m_requestedWidth = w;
    m_requestedHeight = h;
}

ofPoint ofAppGlutWindow::getWindowPosition() {
    return {static_cast<float>(glutGet(GLUT_WINDOW_X)), static_cast<float>(glutGet(GLUT_WINDOW_Y))};
}

ofPoint ofAppGlutWindow::getWindowSize() {
    return {static_cast<float>(m_windowWidth), static_cast<float>(m_windowHeight)};
}

ofPoint ofAppGlutWindow::getScreenSize() {
    return {static_cast<float>(glutGet(GLUT_SCREEN_WIDTH)), static_cast<float>(glutGet(GLUT_SCREEN_HEIGHT))};
}

void ofAppGlutWindow::setFrameRate(float rate) {
    // Zero switches the limiter off and never reaches the division. A rate of 60 gives about 16.67
    // ms per frame and also seeds the smoothed rate that onIdle keeps.
    if (rate == 0) {
        m_limiterOn = false;
        return;
    }
    m_limiterOn = true;
    m_millisPerFrame = 1000.0 / static_cast<double>(rate);
    m_frameRate = rate;
}

void ofAppGlutWindow::setWindowTitle(const char* title) { glutSetWindowTitle(title); }

void ofAppGlutWindow::setFullscreen(bool on) {
    // Game mode is fixed for the window's life. Otherwise a change is only noted here, and the
    // next display callback that draws applies it; asking for the mode already set raises no flag,
    // so the window is not reshaped again.
    if (m_windowMode == OF_GAME_MODE) return;
    if (on && m_windowMode != OF_FULLSCREEN) {
        m_windowMode = OF_FULLSCREEN;
        m_newScreenMode = true;
    } else if (!on && m_windowMode != OF_WINDOW) {
        m_windowMode = OF_WINDOW;
        m_newScreenMode = true;
    }
}

void ofAppGlutWindow::toggleFullscreen() {
    if (m_windowMode == OF_GAME_MODE) return;
    m_windowMode = m_windowMode == OF_WINDOW ? OF_FULLSCREEN : OF_WINDOW;
    m_newScreenMode = true;
}

void ofAppGlutWindow::iconify() {
    glutIconifyWindow();
    if (!windowManagerRuns()) {
        // the iconify request goes to a window manager; without one, unmapping has the same effect
        glutHideWindow();
    }
}

void ofAppGlutWindow::restore() {
    glutShowWindow();
}

void ofAppGlutWindow::requestClose() {
    Display* d = display();
    if (!d) return;
    XEvent event{};
    // This is the message a window manager sends for the close button, so closing takes GLUT's
    // normal route through onClose. The call returns before that happens, and the flush sends the
    // event out of Xlib's buffer without waiting for other X traffic.
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow();
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, xWindow(), False, NoEventMask, &event);
    XFlush(d);
}

void ofAppGlutWindow::leaveMainLoop() {
    // the application hears of the lost focus while the window and its context still exist;
    // what GLUT reports while it tears the window down is not passed on
    if (m_focus) notifyFocus(0);
    m_leaving = true;
    glutLeaveMainLoop();
}

void ofAppGlutWindow::applyScreenMode() {
    if (m_windowMode == OF_FULLSCREEN) {
        // Read before entering full screen, since afterwards GLUT would report the full-screen
        // position.
        m_savedX = glutGet(GLUT_WINDOW_X);
        m_savedY = glutGet(GLUT_WINDOW_Y);
        glutFullScreen();
        m_wasFullScreen = true;
    } else if (m_windowMode == OF_WINDOW) {
        if (m_wasFullScreen) glutLeaveFullScreen();
        m_wasFullScreen = false;
        glutReshapeWindow(m_requestedWidth, m_requestedHeight);
        // Before the first frame no position has been saved, so a windowed start keeps the place
        // it was given.
        if (m_frameCount > 0) glutPositionWindow(m_savedX, m_savedY);
    }
    m_newScreenMode = false;
}

void ofAppGlutWindow::notifyFocus(int state) {
    // GLUT can report several visible states in a row, such as fully and then partly visible; only
    // a real change gets through. m_focus is updated after the listener returns, so during the
    // call it still holds the old state.
    if ((state != 0) == m_focus) return;
    std::printf("focus: %s [%d]\n", state == 1 ? "visible" : "lost", m_focusCounter++);
    std::fflush(stdout);
    // An application takes part by also being an ofFocusListener. The cast gives null for one that
    // is not, and for no application at all.
    if (auto* listener = dynamic_cast<ofFocusListener*>(m_app)) {
        if (state == 1) {
            listener->focusGained();
        } else {
            listener->focusLost();
        }
    }
    m_focus = state != 0;
}

void ofAppGlutWindow::onIdle() {
    ofAppGlutWindow& w = *g_window;
    // Leaving is done at the start of a pass, so no update or redisplay follows the request.
    if (w.m_leaveRequested) {
        w.m_leaveRequested = false;
        w.leaveMainLoop();
        return;
    }
    ++w.m_passCount;
    if (w.m_hooks) w.m_hooks->beforePass(w);
    // before the focus gate: the game is iconified while a login window, whose browser lives on
    // GLib's events, is open
    kit::pumpGlibMainContext(kGlibSliceMs);
    if (w.m_textInput) w.m_textInput->poll(onTypedText);
    // While hidden, a pass neither updates the application nor runs the limiter. It sleeps and, if
    // hidden drawing is on, asks for a redraw at most every 100 ms.
    if (!w.m_focus) {
        sleepMillis(w.m_hiddenSleepMs);
        const auto now = std::chrono::steady_clock::now();
        if (w.m_drawWhileHidden && w.m_frameCount > 0 && now - w.m_lastHiddenDraw >= std::chrono::milliseconds(100)) {
            w.m_lastHiddenDraw = now;
            glutPostRedisplay();
        }
        return;
    }
    // The limiter and the frame rate go by the steady clock: the host clock may be a test's, which
    // moves by frames.
    if (w.m_frameCount != 0 && w.m_limiterOn) {
        // Counted from the start of the previous update, so the work done since then uses up the
        // wait: at 60 frames a second, 10 ms of work leaves a sleep of about 6.67 ms. A late frame
        // does not wait.
        const auto due = w.m_previousFrame + std::chrono::duration<double, std::milli>(w.m_millisPerFrame);
        if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    }
    w.m_previousFrame = std::chrono::steady_clock::now();
    w.m_timeNow = millisSince(w.m_loopStart) / 1000.0;
    double diff = w.m_timeNow - w.m_timeThen;
    // Tiny intervals are skipped, which keeps the division finite. The average moves a tenth of
    // the way each time: at 60, a single 50 ms frame (20 per second) brings it to 56.
    if (diff > 0.00001) {
        w.m_instantFps = static_cast<float>(1.0 / diff);
        w.m_frameRate = w.m_frameRate * 0.9f + w.m_instantFps * 0.1f;
    }
    w.m_lastFrameTime = diff;
    w.m_timeThen = w.m_timeNow;
    if (w.m_app) {
        const auto start = std::chrono::steady_clock::now();
        w.m_app->update();
        w.m_work.updateMs = millisSince(start);
        ++w.m_updateCount;
    }
    glutPostRedisplay();
}

void ofAppGlutWindow::onDisplay() {
    ofAppGlutWindow& w = *g_window;
    // Returns before the counters and the screen mode are touched, so a pending mode change waits
    // until the window is visible or hidden drawing is on.
    if (!w.m_focus && !w.m_drawWhileHidden) {
        glutSwapBuffers();
        return;
    }
    if (w.m_windowMode != OF_GAME_MODE && w.m_newScreenMode) w.applyScreenMode();
    int height = w.m_windowHeight > 0 ? w.m_windowHeight : 1;
    GraphicsBackend& g = GraphicsBackend::current();
    // Null when another backend is the current one. Patching, dropping and partial display are
    // then off, and every frame counts as shown whole.
    GlGraphics* gl = &g == w.m_graphics.get() ? w.m_graphics.get() : nullptr;
    bool clearEachFrame = ofbClearBg();
    if (gl) gl->setCheckPatches(w.m_checkPatches);
    if (gl) gl->beginWindowFrame(w.m_windowWidth, height, clearEachFrame && w.m_keepFrames);
    g.viewport(0, 0, w.m_windowWidth, height);
    // Without a clear each frame, drawing has to pile up on what is visible. A back buffer's
    // contents are undefined after a swap, so the front buffer is drawn to directly.
    if (!clearEachFrame) {
        if (gl) gl->flush();
        glDrawBuffer(GL_FRONT);
    }
    if (clearEachFrame || w.m_frameCount < 3) g.clear(ofGetBackground());
    if (w.m_setupScreen) g.setupScreen(w.m_windowWidth, height);
    auto start = std::chrono::steady_clock::now();
    if (w.m_app) w.m_app->draw();
    w.m_work.drawMs = millisSince(start);
    if (w.m_hooks) w.m_hooks->afterDraw(w, w.m_frameCount + 1);
    // The clock restarts before the frame is ended, so swapMs covers the drop decision, the
    // afterShow hook, the copies and any mismatch check as well as the swap.
    start = std::chrono::steady_clock::now();
    // a frame like the last one shown is not drawn again; the window is still drawn anew once a
    // second, for what the server lost of it while covered
    const auto now = std::chrono::steady_clock::now();
    // The first three frames and the three after a reshape are never dropped. After that,
    // endWindowFrame may drop one only if less than a second has passed since the last frame
    // shown.
    const bool mayDrop = w.m_dropUnchanged && clearEachFrame && w.m_frameCount >= 3 && w.m_framesSinceResize >= 3 &&
                         now - w.m_lastShown < std::chrono::seconds(1);
    // a patch shows only its areas, and the whole window is still shown once a second
    const bool mayShowPart = w.m_copySubBuffer && clearEachFrame && w.m_framesSinceResize >= 3 &&
                             now - w.m_lastShownWhole < std::chrono::seconds(1);
    const bool show = gl ? gl->endWindowFrame(mayDrop, mayShowPart) : true;
    const bool inPart = show && gl && gl->shownInPart();
    if (show && gl && gl->lastFramePatched()) ++w.m_patchedFrames;
    if (gl) w.m_patchMismatches = gl->patchMismatches();
    if (w.m_hooks) w.m_hooks->afterShow(w);
    // Partial frames move this stamp but not m_lastShownWhole, so a long run of patches still
    // gives way to a full swap after a second.
    if (show) w.m_lastShown = now;
    if (!show) {
        ++w.m_droppedFrames;
    } else if (inPart) {
        auto copy = reinterpret_cast<CopySubBuffer>(w.m_copySubBuffer);
        for (const BatchingGraphics::Area& a : gl->lastPatchAreas())
            copy(display(), glXGetCurrentDrawable(), a.x, a.y, a.width, a.height);
        ++w.m_partPresents;
        if (w.m_checkPatches) {
            const long differing = presentedMismatches(g, w.m_windowWidth, height);
            // An answer of -1, for example from an unmapped window, counts neither as a check nor
            // as a mismatch.
            if (differing >= 0) ++w.m_presentChecks;
            if (differing > 0) {
                ofLogWarning("ofAppGlutWindow") << "the window shows " << differing << " pixels unlike the kept frame";
                w.m_presentMismatches += differing;
            }
        }
    } else if (clearEachFrame) {
        glutSwapBuffers();
        w.m_lastShownWhole = now;
    } else if (w.m_framesSinceResize < 3) {
        // For three frames after a reshape, what was just drawn to the front buffer is wiped, so
        // the accumulating picture starts from plain background at the new size.
        g.clear(ofGetBackground());
    } else if (w.m_frameCount >= 3) {
        // The drawing is already in the front buffer, so it only has to be pushed to the server; a
        // swap would replace it with the back buffer.
        glFlush();
    } else {
        glutSwapBuffers();
    }
    w.m_work.swapMs = millisSince(start);
    ++w.m_framesSinceResize;
    ++w.m_frameCount;
}

void ofAppGlutWindow::onMouse(int button, int state, int x, int y) {
    ofAppGlutWindow& w = *g_window;
    // Clicks and moves are ignored until a frame has been drawn. The position is stored before the
    // call so that the handler can also read it from mouseX and mouseY.
    if (w.m_frameCount <= 0 || !w.m_app) return;
    w.m_app->mouseX = x;
    w.m_app->mouseY = y;
    if (state == GLUT_DOWN) {
        w.m_app->mousePressed(x, y, button);
    } else {
        w.m_app->mouseReleased(x, y, button);
        w.m_app->mouseReleased();
    }
    // GLUT's motion callback names no button, so onMotion reports the one that last changed state.
    w.m_buttonInUse = button;
}

void ofAppGlutWindow::onMouseWheel(int /*wheel*/, int direction, int x, int /*y*/) {
    ofAppGlutWindow& w = *g_window;
    // Not held back until the first frame, unlike the other pointer callbacks.
    if (w.m_app) w.m_app->mouseScrolled(x, wheelStep(direction));
}

void ofAppGlutWindow::onMotion(int x, int y) {
    ofAppGlutWindow& w = *g_window;
    if (w.m_frameCount <= 0 || !w.m_app) return;
    w.m_app->mouseX = x;
    w.m_app->mouseY = y;
    w.m_app->mouseDragged(x, y, w.m_buttonInUse);
}

void ofAppGlutWindow::onPassiveMotion(int x, int y) {
    ofAppGlutWindow& w = *g_window;
    if (w.m_frameCount <= 0 || !w.m_app) return;
    w.m_app->mouseX = x;
    w.m_app->mouseY = y;
    w.m_app->mouseMoved(x, y);
}

void ofAppGlutWindow::onKeyboard(unsigned char key, int, int) {
    if (g_window->m_app) g_window->m_app->keyPressed(key);
}

void ofAppGlutWindow::onTypedText(char32_t codePoint) {
    // Typed characters share keyPressed with the keyboard callback, with typedTextKey supplying
    // the code. They come from onIdle's poll and have no matching keyReleased.
    if (g_window->m_app) g_window->m_app->keyPressed(kit::typedTextKey(codePoint));
}

void ofAppGlutWindow::onKeyboardUp(unsigned char key, int, int) {
    if (g_window->m_app) g_window->m_app->keyReleased(key);
}

void ofAppGlutWindow::onSpecial(int key, int, int) {
    // GLUT numbers special keys from 1, which overlaps the character codes: F4 is 4, the same as
    // Ctrl+D. The offset makes it 260.
    if (g_window->m_app) g_window->m_app->keyPressed(specialKeyCode(key));
}

void ofAppGlutWindow::onSpecialUp(int key, int, int) {
    if (g_window->m_app) g_window->m_app->keyReleased(specialKeyCode(key));
}

void ofAppGlutWindow::onReshape(int w, int h) {
    ofAppGlutWindow& win = *g_window;
    // The new size is stored before the application hears of it, so a query from windowResized
    // sees the current values. Resetting the counter makes the next three drawn frames skip
    // dropping and partial display.
    win.m_windowWidth = w;
    win.m_windowHeight = h;
    if (win.m_app) win.m_app->windowResized(w, h);
    win.m_framesSinceResize = 0;
}

void ofAppGlutWindow::onWindowStatus(int state) {
    if (!g_window->m_leaving) g_window->notifyFocus(focusForWindowStatus(state));
}

void ofAppGlutWindow::onClose() {
    // GLUT leaves the main loop after this; the runner's exit step then runs on this thread
    if (g_window->m_focus) g_window->notifyFocus(0);
    g_window->m_leaving = true;
}
