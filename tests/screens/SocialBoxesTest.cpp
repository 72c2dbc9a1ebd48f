// The share box of a reaction and the greeting box, on the shipped layouts: the switches' first
// states, their flips, what a confirmation shares, and the connects of the greeting.
#include "screens/main/MessageBoxFacebookGreeting.h"
#include "screens/main/MessageBoxShareReaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "ReactionTestSupport.h"
#include "RecordingSocialHandler.h"
#include "core/EventPayload.h"
#include "online/social/SocialTaskQueue.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/ReactionLogWidget.h"
#include "ui/DialogManager.h"

using namespace zs::test;

namespace {

// A Facebook handler that is logged in and records what it is asked.
class ConnectedHandler : public RecordingSocialHandler {
public:
    // The recorder alone does not count as logged in, so a test registers this class under
    // "facebook" to turn that switch on while another network is preselected.
    bool isConnected() override { return true; }
};

// The fixture's host with a dialog queue.
class DialogHost : public TestHost {
public:
    // Hands out the queue below, which was itself built with this host, so a box that looks for
    // the dialog manager through its host reaches the queue the test drives.
    DialogManager* getDialogManager() override { return &queue; }
    DialogManager queue{this};
};

// A reaction with two sources and one result, which fills three slots of the reaction line. The
// sources come back as Fire, Water, so the order given here is not the order to expect.
LogicReactionInfo waterAndFire() {
    ReactionResult result;
    result.add("Steam");
    return LogicReactionInfo(ReactionSource("Water", "Fire"), result, {});
}

// The parameter is the name of a folder under data/aspect. The constructor reads the three box
// layouts from it, so a test body must hold for the positions and sizes of both folders.
class SocialBoxes : public ReactionFixture, public ::testing::WithParamInterface<const char*> {
protected:
    SocialBoxes() {
        registerLandscapeScreenClasses(Factory::instance());
        loadElementPictures(64, 64);
        for (const char* name : {"message_box_share_reaction.xml", "message_box_connect_facebook.xml",
                                 "message_box_connect_googleplus.xml"})
            addLayout(std::string("message_box/") + name,
                      readSourceFile(std::string("data/aspect/") + GetParam() + "/message_box/" + name));
        // The networks are available by default. A test that wants one missing clears its flag
        // before it builds the box.
        device.twitter = device.googlePlus = device.winShare = true;
    }
    // The task queue is a singleton and outlives the fixture. Clearing it keeps tasks left by one
    // test from reaching the next.
    ~SocialBoxes() override { SocialTaskQueue::instance().clear(); }

    // A new box, shown, with the preselected network.
    std::unique_ptr<MessageBoxShareReaction> shareBox(const std::string& preselected) {
        // The reaction, the network and the host are set before willAppear, and the tests read the
        // switches after it. The count of 1 marks the reaction as made for the first time.
        auto box = std::make_unique<MessageBoxShareReaction>();
        box->setReaction(waterAndFire(), 1);
        box->setNetwork(preselected);
        box->setHost(&host);
        box->willAppear();
        return box;
    }
    // Joins the networks that are on, in the order of kSwitches, so an expected string checks the
    // order as well as the set. With Facebook and Twitter on it gives "facebook,twitter"; with
    // none on it is empty.
    static std::string onSwitches(const MessageBoxShareReaction& box) {
        std::string on;
        for (const auto& entry : MessageBoxShareReaction::kSwitches)
            if (box.isSwitchOn(entry)) on += std::string(on.empty() ? "" : ",") + entry.network;
        return on;
    }
    // The cast gives null both for a missing child and for one that is not a button. The assertion
    // then leaves only this helper, and the calling test runs on with a recorded failure.
    static void clickNamed(Widget& box, const char* name) {
        auto* button = dynamic_cast<KButton*>(box.findChild(name, true));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The box answered with the named button and closed.
    static void answer(MessageBoxShareReaction& box, const char* button) {
        // No dialog queue runs for these boxes, so the close is reported by hand after the click.
        // The box is passed as the dialog that closed, because a greeting box is shown below to
        // ignore the close of another.
        clickNamed(box, button);
        box.dialogDidClose(&box, 0);
    }
};

TEST_P(SocialBoxes, TheShareBoxStartsFromTheOpenerTheDeviceAndTheLogins) {
    ScopedRecordingNetwork facebook;
    {
        auto box = shareBox("");
        EXPECT_EQ(onSwitches(*box), "facebook,twitter,googleplus,ms_share") << "none preselected: all on";
        ASSERT_NE(box->reactionLine(), nullptr);
        EXPECT_EQ(box->reactionLine()->getReaction().source.names(), (std::vector<std::string>{"Fire", "Water"}));
        for (const char* slot : {"1", "2", "3"}) EXPECT_TRUE(box->reactionLine()->findChild(slot, true)->isVisible()) << slot;
        EXPECT_FALSE(box->reactionLine()->findChild("4", true)->isVisible());
        // the line is centred on its marker
        const ofRectangle line = box->reactionLine()->getRect();
        // The marker gives a point, not an area, so the middle of the line's rectangle is compared
        // with the marker's position.
        const ofPoint centre = box->findChild("reaction_line_center", true)->getPosition();
        EXPECT_FLOAT_EQ(line.x + line.width / 2, centre.x);
        EXPECT_FLOAT_EQ(line.y + line.height / 2, centre.y);
    }
    // Nobody is logged in here, so the preselected network is the only one on.
    EXPECT_EQ(onSwitches(*shareBox("googleplus")), "googleplus");
    // logged in to Facebook, "twitter" preselected
    Factory::instance().registerClass("facebook", &factoryCreate<ConnectedHandler>);
    // The login and the preselection add up: Facebook is on because of its handler, Twitter
    // because the opener asked for it.
    EXPECT_EQ(onSwitches(*shareBox("twitter")), "facebook,twitter");
    // a network the device lacks is hidden and never on
    device.twitter = false;
    auto box = shareBox("twitter");
    EXPECT_FALSE(box->findChild("twitter_button", true)->isVisible());
    // Twitter was preselected and still stays off, so the device's lack of it outweighs the
    // opener's choice. Facebook is on through the login.
    EXPECT_EQ(onSwitches(*box), "facebook");
    // the three shown switches: two in the first row, the third alone, centred below them
    const ofRectangle area = box->findChild("switch_area", true)->getRect();
    const ofRectangle first = box->findChild("facebook_button", true)->getRect();
    const ofRectangle second = box->findChild("googleplus_button", true)->getRect();
    const ofRectangle third = box->findChild("winshare_button", true)->getRect();
    EXPECT_FLOAT_EQ(first.y, second.y);
    EXPECT_GT(third.y, first.y + first.height);
    EXPECT_FLOAT_EQ(third.x + third.width / 2, area.x + area.width / 2);
    // The middle of the pair lies between the left edge of the first and the right edge of the
    // second. With edges at 100 and 250, for instance, it is 175, which must be the middle of the
    // area.
    EXPECT_FLOAT_EQ((first.x + second.x + second.width) / 2, area.x + area.width / 2);
}

TEST_P(SocialBoxes, ASwitchFlipsAndYesSharesToTheSwitchesOnOnly) {
    ScopedRecordingNetwork facebook;
    auto box = shareBox("facebook");
    ASSERT_EQ(onSwitches(*box), "facebook");
    clickNamed(*box, "facebook_button");
    EXPECT_EQ(onSwitches(*box), "");
    EXPECT_FALSE(box->isDismissing()) << "a switch leaves the box open";
    EXPECT_TRUE(box->findChild("facebook_button", true)->findChild("OFF", false)->isVisible());
    clickNamed(*box, "facebook_button");
    EXPECT_EQ(onSwitches(*box), "facebook") << "clicked twice: as it was";

    // all off, yes: nothing
    clickNamed(*box, "facebook_button");
    // "left" is the yes button and "right" the no button. With no switch on, even a yes must
    // record no request.
    answer(*box, "left");
    EXPECT_TRUE(facebook.requests().empty());
    // on, no: nothing
    box = shareBox("facebook");
    answer(*box, "right");
    EXPECT_TRUE(facebook.requests().empty());
    // on, yes: the reaction's first-time text to Facebook; the other networks have no handler
    box = shareBox("");
    answer(*box, "left");
    ASSERT_EQ(facebook.requests().size(), 1u);
    EXPECT_EQ(facebook.requests()[0].action, "share");
    // Only the prefix of the text key is looked for, so the check does not depend on which
    // template was chosen.
    EXPECT_NE(facebook.requests()[0].text.find("SOCIAL_TEMPLATE_"), std::string::npos) << facebook.requests()[0].text;
    // The picture's file name is the result's name in lower case: Steam becomes steam.png.
    EXPECT_NE(facebook.requests()[0].image.find("/elements/en/steam.png"), std::string::npos);
}

TEST_P(SocialBoxes, TheMadeCountComesFromTheGame) {
    Game* game = flow->getCurrentGame();
    // Without a game, and for a reaction the game has not seen, the count is 1 and not 0, so the
    // share counts as a first one.
    EXPECT_EQ(MessageBoxShareReaction::madeCountIn(nullptr, waterAndFire()), 1);
    EXPECT_EQ(MessageBoxShareReaction::madeCountIn(game, waterAndFire()), 1) << "not made yet";
    for (int i = 0; i < 3; ++i)
        flow->react(ReactionSource("Water", "Fire"), game->findReactionResult(ReactionSource("Water", "Fire")));
    // Taken from the game's own log after the loop, which needs at least one logged reaction. The
    // three rounds above give a count of 3.
    const LogicReactionInfo made = game->getLastReactions().back();
    EXPECT_EQ(MessageBoxShareReaction::madeCountIn(game, made), 3);
}

TEST_P(SocialBoxes, TheGreetingConnectsOncePerButtonAndPerYes) {
    ScopedRecordingNetwork facebook;
    // the shipped layouts have the standard buttons; a layout of the named ones too
    addLayout("message_box/greeting_all.xml",
              "<Dialog name=\"g\" width=\"400\" height=\"300\">"
              "<Button name=\"connect_facebook\" width=\"10\" height=\"10\"/>"
              "<Button name=\"connect_googleplus\" width=\"10\" height=\"10\"/>"
              "<Button name=\"close_button\" width=\"10\" height=\"10\"/>"
              "<Button name=\"left\" width=\"10\" height=\"10\"/><Button name=\"right\" width=\"10\" height=\"10\"/>"
              "</Dialog>");
    // Set up before any click, and kept to the end, so its count runs on over all three boxes of
    // this test.
    EventRecorder gameCenter{kEventGamecenterConnect};
    MessageBoxFacebookGreeting all("message_box/greeting_all.xml");
    all.setHost(&host);
    all.willAppear();
    clickNamed(all, "connect_facebook");
    ASSERT_EQ(facebook.requests().size(), 1u);
    EXPECT_EQ(facebook.requests()[0].action, "connect");
    EXPECT_FALSE(all.isDismissing()) << "the connect's end dismisses it";
    clickNamed(all, "connect_googleplus");
    ASSERT_EQ(gameCenter.records.size(), 1u);
    EXPECT_EQ(gameCenter.records[0].param1, 0);
    EXPECT_NE(gameCenter.records[0].param2, 0) << "the completion to call";
    EXPECT_EQ(facebook.requests().size(), 1u);
    clickNamed(all, "close_button");
    EXPECT_TRUE(all.isDismissing());
    // The box was closed with its close button, not with "left", so the close must add no connect
    // to the one recorded before.
    all.dialogDidClose(&all, 0);
    EXPECT_EQ(facebook.requests().size(), 1u) << "closed: no connect";

    MessageBoxFacebookGreeting shipped("");
    EXPECT_EQ(shipped.getNetwork(), "facebook");
    shipped.setHost(&host);
    shipped.willAppear();
    clickNamed(shipped, "left");
    shipped.dialogDidClose(&shipped, 0);
    EXPECT_EQ(facebook.requests().size(), 2u) << "yes connects once";
    // The box still holds its yes from the click above, so only the identity of the closing dialog
    // keeps the count at 2.
    shipped.dialogDidClose(&all, 0);
    EXPECT_EQ(facebook.requests().size(), 2u) << "another dialog's close is not this box's";

    MessageBoxFacebookGreeting googlePlus("message_box/message_box_connect_googleplus.xml");
    EXPECT_EQ(googlePlus.getNetwork(), "googleplus");
    googlePlus.setHost(&host);
    googlePlus.willAppear();
    clickNamed(googlePlus, "left");
    googlePlus.dialogDidClose(&googlePlus, 0);
    EXPECT_EQ(facebook.requests().size(), 2u) << "the Google+ invitation does not log in to Facebook";
    // One event came from the button of the first box and one from the yes of this box.
    EXPECT_EQ(gameCenter.records.size(), 2u);
}

TEST_P(SocialBoxes, DismissShownDialogClosesTheShownDialogOnly) {
    DialogHost dialogs;
    Widget layout("layout");
    dialogs.current = &layout;
    // Called while the queue is still empty: the last argument is the queue, and finding no
    // current dialog there must be harmless.
    dismissShownDialog(nullptr, 0, nullptr, &dialogs.queue);  // nothing shown: nothing happens
    MessageBoxFacebookGreeting box("");
    dialogs.queue.enqueue(&box, nullptr, nullptr, 0);
    // The test counts on the box being current only after an update, so the queue gets one frame
    // before the dialog is asked for.
    dialogs.queue.update(16);
    ASSERT_EQ(dialogs.queue.currentDialog(), &box);
    dismissShownDialog(nullptr, 1, nullptr, &dialogs.queue);
    EXPECT_TRUE(box.isDismissing());
    // The box is destroyed before the host and its queue, since locals go in reverse order. The
    // queue must drop its pointer first.
    dialogs.queue.forgetDialog(&box);
}

TEST_P(SocialBoxes, TheGameServiceCompletionDismissesTheDialogOfTheBoxesHost) {
    addLayout("message_box/greeting_plus.xml",
              "<Dialog name=\"g\" width=\"400\" height=\"300\">"
              "<Button name=\"connect_googleplus\" width=\"10\" height=\"10\"/></Dialog>");
    DialogHost dialogs;
    Widget layout("layout");
    dialogs.current = &layout;
    EventRecorder gameCenter{kEventGamecenterConnect};
    MessageBoxFacebookGreeting box("message_box/greeting_plus.xml");
    // The completion has to find its way to this host's queue, so the box gets the host that owns
    // one and not the fixture's plain host.
    box.setHost(&dialogs);
    box.willAppear();
    dialogs.queue.enqueue(&box, nullptr, nullptr, 0);
    dialogs.queue.update(16);
    ASSERT_EQ(dialogs.queue.currentDialog(), &box);
    clickNamed(box, "connect_googleplus");
    ASSERT_EQ(gameCenter.records.size(), 1u);
    // The event carries the completion as a pointer in its second parameter. No login runs in the
    // test, so the test calls it itself, as the end of a login would.
    const SocialCallback* done = eventParamAs<SocialCallback>(gameCenter.records[0].param2);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(box.isDismissing()) << "open until the login is done";
    (*done)(nullptr, 1, nullptr);
    EXPECT_TRUE(box.isDismissing());
    dialogs.queue.forgetDialog(&box);
}

// Runs each test above twice, once with the layouts of each folder.
INSTANTIATE_TEST_SUITE_P(BothForms, SocialBoxes, ::testing::Values("1024x768", "1366x768"));

}  // namespace
