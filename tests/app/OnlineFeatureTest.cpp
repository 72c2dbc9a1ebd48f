// The online feature's set-up: the request API where the screens that ask the server look for it,
// and the download manager.
#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "LogCapture.h"
#include "app/Application.h"
#include "app/OnlineFeature.h"
#include "app/PromoFeature.h"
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
        ASSERT_NE(app.service<Networking>(), nullptr);
        // The main menu's reward request and the credits' feedback link ask their tree's host.
        ASSERT_NE(app.getRootWidget().host(), nullptr);
        EXPECT_EQ(LayoutMainMenu::networking(app.getRootWidget().host()), app.service<Networking>());
        EXPECT_EQ(app.getRootWidget().host()->service<Networking>(), app.service<Networking>());
        EXPECT_EQ(app.getGameFlow().getOpenGraphPoster(), app.feature<OnlineFeature>()->openGraphPoster())
            << "completed games post through the online feature";
        CommonDownloadManager* downloads = app.feature<OnlineFeature>()->downloads();
        ASSERT_NE(downloads, nullptr) << "made at set-up";
        EXPECT_EQ(downloads->pendingCount(), 0u);
        {
            // The promotions' banner pictures are asked of that manager, handed to them.
            zs::test::LogCapture log;
            app.feature<PromoFeature>()->takeStartReply(R"(<banner id="a" image="http://127.0.0.1:9/a.png"/>)");
            EXPECT_FALSE(log.contains("no download manager")) << "the banner's picture was asked for";
        }
        app.stopRequests();
    }
    EXPECT_EQ(LayoutMainMenu::networking(nullptr), nullptr) << "no host, no networking";
    ScreenScaler::resetInstance();
}

}  // namespace
