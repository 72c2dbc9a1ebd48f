#pragma once
// The object the window drives. At set-up it makes the desktop device and hands the window size
// to the screen scaler; every frame it measures the frame time and updates and draws the
// application frame; it converts pointer positions from window pixels into design units and
// handles Alt+F4, Alt+Enter, Escape and Q itself. Main thread only.

#include <functional>
#include <memory>

#include "core/Installed.h"
#include "core/MainThreadQueue.h"
#include "kit/ofBaseApp.h"
#include "platform/win/window/AppFrame.h"

class Device;
struct DesktopDeviceHooks;

class WinZSApp : public ofBaseApp, public ofFocusListener {
public:
    // Window calls that Alt+Enter makes directly (GLUT in the program, a recorder in tests).
    struct WindowCalls {
        virtual ~WindowCalls() = default;
        virtual void fullScreen() {}
        virtual void leaveFullScreen() {}
        virtual void reshape(int /*w*/, int /*h*/) {}
        virtual void position(int /*x*/, int /*y*/) {}
    };

    // frame: what is updated and drawn (null: the test pattern). windowCalls: null for none.
    explicit WinZSApp(std::unique_ptr<AppFrame> frame = nullptr, WindowCalls* windowCalls = nullptr);
    ~WinZSApp() override;
    WinZSApp(const WinZSApp&) = delete;
    WinZSApp& operator=(const WinZSApp&) = delete;

    void setup() override;
    void update() override;
    void draw() override;
    void exit() override {}
    void windowResized(int w, int h) override { setWindowSize(w, h); }
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mouseScrolled(int x, int step) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseReleased() override {}
    void focusLost() override;
    void focusGained() override;

    // The window's size reaches the screen scaler (every call after the first sends
    // "event_screen_resized").
    void setWindowSize(int w, int h);
    // Alt+Enter's state is not stored: nothing reads it back.
    void saveScreenMode() {}

    void setRemoteConfig(bool on) { m_remoteConfig = on; }
    // The edition set-up gives the device: 4 paid (the default), 16 free-to-play.
    void setGameType(int gameType) { m_gameType = gameType; }
    int gameType() const { return m_gameType; }
    // The device set-up makes; unset: the desktop's SteamDevice.
    void setDeviceMaker(std::function<std::unique_ptr<Device>()> maker) { m_makeDevice = std::move(maker); }
    // Handed to the device set-up makes (without a maker); not owned, it outlives the device.
    void setDeviceHooks(const DesktopDeviceHooks* hooks) { m_deviceHooks = hooks; }
    bool remoteConfig() const { return m_remoteConfig; }
    // Where Alt+Enter starts from: 1 when the window started full screen.
    void setFullScreenState(int state) { m_fullScreenState = state; }
    int fullScreenState() const { return m_fullScreenState; }
    // ms between the last two updates.
    double lastFrameTime() const { return m_lastFrameTime; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    AppFrame* frame() const { return m_frame.get(); }
    Device* device() const { return m_device.get(); }

private:
    ofPoint toDesign(int x, int y) const;

    std::function<std::unique_ptr<Device>()> m_makeDevice;
    const DesktopDeviceHooks* m_deviceHooks = nullptr;
    // The answers of the device's local store, run at the start of each update; outlives the device.
    MainThreadQueue m_storeAnswers;
    std::unique_ptr<AppFrame> m_frame;
    WindowCalls* m_windowCalls;  // not owned, may be null
    std::unique_ptr<Device> m_device;
    std::unique_ptr<Installed<Device>::Scope> m_deviceScope;  // leaves before m_device goes
    int m_gameType = 4;
    int m_width = 0, m_height = 0;
    double m_lastFrameStamp = 0;
    double m_lastFrameTime = 0;
    int m_fullScreenState = 0;
    bool m_remoteConfig = false;
    bool m_leftAlt = false, m_rightAlt = false, m_enterHeld = false;
};
