/*
 * Times the basic widget work: loading a layout with and without its parsed XML cached, updating
 * and drawing a large tree, and passing a press down a deep one. The layouts are generated as text
 * and kept in an in-memory device that is set up once and shared by all the benchmarks. Each
 * benchmark calls setup() first, because that installs the device and registers the class names
 * the layouts use.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Factory.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "support/MemoryDevice.h"
#include "ui/Widget.h"

namespace {

// Draws one rectangle, as an image widget does.
class Box : public Widget {
public:
    void drawSelf() override { ofRect(0, 0, m_bounds.width, m_bounds.height); }
};

// 20 groups of 49 boxes each, with anchors, colours and a clip on every group: 1,000 widgets.
std::string layoutText(int groups, int perGroup) {
    // Each group adds itself and its items, so 20 groups of 49 make 1,000 widgets and 40 make
    // 2,000, besides the root. Groups stand 40 apart on a screen 1,024 wide, so in the larger
    // layout those from group 26 on, at x = 1040, start beyond the right edge.
    std::string xml = "<W name=\"screen\" width=\"1024\" height=\"768\">";
    for (int g = 0; g < groups; ++g) {
        xml += "<Box name=\"group" + std::to_string(g) + "\" x=\"" + std::to_string(g * 40) +
               "\" y=\"10\" width=\"40\" height=\"700\" clip=\"1\" align_direction=\"v\">";
        // The z values cycle through 100, 101 and 102, so the order by z differs from the order in
        // the file.
        for (int i = 0; i < perGroup; ++i)
            xml += "<Box name=\"item" + std::to_string(i) + "\" width=\"30\" height=\"12\" anchor=\"N\" color=\"ff80c0ff\" z=\"" +
                   std::to_string(100 + i % 3) + "\"><Properties><Property key=\"k\">v</Property></Properties></Box>";
        xml += "</Box>";
    }
    return xml + "</W>";
}

struct Setup {
    Setup() {
        ofSetLogLevel(OF_LOG_SILENT);
        Factory::instance().registerClass("W", factoryCreate<Widget>);
        Factory::instance().registerClass("Box", factoryCreate<Box>);
        device.dataFiles["screen1000.xml"] = layoutText(20, 49);
        device.dataFiles["screen2000.xml"] = layoutText(40, 49);
    }
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
};

// Built on the first call and kept until the program ends, so repeated runs of a benchmark neither
// register the classes again nor rebuild the texts.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_LoadLayoutCold(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        // Emptied in every iteration, so each load has to parse the text again. The clearing and
        // the destruction of the old tree are timed too.
        Widget::clearXmlCache();
        Widget top;
        top.loadFromFile("screen1000.xml");
        benchmark::DoNotOptimize(top.getChildren().data());
    }
}
BENCHMARK(BM_LoadLayoutCold)->Unit(benchmark::kMillisecond);

void BM_LoadLayoutWarm(benchmark::State& state) {
    setup();
    // Starts from an empty cache and loads the layout once outside the loop, so even the first
    // timed load finds it cached, regardless of which benchmark ran before.
    Widget::clearXmlCache();
    { Widget first; first.loadFromFile("screen1000.xml"); }
    for (auto _ : state) {
        Widget top;
        top.loadFromFile("screen1000.xml");
        benchmark::DoNotOptimize(top.getChildren().data());
    }
}
BENCHMARK(BM_LoadLayoutWarm)->Unit(benchmark::kMillisecond);

void BM_UpdateAndDraw2000(benchmark::State& state) {
    setup();
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    Widget top;
    top.loadFromFile("screen2000.xml");
    top.willAppear();
    for (auto _ : state) {
        // The groups are marked after the update, so the arranging falls in this iteration's draw
        // or in the next update; both are timed.
        top.update(16);
        // Every group re-arranges its items each frame, as a screen whose contents change does.
        for (Widget* group : top.getChildren()) group->setNeedsArrange();
        top.draw();
        graphics.clearCalls();
    }
}
BENCHMARK(BM_UpdateAndDraw2000)->Unit(benchmark::kMicrosecond);

// Builds a chain of 20 nested widgets with three small siblings at each level, 80 widgets under
// the top. The siblings sit at (900, 700), far from the press at (100, 100), so they cost a hit
// test without taking it.
void BM_PressTwentyLevelsDeep(benchmark::State& state) {
    setup();
    Widget top;
    top.setRect(ofRectangle(0, 0, 1024, 768));
    Widget* at = &top;
    for (int level = 0; level < 20; ++level) {
        // A few siblings above each level that the press passes by.
        for (int s = 0; s < 3; ++s) at->addOwnedChild(std::make_unique<Widget>())->setRect(ofRectangle(900, 700, 10, 10));
        Widget* next = at->addOwnedChild(std::make_unique<Widget>(), 50);
        // Each level is moved in by 1 and is 10 smaller than its parent, from 1000 x 700 down to
        // 810 x 510, so the chain stays large around the pressed point.
        next->setRect(ofRectangle(1, 1, 1000 - level * 10.0f, 700 - level * 10.0f));
        // Every second level is turned by 1, which adds up to 10 at the deepest, so converting the
        // point has to deal with rotation as well as offsets.
        next->setRotation(level % 2 ? 1.0f : 0.0f);
        at = next;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(top.mousePressed(ofPoint(100, 100)));
        // Ends the press, so the next iteration does not begin with one still held.
        top.mouseReleased(ofPoint(100, 100));
    }
}
BENCHMARK(BM_PressTwentyLevelsDeep)->Unit(benchmark::kMicrosecond);

}  // namespace
