// The falling-blocks tutorial: its steps and taps, the frames built from the layout's anchors or
// the default places, and how the game pauses for "startup", keeps input from the board meanwhile
// and starts play with the tap that ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/FallingBlocksSupport.h"
#include "minigames/fallingblocks/VuvurIzedTut.h"
#include "render/ScreenScaler.h"
#include "support/LogCapture.h"

namespace {

using namespace zs::test;

// Anchor text as setup takes it: JSON keyed by anchor name. The three places differ from one
// another and from the default ones, so a frame that took its neighbour's anchor or a default
// place would fail the comparisons.
constexpr const char* kAnchors =
    "{\"MT_TUT_01\":{\"x\":10,\"y\":20},\"MT_TUT_02\":{\"x\":200.5,\"y\":30},\"MT_TUT_03\":{\"x\":150,\"y\":300}}";

// The step is dereferenced unchecked, so the table must hold startup before this is called; an
// index past the last frame throws from at(). The reference points into the tutorial's own step
// and dangles once clear() empties the table.
const TutFrame& frameOf(const VuvurIzedTut& tut, std::size_t index) {
    return tut.findStep(VuvurIzedTut::kStartup)->frames.at(index);
}

// Startup has three frames and each tap moves one on: frameIndex goes 0, 1, 2, and the third tap
// ends the step and marks it shown. click() returns whether the tutorial took the tap, so it is
// false before the start and after the end.
TEST(VuvurIzedTutSteps, ThreeTapsEndStartupAndAFourthIsNotTaken) {
    VuvurIzedTut tut;
    EXPECT_FALSE(tut.click(5, 5)) << "nothing runs";
    tut.setup(kAnchors);
    EXPECT_EQ(tut.shownStepsText("`"), "");
    tut.start(VuvurIzedTut::kStartup);
    ASSERT_TRUE(tut.isRunning());
    EXPECT_TRUE(tut.click(500, 500));
    tut.start(VuvurIzedTut::kStartup);
    EXPECT_EQ(tut.frameIndex, 1) << "a second start keeps the running step's frame";
    EXPECT_TRUE(tut.click(0, 0));
    EXPECT_TRUE(tut.isRunning());
    EXPECT_TRUE(tut.click(-40, 9000)) << "a tap anywhere counts";
    EXPECT_FALSE(tut.isRunning());
    EXPECT_FALSE(tut.click(5, 5));
    EXPECT_EQ(tut.shownStepsText("`"), "startup");
    tut.start(VuvurIzedTut::kStartup);
    EXPECT_FALSE(tut.isRunning()) << "a shown step does not run again";
    tut.start("nothing");
    EXPECT_FALSE(tut.isRunning());

    // reset() drops the shown marks but keeps the table, which is why startup can be marked again
    // below. The unknown name marked before it leaves no trace in the text.
    tut.reset();
    EXPECT_EQ(tut.shownStepsText("`"), "");
    tut.markShown("nothing");
    tut.markShown(VuvurIzedTut::kStartup);
    EXPECT_EQ(tut.shownStepsText("`"), "startup");
    tut.clear();
    EXPECT_TRUE(tut.steps.empty());
    EXPECT_EQ(tut.renderer, nullptr);
    EXPECT_TRUE(tut.isShown(VuvurIzedTut::kStartup)) << "a step the table lacks has nothing to show";
}

// The names are added as zeta, alpha, mid and marked as zeta, alpha, so neither order can pass for
// name order. The unmarked mid is left out and leaves no stray separator.
TEST(VuvurIzedTutSteps, ShownNamesComeInNameOrderBetweenSeparators) {
    VuvurIzedTut tut;
    for (const char* name : {"zeta", "alpha", "mid"}) {
        auto step = std::make_unique<TutStep>();
        step->name = name;
        step->frames.resize(1);
        tut.steps[name] = std::move(step);
    }
    tut.markShown("zeta");
    tut.markShown("alpha");
    EXPECT_EQ(tut.shownStepsText("`"), "alpha`zeta");
    tut.markShown("mid");
    EXPECT_EQ(tut.shownStepsText(", "), "alpha, mid, zeta");
}

// The first anchor gives a rectangle from (10, 20) with sides of 30. The left and top edges belong
// to it, while x = 40 and y = 50 do not. A refused tap returns false and leaves the frame where it
// was.
TEST(VuvurIzedTutSteps, AHitInsideOnlyFrameTakesTapsInsideItsRectangleOnly) {
    VuvurIzedTut tut;
    tut.setup(kAnchors);
    // The flag goes on after setup, which builds the frames with flags 0, where a tap anywhere
    // counts.
    tut.steps[VuvurIzedTut::kStartup]->frames[0].flags = TutFrame::kHitInsideOnly;
    tut.start(VuvurIzedTut::kStartup);
    EXPECT_FALSE(tut.click(9, 25));
    EXPECT_FALSE(tut.click(40, 25)) << "the right edge is outside";
    EXPECT_FALSE(tut.click(20, 50)) << "the bottom edge is outside";
    EXPECT_EQ(tut.frameIndex, 0);
    EXPECT_TRUE(tut.click(10, 20));
    EXPECT_EQ(tut.frameIndex, 1);
}

TEST(VuvurIzedTutFrames, AnchorsGiveTheFramesTheirPlacesKindsAndTexts) {
    struct Case {
        float x, y;
        int kind;
        float placement;
        const char* text;
    };
    // Expected frames in step order. The anchor supplies only x and y; the arrow kind, the
    // placement and the text key belong to the frame itself.
    const Case cases[] = {
        {10, 20, TutFrameRender::kUp, 0.08f, "MT_TUT_01"},
        {200.5f, 30, TutFrameRender::kRight, 0.5f, "MT_TUT_02"},
        {150, 300, TutFrameRender::kDown, 0.8f, "MT_TUT_03"},
    };
    VuvurIzedTut tut;
    tut.setup(kAnchors);
    ASSERT_NE(tut.findStep(VuvurIzedTut::kStartup), nullptr);
    ASSERT_EQ(tut.findStep(VuvurIzedTut::kStartup)->frames.size(), 3u);
    EXPECT_NE(tut.renderer, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TutFrame& f = frameOf(tut, i);
        EXPECT_FLOAT_EQ(f.box[0], c.x) << i;
        EXPECT_FLOAT_EQ(f.box[1], c.y) << i;
        EXPECT_FLOAT_EQ(f.box[2], 30) << i;
        EXPECT_FLOAT_EQ(f.box[3], 30) << i;
        EXPECT_DOUBLE_EQ(f.hitRect[0], c.x) << i;
        EXPECT_DOUBLE_EQ(f.hitRect[1], c.y) << i;
        EXPECT_DOUBLE_EQ(f.hitRect[2], 30) << i;
        EXPECT_EQ(f.kind, c.kind) << i;
        EXPECT_FLOAT_EQ(f.placement, c.placement) << i;
        EXPECT_EQ(f.text, c.text) << "no localisation loaded: the key itself";
        EXPECT_EQ(f.flags, 0) << i;
    }
}

// Each coordinate falls back to 0 by itself: an x of 40 without a y gives (40, 0). A string or a
// boolean is not taken as a number, and an anchor that is no object counts as missing. The step
// still gets its three frames.
TEST(VuvurIzedTutFrames, MissingOrBrokenAnchorsPutFramesAtTheOrigin) {
    const char* texts[] = {
        "{\"MT_TUT_02\":{\"x\":40}}",
        "{\"MT_TUT_01\":{\"x\":\"12\",\"y\":true},\"MT_TUT_02\":7}",
        "{}",
        "",
        "not json at all",
    };
    for (const char* text : texts) {
        // A fresh capture for each text, so that a message logged for one is not counted for the
        // next.
        LogCapture log;
        VuvurIzedTut tut;
        tut.setup(text);
        ASSERT_EQ(tut.findStep(VuvurIzedTut::kStartup)->frames.size(), 3u) << text;
        for (std::size_t i = 0; i < 3; ++i) {
            const float expectedX = std::string(text) == "{\"MT_TUT_02\":{\"x\":40}}" && i == 1 ? 40.0f : 0.0f;
            EXPECT_FLOAT_EQ(frameOf(tut, i).box[0], expectedX) << text << " frame " << i;
            EXPECT_FLOAT_EQ(frameOf(tut, i).box[1], 0) << text << " frame " << i;
        }
        EXPECT_EQ(log.contains("does not parse"), std::string(text) == "not json at all") << text;
    }
}

TEST(VuvurIzedTutFrames, TheDefaultPlacesFollowTheDesignSize) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1366, 768}, {1024, 768}}) {
        // The size has to be set before setupDefault, which works the places out from it. At 1366
        // x 768 the second frame stands at x = 1336 and the third at (1286, 683); at 1024 x 768
        // the x values are 994 and 944.
        ScreenScaler::instance().setDesignSize(w, h);
        VuvurIzedTut tut;
        tut.setupDefault();
        const float expected[3][2] = {{3, 45}, {static_cast<float>(w) - 30, 45}, {static_cast<float>(w) - 80, static_cast<float>(h) - 85}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(frameOf(tut, i).box[0], expected[i][0]) << w << " frame " << i;
            EXPECT_FLOAT_EQ(frameOf(tut, i).box[1], expected[i][1]) << w << " frame " << i;
            EXPECT_FLOAT_EQ(frameOf(tut, i).box[2], 30);
        }
        EXPECT_EQ(frameOf(tut, 2).kind, TutFrameRender::kDown);
        EXPECT_FLOAT_EQ(frameOf(tut, 1).placement, 0.5f);
    }
    // The scaler is shared by the whole process; without this, later tests would run with the 1024
    // x 768 design size.
    ScreenScaler::resetInstance();
}

// --- In the game ------------------------------------------------------------------------------------------

class FallingTutorial : public FallingBlocksFixture {
protected:
    // The base fixture has already started a game, marked startup as shown and spawned a piece.
    // The offset given here is the one screen() adds, so the two must change together.
    FallingTutorial() {
        board->setPosition(100, 50);
        board->setSize(ofRectangle(0, 0, 320, 480));
    }
    // A new game on an empty board: the first frame pauses it for the tutorial.
    void newGameWithTutorial() {
        // The fixture's mark on startup would keep the tutorial away; starting a new game clears
        // it, and the frame that follows then finds the step unshown.
        board->stopPlay();
        board->startGame(VuvurIzed::kNewGame);
        frames(1);
    }
    // Turns a point of the board's own space into the screen point the mouse handlers take: (160,
    // 200) becomes (260, 250).
    static ofPoint screen(float x, float y) { return ofPoint(x + 100, y + 50); }
};

TEST_F(FallingTutorial, ANewGamePausesForStartupWithoutAPieceAndTheLastTapBringsIt) {
    newGameWithTutorial();
    ASSERT_TRUE(board->tutorial.isRunning());
    EXPECT_EQ(board->tutorial.currentStep, "startup");
    EXPECT_EQ(board->pauseDepth, 1);
    EXPECT_EQ(board->fallingPiece, nullptr) << "the first piece waits for the tutorial";
    // Read after the frame that paused the game, so the 30 frames below, 480 ms of clock, must
    // leave it exactly equal.
    const float levelTime = board->levelTime;
    frames(30);
    EXPECT_EQ(board->pauseDepth, 1) << "paused once, not once a frame";
    EXPECT_EQ(board->levelTime, levelTime) << "nothing runs while paused";

    // A press reaches the tutorial; drags and the swap command do nothing meanwhile.
    for (int tap = 0; tap < 2; ++tap) {
        EXPECT_TRUE(board->mousePressed(screen(160, 200)));
        board->mouseDragged(screen(60, 330));
        EXPECT_FALSE(board->dragging);
        EXPECT_FALSE(board->handleCommand("swap", {}));
        EXPECT_TRUE(board->mouseReleased(screen(60, 330)));
        EXPECT_EQ(board->tutorial.frameIndex, tap + 1);
        EXPECT_EQ(board->fallingPiece, nullptr);
        EXPECT_EQ(board->pauseDepth, 1);
    }
    EXPECT_TRUE(board->mousePressed(screen(160, 200)));
    EXPECT_TRUE(board->mouseReleased(screen(160, 200)));
    EXPECT_FALSE(board->tutorial.isRunning());
    EXPECT_EQ(board->pauseDepth, 0) << "lowered once";
    ASSERT_NE(board->fallingPiece, nullptr) << "the tap that ends startup brings the first piece";
    frames(40);
    EXPECT_FALSE(board->tutorial.isRunning()) << "shown: it does not come back";
    EXPECT_GT(board->levelTime, levelTime);
}

TEST_F(FallingTutorial, EndingAnotherStepOnlyLowersThePause) {
    auto step = std::make_unique<TutStep>();
    step->name = "other";
    step->frames.resize(1);
    board->tutorial.steps["other"] = std::move(step);
    // The fixture's piece is removed first; otherwise the null check at the end could not tell
    // that no piece was spawned.
    board->setFallingPiece(nullptr);
    // start() is called directly here instead of by a frame, so the pause that the last tap lowers
    // is raised by hand.
    board->pauseDepth = 1;
    board->tutorial.start("other");
    EXPECT_TRUE(board->tutorialClick(10, 10));
    EXPECT_EQ(board->pauseDepth, 0);
    EXPECT_EQ(board->fallingPiece, nullptr);
    EXPECT_FALSE(board->tutorialClick(10, 10)) << "nothing runs now";
}

TEST_F(FallingTutorial, TheTutorialComesOnTheFirstLevelOnlyAndAgainInEveryNewGame) {
    // Completing the first level makes the second one current. The mark is cleared as well, so
    // that only the level can be what keeps the tutorial away.
    board->levels[0].completed = true;
    board->tutorial.reset();
    frames(2);
    EXPECT_FALSE(board->tutorial.isRunning()) << "not on the second level";
    EXPECT_EQ(board->pauseDepth, 0);

    newGameWithTutorial();
    EXPECT_TRUE(board->tutorial.isRunning()) << "a new game shows it again";
    for (int tap = 0; tap < 3; ++tap) board->tutorialClick(0, 0);
    // The three taps have marked startup as shown, and the save carries that mark into the
    // continued game.
    board->saveState();
    board->startGame(VuvurIzed::kContinue);
    frames(2);
    EXPECT_FALSE(board->tutorial.isRunning()) << "a continued game keeps its mark";
    EXPECT_NE(board->fallingPiece, nullptr);

    // Clearing the mark before saving makes a save without it, still on the first level, so the
    // next frame starts the tutorial again.
    board->tutorial.reset();
    board->saveState();
    board->startGame(VuvurIzed::kContinue);
    frames(1);
    EXPECT_TRUE(board->tutorial.isRunning()) << "a save without the mark shows it";
}

TEST_F(FallingTutorial, TheAimIsNotDrawnWhileStartupRuns) {
    // An aim that counts its draws.
    struct CountingAim : RenderedTetrisElementAim {
        using RenderedTetrisElementAim::RenderedTetrisElementAim;
        // Replaces the real drawing, so the count goes up once for each time drawSelf() reaches
        // the aim.
        void draw() override { ++draws; }
        int draws = 0;
    };
    // This comes before the piece is set, because place() removes the falling piece.
    place({". . .", ". . .", ". . ."});
    auto* piece = new RenderedTetrisElement(board->findElementEntry("Fire"));
    piece->setPosition(board->cellCenter(0, 1));
    board->setFallingPiece(piece);
    // The board holds its aim by plain pointer, so assigning the new one would not free the old.
    delete board->aim;
    auto* aim = new CountingAim(board->findElementEntry("Fire"));
    board->aim = aim;
    board->drawSelf();
    EXPECT_EQ(aim->draws, 1);
    // start() does not run a step already shown, and the fixture has marked startup, so the mark
    // must go first.
    board->tutorial.reset();
    board->tutorial.start(VuvurIzedTut::kStartup);
    ASSERT_TRUE(board->tutorial.isRunning());
    board->drawSelf();
    EXPECT_EQ(aim->draws, 1) << "not while startup runs";
}

TEST_F(FallingTutorial, TheAnchorsAreReadInTheGameWidgetsOwnSpace) {
    // A moved, scaled game with a first anchor in a panel of its own and a second one directly.
    VuvurIzed widget;
    widget.setPosition(400, 100);
    widget.setSize(ofRectangle(0, 0, 320, 430));
    // The widget's position and scale must not enter the results; either one leaking in would
    // shift the expected coordinates.
    widget.setScale(2);
    auto panel = std::make_unique<Widget>();
    panel->setName("panel");
    panel->setPosition(-150, 20);
    auto first = std::make_unique<Widget>();
    first->setName("MT_TUT_01");
    first->setPosition(10, 30);
    panel->addOwnedChild(std::move(first));
    widget.addOwnedChild(std::move(panel));
    auto second = std::make_unique<Widget>();
    second->setName("MT_TUT_02");
    second->setPosition(250, -12);
    widget.addOwnedChild(std::move(second));
    // The children have to be attached by now, since configure() is what reads the anchors.
    widget.configure();
    const VuvurIzedTut& tut = widget.tutorial;
    // The panel's offset is added to the nested anchor: -150 + 10 = -140 and 20 + 30 = 50. The
    // direct child keeps its own position, negative y included.
    EXPECT_FLOAT_EQ(frameOf(tut, 0).box[0], -140);
    EXPECT_FLOAT_EQ(frameOf(tut, 0).box[1], 50);
    EXPECT_FLOAT_EQ(frameOf(tut, 1).box[0], 250);
    EXPECT_FLOAT_EQ(frameOf(tut, 1).box[1], -12);
    EXPECT_FLOAT_EQ(frameOf(tut, 2).box[0], 0) << "no MT_TUT_03: the origin";
    EXPECT_FLOAT_EQ(frameOf(tut, 2).box[1], 0);
}

}  // namespace
