// A 300-frame SWFAnim of 12 nodes per frame (two levels deep, 24 textures): building it from its
// file, and playing it through one loop at 60 updates a second.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "MemoryDevice.h"
#include "anim/SWFAnim.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

struct Host : WidgetHost {
    std::string getLayoutPath(const std::string& name) override { return name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

// Builds the .ani text with four parts per frame and two children in each part, so 4 + 4 * 2 = 12
// nodes.
std::string framesFile(int frames) {
    std::string xml = "<Anim><FPS>30</FPS><Frames>";
    for (int f = 0; f < frames; ++f) {
        xml += "<Frame id=\"f" + std::to_string(f) + "\">";
        for (int n = 0; n < 4; ++n) {
            // Texture and matrix both vary with the frame: frame 23, part 2 takes (23 + 2) % 24 =
            // 1, so t1.png, and frame 120 writes 120 % 50 = 20 as the fifth matrix number.
            xml += "<Node name=\"part" + std::to_string(n) + "\" texture=\"t" + std::to_string((f + n) % 24) +
                   ".png\" color=\"ffffffff\" matrix=\"0.8 0.2 -0.2 0.8 " + std::to_string(f % 50) + " 10\">";
            for (int c = 0; c < 2; ++c)
                xml += "<Node name=\"child\" texture=\"t" + std::to_string(c) + ".png\" matrix=\"1 0 0 1 5 5\"/>";
            xml += "</Node>";
        }
        xml += "</Frame>";
    }
    return xml + "</Frames></Anim>";
}

// Member order matters here: the two scopes are declared last, so they are destroyed first, while
// the device and host they point to still exist.
class Fixture {
public:
    Fixture() : m_device(&device), m_host(&host) {
        // The key is the folder of the layout path given in load() plus the name in the ani
        // attribute, so the two must change together.
        device.dataFiles["anim/big.ani"] = framesFile(300);
        layout.Parse(R"(<SWFAnim ani="big.ani"><Event id="e_half" percent="0.5"/></SWFAnim>)");
    }
    std::unique_ptr<SWFAnim> load() {
        // Cleared before each load so that a later iteration cannot reuse XML cached by an earlier
        // one.
        Widget::clearXmlCache();
        auto anim = std::make_unique<SWFAnim>();
        anim->loadFromXml("anim/layout.xml", layout.RootElement());
        return anim;
    }
    MemoryDevice device;
    Host host;
    TiXmlDocument layout;

private:
    ScopedDevice m_device;
    Installed<WidgetHost>::Scope m_host;
};

void BM_LoadSwf300Frames(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // The animation dies at the end of the iteration, so its destruction is timed along with
        // the load.
        auto anim = fixture.load();
        benchmark::DoNotOptimize(anim->frameCount());
    }
}
BENCHMARK(BM_LoadSwf300Frames)->Unit(benchmark::kMillisecond);

void BM_PlaySwf300FramesOneLoop(benchmark::State& state) {
    Fixture fixture;
    // One animation serves all iterations: each batch of updates goes on from where the previous
    // one stopped.
    auto anim = fixture.load();
    anim->willAppear();
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) anim->update(1000.0 / 60.0);  // 10 s: one loop of 300 frames
        benchmark::DoNotOptimize(anim->currentFrame());
    }
}
BENCHMARK(BM_PlaySwf300FramesOneLoop)->Unit(benchmark::kMillisecond);

}  // namespace
