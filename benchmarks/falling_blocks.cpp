#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "support/FakeClock.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

// The shipped game on an in-memory device, its board started.
struct Shipped {
    Shipped() {
        device.addDataTree(std::string(ZS_SOURCE_DIR) + "/data", "data");
        episode.load("data/episodes/vuvurized/episode.xml");
        game.init(&episode);
        game.reset(0);
        board = std::make_unique<VuvurIzed>();
        board->loadElements(&game);
        board->configure();
        board->startGame(VuvurIzed::kNewGame);
        board->tutorial.markShown(VuvurIzedTut::kStartup);
        for (auto& [name, entry] : board->elements) names.push_back(name);
    }
    // Every cell a piece of an element drawn at random among the table's, all of them found.
    void fillBoard() {
        board->grid.clear();
        board->grid.resize(6, 7);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 6; ++c) {
                const std::string& name = names[static_cast<std::size_t>(host::crtRand()) % names.size()];
                auto* piece = new RenderedTetrisElement(board->findElementEntry(name));
                piece->setPosition(board->cellCenter(r, c));
                board->grid.at(r, c).piece = piece;
            }
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scope{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::HeadlessApplication application;
    LogicEpisode episode{"vuvurized"};
    Game game;
    std::unique_ptr<VuvurIzed> board;
    std::vector<std::string> names;
};

void BM_ResolveLandingFullBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(3);
    int reacted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shipped.fillBoard();
        for (auto& [name, entry] : shipped.board->elements) entry.found = true;
        state.ResumeTiming();
        for (int r = 1; r < 7; r += 2)
            for (int c = 1; c < 6; c += 2) reacted += shipped.board->resolveLanding({r, c}) != 0 ? 1 : 0;
        state.PauseTiming();
        shipped.board->stopPlay();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(reacted);
    state.counters["landings"] = benchmark::Counter(9, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ResolveLandingFullBoard)->Unit(benchmark::kMicrosecond);

void BM_PartnersOfEveryElement(benchmark::State& state) {
    Shipped shipped;
    std::vector<std::string> out;
    for (auto _ : state)
        for (const std::string& name : shipped.names) {
            VuvurIzed::collectPartners(out, name, shipped.board->reactions);
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["elements"] = static_cast<double>(shipped.names.size());
}
BENCHMARK(BM_PartnersOfEveryElement)->Unit(benchmark::kMicrosecond);

void BM_PairOfEveryTwoElements(benchmark::State& state) {
    Shipped shipped;
    for (auto _ : state)
        for (const std::string& a : shipped.names)
            for (const std::string& b : shipped.names)
                benchmark::DoNotOptimize(VuvurIzed::findPair(shipped.board->reactions, a, b));
    state.counters["pairs"] = static_cast<double>(shipped.names.size() * shipped.names.size());
}
BENCHMARK(BM_PairOfEveryTwoElements)->Unit(benchmark::kMillisecond);

// The same lookups through the board's index of the records.
void BM_IndexedPartnersOfEveryElement(benchmark::State& state) {
    Shipped shipped;
    for (auto _ : state)
        for (const std::string& name : shipped.names) benchmark::DoNotOptimize(shipped.board->partnersOf(name).data());
}
BENCHMARK(BM_IndexedPartnersOfEveryElement)->Unit(benchmark::kMicrosecond);

void BM_IndexedPairOfEveryTwoElements(benchmark::State& state) {
    Shipped shipped;
    for (auto _ : state)
        for (const std::string& a : shipped.names)
            for (const std::string& b : shipped.names) benchmark::DoNotOptimize(shipped.board->reactionOf(a, b));
}
BENCHMARK(BM_IndexedPairOfEveryTwoElements)->Unit(benchmark::kMillisecond);

}  // namespace
