#include "platform/win/window/WinMain.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

#include "app/sound/MusicManager.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "kit/ofAppRunner.h"
#include "kit/ofLog.h"
#include "kit/ofxThread.h"
#include "online/http/ofxHttpUtils.h"
#include "online/social/SocialHandler.h"
#include "platform/win/ExternalConfig.h"
#include "platform/host/CrtRand.h"
#include "platform/host/Files.h"
#include "platform/win/WinDevice.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/SocialLoginWindows.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"
#include "platform/win/window/WindowRules.h"
#include "render/RenderHooks.h"
#include "ui/Dialog.h"

namespace {

// Alt+Enter talks to GLUT directly.
struct GlutWindowCalls : WinZSApp::WindowCalls {
    void fullScreen() override { glutFullScreen(); }
    void leaveFullScreen() override { glutLeaveFullScreen(); }
    void reshape(int w, int h) override { glutReshapeWindow(w, h); }
    void position(int x, int y) override { glutPositionWindow(x, y); }
};

// The connection that measures the screen. An X server with no other client resets when its
// last connection closes and refuses connections for a moment: this one stays open until GLUT
// holds its own.
class ScreenProbe {
public:
    ScreenProbe() : m_display(XOpenDisplay(nullptr)) {}
    ~ScreenProbe() { close(); }
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    bool size(unsigned& width, unsigned& height) const {
        if (!m_display) return false;
        int screen = DefaultScreen(m_display);
        width = static_cast<unsigned>(DisplayWidth(m_display, screen));
        height = static_cast<unsigned>(DisplayHeight(m_display, screen));
        return true;
    }
    void close() {
        if (m_display) XCloseDisplay(m_display);
        m_display = nullptr;
    }

private:
    Display* m_display;
};

void installWindowHooks(DesktopDeviceHooks& hooks, AppGlutWindow& window, WinZSApp& app) {
    // Asked for from inside a frame (the exit box's answer, a command, Alt+F4): left between frames.
    hooks.leaveMainLoop = [&window] { window.leaveMainLoopSoon(); };
    hooks.setWindowTitle = [&window](const std::string& title) { window.setWindowTitle(title.c_str()); };
    hooks.windowMode = [&window] { return window.getWindowMode(); };
    hooks.toggleWindowMode = [&window] { window.toggleFullscreen(); };
    hooks.minimizeWindow = [&window] { window.iconify(); };
    hooks.restoreWindow = [&window] { window.restore(); };
    hooks.maximizeWindow = [&window] { window.restore(); };
    hooks.usableScreenSize = [&app] { return std::make_pair(app.width(), app.height()); };
    hooks.focusLost = [&app] { app.focusLost(); };
    hooks.focusGained = [&app] { app.focusGained(); };
}

void installSocialHooks(DesktopDeviceHooks& hooks, SocialLoginWindows& logins) {
    hooks.socialNetworkName = [](SocialHandler* handler) {
        return handler ? toLower(handler->request().network) : std::string();
    };
    hooks.socialLoginUrl = [](SocialHandler* handler) {
        return handler ? handler->loginData().child("url").getString() : std::string();
    };
    hooks.openLoginWindow = [&logins](SocialHandler* handler, const std::string& title, int network) {
        return logins.open(handler, title, network);
    };
    hooks.hasFacebookSupport = [&logins] { return logins.canLogInToFacebook(); };
}

}  // namespace

int WinMain(std::vector<std::string> args, int gameType) {
    TestHookOptions testOptions = takeTestHookOptions(args);
    if (testOptions.fixedSeed) host::fixSeeds(testOptions.seed);

    unsigned screenWidth = 0, screenHeight = 0;
    ScreenProbe probe;
    if (!probe.size(screenWidth, screenHeight)) {
        std::fprintf(stderr, "zibblesky: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }

    ExternalConfig& config = ExternalConfig::instance();
    AppGlutWindow window(config);
    int screenMode = isFullscreenRequested(config) ? OF_FULLSCREEN : OF_WINDOW;
    float width = 1024.0f, height = 768.0f;
    chooseWindowSize(width, height, screenWidth, screenHeight);

    GlutWindowCalls windowCalls;
    // the runner's exit step deletes it (and the application it drives)
    std::unique_ptr<ApplicationFrame> frame;
    if (!testOptions.testPattern) {
        frame = std::make_unique<ApplicationFrame>();
        frame->setSaveFolder(WinDevice::playerSaveFolder());
        if (!testOptions.pushPayloadFile.empty()) {
            std::string payload;
            if (host::readFileAppend(testOptions.pushPayloadFile, payload)) frame->setPushPayload(payload);
            else ofLogError("WinMain") << testOptions.pushPayloadFile << ": cannot be read; no push notification";
        }
        if (!testOptions.musicLogFile.empty()) {
            frame->setMusicRequestLog({[file = testOptions.musicLogFile](const std::string& request) {
                if (FILE* out = std::fopen(file.c_str(), "a")) {
                    std::fprintf(out, "%s\n", request.c_str());
                    std::fclose(out);
                }
            }});
        }
    }
    auto* app = new WinZSApp(std::move(frame), &windowCalls);
    // Alt+Enter starts from the mode the window starts in
    app->setFullScreenState(screenMode == OF_FULLSCREEN ? 1 : 0);
    app->setGameType(gameType);
    // The device's hooks: filled here by each part, handed to the device set-up makes; they
    // outlive the application and its device, which go before WinMain returns.
    DesktopDeviceHooks deviceHooks;
    installWindowHooks(deviceHooks, window, *app);
    installRenderHooks(deviceHooks);
    deviceHooks.messageBoxes = &dialogMessageBoxQuery();
    // the login windows go before the application: one still open closes without a report
    auto logins = std::make_unique<SocialLoginWindows>(window, testOptions.browserShot);
    installSocialHooks(deviceHooks, *logins);
    if (!testOptions.trustedCertificates.empty())
        ofxHttpUtils::instance().setExtraTrustedCertificates(testOptions.trustedCertificates);
    if (!testOptions.openedLinksFile.empty()) {
        deviceHooks.recordOpenedLink = [file = testOptions.openedLinksFile](const std::string& address) {
            if (FILE* out = std::fopen(file.c_str(), "a")) {
                std::fprintf(out, "%s\n", address.c_str());
                std::fclose(out);
            }
        };
    }
    app->setDeviceHooks(&deviceHooks);

    ofSetupOpenGL(&window, static_cast<int>(width), static_cast<int>(height), screenMode);
    probe.close();  // GLUT's connection and window exist now
    app->setWindowSize(static_cast<int>(width), static_cast<int>(height));
    app->setRemoteConfig(true);

    std::unique_ptr<TestHooks> hooks;
    if (testOptions.any()) {
        hooks = std::make_unique<TestHooks>(testOptions);
        window.setFrameHooks(hooks.get());
    }
    ofRunApp(app);  // returns when the main loop ends

    if (hooks) hooks->writeReport(window);
    window.setFrameHooks(nullptr);
    logins.reset();
    // the application (and every worker it owns) goes while the process still runs normally
    ofExitApp();
    if (int live = ofxThread::liveThreads()) ofLogError("WinMain") << live << " worker threads still run at exit";
    ofSetWindowPtr(nullptr);
    return 0;
}
