#include <benchmark/benchmark.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "ShippedApp.h"
#include "game/Game.h"

namespace {

constexpr std::size_t kElements = 4000;
constexpr std::size_t kUnfound = 50;  // with every element found the episode's result screen covers it
const char* const kEpisode = "data/episodes/main_game_1/elements.xml";

// The application on the shipped data, the first main episode grown to kElements, in a
// 1366 x 768 window, on the groups screen of that episode with all but kUnfound found.
struct Setup : ShippedApp {
    std::size_t found = 0;

    Setup() : ShippedApp(growEpisode) {}

    // Generated elements in the episode's own groups, in turn.
    static void growEpisode(zs::test::MemoryDevice& device) {
        std::string& text = device.dataFiles[kEpisode];
        std::set<std::string> groups;
        const std::regex group("group=\"([^\"]*)\"");
        std::size_t shipped = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it, ++shipped)
            groups.insert((*it)[1]);
        const std::vector<std::string> names(groups.begin(), groups.end());
        std::string more;
        for (std::size_t i = shipped; i < kElements && !names.empty(); ++i)
            more += "\t<Element group=\"" + names[i % names.size()] + "\">Generated " + std::to_string(i) + "</Element>\n";
        text.insert(text.rfind("</Elements>"), more);
    }
    bool openGroups() {
        GameFlow& flow = app->getGameFlow();
        flow.leaveCurrentGame("main_game_1");
        Game* game = flow.getCurrentGame();
        if (!game || game->getElementTable().size() < kElements) return false;
        std::vector<std::string> names;
        for (const auto& entry : game->getElementTable()) names.push_back(entry.first);
        names.resize(names.size() - kUnfound);
        for (const std::string& name : names) game->openElement(name, 0, false);
        found = game->getOpenedElements().size();
        app->switchLayout("Groups", "");
        return reach("Groups", 400, 120);
    }
};

void BM_FrameGroupsScreen4000(benchmark::State& state) {
    static Setup s;
    if (!s.found && !s.openGroups()) return state.SkipWithError("the grown groups screen does not show");
    for (auto _ : state) s.frame();
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
    state.counters["found"] = static_cast<double>(s.found);
}
BENCHMARK(BM_FrameGroupsScreen4000)->Unit(benchmark::kMicrosecond);

}  // namespace
