#pragma once
// Shared set-up of the game object tests: an in-memory device, a fixed clock, a settings store, a
// recorder of the game events and small hand-made episodes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "support/EventRecorder.h"
#include "support/FakeClock.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace zs::test {

// Records the game model's events as "name:detail" lines, in order.
// The game's events as "<name>" or "<name>:<what it names>".
class GameEventRecorder : public EventRecorder {
public:
    GameEventRecorder()
        : EventRecorder({kEventElementOpened, kEGroupOpened, kEventElementReaction, kEventGameReset, kEGameUnlocked,
                         kEventCheckAchievement, kEventGameComplete, kEventElementAbsolutelyNewDiscovered},
                        describe) {}

private:
    static std::string describe(Event& event) {
        std::string detail;
        if (event.name == kEventElementOpened) {
            detail = eventParamAs<Game::ElementInfo>(event.param2)->name;
        } else if (event.name == kEGroupOpened) {
            detail = eventParamAs<LogicGroupInfo>(event.param2)->name;
        } else if (event.name == kEventElementReaction) {
            const auto* r = eventParamAs<Game::ReactionInfo>(event.param2);
            detail = r->toString() + " x" + std::to_string(r->madeCount);
        } else if (event.name == kEventElementAbsolutelyNewDiscovered) {
            detail = std::to_string(*eventParamAs<uint32_t>(event.param2));
        }
        return event.name + (detail.empty() ? "" : ":" + detail);
    }
};

// Puts every file of the shipped data folder into the device under "data/...".
inline void loadShippedData(MemoryDevice& device) { device.addDataTree(zs::test::sourceDir() + "/data", "data"); }

inline std::string readSourceFile(const std::string& relative) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(root ? root : ".") / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeSourceFile(const std::string& relative, const std::string& text) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    std::ofstream out(std::filesystem::path(root ? root : ".") / relative, std::ios::binary);
    out << text;
}

// A hand-made episode in "data/ep/<name>/": the elements (XML body), the reactions (table form)
// and more of the episode file.
inline void writeEpisode(MemoryDevice& device, const std::string& name, const std::string& elements,
                         const std::string& reactions, const std::string& extra) {
    const std::string folder = "data/ep/" + name + "/";
    device.dataFiles[folder + "episode.xml"] = "<Episode version=\"1\"><Elements>elements.xml</Elements>"
                                               "<Reactions type=\"csv\">reactions.csv</Reactions><Save>" +
                                               name + "_save.xml</Save>" + extra + "</Episode>";
    device.dataFiles[folder + "elements.xml"] = "<Elements>\n" + elements + "</Elements>\n";
    device.dataFiles[folder + "reactions.csv"] = reactions;
}

}  // namespace zs::test
