// The game object on the shipped game list and episodes, through the game flow.

#include <gtest/gtest.h>

#include "GameFlow/GameFlow.h"
#include "GameTestSupport.h"
#include "core/ConfigKeys.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// Each test gets its own fixture. Members are built in the order they are declared and destroyed
// in reverse, so flow, declared last, goes first, while the device, clock, application and event
// recorder it ran with still exist.
class ShippedGames : public ::testing::Test {
protected:
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    GameEventRecorder events;
    std::unique_ptr<GameFlow> flow;

    // The shipped data must be in the device before the games are loaded from it.
    void SetUp() override {
        setSaveFolder("");
        loadShippedData(device);
        flow = std::make_unique<GameFlow>();
        flow->loadGames();
        // Loading may send events too. Taking them here empties the recorder, so the lists a test
        // compares hold only what the test itself caused.
        events.take();
    }

    // The name comes from the loaded library, so the fixture follows the shipped data; the
    // scripted test is the one that pins it to main_game_1.
    Game& mainGame() {
        Game* game = flow->findGame(flow->getLibrary().getMainGame());
        EXPECT_NE(game, nullptr);
        return *game;
    }

    // Keeps the order of the game's own container. The scripted test compares the result with an
    // alphabetical list, so that order matters.
    static Strings openedNames(Game& game) {
        Strings names;
        for (const auto& entry : game.getOpenedElements()) names.push_back(entry.first);
        return names;
    }

    // Makes every possible reaction whose sources are open, again and again, until a whole pass
    // opens nothing new. Returns the number of reactions made.
    static int playEverything(Game& game) {
        int made = 0;
        // The usual way out is the break after a pass that made nothing. The cap only stops a game
        // that never settles from hanging the test run.
        for (int pass = 0; pass < 1000; ++pass) {
            bool opened = false;
            // The sources are copied first, so that react() is never called while the game's own
            // list is being walked.
            std::vector<ReactionSource> sources;
            for (const auto& entry : game.getAvailableReactions()) sources.push_back(entry.first);
            for (const ReactionSource& source : sources) {
                // Readiness is checked when the source's turn comes, not at the start of the pass.
                // Once Water and Fire have made Steam, a later source with Steam can already react
                // in the same pass.
                bool ready = true;
                for (const std::string& name : source.names())
                    if (!game.isElementOpen(name)) ready = false;
                if (!ready) continue;
                const ReactionResult result = game.findReactionResult(source);
                // A reaction whose results are all open is skipped. Without this the same sources
                // would react again in every pass and the loop would run to its cap.
                bool gives = false;
                for (const std::string& name : result.names())
                    if (!game.isElementOpen(name)) gives = true;
                if (!gives) continue;
                game.react(source);
                ++made;
                opened = true;
            }
            if (!opened) break;
        }
        return made;
    }
};

}  // namespace

TEST_F(ShippedGames, ScriptedPlayOnTheMainGameSendsEventsInOrderAndLoadsBack) {
    Game& game = mainGame();
    EXPECT_EQ(game.getName(), "main_game_1");
    flow->setCurrentGameName(game.getName());
    // Starting over reports the four start elements in alphabetical order, the group right after
    // its first element, and the reset itself last.
    game.reset(1);
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Air", "e_group_opened:Elements", "event_element_opened:Earth",
                                      "event_element_opened:Fire", "event_element_opened:Water", "event_game_reset"}));
    // Five reactions of which four differ: the last repeats the first, so it opens nothing and
    // sends only its reaction event, with x2.
    game.react(ReactionSource("Water", "Fire"));
    game.react(ReactionSource("Steam", "Air"));
    game.react(ReactionSource("Earth", "Fire"));
    game.react(ReactionSource("Lava", "Water"));
    game.react(ReactionSource("Water", "Fire"));
    // An opened element is reported before the reaction that made it, and a newly opened group
    // between the two. The sources are named alphabetically whatever order they were given in:
    // Water with Fire reads "Fire,Water". Obsidian's group is looked up, so the test does not
    // depend on its name.
    EXPECT_EQ(events.take(),
              (Strings{"event_element_opened:Steam", "event_element_reaction:Fire,Water = Steam x1",
                       "event_element_opened:Cloud", "e_group_opened:Weather",
                       "event_element_reaction:Air,Steam = Cloud x1", "event_element_opened:Lava",
                       "event_element_reaction:Earth,Fire = Lava x1", "event_element_opened:Obsidian",
                       "e_group_opened:" + game.findElement("Obsidian")->group,
                       "event_element_reaction:Lava,Water = Obsidian,Steam x1",
                       "event_element_reaction:Fire,Water = Steam x2"}));
    const Strings opened = openedNames(game);
    EXPECT_EQ(opened, (Strings{"Air", "Cloud", "Earth", "Fire", "Lava", "Obsidian", "Steam", "Water"}));
    // Two from Water with Fire, made twice, and one as the second result of Lava with Water.
    EXPECT_EQ(game.findElement("Steam")->count, 3u);
    // The registry holds every element of the unlocked main game.
    EXPECT_EQ(flow->getOpenedElements().getVisibleList().size(), opened.size());

    // A second object on the same episode, brought up with reset(0) instead of reset(1), must find
    // the progress of the first. No separate save call stands before it, so a change to when
    // progress is stored shows up here.
    Game fresh;
    fresh.init(game.getEpisode());
    fresh.reset(0);
    EXPECT_EQ(openedNames(fresh), opened);
    EXPECT_EQ(fresh.findElement("Steam")->count, 3u);
    // Different reactions are counted, not the times they were made: five were played, one of them
    // twice.
    EXPECT_EQ(fresh.getMadeReactions().size(), 4u);
    EXPECT_EQ(fresh.getLastReactions().size(), game.getLastReactions().size());
    EXPECT_EQ(fresh.buildSaveText(), game.buildSaveText());
}

TEST_F(ShippedGames, PlayingEveryReactionCompletesEveryEpisode) {
    // With no games loaded the loop below would check nothing and still pass, hence the lower
    // limit.
    ASSERT_GE(flow->getGames().size(), 10u);
    for (const auto& [name, game] : flow->getGames()) {
        game->setSaveVersion(2);
        // Only the main game is unlocked after loading, so the others have to be unlocked before
        // they are played.
        game->unlock();
        const int made = playEverything(*game);
        // Equal numbers mean that everything counted can be reached from the start elements by
        // reactions alone. An element that no chain of reactions gives would leave found below
        // total.
        const auto [found, total] = game->getProgress(false, false, false);
        EXPECT_GT(made, 0) << name;
        EXPECT_GT(total, 0) << name;
        EXPECT_EQ(found, total) << name;
    }
}

TEST_F(ShippedGames, GhostDelayFollowsTheMainPackage) {
    Game& game = mainGame();
    // Only the main game is unlocked: its four start elements are opened.
    EXPECT_EQ(flow->getElementCounts("", true).first, 4u);
    // The flag decides whether start elements count: four with it, none without it, as nothing has
    // been made yet.
    EXPECT_EQ(flow->getElementCounts("", false).first, 0u);
    EXPECT_EQ(game.getGhostDelay(), Game::ghostDelayFor(4));
    game.react(ReactionSource("Water", "Fire"));
    // Steam is the fifth open element, so the delay moves from the value for 4 to the value for 5.
    // Start elements therefore count towards it.
    EXPECT_EQ(game.getGhostDelay(), Game::ghostDelayFor(5));
    EXPECT_EQ(flow->getPackageMadeReactions().size(), 1u);
}

// The progress has to exist in the first game before the second is reset, because the reset is the
// moment it is taken over.
TEST_F(ShippedGames, FullResetInheritsTheProgressOfTheGameItNames) {
    Game& first = mainGame();
    first.react(ReactionSource("Water", "Fire"));
    Game* second = flow->findGame("main_game_2");
    ASSERT_NE(second, nullptr);
    // Guards the data this test relies on: if the episode named another game, the checks below
    // would say nothing about inheriting.
    ASSERT_EQ(second->getEpisode()->getInheritProgress(), "main_game_1");
    second->reset(1);
    ASSERT_NE(second->findElement("Steam"), nullptr);
    EXPECT_TRUE(second->isElementOpen("Steam"));
    // The inherited element is marked as initial in the second game, although it had to be made in
    // the first.
    EXPECT_EQ(second->findElement("Steam")->initial, 1);
}

// One row of the table below: the settings, the current game and the answer expected from
// hasLight().
struct LightCase {
    const char* name;
    int gameType;
    uint32_t lightType;
    uint32_t power;
    // The price that power is compared with; values below two count as one.
    uint32_t inc;
    // Name of the current game; empty for none.
    const char* current;
    bool hasLight;
};

// Joins the loaded games of the fixture with the rows, so each row runs on a freshly loaded flow
// and no setting carries over to the next.
class LightCheck : public ShippedGames, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightCheck, DecidesByTheCurrentGameAndTheMeter) {
    const LightCase c = GetParam();
    device.gameType = c.gameType;
    application.config().setUInt(cfg::kInitgameParamsLightType, c.lightType);
    application.config().setUInt(cfg::kInitgameParamsLightPower, c.power);
    application.config().setUInt(cfg::kLightpowerIncByRegularNew, c.inc);
    flow->setCurrentGameName(c.current);
    // Asked of another game: the current game decides.
    Game* asked = flow->findGame("quest_2");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->hasLight(), c.hasLight);
}

// The first four rows have an empty meter and a price of 10, so their true can only come from the
// rule they are named after. The rest compare power with price: 9 against 10 is too little, 10
// against 10 is enough, and a price of 0 counts as 1, which a power of 1 covers. The last two go
// past the meter's end: a power of 256 still pays 10, while a price of 256 is not met by 100.
INSTANTIATE_TEST_SUITE_P(
    Table, LightCheck,
    ::testing::Values(LightCase{"LightSystemOff", 4, 1, 0, 10, "main_game_1", true},
                      LightCase{"NoLightSpent", 16, 3, 0, 10, "main_game_1", true},
                      LightCase{"NoCurrentGame", 16, 1, 0, 10, "", true},
                      LightCase{"CurrentGameSpendsNoLight", 16, 1, 0, 10, "quest_2", true},
                      LightCase{"QuestAllowedToSpendLight", 16, 1, 0, 10, "quest_1", false},
                      LightCase{"Empty", 16, 1, 0, 10, "main_game_1", false},
                      LightCase{"TooLittle", 16, 1, 9, 10, "main_game_1", false},
                      LightCase{"Enough", 16, 1, 10, 10, "main_game_1", true},
                      LightCase{"CostBelowTwoCountsAsOne", 16, 1, 1, 0, "main_game_1", true},
                      LightCase{"PowerAboveTheMeterIsFull", 16, 1, 256, 10, "main_game_1", true},
                      LightCase{"CostAboveTheMeterIsNotFree", 16, 1, 100, 256, "main_game_1", false}),
    [](const ::testing::TestParamInfo<LightCase>& p) { return std::string(p.param.name); });
