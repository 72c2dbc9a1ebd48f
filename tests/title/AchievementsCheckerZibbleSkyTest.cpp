/*
 * Runs the achievement rules against a small made-up set of four main games and five quests, and
 * compares the ids marked done with the expected ones. The fixture writes the games and
 * achievement definitions into an in-memory device, then loads the game flow and reloads the
 * manager from them. Each check takes three inputs: a text, a snapshot of opened elements and a
 * set of opened group names. Rules also depend on the current game, completion flags and hint
 * counts, so tests set those up before checking. Done records stay in the shared manager, so
 * results build up within a test until it is reset.
 */
#include "ZibbleSky/AchievementsCheckerZibbleSky.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "GameTestSupport.h"
#include "core/SavePath.h"
#include "core/SharedConstants.h"
#include "progress/AchievementsMng.h"

namespace {

using Ids = std::set<std::string>;

// Every id the rules name.
const char* const kIds[] = {"605982", "740512", "605862", "844452", "610000", "610001", "605992", "605962",
                            "605892", "605872", "605732", "605742", "605752", "605762", "605812", "605772",
                            "605822", "605782", "605792", "605802", "605942", "605852", "605832", "605912",
                            "605842"};

// Main games and quests of the rules' names over one small table of elements and reactions.
class AchievementRules : public ::testing::Test {
public:  // the table's set-up steps reach the fixture
    // All members already exist when this body runs, so the device is in place but its files are
    // not. The game list and definitions must be stored before loadGames and reload, and the games
    // must be loaded before one is made current.
    AchievementRules() {
        setSaveFolder("");
        zs::test::registerTestConditions();
        for (const char* name : {"mana", "hint1", "hint2", "hint3"}) commodities.goods[name];
        app.commodities = &commodities;
        app.notifications = &notifications;
        std::string games = "<Game>\n";
        for (const char* name : {"main_game_1", "main_game_2", "main_game_3", "main_game_4"}) {
            zs::test::writeEpisode(device, name, zs::test::kFlowElements, zs::test::kFlowReactions,
                                   "<GameType>main</GameType>" + zs::test::startElements({"Water", "Fire", "Earth"}));
            games += std::string("<Package name=\"") + name + "\" file=\"ep/" + name + "/episode.xml\" unlocked=\"1\" main=\"1\"/>\n";
        }
        // Quests differ from the main games in three ways: their game type, a start without Earth,
        // and no main attribute in the package list.
        for (const char* name : {"quest_1", "quest_2", "quest_3", "quest_20th", "quest_lost"}) {
            zs::test::writeEpisode(device, name, zs::test::kFlowElements, zs::test::kFlowReactions,
                                   "<GameType>quest</GameType>" + zs::test::startElements({"Water", "Fire"}));
            games += std::string("<Package name=\"") + name + "\" file=\"ep/" + name + "/episode.xml\" unlocked=\"1\"/>\n";
        }
        device.dataFiles["data/zibble_sky.xml"] = games + "</Game>\n";
        std::string definitions = "<Achievements>";
        // The name is the id with an N in front, so a record keyed by name instead of id would not
        // match the expected sets.
        for (const char* id : kIds) definitions += std::string("<Achievement name=\"N") + id + "\" openfeintid=\"" + id + "\"/>";
        device.dataFiles["data/achievements.xml"] = definitions + "</Achievements>";
        flow.loadGames();
        flow.setCurrentGameName("main_game_1");
        manager.reload();  // made before the definitions were written
    }

    // The snapshot of these names, each with its count.
    Game::ElementMap snapshot(std::initializer_list<std::pair<const char*, unsigned>> names) {
        // The map holds bare pointers, while m_infos owns the objects. Moving a unique_ptr into
        // the vector, or the vector growing later, leaves the ElementInfo at the same address, so
        // the pointers in the map stay valid.
        Game::ElementMap map;
        for (const auto& [name, count] : names) {
            auto info = std::make_unique<Game::ElementInfo>();
            info->name = name;
            info->count = count;
            map[name] = info.get();
            m_infos.push_back(std::move(info));
        }
        return map;
    }
    // Names are numbered from 0 and so are distinct, which makes the set's size equal to count: 10
    // gives "group 0" to "group 9", and 0 gives an empty set.
    static std::set<std::string> groups(int count) {
        std::set<std::string> out;
        for (int i = 0; i < count; ++i) out.insert("group " + std::to_string(i));
        return out;
    }
    // The ids done after one check.
    Ids earned(const std::string& text, const Game::ElementMap& opened = {}, const std::set<std::string>& openedGroups = {}) {
        // A new checker is made for each call, so whatever carries over from one call to the next
        // lives in the manager and the games. The returned set covers every done record, including
        // those earned by earlier calls.
        AchievementsCheckerZibbleSky().check(manager, text, opened, openedGroups);
        Ids done;
        for (const auto& [id, record] : manager.achievements())
            if (record->done) done.insert(id);
        return done;
    }
    // The name must be one of the packages written by the constructor, because the found game is
    // used without a null check. For the quests this is what turns them complete: they start with
    // Water and Fire, and the other names are opened here.
    void openAll(const char* gameName) {
        Game* game = flow.findGame(gameName);
        game->setSaveVersion(2);  // a save brought up to date, as the load leaves it
        for (const char* name : {"Water", "Fire", "Earth", "Steam", "Mud", "Lava"}) game->openElement(name, 0, false);
    }
    void completeMainGames(std::initializer_list<const char*> names) {
        for (const char* name : names) flow.findGame(name)->setCompleted(true);
    }

    zs::test::SaveRecordingDevice device;
    // Declared after the device it points to and before the objects that follow, so it is
    // destroyed after them and before the device.
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::HeadlessApplication app;
    zs::test::FakeCommodities commodities;
    zs::test::FakeNotifications notifications;
    GameFlow flow;
    // Nothing is registered here, so the checker under test runs only where earned calls it
    // directly.
    Factory noCheckers;
    // Keeps company with the addresses of noCheckers and flow, so it must be declared after both;
    // it is then destroyed first.
    AchievementsMng manager{&noCheckers, &flow};

private:
    // Snapshots stay alive until the fixture is destroyed, so one may be passed to a check at any
    // time within its test.
    std::vector<std::unique_ptr<Game::ElementInfo>> m_infos;
};

TEST_F(AchievementRules, TextsAndSnapshotsEarnTheirAchievements) {
    // Many cases come in pairs around a limit: a result count of 3 earns 605872 and 4 does not,
    // six opened elements earn 605732 and five do not. One input can meet several rules, so the
    // seven drinks earn 605852 and also 605732, while six drinks earn only the latter.
    const struct {
        const char* name;
        std::function<void(AchievementRules&)> setUp;
        std::string text;
        std::function<Game::ElementMap(AchievementRules&)> opened;
        int groupCount;
        Ids expected;
    } cases[] = {
        {"follower", {}, "Follower", {}, 0, {"605982"}},
        {"fan club", {}, "Fan Club Member\n", {}, 0, {"605962"}},
        {"an element with itself", {}, "Fire,Fire,Energy,\n", {}, 0, {"605892"}},
        {"a completed game's empty text", {}, "", {}, 0, {}},
        {"two different elements", {}, "Fire,Water,Steam,\n", {}, 0, {}},
        {"result with count 3", {}, "Fire,Water,Steam,\n", [](AchievementRules& t) { return t.snapshot({{"Steam", 3}}); }, 0, {"605872"}},
        {"result with count 4", {}, "Fire,Water,Steam,\n", [](AchievementRules& t) { return t.snapshot({{"Steam", 4}}); }, 0, {}},
        {"six opened", {}, "", [](AchievementRules& t) { return t.snapshot({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}}); }, 0, {"605732"}},
        {"five opened", {}, "", [](AchievementRules& t) { return t.snapshot({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}}); }, 0, {}},
        {"ten groups", {}, "", {}, 10, {"605742"}},
        {"nine groups", {}, "", {}, 9, {}},
        {"Life, Human and Games in a main game", {}, "", [](AchievementRules& t) { return t.snapshot({{"Life", 0}, {"Human", 0}, {"Games", 0}}); }, 0, {"605752", "605762", "605812"}},
        {"Life in a quest", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_2"); }, "", [](AchievementRules& t) { return t.snapshot({{"Life", 0}}); }, 0, {}},
        {"the drinks", {}, "", [](AchievementRules& t) { return t.snapshot({{"White russian", 0}, {"Tequila", 0}, {"Rum", 0}, {"Absinthe", 0}, {"B52", 0}, {"Beer", 0}, {"Vodka", 0}}); }, 0, {"605852", "605732"}},
        {"all but one drink", {}, "", [](AchievementRules& t) { return t.snapshot({{"White russian", 0}, {"Tequila", 0}, {"Rum", 0}, {"Absinthe", 0}, {"B52", 0}, {"Beer", 0}}); }, 0, {"605732"}},
        {"chaos, death, darkness in main_game_4", [](AchievementRules& t) { t.flow.setCurrentGameName("main_game_4"); }, "", [](AchievementRules& t) { return t.snapshot({{"Chaos", 0}, {"Death", 0}, {"Darkness", 0}}); }, 0, {"605832"}},
        {"chaos, death, darkness in main_game_3", [](AchievementRules& t) { t.flow.setCurrentGameName("main_game_3"); }, "", [](AchievementRules& t) { return t.snapshot({{"Chaos", 0}, {"Death", 0}, {"Darkness", 0}}); }, 0, {}},
        {"philosophers stone with no reaction of its own left", {}, "", [](AchievementRules& t) { return t.snapshot({{"Philosophers stone", 0}}); }, 0, {"605912"}},
        {"main_game_1 with one hint", [](AchievementRules& t) { t.completeMainGames({"main_game_1"}); t.flow.findGame("main_game_1")->setProperty(kHintUsed, "1"); }, "", {}, 0, {"605772", "605822"}},
        {"main_game_1 with two hints", [](AchievementRules& t) { t.completeMainGames({"main_game_1"}); t.flow.findGame("main_game_1")->setProperty(kHintUsed, "2"); }, "", {}, 0, {"605772"}},
        {"main_game_2 and 3", [](AchievementRules& t) { t.completeMainGames({"main_game_2", "main_game_3"}); }, "", {}, 0, {"605782", "605792"}},
        {"main_game_4 with two hints in all", [](AchievementRules& t) { t.completeMainGames({"main_game_4"}); t.flow.findGame("main_game_2")->setProperty(kHintUsed, "2"); }, "", {}, 0, {"605802", "605942"}},
        {"main_game_4 with three hints in all", [](AchievementRules& t) { t.completeMainGames({"main_game_4"}); t.flow.findGame("main_game_2")->setProperty(kHintUsed, "2"); t.flow.findGame("main_game_3")->setProperty(kHintUsed, "1"); }, "", {}, 0, {"605802"}},
        {"quest_1 not complete yet", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_1"); }, "", {}, 0, {}},
        {"quest_1 complete", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_1"); t.openAll("quest_1"); }, "", {}, 0, {"740512"}},
        {"quest_2 complete", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_2"); t.openAll("quest_2"); }, "", {}, 0, {"605862"}},
        {"quest_3 complete", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_3"); t.openAll("quest_3"); }, "", {}, 0, {"844452"}},
        {"quest_20th complete", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_20th"); t.openAll("quest_20th"); }, "", {}, 0, {"610000"}},
        {"quest_lost complete", [](AchievementRules& t) { t.flow.setCurrentGameName("quest_lost"); t.openAll("quest_lost"); }, "", {}, 0, {"610001"}},
    };
    // Order matters for the quests, since elements opened in them are not undone between cases.
    // "Life in a quest" and "quest_1 not complete yet" must come before the cases that complete
    // quest_2 and quest_1, or they would earn those quests' ids.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AchievementRules& self = *this;
        manager.resetAll();
        flow.setCurrentGameName("main_game_1");
        // Hints are summed over the main games, as the main_game_4 cases show: 2 in main_game_2
        // still earns 605942, while 2 + 1 across two games does not. A count left by an earlier
        // case would shift that total.
        for (const char* name : {"main_game_1", "main_game_2", "main_game_3", "main_game_4"}) {
            flow.findGame(name)->setCompleted(false);
            flow.findGame(name)->setProperty(kHintUsed, "0");
        }
        if (c.setUp) c.setUp(self);
        // A case without a snapshot has an empty std::function, and calling that would throw, so
        // an empty map is passed instead.
        EXPECT_EQ(earned(c.text, c.opened ? c.opened(self) : Game::ElementMap{}, groups(c.groupCount)), c.expected);
    }
}

TEST_F(AchievementRules, ReviewerStartsTheMinuteAndARepeatChangesNothing) {
    // The record is pending rather than done at this point, so it does not appear in the returned
    // set.
    EXPECT_EQ(earned("Reviewer"), Ids{});
    EXPECT_EQ(manager.find("605992")->dt, 60) << "earned a minute later";
    // Twelve ticks of 5000 ms make 60000 ms, the full 60 seconds of the delay.
    for (int firing = 0; firing < 12; ++firing) app.tick(5000);
    EXPECT_TRUE(manager.find("605992")->done);
    EXPECT_EQ(earned("Reviewer"), Ids{"605992"});
    EXPECT_EQ(manager.find("605992")->dt, 0) << "a done record is not delayed again";
    EXPECT_EQ(earned("Follower"), (Ids{"605992", "605982"}));
    EXPECT_EQ(earned("Follower"), (Ids{"605992", "605982"})) << "the second test of the rule finds it done";
}

TEST_F(AchievementRules, AllMainGamesCompletedEarnTheLastOnlyOnceEveryReactionOfThePackageIsMade) {
    // With all four games complete, the checks below differ only in how many reactions have been
    // made.
    completeMainGames({"main_game_1", "main_game_2", "main_game_3", "main_game_4"});
    flow.collectPackageReactions();
    // Completed games earn other ids too, so the test counts this one id instead of comparing the
    // whole set.
    EXPECT_EQ(earned("").count("605842"), 0u) << "no reaction made yet";
    Game* game = flow.getCurrentGame();
    ASSERT_NE(game, nullptr);
    // Copied out before any reaction is made, so the loop does not rely on the game's own
    // container staying unchanged while reactions run.
    std::vector<std::pair<ReactionSource, ReactionResult>> reactions;
    for (const auto& [source, reaction] : game->getAvailableReactions()) reactions.emplace_back(source, reaction.result);
    ASSERT_EQ(reactions.size(), 3u);
    // Stops one short of the end: of three reactions, indexes 0 and 1 are made and the last is
    // held back.
    for (size_t i = 0; i + 1 < reactions.size(); ++i) flow.react(reactions[i].first, reactions[i].second);
    EXPECT_EQ(earned("").count("605842"), 0u) << "one reaction of the package not yet made";
    // All three reactions are made in main_game_1 alone. The other main games are written from the
    // same reaction table, and the id is earned without repeating the reactions there.
    flow.react(reactions.back().first, reactions.back().second);
    EXPECT_EQ(earned("").count("605842"), 1u);
}

}  // namespace
