// The puzzle's model: counted instances, the refusals the screens ask for, the search's progress,
// hint and dead ends, and undo.

#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "support/LogCapture.h"

namespace zs::test {
namespace {

// A chain of 20 reactions from S to T, each using one K.
std::string chainReactions() {
    // S and T carry no number, so their rows stand outside the loop. The loop writes C1,K,C2 up to
    // C18,K,C19, which makes 1 + 18 + 1 = 20 rows.
    std::string table = "S,K,C1\n";
    for (int i = 1; i < 19; ++i) table += "C" + std::to_string(i) + ",K,C" + std::to_string(i + 1) + "\n";
    return table + "C19,K,T\n";
}

// Has to name what chainReactions uses: the steps between run from C1 to C19, hence the bound of
// 20 here against 19 there.
std::string chainElements() {
    std::string list = "S:G K:G T:G";
    for (int i = 1; i < 20; ++i) list += " C" + std::to_string(i) + ":G";
    return list;
}

std::vector<std::string> names(const std::vector<Game::ElementInfo*>& list) {
    std::vector<std::string> out;
    for (const Game::ElementInfo* element : list) out.push_back(element->name);
    return out;
}

using PuzzleGameTest = PuzzleFixture;

// Traced from A:3: A,A takes two and leaves A 1, B 1; A,B then takes the last of both and makes
// the target T. One table serves as the game's reactions and as the filtered rows, so the search
// knows both steps.
TEST_F(PuzzleGameTest, ReactionUsesSourcesUpAndAddsResultsAnElementCombinedWithItselfTakesTwo) {
    const char* table = "A,A,B\nA,B,T\n";
    makePuzzle({"A:G B:G T:H", "A:3", table, table});
    EXPECT_EQ(game->getProperty("showStatusBar"), "1");
    EXPECT_TRUE(game->hasEnoughSources({"A", "A"}));
    react("A", "A");
    EXPECT_EQ(count("A"), 1u);
    EXPECT_EQ(count("B"), 1u);
    EXPECT_FALSE(game->hasEnoughSources({"A", "A"}));  // one instance left
    EXPECT_TRUE(game->hasEnoughSources({"A", "B"}));
    EXPECT_FALSE(game->hasEnoughSources({"A", "Nothing"}));
    EXPECT_FALSE(game->isCompleted());
    react("A", "B");
    EXPECT_EQ(count("A"), 0u);
    // count() gives 0 for a missing element as well as for one held at 0, so the map itself is
    // asked whether A is gone.
    EXPECT_EQ(game->getOpenedElements().count("A"), 0u);  // used up: closed
    EXPECT_EQ(game->getOpenedElementsByGroup().count("G"), 0u);  // and its group with it
    EXPECT_TRUE(game->isCompleted());
    EXPECT_EQ(game->getProperty("gameWin"), "1");
    react("Nothing", "A");  // a pair the game does not know changes nothing
    EXPECT_EQ(game->getLastReactions().size(), 2u);
    EXPECT_EQ(count("B"), 0u);
}

TEST_F(PuzzleGameTest, AFirstStartWithoutASaveHoldsTheWholeStartSet) {
    // One instance of A and three of B: the episode converter of a new game used to open only A.
    writePuzzle({"A:G B:G T:G", "A:1 B:3", "A,B,T\n", "A,B,T\n"});
    makeGame(0);
    EXPECT_EQ(count("A"), 1u);
    EXPECT_EQ(count("B"), 3u);
    react("A", "B");
    // No save() stands between the reaction and this call, so what react left must reach the save
    // by itself. Beginning again from the start set would give A 1 and B 3.
    makeGame(0);  // restored from the save: what the reaction left, nothing reopened
    EXPECT_EQ(count("A"), 0u);
    EXPECT_EQ(count("B"), 2u);
}

TEST_F(PuzzleGameTest, LastReactionsKeepRepeatsAndTheNewestHundred) {
    makePuzzle({"A:G B:G T:G", "A:10", "A,A,B\n", "A,A,B\n"});
    LogicReactionInfo record(ReactionSource("A", "A"));
    // The same record is added each time: a list that merged repeats would end with one entry. The
    // loop must run past kMaxLastReactions for the cap to be what stops the growth.
    for (int i = 0; i < 130; ++i) game->addLastReaction(record);
    EXPECT_EQ(game->getLastReactions().size(), Game::kMaxLastReactions);
}

TEST_F(PuzzleGameTest, FreeSlotsCountTheGroupsThatGainInstances) {
    // G holds 10 instances; H is another group.
    makePuzzle({"A:G B:G X:G Y:H Z:H", "A:9 B:1 Y:1 Z:1", "A,B,X\nY,Z,X\n", nullptr});
    // G is full by the sum A 9 + B 1 + X 0. The cases below rest on it, so another count ends the
    // test here.
    ASSERT_EQ(game->countGroupInstances("G"), 10);
    struct Case {
        std::vector<std::string> results, sources;
        bool fits;
    };
    // The limit of 10 is held against the group's instances, less its sources, plus its results. X
    // from Y,Z gives 10 - 0 + 1 = 11 and is refused; X from A,Y gives 10 - 1 + 1 = 10 and fits;
    // X,X from A,Y gives 10 - 1 + 2 = 11. A result the episode does not define fills no group and
    // is let through.
    const Case cases[] = {
        {{"X"}, {"Y", "Z"}, false},  // one more in a full G
        {{"X"}, {"A", "Y"}, true},   // a source of G makes room
        {{"X"}, {"A", "B"}, true},   // replaces two sources of its group
        {{"Y"}, {"Y", "Z"}, true},   // H holds 2
        {{"X", "X"}, {"A", "Y"}, false},
        {{}, {"Y", "Z"}, true},
        {{"Unknown"}, {"Y", "Z"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game->canPlaceResults(c.results, c.sources, 10), c.fits)
            << c.results.size() << " results, first source " << c.sources[0];
    EXPECT_EQ(game->countGroupInstances("Nowhere"), 0);
}

TEST_F(PuzzleGameTest, GroupListsEachElementOncePerInstanceInNameOrder) {
    makePuzzle({"Pear:G Apple:G Zero:G Other:H", "Pear:2 Apple:1 Other:1", "Pear,Apple,Zero\n", nullptr});
    std::vector<Game::ElementInfo*> list;
    game->collectGroupElements("G", false, list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Apple", "Pear", "Pear"}));
    react("Pear", "Apple");  // Apple at 0 leaves the list
    // The list still holds three entries here. The call replaces them instead of appending, and an
    // unknown group leaves it empty in the same way.
    game->collectGroupElements("G", true, list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Pear", "Zero"}));
    game->collectGroupElements("Nowhere", false, list);
    EXPECT_TRUE(list.empty());
}

// Progress is the minimum less the reactions left on the shortest path, not below 0. A path of 3
// with minimum 5 gives 2 of 5; a path of 20 with minimum 15 would give -5 and reads 0 of 15; a
// target already held leaves nothing to do, so 15 of 15 and no hint.
TEST_F(PuzzleGameTest, ProgressAndHintFollowTheShortestPath) {
    struct Case {
        const char* what;
        PuzzleSpec spec;
        int done, total;
        std::string hint;
    };
    // Two routes lead to T. Through E and F it takes three reactions: A,C then A,E then F,A.
    // Through G it takes four: A,A twice, B,B and G,C. The hint must therefore be A,C and not A,A.
    const char* branches = "A,A,B\nA,C,E\nA,E,F\nB,B,G\nF,A,T\nG,C,T\n";
    const Case cases[] = {
        {"target held at the start", {"A:G T:G", "A:1 T:1", "A,A,T\n", "A,A,T\n", "T", "15"}, 15, 15, ""},
        {"path of 20, minimum 15", {chainElements(), "S:1 K:20", chainReactions(), nullptr, "T", "15"}, 0, 15, "K,S"},
        {"path of 3, minimum 5", {"A:G B:G C:G E:G F:G G:G T:G", "A:10 C:1", branches, branches, "T", "5"}, 2, 5,
         "A,C"},
        {"minimum absent", {"A:G B:G T:G", "A:2 B:1", "A,B,T\n", "A,B,T\n", "T", ""}, 14, 15, "A,B"},
    };
    for (const Case& c : cases) {
        PuzzleSpec spec = c.spec;
        // In this table of cases null means "the same rows as the game". The pointer reaches into
        // this local copy of the spec, which outlives the makePuzzle call that reads it.
        if (!spec.filtered) spec.filtered = spec.reactions.c_str();
        makePuzzle(spec);
        EXPECT_EQ(game->getProgress(), std::make_pair(c.done, c.total)) << c.what;
        // A random pick can be compared exactly because each unfinished case has a single first
        // step on its shortest path. The pair reads in name order: the row S,K gives K,S.
        EXPECT_EQ(game->pickRandomHint().source.toString(), c.hint) << c.what;
    }
}

// Both routes to T take two reactions: A,A then B,C, or A,C then A,E. Once A,A is shut out the
// other route takes over, so the hint changes while remaining() is still 2.
TEST_F(PuzzleGameTest, AReactionMadeThreeTimesRecentlyIsNotUsedBySearch) {
    const char* table = "A,A,B\nA,C,E\nA,E,T\nB,C,T\n";
    makePuzzle({"A:G B:G C:G E:G T:G", "A:10 C:1", table, table});
    EXPECT_EQ(game->pickRandomHint().source.toString(), "A,A");
    const LogicReactionInfo twice(ReactionSource("A", "A"));
    // The records are added by hand, without react, so analyse() is called to make the search take
    // them into account.
    game->addLastReaction(twice);
    game->addLastReaction(twice);
    game->solver()->analyse();
    EXPECT_EQ(game->pickRandomHint().source.toString(), "A,A") << "two uses leave one";
    game->addLastReaction(twice);
    game->solver()->analyse();
    EXPECT_EQ(game->pickRandomHint().source.toString(), "A,C");
    EXPECT_EQ(game->solver()->remaining(), 2);
}

// The path A,B then C,D is 2 long, so progress starts at 5 - 2 = 3. When C is lost,
// deadEndProgress keeps that 2, and progress goes on reading 3 of 5 from it.
TEST_F(PuzzleGameTest, DeadEndFreezesTheProgressUntilAnUndo) {
    // X,Y makes the target in the game, but the search knows only the filtered rows.
    makePuzzle({"A:G B:G C:G D:G E:G X:G Y:G T:H", "A:1 B:1 C:1 X:1 Y:1", "A,B,D\nC,D,T\nA,C,E\nX,Y,T\n",
                "A,B,D\nC,D,T\nA,C,E\n"});
    EXPECT_EQ(game->getProgress(), std::make_pair(3, 5));
    react("A", "C");  // C gone: no filtered path
    EXPECT_EQ(game->getProperty("deadEndProgress"), "2");
    EXPECT_EQ(game->pickRandomHint().source.toString(), "");
    EXPECT_EQ(game->getProgress(), std::make_pair(3, 5));
    react("X", "Y");  // the target is held: the search says 0, the progress stays frozen
    EXPECT_TRUE(game->isCompleted());
    EXPECT_EQ(game->getProgress(), std::make_pair(3, 5));

    game->undo(&application.board);  // still a dead end at the frozen value: the win is withdrawn
    EXPECT_EQ(game->getProperty("deadEndProgress"), "2");
    EXPECT_FALSE(game->isCompleted());
    EXPECT_EQ(game->getProperty("showWinDlg"), "0");
    // Unlike the completed state, gameWin outlasts the undo.
    EXPECT_EQ(game->getProperty("gameWin"), "1");

    // Gives A and C back; -1 is the value that stands for no dead end.
    game->undo(&application.board);  // out of the dead end: the search leads again
    EXPECT_EQ(game->getProperty("deadEndProgress"), "-1");
    EXPECT_EQ(game->getProgress(), std::make_pair(3, 5));
    EXPECT_EQ(game->pickRandomHint().source.toString(), "A,B");
}

TEST_F(PuzzleGameTest, UndoOfAWinWithNoPathLeftKeepsTheWin) {
    // Only the game knows X,Y: the search never finds a path, the won state needs 0.
    makePuzzle({"A:G B:G X:G Y:G T:H", "X:1 Y:1", "X,Y,T\n", "A,B,T\n"});
    react("X", "Y");
    ASSERT_TRUE(game->isCompleted());
    ASSERT_EQ(game->solver()->remaining(), 0);
    // The value frozen by this undo is 0 reactions left, which reads as 5 - 0 = 5 of 5 and so
    // counts as won.
    game->undo(&application.board);
    EXPECT_EQ(game->getProperty("deadEndProgress"), "0");
    EXPECT_EQ(game->getProgress(), std::make_pair(5, 5));
    EXPECT_TRUE(game->isCompleted());
    // Withdrawing a win writes "0", so the property being absent shows that no withdrawal took
    // place.
    EXPECT_FALSE(game->hasProperty("showWinDlg"));
}

TEST_F(PuzzleGameTest, UndoOfTheWinWithdrawsItAndPostsTheReactionBackwards) {
    const char* table = "A,A,D\nC,D,T\n";
    makePuzzle({"A:G C:G D:G T:H", "A:2 C:1", table, table});
    react("A", "A");
    react("C", "D");
    ASSERT_TRUE(game->isCompleted());
    // No screen runs in this test, so the mark of a shown win box is set by hand for undo to put
    // back.
    game->setProperty("showWinDlg", "1");
    game->undo(&application.board);
    EXPECT_FALSE(game->isCompleted());
    EXPECT_EQ(game->getProperty("showWinDlg"), "0");
    EXPECT_EQ(count("T"), 0u);
    EXPECT_EQ(count("C"), 1u);
    EXPECT_EQ(count("D"), 1u);
    EXPECT_EQ(game->getProgress(), std::make_pair(4, 5));
    {
        const std::string text = application.board.popMessage(PuzzleGame::kUndoQueue);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
        JsonDocument posted(text);
        std::vector<std::string> members;
        for (JsonNode member : posted.rootNode().children()) members.push_back(member.name());
        EXPECT_EQ(members, (std::vector<std::string>{"game", "sources", "results", "isUndo"}));
        const JsonNode root = posted.rootNode();
        EXPECT_EQ(root.child("game").getString(), "puz");
        // The reaction C,D,T is posted turned round: its result T is the one source, and C and D
        // are the results.
        EXPECT_EQ(root.child("sources").childCount(), 1);
        EXPECT_EQ(root.child("sources").at(0).getString(), "T");
        EXPECT_EQ(root.child("results").at(0).child("name").getString(), "C");
        EXPECT_EQ(root.child("results").at(1).child("name").getString(), "D");
        // The type is checked apart from the value, so "new" must be written as a JSON bool and
        // not as a number or a string.
        EXPECT_EQ(root.child("results").at(1).child("new").type(), JSON_BOOL);
        EXPECT_FALSE(root.child("results").at(1).child("new").getBool());
        EXPECT_TRUE(root.child("isUndo").getBool());
    }

    game->undo(&application.board);  // A,A: two instances back
    EXPECT_EQ(count("A"), 2u);
    EXPECT_EQ(count("D"), 0u);
    EXPECT_FALSE(game->isReactionMade(LogicReactionInfo(ReactionSource("A", "A"))));
    JsonDocument posted(application.board.popMessage(PuzzleGame::kUndoQueue));
    const JsonNode results = posted.rootNode().child("results");
    // A,A comes back as two entries, not as one with a count. ASSERT, because the next lines index
    // into the array.
    ASSERT_EQ(results.childCount(), 2);
    EXPECT_EQ(results.at(0).child("name").getString(), "A");
    EXPECT_EQ(results.at(1).child("name").getString(), "A");
    EXPECT_EQ(posted.rootNode().child("sources").at(0).getString(), "D");

    game->undo(&application.board);  // nothing left to undo: nothing posted, nothing changed
    EXPECT_FALSE(application.board.hasMessages(PuzzleGame::kUndoQueue));
    EXPECT_EQ(count("A"), 2u);
}

TEST_F(PuzzleGameTest, PuzzlePropertiesSurviveASave) {
    const char* table = "A,B,T\n";
    writePuzzle({"A:G B:G T:G", "A:1 B:1", table, table});
    makeGame(1);
    react("A", "B");
    game->setProperty("showWinDlg", "1");
    // The path of this puzzle is one reaction long, so a 4 read after the restore can only come
    // from this line by way of the save.
    game->setProperty("deadEndProgress", "4");
    game->save();
    makeGame(0);
    EXPECT_EQ(game->getProperty("gameWin"), "1");
    EXPECT_EQ(game->getProperty("showWinDlg"), "1");
    EXPECT_EQ(game->getProperty("deadEndProgress"), "4");
    EXPECT_TRUE(game->isCompleted());
    EXPECT_EQ(count("T"), 1u);
    EXPECT_EQ(game->getLastReactions().size(), 1u);
}

TEST_F(PuzzleGameTest, SearchExpandsAtMost2999States) {
    // Eight reactions that each keep their element and never make the target: 4^8 states.
    std::string elements = "T:G", start, table;
    for (int i = 0; i < 8; ++i) {
        const std::string e = "E" + std::to_string(i);
        elements += " " + e + ":G";
        start += e + ":10 ";
        table += e + "," + e + "," + e + "\n";
    }
    // Each row takes two instances and gives one back, and the search uses a reaction at most
    // three times, so 10 - 3 = 7 are left at the least. No element runs out, and it is the budget
    // that stops the search.
    makePuzzle({elements, start, table, table.c_str()});
    EXPECT_EQ(game->solver()->expansions(), PuzzleSolver::kBudget - 1);
    // Running out of budget ends like finding no path: the whole minimum of 5 is frozen and there
    // is no hint.
    EXPECT_EQ(game->getProperty("deadEndProgress"), "5");
    EXPECT_EQ(game->pickRandomHint().source.toString(), "");
}

TEST_F(PuzzleGameTest, BadDataGivesDefaultsAndLogs) {
    {
        // The capture must exist before the game is made, since the lines looked for are logged
        // while it is set up.
        LogCapture log;
        makePuzzle({"A:G B:G T:G", "A:1 B:1", "A,B,T\n", "A,B,T\nbroken\nA,A\n", "T", "0"});
        EXPECT_EQ(game->getProgress(), std::make_pair(14, 15)) << "0 reads as 15";
        EXPECT_TRUE(log.contains("minimumReactions")) << "the minimum's line";
        EXPECT_TRUE(log.contains("data/ep/puz/filtered.csv:2")) << "the broken row's file and line";
        // Both bad rows are dropped, the one without commas and the one with only two fields; the
        // good row still serves the search.
        EXPECT_EQ(game->solver()->filteredReactions().size(), 1u);
        EXPECT_EQ(game->pickRandomHint().source.toString(), "A,B");
    }
    {
        LogCapture log;
        makePuzzle({"A:G B:G T:G", "A:1 B:1", "A,B,T\n", nullptr, "T", "abc"});
        EXPECT_TRUE(game->solver()->filteredReactions().empty());
        // "abc" reads as 15 too, and with no path the whole of it is frozen: 15 - 15 = 0.
        EXPECT_EQ(game->getProgress(), std::make_pair(0, 15)) << "no table: a dead end at the start";
        EXPECT_EQ(game->getProperty("deadEndProgress"), "15");
    }
    {
        writePuzzle({"A:G T:G", "A:1 T:1", "A,A,T\n", nullptr, "T", "6"});
        // The first block left a filtered.csv on this device. The property is set after
        // writePuzzle, which makes the episode anew, and before makeGame, which builds the game
        // from it.
        device.dataFiles.erase("data/ep/puz/filtered.csv");
        episode->setProperty("filteredReactions", "missing.csv");
        LogCapture log;
        makeGame(1);
        EXPECT_TRUE(log.contains("missing.csv"));
        EXPECT_EQ(game->getProgress(), std::make_pair(6, 6)) << "a missing table, the target held";
        // Absent and -1 both pass: a held target is no dead end, even without a table.
        EXPECT_FALSE(game->hasProperty("deadEndProgress") && game->getProperty("deadEndProgress") != "-1");
    }
}

}  // namespace
}  // namespace zs::test
