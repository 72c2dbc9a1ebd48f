// Applying a promotion reply of 200 promos of every type with every operator registered: what
// the main thread spends when the service's reply arrives (no download manager: the pictures are
// all in the cache, so the clean-up walks a full folder).

#include <benchmark/benchmark.h>

#include <string>

#include "MemoryDevice.h"
#include "core/Config.h"
#include "promo/EpisodePromo.h"
#include "promo/FullscreenPromoOperator.h"
#include "promo/PromoManager.h"
#include "promo/PromoOperators.h"

namespace {

// reply() walks this table with a literal modulus of 7, so the two must change together when a
// type is added or removed.
const char* const kTypes[] = {"main_menu", "reactionresult", "artefact", "install_game_offer",
                              "episodes_all", "episodes_quests", "fullscreen"};

// Cycles type, vertical and horizontal priority with periods 7, 3 and 5, which share no factor, so
// a combination recurs only after 105 promos. For i = 8 the promo has id 9, type "reactionresult",
// vertical priority 2 and horizontal priority 3. A count of 0 gives an empty but well-formed list.
std::string reply(int count) {
    std::string text = R"({"promo": [)";
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(i + 1);
        if (i) text += ",";
        text += R"({"id": )" + id + R"(, "promo_type": ")" + kTypes[i % 7] + R"(", "vertical_priority": )" +
                std::to_string(i % 3) + R"(, "horizontal_priority": )" + std::to_string(i % 5) + R"(, "content": [
            {"type": "file", "name": "main_menu_promo_image", "path": "http://h/", "filename": "a)" + id + R"(.png", "version": 1},
            {"type": "file", "name": "fullscreen_promo_logo_image", "path": "http://h/", "filename": "b)" + id + R"(.png", "version": 1},
            {"type": "url", "name": "promo_link", "url": "https://e.org/)" + id + R"(", "platform": "windows", "store": "steam"},
            {"type": "text", "name": "body", "text": "Promo number )" + id + R"("}]})";
    }
    return text + "]}";
}

// The manager and config come before the operators and hooks that refer to them, so they are
// destroyed after them.
void BM_ApplyPromoReply(benchmark::State& state) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    PromoManagerSetup setup;
    setup.cachePath = [](const std::string& name) { return "save/cache/" + name; };
    setup.downloads = [] { return static_cast<DownloadManager*>(nullptr); };
    PromoManager manager(std::move(setup));
    Config config;
    MainMenuPromoOperator menu(manager);
    ReactionResultPromoOperator result(manager, &config);
    ArtefactPromoOperator artefact(manager);
    InstallGamePromo offers(manager);
    EpisodePromoOperator episodes(manager);
    FullscreenPromoOperator::Hooks hooks;
    hooks.settings = [&config] { return &config; };
    hooks.unlockedGame = [] { return std::string("main_game"); };
    FullscreenPromoOperator fullscreen(manager, hooks);
    const int count = static_cast<int>(state.range(0));
    // The trailing space makes b a different string with the same JSON content. Alternating the
    // two means that no two calls in a row receive equal text, while the work asked for stays the
    // same.
    const std::string a = reply(count), b = reply(count) + " ";
    bool flip = false;
    for (auto _ : state) {
        manager.setPromoData((flip = !flip) ? a : b, true);
        benchmark::DoNotOptimize(menu.entries().size());
    }
    // Counts promos, not replies, so the rates for 20 and 200 promos can be compared directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ApplyPromoReply)->Arg(20)->Arg(200);

}  // namespace
