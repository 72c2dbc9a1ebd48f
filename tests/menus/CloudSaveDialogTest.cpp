// The cloud dialog (layout by the cloud's progress and the mode, the actions of its buttons, gray
// buttons, its labels) and the cloud button of the options screens with its badge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "core/MainThreadQueue.h"
#include "OptionsTestSupport.h"
#include "online/cloud/CloudManager.h"
#include "screens/menus/CloudSaveDialog.h"
#include "screens/menus/CloudSyncControl.h"
#include "screens/menus/ICloudSyncProgressLabel.h"

namespace {

using namespace zs::test;

// Records the counts it is handed.
class RecordingProgressLabel : public ICloudSyncProgressLabel {
public:
    // Keeps a copy of each record in order of arrival, so a test can check how often the dialog
    // filled a label as well as the values it passed.
    void setCounts(const CloudSyncProgress& counts) override { received.push_back(counts); }
    std::vector<CloudSyncProgress> received;
};

// Builds one dialog layout in which each of the two transfer buttons exists under exactly one
// name, plain or gray. A lookup by name therefore tells which variant was loaded, and looking up
// the other name gives null.
std::string dialogXml(bool facebook, bool uploadGray, bool downloadGray) {
    std::string xml = R"(<Dialog x="100" y="100" width="400" height="300">)"
                      R"(<Widget name="black"/>)"
                      R"(<CloudSyncProgressLabel name="current_progress"/><CloudSyncProgressLabel name="cloud_progress"/>)"
                      R"(<Button name="close_button" x="360" y="0" width="40" height="40"/>)";
    xml += std::string("<Button name=\"") + (uploadGray ? "upload_button_gray" : "upload_button") +
           "\" x=\"20\" y=\"240\" width=\"160\" height=\"48\"/>";
    xml += std::string("<Button name=\"") + (downloadGray ? "download_button_gray" : "download_button") +
           "\" x=\"220\" y=\"240\" width=\"160\" height=\"48\"/>";
    if (facebook) xml += R"(<Button name="facebook_button" x="120" y="180" width="160" height="48"/>)";
    return xml + "</Dialog>";
}

class CloudDialogFixture : public OptionsFixture {
protected:
    CloudDialogFixture() {
        // The layouts below use the CloudSyncProgressLabel tag, so the factory has to know it
        // before a dialog loads one. Mapping the tag to the recorder is what lets a test cast the
        // labels and read what they received.
        Factory::instance().registerClass("CloudSyncProgressLabel", &factoryCreate<RecordingProgressLabel>);
        picture("message_box/semiblack.png", 4, 4, 0x00000080u);
        // These three layouts serve mode 0. The mode 1 names are compared as strings by the layout
        // test, which calls setup without showing the dialog, so they need no content here.
        addLayout("message_box/message_box_cloud_sync_no_facebook.xml", dialogXml(true, true, true));
        addLayout("message_box/message_box_cloud_sync_no_server.xml", dialogXml(false, false, true));
        addLayout("message_box/message_box_cloud_sync_server.xml", dialogXml(false, false, false));
    }
    // Sets the dialog up and lets it appear to the end of its appear effect.
    void show(CloudSaveDialog& dialog, const CloudSyncProgress& cloud) {
        dialog.setHost(&host);
        // The local record is fixed at {12, 3, 1} and the mode at 0, so the cloud's progress alone
        // picks the layout. It must come before willAppear, because setup settles which layout
        // file the dialog uses.
        dialog.setup({12, 3, 1}, 0, cloud);
        dialog.willAppear();
        dialog.didAppear();
        // Thirty steps of 20 ms give the effect 600 ms, after which the backdrop is expected at
        // full alpha.
        for (int i = 0; i < 30; ++i) dialog.update(20);
    }
    void click(CloudSaveDialog& dialog, const char* name) {
        // Searches the whole tree and then calls the dialog's handler directly, with no hit test
        // or button state in between. That is how a test can deliver a second click while the
        // dialog is already dismissing.
        auto* button = dynamic_cast<KButton*>(dialog.findChild(name, true));
        // A fatal assertion in a helper leaves the helper alone, so the calling test runs on after
        // a missing button; the streamed name tells which one it was.
        ASSERT_NE(button, nullptr) << name;
        dialog.buttonClicked(button);
    }
};

TEST_F(CloudDialogFixture, LayoutFollowsTheCloudsProgressAndTheMode) {
    struct Case {
        int progress, mode;
        const char* layout;
    };
    // The progress values cover the three ranges in both modes: negative, zero and positive, with
    // 1 as the smallest positive value. For instance progress 0 gives the no_server layout in mode
    // 0 and the no_server_steam one in mode 1.
    const Case cases[] = {
        {-1, 0, "message_box/message_box_cloud_sync_no_facebook.xml"},
        {0, 0, "message_box/message_box_cloud_sync_no_server.xml"},
        {37, 0, "message_box/message_box_cloud_sync_server.xml"},
        {-1, 1, "message_box/message_box_cloud_sync_no_steam_connect.xml"},
        {0, 1, "message_box/message_box_cloud_sync_no_server_steam.xml"},
        {1, 1, "message_box/message_box_cloud_sync_server_steam.xml"},
    };
    for (const Case& c : cases) {
        CloudSaveDialog dialog;
        // The dialog is never shown here: setup alone must be enough to answer the layout and both
        // queries.
        dialog.setup({5, 0, 0}, c.mode, {c.progress, -1, -1});
        EXPECT_EQ(dialog.getLayoutFile(), c.layout) << c.progress << " " << c.mode;
        EXPECT_EQ(dialog.canUpload(), c.progress >= 0);
        // Zero satisfies both queries: an upload is possible, yet there is no cloud save to fetch.
        // At -1 the upload is impossible too, and from 1 on a save exists.
        EXPECT_EQ(dialog.isNoCloudSave(), c.progress <= 0);
    }
}

TEST_F(CloudDialogFixture, ButtonsRecordTheirActionsGrayOnesTheirRefusals) {
    struct Case {
        int progress;
        const char* button;
        int action;
    };
    // Each button named here must exist in the layout its progress selects. Progress 0, for
    // example, loads the layout with upload_button and download_button_gray, so asking for
    // download_button would fail in click.
    const Case cases[] = {
        {-1, "upload_button_gray", CloudDialogControl::kUploadImpossible},
        {-1, "download_button_gray", CloudDialogControl::kDownloadImpossible},
        {-1, "facebook_button", CloudDialogControl::kConnectFacebook},
        {-1, "close_button", CloudDialogControl::kClosed},
        {0, "upload_button", CloudDialogControl::kUpload},
        {0, "download_button_gray", CloudDialogControl::kDownloadImpossible},
        {37, "upload_button", CloudDialogControl::kUpload},
        {37, "download_button", CloudDialogControl::kDownload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CloudSaveDialog dialog;
        show(dialog, {c.progress, 0, 0});
        click(dialog, c.button);
        EXPECT_EQ(dialog.getAction(), c.action);
        // Holds for the gray buttons as well: a refusal is recorded as an action and ends the
        // dialog just as a transfer does.
        EXPECT_TRUE(dialog.isDismissing());
        dialog.willDisappear();
        dialog.didDisappear();
        EXPECT_TRUE(dialog.getChildren().empty()) << "emptied for the next showing";
    }
}

TEST_F(CloudDialogFixture, AClickWhileDismissingChangesNothingAndLabelsGetBothRecords) {
    // Declared before the dialog so that it is destroyed after it, and made current before show,
    // because the backdrop is expected to attach to the host's current layout.
    Widget screen("screen");
    host.current = &screen;
    CloudSaveDialog dialog;
    show(dialog, {37, 4, -1});
    EXPECT_EQ(dialog.getBackdrop().getParent(), &screen) << "the backdrop lies on the current layout";
    EXPECT_EQ(dialog.getBackdrop().getAlpha(), 1.0f);
    auto* local = dynamic_cast<RecordingProgressLabel*>(dialog.findChild("current_progress", true));
    auto* cloud = dynamic_cast<RecordingProgressLabel*>(dialog.findChild("cloud_progress", true));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(cloud, nullptr);
    // Exactly one record, although show ran thirty updates: the label is filled once per showing
    // and not on each frame.
    ASSERT_EQ(local->received.size(), 1u);
    EXPECT_EQ(local->received[0], (CloudSyncProgress{12, 3, 1}));
    // The -1 reaches the label unchanged; the dialog does not turn negative counts into zero.
    EXPECT_EQ(cloud->received[0], (CloudSyncProgress{37, 4, -1}));

    // The first click records kDownload and starts the dismissal, so the second one arrives too
    // late to replace it with kUpload.
    click(dialog, "download_button");
    click(dialog, "upload_button");
    EXPECT_EQ(dialog.getAction(), CloudDialogControl::kDownload);
    // Unlike a late click, a cancel does replace an action already recorded: kDownload becomes
    // kClosed.
    dialog.markCancelled();
    EXPECT_EQ(dialog.getAction(), CloudDialogControl::kClosed);

    // shown again, it loads its layout afresh
    dialog.willDisappear();
    dialog.didDisappear();
    EXPECT_EQ(dialog.getBackdrop().getParent(), nullptr);
    // Going from progress 37 to 0 demands a different layout on the same object. If children of
    // the first showing survived, the plain download_button would still be found.
    show(dialog, {0, 0, 0});
    EXPECT_NE(dialog.findChild("download_button_gray", true), nullptr);
    EXPECT_EQ(dialog.findChild("download_button", true), nullptr);
}

// The options host with a cloud manager of its own.
class CloudHost : public TestHost {
public:
    CloudHost() {
        // The lambda reads the pointer at each request, so a test may build its manager after the
        // host and assign it then. Until that happens the offer yields null.
        offered().offer<CloudManager>([this] { return cloud; });
    }
    CloudManager* cloud = nullptr;
};

class CloudControlFixture : public CloudDialogFixture {
protected:
    CloudControlFixture() {
        services.settings = [this] { return &config(); };
        services.device = [this]() -> Device* { return &device; };
        services.mainThread = &mainThread;
        services.face = &app;
        // Reads the member on every call, so a test can move the count from 4 to 5 without
        // building a new manager.
        hooks.openedCounts = [this] { return CloudSyncProgress{opened, 0, 0}; };
        addLayout("control.xml", R"(<Widget><CloudSyncControl name="control">)"
                                 R"(<Button name="cloud" width="64" height="64"/><Image name="badge"/>)"
                                 R"(</CloudSyncControl></Widget>)");
    }
    // A test that skips this call runs with an unconfigured cloud, which is what the last test
    // relies on.
    void configure() {
        config().setString(cfg::kSocialNetCloudHostSuffix, ".table.test");
        config().setString(cfg::kSocialNetCloudAccount, "zibble");
        // the shipped access value of the player table stands
    }
    // Makes a fresh tree each time, with the host set before the layout loads and the screen
    // appearing at the end. What a second tree shows must therefore come from the config or the
    // manager and not from widget state.
    std::unique_ptr<Widget> open() {
        auto root = std::make_unique<Widget>();
        root->setHost(&cloudHost);
        root->loadFromFile("control.xml");
        root->willAppear();
        return root;
    }
    bool badgeShown(Widget& root) { return root.findChild("badge", true)->isVisible(); }

    MainThreadQueue mainThread;
    Services services;
    CloudHooks hooks;
    int opened = 5;
    CloudHost cloudHost;
};

// The threshold depends on the title: 5 for ZibbleSky, 3 for ZibbleFiend, 6 for ZibbleCastles, and
// an unlisted title shows the badge even at 0. A false last argument hides it although the count
// is reached.
TEST_F(CloudControlFixture, BadgeRuleByTitle) {
    EXPECT_FALSE(CloudSyncControl::badgeVisible("ZibbleSky", 4, true));
    EXPECT_TRUE(CloudSyncControl::badgeVisible("ZibbleSky", 5, true));
    EXPECT_FALSE(CloudSyncControl::badgeVisible("ZibbleSky", 5, false));
    EXPECT_FALSE(CloudSyncControl::badgeVisible("ZibbleFiend", 2, true));
    EXPECT_TRUE(CloudSyncControl::badgeVisible("ZibbleFiend", 3, true));
    EXPECT_FALSE(CloudSyncControl::badgeVisible("ZibbleCastles", 5, true));
    EXPECT_TRUE(CloudSyncControl::badgeVisible("ZibbleCastles", 6, true));
    EXPECT_TRUE(CloudSyncControl::badgeVisible("ZibbleOther", 0, true));
}

TEST_F(CloudControlFixture, BadgeShowsAtFiveWhileSetUpAndGoesForGoodWithThePress) {
    configure();
    CloudManager manager(services, hooks);
    cloudHost.cloud = &manager;
    opened = 4;
    // The temporary tree lives to the end of the full expression, long enough for the badge to be
    // read.
    EXPECT_FALSE(badgeShown(*open()));
    opened = 5;
    auto root = open();
    EXPECT_TRUE(badgeShown(*root));

    clickButton(root.get(), "cloud");
    EXPECT_FALSE(badgeShown(*root));
    // The press stores the flag as false, which is why the next tree has no badge although the
    // count is still 5.
    EXPECT_FALSE(config().getBool(cfg::kSocialNetCloudBlink));
    EXPECT_FALSE(badgeShown(*open())) << "for good";
}

TEST_F(CloudControlFixture, AScreenHandingItsButtonsADelegateLeavesTheCloudButtonAlone) {
    configure();
    CloudManager manager(services, hooks);
    cloudHost.cloud = &manager;
    auto root = open();
    struct Other : KButtonDelegate {
        void buttonClicked(KButton*) override { ++clicks; }
        int clicks = 0;
    } other;
    root->setButtonDelegate(&other, true);  // as the options screen does
    clickButton(root.get(), "cloud");
    // Two checks are needed: the delegate heard nothing, and the cleared flag shows that the press
    // was not simply lost but reached the control.
    EXPECT_EQ(other.clicks, 0);
    EXPECT_FALSE(config().getBool(cfg::kSocialNetCloudBlink)) << "the control heard the press";
}

TEST_F(CloudControlFixture, UnconfiguredHasNoBadgeAndThePressSaysSo) {
    CloudManager manager(services, hooks);
    cloudHost.cloud = &manager;
    auto root = open();
    // The count is still 5, enough for a badge in the configured test, so its absence here comes
    // from the missing setup.
    EXPECT_FALSE(badgeShown(*root));
    clickButton(root.get(), "cloud");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"8 MESSAGEBOX_CLOUD_NOT_SET_UP DISMISS/"}));
}

}  // namespace
