#include "platform/win/window/HeadlessMain.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "kit/RecordingGraphics.h"
#include "kit/ofUtils.h"
#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"
#include "platform/win/sound/SoundSystem.h"
#include "platform/win/WinDevice.h"
#include "platform/win/window/ApplicationFrame.h"
#include "platform/win/window/WinZSApp.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr long kMaxFrames = 1'000'000;

// The clock of a headless run: it starts at the system's time and then moves only by whole
// frames, so that a run of N frames reaches the same point on a fast or a slow machine. Any
// thread may read it; the main thread advances it.
class FrameClock : public host::Clock {
public:
    FrameClock()
        : m_wallStart(host::clock().wallMillis()), m_monotonicStart(host::clock().monotonicMillis()) {}
    std::int64_t wallSeconds() override { return wallMillis() / 1000; }
    std::int64_t wallMillis() override { return m_wallStart + static_cast<std::int64_t>(m_elapsedMs.load()); }
    std::uint64_t monotonicMillis() override { return m_monotonicStart + m_elapsedMs.load(); }
    // To the end of the frame'th frame (frames of 1000/60 ms, rounded to whole milliseconds).
    void toFrame(int frame) { m_elapsedMs = static_cast<std::uint64_t>(frame) * 1000 / 60; }

private:
    const std::int64_t m_wallStart;
    const std::uint64_t m_monotonicStart;
    std::atomic<std::uint64_t> m_elapsedMs{0};
};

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
    host::crtSrand(static_cast<std::uint32_t>(host::clock().monotonicMillis()));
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
    FrameClock clock;
    host::Clock* previous = host::setClock(&clock);
    frame.setLoadWithinFrame(true);
    runHeadless(app, frames, [&](int n) {
        clock.toFrame(n);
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
