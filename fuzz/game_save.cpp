// Feeds arbitrary bytes to the game's save reader and checks what it restores: only elements of the
// episode open, the written text equals the printed save tree, and reading the written text back
// restores the same elements, counts and reactions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

LogicEpisode& fuzzEpisode() {
    static LogicEpisode* episode = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* e = new LogicEpisode("fuzz");
        const char* names[] = {"Water", "Fire", "Earth", "Air", "Steam", "Mud", "Beer"};
        for (const char* name : names) {
            LogicElementInfo info;
            info.name = name;
            info.group = std::string(name) == "Steam" ? "Gas" : "Base";
            info.Consumable = std::string(name) == "Mud";
            info.Adult = std::string(name) == "Beer";
            e->getElements().elements.emplace(name, info);
            e->getElements().groups.emplace(info.group, LogicGroupInfo{info.group, false});
        }
        return e;
    }();
    return *episode;
}

std::vector<std::string> openedState(Game& game) {
    std::vector<std::string> out;
    for (const auto& [name, element] : game.getAllOpenedElements())
        out.push_back(name + ":" + std::to_string(element->count) + ":" + std::to_string(element->ghostTime));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Game game;
    game.init(&fuzzEpisode());
    game.load(text);
    for (const auto& [name, element] : game.getAllOpenedElements())
        if (game.findElement(name) != element) std::abort();
    const std::string saved = game.buildSaveText();
    if (saved != game.buildSaveTextFromTree()) std::abort();

    Game again;
    again.init(&fuzzEpisode());
    if (!again.load(saved)) std::abort();
    if (openedState(again) != openedState(game)) std::abort();
    if (again.getMadeReactions().size() != game.getMadeReactions().size()) std::abort();
    if (again.getLastReactions().size() != game.getLastReactions().size()) std::abort();
    return 0;
}
