// The falling-blocks save: the "userData" text saveState writes, what loadState makes of good,
// foreign and tampered saves, when the game saves, and a game continued or replayed from it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace zs::test;
using Rows = std::vector<std::string>;
using Names = std::vector<std::string>;

class FallingSave : public FallingBlocksFixture {
protected:
    // Writes through the device so far (the game record's file among them).
    int writes() const {
        int count = 0;
        for (const auto& [path, n] : device.writeCounts) count += n;
        return count;
    }
    // The fallback text tells a missing "userData" from one that is present but empty.
    std::string saved() const { return game->getPropertyOr("userData", "<none>"); }
    Dictionary savedDictionary() const { return Dictionary(saved()); }
    // Puts a text into the game record without going through saveState, so a test can offer saves
    // that the game would not write itself.
    void store(const std::string& text) { game->setProperty("userData", text); }
    // A save of the configured 6 x 7 board with the entries given, the rest of a plain game.
    void storeWith(const std::string& entries) {
        // The size matches the configured board, as loadState refuses any other. The level is
        // fixed at 1 here, so tests of the level key write their own header.
        store("version = 1.6;gridWidth = 6;gridHeight = 7;level = 1;" + entries);
    }
    Names found() const {
        Names out;
        board->collectFoundNames(out);
        return out;
    }
    // Taken while the test object is built, after the base part that holds the device. Tests
    // compare with it rather than with zero, so writes made before it are not counted as theirs.
    const int writesAtStart = writes();

    // A list of the given number of cells with at most the first one filled: count - 1 separators,
    // so cells(3, "Fire") is Fire and two grave accents. A name put in front of cells(42) likewise
    // makes 42 entries.
    static std::string cells(int count, const std::string& first = "") {
        std::string out = first;
        for (int i = 1; i < count; ++i) out += "`";
        return out;
    }
};

TEST_F(FallingSave, TheTextHoldsEveryKeyInByteOrderWithGraveAccentLists) {
    place({"Water .", ". Fire"});
    board->grid.at(1, 1).piece->markReplaced();
    board->scoreCounter.score = 120;
    board->levelTime = 2.5f;
    board->openAtLevelStart = {"Fire", "Water"};
    board->scoreAtLevelStart = 30;
    board->swapElement = "Air";
    board->tutorial.markShown("startup");
    board->saveState();
    // The lists run row by row, with an empty entry for an empty cell in both: four cells make
    // three separators, and the marked Fire has flag 2. The size is that of the grid itself, here
    // 2 x 2, not the configured one. Key order, spacing and the nine decimals are all part of the
    // expected text.
    EXPECT_EQ(saved(),
              "contents = Water```Fire;flags = 0```2;foundElts = Air`Earth`Fire`Water;gridHeight = 2;gridWidth = 2;"
              "level = 1;openAtLevelStart = Fire`Water;playedTime = 2.500000000;score = 120;scoresAtLevelStart = 30;"
              "survivalMode = 0;swapElement = Air;tutorial = startup;version = 1.6;");
    EXPECT_EQ(writes(), writesAtStart + 1) << "the game record was saved";
}

TEST_F(FallingSave, AnEmptyGridWritesOnlySeparatorsAndNoTutorialKeyUntilAStepIsShown) {
    place({". .", ". ."});
    board->tutorial.reset();
    board->saveState();
    const Dictionary data = savedDictionary();
    // Three separators still say four cells. The fallback "-" shows that the key is there; the
    // same goes for the swap element, which is written even when empty, unlike the tutorial key.
    EXPECT_EQ(data.getString("contents", "-"), "```");
    EXPECT_EQ(data.getString("flags", "-"), "```");
    EXPECT_FALSE(data.has("tutorial"));
    EXPECT_EQ(data.getString("swapElement", "-"), "");
}

TEST_F(FallingSave, WithoutAGameRecordNothingIsSaved) {
    // Only the board's pointer is cleared; the fixture keeps the record. Saving must then do
    // nothing and loading must answer false.
    board->game = nullptr;
    board->saveState();
    EXPECT_EQ(writes(), writesAtStart);
    EXPECT_FALSE(board->loadState());
}

TEST_F(FallingSave, ARoundTripBringsBackEveryItem) {
    place({"Water . Fire", "Steam Earth .", ". Air Air"});
    board->grid.at(1, 0).piece->markReplaced();
    board->grid.at(2, 2).piece->markReplaced();
    markFound({"Steam", "Mud"});
    board->scoreCounter.score = 340;
    board->levelTime = 12.25f;
    board->openAtLevelStart = {"Fire", "Water", "Earth"};
    board->scoreAtLevelStart = 90;
    board->swapElement = "Earth";
    board->tutorial.markShown("startup");
    // place() changed the grid but not the configured size, and loadState compares the saved size
    // with the configured one. Without these two lines the save would be refused as 3 x 3.
    board->gridWidth = 3;
    board->gridHeight = 3;
    board->saveState();
    const Rows before = picture();
    const Names foundBefore = found();

    // A new game wipes the state first, so whatever matches below was read from the save and is
    // not left over.
    board->startGame(VuvurIzed::kNewGame);
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(picture(), before);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (const RenderedTetrisElement* piece = board->grid.at(r, c).piece) {
                EXPECT_EQ(piece->position, board->cellCenter(r, c));
                const bool replaced = (r == 1 && c == 0) || (r == 2 && c == 2);
                EXPECT_EQ(piece->hasFlag(RenderedTetrisElement::kReplaced), replaced) << r << "," << c;
                EXPECT_EQ(piece->colour.a, replaced ? 127.0f : 255.0f) << r << "," << c;
                // A loaded piece with the replaced look gets one effector that holds it, so it can
                // look again later as a fresh result does; an ordinary piece gets none.
                EXPECT_EQ(piece->getEffectors().size(), replaced ? 1u : 0u) << "the hold of a replaced look";
            }
    EXPECT_EQ(found(), foundBefore);
    // The four start elements, Steam and Mud.
    EXPECT_EQ(board->foundCount, 6);
    EXPECT_EQ(board->scoreCounter.score, 340);
    EXPECT_FLOAT_EQ(board->levelTime, 12.25f);
    EXPECT_EQ(board->openAtLevelStart, (Names{"Fire", "Water", "Earth"}));
    EXPECT_EQ(board->scoreAtLevelStart, 90);
    EXPECT_EQ(board->swapElement, "Earth");
    EXPECT_TRUE(board->tutorial.isShown("startup"));
    EXPECT_FALSE(board->tutorial.isRunning());
    EXPECT_FALSE(board->levels[0].completed);
    // The pool: found names that react with something, in the saved (name) order.
    EXPECT_EQ(board->reactiveElements, (Names{"Air", "Earth", "Fire", "Mud", "Steam", "Water"}));
    EXPECT_EQ(board->fallingPiece, nullptr) << "the caller spawns";

    // Comparing text with text also covers values that the checks above do not name. A second load
    // and save must change nothing.
    board->saveState();
    const std::string again = saved();
    ASSERT_TRUE(board->loadState());
    board->saveState();
    EXPECT_EQ(saved(), again) << "a loaded game saves the same text";
}

TEST_F(FallingSave, RefusedSavesStartANewGameWithOneLoggedLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The size is reported as width x height, and absent sizes read as 0. A missing version is
    // reported whatever else the text holds, and a present but empty "userData" counts as a save
    // without a version.
    const Case cases[] = {
        {"version = 1.5;gridWidth = 6;gridHeight = 7;", "version \"1.5\""},
        {"gridWidth = 6;gridHeight = 7;contents = Fire;", "no version"},
        {"Fire and water, not a dictionary", "no version"},
        {"", "no version"},
        {"version = 1.6;gridWidth = 6;gridHeight = 6;", "6 x 6, not 6 x 7"},
        {"version = 1.6;", "0 x 0, not 6 x 7"},
    };
    for (const Case& c : cases) {
        store(c.text);
        markFound({"Steam"});
        // Put there to see that a refused save clears the detached graphics, although it leaves
        // the finds alone.
        auto* detached = new graphic::StupidText(nullptr, "x");
        board->effects1.push_back(detached);
        // Made anew for each case, so the count of one line applies to that case alone.
        LogCapture log;
        EXPECT_FALSE(board->loadState()) << c.text;
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
        EXPECT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_TRUE(board->effects1.empty()) << "the detached graphics go all the same";
        EXPECT_EQ(board->fallingPiece, nullptr);
        EXPECT_TRUE(board->findElementEntry("Steam")->found) << "the rest of the game is untouched";
    }
    store("version = 1.5;gridWidth = 6;gridHeight = 7;score = 50;");
    // Continuing with a refused save starts afresh: the saved 50 points are not taken over, and
    // the Steam found in the loop is gone, which leaves the four start elements.
    board->startGame(VuvurIzed::kContinue);
    EXPECT_EQ(board->scoreCounter.score, 0) << "a new game";
    EXPECT_EQ(board->foundCount, 4);
}

TEST_F(FallingSave, NoUserDataContinuesAsANewGameAndChangesNothingFirst) {
    board->effects1.push_back(new graphic::StupidText(nullptr, "x"));
    EXPECT_FALSE(board->loadState());
    // With no "userData" at all loadState returns before it touches anything, unlike a refused
    // save: the detached graphic and the falling piece are still there.
    EXPECT_EQ(board->effects1.size(), 1u);
    EXPECT_NE(board->fallingPiece, nullptr);
    board->startGame(VuvurIzed::kContinue);
    EXPECT_EQ(board->foundCount, 4);
}

TEST_F(FallingSave, ASaveOfSixBySevenIsRefusedOnceTheLayoutAsksForEightColumns) {
    board->saveState();
    board->gridWidth = 8;
    EXPECT_FALSE(board->loadState());
    board->gridWidth = 6;
    // The same text is accepted again, so refusing a save neither erases nor changes it.
    EXPECT_TRUE(board->loadState());
}

TEST_F(FallingSave, TheVersionIsTheVersionKeyElseTheFormatVersion) {
    // A save passes when either key holds exactly "1.6", even if the other disagrees. The
    // comparison is by text, not by number: "1.60" is refused.
    const std::pair<const char*, bool> cases[] = {
        {"version = 1.6;", true},         {"version = 1.5;formatVersion = 1.6;", true},
        {"formatVersion = 1.6;", true},   {"version = 1.6;formatVersion = 1.0;", true},
        {"version = 1.5;", false},        {"version = 1.60;", false},
        {"formatVersion = 1.7;", false},  {"", false},
    };
    for (const auto& [text, accepted] : cases) EXPECT_EQ(VuvurIzed::isSaveVersionAccepted(Dictionary(text)), accepted) << text;
    EXPECT_STREQ(VuvurIzed::saveFormatVersion(), "1.6");
}

TEST_F(FallingSave, TheSavedLevelCompletesTheLevelsBeforeItAndSurvivalCompletesAll) {
    struct Case {
        const char* entries;
        bool completed[3];
    };
    // A saved level of n marks the n - 1 levels before it as completed: 1 marks none and 3 marks
    // two. A level past the last one marks all three, and so does survivalMode = 1 whatever the
    // level says.
    const Case cases[] = {
        {"level = 2;", {true, false, false}},
        {"level = 1;", {false, false, false}},
        {"level = 3;", {true, true, false}},
        {"level = 2;survivalMode = 1;", {true, true, true}},
        {"level = 2;survivalMode = 0;", {true, false, false}},
        {"level = 9;", {true, true, true}},
    };
    for (const Case& c : cases) {
        // The header is written out here because storeWith already contains level = 1, and these
        // cases bring their own level.
        store(std::string("version = 1.6;gridWidth = 6;gridHeight = 7;") + c.entries);
        ASSERT_TRUE(board->loadState()) << c.entries;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(board->levels[static_cast<std::size_t>(i)].completed, c.completed[i]) << c.entries << " level " << i + 1;
    }
}

TEST_F(FallingSave, NumbersReadAsTheirLeadingValueAndAbsentOnesAsZero) {
    storeWith("scoresAtLevelStart = 12.7;");
    // Values other than zero are set first, so that an absent key is seen to reset them and not to
    // leave them as they were.
    board->scoreCounter.score = 99;
    board->levelTime = 8;
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(board->scoreAtLevelStart, 12);
    EXPECT_EQ(board->scoreCounter.score, 0);
    EXPECT_FLOAT_EQ(board->levelTime, 0);
    // 1e30 does not fit an int and is held at the largest one, and "7x" reads as far as its digits
    // go.
    storeWith("scoresAtLevelStart = 1e30;score = 7x;playedTime = 3.5;");
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(board->scoreAtLevelStart, std::numeric_limits<int>::max()) << "held inside an int";
    EXPECT_EQ(board->scoreCounter.score, 7);
    EXPECT_FLOAT_EQ(board->levelTime, 3.5f);
}

TEST_F(FallingSave, UnknownNamesAreDroppedFromTheFindsAndTheirCellsTakeAFoundOne) {
    storeWith("foundElts = Fire`Plasma`Water`Fire`;openAtLevelStart = Fire`Plasma`;contents = Plasma" +
              cells(42) + ";");
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(found(), (Names{"Fire", "Water"}));
    // Of the five entries Plasma is unknown, the second Fire is a repeat and the last one is
    // empty, which leaves two.
    EXPECT_EQ(board->foundCount, 2) << "the unknown name and the repeated one are not counted";
    EXPECT_EQ(board->openAtLevelStart, (Names{"Fire"}));
    ASSERT_NE(board->grid.at(0, 0).piece, nullptr);
    const std::string stand = board->grid.at(0, 0).piece->elementName();
    EXPECT_TRUE(stand == "Fire" || stand == "Water") << stand;

    storeWith("foundElts = ;contents = Plasma`Fire;");
    ASSERT_TRUE(board->loadState());
    EXPECT_EQ(board->grid.at(0, 0).piece, nullptr) << "nothing found to stand in";
    ASSERT_NE(board->grid.at(0, 1).piece, nullptr);
    // A known name is placed even though it is not among the finds; loading it does not count it
    // as found either.
    EXPECT_EQ(board->grid.at(0, 1).piece->elementName(), "Fire");
    EXPECT_EQ(board->foundCount, 0);
}

TEST_F(FallingSave, ListsLongerThanTheGridFillItsCellsOnlyAndShorterOnesLeaveTheRestEmpty) {
    std::string longContents = "Fire", longFlags = "2";
    // 50 entries for a grid of 6 x 7 = 42 cells, so the last eight have no cell to go to.
    for (int i = 1; i < 50; ++i) {
        longContents += "`Water";
        longFlags += "`2";
    }
    storeWith("foundElts = Fire`Water;contents = " + longContents + ";flags = " + longFlags + ";");
    ASSERT_TRUE(board->loadState());
    int pieces = 0;
    for (const auto& row : board->grid.cells)
        for (const GridElement& cell : row)
            if (cell.piece) {
                ++pieces;
                EXPECT_TRUE(cell.piece->hasFlag(RenderedTetrisElement::kReplaced));
            }
    EXPECT_EQ(pieces, 42) << "every cell, none outside";
    EXPECT_EQ(board->grid.at(0, 0).piece->elementName(), "Fire");

    // By position the flags are empty, 2, 0, 2, 2. The first piece has an empty flag and the third
    // cell's has 0, so neither is marked; the 2s fall on empty cells and have no effect.
    storeWith("foundElts = Fire;contents = Fire``Fire;flags = `2`0`2`2;");
    ASSERT_TRUE(board->loadState());
    const Rows rows = picture();
    EXPECT_EQ(rows[0], "Fire . Fire . . .");
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r], ". . . . . .");
    EXPECT_FALSE(board->grid.at(0, 0).piece->hasFlag(RenderedTetrisElement::kReplaced));
    EXPECT_FALSE(board->grid.at(0, 2).piece->hasFlag(RenderedTetrisElement::kReplaced)) << "flag 0";
}

TEST_F(FallingSave, TheTutorialMarksComeFromTheListAndUnknownStepsAreIgnored) {
    storeWith("tutorial = `nothing`startup;");
    ASSERT_TRUE(board->loadState());
    EXPECT_TRUE(board->tutorial.isShown("startup"));
    // Loading replaces the marks and does not add to them, so the step marked by the load before
    // is unmarked again.
    storeWith("");
    ASSERT_TRUE(board->loadState());
    EXPECT_FALSE(board->tutorial.isShown("startup")) << "no key: not shown";
}

TEST_F(FallingSave, TheGameOverReplayAfterARestartBringsBackTheLevelsStart) {
    // Level one ends with six finds and 200 points; the next level then adds two finds and points.
    markFound({"Steam", "Mud"});
    board->scoreCounter.score = 200;
    board->collectFoundNames(board->openAtLevelStart);
    board->scoreAtLevelStart = 200;
    markFound({"Lava", "Sun"});
    board->scoreCounter.score = 480;
    board->saveState();

    // The program closes; the next start continues, then the board fills up.
    board = std::make_unique<VuvurIzed>();
    board->setHost(&host);
    board->loadElements(game.get());
    board->configure();
    board->startGame(VuvurIzed::kContinue);
    EXPECT_EQ(board->foundCount, 8);
    EXPECT_EQ(board->scoreCounter.score, 480);
    // Closing the game-over box replays the level. Eight finds and 480 points go back to the six
    // finds and 200 points in openAtLevelStart and scoresAtLevelStart.
    board->dialogDidClose(nullptr, VuvurIzed::kGameOverDialogId);
    EXPECT_EQ(board->scoreCounter.score, 200);
    EXPECT_EQ(found(), (Names{"Air", "Earth", "Fire", "Mud", "Steam", "Water"}));
    EXPECT_EQ(board->foundCount, 6);
}

TEST_F(FallingSave, ThePeriodicSaveComesAfterFiveSecondsOfPlayAndNotWhileABoxIsOpen) {
    place({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    board->spawnPiece();
    board->boxState = VuvurIzed::kLevelUpOpen;
    // 6.4 s, longer than the save period. The 4.8 s after the box closes do not save either, so
    // the time under the box is not counted towards it.
    frames(400);
    EXPECT_EQ(writes(), writesAtStart) << "not while a box is open";
    board->boxState = VuvurIzed::kNoBox;
    frames(300);  // 4.8 s
    EXPECT_EQ(writes(), writesAtStart);
    EXPECT_FALSE(game->hasProperty("userData"));
    // 315 frames are 5.04 s of play, just over the five seconds.
    frames(15);
    EXPECT_EQ(writes(), writesAtStart + 1);
    EXPECT_TRUE(game->hasProperty("userData"));
    frames(300);
    EXPECT_EQ(writes(), writesAtStart + 1) << "the next one after five more seconds";
}

TEST_F(FallingSave, LeavingSavesAndTheFinishEventCarriesTheSavedScore) {
    JsonEventRecorder events({"e_finish_mini_games"});
    board->scoreCounter.score = 230;
    // The order matters: willDisappear saves and stops the game, then didDisappear sends the event
    // with the score.
    board->willDisappear();
    EXPECT_EQ(Dictionary(saved()).getInt("score"), 230);
    EXPECT_EQ(board->gameState, VuvurIzed::kStopped);
    board->didDisappear();
    const Names finished = events.take();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].find("\"score\":230}"), std::string::npos) << finished[0];
}

TEST_F(FallingSave, ACompletedLevelSavesItsEndBeforeTheBox) {
    // Ten finds are the goal of level 1, so the next frame completes it.
    board->foundCount = 10;
    board->scoreCounter.score = 150;
    frames(1);
    ASSERT_EQ(application.boxes.size(), 1u);
    const Dictionary data = savedDictionary();
    // The save already names the next level, with the current score as its start. A game closed
    // while the box is open therefore continues in level 2, and a replay there goes back to 150
    // points.
    EXPECT_EQ(data.getString("level", ""), "2");
    EXPECT_EQ(data.getInt("scoresAtLevelStart"), 150);
}

}  // namespace
