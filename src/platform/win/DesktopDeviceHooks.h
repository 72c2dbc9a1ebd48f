#pragma once
// What the desktop device asks of the parts of the program built above it: the window, the
// application's focus handlers, rendering, online services and how message boxes answer (the
// settings store and the showing of boxes come from IApplication and IAppInterface). The start-up owns one set, which each part fills with
// its own hooks, and hands it to the device it makes; an unset hook answers as a program without
// that part (nothing happens, or the stated default).

#include <functional>
#include <string>
#include <utility>

struct MessageBoxQuery;
class SocialHandler;
class VertexBuffer;
class ofImage;

struct DesktopDeviceHooks {
    // --- The program's window ---
    std::function<void()> leaveMainLoop;  // ends the main loop before the next frame; the process exits with 0
    std::function<void(const std::string&)> setWindowTitle;  // called once, at the device's construction
    std::function<int()> windowMode;                         // 0 window, else full screen; unset: 0
    std::function<void()> toggleWindowMode;  // switches, stores "Windowed" in ExternalConfig, sends its event
    std::function<void()> minimizeWindow;
    std::function<void()> restoreWindow;  // shows the iconified window again (a reminder's action)
    std::function<void()> maximizeWindow;
    // --- The screen scaler: usable width and height in pixels; unset: 0x0 ---
    std::function<std::pair<int, int>()> usableScreenSize;
    // --- The application ---
    // Set by the test hook --test-opened-links: an address the device would open in the browser
    // is handed here instead (already checked to be openable).
    std::function<void(const std::string&)> recordOpenedLink;
    std::function<void()> focusLost;
    std::function<void()> focusGained;
    // --- Rendering ---
    std::function<void()> installPostProcess;  // at construction: a new global post-processor, enabled
    std::function<VertexBuffer*(int capacity)> createVertexBuffer;  // owned by the caller
    std::function<bool(ofImage* image, const std::string& path, bool flag)> loadImage;  // the image's own loader
    // --- Online services ---
    std::function<std::string(SocialHandler*)> socialNetworkName;  // "facebook", "twitter" ...
    std::function<std::string(SocialHandler*)> socialLoginUrl;     // the "url" of the handler's data
    // Opens the login window for the handler (main thread) with a title and the network's number
    // (1 Facebook, 2 Twitter); the window builds its address. True when a window opened; false
    // when none could (then the handler has heard onLoginFailed). Unset: no login window.
    std::function<bool(SocialHandler* handler, const std::string& title, int network)> openLoginWindow;
    // Whether a Facebook login can run: a browser, a display, an application id. Unset: false.
    std::function<bool()> hasFacebookSupport;
    // --- Message boxes: how the purchase box answers; null: as a cancel. Not owned. ---
    const MessageBoxQuery* messageBoxes = nullptr;
};
