// The falling-blocks board's pieces apart from play: the grid and its cells, the small
// computations, the piece's busy time and highlight, the bonus target and the cell geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"
#include "minigames/fallingblocks/TargetElement.h"

namespace {

using namespace zs::test;

class FallingBoard : public FallingBlocksFixture {};

TEST_F(FallingBoard, CellsAreFreeOnlyWithoutPieceReservationOrCooldown) {
    EltsGrid grid;
    // A reservation is a bare pointer that clear leaves undeleted, so a piece on the stack can
    // serve for it.
    RenderedTetrisElement piece(nullptr);
    EXPECT_FALSE(grid.containsPiece(&piece));
    EXPECT_FALSE(grid.containsReservation(nullptr)) << "an empty grid holds nothing";
    grid.clear();
    EXPECT_EQ(grid.width, 0);

    // Width comes first here, but cells are addressed by row and then column: at(4, 5) is row 4 of
    // 7 and column 5 of 6, the last.
    grid.resize(6, 7);
    ASSERT_EQ(grid.cells.size(), 7u) << "rows outside";
    ASSERT_EQ(grid.cells[0].size(), 6u);
    EXPECT_TRUE(grid.at(0, 0).isFree());
    grid.at(2, 3).reservedBy = &piece;
    EXPECT_FALSE(grid.at(2, 3).isFree());
    EXPECT_TRUE(grid.at(2, 3).isBlocked()) << "reserved, no piece";
    EXPECT_TRUE(grid.containsReservation(&piece));
    grid.at(std::make_pair(4, 5)).cooldown = 0.05f;
    EXPECT_FALSE(grid.at(4, 5).isFree());
    EXPECT_TRUE(grid.at(4, 5).isBlocked()) << "cooling down";
    // Blocked means taken without a piece in the cell. A cell with a piece is not free and yet not
    // blocked, so the two tests are not opposites.
    grid.at(1, 1).piece = new RenderedTetrisElement(nullptr);
    EXPECT_FALSE(grid.at(1, 1).isFree());
    EXPECT_FALSE(grid.at(1, 1).isBlocked());
    grid.clear();
    EXPECT_EQ(grid.width, 6) << "clear keeps the counts";
    EXPECT_EQ(grid.height, 7);
    EXPECT_TRUE(grid.at(1, 1).isFree() && grid.at(2, 3).isFree() && grid.at(4, 5).isFree());
}

TEST_F(FallingBoard, LerpsBlendByDifficultyAndStayInTheirRange) {
    struct Case {
        float from, to, f, want;
    };
    // The blend is from + (to - from) * difficulty, held between the ends: 1.5 would give 25 and
    // becomes 20, -0.5 would give 5 and becomes 10. The third case runs downwards, 20 - 10 * 0.25
    // = 17.5.
    for (const Case& c : {Case{10, 20, 1.5f, 20}, Case{10, 20, -0.5f, 10}, Case{20, 10, 0.25f, 17.5f}}) {
        board->difficulty = c.f;
        EXPECT_FLOAT_EQ(board->lerpClamped(c.from, c.to), c.want) << c.from << " " << c.to << " " << c.f;
    }
    board->difficulty = 0.99f;
    EXPECT_EQ(board->lerpClampedInt(0, 5), 4) << "truncated";
    board->difficulty = 2;
    EXPECT_EQ(board->lerpClampedInt(5, 0), 0);
    EXPECT_FLOAT_EQ(VuvurIzed::distance({0, 0}, {3, 4}), 5);
}

TEST_F(FallingBoard, PartnersArePairedOnceAndPairsFoundEitherWay) {
    const std::vector<ReactionRecord> records = {
        {"A", "B", "C", "", ""}, {"B", "A", "D", "", ""}, {"A", "B", "E", "", ""}, {"A", "A", "F", "", ""}};
    std::vector<std::string> out = {"stale"};
    VuvurIzed::collectPartners(out, "A", records);
    EXPECT_EQ(out, (std::vector<std::string>{"B", "A"})) << "B once from three records; the self-pair gives A";
    VuvurIzed::collectPartners(out, "", records);
    EXPECT_TRUE(out.empty());

    const std::vector<ReactionRecord> stored = {{"b", "a", "x", "", ""}};
    ASSERT_NE(VuvurIzed::findPair(stored, "a", "b"), nullptr);
    EXPECT_EQ(VuvurIzed::findPair(stored, "a", "b")->result1, "x");
    EXPECT_EQ(VuvurIzed::findPair(stored, "a", "a"), nullptr);
    EXPECT_NE(VuvurIzed::findPair(records, "A", "A"), nullptr) << "an element with itself";
}

TEST_F(FallingBoard, TheReactionIndexAnswersAsTheScan) {
    board->reactions = {{"A", "B", "C", "", ""}, {"B", "A", "D", "", ""}, {"A", "A", "F", "", ""},
                        {"B", "E", "G", "", ""}, {"E", "", "H", "", ""}};
    // The index is built from the records as they stand, so replacing the vector calls for a new
    // index before the first lookup.
    board->indexReactions();
    ASSERT_NE(board->reactionOf("B", "A"), nullptr);
    EXPECT_EQ(board->reactionOf("B", "A")->result1, "C") << "the first record of the pair";
    EXPECT_EQ(board->reactionOf("A", "E"), nullptr);
    for (const char* name : {"A", "B", "E", "X", ""}) {
        std::vector<std::string> scan;
        VuvurIzed::collectPartners(scan, name, board->reactions);
        EXPECT_EQ(board->partnersOf(name), scan) << name;
        // Records are compared by address: the index and the scan must return the same entry of
        // board->reactions, which matters for A and B, a pair with two records.
        for (const char* other : {"A", "B", "E", "X"})
            EXPECT_EQ(board->reactionOf(name, other), VuvurIzed::findPair(board->reactions, name, other))
                << name << " " << other;
    }
}

TEST_F(FallingBoard, BusyTimeRunsDownAndHighlightFadesOnce) {
    RenderedTetrisElement piece(board->findElementEntry("Fire"));
    // busyTime is not held at zero: 0.1 - 0.25 leaves -0.15, and a negative rest counts as not
    // busy. The replaced timer runs the other way, up from the mark.
    piece.busyTime = 0.1f;
    piece.markReplaced();
    piece.update(0.25f);
    EXPECT_NEAR(piece.busyTime, -0.15f, 1e-6);
    EXPECT_FALSE(piece.isBusy());
    EXPECT_NEAR(piece.timers["replaced"], 0.25f, 1e-6);
    EXPECT_TRUE(piece.hasFlag(RenderedTetrisElement::kReplaced));

    // A repeated call must not stack a second fade on the first. finishEffectors jumps to the end
    // value, alpha 50 when highlighted and 0 when not.
    piece.setHighlighted(true);
    piece.setHighlighted(true);
    EXPECT_EQ(piece.getEffectors().size(), 1u) << "one fade";
    piece.finishEffectors();
    EXPECT_EQ(static_cast<int>(piece.colour.a), 50);
    piece.setHighlighted(false);
    piece.finishEffectors();
    EXPECT_EQ(static_cast<int>(piece.colour.a), 0);

    RenderedTetrisElementAim aim(board->findElementEntry("Fire"));
    EXPECT_EQ(static_cast<int>(aim.colour.a), 50);
    aim.setShown(true);
    EXPECT_TRUE(aim.getEffectors().empty()) << "already shown";
    aim.setShown(false);
    aim.setShown(false);
    EXPECT_EQ(aim.getEffectors().size(), 1u);
}

TEST_F(FallingBoard, TheTargetIsTwoReactionsAwayOrNone) {
    JsonEventRecorder events({TargetElement::kEventName});
    TargetElement target;
    const std::vector<ReactionRecord> records = {{"A", "B", "C", "", ""}, {"A", "C", "D", "", ""}};
    target.choose({"A", "B"}, records);
    EXPECT_EQ(target.name, "D") << "C is one step away, D two";
    EXPECT_EQ(events.take(), (std::vector<std::string>{
                                  "e_mt_bonus_ele {\"element\":{\"name\":\"D\",\"frame\":\"transparency\",\"size\":"
                                  "{\"slotSize\":true}},\"text\":{\"id\":\"score\",\"msg\":\"150\"}}"}));
    // X and Y occur in no record, so the old target D must be cleared. take has emptied the
    // recorder, so an event seen now would be new.
    target.choose({"X", "Y"}, records);
    EXPECT_EQ(target.name, "");
    EXPECT_TRUE(events.take().empty()) << "nothing to reach, nothing sent";
}

TEST_F(FallingBoard, CellGeometryFollowsTheOriginAndPitch) {
    board->grid.resize(6, 7);
    // Cells are given as row and column, points as x and y. From (30, 74) to (290, 386) are five
    // columns and six rows, a pitch of 52 both ways.
    EXPECT_EQ(board->cellCenter(0, 0), ofPoint(30, 74));
    EXPECT_EQ(board->cellCenter(6, 5), ofPoint(290, 386));
    EXPECT_EQ(board->cellAt({31, 75}), BoardCell(0, 0));
    // y = 100 lies 26 below the first row's centre at 74, half a pitch, and so falls to row 1.
    // Points off the board are clamped to the nearest row or column instead of being refused.
    EXPECT_EQ(board->cellAt({-50, 100}), BoardCell(1, 0)) << "left of the board: column 0";
    EXPECT_EQ(board->cellAt({100, 2000}), BoardCell(6, 1)) << "below the board: the last row";
    EXPECT_EQ(board->cellAt({2000, -300}), BoardCell(0, 5));
}

}  // namespace
