/*
 * Times updating and drawing a scroll view of 1,000 items, with the content moved far from its
 * start so that most items lie outside the view. Both benchmarks build the same list and bring it
 * through its appear calls before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "kit/RecordingGraphics.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "ui/ScrollView.h"

namespace {

// Draws one rectangle, as an image item does.
class Item : public Widget {
public:
    void drawSelf() override { ofRect(0, 0, m_bounds.width, m_bounds.height); }
};

std::unique_ptr<ScrollView> listOf(int items) {
    ofSetLogLevel(OF_LOG_SILENT);
    auto view = std::make_unique<ScrollView>("list");
    view->setRect(ofRectangle(0, 0, 300, 600));
    for (int i = 0; i < items; ++i) {
        auto item = std::make_unique<Item>();
        item->setRect(ofRectangle(0, 0, 300, 48));
        view->addOwnedChild(std::move(item), Widget::kDefaultZ, false);
    }
    view->willAppear();
    view->didAppear();
    return view;
}

void BM_ScrollViewUpdate1000(benchmark::State& state) {
    auto view = listOf(1000);
    view->content().setPosition(0, -20000);
    for (auto _ : state) {
        // Set before each update, so every iteration starts at the same speed, whatever the
        // previous update left.
        view->setVelocity(ofPoint(0, -500, 0));
        view->update(16);
    }
}
BENCHMARK(BM_ScrollViewUpdate1000);

void BM_ScrollViewDraw1000(benchmark::State& state) {
    auto view = listOf(1000);
    view->content().setPosition(0, -20010);  // items cut at both edges
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    for (auto _ : state) {
        view->draw();
        // Keeps the recorded calls from growing with the iterations; this clearing is included in
        // the measured time.
        graphics.clearCalls();
    }
}
BENCHMARK(BM_ScrollViewDraw1000);

}  // namespace

