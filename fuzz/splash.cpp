// The splash file (data/splash.xml) from hostile text: the splash reads its pictures and times,
// shows them in turn and draws into the recording backend, stopping before the application's
// load would start; every slide it keeps has a picture and a time that is finite and not negative.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Application.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "platform/win/window/WinSplash.h"
#include "support/MemoryDevice.h"

namespace {

struct World {
    World() {
        ofSetLogLevel(OF_LOG_SILENT);
        app.setDataFolder("");
        app.setupConfig();
    }
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    Application app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World;  // one application for the process, as the program has
    world->device.dataFiles["data/splash.xml"] = std::string(reinterpret_cast<const char*>(data), size);
    {
        WinSplash splash;
        splash.setApplication(&world->app);
        for (std::size_t i = 0; i < splash.slideCount(); ++i) {
            const double ms = splash.slideTimeMs(i);
            if (!splash.slideImage(i) || !std::isfinite(ms) || ms < 0) std::abort();
        }
        if (splash.slideCount() == 0) return 0;  // the load would start at the next update
        splash.willAppear();
        for (int frame = 0; frame < 400 && splash.state() == WinSplash::kSlides; ++frame) {
            splash.update(frame % 4 == 0 ? 700.0 : 16.0);
            if (splash.state() != WinSplash::kSlides) break;
            splash.draw();
            world->graphics.clearCalls();
        }
        splash.willDisappear();
    }
    if (world->graphics.matrixDepth() != 1) std::abort();
    return 0;
}
