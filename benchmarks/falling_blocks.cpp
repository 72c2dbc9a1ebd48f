#include <benchmark/benchmark.h>

#include <cstdint>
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

    // The lower half of the board (rows 3 to 6) pieces drawn at random, the rest empty.
    void fillHalfBoard() {
        fillBoard();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) {
                delete board->grid.at(r, c).piece;
                board->grid.at(r, c).piece = nullptr;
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

// The choice of the next element on a half-full board: the pieces a falling element can reach,
// the names beside them, and every found element grouped by how many of them it reacts with.
void BM_ChooseNextElementHalfBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(5);
    shipped.fillHalfBoard();
    for (auto& [name, entry] : shipped.board->elements) entry.found = true;
    std::vector<std::string> candidates;
    for (const std::string& name : shipped.names)
        if (!shipped.board->partnersOf(name).empty()) candidates.push_back(name);
    for (auto _ : state) benchmark::DoNotOptimize(shipped.board->chooseNextElement(candidates));
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_ChooseNextElementHalfBoard)->Unit(benchmark::kMicrosecond);

void BM_CollectReachablePiecesHalfBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(5);
    shipped.fillHalfBoard();
    std::vector<BoardCell> starts, out;
    for (int c = 0; c < 6; ++c) starts.push_back({0, c});
    for (auto _ : state) {
        shipped.board->collectReachablePieces(starts, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["reached"] = static_cast<double>(out.size());
}
BENCHMARK(BM_CollectReachablePiecesHalfBoard)->Unit(benchmark::kMicrosecond);

// The save of a full board with every element found (saveState runs on the main thread within a
// frame: on leaving, at a level's end and every 5 s of play), and its load when a game continues.
void BM_SaveStateFullBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(3);
    shipped.fillBoard();
    for (auto& [name, entry] : shipped.board->elements) entry.found = true;
    for (auto _ : state) shipped.board->saveState();
    state.counters["bytes"] = static_cast<double>(shipped.game.getPropertyOr("userData", "").size());
}
BENCHMARK(BM_SaveStateFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SaveTextFullBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(3);
    shipped.fillBoard();
    for (auto& [name, entry] : shipped.board->elements) entry.found = true;
    for (auto _ : state) benchmark::DoNotOptimize(shipped.board->saveText());
}
BENCHMARK(BM_SaveTextFullBoard)->Unit(benchmark::kMicrosecond);

void BM_LoadStateFullBoard(benchmark::State& state) {
    Shipped shipped;
    host::crtSrand(3);
    shipped.fillBoard();
    for (auto& [name, entry] : shipped.board->elements) entry.found = true;
    shipped.board->saveState();
    bool loaded = true;
    for (auto _ : state) loaded = shipped.board->loadState() && loaded;
    if (!loaded) state.SkipWithError("the save did not load");
}
BENCHMARK(BM_LoadStateFullBoard)->Unit(benchmark::kMicrosecond);

// fb_sim's loop: every new piece dropped by the pointer into the column where it lands beside a
// partner (else its own), then 16 ms frames until the next piece comes; a full board starts a new
// game (not timed). Items per second are pieces per second.
void BM_SimulatedPieces(benchmark::State& state) {
    Shipped shipped;
    VuvurIzed& board = *shipped.board;
    host::crtSrand(1);
    auto newGame = [&] {
        board.stopPlay();
        board.startGame(VuvurIzed::kNewGame);
        board.tutorial.markShown(VuvurIzedTut::kStartup);
        board.spawnPiece();
    };
    newGame();
    std::int64_t pieces = 0;
    for (auto _ : state) {
        if (board.gameState == VuvurIzed::kGameOverAnim || !board.fallingPiece) {
            state.PauseTiming();
            newGame();
            state.ResumeTiming();
        }
        if (!board.fallingPiece) continue;
        RenderedTetrisElement* piece = board.fallingPiece;
        piece->timers["dropped"] = 0;  // a piece of its own, whatever its address
        const BoardCell at = board.cellAt(piece->position);
        int column = at.second;
        for (int c = 0; c < board.grid.width; ++c) {
            int row = at.first;
            while (row + 1 < board.grid.height && board.grid.at(row + 1, c).isFree()) ++row;
            const RenderedTetrisElement* below = row + 1 < board.grid.height ? board.grid.at(row + 1, c).piece : nullptr;
            if (below && board.reactionOf(piece->elementName(), below->elementName())) {
                column = c;
                break;
            }
        }
        const int x = static_cast<int>(piece->position.x), y = static_cast<int>(piece->position.y);
        const int targetX = static_cast<int>(board.cellCenter(0, column).x);
        board.pointerPressed(x, y);
        board.pointerDragged(targetX, y);
        board.pointerDragged(targetX, y + 60);
        board.pointerReleased(targetX, y + 60);
        ++pieces;
        for (int frame = 0; frame < 5000; ++frame) {
            if (board.boxState == VuvurIzed::kLevelUpOpen) board.dialogDidClose(nullptr, VuvurIzed::kLevelUpDialogId);
            board.update(16);
            if ((board.fallingPiece && !board.fallingPiece->timers.count("dropped")) ||
                board.gameState == VuvurIzed::kGameOverAnim)
                break;
        }
    }
    state.SetItemsProcessed(pieces);
}
BENCHMARK(BM_SimulatedPieces)->Unit(benchmark::kMillisecond);

}  // namespace
