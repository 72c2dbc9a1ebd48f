#pragma once
// The application on the shipped data, headless on the recording graphics backend in a
// 1366 x 768 window, loaded and on its main menu: what the frame benchmarks measure on.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ZibbleSky/TitleClasses.h"
#include "app/Application.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "support/FakeClock.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSoundFactory.h"

struct ShippedApp {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    std::unique_ptr<Application> app;

    // `prepare` may change the data files before the application reads them.
    explicit ShippedApp(const std::function<void(zs::test::MemoryDevice&)>& prepare = {}) {
        // The social queue is a function's static: made before this object, it is destroyed after
        // it, so the application's teardown at exit still finds it.
        SocialTaskQueue::instance();
        // The pictures are read from data/ of the current folder: without them nothing is drawn.
        std::filesystem::current_path(ZS_SOURCE_DIR);
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        setSaveFolder("");
        device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data");
        if (prepare) prepare(device);
        ScreenScaler::instance().reportWindowSize(1366, 768);
        registerTitleClasses();  // the title's widgets (Zozeride among them), as the program does
        app = std::make_unique<Application>();
        app->setDataFolder("");
        app->setup();
        app->runLoadHere();
        ofSetLogLevel(OF_LOG_FATAL_ERROR);  // the load sets its own level
        reach("MainMenu");
    }
    // The recording of the previous frame is dropped first, so that it does not grow.
    void frame() {
        graphics.clearCalls();
        clock.advanceMillis(16);
        app->update(16);
        app->draw();
    }
    bool on(const std::string& layout) {
        return app->getCurrentLayoutName() == layout && !app->getLayoutSwitcher().isSwitching();
    }
    // `settle` frames more for the screen's opening animations.
    bool reach(const std::string& layout, int limit = 400, int settle = 60) {
        for (int i = 0; i < limit && !on(layout); ++i) frame();
        for (int i = 0; i < settle; ++i) frame();
        return on(layout);
    }
};
