#include "platform/win/window/AppGlutWindow.h"

#include <gtest/gtest.h>

#include "core/Event.h"
#include "platform/win/Win32ExternalCfg.h"
#include "support/TempDir.h"

namespace {

struct ModeListener : EventListener {
    std::vector<int> modes;
    ModeListener() { EventManager::instance().addListener("e_change_window_mode", this); }
    bool onEvent(Event* e) override {
        EXPECT_EQ(e->param1, 0);
        modes.push_back(*eventParamAs<int>(e->param2));
        return false;
    }
};

}  // namespace

TEST(AppGlutWindow, EveryModeChangeStoresWindowedAndAnnouncesTheMode) {
    zs::test::TempDir dir;
    Win32ExternalCfg config(dir.file("zs.cfg"));
    ModeListener listener;
    AppGlutWindow window(config);  // no GL needed: the mode is applied at the next display
    EXPECT_EQ(window.getWindowMode(), OF_WINDOW);

    window.toggleFullscreen();
    EXPECT_EQ(config.getString("Windowed"), "0");
    window.setFullscreen(true);  // already full screen: stored and announced all the same
    window.setFullscreen(false);
    EXPECT_EQ(config.getString("Windowed"), "1");
    window.toggleFullscreen();
    window.toggleFullscreen();  // twice: back to the first value
    EXPECT_EQ(config.getString("Windowed"), "1");
    EXPECT_EQ(listener.modes, (std::vector<int>{1, 1, 0, 1, 0}));
}
