// The falling-blocks game's frame: a new game from the start elements, levels completed by the
// frame after their threshold with the box of the next level, the game-over box, what runs while
// a box is open, and a replay of the level from its start.
#include <gtest/gtest.h>

#include "minigames/DirectMatchSupport.h"
#include "minigames/FallingBlocksSupport.h"

namespace {

using namespace zs::test;

class FallingFrame : public FallingBlocksFixture {};

TEST_F(FallingFrame, ANewGameStartsFromTheStartElementsOnAnEmptyBoard) {
    EXPECT_EQ(board->grid.width, 6);
    EXPECT_EQ(board->grid.height, 7);
    // The four start elements count as found, so the first threshold of 10 needs six more.
    EXPECT_EQ(board->foundCount, 4);
    EXPECT_EQ(board->reactiveElements, (std::vector<std::string>{"Air", "Earth", "Fire", "Water"}));
    // This list is what a replay of the level goes back to; it is renewed when a level is
    // completed.
    EXPECT_EQ(board->openAtLevelStart, (std::vector<std::string>{"Air", "Earth", "Fire", "Water"}));
    ASSERT_EQ(board->levels.size(), 3u);
    EXPECT_EQ(board->levels[0].threshold, 10);
    EXPECT_FLOAT_EQ(board->levels[0].difficultyCap, 0.3f);
    EXPECT_EQ(board->levels[1].threshold, 40);
    EXPECT_EQ(board->levels[1].infoText, "MT_LVL_02_INFO") << "the key without texts";
    // The table's last threshold is lower than the second, so a test that sets the count high has
    // to raise it.
    EXPECT_EQ(board->levels[2].threshold, 14) << "every element of the table";
    EXPECT_EQ(board->elementTotal, 13) << "Beer is adult";
    EXPECT_EQ(board->gameState, VuvurIzed::kPlaying);
    EXPECT_EQ(board->hintRadiusEasy, 5);
    ASSERT_EQ(board->queue.size(), 3u);
    for (const std::string& name : board->queue) EXPECT_TRUE(containsName(board->reactiveElements, name)) << name;
    ASSERT_NE(board->fallingPiece, nullptr) << "the first piece";
    EXPECT_EQ(board->cellAt(board->fallingPiece->position).first, 0);
    EXPECT_TRUE(containsName(board->reactiveElements, board->fallingPiece->elementName()));
    ASSERT_NE(board->aim, nullptr);
}

TEST_F(FallingFrame, TheTenthFindCompletesLevelOneOnTheNextFrameWithLevelTwosText) {
    // Four start elements and these five make nine.
    markFound({"Steam", "Mud", "Lava", "Sun", "Stone"});
    ASSERT_EQ(board->foundCount, 9);
    // Two strings are two rows, so Air lies at row 0 on top of Earth at row 1, and landing at (0,
    // 0) lets them react.
    place({"Air", "Earth"});
    board->resolveLanding({0, 0});  // Dust, the tenth
    // resolveLanding raises the count; the threshold is compared in the frame, which also opens
    // the box.
    EXPECT_TRUE(application.boxes.empty()) << "not before the frame";
    frames(1);
    ASSERT_EQ(application.boxes.size(), 1u);
    EXPECT_EQ(application.boxes[0].layoutPath, VuvurIzed::kLevelUpBox);
    EXPECT_EQ(application.boxes[0].dialogId, VuvurIzed::kLevelUpDialogId);
    EXPECT_EQ(application.boxes[0].textKey, "LVL_UP\n\nMT_LVL_02_INFO");
    EXPECT_EQ(application.boxes[0].caption1, "CONTINUE");
    EXPECT_TRUE(board->levels[0].completed);
    EXPECT_EQ(board->boxState, VuvurIzed::kLevelUpOpen);
    EXPECT_EQ(board->gameState, VuvurIzed::kLevelDone) << "the score text still floats, and waits with the box";
    // The ten names known now become the start of level two, so a replay of it keeps Dust and the
    // earlier finds.
    EXPECT_EQ(board->openAtLevelStart.size(), 10u);
    EXPECT_EQ(board->currentLevel(), &board->levels[1]);

    // Made after the level was completed, so it records what the close sends: the found count 10
    // goes out with the new level's threshold of 40.
    JsonEventRecorder events({"e_mt_changed_score", "e_mt_open_element"});
    board->dialogDidClose(nullptr, VuvurIzed::kLevelUpDialogId);
    EXPECT_EQ(board->boxState, VuvurIzed::kNoBox);
    EXPECT_EQ(board->gameState, VuvurIzed::kPlaying);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"e_mt_changed_score {\"value\":[10],\"playAni\":true}",
                                                       "e_mt_open_element {\"value\":[10,40],\"playAni\":true}"}));
}

TEST_F(FallingFrame, TwoThresholdsInOneFrameOpenTwoBoxes) {
    // Raised from 14, or a count of 40 would be past this level too. Forty meets level two's
    // threshold exactly, which is enough. Each box carries the text of the level that follows.
    board->levels[2].threshold = 100;
    board->foundCount = 40;
    frames(1);
    ASSERT_EQ(application.boxes.size(), 2u);
    EXPECT_TRUE(board->levels[0].completed && board->levels[1].completed);
    EXPECT_EQ(application.boxes[0].textKey, "LVL_UP\n\nMT_LVL_02_INFO");
    EXPECT_EQ(application.boxes[1].textKey, "LVL_UP\n\nMT_LVL_03_INFO");
}

TEST_F(FallingFrame, WhileABoxIsOpenOnlyTheHudAndTheWidgetEffectorsRun) {
    auto* detached = new graphic::StupidText(nullptr, "+10");
    // The fade lasts 1 s and the test runs 20 frames of 16 ms, 0.32 s, so the effector is still in
    // the list when its time is read.
    detached->addEffector(new graphic::AlphaEffector(graphic::Range{0, 1.0f}, graphic::Range{0, 255}));
    board->effects1.push_back(detached);
    auto* notice = new graphic::StupidText(nullptr, "HUD");
    notice->addEffector(new graphic::AlphaEffector(graphic::Range{0, 1.0f}, graphic::Range{0, 255}));
    board->hud.add(notice);
    place({". .", ". ."});
    board->grid.at(1, 1).cooldown = 0.5f;
    // Set directly, without opening a box: this field alone decides what the frame runs.
    board->boxState = VuvurIzed::kLevelUpOpen;
    const float levelTime = board->levelTime;
    frames(10);
    EXPECT_EQ(detached->getEffectors().front()->getTime(), 0) << "the detached graphic waits";
    EXPECT_FLOAT_EQ(board->grid.at(1, 1).cooldown, 0.5f) << "the board waits";
    EXPECT_FLOAT_EQ(board->levelTime, levelTime);
    EXPECT_NEAR(notice->getEffectors().front()->getTime(), 0.16f, 1e-4) << "the HUD goes on";
    board->boxState = VuvurIzed::kNoBox;
    frames(10);
    EXPECT_GT(detached->getEffectors().front()->getTime(), 0);
    EXPECT_LT(board->grid.at(1, 1).cooldown, 0.5f);
}

TEST_F(FallingFrame, GameOverShowsTheScoreBoxAndItsCloseReplaysTheLevel) {
    JsonEventRecorder events({"event_gamecenter_report_score"});
    board->scoreCounter.score = 70;
    markFound({"Steam"});
    // The state is set by hand with nothing left to animate, so the next frame reports the score
    // and opens the box. The report goes out with 70, before the close puts the score back.
    board->gameState = VuvurIzed::kGameOverAnim;
    frames(1);
    ASSERT_EQ(application.boxes.size(), 1u);
    EXPECT_EQ(application.boxes[0].layoutPath, VuvurIzed::kGameOverBox);
    EXPECT_EQ(application.boxes[0].dialogId, VuvurIzed::kGameOverDialogId);
    EXPECT_EQ(application.boxes[0].textKey, "MT_YOUR_SCORE") << "a text without a placeholder stands as it is";
    EXPECT_EQ(board->gameState, VuvurIzed::kGameOverShown);
    EXPECT_EQ(board->boxState, VuvurIzed::kGameOverOpen);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_gamecenter_report_score {\"name\":\"500202\",\"score\":70}"}));

    board->dialogDidClose(nullptr, VuvurIzed::kGameOverDialogId);
    EXPECT_EQ(board->gameState, VuvurIzed::kPlaying);
    EXPECT_EQ(board->scoreCounter.score, 0) << "the level's starting score";
    // Steam had made it five. The replay goes back to the names in openAtLevelStart, so the count
    // and the entry's own flag have to be put back together.
    EXPECT_EQ(board->foundCount, 4) << "and its found set";
    EXPECT_FALSE(board->findElementEntry("Steam")->found);
}

TEST_F(FallingFrame, StopPlayEmptiesTheDetachedListsAndStops) {
    board->effects1.push_back(new graphic::StupidText(nullptr, "a"));
    board->effects2.push_back(new graphic::StupidText(nullptr, "b"));
    board->queue = {"Fire"};
    // The detached graphics and the queue belong to play in progress; stopping drops them along
    // with the state change, so nothing of the old run carries into the next.
    board->stopAndSave();
    EXPECT_TRUE(board->effects1.empty() && board->effects2.empty() && board->queue.empty());
    EXPECT_EQ(board->gameState, VuvurIzed::kStopped);
}

}  // namespace
