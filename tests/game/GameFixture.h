#pragma once
// A hand-made episode with every kind of element the game object treats apart: start elements,
// a consumable, an AsLast element, adult elements (one in a group of its own), an element not
// required for the win, a quest element, a result condition and a counter change.

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace zs::test {

inline const char* kTestElements =
    "<Element group=\"Base\">Water</Element>\n"
    "<Element group=\"Base\">Fire</Element>\n"
    "<Element group=\"Base\">Earth</Element>\n"
    "<Element group=\"Base\">Air</Element>\n"
    "<Element group=\"Gas\">Steam</Element>\n"
    "<Element group=\"Hot\">Lava</Element>\n"
    "<Element group=\"Earthy\" consumable=\"1\">Mud</Element>\n"
    "<Element group=\"Hot\" remember=\"1\">Obsidian</Element>\n"
    "<Element group=\"Drinks\">Juice</Element>\n"
    "<Element group=\"Drinks\" adult=\"1\">Beer</Element>\n"
    "<Element group=\"Wine\" adult=\"1\">Wine</Element>\n"
    "<Element group=\"Gas\" requiredForWin=\"false\">Cloud</Element>\n"
    "<Element group=\"Quests\" quest=\"1\">Map</Element>\n";

inline const char* kTestReactions =
    "Water,Fire,Steam\n"
    "Earth,Fire,Lava\n"
    "Water,Earth,Mud\n"
    "Mud,Fire,Obsidian\n"
    "Water,Air,Juice,Beer\n"
    "Fire,Air,Wine\n"
    "Steam,Air,Cloud,$rain=+1\n"
    "Lava,Water,Obsidian(-+ Steam)\n"
    "Mud,Mud,Map\n";

inline const char* kTestEpisodeExtra =
    "<GameType>main</GameType>"
    "<Start><Element>Water</Element><Element>Fire</Element><Element>Earth</Element><Element>Air</Element></Start>"
    "<Reset><Element>Cloud</Element></Reset>"
    "<Properties><Property key=\"openGraphId\">og-test</Property></Properties>";

// A device that counts the writes of the save folder.
class CountingDevice : public MemoryDevice {
public:
    int writes = 0;
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        ++writes;
        return MemoryDevice::writeDocumentFile(path, data);
    }
};

class GameFixture : public ::testing::Test {
protected:
    CountingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    std::unique_ptr<LogicEpisode> episode;
    std::unique_ptr<Game> game;
    GameEventRecorder events;

    static constexpr const char* kSavePath = "test_save.xml";

    void SetUp() override {
        setSaveFolder("");
        loadTestEpisode(kTestElements, kTestReactions, kTestEpisodeExtra);
    }

    void loadTestEpisode(const std::string& elements, const std::string& reactions, const std::string& extra) {
        writeEpisode(device, "test", elements, reactions, extra);
        game.reset();
        episode = std::make_unique<LogicEpisode>("test");
        episode->load("data/ep/test/episode.xml");
    }

    // A new game bound to the episode and reset with the mode; the recorded events are dropped.
    Game& makeGame(int mode = 0) {
        game = std::make_unique<Game>();
        game->init(episode.get());
        game->reset(mode);
        events.take();
        return *game;
    }

    static ReactionSource pair(const std::string& a, const std::string& b) { return ReactionSource(a, b); }

    std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const auto& entry : game->getOpenedElements()) names.push_back(entry.first);
        return names;
    }
};

}  // namespace zs::test
