// The episode tree's commands and boxes, and the reset-button animator that its "show_reset"
// drives.

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "MenuTestSupport.h"
#include "core/EventPayload.h"
#include "core/SavePath.h"
#include "screens/menus/ResetBtnAnimator.h"
#include "screens/menus/TreeMainGame.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// Records the games the locked hook is called with.
class RecordingTree : public TreeMainGame {
public:
    // Takes the place of the base class's reaction, so the test sees that the hook was reached and
    // with which game.
    void episodeNotOpenable(const std::string& game) override { locked.push_back(game); }
    Strings locked;
};

// One command against a fresh flow. "completed" and "unopenable" are set up before it; the fields
// from "answer" on are what must come out, and an empty list means that nothing may happen there.
struct TreeCase {
    const char* label;
    Strings command;        // name, then the parameters
    Strings completed;      // games completed before the command
    Strings unopenable;     // episodes that cannot be opened
    bool answer;
    Strings boxes;
    Strings app;            // what the application gets
    Strings locked;         // the locked hook's calls
    Strings firstShowPlanet;
};

// In the application's text the fields are game, animation and a flag, so a missing animation
// leaves "m2||1". play_episode answers false even when it starts an episode, while reset answers
// true even without a game. The completed check comes before the openable one: a completed m2 that
// cannot be opened still raises the question and does not reach the hook.
const TreeCase kTreeCases[] = {
    {"a completed episode asks first", {"play_episode", "m2"}, {"m2"}, {}, false,
     {"2 TREE_MAIN_GAME_CLICKED_COMPLETED_EPISODE MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}, {}, {}},
    {"an open episode starts with its animation", {"play_episode", "m1", "crossfade"}, {}, {}, false,
     {}, {"play_episode m1|crossfade|1"}, {}, {"m1"}},
    {"main_game plays the first episode not completed, never asks", {"play_episode", "main_game"}, {"m1"}, {},
     false, {}, {"play_episode m2||1"}, {}, {"m2"}},
    {"main_game with every episode completed plays the last", {"play_episode", "main_game"}, {"m1", "m2"}, {},
     false, {}, {"play_episode m2||1"}, {}, {"m2"}},
    {"an unknown game does nothing", {"play_episode", "nowhere"}, {}, {}, false, {}, {}, {}, {}},
    {"play without a game does nothing", {"play_episode"}, {}, {}, false, {}, {}, {}, {}},
    {"an episode that cannot be opened reaches the hook only", {"play_episode", "m2"}, {}, {"m2"}, false,
     {}, {}, {"m2"}, {}},
    {"main_game that cannot be opened reaches the hook with its game", {"play_episode", "main_game"}, {"m1"},
     {"m2"}, false, {}, {}, {"m2"}, {}},
    {"a completed episode is asked about even when it cannot be opened", {"play_episode", "m2"}, {"m2"},
     {"m2"}, false, {"2 TREE_MAIN_GAME_CLICKED_COMPLETED_EPISODE MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}, {}, {}},
    {"reset confirms first", {"reset", "m1"}, {}, {}, true,
     {"1 MESSAGEBOX_RESET_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"}, {}, {}, {}},
    {"reset without a game answers and does nothing", {"reset"}, {}, {}, true, {}, {}, {}, {}},
    {"an unknown command", {"fly", "m1"}, {}, {}, false, {}, {}, {}, {}},
};

TEST_F(MenuFixture, TheTreeAnswersItsCommandsAsTheTableSays) {
    int run = 0;
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.label);
        setSaveFolder("run" + std::to_string(++run));  // no case reads another's saves
        GameFlow flow;
        load(flow);
        for (const std::string& g : c.completed) flow.findGame(g)->setCompleted(true);
        for (const std::string& g : c.unopenable) flow.getLibrary().findEpisode(g)->setCanBeOpened(false);
        RecordingTree tree;
        tree.setHost(&flowHost);
        // The first entry is the command's name, so a row with an empty command would be invalid
        // here.
        const Strings params(c.command.begin() + 1, c.command.end());
        EXPECT_EQ(tree.handleCommand(c.command[0], params), c.answer);
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(appCommands(), c.app);
        EXPECT_EQ(tree.locked, c.locked);
        EXPECT_EQ(app.firstShowPlanet, c.firstShowPlanet);
        app.firstShowPlanet.clear();
    }
}

TEST_F(MenuFixture, ShowResetTogglesTheResetAnimator) {
    RecordingHandler reset;
    // The registry is shared by the whole process and gets a pointer to a local object, so the
    // handler has to be taken out again before the test ends.
    CommandRegistry::instance().registerHandler("reset", &reset);
    TreeMainGame tree;
    EXPECT_TRUE(tree.handleCommand("show_reset", {}));
    EXPECT_EQ(reset.take(), Strings{"toggle"});
    CommandRegistry::instance().unregisterHandler("reset", &reset);
}

// Here both m1 and m2 start out completed, and "result" is the way the box opened by the command
// is closed.
struct BoxCase {
    const char* label;
    Strings command;  // what opened the box
    int result;
    Strings resetAfter;   // games no longer completed afterwards (all of m1, m2 were)
    Strings app;
    const char* current;  // the current game afterwards
};

// A confirmed reset makes the game current and plays it; for main_game that is m1, the first
// episode once all are reset. A replay just sends the command on to the application, so the
// current game stays empty. Closing the box without a choice counts as no.
const BoxCase kBoxCases[] = {
    {"yes to resetting the main game resets every main episode and plays the first",
     {"reset", "main_game"}, kMessageBoxLeft, {"m1", "m2"}, {"play_episode m1||1"}, "m1"},
    {"yes to resetting one episode resets it and plays it", {"reset", "m2"}, kMessageBoxLeft, {"m2"},
     {"play_episode m2||1"}, "m2"},
    {"no to the reset", {"reset", "m2"}, kMessageBoxRight, {}, {}, ""},
    {"closing the reset box", {"reset", "main_game"}, kMessageBoxClosed, {}, {}, ""},
    {"yes to replaying plays without a reset", {"play_episode", "m2"}, kMessageBoxLeft, {}, {"play_episode m2||1"}, ""},
    {"no to replaying", {"play_episode", "m2"}, kMessageBoxRight, {}, {}, ""},
};

TEST_F(MenuFixture, OnlyTheLeftButtonOfTheTreesBoxesResetsOrPlays) {
    int run = 0;
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.label);
        setSaveFolder("run" + std::to_string(++run));
        GameFlow flow;
        load(flow);
        // Progress the reset must wipe: a made element and the completed flags.
        flow.leaveCurrentGame("m1");
        flow.findGame("m1")->openElement("Steam", 0, false);
        // Emptied again after the setup, so a current game found at the end can only have been set
        // while the tree handled the command or the box.
        flow.setCurrentGameName("");
        for (const char* g : {"m1", "m2"}) flow.findGame(g)->setCompleted(true);
        TreeMainGame tree;
        tree.setHost(&flowHost);
        const Strings params(c.command.begin() + 1, c.command.end());
        tree.handleCommand(c.command[0], params);
        ASSERT_EQ(app.boxes.size(), 1u);
        // The id has to be read before boxTexts(), which empties the list. That call is made for
        // this effect alone, so the last check of the loop sees just the boxes opened after the
        // answer.
        const int id = app.boxes[0].dialogId;
        boxTexts();
        // Goes straight to the tree's callback with a dialog that carries the chosen result, using
        // the id under which the question was opened.
        tree.dialogDidClose(boxes.box(c.result), id);
        Strings reset;
        for (const char* g : {"m1", "m2"})
            if (!flow.findGame(g)->isCompleted()) reset.push_back(g);
        EXPECT_EQ(reset, c.resetAfter);
        const bool m1Wiped = !flow.findGame("m1")->isElementOpen("Steam");
        // m1 is reset in just the one row that lists two games, so the size of the list tells
        // whether its element must be gone. A reset of m2 alone must leave "Steam" open.
        EXPECT_EQ(m1Wiped, c.resetAfter.size() == 2) << "the made element goes with a reset of m1";
        EXPECT_EQ(appCommands(), c.app);
        EXPECT_EQ(flow.getCurrentGameName(), c.current);
        EXPECT_TRUE(app.boxes.empty()) << "a reset episode starts without a question";
    }
}

TEST_F(MenuFixture, TheTreesBoxOfTooLittleManaLeadsToTheShopOnlyOnYes) {
    GameFlow flow;
    load(flow);
    TreeMainGame tree;
    tree.setHost(&flowHost);
    // No comes first, then yes. If no also led to the shop, two layouts would be recorded instead
    // of one. The box is recognised by its name, which must win over the id passed with it.
    for (int result : {kMessageBoxRight, kMessageBoxLeft}) {
        Dialog* box = boxes.box(result);
        box->setName("no_mana");
        tree.dialogDidClose(box, 1);
    }
    EXPECT_EQ(app.layouts, Strings{"ShopMoney"});
    EXPECT_TRUE(appCommands().empty()) << "the box is no reset question, whatever its id";
}

TEST_F(MenuFixture, TheTreeAnnouncesEachAppearanceWithTheSelectedGame) {
    GameFlow flow;
    load(flow);
    // The one text of each announcement ("?" for another payload).
    EventRecorder listener({TreeMainGame::kAppearEvent}, [](Event& event) {
        const Strings* texts = eventTexts(&event);
        return texts && texts->size() == 1 ? (*texts)[0] : std::string("?");
    });
    TreeMainGame tree;
    tree.setHost(&flowHost);
    tree.willAppear();
    // The box is left unanswered on purpose: asking for the reset is already enough to select m2,
    // which the second announcement then carries. The first one has an empty name because nothing
    // was selected yet.
    tree.handleCommand("reset", {"m2"});
    tree.willAppear();
    EXPECT_EQ(listener.lines, (Strings{"", "m2"}));
}

// --- The reset-button animator -------------------------------------------------------------------

class ResetAnimatorTest : public MenuFixture {
protected:
    // Builds a small layout with three buttons, all with their home place at 200,100. reset_q9
    // stands for an episode that the library does not have.
    void SetUp() override {
        MenuFixture::SetUp();
        load(flow);
        root = std::make_unique<Widget>("layout");
        root->setHost(&flowHost);
        for (const char* name : {"reset_m1", "reset_m2", "reset_q9"}) {
            auto child = std::make_unique<Widget>(name);
            child->setPosition(200, 100);
            // The plain pointer is taken before the move, which leaves "child" empty. The root
            // owns the widgets, so the pointers in the map are good for as long as the root lives.
            victims[name] = child.get();
            root->addOwnedChild(std::move(child));
        }
    }
    // Loads an animator from XML and hands it to the root. The returned pointer is borrowed.
    // Nothing is placed yet: that happens when the root appears.
    ResetBtnAnimator* animator(const std::string& xml) {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        auto made = std::make_unique<ResetBtnAnimator>();
        made->loadFromXml("test.xml", doc.RootElement());
        ResetBtnAnimator* out = made.get();
        root->addOwnedChild(std::move(made));
        return out;
    }
    // Advances the animator in steps of dtMs until ms have passed.
    static void run(ResetBtnAnimator* a, double ms, double dtMs = 10) {
        // The small margin keeps rounding in a fractional step from adding one update too many.
        // With the default step, 490 ms make 49 updates.
        for (double t = 0; t < ms - 1e-9; t += dtMs) a->update(dtMs);
    }
    // The widget's place, cut to whole numbers, and its visibility in one string, so one
    // comparison covers both.
    std::string where(const char* name) {
        Widget* w = victims[name];
        return std::to_string(static_cast<int>(w->getPosition().x)) + "," +
               std::to_string(static_cast<int>(w->getPosition().y)) + (w->isVisible() ? " shown" : " hidden");
    }

    // Declared before the root so that it is destroyed after it: members go in reverse order, and
    // the widgets may still reach the flow through their host.
    GameFlow flow;
    std::unique_ptr<Widget> root;
    std::map<std::string, Widget*> victims;
};

// The m2 and q9 victims have a much shorter delay than m1, so if they moved at all it would show
// long before m1 is done. The last victim names a widget that does not exist, which the animator
// has to put up with.
constexpr char kAnimator[] =
    R"(<ResetBtnAnim handler="reset">)"
    R"(<Victim name="reset_m1" name_episode="m1" offset_x="100" offset_y="-20" delayShow="0.5" duration="0.2"/>)"
    R"(<Victim name="reset_m2" name_episode="m2" offset_x="100" delayShow="0.1" duration="0.1"/>)"
    R"(<Victim name="reset_q9" name_episode="q9" offset_x="100" delayShow="0.1" duration="0.1"/>)"
    R"(<Victim name="missing" name_episode="m1" offset_x="100"/>)"
    R"(</ResetBtnAnim>)";

TEST_F(ResetAnimatorTest, VictimsReadTheirDefaultsAndTheHideDelayFollowsTheShowDelay) {
    ResetBtnAnimator* a = animator(
        R"(<ResetBtnAnim><Victim name="a"/><Victim name="b" delayShow="0.25"/>)"
        R"(<Victim name="c" delayShow="0.25" delayHide="2" duration="3" offset_y="7"/></ResetBtnAnim>)");
    const auto& v = a->getVictims();
    ASSERT_EQ(v.size(), 3u);
    // The rows are in the order of the XML. Delays and duration default to one second and the
    // offsets to zero. Without its own value the hide delay takes the show delay, so "b" gets
    // 0.25, while "c" keeps its 2.
    struct Expect {
        float show, hide, duration, offsetX, offsetY;
    } expected[] = {{1.0f, 1.0f, 1.0f, 0, 0}, {0.25f, 0.25f, 1.0f, 0, 0}, {0.25f, 2.0f, 3.0f, 0, 7}};
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(v[i].name);
        EXPECT_FLOAT_EQ(v[i].showDelay, expected[i].show);
        EXPECT_FLOAT_EQ(v[i].hideDelay, expected[i].hide);
        EXPECT_FLOAT_EQ(v[i].duration, expected[i].duration);
        EXPECT_FLOAT_EQ(v[i].offset.x, expected[i].offsetX);
        EXPECT_FLOAT_EQ(v[i].offset.y, expected[i].offsetY);
    }
    EXPECT_EQ(a->getHandlerName(), "");
}

TEST_F(ResetAnimatorTest, OnlyVictimsOfUnlockedEpisodesSlideInAfterTheirDelayAndOutAgain) {
    ResetBtnAnimator* a = animator(kAnimator);
    // Appearing is what places the victims and registers the handler, so it must come before the
    // first command. The hidden place is home plus offset: 200 + 100 and 100 - 20 give 300,80.
    root->willAppear();
    // Hidden at start: every victim at its shifted place.
    EXPECT_EQ(where("reset_m1"), "300,80 hidden");
    EXPECT_EQ(where("reset_m2"), "300,100 hidden");

    // Through the handler name, as the tree's "show_reset" sends it.
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("toggle", {}, "reset")));
    EXPECT_TRUE(a->isShown());
    // Timeline for m1 in ms: visible at 500, move from 1000 to 1200. The runs stop at 490, 510,
    // 1000 and 1210, on either side of these points.
    run(a, 490);
    EXPECT_EQ(where("reset_m1"), "300,80 hidden") << "shows after the delay";
    run(a, 20);
    EXPECT_EQ(where("reset_m1"), "300,80 shown") << "shown, the move waits the delay once more";
    run(a, 490);
    EXPECT_EQ(where("reset_m1"), "300,80 shown");
    // A command while the slide runs is taken and changes nothing.
    EXPECT_TRUE(a->handleCommand("toggle", {}));
    EXPECT_TRUE(a->isShown());
    run(a, 210);
    EXPECT_EQ(where("reset_m1"), "200,100 shown");
    EXPECT_FALSE(a->isAnimating());
    // m2 is locked and q9 does not exist: they never move.
    EXPECT_EQ(where("reset_m2"), "300,100 hidden");
    EXPECT_EQ(where("reset_q9"), "300,100 hidden");

    EXPECT_TRUE(a->handleCommand("show", {}));
    EXPECT_FALSE(a->isAnimating()) << "show while shown does nothing";

    // Hiding: the hide delay is the show delay; the move, then gone.
    EXPECT_TRUE(a->handleCommand("hide", {}));
    // Hiding waits its delay only once: the move runs from 500 to 700 ms, so at 490 nothing has
    // changed and at 710 the button is away and hidden.
    run(a, 490);
    EXPECT_EQ(where("reset_m1"), "200,100 shown");
    run(a, 220);
    EXPECT_EQ(where("reset_m1"), "300,80 hidden");
    EXPECT_TRUE(a->handleCommand("hide", {}));
    EXPECT_FALSE(a->isAnimating()) << "hide while hidden does nothing";
    // "reset" is the name the animator is registered under, not one of its commands.
    EXPECT_FALSE(a->handleCommand("reset", {}));
}

TEST_F(ResetAnimatorTest, AnUnlockedEpisodeLetsItsVictimMoveAndEachAppearanceStartsAfresh) {
    ResetBtnAnimator* a = animator(
        R"(<ResetBtnAnim handler="reset" showStartup="1">)"
        R"(<Victim name="reset_m2" name_episode="m2" offset_x="100" delayShow="0.1" duration="0.1"/></ResetBtnAnim>)");
    root->willAppear();
    EXPECT_EQ(where("reset_m2"), "200,100 shown") << "showStartup places it shown";
    a->handleCommand("toggle", {});
    run(a, 300);
    EXPECT_EQ(where("reset_m2"), "200,100 shown") << "m2 is locked";
    // The locked victim did not move, but the animator now counts as hidden. The next toggle is
    // therefore a show, not a second hide.
    EXPECT_FALSE(a->isShown()) << "the state turns all the same";
    flow.unlockGame("m2", true);
    a->handleCommand("toggle", {});
    // After 150 ms the 100 ms delay is over, so the button is visible, but its move begins at 200
    // ms and the animation is still running.
    run(a, 150);
    EXPECT_TRUE(a->isAnimating());
    EXPECT_TRUE(victims["reset_m2"]->isVisible());
    run(a, 300);
    EXPECT_EQ(where("reset_m2"), "200,100 shown");
    a->handleCommand("toggle", {});
    // Enough for the hide, which needs the delay of 100 ms and the move of 100 ms.
    run(a, 300);
    EXPECT_EQ(where("reset_m2"), "300,100 hidden");
    // The layout moves the widget; the first places stay.
    victims["reset_m2"]->setPosition(10, 10);
    // Leaving takes the handler out of the shared registry, so no command can reach an animator
    // whose layout is gone.
    root->willDisappear();
    EXPECT_EQ(CommandRegistry::instance().find("reset"), nullptr) << "the handler leaves with the layout";
    // The home place is the one noted at the first appearance, so the button returns to 200,100
    // and not to 10,10. The state also starts again from showStartup: the animator was hidden when
    // the layout left and is shown now.
    root->willAppear();
    EXPECT_EQ(where("reset_m2"), "200,100 shown");
    EXPECT_TRUE(a->isShown());
}

}  // namespace
