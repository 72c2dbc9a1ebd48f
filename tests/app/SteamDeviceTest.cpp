/*
 * Pins down how the store edition's device answers queries, offers purchases, reads prices and
 * keeps save files. The fixture gives it empty hooks, a headless application for the settings and
 * a launcher that records arguments instead of starting anything. Tests change a setting and ask
 * the device again, as its answers follow the settings at the time of the call. File tests write
 * through the device and then read the raw bytes from a temporary folder, to see what is really
 * stored.
 */
#include "platform/win/SteamDevice.h"

#include <thread>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Installed.h"
#include "core/MainThreadQueue.h"
#include "core/Base64.h"
#include "core/Config.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using zs::test::TempDir;

namespace {

class SteamDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Game type 4 is the one that the query table names "PAID"; 16 is named "F2P".
        device = std::make_unique<SteamDevice>(4, &hooks, &app.mainThread);
        device->setLauncher([this](const std::string&, const std::vector<std::string>& args) {
            opened.insert(opened.end(), args.begin(), args.end());
            return true;
        });
    }
    void TearDown() override {
        // Destroyed here, while the recording vector is still alive. That vector is declared after
        // the device, so it would otherwise go first and leave the launcher with a dangling
        // reference.
        device.reset();
    }

    DesktopDeviceHooks hooks;  // none filled
    zs::test::HeadlessApplication app;  // the settings store
    // A reference into app, so it has to stay declared after it.
    Config& config = app.config();
    std::unique_ptr<SteamDevice> device;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(SteamDeviceTest, QueryTableGivesTheStoreAnswers) {
    const struct {
        const char* query;
        const char* answer;
    } rows[] = {
        {"getVersion", "3.1.58"},          {"getPlatform", "windows"},       {"getStore", "GLIMMERCHEST"},
        {"canSendMail", "false"},          {"hasGooglePlusSupport", "false"}, {"hasLocalNotifications", "false"},
        {"hasInApp", "false"},             {"getGameType", "PAID"},          {"getDeviceType", "PC"},
        {"hasLeaderboard", "true"},        {"hasFullscreenSupport", "true"},   {"hasVideoAvail", "false"},
    };
    for (const auto& r : rows) EXPECT_EQ(device->queryByName(r.query), r.answer) << r.query;
    EXPECT_FALSE(device->hasWinShareSupport());
    // The type given at construction wins: the later 16 is ignored and 4 is still reported.
    device->setGameType(16);
    EXPECT_EQ(device->getGameType(), 4);
    EXPECT_EQ(device->getInitialGameType(), 4);
    // 2 is the state before any price list has been taken; a successful getPriceList turns it into
    // 0.
    EXPECT_EQ(device->isPriceListRetrived(), 2);
}

TEST(SteamDevice, TheFreeToPlayEditionAnswersItsGameTypeWhateverIsStoredLater) {
    SteamDevice f2p(16);
    EXPECT_EQ(f2p.getGameType(), 16);
    EXPECT_EQ(f2p.getInitialGameType(), 16);
    EXPECT_EQ(f2p.queryByName("getGameType"), "F2P");
    EXPECT_EQ(f2p.getGameTypeText(), "F2P");
    f2p.setGameType(4);
    EXPECT_EQ(f2p.getGameType(), 16);
}

TEST_F(SteamDeviceTest, InAppsAreOfferedWhileTheLocalStoreIsOn) {
    // In each row the second setting says the opposite of the expected answer or nothing, so a
    // device that still obeyed it would fail. The store counts as on for "emulated" and for
    // "script:" followed by a path; an unknown word or a bare "script:" leaves it off.
    const struct {
        const char* store;  // the setting "local_store"
        const char* steam;  // "steam_inapp_enable", which no longer decides
        bool inApp;
    } rows[] = {{"", "1", false},         {"off", "1", false},        {"emulated", "0", true},
                {"script:/x", "", true},  {"bogus", "1", false},      {"script:", "1", false}};
    for (const auto& r : rows) {
        config.setString("local_store", r.store);
        config.setString("steam_inapp_enable", r.steam);
        EXPECT_EQ(device->hasInApp(), r.inApp) << r.store;
        EXPECT_EQ(device->hasInAppSupport(), r.inApp) << r.store;
    }
    {
        // Without an installed application there is nowhere to read the setting from, and the
        // answer must be no rather than a crash.
        Installed<IApplication>::Scope noApplication(nullptr);
        EXPECT_FALSE(device->hasInApp());  // no settings store
    }
    config.setString("local_store", "");
}

namespace {
// A product may start with a price text, which shows whether the call replaced it or left it
// alone.
struct Product : PricedProduct {
    explicit Product(const char* id, const char* price = "") {
        productId = id;
        priceText = price;
    }
};
}  // namespace

TEST_F(SteamDeviceTest, PricesComeFromTheSetting) {
    // A listed product gets its price followed by the currency, so "2" in EUR becomes "2 EUR". An
    // unlisted one gets "0.99 USD" if its text was empty and keeps its text otherwise, which is
    // why "c" stays "old" until the setting lists it. The fallback stays in USD even when the
    // setting names EUR.
    const struct {
        const char* setting;
        const char* a;  // price texts after the call of products "a", "b" and "c" (which had "old")
        const char* b;
        const char* c;
        int retrieved;
    } rows[] = {
        {R"({"currency":"USD","prices":[{"id":"a","price":"1.99"}]})", "1.99 USD", "0.99 USD", "old", 0},
        {R"({"currency":"EUR","prices":[{"id":"b","price":"2"},{"id":"c","price":"5"}]})", "0.99 USD", "2 EUR",
         "5 EUR", 0},
        {R"({"currency":"USD"})", "0.99 USD", "0.99 USD", "old", 0},  // no prices: only the fallback
        {"{broken", "0.99 USD", "0.99 USD", "old", 0},
        {"", "", "", "old", 2},  // an empty setting and no price file change nothing
    };
    for (const auto& r : rows) {
        // A new device for each row, because the retrieved state would carry over and the last row
        // expects the untouched 2.
        SteamDevice fresh(4, &hooks, &app.mainThread);
        // Points at a file that doesn't exist, which leaves the setting as the one source of
        // prices.
        fresh.store().setPricesFile("no/such/prices.xml");
        config.setString("steam_prices", r.setting);
        Product a("a"), b("b"), c("c", "old");
        // The null entry stands for a hole in the list, which the device has to step over.
        std::vector<PricedProduct*> products{&a, &b, nullptr, &c};
        std::recursive_mutex lock;
        bool done = false;
        zs::test::LogCapture log;
        fresh.getPriceList(products, &lock, [&] {
            // released before the completion: another thread can take it
            std::thread([&] {
                // A recursive mutex can be locked again by the thread that holds it, so trying it
                // on this thread would prove nothing. The join makes done settled before it is
                // read.
                if (lock.try_lock()) {
                    done = true;
                    lock.unlock();
                }
            }).join();
        });
        // Checked straight after the call with no queue run in between: the completion comes
        // before getPriceList returns.
        EXPECT_TRUE(done) << r.setting;
        EXPECT_EQ(a.priceText, r.a) << r.setting;
        EXPECT_EQ(b.priceText, r.b) << r.setting;
        EXPECT_EQ(c.priceText, r.c) << r.setting;
        EXPECT_EQ(fresh.isPriceListRetrived(), r.retrieved) << r.setting;
        if (std::string(r.setting) == "{broken") {
            EXPECT_TRUE(log.contains("steam_prices"));
        }
    }
}

TEST_F(SteamDeviceTest, WithTheStoreOffPurchasesAreRefusedAndNothingIsOffered) {
    bool called = false;
    config.setString("steam_inapp_enable", "1");  // the local store decides, not this switch
    EXPECT_FALSE(device->hasInApp());
    EXPECT_FALSE(device->hasInAppSupport());
    EXPECT_FALSE(device->buyInApp("pack", [&](const std::string&, const std::string&, bool, const std::string&) {
        called = true;
    }));
    EXPECT_FALSE(device->buyInApp("pack", nullptr));
    // Runs whatever may have been queued, so a callback that was merely postponed would show up
    // too.
    app.mainThread.runPending();
    EXPECT_FALSE(called);

    zs::test::LogCapture log;
    int code = 0;
    std::vector<RestoredPurchase> none;
    // The completion is called even though nothing is restored; code starts at 0, so the 1 can
    // only come from that call. A null lock is accepted.
    device->retrievePurchases(none, nullptr, [&](int c) { code = c; });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log.contains("SteamDevice::retrievePurchases shouldn't be called"));
}

TEST_F(SteamDeviceTest, RateGameOpensTheStoresRecommendationPage) {
    device->rateGame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://store.steampowered.com/recommended/recommendgame/", 0), 0u) << opened[0];
}

TEST_F(SteamDeviceTest, ListedSavesAreBase64OnDiskOthersAsThey) {
    TempDir dir;
    // The explicit length keeps the zero byte in the data. Built from a plain C string, the text
    // would end there and the test would miss how binary bytes are handled.
    const std::string bytes("<save a=\"1\">\n\x00\xff</save>", 23);
    const struct {
        // The last part of the path has to match a listed name exactly. A suffix such as ".bak"
        // breaks the match, and a folder that carries a similar name doesn't count.
        const char* relative;
        bool encoded;
    } rows[] = {
        {"main_save.xml", true},
        {"profiles/p1/config.txt", true},  // only the file name counts
        {"promo_manager_settings.json", true},
        {"purchases.xml", false},
        {"main_save.xml.bak", false},
        {"main_save.xml.d/notes.xml", false},
    };
    for (const auto& r : rows) {
        std::string path = dir.file(r.relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(device->writeDocumentFile(path, bytes)) << r.relative;
        // Reads the disk directly, past the device, since a round trip through the device alone
        // would hide whether the file was encoded.
        EXPECT_EQ(dir.read(r.relative), r.encoded ? base64Encode(bytes) : bytes) << r.relative;
        std::string back = "stale";  // the store device clears what the caller holds
        ASSERT_TRUE(device->readDocumentFile(path, back));
        EXPECT_EQ(back, bytes) << r.relative;
    }
    // The number of listed names is fixed here, so adding or removing one means changing this
    // count too.
    EXPECT_EQ(device->saveFileNames().size(), 48u);
    EXPECT_TRUE(device->isEncodedSave("demon_save.json"));
    // Names are compared with their case.
    EXPECT_FALSE(device->isEncodedSave("demon_save.JSON"));
}

// A player's settings file written by hand, as the README says ("key value" lines), is read as
// written; decoded as Base64 it came out as bytes, the settings store set it aside and started
// from the defaults.
TEST_F(SteamDeviceTest, ASaveWrittenByHandInPlainTextIsReadAsWrittenAndEncodedWhenWrittenBack) {
    TempDir dir;
    const struct {
        const char* written;
        const char* read;
    } rows[] = {
        {"social_net_facebook_account_id 4242\noptions_language RU\n", "social_net_facebook_account_id 4242\noptions_language RU\n"},
        {"options_language RU", "options_language RU"},
        {"<Save><Mana>7</Mana></Save>", "<Save><Mana>7</Mana></Save>"},
        // encoded, with the line end an editor may add: decoded
        {"b3B0aW9uc19sYW5ndWFnZSBSVQo=\n", "options_language RU\n"},
        {"b3B0aW9uc19sYW5ndWFnZSBSVQo=", "options_language RU\n"},
    };
    // Reading accepts both forms, but writing makes one: a plain "options_language RU" comes back
    // unchanged and is Base64 on disk after the first write. The last two rows differ by a line
    // end alone and give the same text.
    for (const auto& r : rows) {
        dir.write("default/config.txt", r.written);
        std::string back;
        ASSERT_TRUE(device->readDocumentFile(dir.file("default/config.txt"), back)) << r.written;
        EXPECT_EQ(back, r.read) << r.written;
        ASSERT_TRUE(device->writeDocumentFile(dir.file("default/config.txt"), back));
        EXPECT_EQ(dir.read("default/config.txt"), base64Encode(r.read)) << "stored encoded again";
    }
}

TEST_F(SteamDeviceTest, EmptyDataMakesAnEmptyFileAndMissingFilesFail) {
    TempDir dir;
    ASSERT_TRUE(device->writeDocumentFile(dir.file("episode1_save.xml"), ""));
    EXPECT_TRUE(dir.exists("episode1_save.xml"));
    EXPECT_EQ(dir.read("episode1_save.xml"), "");
    std::string out = "x";
    // An empty file is a successful read that replaces the old "x", while a missing file fails.
    // Callers can thus tell an empty save from none.
    EXPECT_TRUE(device->readDocumentFile(dir.file("episode1_save.xml"), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(device->readDocumentFile(dir.file("episode2_save.xml"), out));
}
