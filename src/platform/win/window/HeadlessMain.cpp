#include "platform/win/window/HeadlessMain.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "kit/RecordingGraphics.h"
#include "kit/ofUtils.h"
#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"
#include "platform/host/FrameClock.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/WinDevice.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/WinZSApp.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr long kMaxFrames = 1'000'000;

}  // namespace

HeadlessOptions takeHeadlessOptions(std::vector<std::string>& args) {
    HeadlessOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless") {
            options.headless = true;
        } else if (args[i] == "--frames") {
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || frames < 1 || frames > kMaxFrames) {
                options.error = "--frames takes a number from 1 to " + std::to_string(kMaxFrames);
                return options;
            }
            options.frames = static_cast<int>(frames);
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return options;
}

void runHeadless(WinZSApp& app, int frames, const std::function<void(int frame)>& afterFrame) {
    // Frames draw into a backend that keeps its textures (fonts would otherwise rebuild theirs at
    // every draw) and forgets each frame's calls.
    RecordingGraphics graphics(kWidth, kHeight);
    ScopedGraphics installed(&graphics);
    host::crtSrand(host::clockSeed(static_cast<std::uint32_t>(host::clock().monotonicMillis())));
    ofResetElapsedTimeCounter();
    app.setup();
    app.update();
    for (int frame = 1; frame <= frames; ++frame) {
        app.update();
        app.draw();
        graphics.clearCalls();
        if (afterFrame) afterFrame(frame);
    }
    // The exit steps: sound work ends before the objects it plays for go.
    closeSoundSystem();
    app.exit();
}

void runHeadlessByFrames(WinZSApp& app, ApplicationFrame& frame, int frames,
                         const std::function<void(int frame)>& afterFrame) {
    // The clock moves only by whole frames, so that a run of N frames reaches the same point on a
    // fast or a slow machine.
    host::FrameClock clock;
    host::Clock* previous = host::setClock(&clock);
    frame.setLoadWithinFrame(true);
    runHeadless(app, frames, [&](int n) {
        clock.setElapsed(n * 1000.0 / 60.0);
        if (afterFrame) afterFrame(n);
    });
    host::setClock(previous);
}

int HeadlessMain(const HeadlessOptions& options, int gameType) {
    auto owned = std::make_unique<ApplicationFrame>();
    ApplicationFrame& frame = *owned;
    frame.setSaveFolder(WinDevice::playerSaveFolder());
    WinZSApp app(std::move(owned));
    app.setWindowSize(kWidth, kHeight);
    app.setRemoteConfig(true);
    app.setGameType(gameType);
    runHeadlessByFrames(app, frame, options.frames);
    return 0;
}
