// Feeds arbitrary "userData" text to the falling-blocks board's loadState and checks what it
// restores: only known elements on the board and among the finds, the found count equal to the
// found marks, the pool and the level-start list inside the table, and a save of that game that
// loads back to the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/ReactionRecord.h"
#include "minigames/fallingblocks/VuvurIzed.h"
#include "platform/host/CrtRand.h"

namespace {

LogicEpisode& fuzzEpisode() {
    static LogicEpisode* episode = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* e = new LogicEpisode("fuzz");
        for (const char* name : {"Water", "Fire", "Earth", "Air", "Steam", "Mud", "Beer"}) {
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

// A board as a continued game finds it before loading: its table and reactions, first-time settings.
struct Board {
    explicit Board(Game& game) {
        board = std::make_unique<VuvurIzed>();
        board->loadElements(&game);
        board->reactions = {{"Water", "Fire", "Steam", "", ""}, {"Earth", "Water", "Mud", "", ""}, {"Fire", "Fire", "Air", "", ""}};
        board->indexReactions();
        board->configure();
    }
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (const auto& row : board->grid.cells)
            for (const GridElement& cell : row) out.push_back(cell.piece ? cell.piece->elementName() : ".");
        return out;
    }
    std::vector<std::string> found() const {
        std::vector<std::string> out;
        board->collectFoundNames(out);
        return out;
    }
    std::unique_ptr<VuvurIzed> board;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::crtSrand(1);
    Game game;
    game.init(&fuzzEpisode());
    game.setProperty("userData", std::string(reinterpret_cast<const char*>(data), size));
    Board first(game);
    if (!first.board->loadState()) return 0;
    VuvurIzed& b = *first.board;
    if (b.grid.width != b.gridWidth || b.grid.height != b.gridHeight) std::abort();
    for (const std::string& name : first.picture())
        if (name != "." && !b.findElementEntry(name)) std::abort();
    const std::vector<std::string> found = first.found();
    if (static_cast<int>(found.size()) != b.foundCount) std::abort();
    for (const std::string& name : b.reactiveElements)
        if (!containsName(found, name) || b.partnersOf(name).empty()) std::abort();
    for (const std::string& name : b.openAtLevelStart)
        if (!b.findElementEntry(name)) std::abort();

    game.setProperty("userData", b.saveText());
    Board again(game);
    if (!again.board->loadState()) std::abort();
    VuvurIzed& a = *again.board;
    if (again.picture() != first.picture() || again.found() != found) std::abort();
    if (a.scoreCounter.score != b.scoreCounter.score || a.scoreAtLevelStart != b.scoreAtLevelStart) std::abort();
    if (a.openAtLevelStart != b.openAtLevelStart || a.swapElement != b.swapElement) std::abort();
    if (a.tutorial.isShown(VuvurIzedTut::kStartup) != b.tutorial.isShown(VuvurIzedTut::kStartup)) std::abort();
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        if (a.levels[i].completed != b.levels[i].completed) std::abort();
    return 0;
}
