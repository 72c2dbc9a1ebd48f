/*
 * Drives a game object through its life: start, load, reset, unlock, completion, progress counting
 * and pending commands. Most tests build on the fixture, where device.documents holds the save
 * text, device.writes counts writes and events.take() hands over the events gathered since the
 * previous take. A second makeGame() within a test acts as a restart, since the new game picks up
 * the save the earlier one left. Setup steps cause events and writes too, so tests that check
 * those clear them just before the call under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "core/Command.h"
#include "core/Factory.h"
#include "game/EpisodeConverter.h"
#include "game/GameOwner.h"
#include "game/LogicCondition.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// Holds from the start, so the actions placed under it are pending as soon as the game is made.
class AlwaysHolds : public LogicCondition {
public:
    bool isMet() override { return true; }
};

// The factory creates the instance, so a test has no pointer to it; the static counter is how it
// learns that convert() ran.
class ToVersionOne : public EpisodeConverter {
public:
    static int calls;
    void convert(Game& game) override {
        ++calls;
        game.setEpisodeVersion(1);
    }
};
int ToVersionOne::calls = 0;

}  // namespace

// One row: the state prepared before reset(mode), then what must be seen after it.
struct ResetCase {
    const char* name;
    int mode;
    bool withSave;
    bool unlocked;
    // Compared as a whole vector with openedNames(), so the order of the names counts as well.
    Strings opened;
    bool writes;
    bool resetEvent;
};

class ResetMode : public GameFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetMode, RebuildsTheStateFromTheSaveOrTheStart) {
    const ResetCase c = GetParam();
    makeGame();
    // Opens Steam, which tells a state restored from the save (Steam present) from one rebuilt
    // from the start (Steam absent).
    game->react(pair("Water", "Fire"));
    game->setProperty("seen", "1");
    // Unlocking comes before the documents are cleared, so in RestoreUnlockedWithoutSave the
    // unlocked state survives in the game object alone.
    if (c.unlocked) game->unlock();
    if (!c.withSave) device.documents.clear();
    // Drops the events and writes of the setup; otherwise the checks below would count them as the
    // work of reset().
    events.take();
    device.writes = 0;
    game->reset(c.mode);
    EXPECT_EQ(openedNames(), c.opened);
    EXPECT_EQ(device.writes > 0, c.writes);
    const Strings sent = events.take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "event_game_reset"), c.resetEvent ? 1 : 0);
    // Modes 0 and 2 may bring reactions back with the save; in the other modes of the table the
    // list must end up empty.
    EXPECT_TRUE(game->getMadeReactions().empty() || c.mode == 0 || c.mode == 2);
}

// Mode 2 without a save opens the four start elements if the game is unlocked and nothing if it is
// locked. Cloud appears in mode 1 alone. Mode 7 stands for an unhandled value: nothing is left
// open, written or announced. The row names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ResetMode,
    // A restored save holds the text the reset would write: it is not written again.
    ::testing::Values(ResetCase{"LoadWithSave", 0, true, false, {"Air", "Earth", "Fire", "Steam", "Water"}, false, false},
                      ResetCase{"LoadWithoutSave", 0, false, false, {"Air", "Earth", "Fire", "Water"}, true, false},
                      ResetCase{"Full", 1, true, false, {"Air", "Cloud", "Earth", "Fire", "Water"}, true, true},
                      ResetCase{"RestoreWithSave", 2, true, false, {"Air", "Earth", "Fire", "Steam", "Water"}, false,
                                false},
                      ResetCase{"RestoreLockedWithoutSave", 2, false, false, {}, false, false},
                      ResetCase{"RestoreUnlockedWithoutSave", 2, false, true, {"Air", "Earth", "Fire", "Water"}, false,
                                false},
                      ResetCase{"OtherMode", 7, true, false, {}, false, false}),
    [](const ::testing::TestParamInfo<ResetCase>& p) { return std::string(p.param.name); });

// Cloud is expected here although a fresh start gives four elements without it: a full reset gives
// it in addition, and marks it initial like the others.
TEST_F(GameFixture, FullResetLeavesOnlyReceivedElementsAndCountsItself) {
    makeGame();
    game->react(pair("Water", "Fire"));
    // This and the next two calls leave traces outside the element list: a hinted reaction, a
    // property and a count of new elements in a group. The reset has to remove each of them.
    game->pickRandomHint();
    game->setProperty("userData", "score = 3;");
    game->addNewInGroup("Gas");
    game->reset(1);
    EXPECT_EQ(openedNames(), (Strings{"Air", "Cloud", "Earth", "Fire", "Water"}));
    for (const auto& [name, element] : game->getOpenedElements()) EXPECT_EQ(element->initial, 1) << name;
    EXPECT_TRUE(game->getMadeReactions().empty());
    EXPECT_TRUE(game->getLastReactions().empty());
    EXPECT_TRUE(game->getHintedReactions().empty());
    EXPECT_FALSE(game->hasProperty("userData"));
    // The fallback is an empty string, so a property that was merely removed would fail: the reset
    // must leave "0" in place.
    EXPECT_EQ(game->getPropertyOr("HINT_USED", ""), "0");
    EXPECT_EQ(game->getNewCount("Gas"), 0u);
    // The count is kept in the application's config, not in the game, so it outlives the reset and
    // goes from 1 to 2 on the next one.
    EXPECT_EQ(application.config().getUInt("test_reset_count"), 1u);
    game->reset(1);
    EXPECT_EQ(application.config().getUInt("test_reset_count"), 2u);
}

// The save lists Water and Steam. Air, Earth and Fire are missing from it and come back as start
// elements, and Cloud joins them as the element a full reset gives.
TEST_F(GameFixture, LoadReopensUsedUpStartElementsAndTheResetOnes) {
    device.documents[kSavePath] =
        "<Save save_version=\"2\" episode_version=\"1\"><ElementList>"
        "<Element name=\"Water\" count=\"1\" initial=\"1\" discovered=\"1\"/>"
        "<Element name=\"Steam\" count=\"1\" initial=\"0\" discovered=\"1\"/>"
        "</ElementList></Save>";
    makeGame();
    EXPECT_EQ(openedNames(), (Strings{"Air", "Cloud", "Earth", "Fire", "Steam", "Water"}));
}

// The save is of episode version 0, so loading passes through the converter. Water is held but not
// marked as a start element, Air is missing altogether, and Steam is no start element and must
// stay unmarked.
TEST_F(GameFixture, PlainEpisodeConverterGivesMissingStartElements) {
    device.documents[kSavePath] =
        "<Save save_version=\"2\" episode_version=\"0\"><ElementList>"
        "<Element name=\"Water\" count=\"1\" initial=\"0\" discovered=\"1\"/>"
        "<Element name=\"Steam\" count=\"1\" initial=\"0\" discovered=\"1\"/>"
        "<Element name=\"Lava\" count=\"1\" initial=\"0\" discovered=\"1\"/>"
        "<Element name=\"Juice\" count=\"1\" initial=\"0\" discovered=\"1\"/>"
        "</ElementList></Save>";
    makeGame();
    EXPECT_EQ(game->getEpisodeVersion(), 1);
    EXPECT_EQ(openedNames(), (Strings{"Air", "Earth", "Fire", "Juice", "Lava", "Steam", "Water"}));
    EXPECT_EQ(game->findElement("Water")->initial, 1);
    EXPECT_EQ(game->findElement("Water")->count, 1u);  // already held: not counted again
    EXPECT_EQ(game->findElement("Air")->initial, 1);
    EXPECT_EQ(game->findElement("Steam")->initial, 0);
}

// The lookup goes from the most specific name to the least: episode with version, then episode
// alone, then the plain converter. Version 5 has no entry of its own, so it falls back to the one
// for the episode.
TEST_F(GameFixture, EpisodeConverterIsChosenByEpisodeAndVersion) {
    Factory registry;
    // typeid of the dereferenced pointer gives the exact dynamic class, so a derived converter
    // cannot pass for the plain one.
    EXPECT_EQ(typeid(*createEpisodeConverter("test", 0, registry)), typeid(EpisodeConverter));
    registry.registerClass("episode_converter_test", &factoryCreate<ToVersionOne>);
    EXPECT_EQ(typeid(*createEpisodeConverter("test", 0, registry)), typeid(ToVersionOne));
    registry.registerClass("episode_converter_test_0", &factoryCreate<EpisodeConverter>);
    EXPECT_EQ(typeid(*createEpisodeConverter("test", 0, registry)), typeid(EpisodeConverter));
    EXPECT_EQ(typeid(*createEpisodeConverter("test", 5, registry)), typeid(ToVersionOne));

    // The local registry above is not seen by makeGame(), which takes its converter from the
    // shared factory, so the class is registered there before the game is made.
    Factory::instance().registerClass("episode_converter_test_0", &factoryCreate<ToVersionOne>);
    ToVersionOne::calls = 0;
    makeGame();
    EXPECT_EQ(ToVersionOne::calls, 1);
    EXPECT_EQ(game->getEpisodeVersion(), 1);
    // The shared factory outlives this test. Without this line, later tests in the same process
    // that load version 0 would get ToVersionOne, which gives no missing start elements.
    Factory::instance().registerClass("episode_converter_test_0", &factoryCreate<EpisodeConverter>);
}

// The expected pair is the number found, then the total to find.
struct ProgressCase {
    const char* name;
    std::function<void(Game&)> setup;
    bool withStart;
    bool byDiscovered;
    std::pair<int, int> expected;
};

class Progress : public GameFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, CountsRequiredElements) {
    makeGame();
    // Set before the row's setup so that OlderSaveVersion can lower it again; with version 1 the
    // result is {0, 1} whatever the elements are.
    game->setSaveVersion(2);
    GetParam().setup(*game);
    // Not every result is a count: a game that is completed, by flag or by the quest element Map,
    // reports {1, 1} in place of the 8 elements to find.
    EXPECT_EQ(game->getProgress(GetParam().withStart, false, GetParam().byDiscovered), GetParam().expected);
}

// 13 elements: 4 received at the start, Cloud not required: 8 to find, 12 with the start ones.
INSTANTIATE_TEST_SUITE_P(
    Table, Progress,
    ::testing::Values(
        ProgressCase{"Fresh", [](Game&) {}, false, false, {0, 8}},
        ProgressCase{"FreshWithStart", [](Game&) {}, true, false, {4, 12}},
        ProgressCase{"OneFound", [](Game& g) { g.react(ReactionSource("Water", "Fire")); }, false, false, {1, 8}},
        ProgressCase{"NotRequiredDoesNotCount", [](Game& g) { g.openElement("Cloud", 0, false); }, false, false, {0, 8}},
        ProgressCase{"ConsumedCountsOnlyByDiscovered",
                     [](Game& g) {
                         // Opening and then using up Mud leaves it discovered but no longer open:
                         // counted by discovery it gives 1 of 8, while the next row, with the same
                         // setup, gives 0 of 8.
                         g.openElement("Mud", 0, false);
                         g.consumeSourceElement("Mud");
                     },
                     false, true, {1, 8}},
        ProgressCase{"ConsumedIsNotOpen",
                     [](Game& g) {
                         g.openElement("Mud", 0, false);
                         g.consumeSourceElement("Mud");
                     },
                     false, false, {0, 8}},
        ProgressCase{"GhostIsNotOpen", [](Game& g) { g.openElement("Lava", 12345, false); }, false, false, {0, 8}},
        ProgressCase{"AdultHidden", [](Game& g) { g.setHideAdult(true); }, false, false, {0, 6}},
        ProgressCase{"Completed", [](Game& g) { g.setCompleted(true); }, false, false, {1, 1}},
        ProgressCase{"QuestComplete", [](Game& g) { g.openElement("Map", 0, false); }, false, false, {1, 1}},
        ProgressCase{"OlderSaveVersion", [](Game& g) { g.setSaveVersion(1); }, false, false, {0, 1}}),
    [](const ::testing::TestParamInfo<ProgressCase>& p) { return std::string(p.param.name); });

// The counts are kept between changes; asked before and after each change (every form), they
// must equal a count made afresh.
TEST_F(GameFixture, KeptProgressEqualsARecountAfterEveryChange) {
    makeGame();
    game->setSaveVersion(2);
    // Filled by the "save" step and read by the later "load" step, hence captured by reference in
    // both.
    std::string saved;
    // The steps build on one another and must keep their order: "consume" needs the opened Mud,
    // "ghost made real" needs the Lava ghost, and "load" needs the saved text and a state that
    // differs from it.
    const std::vector<std::pair<const char*, std::function<void(Game&)>>> steps{
        {"react", [](Game& g) { g.react(ReactionSource("Water", "Fire")); }},
        {"open", [](Game& g) { g.openElement("Mud", 0, false); }},
        {"consume", [](Game& g) { g.consumeSourceElement("Mud"); }},
        {"ghost", [](Game& g) { g.openElement("Lava", 12345, false); }},
        {"ghost made real", [](Game& g) { g.makeGhostReal("Lava"); }},
        {"start element", [](Game& g) { g.setInitial("Steam"); }},
        {"adult hidden", [](Game& g) { g.setHideAdult(true); }},
        {"adult shown", [](Game& g) { g.setHideAdult(false); }},
        {"quest", [](Game& g) { g.openElement("Map", 0, false); }},
        {"save", [&saved](Game& g) { saved = g.buildSaveText(); }},
        {"reset afresh", [](Game& g) { g.reset(1); }},
        {"load", [&saved](Game& g) { EXPECT_TRUE(g.load(saved)); }},
        {"reset from the file", [](Game& g) { g.reset(0); }},
    };
    auto compare = [&](const char* when) {
        // Each bit of the form is one flag, so 0 to 7 covers all combinations: form 5 is withStart
        // and byDiscovered without withReset.
        for (int form = 0; form < 8; ++form) {
            const bool withStart = form & 1, withReset = form & 2, byDiscovered = form & 4;
            EXPECT_EQ(game->countProgress(withStart, withReset, byDiscovered),
                      game->recountProgress(withStart, withReset, byDiscovered))
                << when << ", form " << form;
        }
    };
    compare("fresh");
    for (const auto& [name, step] : steps) {
        step(*game);
        compare(name);
    }
}

TEST_F(GameFixture, ProgressTotalComesFromTheEpisodeWhenItGivesOne) {
    loadTestEpisode(kTestElements, kTestReactions, "");
    // Swaps the first 20 characters of the file for a longer opening tag, so it depends on how the
    // fixture's episode text begins. The episode is then built anew to read the edited file.
    device.dataFiles["data/ep/test/episode.xml"].replace(0, 20, "<Episode version=\"1\" spec_total=\"40\">");
    episode = std::make_unique<LogicEpisode>("test");
    episode->load("data/ep/test/episode.xml");
    makeGame();
    game->setSaveVersion(2);
    EXPECT_EQ(game->getProgress(true, false, false).second, 40);
}

TEST_F(GameFixture, ProgressTotalIgnoresASpecTotalThatIsNotAboveZero) {
    loadTestEpisode(kTestElements, kTestReactions, "");
    makeGame();
    game->setSaveVersion(2);
    // The total without any spec_total, which each bad value below must fall back to.
    const int counted = game->getProgress(true, false, false).second;
    const std::string original = device.dataFiles["data/ep/test/episode.xml"];
    // The last value would wrap to 1 in 32-bit unsigned arithmetic, and -5 to 4294967291, so a
    // test for "above zero" made after such a conversion would accept them.
    for (const char* total : {"-5", "0", "-4294967295"}) {
        SCOPED_TRACE(total);
        // Starts from a copy of the original each time; cutting 20 characters from the already
        // lengthened tag of the previous pass would leave broken text.
        device.dataFiles["data/ep/test/episode.xml"] =
            std::string(original).replace(0, 20, std::string("<Episode version=\"1\" spec_total=\"") + total + "\">");
        // Destroys the game through its smart pointer, unlike Game::reset(mode). It goes first
        // because it was set up with a pointer to the episode replaced on the next line.
        game.reset();
        episode = std::make_unique<LogicEpisode>("test");
        episode->load("data/ep/test/episode.xml");
        makeGame();
        game->setSaveVersion(2);
        EXPECT_EQ(episode->getSpecTotal(), 0u);
        EXPECT_EQ(game->getProgress(true, false, false).second, counted);
    }
}

TEST_F(GameFixture, UnlockAnnouncesTheOpenedElementsOnce) {
    makeGame();
    device.writes = 0;
    game->unlock();
    // The elements are announced before the unlock itself, and the whole unlock costs a single
    // write, not one per element.
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Air", "event_element_opened:Earth",
                                      "event_element_opened:Fire", "event_element_opened:Water", "e_game_unlocked"}));
    EXPECT_EQ(game->getPropertyOr("new", ""), "1");
    EXPECT_EQ(device.writes, 1);
    game->unlock();
    EXPECT_TRUE(events.take().empty());

    makeGame();  // the save keeps the flag
    EXPECT_TRUE(game->isUnlocked());
    // A value of "new" that is already set is kept: here "0" stays, while the game above, which
    // had none, received "1".
    Game other;
    other.init(episode.get());
    other.setProperty("new", "0");
    other.unlock();
    EXPECT_EQ(other.getPropertyOr("new", ""), "0");
}

TEST_F(GameFixture, CompletingAnnouncesAndSavesClearingOnlySaves) {
    // Records each post as kind:id, so the test can check both parts and the number of posts in
    // one comparison.
    struct Poster : OpenGraphPoster {
        void postOpenGraph(const std::string& kind, const std::string& id) override { posted.push_back(kind + ":" + id); }
        std::vector<std::string> posted;
    } poster;
    // The owner the flow would be, with nothing but the poster.
    struct Owner : GameOwner {
        Game* getCurrentGame() const override { return nullptr; }
        Game* findGame(const std::string&) const override { return nullptr; }
        void addPackageMadeReaction(const Game::ReactionInfo&) override {}
        uint32_t countOpenedPackageElements() override { return 0; }
        OpenGraphPoster* getOpenGraphPoster() const override { return poster; }
        OpenGraphPoster* poster = nullptr;
    } owner;
    owner.poster = &poster;
    const std::vector<std::string>& posted = poster.posted;
    makeGame();
    game->setOwner(&owner);
    device.writes = 0;
    game->setCompleted(true);
    EXPECT_EQ(events.take(), (Strings{"event_check_achievement", "event_game_complete"}));
    EXPECT_EQ(posted, (Strings{"episode:og-test"}));
    EXPECT_EQ(device.writes, 1);
    makeGame();
    EXPECT_TRUE(game->isCompleted());  // restored from the save
    // Clearing the flag sends no event, yet it must reach the save: the game made next would
    // otherwise read back the completed state.
    game->setCompleted(false);
    EXPECT_TRUE(events.take().empty());
    EXPECT_FALSE(game->isCompleted());
    makeGame();
    EXPECT_FALSE(game->isCompleted());
}

// Either source is enough. The episode's flag takes effect on the existing game at once, while the
// flag in the save is seen after the game is made again.
TEST_F(GameFixture, CanBeOpenedBySaveOrByTheGameList) {
    makeGame();
    episode->setCanBeOpened(false);
    EXPECT_FALSE(game->canBeOpened());
    episode->setCanBeOpened(true);
    EXPECT_TRUE(game->canBeOpened());
    episode->setCanBeOpened(false);
    device.documents[kSavePath] = "<Save><CanOpened value=\"1\"/></Save>";
    makeGame();
    EXPECT_TRUE(game->canBeOpened());
}

TEST_F(GameFixture, PendingCommandsComeOneAtATimeAndAFullResetRenewsThem) {
    // The episode text below refers to this class by name, so the factory must know it before the
    // condition is created.
    Factory::instance().registerClass("test_always_holds", &factoryCreate<AlwaysHolds>);
    loadTestEpisode(kTestElements, kTestReactions,
                    std::string(kTestEpisodeExtra) +
                        "<Actions><Condition class=\"test_always_holds\" id=\"a\"><Action cmd=\"first\"/>"
                        "<Action cmd=\"second\"/></Condition></Actions>");
    makeGame();
    Command* command = game->getFirstPendingCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "first");
    // A command is handed out until its flag is set; marking "first" brings up "second", and
    // marking both leaves nullptr.
    command->completed = true;
    command = game->getFirstPendingCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "second");
    command->completed = true;
    EXPECT_EQ(game->getFirstPendingCommand(), nullptr);
    // Setting the flags on the commands writes nothing by itself, so the save is made explicitly
    // before the restart.
    game->save();
    makeGame();  // the completed flags come back from the save
    EXPECT_EQ(game->getFirstPendingCommand(), nullptr);
    game->reset(1);
    ASSERT_NE(game->getFirstPendingCommand(), nullptr);
    EXPECT_EQ(game->getFirstPendingCommand()->name, "first");
}

// No game, no user data and user data without a score each give 0. In the last text the value is
// found by its name, giving 1200 and not the 3 that stands before it.
TEST(GameSavedScore, ReadsTheScoreOfTheUserData) {
    EXPECT_EQ(Game::getSavedScore(nullptr), 0);
    Game game;
    EXPECT_EQ(Game::getSavedScore(&game), 0);
    game.setProperty("userData", "level = 3;");
    EXPECT_EQ(Game::getSavedScore(&game), 0);
    game.setProperty("userData", "level = 3; score = 1200;");
    EXPECT_EQ(Game::getSavedScore(&game), 1200);
}
