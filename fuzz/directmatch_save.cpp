// Feeds arbitrary "userData" text to the match-three board's loadState and checks what it
// restores: a level inside the table, only known elements opened, a full board of opened
// elements, and a save of that board that loads back to the same board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/ReactionRecord.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"

namespace {

LogicEpisode& fuzzEpisode() {
    static LogicEpisode* episode = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* e = new LogicEpisode("fuzz");
        for (const char* name : {"Water", "Fire", "Earth", "Air", "Steam", "Beer"}) {
            LogicElementInfo info;
            info.name = name;
            info.group = "Base";
            info.Adult = std::string(name) == "Beer";
            e->getElements().elements.emplace(name, info);
            e->getElements().groups.emplace(info.group, LogicGroupInfo{info.group, false});
        }
        return e;
    }();
    return *episode;
}

// A board as startGame leaves it just before loading.
struct Board {
    explicit Board(Game& game) {
        board.buildElementTables(&game);
        board.buildLevels();
        for (zs_directmatch::ElementGrid* g : {&board.grid, &board.fallingGrid, &board.scratchGrid})
            g->setSize(board.gridWidth, board.gridHeight);
    }
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (const auto& column : board.grid.columns)
            for (const auto& holder : column) out.push_back(holder.element ? holder.element->elementName() : ".");
        return out;
    }
    zs_directmatch::LayoutMatchDirect board;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::crtSrand(1);
    Game game;
    game.init(&fuzzEpisode());
    game.setProperty("userData", std::string(reinterpret_cast<const char*>(data), size));
    Board first(game);
    if (!first.board.loadState()) return 0;
    zs_directmatch::LayoutMatchDirect& b = first.board;
    if (b.level < 0 || b.level >= static_cast<int>(b.levels.size())) std::abort();
    for (const std::string& name : b.openedElements)
        if (!b.findElement(name)) std::abort();
    for (const std::string& name : first.picture())
        if (b.openedElements.empty() ? name != "." : !containsName(b.openedElements, name)) std::abort();

    game.setProperty("userData", b.saveText());
    Board again(game);
    if (!again.board.loadState()) std::abort();
    if (again.picture() != first.picture() || again.board.openedElements != b.openedElements) std::abort();
    if (again.board.score != b.score || again.board.level != b.level) std::abort();
    return 0;
}
