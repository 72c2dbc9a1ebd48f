// The match-three save: the "userData" text saveState writes, and what loadState makes of good,
// old, foreign and tampered saves.

#include <gtest/gtest.h>

#include <algorithm>

#include "DirectMatchSupport.h"
#include "core/Dictionary.h"
#include "minigames/directmatch/Zozeride.h"
#include "support/LogCapture.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;
using Rows = std::vector<std::string>;

class DirectMatchSave : public BoardFixture {
protected:
    void SetUp() override {
        board->openedElements = {"Fire", "Water", "Earth", "Air"};
        board->applyOpenedElements(board->openedElements);
        board->tutorial.reset();
    }
    // The fallback text tells a game without a save from one whose save is empty.
    std::string saved() const { return game->getPropertyOr("userData", "<none>"); }
    void store(const std::string& text) { game->setProperty("userData", text); }
    // The board as startGame leaves it before loading: empty grids of the size.
    void clearTo(int width, int height) {
        fill(Rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width) * 2, ' ')));
        // The blank rows name no elements, so the size is set by hand on all three grids.
        // loadState checks the saved cell count against the board's size.
        for (ElementGrid* g : {&board->grid, &board->fallingGrid, &board->scratchGrid}) g->setSize(width, height);
    }
    static std::string tutorialMarks(const std::string& shown = "") {
        std::string out;
        for (const char* key : {"chain", "match", "new_element", "nomatch", "rockz", "startup"})
            out += std::string("tutorial_") + key + " = " + (shown == key ? "1" : "0") + ";";
        return out;
    }
};

TEST_F(DirectMatchSave, TheTextHasItsKeysInByteOrderAndTheBoardColumnByColumn) {
    fill({"Water Fire", "Earth .", "Air Water"});
    board->score = 12;
    board->level = 1;
    board->tutorial.setShown("match", true);
    board->saveState();
    // Two columns of three: Water, Earth, Air, then Fire, the empty cell and Water. The empty cell
    // keeps its place as nothing between two commas, which lets a load put the others back by
    // their position.
    EXPECT_EQ(saved(), "fieldContents = Water,Earth,Air,Fire,,Water;level = 1;openedElements = Fire,Water,Earth,Air;"
                       "score = 12;" +
                           tutorialMarks("match") + "version = 1.0;");
    EXPECT_EQ(device.writeCounts.size(), 1u) << "the game record was saved";
}

TEST_F(DirectMatchSave, FallingElementsAreSavedAtTheCellTheyFallTo) {
    fill({"Water .", "Earth Air"});
    auto* falling = new RenderedMatch2Element(board->findElement("Fire"));
    // The sprite stands above the board, yet it is saved third, as cell (1, 0): the cell in
    // fallingGrid counts, not the position on the screen.
    falling->setPosition(board->cellCentre({1, -1}));
    board->fallingGrid.at(1, 0).element = falling;
    board->saveState();
    EXPECT_EQ(Dictionary(saved()).getString("fieldContents", ""), "Water,Earth,Fire,Air");
}

TEST_F(DirectMatchSave, ARoundTripRestoresScoreLevelOpenedBoardAndMarks) {
    fill({"Water Fire Air", "Earth Air Water"});
    board->score = 340;
    board->level = 2;
    // Only the list gets Steam; the opened flag isn't set here, so the flag checked after the load
    // has to come from loadState.
    board->openedElements.push_back("Steam");
    board->tutorial.setShown("startup", true);
    board->saveState();
    const Rows before = picture();

    // A new game between save and load, so that what is checked below comes from the save and not
    // from what was left in the board.
    board->newGame();
    EXPECT_FALSE(board->tutorial.wasShown("startup")) << "a new game clears the marks";
    clearTo(3, 2);
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(board->score, 340);
    EXPECT_EQ(board->level, 2);
    // The saved level is the index of the one in play: with 2, levels 0 and 1 are passed and 2
    // isn't yet.
    EXPECT_TRUE(board->levels[0].passed);
    EXPECT_TRUE(board->levels[1].passed);
    EXPECT_FALSE(board->levels[2].passed);
    EXPECT_EQ(board->openedElements, (std::vector<std::string>{"Fire", "Water", "Earth", "Air", "Steam"}));
    EXPECT_TRUE(board->findElement("Steam")->opened);
    EXPECT_TRUE(board->tutorial.wasShown("startup"));
    EXPECT_FALSE(board->tutorial.wasShown("match"));
    EXPECT_EQ(board->grid.elementAt({2, 1})->position, board->cellCentre({2, 1}));
}

TEST_F(DirectMatchSave, CellsEmptiedByAMoveComeBackFilled) {
    fill({"Water .", ". Air"});
    board->saveState();
    clearTo(2, 2);
    ASSERT_TRUE(board->loadState());
    for (const std::string& row : picture()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

TEST_F(DirectMatchSave, UnknownNamesAreDroppedAndWithOneOpenedElementEveryCellIsIt) {
    // Plasma and the blank still count as cells, so the four entries fit the 2 x 2 board. Both
    // cells are then refilled from the opened elements, and with only Water left there the result
    // is certain.
    store("fieldContents = Water,Plasma,,Water;openedElements = Water,Plasma;version = 1.0;");
    clearTo(2, 2);
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(board->openedElements, (std::vector<std::string>{"Water"}));
    EXPECT_EQ(picture(), (Rows{"Water Water", "Water Water"}));
}

TEST_F(DirectMatchSave, KidsSafeTurnedOnBetweenRunsDropsAdultElements) {
    fill({"Beer Fire", "Water Beer"});
    board->openedElements = {"Fire", "Water", "Beer"};
    board->saveState();
    // Set after the save, so the stored text still names Beer and the load has to sort it out.
    application.config().setString("options_kids_safe", "1");
    clearTo(2, 2);
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(board->openedElements, (std::vector<std::string>{"Fire", "Water"}));
    for (const std::string& row : picture()) EXPECT_EQ(row.find("Beer"), std::string::npos) << row;
    EXPECT_FALSE(board->findElement("Beer")->opened);
}

TEST_F(DirectMatchSave, ALevelOutsideTheTableIsClamped) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{{"9", 4}, {"-3", 0}, {"x", 0}}) {
        // A save without openedElements is still accepted.
        store("fieldContents = Water;level = " + text + ";version = 1.0;");
        clearTo(1, 1);
        // Builds the levels anew for each text, so marks from the load of "9" can't reach the
        // next.
        board->buildLevels();
        ASSERT_TRUE(board->loadState()) << text;
        EXPECT_EQ(board->level, expected) << text;
    }
}

struct BadSave {
    const char* name;
    std::string text;
    int width, height;
    const char* logged;
};
void PrintTo(const BadSave& c, std::ostream* out) { *out << c.name; }

class DirectMatchBadSave : public DirectMatchSave, public ::testing::WithParamInterface<BadSave> {};

TEST_P(DirectMatchBadSave, StartsANewGameWithOneLoggedLineAndChangesNothing) {
    const BadSave& c = GetParam();
    store(c.text);
    // A score that none of the saves holds, so a load that wrote its 9 before it had checked the
    // whole text would show.
    board->score = 5;
    clearTo(c.width, c.height);
    // Made after the setting up, so it catches the lines of loadState alone.
    LogCapture log;
    EXPECT_FALSE(board->loadState());
    // Has to stop the test when there is no line, since the next check reads the first one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
    EXPECT_EQ(board->score, 5);
    // SetUp opened four; the 42-cell save lists only Water and would leave one.
    EXPECT_EQ(board->openedElements.size(), 4u);
    for (const LevelInfo& l : board->levels) EXPECT_FALSE(l.passed);
}

const std::string kSixBySeven = [] {
    std::string cells;
    // No comma before the first name. The 42 names make 6 x 7 cells, so the save is good in itself
    // and is refused just because its board has 8 rows, 48 cells.
    for (int i = 0; i < 42; ++i) cells += i ? ",Water" : "Water";
    return "fieldContents = " + cells + ";level = 3;openedElements = Water;score = 9;version = 1.0;";
}();

INSTANTIATE_TEST_SUITE_P(
    Saves, DirectMatchBadSave,
    ::testing::Values(BadSave{"AnotherVersion", "fieldContents = Water;score = 9;version = 1.1;", 1, 1, "1.1"},
                      BadSave{"NoVersion", "fieldContents = Water;score = 9;", 1, 1, "no version"},
                      BadSave{"NoDictionary", "<save>nothing here</save>", 1, 1, "no version"},
                      BadSave{"SixBySevenIntoEightRows", kSixBySeven, 6, 8, "42 cells, not 48"},
                      BadSave{"NoBoard", "level = 3;score = 9;version = 1.0;", 2, 2, "0 cells, not 4"}),
    [](const ::testing::TestParamInfo<BadSave>& p) { return std::string(p.param.name); });

TEST_F(DirectMatchSave, WithoutASaveNothingIsLoggedOrChanged) {
    LogCapture log;
    // Having no save is no fault, so unlike a bad save it gives false without a line in the log.
    EXPECT_FALSE(board->loadState());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DirectMatchSave, SavesEverySixtySecondsOfPlayAndAfterALevelUp) {
    fill({"Water Fire"});
    // Hints are put off far beyond the minute played here, so none runs when the save is due.
    board->hintDelay = 1000;
    board->hintTimer = 1000;
    frames(3700);  // 59.2 s
    EXPECT_EQ(saved(), "<none>");
    frames(60);
    EXPECT_NE(saved(), "<none>");
    // Emptied, so that the text read below can only come from levelUp, which saves without waiting
    // for a frame.
    game->setProperty("userData", "");
    board->levelUp();
    EXPECT_EQ(Dictionary(saved()).getInt("level"), 1);
}

// Leaving the screen saves the game as it stands (a move still running counts at its end), and
// the screen's next appearance resumes that board, score and level.
TEST_F(DirectMatchSave, LeavingTheScreenSavesTheBoardAndTheNextAppearanceResumesIt) {
    std::vector<std::string> cells;
    int score = 0;
    {
        Zozeride screen;
        screen.game = game.get();
        screen.willAppear();
        for (int i = 0; i < 400; ++i) screen.update(kFrameMs);  // the board falls in and settles
        screen.score = 345;
        screen.level = 1;
        // Column by column, the order of fieldContents, so the two lists compare directly.
        for (int x = 0; x < screen.grid.getWidth(); ++x)
            for (int y = 0; y < screen.grid.getHeight(); ++y) {
                const RenderedMatch2Element* e = screen.grid.at(x, y).element;
                cells.push_back(e ? e->elementName() : "");
            }
        ASSERT_EQ(cells.size(), 42u);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), ""), 0) << "settled full";
        // Drops anything saved so far; the text read after leaving was then written by leaving.
        store("");
        screen.willDisappear();
        screen.didDisappear();
        // Read after leaving, because a running move would still add to it there; the board is
        // settled here, so it stays 345.
        score = screen.score;
    }
    const Dictionary data(saved());
    EXPECT_EQ(data.getInt("score"), score);
    EXPECT_EQ(data.getInt("level"), 1);
    std::vector<std::string> stored;
    data.getList("fieldContents", stored, ",");
    EXPECT_EQ(stored, cells);

    Zozeride again;
    again.game = game.get();
    again.willAppear();
    // One frame is enough: the resumed elements are in grid at once and don't fall in.
    again.update(kFrameMs);
    EXPECT_EQ(again.score, 345);
    EXPECT_EQ(again.level, 1);
    std::vector<std::string> resumed;
    for (int x = 0; x < again.grid.getWidth(); ++x)
        for (int y = 0; y < again.grid.getHeight(); ++y) {
            const RenderedMatch2Element* e = again.grid.at(x, y).element;
            resumed.push_back(e ? e->elementName() : "");
        }
    EXPECT_EQ(resumed, cells);
    again.willDisappear();
    again.didDisappear();
}

}  // namespace
