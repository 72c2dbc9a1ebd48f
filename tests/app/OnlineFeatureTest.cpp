// The online feature's set-up: the request API where the screens that ask the server look for it,
// and the download manager.
#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/Installed.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "online/net/DownloadManager.h"
#include "render/ScreenScaler.h"
#include "screens/menus/LayoutMainMenu.h"
#include "ui/WidgetHost.h"

namespace {

TEST(OnlineFeature, TheSetUpMakesTheDownloadsAndLetsTheMainMenuAndTheCreditsReachTheRequestApi) {
    ScreenScaler::resetInstance();
    setSaveFolder("");
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    device.addDataTree(zs::test::sourceDir() + "/data", "data");
    ScreenScaler::instance().reportWindowSize(1366, 768);
    {
        Application app;
        app.setDataFolder("");
        app.setup();
        ASSERT_NE(app.getNetworking(), nullptr);
        // The main menu's reward request and the credits' feedback link ask the installed one.
        EXPECT_EQ(LayoutMainMenu::networking(), app.getNetworking());
        ASSERT_NE(WidgetHost::instance(), nullptr);
        EXPECT_EQ(WidgetHost::instance()->getNetworking(), app.getNetworking());
        ASSERT_NE(DownloadManager::instance(), nullptr) << "made at set-up";
        auto* downloads = dynamic_cast<CommonDownloadManager*>(DownloadManager::instance());
        ASSERT_NE(downloads, nullptr);
        EXPECT_EQ(downloads->pendingCount(), 0u);
        app.stopRequests();
    }
    EXPECT_EQ(LayoutMainMenu::networking(), nullptr) << "gone with the application";
    EXPECT_EQ(DownloadManager::instance(), nullptr);
    ScreenScaler::resetInstance();
}

}  // namespace
