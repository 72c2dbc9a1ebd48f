// The falling-blocks pieces in play: the queue and its events, the choice of the next element,
// the spawn cell from the free depths, the game over when it is taken, the stepped fall and the
// landing with its squash and its reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"
#include "render/GraphicEffectors.h"
#include "support/LogCapture.h"

namespace {

using namespace zs::test;

class FallingPlay : public FallingBlocksFixture {
protected:
    // Counts the squash effectors on a piece, which is how the landing tests tell that it was
    // squashed.
    static int jellies(RenderedTetrisElement* piece) {
        int count = 0;
        for (graphic::Effector* e : piece->getEffectors()) count += dynamic_cast<graphic::JellyEffector*>(e) ? 1 : 0;
        return count;
    }
    // A falling piece of the element at the cell's centre, its step timing fresh.
    RenderedTetrisElement* drop(const std::string& name, const BoardCell& cell) {
        // The test never deletes the piece; the board holds it from setFallingPiece on.
        auto* piece = new RenderedTetrisElement(board->findElementEntry(name));
        piece->setPosition(board->cellCenter(cell));
        board->setFallingPiece(piece);
        return piece;
    }
};

TEST_F(FallingPlay, AnEmptyBoardSpawnsInAnyColumnAndAFullOneAmongTheEmptiest) {
    place({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    const VuvurIzed::FreeDepths empty = board->measureFreeDepths();
    // An empty column of this board is 7 deep, yet the minimum reads 6, because the search starts
    // at rows - 1 and takes only smaller depths.
    EXPECT_EQ(empty.minimum, 6) << "it starts at rows - 1 and no column is shallower";
    EXPECT_EQ(empty.maximum, 7);
    std::set<int> columns;
    // With an even draw the chance that a given column is missed in 200 tries is (5/6)^200, about
    // 1e-16, so the exact set can be expected without a fixed seed.
    for (int i = 0; i < 200; ++i) columns.insert(board->chooseSpawnCell().second);
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5}));

    // Filling column 0 to the top gives it depth 0. The other five stay at 7, the maximum, and the
    // spawn column comes from among those.
    for (int r = 0; r < 7; ++r) put({r, 0}, "Air");
    const VuvurIzed::FreeDepths one = board->measureFreeDepths();
    EXPECT_EQ(one.minimum, 0);
    EXPECT_EQ(one.columns, (std::vector<int>{0, 7, 7, 7, 7, 7}));
    columns.clear();
    for (int i = 0; i < 200; ++i) columns.insert(board->chooseSpawnCell().second);
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4, 5})) << "among the emptiest";
}

TEST_F(FallingPlay, ATakenSpawnCellEndsTheGameWithItsBox) {
    place({"Air Air", ". ."});  // narrower than the middle column: the default is kept inside
    // Both cells of the top row hold Air, so whichever column is chosen, its spawn cell is taken.
    board->spawnPiece();
    EXPECT_EQ(board->gameState, VuvurIzed::kGameOverAnim);
    EXPECT_EQ(board->fallingPiece, nullptr);
    // The board collapses first: its pieces leave the grid and fall away, shrinking and fading.
    EXPECT_EQ(picture(), (std::vector<std::string>{". .", ". ."}));
    EXPECT_EQ(board->effects1.size(), 2u);
    frames(1);
    EXPECT_TRUE(application.boxes.empty()) << "not before the pieces are gone";
    // 120 frames are 1.92 s, enough for the two pieces to fall away. The box waits for effects1 to
    // empty, so opening it depends on the collapse being played out by the frames.
    frames(120);
    EXPECT_TRUE(board->effects1.empty());
    ASSERT_EQ(application.boxes.size(), 1u);
    EXPECT_EQ(application.boxes[0].layoutPath, VuvurIzed::kGameOverBox);
}

TEST_F(FallingPlay, TheQueueIsPublishedLastFirstAndTakesFromThePool) {
    JsonEventRecorder events({"e_mt_slot_0", "e_mt_slot_1", "e_mt_slot_2"});
    // The names need no entry in the table, as publishing copies just the name. The front of the
    // queue is the next piece to fall, so slot 2 shows the coming one and slot 0 the last.
    board->queue = {"A", "B", "C"};
    board->publishQueue();
    EXPECT_EQ(events.take(),
              (std::vector<std::string>{
                  "e_mt_slot_0 {\"element\":{\"name\":\"C\",\"frame\":\"transparency\",\"size\":{\"slotSize\":true}}}",
                  "e_mt_slot_1 {\"element\":{\"name\":\"B\",\"frame\":\"transparency\",\"size\":{\"slotSize\":true}}}",
                  "e_mt_slot_2 {\"element\":{\"name\":\"A\",\"frame\":\"transparency\",\"size\":{\"slotSize\":true}}}"}));

    place({". .", ". ."});
    board->queue.clear();
    // Each refill adds one name. With a pool of two, the first two calls use up both names and the
    // third finds every pool name queued, so it falls back on the whole table.
    board->reactiveElements = {"Fire", "Water"};
    board->refillQueue();
    board->refillQueue();
    board->refillQueue();
    ASSERT_EQ(board->queue.size(), 3u);
    EXPECT_NE(board->queue[0], board->queue[1]) << "a name already queued is no candidate";
    EXPECT_TRUE(containsName({"Fire", "Water"}, board->queue[1]));
    EXPECT_NE(board->findElementEntry(board->queue[2]), nullptr) << "the third from the whole table";
    board->queue.clear();
    board->reactiveElements.clear();
    board->refillQueue();
    ASSERT_EQ(board->queue.size(), 1u) << "no candidate: any element of the table";
    EXPECT_NE(board->findElementEntry(board->queue[0]), nullptr);
}

TEST_F(FallingPlay, OneGroupIsRandomWhateverTheDifficultyAndMorePartnersWinAtZero) {
    // The candidates are grouped by how many resting pieces they react with: Fire 2, Air 1, Stone
    // 0. The difficulty then favours one end of that order.
    place({". . .", ". . .", "Water Earth Air"});
    const std::vector<std::string> candidates = {"Fire", "Air", "Stone"};
    // Fire reacts with Water and Earth, Air with Earth, Stone with none of the resting pieces.
    for (const float d : {0.0f, 1.0f}) {
        board->difficulty = d;
        std::map<std::string, int> picks;
        for (int i = 0; i < 300; ++i) ++picks[board->chooseNextElement(candidates)];
        if (d == 0) {
            // An even choice among three would give each about 100 of the 300 draws, so more than
            // 200 shows a clear preference while leaving room for chance.
            EXPECT_GT(picks["Fire"], 200) << "at difficulty 0 the most reactive";
        } else {
            EXPECT_GT(picks["Stone"], 200) << "at difficulty 1 the least";
        }
    }
    // With no resting pieces each candidate has zero partners, so the difficulty has nothing to
    // rank. Under an even draw, missing one of the three in 100 tries has a chance of (2/3)^100,
    // far below one in a billion.
    place({". .", ". ."});  // nothing to touch: one group
    for (const float d : {0.0f, 1.0f}) {
        board->difficulty = d;
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) seen.insert(board->chooseNextElement(candidates));
        EXPECT_EQ(seen.size(), 3u) << d;
    }
}

TEST_F(FallingPlay, AnEmptyTableQueuesNothingAndSpawnsNoPiece) {
    LogCapture log;
    // Table, pool and queue are emptied together, since a name left in any of them could still be
    // offered as the next piece.
    board->elements.clear();
    board->reactiveElements.clear();
    board->queue.clear();
    place({". .", ". ."});
    EXPECT_EQ(board->chooseNextElement({}), "");
    // The empty name stands for "no element" and must not enter the queue, where it would be taken
    // for a piece to spawn.
    board->refillQueue();
    EXPECT_TRUE(board->queue.empty());
    board->spawnPiece();
    EXPECT_EQ(board->fallingPiece, nullptr);
    EXPECT_TRUE(log.contains("no element")) << "logged";
}

TEST_F(FallingPlay, ThePieceStepsTwiceACellAndOnlyOnNewSteps) {
    place({". .", ". .", ". .", ". ."});
    for (const auto& [d, period] : {std::pair{0.0f, 3.5f}, std::pair{1.0f, 1.2f}}) {
        // The period is expected right after the drop, so the difficulty has to be set before it.
        // That is also why the piece is dropped anew below: the loop ends with the period of
        // difficulty 1.
        board->difficulty = d;
        drop("Fire", {0, 0});
        EXPECT_FLOAT_EQ(board->stepPeriod, period) << d;
    }
    board->difficulty = 0;
    RenderedTetrisElement* piece = drop("Fire", {0, 0});
    const float y0 = piece->position.y;
    // At difficulty 0 a cell takes 3.5 s and a half step 1.75 s. The total runs 1.0 s (no step),
    // 1.75 s (26 down), 2.25 s (still 26) and 3.5 s (52, a whole cell), where the step index is
    // back at 0.
    board->advanceFallingPiece(1.0f);
    EXPECT_FLOAT_EQ(piece->position.y, y0) << "no new step yet";
    board->advanceFallingPiece(0.75f);
    EXPECT_FLOAT_EQ(piece->position.y, y0 + 26);
    board->advanceFallingPiece(0.5f);
    EXPECT_FLOAT_EQ(piece->position.y, y0 + 26) << "still the first half";
    board->advanceFallingPiece(1.25f);
    EXPECT_FLOAT_EQ(piece->position.y, y0 + 52) << "a cell a period";
    EXPECT_EQ(board->stepIndex, 0);
}

TEST_F(FallingPlay, ALandingSquashesAndReactsAndTheNextPieceComes) {
    place({". .", ". .", ". Water"});
    board->queue = {"Earth", "Air", "Fire"};
    RenderedTetrisElement* floor = drop("Air", {1, 0});
    // The landing is called directly with its cell, without the steps that lead there. It puts the
    // piece into the grid, lets it react and brings the next piece from the front of the queue.
    board->landFallingPiece({2, 0});
    EXPECT_EQ(board->grid.at(2, 0).piece, floor);
    EXPECT_EQ(jellies(floor), 1) << "the floor: one squash";
    ASSERT_NE(board->fallingPiece, nullptr) << "the next one";
    EXPECT_EQ(board->fallingPiece->elementName(), "Earth");
    EXPECT_EQ(application.sounds.back(), "element_click");

    // On a piece that does not react: both squash.
    board->setFallingPiece(nullptr);
    RenderedTetrisElement* air = drop("Air", {0, 0});
    board->landFallingPiece({1, 0});
    EXPECT_EQ(jellies(air), 1);
    // No time has passed since the floor piece was squashed by its own landing, so it still counts
    // one: squashes do not pile up on a piece.
    EXPECT_EQ(jellies(floor), 1) << "the piece below squashed too";

    // Falling by its steps onto the Water, it reacts there.
    board->setFallingPiece(nullptr);
    RenderedTetrisElement* fire = drop("Fire", {0, 1});
    // The limit is 20 s of play, more than five cells even at the slowest period, on a board of
    // three rows. The loop ends once the board has let go of the piece; from then on the pointer
    // is compared, not followed, because the Fire may be gone.
    for (int i = 0; i < 200 && board->fallingPiece == fire; ++i) board->advanceFallingPiece(0.1f);
    ASSERT_NE(board->grid.at(2, 1).piece, nullptr);
    EXPECT_EQ(board->grid.at(2, 1).piece->elementName(), "Steam") << "it landed on the Water and reacted";
    EXPECT_EQ(board->grid.at(1, 1).piece, nullptr) << "the landed piece fused away";
    // The two landings of Air scored nothing, so the whole 10 comes from the Fire on the Water.
    EXPECT_EQ(board->scoreCounter.score, 10);
}

TEST_F(FallingPlay, AResultLooksAgainAfterItsTimeAndStaysOrLeaves) {
    place({"Fire", "Water"});
    board->resolveLanding({0, 0});
    RenderedTetrisElement* steam = board->grid.at(1, 0).piece;
    frames(90);  // 1.44 s: still in the replaced look
    EXPECT_EQ(static_cast<int>(steam->colour.a), board->replacedAlpha);
    // 110 frames are 1.76 s, so the second look falls between 1.44 s and this point. A result that
    // still has a partner gives up the replaced flag and its fainter look, and stays in its cell.
    frames(20);
    EXPECT_FALSE(steam->hasFlag(RenderedTetrisElement::kReplaced));
    EXPECT_EQ(static_cast<int>(steam->colour.a), 255) << "Steam still reacts with Air: back in full sight";
    EXPECT_EQ(board->grid.at(1, 0).piece, steam);

    place({"Lava", "Water"});
    board->resolveLanding({0, 0});
    RenderedTetrisElement* stone = board->grid.at(1, 0).piece;
    ASSERT_NE(stone, nullptr);
    // Going frame by frame stops the test just as the Stone leaves, while the cooldown of its cell
    // has hardly begun and its leaving animation is still in effects1.
    for (int i = 0; i < 200 && board->grid.at(1, 0).piece == stone; ++i) frames(1);
    EXPECT_EQ(board->grid.at(1, 0).piece, nullptr) << "Stone reacts with nothing: it leaves";
    EXPECT_GT(board->grid.at(1, 0).cooldown, 0.35f) << "and its cell stays blocked a while";
    EXPECT_TRUE(std::find(board->effects1.begin(), board->effects1.end(), stone) != board->effects1.end());
}

TEST_F(FallingPlay, APieceSettlesIntoTheFreedCellAndReactsThere) {
    place({"Air", "Fire", "Water"});
    EXPECT_EQ(board->resolveLanding({1, 0}), 0);  // Steam below, the Fire's cell cooling
    RenderedTetrisElement* air = board->grid.at(0, 0).piece;
    // 0.96 s, short of the 1.2 s for which the freed cell cools.
    frames(60);
    EXPECT_EQ(board->grid.at(0, 0).piece, air) << "the cell below still cools";
    // The loop follows the piece pointer of the bottom cell, which holds as long as the cell is
    // not empty: the Steam has a partner in Air, so it is not taken away before the Air reaches
    // it.
    for (int i = 0; i < 200 && board->grid.at(2, 0).piece->elementName() == "Steam"; ++i) frames(1);
    EXPECT_EQ(board->grid.at(0, 0).piece, nullptr);
    EXPECT_EQ(board->grid.at(2, 0).piece->elementName(), "Cloud") << "the Air came down and made Cloud with the Steam";
    // 10 for the Steam, 10 for the Cloud and 20 for a stack count of 2 at 10 each.
    EXPECT_EQ(board->scoreCounter.score, 10 + 10 + 20) << "the Steam carried two reactions: 10 each";
}

TEST_F(FallingPlay, APartnerNearTheFallingPieceWobblesEveryHintPeriod) {
    place({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "Water Air . . . ."});
    board->hintRadiusEasy = board->grid.width - 1;
    EXPECT_EQ(board->hintRadiusEasy, 5) << "columns - 1";
    board->queue = {"Fire", "Earth", "Air"};
    board->spawnPiece();
    ASSERT_NE(board->fallingPiece, nullptr);
    EXPECT_EQ(board->fallingPiece->elementName(), "Fire");
    // Two rows and two columns from the Water, inside the radius of 5. Setting the place by hand
    // frees the test from the random spawn column.
    board->fallingPiece->setPosition(board->cellCenter(4, 2));  // within reach of the floor's pieces
    RenderedTetrisElement* water = board->grid.at(6, 0).piece;
    RenderedTetrisElement* air = board->grid.at(6, 1).piece;
    auto shakes = [](RenderedTetrisElement* piece) {
        std::vector<graphic::ShakeEffector*> out;
        for (graphic::Effector* e : piece->getEffectors())
            if (auto* shake = dynamic_cast<graphic::ShakeEffector*>(e)) out.push_back(shake);
        return out;
    };
    frames(90);  // 1.44 s
    EXPECT_TRUE(shakes(water).empty()) << "not before 1.5 s";
    // 95 frames are 1.52 s, just past the hint period of 1.5 s.
    frames(5);
    const std::vector<graphic::ShakeEffector*> wobble = shakes(water);
    ASSERT_EQ(wobble.size(), 2u) << "the Fire's partner wobbles";
    EXPECT_TRUE(shakes(air).empty()) << "Air does not react with Fire";
    // The hint is two swings of 0.4 s with a rest of 0.3 s between them. Their ranges are read
    // before the loop below, which runs them to their end.
    EXPECT_FLOAT_EQ(wobble[0]->getRange().from, 0);
    EXPECT_FLOAT_EQ(wobble[0]->getRange().to, 0.4f);
    EXPECT_FLOAT_EQ(wobble[1]->getRange().from, 0.7f);
    EXPECT_FLOAT_EQ(wobble[1]->getRange().to, 1.1f);
    float widest = 0;
    // 70 frames are 1.12 s, enough for the whole 1.1 s of the wobble.
    for (int i = 0; i < 70; ++i) {
        board->update(kFrameMs);
        // A swing to the negative side may read as an angle just under a full turn. The remainder
        // folds it back around zero: 6.26 becomes about -0.023, so both sides are measured alike.
        widest = std::max(widest, std::fabs(std::remainder(water->rotation, 2 * static_cast<float>(M_PI))));
    }
    EXPECT_LE(widest, 0.0349f + 1e-4f);
    EXPECT_GT(widest, 0.03f) << "it does swing";
}

TEST_F(FallingPlay, ACompletedLevelSpinsTheBoardAwayBeforeItsBox) {
    place({". . .", ". . .", "Water Air Earth"});
    board->queue = {"Fire", "Earth", "Air"};
    board->spawnPiece();
    board->clearBoardForLevel(0.5f, 0, 4 * static_cast<float>(M_PI));
    EXPECT_EQ(picture(), (std::vector<std::string>{". . .", ". . .", ". . ."}));
    EXPECT_EQ(board->fallingPiece, nullptr);
    EXPECT_EQ(board->aim, nullptr);
    EXPECT_EQ(board->effects1.size(), 5u) << "three pieces, the falling one and its aim";
    // The clearing was called directly and not by a finished level, so the test sets the state
    // itself. The board moves on to kLevelAnimDone once effects1 is empty, here somewhere between
    // 0.48 s and 1.92 s.
    board->gameState = VuvurIzed::kLevelDone;
    frames(30);
    EXPECT_FALSE(board->effects1.empty());
    frames(90);
    EXPECT_TRUE(board->effects1.empty());
    EXPECT_EQ(board->gameState, VuvurIzed::kLevelAnimDone);
}

}  // namespace
