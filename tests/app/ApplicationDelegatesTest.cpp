/*
 * Feeds an Application the input it gets while running, such as closed dialogs, configuration and
 * start replies, push payloads and purchase events, and checks the effects on the configuration,
 * the device and the promotion and shop features. The fixture gives each of its tests a new
 * device, clock and Application, and SetUp prepares the paths and the configuration before the
 * test body runs. Effects that leave the program are read from the recording device, as counters,
 * report strings or saved documents by name. The last test builds its Application by hand, because
 * it must see it destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
#include "app/PromoFeature.h"
#include "core/Base64.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "core/SavePath.h"
#include "ui/KMessageBox.h"

namespace {

using zs::test::EventRecorder;
using zs::test::FakeClock;
using zs::test::LogCapture;
using zs::test::ScopedDevice;

// A box closed with a given result, as the dialog queue hands it to the delegate.
class ClosedBox : public KMessageBox {
public:
    // Writes the inherited result directly, so dialogDidClose finds a box that is already answered
    // and no button press has to be played.
    explicit ClosedBox(int result) : KMessageBox("") { m_result = result; }
};

// Counts the calls that would leave the program and answers them with fixed data. The counters
// only go up, so a test that loops over cases has to reset them itself.
class RecordingDevice : public zs::test::MemoryDevice {
public:
    void rateGame() override { ++rated; }
    void reportPurchase(const PricedProduct& product, const std::string& price, float number,
                        const std::string& receipt) override {
        // One joined string lets a single comparison cover the product, the price text, the amount
        // and the receipt. The amount is in hundredths and the cast drops any fraction left: 1.99
        // is written as 199.
        reports.push_back(product.productId + "|" + price + "|" + std::to_string(static_cast<int>(number * 100)) +
                          "|" + receipt);
    }
    bool hasNativeExit() override { return nativeExitAvailable; }
    void nativeExit() override { ++nativeExits; }
    bool hasInApp() override { return inAppOn; }
    // Answers at once: the prices are filled in and done has run before the call returns, so a
    // test needs no waiting. The check on done matters because calling an empty std::function
    // throws.
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex*, std::function<void()> done) override {
        for (PricedProduct* p : products) p->priceText = "$1.99";
        if (done) done();
    }
    // Only counts the request. The callback is dropped, so a restore started by a test never hears
    // that it finished.
    void retrievePurchases(std::vector<RestoredPurchase>&, std::recursive_mutex*, std::function<void(int)>) override {
        ++restores;
    }
    // Off at the start; the purchase test switches it on before it installs its manager.
    bool inAppOn = false;
    int restores = 0;
    int rated = 0;
    int nativeExits = 0;
    // Picks the way confirmExit goes: while false it queues the application's own box, when true
    // it calls nativeExit and queues nothing.
    bool nativeExitAvailable = false;
    std::vector<std::string> reports;
};

class ApplicationDelegates : public ::testing::Test {
protected:
    void SetUp() override {
        // The save folder is set by a free function and not through app, so a folder left by an
        // earlier test would still be in force here without this call.
        setSaveFolder("");
        app.setDataFolder("");
        app.setupConfig();
    }
    // The order of these members counts. They are built from top to bottom and destroyed in
    // reverse, so the device is installed before the Application is built and is still there while
    // the Application is torn down.
    RecordingDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    Application app;
};

// Each row closes one box with one result and lists everything that may follow, so a wrong side
// effect fails as well as a missing one.
TEST_F(ApplicationDelegates, DialogResultsOfTheApplicationsOwnBoxes) {
    struct Case {
        int dialogId;
        int result;
        bool exits;
        int rated;
        int restores;
    };
    // Restore and exit act on the left button alone. For the rating box any of the three buttons
    // counts as 1, while closing it without a choice counts as 0. The ids 0 and 7 belong to none
    // of the three boxes, so even the left button does nothing there.
    const Case cases[] = {
        {Application::kDialogRestoreInapps, kMessageBoxLeft, false, 0, 1},
        {Application::kDialogRestoreInapps, kMessageBoxRight, false, 0, 0},
        {Application::kDialogExit, kMessageBoxLeft, true, 0, 0},
        {Application::kDialogExit, kMessageBoxRight, false, 0, 0},
        {Application::kDialogExit, kMessageBoxClosed, false, 0, 0},
        {Application::kDialogRate, kMessageBoxLeft, false, 1, 0},
        {Application::kDialogRate, kMessageBoxMiddle, false, 1, 0},
        {Application::kDialogRate, kMessageBoxRight, false, 1, 0},
        {Application::kDialogRate, kMessageBoxClosed, false, 0, 0},
        {0, kMessageBoxLeft, false, 0, 0},
        {7, kMessageBoxLeft, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The device lives through the whole loop; without these resets the exit asked for in the
        // third row would still show in the fourth.
        device.exitRequested = false;
        device.rated = 0;
        device.restores = 0;
        // A new manager for each row keeps the restore begun in the first one, whose callback is
        // never called, from reaching the rows after it.
        app.feature<ShopFeature>()->setInApps(std::make_unique<InAppManager>());
        ClosedBox box(c.result);
        app.dialogDidClose(&box, c.dialogId);
        EXPECT_EQ(device.exitRequested, c.exits) << c.dialogId << " " << c.result;
        EXPECT_EQ(device.rated, c.rated) << c.dialogId << " " << c.result;
        EXPECT_EQ(device.restores, c.restores) << c.dialogId << " " << c.result;
    }
    // A dialog that is no message box is ignored, whatever the id.
    Dialog plain;
    app.dialogDidClose(&plain, Application::kDialogRate);
    // The last row set the counter to 0 and did not raise it, so a count here could only come from
    // the plain dialog.
    EXPECT_EQ(device.rated, 0);
}

// The shown state spans the time from confirmExit to dialogDidClose, and requests in between add
// no second box.
TEST_F(ApplicationDelegates, TheExitBoxShowsOnceUntilItCloses) {
    app.confirmExit();
    app.confirmExit();
    auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].dialogId, Application::kDialogExit);
    EXPECT_EQ(boxes[0].text, "MESSAGEBOX_EXIT_GAME") << "no localization: the key itself";
    EXPECT_EQ(boxes[0].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(boxes[0].caption2, "MESSAGEBOX_NO");
    // Taking the box out of the list does not end the shown state; reporting it closed does.
    EXPECT_TRUE(app.isExitBoxShown());

    ClosedBox no(kMessageBoxRight);
    app.dialogDidClose(&no, Application::kDialogExit);
    EXPECT_FALSE(app.isExitBoxShown());
    EXPECT_FALSE(device.exitRequested) << "the right button keeps the program running";
    app.confirmExit();
    EXPECT_EQ(app.takeMessageBoxes().size(), 1u) << "the next request shows the box again";

    device.nativeExitAvailable = true;
    // Closes the box asked for just above first, so the next request does not meet one that still
    // counts as shown.
    app.dialogDidClose(&no, Application::kDialogExit);
    app.confirmExit();
    EXPECT_EQ(device.nativeExits, 1);
    EXPECT_TRUE(app.takeMessageBoxes().empty());
}

// A reset is a number that rises. The server's 3 is compared with the stored 2, the PIN becomes
// "-1", and 3 is stored; when 3 comes again it equals the stored number and a PIN set in the
// meantime survives.
TEST_F(ApplicationDelegates, ARaisedServerPinResetClearsThePinOnce) {
    Config& config = *app.getConfig();
    EventRecorder updates{kEventConfigFileUpdate};
    config.setString(cfg::kOptionsPinCode, "1234");
    config.setUInt(cfg::kLocalPincodeReset, 2);
    // A reply holds one key and its value per line, parted by a space. The second key shows that a
    // reset does not keep the rest of the reply from being applied.
    app.configReceived("server_pincode_reset 3\nprice_shop_undo 17\n");
    EXPECT_EQ(config.getString(cfg::kOptionsPinCode), "-1");
    EXPECT_EQ(config.getUInt(cfg::kLocalPincodeReset), 3u);
    EXPECT_EQ(config.getUInt("price_shop_undo"), 17u);
    EXPECT_TRUE(device.documents.count("config.txt")) << "saved";

    config.setString(cfg::kOptionsPinCode, "5678");
    app.configReceived("server_pincode_reset 3\n");
    EXPECT_EQ(config.getString(cfg::kOptionsPinCode), "5678") << "the same reply again changes nothing";

    app.configReceived("");
    EXPECT_EQ(config.getString(cfg::kOptionsPinCode), "5678");
    // The recorder has listened since before the direct setString and setUInt calls, yet it counts
    // only the three replies: setting a value by hand is not announced.
    EXPECT_EQ(updates.count(), 3) << "every reply is announced, an empty one too";
}

// The reply travels over plain HTTP: it may tune what the remote configuration is for, never the
// servers, the keys, the player's goods or options. What it may not set is dropped and logged.
TEST_F(ApplicationDelegates, TheRemoteConfigurationSetsOnlyTheKeysItIsMeantToCarry) {
    Config& config = *app.getConfig();
    // The values are compared with what setupConfig left and not with literals, so a changed
    // default does not break the test. Both arrays must list the keys in the same order, since the
    // index is all that a failure prints.
    const std::string before[] = {config.getString(cfg::kNetworkingStatisticsServer),
                                  config.getString(cfg::kNetworkingSignatureKey), config.getString(cfg::kInitgameParamsMana),
                                  config.getString(cfg::kConfigDecryptionKey), config.getString(cfg::kOptionsPinCode),
                                  config.getString(cfg::kPromoServiceAddress)};
    // Must exist before the reply is handled, or the messages about dropped keys would be missed.
    LogCapture log;
    // Refused and permitted keys are mixed on purpose: price_shop_hint1 follows five refused keys
    // and must still be set, so a refusal drops one line and not the rest. The two promo_ keys
    // show that the prefix alone does not decide.
    app.configReceived(
        "networking_statistics_server http://evil.test/s.php\nnetworking_signature_key 0000000000000000\n"
        "initgame_params_mana 999999\nconfig_decryption_key k\noptions_pin_code 1\nprice_shop_hint1 7\nbonus_pack_9 {}\n"
        "config_update_time 60\npromo_service_address http://evil.test/api/\npromo_universe_button_timeout 5\n");
    const std::string after[] = {config.getString(cfg::kNetworkingStatisticsServer),
                                 config.getString(cfg::kNetworkingSignatureKey), config.getString(cfg::kInitgameParamsMana),
                                 config.getString(cfg::kConfigDecryptionKey), config.getString(cfg::kOptionsPinCode),
                                 config.getString(cfg::kPromoServiceAddress)};
    for (std::size_t i = 0; i < std::size(before); ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(config.getUInt("price_shop_hint1"), 7u);
    EXPECT_EQ(config.getString("bonus_pack_9"), "{}");
    EXPECT_EQ(config.getUInt(cfg::kConfigUpdateTime), 60u);
    EXPECT_TRUE(log.contains("networking_statistics_server"));
    EXPECT_EQ(config.getUInt(cfg::kPromoUniverseButtonTimeout), 5u) << "the other promotion keys are set";
    EXPECT_TRUE(log.contains("initgame_params_mana"));
    EXPECT_TRUE(log.contains("promo_service_address"));
    EXPECT_FALSE(log.contains("evil.test")) << "values stay out of the log";
}

TEST_F(ApplicationDelegates, APinResetSwitchesOffTheKidsLockItsCodeGuarded) {
    Config& config = *app.getConfig();
    struct Case {
        const char* kidsSafe;
        const char* after;
        int announced;
    };
    // A lock left on with no code could never be switched off on the PIN screen.
    for (const Case& c : {Case{"1", "0", 1}, Case{"0", "0", 0}}) {
        // Created inside the loop so that each case counts from zero.
        EventRecorder changes{kEventKidsModeChange};
        config.setString(cfg::kOptionsKidsSafe, c.kidsSafe);
        config.setString(cfg::kOptionsPinCode, "1234");
        // One above the stored number, because each reset stores the number it was given; a fixed
        // number would trigger only in the first round.
        const std::uint32_t next = config.getUInt(cfg::kLocalPincodeReset) + 1;
        app.configReceived("server_pincode_reset " + std::to_string(next) + "\n");
        EXPECT_EQ(config.getString(cfg::kOptionsPinCode), "-1") << c.kidsSafe;
        EXPECT_EQ(config.getString(cfg::kOptionsKidsSafe), c.after) << c.kidsSafe;
        // The event follows a real change: going from "1" to "0" is announced once, a lock that
        // was already "0" not at all.
        EXPECT_EQ(changes.count(), c.announced) << c.kidsSafe;
        // Looks into the saved text and not only the live configuration, which shows that saving
        // comes after the lock is switched off.
        EXPECT_NE(device.documents["config.txt"].find("options_kids_safe 0"), std::string::npos)
            << "the switch is saved: " << device.documents["config.txt"];
    }
    // Without a reset the lock and its code stay.
    config.setString(cfg::kOptionsKidsSafe, "1");
    config.setString(cfg::kOptionsPinCode, "1234");
    // Sends exactly the stored number, which is not a rise and so no reset.
    app.configReceived("server_pincode_reset " + std::to_string(config.getUInt(cfg::kLocalPincodeReset)) + "\n");
    EXPECT_EQ(config.getString(cfg::kOptionsKidsSafe), "1");
    EXPECT_EQ(config.getString(cfg::kOptionsPinCode), "1234");
}

TEST_F(ApplicationDelegates, PushPayloadTable) {
    struct Case {
        const char* text;
        bool ok;
        const char* id;
        std::uint32_t number;
        const char* params;
    };
    // A payload needs the "zibble" object and an id in it. A number may come as text, so "7" gives
    // 7, but "12x" gives 0 and not 12. A numeric id is turned into text, and params are written
    // out again from the parsed value, which is why the expected text has spaces that the input
    // lacks.
    const Case cases[] = {
        {R"({"zibble":{"id":"bonus","number":12,"params":{"a":1}}})", true, "bonus", 12, R"({ "a" : 1 })"},
        {R"({"zibble":{"id":"bonus","n":"7","p":[1,2]}})", true, "bonus", 7, "[ 1, 2 ]"},
        {R"({"zibble":{"id":"bonus","number":5,"n":9}})", true, "bonus", 5, ""},  // "number" before "n"
        {R"({"zibble":{"id":42,"number":"12x"}})", true, "42", 0, ""},         // not entirely a number
        {R"({"zibble":{"id":"x"}})", true, "x", 0, ""},
        {R"({"zibble":{"number":3}})", false, "", 0, ""},
        {R"({"other":{"id":"x"}})", false, "", 0, ""},
        {"not json", false, "", 0, ""},
        {"", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        Application::PushPayload payload;
        EXPECT_EQ(Application::parsePushPayload(c.text, payload), c.ok) << c.text;
        // For a refused payload only the return value is checked; the output fields are left open.
        if (!c.ok) continue;
        EXPECT_EQ(payload.id, c.id) << c.text;
        EXPECT_EQ(payload.number, c.number) << c.text;
        EXPECT_EQ(payload.params, c.params) << c.text;
    }
}

TEST_F(ApplicationDelegates, APayloadThatWaitedIsHandedOverOnce) {
    // No notification manager is installed yet, so the promotion feature has to hold the payload.
    // It holds one only: the second call pushes out the first.
    app.handlePushPayload(R"({"zibble":{"id":"n","n":1}})");
    app.handlePushPayload(R"({"zibble":{"id":"r","n":2}})");
    EXPECT_EQ(app.getLaunchSource(), 1);
    app.feature<PromoFeature>()->setRemoteNotifications(std::make_unique<RemoteNotificationManager>());
    ASSERT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending().size(), 1u);
    EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending()[0].number, 2u) << "a later payload replaces an earlier one";
    // The id selects the class of the kind. The pointer form of dynamic_cast gives null for a
    // different class, so the test fails cleanly instead of throwing.
    EXPECT_NE(dynamic_cast<const RemoteNotificationReminder*>(app.feature<PromoFeature>()->remoteNotifications()->pending()[0].kind.get()),
              nullptr);
    // The handover empties the waiting slot, which is why the second manager installed below
    // receives nothing.
    EXPECT_TRUE(app.feature<PromoFeature>()->pendingRemoteNotification().empty());
    app.feature<PromoFeature>()->setRemoteNotifications(std::make_unique<RemoteNotificationManager>());
    EXPECT_TRUE(app.feature<PromoFeature>()->remoteNotifications()->pending().empty()) << "exactly once";

    app.handlePushPayload(R"({"zibble":{}})");
    EXPECT_TRUE(app.feature<PromoFeature>()->remoteNotifications()->pending().empty()) << "dropped without an id";
    app.handlePushPayload(R"({"zibble":{"id":"unknown_kind","n":3}})");
    EXPECT_TRUE(app.feature<PromoFeature>()->remoteNotifications()->pending().empty()) << "dropped: no such kind";
    // With a manager in place the payload goes straight to it, without the waiting slot.
    app.handlePushPayload(R"({"zibble":{"id":"news","n":2,"p":{"m":"HELLO"}}})");
    ASSERT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending().size(), 1u);
    EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending()[0].number, 2u);
    EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending()[0].payload, R"({ "m" : "HELLO" })");
}

TEST_F(ApplicationDelegates, ThePurchaseEventMarksTheStarterKitAndReportsKnownProducts) {
    Config& config = *app.getConfig();
    // The effects are checked right after each call, so the listeners must have run by the time
    // sendEvent returns.
    auto send = [](const std::string& json) {
        KEvent event(kEventInappBuy, 0, json);
        EXPECT_FALSE(EventManager::instance().sendEvent(&event)) << "never consumed";
    };
    send(R"({"id":"inappStarterKit"})");
    EXPECT_TRUE(config.getBool(cfg::kSocialNetStarterKitBought)) << "also without the product list";
    EXPECT_TRUE(config.getBool(cfg::kInappMade));
    EXPECT_TRUE(device.reports.empty());

    // The product definition and the device switch are in place before the manager is installed
    // and its catalogue refreshed, since the refresh builds on both.
    config.setString("inapp_pack", R"({"id":"pack.small"})");
    device.inAppOn = true;
    InAppManagerSetup setup;
    setup.settings = [&config] { return &config; };
    app.feature<ShopFeature>()->setInApps(std::make_unique<InAppManager>(std::move(setup)));
    // Brings in the "$1.99" that the fake device gives each product and that the report below
    // repeats.
    app.service<InAppManager>()->refreshCatalogue();
    // The ticket travels as Base64 and is decoded before it is reported, so the report shows
    // receipt-1 in plain text.
    send(R"({"id":"pack.small","ticket":")" + base64Encode("receipt-1") + R"("})");
    send(R"({"id":"unknown.pack"})");
    send("not json");
    // Three events were sent and one report is expected: an unknown id and text that is no JSON
    // add nothing.
    EXPECT_EQ(device.reports, std::vector<std::string>{"pack.small|$1.99|199|receipt-1"});
}

TEST_F(ApplicationDelegates, TheStartReplyReplacesAndCachesTheBanners) {
    // Comes before the reply because the cache file is placed under this folder: "saves" gives
    // saves/cache/feature.xml.
    app.setSavePath("saves");
    app.startGameReceived(R"(<Banners><banner id="a" url="https://zs.example/zsLink"/><banner id="b"/></Banners>)");
    ASSERT_EQ(app.feature<PromoFeature>()->featured().banners().size(), 2u);
    EXPECT_EQ(app.feature<PromoFeature>()->featured().cacheFile(), "saves/cache/feature.xml");
    ASSERT_TRUE(device.documents.count("saves/cache/feature.xml"));
    EXPECT_NE(device.documents["saves/cache/feature.xml"].find("zsLink"), std::string::npos);
    app.startGameReceived("<Banners/>");
    EXPECT_TRUE(app.feature<PromoFeature>()->featured().banners().empty()) << "a reply without banners empties the list";
    // setSavePath also changed the folder shared by the whole process. It is put back here because
    // tests outside this fixture do not run its SetUp.
    setSaveFolder("");
}

TEST_F(ApplicationDelegates, PathsByName) {
    app.setDataFolder("/opt/zs");
    // The name stands for a fixed file in the data directory below the folder set above.
    EXPECT_EQ(app.getPath("game_file"), "/opt/zs/data/zibble_sky.xml");
    EXPECT_EQ(app.getPath("other"), "");
}

}  // namespace

namespace {

TEST(ApplicationEvents, TheApplicationHearsItsFourEventsWhileItLivesAndNoneAfter) {
    zs::test::MemoryDevice device;
    ScopedDevice scoped{&device};
    const char* const names[] = {kSystemAspectChangedEvent, kSystemAspectChangingEvent, kEventInappBuy,
                                 kEventReturnToGameFromReaction};
    // Kept after the Application is gone, but only compared as an address and never followed.
    EventListener* heard = nullptr;
    auto listens = [&](const char* name) {
        // Held in a local so that begin and end belong to the same container, even if listeners
        // returns a new one on each call.
        const auto listeners = EventManager::instance().listeners(name);
        return std::find(listeners.begin(), listeners.end(), heard) != listeners.end();
    };
    {
        // The inner block ends the Application's life before the second round of checks, so its
        // destructor must have taken it off all four lists.
        Application app;
        heard = &app;
        for (const char* name : names) EXPECT_TRUE(listens(name)) << name;
    }
    for (const char* name : names) EXPECT_FALSE(listens(name)) << name;
}

}  // namespace
