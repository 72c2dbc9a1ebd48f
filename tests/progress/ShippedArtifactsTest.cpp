// The shipped artifacts over the shipped games: recipes of real elements, one that the first main
// episode alone can make and that playing it makes available (with its one notification), the
// locked episodes naming real artifacts, texts and articles in both languages and pictures in every
// folder; the crafting screens' hint entries sell the screen's own hints at prices of the
// settings, with texts in both languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "ShippedGameSupport.h"
#include "core/Config.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "progress/ArtifactMng.h"

namespace {

namespace fs = std::filesystem;

// Sets an artifact manager over the loaded shipped games and records the click notifications it
// sends.
class ShippedArtifacts : public zs::test::ShippedGameFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first: it registers the condition kinds and fills the device that
        // load(flow) reads from.
        ShippedGameFixture::SetUp();
        app.notifications = &log;
        load(flow);
        manager = std::make_unique<ArtifactMng>();
        manager->setGameFlow(&flow);
    }
    // The manager was given a pointer to flow, so it is dropped while flow still exists.
    void TearDown() override { manager.reset(); }

    // Keeps only the message of click notifications. Unlock notifications are dropped, so they
    // cannot disturb the message counts.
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
    // The union of the elements of all games, since a recipe may mix elements of several episodes.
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
            // Stays true only while each element so far belongs to the first episode. An empty
            // recipe would pass too, but the check above already fails it.
            inFirst = inFirst && first->getElements().count(element) != 0;
        }
        // The bool adds 0 or 1, which counts the recipes the first episode can make alone.
        fromFirst += inFirst;
    }
    EXPECT_GE(fromFirst, 1);
}

TEST_F(ShippedArtifacts, PlayingTheFirstEpisodeMakesAnArtifactAvailableWithOneNotification) {
    // Works out availability before anything is played, to give the baseline of zero.
    for (auto& [id, artifact] : manager->artifacts()) artifact->updateAvailability(ArtifactMng::openedElementTable());
    ASSERT_EQ(manager->newArtifactCount(), 0) << "a new player has nothing to craft";
    // Moves the flow into the first episode; the frame after it lets the flow carry the change out
    // before the current game is read.
    flow.leaveCurrentGame(flow.getGameToPlay());
    frame(flow);
    // the first reactions, one at a time, until Water and Fire have made Steam
    Game* game = flow.getCurrentGame();
    ASSERT_NE(game, nullptr);
    // The bound of 30 ends the loop if Steam never opens; the assertion after it then reports
    // that.
    for (int i = 0; i < 30 && !game->isElementOpen("Steam"); ++i) {
        // Called before each reaction, so the state that finally contains Steam is first seen by
        // the call after the loop. That is why the message list must still be empty here.
        manager->notifyNewArtifacts();
        EXPECT_TRUE(log.messages.empty()) << "nothing to craft before Steam";
        play(flow, 1);
    }
    ASSERT_TRUE(game->isElementOpen("Steam"));
    manager->notifyNewArtifacts();
    EXPECT_TRUE(manager->getArtifact("steam_whistle")->Available);
    EXPECT_EQ(log.messages, std::vector<std::string>{"ARTIFACT_NOTIF_MSG"});
    // A second call with nothing new must leave the list at one message.
    manager->notifyNewArtifacts();
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(ShippedArtifacts, LockedEpisodesNameRealArtifacts) {
    int locked = 0;
    for (const auto& [name, game] : flow.getGames()) {
        // An empty list means that the episode asks for no artifacts, so the lock is checked only
        // where something is needed.
        const std::vector<std::string> needed = ArtifactMng::neededArtifacts(game.get());
        for (const std::string& id : needed) EXPECT_NE(manager->getArtifact(id), nullptr) << name << ": " << id;
        if (!needed.empty()) {
            ++locked;
            EXPECT_FALSE(game->canBeOpened()) << name << " needs artifacts, so its package entry locks it";
        }
    }
    // Keeps the test from passing without having checked a single locked episode.
    EXPECT_GE(locked, 1);
}

TEST_F(ShippedArtifacts, TextsInBothLanguagesAndPicturesInEveryFolder) {
    for (const char* language : {"EN", "RU"}) {
        // Each language gets its own object, apart from any the application uses. An empty answer
        // from localize is read as a missing text.
        Localization texts("data/localization", language);
        CharacterSet characters;
        texts.loadLanguage(language, characters);
        for (const auto& [id, artifact] : manager->artifacts()) {
            for (const std::string& key : {artifact->Name, artifact->Desc, artifact->enigma})
                EXPECT_NE(texts.localize(key, true), "") << language << ": " << key;
            // Every artifact can be told about; its texts take the name.
            for (const char* network : {"facebook", "twitter", "ms_share"}) {
                // Fatal on purpose: at() on the next line would throw for a network that has no
                // entry.
                ASSERT_EQ(artifact->shareTexts().count(network), 1u) << id << " " << network;
                const ShareText& share = artifact->shareTexts().at(network);
                EXPECT_NE(texts.localize(share.desc, true).find("%s"), std::string::npos) << language << ": " << share.desc;
                // rfind with position 0 can match only at the start, so this is a prefix test.
                EXPECT_EQ(share.pic.rfind("https://", 0), 0u) << share.pic;
                // The address keeps a "%s" folder to be filled in, and the file is named after the
                // artifact's id.
                EXPECT_NE(share.pic.find("/%s/artifacts/" + id + ".png"), std::string::npos) << share.pic;
            }
            // The description page's wiki link.
            EXPECT_EQ(texts.lookupName(id).rfind("https://", 0), 0u) << language << ": article of " << id;
        }
        for (const char* key : {"ARTIFACT_NOTIF_MSG", "YOU_DISCAVERY_EPISODE", "YOU_DISCAVERY_EPISODE2",
                                "FOR_CONTINUE_PLAYING", "FIND_ARTIFACTS", "SKIP_AND_PLAY", "SKIP_FOR_MANA"})
            EXPECT_NE(texts.localize(key, true), "") << language << ": " << key;
    }
    // The pictures are looked up in the source tree on disk, not on the in-memory device.
    const fs::path resolution = fs::path(zs::test::sourceDir()) / "data" / "resolution";
    for (const char* folder : {"1366x768", "1024x768", "683x384", "512x384"}) {
        EXPECT_TRUE(fs::exists(resolution / folder / "artifacts_menu" / "lock_notif.png")) << folder;
        // Picture names begin with a slash. It is cut off because joining a path that starts at
        // the root would discard the resolution folder in front of it.
        for (const auto& [id, artifact] : manager->artifacts())
            for (const std::string& picture : {artifact->openImg, artifact->closeImg})
                EXPECT_TRUE(fs::exists(resolution / folder / picture.substr(1))) << folder << picture;
    }
}

TEST_F(ShippedArtifacts, TheHintEntriesOfBothFormsSellTheScreensHints) {
    // Prices are checked against the built-in settings, so a price key without a default above
    // zero fails.
    Config defaults;
    defaults.setDefaults();
    Localization english("data/localization", "EN"), russian("data/localization", "RU");
    CharacterSet characters;
    english.loadLanguage("EN", characters);
    russian.loadLanguage("RU", characters);
    Localization* texts[] = {&english, &russian};
    const fs::path aspect = fs::path(zs::test::sourceDir()) / "data" / "aspect";
    // The two aspects keep their hint entries under different file names, so the paths are written
    // out in full.
    for (const char* file : {"1366x768/artifacts/artifacts.xml", "1024x768/artifacts/artifacts_hint.xml"}) {
        SCOPED_TRACE(file);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile((aspect / file).string().c_str()));
        // Holds two kinds of entries: a commodity such as "ha_show_ele", and each of its named
        // parts as "ha_show_ele/use". It is made anew for each file, so one form cannot cover for
        // the other.
        std::set<std::string> sold;
        // A stack in place of recursion finds entries at any depth. The visiting order does not
        // matter, as the results go into a set.
        std::vector<const TiXmlElement*> stack{layout.RootElement()};
        while (!stack.empty()) {
            const TiXmlElement* e = stack.back();
            stack.pop_back();
            // The children are pushed before the tag is tested, so the search goes on below
            // elements of other kinds.
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
            if (e->ValueStr() != "HintItem") continue;
            // TinyXML answers null for an absent attribute, and a std::string must not be built
            // from null.
            const std::string commodity = e->Attribute("commodity") ? e->Attribute("commodity") : "";
            sold.insert(commodity);
            EXPECT_EQ(e->Attribute("name") ? e->Attribute("name") : "", commodity) << "named after what it sells";
            EXPECT_GT(defaults.getUInt(e->Attribute("price") ? e->Attribute("price") : ""), 0u) << commodity << "'s price";
            // Only direct children count as parts of an entry, and those without a name are passed
            // over.
            for (const TiXmlElement* part = e->FirstChildElement(); part; part = part->NextSiblingElement())
                if (const char* name = part->Attribute("name")) sold.insert(commodity + "/" + name);
            for (Localization* language : texts) {
                for (const char* key : {"msg_buy", "msg_no_mana", "desc"})
                    EXPECT_NE(language->localize(e->Attribute(key) ? e->Attribute(key) : "", true), "") << key;
                const char* buy = e->Attribute("msg_buy");
                // The buy message must accept one whole number; 3 merely stands in for a quantity.
                EXPECT_TRUE(formatFits(language->localize(buy ? buy : "", true), {3})) << "the quantity's place";
            }
        }
        // Each form must sell all three hints, and each entry must have the four named parts
        // below.
        for (const char* hint : {"ha_fifty_fifty", "ha_show_group", "ha_show_ele"}) {
            EXPECT_TRUE(sold.count(hint)) << hint;
            for (const char* part : {"use", "use_d", "remain", "desc"})
                EXPECT_TRUE(sold.count(std::string(hint) + "/" + part)) << hint << " has " << part;
        }
    }
}

}  // namespace
