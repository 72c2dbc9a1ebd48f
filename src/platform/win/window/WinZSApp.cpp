#include "platform/win/window/WinZSApp.h"

#include "core/Device.h"
#include "core/Installed.h"
#include "kit/ofGraphics.h"
#include "platform/host/Clock.h"
#include "platform/win/SteamDevice.h"
#include "platform/win/window/TestPattern.h"
#include "render/ScreenScaler.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kF4 = 256 + 4;
constexpr int kLeftAlt = 256 + 116;
constexpr int kRightAlt = 256 + 117;

// freeglut reports the Shift, Control and Alt keys as special keys 112 to 117 (left, right); the
// text field takes them as codes of their own, sent after the special key itself.
int modifierCode(int key) {
    switch (key - 256) {
        case 112: return 0x901;
        case 113: return 0x902;
        case 114: return 0x301;
        case 115: return 0x302;
        case 116: return 0x501;
        case 117: return 0x502;
        default: return 0;
    }
}

double nowMillis() { return static_cast<double>(static_cast<unsigned>(host::clock().monotonicMillis())); }

}  // namespace

WinZSApp::WinZSApp(std::unique_ptr<AppFrame> frame, WindowCalls* windowCalls)
    : m_frame(std::move(frame)), m_windowCalls(windowCalls) {}

WinZSApp::~WinZSApp() {
    // no worker may still run while the application goes; then the device it used
    if (m_frame) m_frame->stopWorkers();
    m_frame.reset();
    m_deviceScope.reset();
    m_device.reset();
}

void WinZSApp::setup() {
    ofBackground(0, 0, 0);
    // a device of an earlier set-up leaves the holder before it goes
    m_deviceScope.reset();
    m_device = m_makeDevice ? m_makeDevice() : std::make_unique<SteamDevice>(m_gameType, m_deviceHooks, &m_storeAnswers);
    m_device->setGameType(m_gameType);
    m_deviceScope = std::make_unique<Installed<Device>::Scope>(m_device.get());
    ScreenScaler::instance().reportWindowSize(static_cast<std::uint32_t>(m_width), static_cast<std::uint32_t>(m_height));
    m_lastFrameStamp = nowMillis();
    if (m_frame) {
        m_frame->setRemoteConfig(m_remoteConfig);
        m_frame->setup();
    }
}

void WinZSApp::update() {
    double now = nowMillis();
    m_lastFrameTime = now - m_lastFrameStamp;
    m_storeAnswers.runPending();
    if (m_frame) m_frame->update(m_lastFrameTime);
    m_lastFrameStamp = now;
}

void WinZSApp::draw() {
    if (m_frame) {
        m_frame->draw();
    } else {
        drawTestPattern(ofGetWidth(), ofGetHeight());
    }
}

void WinZSApp::setWindowSize(int w, int h) {
    m_width = w;
    m_height = h;
    ScreenScaler::instance().reportWindowSize(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
}

ofPoint WinZSApp::toDesign(int x, int y) const {
    return ScreenScaler::instance().screenToDesign(ofPoint(static_cast<float>(x), static_cast<float>(y), 0));
}

void WinZSApp::keyPressed(int key) {
    if (m_frame) {
        m_frame->keyPressed(key);
        if (const int modifier = modifierCode(key)) m_frame->keyPressed(modifier);
    }
    if (key == kEnter) m_enterHeld = true;
    if (key == kLeftAlt) m_leftAlt = true;
    if (key == kRightAlt) m_rightAlt = true;
    if (m_leftAlt && key == kF4) {
        if (Device* device = getDevice()) device->exitApplication();
    }
    if (m_rightAlt && m_enterHeld) {
        if (m_windowCalls && m_fullScreenState == 0) {
            m_windowCalls->fullScreen();
        } else if (m_windowCalls && m_fullScreenState == 1) {
            // X window managers keep a full-screen window so until told to leave it
            m_windowCalls->leaveFullScreen();
            const ScreenScaler& scaler = ScreenScaler::instance();
            // before the application sets a design size there is none to return to: the window
            // gets back the size it had
            if (scaler.designWidth > 0 && scaler.designHeight > 0) {
                m_windowCalls->reshape(static_cast<int>(scaler.designWidth), static_cast<int>(scaler.designHeight));
            }
            m_windowCalls->position(0, 0);
        }
        m_fullScreenState = m_fullScreenState == 0 ? 1 : 0;
        saveScreenMode();
    }
}

void WinZSApp::keyReleased(int key) {
    // asked before the release is routed: the field that took the press takes its letter
    const bool typing = m_frame && m_frame->typingInField();
    if (m_frame) {
        m_frame->keyReleased(key);
        if (const int modifier = modifierCode(key)) m_frame->keyReleased(modifier);
    }
    if ((key == 'q' || key == 'Q') && !typing) {
        if (m_frame) m_frame->handleCommand("invite");
    }
    if (key == kEnter) m_enterHeld = false;
    if (key == kEscape && m_frame) m_frame->back();
    if (key == kLeftAlt) m_leftAlt = false;
    if (key == kRightAlt) m_rightAlt = false;
}

void WinZSApp::mouseScrolled(int x, int step) {
    // the step is converted with x as one point, as the application expects it
    if (m_frame) m_frame->scrolled(toDesign(x, step));
}

void WinZSApp::mouseMoved(int x, int y) {
    if (m_frame) m_frame->touchMoved(toDesign(x, y));
}

void WinZSApp::mouseDragged(int x, int y, int /*button*/) {
    if (m_frame) m_frame->touchDragged(toDesign(x, y));
}

void WinZSApp::mousePressed(int x, int y, int button) {
    if (!m_frame) return;
    ofPoint p = toDesign(x, y);
    if (button == 0) {
        m_frame->touchBegan(p);
    } else {
        m_frame->touchesBegan({{1, p}});
    }
}

void WinZSApp::mouseReleased(int x, int y, int /*button*/) {
    if (m_frame) m_frame->touchEnded(toDesign(x, y));
}

void WinZSApp::focusLost() {
    if (m_frame) m_frame->focusLost();
}

void WinZSApp::focusGained() {
    if (m_frame) m_frame->focusGained();
}
