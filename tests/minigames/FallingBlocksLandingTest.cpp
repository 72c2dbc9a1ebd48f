// The falling-blocks landing: which neighbours react, what they turn into, the score of each
// shape, the row blast, the bonus target, stack counts, finds and the "Void" gift, the pool of
// reactive elements, the difficulty and the two HUD events; and the animations a landing starts.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"
#include "render/ScreenScaler.h"

namespace {

using namespace zs::test;

// Tests build their boards with place(), one string a row, cells parted by blanks and "." for an
// empty one. picture() reads the grid back in the same form, so a board before and after a landing
// can be compared as text.
class FallingLanding : public FallingBlocksFixture {
protected:
    int score() const { return board->scoreCounter.score; }
};

// One row a shape: the board, the landed cell, what resolveLanding answers, the score it makes and
// the board afterwards.
struct Shape {
    const char* what;
    std::vector<std::string> rows;
    BoardCell landed;
    // In the cases here 1 comes with a row blast, 2 when the spread converts touching pieces of
    // the neighbour's or landed element, and 0 otherwise, whether or not a neighbour reacted.
    int answer;
    int points;
    std::vector<std::string> after;
};

TEST_F(FallingLanding, EachShapeScoresAndConvertsAsItShould) {
    // The result takes the reacting neighbour's cell and the landed cell empties. One reaction
    // pays 10, two pay 30. In these cases the 150 of the blast comes when at least two neighbours
    // react and no resting neighbour fails to: Water, Fire, Water over nothing gives 30 + 150 =
    // 180, while an Air below holds the score at 30. With three reacting the count adds nothing
    // and 150 stands alone.
    const Shape shapes[] = {
        {"one reacting neighbour", {". . .", ". Fire .", ". Water ."}, {1, 1}, 0, 10, {". . .", ". . .", ". Steam ."}},
        {"two reacting: 30 by count and the blast's 150",
         {". . .", "Water Fire Water", ". . ."},
         {1, 1},
         1,
         180,
         {". . .", ". . .", ". . ."}},
        {"three reacting: only the blast",
         {". . .", "Water Fire Water", "Air Earth Air"},
         {1, 1},
         1,
         150,
         {". . .", ". . .", ". . ."}},
        {"left and right reacting over a non-reacting one below: no blast",
         {". . .", "Water Fire Water", ". Air ."},
         {1, 1},
         0,
         30,
         {". . .", "Steam . Steam", ". Air ."}},
        {"an element with itself", {". . .", ". Fire .", ". Fire ."}, {1, 1}, 0, 10, {". . .", ". . .", ". Sun ."}},
        {"no partner", {". . .", ". Air .", ". Fire ."}, {1, 1}, 0, 0, {". . .", ". Air .", ". Fire ."}},
        {"same-element pieces join the first result",
         {"Water . .", "Water Water .", ". Fire ."},
         {1, 1},
         2,
         10,
         {"Steam . .", "Steam . .", ". Steam ."}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        // The shapes share one board, so the score starts from zero for each. The target is
        // cleared as well, because a shape that happened to make the target element would earn 300
        // more than its row says.
        board->scoreCounter = ScoreCounter{};
        board->target.name.clear();
        place(shape.rows);
        EXPECT_EQ(board->resolveLanding(shape.landed), shape.answer);
        EXPECT_EQ(score(), shape.points);
        EXPECT_EQ(picture(), shape.after);
    }
}

TEST_F(FallingLanding, AReactingCellReachedByTheSpreadIsConvertedOnce) {
    // Water lands under one Fire and beside another; the Fire in the corner touches both, so the
    // spread from the upper one reaches the right one, which reacted itself.
    place({". Fire Fire", ". Water Fire", ". Air ."});
    EXPECT_EQ(board->resolveLanding({1, 1}), 2);
    // The Fire above and the Fire beside are the two reacting neighbours, which makes 30. The
    // corner Fire joins through the spread and adds no points, and the Air below keeps the row
    // blast away.
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(picture(), (std::vector<std::string>{". Steam Steam", ". . Steam", ". Air ."}));
    // Replaced pieces move from the grid to effects1 to play out their end. Three Fires and the
    // Water belong there; a Steam among them would mean that a cell was converted a second time.
    // The cast skips the graphics that are not pieces, such as the score text.
    for (graphic::Graphic* item : board->effects1) {
        if (auto* piece = dynamic_cast<RenderedTetrisElement*>(item)) {
            EXPECT_NE(piece->elementName(), "Steam") << "a fresh result was replaced again";
        }
    }
    EXPECT_NE(board->grid.at(1, 2).piece->getEffectors().size(), 0u) << "the right one keeps its fuse";
}

TEST_F(FallingLanding, TheTargetPaysThreeHundredAndIsChosenAgain) {
    JsonEventRecorder events({TargetElement::kEventName});
    board->target.name = "Steam";
    place({". Fire .", ". Water ."});
    board->resolveLanding({0, 1});
    // 10 for the single reaction plus 300 for making the target element.
    EXPECT_EQ(score(), 310);
    EXPECT_NE(board->target.name, "Steam");
    // The new choice may end without a target. The event is expected just when a name was set, so
    // both outcomes pass.
    EXPECT_EQ(events.count(), board->target.name.empty() ? 0 : 1);
}

TEST_F(FallingLanding, AStackCountIsCarriedAndPaid) {
    place({"Fire", "Water"});
    // The count belongs to the resting neighbour, not to the landed piece. A count of 3 pays 3 x
    // 10 on top of the reaction's 10, and the result in that cell carries 3 + 1 = 4. The property
    // is text, hence the strings.
    board->grid.at(1, 0).piece->setProperty(VuvurIzed::kStackCountKey, "3");
    board->resolveLanding({0, 0});
    EXPECT_EQ(score(), 10 + 30);
    ASSERT_NE(board->grid.at(1, 0).piece, nullptr);
    EXPECT_EQ(board->grid.at(1, 0).piece->getProperty(VuvurIzed::kStackCountKey), "4");
}

TEST_F(FallingLanding, FindsCountOnceAndTheVoidComesAtTheHundredth) {
    JsonEventRecorder events({"e_mt_open_element"});
    EXPECT_EQ(board->foundCount, 4) << "the four start elements";
    EXPECT_TRUE(board->markFound("Steam"));
    EXPECT_FALSE(board->markFound("Steam")) << "found already";
    EXPECT_FALSE(board->findElementEntry("Steam")->isNew);
    EXPECT_EQ(board->foundCount, 5);
    // Two calls for Steam leave one event and one sound, since the second call finds it marked.
    // The pair is the number of finds and the goal of the current level, here 5 of 10.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"e_mt_open_element {\"value\":[5,10],\"playAni\":true}"}));
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"new_element"}));

    EXPECT_FALSE(board->markFound("Nowhere")) << "a name without an entry is ignored";
    board->processDiscoveries({"Nowhere"}, nullptr);
    EXPECT_EQ(board->foundCount, 5);
    std::vector<std::string> found;
    board->collectFoundNames(found);
    EXPECT_FALSE(containsName(found, "Nowhere"));
    EXPECT_FALSE(containsName(board->reactiveElements, "Nowhere"));

    // The counter is set by hand without marking 95 more entries, so count and table disagree from
    // here on. Lava makes 100 and the Void it brings makes 101; Mud then makes 102, where a
    // repeated gift would give 103.
    board->foundCount = 99;
    place({"Fire", "Earth"});
    board->resolveLanding({0, 0});  // Lava: the hundredth
    EXPECT_TRUE(board->findElementEntry("Void")->found);
    EXPECT_EQ(board->foundCount, 101);
    place({"Earth", "Water"});
    board->resolveLanding({0, 0});  // Mud
    EXPECT_EQ(board->foundCount, 102) << "no second gift";
}

TEST_F(FallingLanding, ASourceLeavesThePoolOnceAllItsPartnersAreFound) {
    markFound({"Lava"});
    board->processDiscoveries({"Lava"}, nullptr);
    // An assertion, because the later check that Lava has left the pool would also pass if it had
    // never entered it.
    ASSERT_TRUE(containsName(board->reactiveElements, "Lava"));
    // Water can leave the pool only when its own partners are found too. Dust is one of them, as
    // the kids-safe test lands it on Water.
    markFound({"Steam", "Mud", "Dust"});
    place({"Lava", "Water"});
    board->resolveLanding({0, 0});  // Stone: Lava's only partner Water is found, and all of Water's
    EXPECT_FALSE(containsName(board->reactiveElements, "Lava"));
    EXPECT_FALSE(containsName(board->reactiveElements, "Water"));
    EXPECT_FALSE(containsName(board->reactiveElements, "Stone")) << "Stone has no partner";
    EXPECT_TRUE(containsName(board->reactiveElements, "Fire")) << "Fire is no source of this reaction";
}

TEST_F(FallingLanding, KidsSafeKeepsAdultResultsOffTheBoard) {
    application.config().setString("options_kids_safe", "1");
    markFound({"Dust"});
    place({"Dust", "Water"});
    // The withheld pair behaves like one without a reaction: the answer is 0, both pieces stay and
    // nothing is scored.
    EXPECT_EQ(board->resolveLanding({0, 0}), 0);
    EXPECT_EQ(picture(), (std::vector<std::string>{"Dust", "Water"}));
    EXPECT_EQ(score(), 0);
}

TEST_F(FallingLanding, BusyOrSettlingNeighboursDoNotReact) {
    place({"Fire", "Water"});
    board->grid.at(1, 0).piece->busyTime = 0.5f;
    EXPECT_EQ(board->resolveLanding({0, 0}), 0);
    // The first obstacle is taken away before the second is set, so the next answer can come from
    // the settling flag alone.
    board->grid.at(1, 0).piece->busyTime = 0;
    board->grid.at(0, 0).piece->flags |= RenderedTetrisElement::kSettling;
    EXPECT_EQ(board->resolveLanding({0, 0}), 0) << "the landed piece itself still moves";
    EXPECT_EQ(picture(), (std::vector<std::string>{"Fire", "Water"}));
}

TEST_F(FallingLanding, DifficultyMeansFourTermsUnderTheLevelCap) {
    board->levels.clear();  // no cap, no found term
    // Six columns by seven rows. With the levels gone the found term is 0, which leaves free
    // space, time and activity to move the mean of four terms.
    board->grid.resize(6, 7);
    board->levelTime = 0;
    EXPECT_FLOAT_EQ(board->computeDifficulty(), 0.25f) << "an empty board: d = 1";
    // A piece in the top row leaves its column no free depth, so one row is enough to bring the
    // space term to 0 although the rows below are empty.
    for (int c = 0; c < 6; ++c) put({0, c}, "Air");
    EXPECT_FLOAT_EQ(board->computeDifficulty(), 0.0f) << "a full top row: d = 0";
    board->levelTime = 360;
    board->activity.counts[0].second = 2.5f;
    // (0 + 0 + 1 + 1) / 4 = 0.5: 360 seconds of level time and an activity count of 2.5 each reach
    // the full value of their term.
    EXPECT_FLOAT_EQ(board->computeDifficulty(), 0.5f) << "time and activity both 1";

    board->buildLevels();
    board->foundCount = 10;
    // Time and activity are still at 1 and alone give 0.5, so 0.3 can only come from the cap that
    // the rebuilt levels bring back.
    EXPECT_FLOAT_EQ(board->computeDifficulty(), 0.3f) << "level 1's cap";
}

TEST_F(FallingLanding, TheHudEventsCarryTheirValuesAsArrays) {
    JsonEventRecorder events({"e_mt_changed_score", "e_mt_open_element"});
    board->scoreCounter.score = 42;
    // The argument goes out as "playAni". The score travels as an array of one number, the finds
    // as a pair of count and goal.
    board->sendScoreChanged(true);
    board->sendFoundChanged(false);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"e_mt_changed_score {\"value\":[42],\"playAni\":true}",
                                                       "e_mt_open_element {\"value\":[4,10],\"playAni\":false}"}));
}

// --- Animations ---------------------------------------------------------------------------------------

TEST_F(FallingLanding, TheFuseSlidesTheLandedPieceTwelveShortAndSquashesAlongItsAxis) {
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "beside" : "below");
        // These three pieces are locals outside the grid, so no board update reaches them and the
        // test moves them on itself.
        RenderedTetrisElement landed(board->findElementEntry("Fire")), neighbour(board->findElementEntry("Water")),
            result(board->findElementEntry("Steam"));
        const ofPoint from = board->cellCenter(1, 1), to = beside ? board->cellCenter(1, 2) : board->cellCenter(2, 1);
        landed.setPosition(from);
        neighbour.setPosition(to);
        // The return value is the length of the fuse in seconds; the updates below go to its
        // middle, when the slide and the squash have reached their ends.
        EXPECT_FLOAT_EQ(board->fuseWithLanded(&landed, &neighbour, &result), 1.0f);
        landed.update(0.5f);
        neighbour.update(0.5f);
        // The unit vector along the line between the two cells lets the same formulas serve both
        // directions.
        const ofPoint u = beside ? ofPoint(1, 0) : ofPoint(0, 1);
        EXPECT_NEAR(landed.position.x, to.x - 12 * u.x, 1e-3);
        EXPECT_NEAR(landed.position.y, to.y - 12 * u.y, 1e-3);
        // The neighbour is pushed 12 past its centre while the landed piece stops 12 short of it.
        // For the piece below u.x is 0, so this checks that it keeps its column.
        EXPECT_NEAR(neighbour.position.x, to.x + 12 * u.x, 1e-3);
        EXPECT_NEAR(beside ? landed.scaleX : landed.scaleY, 0.5f, 1e-3);
        EXPECT_NEAR(beside ? landed.scaleY : landed.scaleX, 1.0f, 1e-3);
        result.finishEffectors();
        EXPECT_EQ(static_cast<int>(result.colour.a), board->replacedAlpha);
    }
}

TEST_F(FallingLanding, ALandingKeepsTheBoardStillWhileItPlays) {
    place({"Fire", "Water"});
    board->resolveLanding({0, 0});
    RenderedTetrisElement* steam = board->grid.at(1, 0).piece;
    ASSERT_NE(steam, nullptr);
    // The result's busy time and the freed cell's cooldown have the same length, so no piece
    // reacts with the one or settles into the other before the fuse is over.
    EXPECT_NEAR(steam->busyTime, 1.2f, 1e-6);
    EXPECT_NEAR(board->grid.at(0, 0).cooldown, 1.2f, 1e-6);
    EXPECT_TRUE(steam->hasFlag(RenderedTetrisElement::kReplaced));
    EXPECT_EQ(board->grid.at(0, 0).piece, nullptr);
    EXPECT_FALSE(board->effects1.empty()) << "the two old pieces and the score text";
    // The frames play it out: the detached graphics leave, the cell cools, the result stays busy.
    frames(40);
    EXPECT_GT(board->grid.at(0, 0).cooldown, 0);
    frames(60);
    EXPECT_EQ(board->grid.at(0, 0).cooldown, 0);
    EXPECT_FALSE(steam->isBusy());
    frames(120);
    EXPECT_TRUE(board->effects1.empty()) << "the score text is the last to go, after 3 s";
}

TEST_F(FallingLanding, ABlastFromColumnZeroSendsTheRowsRightTurningBack) {
    place({"Water Water", "Fire .", "Water Earth"});
    // The Fire has Water above and below and nothing to its right, so both neighbours react and
    // the blast clears its row and the rows on either side.
    ASSERT_EQ(board->resolveLanding({1, 0}), 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{". .", ". .", ". ."}));
    // This cell held the Earth, which does not touch the landing cell; it cools because its row
    // was blasted.
    EXPECT_GE(board->grid.at(2, 1).cooldown, 1.2f) << "a blasted cell cools";
    EXPECT_EQ(application.sounds.back(), "match_blast");
    // One cell width beyond the right edge of the design area, so a piece centred there is out of
    // sight.
    const float right = static_cast<float>(ScreenScaler::instance().designWidth + board->cellWidth);
    int flown = 0;
    for (graphic::Graphic* item : board->effects1) {
        auto* piece = dynamic_cast<RenderedTetrisElement*>(item);
        if (!piece) continue;
        piece->finishEffectors();
        EXPECT_FLOAT_EQ(piece->position.x, right) << piece->elementName();
        // The turn ends at -1.58 rad, but rotation reads as a positive angle: 6.2832 - 1.58 =
        // 4.7032.
        EXPECT_NEAR(piece->rotation, 2 * M_PI - 1.58, 1e-4) << "-1.58 rad";
        ++flown;
    }
    EXPECT_EQ(flown, 5) << "rows 0, 1 and 2, every piece";
}

TEST_F(FallingLanding, TheScoreTextShowsPointsSinceTheLastOneAndNothingForNone) {
    JsonEventRecorder events({"e_mt_changed_score"});
    board->scoreCounter.scoreToShow = 0;
    board->showScoreText({{1, 1}});
    EXPECT_TRUE(board->effects1.empty());
    EXPECT_EQ(events.count(), 0);
    board->scoreCounter.scoreToShow = 40;
    board->showScoreText({});
    EXPECT_TRUE(board->effects1.empty()) << "no cells";

    // The middle is taken by whole numbers: row (0 + 2) / 2 = 1 and column (0 + 3) / 2 = 1. The
    // text still says +40, so the call without cells did not use up the waiting points; this one
    // does, and sends the score event.
    board->showScoreText({{0, 0}, {2, 3}});
    ASSERT_EQ(board->effects1.size(), 1u);
    auto* text = dynamic_cast<graphic::StupidText*>(board->effects1.front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "+40");
    EXPECT_EQ(text->position, board->cellCenter(1, 1)) << "the middle cell, truncated";
    EXPECT_EQ(board->scoreCounter.scoreToShow, 0);
    EXPECT_EQ(events.count(), 1);
    text->finishEffectors();
    EXPECT_EQ(text->position, board->cellCenter(1, 1) - ofPoint(0, 80));
}

}  // namespace
