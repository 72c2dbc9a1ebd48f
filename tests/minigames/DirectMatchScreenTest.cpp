// The match-three screen: the spawn pool's weights, the start of a game, the levels and the
// level-up box, "Void", the events it sends and the layout's attributes.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include "DirectMatchSupport.h"
#include "core/Localization.h"
#include "support/CommandRecorder.h"
#include "support/LogCapture.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/Zozeride.h"
#include "screens/main/ElementWidget.h"
#include "ui/KButton.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;

// These cases pin the parse rule: leading blanks and a sign are accepted, the number must run to
// the very end of the text, and its value must not be zero. So " 2" and "-1" are on, while "1 "
// and "1x" fail on what follows the digit.
TEST(MiniGameKidsSafe, OnlyAWholeNonZeroNumberIsOn) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"yes", false}, Case{"1 ", false},
                          Case{"1x", false}, Case{" 2", true}, Case{"-1", true}, Case{"00", false}}) {
        EXPECT_EQ(isKidsSafeText(c.text), c.on) << "\"" << c.text << "\"";
    }
    EXPECT_FALSE(isKidsSafeOn(nullptr));
}

// --- Spawn pool ----------------------------------------------------------------------------------

class DirectMatchSpawnPool : public BoardFixture {};

TEST_F(DirectMatchSpawnPool, WeightsCountKnownAndNewResults) {
    SpawnPool pool(board.get());
    pool.addNames({"Fire", "Water", "Steam"});
    // Returns -1 for a name the pool lacks, so a missing entry can't be mistaken for one whose
    // weight is 0.
    auto weight = [&](const std::string& name) {
        for (const auto& e : pool.entries())
            if (e.name == name) return e.weight;
        return -1;
    };
    // Fire: with Water Steam (in the pool, +3), with itself Sun (new, +10); Water: with Fire +3;
    // Steam: its partner Air is not in the pool.
    EXPECT_EQ(weight("Fire"), 13);
    EXPECT_EQ(weight("Water"), 3);
    EXPECT_EQ(weight("Steam"), 0);
    // Entries keep the order in which they were added, so index 2 is Steam. It stays in the pool
    // with weight 0 and is flagged instead of being dropped.
    EXPECT_TRUE(pool.entries()[2].noPartner);
    // Both names are already in the pool. Adding them again must neither create second entries nor
    // count their reactions twice.
    pool.addNames({"Fire", "Steam"});
    EXPECT_EQ(weight("Fire"), 13) << "nothing new: no change";
    // A newcomer also changes the weights of the entries already there: Steam goes from 0 to 10
    // because its partner has arrived.
    pool.addNames({"Air"});
    // Fire with Air: nothing; Steam with Air: Cloud (+10); Air with Water: three new results (+30).
    EXPECT_EQ(weight("Steam"), 10);
    // 10 comes from Steam (Cloud) and 30 from Water (Mist, Wave and Foam at 10 each). Earth is not
    // in the pool, so Beer adds nothing.
    EXPECT_EQ(weight("Air"), 10 + 30);
    // The draws are random, so the loop checks that each pick is a member of the pool, not how
    // often each one comes up.
    for (int i = 0; i < 50; ++i) {
        const std::string picked = pool.pickRandom();
        EXPECT_TRUE(picked == "Fire" || picked == "Water" || picked == "Steam" || picked == "Air") << picked;
    }
}

TEST_F(DirectMatchSpawnPool, AnEmptyPoolAndAPoolWithoutPartnersPickNothing) {
    SpawnPool empty(board.get());
    // The fixture seeded the generator with 7, so this is the first number of that sequence.
    // Reseeding with 7 below rewinds it, and the same number must come next unless pickRandom drew
    // one. This depends on nothing drawing between the fixture's seeding and this line.
    const int before = host::crtRand();
    host::crtSrand(7);
    EXPECT_EQ(empty.pickRandom(), "");
    EXPECT_EQ(host::crtRand(), before) << "no number is drawn for an empty pool";
    SpawnPool lonely(board.get());
    // Both are results in the reaction table but ingredients of nothing, so no pair in this pool
    // reacts. The pool has entries, yet there is none to pick.
    lonely.addNames({"Stone", "Rain"});
    EXPECT_EQ(lonely.pickRandom(), "");
}

TEST_F(DirectMatchSpawnPool, KidsSafeLeavesOutTheAdultPair) {
    SpawnPool pool(board.get());
    pool.addNames({"Earth", "Air"});
    EXPECT_EQ(pool.entries()[0].weight, 10);  // Earth with Air: Beer
    // The weights above were computed with the setting off. They are recomputed explicitly here so
    // that the pool already built takes the change into account.
    application.config().setString("options_kids_safe", "1");
    pool.recomputeWeights();
    EXPECT_EQ(pool.entries()[0].weight, 0);
    EXPECT_EQ(pool.entries()[1].weight, 0) << "Air's only partner in the pool gives Beer";
    EXPECT_EQ(pool.pickRandom(), "") << "neither is ever picked";
}

// --- The game ------------------------------------------------------------------------------------

class DirectMatchGame : public BoardFixture {
protected:
    // The base fixture is built before this member, so events sent while the board is being set up
    // are not recorded. Lines are kept in the order of delivery, which the tests rely on.
    JsonEventRecorder events{"e_bj_open_element", "e_bj_changed_score", "event_gamecenter_report_score"};
    // A full, settled board but one cell whose element has just landed; the Fire in its corner
    // reacts with the Earth beside it, so the board has moves and is not shuffled.
    void landOneElement() {
        // Seven rows of six cells, the same size as a default board. The Fire ends up at column 5,
        // row 6.
        std::vector<std::string> rows(7, "Earth Earth Earth Earth Earth Earth");
        rows.back() = "Earth Earth Earth Earth Earth Fire";
        fill(rows);
        // The sprite moves from the settled grid to the falling one at the same cell, already at
        // its resting position, so the next step can settle it. The settled cell must be nulled:
        // fill deletes the sprites of both grids, and a pointer left in each would be deleted
        // twice.
        RenderedMatch2Element* e = board->grid.at(3, 0).element;
        board->grid.at(3, 0).element = nullptr;
        board->fallingGrid.at(3, 0).element = e;
    }
};

TEST_F(DirectMatchGame, ANewGameOpensTheStartAndTheirReactions) {
    board->startGame();
    // The start's pairs in order: Fire+Fire Sun, Fire+Water Steam, Fire+Earth Lava and Ash, Water+Air
    // the three; Earth+Air's Beer too (kids-safe is off).
    EXPECT_EQ(board->openedElements,
              (std::vector<std::string>{"Fire", "Water", "Earth", "Air", "Sun", "Steam", "Ash", "Lava", "Foam", "Mist",
                                        "Wave", "Beer"}));
    // The checks below index from the end of the list, so it must hold at least two lines before
    // they run.
    ASSERT_GE(events.lines.size(), 2u);
    // 12 is the number of opened elements listed above and 30 the first level's target. After the
    // animated events of the reactions, the start closes with this pair of events that have
    // playAni off.
    EXPECT_EQ(events.lines[events.lines.size() - 2], "e_bj_open_element {\"value\":[12,30],\"playAni\":false}");
    EXPECT_EQ(events.lines.back(), "e_bj_changed_score {\"value\":0,\"playAni\":false}");
    EXPECT_NE(events.lines.front().find("\"playAni\":true"), std::string::npos) << "the start's reactions: true";
    EXPECT_TRUE(board->tutorial.triggered.empty()) << "no new_element step at the start";
    EXPECT_TRUE(board->elementsFalling()) << "the first fill is on its way";
    EXPECT_EQ(board->grid.getWidth(), 6);
    EXPECT_EQ(board->grid.getHeight(), 7);
}

// Same start as the test above, but Earth with Air must not open its result because that element
// is marked adult.
TEST_F(DirectMatchGame, KidsSafeStartLeavesTheAdultResultClosed) {
    application.config().setString("options_kids_safe", "1");
    board->startGame();
    EXPECT_FALSE(containsName(board->openedElements, "Beer"));
}

TEST_F(DirectMatchGame, TheBoardFallsInAndSettlesFull) {
    board->startGame();
    // 300 frames of 16 ms are 4.8 seconds of play, enough for the first fill to land.
    frames(300);
    EXPECT_FALSE(board->elementsFalling());
    for (const std::string& row : picture()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
    // Sprites come from the spawn pool, so a settled board may show nothing the player has not
    // opened yet.
    for (const auto& column : board->grid.columns)
        for (const auto& holder : column)
            EXPECT_TRUE(board->findElement(holder.element->elementName())->opened) << holder.element->elementName();
}

TEST_F(DirectMatchGame, LevelsAndTheThirdLevelsText) {
    MemoryDevice files;
    // Puts this device in place of the fixture's for the rest of the test. The episode was loaded
    // in the fixture's constructor, before the swap.
    ScopedDevice scopedFiles{&files};
    files.dataFiles["data/loc/en/interface.xml"] =
        "<Localization>\n<String name=\"BEJ_LVL_03_INFO\">Open all %d elements</String>\n</Localization>\n";
    Localization texts("data/loc", "EN");
    CharacterSet characters;
    texts.loadLanguage("EN", characters);
    Installed<Localization>::Scope installed(&texts);
    // The fixture already built the levels, but before these texts were installed, so they are
    // built again. The count of five below also shows that a second build replaces the first list
    // and does not append to it.
    board->buildLevels();
    const int n = static_cast<int>(game->getElements().size());
    ASSERT_EQ(board->levels.size(), 5u);
    const int targets[] = {30, 60, 100, n, n};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(board->levels[i].target, targets[i]) << i;
    // The placeholder takes the number of elements in the game, not the level's own target of 100.
    EXPECT_EQ(board->levels[2].info, "Open all " + std::to_string(n) + " elements");
    // The file above has no text for this key, so the key itself is shown.
    EXPECT_EQ(board->levels[0].info, "BEJ_LVL_01_INFO");
    EXPECT_EQ(board->levels[4].info, "");
}

TEST_F(DirectMatchGame, ReachingTheTargetClearsTheBoardAndShowsTheLevelUpBox) {
    landOneElement();
    board->openedElements.clear();
    // Thirty made-up names bring the count exactly to the first level's target; they need not
    // exist in the episode.
    for (int i = 0; i < 30; ++i) board->openedElements.push_back("E" + std::to_string(i));
    // The target is checked when a falling element settles, which is why the board needs one that
    // has just landed. This step settles it and queues the clearing, while the box waits until
    // that action has finished.
    board->stepGame();
    ASSERT_EQ(board->shuffleActions.size(), 1u);
    EXPECT_TRUE(application.boxes.empty());
    board->stepGame();
    EXPECT_EQ(board->shuffleActions.size(), 1u) << "settled once: queued once";
    // 3.2 seconds, long enough for the clearing to play out and the box to open.
    frames(200);
    ASSERT_EQ(application.boxes.size(), 1u);
    const HeadlessApplication::Box& box = application.boxes.front();
    EXPECT_EQ(box.layoutPath, "/message_box/msg_box_god.xml");
    EXPECT_EQ(box.textKey, "LVL_UP\n\nBEJ_LVL_01_INFO");
    EXPECT_EQ(box.caption1, "CONTINUE");
    EXPECT_EQ(box.caption2, "");
    EXPECT_EQ(box.dialogId, 1);
    EXPECT_EQ(box.delegate.get(), board.get());
    // The level advances when the box opens, not when it is closed. The box still shows the text
    // of the level just passed.
    EXPECT_EQ(board->level, 1);
    EXPECT_TRUE(board->levels[0].passed);
    // State 2 holds the board while the box is open; 3 is normal play, and 1, used further down,
    // is the help page.
    EXPECT_EQ(board->gameState, 2);
    // The cleared board's refill is planned at once, but nothing moves while the box is open.
    ASSERT_TRUE(board->elementsFalling());
    // Copied by value, since the sprite itself would show its new position if it moved during the
    // next frames.
    const ofPoint before = board->fallingGrid.at(0, 6).element->position;
    frames(30);
    EXPECT_EQ(board->fallingGrid.at(0, 6).element->position, before) << "frozen while the box is open";
    // The headless application just records boxes, so the test makes the closing call itself, with
    // the id the box was opened with.
    board->dialogDidClose(nullptr, 1);
    EXPECT_EQ(board->gameState, 3);
    frames(300);
    EXPECT_FALSE(board->elementsFalling()) << "play resumes: the board fills";
    for (const std::string& row : picture()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

TEST_F(DirectMatchGame, VoidOnceAtAHundredAndNothingAfterTheLastLevel) {
    landOneElement();
    board->level = 2;  // target 100
    board->openedElements.clear();
    // 99 names, one short of the hundred, so this landing must not bring Void.
    for (int i = 0; i < 99; ++i) board->openedElements.push_back("E" + std::to_string(i));
    board->stepGame();
    EXPECT_FALSE(containsName(board->openedElements, "Void"));
    // The previous step settled the landed element. The count is looked at on settling, so another
    // landing has to be staged before each further step.
    landOneElement();
    board->openedElements.push_back("E99");
    board->stepGame();
    EXPECT_EQ(std::count(board->openedElements.begin(), board->openedElements.end(), "Void"), 1);
    // With Void added the list is past a hundred, and a further landing must not add it a second
    // time.
    landOneElement();
    board->stepGame();
    EXPECT_EQ(std::count(board->openedElements.begin(), board->openedElements.end(), "Void"), 1);
}

TEST_F(DirectMatchGame, AfterTheFourthLevelNoTargetAndNoVoid) {
    landOneElement();
    // Index 4 is the last of the five levels. 200 opened names are well past the hundred that
    // brings Void at level 2, so it is the level, not the count, that keeps both effects away.
    board->level = 4;
    board->openedElements.assign(200, "E");
    board->stepGame();
    EXPECT_TRUE(board->shuffleActions.empty());
    EXPECT_FALSE(containsName(board->openedElements, "Void"));
}

TEST_F(DirectMatchGame, ScoreEventsAfterAMoveCarryPlayAni) {
    board->openedElements = {"Fire", "Water", "Earth", "Air"};
    board->applyOpenedElements(board->openedElements);
    fill({"Water Fire Earth"});
    // Drops whatever the setup above sent, so the list compared below holds the move's events and
    // nothing else.
    events.lines.clear();
    // Water onto Fire gives Steam, the fifth opened element, hence [5,30] in the first line. Each
    // score change is followed by a report carrying the same total, first 100 and then 110.
    move({0, 0}, {1, 0});
    // Runs the actions without settling or refilling, so no chance element can add events to the
    // expected list.
    playActions();
    const std::vector<std::string> expected = {
        "e_bj_open_element {\"value\":[5,30],\"playAni\":true}",
        "e_bj_changed_score {\"value\":100,\"playAni\":true}",
        "event_gamecenter_report_score {\"name\":\"500212\",\"score\":100}",
        "e_bj_changed_score {\"value\":110,\"playAni\":true}",
        "event_gamecenter_report_score {\"name\":\"500212\",\"score\":110}",
    };
    EXPECT_EQ(events.lines, expected);
}

// --- The widget ----------------------------------------------------------------------------------

TEST(Zozeride, LayoutAttributesAboveZeroAreTaken) {
    struct Case {
        const char* xml;
        int width, height, cell;
    };
    // Zero, negative and absent values keep the defaults of 6 by 7 cells of 52. Values that are
    // too large are cut to 64 cells a side and a cell size of 1024.
    const Case cases[] = {
        {"<Zozeride grid_width=\"0\" cell_size=\"-3\" grid_height=\"9\"/>", 6, 9, 52},
        {"<Zozeride grid_width=\"8\" cell_size=\"40\"/>", 8, 7, 40},
        {"<Zozeride/>", 6, 7, 52},
        // a board larger than a screen shows is cut to the largest (logged)
        {"<Zozeride grid_width=\"2147483647\" grid_height=\"100000000\" cell_size=\"99999\"/>", 64, 64, 1024},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        doc.Parse(c.xml);
        Zozeride widget;
        LogCapture log;
        widget.loadFromXml("test.xml", doc.RootElement());
        // The expected result is read from the XML text: "00000" occurs in the last case's
        // grid_height, so that case must log the cut and the others must stay silent about the
        // grid.
        EXPECT_EQ(log.contains("test.xml: grid_"), std::string(c.xml).find("00000") != std::string::npos ||
                                                      std::string(c.xml).find("65") != std::string::npos)
            << c.xml;
        EXPECT_EQ(widget.gridWidth, c.width) << c.xml;
        EXPECT_EQ(widget.gridHeight, c.height) << c.xml;
        EXPECT_EQ(widget.cellSize.width, c.cell) << c.xml;
        EXPECT_EQ(widget.cellSize.height, c.cell) << c.xml;
    }
}

class ZozerideScreen : public BoardFixture {};

TEST_F(ZozerideScreen, StartsAtItsFirstUpdateAndSendsItsStartAndFinish) {
    JsonEventRecorder events{"e_start_mini_games", "e_finish_mini_games", "e_bj_open_element"};
    Zozeride screen;
    screen.game = game.get();
    // A saved score that the finish event must not report here, as the last check shows with its
    // 0.
    game->setProperty("userData", "score = 750;");
    screen.willAppear();
    EXPECT_TRUE(screen.restartPending);
    // The recorder also listens for opened elements, so a single line proves that appearing sends
    // the start event without starting the game.
    ASSERT_EQ(events.lines.size(), 1u);
    // The fake clock stands at 1700000000000 ms; the event carries whole seconds.
    EXPECT_EQ(events.lines[0], "e_start_mini_games {\"game\":\"zozeride\",\"time\":1700000000}");
    EXPECT_TRUE(screen.openedElements.empty()) << "nothing before the first update";
    // The pending restart is carried out here and opens the same twelve elements as a new game on
    // the bare board.
    screen.update(16);
    EXPECT_FALSE(screen.restartPending);
    EXPECT_EQ(screen.openedElements.size(), 12u);
    screen.willDisappear();
    screen.didDisappear();
    EXPECT_EQ(events.lines.back(), "e_finish_mini_games {\"game\":\"zozeride\",\"time\":1700000000,\"score\":0}")
        << "no game flow: no current game, so no saved score";
}

TEST_F(ZozerideScreen, TheSpritesPictureFitsItsCell) {
    RenderedMatch2Element sprite(board->findElement("Fire"));
    ASSERT_NE(sprite.picture(), nullptr);
    EXPECT_EQ(sprite.getWidth(), RenderedMatch2Element::kPictureSize);
    EXPECT_EQ(sprite.getHeight(), RenderedMatch2Element::kPictureSize);
    EXPECT_LE(sprite.getWidth(), board->cellSize.width - 4) << "room between neighbours";
    EXPECT_EQ(sprite.picture()->getElementName(), "Fire");
    EXPECT_FALSE(sprite.picture()->isNameShown()) << "no caption in a cell";
    EXPECT_EQ(sprite.colour.a, 255);
    // A null entry is allowed: the picture goes away and the size drops to 0, so callers must
    // expect picture() to return null.
    sprite.setEntry(nullptr);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.picture(), nullptr);
    sprite.addEffector(new graphic::Effector(graphic::Range{0, 0.1f}));
    // One step of 0.2 passes the end of the effector's 0.1 range, so it finishes at once.
    sprite.update(0.2f);
    EXPECT_TRUE(sprite.effectorsFinished()) << "without a picture it still runs its effectors";
}

TEST(DirectMatchGrid, SizesAndBounds) {
    ElementGrid grid;
    EXPECT_EQ(grid.getWidth(), 0);
    EXPECT_FALSE(grid.contains({0, 0}));
    grid.setSize(6, 7);
    EXPECT_EQ(grid.getWidth() * grid.getHeight(), 42);
    EXPECT_TRUE(grid.contains({5, 6}));
    // One cell beyond each of the four edges; valid indexes run from 0 to width - 1 and height -
    // 1.
    for (const Cell& off : {Cell{6, 0}, Cell{0, 7}, Cell{-1, 0}, Cell{0, -1}}) EXPECT_FALSE(grid.contains(off));
    grid.clear();
    EXPECT_EQ(grid.getHeight(), 0);
}

}  // namespace

namespace {

using namespace zs::test;
using namespace zs_directmatch;

// An episode without Fire or Air: the start and the refill fall back to the table's first element.
class DirectMatchWithoutFire : public BoardFixture {
protected:
    // The reaction table has just Water with Earth giving Mud, so the opened list can be followed
    // by hand.
    DirectMatchWithoutFire()
        : BoardFixture("<Element group=\"B\">Water</Element>\n<Element group=\"B\">Earth</Element>\n"
                       "<Element group=\"B\">Mud</Element>\n",
                       "Water,Earth,Mud\n", "<Element>Water</Element><Element>Earth</Element>") {}
};

TEST_F(DirectMatchWithoutFire, MissingStartAndRefillElementsAreLoggedAndReplaced) {
    LogCapture log;
    board->newGame();
    // The board asks for its usual start elements, not the two this episode names. Earth stands in
    // for Fire and so comes first, and the repeats it causes are not opened twice. Mud then
    // follows from Water with Earth.
    EXPECT_EQ(board->openedElements, (std::vector<std::string>{"Earth", "Water", "Mud"}));
    EXPECT_TRUE(log.contains("lacks the start element \"Fire\": \"Earth\" is used")) << log.lines().size();
    fill({". ."});
    // An empty pool picks the empty name, for which refill falls back to Fire, and from there to
    // the table's first element.
    board->spawnPool.clear();  // the pool yields nothing, and there is no Fire either
    board->refill();
    // A fatal check, because the next line dereferences the sprite.
    ASSERT_NE(board->fallingGrid.at(0, 0).element, nullptr);
    EXPECT_EQ(board->fallingGrid.at(0, 0).element->elementName(), "Earth");
    EXPECT_TRUE(log.contains("no element \"Fire\" for a new cell: \"Earth\" is used"));
}

TEST_F(DirectMatchWithoutFire, AnEpisodeWithoutElementsLeavesTheBoardEmpty) {
    LogCapture log;
    // Emptied after the tables were built, so even the fallback to the first element finds
    // nothing. The start and the refill must both cope with that.
    board->elements.clear();
    board->newGame();
    EXPECT_TRUE(board->openedElements.empty());
    fill({". ."});
    board->refill();
    EXPECT_FALSE(board->elementsFalling()) << "no sprite for a null entry";
    EXPECT_TRUE(log.contains("has no elements"));
}

}  // namespace

namespace {

class ZozerideInput : public BoardFixture {
protected:
    // The host, game and geometry are set before the screen appears, and the first update then
    // carries out the pending start, so each test begins with a running game.
    void SetUp() override {
        screen.setHost(&host);
        screen.game = game.get();
        screen.setPosition(100, 50);
        screen.setSize(ofRectangle(0, 0, 320, 480));
        screen.willAppear();
        screen.update(16);
    }
    // The Cell type serves here as a plain pair of whole numbers: a point in the widget's own
    // units, not a column and row.
    zs_directmatch::Cell pressed() const { return screen.pressPoint; }
    // As a member of the derived fixture it is destroyed before the base's host and game, to which
    // it holds pointers.
    Zozeride screen;
};

TEST_F(ZozerideInput, PointerEventsReachTheBoardInLocalWholeUnits) {
    // The widget's position is subtracted and the fraction dropped: 182.9 - 100 gives 82 and 163.7
    // - 50 gives 113.
    EXPECT_TRUE(screen.mousePressed(ofPoint(182.9f, 163.7f)));
    EXPECT_EQ(pressed(), (zs_directmatch::Cell{82, 113}));
    EXPECT_TRUE(screen.pointerDown);
    // Far outside the widget, yet accepted because the press began inside; otherwise a drag off
    // the board would leave pointerDown set.
    EXPECT_TRUE(screen.mouseReleased(ofPoint(500, 900)));
    EXPECT_FALSE(screen.pointerDown);
    EXPECT_FALSE(screen.mousePressed(ofPoint(50, 20))) << "outside the widget";
    EXPECT_FALSE(screen.pointerDown);
    screen.willDisappear();
}

TEST_F(ZozerideInput, TheLayoutsButtonsReachTheBoardOnlyWhileItShows) {
    CommandRegistry& commands = CommandRegistry::instance();
    EXPECT_TRUE(commands.dispatch(Command("help", {}, "zozeride")));
    EXPECT_EQ(screen.gameState, 1);
    EXPECT_EQ(application.sounds.back(), "click");
    EXPECT_TRUE(commands.dispatch(Command("back", {}, "zozeride")));
    EXPECT_EQ(screen.gameState, 3);
    screen.willDisappear();
    // Once the screen has gone, nothing answers to its name, so dispatch reports false and the
    // state stays as it was.
    EXPECT_FALSE(commands.dispatch(Command("help", {}, "zozeride")));
    EXPECT_EQ(screen.gameState, 3);
}

// The layout's way back, which the back key presses: from the help page to the board through the
// tool bar's button it names (which also swaps the bar back), from the board out of the screen.
TEST_F(ZozerideInput, TheLayoutsWayBackLeavesTheHelpPageBeforeTheScreen) {
    struct Case {
        const char* name;
        bool onHelpPage;
        const char* boardButton;  // the parameter of "leave"
        std::vector<std::string> application, pageOut;
    };
    // The last two cases have no button to press: the screen must still return to the board by
    // itself, without the page_out command and without leaving the screen.
    const std::vector<Case> cases = {
        {"on the board", false, "to_board", {"back"}, {}},
        {"on the help page", true, "to_board", {}, {"play force"}},
        {"on the help page, the button named missing", true, "no_such_button", {}, {}},
        {"on the help page, no button named", true, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget layout;
        KButton toBoard;
        toBoard.setName("to_board");
        // The button carries both halves of the way back: the board's own "back" and the command
        // that swaps the tool bar.
        toBoard.addCommand("back", "", "zozeride");
        toBoard.addCommand("play", "force", "page_out");
        layout.addChild(&screen, 0, false);
        layout.addChild(&toBoard, 0, false);
        // One recorder listens at the application's empty target and the other at page_out, so the
        // test can tell leaving the screen from leaving the help page.
        CommandRecorder app(" ", "");
        CommandRecorder pageOut(" ", "page_out");
        CommandRegistry& commands = CommandRegistry::instance();
        if (c.onHelpPage) {
            ASSERT_TRUE(commands.dispatch(Command("help", {}, "zozeride")));
        }
        ASSERT_TRUE(commands.dispatch(Command("leave", {c.boardButton}, "zozeride")));
        // Each case ends in play, whether it began there or on the help page, so the next one
        // starts from the board again.
        EXPECT_EQ(screen.gameState, 3);
        EXPECT_EQ(app.lines, c.application);
        EXPECT_EQ(pageOut.lines, c.pageOut);
        // Neither child belongs to the layout: the button is a local and the screen is reused by
        // the next case, so both are taken out before the layout is destroyed.
        layout.removeChild(&toBoard);
        layout.removeChild(&screen);
    }
    screen.willDisappear();
}

}  // namespace
