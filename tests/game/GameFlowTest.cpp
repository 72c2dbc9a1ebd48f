/*
 * Drives a GameFlow over five small games (m1, m2, q1, q2, p1) through loading, switching,
 * commands, purchases, light cost, counts and saving. The tests put conditions and properties into
 * the game data before load(flow), as the episodes are read then, and change config values with
 * set() when a condition or a price has to move. An update() is one frame, and
 * applyPendingFinish() tells the flow that the application has switched its layout. Between the
 * two a command such as "finish" stays pending and holds back the commands behind it. The saves
 * live in the device, so a second flow or a reload in the same test reads what the first one
 * wrote.
 */
#include "GameFlow/GameFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "GameFlowTestSupport.h"
#include "LogCapture.h"
#include "core/Command.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/SharedConstants.h"

namespace {

using namespace zs::test;

// Records the names of some events, in order.
using EventNames = EventRecorder;

using Strings = std::vector<std::string>;

TEST_F(GameFlowFixture, LoadingMakesEveryGameAndNoneCurrent) {
    GameFlow flow;
    writeData();
    flow.loadGames();
    EXPECT_EQ(flow.getGames().size(), 5u);
    EXPECT_EQ(flow.getCurrentGameName(), "");
    EXPECT_EQ(flow.getCurrentGame(), nullptr);
    for (const char* name : {"m1", "m2", "q1", "q2", "p1"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(flow.findGame(name), nullptr);
        // The save is there right after loading, before any game was current or played.
        EXPECT_TRUE(device.documents.count(std::string(name) + "_save.xml"));
    }
    // The empty name is what getCurrentGameName() answers while no game is current, so looking it
    // up has to give null and not some game.
    EXPECT_EQ(flow.findGame(""), nullptr);
    EXPECT_EQ(flow.findGame("nope"), nullptr);
}

// One call of leaveCurrentGame() and what it leaves behind. The steps share one flow, so each
// expectation rests on the steps before it and the rows can't be reordered freely.
struct SwitchStep {
    const char* game;
    const char* expectCurrent;
    bool expectMain;
    // The exact list of recorded names. kEventGameReset is recorded but no step expects it, so a
    // switch that resets the game fails its step.
    Strings expectEvents;
    Strings expectSaves;  // sorted
};

TEST_F(GameFlowFixture, SwitchingBetweenGameModes) {
    // Both games get a condition that is met from the start, so "set_status" runs at the first
    // switch to them. m2 gets none, and its step expects no status event.
    for (const char* game : {"m1", "q1"})
        actions[game] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"set_status\" param=\"on\"/></Condition>";
    GameFlow flow;
    load(flow);
    // Made after load(), so events raised while loading are not counted for the first step.
    EventNames events{kEventGameReset, kGameStatusChange};
    // A switch restores the game from its save and runs its released commands; the main game also
    // records the main episode in its own save. A save is written only when its text changed.
    const SwitchStep steps[] = {
        {"m1", "m1", true, {kGameStatusChange}, {"m1_save.xml"}},
        {"m1", "m1", true, {}, {}},  // the current game is not restored again
        {"q1", "q1", false, {kGameStatusChange}, {}},  // restored as saved; its status waits for its next save
        {"m2", "m2", true, {}, {"m1_save.xml"}},  // m2's restored save is as it was
        {"m1", "m1", true, {}, {"m1_save.xml"}},  // "set_status" is completed: it stays so
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.game);
        // The argument is the game to switch to, not the one being left.
        flow.leaveCurrentGame(s.game);
        EXPECT_EQ(flow.getCurrentGameName(), s.expectCurrent);
        EXPECT_EQ(flow.isMainGame(), s.expectMain);
        EXPECT_EQ(events.take(), s.expectEvents);
        Strings saves = device.takeWritten();
        std::sort(saves.begin(), saves.end());
        // A save written twice in one step counts once, as the table asks which files changed and
        // not how often. std::unique only drops equal neighbours, so the sort has to come first.
        saves.erase(std::unique(saves.begin(), saves.end()), saves.end());
        // The table is about the saves of single games, so the files with the opened-element lists
        // are taken out before the comparison.
        saves.erase(std::remove_if(saves.begin(), saves.end(),
                                   [](const std::string& p) { return p.find("opened_elements") != std::string::npos; }),
                    saves.end());
        EXPECT_EQ(saves, s.expectSaves);
    }
    // The main game remembers the main episode last played, and the game to play follows it.
    EXPECT_EQ(flow.findGame("m1")->getPropertyOr(kKeyInitgameEpisodeName, ""), "m1");
    EXPECT_EQ(flow.getGameToPlay(), "m1");
}

TEST_F(GameFlowFixture, KidsSafeLeavesNoGameCurrent) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("q1");
    set(cfg::kOptionsKidsSafe, "1");
    // The option is only a config value until this call carries it to the games. q1 has no adult
    // property here and stops being current all the same.
    flow.applyKidsSafe();
    EXPECT_EQ(flow.getCurrentGame(), nullptr);
    EXPECT_TRUE(flow.findGame("q1")->isHideAdult());
    set(cfg::kOptionsKidsSafe, "1x");  // not a whole number: off
    flow.applyKidsSafe();
    EXPECT_FALSE(flow.findGame("q1")->isHideAdult());
}

TEST_F(GameFlowFixture, GameToPlayIsTheFirstUncompletedOfTheMainPackage) {
    GameFlow flow;
    load(flow);
    EXPECT_EQ(flow.getGameToPlay(), "m1");
    // The flag alone moves the answer on to m2. Nothing in this test unlocks m2, so being locked
    // doesn't keep a game from being the one to play.
    flow.findGame("m1")->setCompleted(true);
    EXPECT_EQ(flow.getGameToPlay(), "m2");
    flow.findGame("m2")->setCompleted(true);
    EXPECT_EQ(flow.getGameToPlay(), "m2");  // every game completed: the last of the package
    set(kKeyInitgameEpisodeName, "q1");
    // The configured episode name goes before the walk through the main package: it wins even with
    // a quest's name.
    EXPECT_EQ(flow.getGameToPlay(), "q1");
}

// --- Commands --------------------------------------------------------------------------------------

struct CommandCase {
    const char* what;
    Command command;
    // What handleCommand() returns, which is not the same as being done: "finish" answers true but
    // is not completed, because it still waits for its layout.
    bool expectAnswer;
    bool expectCompleted;
    const char* expectLayout;  // requested layout after the command ("" untouched: "Groups")
    // The flow keeps the address of the command it was given, so the test compares pointers and
    // not names.
    bool expectPending;
};

// Runs one command per row on a single flow and checks the lasting effects together after the
// loop. Commands carried out at once answer true and are completed, and those that need a screen
// become pending. "show_teaser" is the odd one: with a name it answers false and is pending
// nevertheless.
TEST_F(GameFlowFixture, CommandTable) {
    GameFlow flow;
    load(flow);
    // "complete", "set_status" and the background command act on the current game, so one has to
    // be current before the rows run.
    flow.leaveCurrentGame("m1");
    const CommandCase cases[] = {
        {"finish", {"finish", {}, ""}, true, false, "MainMenu", true},
        {"finish to a screen", {"finish", {"QuestsMenu"}, ""}, true, false, "QuestsMenu", true},
        {"show_teaser", {"show_teaser", {"t1"}, ""}, false, false, "Teaser", true},
        {"show_teaser without name", {"show_teaser", {}, ""}, false, false, "Groups", false},
        {"teaser_shown", {"teaser_shown", {}, ""}, true, true, "Groups", false},
        {"open_element", {"open_element", {"Lava"}, ""}, true, false, "ReactionResult", true},
        {"open_element without name", {"open_element", {}, ""}, true, false, "Groups", false},
        {"next_episode without name", {"next_episode", {}, ""}, false, false, "Groups", false},
        {"unlock", {"unlock", {"q1"}, ""}, true, true, "Groups", false},
        {"unlock without name", {"unlock", {}, ""}, false, false, "Groups", false},
        {"inherit_progress one name", {"inherit_progress", {"m1"}, ""}, true, true, "Groups", false},
        {"set_reaction_background", {"set_reaction_background", {"bg.png"}, ""}, true, true, "Groups", false},
        {"complete", {"complete", {}, ""}, true, true, "Groups", false},
        {"failed", {"failed", {}, ""}, true, true, "Groups", false},
        {"show_layout", {"show_layout", {"Shop"}, ""}, true, false, "Shop", true},
        {"show_layout without name", {"show_layout", {}, ""}, false, false, "Groups", false},
        {"enable_daily_bonus", {"enable_daily_bonus", {}, ""}, true, true, "Groups", false},
        {"set_status", {"set_status", {"won"}, ""}, true, true, "Groups", false},
        {"promo_dialog", {"promo_dialog", {}, ""}, true, true, "Groups", false},
        {"add_element_to_open_list", {"add_element_to_open_list", {"Steam"}, ""}, true, true, "Groups", false},
        {"unknown", {"Finish", {}, ""}, false, false, "Groups", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        flow.runGameCommands();  // requested layout back to the episode's, nothing pending
        // A copy, because the table is const and the flow marks the command completed through the
        // pointer.
        Command command = c.command;
        EXPECT_EQ(flow.handleCommand(&command), c.expectAnswer);
        EXPECT_EQ(command.completed, c.expectCompleted);
        EXPECT_EQ(flow.getRequestedLayoutName(), c.expectLayout);
        EXPECT_EQ(flow.getPendingCommand() == &command, c.expectPending);
        // The flow may still point at this round's copy, which ends with the loop body, so the
        // pending command has to be let go here.
        flow.applyPendingFinish();
    }
    EXPECT_FALSE(flow.handleCommand(nullptr));
    Game* m1 = flow.findGame("m1");
    EXPECT_TRUE(flow.findGame("q1")->isUnlocked());
    EXPECT_TRUE(m1->isCompleted());
    EXPECT_EQ(m1->getPropertyOr("game_status", ""), "won");
    EXPECT_EQ(m1->getPropertyOr(kReactionBackgroundFilename, ""), "bg.png");
    // Besides being stored as a property of the game, the image name reaches the application, and
    // only once.
    EXPECT_EQ(app.images, Strings{"bg.png"});
    EXPECT_TRUE(app.config().getBool(cfg::kSocialNetDbEnabled));
    EXPECT_TRUE(m1->getOpenedElements().count("Lava"));
    // One box for the whole table: it belongs to "failed". "promo_dialog" is completed without
    // showing any.
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].layoutPath, "/message_box/message_box_loose.xml");
    // The same id comes back in dialogDidClose(), where it tells this box from others; see the
    // test of the quest failed box below.
    EXPECT_EQ(app.boxes[0].dialogId, 1);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_QUEST_FAILED");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_QUEST_FAILED_OK");
    EXPECT_EQ(app.boxes[0].caption2, "");
}

TEST_F(GameFlowFixture, AFinishedQuestGoesBackToItsMenuAndIsAnnouncedOnce) {
    // The commands of a condition run in their written order, so the quest is completed and has
    // its status before "finish" becomes pending.
    actions["q1"] =
        "<Condition class=\"test_switch\" key=\"t_done\" id=\"a\">"
        "<Action cmd=\"complete\"/><Action cmd=\"set_status\" param=\"QUEST_STATUS_DONE\"/>"
        "<Action cmd=\"finish\" param=\"QuestsMenu\"/></Condition>";
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("q1");
    set("t_done", "1");
    // No layout switch is acknowledged between these frames, so "finish" stays pending and is run
    // again in each of them.
    for (int frame = 0; frame < 3; ++frame) flow.update(16);
    Game* q1 = flow.findGame("q1");
    EXPECT_TRUE(q1->isCompleted());
    EXPECT_EQ(q1->getPropertyOr("game_status", ""), "QUEST_STATUS_DONE");
    EXPECT_EQ(flow.getRequestedLayoutName(), "QuestsMenu");
    // Popping takes the message out of the queue, so the next check only finds something if the
    // quest was announced a second time.
    EXPECT_EQ(app.board.popMessage(kQuestCompletedQueue), "q1");
    EXPECT_FALSE(app.board.hasMessages(kQuestCompletedQueue)) << "once, however often finish ran";
    flow.applyPendingFinish();
}

TEST_F(GameFlowFixture, UnlockCompleteFinishRunTogetherAndFinishWaitsForTheLayout) {
    // Both conditions are met by the same key. The command of "b" still has to wait, because the
    // pending "finish" of "a" holds back later conditions as well as later commands.
    actions["m1"] =
        "<Condition class=\"test_switch\" key=\"t_done\" id=\"a\">"
        "<Action cmd=\"unlock\" param=\"m2\"/><Action cmd=\"complete\"/><Action cmd=\"finish\"/></Condition>"
        "<Condition class=\"test_switch\" key=\"t_done\" id=\"b\"><Action cmd=\"set_status\" param=\"after\"/></Condition>";
    // The text, the icon and the game name of the notification, which are checked below as
    // "UNLOCK_M2|m2.png|GAME_M2".
    properties["m2"] =
        "<Property key=\"unlockNotificationMsg\">UNLOCK_M2</Property><Property key=\"gameName\">GAME_M2</Property>"
        "<Property key=\"unlockNotificationIcon\">m2.png</Property>";
    set(cfg::kInitgameParamsNewEpisodeReward, "25");
    // 100 mana and a reward of 25 give the 125 expected below. "complete" runs once in three
    // frames; paid in each frame, the reward would bring 175.
    mana().count = 100;
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    Game* m1 = flow.findGame("m1");
    EXPECT_FALSE(flow.findGame("m2")->isUnlocked());
    EXPECT_EQ(flow.getPendingCommand(), nullptr);

    set("t_done", "1");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        flow.update(16);
        EXPECT_TRUE(flow.findGame("m2")->isUnlocked());
        EXPECT_TRUE(m1->isCompleted());
        ASSERT_NE(flow.getPendingCommand(), nullptr);
        EXPECT_EQ(flow.getPendingCommand()->name, "finish");
        EXPECT_EQ(flow.getRequestedLayoutName(), "MainMenu");
        EXPECT_EQ(m1->getPropertyOr("game_status", ""), "");  // blocked behind "finish"
    }
    EXPECT_EQ(mana().count, 125);  // the reward once
    EXPECT_EQ(notifications.added, Strings{"UNLOCK_M2|m2.png|GAME_M2"});
    // The mark is set on the unlocked game, m2, and not on m1, whose command did the unlocking.
    EXPECT_EQ(flow.findGame("m2")->getPropertyOr("sendUnlockNotification", ""), "1");

    flow.applyPendingFinish();  // what the application's "game_layout" does after switching
    EXPECT_EQ(flow.getPendingCommand(), nullptr);
    // With nothing pending any more, this frame gets past condition "a" and runs the command of
    // "b".
    flow.update(16);
    EXPECT_EQ(m1->getPropertyOr("game_status", ""), "after");

    // The completed flags are in the save: a fresh flow runs nothing of condition "a" again.
    GameFlow again;
    // The second flow reads the saves that the first one, still alive, has written to the same
    // device.
    again.loadGames();
    again.leaveCurrentGame("m1");
    // Without the saved flags "finish" would be pending again here, and "complete" would raise the
    // mana from 125 to 150.
    EXPECT_EQ(again.getPendingCommand(), nullptr);
    EXPECT_EQ(mana().count, 125);
}

TEST_F(GameFlowFixture, UnlockCommandsOfMetConditionsRunAgainAtEveryLoad) {
    actions["m1"] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"unlock\" param=\"q2\"/></Condition>";
    GameFlow flow;
    // Neither an update nor a switch follows, so the unlocking can only come from loading itself.
    load(flow);
    EXPECT_TRUE(flow.findGame("q2")->isUnlocked());  // without m1 being current
    EXPECT_EQ(flow.getCurrentGame(), nullptr);
}

TEST_F(GameFlowFixture, UnlockCommandRunAtLoadIsCompletedAndSavedSo) {
    // Two commands under one met condition show where loading stops: it runs the "unlock" and
    // leaves the "set_status" behind it for when the game is played.
    actions["m1"] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"unlock\" param=\"q2\" id=\"u\"/>"
                    "<Action cmd=\"set_status\" param=\"later\"/></Condition>";
    GameFlow flow;
    load(flow);
    LogicCondition* condition = flow.findGame("m1")->getEpisode()->getActions().begin()->second.get();
    ASSERT_EQ(condition->commands().size(), 2u);
    EXPECT_TRUE(condition->commands()[0].completed) << "the game's own command is marked";
    EXPECT_FALSE(condition->commands()[1].completed) << "only the unlock commands run at load";
    TiXmlDocument save;
    // The text as the device holds it after loading. No frame has run, so the completed flag was
    // written by the load.
    save.Parse(device.documents.at("m1_save.xml").c_str());
    // The handle carries a null through the remaining steps, so an absent level of the save ends
    // in the null check below instead of a crash.
    const TiXmlElement* command =
        TiXmlHandle(&save).FirstChild("Save").FirstChild("Actions").FirstChild("Condition").FirstChild("Command").ToElement();
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->Attribute("completed"), "1") << "and saved so";
}

TEST_F(GameFlowFixture, NextEpisodeResetsAndSwitchesToAnUnlockedGame) {
    actions["m1"] =
        "<Condition class=\"test_switch\" key=\"t_next\" id=\"a\"><Action cmd=\"next_episode\" param=\"m2\"/></Condition>";
    // This condition is met from the start, but its command has to wait until m2 is current. The
    // status "arrived" is therefore proof of the switch.
    actions["m2"] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"set_status\" param=\"arrived\"/></Condition>";
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    set("t_next", "1");
    flow.update(16);
    EXPECT_EQ(flow.getCurrentGameName(), "m1");  // m2 is not unlocked: only completed
    flow.unlockGame("m2", true);
    // The "next_episode" aimed at the locked game counted as completed and would not run again.
    // Resetting the commands gives it a second try while "t_next" is still set.
    flow.findGame("m1")->getEpisode()->getActions().begin()->second->resetCommands();
    flow.update(16);
    EXPECT_EQ(flow.getCurrentGameName(), "m2");
    EXPECT_EQ(flow.findGame("m2")->getPropertyOr("game_status", ""), "arrived");  // its commands ran at once
}

TEST_F(GameFlowFixture, InheritProgressCopiesOpenedElementsFromFirstToSecond) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // The second argument is the ghost time, 0 for a real element. Lava is opened in m1 alone, so
    // q2 can only get it by inheriting.
    flow.findGame("m1")->openElement("Lava", 0, false);
    struct Case {
        const char* param;
        bool expectLava;
    };
    // Both names come in one parameter, split at the comma, with quotes around a name dropped. The
    // cases share one flow, so the one that copies into q2 is last: "m1" has no target and "q1,m1"
    // copies into m1.
    const Case cases[] = {{"m1", false}, {"q1,m1", false}, {"\"m1\",q2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        Command command("inherit_progress", {c.param}, "");
        // A parameter without a target copies nothing but still completes the command, so it can't
        // block the commands behind it.
        EXPECT_TRUE(flow.handleCommand(&command));
        EXPECT_TRUE(command.completed);
        EXPECT_EQ(flow.findGame("q2")->getAllOpenedElements().count("Lava") != 0, c.expectLava);
    }
}

TEST_F(GameFlowFixture, QuestFailedBoxResetsTheGameAndLeadsToTheMenu) {
    // The flow asks a closed dialog through these two functions and not through the object itself,
    // which is why no real message box is needed.
    MessageBoxQuery query{[](const Dialog* d) { return d != nullptr; }, [](const Dialog*) { return 4; }};
    GameFlow flow(nullptr, &query);
    load(flow);
    flow.leaveCurrentGame("q1");
    Game* q1 = flow.findGame("q1");
    // Gives the reset something to take away: whether Steam is still open tells if the game was
    // reset.
    q1->openElement("Steam", 0, false);
    int box = 0;
    // The query functions only compare this address with null and read nothing behind it.
    Dialog* dialog = reinterpret_cast<Dialog*>(&box);
    flow.dialogDidClose(dialog, 0);  // another box: nothing
    EXPECT_TRUE(q1->getOpenedElements().count("Steam"));
    // Id 1 is the one the "failed" command gives its box. Closing it resets the quest, which stays
    // the current game while the application is sent to the menu.
    flow.dialogDidClose(dialog, 1);
    EXPECT_FALSE(q1->getOpenedElements().count("Steam"));
    EXPECT_EQ(flow.getCurrentGameName(), "q1");
    EXPECT_EQ(app.layouts, Strings{"MainGameMenu"});
}

// The box has a layout of its own in each aspect folder; without one it showed as a bare box.
TEST(GameFlowData, TheQuestFailedBoxLayoutIsShippedInBothAspects) {
    // Without ZS_SOURCE_DIR the data folder is looked for below the working directory, so a run
    // from elsewhere has to set the variable or the test fails.
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    const std::filesystem::path source = dir ? std::filesystem::path(dir) : std::filesystem::current_path();
    // The layout path begins with a slash. The "+ 1" skips it, as joining a path that starts at
    // the root would throw away the source folder before it.
    for (const char* aspect : {"1366x768", "1024x768"})
        EXPECT_TRUE(std::filesystem::is_regular_file(source / "data/aspect" / aspect /
                                                     (GameFlow::kQuestFailedBoxLayout + 1)))
            << aspect;
}

TEST_F(GameFlowFixture, ResetFollowsTheResetChainOnce) {
    GameFlow flow;
    load(flow);
    flow.findGame("m1")->openElement("Lava", 0, false);
    flow.findGame("m2")->openElement("Lava", 0, false);
    // q1 is the counter-check: it is not in the reset chain of m1 and has to keep its Lava.
    flow.findGame("q1")->openElement("Lava", 0, false);
    // One call for m1 also resets m2, which the chain names; neither game has to be current for
    // it.
    flow.resetGame("m1");
    EXPECT_FALSE(flow.findGame("m1")->getAllOpenedElements().count("Lava"));
    EXPECT_FALSE(flow.findGame("m2")->getAllOpenedElements().count("Lava"));
    EXPECT_TRUE(flow.findGame("q1")->getAllOpenedElements().count("Lava"));
    flow.resetGame("nope");  // tolerated
}

// A pending "open_element" runs again every frame; its result is posted once, and no repeated
// message reaches the statistics.
TEST_F(GameFlowFixture, PendingOpenElementPostsItsMessageOnce) {
    actions["m1"] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"open_element\" param=\"Lava\"/></Condition>";
    // A result posted over one that was not taken yet would show up here, so the empty recorder at
    // the end proves there was no second post.
    EventNames stats{kEventCommonSendStatCstring};
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // Five frames without acknowledging the layout: the command stays pending and runs in each of
    // them.
    for (int frame = 0; frame < 5; ++frame) flow.update(16);
    EXPECT_EQ(flow.getRequestedLayoutName(), "ReactionResult");
    EXPECT_TRUE(stats.take().empty());
    // Taking hands the result out and empties the store, so the check of hasResult() below looks
    // for a second post.
    const std::optional<ReactionOutcome> result = flow.reactionResults().takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->game, "m1");
    ASSERT_EQ(result->results.size(), 1u);
    EXPECT_EQ(result->results[0].name, "Lava");
    EXPECT_TRUE(result->results[0].isNew);
    EXPECT_FALSE(flow.reactionResults().hasResult());
    // Acknowledging the layout completes the command; the next frame finds nothing left to run.
    flow.applyPendingFinish();
    flow.update(16);
    EXPECT_EQ(flow.getPendingCommand(), nullptr);

    // After a full reset the command is new again and posts its message once more.
    flow.resetGame("m1");
    // The reset leaves m1 as the current game, so its commands run again without a new switch.
    for (int frame = 0; frame < 3; ++frame) flow.update(16);
    EXPECT_TRUE(flow.reactionResults().hasResult());
    flow.reactionResults().takeResult();
    EXPECT_FALSE(flow.reactionResults().hasResult());
    EXPECT_TRUE(stats.take().empty());
}

// The first episode's goal, reached by a reaction, opens the next episode, whose first command
// opens an element while the reaction screen still plays: its message waits until that screen
// has posted and left its own, so neither replaces the other.
TEST_F(GameFlowFixture, OpenElementWaitsForTheReactionScreenToPostItsOwnResult) {
    actions["m1"] = "<Condition class=\"test_always\" id=\"a\"><Action cmd=\"open_element\" param=\"Lava\"/></Condition>";
    EventNames stats{kEventCommonSendStatCstring};
    GameFlow flow;
    load(flow);
    // Set before the switch, because switching already runs the commands of m1. While this is the
    // current layout, the reaction screen counts as playing.
    app.currentLayout = "Reaction";
    flow.leaveCurrentGame("m1");
    for (int frame = 0; frame < 3; ++frame) flow.update(16);
    EXPECT_EQ(flow.getRequestedLayoutName(), "ReactionResult");
    EXPECT_FALSE(flow.reactionResults().hasResult()) << "nothing posted while it plays";
    // Plays the part of the reaction screen, which posts its own result and then gives way to the
    // next layout.
    ReactionOutcome own = announcedElement("m1", "Steam");
    flow.reactionResults().postResult(own);
    app.currentLayout = "ReactionResult";
    EXPECT_EQ(flow.reactionResults().takeResult()->results.at(0).name, "Steam") << "the reaction's own";
    // Two frames and not one, so that a command posting its message again would be noticed.
    flow.update(16);
    flow.update(16);
    const std::optional<ReactionOutcome> result = flow.reactionResults().takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->game, "m1");
    EXPECT_EQ(result->results.at(0).name, "Lava");
    EXPECT_TRUE(result->results.at(0).isNew);
    EXPECT_FALSE(flow.reactionResults().hasResult()) << "posted once";
    EXPECT_TRUE(stats.take().empty()) << "no result replaced another";
}

// --- Ghost purchase --------------------------------------------------------------------------------

struct GhostCase {
    const char* what;
    const char* element;
    bool ghost;  // open it as a ghost first (else as a real element)
    // The balance before the purchase and the price asked. A balance equal to the price is enough:
    // 30 against 30 buys and leaves 0.
    std::int64_t mana, price;
    bool unlimited, inApp;
    bool expectBought;
    std::int64_t expectMana;
    // Only a lack of mana is told to the player. An element that is real already, not opened or
    // unknown is refused without a box.
    const char* expectBoxText;  // "" for no box
};

TEST_F(GameFlowFixture, GhostPurchaseTable) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // In the unlimited row 29 mana pay a price of 30: the purchase goes through and the balance
    // stops at 0 instead of falling to -1.
    const GhostCase cases[] = {
        {"exactly the price", "Steam", true, 30, 30, false, false, true, 0, ""},
        {"one short, no in-app", "Steam", true, 29, 30, false, false, false, 29, "SHOP_NO_MANA"},
        {"one short, in-app", "Steam", true, 29, 30, false, true, false, 29, "ENOUGH_MANA"},
        {"one short, unlimited", "Steam", true, 29, 30, true, false, true, 0, ""},
        {"already real", "Steam", false, 50, 30, false, false, false, 50, ""},
        {"not opened", "Lava", false, 50, 30, false, false, false, 50, ""},
        {"not an element", "Gold", false, 50, 30, false, false, false, 50, ""},
    };
    EventNames opened{kEventElementOpened};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one flow, so the elements, boxes, balance and counter are all put back
        // before each purchase.
        flow.resetGame("m1");
        flow.leaveCurrentGame("m1");
        Game* game = flow.findGame("m1");
        // A ghost time of 2'000'000'000 lies well after the present of these tests, about
        // 1'700'000'000 seconds, so Steam is still a ghost when it is bought.
        if (std::string(c.element) == "Steam") game->openElement("Steam", c.ghost ? 2'000'000'000u : 0u, false);
        // Drops the events of the opening just above; a single event left after the purchase is
        // the purchase's own.
        opened.take();
        app.boxes.clear();
        mana().count = c.mana;
        set(cfg::kManaUnlimitedPurchased, c.unlimited ? "1" : "0");
        set(cfg::kGhostElementUnlocksCount, "0");
        device.inApp = c.inApp;
        EXPECT_EQ(flow.buyGhostElement(c.element, c.price), c.expectBought);
        EXPECT_EQ(mana().count, c.expectMana);
        EXPECT_EQ(app.config().getUInt(cfg::kGhostElementUnlocksCount), c.expectBought ? 1u : 0u);
        EXPECT_EQ(opened.take().size(), c.expectBought ? 1u : 0u);
        if (c.expectBought) {
            // Buying a ghost makes it a real element, which is what a ghost time of 0 stands for.
            EXPECT_EQ(game->findElement(c.element)->ghostTime, 0);
        }
        if (*c.expectBoxText) {
            ASSERT_EQ(app.boxes.size(), 1u);
            EXPECT_EQ(app.boxes[0].textKey, c.expectBoxText);
            // With in-app purchases the box offers a second button, and so has a second caption;
            // without them it has just one.
            EXPECT_EQ(app.boxes[0].caption2.empty(), !c.inApp);
        } else {
            EXPECT_TRUE(app.boxes.empty());
        }
    }
}

TEST_F(GameFlowFixture, GhostPurchaseWithoutManaCommodityIsAnErrorNotACrash) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // Steam has to be a ghost, or the purchase would be refused before it gets to the mana.
    flow.findGame("m1")->openElement("Steam", 2'000'000'000u, false);
    app.commodities = nullptr;
    LogCapture log;
    EXPECT_FALSE(flow.buyGhostElement("Steam", 1));
    EXPECT_TRUE(log.contains("no \"mana\" commodity"));
    // The reward of "complete" is paid in the same commodity. Its absence may cost the reward but
    // must not keep the game from being completed, or the command would block the ones behind it.
    Command complete("complete", {}, "");
    EXPECT_TRUE(flow.handleCommand(&complete));  // completes, the reward is logged as lost
    EXPECT_TRUE(complete.completed);
    EXPECT_TRUE(flow.findGame("m1")->isCompleted());
}

TEST_F(GameFlowFixture, GotoBankLeftButtonOpensTheShop) {
    int result = 0;
    // The second function reads "result" by reference, so each round of the loop closes the same
    // dialog with another button.
    MessageBoxQuery query{[](const Dialog* d) { return d != nullptr; }, [&](const Dialog*) { return result; }};
    GotoBankHandler handler(&query);
    int box = 0;
    for (int r : {2, 3, 4, 1}) {
        result = r;
        handler.dialogDidClose(reinterpret_cast<Dialog*>(&box), 0);
    }
    // A single entry after four closings: one result opens the shop and the other three do
    // nothing.
    EXPECT_EQ(app.layouts, Strings{"ShopMoney"});
}

// --- Light cost ------------------------------------------------------------------------------------

struct LightCase {
    const char* what;
    // The light system is on with 16 and off with 4.
    int gameType;
    unsigned lightType;
    unsigned power;
    // Opens the result of the reaction beforehand, which turns it from a new element into a known
    // one with its own cost.
    bool steamOpened;
    unsigned expectPower;
    bool expectGhost;
};

TEST_F(GameFlowFixture, LightCostOfAReaction) {
    GameFlow flow;
    load(flow);
    // The costs can be read off the rows: a new element takes 10 (80 to 70), a known one 0, and
    // light type 2 takes 5. A power of 4 can't cover the 10, so it ends at 0 and Steam opens as a
    // ghost. With the light system off the power reads 100 whatever was set.
    const LightCase cases[] = {
        {"new result at the regular cost", 16, 1, 80, false, 70, false},
        {"known result costs the old cost", 16, 1, 80, true, 80, false},
        {"advanced light type", 16, 2, 80, false, 75, false},
        {"not enough light: empty and a ghost", 16, 1, 4, false, 0, true},
        {"no light spent with light type 3", 16, 3, 80, false, 80, false},
        {"light system off", 4, 1, 80, false, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device.gameType = c.gameType;
        flow.resetGame("m1");
        flow.leaveCurrentGame("m1");
        Game* game = flow.findGame("m1");
        if (c.steamOpened) game->openElement("Steam", 0, false);
        set(cfg::kInitgameParamsLightType, std::to_string(c.lightType));
        set(cfg::kInitgameParamsLightPower, std::to_string(c.power));
        ReactionSource source("Water", "Fire");
        // The false answer is no refusal: the checks below find Steam opened in every row.
        EXPECT_FALSE(flow.react(source, game->findReactionResult(source)));
        EXPECT_EQ(Pentagram::getPower(), c.expectPower);
        ASSERT_NE(game->findElement("Steam"), nullptr);
        EXPECT_TRUE(game->getOpenedElements().count("Steam"));
        EXPECT_EQ(game->findElement("Steam")->ghostTime != 0, c.expectGhost);
    }
    // With no game current there is nothing to react in, and the flow answers false as well
    // instead of reaching for a game.
    flow.setCurrentGameName("");
    EXPECT_FALSE(flow.react(ReactionSource("Water", "Fire"), ReactionResult()));
}

TEST_F(GameFlowFixture, LightCostIsHeldAtTheTopInsteadOfWrapping) {
    GameFlow flow;
    load(flow);
    device.gameType = 16;
    flow.leaveCurrentGame("m1");
    set(cfg::kLightpowerIncByRegularNew, "100");
    ReactionResult result;
    // None of the three is open in m1, so each costs the price of a new element: 3 x 100 = 300.
    // Cut to eight bits that would be 300 - 256 = 44, so the sum is held at 255.
    for (const char* n : {"Steam", "Mud", "Lava"}) result.add(n);
    EXPECT_EQ(flow.getReactionLightCost(result), 255u);  // 300, not 44
    set(cfg::kLightpowerIncByRegularNew, "256");
    // 256 cut to eight bits is 0, which would make the reaction cost nothing. The limit therefore
    // has to hold for a single element as well as for the sum.
    EXPECT_EQ(flow.getElementLightCost("Steam"), 255u);  // not free
    EXPECT_EQ(flow.getElementLightCost(""), 0u);
}

TEST_F(GameFlowFixture, LoadedGamesRefillTheFreshPentagramAtTheFirstTick) {
    device.gameType = 16;  // power 80 without a light timer, as on the first run
    GameFlow flow;
    load(flow);
    EXPECT_DOUBLE_EQ(flow.getShownPowerPercent(), 80.0);
    // The application's tick refills the power, not the flow's update, so the shown percentage
    // still has to catch up afterwards.
    app.tick(5000);
    EXPECT_EQ(Pentagram::getPower(), 100u);
    EXPECT_EQ(app.config().getUInt(cfg::kLightTimer), 0u);
    // The shown value covers 0.35 of the distance per 1000 ms. From 80 to 100 that is 7 a second,
    // 21 in 3000 ms, enough to arrive at 100 in one update.
    flow.update(3000);
    EXPECT_DOUBLE_EQ(flow.getShownPowerPercent(), 100.0);
}

TEST_F(GameFlowFixture, PercentageAnimationFollowsPowerChanges) {
    device.gameType = 16;
    set(cfg::kInitgameParamsLightPower, "80");
    GameFlow flow;
    load(flow);
    EXPECT_DOUBLE_EQ(flow.getShownPowerPercent(), 80.0);
    EXPECT_FALSE(flow.isPowerPercentAnimating());
    // The power is changed at the pentagram and not through the flow, which has to notice the new
    // target by itself.
    Pentagram::setPower(70);
    EXPECT_TRUE(flow.isPowerPercentAnimating());
    flow.update(1000);
    // The distance is 10, of which one second covers 3.5: the value goes from 80 to 76.5.
    EXPECT_NEAR(flow.getShownPowerPercent(), 80.0 - 10 * 0.35, 1e-6);
    Pentagram::setPower(90);  // from the previous target 70 towards 90; the shown value stays
    EXPECT_NEAR(flow.getShownPowerPercent(), 76.5, 1e-6);
    flow.update(1000);  // 20 x 0.35 = 7 up, held at least at 70
    // The step is measured between the targets 70 and 90, not from the shown value: 76.5 + 7 =
    // 83.5. Measured from 76.5 it would be just 13.5 x 0.35, about 4.7.
    EXPECT_NEAR(flow.getShownPowerPercent(), 83.5, 1e-6);
    flow.update(2000);
    // Two more seconds would add 14 and reach 97.5, so the value is held at its target and the
    // animation ends.
    EXPECT_DOUBLE_EQ(flow.getShownPowerPercent(), 90.0);
    EXPECT_FALSE(flow.isPowerPercentAnimating());
}

// --- Counts ----------------------------------------------------------------------------------------

TEST_F(GameFlowFixture, CountsOverPackages) {
    GameFlow flow;
    load(flow);
    flow.findGame("m1")->openElement("Steam", 0, false);
    flow.findGame("m2")->openElement("Steam", 0, false);  // m2 is not unlocked: counts in the total only
    // Lava is open in m2 alone, so it shows whether the opened elements of m2 are counted; Steam
    // could not, being open in m1 too.
    flow.findGame("m2")->openElement("Lava", 0, false);
    struct Case {
        const char* lastGame;
        bool withStart;
        // Both are counts of different names over the package, so an element that m1 and m2 share
        // counts once.
        std::uint32_t opened, total;
    };
    const Case cases[] = {
        {"", true, 4, 6},     // Water Fire Earth Steam of 6 names, each once
        {"", false, 1, 4},    // without each game's start elements: m2 does not start with Earth
        {"m1", true, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastGame) + (c.withStart ? " with start" : ""));
        EXPECT_EQ(flow.getElementCounts(c.lastGame, c.withStart), std::make_pair(c.opened, c.total));
    }
    flow.unlockGame("m2", true);
    // Unlocking m2 adds its Lava to the four names of m1. Its Steam is among them already, so the
    // count is 5 and not 6.
    EXPECT_EQ(flow.getElementCounts("", true), std::make_pair(5u, 6u));
    EXPECT_EQ(flow.getElementCounts("m1", true), std::make_pair(4u, 6u));  // m2 after the last game
    flow.unlockGame("q1", true);
    // Nothing was opened in q1 by this test, so its two opened elements are the ones it starts
    // with.
    EXPECT_EQ(flow.getQuestElementCounts(), std::make_pair(2u, 6u));  // q2 locked: total only
    EXPECT_EQ(flow.getPuzzleElementCounts(), std::make_pair(0u, 6u));
    // The opened halves of the three counts above, in the order main, quest, puzzle.
    EXPECT_EQ(flow.getOpenedCounts(), std::make_tuple(5u, 2u, 0u));
}

TEST_F(GameFlowFixture, PackageReactionTablesAndExhaustedElements) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // The tables are filled by this call, so it is repeated after the reactions below, before
    // asking again what is exhausted.
    flow.collectPackageReactions();
    EXPECT_FALSE(flow.getPackageAvailableReactions().empty());
    EXPECT_FALSE(flow.isElementExhausted("Water"));
    EXPECT_TRUE(flow.isElementExhausted("Gold"));  // no reaction uses it
    // These are the reactions that still keep Water in use. Once both are made it is exhausted,
    // while Fire still has one left with Earth.
    for (auto [a, b] : {std::pair{"Water", "Fire"}, std::pair{"Water", "Earth"}}) {
        ReactionSource s(a, b);
        flow.react(s, flow.getCurrentGame()->findReactionResult(s));
    }
    flow.collectPackageReactions();
    EXPECT_TRUE(flow.isElementExhausted("Water"));
    EXPECT_FALSE(flow.isElementExhausted("Fire"));  // Earth + Fire not made yet
    EXPECT_FALSE(flow.isElementExhausted(""));
    // Made reactions: +3 (Steam) and -1 (Mud); a "*" change counts nothing.
    ReactionSource lava("Earth", "Fire");
    flow.react(lava, flow.getCurrentGame()->findReactionResult(lava));
    // 3 - 1 = 2. The total takes in the reaction made just above without the tables being
    // collected again.
    EXPECT_EQ(flow.getReactionPropertyTotal("coins"), 2);
    EXPECT_EQ(flow.getReactionPropertyTotal("gems"), 0);
}

TEST_F(GameFlowFixture, NewMarksClearOnceAndAnnounceOnce) {
    GameFlow flow;
    load(flow);
    EventNames events{kEChangeFlagNew};
    flow.findGame("q1")->setProperty("new", "1");
    // A mark other than "1" has to be cleared too.
    flow.findGame("q2")->setProperty("new", "2");
    flow.findGame("p1")->setProperty("new", "1");
    // Drops the writes made so far, so the saves checked below come from clearing alone.
    device.takeWritten();
    flow.clearNewFlags("quest");
    // Two quests lose their mark, but the change is announced once for the whole call.
    EXPECT_EQ(events.take(), Strings{kEChangeFlagNew});
    EXPECT_EQ(flow.findGame("q1")->getPropertyOr("new", ""), "0");
    EXPECT_EQ(flow.findGame("q2")->getPropertyOr("new", ""), "0");
    EXPECT_EQ(flow.findGame("p1")->getPropertyOr("new", ""), "1");
    Strings saves = device.takeWritten();
    std::sort(saves.begin(), saves.end());
    EXPECT_EQ(saves, (Strings{"q1_save.xml", "q2_save.xml"}));
    flow.clearNewFlags("quest");
    // An empty package name clears nothing, although p1 still carries its mark.
    flow.clearNewFlags("");
    EXPECT_TRUE(events.take().empty());
}

TEST_F(GameFlowFixture, HintsAndMarkTimers) {
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    commodities.goods["hint1"].count = 3;
    EventNames events{kEventHintUse};
    // Answers the number of hints left, and 0 for a hint that has no commodity.
    EXPECT_EQ(flow.refreshHintCommodity(1), 3u);
    EXPECT_EQ(flow.refreshHintCommodity(9), 0u);
    flow.useHint(1);
    flow.useHint(9);  // no such commodity: only the sound
    // Only the first use took a hint, 3 - 1 = 2. The single event below belongs to it as well,
    // while the sound was played for both.
    EXPECT_EQ(flow.refreshHintCommodity(1), 2u);
    EXPECT_EQ(flow.getCurrentGame()->getPropertyOr(kHintUsed, ""), "1");
    EXPECT_EQ(events.take(), Strings{kEventHintUse});
    EXPECT_EQ(app.sounds, (Strings{"hint", "hint"}));

    // Has to be the present of the flow's clock in seconds, since the cases lie one second to
    // either side of the limit.
    const std::int64_t now = 1'700'000'000;
    struct Case {
        std::int64_t final, finalBuy;
        bool expect;
    };
    // A mark is active up to and including its end: an end equal to now still counts, one second
    // earlier doesn't. Either of the two times is enough, and 0 means none is set.
    const Case cases[] = {{now, 0, true}, {now - 1, 0, false}, {0, now + 5, true}, {0, 0, false}};
    for (const auto& c : cases) {
        set(cfg::kInitgameParamsFinal, std::to_string(c.final));
        set(cfg::kInitgameParamsFinalBuy, std::to_string(c.finalBuy));
        set(cfg::kInitgameParamsNonpaired, std::to_string(c.final));
        set(cfg::kInitgameParamsNonpairedBuy, std::to_string(c.finalBuy));
        // Each mark reads config keys of its own; both pairs get the same times, so one table
        // covers them.
        EXPECT_EQ(flow.isFinalMarkActive(), c.expect);
        EXPECT_EQ(flow.isNonPairedMarkActive(), c.expect);
    }
}

TEST_F(GameFlowFixture, KidsSafeHidesAdultGames) {
    properties["q2"] = "<Property key=\"adult\">1</Property>";
    GameFlow flow;
    load(flow);
    EXPECT_FALSE(flow.isHiddenByKidsSafe("q2"));
    set(cfg::kOptionsKidsSafe, "1");
    // The option is looked up when asked: applyKidsSafe() was not called in between.
    EXPECT_TRUE(flow.isHiddenByKidsSafe("q2"));
    EXPECT_FALSE(flow.isHiddenByKidsSafe("q1"));
    // An unknown name is simply not hidden.
    EXPECT_FALSE(flow.isHiddenByKidsSafe("nope"));
}

// --- Location messages -----------------------------------------------------------------------------

TEST_F(GameFlowFixture, SwitchedToEpisodeMessageUsesTheCheckedFormat) {
    properties["m2"] = "<Property key=\"gameName\">GAME_M2</Property>";
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    // Works from the current game: after m1 comes m2 in the main package. The message itself waits
    // until showSwitchedToEpisodeMessage() is called after the switch.
    flow.queueNextLocation();
    EXPECT_EQ(app.firstShowPlanet, Strings{"m2"});
    flow.leaveCurrentGame("m2");
    flow.showSwitchedToEpisodeMessage();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "SWITCHED_TO_EPISODE");  // no localization: the key
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_CONTINUE");
    flow.showSwitchedToEpisodeMessage();  // the queue is empty now
    EXPECT_EQ(app.boxes.size(), 1u);
}

}  // namespace

namespace {

using namespace zs::test;

// The translated "SWITCHED_TO_EPISODE" is data: a placeholder that does not fit the one text
// argument is left as written instead of reading a missing argument.
TEST_F(GameFlowFixture, SwitchedToEpisodeFormatIsFilledOnlyWhereItFits) {
    properties["m2"] = "<Property key=\"gameName\">GAME_M2</Property>";
    struct Case {
        const char* format;
        const char* expect;
    };
    // The text argument goes into the first "%s", and a second one finds nothing left and stays as
    // written. "%n" and "%d" don't fit a text; they stay too and don't use the argument up, as
    // "%n%s" shows. "%%" turns into a single percent sign.
    const Case cases[] = {
        {"Welcome to %s!", "Welcome to Frozen Lands!"},
        {"%s and %s", "Frozen Lands and %s"},
        {"%n%s", "%nFrozen Lands"},
        {"%d worlds", "%d worlds"},
        {"100%% %s", "100% Frozen Lands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The name of the game is a key as well: GAME_M2 is translated to "Frozen Lands" before it
        // is put into the format.
        device.dataFiles["data/loc/en/interface.xml"] =
            std::string("<Localization>\n<String name=\"SWITCHED_TO_EPISODE\">") + c.format +
            "</String>\n<String name=\"GAME_M2\">Frozen Lands</String>\n</Localization>\n";
        Localization localization("data/loc", "EN");
        CharacterSet characters;
        localization.loadLanguage("en", characters);
        // Held by pointer so that the installation can be ended by hand below, while the
        // localization it points to still exists.
        auto installed = std::make_unique<Installed<Localization>::Scope>(&localization);
        GameFlow flow;
        load(flow);
        flow.leaveCurrentGame("m1");
        flow.queueNextLocation();
        flow.leaveCurrentGame("m2");
        // Leaves only the box of the call that follows.
        app.boxes.clear();
        flow.showSwitchedToEpisodeMessage();
        installed.reset();
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, c.expect);
        EXPECT_EQ(app.boxes[0].delegate, nullptr);
        EXPECT_EQ(app.boxes[0].caption2, "");
    }
}

}  // namespace

namespace {

using namespace zs::test;

// The factory makes the widget without arguments, so there is no way to hand it a counter; hence a
// global one.
int g_unlockWidgets = 0;
// Counts the objects made and never counts down, so a widget made and dropped again would still be
// noticed.
struct CountedWidget : im::FactoryObject {
    CountedWidget() { ++g_unlockWidgets; }
};

TEST_F(GameFlowFixture, UnlockGameWidgetIsMadeOnceAtTheFirstLoad) {
    Factory::instance().registerClass(GameFlow::kUnlockGameWidgetClass, &factoryCreate<CountedWidget>);
    g_unlockWidgets = 0;
    {
        // The block ends the flow, and with it its use of the class, before the class is taken out
        // of the factory.
        GameFlow flow;
        load(flow);
        // Loads everything a second time; the widget of the first load has to serve again, or the
        // count would be 2.
        flow.reload();
        EXPECT_EQ(g_unlockWidgets, 1);
    }
    // The factory is shared, so the class must not stay registered for the tests that follow.
    Factory::instance().registerClass(GameFlow::kUnlockGameWidgetClass, nullptr);
}

}  // namespace

namespace {

using namespace zs::test;

// The reload after a profile switch runs once the save folder is the new profile's: clearing must
// not write the old profile's opened-element lists into it.
TEST_F(GameFlowFixture, ReloadAfterAProfileSwitchWritesNothingOfTheOldProfile) {
    setSaveFolder("alice");
    GameFlow flow;
    load(flow);
    flow.leaveCurrentGame("m1");
    flow.update(16);
    // Opened after the last frame, so Lava exists in memory but is still waiting to be written:
    // the case in which clearing could carry it over.
    flow.findGame("m1")->openElement("Lava", 0, false);  // not yet written by a frame
    // The folder changes before the reload, so whatever the flow still writes for alice would land
    // below "bob/".
    setSaveFolder("bob");
    device.takeWritten();
    flow.reload();
    // Looks through every document of the new profile, so a leak shows whichever file it ends up
    // in.
    for (const auto& [path, text] : device.documents) {
        if (path.rfind("bob/", 0) != 0) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(text.find("Lava"), std::string::npos);
    }
    EXPECT_EQ(flow.getCurrentGame(), nullptr);
    EXPECT_NE(flow.findGame("m1"), nullptr);
    EXPECT_FALSE(flow.findGame("m1")->getAllOpenedElements().count("Lava"));  // bob starts afresh
    // The save folder outlives the flow, so it is put back to the one without a profile.
    setSaveFolder("");
}

}  // namespace

namespace {

using namespace zs::test;

// The quest lists belong to the profile as much as the main list: a profile without a quest file
// starts with none, and never writes the previous profile's into its folder.
TEST_F(GameFlowFixture, ReloadIntoAProfileWithoutQuestFileKeepsNoQuestListOfTheOldProfile) {
    setSaveFolder("alice");
    GameFlow flow;
    load(flow);
    flow.unlockGame("q1", true);
    flow.update(16);
    // Makes sure there is a list to leak; with none, the checks after the reload would pass
    // without testing anything.
    ASSERT_EQ(flow.getOpenedElements().getQuestLists().count("q1"), 1u);
    setSaveFolder("bob");
    flow.reload();
    // Writing happens in a frame, so a list left over from alice would reach the folder of bob
    // here.
    flow.update(16);
    EXPECT_TRUE(flow.getOpenedElements().getQuestLists().empty());
    for (const auto& [path, text] : device.documents) {
        if (path.rfind("bob/", 0) != 0) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(text.find("q1"), std::string::npos);
    }
    setSaveFolder("");
}

}  // namespace

namespace {

using namespace zs::test;

// A game whose last write failed is written again while it is not current, and at the end.
TEST_F(GameFlowFixture, SavesThatFailedAreWrittenAgainForEveryGame) {
    const std::string m1Save = "m1_save.xml";
    // Two ways to get the failed save written after all: a later frame while another game is
    // current, or the end of the flow without any frame.
    for (bool byFrame : {true, false}) {
        SCOPED_TRACE(byFrame ? "by a frame" : "at the end");
        // Each round starts without saves, so the Steam written in the first can't satisfy the
        // check of the second.
        device.documents.clear();
        {
            // Lives only in this block: the saves are read after its destruction, which in the
            // second round is the only chance left to write them.
            GameFlow flow;
            load(flow);
            flow.leaveCurrentGame("m1");
            // From here on no write gets through, neither after the reaction nor at the switch to
            // m2.
            device.failWrites = true;
            const ReactionSource steam("Water", "Fire");
            flow.react(steam, flow.getCurrentGame()->findReactionResult(steam));
            flow.leaveCurrentGame("m2");
            // Leaves both games with a failed write in the second round, the current m2 and m1,
            // which is no longer current.
            if (!byFrame) flow.react(steam, flow.getCurrentGame()->findReactionResult(steam));
            // Writing has to work again before the block ends, or the last attempt would fail as
            // well.
            device.failWrites = false;
            if (byFrame) flow.update(16);
        }
        if (!byFrame) {
            EXPECT_NE(device.documents.at("m2_save.xml").find("name=\"Steam\""), std::string::npos);
        }
        ASSERT_EQ(device.documents.count(m1Save), 1u);
        EXPECT_NE(device.documents.at(m1Save).find("name=\"Steam\""), std::string::npos);
    }
}

}  // namespace

namespace {

using namespace zs::test;

// Loading the game list again rebuilds every episode: the games made before must not keep the
// episodes of the earlier load.
TEST_F(GameFlowFixture, LoadingTheGamesAgainRebindsTheGamesToTheNewEpisodes) {
    GameFlow flow;
    load(flow);
    // Kept across the second load on purpose: the game objects have to stay, and only their
    // episodes are exchanged.
    Game* m1 = flow.findGame("m1");
    flow.leaveCurrentGame("m1");
    const ReactionSource steam("Water", "Fire");
    flow.react(steam, m1->findReactionResult(steam));
    flow.loadGames();
    EXPECT_EQ(flow.findGame("m1"), m1);
    // The library holds the episode of the latest load. A game still pointing to the earlier one
    // would use an object that no longer exists.
    EXPECT_EQ(m1->getEpisode(), flow.getLibrary().findEpisode("m1"));
    EXPECT_EQ(m1->getName(), "m1");
    // What was opened before the second load is still open in the rebound game.
    EXPECT_TRUE(m1->isElementOpen("Steam"));
    flow.leaveCurrentGame("m1");
    const ReactionSource mud("Water", "Earth");
    // Makes a reaction looked up after the rebinding, so the new episode is shown to work in play
    // and not just to be the right pointer.
    flow.react(mud, m1->findReactionResult(mud));
    EXPECT_TRUE(m1->isElementOpen("Mud"));
}

}  // namespace
