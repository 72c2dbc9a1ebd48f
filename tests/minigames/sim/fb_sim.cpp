// fb_sim: plays the shipped falling-blocks game headless until the board is full. The "vuvurized"
// episode from the data folder on an in-memory device, the generator seeded with N, the startup
// help counted as seen; every new piece is moved through the board's own pointer input into the
// column where it would land beside a partner (the first such column it can reach), else into a
// reachable column at random, and dropped by a stroke; 16 ms frames between; the level-up box is
// closed at once; the run ends when the board is full (the game-over state). Prints the found count, the level, the score, the pieces played and the piece at
// which each level was passed; a found count that ever falls is a failure. A seed repeats exactly.
//   fb_sim [seed=1] [max pieces=5000]     (ZS_SOURCE_DIR: the repository, else the build's own)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace {

constexpr double kFrameMs = 16;
constexpr const char* kPlayedMark = "fb_sim";

bool freeCell(const VuvurIzed& board, int row, int column) {
    const GridElement& cell = board.grid.at(row, column);
    return !cell.piece && !cell.isBlocked();
}

// The row the piece would come to rest in, dropped down the column from its row.
int landingRow(const VuvurIzed& board, int row, int column) {
    while (row + 1 < board.grid.height && freeCell(board, row + 1, column)) ++row;
    return row;
}

// Whether a piece of the name resting at the cell would touch a partner.
bool besidePartner(VuvurIzed& board, const std::string& name, int row, int column) {
    const int around[3][2] = {{row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& [r, c] : around) {
        if (r < 0 || c < 0 || r >= board.grid.height || c >= board.grid.width) continue;
        const RenderedTetrisElement* piece = board.grid.at(r, c).piece;
        if (piece && board.reactionOf(name, piece->elementName())) return true;
    }
    return false;
}

// The column the scripted player aims for: its choice is made once per piece.
int chooseColumn(VuvurIzed& board) {
    const BoardCell at = board.cellAt(board.fallingPiece->position);
    std::vector<int> reachable{at.second};
    for (int step : {-1, 1})
        for (int c = at.second + step; c >= 0 && c < board.grid.width && freeCell(board, at.first, c); c += step)
            reachable.push_back(c);
    for (int c = 0; c < board.grid.width; ++c) {
        bool ok = false;
        for (int r : reachable) ok = ok || r == c;
        if (ok && besidePartner(board, board.fallingPiece->elementName(), landingRow(board, at.first, c), c)) return c;
    }
    return reachable[static_cast<std::size_t>(host::crtRand()) % reachable.size()];
}

// A press on the piece, a drag sideways to the column, a stroke down, the release: the player's
// own input.
void playPiece(VuvurIzed& board, int column) {
    const ofPoint at = board.fallingPiece->position;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const int targetX = static_cast<int>(board.cellCenter(0, column).x);
    board.pointerPressed(x, y);
    board.pointerDragged(targetX, y);
    board.pointerDragged(targetX, y + 60);
    board.pointerReleased(targetX, y + 60);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const int maxPieces = argc > 2 ? std::atoi(argv[2]) : 5000;
    if (!std::getenv("ZS_SOURCE_DIR")) setenv("ZS_SOURCE_DIR", ZS_SIM_SOURCE_DIR, 0);
    ofSetLogLevel(OF_LOG_ERROR);

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::loadShippedData(device);
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::HeadlessApplication application;
    LogicEpisode episode("vuvurized");
    episode.load("data/episodes/vuvurized/episode.xml");
    if (episode.getElements().elements.empty()) {
        std::fprintf(stderr, "fb_sim: the vuvurized episode did not load from %s/data\n", std::getenv("ZS_SOURCE_DIR"));
        return 1;
    }
    Game game;
    game.init(&episode);
    game.reset(0);

    host::crtSrand(seed);
    auto board = std::make_unique<VuvurIzed>();
    board->loadElements(&game);
    board->configure();
    board->startGame(VuvurIzed::kNewGame);
    board->tutorial.markShown(VuvurIzedTut::kStartup);
    board->spawnPiece();

    int pieces = 0, frames = 0, found = board->foundCount;
    std::vector<int> passedAt(board->levels.size(), -1);
    const auto start = std::chrono::steady_clock::now();
    // Until the game is over (its collapse and box are the screen's, not the player's).
    while (board->gameState != VuvurIzed::kGameOverAnim && pieces < maxPieces) {
        if (board->boxState == VuvurIzed::kLevelUpOpen) board->dialogDidClose(nullptr, VuvurIzed::kLevelUpDialogId);
        // A piece the player has not handled yet carries no mark of it.
        if (board->fallingPiece && !board->fallingPiece->timers.count(kPlayedMark) &&
            board->gameState == VuvurIzed::kPlaying) {
            board->fallingPiece->timers[kPlayedMark] = 0;
            ++pieces;
            playPiece(*board, chooseColumn(*board));
        }
        board->update(kFrameMs);
        if (++frames > 100 * (pieces + 10) * 60) {
            std::fprintf(stderr, "fb_sim: seed %u: no piece came for too long after piece %d\n", seed, pieces);
            return 1;
        }
        if (board->foundCount < found) {
            std::fprintf(stderr, "fb_sim: seed %u: the found count fell from %d to %d at piece %d\n", seed, found,
                         board->foundCount, pieces);
            return 1;
        }
        found = board->foundCount;
        for (std::size_t i = 0; i < board->levels.size() && i < passedAt.size(); ++i)
            if (passedAt[i] < 0 && board->levels[i].completed) passedAt[i] = pieces;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const LevelInfo* level = board->currentLevel();
    std::printf("seed %u pieces %d found %d level %s score %d game_over %d passed_at", seed, pieces, board->foundCount,
                level ? level->name.c_str() : "-", board->scoreCounter.score,
                board->gameState == VuvurIzed::kGameOverAnim ? 1 : 0);
    for (int at : passedAt) std::printf(" %d", at);
    std::printf("\n");
    std::fprintf(stderr, "fb_sim: %.0f pieces per second (%d frames)\n", seconds > 0 ? pieces / seconds : 0.0, frames);
    return 0;
}
