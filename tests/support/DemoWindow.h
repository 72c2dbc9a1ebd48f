#pragma once
// The start-up every test window program shares: a plain window of the given size with the test
// hooks of the command line, running the frame until the window or a hook ends it.

#include <memory>
#include <string>
#include <vector>

#include "kit/ofAppRunner.h"
#include "platform/win/ExternalConfig.h"
#include "platform/win/window/AppFrame.h"
#include "platform/win/window/AppGlutWindow.h"
#include "platform/win/window/TestHooks.h"
#include "platform/win/window/WinZSApp.h"

namespace zs::test {

// deviceHooks: handed to the device the window's set-up makes (not owned; null for none).
inline int runDemoWindow(const TestHookOptions& options, std::unique_ptr<AppFrame> frame, int width, int height,
                         const DesktopDeviceHooks* deviceHooks = nullptr) {
    AppGlutWindow window(ExternalConfig::instance());
    auto* app = new WinZSApp(std::move(frame));  // the runner's exit step deletes it
    app->setDeviceHooks(deviceHooks);
    ofSetupOpenGL(&window, width, height, OF_WINDOW);
    app->setWindowSize(width, height);
    TestHooks hooks(options);
    window.setFrameHooks(&hooks);
    ofRunApp(app);
    hooks.writeReport(window);
    window.setFrameHooks(nullptr);
    ofExitApp();
    ofSetWindowPtr(nullptr);
    return 0;
}

}  // namespace zs::test
