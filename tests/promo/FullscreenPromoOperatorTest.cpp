/*
 * Drives the full screen promotion operator without a window or network: replies go in as JSON
 * text, pictures and files live in a memory device, and boxes are faked. A test usually puts data
 * into the manager, asks for a promotion through an event or a direct showPromo, then reports the
 * box's appearance and close by calling the operator's dialog callbacks itself. Results are read
 * back from the entry order, the recorded statistics, the configuration and the playlist document.
 * An entry stays current from its queueing to the close, and the manager's data is held for that
 * time.
 */
#include "promo/FullscreenPromoOperator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBoxes.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "PromoTestSupport.h"
#include "core/EventNames.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WaitScreen.h"

namespace {

constexpr char kPlaylist[] = "save/cache/fullscreen_promo_playlist.xml";

std::string fullscreen(int id, int vertical = 0, int horizontal = 0) {
    const std::string n = std::to_string(id);
    return R"({"id": )" + n + R"(, "promo_type": "fullscreen", "vertical_priority": )" + std::to_string(vertical) +
           R"(, "horizontal_priority": )" + std::to_string(horizontal) + R"(, "content": [
        {"type": "file", "name": "fullscreen_promo_background_image", "path": "http://h/", "filename": "b)" + n + R"(.png"},
        {"type": "file", "name": "fullscreen_promo_logo_image", "path": "http://h/", "filename": "l)" + n + R"(.png"},
        {"type": "text", "name": "body", "text": "Promo )" + n + R"("},
        {"type": "url", "name": "promo_link", "url": "https://e.org/)" + n + R"("}]})";
}

std::string reply(std::initializer_list<std::string> promos) {
    std::string text = R"({"promo": [)";
    // The text ends in '[' just before the first promotion, so that one gets no comma; later ones
    // follow a closing brace and do.
    for (const auto& p : promos) text += (text.back() == '[' ? "" : ",") + p;
    return text + "]}";
}

class FullscreenPromos : public ::testing::Test {
protected:
    // Both initializers take addresses of other members, so device must stay declared before
    // scoped, and stats before manager. The reverse order of destruction then takes the users down
    // first.
    FullscreenPromos() : scoped(&device), manager(zs::test::offlineSetup(&stats)) {}
    FullscreenPromoOperator::Hooks hooks() {
        FullscreenPromoOperator::Hooks h;
        h.settings = [this] { return app.getConfig(); };
        h.face = &app;
        // Reads the member at the time of the call, so a test switches the game mode by assigning
        // game, even after the operator was built.
        h.unlockedGame = [this] { return game; };
        return h;
    }
    // Sets the data and then caches its pictures, which makes the promotions ready to show. Tests
    // that need an entry without pictures call setPromoData directly.
    void apply(const std::string& text) {
        manager.setPromoData(text, true);
        zs::test::cacheAllPictures(device, manager);
    }
    std::vector<int> order(const FullscreenPromoOperator& op) const {
        std::vector<int> ids;
        for (const auto& e : op.entries()) ids.push_back(e->record->id);
        return ids;
    }
    void returnToGame() { sendNamedEvent(kEventReturnToGameFromReaction, 0, 0); }
    // Plays the part of the box system: the result must be in the box before the callback, because
    // the operator tells the buttons apart by it.
    void close(FullscreenPromoOperator& op, int boxResult) {
        box.result = boxResult;
        op.dialogDidClose(&box, 0);
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    zs::test::HeadlessApplication app;
    std::vector<zs::test::RecordedStat> stats;
    PromoManager manager;
    zs::test::FakeBox box{kMessageBoxNone};
    std::string game = "main_game";
};

TEST_F(FullscreenPromos, WithNThreeAPromoFollowsTheFourthReturnAndEveryThirdAfterAndAModeSwitchResets) {
    FullscreenPromoOperator op(manager, hooks());
    apply(reply({fullscreen(1)}));
    app.getConfig()->setUInt(FullscreenPromoOperator::kIntervalKey, 3);
    std::vector<int> shownAt;
    for (int r = 1; r <= 10; ++r) {
        // The count is compared around each return, so the loop notes the return that queued a
        // box. With N = 3 the returns 1 to 3 pass without one, return 4 shows, and 7 and 10 follow
        // at a distance of 3.
        const int before = op.boxesQueued();
        returnToGame();
        if (op.boxesQueued() > before) {
            shownAt.push_back(r);
            close(op, kMessageBoxClosed);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(app.boxes.back().layoutPath, "message_box/fullscreen_promo.xml");
    EXPECT_EQ(app.getConfig()->getString(FullscreenPromoOperator::kModeKey), "main_game");

    // Another game mode starts the countdown over at N without a promo.
    game = "quest_1";
    const int before = op.boxesQueued();
    returnToGame();
    EXPECT_EQ(op.boxesQueued(), before);
    // The return that switches the mode is counted as well: the countdown is set to 3 and then
    // lowered to 2.
    EXPECT_EQ(app.getConfig()->getUInt(FullscreenPromoOperator::kCountdownKey), 2u);

    // N = 0: never, and the countdown stays at 0.
    app.getConfig()->setUInt(FullscreenPromoOperator::kIntervalKey, 0);
    for (int r = 0; r < 4; ++r) returnToGame();
    EXPECT_EQ(op.boxesQueued(), before);
    EXPECT_EQ(app.getConfig()->getUInt(FullscreenPromoOperator::kCountdownKey), 0u);
    // A countdown above a lowered N comes down to N before it counts.
    app.getConfig()->setUInt(FullscreenPromoOperator::kIntervalKey, 2);
    app.getConfig()->setUInt(FullscreenPromoOperator::kCountdownKey, 9);
    // Called directly, with no return event, so one step is seen alone: 9 is cut to 2 and then
    // lowered to 1.
    op.countDown();
    EXPECT_EQ(app.getConfig()->getUInt(FullscreenPromoOperator::kCountdownKey), 1u);
}

TEST_F(FullscreenPromos, ThePlaylistKeepsTheRotationAcrossRunsAndAStaleOneIsRebuilt) {
    device.documents[kPlaylist] =
        "<FullscreenPromoPlaylist>\n\t<PromoItem id=\"7\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n"
        "\t<PromoItem id=\"9\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n</FullscreenPromoPlaylist>\n";
    apply(reply({fullscreen(9), fullscreen(8), fullscreen(7)}));
    {
        FullscreenPromoOperator op(manager, hooks());
        // The saved order wins over the order of the reply, which was 9, 8, 7.
        EXPECT_EQ(order(op), (std::vector<int>{7, 9})) << "8 is not named and drops out";
    }
    // The first item names a promo that is gone: computed anew, and written.
    device.documents[kPlaylist] =
        "<FullscreenPromoPlaylist>\n\t<PromoItem id=\"5\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n"
        "\t<PromoItem id=\"9\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n</FullscreenPromoPlaylist>\n";
    FullscreenPromoOperator op(manager, hooks());
    // With equal priorities the rebuilt order is that of the reply; 5 is gone and 8 is back in.
    EXPECT_EQ(order(op), (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(device.documents[kPlaylist],
              "<FullscreenPromoPlaylist>\n\t<PromoItem id=\"9\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n"
              "\t<PromoItem id=\"8\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n"
              "\t<PromoItem id=\"7\" verticalPriority=\"0\" horizontalPriority=\"0\" />\n</FullscreenPromoPlaylist>\n");
    // A changed priority invalidates it too.
    apply(reply({fullscreen(9, 1), fullscreen(8), fullscreen(7)}));
    // 9 was in front before as well, so the order alone would not show a rebuild. The new priority
    // in the written file does.
    EXPECT_EQ(order(op).front(), 9);
    EXPECT_NE(device.documents[kPlaylist].find("id=\"9\" verticalPriority=\"1\""), std::string::npos);
}

TEST_F(FullscreenPromos, APlaylistIsWrittenOnlyWhenItsTextChanges) {
    // Each start of the program makes the operator anew: with nothing new it leaves the file alone.
    for (const bool withPromos : {false, true}) {
        SCOPED_TRACE(withPromos ? "two promotions" : "no promotion");
        // The first pass leaves a playlist without items on the device, so the operator of the
        // second pass finds a text that differs from its own and writes.
        if (withPromos) apply(reply({fullscreen(2), fullscreen(1)}));
        device.writeCounts.clear();
        { FullscreenPromoOperator first(manager, hooks()); }
        EXPECT_EQ(device.writeCounts[kPlaylist], 1) << "the first start writes it";
        { FullscreenPromoOperator again(manager, hooks()); }
        EXPECT_EQ(device.writeCounts[kPlaylist], 1) << "the same text is not written again";
    }
    // This third start finds the text of the second pass unchanged and adds no write. The count of
    // 2 below is therefore one write from the first start and one from the new priority.
    FullscreenPromoOperator op(manager, hooks());
    apply(reply({fullscreen(2, 1), fullscreen(1)}));
    EXPECT_EQ(device.writeCounts[kPlaylist], 2) << "a changed priority is";
}

TEST_F(FullscreenPromos, TheMiddleButtonOpensTheLinkAndAnyCloseRotatesTheEntry) {
    FullscreenPromoOperator op(manager, hooks());
    apply(reply({fullscreen(1), fullscreen(2)}));
    op.showPromo();
    ASSERT_EQ(op.boxesQueued(), 1);
    // The names matter: the operator looks up the box's children by name when the box appears, and
    // puts the promotion's body text into the label called "message".
    KImage* background = new KImage("promo_background_image");
    Label* message = new Label("message");
    background->setOwned(true);
    message->setOwned(true);
    box.addChild(background, 0, false);
    box.addChild(message, 0, false);
    op.dialogDidShow(&box, 0);
    EXPECT_EQ(message->getText(), "Promo 1");
    close(op, kMessageBoxMiddle);
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://e.org/1"}));
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].name, "promo_2_0_fullscreen_promo_shown");
    EXPECT_EQ(stats[1].name, "promo_2_0_fullscreen_promo_click");
    // The close moved the shown entry to the end, and the next line checks that the hold on the
    // manager's data was given back.
    EXPECT_EQ(order(op), (std::vector<int>{2, 1}));
    EXPECT_EQ(manager.dataUsers(), 0);

    // Now entry 2 is shown. Its close with another button opens no link but still rotates, which
    // brings the order back to 1, 2.
    op.showPromo();
    close(op, kMessageBoxRight);
    EXPECT_EQ(device.openedUrls.size(), 1u) << "only the middle button opens";
    EXPECT_EQ(order(op), (std::vector<int>{1, 2}));
}

// The application's wait screen covers the time from the queueing to the box's appearance and is
// hidden again at the close; nothing ready, nothing queued: no wait screen either.
TEST_F(FullscreenPromos, TheWaitScreenShowsFromTheQueueingUntilTheBoxAppearsAndGoesAtTheClose) {
    std::vector<std::string> calls;
    FullscreenPromoOperator::Hooks h = hooks();
    h.showWaitScreen = [&] { calls.push_back("show"); };
    h.hideWaitScreen = [&] { calls.push_back("hide"); };
    FullscreenPromoOperator op(manager, h);
    op.showPromo();
    EXPECT_TRUE(calls.empty()) << "no promotion ready";
    apply(reply({fullscreen(1)}));
    op.showPromo();
    ASSERT_EQ(op.boxesQueued(), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"show"});
    op.dialogDidShow(&box, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide"}));
    close(op, kMessageBoxRight);
    // The close hides once more although the box had already appeared, so a hideWaitScreen hook
    // has to accept a repeated call.
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "hide"}));
}

// Without hooks it is the process-wide wait screen: one in the slot is shown again at the
// queueing and ended when the box appears; without one nothing happens.
TEST_F(FullscreenPromos, WithoutHooksTheProcessWideWaitScreenIsShownAndEnded) {
    struct RecordingWait : WaitScreen {
        // Keeps a reference to the test's list, which therefore has to outlive the wait screen
        // handed over to the process-wide slot.
        explicit RecordingWait(std::vector<std::string>& calls) : m_calls(calls) {}
        void show() override { m_calls.push_back("show"); }
        void hide() override { m_calls.push_back("hide"); }
        std::vector<std::string>& m_calls;
    };
    std::vector<std::string> calls;
    FullscreenPromoOperator op(manager, hooks());
    apply(reply({fullscreen(1)}));
    beginWait(std::make_unique<RecordingWait>(calls));
    // beginWait shows the screen itself, so the first "show" is not the operator's; the one after
    // showPromo is.
    ASSERT_EQ(calls, std::vector<std::string>{"show"});
    op.showPromo();
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "show"}));
    op.dialogDidShow(&box, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "show", "hide"}));
    EXPECT_EQ(currentWaitScreen(), nullptr) << "ended: the slot is empty";
    close(op, kMessageBoxRight);
    EXPECT_EQ(calls.size(), 3u) << "none left to hide";
}

TEST_F(FullscreenPromos, ASecondShowWhileOpenShowsTheSameEntryAndAReplyWaitsForTheClose) {
    FullscreenPromoOperator op(manager, hooks());
    apply(reply({fullscreen(1), fullscreen(2)}));
    op.showPromo();
    // No close lies between the two calls, so the order has not rotated and the second box gets
    // entry 1 again.
    op.showPromo();
    ASSERT_EQ(op.boxesQueued(), 2);
    EXPECT_EQ(op.current()->record->id, 1);
    // Data that arrives between the queueing and the showing must not take the entry away.
    manager.setPromoData(reply({fullscreen(3)}), true);
    ASSERT_NE(op.current(), nullptr);
    EXPECT_EQ(op.current()->record->id, 1);
    Label* message = new Label("message");
    message->setOwned(true);
    box.addChild(message, 0, false);
    op.dialogDidShow(&box, 0);
    EXPECT_EQ(message->getText(), "Promo 1");
    // Two boxes were queued, so two closes must be reported. The hold on the data drops from 2
    // boxes to 1 and then to none, and the waiting reply takes effect at that last step.
    close(op, kMessageBoxClosed);
    EXPECT_EQ(manager.dataUsers(), 1) << "the second box still holds";
    close(op, kMessageBoxClosed);
    EXPECT_EQ(manager.dataUsers(), 0);
    EXPECT_EQ(order(op), (std::vector<int>{3})) << "applied once the last box closed";
}

TEST_F(FullscreenPromos, NothingReadyShowsNothingAndTheVideoSendsWhileCurrent) {
    FullscreenPromoOperator op(manager, hooks());
    manager.setPromoData(reply({fullscreen(1)}), true);  // no pictures yet
    op.showPromo();
    EXPECT_EQ(op.boxesQueued(), 0);
    EXPECT_TRUE(stats.empty());
    op.videoPlaybackStarted();
    EXPECT_TRUE(stats.empty()) << "no current entry";
    zs::test::cacheAllPictures(device, manager);
    op.showPromo();
    op.videoPlaybackStarted();
    op.videoPlaybackFinished(true);
    // An unfinished playback records nothing. The three records are one from before the video, one
    // for the start and one for the playback reported as finished.
    op.videoPlaybackFinished(false);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[1].name, "promo_2_0_fullscreen_promo_video_started");
    EXPECT_EQ(stats[2].name, "promo_2_0_fullscreen_promo_video_watched");
    // Ends the current entry, so that the operator no longer holds the manager's data when the
    // test is torn down.
    close(op, kMessageBoxClosed);
}

}  // namespace
