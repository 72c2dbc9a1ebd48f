// What the puzzles, quests and mini-games menus do with the commands of their buttons and with the
// answers of their boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "LogCapture.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "screens/menus/MenuActions.h"
#include "MenuTestSupport.h"
#include "screens/menus/MiniGamesMenu.h"
#include "screens/menus/PuzzlesMenu.h"
#include "screens/menus/QuestsMenu.h"
#include "ui/KButton.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

struct CommandCase {
    const char* label;
    std::string command;
    Strings params;
    bool completed;  // the game "p1" / "q1" is completed before the command
    bool puzzlesAnswer;
    Strings puzzlesBoxes;
    Strings puzzlesApp;  // what the application gets from the puzzles menu
    bool questsAnswer;
    Strings questsBoxes;
    Strings questsApp;
};

// The same rows go to both menus with the puzzle's or the quest's game name in place of "{g}".
const CommandCase kCommandCases[] = {
    {"completed game asks first", "play_episode", {"{g}"}, true,
     true, {"2 PUZZLE_GAME_CLICKED_COMPLETED_EPISODE MESSAGEBOX_YES/MESSAGEBOX_NO"}, {},
     false, {"2 QUEST_GAME_CLICKED_COMPLETED_EPISODE MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}},
    {"open game starts with its animation", "play_episode", {"{g}", "crossfade"}, false,
     true, {}, {"play_episode {g}|crossfade|1"},
     false, {}, {"play_episode {g}|crossfade|1"}},
    {"play without a game does nothing", "play_episode", {}, false, true, {}, {}, false, {}, {}},
    {"reset confirms first", "reset", {"{g}"}, false,
     true, {"1 PUZ_MSG_RESET_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"}, {},
     true, {"0 MESSAGEBOX_RESET_CONFIRM_QUEST MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}},
    {"quest reset with its own text", "reset", {"{g}", "MY_TEXT"}, false,
     true, {"1 PUZ_MSG_RESET_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"}, {},
     true, {"0 MY_TEXT MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}},
    {"reset without a game", "reset", {}, false, false, {}, {}, false, {}, {}},
    {"refresh answers false", "refresh", {}, false, false, {}, {}, false, {}, {}},
    {"unknown command", "fly", {"{g}"}, false, false, {}, {}, false, {}, {}},
};

Strings withGame(Strings lines, const std::string& game) {
    for (std::string& line : lines)
        for (std::size_t at; (at = line.find("{g}")) != std::string::npos;) line.replace(at, 3, game);
    return lines;
}

TEST_F(MenuFixture, PuzzlesAndQuestsMenusAnswerTheirCommandsAsTheTableSays) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.label);
        GameFlow flow;
        load(flow);
        flow.findGame("p1")->setCompleted(c.completed);
        flow.findGame("q1")->setCompleted(c.completed);
        PuzzlesMenu puzzles;
        puzzles.setHost(&flowHost);
        QuestsMenu quests;
        quests.setHost(&flowHost);

        EXPECT_EQ(puzzles.handleCommand(c.command, withGame(c.params, "p1")), c.puzzlesAnswer);
        EXPECT_EQ(boxTexts(), c.puzzlesBoxes);
        EXPECT_EQ(appCommands(), withGame(c.puzzlesApp, "p1"));
        if (!c.puzzlesApp.empty()) {
            EXPECT_EQ(flow.getCurrentGameName(), "p1") << "the puzzle became current";
        }

        EXPECT_EQ(quests.handleCommand(c.command, withGame(c.params, "q1")), c.questsAnswer);
        EXPECT_EQ(boxTexts(), c.questsBoxes);
        EXPECT_EQ(appCommands(), withGame(c.questsApp, "q1"));
    }
}

TEST_F(MenuFixture, ACompletedQuestOfThePuzzleKindAsksWithThePuzzleText) {
    GameFlow flow;
    load(flow);
    flow.findGame("p1")->setCompleted(true);
    QuestsMenu quests;
    quests.setHost(&flowHost);
    EXPECT_FALSE(quests.handleCommand("play_episode", {"p1"}));
    EXPECT_EQ(boxTexts(), Strings{"2 PUZZLE_GAME_CLICKED_COMPLETED_EPISODE MESSAGEBOX_YES/MESSAGEBOX_NO"});
}

// A locked quest sold for mana: its tile's "play_episode" offers it ("quest_unlock" with the game)
// and starts nothing, since starting a quest unlocks it; once bought it starts. A locked quest
// that is not sold starts as before (its tile has no offer to make).
TEST_F(MenuFixture, ALockedQuestForSaleIsOfferedInsteadOfStarted) {
    properties["q2"] = "<Property key=\"unlock_params\">{\"game\": \"q2\", \"sellMode\": [\"paid\"]}</Property>";
    GameFlow flow;
    load(flow);
    ASSERT_FALSE(menus::isUnlocked(flow.findGame("q2")));
    EventRecorder offers({kQuestUnlock}, [](Event& event) -> std::string {
        auto* carrying = dynamic_cast<KEvent*>(&event);
        return carrying ? carrying->document()->rootNode().child("game").getString() : std::string("?");
    });
    QuestsMenu quests;
    quests.setHost(&flowHost);
    EXPECT_FALSE(quests.handleCommand("play_episode", {"q2", "crossfade"}));
    EXPECT_EQ(offers.lines, Strings{"q2"});
    EXPECT_EQ(appCommands(), Strings{});
    EXPECT_FALSE(menus::isUnlocked(flow.findGame("q2"))) << "not opened for nothing";

    flow.findGame("q2")->unlock();
    quests.handleCommand("play_episode", {"q2", "crossfade"});
    EXPECT_EQ(appCommands(), Strings{"play_episode q2|crossfade|1"});
    EXPECT_EQ(offers.lines, Strings{"q2"}) << "no second offer";

    const bool q1Locked = !menus::isUnlocked(flow.findGame("q1"));
    quests.handleCommand("play_episode", {"q1"});
    EXPECT_EQ(appCommands(), Strings{"play_episode q1||1"}) << "locked: " << q1Locked;
}

TEST_F(MenuFixture, ShowResetTogglesTheResetButtons) {
    RecordingHandler reset;
    CommandRegistry::instance().registerHandler("reset", &reset);
    PuzzlesMenu puzzles;
    QuestsMenu quests;
    EXPECT_TRUE(puzzles.handleCommand("show_reset", {}));
    EXPECT_TRUE(quests.handleCommand("show_reset", {}));
    EXPECT_EQ(reset.take(), (Strings{"toggle", "toggle"}));
    CommandRegistry::instance().unregisterHandler("reset", &reset);
}

struct AnswerCase {
    const char* label;
    const char* command;  // what opened the box
    int result;
    bool wasCompleted;
    bool resetAfter;  // the game is no longer completed
    Strings app;
};

const AnswerCase kAnswerCases[] = {
    {"yes to the reset wipes and starts", "reset", kMessageBoxLeft, true, true, {"play_episode {g}||1"}},
    {"no to the reset", "reset", kMessageBoxRight, true, false, {}},
    {"closing the reset box", "reset", kMessageBoxClosed, true, false, {}},
    {"yes to replaying", "play_episode", kMessageBoxLeft, true, false, {"play_episode {g}||1"}},
    {"no to replaying", "play_episode", kMessageBoxRight, true, false, {}},
};

TEST_F(MenuFixture, OnlyTheLeftButtonOfABoxResetsOrStartsTheGame) {
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.label);
        GameFlow flow;
        load(flow);
        PuzzlesMenu puzzles;
        puzzles.setHost(&flowHost);
        QuestsMenu quests;
        quests.setHost(&flowHost);
        struct Menu {
            Layout* layout;
            DialogDelegate* delegate;
            const char* game;
        } menus[] = {{&puzzles, &puzzles, "p1"}, {&quests, &quests, "q1"}};
        for (const Menu& m : menus) {
            flow.findGame(m.game)->setCompleted(c.wasCompleted);
            m.layout->handleCommand(c.command, {m.game});
            ASSERT_EQ(app.boxes.size(), 1u);
            const int id = app.boxes[0].dialogId;
            boxTexts();
            m.delegate->dialogDidClose(boxes.box(c.result), id);
            EXPECT_EQ(!flow.findGame(m.game)->isCompleted(), c.resetAfter) << m.game;
            EXPECT_EQ(appCommands(), withGame(c.app, m.game)) << m.game;
            EXPECT_TRUE(app.boxes.empty()) << "a reset game starts at once";
        }
    }
}

TEST_F(MenuFixture, ADialogThatIsNoMessageBoxIsIgnored) {
    GameFlow flow;
    load(flow);
    PuzzlesMenu puzzles;
    puzzles.setHost(&flowHost);
    puzzles.handleCommand("reset", {"p1"});
    flow.findGame("p1")->setCompleted(true);
    Dialog plain("plain");
    puzzles.dialogDidClose(&plain, PuzzlesMenu::kResetBox);
    EXPECT_TRUE(flow.findGame("p1")->isCompleted());
    EXPECT_TRUE(appCommands().empty());
}

TEST_F(MenuFixture, PuzzleTilesShowWhetherTheirPuzzleIsCompleted) {
    GameFlow flow;
    load(flow);
    flow.findGame("p1")->setCompleted(true);
    flow.findGame("p1")->setProperty("new", "1");
    PuzzlesMenu menu;
    menu.setHost(&flowHost);
    Widget* puzzles = menu.addOwnedChild(std::make_unique<Widget>("puzzles"));
    auto tile = [&](const std::string& name, const std::string& game) {
        Widget* t = puzzles->addOwnedChild(std::make_unique<Widget>(name));
        if (!game.empty()) t->setProperty("game", game);
        Widget* frame = t->addOwnedChild(std::make_unique<Widget>("frame"));
        frame->addOwnedChild(std::make_unique<Widget>("ready"))->setVisible(false);
        static_cast<KButton*>(frame->addOwnedChild(std::make_unique<KButton>("play")))->setState("look");
        return t;
    };
    Widget* done = tile("done", "p1");
    Widget* open = tile("open", "q2");
    Widget* unknown = tile("unknown", "nope");
    Widget* none = tile("none", "");
    menu.willAppear();
    auto ready = [](Widget* t) { return t->findChild("ready", true)->isVisible(); };
    auto state = [](Widget* t) { return static_cast<KButton*>(t->findChild("play", true))->getState(); };
    EXPECT_TRUE(ready(done));
    EXPECT_EQ(state(done), "ready");
    EXPECT_FALSE(ready(open));
    EXPECT_EQ(state(open), "");
    EXPECT_EQ(state(unknown), "look") << "a tile naming no game keeps its look";
    EXPECT_EQ(state(none), "look");
    EXPECT_EQ(flow.findGame("p1")->getPropertyOr("new", ""), "0") << "the puzzles' new marks went";

    flow.findGame("p1")->setCompleted(false);
    EXPECT_FALSE(menu.handleCommand("refresh", {}));
    EXPECT_FALSE(ready(done));
    EXPECT_EQ(state(done), "");
}

// --- The mini-games menu -----------------------------------------------------------------------

class MiniGamesFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        loadWithMiniGames(flow);
        menu.setHost(&flowHost);
        auto add = [&](const char* name) { return menu.addOwnedChild(std::make_unique<Widget>(name)); };
        mtScore = static_cast<Label*>(menu.addOwnedChild(std::make_unique<Label>("mt_score_value")));
        bejScore = static_cast<Label*>(menu.addOwnedChild(std::make_unique<Label>("bej_score_value")));
        playV = add("play_vuvurized");
        lockedV = add("locked_vuvurized");
        playZ = add("play_zozeride");
        lockedZ = add("locked_zozeride");
        resetMt = add("btn_reset_mt");
        resetWidget = add("reset_vuvurized");
        resetWidget->setProperty("msg", "MINIGAME_RESET_CONFIRM");
        resetWidget->setProperty("game", "VuvurIzed");
        CommandRegistry::instance().registerHandler("reset_anim", &resetAnim);
        CommandRegistry::instance().registerHandler("leader_anim", &leaderAnim);
    }
    void TearDown() override {
        CommandRegistry::instance().unregisterHandler("reset_anim", &resetAnim);
        CommandRegistry::instance().unregisterHandler("leader_anim", &leaderAnim);
        MenuFixture::TearDown();
    }

    GameFlow flow;
    MiniGamesMenu menu;
    Label* mtScore = nullptr;
    Label* bejScore = nullptr;
    Widget *playV = nullptr, *lockedV = nullptr, *playZ = nullptr, *lockedZ = nullptr, *resetMt = nullptr;
    Widget* resetWidget = nullptr;
    RecordingHandler resetAnim, leaderAnim;
};

TEST_F(MiniGamesFixture, ScoresAndPlayOrLockedButtonsFollowTheGames) {
    menu.willAppear();
    EXPECT_EQ(mtScore->getText(), "120");
    EXPECT_EQ(bejScore->getText(), "0");
    EXPECT_TRUE(playV->isVisible());
    EXPECT_FALSE(lockedV->isVisible());
    EXPECT_FALSE(playZ->isVisible());
    EXPECT_TRUE(lockedZ->isVisible());
    EXPECT_FALSE(resetMt->isVisible());

    flow.unlockGame("zozeride", true);
    sendNamedEvent(kEGameUnlocked, 0, 0);
    EXPECT_TRUE(playZ->isVisible()) << "an unlock while shown refreshes the menu";
    EXPECT_FALSE(lockedZ->isVisible());

    menu.willDisappear();
    flow.findGame("vuvurized")->setProperty("userData", "score = 7;");
    sendNamedEvent(kEGameUnlocked, 0, 0);
    EXPECT_EQ(mtScore->getText(), "120") << "no refresh once gone";
}

TEST_F(MiniGamesFixture, AResetLowerCasesTheGameAndPlaysTheLayoutAsWritten) {
    flow.findGame("vuvurized")->setCompleted(true);
    EXPECT_TRUE(menu.handleCommand("reset", {"reset_vuvurized"}));
    EXPECT_EQ(boxTexts(), Strings{"0 MINIGAME_RESET_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"});
    EXPECT_EQ(menu.getSelectedGame(), "VuvurIzed");
    menu.dialogDidClose(boxes.box(kMessageBoxLeft), 0);
    EXPECT_FALSE(flow.findGame("vuvurized")->isCompleted()) << "the game \"vuvurized\" was reset";
    EXPECT_EQ(app.layouts, Strings{"VuvurIzed"});
    EXPECT_EQ(resetAnim.take(), Strings{"hide"});
    EXPECT_EQ(leaderAnim.take(), Strings{"show"});
    EXPECT_EQ(menu.getSelectedGame(), "");
}

TEST_F(MiniGamesFixture, ANoOrAMissingWidgetResetsNothing) {
    flow.findGame("vuvurized")->setCompleted(true);
    EXPECT_TRUE(menu.handleCommand("reset", {"reset_vuvurized"}));
    menu.dialogDidClose(boxes.box(kMessageBoxRight), 0);
    EXPECT_TRUE(flow.findGame("vuvurized")->isCompleted());
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_EQ(resetAnim.take(), Strings{"hide"}) << "the animators hear every box";
    EXPECT_EQ(menu.getSelectedGame(), "");

    boxTexts();
    EXPECT_TRUE(menu.handleCommand("reset", {"no_such_widget"}));
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(menu.handleCommand("reset", {}));
}

struct MiniCommandCase {
    std::string command;
    Strings params;
    bool answer;
    Strings layouts;
};

TEST_F(MiniGamesFixture, LayoutAndPlaySwitchLayouts) {
    const MiniCommandCase cases[] = {
        {"layout", {"Zozeride", "crossfade"}, true, {"Zozeride|crossfade"}},
        {"layout", {"Zozeride"}, true, {"Zozeride"}},
        {"layout", {}, true, {}},
        {"play", {"VuvurIzed", "crossfade"}, true, {"VuvurIzed"}},
        {"play", {}, true, {}},
        {"jump", {"X"}, false, {}},
    };
    for (const MiniCommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        app.layouts.clear();
        EXPECT_EQ(menu.handleCommand(c.command, c.params), c.answer);
        EXPECT_EQ(app.layouts, c.layouts);
    }
}

TEST_F(MiniGamesFixture, AGameWhoseScreenTheIndexDoesNotNameIsLoggedAndTheMenuStays) {
    LayoutManager layouts;
    layouts.addDescriptor("Zozeride", "Layout", "");
    LayoutIndexHost host(&layouts);
    menu.setHost(&host);
    LogCapture log;
    EXPECT_TRUE(menu.handleCommand("play", {"VuvurIzed"}));
    EXPECT_TRUE(menu.handleCommand("layout", {"VuvurIzed", "crossfade"}));
    EXPECT_TRUE(app.layouts.empty());
    EXPECT_TRUE(log.contains("no screen \"VuvurIzed\" to start")) << "logged";
    EXPECT_TRUE(menu.handleCommand("play", {"Zozeride"}));
    EXPECT_EQ(app.layouts, Strings{"Zozeride"});
    menu.setHost(nullptr);  // the host goes first
}

TEST_F(MenuFixture, AMiniGameThatDoesNotExistKeepsItsWidgetsAsTheLayoutHasThem) {
    GameFlow flow;
    load(flow);  // no mini-games in this list
    MiniGamesMenu menu;
    menu.setHost(&flowHost);
    Widget* play = menu.addOwnedChild(std::make_unique<Widget>("play_vuvurized"));
    Widget* locked = menu.addOwnedChild(std::make_unique<Widget>("locked_vuvurized"));
    auto* score = static_cast<Label*>(menu.addOwnedChild(std::make_unique<Label>("mt_score_value")));
    score->setText(false, "--");
    menu.willAppear();
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(locked->isVisible());
    EXPECT_EQ(score->getText(), "--");
    menu.willDisappear();
}

}  // namespace
