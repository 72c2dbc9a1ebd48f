#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "ShippedApp.h"
#include "game/Game.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/LayoutGroupsLandscape.h"

namespace {

constexpr std::size_t kFound = 100;

// The shipped application, and the pairs of found elements it puts together in turn.
struct Setup : ShippedApp {
    std::size_t found = 0;
    std::vector<std::pair<std::string, std::string>> pairs;  // reactions of found elements
    std::size_t nextPair = 0;

    // The largest main episode with its first kFound elements found (at most all but one, which
    // would finish it), on the landscape groups screen.
    bool openGroups() {
        GameFlow& flow = app->getGameFlow();
        if (pairs.empty()) {
            std::string largest;
            std::size_t most = 0;
            for (const auto& [name, entry] : flow.getGames())
                if (entry->getGameType() == "main" && entry->getElementTable().size() > most) {
                    most = entry->getElementTable().size();
                    largest = name;
                }
            flow.leaveCurrentGame(largest);
            Game* game = flow.getCurrentGame();
            if (!game) return false;
            std::vector<std::string> names;
            for (const auto& entry : game->getElementTable()) names.push_back(entry.first);
            if (names.size() > 1) names.resize(std::min(kFound, names.size() - 1));
            for (const std::string& name : names) game->openElement(name, 0, false);
            found = game->getOpenedElements().size();
            const Game::ElementMap& opened = game->getOpenedElements();
            for (const auto& [source, reaction] : game->getAvailableReactions()) {
                const std::vector<std::string>& ids = source.names();
                if (ids.size() == 2 && opened.count(ids[0]) && opened.count(ids[1])) pairs.emplace_back(ids[0], ids[1]);
            }
        }
        app->switchLayout("Groups", "");
        return reach("Groups");
    }
    BaseGroupLandscapeGameWidget* groupsGame() {
        auto* screen = dynamic_cast<LayoutGroupsLandscape*>(app->getCurrentLayout());
        return screen ? screen->getGameWidget() : nullptr;
    }
    // From the groups screen, the next pair of found elements put together (made ones again after
    // the last), until one shows the reaction screen.
    bool showReaction() {
        for (std::size_t tries = 0; tries < pairs.size(); ++tries) {
            if (!on("Groups") && !openGroups()) return false;
            BaseGroupLandscapeGameWidget* game = groupsGame();
            if (!game) return false;
            const auto& [a, b] = pairs[nextPair++ % pairs.size()];
            game->requestReaction(ReactionOperand{a, nullptr, {600, 300, 64, 64}},
                                  ReactionOperand{b, nullptr, {700, 300, 64, 64}});
            for (int i = 0; i < 60 && !on("Reaction"); ++i) frame();
            if (on("Reaction")) return true;
        }
        return false;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_FrameMainMenu(benchmark::State& state) {
    Setup& s = setup();
    s.app->switchLayout("MainMenu", "");
    if (!s.reach("MainMenu")) return state.SkipWithError("the main menu does not show");
    for (auto _ : state) s.frame();
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
}
BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMicrosecond);

void BM_FrameGroupsScreen(benchmark::State& state) {
    Setup& s = setup();
    if (!s.openGroups()) return state.SkipWithError("the groups screen does not show");
    for (auto _ : state) s.frame();
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
    state.counters["found"] = static_cast<double>(s.found);
}
BENCHMARK(BM_FrameGroupsScreen)->Unit(benchmark::kMicrosecond);

// Frames while the reaction screen shows; when it has gone back, another reaction is made
// untimed.
void BM_FrameReactionScreen(benchmark::State& state) {
    Setup& s = setup();
    if (!s.showReaction()) return state.SkipWithError("no reaction shows the reaction screen");
    int reactions = 1;
    for (auto _ : state) {
        if (!s.on("Reaction")) {
            state.PauseTiming();
            const bool shown = s.showReaction();
            state.ResumeTiming();
            if (!shown) return state.SkipWithError("ran out of reactions that show the reaction screen");
            ++reactions;
        }
        s.frame();
    }
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
    state.counters["reactions"] = reactions;
}
// A fixed number of frames: a reaction shows its screen for some 70 frames, and the first found
// elements offer some 30 reactions that show it (made ones do not show it again).
BENCHMARK(BM_FrameReactionScreen)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// Frames of Zozeride, the match-three screen, once its board has fallen in and settled (the
// start-up text shown and its hint replaying); a move is started whenever the board is idle, so
// that moves, falls and refills are measured with the idle board.
void BM_FrameZozeride(benchmark::State& state) {
    Setup& s = setup();
    s.app->switchLayout("Zozeride", "");
    if (!s.reach("Zozeride")) return state.SkipWithError("Zozeride does not show");
    auto* board = dynamic_cast<zs_directmatch::LayoutMatchDirect*>(s.app->getCurrentLayout()->findChild("board", true));
    if (!board) return state.SkipWithError("Zozeride has no board");
    for (int i = 0; i < 400; ++i) s.frame();
    int moves = 0;
    for (auto _ : state) {
        if (board->gameState == 3 && board->noActionsRunning() && !board->elementsFalling()) {
            const auto possible = board->findPossibleMoves();
            if (!possible.empty()) {
                board->tryMove(possible.front().a, possible.front().b);
                ++moves;
            }
        }
        s.frame();
    }
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
    state.counters["moves"] = moves;
}
BENCHMARK(BM_FrameZozeride)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// Frames of VuvurIzed, the falling-blocks screen, from a new game whose help frames are tapped
// away: every new piece is dropped at once by a stroke down its column, so that landings, their
// reactions and the settling are measured with the falling piece; frames under a level-up or
// game-over box are measured as they come. Each repetition enters the screen anew and starts a new
// game: the last one's box is closed and its game saved when the screen goes.
void BM_FrameVuvurIzed(benchmark::State& state) {
    Setup& s = setup();
    if (s.on("VuvurIzed")) {
        // the last repetition's level-up or game-over box closed as its Continue closes it
        s.app->getDialogQueue().closeAll(false);
        s.frame();
        s.app->switchLayout("MainMenu", "");
        if (!s.reach("MainMenu")) return state.SkipWithError("VuvurIzed does not go back to the main menu");
    }
    s.app->switchLayout("VuvurIzed", "");
    if (!s.reach("VuvurIzed")) return state.SkipWithError("VuvurIzed does not show");
    auto* board = dynamic_cast<VuvurIzed*>(s.app->getCurrentLayout()->findChild("board", true));
    if (!board) return state.SkipWithError("VuvurIzed has no board");
    board->startGame(VuvurIzed::kNewGame);
    s.frame();
    if (board->boxState != VuvurIzed::kNoBox) return state.SkipWithError("a box is open over the new game");
    for (int i = 0; i < 5 && board->tutorial.isRunning(); ++i) board->tutorialClick(0, 0);
    if (!board->fallingPiece) return state.SkipWithError("no piece came after the help frames");
    int pieces = 0;
    for (auto _ : state) {
        if (board->fallingPiece && !board->fallingPiece->timers.count("dropped") &&
            board->gameState == VuvurIzed::kPlaying && board->boxState == VuvurIzed::kNoBox) {
            board->fallingPiece->timers["dropped"] = 0;  // a piece of its own, whatever its address
            const ofPoint at = board->fallingPiece->position;
            board->pointerPressed(static_cast<int>(at.x), static_cast<int>(at.y));
            board->pointerDragged(static_cast<int>(at.x), static_cast<int>(at.y) + 60);
            board->pointerReleased(static_cast<int>(at.x), static_cast<int>(at.y) + 60);
            ++pieces;
        }
        s.frame();
    }
    state.counters["draw_calls"] = static_cast<double>(s.graphics.calls().size());
    state.counters["pieces"] = pieces;
    state.counters["found"] = board->foundCount;
}
BENCHMARK(BM_FrameVuvurIzed)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
