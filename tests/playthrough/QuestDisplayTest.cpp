// The real program under an Xvfb of the test's own, in the wide form (1920 x 1080): the name box
// the options open on a first visit greys its Apply until a letter is typed, takes a typed "q" as
// a letter and is left with Escape; the first quest from its scene into its game, its goal in the
// status bar; brought one reaction short of its goal, the last reaction finishes it: the
// completion box on the quests menu, then the quest's tile ticked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayThroughSupport.h"
#include "support/MemoryDevice.h"

namespace {

using zs::test::countNear;
using zs::test::PlayerFolder;
using zs::test::PlayRun;
using zs::test::Screenshot;

void key(PlayRun& run, int frame, const std::string& code) {
    run.line(std::to_string(frame) + " key " + code);
    run.line(std::to_string(frame + 1) + " keyup " + code);
}

void load(const PlayRun& run, const std::string& name, Screenshot& shot) {
    ASSERT_TRUE(run.load(name, shot)) << name;
    ASSERT_EQ(shot.width(), 1366) << name;
}

// The quest's elements from the shipped list, but the one its last reaction makes.
std::vector<std::string> questElementsBut(const std::string& last) {
    std::ifstream in(std::string(zs::test::sourceDir()) + "/data/episodes/quest_1/elements.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::string all = text.str();
    for (std::size_t at = all.find("<Element "); at != std::string::npos; at = all.find("<Element ", at + 1)) {
        const std::size_t open = all.find('>', at);
        const std::size_t close = all.find("</Element>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        const std::string name = all.substr(open + 1, close - open - 1);
        if (name != last) names.push_back(name);
    }
    return names;
}

// A player who played the quest for a while: everything found but Beehive (Bee onto Tree).
void bringTheFirstQuestNearItsGoal(const PlayerFolder& player) {
    std::string save = player.saveText("quest_1_save.xml");
    const std::size_t end = save.find("</ElementList>");
    ASSERT_NE(end, std::string::npos) << save;
    std::string added;
    for (const std::string& name : questElementsBut("Beehive")) {
        if (save.find("name=\"" + name + "\"") != std::string::npos) continue;
        added += "\t\t<Element count=\"1\" initial=\"0\" discovered=\"1\" name=\"" + name + "\"/>\n";
    }
    save.insert(end, added);
    player.writeSave("quest_1_save.xml", save);
}

const ofColor kCard{252, 246, 230};        // an element card's cream
const ofColor kButtonGreen{70, 150, 70};   // a green button

// Lines at the error level the runs may write: none.
const std::vector<std::string> kExpectedErrors = {};

TEST(QuestDisplay, TheNameBoxIsLeftWithEscapeAndTheFirstQuestEndsOnItsMenuTicked) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    // The first quest open from the start (a player has it at a quarter of the first episode).
    PlayerFolder player({{"zibble_sky.xml", zs::test::gameListWithOpen({"quest_1"})}});

    {   // The options' name box: "q" typed into it, then Escape; the quest from its scene into its game.
        PlayRun run(player);
        run.click(60, 56, 712);                     // the options: the name box opens
        key(run, 300, "q");
        key(run, 380, "27");                        // Escape
        run.click(500, 56, 56);                     // back to the menu
        run.click(640, 683, 340);                   // Play
        run.click(760, 200, 296);                   // Quests
        run.click(880, 840, 150);                   // the first quest
        for (int frame = 1180; frame <= 1780; frame += 150) run.click(frame, 683, 400);
        run.close(2300);
        run.shot(290, "name-box.png");
        run.shot(360, "name-q.png");
        run.shot(470, "name-left.png");
        run.shot(2200, "quest-goal.png");
        ASSERT_EQ(run.run(x, 2400, "quest-0-"), 0) << run.output();
        EXPECT_EQ(run.unexpectedErrors(kExpectedErrors), std::vector<std::string>{}) << run.output();
        EXPECT_EQ(run.output().find("invite"), std::string::npos) << "the q went into the field";
        EXPECT_EQ(player.activeProfile(), "default") << "left without a name";

        Screenshot box, typed, left, goal;
        load(run, "name-box.png", box);
        load(run, "name-q.png", typed);
        load(run, "name-left.png", left);
        load(run, "quest-goal.png", goal);
        const ofColor ink{64, 32, 16};  // the name's letters
        EXPECT_GT(countNear(typed, 515, 322, 545, 358, ink, 40), 40) << "the q in the field";
        EXPECT_GT(countNear(box, 900, 225, 934, 257, {200, 40, 40}, 60), 80) << "the box's close button";
        // Apply (the box's middle button) greyed while the field is empty, green once it holds a letter.
        EXPECT_LT(countNear(box, 603, 424, 763, 472, kButtonGreen, 30), 300) << "Apply greyed without a name";
        EXPECT_GT(countNear(typed, 603, 424, 763, 472, kButtonGreen, 30), 3000) << "Apply green with one";
        EXPECT_LT(countNear(left, 430, 220, 940, 510, {236, 226, 200}, 20), 500) << "the box is gone";
        EXPECT_GT(countNear(left, 482, 170, 574, 210, kButtonGreen, 50), 300) << "the options in full light";
        EXPECT_GT(countNear(goal, 590, 18, 1030, 46, {255, 244, 216}, 40), 400) << "the quest's goal in the status bar";
    }

    bringTheFirstQuestNearItsGoal(player);
    {   // The last reaction of the quest: its result, the completion box on the quests menu, the tick.
        PlayRun run(player);
        run.click(60, 683, 340);
        run.click(180, 200, 296);
        run.click(300, 840, 150);
        run.click(700, 267, 267);                   // the left pane's Animals
        run.click(820, 1099, 363);                  // the right pane's Plants
        run.drag(960, 115, 200, 1043, 312);         // Bee onto Tree: Beehive
        run.click(1460, 683, 706);                  // the result's Continue
        key(run, 1900, "27");                       // Escape closes the completion box
        run.click(2000, 878, 680);                  // Start over: the round buttons come in
        run.close(2400);
        run.shot(600, "quest-near.png");
        run.shot(950, "quest-open.png");
        run.shot(1450, "quest-beehive.png");
        run.shot(1800, "quest-done.png");
        run.shot(1990, "quest-ticked.png");
        run.shot(2300, "quest-start-over.png");
        ASSERT_EQ(run.run(x, 2500, "quest-1-"), 0) << run.output();
        // Seen under heavy load in the run after the save was brought near the goal: a first write
        // of the settings and of the quest's save fails and is retried (the data is kept, below).
        const std::vector<std::string> retried = {"cannot write the settings file", "the save could not be written; trying again"};
        EXPECT_EQ(run.unexpectedErrors(retried), std::vector<std::string>{}) << run.output();
        EXPECT_NE(player.saveText("quest_1_save.xml").find("name=\"Beehive\""), std::string::npos);

        Screenshot near, beehive, done, ticked, startOver;
        load(run, "quest-near.png", near);
        load(run, "quest-beehive.png", beehive);
        load(run, "quest-done.png", done);
        load(run, "quest-ticked.png", ticked);
        load(run, "quest-start-over.png", startOver);
        const ofColor found{128, 224, 128};  // the goal's found elements
        EXPECT_GT(countNear(near, 760, 18, 980, 46, found, 40), 150) << "Garden and Honey marked found";
        EXPECT_GT(countNear(beehive, 625, 305, 745, 445, kCard, 25), 2000) << "Beehive's card on the result";
        EXPECT_GT(countNear(done, 610, 486, 756, 516, kButtonGreen, 50), 1000) << "the completion box's Continue";
        EXPECT_LT(countNear(ticked, 610, 486, 756, 516, kButtonGreen, 50), 100) << "Escape closed the box";
        EXPECT_GT(countNear(ticked, 1039, 133, 1073, 167, {60, 170, 90}, 60), 150) << "the first quest's tick";
        EXPECT_GT(countNear(ticked, 30, 246, 370, 256, {250, 210, 90}, 60), 200) << "the play menu on Quests";
        EXPECT_GT(countNear(startOver, 1112, 124, 1164, 176, {120, 58, 52}, 30), 300) << "the round start-over button";
    }
}

}  // namespace
