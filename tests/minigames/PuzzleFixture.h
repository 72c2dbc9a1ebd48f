#pragma once
// Hand-made puzzle episodes for the puzzle model's tests: an in-memory device, a fixed clock, the
// headless application (its message board receives the undo messages) and a puzzle game built
// from an episode of a few lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/LogicEpisode.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "support/FakeClock.h"
#include "support/GameTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/MemoryDevice.h"

namespace zs::test {

// One puzzle: elements "name:group" separated by blanks, the start "name:count" likewise, the
// reactions of the game (table form), the filtered reactions (table form; null for none), the
// target and the minimum.
struct PuzzleSpec {
    std::string elements;
    std::string start;
    std::string reactions;
    const char* filtered = nullptr;
    std::string target = "T";
    std::string minimum = "5";
};

class PuzzleFixture : public ::testing::Test {
protected:
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<PuzzleGame> game;

    static std::string elementsXml(const std::string& list) {
        std::string xml;
        std::size_t at = 0;
        while (at < list.size()) {
            std::size_t end = list.find(' ', at);
            if (end == std::string::npos) end = list.size();
            const std::string item = list.substr(at, end - at);
            at = end + 1;
            if (item.empty()) continue;
            const std::size_t colon = item.find(':');
            xml += "<Element group=\"" + item.substr(colon + 1) + "\">" + item.substr(0, colon) + "</Element>\n";
        }
        return xml;
    }

    static std::string startXml(const std::string& list) {
        std::string xml = "<Start>";
        std::size_t at = 0;
        while (at < list.size()) {
            std::size_t end = list.find(' ', at);
            if (end == std::string::npos) end = list.size();
            const std::string item = list.substr(at, end - at);
            at = end + 1;
            if (item.empty()) continue;
            const std::size_t colon = item.find(':');
            xml += "<Element count=\"" + item.substr(colon + 1) + "\">" + item.substr(0, colon) + "</Element>";
        }
        return xml + "</Start>";
    }

    // Writes the episode "data/ep/<name>/" and loads its definition.
    void writePuzzle(const PuzzleSpec& spec, const std::string& name = "puz") {
        std::string properties = "<Properties><Property key=\"targetElement\">" + spec.target + "</Property>";
        if (!spec.minimum.empty())
            properties += "<Property key=\"minimumReactions\">" + spec.minimum + "</Property>";
        if (spec.filtered) properties += "<Property key=\"filteredReactions\">filtered.csv</Property>";
        properties += "</Properties>";
        writeEpisode(device, name, elementsXml(spec.elements), spec.reactions,
                     "<GameType>puzzle</GameType>" + startXml(spec.start) + properties);
        if (spec.filtered) device.dataFiles["data/ep/" + name + "/filtered.csv"] = spec.filtered;
        game.reset();
        episode = std::make_unique<LogicEpisode>(name);
        episode->load("data/ep/" + name + "/episode.xml");
    }

    // A new game over the loaded episode, reset with the mode (0: restore from the save).
    PuzzleGame& makeGame(int mode = 0) {
        game = std::make_unique<PuzzleGame>();
        game->init(episode.get());
        game->reset(mode);
        return *game;
    }

    PuzzleGame& makePuzzle(const PuzzleSpec& spec) {
        writePuzzle(spec);
        return makeGame(1);
    }

    void react(const std::string& a, const std::string& b) { game->react(ReactionSource(a, b)); }

    std::uint32_t count(const std::string& name) {
        const auto& opened = game->getOpenedElements();
        auto it = opened.find(name);
        return it == opened.end() ? 0 : it->second->count;
    }
};

}  // namespace zs::test
