#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "GameFlow/GameFlow.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "core/SavePath.h"
#include "kit/ofLog.h"
#if __has_include("core/SaveWriter.h")
#include "core/SaveWriter.h"
#define ZS_HAS_SAVE_WRITER 1
#endif
#include "platform/win/WinDevice.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

// Keeps the files in memory and drops the save writes, so that no disk is measured.
class BenchDevice : public zs::test::MemoryDevice {
public:
    bool writeDocumentFile(const std::string&, const std::string& data) override {
        written += data.size();
        return true;
    }
    std::size_t written = 0;
};

void loadShippedData(zs::test::MemoryDevice& device) { device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data"); }

// Without a device the game writes no save: what is left of a reaction is the reaction itself.
class NoSaves {
public:
    NoSaves() : m_none(nullptr) {}

private:
    Installed<Device>::Scope m_none;
};

// Opens every element and makes every reaction once, so that the game is in its fullest state.
void openEverything(Game& game) {
    NoSaves noSaves;
    std::vector<std::string> names;
    for (const auto& entry : game.getElementTable()) names.push_back(entry.first);
    for (const std::string& name : names) game.openElement(name, 0, false);
    game.updateFinalFlags();
    std::vector<ReactionSource> sources;
    for (const auto& entry : game.getAvailableReactions()) sources.push_back(entry.first);
    for (const ReactionSource& source : sources) game.react(source);
    for (const std::string& name : names) game.openElement(name, 0, false);  // consumables again
    game.updateFinalFlags();
}

// A reaction of the game whose sources and results are not consumable, so it can be repeated.
ReactionSource repeatableReaction(Game& game) {
    for (const auto& [source, reaction] : game.getAvailableReactions()) {
        bool ok = true;
        for (const std::string& name : source.names())
            if (game.findElement(name)->Consumable) ok = false;
        if (ok) return source;
    }
    return {};
}

struct Setup {
    BenchDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication application;
    Setup() { ofSetLogLevel(OF_LOG_FATAL_ERROR); }
};

Game* largestShippedGame(GameFlow& flow) {
    Game* largest = nullptr;
    for (const auto& [name, game] : flow.getGames())
        if (!largest || game->getElementTable().size() > largest->getElementTable().size()) largest = game.get();
    return largest;
}

void writeGeneratedEpisode(zs::test::MemoryDevice& device, int elementCount, int reactionCount) {
    std::string elements = "<Elements>\n";
    for (int i = 0; i < elementCount; ++i)
        elements += "<Element group=\"G" + std::to_string(i % 40) + "\">E" + std::to_string(i) + "</Element>\n";
    elements += "</Elements>\n";
    std::string reactions;
    std::set<std::pair<int, int>> used;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    while (static_cast<int>(used.size()) < reactionCount) {
        int a = next(elementCount), b = next(elementCount);
        if (a > b) std::swap(a, b);
        if (!used.insert({a, b}).second) continue;
        reactions += "E" + std::to_string(a) + ",E" + std::to_string(b) + ",E" + std::to_string(next(elementCount)) + "\n";
    }
    device.dataFiles["data/gen/episode.xml"] =
        "<Episode version=\"1\"><GameType>main</GameType><Elements>elements.xml</Elements>"
        "<Reactions type=\"csv\">reactions.csv</Reactions><Save>gen_save.xml</Save>"
        "<Start><Element>E0</Element><Element>E1</Element></Start></Episode>";
    device.dataFiles["data/gen/elements.xml"] = elements;
    device.dataFiles["data/gen/reactions.csv"] = reactions;
}

void runReaction(benchmark::State& state, Game& game) {
    const ReactionSource source = repeatableReaction(game);
    if (source.empty()) {
        state.SkipWithError("no repeatable reaction");
        return;
    }
    NoSaves noSaves;
    for (auto _ : state) game.react(source);
    state.counters["elements"] = static_cast<double>(game.getElementTable().size());
    state.counters["reactions"] = static_cast<double>(game.getAvailableReactions().size());
}

void BM_ReactionShippedEpisode(benchmark::State& state) {
    Setup setup;
    loadShippedData(setup.device);
    GameFlow flow;
    flow.loadGames();
    Game* game = largestShippedGame(flow);
    flow.setCurrentGameName(game->getName());
    openEverything(*game);
    runReaction(state, *game);
    state.SetLabel(game->getName());
}
BENCHMARK(BM_ReactionShippedEpisode)->Unit(benchmark::kMicrosecond);

// The size at which a reaction that walks every available reaction shows: playing through is
// quadratic then.
constexpr int kGeneratedElements = 4000;
constexpr int kGeneratedReactions = 20000;

// The generated episode and its game in the fullest state.
struct GeneratedGame {
    explicit GeneratedGame(zs::test::MemoryDevice& device) {
        writeGeneratedEpisode(device, kGeneratedElements, kGeneratedReactions);
        episode.load("data/gen/episode.xml");
        game.init(&episode);
        game.reset(0);
        openEverything(game);
    }
    LogicEpisode episode{"gen"};
    Game game;
};

void BM_ReactionGeneratedEpisode(benchmark::State& state) {
    Setup setup;
    GeneratedGame generated(setup.device);
    Game& game = generated.game;
    runReaction(state, game);
}
BENCHMARK(BM_ReactionGeneratedEpisode)->Unit(benchmark::kMicrosecond);

// The reaction with the save that follows it, written through the desktop device into a
// temporary folder (the safe write: temporary file, fsync, rename). With byWorker the save goes
// through the save worker where this build has one: the main thread then pays the snapshot (the
// text) and the hand-over; "written" counts the texts the worker wrote (a text of the same file
// still queued is replaced by the newer one). The time is the main thread's either way.
void reactionWithSave(benchmark::State& state, Game& game, bool byWorker) {
    const ReactionSource source = repeatableReaction(game);
    if (source.empty()) {
        state.SkipWithError("no repeatable reaction");
        return;
    }
#ifndef ZS_HAS_SAVE_WRITER
    if (byWorker) {
        state.SkipWithError("this build writes saves on the main thread only");
        return;
    }
#endif
    char folder[] = "/tmp/zs_bench_saveXXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setSaveFolder(folder);
    {
        WinDevice desktop;
        zs::test::ScopedDevice scoped{&desktop};
#ifdef ZS_HAS_SAVE_WRITER
        std::unique_ptr<SaveWriter> writer;
        std::unique_ptr<Installed<SaveWriter>::Scope> installed;
        if (byWorker) {
            writer = std::make_unique<SaveWriter>([&desktop](const std::string& path, const std::string& text) {
                return desktop.writeDocumentFile(path, text);
            });
            installed = std::make_unique<Installed<SaveWriter>::Scope>(writer.get());
        }
#endif
        for (auto _ : state) game.react(source);
        state.counters["save_bytes"] = static_cast<double>(game.buildSaveText().size());
#ifdef ZS_HAS_SAVE_WRITER
        if (writer) {
            writer->waitIdle();
            state.counters["written"] = static_cast<double>(writer->writtenCount());
        }
#endif
    }
    setSaveFolder("");
    std::filesystem::remove_all(folder);
}

void BM_ReactionGeneratedEpisodeWithSave(benchmark::State& state) {
    Setup setup;
    GeneratedGame generated(setup.device);
    reactionWithSave(state, generated.game, false);
}
BENCHMARK(BM_ReactionGeneratedEpisodeWithSave)->Unit(benchmark::kMicrosecond);

void BM_ReactionGeneratedEpisodeWithSaveByWorker(benchmark::State& state) {
    Setup setup;
    GeneratedGame generated(setup.device);
    reactionWithSave(state, generated.game, true);
}
BENCHMARK(BM_ReactionGeneratedEpisodeWithSaveByWorker)->Unit(benchmark::kMicrosecond);

void shippedWithSave(benchmark::State& state, bool byWorker) {
    Setup setup;
    loadShippedData(setup.device);
    GameFlow flow;
    flow.loadGames();
    Game* game = largestShippedGame(flow);
    flow.setCurrentGameName(game->getName());
    openEverything(*game);
    reactionWithSave(state, *game, byWorker);
    state.SetLabel(game->getName());
}

void BM_ReactionShippedEpisodeWithSave(benchmark::State& state) { shippedWithSave(state, false); }
BENCHMARK(BM_ReactionShippedEpisodeWithSave)->Unit(benchmark::kMicrosecond);

void BM_ReactionShippedEpisodeWithSaveByWorker(benchmark::State& state) { shippedWithSave(state, true); }
BENCHMARK(BM_ReactionShippedEpisodeWithSaveByWorker)->Unit(benchmark::kMicrosecond);

void BM_SaveTextShippedEpisode(benchmark::State& state) {
    Setup setup;
    loadShippedData(setup.device);
    GameFlow flow;
    flow.loadGames();
    Game* game = largestShippedGame(flow);
    openEverything(*game);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = game->buildSaveText().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTextShippedEpisode)->Unit(benchmark::kMicrosecond);

void BM_SaveTextGeneratedEpisode(benchmark::State& state) {
    Setup setup;
    GeneratedGame generated(setup.device);
    Game& game = generated.game;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = game.buildSaveText().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTextGeneratedEpisode)->Unit(benchmark::kMicrosecond);

}  // namespace
