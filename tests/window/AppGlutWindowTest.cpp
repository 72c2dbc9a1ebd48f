#include "platform/win/window/AppGlutWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "core/Event.h"
#include "platform/win/Win32ExternalCfg.h"
#include "support/TempDir.h"

namespace {

// Every "e_change_window_mode": its line is the mode announced.
struct ModeListener : zs::test::EventRecorder {
    ModeListener()
        : EventRecorder({"e_change_window_mode"}, [](Event& e) { return std::to_string(*eventParamAs<int>(e.param2)); }) {}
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
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"1", "1", "0", "1", "0"}));
    EXPECT_EQ(listener.senders(), std::vector<EventParam>(5, 0)) << "no sender";
}
