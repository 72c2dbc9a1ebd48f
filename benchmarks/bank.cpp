/*
 * Measures the bank screen of the whole application in two ways: a complete frame, and one
 * broadcast of the event that refreshes the product tiles. Both benchmarks share a single
 * application, built the first time ready() asks for it, so loading stays outside the timed loops.
 * While it is built, the application loads from an in-memory device, switches to the bank and runs
 * frames until the screen has settled, then the visible tiles are counted. A count of zero makes
 * both benchmarks skip with an error instead of timing an empty screen.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "shop/screens/InAppWidget.h"
#include "support/FakeClock.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSoundFactory.h"

namespace {

// A device whose store sells every product at "$1.99".
class SellingDevice : public zs::test::MemoryDevice {
public:
    bool hasInApp() override { return true; }
    bool hasInAppSupport() override { return true; }
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) override {
        // The lock is optional. It is held only while the prices are written and released before
        // the callback, which runs before this method returns.
        if (lock) lock->lock();
        for (PricedProduct* p : products) p->priceText = "$1.99";
        if (lock) lock->unlock();
        if (done) done();
    }
};

// The application on the shipped data in a 1366 x 768 window, on the bank.
struct Setup {
    // The device, clock, graphics and sounds are declared before the application, so they are
    // built first and outlive it on destruction.
    SellingDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    std::unique_ptr<Application> app;
    std::size_t tiles = 0;

    Setup() {
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        setSaveFolder("");
        device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data");
        ScreenScaler::instance().reportWindowSize(1366, 768);
        app = std::make_unique<Application>();
        app->setDataFolder("");
        app->setup();
        app->runLoadHere();
        ofSetLogLevel(OF_LOG_FATAL_ERROR);  // the load sets its own level
        // Written before the switch, so the value is already in place when the bank opens.
        if (Config* config = app->getConfig()) config->setString("first_visit_bank_bonus", "1");
        app->switchLayout("ShopMoney", "");
        // Waits until the bank is current and the switch has ended, but for at most 300 frames,
        // 300 * 16 = 4800 ms of fake time. Reaching the limit raises no error here; the tile count
        // below decides.
        for (int i = 0; i < 300 && !(app->getCurrentLayoutName() == "ShopMoney" && !app->getLayoutSwitcher().isSwitching()); ++i)
            frames(1);
        frames(30);
        if (Widget* bank = app->getCurrentLayout()) tiles = countTiles(bank);
    }
    // Counts through the whole tree below the widget, not the widget itself. Visibility is asked
    // of the tile alone: the walk also enters hidden children.
    static std::size_t countTiles(Widget* widget) {
        std::size_t n = 0;
        for (Widget* child : widget->getChildren()) {
            if (!child) continue;
            if (dynamic_cast<InAppWidget*>(child) && child->isVisible()) ++n;
            n += countTiles(child);
        }
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves by the same 16 ms that update() receives, so code reading either one
            // sees the same time pass.
            clock.advanceMillis(16);
            app->update(16);
            app->draw();
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

bool ready(benchmark::State& state) {
    if (setup().tiles > 0) return true;
    state.SkipWithError("no bank with product tiles");
    return false;
}

// One frame of the bank: update and draw, with its tiles, timers and the free-mana panel.
void BM_BankFrame(benchmark::State& state) {
    if (!ready(state)) return;
    Setup& s = setup();
    for (auto _ : state) s.frames(1);
    state.counters["tiles"] = static_cast<double>(s.tiles);
}
BENCHMARK(BM_BankFrame)->Unit(benchmark::kMicrosecond);

// Every tile refreshed at once: prices, old prices, sale percents, bonuses and offers.
void BM_EveryTileRefreshed(benchmark::State& state) {
    if (!ready(state)) return;
    Setup& s = setup();
    // Only the sending is timed: no update or draw runs between two events.
    for (auto _ : state) sendNamedEvent(kEventUpdateInappWidget, 0, 0);
    state.counters["tiles"] = static_cast<double>(s.tiles);
}
BENCHMARK(BM_EveryTileRefreshed)->Unit(benchmark::kMicrosecond);

}  // namespace
