#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

using zs_directmatch::LayoutMatchDirect;

constexpr double kFrameMs = 16;

// The shipped "zozeride" game on an in-memory device, a new game's 6 x 7 board settled, as m3_sim
// plays it, its tutorial's texts marked as seen.
struct Shipped {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    std::unique_ptr<zs::test::HeadlessApplication> application;
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<Game> game;
    std::unique_ptr<LayoutMatchDirect> board;

    Shipped() {
        if (!std::getenv("ZS_SOURCE_DIR")) setenv("ZS_SOURCE_DIR", ZS_SOURCE_DIR, 0);
        ofSetLogLevel(OF_LOG_FATAL_ERROR);
        zs::test::loadShippedData(device);
        application = std::make_unique<zs::test::HeadlessApplication>();
        episode = std::make_unique<LogicEpisode>("zozeride");
        episode->load("data/episodes/zozeride/episode.xml");
        game = std::make_unique<Game>();
        game->init(episode.get());
        game->reset(0);
        board = std::make_unique<LayoutMatchDirect>();
        board->buildElementTables(game.get());
        board->buildLevels();
        for (zs_directmatch::ElementGrid* g : {&board->grid, &board->fallingGrid, &board->scratchGrid})
            g->setSize(board->gridWidth, board->gridHeight);
        board->newGame();
        // No layout holds the tutorial's label: its steps would stay queued and slow the board.
        for (const std::string& key : zs_directmatch::Tutorial::stepKeys()) board->tutorial.setShown(key, true);
        host::crtSrand(1);
        board->applyGravity();
        board->refill();
        settle();
    }
    ~Shipped() { board.reset(); }
    bool idle() const { return board->gameState == 3 && board->noActionsRunning() && !board->elementsFalling(); }
    // Frames until the board plays again (a level-up box closed at once); the frames taken.
    int settle() {
        int frames = 0;
        for (; frames < 100000 && !(idle() && frames > 0); ++frames) {
            if (board->gameState == 2) board->dialogDidClose(nullptr, LayoutMatchDirect::kLevelUpDialogId);
            board->update(kFrameMs);
        }
        return frames;
    }
};

Shipped& shipped() {
    static Shipped s;
    return s;
}

// The search for reacting neighbours over the settled 6 x 7 board (every pair looked up from both
// sides in the pair table).
void BM_FindPossibleMoves6x7(benchmark::State& state) {
    Shipped& s = shipped();
    std::size_t found = 0;
    for (auto _ : state) {
        const auto moves = s.board->findPossibleMoves();
        found = moves.size();
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["moves_found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindPossibleMoves6x7)->Unit(benchmark::kMicrosecond);

// m3_sim's loop: a move picked among the possible ones, started through tryMove, and the 16 ms
// frames until the board is idle again (reactions, chains, falls, refills, shuffles, level-ups).
// items_per_second is moves per second.
void BM_ShippedGameMoves(benchmark::State& state) {
    Shipped& s = shipped();
    long frames = 0, moves = 0;
    for (auto _ : state) {
        const auto possible = s.board->findPossibleMoves();
        if (!possible.empty()) {
            const auto& pick = possible[static_cast<std::size_t>(host::crtRand()) % possible.size()];
            s.board->tryMove(pick.a, pick.b);
            ++moves;
        }
        frames += s.settle();
    }
    state.SetItemsProcessed(moves);
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0.0;
    state.counters["opened"] = static_cast<double>(s.board->openedElements.size());
}
BENCHMARK(BM_ShippedGameMoves)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
