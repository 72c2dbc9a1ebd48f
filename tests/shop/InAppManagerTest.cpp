/*
 * Purchases are driven through an InAppManager from the store's answer to the grant and the
 * consumption, against a SteamDevice whose local store takes its answers from a script file. A
 * purchase enters by buy(), whose answer the device posts to the application's main thread queue,
 * or directly by onBuyResult(); update() then grants it and asks for its consumption. A record's
 * status follows this path: 1 paid, 2 granted, 3 consumption asked, 4 consumed. The fixture's
 * settings, goods and purchases file outlive a manager, so calling make() again plays a restart.
 * The tests at the end add a save worker and a child process that is killed while it buys.
 */
#include "shop/model/InAppManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/Localization.h"
#include "core/MainThreadQueue.h"
#include "core/SaveWriter.h"
#include "core/SchedulerTime.h"
#include "platform/win/SteamDevice.h"
#include "shop/model/AutoAction.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "ui/WaitScreen.h"

namespace {

using zs::test::EventRecorder;
using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::LogCapture;
using zs::test::TempDir;

// In seconds. The fixture uses it as the manager's clock and as the first run time, and the offer
// rows sit around it: an end of 1700000000 still counts, 1699999999 is over.
constexpr std::int64_t kNow = 1'700'000'000;

// "id|ticket" of a purchase event's JSON; "id|error" of an error.
std::string payload(Event& event) {
    // An event without JSON gives a readable text instead of a null access, so a wrong event shows
    // up as a failed comparison.
    auto* kevent = dynamic_cast<KEvent*>(&event);
    JsonDocument* json = kevent ? kevent->document() : nullptr;
    if (!json || !json->root()) return "no JSON";
    JsonNode error = json->child("error");
    // An error wins over a ticket. The given event has no ticket to show, so its text ends at the
    // bar: "mana450|".
    return json->child("id").getString() + "|" + (error ? error.getString() : json->child("ticket").getString());
}

// A wait screen that counts its shows.
class CountingWait : public WaitScreen {
public:
    // The screen is handed over to beginWait(), so the count lives in the test, which can read it
    // after the screen is gone.
    explicit CountingWait(int& shows) : m_shows(shows) {}
    void show() override { ++m_shows; }
    void hide() override {}

private:
    int& m_shows;
};

// The store edition's device with a consume that is never answered (a crash before the answer).
class SilentConsumeDevice : public SteamDevice {
public:
    explicit SilentConsumeDevice(MainThreadQueue* storeAnswers) : SteamDevice(4, nullptr, storeAnswers) {}
    // The callback is dropped, so a record that reaches 3 stays there for as long as its manager
    // lives. The ids are kept to show what was asked.
    void consumeInApp(const std::string& id, const std::string&, PurchaseCallback) override { consumed.push_back(id); }
    std::vector<std::string> consumed;
};

// The manager over the store edition's device with the local store in script mode, the shipped
// mana packs, a fixed clock and the least reward box (the application's message box, which grants).
class InApps : public ::testing::Test {
protected:
    InApps() {
        app.mainThread.runPending();
        // The mode is static, so it is set anew for each test instead of being inherited from an
        // earlier one.
        LocalStore::setCommandLineMode("");
        config().setString("local_store", "script:" + dir.file("store.txt"));
        config().setString(cfg::kSteamPrices, R"({"currency":"USD","prices":[{"id":"mana200","price":"0.99"}]})");
        // The first run is the present second, which puts the fixture inside the starter kit's
        // window.
        config().setString(cfg::kNotifyFirstRunTime, std::to_string(kNow));
        goods.loadDefaultCommodities();
        // Only mana1000 brings its own "stat"; the statistics test depends on the others having
        // none. "gift" serves as the bonus of an offer.
        for (const char* pack : {R"({"name":"mana200","items":[{"name":"mana","amount":200}]})",
                                 R"({"name":"mana450","items":[{"name":"mana","amount":450}]})",
                                 R"({"name":"mana1000","stat":"mana1000","items":[{"name":"mana","amount":1000}]})",
                                 R"({"name":"gift","items":[{"name":"mana","amount":50}]})"})
            goods.addBonusPackFromJson(pack);
    }
    ~InApps() override {
        // The manager must go by hand and first. "others" is declared after it and would be
        // destroyed before it, leaving the manager over a dead device. Answers still queued then
        // run while the application and the devices exist.
        manager.reset();
        endWait();
        app.mainThread.runPending();
    }
    Config& config() { return app.config(); }
    // A new script file: the store reads a script once.
    void script(const std::string& lines) {
        // The names run store1.txt, store2.txt and so on, which lets a table test change the
        // answers between rows on the same device.
        const std::string name = "store" + std::to_string(++m_scripts) + ".txt";
        dir.write(name, lines);
        config().setString("local_store", "script:" + dir.file(name));
    }
    // Builds a manager over the given device, or over "steam", and replaces the last one. The old
    // manager is destroyed after the new object is built but before setup() runs. The device is
    // not owned and must outlive the manager.
    InAppManager& make(Device* device = nullptr) {
        InAppManagerSetup setup;
        setup.settings = [this] { return &config(); };
        Device* chosen = device ? device : &steam;
        setup.device = [chosen] { return chosen; };
        setup.commodities = &goods;
        setup.autoAction = [this] { return actions.get(); };
        setup.scheduler = &scheduler;
        setup.clock = [] { return kNow; };
        // Taken from "folder", not "dir", because the kill test's child works in its parent's
        // folder.
        setup.purchasesPath = folder + "/purchases.xml";
        // Copied at this point, so a test has to assign saveGoods before it calls make().
        setup.saveGoods = saveGoods;
        setup.face = &app;
        manager = std::make_unique<InAppManager>(std::move(setup));
        manager->setup();
        return *manager;
    }
    // One frame: the device's posted answers, then the purchases' processing.
    void frame() {
        // Answers run before update(), so a single frame takes a product from its answer to its
        // grant. Tests that call buy() and then one frame() rely on this order.
        app.mainThread.runPending();
        manager->update(16);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::int64_t mana() { return goods.getCommodity("mana")->getCount(); }
    // A file not yet written reads as empty text, so a search in it fails as an ordinary
    // expectation.
    std::string file() { return dir.exists("purchases.xml") ? dir.read("purchases.xml") : std::string(); }
    // "name:receipt:status" of every record, by key.
    std::vector<std::string> records() {
        std::vector<std::string> out;
        // The order is that of the map's keys, not of the names: the crash test's records come out
        // as p1, p2, p3, p4 although their names are mixed.
        for (const auto& [key, p] : manager->purchases()) out.push_back(p.name + ":" + p.receipt + ":" + std::to_string(p.status));
        return out;
    }
    // Takes the boxes shown since the last call and clears them, so a row of a table test does not
    // see those of the row before.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& box : app.boxes) out.push_back(box.textKey);
        app.boxes.clear();
        return out;
    }

    // The fake clock counts milliseconds, hence the factor; the manager's own clock returns kNow
    // in seconds.
    FakeClock clock{kNow * 1000};
    HeadlessApplication app;
    TempDir dir;
    // Holds the address of the application's queue, so it has to be declared after "app".
    SteamDevice steam{4, nullptr, &app.mainThread};
    CommodityManager goods;
    SchedulerTime scheduler;
    // No test here assigns it, so the manager is given a null AutoAction.
    std::unique_ptr<AutoAction> actions;
    std::unique_ptr<InAppManager> manager;
    std::vector<std::unique_ptr<SteamDevice>> others;  // more devices, living as long as the managers over them
    std::function<bool()> saveGoods;                    // handed to the managers made
    std::string folder = dir.path();                    // where the purchases are saved

private:
    int m_scripts = 0;
};

// Follows one purchase through all its stages. The answer and update() are run apart here, because
// frame() would hide the moment when the purchase is paid and saved but not yet granted.
TEST_F(InApps, APurchaseIsGrantedOnceConsumedAndSavedAtFour) {
    script("mana450 ok r-450\n");
    make();
    EventRecorder events{{kEventInappBuy, kEventInappBought, kEventInappGiven, kEventInappError},
                         [](Event& e) { return e.name + " " + payload(e); }};
    int shows = 0;
    beginWait(std::make_unique<CountingWait>(shows));
    ASSERT_TRUE(manager->buy("mana450"));
    // One show comes from beginWait(), the other from buy().
    EXPECT_EQ(shows, 2) << "the purchase shows the wait screen again";
    EXPECT_TRUE(manager->isPending("mana450"));
    EXPECT_EQ(config().getString(cfg::kInappPressed), std::to_string(kNow));
    const std::int64_t before = mana();

    app.mainThread.runPending();  // the answer
    EXPECT_EQ(currentWaitScreen(), nullptr) << "the answer takes the wait screen away";
    EXPECT_FALSE(manager->isPending("mana450"));
    EXPECT_NE(file().find("status=\"1\""), std::string::npos) << "saved as paid before the grant";
    EXPECT_EQ(mana(), before);
    manager->update(16);  // the grant
    EXPECT_EQ(mana(), before + 450);
    const auto shown = boxTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("SHOP_INAPP_SUCCESS_MESSAGE"), std::string::npos);
    EXPECT_EQ(records(), std::vector<std::string>{"mana450:r-450:2"});

    // The record goes from 2 to 4 here. The mana is compared again afterwards, since a consumption
    // must not grant a second time.
    frames(2);  // consume asked and answered at once
    EXPECT_EQ(records(), std::vector<std::string>{"mana450:r-450:4"});
    EXPECT_NE(file().find("<Purchase name=\"mana450\" receipt=\"r-450\" status=\"4\" />"), std::string::npos) << file();
    EXPECT_FALSE(manager->needsProcessing());
    EXPECT_EQ(mana(), before + 450) << "granted once";
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_inapp_buy mana450|r-450", "event_inapp_bought mana450|r-450",
                                                       "event_inapp_given mana450|"}));
}

// The script holds two answers for one product. With the setting at "0" the second buy() is
// refused before it reaches the store: one line stays unread and one record exists. At "1" both
// calls go through, and the receipts a and b make two records.
TEST_F(InApps, APendingProductIsRefusedWithoutASecondDeviceCall) {
    const struct {
        const char* disable;  // "disable_inapp_request"
        bool secondAccepted;
        std::size_t linesLeft;
        std::size_t granted;
    } rows[] = {{"0", false, 1, 1}, {"1", true, 0, 2}};
    for (const auto& r : rows) {
        script("mana200 ok a\nmana200 ok b\n");
        config().setString(cfg::kDisableInappRequest, r.disable);
        // Emptied because the new manager would otherwise load the records of the row before and
        // count them too.
        dir.write("purchases.xml", "");
        make();
        ASSERT_TRUE(manager->buy("mana200"));
        EXPECT_EQ(manager->buy("mana200"), r.secondAccepted) << r.disable;
        frames(3);
        EXPECT_EQ(steam.store().scriptLinesLeft(), r.linesLeft) << r.disable;
        EXPECT_EQ(records().size(), r.granted) << r.disable;
        app.boxes.clear();
    }
}

TEST_F(InApps, EachErrorHasItsBoxEventOrSilence) {
    zs::test::ScopedDevice reader{&steam};  // the texts are read through the device
    TempDir texts;
    // This is the sole text loaded, and it separates the two error rows: inapp_error_network is
    // shown under its own key, while "something strange" has no text and falls back to
    // SHOP_INAPP_ERROR.
    texts.write("EN/interface.xml", R"(<Localization><String name="inapp_error_network">No net</String></Localization>)");
    Localization localization(texts.path(), "EN");
    CharacterSet characters;
    localization.loadLanguage("EN", characters);
    Installed<Localization>::Scope installed(&localization);
    // A cancel sends the error event without a box. A pending or already owned product sends
    // neither, but it still closes the wait screen and frees the product for another purchase.
    const struct {
        const char* line;
        const char* box;  // "" none
        bool event;
    } rows[] = {
        {"mana200 cancel", "", true},
        {"mana200 pending", "", false},
        {"mana200 already_owned", "", false},
        {"mana200 error inapp_error_network", "inapp_error_network", true},
        {"mana200 error something strange", "SHOP_INAPP_ERROR", true},
        {"mana450 ok", "", true},  // unscripted for mana200: cancelled and logged
    };
    for (const auto& r : rows) {
        script(std::string(r.line) + "\n");
        make();
        EventRecorder events{{kEventInappError}};
        int shows = 0;
        beginWait(std::make_unique<CountingWait>(shows));
        LogCapture log;
        ASSERT_TRUE(manager->buy("mana200")) << r.line;
        frame();
        EXPECT_EQ(currentWaitScreen(), nullptr) << r.line;
        const auto boxes = boxTexts();
        EXPECT_EQ(boxes, std::string(r.box).empty() ? std::vector<std::string>{} : std::vector<std::string>{r.box})
            << r.line;
        EXPECT_EQ(events.count(), r.event ? 1 : 0) << r.line;
        EXPECT_FALSE(manager->isPending("mana200")) << r.line;
        EXPECT_TRUE(records().empty()) << r.line;
        if (std::string(r.line) == "mana450 ok") {
            EXPECT_TRUE(log.contains("has no answer for the purchase of mana200"));
        }
    }
}

// No frame is run: the refusal is complete when buy() returns, with the wait screen closed and the
// box shown. A default mana product is named even though the catalogue is empty.
TEST_F(InApps, WithTheStoreOffAPurchaseIsRefusedWithTheErrorBox) {
    config().setString("local_store", "off");
    make();
    int shows = 0;
    beginWait(std::make_unique<CountingWait>(shows));
    EXPECT_FALSE(manager->buy("mana200"));
    EXPECT_EQ(currentWaitScreen(), nullptr);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"SHOP_INAPP_ERROR"});
    EXPECT_FALSE(manager->isPending("mana200"));
    EXPECT_TRUE(manager->catalogue().empty()) << "nothing is offered";
    EXPECT_EQ(manager->defaultManaProduct(), "mana200");
}

// Calls onBuyResult() directly, as the store's script cannot express a repeated answer to one
// purchase.
TEST_F(InApps, DuplicateAnswersGrantNothingButANewPaymentAfterTheLastIsConsumedDoes) {
    script("");
    make();
    const std::int64_t before = mana();
    manager->onBuyResult("mana200", "", true, "");
    manager->onBuyResult("mana200", "", true, "");  // the same answer again while it is paid
    frames(3);
    EXPECT_EQ(mana(), before + 200);
    EXPECT_EQ(records(), std::vector<std::string>{"mana200::4"});
    // Until its record reaches 4, another answer counts as the same payment. Now it is a new one,
    // and it gets the made receipt _mana200_2 so that both records can stand side by side.
    manager->onBuyResult("mana200", "", true, "");  // a second payment: the first is consumed
    frames(3);
    EXPECT_EQ(mana(), before + 400);
    EXPECT_EQ(records(), (std::vector<std::string>{"mana200::4", "mana200:_mana200_2:4"}));
    manager->onBuyResult("mana450", "r1", true, "");
    // r1 already belongs to mana450, so this payment is kept under _mana1000_2. No frame has run
    // yet, which is why both new records still show 1.
    manager->onBuyResult("mana1000", "r1", true, "");  // the same receipt for another product
    EXPECT_EQ(records(), (std::vector<std::string>{"mana1000:_mana1000_2:1", "mana200::4", "mana200:_mana200_2:4",
                                                   "mana450:r1:1"}))
        << "a paid record is never dropped for another product";
    frames(3);
    EXPECT_EQ(mana(), before + 400 + 450 + 1000);
}

TEST_F(InApps, PurchasesPaidBeforeACrashAreResumed) {
    // Five entries give four records: the one without a name is dropped. The unknown status 9 is
    // read as 0, and that record is neither granted nor consumed in the frames that follow.
    dir.write("purchases.xml", R"(<Purchases>
	<Purchase name="mana450" receipt="p1" status="1" />
	<Purchase name="mana200" receipt="p2" status="2" />
	<Purchase name="mana1000" receipt="p3" status="4" />
	<Purchase name="mana200" receipt="p4" status="9" />
	<Purchase receipt="nameless" status="1" />
</Purchases>)");
    SilentConsumeDevice silent{&app.mainThread};
    make(&silent);
    const std::int64_t before = mana();
    EXPECT_EQ(records(), (std::vector<std::string>{"mana450:p1:1", "mana200:p2:2", "mana1000:p3:4", "mana200:p4:0"}));
    // Each record moves by one step here: p1 from 1 to 2 by its grant, p2 from 2 to 3 by the
    // request. The request for p1 follows in the next frame.
    frame();
    EXPECT_EQ(mana(), before + 450) << "the paid one is granted at the first frame";
    EXPECT_EQ(silent.consumed, std::vector<std::string>{"mana200"}) << "the granted one is consumed";
    frame();
    EXPECT_EQ(records(), (std::vector<std::string>{"mana450:p1:3", "mana200:p2:3", "mana1000:p3:4", "mana200:p4:0"}));
    // A request without an answer must not survive a restart as done. Read back as 2, the record
    // is asked for again, and the manager made below brings it to 4.
    EXPECT_NE(file().find("name=\"mana200\" receipt=\"p2\" status=\"2\""), std::string::npos) << "3 is saved as 2";
    EXPECT_NE(file().find("name=\"mana450\" receipt=\"p1\" status=\"2\""), std::string::npos);
    manager.reset();
    make(&steam);  // a restart asks again, and the store answers
    frames(2);
    EXPECT_EQ(records(), (std::vector<std::string>{"mana450:p1:4", "mana200:p2:4", "mana1000:p3:4", "mana200:p4:0"}));
    EXPECT_EQ(mana(), before + 450) << "nothing is granted twice";
}

TEST_F(InApps, ABrokenPurchasesFileKeepsItsWholeRecordsAndACopy) {
    // Cut in the middle of the third entry, so two whole ones can be recovered. The copy has to
    // hold this text exactly, with the cut entry.
    const std::string cut = "<Purchases>\n\t<Purchase name=\"mana450\" receipt=\"p1\" status=\"1\" />\n"
                            "\t<Purchase name=\"mana200\" receipt=\"p2\" status=\"4\" />\n\t<Purchase name=\"mana10";
    dir.write("purchases.xml", cut);
    LogCapture log;
    make();
    EXPECT_EQ(records(), (std::vector<std::string>{"mana450:p1:1", "mana200:p2:4"}));
    EXPECT_TRUE(log.contains("purchases.xml is broken"));
    EXPECT_TRUE(log.contains("2 whole purchase(s) kept"));
    ASSERT_TRUE(dir.exists("purchases.xml.broken"));
    EXPECT_EQ(dir.read("purchases.xml.broken"), cut);
    frame();
    EXPECT_NE(file().find("name=\"mana200\" receipt=\"p2\" status=\"4\""), std::string::npos) << file();

    dir.write("purchases.xml", "<Purchases><Purch");  // nothing whole: never written back empty
    make();
    EXPECT_TRUE(records().empty());
    // The frame gives the manager an occasion to save. The cut text must still be there
    // afterwards, since overwriting it would destroy the last trace of the purchases.
    frame();
    EXPECT_EQ(file(), "<Purchases><Purch");
}

// A store lists consumables again under new receipts: a restore granted them every time.
TEST_F(InApps, ARestoreBringsBackWhatIsOwnedOnceAndNoConsumable) {
    goods.addBonusPackFromJson(R"({"name":"mana_unlimited","items":[{"name":"mana","amount":1}]})");
    // Of the four lines one leads to a grant: the first mana_unlimited. Its repeat has the same
    // receipt u1, and mana1000 and mana200 are consumables. The new receipt rr3 does not help
    // mana200, whose record rr2 is already consumed.
    script("restore mana1000 rr1\nrestore mana_unlimited u1\nrestore mana_unlimited u1\nrestore mana200 rr3\n");
    dir.write("purchases.xml", R"(<Purchases><Purchase name="mana200" receipt="rr2" status="4" /></Purchases>)");
    make();
    const std::int64_t before = mana();
    LogCapture log;
    manager->restorePurchases();
    frames(3);
    // mana_unlimited stays at 2 after three frames, because a lasting product is not consumed.
    EXPECT_EQ(records(), (std::vector<std::string>{"mana200:rr2:4", "mana_unlimited:u1:2"}));
    EXPECT_EQ(mana(), before + 1) << "only the lasting product is granted";
    EXPECT_EQ(config().getString("mana_unlimited_purchased"), "1");
    EXPECT_TRUE(log.contains("the restored purchase rr1 of mana1000 is not a lasting one"));
}

TEST_F(InApps, TheGrantNamesItsStatisticsAndLogs) {
    // Gives the mana1000 offer a bonus pack, so its purchase brings 1000 + 50 mana.
    config().setString("inapp3", R"({"id":"mana1000","what":"mana1000","bonus":"gift"})");
    script("mana200 ok s1\nmana1000 ok s2\n");
    make();
    LogCapture log;
    manager->buy("mana200");
    frame();
    EXPECT_TRUE(log.contains("OF_NOTICE: Asking for info for name mana200")) << "a trace of the grant, no error";
    // The pack came without a "stat", and the grant filled it in. A pack granted as an offer's
    // bonus, such as "gift" below, gets a different name.
    EXPECT_EQ(goods.getBonusPack("mana200")->stat, "in_app_handler_bonus_base");
    EXPECT_EQ(goods.getBonusPack("mana1000")->stat, "mana1000") << "a pack's own text stays";
    const std::int64_t before = mana();
    manager->buy("mana1000");
    frame();
    EXPECT_EQ(mana(), before + 1000 + 50) << "the offer's pack comes with it (no end time: it runs)";
    EXPECT_EQ(goods.getBonusPack("gift")->stat, "in_app_handler_bonus");
    // No record matches this name and receipt, so the call is answered with a log line.
    manager->inAppConsumed("mana450", "nothing");
    EXPECT_TRUE(log.contains(
        "InAppManager::inAppConsumed shouldn't be called for unexpected purchases (\"mana450\", \"nothing\")"));
}

// The end is inclusive: at kNow itself the bonus of 50 still comes, one second earlier it does
// not. An offer without an end grants it too, and an end with a fraction is accepted.
TEST_F(InApps, OfferBonusEndsAtItsSecondAndAnOpenEndRunsAHundredSeconds) {
    const struct {
        const char* end;  // "bonusEndTime" member, "" none
        bool bonus;
    } rows[] = {{"", true}, {"1700000000", true}, {"1699999999", false}, {"1700000050.5", true}};
    for (const auto& r : rows) {
        std::string json = R"({"id":"mana1000","what":"mana1000","bonus":"gift")";
        if (*r.end) json += std::string(R"(,"bonusEndTime":)") + r.end;
        config().setString("inapp3", json + "}");
        make();
        const InAppProduct* entry = manager->findCatalogueProduct("mana1000");
        ASSERT_NE(entry, nullptr);
        const InAppOfferBonus bonus = manager->getOfferBonus(*entry);
        // The pack is returned for the ended offer as well, so a pack that is not null does not
        // mean that the bonus will be granted.
        EXPECT_NE(bonus.pack, nullptr) << r.end;
        const std::int64_t before = mana();
        // The receipt contains the end time, because the records stay in the file from row to row
        // and each row needs a payment that is new to the manager.
        manager->onBuyResult("mana1000", std::string("e") + r.end, true, "");
        frame();
        EXPECT_EQ(mana(), before + 1000 + (r.bonus ? 50 : 0)) << r.end;
        // Reads as (r.bonus || *r.end) ? ..., which holds for all four rows: the ended offer's
        // product is named too.
        EXPECT_EQ(manager->getBonusProduct(false), r.bonus || *r.end ? "mana1000" : "") << r.end;
    }
}

// The amount is read from the id: fortumo_250 grants 250 mana. Zero, letters, a missing amount and
// 100001 are refused. These payments, like the one whose pack does not exist, stay at 1 after
// three frames: paid and waiting, not dropped.
TEST_F(InApps, FortumoGrantsOnlyAWholeAmountAndAMissingPackWaits) {
    config().setString("inapp_ghost", R"({"id":"ghost","what":"no_such_pack"})");
    make();
    const std::int64_t before = mana();
    LogCapture log;
    for (const char* id : {"fortumo_250", "fortumo_0", "fortumo_abc", "fortumo_100001", "fortumo", "ghost"})
        manager->onBuyResult(id, std::string("f-") + id, true, "");
    frames(3);
    EXPECT_EQ(mana(), before + 250);
    EXPECT_EQ(records(), (std::vector<std::string>{"fortumo:f-fortumo:1", "fortumo_0:f-fortumo_0:1",
                                                   "fortumo_100001:f-fortumo_100001:1", "fortumo_250:f-fortumo_250:4",
                                                   "fortumo_abc:f-fortumo_abc:1", "ghost:f-ghost:1"}));
    EXPECT_TRUE(log.contains("names no whole amount of mana"));
    EXPECT_TRUE(log.contains("\"no_such_pack\", which does not exist"));
}

TEST_F(InApps, TheDefaultManaProductIsTheShortestSmallestPriced) {
    const struct {
        const char* prices;
        const char* expected;
    } rows[] = {
        {R"({"currency":"USD","prices":[]})", "mana200"},  // every product gets 0.99 USD
        {"", "mana200"},                                   // no list: the retry
    };
    for (const auto& r : rows) {
        config().setString(cfg::kSteamPrices, r.prices);
        // A device for each row, so no price list is carried over. They are kept in "others"
        // because the previous manager still points at its device until make() replaces it.
        others.push_back(std::make_unique<SteamDevice>(4, nullptr, &app.mainThread));
        others.back()->store().setPricesFile(dir.file("no_prices.xml"));
        make(others.back().get());
        EXPECT_EQ(manager->defaultManaProduct(), r.expected) << r.prices;
        // A list with no prices in it still counts as an answer; the retry is scheduled only where
        // there is no list at all.
        EXPECT_EQ(scheduler.isScheduled(manager.get()), std::string(r.prices).empty()) << r.prices;
    }
    // The list arrives at the retry 10 s later.
    config().setString(cfg::kSteamPrices, R"({"currency":"EUR","prices":[{"id":"mana450","price":"2"}]})");
    // The manager of the last row is the one waiting. The ticks are in milliseconds: 9999 falls
    // one short of the 10000 of the retry, and the next tick of 1 reaches it.
    scheduler.tick(9999.0);
    ASSERT_NE(manager->findProduct("mana450"), nullptr) << "a record for every product, without its price yet";
    EXPECT_EQ(manager->findProduct("mana450")->priceText, "");
    scheduler.tick(1.0);
    ASSERT_NE(manager->findProduct("mana450"), nullptr);
    EXPECT_EQ(manager->findProduct("mana450")->priceText, "2 EUR");
}

TEST_F(InApps, TheStarterKitIsOfferedForItsWindow) {
    // The window is 172800 s, that is 2 * 24 * 3600 or two days, with its last second included. A
    // kit already bought or disabled closes it at once.
    const struct {
        std::int64_t firstRunAgo;
        const char* bought;
        const char* disabled;
        bool available;
    } rows[] = {{10, "0", "0", true},         {172800, "0", "0", true}, {172801, "0", "0", false},
                {10, "1", "0", false},        {10, "0", "1", false}};
    // One manager serves all rows: the settings are read at each question, so a change takes
    // effect without a new setup().
    make();
    for (const auto& r : rows) {
        config().setString(cfg::kNotifyFirstRunTime, std::to_string(kNow - r.firstRunAgo));
        config().setString(cfg::kSocialNetStarterKitBought, r.bought);
        config().setString(cfg::kDisableStarterKitInapp, r.disabled);
        EXPECT_EQ(manager->isStarterKitAvailable(), r.available) << r.firstRunAgo;
        EXPECT_EQ(manager->getBonusProduct(true) == "inappStarterKit", r.available) << r.firstRunAgo;
    }
}

TEST_F(InApps, UnlimitedManaIsMarkedAndNotConsumed) {
    goods.addBonusPackFromJson(R"({"name":"mana_unlimited","items":[{"name":"mana","amount":1}]})");
    make();
    EventRecorder events{{kUpdateManaWidget}};
    manager->onBuyResult("mana_unlimited", "u1", true, "");
    // Three frames are enough to bring a consumable to 4, so a record still at 2 shows that no
    // consumption took place.
    frames(3);
    EXPECT_EQ(config().getString("mana_unlimited_purchased"), "1");
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(records(), std::vector<std::string>{"mana_unlimited:u1:2"}) << "owned for ever: never consumed";
}

// The kill test's child (started by it, skipped otherwise): buys, grants and saves in a loop, as
// frames do, in the folder it is given, until it is killed.
// In the program the settings and the purchases go through the one save worker: the goods a grant
// saves must be queued before the record that says they were granted, or a kill between the two
// writes loses them.
TEST_F(InApps, WithTheSaveWorkerTheGrantedGoodsAreWrittenBeforeTheirRecord) {
    zs::test::ScopedDevice files{&steam};
    config().setPlayerPathProvider([this] { return dir.file("settings.txt"); });
    saveGoods = [this] { return config().save(); };
    // The writer's function runs on the worker's thread while the test reads the list, so both
    // sides take this lock. It and the list are declared before the writer, which is destroyed
    // first.
    std::mutex lock;
    std::vector<std::string> written;  // file names, in the order the worker wrote them
    SaveWriter writer([&](const std::string& path, const std::string& text) {
        {
            std::lock_guard<std::mutex> guard(lock);
            written.push_back(path.substr(path.find_last_of('/') + 1) +
                              (text.find("status=\"2\"") != std::string::npos ? " granted" : ""));
        }
        return steam.writeDocumentFile(path, text);
    });
    Installed<SaveWriter>::Scope installed(&writer);
    script("mana450 ok r-450\n");
    make();
    ASSERT_TRUE(manager->buy("mana450"));
    app.mainThread.runPending();  // the answer: recorded as paid
    // The write of the paid record has to be finished before the list is cleared, or it could land
    // among the writes of the grant.
    writer.waitIdle();
    {
        std::lock_guard<std::mutex> guard(lock);
        written.clear();
    }
    const std::int64_t before = mana();
    manager->update(16);  // the grant
    writer.waitIdle();
    EXPECT_EQ(mana(), before + 450);
    std::lock_guard<std::mutex> guard(lock);
    // The order is the point. If the record came first, a kill between the writes would leave a
    // purchase marked as granted whose mana was never saved, and no restart would grant it.
    EXPECT_EQ(written, (std::vector<std::string>{"settings.txt", "purchases.xml granted"}));
}

// Never returns once started: SIGKILL ends it. Its consumptions get no answer, so what it leaves
// on disk is paid or granted, never consumed.
TEST_F(InApps, KillTestChildBuysUntilKilled) {
    const char* given = std::getenv("ZS_INAPP_KILL_FOLDER");
    if (!given) GTEST_SKIP() << "runs only as the kill test's child";
    folder = given;
    ofSetLogLevel(OF_LOG_SILENT);
    zs::test::ScopedDevice files{&steam};
    config().setPlayerPathProvider([this] { return folder + "/settings.txt"; });
    // Reads the goods that earlier children and restarts saved in this folder, so that the mana
    // keeps adding up from kill to kill.
    config().reload();
    saveGoods = [this] { return config().save(); };
    SilentConsumeDevice silent{&app.mainThread};
    make(&silent);
    // Differs for each child and makes receipts such as k0_0 and k1_0. Without it a later child
    // would repeat receipts that are already recorded.
    const std::string tag = std::getenv("ZS_INAPP_KILL_TAG") ? std::getenv("ZS_INAPP_KILL_TAG") : "";
    for (int n = 0;; ++n) {
        manager->onBuyResult("mana200", tag + "_" + std::to_string(n), true, "");
        manager->update(16);
        ::usleep(2000);          // the rest of the frame: widgets, drawing
        config().saveIfDirty();  // the frame's settings write
        // Said after the first whole pass, so a child that reports ready has recorded at least one
        // purchase. The flush is needed because output to a pipe is buffered.
        if (n == 0) std::fputs("ready\n", stdout), std::fflush(stdout);
    }
}

// The child above is killed at random moments; each restart then grants what is recorded as paid.
// Every recorded purchase must have its goods: a kill may grant one once more, never lose one.
TEST_F(InApps, AKillAroundAGrantNeverLosesThePaidGoods) {
    zs::test::ScopedDevice files{&steam};  // the settings are written through the device too
    config().setPlayerPathProvider([this] { return dir.file("settings.txt"); });
    saveGoods = [this] { return config().save(); };
    script("");
    ASSERT_TRUE(config().save());
    // This manager serves to take the starting mana. It is dropped before the first child starts,
    // so parent and child do not both work on the purchases file.
    make();
    const std::int64_t base = mana();
    manager.reset();
    // A fixed seed repeats the same delays of 0 to 7999 microseconds. A pass of the child sleeps
    // 2000, so a kill comes within about the first four passes after "ready".
    unsigned seed = 93;
    int lostAfter = 0;  // restarts that found a recorded purchase without its goods
    constexpr int kKills = 100;
    for (int kill = 0; kill < kKills; ++kill) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // a fresh process: a forked copy of this one may hold locks of threads it lost
            ::dup2(out[1], STDOUT_FILENO);
            ::setenv("ZS_INAPP_KILL_FOLDER", dir.path().c_str(), 1);
            ::setenv("ZS_INAPP_KILL_TAG", ("k" + std::to_string(kill)).c_str(), 1);
            ::execl("/proc/self/exe", "shop_tests", "--gtest_filter=InApps.KillTestChildBuysUntilKilled",
                    static_cast<char*>(nullptr));
            // Reached only if execl() fails. It leaves without running the test program's exit
            // handlers in the forked copy, and the parent then finds no "ready".
            std::_Exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end just above. Otherwise read() would not see the
        // end of the pipe when a child dies early, and the loop would hang.
        std::string said;
        char byte = 0;
        while (said.find("ready") == std::string::npos && ::read(out[0], &byte, 1) == 1) said += byte;
        ::usleep(static_cast<useconds_t>(rand_r(&seed) % 8000));
        ::kill(child, SIGKILL);
        // The child is waited for before its files are read, so nothing is being written during
        // the reload.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(out[0]);
        ASSERT_NE(said.find("ready"), std::string::npos) << "the child did not start: " << said;
        config().reload();
        make();
        frames(2);  // the restart grants what is paid
        const auto records = manager->purchases();
        // Each purchase is worth 200 mana, so five records need a gain of 1000 for five units. A
        // gain of 1200 gives six: one was granted again after a kill. Both numbers run over all
        // kills so far, not just the last.
        const std::int64_t units = (mana() - base) / 200;
        if (units < static_cast<std::int64_t>(records.size())) ++lostAfter;
        manager.reset();
    }
    config().reload();
    make();
    const std::int64_t purchases = static_cast<std::int64_t>(manager->purchases().size());
    const std::int64_t units = (mana() - base) / 200;
    std::cout << "kills " << kKills << ", purchases " << purchases << ", lost " << lostAfter
              << ", granted once more " << units - purchases << "\n";
    EXPECT_EQ(lostAfter, 0);
    EXPECT_GE(units, purchases);
    // Each child records a purchase before it says ready, so 100 kills give at least 100. More
    // than that shows that children were killed further on in their loop.
    EXPECT_GT(purchases, kKills) << "the kills fell in the purchases' loop";
}

}  // namespace
