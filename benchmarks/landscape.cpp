#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "app/Application.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "platform/win/sound/SoundFactory.h"
#include "render/ScreenScaler.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "screens/main/LayoutGroupsLandscape.h"
#include "screens/main/PaneControllerWidget.h"
#include "support/FakeClock.h"
#include "support/MemoryDevice.h"
#include "support/RecordingSoundFactory.h"

namespace {

// The application on the shipped data in a 1366 x 768 window, on the groups screen of the largest
// main episode with every element but one found.
struct Setup {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    ScopedSoundFactory scopedSounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    std::unique_ptr<Application> app;
    BaseGroupLandscapeGameWidget* game = nullptr;
    std::size_t elements = 0, groups = 0;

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
        frames(3);
        GameFlow& flow = app->getGameFlow();
        std::string largest;
        std::size_t most = 0;
        for (const auto& [name, entry] : flow.getGames())
            if (entry->getGameType() == "main" && entry->getElementTable().size() > most) {
                most = entry->getElementTable().size();
                largest = name;
            }
        flow.leaveCurrentGame(largest);
        Game* current = flow.getCurrentGame();
        std::vector<std::string> names;
        for (const auto& entry : current->getElementTable()) names.push_back(entry.first);
        // Every element but one: with all of them the episode is complete and the game moves on.
        names.pop_back();
        for (const std::string& name : names) current->openElement(name, 0, false);
        elements = current->getOpenedElements().size();
        groups = current->getOpenedGroups().size();
        app->switchLayout("Groups", "");
        for (int i = 0; i < 300 && !(app->getCurrentLayoutName() == "Groups" && !app->getLayoutSwitcher().isSwitching()); ++i)
            frames(1);
        auto* screen = dynamic_cast<LayoutGroupsLandscape*>(app->getCurrentLayout());
        game = screen ? screen->getGameWidget() : nullptr;
        settle();
        if (Game* shown = flow.getCurrentGame()) elements = shown->getOpenedElements().size();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMillis(16);
            app->update(16);
            app->draw();
        }
    }
    void settle() {
        for (int i = 0; i < 200 && game && game->isAnimating(); ++i) frames(1);
    }
    AlphabetWidget* searchList(int pane) const {
        PaneControllerWidget* controller = game ? game->getPaneController(pane) : nullptr;
        Widget* page = controller ? controller->findPage("search_panel") : nullptr;
        return page ? dynamic_cast<AlphabetWidget*>(page->findChild("search", true)) : nullptr;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

bool ready(benchmark::State& state) {
    if (setup().game) return true;
    state.SkipWithError("no landscape groups screen");
    return false;
}

// The frame in which a pane turns to its search page or back: the page appears (the list builds)
// and the cross-fade starts. The rest of the fade runs untimed.
void BM_PanePageChange(benchmark::State& state) {
    if (!ready(state)) return;
    Setup& s = setup();
    bool search = true;
    for (auto _ : state) {
        s.game->showPanel(0, search ? "search_panel" : "game", "crossfade2");
        s.frames(1);
        state.PauseTiming();
        s.settle();
        search = !search;
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(s.elements);
}
BENCHMARK(BM_PanePageChange)->Unit(benchmark::kMicrosecond);

// The groups grid placing its pictures with every group of the episode open.
void BM_GroupsGridEveryGroupOpen(benchmark::State& state) {
    if (!ready(state)) return;
    Setup& s = setup();
    GroupLandscapeWidgetGroups* grid = s.game->getPaneWidgets()[0].first;
    if (!grid) return state.SkipWithError("no groups grid");
    for (auto _ : state) {
        grid->arrangeChildren();
        benchmark::DoNotOptimize(grid->getPictures().data());
    }
    state.counters["groups"] = static_cast<double>(grid->getPictures().size());
}
BENCHMARK(BM_GroupsGridEveryGroupOpen)->Unit(benchmark::kMicrosecond);

// The search list built anew over every element: letters, headers, rows of icons.
void BM_SearchListOverAllElements(benchmark::State& state) {
    if (!ready(state)) return;
    Setup& s = setup();
    AlphabetWidget* list = s.searchList(0);
    if (!list) return state.SkipWithError("no search list");
    for (auto _ : state) {
        list->rebuild();
        benchmark::DoNotOptimize(list->items().data());
    }
    state.counters["items"] = static_cast<double>(list->items().size());
}
BENCHMARK(BM_SearchListOverAllElements)->Unit(benchmark::kMicrosecond);

}  // namespace
