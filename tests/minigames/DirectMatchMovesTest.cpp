// The match-three moves on small boards: what each reaction scores, where its results act, what
// a failed move does, and the shuffle.

#include <gtest/gtest.h>

#include "DirectMatchSupport.h"
#include "minigames/directmatch/MoveAnimations.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;
using Rows = std::vector<std::string>;

class DirectMatchMoves : public BoardFixture {
protected:
    void SetUp() override {
        board->openedElements = {"Fire", "Water", "Earth", "Air"};
        board->applyOpenedElements(board->openedElements);
    }
    // Every score the board announced, in order.
    std::vector<int> scores() const {
        std::vector<int> out;
        for (const std::string& line : recorder.lines) {
            JsonDocument doc(line.substr(line.find(' ') + 1));
            out.push_back(JsonNode(doc.root(), &doc).child("value").asInt(-1));
        }
        return out;
    }
    JsonEventRecorder recorder{"e_bj_changed_score"};
};

struct MoveCase {
    const char* name;
    Rows board;
    Cell from, to;
    int score;
    std::vector<int> scores;  // every announced score
    Rows after;               // the board once the move is over, before the refill
    int chainLength;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class DirectMatchMoveTable : public DirectMatchMoves, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DirectMatchMoveTable, ScoresAndLeavesTheBoard) {
    const MoveCase& c = GetParam();
    fill(c.board);
    move(c.from, c.to);
    playActions();
    EXPECT_EQ(board->score, c.score);
    EXPECT_EQ(scores(), c.scores);
    EXPECT_EQ(picture(), c.after);
    EXPECT_EQ(board->chainLength, c.chainLength);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, DirectMatchMoveTable,
    ::testing::Values(
        // 100 for the new Steam, 10 for a one-result reaction with no chain; Earth does not react.
        MoveCase{"one_result_no_partner", {"Water Fire Earth"}, {0, 0}, {1, 0}, 110, {100, 110}, {". . Earth"}, 0},
        // The element with itself.
        MoveCase{"self_reaction", {"Fire Fire Earth"}, {0, 0}, {1, 0}, 110, {100, 110}, {". . Earth"}, 0},
        // Steam reacts with Air (chain 1: 20), Cloud with Water below it (chain 2: 30).
        MoveCase{"chain", {"Water Fire Air", ". Earth Water"}, {0, 0}, {1, 0}, 360,
                 {100, 110, 210, 230, 330, 360}, {". . .", ". Earth ."}, 2},
        // Steam has two reacting neighbours: the chain grows by 2, both react at once (30 each);
        // the second Cloud is no longer new.
        MoveCase{"two_partners", {"Water Fire Air", "Earth Air Earth"}, {0, 0}, {1, 0}, 270,
                 {100, 110, 210, 240, 270}, {". . .", "Earth . Earth"}, 2},
        // Two results sweep the row from the pair at its left end: only to the right, only the
        // cells that held an element count: 200 new + 10 x (2 + 3).
        MoveCase{"two_results_row_end", {"Earth Fire Water . Air", "Air Air Air Air Air"}, {0, 0}, {1, 0}, 250,
                 {200, 250}, {". . . . .", "Air Air Air Air Air"}, 0},
        // A pair in a column sweeps the column on both sides of cell A.
        MoveCase{"two_results_column", {"Air Water", "Earth Water", "Fire Water", "Air Water"}, {0, 1}, {0, 2}, 250,
                 {200, 250}, {". Water", ". Water", ". Water", ". Water"}, 0},
        // Three results at a corner with the rest of the cross empty: 300 new + 150.
        MoveCase{"three_results_corner", {"Water Air .", ". Earth Earth", ". Earth Earth"}, {1, 0}, {0, 0}, 450,
                 {300, 450}, {". . .", ". Earth Earth", ". Earth Earth"}, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST_F(DirectMatchMoves, ResultsOpenAndReportToTheGameRecord) {
    fill({"Water Fire Earth"});
    move({0, 0}, {1, 0});
    playActions();
    EXPECT_EQ(board->openedElements, (std::vector<std::string>{"Fire", "Water", "Earth", "Air", "Steam"}));
    EXPECT_TRUE(board->findElement("Steam")->opened);
    EXPECT_TRUE(game->isElementOpen("Steam")) << "the game record took the reaction";
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"new_element"}));
    EXPECT_EQ(board->tutorial.triggered, (std::vector<std::string>{"match", "new_element"}));
}

TEST_F(DirectMatchMoves, AFailedMoveBouncesBackAndSaysNoAtItsEnd) {
    fill({"Earth Water"});
    move({0, 0}, {1, 0});
    ASSERT_EQ(board->actions.size(), 1u);
    EXPECT_EQ(board->grid.elementAt({0, 0}), nullptr) << "the action holds both sprites";
    double t = 0;
    while (!board->actions.front()->isFinished()) {
        EXPECT_TRUE(application.sounds.empty()) << "no sound before the end, at " << t;
        board->actions.front()->update(0.001f);
        t += 0.001;
    }
    EXPECT_NEAR(t, 0.375, 0.002);
    playActions();
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"no"}));
    EXPECT_EQ(picture(), (Rows{"Earth Water"}));
    EXPECT_EQ(board->grid.elementAt({0, 0})->position, board->cellCentre({0, 0}));
    EXPECT_EQ(board->score, 0);
    EXPECT_EQ(board->tutorial.triggered, (std::vector<std::string>{"nomatch"}));
}

TEST_F(DirectMatchMoves, AMoveFromAnEmptyCellDoesNothing) {
    fill({". Water"});
    board->addAction(new SuccessfullMatchAction(board.get(), {0, 0}, {1, 0}));
    board->addAction(new UnsuccessfullMatchAction(board.get(), {1, 0}, {0, 0}));
    EXPECT_TRUE(board->noActionsRunning()) << "finished at once, deleted at once";
    EXPECT_EQ(picture(), (Rows{". Water"}));
    EXPECT_TRUE(application.sounds.empty());
}

TEST_F(DirectMatchMoves, KidsSafeForbidsTheAdultReaction) {
    application.config().setString("options_kids_safe", "1");
    fill({"Earth Air"});
    EXPECT_EQ(board->findReaction("Earth", "Air"), nullptr);
    application.config().setString("options_kids_safe", "0");
    EXPECT_NE(board->findReaction("Earth", "Air"), nullptr);
}

TEST_F(DirectMatchMoves, AShuffleOfAFullBoardEndsAfterItsLastExplosion) {
    Rows rows(7, "Fire Water Earth Air Fire Water");
    fill(rows);
    board->fallingGrid.at(2, 3).element = new RenderedMatch2Element(board->findElement("Air"));
    board->queueShuffle();
    ASSERT_EQ(board->shuffleActions.size(), 1u);
    auto* shuffle = dynamic_cast<ShuffleFieldAction*>(board->shuffleActions.front());
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(shuffle->swept.size(), 42u);
    EXPECT_EQ(board->fallingGrid.at(2, 3).element, nullptr) << "falling elements vanish";
    EXPECT_EQ(picture(), Rows(7, ". . . . . ."));
    double t = 0;
    while (!shuffle->isFinished()) {
        shuffle->update(0.001f);
        t += 0.001;
    }
    EXPECT_NEAR(t, 1.625 + 0.625, 0.003);
}

TEST_F(DirectMatchMoves, ALevelCompleteOfAnEmptyBoardEndsAtOnce) {
    fill({". ."});
    board->queueLevelComplete();
    ASSERT_EQ(board->shuffleActions.size(), 1u);
    EXPECT_TRUE(board->shuffleActions.front()->isFinished());
}

TEST_F(DirectMatchMoves, ClosingTheBoardMidMoveDropsTheResults) {
    fill({"Water Fire Earth"});
    move({0, 0}, {1, 0});
    board.reset();
    EXPECT_TRUE(application.boxes.empty());
    EXPECT_FALSE(game->isElementOpen("Steam")) << "a move cut short is not reported";
}

}  // namespace
