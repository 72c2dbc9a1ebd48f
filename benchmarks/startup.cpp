#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "kit/RecordingGraphics.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/WinSplash.h"
#include "platform/win/window/WinZSApp.h"
#include "render/ScreenScaler.h"
#include "ui/Layout.h"

namespace {

const std::string kRoot = ZS_SOURCE_ROOT;
using Clock = std::chrono::steady_clock;

// When frame `count` is due at 60 frames a second from the first frame.
Clock::time_point dueAt60(int count, Clock::time_point firstFrame) {
    return firstFrame + std::chrono::microseconds(16667) * (count - 1);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool interactive(Application& app) {
    Layout* layout = app.findCurrentLayout();
    return layout && layout->getLayoutName() == "MainMenu" && !app.getLayoutSwitcher().hasPendingRequest() &&
           !app.getLayoutSwitcher().isSwitching();
}

// One start of the program at 1024 by 768 on the in-memory device holding the shipped data.
// Arg 0: the splash shows no picture and waits no minimum time, so what is measured is the work
// alone. Arg 1: the shipped splash, its pictures' times and its minimum, with frames paced at 60 a
// second as the window paces them.
void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    const bool splashMinimum = state.range(0) == 1;
    double setupMs = 0, loadMs = 0, stepsMs = 0, frames = 0, firstFrameMs = 0;
    for (auto _ : state) {
        RecordingGraphics graphics(1024, 768);
        ScopedGraphics installed(&graphics);
        ScreenScaler::resetInstance();
        auto frame = std::make_unique<ApplicationFrame>("");
        ApplicationFrame* appFrame = frame.get();
        WinZSApp app(std::move(frame));
        app.setDeviceMaker([splashMinimum] {
            auto device = std::make_unique<zs::test::MemoryDevice>();
            device->addDataTree(kRoot + "/data", "data");
            if (splashMinimum) return device;
            device->dataFiles["data/splash.xml"] = "<Splashes/>";
            for (const char* aspect : {"1024x768", "1366x768"})
                device->dataFiles[std::string("data/aspect/") + aspect + "/splash/win_splash.xml"] =
                    "<Layout name=\"WinSplash\" timeout=\"0\"/>";
            return device;
        });
        app.setWindowSize(1024, 768);
        const Clock::time_point start = Clock::now();
        app.setup();
        setupMs += msSince(start);
        Application* application = appFrame->application();
        const Clock::time_point firstFrame = Clock::now();
        bool loaded = false;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);  // a hang guard
        for (int count = 1; Clock::now() < deadline; ++count) {
            if (splashMinimum && count > 1) std::this_thread::sleep_until(dueAt60(count, firstFrame));
            // the main thread's share of the load: frames that work off set-up steps
            const bool steps = !application->isEmpty();
            const Clock::time_point before = Clock::now();
            app.update();
            if (steps) stepsMs += msSince(before);
            app.draw();
            graphics.clearCalls();
            if (count == 1) firstFrameMs += msSince(start);
            if (!loaded && application->isLoadComplete()) {
                loaded = true;
                loadMs += msSince(firstFrame);
            }
            if (!appFrame->splash() && interactive(*application)) {
                frames += count;
                break;
            }
        }
        state.PauseTiming();
        application->stopRequests();
        closeSoundSystem();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    // set-up: Application::setup and the splash; load: from the first frame until the loader
    // thread's stage returned; steps: the main thread's frames while set-up steps were queued
    state.counters["setup_ms"] = setupMs / n;
    state.counters["load_thread_ms"] = loadMs / n;
    state.counters["main_thread_steps_ms"] = stepsMs / n;
    state.counters["frames"] = frames / n;
    state.counters["first_frame_ms"] = firstFrameMs / n;
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
