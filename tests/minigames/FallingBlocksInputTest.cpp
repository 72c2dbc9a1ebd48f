// The falling-blocks screen's life and input: layout attributes, the start and finish events, drags
// that move the falling piece, strokes that drop it with a trail, taps and the "swap" command that
// swap it, and the closes of the end boxes.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <vector>

#include "LogCapture.h"
#include "core/Command.h"
#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"
#include "render/ScalingImage.h"

namespace {

using namespace zs::test;

TEST(VuvurIzedLayout, AttributesAboveZeroAreTaken) {
    struct Case {
        const char* xml;
        int width, height, cell;
    };
    // A missing, zero or negative attribute leaves the default of 6 by 7 cells of 64. Larger
    // values are cut to 64 rows or columns and to a cell of 1024; 64 itself passes and 65 is the
    // first to be cut.
    const Case cases[] = {
        {"<VuvurIzed/>", 6, 7, 64},
        {"<VuvurIzed grid_width=\"0\" grid_height=\"-2\" cell_size=\"0\"/>", 6, 7, 64},
        {"<VuvurIzed grid_width=\"5\" grid_height=\"9\" cell_size=\"48\"/>", 5, 9, 48},
        // a board larger than a screen shows is cut to the largest (logged): 2^31-1 aborted
        {"<VuvurIzed grid_width=\"2147483647\" grid_height=\"100000000\" cell_size=\"99999\"/>", 64, 64, 1024},
        {"<VuvurIzed grid_width=\"64\" grid_height=\"65\"/>", 64, 64, 64},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        doc.Parse(c.xml);
        VuvurIzed widget;
        LogCapture log;
        widget.loadFromXml("test.xml", doc.RootElement());
        // Whether a cut is logged is told from the XML itself: of these cases just the two with a
        // cut grid contain "00000" or "65". A new case of that kind needs one of them in its text,
        // or the comparison expects silence.
        EXPECT_EQ(log.contains("test.xml: grid_"), std::string(c.xml).find("00000") != std::string::npos ||
                                                      std::string(c.xml).find("65") != std::string::npos)
            << c.xml;
        EXPECT_EQ(widget.gridWidth, c.width) << c.xml;
        EXPECT_EQ(widget.gridHeight, c.height) << c.xml;
        EXPECT_EQ(widget.cellWidth, c.cell) << c.xml;
        EXPECT_EQ(widget.cellHeight, c.cell) << c.xml;
    }
}

class FallingInput : public FallingBlocksFixture {
protected:
    FallingInput() {
        // Away from the origin, so that screen and local points differ; screen() below adds the
        // same 100 and 50 and has to change with this line.
        board->setPosition(100, 50);
        board->setSize(ofRectangle(0, 0, 320, 480));
        // Comes before the pixels are set, so that the image stays in memory and needs no graphics
        // context for a texture.
        trailImage.setUseTexture(false);
        const std::vector<unsigned char> pixels(8 * 32 * 4, 255);
        trailImage.setFromPixels(pixels.data(), 8, 32, OF_IMAGE_COLOR_ALPHA);
    }
    // An empty board of the shipped size with a falling piece of the element in the cell.
    RenderedTetrisElement* falling(const std::string& name, const BoardCell& cell) {
        auto* piece = new RenderedTetrisElement(board->findElementEntry(name));
        piece->setPosition(board->cellCenter(cell));
        board->setFallingPiece(piece);
        return piece;
    }
    BoardCell fallingCell() const { return board->cellAt(board->fallingPiece->position); }
    // Screen points of a local point.
    static ofPoint screen(const ofPoint& local) { return ofPoint(local.x + 100, local.y + 50); }
    // Press on the falling piece (local units, relative to its centre).
    void pressOnPiece() {
        const ofPoint at = board->fallingPiece->position;
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(board->mousePressed(screen(at)));
    }
    void dragBy(float dx, float dy) {
        // The distance is from the press point and not from the drag before: dragBy(x, 50) and
        // then dragBy(x, 90) is a move of 40.
        const ofPoint at(board->pressPoint.x + dx, board->pressPoint.y + dy);
        board->mouseDragged(screen(at));
    }
    void emptyBoard() {
        place({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    }

    ScalingImage trailImage;
};

TEST_F(FallingInput, APressOutsideTheBoundsNeverReachesTheGameButItsDragsAndReleasesDo) {
    emptyBoard();
    falling("Fire", {0, 2});
    EXPECT_FALSE(board->mousePressed(ofPoint(50, 20)));
    EXPECT_FALSE(board->pointerDown);
    EXPECT_FALSE(board->dragging);

    pressOnPiece();
    EXPECT_TRUE(board->dragging);
    EXPECT_EQ(board->pieceStartPoint.x, static_cast<float>(static_cast<int>(board->fallingPiece->position.x)));
    // Dragged far right, outside the widget: the target is clamped into the grid.
    board->mouseDragged(ofPoint(900, screen(board->pressPoint).y));
    // x = 900 is 800 in local units, far past the last column; y has not changed, so the row stays
    // 0.
    EXPECT_EQ(fallingCell(), (BoardCell{0, 5}));
    // The press was accepted inside, so its release is taken outside too and ends the drag;
    // otherwise the piece would stay attached to the pointer.
    EXPECT_TRUE(board->mouseReleased(ofPoint(900, 900)));
    EXPECT_FALSE(board->dragging);
    EXPECT_FALSE(board->pointerDown);
}

TEST_F(FallingInput, SidewaysStopsBeforeATakenColumnAndNeverGoesUp) {
    emptyBoard();
    put({0, 4}, "Air");
    falling("Fire", {0, 1});
    pressOnPiece();
    const float pitch = static_cast<float>(board->cellWidth + board->cellGapX);
    // Four columns right of column 1 would be column 5, beyond the Air in column 4. The piece may
    // not jump over it.
    dragBy(pitch * 4, 0);
    EXPECT_EQ(fallingCell(), (BoardCell{0, 3})) << "the last free column before the taken one";
    dragBy(pitch * 4, 10);
    EXPECT_EQ(fallingCell(), (BoardCell{0, 3}));

    // Down by a slow drag (each move under a stroke), then up again: it stays down.
    dragBy(pitch * 2, 50);
    // The y offsets go 10, 50, 90, 114 at a pitch of 52: steps of at most 40, under the 60 of a
    // stroke, so the piece is moved and not dropped. 114 is a little over two rows, hence row 2.
    dragBy(pitch * 2, 90);
    dragBy(pitch * 2, pitch * 2 + 10);
    EXPECT_EQ(fallingCell(), (BoardCell{2, 3}));
    // The way back goes in steps of 44 and 40, again too short for a stroke, so row 2 afterwards
    // means that the upward move was refused.
    dragBy(pitch * 2, 70);
    dragBy(pitch * 2, 30);
    EXPECT_EQ(fallingCell(), (BoardCell{2, 3})) << "never lifted";
    EXPECT_FALSE(board->pointerDragged(static_cast<int>(board->currentPoint.x), static_cast<int>(board->currentPoint.y)))
        << "a move is no drop";
}

TEST_F(FallingInput, TwoDragsSixtyApartDropEvenUpwardWithATrailToTheLandingCellsFoot) {
    for (const float direction : {1.0f, -1.0f}) {
        emptyBoard();
        put({6, 2}, "Air");
        board->fallTraceImage = &trailImage;
        RenderedTetrisElement* piece = falling("Fire", {1, 2});
        // Taken before the drop moves the piece, since the trail starts at the top edge of the old
        // place.
        const float top = piece->position.y - static_cast<float>(piece->getHeight()) * 0.5f;
        const float before = board->activity.counts[0].first;
        pressOnPiece();
        // Sets currentPoint at the press point, from which the next 60 units are measured.
        dragBy(0, 0);
        const ofPoint at(board->currentPoint.x, board->currentPoint.y + 60 * direction);
        EXPECT_TRUE(board->pointerDragged(static_cast<int>(at.x), static_cast<int>(at.y))) << direction;
        EXPECT_EQ(fallingCell(), (BoardCell{5, 2})) << "down to the cell above the Air, " << direction;
        EXPECT_EQ(board->aim, nullptr);
        EXPECT_EQ(board->activity.counts[0].first, before + 1);
        EXPECT_EQ(application.sounds.back(), "move");

        ASSERT_EQ(board->effects2.size(), 1u);
        graphic::Graphic* trail = board->effects2[0];
        // The trail is centred between the old top edge and this foot. Rows 1 and 5 are four
        // pitches apart, 208 units at 52, with half a piece and half a cell added at the ends; the
        // picture, 8 by 32, is stretched to that length and to the piece's width.
        const float bottom = board->cellCenter(5, 2).y + static_cast<float>(board->cellHeight) * 0.5f;
        EXPECT_FLOAT_EQ(trail->position.x, piece->position.x);
        EXPECT_FLOAT_EQ(trail->position.y, (top + bottom) / 2);
        EXPECT_FLOAT_EQ(trail->scaleY * trailImage.getHeight(), bottom - top);
        EXPECT_FLOAT_EQ(trail->scaleX * trailImage.getWidth(), static_cast<float>(piece->getWidth()));
        frames(20);  // 0.32 s
        EXPECT_EQ(board->effects2.size(), 1u);
        frames(2);
        EXPECT_TRUE(board->effects2.empty()) << "gone at 0.34 s";
        board->mouseReleased(screen(at));
    }
}

// A drop or a slide that leaves the piece resting on something makes a full step due, so it lands
// on the next frame, at every difficulty, instead of hovering for most of a step period.
TEST_F(FallingInput, APieceBroughtToRestLandsOnTheNextFrame) {
    struct Case {
        const char* what;
        float difficulty;
        bool slide;  // else a fast stroke down
    };
    const Case cases[] = {
        {"a drop, slowest", 0.0f, false},
        {"a drop, fastest", 1.0f, false},
        {"a slide onto a piece, slowest", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyBoard();
        put({6, 3}, "Air");
        board->difficulty = c.difficulty;
        // The slide starts in row 5, and the Air is in (6, 3), so one column to the right puts the
        // piece directly on it. The drop uses the empty column 2 and ends on the floor, row 6.
        RenderedTetrisElement* piece = falling("Fire", c.slide ? BoardCell{5, 2} : BoardCell{0, 2});
        pressOnPiece();
        if (c.slide) {
            dragBy(static_cast<float>(board->cellWidth + board->cellGapX), 0);
            ASSERT_EQ(fallingCell(), (BoardCell{5, 3}));
        } else {
            dragBy(0, 0);
            ASSERT_TRUE(board->pointerDragged(static_cast<int>(board->currentPoint.x),
                                              static_cast<int>(board->currentPoint.y) + 60));
            ASSERT_EQ(fallingCell(), (BoardCell{6, 2}));
        }
        application.sounds.clear();
        frames(1);
        // Compares addresses and does not touch the old piece, which may be gone after the
        // landing.
        EXPECT_NE(board->fallingPiece, piece) << "landed, no longer falling";
        EXPECT_FALSE(board->dragging);
        EXPECT_NE(std::find(application.sounds.begin(), application.sounds.end(), "element_click"), application.sounds.end());
        board->mouseReleased(screen(board->currentPoint));
    }
}

TEST_F(FallingInput, ADropWithoutTheTrailPictureStillDrops) {
    emptyBoard();
    board->fallTraceImage = nullptr;
    falling("Fire", {0, 0});
    pressOnPiece();
    EXPECT_TRUE(board->pointerDragged(static_cast<int>(board->pressPoint.x), static_cast<int>(board->pressPoint.y) + 80));
    EXPECT_EQ(fallingCell(), (BoardCell{6, 0}));
    EXPECT_TRUE(board->effects2.empty());
}

TEST_F(FallingInput, AShortQuickReleaseSwapsThePieceWithTheFirstQueued) {
    struct Case {
        float distance;
        int frames;  // of 16 ms between press and release
        bool swaps;
    };
    // A tap has to be short in distance and in time: 14 units within 12 frames, 192 ms, swaps; 20
    // frames, 320 ms, are too long, and 15 units are too far.
    const Case cases[] = {{14, 12, true}, {14, 20, false}, {15, 12, false}};
    for (const Case& c : cases) {
        emptyBoard();
        falling("Fire", {0, 0});
        board->queue = {"Water", "Earth", "Air"};
        pressOnPiece();
        frames(c.frames);
        const ofPoint release(board->pressPoint.x + c.distance, board->pressPoint.y);
        EXPECT_TRUE(board->mouseReleased(screen(release)));
        EXPECT_EQ(board->fallingPiece->elementName(), c.swaps ? "Water" : "Fire") << c.distance << " " << c.frames;
        EXPECT_EQ(board->queue.front(), c.swaps ? "Fire" : "Water");
        EXPECT_FALSE(board->dragging);
    }
}

TEST_F(FallingInput, TheSwapCommandSwapsButAnswersFalse) {
    JsonEventRecorder events({"e_mt_slot_2"});
    emptyBoard();
    falling("Fire", {0, 0});
    board->queue = {"Water", "Earth", "Air"};
    // The answer tells nothing about success: false comes back with the swap done, so the test
    // reads the piece, the aim and the queue instead.
    EXPECT_FALSE(board->handleCommand("swap", {}));
    EXPECT_EQ(board->fallingPiece->elementName(), "Water");
    EXPECT_EQ(board->aim->elementName(), "Water");
    EXPECT_EQ(board->queue, (std::vector<std::string>{"Fire", "Earth", "Air"})) << "the order stays";
    EXPECT_EQ(events.take(), (std::vector<std::string>{"e_mt_slot_2 {\"element\":{\"name\":\"Fire\",\"frame\":"
                                                       "\"transparency\",\"size\":{\"slotSize\":true}}}"}));
    EXPECT_FALSE(board->handleCommand("swap", {}));
    EXPECT_EQ(board->fallingPiece->elementName(), "Fire");
    EXPECT_FALSE(board->handleCommand("back", {}));
    EXPECT_EQ(board->fallingPiece->elementName(), "Fire");

    board->tutorial.active = true;
    EXPECT_FALSE(board->handleCommand("swap", {}));
    EXPECT_EQ(board->fallingPiece->elementName(), "Fire") << "not while the tutorial runs";
}

TEST_F(FallingInput, InputWhilePausedOrNotPlayingMovesNothing) {
    emptyBoard();
    falling("Fire", {0, 0});
    // A pause turns the press away with false. After game over the press is accepted but starts no
    // drag, and without a drag the quick release does not count as a tap, so no swap follows.
    board->pauseDepth = 1;
    EXPECT_FALSE(board->mousePressed(screen(board->fallingPiece->position)));
    EXPECT_FALSE(board->dragging);
    board->pauseDepth = 0;
    board->gameState = VuvurIzed::kGameOverShown;
    EXPECT_TRUE(board->mousePressed(screen(board->fallingPiece->position)));
    EXPECT_FALSE(board->dragging);
    EXPECT_TRUE(board->mouseReleased(screen(board->fallingPiece->position)));
    EXPECT_EQ(board->fallingPiece->elementName(), "Fire");
}

TEST_F(FallingInput, TheGameOverCloseReplaysTheLevelAndTheLevelUpCloseSpawns) {
    const int startScore = board->scoreCounter.score;
    std::vector<std::string> foundAtStart;
    board->collectFoundNames(foundAtStart);
    markFound({"Steam", "Mud"});
    board->scoreCounter.score += 300;
    board->dialogDidClose(nullptr, VuvurIzed::kGameOverDialogId);
    std::vector<std::string> found;
    board->collectFoundNames(found);
    EXPECT_EQ(found, foundAtStart);
    EXPECT_EQ(board->scoreCounter.score, startScore);
    EXPECT_EQ(board->gameState, VuvurIzed::kPlaying);

    // Without this the piece from before would satisfy the last check, and the spawn would go
    // unseen.
    board->setFallingPiece(nullptr);
    board->gameState = VuvurIzed::kLevelAnimDone;
    board->boxState = VuvurIzed::kLevelUpOpen;
    board->dialogDidClose(nullptr, VuvurIzed::kLevelUpDialogId);
    EXPECT_EQ(board->boxState, VuvurIzed::kNoBox);
    EXPECT_EQ(board->gameState, VuvurIzed::kPlaying);
    EXPECT_NE(board->fallingPiece, nullptr);
}

TEST_F(FallingInput, AppearingAndLeavingSendTheStartAndFinishAndHoldTheHandlerMeanwhile) {
    JsonEventRecorder events({"e_start_mini_games", "e_finish_mini_games"});
    board->willAppear();
    // The restart is put off: willAppear leaves a flag. The test clears it below to play on with
    // its own piece and queue.
    EXPECT_TRUE(board->restartPending);
    const std::vector<std::string> started = events.take();
    ASSERT_EQ(started.size(), 1u);
    // The time differs from run to run, so the comparison stops where its value begins.
    EXPECT_EQ(started[0].rfind("e_start_mini_games {\"game\":\"vuvurized\",\"time\":", 0), 0u) << started[0];
    board->restartPending = false;
    board->setFallingPiece(nullptr);
    emptyBoard();
    falling("Fire", {0, 0});
    board->queue = {"Water", "Earth", "Air"};
    // Goes through the registry by name and not straight to handleCommand, so it reaches the board
    // while the board is registered.
    CommandRegistry::instance().dispatch(Command("swap", {}, "vuvurized"));
    EXPECT_EQ(board->fallingPiece->elementName(), "Water");

    // Leaving has two stages: willDisappear removes the piece and stops play, and by the end of
    // didDisappear the images are let go as well.
    board->willDisappear();
    EXPECT_EQ(board->fallingPiece, nullptr) << "play stopped";
    EXPECT_EQ(board->gameState, VuvurIzed::kStopped);
    board->didDisappear();
    const std::vector<std::string> finished = events.take();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].find("\"score\":0}"), std::string::npos) << finished[0];
    EXPECT_EQ(board->fallTraceImage, nullptr);
    EXPECT_TRUE(board->smokeImages.empty());
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("swap", {}, "vuvurized")));
}

}  // namespace
