/*
 * Takes CloudManager through whole sync runs: download, choice in the dialog, upload or
 * replacement of the local save, and the ways each can fail. A request goes to a fake table
 * service over TLS, its reply is posted to the main thread, and pump runs that work until a dialog
 * or message box appears in the fakes. The test then closes it with a chosen result, which starts
 * the next step. Statistics events are recorded in order and taken out between steps, so each
 * comparison covers one step. The manager is made on first use, so settings can be changed before
 * it exists.
 */
#include "online/cloud/CloudManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "FakeTableService.h"
#include "HeadlessApplication.h"
#include "HostileXml.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "online/cloud/MemoryZip.h"
#include "online/cloud/SaveArchive.h"
#include "online/social/FaceBookHandler.h"
#include "online/social/FacebookToken.h"
#include "online/social/SocialTaskQueue.h"

using zs::test::FakeTableService;
using zs::test::scriptedReply;
using zs::test::ScriptedReply;

namespace {

constexpr char kTable[] = "ZibbleSkyFacebookSaves";
// The signature part stays percent-encoded; the request must carry the query exactly as it is
// written here.
constexpr char kQuery[] = "?sv=2012-02-12&tn=ZibbleSkyFacebookSaves&sig=fake%2Bsig";
// The row key is the player's id and the partition key is its last digit, 7 for 1007.
constexpr char kEntity[] = "/ZibbleSkyFacebookSaves(PartitionKey='7',RowKey='1007')";

// The overlay and the dialog queue as the manager sees them.
struct FakeScreens : CloudScreens {
    // A copy of what the dialog held when it was queued. The manager can set up the same dialog
    // object again, which would overwrite the earlier values.
    struct Queued {
        int id;
        CloudSyncProgress local, cloud;
        int mode;
    };
    void showWaitOverlay() override {
        ++shows;
        up = true;
    }
    void hideWaitOverlay() override { up = false; }
    // Defined below FakeCloudDialog, because its cast needs the complete class.
    void queueDialog(CloudDialogControl& dialog, DialogDelegate*, int id) override;
    int shows = 0;
    bool up = false;
    std::vector<Queued> dialogs;
};

// The dialog's choices as the test sets them; never drawn.
class FakeCloudDialog : public im::FactoryObject, public CloudDialogControl {
public:
    void setup(const CloudSyncProgress& l, int m, const CloudSyncProgress& c) override {
        local = l;
        mode = m;
        cloud = c;
        // Clears the previous choice, so a dialog that is shown again does not answer with the old
        // one.
        action = kNothing;
    }
    int getAction() const override { return action; }
    // A progress of 0 or less means that there is nothing in the cloud to lose; an upload over it
    // goes ahead without a warning.
    bool isNoCloudSave() const override { return cloud.progress <= 0; }
    // Never dereferenced: only compared and looked up in the test's box query.
    Dialog* asDialog() override { return reinterpret_cast<Dialog*>(this); }

    CloudSyncProgress local, cloud;
    // -1 until setup has run for the first time.
    int mode = -1;
    int action = kNothing;
};

void FakeScreens::queueDialog(CloudDialogControl& dialog, DialogDelegate*, int id) {
    // The cast holds because the fixture's factory creates this class, and no other, under the
    // dialog's name.
    auto& fake = static_cast<FakeCloudDialog&>(dialog);
    dialogs.push_back({id, fake.local, fake.cloud, fake.mode});
}

// One profile's save folder in the memory device, a connected Facebook player, the fake table
// service over TLS, the headless application for boxes, settings and the scheduler.
class CloudManagerTest : public ::testing::Test {
protected:
    CloudManagerTest() {
        registerFaceBookHandler();
        // The manager gets its dialog from this factory by class name, which is how the fake takes
        // the place of the real one.
        classes.registerClass(CloudDialogControl::kClassName, &factoryCreate<FakeCloudDialog>);
        // A pointer counts as a message box once closeBox has stored a result for it. The cloud
        // dialog never gets one, so dialogDidClose can tell the two apart.
        query.isMessageBox = [this](const Dialog* d) { return results.count(d) != 0; };
        query.result = [this](const Dialog* d) { return results.count(d) ? results.at(d) : 0; };
        hooks.messageBoxes = &query;
        services.settings = [this] { return &app.config(); };
        services.scheduler = &app.scheduler();
        services.classes = &classes;
        services.mainThread = &app.mainThread;
        services.device = [this]() -> Device* { return &device; };
        // A fixed time in seconds. The date header of an upload and the time of the last check are
        // both compared with it.
        services.clock = [] { return std::int64_t{1'797'335'564}; };
        services.savePath = [](const std::string& name) { return "saves/" + name; };
        services.face = &app;
        hooks.listSaveFiles = [this] {
            std::vector<std::string> names;
            // Cuts the six characters of "saves/" off each path that starts with it, so
            // "saves/episodes.xml" is listed as "episodes.xml".
            for (const auto& [path, bytes] : device.documents)
                if (path.rfind("saves/", 0) == 0) names.push_back(path.substr(6));
            return names;
        };
        hooks.zipSaveFiles = [this](const std::vector<std::string>& names, bool) -> std::optional<std::string> {
            MemoryZip zip(1'797'335'564);
            // Packs only names ending in .xml with something before the dot. The downloaded
            // archive, which lies in the same folder, is therefore not packed into the next
            // upload.
            for (const auto& name : names)
                if (name.size() > 4 && name.substr(name.size() - 4) == ".xml")
                    zip.addFile(name, device.documents["saves/" + name]);
            return zip.finish();
        };
        hooks.restoreSaveFiles = [this](const std::string& archive) {
            // The whole archive is checked before the first file is written, so a refused one
            // leaves the folder as it was. The false returned here is what makes the manager
            // report an error.
            auto files = cloud::checkSaveArchive(archive);
            if (!files) return false;
            for (const auto& file : *files) device.documents["saves/" + file.name] = file.bytes;
            return true;
        };
        hooks.reloadGame = [this] { ++reloads; };
        hooks.announceAchievements = [this] { ++announcements; };
        // Reads the field at the time of the call, so a test can change the local progress after
        // the fixture is set up.
        hooks.openedCounts = [this] { return local; };
        hooks.screens = [this]() -> CloudScreens* { return &screens; };
    }

    void SetUp() override {
        setSaveFolder("saves");
        // Without the fake service's certificate among the trusted ones, no TLS connection to it
        // would succeed.
        http.setExtraTrustedCertificates(table.certificate().certificateFile);
        table.allow(kTable, kQuery);
        configure();
        connect("1007");
        device.documents["saves/main_save.xml"] = "<Save elements=\"water fire air earth steam\"/>";
        device.documents["saves/episodes.xml"] = "<Episodes open=\"1\"/>";
        // Progress, quests and puzzles, in this order.
        local = {12, 3, 1};
    }
    // The manager goes first, then the queued social tasks, and only then is the remaining posted
    // work run, while the application and the device still exist. The save folder and the task
    // queue belong to the whole process and must not carry over into the next test.
    void TearDown() override {
        cloud.reset();
        SocialTaskQueue::instance().clear();
        app.mainThread.runPending();
        http.setExtraTrustedCertificates("");
        setSaveFolder("");
    }

    void configure() {
        app.config().setString(cfg::kSocialNetCloudAccount, "127.0.0.1");
        app.config().setString(cfg::kSocialNetCloudHostSuffix, table.hostAndPort().substr(9));
        // The setting is stored enciphered with the built-in key, one entry for each table, and
        // its name ends with the name of the table.
        app.config().setString(std::string(cfg::kSocialNetCloudSasPrefix) + kTable,
                               FakeTableService::encipher(kQuery, Config::kBuiltInDecryptionKey));
    }
    // A player counts as connected with a token and a user id; tests take one of the two away to
    // get the states in between.
    void connect(const std::string& userId) {
        writeFacebookToken(&device, "TOKEN");
        app.config().setString(cfg::kSocialNetFaceBookUser, userId);
    }
    // Makes the manager on first use. After cloud.reset() the next call gives a fresh one with no
    // box or request left over from before.
    CloudManager& manager() {
        if (!cloud) cloud = std::make_unique<CloudManager>(services, hooks, &http);
        return *cloud;
    }
    FakeCloudDialog* dialog() { return static_cast<FakeCloudDialog*>(manager().getCloudSaveDialog()); }

    // Runs the main thread's posted work until the condition holds.
    bool pump(const std::function<bool()>& condition) {
        // A reply only posts work to the main thread, so waiting alone would never make the
        // condition true.
        return zs::test::waitUntil([&] {
            app.mainThread.runPending();
            return condition();
        });
    }
    // Counts all boxes since the list was last cleared, closed ones included; a second box is
    // awaited with 2.
    bool waitForBoxes(std::size_t count) {
        return pump([&] { return app.boxes.size() >= count; });
    }
    bool waitForDialogs(std::size_t count) {
        return pump([&] { return screens.dialogs.size() >= count; });
    }
    // Closes the last box queued with the result.
    void closeBox(int result) {
        ASSERT_FALSE(app.boxes.empty());
        const auto& box = app.boxes.back();
        static int tokens[64];
        Dialog* d = reinterpret_cast<Dialog*>(&tokens[app.boxes.size() % 64]);
        // The result must be stored before the call below, because the manager asks for it while
        // it handles the close.
        results[d] = result;
        manager().dialogDidClose(d, box.dialogId);
    }
    void closeDialog(int action) {
        // Set before the close is reported, since the manager reads the choice during that call.
        dialog()->action = action;
        manager().dialogDidClose(dialog()->asDialog(), CloudManager::kDialogCloud);
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& r : table.requests()) out.push_back(r.method);
        return out;
    }
    std::vector<std::string> takeStats() { return stats.take(); }
    // A's save uploaded under kEntity.
    void uploadFirstSave() {
        // The first sync finds an empty cloud, so the upload follows without a warning box.
        manager().startSync(0);
        ASSERT_TRUE(waitForDialogs(1));
        closeDialog(CloudDialogControl::kUpload);
        ASSERT_TRUE(waitForBoxes(1));
        closeBox(kMessageBoxMiddle);
        // The lists are emptied so that the test that called this can count its own boxes, dialogs
        // and events from the start.
        app.boxes.clear();
        screens.dialogs.clear();
        takeStats();
    }
    std::string entityWith(const std::string& properties) {
        return "<?xml version=\"1.0\"?><entry xmlns=\"http://www.w3.org/2005/Atom\"><content><m:properties>" +
               properties + "</m:properties></content></entry>";
    }
    static std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& files) {
        MemoryZip zip(1'797'335'564);
        for (const auto& [name, bytes] : files) zip.addFile(name, bytes);
        // Gives an empty string if the archive could not be finished.
        return zip.finish().value_or(std::string());
    }
    // Only declared here; the body follows the include of the encoder further down.
    static std::string base64(const std::string& bytes);

    zs::test::TempDir dir;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::HeadlessApplication app;
    // Built from the path of the folder above, so it must stay below it.
    FakeTableService table{dir.path()};
    ofxHttpUtils http;
    Factory classes;
    FakeScreens screens;
    MessageBoxQuery query;
    std::map<const Dialog*, int> results;
    // "name" or "name=value" of each statistics event, read while it is delivered
    zs::test::EventRecorder stats{{kEventCommonSendStatCstring}, [](Event& e) {
                                      std::string line = eventParamAs<const char>(e.param1);
                                      if (e.param2) line += std::string("=") + eventParamAs<const char>(e.param2);
                                      return line;
                                  }};
    zs::test::EventRecorder replaced{kEventSaveReplaced};
    Services services;
    CloudHooks hooks;
    // The progress that the openedCounts hook reports to the manager.
    CloudSyncProgress local;
    int reloads = 0;
    int announcements = 0;
    // Declared last, so that it is destroyed before the services, hooks and HTTP utility it was
    // built with.
    std::unique_ptr<CloudManager> cloud;
};

}  // namespace

#include "core/Base64.h"

std::string CloudManagerTest::base64(const std::string& bytes) { return base64Encode(bytes); }

namespace {

TEST_F(CloudManagerTest, NoCloudSaveOffersAnUnwarnedUploadThatTheServiceStores) {
    manager().startSync(0);
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(screens.dialogs[0].id, CloudManager::kDialogCloud);
    // Three zeros mean that the service was asked and has no save. A cloud that was not asked
    // shows as unknown() instead.
    EXPECT_EQ(screens.dialogs[0].cloud, (CloudSyncProgress{0, 0, 0}));
    EXPECT_EQ(screens.dialogs[0].local, local);
    EXPECT_FALSE(screens.up) << "the reply hid the overlay";
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_BUTTON_PRESS", "STAT_CLOUD_DOWNLOAD_START",
                                                     "STAT_CLOUD_UPLOAD_AUTO=initial_upload"}));

    closeDialog(CloudDialogControl::kUpload);
    EXPECT_TRUE(app.boxes.empty()) << "no warning over an empty cloud";
    EXPECT_TRUE(screens.up);
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxUploadSuccess);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_CLOUD_UPLOAD_SUCCESS");
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_UPLOAD_SUCCESS=204"}));
    EXPECT_EQ(methods(), (std::vector<std::string>{"GET", "PUT"}));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(table.faults().empty()) << table.faults().front();
    const auto requests = table.requests();
    EXPECT_EQ(requests[0].path, kEntity);
    EXPECT_EQ("?" + requests[0].query, kQuery);
    EXPECT_EQ(requests[1].headers.at("Content-Length"), std::to_string(requests[1].body.size()));
    // The same instant as the fixture's clock, written as an HTTP date.
    EXPECT_EQ(requests[1].headers.at("x-ms-date"), "Tue, 15 Dec 2026 11:52:44 GMT");

    const std::string stored = table.entities().at(kEntity);
    // The counts come in the order progress, quests, puzzles, ahead of the archive itself.
    EXPECT_NE(stored.find("<d:progress>12</d:progress><d:quests>3</d:quests><d:puzzles>1</d:puzzles><d:save>"),
              std::string::npos);
    EXPECT_NE(stored.find("<d:PartitionKey>7</d:PartitionKey><d:RowKey>1007</d:RowKey>"), std::string::npos);
    EXPECT_NE(stored.find("<d:platform>PC</d:platform>"), std::string::npos);
    EXPECT_NE(stored.find("<d:version>3.1.58</d:version>"), std::string::npos);
    closeBox(kMessageBoxMiddle);
    EXPECT_FALSE(manager().handler().isBoxShown());
}

TEST_F(CloudManagerTest, SecondProfileDownloadsAppliesAndReloads) {
    uploadFirstSave();
    // A copy, since the documents are cleared next and the restored files are compared with these
    // at the end.
    const auto profileA = device.documents;
    // profile B: the same player on another machine, a save of its own
    device.documents.clear();
    connect("1007");
    device.documents["saves/main_save.xml"] = "<Save elements=\"water\"/>";
    // Less progress than the 12, 3 and 1 in the cloud, so the two sides of the dialog cannot be
    // mixed up unnoticed.
    local = {4, 0, 0};

    manager().startSync(0);
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(screens.dialogs[0].cloud, (CloudSyncProgress{12, 3, 1}));
    EXPECT_EQ(screens.dialogs[0].local, (CloudSyncProgress{4, 0, 0}));
    // The archive is stored as soon as it arrives, before the player has chosen; only the
    // confirmed download unpacks it.
    EXPECT_TRUE(device.documents.count("saves/save_downloaded.zip"));
    EXPECT_EQ(app.config().getUInt(cfg::kConfigCloudSaveLastChecked), 1'797'335'564u);
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_BUTTON_PRESS", "STAT_CLOUD_DOWNLOAD_START",
                                                     "STAT_CLOUD_DOWNLOAD_SUCCESS=200"}));

    closeDialog(CloudDialogControl::kDownload);
    // No waiting here: the warning comes from the close itself, without a request.
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxDownloadWarning);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_CLOUD_DOWNLOAD_WARNING");
    closeBox(kMessageBoxLeft);
    EXPECT_TRUE(screens.up);
    EXPECT_EQ(reloads, 0);
    app.tick(50);
    EXPECT_EQ(reloads, 0) << "applied 0.1 s later";
    // 50 + 60 = 110 ms have now passed, which is beyond the 100 ms delay; after the first 50 the
    // save was still untouched.
    app.tick(60);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(device.documents["saves/main_save.xml"], profileA.at("saves/main_save.xml"));
    EXPECT_EQ(device.documents["saves/episodes.xml"], profileA.at("saves/episodes.xml"));
    EXPECT_EQ(replaced.count(), 1);
    // The second entry is new; the closed warning stays in the list.
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].dialogId, CloudManager::kBoxReplaceSuccess);
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_REPLACE_SUCCESS=local_replace_success"}));
    EXPECT_FALSE(screens.up);
}

TEST_F(CloudManagerTest, DownloadRepliesThatAreNoSave) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        std::vector<std::string> stats;
        int box;  // -1: none; kDialogCloud: the dialog with {0,0,0}
    };
    // A valid archive, so that in the cases that use it the progress is the only thing wrong.
    const std::string save = base64(archiveOf({{"main_save.xml", "<Save/>"}}));
    const Case cases[] = {
        {"empty body", scriptedReply(200, ""), {"STAT_CLOUD_DOWNLOAD_FAIL=200_empty_response_body"}, -1},
        {"not XML", scriptedReply(200, "{\"json\":1}"), {"STAT_CLOUD_DOWNLOAD_FAIL=200_response_parsing_error"},
         CloudManager::kBoxDownloadError},
        {"progress 0",
         scriptedReply(200, entityWith("<d:progress>0</d:progress><d:save>" + save + "</d:save>")),
         {"STAT_CLOUD_DOWNLOAD_FAIL=200_response_parsing_error"},
         CloudManager::kBoxDownloadError},
        {"no progress", scriptedReply(200, entityWith("<d:save>" + save + "</d:save>")),
         {"STAT_CLOUD_DOWNLOAD_FAIL=200_response_parsing_error"}, CloudManager::kBoxDownloadError},
        {"no d:save", scriptedReply(200, entityWith("<d:progress>9</d:progress>")),
         {"STAT_CLOUD_UPLOAD_AUTO=initial_upload", "STAT_CLOUD_DOWNLOAD_FAIL=200_response_parsing_error"},
         CloudManager::kDialogCloud},
        {"nested too deep", scriptedReply(200, entityWith(zs::test::hostileXmlTexts("d:progress")[0])),
         {"STAT_CLOUD_DOWNLOAD_FAIL=200_response_parsing_error"}, CloudManager::kBoxDownloadError},
        {"500", scriptedReply(500, "busy"), {"STAT_CLOUD_DOWNLOAD_FAIL=500"}, CloudManager::kBoxDownloadError},
        {"cut short", [] { auto r = scriptedReply(200, std::string(5000, 'x')); r.cutShort = true; return r; }(),
         {}, CloudManager::kBoxDownloadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A box still open from the last round would suppress the next one, so each case starts
        // with a new manager.
        cloud.reset();
        app.boxes.clear();
        screens.dialogs.clear();
        table.answerNext(c.reply);
        manager().startSync(0);
        // Drops the button press and the download start. The result of the reply cannot be among
        // them, because it is handled only once pump runs.
        takeStats();
        ASSERT_TRUE(pump([&] { return !screens.up; }));
        // The overlay may go down before the box or dialog is queued, so that is awaited
        // separately. For -1 nothing is expected to come.
        if (c.box != -1) pump([&] { return !app.boxes.empty() || !screens.dialogs.empty(); });
        const auto sent = takeStats();
        if (!c.stats.empty()) {
            EXPECT_EQ(sent, c.stats);
        } else {
            // A reply that is cut short has no fixed text in its statistics, so only the event
            // name is checked.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].rfind("STAT_CLOUD_DOWNLOAD_FAIL=", 0), 0u) << sent[0];
        }
        if (c.box == -1) {
            EXPECT_TRUE(app.boxes.empty());
            EXPECT_TRUE(screens.dialogs.empty());
        } else if (c.box == CloudManager::kDialogCloud) {
            ASSERT_EQ(screens.dialogs.size(), 1u);
            EXPECT_EQ(screens.dialogs[0].cloud, (CloudSyncProgress{0, 0, 0}));
            EXPECT_TRUE(app.boxes.empty()) << "the dialog is up: the failure's box is not shown";
        } else {
            ASSERT_EQ(app.boxes.size(), 1u);
            EXPECT_EQ(app.boxes[0].dialogId, c.box);
            EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_CLOUD_DOWNLOAD_ERROR");
        }
        // None of these replies may leave an archive behind that could be applied later.
        EXPECT_FALSE(device.documents.count("saves/save_downloaded.zip"));
    }
}

TEST_F(CloudManagerTest, ServiceErrorsOfferARetryThatDownloadsFirst) {
    // the download fails: yes downloads again
    table.answerNext(scriptedReply(500, "busy"));
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxDownloadError);
    closeBox(kMessageBoxLeft);
    // The answer "yes" only schedules the retry. The second request goes out when the scheduler
    // next ticks, even with 0 ms.
    EXPECT_EQ(table.requestCount(), 1u);
    app.tick(0);
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(methods(), (std::vector<std::string>{"GET", "GET"}));

    // the upload fails: yes starts with a download, not with the upload again
    table.answerNext(scriptedReply(500, "busy"));
    closeDialog(CloudDialogControl::kUpload);
    ASSERT_TRUE(waitForBoxes(2));
    EXPECT_EQ(app.boxes[1].dialogId, CloudManager::kBoxUploadError);
    EXPECT_EQ(app.boxes[1].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(app.boxes[1].caption2, "MESSAGEBOX_NO");
    takeStats();
    closeBox(kMessageBoxLeft);
    app.tick(0);
    ASSERT_TRUE(waitForDialogs(2));
    // After the failed PUT comes a GET: the cloud may have changed in the meantime, so the player
    // has to choose again on fresh data.
    EXPECT_EQ(methods(), (std::vector<std::string>{"GET", "GET", "PUT", "GET"}));
    EXPECT_TRUE(table.entities().empty());

    // no is the end of it
    table.answerNext(scriptedReply(403, "denied"));
    cloud.reset();
    app.boxes.clear();
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    closeBox(kMessageBoxRight);
    app.tick(0);
    // Four requests from the steps above and the refused one make five; "no" adds none.
    EXPECT_EQ(table.requestCount(), 5u);
    EXPECT_FALSE(manager().handler().isBoxShown());
}

TEST_F(CloudManagerTest, WrongAccessQueryIsRefusedByTheService) {
    app.config().setString(std::string(cfg::kSocialNetCloudSasPrefix) + kTable,
                           FakeTableService::encipher("?sv=2012-02-12&sig=other", Config::kBuiltInDecryptionKey));
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxDownloadError);
    // The service accepts only the query it was told to allow, and its 403 ends up in the
    // statistics.
    EXPECT_EQ(takeStats().back(), "STAT_CLOUD_DOWNLOAD_FAIL=403");
}

TEST_F(CloudManagerTest, ConnectionFailuresAndTrickles) {
    // a server that trickles its reply past the deadline
    http.setRequestDeadlineMs(400);
    table.answerNext(scriptedReply(200, entityWith("<d:progress>5</d:progress>"), 3000));
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxDownloadError);
    // Closed with "no", because an open box would keep the next failure's box from being shown.
    closeBox(kMessageBoxRight);

    // nothing listens: 418, box 3
    app.config().setString(cfg::kSocialNetCloudHostSuffix,
                           ":" + std::to_string(zs::test::LoopbackHttpServer::unusedPort()));
    app.boxes.clear();
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxDownloadError);
}

TEST_F(CloudManagerTest, NotConnectedOpensTheDialogAndAFailedConnectKeepsItUnknown) {
    writeFacebookToken(&device, "");
    app.config().setString(cfg::kSocialNetFaceBookUser, "");
    manager().startSync(0);
    // Available without waiting: with nobody connected no request is made, and the dialog opens at
    // once.
    ASSERT_EQ(screens.dialogs.size(), 1u);
    EXPECT_EQ(screens.dialogs[0].cloud, CloudSyncProgress::unknown());
    EXPECT_EQ(table.requestCount(), 0u);

    closeDialog(CloudDialogControl::kConnectFacebook);
    // The login is started through a queue of tasks, so the main thread has to run before the
    // device sees it.
    ASSERT_TRUE(pump([&] { return !device.socialLogins.empty(); }));
    // The test answers in place of the login, as the device would after a failure.
    device.socialLogins.back()->onLoginFailed();
    ASSERT_TRUE(waitForDialogs(2));
    EXPECT_EQ(screens.dialogs[1].cloud, CloudSyncProgress::unknown());
    EXPECT_EQ(table.requestCount(), 0u);
}

TEST_F(CloudManagerTest, IdEventsAfterAConnect) {
    writeFacebookToken(&device, "");
    app.config().setString(cfg::kSocialNetFaceBookUser, "");
    manager().startSync(0);
    closeDialog(CloudDialogControl::kConnectFacebook);
    // an id event of another network, or without a connect of ours, is not ours
    sendNamedEvent(kEventSocialNetIdReceivedFail, 0, toEventParam("twitter"));
    EXPECT_TRUE(app.boxes.empty());
    sendNamedEvent(kEventSocialNetIdReceivedFail, 0, toEventParam("facebook"));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxConnectError);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_FACEBOOK_CONNECT_ERROR");
    sendNamedEvent(kEventSocialNetIdReceivedFail, 0, toEventParam("facebook"));
    EXPECT_EQ(app.boxes.size(), 1u) << "heard once per connect";

    // a connected player whose id arrives downloads
    closeBox(kMessageBoxRight);
    connect("1007");
    closeDialog(CloudDialogControl::kConnectFacebook);
    EXPECT_EQ(table.requestCount(), 0u) << "connected already: nothing to do";
    // Without a token the player is no longer connected, so the same choice now starts a connect
    // and listens for the id again.
    writeFacebookToken(&device, "");
    closeDialog(CloudDialogControl::kConnectFacebook);
    // The id has to be stored before the event is sent, because the download that follows builds
    // its address from it.
    connect("1007");
    sendNamedEvent(kEventSocialNetIdReceivedSuccess, 0, toEventParam("facebook"));
    // The first dialog was opened by startSync; the second shows the result of the download.
    ASSERT_TRUE(waitForDialogs(2));
    EXPECT_EQ(methods(), (std::vector<std::string>{"GET"}));
}

TEST_F(CloudManagerTest, TokenWithoutAnIdLogsInAgainBeforeAnyDownload) {
    connect("");
    manager().startSync(0);
    // A token alone does not say whose save to fetch, since the row key is the player's id. It is
    // thrown away and a new login starts.
    EXPECT_EQ(readFacebookToken(&device, &app.config()), "") << "disconnected";
    ASSERT_TRUE(pump([&] { return !device.socialLogins.empty(); }));
    EXPECT_EQ(table.requestCount(), 0u);
}

TEST_F(CloudManagerTest, AnOpenBoxSuppressesTheNextButNotItsStatistics) {
    table.answerNext(scriptedReply(500, "busy"));
    manager().startSync(0);
    ASSERT_TRUE(waitForBoxes(1));
    takeStats();
    // A status other than the first one, so that the statistics show which request they belong to.
    table.answerNext(scriptedReply(502, "busy"));
    manager().downloadSave();
    // No new box will appear, so the overlay going down is the sign that the reply was handled.
    ASSERT_TRUE(pump([&] { return !screens.up; }));
    EXPECT_EQ(takeStats().back(), "STAT_CLOUD_DOWNLOAD_FAIL=502");
    EXPECT_EQ(app.boxes.size(), 1u);
}

TEST_F(CloudManagerTest, ARefusedArchiveWritesNothingAndReloadsNothing) {
    // 9 MiB of a single letter: it packs into a very small archive, so it is the unpacked size
    // that has to be refused.
    const std::string huge(9u << 20, 'h');
    const std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> archives = {
        {"parent", {{"ok.xml", "1"}, {"../x.xml", "up"}}},
        {"absolute", {{"ok.xml", "1"}, {"/a.xml", "root"}}},
        {"folder", {{"ok.xml", "1"}, {"s/x.xml", "sub"}}},
        {"settings", {{"ok.xml", "1"}, {"config.txt", "social_net_cloud_host_suffix .evil"}}},
        {"huge", {{"ok.xml", "1"}, {"big.xml", huge}}},
    };
    for (const auto& [what, files] : archives) {
        SCOPED_TRACE(what);
        cloud.reset();
        app.boxes.clear();
        screens.dialogs.clear();
        const std::string archive = archiveOf(files);
        ASSERT_FALSE(archive.empty());
        // Placed in the service directly, past the manager's own packing.
        table.putEntity(kEntity, entityWith("<d:progress>20</d:progress><d:save>" + base64(archive) + "</d:save>"));
        manager().startSync(0);
        ASSERT_TRUE(waitForDialogs(1));
        closeDialog(CloudDialogControl::kDownload);
        closeBox(kMessageBoxLeft);
        takeStats();
        // Taken after the download, because the stored archive is already among the documents and
        // is not part of what is compared.
        auto before = device.documents;
        // More than the 100 ms after which a confirmed download is applied.
        app.tick(200);
        auto after = device.documents;
        EXPECT_EQ(after, before) << "nothing written";
        EXPECT_EQ(reloads, 0);
        EXPECT_EQ(replaced.count(), 0);
        EXPECT_TRUE(takeStats().empty()) << "no success sent";
        ASSERT_EQ(app.boxes.size(), 2u);
        EXPECT_EQ(app.boxes[1].dialogId, CloudManager::kBoxDownloadError);
        EXPECT_FALSE(screens.up);
        closeBox(kMessageBoxRight);
    }
}

TEST_F(CloudManagerTest, ASaveAboveTheEntityLimitIsNotSent) {
    // Random bytes hardly shrink, so 2 MiB stay above the limit after packing, where repeated text
    // would fall below it. The fixed seed gives the same bytes in each run.
    std::mt19937 random(7);
    std::string noise(2u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    device.documents["saves/main_save.xml"] = noise;
    manager().startSync(0);
    ASSERT_TRUE(waitForDialogs(1));
    takeStats();
    closeDialog(CloudDialogControl::kUpload);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, CloudManager::kBoxUploadError);
    // The 413 does not come from the service: the list of methods below shows no PUT, so the size
    // is checked before sending.
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_UPLOAD_FAIL=413"}));
    EXPECT_FALSE(screens.up);
    EXPECT_EQ(methods(), (std::vector<std::string>{"GET"}));
}

TEST_F(CloudManagerTest, UnconfiguredMakesNoRequestAndSaysSoOnce) {
    app.config().setString(cfg::kSocialNetCloudHostSuffix, "");
    zs::test::LogCapture log;
    // Four ways into the manager, one after the other; together they may open one box and send
    // nothing.
    manager().startSync(0);
    manager().downloadSave();
    manager().startUpload();
    manager().startDebugUpload();
    EXPECT_TRUE(log.contains("cloud saves are not set up"));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_CLOUD_NOT_SET_UP");
    EXPECT_TRUE(screens.dialogs.empty());
    app.mainThread.runPending();
    EXPECT_EQ(table.requestCount(), 0u);
    EXPECT_FALSE(manager().isConfigured());

    // switched off: the press is counted and nothing else happens
    app.config().setString(cfg::kSocialNetCloudEnabled, "0");
    app.boxes.clear();
    takeStats();
    manager().startSync(0);
    // The press is counted before the switch is looked at, so this event still appears.
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_BUTTON_PRESS"}));
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(CloudManagerTest, ASupersededReplyIsDropped) {
    // The reply takes 600 ms, long enough for the second request to overtake it.
    table.answerNext(scriptedReply(500, "slow", 600));
    manager().downloadSave();
    // the slow reply must go to the first request: the second is sent once the server holds it
    ASSERT_TRUE(pump([&] { return table.receivedCount() == 1; }));
    manager().downloadSave();
    ASSERT_TRUE(waitForDialogs(1));
    ASSERT_TRUE(pump([&] { return table.requestCount() >= 2; })) << "both replies sent";
    // The condition is never true, so this runs posted work for the full 800 ms. The late reply,
    // due after 600, gets time to arrive, and only then does an empty list of boxes prove
    // anything.
    zs::test::waitUntil([&] { app.mainThread.runPending(); return false; },
                        std::chrono::milliseconds(800));
    EXPECT_TRUE(app.boxes.empty()) << "the slow 500 belonged to the first request";
    EXPECT_EQ(screens.dialogs.size(), 1u);
}

TEST_F(CloudManagerTest, DebugUploadIsKeyedByTheDevice) {
    // The debug table has an access query of its own, allowed by the service and set under its own
    // name.
    table.allow("ZibbleSkyDebugSaves", "?debug=1");
    app.config().setString(std::string(cfg::kSocialNetCloudSasPrefix) + "ZibbleSkyDebugSaves",
                           FakeTableService::encipher("?debug=1", Config::kBuiltInDecryptionKey));
    manager().startDebugUpload();
    ASSERT_TRUE(zs::test::waitUntil([&] { return table.entities().size() == 1; }));
    const auto [path, entry] = *table.entities().begin();
    // The row key is the device's udid and the partition key its first letter, so no player has to
    // be connected.
    EXPECT_EQ(path, "/ZibbleSkyDebugSaves(PartitionKey='t',RowKey='test-udid')");
    EXPECT_NE(entry.find("<d:udid>test-udid</d:udid><d:save>"), std::string::npos);
    EXPECT_EQ(entry.find("d:progress"), std::string::npos);
    EXPECT_EQ(takeStats(), (std::vector<std::string>{"STAT_CLOUD_DEBUG_UPLOAD"}));
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(CloudManagerTest, DialogActionsAndTheNoConnectionBox) {
    // The user id from the set-up is still there, but without a token the player does not count as
    // connected.
    writeFacebookToken(&device, "");
    manager().startSync(0);
    closeDialog(CloudDialogControl::kUploadImpossible);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "MESSAGEBOX_CLOUD_FACEBOOK");
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    closeBox(kMessageBoxMiddle);
    // Reopened without a request, so the state of the cloud is still unknown.
    ASSERT_EQ(screens.dialogs.size(), 2u) << "dismiss reopens the dialog";
    EXPECT_EQ(screens.dialogs[1].cloud, CloudSyncProgress::unknown());
    closeDialog(CloudDialogControl::kClosed);
    EXPECT_FALSE(manager().handler().isBoxShown());
    EXPECT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(screens.dialogs.size(), 2u);

    // the dialog goes with the screen's aspect and is made again
    FakeCloudDialog* before = dialog();
    sendNamedEvent(kSystemAspectChangingEvent, 0, 0);
    // The old dialog goes with the event and this call makes a new one. The pointers are not
    // compared, because the new object may lie at the old address.
    EXPECT_NE(manager().getCloudSaveDialog(), nullptr);
    (void)before;
}

}  // namespace
