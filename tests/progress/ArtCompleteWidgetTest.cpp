// The completion and share boxes: the completion's artifact and the share box's artifact stay
// apart, a share request naming no artifact opens a box that shares nothing, and answering the
// share box leaves the completion for the artifact that was crafted.

#include "progress/ArtCompleteWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFlowTestSupport.h"
#include "HeadlessApplication.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "MemoryDevice.h"
#include "RecordingSocialHandler.h"
#include "online/social/ShareTexts.h"
#include "support/GameTestSupport.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/SavePath.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/ArtifactMng.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"

namespace {

using Names = std::vector<std::string>;

class BoxHost : public WidgetHost {
public:
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

class ArtCompleteWidgetTest : public ::testing::Test {
protected:
    ArtCompleteWidgetTest() {
        host.setFace(&app);
        widget.setHost(&host);
        setSaveFolder("");
        registerBasicWidgetClasses();
        Widget::clearXmlCache();
        device.dataFiles[kArtifactsFile] = "<Artifacts><Artifact id=\"whistle\"><Name>ART_W</Name><Share>"
            "<twitter><Desc>Made: %s</Desc><Pic>http://pics.test/%s/w.png</Pic></twitter></Share></Artifact></Artifacts>";
        device.shortGameId = "S";
        device.dataFiles["aspect/box.xml"] = R"(<Dialog name="box" width="300" height="200">
  <Button name="left" x="0" y="150" width="90" height="40"/>
  <Button name="right" x="200" y="150" width="90" height="40"/>
  <Button name="twitter_button" x="0" y="0" width="40" height="40"/>
</Dialog>)";
        manager = std::make_unique<ArtifactMng>();
        widget.willAppear();
    }
    ~ArtCompleteWidgetTest() override {
        widget.willDisappear();
        Widget::clearXmlCache();
    }
    // A box answered with the button, after it was shown to the widget.
    void answer(int dialogId, const char* button) {
        KMessageBox box("box.xml");
        box.setHost(&host);
        box.willAppear();
        widget.dialogDidShow(&box, dialogId);
        if (button) box.buttonClicked(dynamic_cast<KButton*>(box.findChild(button, true)));
        widget.dialogDidClose(&box, dialogId);
    }
    void craft() {
        ArtifactEvent created(kEventArtifactCreation, 0, manager->getArtifact("whistle"));
        EventManager::instance().sendEvent(&created);
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::HeadlessApplication app;
    BoxHost host;
    KMessageBoxManager pool{&host};
    std::unique_ptr<ArtifactMng> manager;
    ArtCompleteWidget widget;
};

TEST_F(ArtCompleteWidgetTest, AShareNamingNoArtifactSharesNothingAndStillLeavesForTheCraftedOne) {
    craft();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].layoutPath, kArtCompleteBoxLayout);
    EXPECT_EQ(app.boxes[0].dialogId, ArtCompleteWidget::kDialogCompletion);
    EXPECT_EQ(app.sounds, Names{"new_element"});
    sendTextListEvent("e_art_show_share_dlg", 0, {"twitter", "no_such_artifact"});
    EXPECT_TRUE(widget.isShareOpen());
    EXPECT_EQ(widget.getShareArtifact(), nullptr);
    EXPECT_EQ(widget.getCompletionArtifact(), manager->getArtifact("whistle")) << "kept apart";

    answer(ArtCompleteWidget::kDialogCompletion, "left");  // closing the completion waits for the share box
    EXPECT_TRUE(app.layouts.empty());
    answer(ArtCompleteWidget::kDialogShare, "left");
    EXPECT_TRUE(widget.lastShared().empty()) << "no artifact: nothing shared";
    EXPECT_EQ(app.board.popMessage("opened_artifact"), "whistle");
    EXPECT_EQ(app.board.popMessage("show_right"), "1");
    EXPECT_EQ(app.layouts, Names{"back"});
}

TEST_F(ArtCompleteWidgetTest, ASharedArtifactGoesToTheNetworksTurnedOnAndAnIdleShareStaysOnThePage) {
    zs::test::ScopedRecordingNetwork twitter("twitter");
    CommandRegistry::instance().dispatch(Command("share", {"twitter", "whistle"}, "art_complete"));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, ArtCompleteWidget::kDialogShare);
    EXPECT_EQ(widget.getShareArtifact(), manager->getArtifact("whistle"));
    answer(ArtCompleteWidget::kDialogShare, "left");
    EXPECT_EQ(widget.lastShared(), Names{"twitter"}) << "preselected";
    ASSERT_EQ(twitter.requests().size(), 1u) << "the artifact's own share texts go out";
    EXPECT_EQ(twitter.requests()[0].text, "Made: ART_W");
    EXPECT_EQ(twitter.requests()[0].image, "http://pics.test/S/w.png");
    EXPECT_TRUE(app.layouts.empty()) << "no completion was open";

    CommandRegistry::instance().dispatch(Command("share", {}, "art_complete"));  // too few: no artifact
    answer(ArtCompleteWidget::kDialogShare, "right");
    EXPECT_TRUE(widget.lastShared().empty());
    EXPECT_EQ(twitter.requests().size(), 1u);
    SocialTaskQueue::instance().clear();
}

// A network handler that is logged in and records what it is asked to run.
class LoggedInRecorder : public zs::test::RecordingSocialHandler {
public:
    bool isConnected() override { return true; }
};

// The shipped share box of each form over the shipped artifacts: a toggle starts on when its
// network is logged in or preselected, off otherwise, and YES posts the artifact's text, picture
// and link to the networks turned on.
class ShippedArtifactShareBox : public ArtCompleteWidgetTest, public ::testing::WithParamInterface<const char*> {
protected:
    ShippedArtifactShareBox() {
        device.dataFiles[kArtifactsFile] = zs::test::readSourceFile("data/artifacts.xml");
        device.dataFiles[std::string("aspect/") + kArtShareBoxLayout] = zs::test::readSourceFile(
            std::string("data/aspect/") + GetParam() + "/message_box/message_box_share_artifact.xml");
        manager.reset();  // one manager at a time: the next one loads the shipped artifacts
        manager = std::make_unique<ArtifactMng>();
    }
    ~ShippedArtifactShareBox() override { SocialTaskQueue::instance().clear(); }
    // The toggles' states as the box shows, then the box answered with YES.
    Names shareWith(const Names& params) {
        sendTextListEvent("e_art_show_share_dlg", 0, params);
        KMessageBox box(kArtShareBoxLayout);
        box.setHost(&host);
        box.willAppear();
        widget.dialogDidShow(&box, ArtCompleteWidget::kDialogShare);
        Names states;
        for (const char* name : {"facebook_button", "twitter_button", "winshare_button"}) {
            auto* button = dynamic_cast<KButton*>(box.findChild(name, true));
            states.push_back(button ? button->getState() : "missing");
        }
        box.buttonClicked(dynamic_cast<KButton*>(box.findChild("left", true)));
        widget.dialogDidClose(&box, ArtCompleteWidget::kDialogShare);
        return states;
    }
    zs::test::ScopedRecordingNetwork facebook{"facebook"};
};

TEST_P(ShippedArtifactShareBox, ALoggedInNetworkStartsOnAndItsPostCarriesTextPictureAndLink) {
    EXPECT_EQ(shareWith({"", "steam_whistle"}), (Names{"OFF", "OFF", "OFF"})) << "logged out, none preselected";
    EXPECT_TRUE(facebook.requests().empty());
    EXPECT_EQ(shareWith({"twitter", "steam_whistle"}), (Names{"OFF", "ON", "OFF"})) << "preselected";

    Factory::instance().registerClass("facebook", &factoryCreate<LoggedInRecorder>);
    EXPECT_EQ(shareWith({"", "steam_whistle"}), (Names{"ON", "OFF", "OFF"})) << "logged in";
    ASSERT_EQ(facebook.requests().size(), 1u);
    const ShareData& post = facebook.requests()[0];
    EXPECT_EQ(post.action, "share");
    EXPECT_EQ(post.text, "ART_SHARE_POST");
    EXPECT_EQ(post.image, "https://pictures.quenlix.example/S/artifacts/steam_whistle.png");
    EXPECT_EQ(post.link, makeSharePostLink());
}

INSTANTIATE_TEST_SUITE_P(Forms, ShippedArtifactShareBox, ::testing::Values("1366x768", "1024x768"));

}  // namespace
