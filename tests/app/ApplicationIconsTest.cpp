// The application's element and group pictures, loaded from the shipped resolution folder.
#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ScreenScaler.h"

namespace {

// The graphics, the device and the window size stand before the application is made, since its
// set-up works with all three. The two loads are separate steps: the managers exist after setup(),
// but the group pictures count as loaded only after loadGroupImages().
TEST(ApplicationIcons, TheLoadMakesAndInstallsTheElementAndGroupPicturesOfTheChosenFolder) {
    ScreenScaler::resetInstance();
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics(&graphics);
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    device.addDataTree(zs::test::sourceDir() + "/data", "data");
    ScreenScaler::instance().reportWindowSize(1366, 768);
    {
        // This block ends the application's life while the device and graphics still stand, so the
        // two null checks after it show that the application's end alone takes both managers out
        // of reach.
        Application app;
        app.setDataFolder("");
        app.setup();
        ASSERT_NE(app.getElementImages(), nullptr);
        EXPECT_EQ(Installed<ElementImagesManager2>::get(), app.getElementImages());
        ASSERT_NE(app.getGroupImages(), nullptr);
        ASSERT_NE(app.getRootWidget().host(), nullptr);
        EXPECT_EQ(app.getRootWidget().host()->service<GroupImagesManager>(), app.getGroupImages()) << "through the screens' host";
        EXPECT_FALSE(app.getGroupImages()->isLoaded());
        app.loadElementImages();
        app.loadGroupImages();
        EXPECT_TRUE(app.getGroupImages()->isLoaded());
        EXPECT_FALSE(app.getElementImages()->getImageRect("Steam").empty());
        EXPECT_FALSE(app.getElementImages()->getStyleRect(ElementImagesManager2::Solid).empty());
        EXPECT_FALSE(app.getGroupImages()->getGroupImage("Animals").empty());
        EXPECT_GT(app.getGroupImages()->groupPictureSize.x, 0);
    }
    EXPECT_EQ(Installed<ElementImagesManager2>::get(), nullptr);
    EXPECT_EQ(Installed<GroupImagesManager>::get(), nullptr);
    // The scaler is shared by the whole process; the reset keeps this window size from the next
    // test.
    ScreenScaler::resetInstance();
}

}  // namespace
