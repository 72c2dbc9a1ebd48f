/*
 * Checks which in-app products count as on sale, which product is named for a good and when the
 * starter kit is offered, with a real purchase manager and real offers behind ShopArrangeOffers.
 * The fixture prepares the settings, then make() builds the three objects, with manager and offers
 * reaching each other through callbacks. Time is the member now, in seconds, which the tests move
 * forward by hand before asking again. Settings are fetched through callbacks as well, so a change
 * after make() shows in the next answer without a rebuild.
 */
#include "shop/model/ShopArrangeOffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/SchedulerTime.h"
#include "platform/win/SteamDevice.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InAppManager.h"
#include "shop/screens/ShopScreenBoxes.h"

namespace {

using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::TempDir;

// In seconds. The ends in the tests are counted from it: 1700000100, for example, is kNow + 100.
constexpr std::int64_t kNow = 1'700'000'000;

// A press on "inapp1" offers "inapp2" (product mode); the quest's double mana is about "inapp4"
// (trigger mode).
constexpr const char* kPresets = R"(<AutoOffers>
  <Offer id="inapp1" period="900" inapp_info_id="inapp2"/>
  <Offer id="auto_offer_quest_completed" period="7200" bonus_type="inapp_mana_x2" inapp_info_id="inapp4"/>
</AutoOffers>)";

// The shipped products over the store edition's device, the offers over a device of files, one
// clock for both.
class ArrangeOffersOfTheShop : public ::testing::Test {
protected:
    // Only settings, goods and the preset file are prepared here. The manager and the offers wait
    // for make(), so a test can still change the settings they start from.
    ArrangeOffersOfTheShop() {
        app.mainThread.runPending();
        LocalStore::setCommandLineMode("");
        config().setString("local_store", "script:" + dir.file("store.txt"));
        config().setString(cfg::kSteamPrices, R"({"currency":"USD","prices":[{"id":"mana200","price":"0.99"}]})");
        // The starter kit's window runs from this time, so with now at kNow the kit is at the very
        // start of it.
        config().setString(cfg::kNotifyFirstRunTime, std::to_string(kNow));
        config().setString(cfg::kDisableStarterKitInapp, "1");
        config().setString(cfg::kInappMulx2BonusesEnabled, "1");
        goods.loadDefaultCommodities();
        // The bonus of inapp3 in the first test refers to this pack by its name.
        goods.addBonusPackFromJson(R"({"name":"gift","items":[{"name":"mana","amount":50}]})");
        files.dataFiles["data/auto_offers_presets.xml"] = kPresets;
    }
    // The callbacks capture the fixture and hand out pointers to its members, so both objects go
    // first. Work still queued on the main thread then runs while the application, the devices and
    // the goods are alive.
    ~ArrangeOffersOfTheShop() override {
        offers.reset();
        manager.reset();
        app.mainThread.runPending();
    }
    Config& config() { return app.config(); }
    // The manager and the offers anew from the settings of now.
    ShopArrangeOffers& make() {
        InAppManagerSetup setup;
        setup.settings = [this] { return &config(); };
        setup.device = [this] { return &steam; };
        setup.commodities = &goods;
        setup.scheduler = &scheduler;
        setup.clock = [this] { return now; };
        setup.purchasesPath = dir.file("purchases.xml");
        // Offers is still empty here, or left from the previous make(). The lookup happens when
        // the callback is called, so the manager finds the object built further down.
        setup.offers = [this] { return offers.get(); };
        manager = std::make_unique<InAppManager>(std::move(setup));
        AutoOffersSetup offersSetup;
        static ShopScreenBoxes screens;  // holds nothing
        offersSetup.boxes = &screens;
        offersSetup.settings = [this] { return &config(); };
        offersSetup.device = [this] { return &files; };
        offersSetup.purchases = [this] { return manager.get(); };
        offersSetup.commodities = [this] { return &goods; };
        offersSetup.wallClock = [this] { return now; };
        offersSetup.presetsPath = "data/auto_offers_presets.xml";
        offersSetup.offersPath = "cache/auto_offers.xml";
        offers = std::make_unique<AutoOffers>(std::move(offersSetup));
        // Both setups wait until both objects exist, because either one may ask for the other
        // through its callback.
        offers->setup();
        manager->setup();
        // This one is given the offers object itself and not a callback, so it has to be rebuilt
        // whenever offers is replaced. The reference returned holds until the next make().
        arrange = std::make_unique<ShopArrangeOffers>([this] { return manager.get(); }, *offers);
        return *arrange;
    }

    FakeClock clock{kNow * 1000};
    HeadlessApplication app;
    TempDir dir;
    // Takes the address of the application's main thread, so app must be declared above it.
    SteamDevice steam{4, nullptr, &app.mainThread};
    zs::test::MemoryDevice files;
    CommodityManager goods;
    SchedulerTime scheduler;
    // The wall clock of both manager and offers, in seconds; assigning to it is enough to move
    // their time.
    std::int64_t now = kNow;
    std::unique_ptr<InAppManager> manager;
    std::unique_ptr<AutoOffers> offers;
    std::unique_ptr<ShopArrangeOffers> arrange;
};

TEST_F(ArrangeOffersOfTheShop, AProductIsOnSaleWhileItsOfferOrItsPurchaseBonusRuns) {
    const struct {
        const char* name;
        const char* mode;   // "product", "trigger" or "" (both off)
        const char* start;  // a buy press (product mode) or a preset started (trigger mode); "" none
        const char* bonusEnd;  // "bonusEndTime" of inapp3's bonus "gift"; "" no bonus, "open" none
        std::int64_t later;    // seconds after the start at which the tiles are asked
        const char* onSale;    // of inapp1 .. inapp5, "1" on sale
    } rows[] = {
        {"nothing runs", "product", "", "", 0, "00000"},
        {"the offered product in product mode", "product", "inapp1", "", 60, "01000"},
        {"its window ended", "product", "inapp1", "", 901, "00000"},
        {"both modes off", "", "inapp1", "", 60, "00000"},
        {"a preset's product in trigger mode", "trigger", "auto_offer_quest_completed", "", 60, "00010"},
        {"a purchase bonus until its end", "", "", "1700000100", 100, "00100"},
        {"a purchase bonus past its end", "", "", "1700000100", 101, "00000"},
        {"a purchase bonus without an end", "", "", "open", 5000, "00100"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        now = kNow;
        config().setString(cfg::kAutoOffersMinPriorEnabled, std::string(r.mode) == "product" ? "1" : "0");
        config().setString(cfg::kAutoOffersEnabled, std::string(r.mode) == "trigger" ? "1" : "0");
        std::string inapp3 = R"({"id":"mana1000","what":"mana1000")";
        if (std::string(r.bonusEnd) == "open") inapp3 += R"(,"bonus":"gift")";
        else if (*r.bonusEnd) inapp3 += std::string(R"(,"bonus":"gift","bonusEndTime":)") + r.bonusEnd;
        // The closing brace comes last because the bonus is optional. With an end the value reads
        // {"id":"mana1000","what":"mana1000","bonus":"gift","bonusEndTime":1700000100}.
        config().setString("inapp3", inapp3 + "}");
        // Drops the documents left by the row before, so its running offer cannot reach this one.
        // The presets lie in dataFiles and stay.
        files.documents.clear();
        ShopArrangeOffers& shop = make();
        if (*r.start) {
            // Both modes are on for the start alone when the row has them off.
            if (!*r.mode) config().setString(cfg::kAutoOffersMinPriorEnabled, "1");
            if (std::string(r.start) == "inapp1") EXPECT_TRUE(offers->onBuyPressed(r.start));
            else EXPECT_TRUE(offers->startOffer(r.start, false));
            // The offer has started by now; switching the mode off again shows that a running
            // offer counts only while its mode is on.
            if (!*r.mode) config().setString(cfg::kAutoOffersMinPriorEnabled, "0");
        }
        // Moved only after the start, so the offer's window opens at kNow. With a period of 900,
        // 60 is inside and 901 is past the end; a bonus ending at kNow + 100 still counts at 100
        // and no longer at 101.
        now += r.later;
        std::string seen;
        // One digit for each product from inapp1 to inapp5: "01000" means that inapp2 alone is on
        // sale, so a tile wrongly on sale fails the row as well.
        for (int i = 1; i <= 5; ++i) seen += shop.isOnSale("inapp" + std::to_string(i)) ? '1' : '0';
        EXPECT_EQ(seen, r.onSale);
        EXPECT_FALSE(shop.isOnSale("no_such_product"));
        EXPECT_FALSE(shop.isOnSale(""));
    }
}

TEST_F(ArrangeOffersOfTheShop, GoodsNameTheirCurrentProductAndTheStarterKitFollowsItsWindow) {
    ShopArrangeOffers& shop = make();
    EXPECT_EQ(shop.offerProductForGoods("mana200"), "inapp1");
    EXPECT_EQ(shop.offerProductForGoods("mana3000"), "inapp4");
    EXPECT_EQ(shop.offerProductForGoods("no_such_goods"), "");
    EXPECT_EQ(shop.offerProductForGoods(""), "");
    EXPECT_FALSE(shop.isStarterKitOffered()) << "switched off";
    // While the quest's double mana runs, the goods of inapp4 are sold as its double variant.
    config().setString(cfg::kAutoOffersEnabled, "1");
    ASSERT_TRUE(offers->startOffer("auto_offer_quest_completed", false));
    EXPECT_EQ(shop.offerProductForGoods("mana3000"), "inapp4_x2");
    config().setString(cfg::kDisableStarterKitInapp, "0");
    config().setString(cfg::kAutoOffersEnabled, "0");
    EXPECT_TRUE(shop.isStarterKitOffered()) << "within its first two days";
    // Two days are 172800 seconds, so this is one second past the window.
    now += 172801;
    EXPECT_FALSE(shop.isStarterKitOffered()) << "its window is over";

    // Without a purchase manager nothing is offered and nothing is on sale.
    ShopArrangeOffers none([] { return static_cast<InAppManager*>(nullptr); }, *offers);
    EXPECT_FALSE(none.isStarterKitOffered());
    EXPECT_EQ(none.offerProductForGoods("mana200"), "");
    EXPECT_FALSE(none.isOnSale("inapp1"));
}

}  // namespace
