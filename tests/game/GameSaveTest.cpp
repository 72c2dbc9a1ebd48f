#include <tinyxml.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <future>
#include <optional>

#include "GameFixture.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"
#include "game/GameSaveFile.h"
#include "game/LogicCondition.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "platform/host/Files.h"
#include "support/LogCapture.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// A fixed play of the test episode: ghosts, a consumed consumable, a counter change, a remembered
// element, a property.
void playFixedGame(Game& game, FakeClock& clock, MemoryDevice& device) {
    game.react(ReactionSource("Water", "Fire"));
    clock.advanceMillis(5'000);
    game.react(ReactionSource("Water", "Fire"));
    game.react(ReactionSource("Water", "Earth"));
    clock.advanceMillis(5'000);
    game.react(ReactionSource("Mud", "Fire"));  // Mud consumed, Obsidian remembered
    game.react(ReactionSource("Steam", "Air"));  // Cloud, with a counter change
    device.gameType = 16;
    game.setLightLacking(true);
    game.react(ReactionSource("Water", "Air"));  // Juice and Beer as ghosts
    device.gameType = 4;
    game.setProperty("userData", "score = 7;");
    game.unlock();
}

}  // namespace

TEST_F(GameFixture, SaveAndLoadGiveTheSameState) {
    makeGame();
    playFixedGame(*game, clock, device);
    const std::vector<std::string> opened = openedNames();
    const Game::MadeReactions made = game->getMadeReactions();
    const std::list<LogicReactionInfo> last = game->getLastReactions();
    const Game::Ghosts ghosts = game->getGhosts();

    makeGame();
    EXPECT_EQ(openedNames(), opened);
    EXPECT_EQ(game->findElement("Steam")->count, 2u);
    EXPECT_FALSE(game->isElementOpen("Mud"));
    EXPECT_TRUE(game->isElementDiscovered("Mud"));
    EXPECT_FALSE(game->isElementDiscovered("Lava"));  // never discovered: not in the file
    EXPECT_EQ(game->findElement("Juice")->ghostTime, game->findElement("Beer")->ghostTime);
    EXPECT_NE(game->findElement("Juice")->ghostTime, 0);
    EXPECT_EQ(game->getGhosts(), ghosts);
    ASSERT_EQ(game->getMadeReactions().size(), made.size());
    auto a = game->getMadeReactions().begin();
    for (auto b = made.begin(); b != made.end(); ++a, ++b) {
        EXPECT_EQ(a->source, b->source);
        EXPECT_EQ(a->result, b->result);
        EXPECT_EQ(a->madeCount, b->madeCount);
        EXPECT_EQ(a->propertyChanges, b->propertyChanges);
    }
    ASSERT_EQ(game->getLastReactions().size(), last.size());
    auto x = game->getLastReactions().begin();
    for (auto y = last.begin(); y != last.end(); ++x, ++y) {
        EXPECT_EQ(x->source, y->source);
        EXPECT_EQ(x->getTime(), y->getTime());
    }
    EXPECT_EQ(game->getRememberedElement(), "Obsidian");
    EXPECT_TRUE(game->isUnlocked());
    EXPECT_EQ(game->getPropertyOr("userData", ""), "score = 7;");
    EXPECT_EQ(Game::getSavedScore(game.get()), 7);
    EXPECT_EQ(game->findElement("Water")->initial, 1);
    EXPECT_EQ(game->findElement("Steam")->initial, 0);
    EXPECT_EQ(game->findElement("Mud")->count, 0u);
}

TEST_F(GameFixture, SaveTextMatchesTheGoldenFile) {
    makeGame();
    playFixedGame(*game, clock, device);
    const std::string golden = "tests/game/golden/test_save.xml";
    // ZS_WRITE_GOLDEN=1 rewrites the file after a deliberate change of the format.
    if (std::getenv("ZS_WRITE_GOLDEN")) writeSourceFile(golden, device.documents.at(kSavePath));
    EXPECT_EQ(device.documents.at(kSavePath), readSourceFile(golden));
}

TEST_F(GameFixture, SaveOfAFreshGameHasNoRememberedElement) {
    makeGame();
    const std::string text = device.documents.at(kSavePath);
    EXPECT_EQ(text.rfind("<Save completed=\"0\" save_version=\"-1\" episode_version=\"1\" version=\"3.1.58\">\n", 0), 0u)
        << text;
    EXPECT_EQ(text.find("Rememeber"), std::string::npos);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("\n\t<ElementList>\n\t\t<Element ghost_time=\"0\" count=\"1\" initial=\"1\" discovered=\"1\" "
                        "name=\"Air\" tags=\"\" jsondata=\"\">\n\t\t\t<Final>0</Final>\n\t\t\t<HasPair>0</HasPair>\n"),
              std::string::npos)
        << text;
}

TEST_F(GameFixture, MadeReactionsCarryTheirCountAndNoTime) {
    makeGame();
    for (int i = 0; i < 3; ++i) game->react(pair("Water", "Fire"));
    const std::string text = device.documents.at(kSavePath);
    const auto all = text.find("<AllReactions>");
    ASSERT_NE(all, std::string::npos);
    const std::string made = text.substr(all, text.find("</AllReactions>") - all);
    EXPECT_NE(made.find("<Reaction count=\"3\">"), std::string::npos) << made;
    EXPECT_EQ(made.find("<Time>"), std::string::npos);
    makeGame();
    ASSERT_EQ(game->getMadeReactions().size(), 1u);
    EXPECT_EQ(game->getMadeReactions().begin()->madeCount, 3);
}

TEST_F(GameFixture, LoadKeepsEveryLastReactionAndTheFirstEntryOfAMadeReaction) {
    const std::string reaction =
        "<Reaction><Source><Element name=\"Fire\"/><Element name=\"Water\"/></Source>"
        "<Result><Element name=\"Steam\"/></Result><Properties/><Time>5</Time></Reaction>";
    std::string last;
    for (int i = 0; i < 150; ++i) last += reaction;
    device.documents[kSavePath] =
        "<Save save_version=\"2\"><LastReactions>" + last + "</LastReactions><AllReactions>"
        "<Reaction count=\"3\"><Source><Element name=\"Fire\"/><Element name=\"Water\"/></Source>"
        "<Result><Element name=\"Steam\"/></Result></Reaction>"
        "<Reaction count=\"5\"><Source><Element name=\"Fire\"/><Element name=\"Water\"/></Source>"
        "<Result><Element name=\"Steam\"/></Result></Reaction></AllReactions></Save>";
    makeGame();
    EXPECT_EQ(game->getLastReactions().size(), 150u) << "the file's last reactions, as written";
    ASSERT_EQ(game->getMadeReactions().size(), 1u);
    EXPECT_EQ(game->getMadeReactions().begin()->madeCount, 3) << "the first entry of a reaction holds";
    game->react(pair("Water", "Earth"));
    EXPECT_EQ(game->getLastReactions().size(), Game::kMaxLastReactions) << "play keeps the newest";
    EXPECT_EQ(game->getLastReactions().back().source, pair("Water", "Earth"));
}

TEST_F(GameFixture, SavedReactionThatIsNoLongerPossibleIsDroppedAtLoad) {
    makeGame();
    game->react(pair("Water", "Fire"));
    game->react(pair("Earth", "Fire"));
    loadTestEpisode(kTestElements, "Water,Fire,Steam\n", kTestEpisodeExtra);
    makeGame();
    ASSERT_EQ(game->getMadeReactions().size(), 1u);
    EXPECT_EQ(game->getMadeReactions().begin()->source.toString(), "Fire,Water");
    EXPECT_EQ(game->getLastReactions().size(), 2u);  // the last reactions are kept as they are
}

TEST_F(GameFixture, FileThatIsNoSaveLeavesTheResetStateAndIsKeptAside) {
    makeGame();
    for (const std::string& broken : {std::string("<Game completed=\"1\"><Properties><Property key=\"k\">v</Property>"
                                                 "</Properties></Game>"),
                                     std::string("<Save completed=\"1\"><ElementList>")}) {
        device.documents.clear();
        device.documents[kSavePath] = broken;
        LogCapture log;
        makeGame();
        EXPECT_FALSE(game->isCompleted());
        EXPECT_FALSE(game->hasProperty("k"));
        EXPECT_EQ(openedNames(), (Strings{"Air", "Earth", "Fire", "Water"}));
        EXPECT_EQ(device.documents.at(std::string(kSavePath) + ".broken"), broken);
        EXPECT_TRUE(log.contains("kept aside")) << broken;
        EXPECT_EQ(device.documents.at(kSavePath).rfind("<Save ", 0), 0u);
    }
    // A second broken file does not replace the first one kept aside.
    device.documents[kSavePath] = "not xml <";
    makeGame();
    EXPECT_EQ(device.documents.at(std::string(kSavePath) + ".broken.1"), "not xml <");
}

// A save written by a later version may hold what this one does not read; the next write would drop
// it, so the file as it was is kept beside it first, once, and logged. An older or equal one is not.
TEST_F(GameFixture, ASaveOfALaterVersionIsKeptAsItWasBeforeItIsRewritten) {
    makeGame();
    game->react(pair("Water", "Fire"));
    const std::string ours = device.documents.at(kSavePath);
    const std::string version = "version=\"" + device.version + "\"";
    ASSERT_NE(ours.find(version), std::string::npos) << ours;
    auto written = [&](const std::string& by) {
        std::string text = ours;
        text.replace(text.find(version), version.size(), "version=\"" + by + "\"");
        return text.insert(text.rfind("</Save>"), "\t<Future value=\"1\" />\n");
    };
    const std::string aside = std::string(kSavePath) + ".newer";
    for (const char* by : {"3.1.9", "3.1.58", "2.9"}) {
        device.documents[kSavePath] = written(by);
        makeGame();
        EXPECT_EQ(device.documents.count(aside), 0u) << by;
    }
    const std::string later = written("3.10.0");
    device.documents[kSavePath] = later;
    LogCapture log;
    makeGame();
    EXPECT_TRUE(game->isElementOpen("Steam")) << "what this version knows still reads";
    EXPECT_EQ(device.documents.at(aside), later);
    EXPECT_TRUE(log.contains("newer than this one"));
    game->react(pair("Water", "Earth"));
    EXPECT_EQ(device.documents.at(kSavePath).find("<Future"), std::string::npos) << "rewritten in this version's form";
    device.documents[kSavePath] = written("4.0");
    makeGame();
    EXPECT_EQ(device.documents.at(aside), later) << "the first newer save kept stays";
}

TEST_F(GameFixture, BrokenSaveIsNeverOverwrittenWhileItCannotBeKeptAside) {
    device.documents[kSavePath] = "<Broken>";
    device.failWrites = true;
    makeGame();
    EXPECT_EQ(device.documents.at(kSavePath), "<Broken>");
    game->react(pair("Water", "Fire"));
    EXPECT_EQ(device.documents.at(kSavePath), "<Broken>");
    device.failWrites = false;
    game->update(GameSaveFile::kMaxRetryPauseMs);  // the retry waits for its pause
    EXPECT_EQ(device.documents.at(std::string(kSavePath) + ".broken"), "<Broken>");
    EXPECT_NE(device.documents.at(kSavePath).find("name=\"Steam\""), std::string::npos);
}

TEST_F(GameFixture, FailedWriteIsLoggedAndTriedAgain) {
    makeGame();
    LogCapture log;
    device.failWrites = true;
    game->react(pair("Water", "Fire"));
    EXPECT_TRUE(game->hasPendingSave());
    EXPECT_TRUE(log.contains("could not be written"));
    game->update(GameSaveFile::kFirstRetryPauseMs);
    EXPECT_TRUE(game->hasPendingSave());
    device.failWrites = false;
    game->update(2 * GameSaveFile::kFirstRetryPauseMs);  // the pause doubled after the second failure
    EXPECT_FALSE(game->hasPendingSave());
    EXPECT_NE(device.documents.at(kSavePath).find("name=\"Steam\""), std::string::npos);
}

// With the save worker: the game hands its save over and goes on; a failure is seen once the
// worker is done and the save is tried again; reading the save waits for the write in flight.
TEST_F(GameFixture, SavesHandedToTheWorkerFailAndAreTriedAgainAndAreReadBackInTurn) {
    makeGame();
    SaveWriter writer([this](const std::string& path, const std::string& text) {
        return device.writeDocumentFile(path, text);
    });
    Installed<SaveWriter>::Scope installed(&writer);
    LogCapture log;
    device.failWrites = true;  // read by the worker; changed only while it is idle
    game->react(pair("Water", "Fire"));
    writer.waitIdle();
    EXPECT_TRUE(game->hasPendingSave());
    EXPECT_TRUE(log.contains("could not be written"));
    device.failWrites = false;
    game->update(GameSaveFile::kFirstRetryPauseMs);  // the retry waits for its pause
    EXPECT_FALSE(game->hasPendingSave()) << "the retry after a failure tells its result";
    EXPECT_TRUE(log.contains("written after an earlier failure"));
    game->react(pair("Water", "Earth"));
    game->reset(2);  // restores from the file, once the write in flight is on it
    EXPECT_TRUE(game->isElementOpen("Mud"));
    EXPECT_TRUE(game->isElementOpen("Steam"));
    writer.waitIdle();
    EXPECT_NE(device.documents.at(kSavePath).find("name=\"Mud\""), std::string::npos);
}

// The worker builds the save's text from a snapshot taken when the game saved: what changes while
// the worker is still busy with another file is not in that save.
TEST_F(GameFixture, TheWorkerWritesTheStateTakenWhenTheGameSaved) {
    makeGame();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    SaveWriter writer([this, gate](const std::string& path, const std::string& text) {
        if (path == "other.xml") {
            gate.wait();
            return true;
        }
        return device.writeDocumentFile(path, text);
    });
    Installed<SaveWriter>::Scope installed(&writer);
    game->react(pair("Water", "Fire"));  // the first save after the game read its file
    writer.waitIdle();
    writer.submit("other.xml", "held");  // keeps the worker busy
    game->react(pair("Water", "Earth"));  // saved
    game->setProperty("userData", "score = 7;");  // not saved
    release.set_value();
    writer.waitIdle();
    const std::string& file = device.documents.at(kSavePath);
    EXPECT_NE(file.find("name=\"Mud\""), std::string::npos);
    EXPECT_EQ(file.find("score = 7;"), std::string::npos);
    EXPECT_NE(game->buildSaveText().find("score = 7;"), std::string::npos);
}

// A save that keeps failing is tried again ever more rarely, not at every frame, and logged once;
// the same whether the game writes itself or hands its saves to the worker.
TEST_F(GameFixture, AFailingSaveIsRetriedWithAGrowingPauseAndLoggedOnce) {
    for (const bool withWorker : {false, true}) {
        SCOPED_TRACE(withWorker ? "through the save worker" : "written by the game");
        device.failWrites = false;
        device.documents.erase(kSavePath);
        makeGame();
        SaveWriter writer([this](const std::string& path, const std::string& text) {
            return device.writeDocumentFile(path, text);
        });
        std::optional<Installed<SaveWriter>::Scope> installed;
        if (withWorker) installed.emplace(&writer);
        LogCapture log;
        device.failWrites = true;  // read by the worker; changed only while it is idle
        const int before = device.writeAttempts;
        game->react(pair("Water", "Fire"));
        writer.waitIdle();  // the worker's first failure is there for the first frame to see
        for (int frame = 0; frame < 60 * 60; ++frame) game->update(1000.0 / 60);  // a minute at 60 frames a second
        writer.waitIdle();
        // The reaction's writes (the game writes again at once what the worker still holds),
        // then 250 ms, 0.5 s, 1 s, 2 s, 4 s, 8 s, 16 s, then every 30 s: not 3,600.
        EXPECT_LE(device.writeAttempts - before, 10);
        EXPECT_GE(device.writeAttempts - before, 7);
        std::size_t lines = 0;
        for (const auto& line : log.lines()) lines += line.find("could not be written") != std::string::npos;
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(game->hasPendingSave());
        device.failWrites = false;
        game->update(GameSaveFile::kMaxRetryPauseMs);
        EXPECT_FALSE(game->hasPendingSave());
        EXPECT_TRUE(log.contains("written after an earlier failure"));
        writer.waitIdle();
        EXPECT_NE(device.documents.at(kSavePath).find("name=\"Steam\""), std::string::npos);
    }
}

TEST_F(GameFixture, SaveVersionIsReadOnlyWhileNotSet) {
    Game fresh;
    fresh.init(episode.get());
    EXPECT_EQ(fresh.getSaveVersion(), 2);  // no save file

    device.documents[kSavePath] = "<Save save_version=\"1\"/>";
    Game old;
    old.init(episode.get());
    EXPECT_EQ(old.getSaveVersion(), 1);
    device.documents[kSavePath] = "<Save/>";
    Game none;
    none.init(episode.get());
    EXPECT_EQ(none.getSaveVersion(), 0);

    makeGame();
    game->setSaveVersion(2);
    game->save();
    device.documents[kSavePath] = "<Save save_version=\"1\"/>";
    game->load(std::string("<Save save_version=\"1\"/>"));
    EXPECT_EQ(game->getSaveVersion(), 2);
}

struct StoredTimeCase {
    const char* text;
    bool accepted;
    int64_t value;
};

class StoredTime : public ::testing::TestWithParam<StoredTimeCase> {};

TEST_P(StoredTime, ReadsUnsignedAndOlderSignedForms) {
    int64_t value = -7;
    EXPECT_EQ(parseStoredTime(GetParam().text, value), GetParam().accepted) << GetParam().text;
    if (GetParam().accepted) {
        EXPECT_EQ(value, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StoredTime,
                         ::testing::Values(StoredTimeCase{"0", true, 0}, StoredTimeCase{"1700000000", true, 1700000000},
                                           StoredTimeCase{"2200000000", true, 2200000000},  // after 2038
                                           StoredTimeCase{"4294967295", true, 4294967295},
                                           StoredTimeCase{"-2094967296", true, 2200000000},  // older signed form
                                           StoredTimeCase{"-1", true, 4294967295},
                                           StoredTimeCase{"4294967296", false, 0}, StoredTimeCase{"", false, 0},
                                           StoredTimeCase{"12abc", false, 0}, StoredTimeCase{"abc", false, 0}));

TEST_F(GameFixture, GhostTimesAfter2038StayGhostsAcrossASave) {
    clock.setWallSeconds(2'200'000'000);
    makeGame();
    device.gameType = 16;
    game->setLightLacking(true);
    game->react(pair("Water", "Fire"));
    const int64_t ghost = game->findElement("Steam")->ghostTime;
    EXPECT_GT(ghost, 2'200'000'000);
    EXPECT_NE(device.documents.at(kSavePath).find("ghost_time=\"" + std::to_string(ghost) + "\""), std::string::npos);
    makeGame();
    EXPECT_EQ(game->findElement("Steam")->ghostTime, ghost);
    EXPECT_EQ(game->getGhosts().count(ghost), 1u);
    EXPECT_EQ(game->getLastReactions().back().getTime(), 2'200'000'000);

    // An older file wrote the same time as a negative number: still a ghost.
    std::string text = device.documents.at(kSavePath);
    const std::string written = "ghost_time=\"" + std::to_string(ghost) + "\"";
    text.replace(text.find(written), written.size(), "ghost_time=\"" + std::to_string(ghost - (int64_t{1} << 32)) + "\"");
    device.documents[kSavePath] = text;
    makeGame();
    EXPECT_EQ(game->findElement("Steam")->ghostTime, ghost);
}

TEST_F(GameFixture, ElementEntriesWithoutNameOrCountChangeNothing) {
    device.documents[kSavePath] =
        "<Save save_version=\"2\" episode_version=\"1\"><ElementList>"
        "<Element count=\"3\"/>"                                          // no name
        "<Item name=\"Steam\" count=\"1\"/>"                              // not an Element
        "<Element name=\"Lava\" count=\"0\" discovered=\"1\"/>"           // discovered, closed
        "<Element name=\"Juice\" count=\"x\" discovered=\"1\"/>"          // count not a number
        "<Element name=\"Unknown\" count=\"2\" discovered=\"1\"/>"
        "<Element name=\"Water\" count=\"4\" initial=\"1\"/><Element name=\"Fire\" count=\"1\" initial=\"1\"/>"
        "<Element name=\"Earth\" count=\"1\" initial=\"1\"/><Element name=\"Air\" count=\"1\" initial=\"1\"/>"
        "</ElementList><Unlocked value=\"1\"/><CanOpened value=\"yes\"/></Save>";
    makeGame();
    EXPECT_EQ(openedNames(), (Strings{"Air", "Earth", "Fire", "Water"}));
    EXPECT_EQ(game->findElement("Water")->count, 4u);
    EXPECT_TRUE(game->isElementDiscovered("Lava"));
    EXPECT_TRUE(game->isElementDiscovered("Juice"));
    EXPECT_FALSE(game->isElementDiscovered("Steam"));
    EXPECT_TRUE(game->isUnlocked());
    EXPECT_FALSE(game->getCanOpen());
}

TEST(GameElementInfo, ReadsItsOwnFormWithDefaults) {
    TiXmlElement element("Element");
    Game::ElementInfo info;
    info.name = "Steam";
    info.group = "Gas";
    info.ghostTime = 3'000'000'000;
    info.count = 2;
    info.initial = 1;
    info.discovered = true;
    info.HasPair = true;
    info.save(&element);
    Game::ElementInfo back;
    back.load(&element);
    EXPECT_EQ(back.name, "Steam");
    EXPECT_EQ(back.group, "Gas");
    EXPECT_EQ(back.ghostTime, 3'000'000'000);
    EXPECT_EQ(back.count, 2u);
    EXPECT_EQ(back.initial, 1);
    EXPECT_TRUE(back.discovered);
    EXPECT_TRUE(back.HasPair);
    EXPECT_FALSE(back.Final);

    TiXmlElement bare("Element");
    bare.SetAttribute("name", "X");
    Game::ElementInfo defaults;
    defaults.count = 9;
    defaults.Final = true;
    defaults.load(&bare);
    EXPECT_EQ(defaults.count, 0u);
    EXPECT_EQ(defaults.ghostTime, 0);
    EXPECT_FALSE(defaults.Final);
    EXPECT_FALSE(defaults.discovered);
}

TEST_F(GameFixture, SaveTextIsThePrintedTreeOfTheSave) {
    makeGame();
    playFixedGame(*game, clock, device);
    EXPECT_EQ(game->buildSaveText(), game->buildSaveTextFromTree());

    // Texts that the printer encodes or quotes otherwise, an empty property, conditions with commands.
    Factory::instance().registerClass("test_never", &factoryCreate<LogicCondition>);
    loadTestEpisode("<Element group=\"A &amp; B\" tags=\"x&lt;y\" jsondata=\"{&quot;k&quot;:1}\">Fish &amp; Chips</Element>\n"
                    "<Element group=\"G\">Caf\xc3\xa9 'au' lait</Element>\n"
                    "<Element group=\"G\">Water</Element>\n<Element group=\"G\">Say &quot;hi&quot;</Element>\n",
                    "Water,Water,Fish & Chips,Caf\xc3\xa9 'au' lait,$a'b=+1\n",
                    "<Start><Element>Water</Element></Start>"
                    "<Actions><Condition class=\"test_never\" id=\"c\"><Action cmd=\"x\"/></Condition></Actions>");
    makeGame();
    game->react(pair("Water", "Water"));
    game->openElement("Say \"hi\"", 0, false);
    game->setProperty("empty", "");
    game->setProperty("odd", "a\"b<c>&d'e\x01\tf");
    EXPECT_EQ(game->buildSaveText(), game->buildSaveTextFromTree());
    const std::string text = game->buildSaveText();
    EXPECT_NE(text.find("<Condition id=\"c\">"), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"Fish &amp; Chips\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Property key=\"empty\"></Property>"), std::string::npos) << text;
    EXPECT_NE(text.find("Name=\"a&apos;b\""), std::string::npos) << text;
    EXPECT_NE(text.find("name='Say &quot;hi&quot;'"), std::string::npos) << text;
}

// Switching back to a game restores it from its file: a change whose write failed must not be
// replaced by the older file, whether the retried write works or fails again.
TEST_F(GameFixture, RestoreKeepsProgressWhoseWriteFailed) {
    makeGame();
    device.failWrites = true;
    game->react(pair("Water", "Fire"));
    ASSERT_TRUE(game->hasPendingSave());
    game->reset(0);
    EXPECT_TRUE(game->isElementOpen("Steam"));
    EXPECT_TRUE(game->hasPendingSave());
    game->reset(2);
    EXPECT_TRUE(game->isElementOpen("Steam"));
    device.failWrites = false;
    game->reset(0);
    EXPECT_TRUE(game->isElementOpen("Steam"));
    EXPECT_FALSE(game->hasPendingSave());
    EXPECT_NE(device.documents.at(kSavePath).find("name=\"Steam\""), std::string::npos);
}

// The parser recurses once per level: a save nested deeply enough must be refused, not overflow the
// stack; a nesting of the depth any save has still reads.
TEST_F(GameFixture, DeeplyNestedSaveIsRefusedAndAShallowOneReads) {
    makeGame();
    LogCapture log;
    std::string deep = "<Save>";
    for (int i = 0; i < 200000; ++i) deep += "<a x=\"/>\"><!-- <b> --><![CDATA[<c>]]>";
    EXPECT_FALSE(game->load(deep));
    EXPECT_TRUE(log.contains("nested deeper"));
    std::string shallow = "<Save completed=\"1\"><ElementList/>";
    for (int i = 0; i < 100; ++i) shallow += "<a><b/><!-- <c> --><c x=\"<\"/>";
    for (int i = 0; i < 100; ++i) shallow += "</a>";
    EXPECT_TRUE(game->load(shallow + "</Save>"));
    EXPECT_TRUE(game->isCompleted());
}

// The registry of opened elements keeps its records in this form: a count reads back as written,
// also above the signed range; a negative one reads as 0.
TEST(GameElementInfo, CountReadsBackAsWritten) {
    for (uint32_t count : {0u, 7u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(count);
        Game::ElementInfo element;
        element.name = "Mud";
        element.count = count;
        TiXmlElement entry("Element");
        element.save(&entry);
        Game::ElementInfo back;
        back.load(&entry);
        EXPECT_EQ(back.count, count);
    }
    TiXmlElement negative("Element");
    negative.SetAttribute("count", "-1");
    Game::ElementInfo back;
    back.load(&negative);
    EXPECT_EQ(back.count, 0u);
}

struct SaveNameCase {
    const char* name;
    const char* written;  // the file written, or null when the name is refused
};

TEST(GameSaveName, NamesThatLeaveTheSaveFolderAreRefusedAndWriteNothing) {
    const SaveNameCase cases[] = {
        {"../x.xml", nullptr},         {"../../x.xml", nullptr}, {"a/../../x.xml", nullptr},
        {"sub/../x.xml", nullptr},     {"..\\x.xml", nullptr},   {"..", nullptr},
        {"./", nullptr},               {"x.xml", "saves/x.xml"}, {"sub/x.xml", "saves/sub/x.xml"},
        {"..x.xml", "saves/..x.xml"}, {"/x.xml", nullptr},      {"/tmp/x.xml", nullptr},
        {"\\x.xml", nullptr},        {"C:\\x.xml", nullptr},  {"c:x.xml", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDevice device;
        ScopedDevice scoped(&device);
        HeadlessApplication application;
        setSaveFolder("saves");
        writeEpisode(device, "t", kTestElements, kTestReactions, kTestEpisodeExtra);
        std::string& file = device.dataFiles["data/ep/t/episode.xml"];
        file.replace(file.find("t_save.xml"), std::strlen("t_save.xml"), c.name);
        LogCapture log;
        LogicEpisode episode("t");
        episode.load("data/ep/t/episode.xml");
        Game game;
        game.init(&episode);
        game.reset(0);
        game.react(ReactionSource("Water", "Fire"));
        EXPECT_EQ(log.contains("leaves the save folder"), c.written == nullptr);
        if (c.written) {
            EXPECT_EQ(device.documents.size(), 1u);
            EXPECT_EQ(device.documents.count(c.written), 1u);
        } else {
            EXPECT_TRUE(episode.getSaveName().empty());
            EXPECT_TRUE(device.documents.empty()) << "nothing is written anywhere";
        }
        setSaveFolder("");
    }
}

TEST_F(GameFixture, SaveIsWrittenOnlyWhenItsTextChanged) {
    makeGame();
    game->save();  // the reset wrote before its flag pass: this one holds the flags
    const int written = device.writes;
    EXPECT_TRUE(game->save());
    EXPECT_EQ(device.writes, written) << "the file holds this text already";
    game->setProperty("seen", "1");
    EXPECT_TRUE(game->save());
    EXPECT_EQ(device.writes, written + 1);
    makeGame();  // a new game restored from that file writes nothing
    EXPECT_EQ(device.writes, written + 1);
    device.documents[kSavePath] += "\n";  // the file changed on disk: the next reset reads it
    makeGame();
    EXPECT_EQ(device.writes, written + 2);
    setSaveFolder("elsewhere");  // another folder holds nothing yet
    EXPECT_TRUE(game->save());
    EXPECT_EQ(device.writes, written + 3);
    EXPECT_EQ(device.documents.count("elsewhere/test_save.xml"), 1u);
    setSaveFolder("");
}

