/*
 * Exercises the local store behind SteamDevice, whose purchases are answered by a script file or
 * by an emulated message box. The setting "local_store" or the command line mode chooses between
 * them. buyInApp never answers during the call: the callback, or the request for the box, goes
 * through the main thread's queue, so a test has to run that queue before reading a result. The
 * command line mode is static and outlives a test, so the fixture clears it before and after each
 * one.
 */
#include "platform/win/LocalStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Config.h"
#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/MainThreadQueue.h"
#include "platform/win/SteamDevice.h"
#include "support/FakeClock.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"
#include "support/TempDir.h"
#include "ui/KMessageBox.h"

namespace {

using zs::test::TempDir;

// The tests set nothing but the id; the price text is left for getPriceList to fill.
struct Product : PricedProduct {
    explicit Product(const char* id) { productId = id; }
};

class LocalStores : public ::testing::Test {
protected:
    LocalStores() {
        LocalStore::setCommandLineMode("");
        app.mainThread.runPending();
    }
    ~LocalStores() override {
        LocalStore::setCommandLineMode("");
        // Runs what a test left in the queue while the device and the hooks still exist, since
        // members are destroyed after this body.
        app.mainThread.runPending();
    }
    // Asks to buy and returns "id|receipt|ok|error" of the answer after a frame ("none" when it is
    // not answered, "refused" when the store refused).
    std::string buy(const std::string& product) {
        std::string result = "none";
        if (!device.buyInApp(product, [&](const std::string& id, const std::string& receipt, bool ok,
                                          const std::string& error) {
                result = id + "|" + receipt + "|" + (ok ? "1" : "0") + "|" + error;
            }))
            return "refused";
        EXPECT_EQ(result, "none") << "answered a frame later, not during the call";
        // The callback writes into the local result, so the queue has to run before this function
        // returns.
        app.mainThread.runPending();
        return result;
    }

    // Receipts made by the store contain this time in whole seconds: 1'700'000'123'000 ms appears
    // as 1700000123.
    zs::test::FakeClock clock{1'700'000'123'000};
    DesktopDeviceHooks hooks;
    zs::test::HeadlessApplication app;
    Config& config = app.config();
    TempDir dir;
    // The device keeps to the hooks and the main thread's queue given here, so it is declared
    // after both and destroyed before them.
    SteamDevice device{4, &hooks, &app.mainThread};
};

// A purchase may use the next script line only when that line names its product. Near the end
// mana200 is asked for while "mana3000 ok" is next: it is cancelled and the line stays, so the
// following purchase of mana3000 still succeeds. A line with an unknown answer word is used up and
// cancels, and so does a purchase after the last line.
TEST_F(LocalStores, TheScriptAnswersEachRequestByItsNextLine) {
    dir.write("store.txt",
              "# a comment\n"
              "mana200 ok r-1\n"
              "mana200 ok\n"
              "mana450 cancel\n"
              "mana450 pending\n"
              "noads already_owned\n"
              "mana1000 error inapp_error_network\n"
              "mana1000 maybe\n"
              "mana3000 ok\n");
    config.setString("local_store", "script:" + dir.file("store.txt"));
    zs::test::LogCapture log;
    const struct {
        const char* product;
        const char* answer;
    } rows[] = {
        {"mana200", "mana200|r-1|1|"},
        {"mana200", "mana200|1700000123_mana200|1|"},  // no receipt: the time and the id
        {"mana450", "mana450||0|inapp_user_cancelled"},
        {"mana450", "mana450||0|inapp_pending"},
        {"noads", "noads||0|already_owned"},
        {"mana1000", "mana1000||0|inapp_error_network"},
        {"mana1000", "mana1000||0|inapp_user_cancelled"},  // no answer word: cancelled
        {"mana200", "mana200||0|inapp_user_cancelled"},    // unscripted: cancelled, the line kept
        {"mana3000", "mana3000|1700000123_mana3000|1|"},
        {"mana3000", "mana3000||0|inapp_user_cancelled"},  // the script is over
    };
    // The rows use up one script between them, so their order is part of the test.
    for (const auto& r : rows) EXPECT_EQ(buy(r.product), r.answer) << r.product;
    EXPECT_TRUE(log.contains("has no answer for the purchase of mana200 (its next line is \"mana3000 ok\")"));
    EXPECT_TRUE(log.contains("\"mana1000 maybe\" is no answer"));

    std::string consumed;
    device.consumeInApp("mana200", "r-1", [&](const std::string& id, const std::string& receipt, bool ok,
                                             const std::string& error) {
        consumed = id + "|" + receipt + "|" + (ok ? "1" : "0") + "|" + error;
    });
    EXPECT_EQ(consumed, "mana200|r-1|1|") << "consuming is always ok, at once";
}

// A restore request takes the restore lines at the front and stops at the first line of another
// kind. Here that is two purchases, a and b. "mana200 ok" and the restore of noads behind it
// remain, which makes two lines left.
TEST_F(LocalStores, RestoreLinesAnswerARestoreRequest) {
    dir.write("store.txt", "restore mana200 a\nrestore mana_unlimited b\nmana200 ok\nrestore noads c\n");
    config.setString("local_store", "script:" + dir.file("store.txt"));
    std::vector<RestoredPurchase> restored;
    std::recursive_mutex lock;
    // A value the callback is not expected to pass, so the first check can tell that the answer
    // has not come before the queue is run.
    int answered = -1;
    device.retrievePurchases(restored, &lock, [&](int ok) { answered = ok; });
    EXPECT_EQ(answered, -1);
    app.mainThread.runPending();
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(restored.size(), 2u) << "the leading restore lines";
    EXPECT_EQ(restored[1].product + "|" + restored[1].receipt, "mana_unlimited|b");
    EXPECT_EQ(device.store().scriptLinesLeft(), 2u);
}

TEST_F(LocalStores, TheModeComesFromTheCommandLineBeforeTheSetting) {
    const struct {
        const char* option;
        const char* setting;
        bool offered;
    } rows[] = {
        {"", "", false},           {"", "emulated", true},     {"off", "emulated", false},
        {"emulated", "off", true}, {"", "script:", false},     {"", " emulated ", true},
    };
    // A command line mode that is not empty wins in both directions: "off" hides an emulated
    // setting and "emulated" overrides "off". A "script:" without a path offers no store, and
    // spaces around the setting do not matter.
    for (const auto& r : rows) {
        LocalStore::setCommandLineMode(r.option);
        config.setString("local_store", r.setting);
        EXPECT_EQ(device.hasInApp(), r.offered) << r.option << "/" << r.setting;
    }
    LocalStore::setCommandLineMode("");
    config.setString("local_store", "off");
    EXPECT_EQ(buy("mana200"), "refused");
    // A refusal is told by the return value alone and its callback is never queued, so a caller
    // must not wait for an answer after a false.
    EXPECT_EQ(app.mainThread.pendingCount(), 0u) << "nothing left to answer later";
}

// The option is accepted as two arguments or joined by an equals sign, and it is removed together
// with its value so that the remaining arguments can be read by others. A wrong option is removed
// as well, but it returns false, sets the error text and leaves the mode empty.
TEST_F(LocalStores, TheStoreOptionIsTakenFromTheArguments) {
    const struct {
        std::vector<std::string> args;
        bool good;
        const char* mode;
        std::vector<std::string> rest;
    } rows[] = {
        {{"--store", "emulated", "--headless"}, true, "emulated", {"--headless"}},
        {{"--store=script:/tmp/s.txt"}, true, "script:/tmp/s.txt", {}},
        {{"--store", "off", "--store", "emulated"}, true, "emulated", {}},  // the last counts
        {{"--store"}, false, "", {}},
        {{"--store", "sometimes"}, false, "", {}},
        {{"--store=script:"}, false, "", {}},
        {{"--frames", "3"}, true, "", {"--frames", "3"}},
    };
    for (const auto& r : rows) {
        // The mode is static, so without this reset a row would see the mode set by the one
        // before, and the rows expecting an empty mode would fail.
        LocalStore::setCommandLineMode("");
        std::vector<std::string> args = r.args;
        std::string error;
        EXPECT_EQ(takeStoreOption(args, error), r.good) << error;
        EXPECT_EQ(error.empty(), r.good) << error;
        EXPECT_EQ(LocalStore::commandLineMode(), r.mode);
        EXPECT_EQ(args, r.rest);
    }
}

TEST_F(LocalStores, AnEmulatedNoIsACancelNotAnError) {
    config.setString("local_store", "emulated");
    int answer = kMessageBoxRight;
    // The second function reads answer by reference. That lets each row choose the button after
    // the box has been requested and before it is closed.
    auto query = std::make_unique<MessageBoxQuery>(
        MessageBoxQuery{[](const Dialog*) { return true; }, [&](const Dialog*) { return answer; }});
    hooks.messageBoxes = query.get();
    // Closing needs some Dialog pointer, but no dialog is built here. Both query functions ignore
    // their argument, so the address of a char is enough.
    static char box;
    const struct {
        int button;
        const char* expected;
    } rows[] = {{kMessageBoxLeft, "mana200|1700000123_mana200|1|"}, {kMessageBoxRight, "mana200||0|inapp_user_cancelled"}};
    for (const auto& r : rows) {
        app.boxes.clear();
        std::string result;
        ASSERT_TRUE(device.buyInApp("mana200", [&](const std::string& id, const std::string& receipt, bool ok,
                                                   const std::string& error) {
            result = id + "|" + receipt + "|" + (ok ? "1" : "0") + "|" + error;
        }));
        // The request for the box reaches the queue some real time after buyInApp has returned,
        // and the fake clock does not move that along. The loop polls up to 300 times 10 ms, three
        // seconds in all, and ends as soon as something is pending.
        for (int i = 0; i < 300 && app.mainThread.pendingCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.mainThread.runPending();
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, "BUY_THIS_INAPP_EMULATED");
        answer = r.button;
        // Closing the box calls the purchase callback directly, so the result is checked without
        // running the queue again. The right button must come back as a cancelled purchase, the
        // same answer a script's "cancel" gives.
        app.boxes[0].delegate->dialogDidClose(reinterpret_cast<Dialog*>(&box), 0);
        EXPECT_EQ(result, r.expected);
    }
}

// A purchase the player has just said yes to in the game's own box is not asked about again:
// it is granted a frame later without the emulated store's box. The note holds for that product's
// next purchase only (the second row buys it again unasked), another product asks as ever.
TEST_F(LocalStores, APurchaseAlreadyAskedInTheGameIsNotAskedAgain) {
    config.setString("local_store", "emulated");
    const struct {
        const char* asked;  // the product the game's box said yes to ("" none)
        const char* bought;
        bool storeAsks;
    } rows[] = {{"mana200", "mana200", false}, {"", "mana200", true}, {"mana500", "mana200", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.asked) + " then " + r.bought);
        app.boxes.clear();
        // The device is shared by the rows. The first purchase uses up its note, so the second
        // row, with none of its own, is asked again. In the third the note is for mana500 and does
        // not cover mana200.
        if (*r.asked) device.notePurchaseAsked(r.asked);
        std::string result = "none";
        ASSERT_TRUE(device.buyInApp(r.bought, [&](const std::string& id, const std::string& receipt, bool ok,
                                                  const std::string& error) {
            result = id + "|" + receipt + "|" + (ok ? "1" : "0") + "|" + error;
        }));
        EXPECT_EQ(result, "none") << "answered a frame later, not during the call";
        for (int i = 0; i < 300 && app.mainThread.pendingCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.mainThread.runPending();
        if (r.storeAsks) {
            ASSERT_EQ(app.boxes.size(), 1u);
            EXPECT_EQ(app.boxes[0].textKey, "BUY_THIS_INAPP_EMULATED");
            // The box has been requested but nobody has closed it, so the purchase is still open
            // and its callback has not run.
            EXPECT_EQ(result, "none");
        } else {
            EXPECT_TRUE(app.boxes.empty());
            EXPECT_EQ(result, std::string(r.bought) + "|1700000123_" + r.bought + "|1|");
        }
    }
}

TEST_F(LocalStores, ShippedPricesFollowTheLanguage) {
    config.setString("local_store", "emulated");
    const struct {
        const char* language;
        const char* mana200;
        const char* mana10000;
    } rows[] = {{"EN", "$0.99", "$29.99"}, {"RU", "99 \xD1\x80\xD1\x83\xD0\xB1.", "2 490 \xD1\x80\xD1\x83\xD0\xB1."}};
    for (const auto& r : rows) {
        // The language files are read through the installed device, so it has to be in place
        // before the texts are loaded.
        zs::test::ScopedDevice reader{&device};
        Localization texts("data/localization", r.language);
        CharacterSet characters;
        texts.loadLanguage(r.language, characters);
        // Declared after the texts, this scope ends before them and takes them out of use before
        // they are destroyed.
        Installed<Localization>::Scope installed(&texts);
        // Each language gets a device of its own, so prices looked up for the row before cannot
        // show through.
        SteamDevice fresh(4, &hooks, &app.mainThread);
        Product a("mana200"), b("mana10000"), c("not_sold");
        std::vector<PricedProduct*> products{&a, &b, &c};
        // The prices are in the products when the call returns; the queue is not run. A product
        // the store has no price for keeps its empty text.
        fresh.getPriceList(products, nullptr, nullptr);
        EXPECT_EQ(fresh.isPriceListRetrived(), 0) << r.language;
        EXPECT_EQ(a.priceText, r.mana200) << r.language;
        EXPECT_EQ(b.priceText, r.mana10000) << r.language;
        EXPECT_EQ(c.priceText, "") << r.language;
    }
}

}  // namespace
