// The shipped artifacts over the shipped games: recipes of real elements, one that the first main
// episode alone can make and that playing it makes available (with its one notification), the
// locked episodes naming real artifacts, texts and articles in both languages and pictures in every
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ShippedGameSupport.h"
#include "core/Localization.h"
#include "progress/ArtifactMng.h"

namespace {

namespace fs = std::filesystem;

class ShippedArtifacts : public zs::test::ShippedGameFixture {
protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        app.notifications = &log;
        load(flow);
        manager = std::make_unique<ArtifactMng>();
    }
    void TearDown() override { manager.reset(); }

    class Log : public INotificationManager {
    public:
        void addUnlockNotification(const std::string&, const std::string&, const std::string&) override {}
        void addClickNotification(const std::string& message, const std::string&, const std::string&,
                                  const std::string&) override {
            messages.push_back(message);
        }
        std::vector<std::string> messages;
    } log;
    GameFlow flow;
    std::unique_ptr<ArtifactMng> manager;
};

TEST_F(ShippedArtifacts, RecipesUseShippedElementsAndTheFirstEpisodeCanMakeOne) {
    ASSERT_TRUE(manager->hasArtifacts());
    std::set<std::string> all;
    for (const auto& [name, game] : flow.getGames())
        for (const auto& [element, info] : game->getElements()) all.insert(element);
    Game* first = flow.findGame("main_game_1");
    ASSERT_NE(first, nullptr);
    int fromFirst = 0;
    for (const auto& [id, artifact] : manager->artifacts()) {
        EXPECT_FALSE(artifact->elements.empty()) << id;
        bool inFirst = true;
        for (const std::string& element : artifact->elements) {
            EXPECT_EQ(all.count(element), 1u) << id << ": " << element;
            inFirst = inFirst && first->getElements().count(element) != 0;
        }
        fromFirst += inFirst;
    }
    EXPECT_GE(fromFirst, 1);
}

TEST_F(ShippedArtifacts, PlayingTheFirstEpisodeMakesAnArtifactAvailableWithOneNotification) {
    for (auto& [id, artifact] : manager->artifacts()) artifact->updateAvailability(ArtifactMng::openedElementTable());
    ASSERT_EQ(manager->newArtifactCount(), 0) << "a new player has nothing to craft";
    flow.leaveCurrentGame(flow.getGameToPlay());
    frame(flow);
    // the first reactions, one at a time, until Water and Fire have made Steam
    Game* game = flow.getCurrentGame();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 30 && !game->isElementOpen("Steam"); ++i) {
        manager->notifyNewArtifacts();
        EXPECT_TRUE(log.messages.empty()) << "nothing to craft before Steam";
        play(flow, 1);
    }
    ASSERT_TRUE(game->isElementOpen("Steam"));
    manager->notifyNewArtifacts();
    EXPECT_TRUE(manager->getArtifact("steam_whistle")->Available);
    EXPECT_EQ(log.messages, std::vector<std::string>{"ARTIFACT_NOTIF_MSG"});
    manager->notifyNewArtifacts();
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(ShippedArtifacts, LockedEpisodesNameRealArtifacts) {
    int locked = 0;
    for (const auto& [name, game] : flow.getGames()) {
        const std::vector<std::string> needed = ArtifactMng::neededArtifacts(game.get());
        for (const std::string& id : needed) EXPECT_NE(manager->getArtifact(id), nullptr) << name << ": " << id;
        if (!needed.empty()) {
            ++locked;
            EXPECT_FALSE(game->canBeOpened()) << name << " needs artifacts, so its package entry locks it";
        }
    }
    EXPECT_GE(locked, 1);
}

TEST_F(ShippedArtifacts, TextsInBothLanguagesAndPicturesInEveryFolder) {
    for (const char* language : {"EN", "RU"}) {
        Localization texts("data/localization", language);
        CharacterSet characters;
        texts.loadLanguage(language, characters);
        for (const auto& [id, artifact] : manager->artifacts()) {
            for (const std::string& key : {artifact->Name, artifact->Desc, artifact->enigma})
                EXPECT_NE(texts.localize(key, true), "") << language << ": " << key;
            // The description page's wiki link.
            EXPECT_EQ(texts.lookupName(id).rfind("https://", 0), 0u) << language << ": article of " << id;
        }
        for (const char* key : {"ARTIFACT_NOTIF_MSG", "YOU_DISCAVERY_EPISODE", "YOU_DISCAVERY_EPISODE2",
                                "FOR_CONTINUE_PLAYING", "FIND_ARTIFACTS", "SKIP_AND_PLAY", "SKIP_FOR_MANA"})
            EXPECT_NE(texts.localize(key, true), "") << language << ": " << key;
    }
    const fs::path resolution = fs::path(zs::test::sourceDir()) / "data" / "resolution";
    for (const char* folder : {"1366x768", "1024x768", "683x384", "512x384"}) {
        EXPECT_TRUE(fs::exists(resolution / folder / "artifacts_menu" / "lock_notif.png")) << folder;
        for (const auto& [id, artifact] : manager->artifacts())
            for (const std::string& picture : {artifact->openImg, artifact->closeImg})
                EXPECT_TRUE(fs::exists(resolution / folder / picture.substr(1))) << folder << picture;
    }
}

}  // namespace
