// Feeds arbitrary bytes to the episode readers: the input is cut at "\x01" into an episode file, its
// elements file and its reactions file (the episode names them "e.xml" and "r.xml"/"r.csv" itself, or
// not). The episode must load without fault, a game built on it must reset, make every available
// reaction, and read its own save back to the same opened elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\x01' && out.size() < 4) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    out.resize(4);
    return out;
}

std::vector<std::string> openedNames(const Game& game) {
    std::vector<std::string> out;
    for (const auto& [name, element] : game.getAllOpenedElements()) out.push_back(name);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zs::test::MemoryDevice* device = [] {
        ofSetLogLevel(OF_LOG_SILENT);
        auto* d = new zs::test::MemoryDevice;
        Installed<Device>::install(d);
        return d;
    }();
    const std::vector<std::string> parts = pieces(std::string(reinterpret_cast<const char*>(data), size));
    device->dataFiles.clear();
    device->documents.clear();
    device->dataFiles["data/ep/episode.xml"] = parts[0];
    device->dataFiles["data/ep/e.xml"] = parts[1];
    device->dataFiles["data/ep/r.xml"] = parts[2];
    device->dataFiles["data/ep/r.csv"] = parts[2];
    device->documents["save.xml"] = parts[3];

    LogicEpisode episode("fuzz");
    episode.load("data/ep/episode.xml");
    for (const std::string& name : episode.getStartElements())
        if (!episode.getElements().contains(name)) std::abort();

    Game game;
    game.init(&episode);
    game.reset(0);
    std::vector<ReactionSource> sources;
    for (const auto& [source, reaction] : game.getAvailableReactions()) sources.push_back(source);
    for (const ReactionSource& source : sources) game.react(source);
    game.updateFinalFlags();

    Game again;
    again.init(&episode);
    if (!again.load(game.buildSaveText())) std::abort();
    if (openedNames(again) != openedNames(game)) std::abort();
    return 0;
}
