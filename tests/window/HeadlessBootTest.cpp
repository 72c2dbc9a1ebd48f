// The program as main runs it without a window, on the in-memory device holding the shipped data.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeClock.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "ZibbleSky/ZibbleSkyGame.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
#include "core/Factory.h"
#include "core/IAppInterface.h"
#include "kit/RecordingGraphics.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/HeadlessMain.h"
#include "platform/win/window/WinSplash.h"
#include "platform/win/window/WinZSApp.h"
#include "render/ScreenScaler.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/Widget.h"

namespace {

using zs::test::MemoryDevice;

std::vector<std::string> errorLines(const zs::test::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.find("OF_ERROR") != std::string::npos || line.find("OF_FATAL") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

// Every part is installed by the start-up itself, the frames run, and nothing stays installed.
TEST(HeadlessBoot, TheShippedDataLoadsAndTheFramesRunAndNothingStaysInstalled) {
    zs::test::FakeClock clock;
    zs::test::LogCapture log;
    MemoryDevice* device = nullptr;  // owned by the platform application object
    {
        auto frame = std::make_unique<ApplicationFrame>("");
        ApplicationFrame* appFrame = frame.get();
        WinZSApp app(std::move(frame));
        app.setDeviceMaker([&] {
            auto made = std::make_unique<MemoryDevice>();
            made->addDataTree(zs::test::sourceDir() + "/data", "data");
            device = made.get();
            return made;
        });
        app.setWindowSize(1024, 768);
        app.setRemoteConfig(true);
        int framesSeen = 0;
        int handOver = 0;  // the first frame after the splash
        runHeadless(app, 2000, [&](int n) {
            framesSeen = n;
            clock.advanceMillis(16);
            Application* application = appFrame->application();
            ASSERT_NE(application, nullptr);
            if (appFrame->splash()) {
                // The load runs on its own thread in real time; the frames go on meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return;
            }
            if (handOver != 0) return;
            handOver = n;
            EXPECT_EQ(IApplication::instance(), application);
            EXPECT_EQ(IAppInterface::instance(), application);
            EXPECT_EQ(getDevice(), device);
            EXPECT_TRUE(application->isLoadComplete());
            EXPECT_TRUE(application->isEmpty()) << "no set-up step is left";
            EXPECT_TRUE(application->requestsConfigOnLoad());
            EXPECT_GE(application->getGameFlow().getGames().size(), 5u);
            EXPECT_NE(dynamic_cast<ZibbleSkyGame*>(application->getCurrentGame()), nullptr);
            EXPECT_NE(Factory::instance().find("initial"), nullptr);  // the condition kinds
            EXPECT_EQ(device->getGameType(), 4);
            EXPECT_NE(application->feature<ShopFeature>()->commodities().getCommodity("mana"), nullptr);
            // the 4:3 window: its aspect folder and image folder, the fonts, the first screen
            EXPECT_EQ(application->getAspectFolder(), "1024x768");
            EXPECT_EQ(ScreenScaler::instance().designWidth, 1024u);
            EXPECT_EQ(application->getImageManager()->resolveImage(0).folder, "1024x768");
            EXPECT_EQ(application->getImageManager()->resolveImage(1).folder, "512x384");
            EXPECT_FALSE(application->getLayoutManager()->landscape) << "the portrait screens";
            // the splash's picture and minimum time: 1.5 s and 1 s at 16 ms a frame, at least
            EXPECT_GE(n, (1500 + 1000) / 16);
            Layout* menu = application->findCurrentLayout();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->getLayoutName(), "MainMenu");
            // the menu plays through the application's game flow, reached through its host
            EXPECT_EQ(menu->widgetGameFlow(), &application->getGameFlow());
            auto* title = dynamic_cast<Label*>(menu->findChild("title", true));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getShownText(), "Zibble Sky");
            EXPECT_NE(title->getFont(), nullptr);
            // the labels' fonts are the application's own, reached through the screen's host
            EXPECT_EQ(menu->host(), application);
            EXPECT_NE(application->getFontManager(), nullptr);
        });
        EXPECT_NE(handOver, 0) << "the splash handed over to the main menu";
        EXPECT_EQ(framesSeen, 2000);
        EXPECT_DOUBLE_EQ(app.lastFrameTime(), 16.0);
        // The first frame wrote the settings, the load wrote the saves, all in the save folder.
        EXPECT_EQ(device->documents.count("temp/default/config.txt"), 1u);
        EXPECT_EQ(device->documents.count("temp/profile.json"), 1u);
    }
    EXPECT_EQ(IApplication::instance(), nullptr);
    EXPECT_EQ(IAppInterface::instance(), nullptr);
    EXPECT_EQ(getDevice(), nullptr);
    EXPECT_EQ(Installed<ImageManager>::get(), nullptr);
    EXPECT_EQ(mainLocalization(), nullptr);
    EXPECT_EQ(errorLines(log), std::vector<std::string>{});
}

// A headless run's time is its frames: the splash's picture and minimum time pass by frames
// (not by how fast the machine runs them) and its load ends within the frame that starts it, so
// the splash hands over at the same frame on every run, however fast the frames go.
TEST(HeadlessBoot, AHeadlessRunReachesTheMenuAtTheSameFrameWhateverTheMachinesSpeed) {
    std::vector<int> handOvers;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto owned = std::make_unique<ApplicationFrame>("");
        ApplicationFrame& frame = *owned;
        WinZSApp app(std::move(owned));
        app.setDeviceMaker([&] {
            auto made = std::make_unique<MemoryDevice>();
            made->addDataTree(zs::test::sourceDir() + "/data", "data");
            return made;
        });
        app.setWindowSize(1024, 768);
        int handOver = 0;
        std::string layout;
        // As fast as the frames go, or with the load's thread given a head start: the same.
        runHeadlessByFrames(app, frame, 400, [&](int n) {
            if (run == 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (frame.splash() || handOver != 0) return;
            handOver = n;
            Layout* current = frame.application()->findCurrentLayout();
            layout = current ? current->getLayoutName() : "";
        });
        EXPECT_EQ(layout, "MainMenu");
        // the splash's picture and minimum time at 60 frames a second, and not much more
        EXPECT_GE(handOver, (1500 + 1000) * 60 / 1000);
        EXPECT_LE(handOver, 300);
        EXPECT_NEAR(app.lastFrameTime(), 1000.0 / 60, 1.0);
        handOvers.push_back(handOver);
    }
    EXPECT_EQ(handOvers[0], handOvers[1]);
}

TEST(HeadlessBoot, OptionsAreTakenOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        int frames;
        bool refused;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{}, false, 1, false, {}},
        {{"--headless"}, true, 1, false, {}},
        {{"--headless", "--frames", "300"}, true, 300, false, {}},
        {{"--test-frames", "5", "--headless"}, true, 1, false, {"--test-frames", "5"}},
        {{"--frames", "0"}, false, 1, true, {}},
        {{"--frames", "12x"}, false, 1, true, {}},
        {{"--frames"}, false, 1, true, {}},
        {{"--frames", "99999999999"}, false, 1, true, {}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        const HeadlessOptions options = takeHeadlessOptions(args);
        EXPECT_EQ(options.error.empty(), !c.refused);
        if (c.refused) continue;
        EXPECT_EQ(options.headless, c.headless);
        EXPECT_EQ(options.frames, c.frames);
        EXPECT_EQ(args, c.rest);
    }
}

namespace {

class KeyProbe : public Widget {
public:
    void keyPressed(int key) override { pressed.push_back(key); }
    std::vector<int> pressed;
};

}  // namespace

// While the splash shows, the load may still build what a key would reach: presses wait it out.
TEST(HeadlessBoot, KeyPressesDuringTheSplashAreIgnoredAndReachTheApplicationAfterIt) {
    zs::test::FakeClock clock;
    MemoryDevice device;
    device.addDataTree(zs::test::sourceDir() + "/data", "data");
    zs::test::ScopedDevice scoped{&device};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    ScreenScaler::resetInstance();
    ScreenScaler::instance().reportWindowSize(1024, 768);
    {
        ApplicationFrame frame("");
        frame.setup();
        ASSERT_NE(frame.splash(), nullptr);
        auto* probe = static_cast<KeyProbe*>(frame.application()->getRootWidget().addOwnedChild(std::make_unique<KeyProbe>()));
        ASSERT_NE(probe, nullptr);

        frame.keyPressed('a');
        for (int i = 0; i < 3000 && frame.splash(); ++i) {
            if (i == 1) frame.keyPressed(' ');
            clock.advanceMillis(16);
            frame.update(16);
            if (frame.splash()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(frame.splash(), nullptr) << "the splash ended";
        EXPECT_EQ(probe->pressed, std::vector<int>{}) << "nothing reached the application during the splash";
        frame.keyPressed('b');
        EXPECT_EQ(probe->pressed, std::vector<int>{'b'});
        frame.stopWorkers();
    }
    ScreenScaler::resetInstance();
}

// The program itself, without a window: where a player's saves go.
TEST(HeadlessBoot, TheProgramKeepsThePlayersSavesInTheDataHomeOrInTheFolderARunNames) {
    namespace fs = std::filesystem;
    const char* root = std::getenv("ZS_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    zs::test::TempDir dir;
    const std::string start = dir.file("start");
    fs::create_directories(start);
    fs::create_directory_symlink(fs::path(root) / "data", fs::path(start) / "data");
    const struct {
        const char* what;
        std::vector<std::string> env;
        std::string saves;  // the folder that must hold the settings afterwards
    } cases[] = {
        {"the XDG data home", {"XDG_DATA_HOME=" + dir.file("xdg"), "ZIBBLESKY_SAVE_FOLDER="}, dir.file("xdg/zibblesky")},
        {"under the home folder", {"HOME=" + dir.file("home"), "XDG_DATA_HOME=", "ZIBBLESKY_SAVE_FOLDER="},
         dir.file("home/.local/share/zibblesky")},
        {"a run's own folder", {"XDG_DATA_HOME=" + dir.file("xdg2"), "ZIBBLESKY_SAVE_FOLDER=" + dir.file("own")},
         dir.file("own")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = c.env;
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        std::string output;
        ASSERT_EQ(zs::test::runProgram({zs::test::programPath(), "--headless", "--frames", "3"}, env, 90'000, &output,
                                       start),
                  0)
            << output;
        EXPECT_TRUE(fs::exists(fs::path(c.saves) / "default" / "config.txt")) << output;
        EXPECT_FALSE(fs::exists(fs::path(start) / "temp")) << "nothing in the working folder";
    }
    EXPECT_FALSE(fs::exists(dir.file("xdg2"))) << "the named folder wins over the data home";
}
