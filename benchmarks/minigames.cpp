/*
 * Times two costs of a direct-match board: reweighting the spawn pool over 300 elements, and
 * filling an emptied 6 x 7 board until nothing falls. Both benchmarks start from fillTables, which
 * writes generated elements and reactions straight into the board, so no game data is read. The
 * refill benchmark restores its starting state with the timer paused, leaving refill and the
 * updates after it as the timed part.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"

namespace {

using zs_directmatch::LayoutMatchDirect;

// A board whose game knows `count` elements, each reacting with the next ten (results further on).
void fillTables(LayoutMatchDirect& board, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("E" + std::to_string(i));
    for (const std::string& name : names) {
        LogicElementInfo info;
        info.name = name;
        board.elements[name] = zs_directmatch::ElementEntry{info, false};
    }
    board.reactions.clear();
    board.reactions.reserve(static_cast<std::size_t>(count) * 10);
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= 10; ++k) {
            // The modulo closes the ring, so the last elements react with the first ones. With
            // count 40, i = 0 and k = 3 give j = 3: E0 and E3 make E4, and as k divides by 3 there
            // is a second result, E6.
            const int j = (i + k) % count;
            board.reactions.push_back({names[static_cast<std::size_t>(std::min(i, j))],
                                       names[static_cast<std::size_t>(std::max(i, j))],
                                       names[static_cast<std::size_t>((i + j + 1) % count)],
                                       k % 3 == 0 ? names[static_cast<std::size_t>((i + 2 * j) % count)] : "", ""});
        }
    // The table keeps pointers into board.reactions, so it is filled only once that vector has
    // stopped growing; adding a reaction later could leave them dangling. Each pair is entered
    // from both sides.
    for (const ReactionRecord& r : board.reactions) {
        board.reactionsByElement[r.sourceA][r.sourceB] = &r;
        board.reactionsByElement[r.sourceB][r.sourceA] = &r;
    }
    board.openedElements = names;
}

void BM_SpawnPoolWeights300(benchmark::State& state) {
    LayoutMatchDirect board;
    fillTables(board, 300);
    zs_directmatch::SpawnPool pool(&board);
    pool.addNames(board.openedElements);
    for (auto _ : state) {
        pool.recomputeWeights();
        benchmark::DoNotOptimize(pool.entries().data());
    }
}
BENCHMARK(BM_SpawnPoolWeights300)->Unit(benchmark::kMicrosecond);

void BM_WholeBoardRefillUntilSettled(benchmark::State& state) {
    LayoutMatchDirect board;
    fillTables(board, 40);
    board.buildLevels();
    board.levels.assign(1, {});  // no level to reach: nothing but the refill runs
    host::crtSrand(1);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.openedElements = {};
        for (auto* g : {&board.grid, &board.fallingGrid}) {
            for (auto& column : g->columns)
                for (auto& holder : column) {
                    // The elements are freed by hand and nulled before setSize, so no holder keeps
                    // a freed pointer.
                    delete holder.element;
                    holder.element = nullptr;
                }
            g->setSize(6, 7);
        }
        board.spawnPool.clear();
        std::vector<std::string> names;
        for (const auto& [name, entry] : board.elements) names.push_back(name);
        board.applyOpenedElements(names);
        state.ResumeTiming();
        board.refill();
        frames = 0;
        // The cap ends a board that never settles: 1000 frames of 16 ms are 16 seconds of play. A
        // "frames" counter of 1000 therefore points to the cap.
        while (board.elementsFalling() && frames < 1000) {
            board.update(16);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeBoardRefillUntilSettled)->Unit(benchmark::kMillisecond);

}  // namespace
