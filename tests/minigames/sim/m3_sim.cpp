// m3_sim: plays the shipped match-three game headless. The "zozeride" episode from the data folder
// on an in-memory device, the generator seeded with N, M moves each picked among the board's
// possible moves and started through tryMove, 16 ms frames between them; the level-up box is
// closed at once. Prints the score, the opened count, the level, the shuffles and the move at
// which the first level was passed. A seed repeats exactly.
//   m3_sim [seed=1] [moves=500]     (ZS_SOURCE_DIR: the repository, else the build's own)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/directmatch/FieldAction.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

using zs_directmatch::LayoutMatchDirect;

constexpr double kFrameMs = 16;

// The frames until the board is idle and playing again; false when it never settles.
bool settle(LayoutMatchDirect& board, int& shuffles) {
    for (int frame = 0; frame < 100000; ++frame) {
        if (board.gameState == 2) board.dialogDidClose(nullptr, LayoutMatchDirect::kLevelUpDialogId);
        const bool shuffling = !board.shuffleActions.empty();
        board.update(kFrameMs);
        if (!shuffling && !board.shuffleActions.empty() &&
            dynamic_cast<zs_directmatch::ShuffleClearFieldAction*>(board.shuffleActions.back()))
            ++shuffles;
        if (board.gameState == 3 && board.noActionsRunning() && !board.elementsFalling()) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 500;
    if (!std::getenv("ZS_SOURCE_DIR")) setenv("ZS_SOURCE_DIR", ZS_SIM_SOURCE_DIR, 0);
    ofSetLogLevel(OF_LOG_ERROR);

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::loadShippedData(device);
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::HeadlessApplication application;
    LogicEpisode episode("zozeride");
    episode.load("data/episodes/zozeride/episode.xml");
    if (episode.getElements().elements.empty()) {
        std::fprintf(stderr, "m3_sim: the zozeride episode did not load from %s/data\n", std::getenv("ZS_SOURCE_DIR"));
        return 1;
    }
    Game game;
    game.init(&episode);
    game.reset(0);

    auto board = std::make_unique<LayoutMatchDirect>();
    board->buildElementTables(&game);
    board->buildLevels();
    for (zs_directmatch::ElementGrid* g : {&board->grid, &board->fallingGrid, &board->scratchGrid})
        g->setSize(board->gridWidth, board->gridHeight);
    board->newGame();
    host::crtSrand(seed);
    board->applyGravity();
    board->refill();

    int shuffles = 0, firstLevelAt = -1, made = 0;
    std::size_t opened = board->openedElements.size();
    const auto start = std::chrono::steady_clock::now();
    for (int move = 1; move <= moves; ++move) {
        if (!settle(*board, shuffles)) {
            std::fprintf(stderr, "m3_sim: seed %u: the board never settled before move %d\n", seed, move);
            return 1;
        }
        if (board->openedElements.size() < opened) {
            std::fprintf(stderr, "m3_sim: seed %u: the opened count fell at move %d\n", seed, move);
            return 1;
        }
        opened = board->openedElements.size();
        if (firstLevelAt < 0 && !board->levels.empty() && board->levels[0].passed) firstLevelAt = move - 1;
        const auto possible = board->findPossibleMoves();
        if (possible.empty()) continue;  // settle() lets the queued shuffle run
        const auto& pick = possible[static_cast<std::size_t>(host::crtRand()) % possible.size()];
        board->tryMove(pick.a, pick.b);
        ++made;
    }
    settle(*board, shuffles);
    if (firstLevelAt < 0 && !board->levels.empty() && board->levels[0].passed) firstLevelAt = moves;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seed %u moves %d score %d opened %zu level %d shuffles %d first_level_at %d\n", seed, made,
                board->score, board->openedElements.size(), board->level, shuffles, firstLevelAt);
    std::fprintf(stderr, "m3_sim: %.0f moves per second\n", seconds > 0 ? made / seconds : 0.0);
    return 0;
}
