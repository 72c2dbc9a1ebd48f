/*
 * Runs the auto play against replacement screens and the shipped game data. Starting it sends
 * play_episode; Screens answers by switching to "Groups" and sending the layout event, on which
 * the player asks for a move with "initialize". The reaction leads to "ReactionResult", the player
 * goes back to "Groups", and a timer there brings the next move. Commands and events are the only
 * link between the two sides, so the game flow has to be set and the handlers registered before
 * start. A hand-driven clock and a seeded generator make the pace repeatable.
 */
#include "ZibbleSky/zsAutoPlayGame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "ZibbleSky/ZibbleSkyGame.h"
#include "app/Cheats.h"
#include "core/Command.h"
#include "core/EventNames.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "support/GameTestSupport.h"
#include "platform/host/CrtRand.h"
#include "progress/Conditions.h"

namespace {

using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// Stands in for the application's layout switching and the groups screen: "play_episode" and
// "layout" switch the current layout and send "event_layout_did_change"; the groups screen
// answers "initialize" with a hinted reaction of the current game and the reaction result screen.
class Screens {
public:
    Screens(HeadlessApplication& app, GameFlow& flow) : m_app(app), m_flow(flow), m_application(*this), m_groups(*this) {
        for (const char* name : {"Groups", "ReactionResult", "MainMenu", "MainGameMenu"}) {
            // The address of the map's value serves as the layout's identity in events, and
            // layoutNames turns it back into a name. Elements of std::map keep their address when
            // others are added.
            m_layouts[name] = name;
            app.layoutNames[&m_layouts[name]] = name;
        }
        CommandRegistry::instance().registerHandler("", &m_application);
        CommandRegistry::instance().registerHandler("cur_layout", &m_groups);
    }
    ~Screens() {
        CommandRegistry::instance().unregisterHandler("", &m_application);
        CommandRegistry::instance().unregisterHandler("cur_layout", &m_groups);
    }

    // The name must be one of the four from the constructor, since other addresses have no entry
    // in layoutNames. The current layout and the record are updated before the event goes out,
    // because a listener may switch again while it is being sent; otherwise shown would end up in
    // the wrong order.
    void show(const std::string& name) {
        m_app.currentLayout = name;
        shown.push_back(name);
        sendNamedEvent(kEventLayoutDidChange, toEventParam(&m_app), toEventParam(&m_layouts[name]));
    }

    std::vector<std::string> shown;      // layouts in order
    std::vector<std::string> reactions;  // made by "initialize"
    bool hasMoves = true;                // false: "initialize" finds nothing and changes no layout

private:
    struct Application : CommandHandler {
        explicit Application(Screens& s) : screens(s) {}
        bool handleCommand(const std::string& name, const std::vector<std::string>& params) override {
            if (name == "play_episode" && !params.empty()) {
                // The game is set before the switch, as the layout event can lead straight to
                // "initialize", which reads the current game.
                screens.m_flow.setCurrentGameName(params[0]);
                screens.show("Groups");
            } else if (name == "layout" && !params.empty()) {
                // There is no history of screens: "back" means "Groups" here, and "layout
                // MainMenu" shows "MainMenu".
                screens.show(params[0] == "back" ? "Groups" : params[0]);
            } else {
                return false;
            }
            return true;
        }
        Screens& screens;
    };
    struct Groups : CommandHandler {
        explicit Groups(Screens& s) : screens(s) {}
        bool handleCommand(const std::string& name, const std::vector<std::string>&) override {
            if (name != "initialize") return false;
            Game* game = screens.m_flow.getCurrentGame();
            // A move that finds nothing still counts as handled but sends no layout event, so the
            // player gets no signal to go on.
            if (!game || !screens.hasMoves) return true;
            const LogicReactionInfo hint = game->pickRandomHint();
            if (hint.source.names().empty()) return true;
            // The reaction is made and recorded before the switch, so whoever hears of
            // "ReactionResult" finds it done.
            game->react(hint.source);
            screens.reactions.push_back(hint.source.toString());
            screens.show("ReactionResult");
            return true;
        }
        Screens& screens;
    };

    HeadlessApplication& m_app;
    GameFlow& m_flow;
    std::map<std::string, std::string> m_layouts;  // the "layouts" the events carry
    Application m_application;
    Groups m_groups;
};

class AutoPlay : public ::testing::Test {
protected:
    void SetUp() override {
        zs::test::loadShippedData(device);
        registerConditions();
        setSaveFolder("saves");
        flow = std::make_unique<GameFlow>();
        flow->loadGames();
        screens = std::make_unique<Screens>(app, *flow);
        autoPlay().setGameFlow(flow.get());
        // Seeded last, so that nothing drawn while loading can shift the sequence the tests rely
        // on.
        host::crtSrand(12345);
    }
    // The player is a single shared instance, so a run left going or a flow pointer left set would
    // reach into the next test. It is stopped while the screens and the flow still exist, since
    // stopping switches the layout.
    void TearDown() override {
        if (autoPlay().isRunning()) autoPlay().stop();
        autoPlay().setGameFlow(nullptr);
        screens.reset();
        flow.reset();
        setSaveFolder("");
    }
    static zsAutoPlayGame& autoPlay() { return zsAutoPlayGame::instance(); }
    // frames of 100 ms
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advanceMillis(100);
            app.tick(100.0);
        }
    }

    MemoryDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    std::unique_ptr<GameFlow> flow;
    std::unique_ptr<Screens> screens;
};

TEST_F(AutoPlay, PlaysHintedReactionsOnTheMainGameAtTheDrawnPace) {
    autoPlay().start();
    EXPECT_EQ(flow->getCurrentGameName(), "main_game_1");
    EXPECT_EQ(autoPlay().getState(), zsAutoPlayGame::kPlaying);
    ASSERT_EQ(screens->reactions.size(), 1u) << "the first move is made at once";
    // One full round happens inside start: the episode opens "Groups", the move shows
    // "ReactionResult", and the way back ends on "Groups", where the second move waits for its
    // timer.
    EXPECT_EQ(screens->shown, (std::vector<std::string>{"Groups", "ReactionResult", "Groups"}));

    runFrames(10 * 60 * 10);  // ten minutes
    // Each move draws one hint and two delays from the seeded generator, so the pace is fixed; the
    // hints are those of the shipped main game.
    const std::vector<std::string> expected{
        "Earth,Earth", "Air,Water",     "Fire,Fire",  "Earth,Water", "Air,Earth",  "Air,Air",   "Water,Water",
        "Energy,Energy", "Earth,Fire",  "Lava,Mountain", "Dust,Fire", "Air,Lava",  "Air,Pressure", "Sea,Wind",
        "Fire,Sea",    "Stone,Wind",    "Fire,Sand",  "Air,Steam",   "Stone,Stone", "Mud,Sand", "Earth,Stone",
    };
    EXPECT_EQ(screens->reactions, expected);
    Game& game = *flow->findGame("main_game_1");
    // Equal sizes mean that no hint repeated a reaction already made.
    EXPECT_EQ(game.getMadeReactions().size(), screens->reactions.size());
    EXPECT_TRUE(autoPlay().isRunning());
}

TEST_F(AutoPlay, MoveDelaysFallInTheirTwoBands) {
    struct Row {
        float u, r, delay;
    };
    // Below 0.85 the first number picks the long band, 22 + 15 * r seconds; from 0.85 on it picks
    // the short one, 2 + 8 * r. So r = 0.5 gives 29.5 in the long band, and r = 1 gives 10 in the
    // short one.
    const Row rows[] = {{-1.0f, 0.0f, 22.0f}, {0.84f, 0.999f, 22.0f + 15.0f * 0.999f}, {0.85f, 0.0f, 2.0f},
                        {0.99f, 1.0f, 10.0f}, {0.0f, 0.5f, 29.5f}};
    for (const auto& row : rows) EXPECT_FLOAT_EQ(zsAutoPlayGame::moveDelay(row.u, row.r), row.delay) << row.u;

    // A second switch to "Groups" while a move is pending does not move the pending time: the
    // second move comes at the same frame with and without it.
    auto framesToSecondMove = [this](bool extraSwitch) {
        host::crtSrand(777);
        autoPlay().start();
        int frames = 0;
        while (screens->reactions.size() < 2 && frames < 400) {
            runFrames(1);
            ++frames;
            // Frame 15 is 1.5 seconds in, before the shortest delay of 2 seconds, so the move is
            // certain to be pending still.
            if (extraSwitch && frames == 15) screens->show("Groups");
        }
        autoPlay().stop();
        screens->reactions.clear();
        return frames;
    };
    const int plain = framesToSecondMove(false);
    // The bounds are the shortest and longest delay in frames: 2 seconds are 20, and 37 seconds
    // are 370 with one more for rounding.
    EXPECT_GE(plain, 20);
    EXPECT_LE(plain, 371);
    EXPECT_EQ(framesToSecondMove(true), plain);
}

TEST_F(AutoPlay, ClickOnTheGroupsScreenStopsButClicksElsewhereDoNot) {
    Cheats cheats;
    cheats.registerCheat(ZibbleSkyGame::kAutoPlayCheat, [] { zsAutoPlayGame::instance().start(); });
    cheats.run(ZibbleSkyGame::kAutoPlayCheat);
    ASSERT_TRUE(autoPlay().isRunning());
    cheats.run(ZibbleSkyGame::kAutoPlayCheat);
    EXPECT_EQ(screens->reactions.size(), 1u) << "entering the code again while running changes nothing";

    // Set directly, without a layout event, so only the click that follows can make the player
    // react.
    app.currentLayout = "Shop";
    sendNamedEvent(kEUserInteraction, 0, 0);
    EXPECT_TRUE(autoPlay().isRunning());

    app.currentLayout = "Groups";
    sendNamedEvent(kEUserInteraction, 0, 0);
    EXPECT_FALSE(autoPlay().isRunning());
    EXPECT_EQ(autoPlay().getState(), zsAutoPlayGame::kIdle);
    EXPECT_EQ(screens->shown.back(), "MainMenu");
    EXPECT_FALSE(app.scheduler().isScheduled(&autoPlay()));
    const auto made = screens->reactions.size();
    // A minute is longer than the longest delay of 37 seconds, so a timer that survived the stop
    // would have fired by now.
    runFrames(60 * 10);
    EXPECT_EQ(screens->reactions.size(), made) << "no timer after the stop";

    cheats.run(ZibbleSkyGame::kAutoPlayCheat);
    EXPECT_TRUE(autoPlay().isRunning()) << "starts again from the beginning";
    EXPECT_EQ(screens->reactions.size(), made + 1);
}

TEST_F(AutoPlay, TimerClosesDialogsOnlyOnTheGroupsScreen) {
    autoPlay().start();
    app.openDialogs = 2;
    app.currentLayout = "Shop";
    const auto made = screens->reactions.size();
    // 40 seconds outlast any delay, so the timer set in start has fired and found another screen.
    // It does not set itself again, which is why the test has to show "Groups" before play goes
    // on.
    runFrames(40 * 10);
    EXPECT_EQ(screens->reactions.size(), made) << "off the groups screen the timer does nothing";
    EXPECT_EQ(app.openDialogs, 2);

    screens->show("Groups");  // schedules the next move
    runFrames(40 * 10);
    EXPECT_GT(screens->reactions.size(), made);
    EXPECT_EQ(app.openDialogs, 0);
}

TEST_F(AutoPlay, NothingToPlayOnlyReturnsToTheMainMenu) {
    // With no episode left to play, start sends no play_episode, so "Groups" never appears in the
    // record.
    for (const auto& [name, game] : flow->getGames()) game->setCompleted(true);
    autoPlay().start();
    EXPECT_FALSE(autoPlay().isRunning());
    EXPECT_EQ(screens->shown, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(screens->reactions.empty());
}

TEST_F(AutoPlay, AMoveWithoutAReactionWaitsForTheNextScreen) {
    screens->hasMoves = false;
    autoPlay().start();
    EXPECT_TRUE(autoPlay().isRunning());
    // The next timer is set on the return to "Groups" after a result screen. No result came, so
    // the player stays running with nothing pending.
    EXPECT_FALSE(app.scheduler().isScheduled(&autoPlay()));
    EXPECT_EQ(screens->shown, std::vector<std::string>{"Groups"});
}

}  // namespace
