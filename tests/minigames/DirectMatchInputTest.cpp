// The player's input on small match-three boards: drags and taps into moves, the selection, the
// HUD buttons and keys, the search for moves, hints on their timer and the no-moves shuffle.

#include <gtest/gtest.h>

#include <cmath>

#include "DirectMatchSupport.h"
#include "minigames/directmatch/ShakeEffector.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;
using Rows = std::vector<std::string>;

// Water and Fire react (Steam); Earth and Fire react (Lava, Ash); Water with Water or Earth does not.
const Rows kBoard = {
    "Water Water Earth",
    "Water Water Water",
    "Earth Water Fire",
};

class DirectMatchInput : public BoardFixture {
protected:
    void SetUp() override {
        board->openedElements = {"Fire", "Water", "Earth", "Air"};
        board->applyOpenedElements(board->openedElements);
        fill(kBoard);
    }
    // The centre of a cell in widget units (cells are 52 wide from (4, 35)).
    static ofPoint centre(const Cell& c) { return ofPoint(4 + c.x * 52 + 26, 35 + c.y * 52 + 26); }
    void press(const Cell& c, int dx = 0, int dy = 0) {
        board->pointerPressed(static_cast<int>(centre(c).x) + dx, static_cast<int>(centre(c).y) + dy);
    }
    void drag(const Cell& c, int dx, int dy) {
        board->pointerDragged(static_cast<int>(centre(c).x) + dx, static_cast<int>(centre(c).y) + dy);
    }
    void release(const Cell& c, int dx = 0, int dy = 0) {
        board->pointerReleased(static_cast<int>(centre(c).x) + dx, static_cast<int>(centre(c).y) + dy);
    }
    void tap(const Cell& c) {
        press(c);
        release(c);
    }
    // The one running move as "a->b" (cells as "x,y"), "" for none.
    std::string runningMove() const {
        // More than one action gives "several", so a drag that starts a second move can't pass for
        // one.
        if (board->actions.size() != 1) return board->actions.empty() ? "" : "several";
        FieldAction* action = board->actions.front();
        auto text = [](const Cell& a, const Cell& b) {
            return std::to_string(a.x) + "," + std::to_string(a.y) + "->" + std::to_string(b.x) + "," +
                   std::to_string(b.y);
        };
        if (auto* ok = dynamic_cast<SuccessfullMatchAction*>(action)) return "react " + text(ok->cellA, ok->cellB);
        if (auto* no = dynamic_cast<UnsuccessfullMatchAction*>(action)) return "fail " + text(no->cellA, no->cellB);
        return "other";
    }
    static bool rocks(RenderedMatch2Element* e) {
        // Exactly one effector is asked for, so a tap that added a second shake on top of the
        // first would fail here.
        if (!e || e->getEffectors().size() != 1) return false;
        return dynamic_cast<ShakeEffector*>(e->getEffectors().front()) != nullptr;
    }
    int hintSounds() const {
        return static_cast<int>(std::count(application.sounds.begin(), application.sounds.end(), "hint"));
    }
};

TEST_F(DirectMatchInput, CellAtSplitsTheFieldIntoCellsAndNothingLeftOrAbove) {
    EXPECT_EQ(board->cellAt(4, 35), (Cell{0, 0}));
    // A cell spans 52 units from its first: x 4 to 55 is column 0 and 56 starts column 1; y 35 to
    // 86 is row 0.
    EXPECT_EQ(board->cellAt(55, 86), (Cell{0, 0}));
    EXPECT_EQ(board->cellAt(56, 87), (Cell{1, 1}));
    // One unit left of the field needs its own check: -1 / 52 in whole numbers is 0 and would give
    // column 0.
    EXPECT_EQ(board->cellAt(3, 100), (Cell{-1, -1}));
    EXPECT_EQ(board->cellAt(100, 34), (Cell{-1, -1}));
    EXPECT_EQ(board->cellAt(4 + 52 * 9, 35), (Cell{9, 0})) << "beyond the board, for Grid::contains to refuse";
    EXPECT_TRUE(LayoutMatchDirect::isAdjacent({1, 1}, {1, 0}));
    EXPECT_FALSE(LayoutMatchDirect::isAdjacent({1, 1}, {2, 2}));
    EXPECT_FALSE(LayoutMatchDirect::isAdjacent({1, 1}, {1, 1}));
}

struct DragCase {
    const char* name;
    Cell from;
    int dx, dy;
    std::string move;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class DirectMatchDrag : public DirectMatchInput, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DirectMatchDrag, PicksTheNeighbourOfTheLongerAxis) {
    const DragCase& c = GetParam();
    press(c.from);
    drag(c.from, c.dx, c.dy);
    // A move starts when the drag passes 5 units on an axis, so (5, 5) starts none. The longer
    // axis picks the neighbour: (6, 2) goes right. At a tie the vertical one wins: (6, 6) goes
    // down. The four neighbours of (1, 1) are Water, like itself, so the moves from it all read
    // "fail" and only the direction differs.
    EXPECT_EQ(runningMove(), c.move);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DirectMatchDrag,
    ::testing::Values(DragCase{"SixRightTwoDown", {1, 1}, 6, 2, "fail 1,1->2,1"},
                      DragCase{"ExactlyFiveIsNoDrag", {1, 1}, 5, 5, ""},
                      DragCase{"SixBothWaysGoesDown", {1, 1}, 6, 6, "fail 1,1->1,2"},
                      DragCase{"Left", {1, 1}, -9, 3, "fail 1,1->0,1"},
                      DragCase{"Up", {1, 1}, 0, -6, "fail 1,1->1,0"},
                      DragCase{"OutOfTheRightColumn", {2, 1}, 20, 0, ""},
                      DragCase{"OutOfTheTopRow", {0, 0}, 0, -20, ""}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST_F(DirectMatchInput, DragOffTheBoardOnlyClearsTheSelection) {
    tap({2, 1});
    // Checked first, as the clearing below would prove nothing if nothing had been selected.
    ASSERT_TRUE(rocks(board->grid.elementAt({2, 1})));
    press({2, 1});
    // 20 to the right of column 2 points at column 3, which the board doesn't have.
    drag({2, 1}, 20, 0);
    EXPECT_EQ(board->selectedCell, (Cell{-1, -1}));
    EXPECT_TRUE(board->grid.elementAt({2, 1})->getEffectors().empty());
    EXPECT_EQ(runningMove(), "");
}

TEST_F(DirectMatchInput, TapsSelectRestartMoveTheSelectionAndTryTheMove) {
    tap({0, 0});
    EXPECT_EQ(board->selectedCell, (Cell{0, 0}));
    RenderedMatch2Element* first = board->grid.elementAt({0, 0});
    ASSERT_TRUE(rocks(first));
    frames(3);
    EXPECT_NE(first->rotation, 0.0f) << "it rocks";

    tap({0, 0});
    EXPECT_EQ(board->selectedCell, (Cell{0, 0}));
    EXPECT_TRUE(rocks(first)) << "a second tap restarts the rocking with one effector";
    // The shake had run for three frames, so a time of 0 shows that the second tap began it anew.
    EXPECT_EQ(first->getEffectors().front()->getTime(), 0.0f);

    tap({1, 1});
    EXPECT_EQ(board->selectedCell, (Cell{1, 1})) << "a diagonal tap moves the selection";
    EXPECT_TRUE(first->getEffectors().empty());
    // The shake is cut off in mid-swing, so rotation and position have to be put back; otherwise
    // the sprite could stay tilted.
    EXPECT_EQ(first->rotation, 0.0f);
    EXPECT_EQ(first->position, centre({0, 0}));
    EXPECT_EQ(runningMove(), "");

    // (2, 1) touches the selected (1, 1), so this tap tries the move, from the selected cell to
    // the tapped one, and gives up the selection.
    tap({2, 1});
    EXPECT_EQ(runningMove(), "fail 1,1->2,1") << "a neighbour's tap tries the move " << board->actions.size() << " " << board->shuffleActions.size() << " " << board->elementsFalling();
    EXPECT_EQ(board->selectedCell, (Cell{-1, -1}));
}

TEST_F(DirectMatchInput, AReleaseMoreThanFiveFromItsPressIsNoTap) {
    press({0, 0});
    release({0, 0}, 6, 0);
    EXPECT_EQ(board->selectedCell, (Cell{-1, -1}));
    press({0, 0});
    // The limit holds for each axis by itself: (5, -5) is about 7.1 away in a straight line and is
    // still a tap.
    release({0, 0}, 5, -5);
    EXPECT_EQ(board->selectedCell, (Cell{0, 0}));
}

TEST_F(DirectMatchInput, NoTapOrDragWhileAMoveRunsButPressAndReleaseStillAnswer) {
    board->tryMove({0, 0}, {0, 1});
    ASSERT_EQ(runningMove(), "fail 0,0->0,1");
    // (82, 113) is the centre of cell (1, 1): 4 + 52 + 26 and 35 + 52 + 26. The answer true says
    // that the board took the press, though no move comes of it.
    EXPECT_TRUE(board->pointerPressed(82, 113));
    drag({1, 1}, 20, 0);
    EXPECT_TRUE(board->pointerReleased(82, 113));
    EXPECT_EQ(runningMove(), "fail 0,0->0,1");
    EXPECT_EQ(board->selectedCell, (Cell{-1, -1}));
}

TEST_F(DirectMatchInput, PossibleMovesListEachReactingPairFromBothSides) {
    using Move = LayoutMatchDirect::Move;
    // The comparison covers the order too: column by column, top to bottom within one, and for the
    // Fire up before left. The Fire at (2, 2) has two Water neighbours, and both pairs are listed
    // from both ends, which makes four.
    const std::vector<Move> expected = {
        {{1, 2}, {2, 2}},  // column 1: Water right to Fire
        {{2, 1}, {2, 2}},  // column 2: Water above Fire
        {{2, 2}, {2, 1}},  // Fire up to Water
        {{2, 2}, {1, 2}},  // Fire left to Water
    };
    EXPECT_EQ(board->findPossibleMoves(), expected);
}

TEST_F(DirectMatchInput, KidsSafeDropsPairsWhoseResultIsAdult) {
    fill({"Earth Air"});
    EXPECT_EQ(board->findPossibleMoves().size(), 2u);
    // The option is looked up at the call, so it acts on a board that is already filled.
    application.config().setString("options_kids_safe", "1");
    EXPECT_TRUE(board->findPossibleMoves().empty());
}

TEST_F(DirectMatchInput, ABoardWithoutAReactingPairQueuesOneShuffle) {
    board->checkNoMoves();
    EXPECT_TRUE(board->shuffleActions.empty());
    // This board holds only Water and one Earth, and neither Water with Water nor Water with Earth
    // reacts.
    fill({"Water Water", "Earth Water"});
    board->checkNoMoves();
    EXPECT_EQ(board->shuffleActions.size(), 1u);
}

TEST_F(DirectMatchInput, KeyXHintsOnlyWithAMove) {
    fill({"Water Water", "Earth Water"});
    board->keyPressed('x');
    EXPECT_TRUE(application.sounds.empty());
    fill(kBoard);
    board->keyPressed('x');
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"hint"}));
    // The comparison can be exact because no frame has run since the key. The 11 seconds are the
    // same wait that follows a timed hint.
    EXPECT_EQ(board->hintTimer, 11.0f);
}

TEST_F(DirectMatchInput, KeyZQueuesAShuffle) {
    board->keyPressed('z');
    EXPECT_EQ(board->shuffleActions.size(), 1u);
}

TEST_F(DirectMatchInput, KeyPFreezesTheBoardButNotTheHudUntilPressedAgain) {
    auto* notice = new graphic::RenderedText(nullptr, "notice");
    notice->addEffector(new graphic::AlphaEffector(graphic::Range{0.0f, 1.0f}, graphic::Range{255, 0}));
    board->hud.add(notice);
    // Started before the pause, so there is something to hold: a failed move takes 0.375 seconds
    // and would be long over after 200 frames, which are 3.2 seconds.
    board->tryMove({0, 0}, {0, 1});
    board->keyPressed('p');
    EXPECT_EQ(board->pauseDepth, 1);
    frames(200);
    EXPECT_EQ(runningMove(), "fail 0,0->0,1") << "the move waits";
    EXPECT_TRUE(board->pointerPressed(82, 113) == false) << "a paused board lets the press go on";
    EXPECT_TRUE(notice->effectorsFinished()) << "the HUD still runs";
    board->keyPressed('p');
    EXPECT_EQ(board->pauseDepth, 0);
    frames(200);
    EXPECT_EQ(runningMove(), "");
}

// A HUD button of a fixed size.
class Button : public graphic::Graphic {
public:
    Button(const std::string& name, const ofPoint& at) {
        // These two properties make a graphic a HUD button to the board: one marks it, the other
        // gives the name that decides what it does.
        setProperty(LayoutMatchDirect::kHudButtonKey, LayoutMatchDirect::kHudButtonValue);
        setProperty(LayoutMatchDirect::kHudNameKey, name);
        setPosition(at);
    }
    int getWidth() override { return 40; }
    int getHeight() override { return 20; }
};

TEST_F(DirectMatchInput, HudButtonsTakeOnlyAReleaseWhosePressWentElsewhere) {
    board->hud.add(new Button("help", ofPoint(100, 10)));
    board->pointerPressed(100, 10);
    // The board took the press at this point, even though it lies above the field, so the release
    // belongs to the board as well and the button does nothing.
    board->pointerReleased(100, 10);
    EXPECT_EQ(board->gameState, 3) << "the board took the press";
    EXPECT_TRUE(application.sounds.empty());

    // No press is open before this release, so the button gets it: help changes the state from 3
    // to 1 and clicks.
    board->pointerReleased(100, 10);
    EXPECT_EQ(board->gameState, 1);
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"click"}));
    board->hudButtonPressed("back");
    EXPECT_EQ(board->gameState, 3);
    board->hudButtonPressed("log");
    EXPECT_EQ(board->gameState, 0);
    EXPECT_FALSE(board->pointerPressed(82, 113)) << "the log page lets presses go on";
}

TEST_F(DirectMatchInput, HintsComeAfterTenSettledSecondsThenEveryElevenAndTenAfterAMove) {
    auto secondsToHint = [&](double limit) {
        const int before = hintSounds();
        double t = 0;
        while (hintSounds() == before && t < limit) {
            frames(1);
            t += kFrameMs / 1000;
        }
        return t;
    };
    EXPECT_NEAR(secondsToHint(30), 10.0, 0.05);
    EXPECT_NEAR(secondsToHint(30), 11.0, 0.05);
    // 60 frames are 0.96 seconds, so the move falls into a wait that is already running.
    frames(60);
    board->tryMove({0, 0}, {1, 0});  // Water on Water fails and leaves the board as it was
    double move = 0;
    // The move's own time is kept apart: the ten seconds are measured from the frame in which
    // nothing runs any more.
    while (!board->noActionsRunning()) {
        frames(1);
        move += kFrameMs / 1000;
    }
    EXPECT_NEAR(secondsToHint(30), 10.0, 0.05) << "after a move of " << move << " s";
}

TEST(ShakeEffector, RocksEightTimesASecondBetweenItsAngles) {
    graphic::RenderedText target(nullptr, "");
    auto* shake = new ShakeEffector(0, 1.0f, true, -0.19635f, 0.19635f);
    target.addEffector(shake);
    auto angleAt = [&](float t) {
        // Steps by the difference between the wanted time and the effector's own, so the calls
        // have to ask for rising times.
        target.updateEffectors(t - shake->getTime());
        const float r = target.rotation;
        // A rotation held as 0 to 2 pi would show -0.19635 as 6.08684; taking 2 pi off anything
        // above pi gives the signed angle back.
        return r > static_cast<float>(M_PI) ? r - 2 * static_cast<float>(M_PI) : r;
    };
    // One swing there and back takes 0.125 seconds. It starts at the lower angle, is at the upper
    // one after half of that, 0.0625, and passes 0 at a quarter, 0.03125. Two seconds are 16 whole
    // swings, so 2.0625 is at the upper angle again.
    EXPECT_NEAR(angleAt(0.0625f), 0.19635f, 1e-3) << "half a swing";
    EXPECT_NEAR(angleAt(0.125f + 0.03125f), 0.0f, 1e-3);
    EXPECT_NEAR(angleAt(2.0f + 0.0625f), 0.19635f, 1e-3) << "still rocking after two seconds";
    EXPECT_FALSE(shake->isFinished());
}

}  // namespace
